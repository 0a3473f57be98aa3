// Project files saved by the program, kept as they were written: each loads and saves back to the
// same bytes, so a change to the document's code that should change nothing leaves old files as
// they were. The files (tests/fixtures) hold the sample facade project before and after its design
// run, a calculated single anchor, and a facade with texts in umlauts, a typed wind, reveals on
// both sides and an uneven bearing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "project/tests/DocumentFixture.h"

using namespace zeth;

namespace {

std::string Bytes(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

class SavedProjects : public test::DocumentTest, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(SavedProjects, LoadAndSaveBackToTheSameBytes) {
    const std::filesystem::path Original = std::filesystem::path(ZETH_TEST_SOURCE_DIR) / "fixtures" / GetParam();
    const std::string Before = Bytes(Original);
    ASSERT_FALSE(Before.empty()) << Original;
    ASSERT_TRUE(Doc->LoadFromFile(Original.string()));
    EXPECT_FALSE(Doc->Modified());
    ASSERT_TRUE(Doc->SaveToFile(File("again.zeth")));
    EXPECT_TRUE(Bytes(File("again.zeth")) == Before) << GetParam() << " saved back differently";
    EXPECT_TRUE(Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SavedProjects,
                         ::testing::Values("sample_facade.zeth", "sample_facade_calculated.zeth",
                                           "single_anchor_calculated.zeth", "varied_facade.zeth"),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                             std::string Name = Info.param;
                             return Name.substr(0, Name.find('.'));
                         });
