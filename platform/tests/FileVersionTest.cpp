#include "platform/ClassRegistry.h"
#include "platform/FileVersion.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using zeth::test::ScopedEnv;
using zeth::test::TempDir;

TEST(FileVersion, ReadsTheEmbeddedVersionWithoutLoadingTheFile) {
    const auto Version = zeth::ReadFileVersion(ZETH_TEST_MODULE);
    ASSERT_TRUE(Version.has_value());
    EXPECT_EQ(zeth::VersionText(*Version), "1.2.3.4");
}

TEST(FileVersion, FilesWithoutAValidVersionHaveNone) {
    TempDir Dir;
    const std::vector<std::string> Contents = {
        "", "no version here", std::string("ZethFileVersion=1.2.3\0", 22),
        std::string("ZethFileVersion=1.2.3.70000\0", 28), std::string("ZethFileVersion=1.2.3.4x", 24)};
    for (size_t i = 0; i < Contents.size(); ++i) {
        const std::string File = Dir.dir() + std::to_string(i);
        std::ofstream(File, std::ios::binary) << Contents[i];
        EXPECT_FALSE(zeth::ReadFileVersion(File).has_value()) << Contents[i];
    }
    EXPECT_FALSE(zeth::ReadFileVersion(Dir.dir() + "missing").has_value());
}

TEST(ClassRegistry, RegistersAndForgetsTheControlLibrary) {
    TempDir Config;
    ScopedEnv Env{{"XDG_CONFIG_HOME", Config.path().string()}};
    EXPECT_EQ(zeth::GetInprocServerPath(zeth::ControlClassId), "");
    ASSERT_TRUE(zeth::RegisterInprocServer(zeth::ControlClassId, "/opt/zeth/lib/ZethCalcX.so"));
    EXPECT_EQ(zeth::ClassRegistryFile(), Config.dir() + "Zeth/classes.conf");
    EXPECT_EQ(zeth::GetInprocServerPath(zeth::ControlClassId), "/opt/zeth/lib/ZethCalcX.so");
    EXPECT_EQ(zeth::GetInprocServerPath("{00000000-0000-0000-0000-000000000000}"), "");
    ASSERT_TRUE(zeth::UnregisterInprocServer(zeth::ControlClassId));
    EXPECT_EQ(zeth::GetInprocServerPath(zeth::ControlClassId), "");
}
