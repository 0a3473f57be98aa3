// One application object, the report fonts and the English texts for every test of the reports
// library (widgets need the application; captions and messages come from the text module).
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "formula/ReportFont.h"
#include "project/GetResources.h"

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
        FResources = zeth::CreateGetResources(2, true);
    }
    void TearDown() override {
        FResources.reset();
        FApplication.reset();
    }

  private:
    std::unique_ptr<QApplication> FApplication;
    std::unique_ptr<zeth::TGetResources> FResources;
};

[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new ReportsEnvironment);

}  // namespace
