// Runs the table generator on small tables: a valid one gives the entries of its language in id
// order, and each faulty one is refused with a message naming the fault, with no output file.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zeth {
namespace {

namespace fs = std::filesystem;

// exitCode stays -1 unless the child exited normally; messages holds whatever the generator wrote
// to standard error.
struct GeneratorRun {
    int exitCode = -1;
    std::string messages;
};

// Runs the generator in a child process whose standard error goes to a file beside the output,
// then waits and reads that file back; an empty licence leaves out the fourth argument, so the
// generator sees the form without a licence.
GeneratorRun RunGenerator(const fs::path& table, const std::string& language, const fs::path& output,
                          const std::string& licence) {
    const fs::path errors = output.string() + ".stderr";
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        if (licence.empty())
            execl(ZETH_TEXT_GENERATOR, ZETH_TEXT_GENERATOR, table.c_str(), language.c_str(), output.c_str(),
                  static_cast<char*>(nullptr));
        else
            execl(ZETH_TEXT_GENERATOR, ZETH_TEXT_GENERATOR, table.c_str(), language.c_str(), output.c_str(),
                  licence.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit ends the child without running the test process's
        // exit handlers, and 127 is a code no test expects.
        _exit(127);
    }
    GeneratorRun run;
    int status = 0;
    // A child killed by a signal, or a failed fork or wait, leaves exitCode at -1, which fails
    // both the 0 and the 1 expectations.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    run.messages = text.str();
    return run;
}

class GenerateTextTable : public ::testing::Test {
  protected:
    fs::path folder_;
    void SetUp() override {
        // The process id and the test name keep parallel runs and the two tests from sharing
        // files; TearDown removes the folder with every output and stderr file.
        folder_ =
            fs::temp_directory_path() / ("zeth_textgen_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Each call overwrites texts.tsv and always writes to out.cpp, so a case must check or remove
    // out.cpp before the next call.
    GeneratorRun Generate(const std::string& content, const std::string& language = "eng",
                          const std::string& licence = "") {
        const fs::path table = folder_ / "texts.tsv";
        std::ofstream(table, std::ios::binary) << content;
        return RunGenerator(table, language, folder_ / "out.cpp", licence);
    }

    std::string Output() const {
        std::ifstream in(folder_ / "out.cpp", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

const std::string kValidStart = "3\tZeth\tZeth\n11\tDesign Software\tBemessungssoftware\n";

TEST_F(GenerateTextTable, WritesTheEntriesOfTheLanguageInIdOrder) {
    // Non-ASCII bytes and line breaks become octal escapes; id 11 takes the product word in front.
    const std::string table = "# comment\n" + kValidStart +
                              "102\t\t\n5\tLine\\r\\nTwo\tZeile\\nZwei\n20\tPlug\tD\xC3\xBC"
                              "bel\n";
    // "Lizenz ü" is 9 bytes, seven ASCII characters plus the two bytes of ü, which the German case
    // expects as kLizenztextLength.
    std::ofstream(folder_ / "licence.txt", std::ios::binary) << "Lizenz \xC3\xBC";
    struct Case {
        const char* language;
        std::string licence;
        std::vector<std::string> entries;  // in the order they must appear
        std::string tail;
    };
    // Lengths are byte counts after unescaping: Line, CR, LF, Two gives 4 + 2 + 3 = 9; id 11 joins
    // Zeth, a space and Design Software for 4 + 1 + 15 = 20; Dübel is 6 because ü takes two bytes;
    // id 102, empty in both languages, is kept with length 0.
    const std::vector<Case> cases = {
        {"eng",
         "",
         {"{3, \"Zeth\", 4},", "{5, \"Line\\015\\012Two\", 9},", "{11, \"Zeth Design Software\", 20},",
          "{20, \"Plug\", 4},", "{102, \"\", 0},"},
         "kTextEntryCount = 5;\n\nextern const char* const kLizenztext = nullptr;"},
        {"deu",
         (folder_ / "licence.txt").string(),
         {"{3, \"Zeth\", 4},", "{5, \"Zeile\\012Zwei\", 10},", "{11, \"Zeth Bemessungssoftware\", 23},",
          "{20, \"D\\303\\274bel\", 6},", "{102, \"\", 0},"},
         "kLizenztext = \"Lizenz \\303\\274\";\nextern const int32_t kLizenztextLength = 9;"},
    };
    for (const Case& c : cases) {
        const GeneratorRun run = Generate(table, c.language, c.licence);
        ASSERT_EQ(run.exitCode, 0) << c.language << ": " << run.messages;
        const std::string out = Output();
        // Each entry must be found strictly after the previous one, which checks id order; the
        // first entry follows the generated header, so it also lies above 0.
        size_t previous = 0;
        for (const std::string& entry : c.entries) {
            const size_t at = out.find("    " + entry + "\n");
            ASSERT_NE(at, std::string::npos) << c.language << ": " << entry << "\n" << out;
            EXPECT_GT(at, previous) << c.language << ": " << entry;
            previous = at;
        }
        EXPECT_NE(out.find(c.tail), std::string::npos) << c.language << "\n" << out;
        fs::remove(folder_ / "out.cpp");
    }
}

TEST_F(GenerateTextTable, RefusesFaultyTablesWithoutWritingOutput) {
    struct Case {
        const char* fault;
        std::string table;
        const char* message;
    };
    // In the lone-backslash case the tab splits the line first, so the second cell ends in a
    // backslash with nothing after it; the overlong case is a two-byte form of a code point below
    // 0x80, which the UTF-8 check refuses.
    const std::vector<Case> cases = {
        {"id twice", kValidStart + "5\ta\tb\n5\tc\td\n", "line 4: id 5 appears twice"},
        {"two cells", kValidStart + "5\ta\n", "line 3: expected 3"},
        {"four cells", kValidStart + "5\ta\tb\tc\n", "line 3: expected 3"},
        {"bad id", kValidStart + "x5\ta\tb\n", "line 3: bad id"},
        {"unknown escape", kValidStart + "5\ta\\q\tb\n", "line 3: unknown escape"},
        {"lone backslash", kValidStart + "5\ta\\\tb\n", "line 3: lone backslash"},
        {"empty in one language", kValidStart + "5\ta\t\n", "line 3: id 5 is empty in one language only"},
        {"not UTF-8", kValidStart + "5\ta\xC3\tb\n", "line 3: not UTF-8"},
        {"overlong UTF-8", kValidStart + "5\t\xC0\xAF\tb\n", "line 3: not UTF-8"},
        {"no product word", "11\tDesign Software\tBemessungssoftware\n", "ids 3 and 11 are required"},
    };
    for (const Case& c : cases) {
        const GeneratorRun run = Generate(c.table);
        EXPECT_EQ(run.exitCode, 1) << c.fault;
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << c.fault << ": " << run.messages;
        EXPECT_FALSE(fs::exists(folder_ / "out.cpp")) << c.fault;
        // Checking the .tmp file as well shows the refusal came before any write started.
        EXPECT_FALSE(fs::exists(folder_ / "out.cpp.tmp")) << c.fault;
    }
}

}  // namespace
}  // namespace zeth
