// The host's side of the control: finds the control library through the class registration,
// loads it (only as an absolute path inside the installation), creates the control in the host's
// window and sets its integer properties. Nothing else of the control is known here.
#pragma once

#include "shell/ZethCalcApi.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class QWidget;

namespace zeth {

class TModule;

// Why the control could not be created or set up.
class EControlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TControlSite {
  public:
    // Creates the control in Parent. Hide and Close are what the control may ask of the host.
    // Raises EControlError with the reason when the control cannot be created.
    TControlSite(QWidget* Parent, std::function<void()> Hide, std::function<void()> Close);
    // Destroys the control.
    ~TControlSite();
    TControlSite(const TControlSite&) = delete;
    TControlSite& operator=(const TControlSite&) = delete;

    // Raise EControlError when the control refuses.
    void SetIntegerProperty(int32_t DispId, int32_t Value);
    int32_t IntegerProperty(int32_t DispId) const;

  private:
    static void HideHost(void* Context);
    static void CloseHost(void* Context);

    std::function<void()> FHide;
    std::function<void()> FClose;
    std::unique_ptr<TModule> FModule;
    const ZethControlClass* FClass = nullptr;
    ZethControl* FControl = nullptr;
};

// The text of a status code of the control's interface.
std::string ControlStatusText(int32_t Status);

}  // namespace zeth
