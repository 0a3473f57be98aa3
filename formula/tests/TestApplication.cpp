// One application object with the report fonts for every test of the formula library (the
// controls need the application; the formulas are measured with the report's font).
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "formula/ReportFont.h"

namespace {

class FormulaEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int Argc = 1;
        static char Name[] = "formula_tests";
        static char* Argv[] = {Name, nullptr};
        FApplication = std::make_unique<QApplication>(Argc, Argv);
        ASSERT_TRUE(zeth::InstallReportFonts());
    }
    void TearDown() override { FApplication.reset(); }

  private:
    std::unique_ptr<QApplication> FApplication;
};

[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new FormulaEnvironment);

}  // namespace
