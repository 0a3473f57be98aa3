// One application object and the report fonts for every test of the reports library (widgets need
// the application); each test brings the text source it hands to what it tests.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "formula/ReportFont.h"

namespace {

class ReportsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int Argc = 1;
        static char Name[] = "reports_tests";
        static char* Argv[] = {Name, nullptr};
        FApplication = std::make_unique<QApplication>(Argc, Argv);
        ASSERT_TRUE(zeth::InstallReportFonts());
        setenv("ZETH_PREFIX", ZETH_STAGE_DIR, 0);
    }
    void TearDown() override { FApplication.reset(); }

  private:
    std::unique_ptr<QApplication> FApplication;
};

[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new ReportsEnvironment);

}  // namespace
