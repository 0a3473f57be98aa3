// The print preview of the main form: a fresh report data module for the preview, freed when it
// closes, and what the report takes from the running program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTimer>

#include "pages/Form_Ergebnisuebersicht.h"
#include "project/ProjectSession.h"
#include "project/Runtimeparameter.h"
#include "reports/DataModuleReport.h"
#include "reports/Form_PrintPreview.h"
#include "shell/DarvMainForm.h"
#include "shell/MainFormPages.h"
#include "shell/MainFormReportContext.h"
#include "shell/tests/ShellFixture.h"

namespace zeth {
namespace {

struct MainFormReportTest : testing::Test {
    test::FreshUser User;
    test::ScriptedBoxes Boxes;
};

TEST_F(MainFormReportTest, PreviewShowsTheReportAndFreesItsModule) {
    TProjectSession Session;
    TDarvMainForm Form(Session);
    Form.Startup(0);
    Session.CurrentRuntimeparameter().Project().SetProjektbezeichnung("Preview project");
    ASSERT_TRUE(Form.actPrintPreview->isEnabled());
    QString Status;
    bool ModuleDuringPreview = false;
    QTimer::singleShot(0, [&] {
        auto* Preview = qobject_cast<TfrmPrintPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(Preview, nullptr);
        ModuleDuringPreview = Form.findChildren<TDataModule_Report*>(Qt::FindDirectChildrenOnly).size() == 1;
        Status = Preview->lblStatus->text();
        QTest::mouseClick(Preview->btnOK, Qt::LeftButton);
    });
    Form.actPrintPreview->trigger();
    EXPECT_TRUE(ModuleDuringPreview);
    EXPECT_TRUE(Status.startsWith(QStringLiteral("Page 1 of "))) << Status.toStdString();
    EXPECT_TRUE(Form.findChildren<TDataModule_Report*>().isEmpty());
    EXPECT_TRUE(Boxes.Shown.empty());
}

// The report describes the plug whose radio button is on in the results overview.
TEST_F(MainFormReportTest, ContextFollowsTheResultsOverview) {
    TProjectSession Session;
    TDarvMainForm Form(Session);
    Form.Startup(0);
    Session.DarvMainForm = &Form;  // as the launch does; the form clears it when destroyed
    TMainFormReportContext Context(Session);
    EXPECT_EQ(Context.GetSelectedAnchorId(), "");
    TLastfaelleParameter& Cases = Session.CurrentRuntimeparameter().Lastfaelle();
    for (const char* Plug : {"{A}", "{B}"}) {
        TLastfallParameter& Case = Cases.Add();
        Case.SetDefaults();
        Case.SetGroupNo(Cases.GetCount());
        Case.SetUtilisation(20);
        Case.SetDuebelGUID(Plug);
    }
    TfrmErgebnisuebersicht& Results = *Form.Pages().Ergebnisuebersicht;
    EXPECT_EQ(Context.GetSelectedAnchorId(), "") << "nothing ticked before the overview is filled";
    Results.FillResults();
    EXPECT_EQ(Context.GetSelectedAnchorId(), "{A}");
    QAbstractItemModel& Model = *Results.VSTErgebnisuebersicht->model();
    Model.setData(Model.index(1, 0, Model.index(0, 0)), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Context.GetSelectedAnchorId(), "{B}");
    EXPECT_EQ(Context.GetSelectedUndercutAnchorId(), "");
    EXPECT_TRUE(Context.SnapshotFacade(QSize(30, 20)).isNull());
}

// Without a main form the first load case that passed its checks stands in.
TEST_F(MainFormReportTest, ContextWithoutMainFormTakesTheFirstCheckedAnchor) {
    TProjectSession Session;
    TRuntimeparameter& Document = Session.CreateDocument();
    TLastfallParameter& Faulty = Document.Lastfaelle().Add();
    Faulty.SetDefaults();
    Faulty.SetDuebelGUID("{A}");
    Faulty.AddMessage("Hole too large");
    TLastfallParameter& Checked = Document.Lastfaelle().Add();
    Checked.SetDefaults();
    Checked.SetDuebelGUID("{B}");
    TMainFormReportContext Context(Session);
    EXPECT_EQ(Context.GetSelectedAnchorId(), "{B}");
}

}  // namespace
}  // namespace zeth
