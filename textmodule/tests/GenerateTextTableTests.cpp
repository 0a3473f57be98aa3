// Runs the table generator on small faulty tables: each must be refused with a message naming
// the fault, and no output file may appear.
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

struct GeneratorRun {
    int exitCode = -1;
    std::string messages;
};

GeneratorRun RunGenerator(const fs::path& table, const fs::path& output) {
    const fs::path errors = output.string() + ".stderr";
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        execl(ZETH_TEXT_GENERATOR, ZETH_TEXT_GENERATOR, table.c_str(), "eng", output.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    GeneratorRun run;
    int status = 0;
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
        folder_ =
            fs::temp_directory_path() / ("zeth_textgen_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    GeneratorRun Generate(const std::string& content) {
        const fs::path table = folder_ / "texts.tsv";
        std::ofstream(table, std::ios::binary) << content;
        return RunGenerator(table, folder_ / "out.cpp");
    }
};

const std::string kValidStart = "3\tZeth\tZeth\n11\tDesign Software\tBemessungssoftware\n";

TEST_F(GenerateTextTable, WritesTheTableOfAValidSource) {
    const GeneratorRun run =
        Generate("# comment\n" + kValidStart + "102\t\t\n5\tLine\\r\\nTwo\tZeile\\nZwei\n");
    EXPECT_EQ(run.exitCode, 0) << run.messages;
    EXPECT_TRUE(fs::exists(folder_ / "out.cpp"));
}

TEST_F(GenerateTextTable, RefusesFaultyTablesWithoutWritingOutput) {
    struct Case {
        const char* fault;
        std::string table;
        const char* message;
    };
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
        EXPECT_FALSE(fs::exists(folder_ / "out.cpp.tmp")) << c.fault;
    }
}

}  // namespace
}  // namespace zeth
