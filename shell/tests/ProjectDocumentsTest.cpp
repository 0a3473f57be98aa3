// New, open, save and the question before changes are lost, with scripted boxes and dialogs.
#include "shell/ProjectDocuments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "shell/tests/ShellFixture.h"

namespace zeth {
namespace {

using Items = std::vector<std::string>;

std::string Texts(int32_t Id) {
    switch (Id) {
        case 6005:
            return "unnamed";
        case 13003:
            return "ask save";
        case 13004:
            return "overwrite";
        case 13005:
            return "gone";
        case 13008:
            return "transfer parts";
        case 13009:
            return "not a project";
        case 15010:
            return "changed elsewhere";
        default:
            return "text " + std::to_string(Id);
    }
}

struct ProjectDocumentsTest : testing::Test {
    test::FreshUser User;
    test::ScriptedBoxes Boxes;
    test::ScriptedDialogs Dialogs;
    TRuntimeparameter Document;
    TUserSettings Registry{User.Home.dir() + "settings.conf"};
    int ShownParameters = 0;
    int Reselected = 0;
    TProjectDocuments Documents{Document, Registry, Dialogs, Texts, nullptr, Hooks()};

    ProjectDocumentsTest() {
        Document.BeginUpdate();
        Document.SetDefaults();
        Document.EndUpdate();
        Documents.SetDocumentName("unnamed.zeth");
    }

    TDocumentHooks Hooks() {
        TDocumentHooks H;
        H.ShowParameters = [this] { ++ShownParameters; };
        H.ReselectTab = [this] { ++Reselected; };
        return H;
    }

    std::string File(const std::string& Name) const { return User.Home.dir() + Name; }
    // A path no file can be written to: its folder is a file.
    std::string Unwritable() const {
        std::ofstream(File("blocker")) << "a file";
        return File("blocker/x.zeth");
    }

    void Change() {
        Document.Project().SetHinweise(Document.Project().GetHinweise() + "x");
        ASSERT_TRUE(Document.Modified());
    }
};

TEST_F(ProjectDocumentsTest, AskSaveFollowsTheAnswer) {
    struct Case {
        const char* Name;
        int32_t Answer;
        std::optional<std::string> Chosen;  // the save dialog's answer after Yes
        bool Result;
        bool ModifiedAfter;
    };
    const Case Cases[] = {
        {"yes and saved", mrYes, File("saved.zeth"), true, false},
        {"yes but the dialog is cancelled", mrYes, std::nullopt, false, true},
        {"yes but the save fails", mrYes, Unwritable(), false, true},
        {"no", mrNo, std::nullopt, true, false},
        {"cancel", mrCancel, std::nullopt, false, true},
    };
    for (const Case& c : Cases) {
        Document.SetModified(false);
        Change();
        Boxes.Shown.clear();
        Boxes.Answers = {c.Answer};
        Dialogs.Answers = {c.Chosen};
        EXPECT_EQ(Documents.AskSaveChanges(), c.Result) << c.Name;
        EXPECT_EQ(Document.Modified(), c.ModifiedAfter) << c.Name;
        ASSERT_FALSE(Boxes.Shown.empty()) << c.Name;
        EXPECT_EQ(Boxes.Shown.front().Text, "ask save") << c.Name;
        EXPECT_EQ(Boxes.Shown.front().Buttons, TMsgDlgButtons::YesNoCancel) << c.Name;
    }
    // Unmodified, nothing is asked (a second close after No does not ask again).
    Document.SetModified(false);
    Boxes.Shown.clear();
    EXPECT_TRUE(Documents.AskSaveChanges());
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ProjectDocumentsTest, AFailedSaveKeepsNameListAndModifiedState) {
    Change();
    Dialogs.Answers = {Unwritable()};
    EXPECT_FALSE(Documents.Save());
    EXPECT_EQ(Documents.DocumentName(), "unnamed.zeth");
    EXPECT_TRUE(Documents.Recent().Items().empty());
    EXPECT_TRUE(Document.Modified());
    EXPECT_FALSE(Boxes.Shown.empty());  // the document reported why
}

TEST_F(ProjectDocumentsTest, SaveProposesTheCleanedProjectNameAndAsksBeforeOverwriting) {
    const std::pair<std::string, std::string> Proposals[] = {
        {"a?b:c.d", "abcd"}, {"Tower <North>|*\"/\\", "Tower North"}, {"", "unnamed.zeth"}};
    for (const auto& [Name, Expected] : Proposals) {
        Document.Project().SetProjektbezeichnung(Name);
        Dialogs.Answers = {std::nullopt};
        EXPECT_FALSE(Documents.Save());
        EXPECT_EQ(Dialogs.Proposed.back(), Expected) << Name;
    }

    const std::string Target = File("tower.zeth");
    Dialogs.Answers = {Target};
    ASSERT_TRUE(Documents.Save());
    EXPECT_EQ(Documents.DocumentName(), "tower.zeth");
    EXPECT_EQ(Documents.Recent().Items(), Items{Target});
    EXPECT_FALSE(Document.Modified());

    // An existing file: Abort keeps it, Yes overwrites it.
    Change();
    Boxes.Answers = {mrAbort};
    Dialogs.Answers = {Target};
    EXPECT_FALSE(Documents.Save());
    EXPECT_EQ(Boxes.Shown.back().Text, "overwrite");
    EXPECT_EQ(Boxes.Shown.back().Buttons, TMsgDlgButtons::YesAbort);
    EXPECT_TRUE(Document.Modified());
    Boxes.Answers = {mrYes};
    Dialogs.Answers = {Target};
    EXPECT_TRUE(Documents.Save());
    EXPECT_FALSE(Document.Modified());
}

// A project name that begins with a writing-direction override and is longer than a file name may
// be is proposed without the override and cut at a character, so that with ".zeth" it fills the
// 255 bytes a file name holds; saving under the proposal writes the project.
TEST_F(ProjectDocumentsTest, ALongNameWithADirectionOverrideIsProposedAsAFileNameThatSaves) {
    std::string Name = "\u202Egpj.exe Wohnanlage ";
    std::string Expected = "gpjexe Wohnanlage ";
    for (int i = 0; i < 150; ++i) Name += "\u00fc";
    for (int i = 0; i < 116; ++i) Expected += "\u00fc";
    ASSERT_GT(Name.size(), 300u);
    Document.Project().SetProjektbezeichnung(Name);
    Dialogs.Answers = {std::nullopt};
    EXPECT_FALSE(Documents.Save());
    ASSERT_EQ(Dialogs.Proposed.back(), Expected);

    const std::string Target = File(Expected + TProjectDocuments::Extension);
    Dialogs.Answers = {Target};
    ASSERT_TRUE(Documents.Save());
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(std::filesystem::path(Target).filename().string().size(), 255u);
    EXPECT_TRUE(std::filesystem::is_regular_file(Target));
    EXPECT_EQ(Documents.DocumentName(), Expected + ".zeth");
}

// Another session (another login, another user) saves the same project between this window's
// open or save and its next save: that save warns instead of asking the plain overwrite question.
// Cancel leaves their file and this window's project as they are; Yes overwrites. A file that has
// not changed, or another existing file, gets the plain question.
TEST_F(ProjectDocumentsTest, ASaveOverAFileChangedElsewhereWarnsFirst) {
    namespace fs = std::filesystem;
    const std::string Target = File("shared/facade.zeth");
    const std::string Other = File("shared/other.zeth");
    fs::create_directories(File("shared"));
    fs::create_symlink("shared/facade.zeth", File("link.zeth"));
    TRuntimeparameter Theirs;
    Theirs.BeginUpdate();
    Theirs.SetDefaults();
    Theirs.EndUpdate();
    ASSERT_TRUE(Theirs.SaveToFile(Other));
    const auto ReadBytes = [](const std::string& Name) {
        std::ifstream In(Name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    };
    const auto SaveTheirs = [&](const std::string& Name) {
        Theirs.Project().SetProjektbezeichnung(Name);
        ASSERT_TRUE(Theirs.SaveToFile(Target));
    };
    // Another program that rewrites the file in place with the same size: only the time tells.
    const auto Touch = [&] {
        fs::last_write_time(Target, fs::last_write_time(Target) + std::chrono::seconds(2));
    };
    const struct {
        const char* Name;
        std::function<void()> Meanwhile;
        std::string Chosen;
        const char* Asked;
    } Cases[] = {
        {"unchanged", [] {}, Target, "overwrite"},
        {"saved by another session", [&] { SaveTheirs("theirs, longer"); }, Target, "changed elsewhere"},
        {"touched, same size", Touch, Target, "changed elsewhere"},
        {"chosen through a link", [&] { SaveTheirs("theirs"); }, File("link.zeth"), "changed elsewhere"},
        {"another existing file", [&] { SaveTheirs("theirs, again"); }, Other, "overwrite"},
    };
    for (const bool Opened : {false, true}) {
        for (const auto& Case : Cases) {
            const std::string Label = std::string(Case.Name) + (Opened ? " after open" : " after save");
            // This window's project lives in Target, as last saved or opened here.
            Document.Project().SetProjektbezeichnung("mine");
            Boxes.Answers = {mrYes};
            Dialogs.Answers = {Target};
            ASSERT_TRUE(Documents.Save()) << Label;
            if (Opened) {
                ASSERT_TRUE(Documents.Open(Target)) << Label;
            }
            Change();
            Case.Meanwhile();

            const std::string Before = ReadBytes(Case.Chosen);
            const std::string NameBefore = Documents.DocumentName();
            Boxes.Shown.clear();
            Boxes.Answers = {mrCancel};
            Dialogs.Answers = {Case.Chosen};
            EXPECT_FALSE(Documents.Save()) << Label;
            ASSERT_EQ(Boxes.Texts(), Items{Case.Asked}) << Label;
            const bool Warned = std::string(Case.Asked) == "changed elsewhere";
            EXPECT_EQ(Boxes.Shown.front().Buttons, Warned ? TMsgDlgButtons::YesCancel : TMsgDlgButtons::YesAbort)
                << Label;
            EXPECT_EQ(ReadBytes(Case.Chosen), Before) << Label;
            EXPECT_TRUE(Document.Modified()) << Label;
            EXPECT_EQ(Document.Project().GetProjektbezeichnung(), "mine") << Label;
            EXPECT_EQ(Documents.DocumentName(), NameBefore) << Label;

            // Yes overwrites; the next save over the same file then asks the plain question.
            Boxes.Shown.clear();
            Boxes.Answers = {mrYes, mrAbort};
            Dialogs.Answers = {Case.Chosen, Case.Chosen};
            EXPECT_TRUE(Documents.Save()) << Label;
            TRuntimeparameter Reread;
            Reread.LoadFromFile(Case.Chosen);
            EXPECT_EQ(Reread.Project().GetProjektbezeichnung(), "mine") << Label;
            EXPECT_FALSE(Documents.Save()) << Label;
            EXPECT_EQ(Boxes.Texts(), (Items{Case.Asked, "overwrite"})) << Label;
        }
    }
    EXPECT_TRUE(fs::is_symlink(File("link.zeth")));
}

// Saving over a link to the project updates the file it points to; the link stays a link.
TEST_F(ProjectDocumentsTest, SaveThroughALinkUpdatesTheFileItPointsTo) {
    namespace fs = std::filesystem;
    fs::create_directories(File("synced"));
    const std::string Target = File("synced/target.zeth");
    Document.Project().SetProjektbezeichnung("first");
    ASSERT_TRUE(Document.SaveToFile(Target));
    fs::create_symlink("synced/target.zeth", File("link.zeth"));

    ASSERT_TRUE(Documents.Open(File("link.zeth")));
    Document.Project().SetProjektbezeichnung("second");
    Boxes.Shown.clear();
    Boxes.Answers = {mrYes};
    Dialogs.Answers = {File("link.zeth")};
    ASSERT_TRUE(Documents.Save());
    EXPECT_EQ(Boxes.Texts(), Items{"overwrite"});
    ASSERT_TRUE(fs::is_symlink(File("link.zeth")));
    EXPECT_EQ(fs::read_symlink(File("link.zeth")), "synced/target.zeth");
    TRuntimeparameter Reread;
    Reread.LoadFromFile(Target);
    EXPECT_EQ(Reread.Project().GetProjektbezeichnung(), "second");
    EXPECT_EQ(Documents.DocumentName(), "link.zeth");
}

TEST_F(ProjectDocumentsTest, SaveStartsInTheFolderOfTheOpenProject) {
    namespace fs = std::filesystem;
    const std::string Opened = File("jobs/north/facade.zeth");
    fs::create_directories(File("jobs/north"));
    fs::create_directories(File("jobs/south"));
    ASSERT_TRUE(Document.SaveToFile(Opened));
    const auto NextSaveFolder = [this] {
        Dialogs.Answers = {std::nullopt};
        EXPECT_FALSE(Documents.Save());
        return Dialogs.Folders.back();
    };

    // A new project has no folder of its own: the dialog chooses the documents folder.
    EXPECT_EQ(NextSaveFolder(), "");
    ASSERT_TRUE(Documents.Open(Opened));
    EXPECT_EQ(NextSaveFolder(), File("jobs/north"));
    // Saved elsewhere, the project lives there now.
    Dialogs.Answers = {File("jobs/south/facade.zeth")};
    ASSERT_TRUE(Documents.Save());
    EXPECT_EQ(NextSaveFolder(), File("jobs/south"));
    // A failed open keeps the project and its folder.
    const std::string Broken = File("jobs/broken.zeth");
    std::ofstream(Broken) << "not a project";
    EXPECT_FALSE(Documents.Open(Broken));
    EXPECT_EQ(NextSaveFolder(), File("jobs/south"));
    EXPECT_TRUE(Documents.New());
    EXPECT_EQ(NextSaveFolder(), "");
}

TEST_F(ProjectDocumentsTest, OpenNamesListsAndOffersTheMissingParts) {
    const std::string Saved = File("facade.zeth");
    Document.Project().SetProjektbezeichnung("Facade");
    ASSERT_TRUE(Document.SaveToFile(Saved));
    Document.Project().SetProjektbezeichnung("Other");
    Document.SetModified(false);

    // The user's catalogs are empty, so the project's parts are offered for them.
    Boxes.Answers = {mrYes};
    ASSERT_TRUE(Documents.Open(Saved));
    EXPECT_EQ(Boxes.Texts(), Items{"transfer parts"});
    EXPECT_EQ(Document.Project().GetProjektbezeichnung(), "Facade");
    EXPECT_EQ(Documents.DocumentName(), "facade.zeth");
    EXPECT_EQ(Documents.Recent().Items(), Items{Saved});
    EXPECT_EQ(ShownParameters, 1);
    EXPECT_EQ(Reselected, 1);

    // Now the catalogs hold them: nothing is asked.
    Boxes.Shown.clear();
    ASSERT_TRUE(Documents.Open(Saved));
    EXPECT_TRUE(Boxes.Shown.empty());

    // An empty name asks with the open dialog; cancelling it opens nothing.
    Dialogs.Answers = {std::nullopt};
    EXPECT_FALSE(Documents.Open(""));
    EXPECT_EQ(Dialogs.Opened, 1);
}

TEST_F(ProjectDocumentsTest, AFailedOpenKeepsTheNameListsNothingAndAsksNothing) {
    const std::string Broken = File("broken.zeth");
    std::ofstream(Broken) << "not a project";
    Documents.SetDocumentName("current.zeth");
    EXPECT_FALSE(Documents.Open(Broken));
    EXPECT_EQ(Documents.DocumentName(), "current.zeth");
    EXPECT_TRUE(Documents.Recent().Items().empty());
    for (const std::string& Text : Boxes.Texts()) EXPECT_NE(Text, "transfer parts");
    EXPECT_EQ(ShownParameters, 0);
}

// A name that leads to no file, or to something that is no file (a folder, a FIFO, a device), is
// said so and leaves the recent list and the stored values; a FIFO without writer must not block.
TEST_F(ProjectDocumentsTest, AVanishedFileOrANonFileIsReportedAndForgotten) {
    std::filesystem::create_directory(File("folder.zeth"));
    ASSERT_EQ(::mkfifo(File("fifo.zeth").c_str(), 0600), 0);
    const struct {
        std::string Name;
        const char* Text;
    } Cases[] = {
        {File("gone.zeth"), "gone"},
        {File("folder.zeth"), "not a project"},
        {File("fifo.zeth"), "not a project"},
        {"/dev/zero", "not a project"},
    };
    for (int i = 0; i < 4; ++i) Registry.WriteString("RecentItems", "RecentItem" + std::to_string(i), Cases[i].Name);
    Registry.WriteString("RecentItems", "RecentItem4", File("kept.zeth"));
    ASSERT_TRUE(Registry.Save());
    Documents.LoadRecentItems();
    for (const auto& Case : Cases) {
        Boxes.Shown.clear();
        EXPECT_FALSE(Documents.Open(Case.Name));
        EXPECT_EQ(Boxes.Texts(), Items{Case.Text}) << Case.Name;
        EXPECT_EQ(Boxes.Shown.front().Type, TMsgDlgType::mtError);
    }
    EXPECT_EQ(Documents.Recent().Items(), Items{File("kept.zeth")});
    EXPECT_EQ(ShownParameters, 0);
    TUserSettings Reread(Registry.FileName());
    ASSERT_TRUE(Reread.Load());
    EXPECT_EQ(Reread.ValueNames("RecentItems"), Items{"RecentItem4"});
}

TEST_F(ProjectDocumentsTest, NewAsksFirstThenSetsDefaultsAndTheUnnamedName) {
    Documents.SetDocumentName("old.zeth");
    Document.Project().SetProjektbezeichnung("Old");
    Boxes.Answers = {mrCancel};
    EXPECT_FALSE(Documents.New());
    EXPECT_EQ(Document.Project().GetProjektbezeichnung(), "Old");
    Boxes.Answers = {mrNo};
    EXPECT_TRUE(Documents.New());
    EXPECT_EQ(Document.Project().GetProjektbezeichnung(), "");
    EXPECT_EQ(Documents.DocumentName(), "unnamed.zeth");
    EXPECT_FALSE(Document.Modified());
}

}  // namespace
}  // namespace zeth
