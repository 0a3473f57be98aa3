// The main form's creation, start-up, closing, destruction and page switching.
#include "shell/DarvMainForm.h"

#include "platform/UserSettings.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/FormTheme.h"
#include "platform/ui/PendingEvents.h"
#include "project/ApplicationSettings.h"
#include "project/DocumentRules.h"
#include "project/GetResources.h"
#include "project/ProjectSession.h"
#include "project/Runtimeparameter.h"
#include "shell/AnchorActions.h"
#include "shell/FileDialogs.h"
#include "shell/MainFormPages.h"
#include "shell/ProjectDocuments.h"
#include "shell/Ribbon.h"
#include "shell/ShellResources.h"
#include "shell/StartupTrace.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zeth {

namespace {

constexpr int32_t TextUnnamed = 6005;
constexpr int32_t LanguageEnglish = 2;

}  // namespace

TDarvMainForm::TDarvMainForm(TProjectSession& Session, QWidget* Parent)
    : QMainWindow(Parent), FPages(std::make_unique<TMainFormPages>()), FSession(Session) {
    TraceStartup("MainForm.Create");
    setObjectName(QStringLiteral("DarvMainForm"));
    auto* Client = new QWidget(this);
    auto* Layout = new QVBoxLayout(Client);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    RibbonMain = new TRibbon(Client);
    Layout->addWidget(RibbonMain);
    pnlMain = new QFrame(Client);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    SetFormTag(pnlMain, TagPanelGrey);
    auto* PageLayout = new QVBoxLayout(pnlMain);
    PageLayout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(pnlMain, 1);
    setCentralWidget(Client);

    CreateActions();
    CreateRibbon();
    ConnectActions();

    FStartupFailed = false;
    if (logicalDpiY() > DesignDpi) {
        RibbonGroupExportImport->SetLarge(btnLoadItems, false);
        RibbonGroupExportImport->SetLarge(btnSaveItems, false);
    }
    FFileDialogs = std::make_unique<TQtFileDialogs>(this);
    ApplyFormTheme(this, this, true);
    RibbonMain->ApplicationButton()->setIcon(ShellIcon(TShellIcon::IconMain));
    setWindowIcon(ShellIcon(TShellIcon::Icon));
    SetDefaultAnchorChecks();
    connect(RibbonMain, &TRibbon::TitleChanged, this, &QWidget::setWindowTitle);
    FCreating = false;
}

TDarvMainForm::~TDarvMainForm() {
    // Children going down must not reach this form's handlers any more.
    rcmbDickeUntergrund->removeEventFilter(this);
    for (QObject* Child : findChildren<QObject*>()) Child->disconnect(this);
    // Pages go before the document, catalogs and texts they use; each frees its own drawing.
    HidePage();
    DestroyPages();
    FDocuments.reset();
    // The document outlives the form in the session: it must not call this form any more.
    if (FDocument != nullptr) FDocument->OnChange = nullptr;
    FDocument = nullptr;
    FSettings.reset();
    if (FSession.DarvMainForm == this) FSession.DarvMainForm = nullptr;
}

QString TDarvMainForm::Text(int32_t Id) const {
    return FSession.HasResources() ? QString::fromStdString(FSession.Resources().Text(Id)) : QString();
}

void TDarvMainForm::Startup(int32_t LanguageCode) {
    actUpdate->setEnabled(false);
    RibbonGroupDarvInfo->setVisible(FIsLocal);
    RibbonGroupLanguages->setVisible(FIsLocal);

    TraceStartup("Startup.Settings");
    FSettings = std::make_unique<TMyApplicationSettings>(FIsLocal, LanguageCode);
    if (FIsLocal) FSettings->Load();

    TraceStartup("Startup.Resources");
    if (FSession.LoadResources(FSettings->GetLanguage(), FIsLocal).Status() == TGetResources::NothingLoaded) {
        ShowResourceModuleMissing();
        FStartupFailed = true;
        return;
    }

    TraceStartup("Startup.Catalogs");
    FSession.LoadCatalogs(FIsLocal);

    TraceStartup("Startup.Document");
    FDocument = &FSession.CreateDocument();
    FDocument->OnChange = [this](int32_t) { ClearResults(); };
    FRegistry = std::make_unique<TUserSettings>();
    FRegistry->Load();
    TDocumentHooks Hooks;
    Hooks.FocusRibbon = [this] { RibbonMain->setFocus(); };
    Hooks.ShowParameters = [this] { ShowParameters(); };
    Hooks.RefreshShownPage = [this] {
        if (FCurrentPage == nullptr) return;
        FCurrentPage->hide();
        FCurrentPage->show();
        PaintShownPageWhenRefreshed();
    };
    Hooks.ReselectTab = [this] { RibbonMainTabChange(RibbonMain->TabIndex(), RibbonMain->TabIndex()); };
    Hooks.DocumentNameChanged = [this] { SetFormCaption(QString::fromStdString(FDocuments->DocumentName())); };
    Hooks.RecentItemsChanged = [this] { RibbonMain->SetRecentItems(FDocuments->Recent().Items()); };
    FDocuments = std::make_unique<TProjectDocuments>(*FDocument, *FRegistry, *FFileDialogs,
                                                     FSession.Resources().Lookup(), &FSession.Resources(),
                                                     std::move(Hooks));

    TraceStartup("Startup.Pages");
    CreatePages();

    TraceStartup("Startup.Language");
    if (FSettings->GetLanguage() == LanguageEnglish)
        actLangGBR->trigger();
    else
        actLangDEU->trigger();
    TranslateUI();

    TraceStartup("Startup.NewProject");
    actNew->trigger();
    SetFormCaption(Text(TextUnnamed) + QStringLiteral(".zeth"));
    LoadRecentItems();
    QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));

    TraceStartup("Startup.ProjectPage");
    if (RibbonMain->TabIndex() == TabProject)
        RibbonMainTabChange(TabProject, TabProject);
    else
        RibbonMain->SetTabIndex(TabProject);
}

void TDarvMainForm::SetFileDialogs(std::unique_ptr<IFileDialogs> Dialogs) {
    FFileDialogs = std::move(Dialogs);
    if (FDocuments) FDocuments->SetDialogs(*FFileDialogs);
}

bool TDarvMainForm::AskSaveChanges() { return FDocuments == nullptr || FDocuments->AskSaveChanges(); }

void TDarvMainForm::OpenProject(const std::string& FileName) {
    if (FDocuments) FDocuments->Open(FileName);
}

void TDarvMainForm::SetFormCaption(const QString& Value) {
    RibbonMain->SetDocumentName(Value);
    RibbonMain->SetCaption(Text(11));
}

void TDarvMainForm::LoadRecentItems() {
    if (FDocuments) FDocuments->LoadRecentItems();
}

void TDarvMainForm::TrimRecentItems() {
    if (!FDocuments) return;
    FDocuments->Recent().Trim();
    RibbonMain->SetRecentItems(FDocuments->Recent().Items());
}

void TDarvMainForm::ForgetRecentItem(const std::string& FileName) {
    if (FDocuments) FDocuments->ForgetRecentItem(FileName);
}

void TDarvMainForm::ClearResults() {
    if (!FDocument) return;
    zeth::ClearResults(*FDocument);
    ClearResultsPage();
}

void TDarvMainForm::SwitchLanguage(bool English) {
    if (!FSession.HasResources()) return;
    FSession.Resources().SetLanguage(English);
    const QString Name = RibbonMain->DocumentName();
    TranslateUI();
    SetFormCaption(Name);
}

void TDarvMainForm::closeEvent(QCloseEvent* Event) {
    if (FClosed) {
        Event->accept();
        return;
    }
    if (!AskSaveChanges()) {
        Event->ignore();
        return;
    }
    RibbonMain->setFocus();
    if (FSettings) FSettings->Save();
    if (FDocuments) FDocuments->StoreRecentItems();
    FClosed = true;
    Event->accept();
    emit Closed();
}

void TDarvMainForm::wheelEvent(QWheelEvent* Event) { ForwardWheel(Event); }

void TDarvMainForm::RibbonMainTabChange(int NewIndex, int OldIndex) {
    Q_UNUSED(OldIndex);
    // The window keeps what it shows until the chosen page is in place and drawn: the messages
    // processed between hiding one page and showing the next must not put an empty page area on
    // the screen, nor the hole a hidden 3D view leaves (the window's OpenGL composition shows it
    // black), and the page's drawing is shown once its refresh has built and fitted it.
    const bool Outermost = !FSwitching;
    FSwitching = true;
    if (FCurrentPage != nullptr) {
        HidePage();
        ProcessPendingEvents();
    }
    if (FDocument) {
        QWidget* Page = PageOfTab(NewIndex);
        if (NewIndex == TabResults) EnterResultsTab();
        if (NewIndex == TabInput || NewIndex == TabView || NewIndex == TabDocuments) {
            ShowBaseMaterial();
            if (NewIndex == TabView) RibbonGroupSichtbarkeiten->setVisible(!FDocument->Bemessung().IsEinzelduebel());
        }
        if (Page != nullptr) ShowPage(Page);
    }
    if (Outermost) {
        FSwitching = false;
        PaintShownPageWhenRefreshed();
    }
}

bool TDarvMainForm::PaintingHeldBack() const {
    return FSwitching || (FAwaitedRefresh != nullptr && RefreshPagePending(FAwaitedRefresh));
}

bool TDarvMainForm::event(QEvent* Event) {
    // While painting is held back, the window's request to bring the screen up to date waits;
    // what became out of date stays marked and is painted once the wait is over.
    if (Event->type() == QEvent::UpdateRequest && PaintingHeldBack()) {
        FPaintingHeld = true;
        return true;
    }
    return QMainWindow::event(Event);
}

void TDarvMainForm::PaintShownPageWhenRefreshed() {
    FAwaitedRefresh = FCurrentPage;
    ReleasePaintingWhenDone();
}

void TDarvMainForm::ReleasePaintingWhenDone() {
    if (PaintingHeldBack()) {
        // The refresh is still queued or running (its drawing's fit lets the queue run once);
        // look again on the next turn of the event loop.
        QTimer::singleShot(0, this, [this] { ReleasePaintingWhenDone(); });
        return;
    }
    FAwaitedRefresh = nullptr;
    if (!FPaintingHeld) return;
    FPaintingHeld = false;
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

// Every page lives in the page area from the start-up on, hidden while another one is shown. A
// page is never taken out of the window: an OpenGL view that leaves its window loses its surface
// and has to be made anew, and the window itself is made anew for OpenGL the first time such a
// view enters it.
void TDarvMainForm::AddPage(QWidget* Page) {
    if (Page == nullptr) return;
    pnlMain->layout()->addWidget(Page);
    Page->hide();
}

void TDarvMainForm::ShowPage(QWidget* Page) {
    if (Page->parentWidget() != pnlMain) AddPage(Page);
    Page->setVisible(true);
    FCurrentPage = Page;
}

void TDarvMainForm::HidePage() {
    if (FCurrentPage == nullptr) return;
    QWidget* Page = FCurrentPage;
    FCurrentPage = nullptr;
    Page->hide();
}

}  // namespace zeth
