// The control the host creates in its window: a small splash with the library's version that,
// one second later, launches the whole application (the main form with its start-up), hides the
// host window while the application runs and asks the host to close when the main form has
// closed and everything the launch made is freed again.
//
// The application runs in the host's own event loop (one application object per process, made by
// the host); the launch only creates and shows, and the main form's closing finishes it.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace zeth {

class TDarvMainForm;
class TDataModule_Report;
class TDataModuleGeneral;
class TMainFormReportContext;
class TProjectSession;

// What the control may ask of its host.
struct TControlHost {
    std::function<void()> Hide;   // hide the host window while the application runs
    std::function<void()> Close;  // the application has ended: close the host window
};

// Events of the control, by their dispatch ids.
enum TControlEvent : int32_t {
    evOnActivate = 201,
    evOnClick = 202,
    evOnCreate = 203,
    evOnDblClick = 204,
    evOnDestroy = 205,
    evOnDeactivate = 206,
    evOnKeyPress = 207,
    evOnMouseEnter = 208,
    evOnMouseLeave = 209,
    evOnPaint = 210,
};

// Receives the control's events; a key press hands the key over and takes back the changed one
// (0 swallows it).
struct TControlEventSink {
    std::function<void(int32_t Event)> Fire;
    std::function<void(int16_t& Key)> KeyPress;
};

class TZethCalcForm : public QWidget {
    Q_OBJECT

  public:
    static constexpr QRgb FormColor = 0x001822;  // the form colour $221800 as red 0x00, green 0x18, blue 0x22
    static constexpr int FormWidth = 265;
    static constexpr int FormHeight = 290;

    TZethCalcForm(QWidget* Parent, TControlHost Host);
    ~TZethCalcForm() override;

    bool IsLocal() const { return FIsLocal; }
    void SetIsLocal(bool Value) { FIsLocal = Value; }
    // The language code handed to the main form's start-up; nothing sets it.
    int32_t GetLanguageParam() const { return FLanguageCode; }

    // The delay between creation and launch (1000 ms; tests shorten it).
    static void SetLaunchInterval(int Milliseconds);

    void SetEventSink(TControlEventSink Sink) { FSink = std::move(Sink); }

    // The launch: runs once.
    void btnStartClick();
    // True from the launch until everything it made is freed again.
    bool Running() const { return FMainForm != nullptr; }
    TDarvMainForm* MainForm() const { return FMainForm.get(); }

    QLabel* img1 = nullptr;
    QFrame* pnlBottom = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* btnStart = nullptr;
    QTimer* tmrLaunch = nullptr;

  signals:
    // The application ended and everything the launch made is freed.
    void Finished();

  protected:
    bool event(QEvent* Event) override;

  private:
    void ActiveFormCreate();
    void tmrLaunchTimer();
    // Frees what the launch made, in the reverse order of its making, and lets the host close.
    void Finish();
    void FailLaunch(const std::string& Message);
    void Fire(TControlEvent Event);

    TControlHost FHost;
    TControlEventSink FSink;
    bool FIsLocal = true;
    int32_t FLanguageCode = 0;
    bool FLaunched = false;
    // Made first and freed last: everything else the launch makes reads it.
    std::unique_ptr<TProjectSession> FSession;
    std::unique_ptr<TDarvMainForm> FMainForm;
    std::unique_ptr<TMainFormReportContext> FReportContext;
    std::unique_ptr<TDataModule_Report> FReportModule;
    std::unique_ptr<TDataModuleGeneral> FDataModuleGeneral;
};

}  // namespace zeth
