// The print preview of the main form: a fresh report data module for the preview, freed when it
// closes, and what the report takes from the running program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "project/Runtimeparameter.h"
#include "reports/DataModuleReport.h"
#include "reports/Form_PrintPreview.h"
#include "shell/DarvMainForm.h"
#include "shell/MainFormReportContext.h"
#include "shell/tests/ShellFixture.h"

namespace zeth {
namespace {

struct MainFormReportTest : testing::Test {
    test::FreshUser User;
    test::ScriptedBoxes Boxes;
};

TEST_F(MainFormReportTest, PreviewShowsTheReportAndFreesItsModule) {
    TDarvMainForm Form;
    Form.Startup(0);
    CurrentRuntimeparameter->Project().SetProjektbezeichnung("Preview project");
    ASSERT_TRUE(Form.actPrintPreview->isEnabled());
    QString Status;
    bool ModuleDuringPreview = false;
    QTimer::singleShot(0, [&] {
        auto* Preview = qobject_cast<TfrmPrintPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(Preview, nullptr);
        ModuleDuringPreview = DataModule_Report != nullptr && DataModule_Report->parent() == &Form;
        Status = Preview->lblStatus->text();
        QTest::mouseClick(Preview->btnOK, Qt::LeftButton);
    });
    Form.actPrintPreview->trigger();
    EXPECT_TRUE(ModuleDuringPreview);
    EXPECT_TRUE(Status.startsWith(QStringLiteral("Page 1 of "))) << Status.toStdString();
    EXPECT_EQ(DataModule_Report, nullptr);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(MainFormReportTest, ContextTakesTheFirstCheckedAnchors) {
    TDarvMainForm Form;
    Form.Startup(0);
    TMainFormReportContext Context;
    EXPECT_EQ(Context.GetSelectedAnchorId(), "");
    TLastfaelleParameter& Cases = CurrentRuntimeparameter->Lastfaelle();
    TLastfallParameter& Faulty = Cases.Add();
    Faulty.SetDefaults();
    Faulty.SetDuebelGUID("{A}");
    Faulty.AddMessage("Hole too large");
    TLastfallParameter& Checked = Cases.Add();
    Checked.SetDefaults();
    Checked.SetDuebelGUID("{B}");
    EXPECT_EQ(Context.GetSelectedAnchorId(), "{B}");
    EXPECT_TRUE(Context.SnapshotFacade(QSize(30, 20)).isNull());
}

}  // namespace
}  // namespace zeth
