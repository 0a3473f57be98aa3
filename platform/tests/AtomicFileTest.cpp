// Replacing a file as a whole: through symbolic links, with the permissions a new or a replaced
// file should have, and without leaving the temporary files of killed saves behind for long.
#include "platform/AtomicFile.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace zeth {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using Names = std::set<std::string>;

std::string ReadAll(const fs::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

void WriteText(const fs::path& File, const std::string& Text) { std::ofstream(File, std::ios::binary) << Text; }

Names NamesIn(const fs::path& Folder) {
    Names Result;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
        Result.insert(Entry.path().filename().string());
    return Result;
}

// Makes a file look as if it was last written Minutes ago.
void Age(const fs::path& File, int Minutes) {
    fs::last_write_time(File, fs::file_time_type::clock::now() - std::chrono::minutes(Minutes));
}

mode_t ModeOf(const fs::path& File) {
    struct stat Info {};
    EXPECT_EQ(::stat(File.c_str(), &Info), 0) << File;
    return Info.st_mode & 07777;
}

// The umask of this process, read by setting it and putting it back (the tests run on one thread).
mode_t CurrentUmask() {
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    return Mask;
}

// Sets the umask for the life of the object.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t Mask) : FOld(::umask(Mask)) {}
    ~ScopedUmask() { ::umask(FOld); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t FOld;
};

// Writing through a link replaces the file at its end, keeps that file's permissions, and leaves
// every link of the way as it was; no temporary file stays in either folder.
TEST(AtomicFile, WritesThroughSymbolicLinksAndKeepsThem) {
    TempDir Dir;
    const fs::path Real = Dir.path() / "real";
    const fs::path Links = Dir.path() / "links";
    fs::create_directories(Real);
    fs::create_directories(Links);
    const struct {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Chain;  // link (below links/) and what it holds
        fs::path Target;
    } Cases[] = {
        {"absolute link", {{"abs.zeth", (Real / "a.zeth").string()}}, Real / "a.zeth"},
        {"relative link", {{"rel.zeth", "../real/b.zeth"}}, Real / "b.zeth"},
        {"chain of links", {{"first.zeth", "second.zeth"}, {"second.zeth", "../real/c.zeth"}}, Real / "c.zeth"},
        {"dangling link", {{"new.zeth", "../real/new.zeth"}}, Real / "new.zeth"},
    };
    for (const auto& Case : Cases) {
        const bool Existed = std::string(Case.Name) != "dangling link";
        if (Existed) {
            WriteText(Case.Target, "old content");
            fs::permissions(Case.Target, fs::perms(0640));
        }
        for (const auto& [Link, Holds] : Case.Chain) fs::create_symlink(Holds, Links / Link);
        const Names RealBefore = NamesIn(Real);
        const Names LinksBefore = NamesIn(Links);

        std::string Error;
        // A file at the end is one a save asks about before it replaces it; a link to nothing yet
        // needs no question.
        EXPECT_EQ(ReplacesExistingFile((Links / Case.Chain.front().first).string()), Existed) << Case.Name;
        ASSERT_TRUE(WriteFileAtomically((Links / Case.Chain.front().first).string(), "new content", Error))
            << Case.Name << ": " << Error;
        EXPECT_EQ(ReadAll(Case.Target), "new content") << Case.Name;
        EXPECT_EQ(ModeOf(Case.Target), Existed ? 0640u : (0666u & ~CurrentUmask())) << Case.Name;
        for (const auto& [Link, Holds] : Case.Chain) {
            ASSERT_TRUE(fs::is_symlink(Links / Link)) << Case.Name << ": " << Link;
            EXPECT_EQ(fs::read_symlink(Links / Link).string(), Holds) << Case.Name;
        }
        Names RealAfter = RealBefore;
        RealAfter.insert(Case.Target.filename().string());
        EXPECT_EQ(NamesIn(Real), RealAfter) << Case.Name;
        EXPECT_EQ(NamesIn(Links), LinksBefore) << Case.Name;
    }
}

// Links that lead round in a circle cannot be written through: the answer says so, and no link is
// replaced and no file made.
TEST(AtomicFile, RefusesAnEndlessChainOfLinks) {
    TempDir Dir;
    fs::create_symlink("b.zeth", Dir.path() / "a.zeth");
    fs::create_symlink("a.zeth", Dir.path() / "b.zeth");
    std::string Error;
    EXPECT_FALSE(WriteFileAtomically((Dir.path() / "a.zeth").string(), "x", Error));
    EXPECT_NE(Error.find("could not be written"), std::string::npos) << Error;
    EXPECT_EQ(NamesIn(Dir.path()), (Names{"a.zeth", "b.zeth"}));
    EXPECT_TRUE(fs::is_symlink(Dir.path() / "a.zeth"));
}

// One entry of a folder as the system lists it: kind and permission bits, the device it stands
// for, and where it leads when it is a link.
struct Entry {
    mode_t Mode = 0;
    dev_t Device = 0;
    std::string LinkTarget;
    bool operator==(const Entry&) const = default;
};

std::map<std::string, Entry> EntriesIn(const fs::path& Folder) {
    std::map<std::string, Entry> Result;
    for (const fs::directory_entry& Item : fs::directory_iterator(Folder)) {
        struct stat Info {};
        EXPECT_EQ(::lstat(Item.path().c_str(), &Info), 0) << Item.path();
        Entry& E = Result[Item.path().filename().string()];
        E.Mode = Info.st_mode;
        E.Device = Info.st_rdev;
        if (S_ISLNK(Info.st_mode)) E.LinkTarget = fs::read_symlink(Item.path()).string();
    }
    return Result;
}

// Makes a listening socket's node at Path; the node stays when the descriptor is closed.
bool MakeSocket(const fs::path& Path) {
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    const std::string Name = Path.string();
    if (Name.size() >= sizeof Address.sun_path) return false;
    std::copy(Name.begin(), Name.end(), Address.sun_path);
    const int Fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (Fd < 0) return false;
    const bool Bound = ::bind(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0;
    ::close(Fd);
    return Bound;
}

// Nothing that is not a regular file is ever replaced: a FIFO, a socket, a device and a folder,
// named directly, through a link or through a chain of two, are refused before anything is
// written, with the name and the reason; every node keeps its kind, mode, device number and link
// target, and no temporary file is left. A dangling link is still written through (above).
TEST(AtomicFile, RefusesWhatIsNotARegularFile) {
    TempDir Dir;
    bool DeviceMade = true;
    const struct {
        const char* Kind;
        std::function<bool(const fs::path&)> Make;
    } Kinds[] = {
        {"FIFO", [](const fs::path& P) { return ::mkfifo(P.c_str(), 0644) == 0; }},
        {"socket", MakeSocket},
        // The null device's numbers: harmless whatever happened to it.
        {"device", [](const fs::path& P) { return ::mknod(P.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"folder", [](const fs::path& P) { return fs::create_directory(P); }},
    };
    for (const auto& Kind : Kinds) {
        const fs::path Folder = Dir.path() / Kind.Kind;
        fs::create_directory(Folder);
        if (!Kind.Make(Folder / "node.zeth")) {
            ASSERT_EQ(std::string(Kind.Kind), "device") << std::strerror(errno);
            DeviceMade = false;  // no right to make devices here
            continue;
        }
        fs::create_symlink("node.zeth", Folder / "link.zeth");
        fs::create_symlink(Folder / "link.zeth", Folder / "chain.zeth");
        const std::map<std::string, Entry> Before = EntriesIn(Folder);
        for (const char* Name : {"node.zeth", "link.zeth", "chain.zeth"}) {
            const std::string File = (Folder / Name).string();
            std::string Error;
            EXPECT_FALSE(ReplacesExistingFile(File)) << Kind.Kind << ", " << Name;
            EXPECT_FALSE(WriteFileAtomically(File, "content", Error)) << Kind.Kind << ", " << Name;
            EXPECT_EQ(Error, "The file \"" + File + "\" could not be written: It is not a regular file.");
            EXPECT_EQ(EntriesIn(Folder), Before) << Kind.Kind << ", " << Name;
        }
        if (std::string(Kind.Kind) == "folder") {
            EXPECT_TRUE(fs::is_empty(Folder / "node.zeth"));
        }
    }
    if (!DeviceMade) GTEST_SKIP() << "making a device is not allowed here; the other kinds were tested";
}

// A new file gets 0666 less the user's umask, as every editor's new file does; a replaced regular
// file keeps its own permission bits, also when written through a link, but never a set-user-ID,
// set-group-ID or sticky bit: a project file is no program.
TEST(AtomicFile, ANewFileTakesTheUmaskAndAReplacedFileKeepsItsPermissions) {
    for (const mode_t Mask : {mode_t(022), mode_t(077), mode_t(027)}) {
        const ScopedUmask Scoped(Mask);
        const mode_t Fresh = 0666 & ~Mask;
        TempDir Dir;
        const struct {
            const char* Name;
            mode_t Mode;
        } Existing[] = {{"own.zeth", 0604}, {"linked.zeth", 0660}, {"setuid.zeth", 04644},
                        {"setgid.zeth", 02640}, {"sticky.zeth", 01606}};
        for (const auto& File : Existing) {
            WriteText(Dir.path() / File.Name, "old");
            ASSERT_EQ(::chmod((Dir.path() / File.Name).c_str(), File.Mode), 0);
            ASSERT_EQ(ModeOf(Dir.path() / File.Name), File.Mode) << File.Name;
        }
        fs::create_symlink("linked.zeth", Dir.path() / "to-file.zeth");
        fs::create_symlink("missing.zeth", Dir.path() / "dangling.zeth");
        const struct {
            const char* Written;
            const char* Replaced;  // the file that holds the content afterwards
            mode_t Mode;
        } Cases[] = {
            {"new.zeth", "new.zeth", Fresh},           // no file yet
            {"own.zeth", "own.zeth", 0604},            // a file of its own mode
            {"to-file.zeth", "linked.zeth", 0660},     // through a link to one
            {"dangling.zeth", "missing.zeth", Fresh},  // through a link to nothing yet
            {"setuid.zeth", "setuid.zeth", 0644},      // 4644 gives 0644
            {"setgid.zeth", "setgid.zeth", 0640},
            {"sticky.zeth", "sticky.zeth", 0606},
        };
        for (const auto& Case : Cases) {
            std::string Error;
            ASSERT_TRUE(WriteFileAtomically((Dir.path() / Case.Written).string(), "content", Error))
                << Case.Written << ": " << Error;
            const fs::path Replaced = Dir.path() / Case.Replaced;
            struct stat Info {};
            ASSERT_EQ(::lstat(Replaced.c_str(), &Info), 0) << Case.Written;
            EXPECT_TRUE(S_ISREG(Info.st_mode)) << Case.Written;
            EXPECT_EQ(Info.st_mode & 07777, Case.Mode)
                << Case.Written << " under umask 0" << std::oct << Mask;
            EXPECT_EQ(ReadAll(Replaced), "content") << Case.Written;
        }
        EXPECT_TRUE(fs::is_symlink(Dir.path() / "to-file.zeth"));
        EXPECT_TRUE(fs::is_symlink(Dir.path() / "dangling.zeth"));
    }
}

// A replaced file keeps its owner and group where the system allows it: the superuser saving over
// another user's file leaves it that user's, also through a link; a new file is the saver's.
TEST(AtomicFile, AReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
    TempDir Dir;
    const uid_t Owner = 4321;
    const gid_t Group = 8765;
    WriteText(Dir.path() / "theirs.zeth", "old");
    ASSERT_EQ(::chown((Dir.path() / "theirs.zeth").c_str(), Owner, Group), 0);
    ASSERT_EQ(::chmod((Dir.path() / "theirs.zeth").c_str(), 0640), 0);
    fs::create_symlink("theirs.zeth", Dir.path() / "link.zeth");
    for (const char* Written : {"theirs.zeth", "link.zeth", "new.zeth"}) {
        std::string Error;
        ASSERT_TRUE(WriteFileAtomically((Dir.path() / Written).string(), "content", Error)) << Error;
        const bool New = std::string(Written) == "new.zeth";
        struct stat Info {};
        ASSERT_EQ(::stat((Dir.path() / (New ? "new.zeth" : "theirs.zeth")).c_str(), &Info), 0);
        EXPECT_EQ(Info.st_uid, New ? ::geteuid() : Owner) << Written;
        EXPECT_EQ(Info.st_gid, New ? ::getegid() : Group) << Written;
        if (!New) {
            EXPECT_EQ(Info.st_mode & 07777, 0640u) << Written;
        }
    }
}

// A save killed between writing its temporary file and renaming it (here by the file size limit)
// leaves the old file whole and a temporary file of a name only the program makes. The next
// successful save removes it once it is old; until then it may be another session's save in
// progress and stays.
TEST(AtomicFile, ALeftoverOfAKilledSaveGoesWithTheNextSave) {
    TempDir Dir;
    const fs::path Project = Dir.path() / "project.zeth";
    WriteText(Project, "old content");

    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        const rlimit Limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &Limit);
        std::string Error;
        WriteFileAtomically(Project.string(), "new content, longer than the limit", Error);
        _exit(0);
    }
    int Status = 0;
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGXFSZ) << Status;

    EXPECT_EQ(ReadAll(Project), "old content");
    Names Leftovers = NamesIn(Dir.path());
    Leftovers.erase("project.zeth");
    ASSERT_EQ(Leftovers.size(), 1u);
    const std::string Leftover = *Leftovers.begin();
    EXPECT_EQ(Leftover.rfind("project.zeth.zeth-save-", 0), 0u) << Leftover;
    EXPECT_EQ(Leftover.size(), std::string("project.zeth.zeth-save-").size() + 6) << Leftover;

    std::string Error;
    ASSERT_TRUE(WriteFileAtomically(Project.string(), "second", Error)) << Error;
    EXPECT_EQ(NamesIn(Dir.path()), (Names{"project.zeth", Leftover})) << "a fresh one stays";
    Age(Dir.path() / Leftover, 11);
    ASSERT_TRUE(WriteFileAtomically(Project.string(), "third", Error)) << Error;
    EXPECT_EQ(NamesIn(Dir.path()), Names{"project.zeth"});
    EXPECT_EQ(ReadAll(Project), "third");
}

// Only files of exactly the program's temporary name of this very file, old enough, are removed;
// the user's own files, other projects' leftovers, near misses, folders and links all stay.
TEST(AtomicFile, RemovesNothingButOldLeftoversOfTheSameFile) {
    TempDir Dir;
    const fs::path Folder = Dir.path();
    const fs::path Project = Folder / "project.zeth";
    WriteText(Project, "old");
    const Names Stays = {
        "project.zeth.backup",           // the user's own, of the old temporary name's length
        "project.zeth.AbC123",           // a leftover of the old naming: cannot be told from a user's file
        "other.zeth.zeth-save-AbC123",   // another project's
        "project.zeth.zeth-save-AbC12",  // five random characters
        "project.zeth.zeth-save-AbC1234",
        "project.zeth.zeth-save-AbC-12",
        "project.zeth.zeth-save-Fresh1",  // another session's save in progress
        "project.zeth.zeth-save-Dir123",  // a folder
        "project.zeth.zeth-save-Lnk123",  // a link
        "Project.zeth.zeth-save-AbC123",
    };
    const Names Removed = {"project.zeth.zeth-save-AbC123", "project.zeth.zeth-save-000000"};
    for (const std::string& Name : Stays) WriteText(Folder / Name, "keep");
    for (const std::string& Name : Removed) WriteText(Folder / Name, "leftover");
    fs::remove(Folder / "project.zeth.zeth-save-Dir123");
    fs::create_directory(Folder / "project.zeth.zeth-save-Dir123");
    fs::remove(Folder / "project.zeth.zeth-save-Lnk123");
    fs::create_symlink("project.zeth.backup", Folder / "project.zeth.zeth-save-Lnk123");
    for (const std::string& Name : Stays)
        if (Name != "project.zeth.zeth-save-Fresh1" && Name != "project.zeth.zeth-save-Lnk123") Age(Folder / Name, 60);
    for (const std::string& Name : Removed) Age(Folder / Name, 11);

    std::string Error;
    ASSERT_TRUE(WriteFileAtomically(Project.string(), "new", Error)) << Error;
    Names Expected = Stays;
    Expected.insert("project.zeth");
    EXPECT_EQ(NamesIn(Folder), Expected);
    EXPECT_EQ(ReadAll(Folder / "project.zeth.backup"), "keep");
}

// The temporary name keeps within the longest file name a folder holds: a long name is shortened
// at a character boundary, and such a file is written and cleaned up like any other.
TEST(AtomicFile, ShortensTheTemporaryNameOfALongFileName) {
    std::string Eszetts;
    for (int i = 0; i < 127; ++i) Eszetts += "ß";
    const struct {
        std::string Name;
        std::string Prefix;
    } Cases[] = {
        {"project.zeth", "project.zeth.zeth-save-"},
        {std::string(238, 'a'), std::string(238, 'a') + ".zeth-save-"},
        {std::string(255, 'a'), std::string(238, 'a') + ".zeth-save-"},
        {"a" + Eszetts, ("a" + Eszetts).substr(0, 237) + ".zeth-save-"},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(AtomicTemporaryPrefix(Case.Name), Case.Prefix) << Case.Name;
        EXPECT_LE(AtomicTemporaryPrefix(Case.Name).size() + 6, 255u);
    }

    TempDir Dir;
    const fs::path Long = Dir.path() / ("a" + Eszetts);
    const fs::path Leftover = Dir.path() / (AtomicTemporaryPrefix(Long.filename().string()) + "q1W2e3");
    WriteText(Leftover, "leftover");
    Age(Leftover, 11);
    std::string Error;
    ASSERT_TRUE(WriteFileAtomically(Long.string(), "content", Error)) << Error;
    EXPECT_EQ(ReadAll(Long), "content");
    EXPECT_EQ(NamesIn(Dir.path()), Names{Long.filename().string()});
}

}  // namespace
}  // namespace zeth
