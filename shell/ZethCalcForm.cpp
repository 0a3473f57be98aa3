#include "shell/ZethCalcForm.h"

#include "drawings/Darv_DataModule.h"
#include "platform/ClassRegistry.h"
#include "platform/Format.h"
#include "platform/MessageDialog.h"
#include "platform/ui/WheelFocus.h"
#include "project/GetResources.h"
#include "project/ProjectSession.h"
#include "reports/DataModuleReport.h"
#include "shell/DarvMainForm.h"
#include "shell/MainFormReportContext.h"
#include "shell/ShellResources.h"
#include "shell/StartupTrace.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace zeth {

namespace {

int LaunchInterval = 1000;

const char* const LaunchFailedText = "Error: Zeth Calculation Software could not be started.";

}  // namespace

void TZethCalcForm::SetLaunchInterval(int Milliseconds) { LaunchInterval = Milliseconds; }

TZethCalcForm::TZethCalcForm(QWidget* Parent, TControlHost Host) : QWidget(Parent), FHost(std::move(Host)) {
    setObjectName(QStringLiteral("ZethCalcForm"));
    setWindowTitle(QStringLiteral("Zeth"));
    resize(FormWidth, FormHeight);
    QFont Font = font();
    Font.setPixelSize(11);
    setFont(Font);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 8);
    Layout->setSpacing(0);
    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setFixedSize(FormWidth, FormWidth);
    img1->setPixmap(SplashPicture());
    Layout->addWidget(img1, 0, Qt::AlignLeft | Qt::AlignTop);
    pnlBottom = new QFrame(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(25);
    auto* Bottom = new QHBoxLayout(pnlBottom);
    Bottom->setContentsMargins(8, 5, 0, 0);
    lblVersion = new QLabel(pnlBottom);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setTextFormat(Qt::PlainText);
    QPalette White = lblVersion->palette();
    White.setColor(QPalette::WindowText, Qt::white);
    lblVersion->setPalette(White);
    Bottom->addWidget(lblVersion);
    Bottom->addStretch(1);
    btnStart = new QPushButton(QStringLiteral("Start"), pnlBottom);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    connect(btnStart, &QPushButton::clicked, this, &TZethCalcForm::btnStartClick);
    Bottom->addWidget(btnStart);
    Layout->addWidget(pnlBottom);
    tmrLaunch = new QTimer(this);
    tmrLaunch->setSingleShot(true);
    connect(tmrLaunch, &QTimer::timeout, this, &TZethCalcForm::tmrLaunchTimer);
    ActiveFormCreate();
}

TZethCalcForm::~TZethCalcForm() {
    Fire(evOnDestroy);
    FMainForm.reset();
}

void TZethCalcForm::ActiveFormCreate() {
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, QColor(FormColor));
    setPalette(Palette);
    // The form's own background role: a host window that paints itself in another role (its base
    // colour) hands that role down, and the splash would show the host's colours (white, with the
    // label's text in the contrasting black).
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    tmrLaunch->stop();
    btnStart->hide();
    FIsLocal = true;
    const std::string Version = GetFileVersionString(GetInprocServerPath(ControlClassId));
    lblVersion->setText(Version.empty() ? QString() : QStringLiteral("Version: ") + QString::fromStdString(Version));
    tmrLaunch->start(LaunchInterval);
}

void TZethCalcForm::tmrLaunchTimer() {
    tmrLaunch->stop();
    btnStartClick();
}

void TZethCalcForm::btnStartClick() {
    if (FLaunched) return;
    FLaunched = true;
    try {
        TraceStartup("Launch.Application");
        // Numbers are shown and typed with the separators of the user's locale from here on.
        UseSystemFormatSettings();
        qApp->setProperty("ApplicationTitle", QStringLiteral("Zeth"));
        QApplication::setWindowIcon(ShellIcon(TShellIcon::Icon));
        // A wheel turned over a list or tab without the focus leaves it alone, in the main
        // window and in every dialog.
        InstallWheelFocusGuard();
        // The drawings' material library, before the main form creates the pages whose drawings
        // copy it.
        FSession = std::make_unique<TProjectSession>();
        FDataModuleGeneral = std::make_unique<TDataModuleGeneral>(this);
        FSession->DataModuleGeneral = FDataModuleGeneral.get();
        FMainForm = std::make_unique<TDarvMainForm>(*FSession);
        FSession->DarvMainForm = FMainForm.get();
        // The launch's report data module, freed again when the application ends.
        FReportContext = std::make_unique<TMainFormReportContext>(*FSession);
        FReportModule = std::make_unique<TDataModule_Report>(this, *FSession, *FReportContext);
        FSession->DataModule_Report = FReportModule.get();
        TraceStartup("Launch.SetIsLocal");
        FMainForm->SetIsLocal(FIsLocal);
        TraceStartup("Launch.Startup");
        FMainForm->Startup(GetLanguageParam());
        if (FMainForm->StartupFailed()) {
            Finish();
            return;
        }
        connect(FMainForm.get(), &TDarvMainForm::Closed, this, [this] {
            // Finished once the close has run to its end, not inside it.
            QTimer::singleShot(0, this, &TZethCalcForm::Finish);
        });
        if (FIsLocal && FHost.Hide) FHost.Hide();
        TraceStartup("Launch.ShowMainForm");
        // Without a window manager a maximised window keeps its own size: start on the whole
        // available screen.
        if (const QScreen* Screen = QGuiApplication::primaryScreen()) FMainForm->setGeometry(Screen->availableGeometry());
        FMainForm->showMaximized();
    } catch (const std::exception& Error) {
        FailLaunch(Error.what());
    } catch (...) {
        FailLaunch(std::string());
    }
}

void TZethCalcForm::FailLaunch(const std::string& Message) {
    // A launch that failed halfway never leaves a hidden host behind: it is reported and ends.
    std::string Text = LaunchFailedText;
    if (!Message.empty()) Text += "\n\n" + Message;
    MessageDlg(Text, TMsgDlgType::mtError, TMsgDlgButtons::OK);
    Finish();
}

void TZethCalcForm::Finish() {
    if (FMainForm) {
        FMainForm->hide();
        // The report's data module goes first, then the main form and the material library, the
        // session with the document, catalogs and texts last.
        FReportModule.reset();
        FSession->DataModule_Report = nullptr;
        FReportContext.reset();
        FMainForm.reset();
        FSession->DarvMainForm = nullptr;
        FDataModuleGeneral.reset();
        FSession->DataModuleGeneral = nullptr;
        FSession.reset();
        TraceStartup("Launch.Freed");
    }
    if (FIsLocal && FHost.Close) FHost.Close();
    emit Finished();
}

void TZethCalcForm::Fire(TControlEvent Event) {
    if (FSink.Fire) FSink.Fire(Event);
}

bool TZethCalcForm::event(QEvent* Event) {
    switch (Event->type()) {
        case QEvent::WindowActivate:
            Fire(evOnActivate);
            break;
        case QEvent::WindowDeactivate:
            Fire(evOnDeactivate);
            break;
        case QEvent::MouseButtonRelease:
            Fire(evOnClick);
            break;
        case QEvent::MouseButtonDblClick:
            Fire(evOnDblClick);
            break;
        case QEvent::Enter:
            Fire(evOnMouseEnter);
            break;
        case QEvent::Leave:
            Fire(evOnMouseLeave);
            break;
        case QEvent::Paint:
            Fire(evOnPaint);
            break;
        case QEvent::KeyPress: {
            auto* Key = static_cast<QKeyEvent*>(Event);
            if (FSink.KeyPress && !Key->text().isEmpty()) {
                int16_t Code = static_cast<int16_t>(Key->text().front().unicode());
                FSink.KeyPress(Code);
                if (Code == 0) return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::event(Event);
}

}  // namespace zeth
