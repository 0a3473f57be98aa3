// The host window: a small window that carries the control, which hides it while the application
// runs and asks it to close when the application has ended.
#pragma once

#include <QWidget>

#include <memory>
#include <string>

namespace zeth {

class TControlSite;

class TZethAppHostForm : public QWidget {
    Q_OBJECT

  public:
    static constexpr int ClientWidth = 265;
    static constexpr int ClientHeight = 290;

    explicit TZethAppHostForm(QWidget* Parent = nullptr);
    ~TZethAppHostForm() override;

    // False when the control could not be created or set up (the error was shown).
    bool Started() const { return FControl != nullptr; }
    TControlSite* Control() const { return FControl.get(); }

    // The error box text for a control that could not be started.
    static std::string StartErrorText(const std::string& Reason);

  protected:
    // Closing the host window ends the program.
    void closeEvent(QCloseEvent* Event) override;

  private:
    void FormCreate();

    std::unique_ptr<TControlSite> FControl;
};

}  // namespace zeth
