/*
 * Tests the application settings against temporary folders: where the file goes, its exact record
 * layout on first start, which language a first start takes from the installation or the given
 * code, and that a stored language wins once Load runs. Other tests check the fallbacks when a
 * property, node or file is missing or damaged, and that a save into a path that is not a regular
 * file writes nothing and shows nothing. UserFolder points the environment at fresh folders in
 * each test, and Reader walks the written bytes field by field.
 */
#include "project/ApplicationSettings.h"

#include "objectstore/StoreErrorPolicy.h"
#include "platform/MessageDialog.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;
using zeth::TMyApplicationSettings;
using zeth::test::ScopedEnv;
using zeth::test::TempDir;

namespace {

// A user folder and an install configuration in temporary folders.
struct UserFolder {
    // Data stands in as XDG_DATA_HOME, the root of the settings folder.
    TempDir Data;
    TempDir Etc;
    // Members are initialised in declaration order, so Etc exists before InstallConf is built from
    // it, and Env comes after both paths it uses.
    std::string InstallConf = Etc.dir() + "install.conf";
    ScopedEnv Env{{"XDG_DATA_HOME", Data.path().string()}, {"ZETH_INSTALL_CONF", InstallConf}};
    // The path the settings must use, checked against FileName on first start.
    std::string File = Data.dir() + "Zeth/ApplicationProperties.q_options";

    // Each call replaces the file with one line; an empty Line leaves a file that holds only a
    // newline.
    void SetInstallLanguage(const std::string& Line) const { std::ofstream(InstallConf) << Line << "\n"; }
};

// A missing file gives an empty vector, because the stream yields no characters.
std::vector<uint8_t> ReadBytes(const std::string& File) {
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Walks a list file by its record layout and checks what it holds.
class Reader {
  public:
    explicit Reader(std::vector<uint8_t> Bytes) : bytes_(std::move(Bytes)) {}

    uint8_t Byte() { return Take(1)[0]; }
    int16_t I16() {
        int16_t Value;
        std::memcpy(&Value, Take(2), 2);
        return Value;
    }
    int32_t I32() {
        int32_t Value;
        std::memcpy(&Value, Take(4), 4);
        return Value;
    }
    double Double() {
        double Value;
        std::memcpy(&Value, Take(8), 8);
        return Value;
    }
    // A version-17 string: u32 length, UTF-16LE code units (ASCII here).
    std::string String() {
        // A negative length reads as an empty string, because the loop does not run.
        const int32_t Length = I32();
        std::string Text;
        for (int32_t i = 0; i < Length; ++i) {
            const uint8_t* Unit = Take(2);
            // The two bytes form one code unit, low byte first; the cast to char keeps its low
            // byte, which is enough for ASCII: 0x41 0x00 gives 'A'.
            Text += static_cast<char>(Unit[0] | (Unit[1] << 8));
        }
        return Text;
    }
    void Skip(size_t Count) { Take(Count); }
    size_t Left() const { return bytes_.size() - pos_; }

  private:
    const uint8_t* Take(size_t Count) {
        // Reading past the end throws, so a short file fails the test instead of reading outside
        // the buffer.
        if (pos_ + Count > bytes_.size()) throw std::out_of_range("list file ends early");
        pos_ += Count;
        return bytes_.data() + pos_ - Count;
    }
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace

TEST(ApplicationSettings, FirstStartWritesTheUnpackedFileWithFixedTextsAndInstallLanguage) {
    UserFolder User;
    User.SetInstallLanguage("InstallLanguage=2");
    // The arguments are the local-installation flag and the language code, as the case table of
    // the next test names them.
    TMyApplicationSettings Settings(true, 0);
    EXPECT_EQ(Settings.FileName(), User.File);
    EXPECT_EQ(Settings.GetLanguage(), 2);

    const std::vector<uint8_t> Bytes = ReadBytes(User.File);
    const std::vector<uint8_t> Header = {0x01, 0x45, 0xAD, 0xF4, 0x4E, 0x00, 0, 0, 0, 0, 0x11, 0x00};
    ASSERT_GE(Bytes.size(), Header.size());
    // All twelve bytes are compared at once.
    EXPECT_EQ(std::vector<uint8_t>(Bytes.begin(), Bytes.begin() + 12), Header)
        << "list-file header, no container";

    Reader File(Bytes);
    File.Skip(12);
    EXPECT_EQ(File.Byte(), 1) << "root list";
    EXPECT_EQ(File.Double(), 36526.0);
    // These bytes are skipped without checking their values.
    File.Skip(2 + 1 + 4);
    EXPECT_EQ(File.I32(), 1) << "one node";
    EXPECT_EQ(File.Byte(), 3);
    EXPECT_EQ(File.String(), "Editor_Einstellungen");
    EXPECT_EQ(File.I32(), -2);
    EXPECT_EQ(File.Byte(), 0) << "id page";
    EXPECT_EQ(File.I32(), 0) << "node type";
    // The node's fixed-size fields are skipped unchecked, up to the marker of its property lists.
    File.Skip(4 + 4 + 2 + 2 + 8 + 2 + 4 + 4 + 4 + 4 + 1 + 1);
    uint8_t Marker = File.Byte();
    // Both layouts pass, with or without the empty full list before the short list.
    if (Marker == 5) {  // an empty full property list, when the store writes one
        EXPECT_EQ(File.I32(), 0);
        EXPECT_EQ(File.Byte(), 6);
        Marker = File.Byte();
    }
    ASSERT_EQ(Marker, 9) << "short property list";
    // Three short properties: two fixed texts and the language.
    ASSERT_EQ(File.I32(), 3);
    // Checks the record head of each property: marker 11, kind and id, then 16 skipped bytes and a
    // zero.
    const auto PropertyHeader = [&](uint8_t Kind, int32_t Id) {
        EXPECT_EQ(File.Byte(), 11);
        EXPECT_EQ(File.Byte(), Kind);
        EXPECT_EQ(File.I32(), Id);
        File.Skip(1 + 1 + 8 + 2 + 4);
        EXPECT_EQ(File.Byte(), 0) << "no extra attributes";
    };
    PropertyHeader(0, 2);  // pkText: the text and its attribute, -1 as created
    EXPECT_EQ(File.String(), "b4e2c9a07f3e8d16c5a2f9b0e7d4c381");
    EXPECT_EQ(File.I16(), -1);
    PropertyHeader(0, 3);
    EXPECT_EQ(File.String(), "6a0d3e8b2c5f9a14d7e0b3c6f2a8e59d");
    EXPECT_EQ(File.I16(), -1);
    PropertyHeader(12, 1);  // pkLongInt
    // The install language 2 is stored under id 1.
    EXPECT_EQ(File.I32(), 2);
    EXPECT_EQ(File.Byte(), 10);
    EXPECT_EQ(File.Byte(), 4);
    EXPECT_EQ(File.Byte(), 2);
    // Up to five trailing bytes are tolerated after the last marker.
    EXPECT_LE(File.Left(), 5u) << "at most the filler bytes follow";
}

TEST(ApplicationSettings, FirstLanguageFollowsTheInstallationOrTheGivenCode) {
    struct Case {
        bool IsLocal;
        int32_t LanguageParam;
        const char* InstallLine;
        int32_t Expected;
    };
    // A broken InstallLanguage value gives -1 like a missing one. For a non-local start the given
    // code wins: 2 stays 2 over the installation's 1, while 5 is expected as 1.
    const std::vector<Case> Cases = {
        {true, 2, "", -1},  // local installation without the value: stored as -1, read as German
        {true, 0, "InstallLanguage=1", 1},
        {true, 0, "InstallLanguage=broken", -1},
        {false, 2, "InstallLanguage=1", 2},
        {false, 5, "InstallLanguage=2", 1},
    };
    for (const Case& C : Cases) {
        UserFolder User;
        User.SetInstallLanguage(C.InstallLine);
        TMyApplicationSettings Settings(C.IsLocal, C.LanguageParam);
        EXPECT_EQ(Settings.GetLanguage(), C.Expected) << C.InstallLine;
        // This second object reads the file; after Load its language comes from the file, not from
        // the code 1 given here.
        TMyApplicationSettings Stored(false, 1);
        ASSERT_TRUE(Stored.Load());
        EXPECT_EQ(Stored.GetLanguage(), C.Expected) << "the file holds the first language";
    }
}

TEST(ApplicationSettings, TheStoredLanguageWinsFromTheSecondStartOn) {
    UserFolder User;
    User.SetInstallLanguage("InstallLanguage=1");
    {
        // The inner scope ends this object before the second start.
        TMyApplicationSettings First(true, 0);
        First.SetLanguage(2);
        First.Save();
    }
    TMyApplicationSettings Second(true, 0);
    // Before Load the constructor has taken the installation's 1, not the stored 2.
    EXPECT_EQ(Second.GetLanguage(), 1) << "before Load the installation's language";
    EXPECT_TRUE(Second.Load());
    EXPECT_EQ(Second.GetLanguage(), 2);
    // Exactly one entry in the folder, so saving leaves no extra files behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(User.File).parent_path()), {}), 1)
        << "nothing beside the file";
}

TEST(ApplicationSettings, MissingPropertyOrNodeReadsAsLanguageZero) {
    UserFolder User;
    User.SetInstallLanguage("InstallLanguage=2");
    {
        TMyApplicationSettings Settings(true, 0);
        // Clearing the first node's short properties removes the language; the fixed text is set
        // after clearing.
        Settings.List().GetItem(0)->ShortPropertyList()->Clear();
        Settings.SetFixedText2("kept");
        Settings.Save();
    }
    TMyApplicationSettings WithoutLanguage(true, 0);
    EXPECT_TRUE(WithoutLanguage.Load());
    EXPECT_EQ(WithoutLanguage.GetLanguage(), 0);

    // The file is replaced by a list whose only node is a foreign one, so Load succeeds but finds
    // no settings node.
    zeth::TUniversalList Other;
    Other.Add(-7, 0, 0, "Other");
    ASSERT_TRUE(Other.SaveToFile(User.File, false));
    TMyApplicationSettings WithoutNode(true, 0);
    EXPECT_TRUE(WithoutNode.Load());
    EXPECT_EQ(WithoutNode.GetLanguage(), 0);
    WithoutNode.SetLanguage(2);
    EXPECT_EQ(WithoutNode.GetLanguage(), 2) << "a settings node was added and bound";
    // The foreign node stays and the added settings node is the second.
    EXPECT_EQ(WithoutNode.List().Count(), 2);
}

TEST(ApplicationSettings, DamagedFileGivesDefaultsWithoutACrash) {
    UserFolder User;
    fs::create_directories(fs::path(User.File).parent_path());
    // The bytes after the header are not a valid list.
    std::ofstream(User.File, std::ios::binary)
        << "\x01\x45\xAD\xF4\x4E\x00\x00\x00\x00\x00\x11\x00\x01garbage";
    std::vector<std::string> Shown;
    // The handler records each text and answers OK, so no dialog waits for input.
    zeth::TScopedMessageDialogHandler Handler([&](const zeth::TMessageDialogRequest& Request) {
        Shown.push_back(Request.Text);
        return int32_t(zeth::mrOk);
    });
    // With messages on and off alike, a failed Load leaves language 0 and SetLanguage still works.
    for (const bool Messages : {true, false}) {
        const zeth::TScopedStoreErrorPolicy Policy({.MessageMode = Messages});
        TMyApplicationSettings Settings(true, 0);
        EXPECT_FALSE(Settings.Load());
        EXPECT_EQ(Settings.GetLanguage(), 0);
        Settings.SetLanguage(2);
        EXPECT_EQ(Settings.GetLanguage(), 2);
    }
    // Only the run in message mode can have put a text here.
    EXPECT_FALSE(Shown.empty()) << "message mode shows the store's load message";
}

TEST(ApplicationSettings, MissingFileLoadsNothingAndAFailedSaveIsSilent) {
    UserFolder User;
    // The user folder cannot be made: its parent is a file.
    std::ofstream(User.Data.dir() + "Zeth") << "a file where the folder belongs";
    TMyApplicationSettings Settings(true, 0);
    EXPECT_FALSE(Settings.Load());
    Settings.SetLanguage(2);
    Settings.Save();
    EXPECT_EQ(Settings.GetLanguage(), 2);
    // The failed save leaves no file behind.
    EXPECT_FALSE(fs::exists(User.File));
}

// A settings file that is a FIFO, or a link to one or to a folder, is skipped on close without a
// word: what is there stays, and nothing is written in its place.
TEST(ApplicationSettings, ASettingsFileThatIsNoRegularFileIsSkippedSilently) {
    UserFolder User;
    std::vector<std::string> Shown;
    zeth::TScopedMessageDialogHandler Record([&](const zeth::TMessageDialogRequest& Request) {
        Shown.push_back(Request.Text);
        return static_cast<int32_t>(zeth::mrOk);
    });
    fs::create_directories(fs::path(User.File).parent_path());
    const fs::path Fifo = User.Data.path() / "fifo";
    // Made once as a target for the link case; 0600 gives owner read and write.
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    const fs::path Folder = User.Data.path() / "folder";
    fs::create_directory(Folder);
    const struct {
        const char* Name;
        std::function<void()> Place;
    } Cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(User.File.c_str(), 0600), 0); }},
        {"link to a FIFO", [&] { fs::create_symlink(Fifo, User.File); }},
        {"link to a folder", [&] { fs::create_symlink(Folder, User.File); }},
    };
    for (const auto& Case : Cases) {
        // remove on a symlink removes the link itself, so each case starts with no entry at the
        // settings path.
        fs::remove(User.File);
        Case.Place();
        // symlink_status does not follow links, so the kind of the entry itself is compared after
        // the save.
        const fs::file_status Before = fs::symlink_status(User.File);
        TMyApplicationSettings Settings(true, 0);
        Settings.SetLanguage(2);
        Settings.Save();
        EXPECT_EQ(fs::symlink_status(User.File).type(), Before.type()) << Case.Name;
        // The link targets are untouched too: still a FIFO, and a folder that is still empty.
        EXPECT_TRUE(fs::is_fifo(Fifo) && fs::is_directory(Folder) && fs::is_empty(Folder)) << Case.Name;
    }
    // Every case is skipped silently, without a message.
    EXPECT_TRUE(Shown.empty());
}
