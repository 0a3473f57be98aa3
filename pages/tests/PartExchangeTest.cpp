// Exchange files between installations and the part-exchange page of the ribbon's last tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <sys/stat.h>
#include <climits>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "objectstore/StoreErrorPolicy.h"

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "pages/Form_ExportImport.h"
#include "pages/PartExchange.h"
#include "pages/tests/EditorTestHelpers.h"
#include "pages/tests/PageTestHelpers.h"
#include "pages/tests/PagesFixture.h"

namespace zeth::test {
namespace {

// Checks the part exchange between installations: parts are written from the user part catalogs
// into an exchange list file, read back into the catalogs by GUID, and driven through the
// export/import page with its file dialog and messages. SetUp fills the four catalogs with six
// parts: two TWandhalter, one TUnterkonstruktion, one TSchiene and two TBekleidung. ExportAll
// turns the catalogs as they are at the call into an exchange file, and EmptyCatalogs deletes the
// catalog files so that a later import has to add every part. After an import, a test opens a
// fresh TUserPartCatalogs to read what reached disk, and it reads the page's messages from Shown,
// clearing it before each action.
class PartExchangeTest : public PagesTest {
  protected:
    void SetUp() override {
        PagesTest::SetUp();
        // W1 and W2 get TWandhalterType::LFixed and S1 rail type 1, values the import accepts; the
        // refusal cases below show that rail type 2 and bracket type -7 are refused.
        WriteCatalog<TWandhalterlist>({"W1", "W2"}, [](TWandhalter& P) { P.SetBracketType(TWandhalterType::LFixed); });
        WriteCatalog<TUnterkonstruktionList>({"U1"}, [](TUnterkonstruktion&) {});
        WriteCatalog<TSchienenList>({"S1"}, [](TSchiene& P) { P.SetRailType(1); });
        WriteCatalog<TBekleidunglist>({"B1", "B2"}, [](TBekleidung&) {});
    }
    // Builds the full path under Root; the last test searches the page's messages for this exact
    // string.
    std::string File(const char* Name) const { return (Root / Name).string(); }

    // Writes every part of the catalogs (or only Kind) to Name.
    void ExportAll(const std::string& Name, int Only = 0) {
        // A fresh TUserPartCatalogs reads the catalogs as they are now, so an export from emptied
        // catalogs has no parts and fails the assertion below, because the writer refuses an empty
        // list.
        TUserPartCatalogs Catalogs;
        std::vector<std::pair<TPartKind, const TFassadenteil*>> Parts;
        for (TPartKind Kind : PartKinds) {
            // Only = 0 selects every kind; otherwise the kind compares as an int, so pkBekleidung
            // keeps just B1 and B2.
            if (Only != 0 && Kind != Only) continue;
            for (int32_t i = 0; i < Catalogs.Count(Kind); ++i) Parts.emplace_back(Kind, Catalogs.Item(Kind, i));
        }
        // A fatal gtest assertion here returns only from ExportAll; the calling test keeps running
        // with the failure recorded.
        ASSERT_TRUE(WritePartExchangeFile(Name, Parts));
    }
    static void EmptyCatalogs() {
        // The catalog files are deleted, not emptied, so the next TUserPartCatalogs starts with
        // empty lists.
        for (const char* Name : {TWandhalterlist::FileName, TUnterkonstruktionList::FileName,
                                 TSchienenList::FileName, TBekleidunglist::FileName})
            std::filesystem::remove(UserCatalogPath(Name));
    }
};

TEST_F(PartExchangeTest, ExportOfOneKindHoldsOnlyThatKind) {
    ExportAll(File("claddings.qdb"), pkBekleidung);
    TUniversalList Read;
    ASSERT_TRUE(Read.LoadFromFile(File("claddings.qdb")));
    ASSERT_EQ(Read.Count(), 2);
    for (int32_t i = 0; i < Read.Count(); ++i) {
        EXPECT_EQ(Read.GetItem(i)->NodeType(), pkBekleidung);
        // Parts are written without child nodes; a missing child list and an empty one both pass.
        EXPECT_EQ(Read.GetItem(i)->ChildList() == nullptr || Read.GetItem(i)->ChildList()->Count() == 0, true);
    }
    // With no parts the writer reports failure and creates no file.
    EXPECT_FALSE(WritePartExchangeFile(File("none.qdb"), {}));
    EXPECT_FALSE(std::filesystem::exists(File("none.qdb")));
}

TEST_F(PartExchangeTest, ImportAddsMissingPartsOnceWithFreshIds) {
    ExportAll(File("all.qdb"));
    // The installation's own export adds nothing.
    {
        TUserPartCatalogs Catalogs;
        // Every GUID in all.qdb is already in the catalogs, so nothing is added, yet the file
        // still loads and the catalogs still save.
        const auto Result = ImportPartExchangeFile(File("all.qdb"), Catalogs);
        EXPECT_TRUE(Result.Loaded && Result.Saved);
        EXPECT_EQ(Result.Added, 0);
    }
    EmptyCatalogs();
    // A local cladding placed ahead of the imported ones shows that the import appends and keeps
    // what is already there.
    WriteCatalog<TBekleidunglist>({"Local"}, [](TBekleidung&) {});
    // The second round finds all six GUIDs present from the first, so importing the same file
    // twice adds nothing more.
    for (int Round = 0; Round < 2; ++Round) {
        TUserPartCatalogs Catalogs;
        const auto Result = ImportPartExchangeFile(File("all.qdb"), Catalogs);
        EXPECT_EQ(Result.Added, Round == 0 ? 6 : 0);
    }
    TUserPartCatalogs After;
    EXPECT_EQ(After.Count(pkWandhalter), 2);
    EXPECT_EQ(After.Count(pkUK), 1);
    EXPECT_EQ(After.Count(pkSchiene), 1);
    ASSERT_EQ(After.Count(pkBekleidung), 3);
    // Ids are the catalog's own: no two nodes of a catalog share one.
    std::set<int32_t> Ids;
    for (int32_t i = 0; i < 3; ++i) Ids.insert(After.Item(pkBekleidung, i)->GetId());
    EXPECT_EQ(Ids.size(), 3u);
    // Item 1 is B1 because imports append after Local; the stored node has NodeType 0, while in
    // the exchange file it carried the kind value.
    EXPECT_EQ(After.Item(pkBekleidung, 1)->GetName(), "B1");
    EXPECT_EQ(After.Item(pkBekleidung, 1)->GetNode()->NodeType(), 0);
}

TEST_F(PartExchangeTest, ImportSkipsOtherNodeTypesAndMalformedIdentities) {
    // The list is built by hand rather than by WritePartExchangeFile, so its node types and GUIDs
    // can be anything.
    TUniversalList Hostile;
    TFassadenteil View;
    // View only borrows each node to set its GUID; it is detached before the list is saved.
    auto AddNode = [&](int32_t Type, const std::string& Name, const std::string& GUID) {
        TUniversalObject* Node = Hostile.AddNew(nullptr, Type, Name);
        View.SetNode(Node);
        View.SetGUID(GUID);
        return Node;
    };
    const std::string Good = "{0123ABCD-4567-89ab-cdef-0123456789AB}";
    // Node types 0 and 5 are no part kinds. The type-4 nodes differ only in the shape of the GUID:
    // missing braces, a non-hex digit, path characters, and one well-formed mixed-case value.
    AddNode(0, "type 0", "{00000000-0000-0000-0000-000000000001}");
    AddNode(5, "type 5", "{00000000-0000-0000-0000-000000000002}");
    AddNode(4, "no braces", "00000000-0000-0000-0000-000000000003");
    AddNode(4, "bad digit", "{0000000G-0000-0000-0000-000000000004}");
    AddNode(4, "path", "{../../../etc/passwd-0000-0000-00000000}");
    TUniversalObject* Kept = AddNode(4, "good", Good);
    // The child of the good node must not arrive; the check below expects no children in the
    // catalog.
    Kept->GetChildList().Add(99, 0, 4, "child");
    View.SetNode(nullptr);
    ASSERT_TRUE(Hostile.SaveToFile(File("hostile.qdb")));
    EmptyCatalogs();
    TUserPartCatalogs Catalogs;
    const auto Result = ImportPartExchangeFile(File("hostile.qdb"), Catalogs);
    // Only the well-formed GUID is imported, and type 4 lands in the cladding catalog.
    EXPECT_EQ(Result.Added, 1);
    TUserPartCatalogs After;
    ASSERT_EQ(After.Count(pkBekleidung), 1);
    EXPECT_EQ(After.Item(pkBekleidung, 0)->GetGUID(), Good);
    EXPECT_EQ(After.Item(pkBekleidung, 0)->GetNode()->ChildList() == nullptr ||
                  After.Item(pkBekleidung, 0)->GetNode()->ChildList()->Count() == 0,
              true);
    EXPECT_EQ(After.Count(pkWandhalter) + After.Count(pkUK) + After.Count(pkSchiene), 0);
}

TEST_F(PartExchangeTest, ImportRefusesWhatNoPartCanBeTakesTheRestAsStoredAndCounts) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr int32_t NoType = INT32_MIN;  // no type property
    struct Case {
        const char* Name;
        int32_t Kind;
        int32_t Type;
        int32_t DoubleId;  // a double property set to Value, 0 for none
        double Value;
        int32_t RefusedFor;  // the property named in the refusal, 0 when imported
    };
    // Type goes into property 1, DoubleId names a double property, and RefusedFor is the property
    // the import should report. Refusals are compared in this order, which is file order.
    const Case Cases[] = {
        {"bracket L", pkWandhalter, 2, 0, 0, 0},
        {"bracket Z", pkWandhalter, 6, 0, 0, 0},
        {"bracket -7", pkWandhalter, -7, 0, 0, 1},
        {"profile hollow", pkUK, 8, 0, 0, 0},
        {"profile 99", pkUK, 99, 0, 0, 1},
        {"rail 2", pkSchiene, 2, 0, 0, 1},
        {"rail T NaN", pkSchiene, 1, 168, NaN, 168},
        {"heavy cladding", pkBekleidung, NoType, 179, 9000, 0},  // beyond the edit's limits: as stored
        {"cladding inf", pkBekleidung, NoType, 179, Inf, 179},
        {"cladding -inf", pkBekleidung, NoType, 181, -Inf, 181},
        {"cladding weight NaN", pkBekleidung, NoType, 169, NaN, 169},
    };
    TUniversalList Exchange;
    TFassadenteil View;
    int32_t Serial = 0;
    const auto Add = [&](int32_t Kind, const std::string& Name, const std::string& GUID) {
        View.SetNode(Exchange.AddNew(nullptr, Kind, Name));
        View.SetGUID(GUID);
        return View.GetNode();
    };
    for (const Case& C : Cases) {
        char GUID[40];
        // Serial 1 gives {00000000-0000-0000-0000-000000000001}: %012d pads the counter into the
        // last group, so each case gets a distinct well-formed GUID.
        std::snprintf(GUID, sizeof GUID, "{00000000-0000-0000-0000-%012d}", ++Serial);
        TUniversalObject* Node = Add(C.Kind, C.Name, GUID);
        if (C.Type != NoType) Node->SetShortLongInt(C.Type, 1);
        // SetShortLongInt takes the value first and the property id second. Each part gets 600 in
        // property 159, and the imported bracket still reads GetA() == 600, so a finite value
        // outside the edit's limits is kept.
        Node->SetShortLongInt(600, 159);  // A beyond every edit's limit
        if (C.DoubleId != 0) Node->SetShortDouble(C.DoubleId, C.Value);
    }
    // Known parts stay silent even when damaged; other node types are no parts at all.
    const std::string Known = TUserPartCatalogs().Item(pkWandhalter, 0)->GetGUID();
    // The GUID is that of the first catalog bracket, so this damaged copy counts as a part but is
    // neither added nor refused.
    Add(pkWandhalter, "known", Known)->SetShortDouble(168, NaN);
    // Type 5 is no kind, so this node is neither counted in Parts nor reported.
    Add(5, "no part", "{00000000-0000-0000-0000-000000000099}")->SetShortDouble(168, NaN);
    View.SetNode(nullptr);
    ASSERT_TRUE(Exchange.SaveToFile(File("mixed.qdb")));

    TUserPartCatalogs Catalogs;
    const auto Result = ImportPartExchangeFile(File("mixed.qdb"), Catalogs);
    EXPECT_TRUE(Result.Loaded && Result.Saved);
    // Parts = 11 cases + the known bracket = 12; the type-5 node is not counted.
    EXPECT_EQ(Result.Parts, 12);
    // The four added are bracket L, bracket Z, profile hollow and heavy cladding; the seven cases
    // with RefusedFor set are refused.
    EXPECT_EQ(Result.Added, 4);
    std::vector<std::pair<std::string, int32_t>> Refused;
    for (const TPartRefusal& R : Result.Refused) Refused.emplace_back(R.Name, R.PropertyId);
    std::vector<std::pair<std::string, int32_t>> Expected;
    for (const Case& C : Cases)
        if (C.RefusedFor != 0) Expected.emplace_back(C.Name, C.RefusedFor);
    EXPECT_EQ(Refused, Expected);
    // Refused[0] is bracket -7, [3] is rail T NaN and [4] is cladding inf, in file order; their
    // values print as -7, NaN and INF.
    EXPECT_EQ(Result.Refused[0].Value, "-7");
    EXPECT_EQ(Result.Refused[3].Value, "NaN");
    EXPECT_EQ(Result.Refused[4].Value, "INF");

    TUserPartCatalogs After;
    // Counts are local plus imported: brackets 2 + 2, profiles 1 + 1, rails 1 + 0, claddings 2 +
    // 1. Item 2 is the first imported part of its kind.
    EXPECT_EQ(After.Count(pkWandhalter), 4);
    EXPECT_EQ(After.Item(pkWandhalter, 2)->GetA(), 600);
    EXPECT_EQ(After.Count(pkUK), 2);
    EXPECT_EQ(After.Count(pkSchiene), 1);
    ASSERT_EQ(After.Count(pkBekleidung), 3);
    // Property 179 set to 9000 reads back through GetDensity, stored as given.
    EXPECT_EQ(static_cast<TBekleidung*>(After.Item(pkBekleidung, 2))->GetDensity(), 9000);

    // The page says what happened, naming each refused part and its field.
    TfrmExportImport Page(Session.Resources().Lookup());
    // This is the same file a second time: its four good parts are now known, so the page reports
    // 0 imported and the seven refusals again.
    Shown.clear();
    ASSERT_TRUE(Page.ImportParts(QString::fromStdString(File("mixed.qdb"))));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Type, TMsgDlgType::mtWarning);
    // Only the first line holds the counts; the refusal lines follow it.
    EXPECT_EQ(Shown[0].Text.substr(0, Shown[0].Text.find('\n')), "0 parts imported, 7 refused.");
    EXPECT_NE(Shown[0].Text.find("Part \"rail T NaN\" refused: T = NaN is no possible value."), std::string::npos);
    EXPECT_NE(Shown[0].Text.find("\"bracket -7\" refused: Type = -7"), std::string::npos);

    TUniversalList Empty;
    // The only node has type 0, so the file has no parts; ImportParts still returns true and shows
    // a single notice.
    Empty.AddNew(nullptr, 0, "no part");
    ASSERT_TRUE(Empty.SaveToFile(File("empty.qdb")));
    Shown.clear();
    EXPECT_TRUE(Page.ImportParts(QString::fromStdString(File("empty.qdb"))));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "The exchange file contains no parts.");
}

TEST_F(PartExchangeTest, TheImportCountReadsInTheSingularForOnePartInBothLanguages) {
    // Both files are written from SetUp's catalogs before any case empties them: one rail in
    // one.qdb and two claddings in two.qdb.
    ExportAll(File("one.qdb"), pkSchiene);
    ExportAll(File("two.qdb"), pkBekleidung);
    const std::unique_ptr<TGetResources> German = CreateGetResources(1, true);
    struct Case {
        const TGetResources* Texts;
        bool Empty;  // the catalogs are emptied first
        const char* File;
        const char* Said;
    };
    // The cases run in order and share the catalogs on disk. The third case imports two.qdb again
    // right after the second without emptying, so both claddings are known and 0 are imported.
    const Case Cases[] = {
        {&Session.Resources(), true, "one.qdb", "1 part imported, 0 refused."},
        {&Session.Resources(), true, "two.qdb", "2 parts imported, 0 refused."},
        {&Session.Resources(), false, "two.qdb", "0 parts imported, 0 refused."},
        {German.get(), true, "one.qdb", "1 Bauteil importiert, 0 abgelehnt."},
        {German.get(), true, "two.qdb", "2 Bauteile importiert, 0 abgelehnt."},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Texts->English() ? "English, " : "German, ") + C.File);
        if (C.Empty) EmptyCatalogs();
        // Each case builds its own page, so the page uses that case's texts.
        TfrmExportImport Page(C.Texts->Lookup());
        Shown.clear();
        ASSERT_TRUE(Page.ImportParts(QString::fromStdString(File(C.File))));
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_EQ(Shown[0].Text, C.Said);
        // The caption is resource text 1000102 in the same language as the message.
        EXPECT_EQ(Shown[0].Caption, C.Texts->Text(1000102));
    }
}

TEST_F(PartExchangeTest, ImportOfADamagedFileChangesNothing) {
    {
        // The file holds bytes that are not a list file.
        std::ofstream Damaged(File("damaged.qdb"), std::ios::binary);
        Damaged << "not a list file at all";
    }
    TUserPartCatalogs Catalogs;
    // For this scope the store raises its errors as exceptions. The catch swallows them so the
    // checks run either way; if the call throws, Result keeps its default state.
    TScopedStoreErrorPolicy Quiet(TStoreErrorPolicy::Exceptions());
    TPartImportResult Result;
    try {
        Result = ImportPartExchangeFile(File("damaged.qdb"), Catalogs);
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(Result.Loaded);
    // The cladding catalog on disk still holds its two parts from SetUp.
    EXPECT_EQ(CatalogCountOnDisk<TBekleidunglist>(), 2);
}

TEST_F(PartExchangeTest, PageListsChecksExportsAndImports) {
    TfrmExportImport Page(Session.Resources().Lookup());
    std::map<int, bool> Selection;
    // The page reports each kind's selection through this callback, and the map keeps the last
    // value for each kind.
    Page.OnSelectionChecked = [&](int Kind, bool Checked) { Selection[Kind] = Checked; };
    Page.resize(800, 500);
    ShowActive(Page);
    ASSERT_NE(Page.Group(pkWandhalter), nullptr);
    EXPECT_EQ(Page.Group(pkWandhalter)->childCount(), 2);
    EXPECT_EQ(Page.Group(pkBekleidung)->childCount(), 2);
    // Kinds 1 to 4 are reported as checked once the page is shown.
    EXPECT_EQ(Selection, (std::map<int, bool>{{1, true}, {2, true}, {3, true}, {4, true}}));
    // Unchecking one part unticks its group's selection item; checking it again restores it.
    Page.Group(pkUK)->child(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(Selection[pkUK]);
    Page.Group(pkUK)->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(Selection[pkUK]);

    // Unchecking kinds 1 to 3 leaves only the claddings. 7 is no kind and changes nothing, as the
    // two-node file below shows.
    for (int Kind : {1, 2, 3}) Page.CheckPartKind(Kind, false);
    Page.CheckPartKind(7, false);
    ASSERT_TRUE(Page.ExportParts(QString::fromStdString(File("page.qdb"))));
    ASSERT_FALSE(Shown.empty());
    // The success message names the file that was written.
    EXPECT_NE(Shown.back().Text.find("page.qdb"), std::string::npos);
    // An existing file asks before it is overwritten; Cancel writes nothing.
    TScopedMessageDialogHandler Cancel([](const TMessageDialogRequest&) { return static_cast<int32_t>(mrCancel); });
    EXPECT_FALSE(Page.ExportParts(QString::fromStdString(File("page.qdb"))));
    Page.CheckPartKind(pkBekleidung, false);
    // With no kind left checked, the export fails and creates no file.
    EXPECT_FALSE(Page.ExportParts(QString::fromStdString(File("empty.qdb"))));
    EXPECT_FALSE(std::filesystem::exists(File("empty.qdb")));

    TUniversalList Written;
    ASSERT_TRUE(Written.LoadFromFile(File("page.qdb")));
    // page.qdb still holds the two claddings of the first export, so the cancelled overwrite left
    // it untouched.
    EXPECT_EQ(Written.Count(), 2);

    EmptyCatalogs();
    // The tree is reloaded from disk here, so it shows the emptied catalogs.
    Page.LoadCatalogs();
    EXPECT_EQ(Page.Group(pkBekleidung)->childCount(), 0);
    EXPECT_TRUE(Page.ImportParts(QString::fromStdString(File("page.qdb"))));
    // The tree follows the import: the two claddings appear, and the brackets stay empty because
    // page.qdb held none.
    EXPECT_EQ(Page.Group(pkBekleidung)->childCount(), 2);
    EXPECT_EQ(Page.Group(pkWandhalter)->childCount(), 0);
}

// The export as a user does it, through the file dialog. An existing exchange file is asked about
// once, by the page, and not first by the dialog; a FIFO, or a link to one, is refused without a
// question, with a message naming it and saying it is not a regular file, and stays as it was.
TEST_F(PartExchangeTest, ExportThroughTheDialogAsksOnceAndRefusesAFifo) {
    TfrmExportImport Page(Session.Resources().Lookup());
    Page.resize(800, 500);
    ShowActive(Page);
    // old.qdb exists before the dialog opens and holds one rail, so choosing it leads to the
    // page's overwrite question.
    ExportAll(File("old.qdb"), pkSchiene);
    // A FIFO, and a relative symlink to it that is resolved inside Root; exporting to either must
    // leave both as they were.
    ASSERT_EQ(::mkfifo(File("pipe.qdb").c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe.qdb", File("link.qdb"));
    struct Case {
        const char* Chosen;
        bool Asked;  // the page's own question
        bool Written;
    };
    const Case Cases[] = {{"old.qdb", true, true}, {"pipe.qdb", false, false}, {"link.qdb", false, false}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Chosen);
        Shown.clear();
        bool DialogAsked = false;
        const QString Chosen = QString::fromStdString(File(C.Chosen));
        // Once the file dialog runs, this types the chosen path into its file-name field and
        // presses Return.
        AnswerModal<QFileDialog>([&DialogAsked, Chosen](QFileDialog& Dialog) {
            auto* Edit = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(Edit, nullptr);
            Edit->setText(Chosen);
            // A question of the dialog's own would be the modal window while Return is handled.
            QTimer::singleShot(0, &Dialog, [&DialogAsked] {
                if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    DialogAsked = true;
                    Box->reject();
                }
            });
            QTest::keyClick(Edit, Qt::Key_Return);
        });
        // An empty path makes ExportParts ask through the file dialog; it returns true only when
        // the file was written.
        EXPECT_EQ(Page.ExportParts(QString()), C.Written);
        EXPECT_FALSE(DialogAsked);
        // A written file shows the page's question and the success notice; a refused target shows
        // one message.
        ASSERT_EQ(Shown.size(), C.Written ? 2u : 1u);
        if (C.Asked) {
            // The page's own question comes first, and the export went on after it, as the success
            // notice shows.
            EXPECT_EQ(Shown[0].Text, "Do you wish to overwrite the existing file?");
            EXPECT_NE(Shown[1].Text.find("has been saved successfully"), std::string::npos) << Shown[1].Text;
            continue;
        }
        // For link.qdb the message holds the link's own path as chosen in the dialog.
        EXPECT_NE(Shown[0].Text.find(File(C.Chosen)), std::string::npos) << Shown[0].Text;
        EXPECT_NE(Shown[0].Text.find("It is not a regular file."), std::string::npos) << Shown[0].Text;
    }
    TUniversalList Written;
    ASSERT_TRUE(Written.LoadFromFile(File("old.qdb")));
    // Six nodes: the page's export of every checked part replaced the single rail that old.qdb
    // held.
    EXPECT_EQ(Written.Count(), 6);
    // Neither the FIFO nor the link was replaced.
    EXPECT_TRUE(std::filesystem::is_fifo(File("pipe.qdb")));
    EXPECT_EQ(std::filesystem::read_symlink(File("link.qdb")), "pipe.qdb");
}

}  // namespace
}  // namespace zeth::test
