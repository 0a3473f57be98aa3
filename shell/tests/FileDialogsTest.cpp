// The project save dialog opens where the user keeps their files: in the folder it is given, else
// in the documents folder, else at home; never in the folder the program was started from. Return
// on the proposal saves there, and a name that is no regular file is refused without a question.
#include "shell/FileDialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>

#include "pages/tests/PageTestHelpers.h"
#include "platform/tests/TestEnvironment.h"
#include "shell/tests/ShellFixture.h"

namespace zeth {
namespace {

TEST(TQtFileDialogs, TheSaveDialogStartsInTheGivenFolderOrTheUsersDocuments) {
    namespace fs = std::filesystem;
    test::TempDir Home;
    const test::ScopedEnv Env{{"HOME", Home.path().string()}, {"XDG_CONFIG_HOME", Home.dir() + "config"}};
    fs::create_directories(Home.path() / "jobs");
    // The program was started somewhere else.
    const fs::path Started = Home.path() / "bin";
    fs::create_directories(Started);
    const QString StartedIn = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(Started.string()));

    struct Case {
        std::string Folder;
        bool HasDocuments;
        fs::path Expected;
    };
    const Case Cases[] = {
        {Home.dir() + "jobs", true, Home.path() / "jobs"},
        {"", true, Home.path() / "Documents"},
        {Home.dir() + "gone", true, Home.path() / "Documents"},  // a folder that vanished
        {"", false, Home.path()},
    };
    for (const Case& C : Cases) {
        if (C.HasDocuments)
            fs::create_directories(Home.path() / "Documents");
        else
            fs::remove_all(Home.path() / "Documents");
        QString Directory;
        QString Name;
        test::AnswerModal<QFileDialog>([&](QFileDialog& Dialog) {
            Directory = Dialog.directory().absolutePath();
            Name = Dialog.selectedFiles().value(0);
            Dialog.reject();
        });
        TQtFileDialogs Dialogs(nullptr);
        EXPECT_EQ(Dialogs.AskSaveFileName(C.Folder, "Tower North"), std::nullopt);
        EXPECT_EQ(Directory.toStdString(), C.Expected.string()) << C.Folder;
        EXPECT_EQ(Name.toStdString(), (C.Expected / "Tower North.zeth").string()) << C.Folder;
    }
    QDir::setCurrent(StartedIn);
}

// The project save as a user does it, through the file dialog: a project named "~root" is proposed
// as "root", and Return saves it in the folder shown instead of the dialog going to root's home
// folder. A FIFO (or a link to one) chosen in the dialog gets no overwrite question: the save is
// refused with a message that names the file and says it is not a regular file, the FIFO and the
// link stay, and the project stays modified.
TEST(TQtFileDialogs, TheProjectSaveThroughTheDialogSavesTheProposalAndRefusesAFifo) {
    namespace fs = std::filesystem;
    test::FreshUser User;
    const test::ScopedEnv Env{{"HOME", User.Home.path().string()}};
    const fs::path Documents = User.Home.path() / "Documents";
    fs::create_directories(Documents);
    const fs::path Fifo = Documents / "pipe.zeth";
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    fs::create_symlink("pipe.zeth", Documents / "link.zeth");
    test::ScriptedBoxes Boxes;
    TRuntimeparameter Document;
    Document.BeginUpdate();
    Document.SetDefaults();
    Document.EndUpdate();
    TUserSettings Registry(User.Home.dir() + "settings.conf");
    TQtFileDialogs Dialogs(nullptr);
    TProjectDocuments Projects(Document, Registry, Dialogs, [](int32_t Id) { return "text " + std::to_string(Id); },
                               nullptr, {});
    Projects.SetDocumentName("unnamed.zeth");

    struct Case {
        const char* Typed;  // nothing: Return on the proposal
        const char* Proposed;
        bool Saved;
    };
    const Case Cases[] = {
        {nullptr, "root", true},
        {"pipe.zeth", "root", false},
        {"link.zeth", "root", false},
    };
    Document.Project().SetProjektbezeichnung("~root");
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Typed != nullptr ? C.Typed : "the proposal");
        Document.Project().SetHinweise(Document.Project().GetHinweise() + "x");
        ASSERT_TRUE(Document.Modified());
        Boxes.Shown.clear();
        QString Proposed;
        test::AnswerModal<QFileDialog>([&](QFileDialog& Dialog) {
            auto* Edit = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(Edit, nullptr);
            Proposed = Edit->text();
            if (C.Typed != nullptr) Edit->setText(QString::fromLatin1(C.Typed));
            QTest::keyClick(Edit, Qt::Key_Return);
        });
        EXPECT_EQ(Projects.Save(), C.Saved);
        EXPECT_EQ(Proposed.toStdString(), C.Proposed);
        EXPECT_EQ(Document.Modified(), !C.Saved);
        if (C.Saved) {
            EXPECT_TRUE(Boxes.Shown.empty());
            EXPECT_TRUE(fs::is_regular_file(Documents / "root.zeth"));
            continue;
        }
        ASSERT_EQ(Boxes.Shown.size(), 1u) << "refused at once, without an overwrite question";
        const std::string Text = Boxes.Shown[0].Text;
        EXPECT_NE(Text.find((Documents / C.Typed).string()), std::string::npos) << Text;
        EXPECT_NE(Text.find("It is not a regular file."), std::string::npos) << Text;
        EXPECT_TRUE(fs::is_fifo(Fifo));
        EXPECT_TRUE(fs::is_symlink(Documents / "link.zeth"));
        EXPECT_EQ(fs::read_symlink(Documents / "link.zeth"), "pipe.zeth");
    }
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Documents)) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    EXPECT_EQ(Names, (std::vector<std::string>{"link.zeth", "pipe.zeth", "root.zeth"}));
}

}  // namespace
}  // namespace zeth
