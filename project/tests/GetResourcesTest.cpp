/*
 * Tests how TGetResources picks and loads a language module, and the helpers around it: captions,
 * catalog word replacement, message boxes, the install language, file versions and cleaning of
 * proposed file names. Most tests build a TempInstallation, copy module files into its Dll folder,
 * and then construct TGetResources from a requested language, a flag choosing the installation's
 * folder (true) or the user shared folder (false), and an optional load time. They then read
 * Status, English, ModuleFile and the text entries. Each installation lives only for its test or
 * loop pass, so module files never carry over.
 */
#include "project/GetResources.h"

#include "platform/ClassRegistry.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using zeth::TGetResources;
using zeth::test::ScopedEnv;
using zeth::test::TempDir;

namespace {

using Installation = zeth::test::TempInstallation;

// The module file names come from TGetResources itself, so the tests install exactly the files the
// class looks for.
const std::string ENG = TGetResources::EnglishModule;
const std::string DEU = TGetResources::GermanModule;

}  // namespace

// An English request falls back to German, but a German request never falls back to English. For
// example, "English asked, only German" gives LoadedGerman, English() turns false and the German
// file is loaded.
TEST(GetResources, ChoosesTheModuleOfTheLanguageWithGermanAsTheOnlyFallback) {
    // Name labels failures. English is the requested language. Installed lists the files to copy.
    // The last three are the expected status, the language afterwards and the loaded file name,
    // where empty means none.
    struct Case {
        const char* Name;
        bool English;
        std::vector<std::string> Installed;
        TGetResources::TStatus Status;
        bool EnglishAfter;
        std::string Loaded;
    };
    const std::vector<Case> Cases = {
        {"English asked, both present", true, {ENG, DEU}, TGetResources::Loaded, true, ENG},
        {"German asked, both present", false, {ENG, DEU}, TGetResources::Loaded, false, DEU},
        {"English asked, only German", true, {DEU}, TGetResources::LoadedGerman, false, DEU},
        {"German asked, only English", false, {ENG}, TGetResources::NothingLoaded, false, ""},
        {"nothing installed", true, {}, TGetResources::NothingLoaded, false, ""},
    };
    for (const Case& C : Cases) {
        // Each case gets a fresh installation, so files installed for one case are gone for the
        // next.
        Installation Install;
        for (const std::string& Name : C.Installed) Install.Install(Name);
        TGetResources Resources(C.English, true);
        EXPECT_EQ(Resources.Status(), C.Status) << C.Name;
        EXPECT_EQ(Resources.English(), C.EnglishAfter) << C.Name;
        // ModuleFile reports the resolved canonical path of the loaded file, or an empty string
        // when nothing was loaded.
        EXPECT_EQ(Resources.ModuleFile(),
                  C.Loaded.empty() ? "" : fs::canonical(Install.DllDir() + C.Loaded).string())
            << C.Name;
        // The entry converts to true only when a module was loaded.
        EXPECT_EQ(static_cast<bool>(Resources.GetResFunc()), !C.Loaded.empty()) << C.Name;
    }
}

TEST(GetResources, HandsOutTextsOfTheLoadedLanguage) {
    Installation Install;
    Install.Install(ENG);
    Install.Install(DEU);
    TGetResources Resources(true, true);
    // The text starts as "previous" so each call must overwrite it. Id -1 yields an empty string,
    // clearing the old value.
    std::string Text = "previous";
    Resources.GetResFunc()(1, Text);
    EXPECT_EQ(Text, "German");
    Resources.GetResFunc()(-1, Text);
    EXPECT_EQ(Text, "");
    // GetLicenceTextFunc hands out a callable that returns an optional. It is empty for the
    // English module and filled for the German one.
    EXPECT_FALSE(Resources.GetLicenceTextFunc()().has_value()) << "the English module has no licence text";

    // Switching the language in place reloads the module, so texts and the licence then come from
    // the German file.
    Resources.SetLanguage(false);
    EXPECT_EQ(Resources.Text(1), "Deutsch");
    ASSERT_TRUE(Resources.GetLicenceTextFunc()().has_value());
    EXPECT_FALSE(Resources.GetLicenceTextFunc()()->empty());
}

// Every caption is read from the loaded module. Cancel and Abort differ only by the accelerator
// mark, and the custom title stays empty.
TEST(GetResources, CaptionsComeFromTheModuleAndTheCustomTitleIsEmpty) {
    Installation Install;
    Install.Install(ENG);
    TGetResources Resources(true, true);
    const zeth::TMessageCaptions& C = Resources.Captions();
    EXPECT_EQ(C.Warning, "Warning");
    EXPECT_EQ(C.Error, "Error");
    EXPECT_EQ(C.Confirmation, "Confirm");
    EXPECT_EQ(C.Yes, "&Yes");
    EXPECT_EQ(C.Cancel, "Cancel");
    EXPECT_EQ(C.Abort, "&Cancel");
    EXPECT_EQ(C.YesToAll, "&Yes to all");
    EXPECT_EQ(C.Help, "&Help");
    EXPECT_EQ(C.Custom, "");
}

TEST(GetResources, CatalogWordsAreReplacedExceptWhereTheReplacementIsEmpty) {
    Installation Install;
    Install.Install(ENG);
    TGetResources Instance(true, true);
    // Replacement is by whole catalog phrase inside a longer text; the surrounding characters such
    // as "vz 8x60" and the punctuation pass through unchanged.
    EXPECT_EQ(Instance.ApplyResourceReplacements("Fassadendübel vz 8x60, Senkkopfschraube; 6-kt-Schraube"),
              "DARV Facade plug vz 8x60, Countersunk head screw; Hex head screw");
    EXPECT_EQ(Instance.ApplyResourceReplacements("fassadendübel"), "fassadendübel") << "case-sensitive";
    // The homepage address is the module text with id 8.
    EXPECT_EQ(Instance.GetHomepageAddress(), Instance.Text(8));
    // With the English file removed and German never installed, the new object loads nothing, so
    // the replacement has nothing to apply.
    Install.Remove(ENG);
    TGetResources Without(true, true);
    EXPECT_EQ(Without.ApplyResourceReplacements("Fassadendübel"), "Fassadendübel") << "no module, no change";
}

TEST(GetResources, ApplicationBoxesAreTitledFromTheModule) {
    Installation Install;
    Install.Install(ENG);
    Install.Install(DEU);
    std::vector<zeth::TMessageDialogRequest> Shown;
    // For its scope the handler takes the place of showing boxes. It records each request and
    // answers mrYes, which AppMessageDlg passes back to its caller.
    zeth::TScopedMessageDialogHandler Handler([&](const zeth::TMessageDialogRequest& Request) {
        Shown.push_back(Request);
        return int32_t(zeth::mrYes);
    });
    // The start-up box is shown before any instance exists, so it becomes Shown[0], of error type
    // and with no button captions.
    zeth::ShowResourceModuleMissing();
    // A German instance titles Shown[1] "Bestätigen" and names its Yes button "&Ja".
    TGetResources Instance(false, true);
    EXPECT_EQ(zeth::AppMessageDlg(&Instance, "Speichern?", zeth::TMsgDlgType::mtConfirmation,
                                  zeth::TMsgDlgButtons::YesNo),
              zeth::mrYes);
    // After the switch, Shown[2] carries English captions. Its caption map also holds mrNo
    // although only OK is shown, so captions are supplied for more buttons than the box displays.
    Instance.SetLanguage(true);
    zeth::AppMessageDlg(&Instance, "Failed", zeth::TMsgDlgType::mtError, zeth::TMsgDlgButtons::OK);
    // Without an instance, the caption stays empty and no button captions are set.
    zeth::AppMessageDlg(nullptr, "Plain", zeth::TMsgDlgType::mtWarning, zeth::TMsgDlgButtons::OK);
    // One request is recorded per call: the start-up box plus three AppMessageDlg calls.
    ASSERT_EQ(Shown.size(), 4u);
    EXPECT_EQ(Shown[0].Text,
              "Error: Could not find resource DLL.\r\nPlease reinstall Zeth Calculation Software.");
    EXPECT_EQ(Shown[0].Type, zeth::TMsgDlgType::mtError);
    EXPECT_EQ(Shown[1].Caption, "Bestätigen");
    EXPECT_EQ(Shown[1].Buttons, zeth::TMsgDlgButtons::YesNo);
    EXPECT_EQ(Shown[1].ButtonCaptions.at(zeth::mrYes), "&Ja");
    EXPECT_EQ(Shown[2].Caption, "Error");
    EXPECT_EQ(Shown[2].ButtonCaptions.at(zeth::mrOk), "OK");
    EXPECT_EQ(Shown[2].ButtonCaptions.at(zeth::mrNo), "&No");
    EXPECT_TRUE(Shown[0].ButtonCaptions.empty()) << "the built-in start-up box has no module to ask";
    EXPECT_EQ(Shown[3].Caption, "");
    EXPECT_TRUE(Shown[3].ButtonCaptions.empty()) << "without a text source the standard captions stay";
}

// Asking for the language already in use does nothing. The removed file is never noticed, and
// ModuleFile keeps its old path.
TEST(GetResources, SetLanguageReloadsOnlyOnAChange) {
    Installation Install;
    Install.Install(DEU);
    TGetResources Resources(false, true);
    const std::string Before = Resources.ModuleFile();
    Install.Remove(DEU);
    Resources.SetLanguage(false);
    EXPECT_EQ(Resources.Status(), TGetResources::Loaded) << "no reload, so no missing file noticed";
    EXPECT_EQ(Resources.ModuleFile(), Before);
}

TEST(GetResources, AFailedSwitchKeepsTheModuleInUse) {
    Installation Install;
    Install.Install(DEU);
    TGetResources Resources(false, true);
    ASSERT_EQ(Resources.Text(1), "Deutsch");

    // English is missing and so, by now, is the German file: nothing loads, the old texts stay.
    Install.Remove(DEU);
    Resources.SetLanguage(true);
    // Status reports the failed attempt while Text still serves the German module, so Status and
    // the texts in use can disagree.
    EXPECT_EQ(Resources.Status(), TGetResources::NothingLoaded);
    EXPECT_EQ(Resources.Text(1), "Deutsch");

    // A broken English module does not replace the working German one either.
    Install.Install(DEU);
    // A plain text file under the module name exists but cannot be loaded as a library.
    std::ofstream(Install.DllDir() + ENG) << "not a library";
    // Going to German and then to English makes the second call a change of language, whatever the
    // failed switch left behind, so a load of English is attempted.
    Resources.SetLanguage(false);
    Resources.SetLanguage(true);
    EXPECT_EQ(Resources.Status(), TGetResources::NothingLoaded);
    EXPECT_EQ(Resources.Text(1), "Deutsch");
    // After the failed load the object is no longer busy.
    EXPECT_FALSE(Resources.Busy());

    // Nor does an English module cut to half its size, which the dynamic loader would map and
    // crash on.
    const std::string Staged = std::string(ZETH_STAGE_DIR) + "/share/Zeth shared/Dll/" + ENG;
    fs::copy_file(Staged, Install.DllDir() + ENG, fs::copy_options::overwrite_existing);
    fs::resize_file(Install.DllDir() + ENG, fs::file_size(Staged) / 2);
    Resources.SetLanguage(false);
    Resources.SetLanguage(true);
    EXPECT_EQ(Resources.Status(), TGetResources::NothingLoaded);
    EXPECT_EQ(Resources.Text(1), "Deutsch");
}

TEST(GetResources, DeferredLoadingTakesTheModuleAtTheFirstRequest) {
    Installation Install;
    // Installed only after the objects were made: the eager one found nothing, the deferred one
    // loads the module when asked, with the fallback to German as at once.
    TGetResources Eager(true, true);
    // OnFirstUse postpones loading until a text or caption is first requested.
    TGetResources Deferred(true, true, TGetResources::TLoadTime::OnFirstUse);
    TGetResources Switched(false, true, TGetResources::TLoadTime::OnFirstUse);
    // SetLanguage before first use only records English. The load at Captions() then finds only
    // German and falls back, giving "Fehler".
    Switched.SetLanguage(true);
    Install.Install(DEU);
    EXPECT_EQ(Eager.Status(), TGetResources::NothingLoaded);
    EXPECT_EQ(Eager.Text(1), "");
    EXPECT_EQ(Deferred.Text(1), "Deutsch");
    EXPECT_EQ(Deferred.Status(), TGetResources::LoadedGerman);
    EXPECT_FALSE(Deferred.English());
    EXPECT_EQ(Switched.Captions().Error, "Fehler");
    EXPECT_EQ(Switched.ModuleFile(), fs::canonical(Install.DllDir() + DEU).string());
}

TEST(GetResources, CorruptOrExportlessModulesLeaveNoEntry) {
    for (const std::string& Content : {std::string("corrupt"), std::string()}) {
        Installation Install;
        // An empty Content selects the exportless case: the test module is installed under the
        // German file name.
        if (Content.empty())
            Install.InstallAs(ZETH_TEST_MODULE, DEU);
        else
            std::ofstream(Install.DllDir() + DEU) << Content;
        TGetResources Resources(false, true);
        EXPECT_EQ(Resources.Status(), TGetResources::NothingLoaded);
        EXPECT_FALSE(Resources.GetResFunc());
        EXPECT_FALSE(Resources.GetLicenceTextFunc());
        std::string Text = "x";
        // Even when it tests false, the entry can be called and it clears the text.
        Resources.GetResFunc()(1, Text);
        EXPECT_EQ(Text, "") << "an absent entry gives empty texts instead of a null call";
    }
}

TEST(GetResources, NonLocalInstallationUsesTheUserSharedFolder) {
    Installation Install;
    const std::string UserDll = Install.Data.dir() + "Zeth shared/Dll/";
    fs::create_directories(UserDll);
    fs::copy_file(std::string(ZETH_STAGE_DIR) + "/share/Zeth shared/Dll/" + DEU, UserDll + DEU);
    // The false flag makes the object search the user shared folder below the installation's data
    // folder instead of its Dll folder.
    TGetResources Resources(false, false);
    EXPECT_EQ(Resources.Status(), TGetResources::Loaded);
    EXPECT_EQ(Resources.ModuleFile(), fs::canonical(UserDll + DEU).string());
}

// Only code 2 chooses English; 1, 0 and -1 give German. Text(2) names the English language in the
// loaded language.
TEST(GetResources, CreateGetResourcesChoosesEnglishOnlyForCode2) {
    Installation Install;
    Install.Install(ENG);
    Install.Install(DEU);
    for (const auto& [Code, English] :
         std::vector<std::pair<int32_t, bool>>{{2, true}, {1, false}, {0, false}, {-1, false}}) {
        const auto Instance = zeth::CreateGetResources(Code, true);
        EXPECT_EQ(Instance->English(), English) << Code;
        EXPECT_EQ(Instance->Text(2), English ? "English" : "Englisch") << Code;
    }
}

// With true, the code is read from the InstallLanguage entry of the file named by
// ZETH_INSTALL_CONF. A missing file or a non-numeric value gives -1. With false, the given code
// comes back only when it is 2; 0 and 3 become 1.
TEST(GetResources, InstallLanguageFromTheConfigurationOrTheGivenCode) {
    TempDir Dir;
    const std::string File = Dir.dir() + "install.conf";
    ScopedEnv Env{{"ZETH_INSTALL_CONF", File}};
    EXPECT_EQ(zeth::GetInstallLanguage(true, 2), -1);
    // Each std::ofstream truncates the file, so every write replaces the previous entry.
    std::ofstream(File) << "InstallLanguage=7\n";
    EXPECT_EQ(zeth::GetInstallLanguage(true, 2), 7) << "passed on without a range test";
    std::ofstream(File) << "InstallLanguage=zwei\n";
    EXPECT_EQ(zeth::GetInstallLanguage(true, 2), -1);
    EXPECT_EQ(zeth::GetInstallLanguage(false, 0), 1);
    EXPECT_EQ(zeth::GetInstallLanguage(false, 2), 2);
    EXPECT_EQ(zeth::GetInstallLanguage(false, 3), 1);
}

TEST(GetResources, FileVersionsOfModulesAndTheRegisteredControlLibrary) {
    Installation Install;
    EXPECT_EQ(zeth::GetFileVersionString(ZETH_TEST_MODULE), "1.2.3.4");
    // All four outputs start at 9, so a sum of 36 proves a failed read wrote none of them.
    uint16_t Major = 9, Minor = 9, Release = 9, Build = 9;
    EXPECT_FALSE(zeth::GetFileVersionNumbers(Install.DllDir() + "missing.so", Major, Minor, Release, Build));
    EXPECT_EQ(Major + Minor + Release + Build, 36) << "outputs untouched";
    EXPECT_EQ(zeth::GetFileVersionString(Install.DllDir() + "missing.so"), "");

    // Before registration no control library is known, so its version is empty.
    EXPECT_EQ(zeth::GetControlLibraryVersion(), "");
    // Registering the test module under ControlClassId makes it the control library, whose path
    // and file version are then reported.
    ASSERT_TRUE(zeth::RegisterInprocServer(zeth::ControlClassId, ZETH_TEST_MODULE));
    EXPECT_EQ(zeth::GetControlLibraryPath(), ZETH_TEST_MODULE);
    EXPECT_EQ(zeth::GetControlLibraryVersion(), "1.2.3.4");
}

TEST(GetResources, RemoveInvalidFileNameCharsDropsAllTenCharacters) {
    EXPECT_EQ(zeth::RemoveInvalidFileNameChars("a<b>c?d\"e:f|g\\h/i*j.k"), "abcdefghijk");
    // The dot goes, while the multi-byte ü passes through.
    EXPECT_EQ(zeth::RemoveInvalidFileNameChars("Projekt Süd 2.1"), "Projekt Süd 21");
}

// A proposed name never begins with "~", which a file dialog would take for a home folder ("~root"
// for /root): every "~" the name would begin with goes, also after other dropped characters; a
// "~" further on, or after a blank, stays.
TEST(GetResources, RemoveInvalidFileNameCharsDropsALeadingTilde) {
    // The order of the steps shows in "\t~.~Haus": the tab, the first tilde, the dot and the
    // second tilde all drop in turn, leaving "Haus".
    const struct {
        const char* Text;
        const char* Expected;
    } Cases[] = {
        {"~root", "root"},  {"~~~root", "root"},         {"~/Projekte", "Projekte"},
        {"<~root", "root"}, {"\t~.~Haus", "Haus"},     {"~", ""},
        {"Haus ~2", "Haus ~2"}, {"A~~", "A~~"},          {" ~root", " ~root"},
    };
    for (const auto& Case : Cases) EXPECT_EQ(zeth::RemoveInvalidFileNameChars(Case.Text), Case.Expected) << Case.Text;
}

// Control characters leave a proposed file name as characters: every one of U+0000 to U+001F and
// U+007F goes, the bytes of longer UTF-8 sequences (whose later bytes look like nothing below
// 0x80) stay, and so do space and U+00A0.
TEST(GetResources, RemoveInvalidFileNameCharsDropsControlCharacters) {
    using namespace std::string_literals;
    // The "a\0b"s literal is a std::string of three bytes, so the NUL reaches the function instead
    // of ending the text. After ESC is dropped, "[31m" stays.
    const struct {
        std::string Text;
        std::string Expected;
    } Cases[] = {
        {"Nord\tOst", "NordOst"}, {"\x1b[31mRot\x1b[0m", "[31mRot[0m"},
        {"a\0b"s, "ab"},          {"line\r\nbreak", "linebreak"},
        {"del\x7f", "del"},       {"Straße \u00c4\u20ac\U0001F3E0", "Straße \u00c4\u20ac\U0001F3E0"},
        {"\u00a0~", "\u00a0~"},   {"\tGeschäftshaus 2.1\x1f", "Geschäftshaus 21"},
    };
    for (const auto& Case : Cases) EXPECT_EQ(zeth::RemoveInvalidFileNameChars(Case.Text), Case.Expected);

    // Every holds all 32 bytes from 0x00 to 0x1F, then x and DEL, so only x may survive.
    std::string Every;
    for (int C = 0; C < 0x20; ++C) Every += static_cast<char>(C);
    Every += "x\x7f";
    EXPECT_EQ(zeth::RemoveInvalidFileNameChars(Every), "x");
}

// The controls of the upper half of Latin-1 and those of writing direction go as the lower ones do:
// with U+202E a file dialog lists "Plan\u202Egpj.exe" as "Planexe.jpg". Their neighbours (no-break
// space, the Arabic semicolon, the joiner, the paragraph separator, the narrow no-break space,
// U+2065, U+206A) stay, and so do bytes that are no well-formed UTF-8 (a cut sequence, a lone
// continuation byte, an overlong or surrogate sequence), as they did.
TEST(GetResources, RemoveInvalidFileNameCharsDropsC1AndWritingDirectionControls) {
    const struct {
        std::string Text;
        std::string Expected;
    } Cases[] = {
        {"Plan\u202Egpj.exe", "Plangpjexe"},
        {"a\u061Cb\u200Ec\u200Fd", "abcd"},
        {"\u202A\u202B\u202C\u202D\u202Ex", "x"},
        {"\u2066\u2067\u2068\u2069y", "y"},
        {"\u200F\u0634\u0642\u0629\u200E 3", "\u0634\u0642\u0629 3"},
        {"Nord\u0085Ost\u009B1m\u0080", "NordOst1m"},
        {"\u00a0\u061b\u200d\u2029\u202f\u2065\u206a", "\u00a0\u061b\u200d\u2029\u202f\u2065\u206a"},
        {"cut\xE2\x80", "cut\xE2\x80"},
        {"lone\x85"
         "b",
         "lone\x85"
         "b"},
        {"over\xC1\x81"
         "long\xC0\x80",
         "over\xC1\x81"
         "long\xC0\x80"},
        {"sur\xED\xA0\x80"
         "rogate",
         "sur\xED\xA0\x80"
         "rogate"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(zeth::RemoveInvalidFileNameChars(Case.Text), Case.Expected) << Case.Text;

    std::string Every;
    // Each C1 control is built as its two-byte UTF-8 form, 0xC2 followed by the code. U+0085, for
    // instance, becomes C2 85.
    for (char32_t C = 0x80; C <= 0x9F; ++C) Every += {static_cast<char>(0xC2), static_cast<char>(C)};
    EXPECT_EQ(zeth::RemoveInvalidFileNameChars(Every + "x"), "x");
}

