// Choosing a project part with the facade page's part buttons.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "pages/Form_Bekleidung.h"
#include "pages/Form_Fassade.h"
#include "pages/Form_PartEditors.h"
#include "pages/PartChoice.h"
#include "pages/tests/EditorTestHelpers.h"
#include "pages/tests/PagesFixture.h"
#include "pages/tests/RecordingGrafik.h"
#include "project/ProjectSections.h"

namespace zeth::test {
namespace {

class PartChoiceTest : public PageTest<TfrmFassade> {
  protected:
    // The facade drawing needs OpenGL; this test only needs the page's buttons and labels.
    RecordingGrafiken Drawings;
    NoPartDrawings PartDrawings;
};

TEST_F(PartChoiceTest, APartButtonCopiesTheChosenPartAndMarksTheProjectChanged) {
    WriteCatalog<TWandhalterlist>({"Catalog bracket"}, [](TWandhalter& P) {
        P.SetBracketType(TWandhalterType::UFixed);
        P.SetA(77);
    });
    MakePage(1100, 700);
    Page->OnChoosePart = [this](TPartSlot Slot) {
        return ChooseProjectPart(Page.get(), *Doc, Slot, Session.Resources().Lookup(), nullptr);
    };
    Page->EnablePartButtons();
    Show();
    ASSERT_TRUE(Page->btnWandhalter[1]->isEnabled());
    const int ChangesBefore = Changes;
    // The project's bracket is not in the catalog: the editor asks (scripted No) and opens.
    TScopedMessageDialogHandler No([](const TMessageDialogRequest&) { return static_cast<int32_t>(mrNo); });
    AnswerModal<TfrmWandhalter>([](TfrmWandhalter& Editor) {
        QTreeWidgetItem* Row = Editor.Tree->topLevelItem(0);
        Editor.Tree->setCurrentItem(Row);
        QTest::mouseClick(Editor.btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(Page->btnWandhalter[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    TWandhalter* Project = Doc->Bemessung().GetWandhalterlist().GetItem(1);
    EXPECT_EQ(Project->GetName(), "Catalog bracket");
    EXPECT_EQ(Project->GetBracketType(), TWandhalterType::UFixed);
    EXPECT_EQ(Project->GetA(), 77);
    EXPECT_EQ(Page->lblWandhalter[1]->text(), "Catalog bracket");
    EXPECT_TRUE(Doc->Modified());
    EXPECT_GT(Changes, ChangesBefore);
    // The other brackets keep their parts.
    EXPECT_NE(Doc->Bemessung().GetWandhalterlist().GetItem(0)->GetName(), "Catalog bracket");
}

TEST_F(PartChoiceTest, NoToTheImportQuestionThenOKKeepsTheProjectsOwnPart) {
    // The catalogs hold other parts than the project: each editor asks whether to take the
    // project's part in. After No the editor works on the project's part; the tree gaining the
    // focus must not make its first row the chosen one.
    WriteCatalog<TWandhalterlist>({"Catalog bracket"}, [](TWandhalter& P) {
        P.SetBracketType(TWandhalterType::UFixed);
        P.SetA(77);
    });
    WriteCatalog<TBekleidunglist>({"Catalog cladding"}, [](TBekleidung& C) { C.SetNu5(9); });
    MakePage(1100, 700);
    Page->OnChoosePart = [this](TPartSlot Slot) {
        return ChooseProjectPart(Page.get(), *Doc, Slot, Session.Resources().Lookup(), nullptr);
    };
    Page->EnablePartButtons();
    Show();
    TScopedMessageDialogHandler No([this](const TMessageDialogRequest& Request) {
        Shown.push_back(Request);
        return static_cast<int32_t>(mrNo);
    });
    const auto PressOK = [](TCatalogEditor& Editor) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
        Editor.Tree->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::mouseClick(Editor.btnOK, Qt::LeftButton);
    };
    struct Case {
        const char* Kind;
        QPushButton* Button;
        TFassadenteil* Project;
        std::function<void()> Answer;
    };
    const Case Cases[] = {
        {"wall bracket", Page->btnWandhalter[1], Doc->Bemessung().GetWandhalterlist().GetItem(1),
         [&] { AnswerModal<TfrmWandhalter>([&](TfrmWandhalter& Editor) { PressOK(Editor); }); }},
        {"cladding", Page->btnBekleidung, Doc->Bemessung().GetBekleidunglist().GetItem(0),
         [&] { AnswerModal<TfrmBekleidung>([&](TfrmBekleidung& Editor) { PressOK(Editor); }); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Kind);
        ASSERT_NE(C.Project, nullptr);
        ASSERT_TRUE(C.Button->isEnabled());
        const std::string Name = C.Project->GetName();
        const std::string GUID = C.Project->GetGUID();
        Shown.clear();
        C.Answer();
        QTest::mouseClick(C.Button, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(Shown.size(), 1u) << "the import question";
        EXPECT_EQ(C.Project->GetName(), Name);
        EXPECT_EQ(C.Project->GetGUID(), GUID) << "the catalog's part was copied over the project's";
    }
}

}  // namespace
}  // namespace zeth::test
