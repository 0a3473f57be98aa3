// The main form and the launch, driven as a user drives them: start-up order, captions in both
// languages, the missing text module, tabs and key tips, the project page and closing.
#include "project/ProjectSession.h"
#include "shell/DarvMainForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "pages/Form_Fassade.h"
#include "pages/Form_Plausibility.h"
#include "pages/Form_Project.h"
#include "pages/PageGrafik.h"
#include "platform/ClassRegistry.h"
#include "platform/Folders.h"
#include "platform/UserName.h"
#include "platform/UserSettings.h"
#include "platform/ui/NumberEdit.h"
#include "project/ApplicationSettings.h"
#include "project/CurrentCatalogs.h"
#include "project/GetResources.h"
#include "project/Runtimeparameter.h"
#include "shell/MainFormPages.h"
#include "shell/ProjectDocuments.h"
#include "shell/Ribbon.h"
#include "shell/StartupTrace.h"
#include "shell/ZethCalcForm.h"
#include "shell/tests/ShellFixture.h"

namespace zeth {
namespace {

namespace fs = std::filesystem;
using Steps = std::vector<std::string>;

// Spins the event loop through QTest::qWaitFor until Condition holds or 10000 ms pass, and returns
// whether it held; callers wrap it in ASSERT_TRUE so a launch that never finishes stops the test
// instead of feeding later checks a missing form.
bool WaitFor(const std::function<bool()>& Condition) { return QTest::qWaitFor(Condition, 10000); }

// Each test gets its own user folders, scripted message boxes and session; Session is declared
// last, so it is destroyed before Boxes and User.
struct MainFormTest : testing::Test {
    test::FreshUser User;
    test::ScriptedBoxes Boxes;
    TProjectSession Session;
    // The offscreen platform has no OpenGL, so the pages make no drawings here; the drawings are
    // tested on a virtual screen of their own.
    // What the pages handed to the drawings they asked for.
    std::vector<TDrawingSources> GivenSources;
    // Copies the global factory set before the constructor swaps entries; without the restore in
    // the destructor, later tests would call lambdas that hold this fixture's dead this pointer.
    TPageGrafikFactories SavedFactories = PageGrafikFactories();
    MainFormTest() {
        // Records what the facade page hands over and returns nullptr, so no drawing widget is
        // built on the offscreen platform.
        PageGrafikFactories().Fassade = [this](QWidget*, const TRuntimeparameter&, const TDrawingSources& Sources) {
            GivenSources.push_back(Sources);
            return nullptr;
        };
        // Records nothing, so only the facade and single-anchor factories add to GivenSources,
        // which is why a started form leaves exactly two entries.
        PageGrafikFactories().Gebaeude = [](QWidget*, const TRuntimeparameter&, const TDrawingSources&) {
            return nullptr;
        };
        // Like the facade factory, it records the sources and returns nullptr.
        PageGrafikFactories().Einzelduebel = [this](QWidget*, const TRuntimeparameter&,
                                                    const TDrawingSources& Sources) {
            GivenSources.push_back(Sources);
            return nullptr;
        };
    }
    // Puts back the factories saved at construction, so the next fixture starts from the real
    // ones.
    ~MainFormTest() override { PageGrafikFactories() = SavedFactories; }

    // A started main form, shown and active.
    std::unique_ptr<TDarvMainForm> Start(bool IsLocal = true) {
        // The form gets the fixture's session, so tests can read what the form stored through
        // Session directly.
        auto Form = std::make_unique<TDarvMainForm>(Session);
        // Set before Startup, matching the launch's own order (Launch.SetIsLocal before
        // Launch.Startup), since the non-local test expects the settings and ribbon groups to
        // follow this flag.
        Form->SetIsLocal(IsLocal);
        Form->Startup(0);
        return Form;
    }
    // Key tips and focus checks need the active window; the ASSERT here only returns from this
    // helper, not from the calling test.
    static void Show(TDarvMainForm& Form) {
        Form.show();
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    }
};

// Drives the whole launch through TZethCalcForm and checks every step name in the order the
// startup observer reports it.
TEST_F(MainFormTest, TheLaunchRunsInOrderAndEndsWhenTheMainFormCloses) {
    Steps Log;
    // SetStartupObserver hands back the observer it replaces; it is put back at the end so other
    // tests see no log.
    TStartupObserver Previous = SetStartupObserver([&](const std::string& Step) { Log.push_back(Step); });
    // A zero interval starts the launch at once; the value is static, so the test sets it back to
    // 1000 before it ends.
    TZethCalcForm::SetLaunchInterval(0);
    QWidget HostWindow;
    // The first callback runs when the launch hides the host, the second when it closes it, as the
    // expected log shows.
    TControlHost Host{[&] { Log.push_back("Host.Hide"); }, [&] { Log.push_back("Host.Close"); }};
    // Parented to HostWindow, so Qt deletes the control when HostWindow leaves scope; the raw new
    // is not leaked.
    auto* Control = new TZethCalcForm(&HostWindow, Host);
    EXPECT_TRUE(Control->IsLocal());
    EXPECT_EQ(Control->lblVersion->text(), QString());  // not registered: no version
    // Running turns true only once the main form is shown, the last step in the expected log.
    ASSERT_TRUE(WaitFor([&] { return Control->Running(); }));
    // Host.Hide comes after every Startup step and before Launch.ShowMainForm, so the host stays
    // visible until the form is ready.
    EXPECT_EQ(Log, (Steps{"Launch.Application", "MainForm.Create", "Launch.SetIsLocal", "Launch.Startup",
                          "Startup.Settings", "Startup.Resources", "Startup.Catalogs", "Startup.Document",
                          "Startup.Pages", "Startup.Language", "Startup.NewProject", "Startup.ProjectPage",
                          "Host.Hide", "Launch.ShowMainForm"}));
    TDarvMainForm* Main = Control->MainForm();
    // The launch registers the form with its session, and the session's error info points into the
    // plausibility page.
    EXPECT_EQ(Main->Session().DarvMainForm, Main);
    EXPECT_EQ(Main->Session().ErrorInfo, &Main->Pages().Plausibility->ErrorInfo());
    EXPECT_TRUE(Main->isVisible());
    EXPECT_EQ(Main->windowTitle(), QStringLiteral("unnamed.zeth - Zeth Design Software"));
    // A fresh launch opens on the project tab with its page.
    EXPECT_EQ(Main->CurrentPage(), Main->PageOfTab(TDarvMainForm::TabProject));
    // The launch sets the application up so that the wheel does not focus a list, and so steps
    // only the one the user went into.
    for (const QComboBox* List : {Main->rcmbUntergrund, Main->rcmbUntergrundDetail, Main->rcmbDickeUntergrund,
                                  Main->rcmbTemperaturbereich})
        EXPECT_NE(List->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << List->objectName().toStdString();
    // The launch runs once, even when asked again.
    Control->btnStartClick();
    // A second btnStartClick leaves the same form in place, so no second main form was made.
    EXPECT_EQ(Control->MainForm(), Main);

    // Cleared so only the steps caused by closing are compared.
    Log.clear();
    Main->close();
    ASSERT_TRUE(WaitFor([&] { return !Control->Running(); }));
    // Closing frees the launch first and only then closes the host.
    EXPECT_EQ(Log, (Steps{"Launch.Freed", "Host.Close"}));
    SetStartupObserver(Previous);
    TZethCalcForm::SetLaunchInterval(1000);
}

// The facade and single-anchor pages draw with the session's material library, base-material
// table and texts.
TEST_F(MainFormTest, ThePagesDrawingsReadWhatTheSessionOwns) {
    // Start builds the pages, and each drawing factory it calls records its sources in
    // GivenSources.
    auto Form = Start();
    // Two entries, one from the facade page and one from the single-anchor page; the Gebaeude
    // factory records nothing.
    ASSERT_EQ(GivenSources.size(), 2u);
    for (const TDrawingSources& Sources : GivenSources) {
        EXPECT_EQ(Sources.Materials, Session.DataModuleGeneral);
        EXPECT_EQ(Sources.BaseMaterials, &Session.CurrentUGMateriallist());
        ASSERT_TRUE(Sources.Texts);
        // The text callback must return a real text, and the same one the session's resources give
        // for that id.
        EXPECT_FALSE(Sources.Texts(4017).empty());
        EXPECT_EQ(Sources.Texts(4017), Session.Resources().Text(4017));
    }
}

// Types the wind suction under the C and the German locale and saves each time; the two files must
// match byte for byte.
TEST_F(MainFormTest, TheLaunchTakesTheLocalesSeparatorForFieldsButNotForTheFile) {
    // Without the German locale installed the second case cannot run, so the whole test is
    // skipped.
    if (!test::LocaleInstalled(test::GermanLocale)) GTEST_SKIP() << test::MissingLocale(test::GermanLocale);
    struct Case {
        const char* Locale;
        const char* Shown;  // the wind suction as the new project has it
        const char* Typed;
        const char* Stored;
    };
    // C shows and takes '.', German shows and takes ','; in both cases the document holds 1.25.
    const Case Cases[] = {{"C", "0.00", "1.25", "1.25"}, {test::GermanLocale, "0,00", "1,25", "1,25"}};
    std::vector<std::string> Saved;
    TZethCalcForm::SetLaunchInterval(0);
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Locale);
        // The locale is set only for this loop pass, so the launch, typing and saving all run
        // under it.
        const test::ScopedProcessLocale Started(c.Locale);
        QWidget HostWindow;
        auto* Control = new TZethCalcForm(&HostWindow, {[] {}, [] {}});
        ASSERT_TRUE(WaitFor([&] { return Control->Running(); }));
        TDarvMainForm& Main = *Control->MainForm();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main));
        QTest::keyClick(&Main, Qt::Key_I, Qt::AltModifier);
        TNumberEdit* Suction = Main.Pages().Fassade->Field("JvValidateEditWindsog");
        Suction->setFocus();
        EXPECT_EQ(Suction->text(), QString::fromLatin1(c.Shown));
        // Selecting all makes the typed text replace the shown 0.00 or 0,00 instead of being added
        // to it.
        Suction->selectAll();
        QTest::keyClicks(Suction, QString::fromLatin1(c.Typed));
        // Tab moves the focus out, which commits the field into the document.
        QTest::keyClick(Suction, Qt::Key_Tab);
        EXPECT_EQ(Suction->text(), QString::fromLatin1(c.Stored));
        // 1.25 is exact in binary floating point, so the plain equality on a double is sound.
        EXPECT_EQ(Main.Session().CurrentRuntimeparameter().Belastung().GetWindsog(), 1.25);

        // Saved.size() numbers the files, project-0.zeth for C and project-1.zeth for German, so
        // the second save does not overwrite the first.
        const std::string File = User.Home.dir() + "project-" + std::to_string(Saved.size()) + ".zeth";
        // The form takes ownership through the unique_ptr below; Answers holds the one path the
        // save dialog returns.
        auto* Dialogs = new test::ScriptedDialogs;
        Dialogs->Answers = {File};
        Main.SetFileDialogs(std::unique_ptr<IFileDialogs>(Dialogs));
        Main.actSave->trigger();
        // Read in binary so the comparison sees every byte the save wrote.
        std::ifstream In(File, std::ios::binary);
        Saved.emplace_back(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
        Main.close();
        // Waiting for the launch to end keeps the next locale's launch from overlapping this one.
        ASSERT_TRUE(WaitFor([&] { return !Control->Running(); }));
    }
    TZethCalcForm::SetLaunchInterval(1000);
    ASSERT_EQ(Saved.size(), 2u);
    EXPECT_FALSE(Saved[0].empty());
    EXPECT_TRUE(Saved[0] == Saved[1]);
}

TEST_F(MainFormTest, TheSplashStripIsTheFormColourWithTheVersionInWhiteWhateverTheHostPaints) {
    // An hour's interval keeps the launch from replacing the splash while it is grabbed.
    TZethCalcForm::SetLaunchInterval(60 * 60 * 1000);  // no launch while the splash is looked at
    QWidget HostWindow;
    // With a Base role and auto-fill, the host paints its own background, which the strip must
    // cover.
    HostWindow.setBackgroundRole(QPalette::Base);  // as the host program paints its window
    HostWindow.setAutoFillBackground(true);
    auto* Control = new TZethCalcForm(&HostWindow, {});
    // Set by hand because no version shows when nothing is registered.
    Control->lblVersion->setText(QStringLiteral("Version: 1.0.1.4"));
    HostWindow.resize(TZethCalcForm::FormWidth, TZethCalcForm::FormHeight);
    HostWindow.show();
    // Lets layout and painting run so the geometry and grab below are settled.
    QCoreApplication::processEvents();
    const QImage Shot = Control->grab().toImage();
    const QRect Strip = Control->pnlBottom->geometry();
    // The label's geometry is relative to the strip, so it is moved by the strip's top-left into
    // the control's coordinates, the same ones the grabbed image uses.
    const QRect Label = Control->lblVersion->geometry().translated(Strip.topLeft());
    const QColor Form(TZethCalcForm::FormColor);
    // Allows 8 per channel; for example (100,100,100) and (108,95,100) count as near,
    // (100,100,109) does not.
    const auto Near = [](const QColor& A, const QColor& B) {
        return std::abs(A.red() - B.red()) <= 8 && std::abs(A.green() - B.green()) <= 8 &&
               std::abs(A.blue() - B.blue()) <= 8;
    };
    // Sampled 3 px inside the strip's right edge, past the version label.
    const QColor Right = Shot.pixelColor(Strip.right() - 3, Strip.center().y());
    EXPECT_TRUE(Near(Right, Form)) << Right.name().toStdString();
    // Sampled 2 px above the control's bottom edge, below the strip's middle.
    const QColor Below = Shot.pixelColor(Strip.center().x(), Control->height() - 2);
    EXPECT_TRUE(Near(Below, Form)) << Below.name().toStdString();
    int Light = 0, Dark = 0;
    for (int y = Label.top(); y <= Label.bottom(); ++y)
        for (int x = Label.left(); x <= Label.right(); ++x) {
            // A light pixel must be part of the white text; a dark pixel that is not the form
            // colour would be black text or host paint.
            const QColor C = Shot.pixelColor(x, y);
            if (C.lightness() > 200) ++Light;
            if (!Near(C, Form) && C.lightness() < 20) ++Dark;
        }
    // More than 30 light pixels inside the label rectangle show the version is drawn in white.
    EXPECT_GT(Light, 30) << "the version is written in white";
    EXPECT_EQ(Dark, 0) << "and nothing in black";
}

// Settings, class registration and language settings are read at the start from files the user can
// replace: a FIFO there would hang the start for good, /dev/zero would eat memory without end.
TEST_F(MainFormTest, SpecialFilesInPlaceOfTheSettingsDoNotHoldUpTheStart) {
    // The folders must exist before mkfifo and create_symlink can put files in them.
    fs::create_directories(GetConfigDir() + "Zeth");
    fs::create_directories(GetUserDir());
    // mkfifo returns 0 on success; a FIFO with no writer would block a plain open for reading.
    ASSERT_EQ(::mkfifo(TUserSettings::DefaultFileName().c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(ClassRegistryFile().c_str(), 0600), 0);
    // A symlink to /dev/zero gives endless bytes to any reader that reads to the end.
    fs::create_symlink("/dev/zero", GetUserDir() + TMyApplicationSettings::SettingsFileName);
    TZethCalcForm::SetLaunchInterval(0);
    QWidget HostWindow;
    auto* Control = new TZethCalcForm(&HostWindow, {[] {}, [] {}});
    // The class registry is a FIFO, so no version is read and the label stays empty.
    EXPECT_EQ(Control->lblVersion->text(), QString());
    ASSERT_TRUE(WaitFor([&] { return Control->Running(); }));
    EXPECT_TRUE(Control->MainForm()->isVisible());
    // Kept so the check after closing can show that closing added no boxes.
    const auto Texts = Boxes.Texts();
    EXPECT_TRUE(std::any_of(Texts.begin(), Texts.end(), [](const std::string& Text) {
        return Text.find("ist keine gewöhnliche Datei") != std::string::npos;
    })) << "the language settings that cannot be read are named";
    Control->MainForm()->close();
    ASSERT_TRUE(WaitFor([&] { return !Control->Running(); }));
    // Closing replaces neither of them, and says nothing about it.
    EXPECT_EQ(Boxes.Texts(), Texts);
    // Closing writes no settings over the FIFO or the symlink; both remain as they were.
    EXPECT_TRUE(fs::is_fifo(TUserSettings::DefaultFileName()));
    EXPECT_EQ(fs::read_symlink(GetUserDir() + TMyApplicationSettings::SettingsFileName), "/dev/zero");
    TZethCalcForm::SetLaunchInterval(1000);
}

TEST_F(MainFormTest, WithoutATextModuleTheBuiltInErrorEndsTheLaunch) {
    test::TempDir Empty;
    // The prefix points at an empty folder, so the launch finds no text module.
    test::ScopedEnv Prefix{{"ZETH_PREFIX", Empty.dir()}};
    TZethCalcForm::SetLaunchInterval(0);
    bool Hidden = false, Closed = false;
    QWidget HostWindow;
    auto* Control = new TZethCalcForm(&HostWindow, {[&] { Hidden = true; }, [&] { Closed = true; }});
    // The host is closed even though the launch failed; Hidden stays false because the form never
    // came up.
    ASSERT_TRUE(WaitFor([&] { return Closed; }));
    EXPECT_FALSE(Hidden);
    EXPECT_FALSE(Control->Running());
    // Exactly one box, the built-in error, since no text module exists to word any other message.
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, ResourceModuleMissingText);
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtError);
    TZethCalcForm::SetLaunchInterval(1000);
}

// Each caption is a lambda, so it is read anew after every language switch rather than stored
// once.
TEST_F(MainFormTest, CaptionsFollowTheLanguageAndTheDocumentNameStays) {
    auto Form = Start();
    struct Caption {
        std::function<QString()> Shown;
        const char* English;
        const char* German;
    };
    TDarvMainForm& F = *Form;
    const Caption Captions[] = {
        {[&] { return F.Ribbon()->PageCaption(2); }, "Results", "Ergebnisse"},
        {[&] { return F.RibbonGroupProjectInfo->Caption(); }, "Project information", "Projektinformationen"},
        {[&] { return F.RibbonGroupBerechnung->Caption(); }, "Calculation", "Berechnung"},
        {[&] { return F.actExit->text(); }, "Exit", "Beenden"},
        {[&] { return F.actLang->text(); }, "English", "Deutsch"},
        {[&] { return F.Pages().Project->lblHinweise->text(); }, "Hints", "Hinweise"},
        {[&] { return F.windowTitle(); }, "unnamed.zeth - Zeth Design Software", "unnamed.zeth - Zeth Bemessungssoftware"},
        {[] { return TNumberEdit::RefusalWording(); }, "allowed %s to %s", "zulässig %s bis %s"},
        {[] { return TNumberEdit::RefusalWording(TNumberEdit::TRefusal::WholeNumbers); },
         "only whole numbers from %s to %s", "nur ganze Zahlen von %s bis %s"},
        {[] { return TNumberEdit::RefusalWording(TNumberEdit::TRefusal::Steps); }, "allowed %s to %s in steps of %s",
         "zulässig %s bis %s in Schritten von %s"},
        // Qt's own dialogs, here their Cancel button.
        {[] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }, "Cancel", "Abbrechen"},
        {[&] { return QString::fromStdString(F.Session().CurrentUGMateriallist().GetGroup(0)->Name); }, "Concrete",
         "Beton"},
    };
    // A new form starts in English.
    for (const Caption& c : Captions) EXPECT_EQ(c.Shown(), QString::fromUtf8(c.English));
    // Switching language also switches Qt's own dialog texts and the base-material group names.
    F.actLangDEU->trigger();
    EXPECT_FALSE(F.Session().Resources().English());
    for (const Caption& c : Captions) EXPECT_EQ(c.Shown(), QString::fromUtf8(c.German));
    F.actLangGBR->trigger();
    for (const Caption& c : Captions) EXPECT_EQ(c.Shown(), QString::fromUtf8(c.English));
    // After the switch back to English the settings hold language 2.
    EXPECT_EQ(F.Settings()->GetLanguage(), 2);
}

TEST_F(MainFormTest, ANonLocalStartReadsNoSettingsAndHidesLanguageAndInformation) {
    // The text modules of a non-local installation lie in the user's shared folder.
    const fs::path Dll = fs::path(User.Home.dir()) / "data" / "Zeth shared" / "Dll";
    // The modules are copied from the staging folder given by ZETH_STAGE_DIR into the shared
    // folder a non-local start looks in.
    fs::create_directories(Dll);
    for (const char* Module : {"ZethRes_ENG.so", "ZethRes_DEU.so"})
        fs::copy_file(fs::path(ZETH_STAGE_DIR) / "share/Zeth shared/Dll" / Module, Dll / Module);
    {
        // Stores language 2, the value English leaves behind; the German caption checked below
        // shows the non-local start ignored it.
        TMyApplicationSettings Stored(true, 0);
        Stored.SetLanguage(2);
        Stored.Save();
    }
    // Start(false) calls SetIsLocal(false) before Startup.
    auto Form = Start(false);
    // A failed start would leave the groups below unset, so the test stops here.
    ASSERT_FALSE(Form->StartupFailed());
    // isVisibleTo checks against the form itself, so the result does not depend on whether the
    // form is shown.
    EXPECT_FALSE(Form->RibbonGroupLanguages->isVisibleTo(Form.get()));
    EXPECT_FALSE(Form->RibbonGroupDarvInfo->isVisibleTo(Form.get()));
    EXPECT_TRUE(Form->RibbonGroupProjectInfo->isVisibleTo(Form.get()));
    EXPECT_EQ(Form->Ribbon()->PageCaption(2), QStringLiteral("Ergebnisse"));
}

TEST_F(MainFormTest, KeyTipsSwitchTabsAndTheirPages) {
    auto Form = Start();
    Show(*Form);
    // P comes last, returning the ribbon to the project tab 0 it started on.
    const std::pair<Qt::Key, int> Tips[] = {{Qt::Key_I, 1}, {Qt::Key_R, 2}, {Qt::Key_V, 3},
                                            {Qt::Key_A, 4}, {Qt::Key_D, 5}, {Qt::Key_P, 0}};
    for (const auto& [Key, Tab] : Tips) {
        QTest::keyClick(Form.get(), Key, Qt::AltModifier);
        EXPECT_EQ(Form->Ribbon()->TabIndex(), Tab);
        EXPECT_EQ(Form->CurrentPage(), Form->PageOfTab(Tab)) << Tab;
    }
    // Calculation is off for a new, empty project.
    EXPECT_FALSE(Form->actCalc->isEnabled());
    // The report is there: its preview works on any project.
    EXPECT_TRUE(Form->actPrintPreview->isEnabled());
    // The single-anchor design hides the visibility group of the view tab.
    Form->actEinzelduebel->trigger();
    // Choosing the single-anchor design moves the ribbon to tab 1.
    EXPECT_EQ(Form->Ribbon()->TabIndex(), 1);
    QTest::keyClick(Form.get(), Qt::Key_V, Qt::AltModifier);
    EXPECT_FALSE(Form->RibbonGroupSichtbarkeiten->isVisibleTo(Form.get()));
    Form->actFassadenbemessung->trigger();
    // Back in the facade design, the visibility group reappears on the view tab.
    QTest::keyClick(Form.get(), Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(Form->RibbonGroupSichtbarkeiten->isVisibleTo(Form.get()));
}

TEST_F(MainFormTest, RibbonCaptionsAtTheScreensWidthAreCutOnlyAtTheirEnd) {
    auto Form = Start();
    // A 1280-wide form stands in for a common screen width, where some captions must be shortened.
    Form->resize(1280, 800);
    Show(*Form);
    // Finds the ribbon button that runs the given action, or nullptr when none does.
    const auto ButtonOf = [&](const QAction* Action) -> TRibbonButton* {
        for (TRibbonButton* Button : Form->Ribbon()->findChildren<TRibbonButton*>())
            if (Button->defaultAction() == Action) return Button;
        return nullptr;
    };
    for (QAction* Language : {Form->actLangGBR, Form->actLangDEU}) {
        Language->trigger();
        SCOPED_TRACE(Form->actLang->text().toStdString());
        // Every tab is visited in both languages, since German captions run longer.
        for (int Tab = 0; Tab < Form->Ribbon()->PageCount(); ++Tab) {
            Form->Ribbon()->SetTabIndex(Tab);
            // Lets the ribbon lay out the new tab so ShownText reflects the space it has.
            QCoreApplication::processEvents();
            for (const TRibbonButton* Button : Form->Ribbon()->findChildren<TRibbonButton*>()) {
                // Buttons on hidden tabs have no layout, so only visible ones are checked.
                if (!Button->isVisible()) continue;
                const QString Full = Button->text();
                const QString Shown = Button->ShownText();
                if (Shown == Full) continue;
                // U+2026 is the ellipsis; a shortened caption must be a head of the full text plus
                // it, for example "Calculation" shown as "Calcul…".
                EXPECT_TRUE(Shown.endsWith(QChar(0x2026)) && Full.startsWith(Shown.chopped(1)))
                    << Full.toStdString() << " shown as " << Shown.toStdString();
            }
        }
        // The anchors' names, which tell them apart, are always whole; the tips keep everything.
        Form->Ribbon()->SetTabIndex(TDarvMainForm::TabInput);
        QCoreApplication::processEvents();
        // Up to eight anchor buttons; GetItem returns null past the end of the list, and those
        // slots are skipped.
        for (int i = 0; i < 8; ++i) {
            const auto* Plug = Session.CurrentDuebellist().GetItem(i);
            if (Plug == nullptr) continue;
            const TRibbonButton* Button = ButtonOf(Form->actDuebel[static_cast<size_t>(i)]);
            ASSERT_NE(Button, nullptr);
            EXPECT_TRUE(Button->ShownText().startsWith(QString::fromStdString(Plug->GetName())))
                << Button->ShownText().toStdString();
            // The tooltip holds the whole caption, escaped as HTML the way the tooltip text is.
            EXPECT_TRUE(Button->toolTip().contains(Button->text().toHtmlEscaped())) << Button->toolTip().toStdString();
        }
        // The language button's caption stands whole beside its arrow.
        Form->Ribbon()->SetTabIndex(TDarvMainForm::TabProject);
        QCoreApplication::processEvents();
        const TRibbonButton* LanguageButton = ButtonOf(Form->actLang);
        ASSERT_NE(LanguageButton, nullptr);
        EXPECT_EQ(LanguageButton->ShownText(), Form->actLang->text());
    }
}

TEST_F(MainFormTest, TheProjectPageStoresChangedFieldsAndFeedsTheSaveProposal) {
    auto Form = Start();
    Show(*Form);
    TfrmProject& Page = *Form->Pages().Project;
    ASSERT_EQ(Form->CurrentPage(), &Page);
    // A new project fills the creator with the login name.
    EXPECT_EQ(Page.EditErsteller->text().toStdString(), GetUserName());
    EXPECT_FALSE(Session.CurrentRuntimeparameter().Modified());

    // Leaving a field unchanged stores nothing; Enter moves on to the next field.
    Page.EditErsteller->setFocus();
    // Return on an unchanged field moves the focus on but leaves the document unmodified.
    QTest::keyClick(Page.EditErsteller, Qt::Key_Return);
    EXPECT_TRUE(Page.EditProjektbezeichnung->hasFocus());
    EXPECT_FALSE(Session.CurrentRuntimeparameter().Modified());

    // The colon is kept in the stored name but dropped from the file name proposed at save time.
    QTest::keyClicks(Page.EditProjektbezeichnung, "Tower:North");
    QTest::keyClick(Page.EditProjektbezeichnung, Qt::Key_Tab);
    EXPECT_TRUE(Page.MemoAdresseProjekt->hasFocus());
    EXPECT_EQ(Session.CurrentRuntimeparameter().Project().GetProjektbezeichnung(), "Tower:North");
    EXPECT_TRUE(Session.CurrentRuntimeparameter().Modified());

    // A memo keeps its line breaks; Ctrl+S stores the field being edited before the dialog asks.
    QTest::keyClicks(Page.MemoAdresseProjekt, "Street 1");
    // The memo's line break is stored as CR LF, "Street 1\r\nCity".
    QTest::keyClick(Page.MemoAdresseProjekt, Qt::Key_Return);
    QTest::keyClicks(Page.MemoAdresseProjekt, "City");
    auto* Dialogs = new test::ScriptedDialogs;
    // ScriptedDialogs with no answers only records the proposed name.
    Form->SetFileDialogs(std::unique_ptr<IFileDialogs>(Dialogs));
    // Ctrl+S must store the memo being edited before the dialog opens, or the address would not be
    // in the document yet.
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Session.CurrentRuntimeparameter().Project().GetAdresseProjekt(), "Street 1\r\nCity");
    ASSERT_EQ(Dialogs->Proposed.size(), 1u);
    // "Tower:North" is proposed as "TowerNorth".
    EXPECT_EQ(Dialogs->Proposed[0], "TowerNorth");
}

TEST_F(MainFormTest, ClosingAsksBeforeChangesAreLostAndWritesSettingsAndRecentList) {
    auto Form = Start();
    Show(*Form);
    // The changed hint marks the document modified, so closing asks first.
    Session.CurrentRuntimeparameter().Project().SetHinweise("changed");
    Form->Documents()->Recent().AddOnTop("/projects/a.zeth");
    // Cancel in the unsaved-changes box keeps the form open.
    Boxes.Answers = {mrCancel};
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(Form->isVisible());
    // No closes without saving; the settings and the recent list are still written.
    Boxes.Answers = {mrNo};
    EXPECT_TRUE(Form->close());
    // One box for each close attempt.
    EXPECT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_TRUE(fs::exists(Form->Settings()->FileName()));
    TUserSettings Stored;
    ASSERT_TRUE(Stored.Load());
    // The top entry of the recent list is written as RecentItem0.
    EXPECT_EQ(Stored.ReadString("RecentItems", "RecentItem0"), "/projects/a.zeth");
}

TEST_F(MainFormTest, RibbonControlsStoreIntoTheDocument) {
    auto Form = Start();
    Show(*Form);
    TMaterialsParameter& Materials = Session.CurrentRuntimeparameter().Materials();
    // DoSelectCAD(4) switches to tab 1 and puts the focus on the base-material thickness list.
    Form->DoSelectCAD(4);
    EXPECT_EQ(Form->Ribbon()->TabIndex(), 1);
    EXPECT_TRUE(Form->rcmbDickeUntergrund->hasFocus());
    Form->rcmbDickeUntergrund->lineEdit()->selectAll();
    QTest::keyClicks(Form->rcmbDickeUntergrund, "1000 mm");
    // After "1000 mm" is typed the document still holds 500.
    EXPECT_EQ(Materials.GetDickeUntergrund(), 500);
    // Moving the focus to the tolerance field, the list shows the stored 500 mm.
    Form->DoSelectCAD(5);
    EXPECT_TRUE(Form->JvValidateEditDickeToleranz->hasFocus());
    EXPECT_EQ(Form->rcmbDickeUntergrund->currentText(), QStringLiteral("500 mm"));

    // After a change of language the base-material choices carry the new names, and choosing
    // one stores its GUID.
    Form->actLangDEU->trigger();
    QTest::keyClick(Form.get(), Qt::Key_I, Qt::AltModifier);
    const auto Groups = Session.CurrentUGMateriallist().FillGroups();
    ASSERT_GT(Groups.size(), 1u);
    // Entry 1 of the list must carry the German name of the material group at index 1.
    EXPECT_EQ(Form->rcmbUntergrund->itemText(1).toStdString(), Groups[1].Name);
    Form->rcmbUntergrund->setCurrentIndex(1);
    EXPECT_EQ(Materials.GetUntergrund(), Groups[1].Item->GUID);
    // The joints action shows only when the chosen base material is not concrete.
    EXPECT_EQ(Form->actFugenSichtbar->isVisible(), !Groups[1].Item->IsConcrete);

    // Entry 1 of the temperature list sets the short-term temperature to 80.
    Form->rcmbTemperaturbereich->setCurrentIndex(1);
    EXPECT_EQ(Session.CurrentRuntimeparameter().Belastung().GetKurzzeitTemperatur(), 80);
}

}  // namespace
}  // namespace zeth
