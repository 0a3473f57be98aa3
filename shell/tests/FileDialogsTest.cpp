// The project save dialog opens where the user keeps their files: in the folder it is given, else
// in the documents folder, else at home; never in the folder the program was started from.
#include "shell/FileDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>

#include <filesystem>

#include "pages/tests/PageTestHelpers.h"
#include "platform/tests/TestEnvironment.h"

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

}  // namespace
}  // namespace zeth
