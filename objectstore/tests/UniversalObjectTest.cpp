/*
 * Tests TUniversalObject and TUniversalList through the store fixture. Typed short accessors keep
 * the kind an id was created with, and getters return defaults without creating properties. Ids
 * and keys are allocated downwards over the whole tree. Assign copies by levels and handles self,
 * subtree and null sources. The tests also cover definition links after copying and deleting,
 * index bookkeeping with its error messages, depth-first search, the modification flags, and a
 * list file patched by hand so that it carries the extra short list.
 */
#include <gtest/gtest.h>

#include "objectstore/ScalarKinds.h"
#include "objectstore/UniversalList.h"
#include "objectstore/tests/StoreFixture.h"

namespace zeth {
namespace {

// Fixture for node and list tests; each test builds its own list.
class Nodes : public testing::StoreTest {};

TEST_F(Nodes, ShortSettersKeepTheKindAnIdWasCreatedWith) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    EXPECT_FALSE(node->HasShortProperties());
    // SetShortLongInt takes the value first and the id second, so this creates id 10 holding 5.
    // SetShortDouble, SetShortSingle and SetShortDate take the id first.
    TPropertyObject_Short* created = node->SetShortLongInt(5, 10);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Kind(), TPropertyKind::pkLongInt);
    int32_t value = 0;
    EXPECT_EQ(node->GetShortLongInt(10, value), created);
    EXPECT_EQ(value, 5);
    // Id 10 already holds a long int, so setting a double there returns null and leaves 5 in
    // place.
    EXPECT_EQ(node->SetShortDouble(10, 1.5), nullptr);
    EXPECT_EQ(node->ShortLongInt(10), 5);
    double other = 9.0;
    // Asking for the wrong kind returns null and still resets the output to 0.0.
    EXPECT_EQ(node->GetShortDouble(10, other), nullptr);
    EXPECT_EQ(other, 0.0);
}

TEST_F(Nodes, GettersAnswerDefaultsForMissingIds) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    TDateTime date = 0;
    // A missing date id returns null and fills in today's date from the fixture's pinned clock.
    EXPECT_EQ(node->GetShortDate(3, date), nullptr);
    EXPECT_EQ(date, DateOf(kPinnedNow));
    EXPECT_EQ(node->ShortText(3), "");
    EXPECT_FALSE(node->ShortBoolean(3));
    EXPECT_EQ(node->ShortSingle(3), 0.0f);
    EXPECT_FALSE(node->HasShortProperties());  // getters never create anything
    node->SetShortSingle(4, 2.5f);
    node->SetShortBoolean(true, 5);
    node->SetShortDate(6, 40000.0);
    EXPECT_EQ(node->ShortSingle(4), 2.5f);
    EXPECT_TRUE(node->ShortBoolean(5));
    EXPECT_EQ(node->ShortDate(6), 40000.0);
}

TEST_F(Nodes, TextGettersReadEveryTextKindButSettersOnlyPlainText) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    // Added without a definition and then given id 7 by hand. Char20 is a text kind that the text
    // getter reads but the text setter does not take.
    auto* fixed =
        dynamic_cast<TPr_CharN_Short*>(node->GetShortPropertyList().Add(nullptr, TPropertyKind::pkChar20));
    fixed->SetId(7);
    fixed->SetText("Agraffe");
    EXPECT_EQ(node->ShortText(7), "Agraffe");
    // SetShortText returns null for a non-plain-text kind and leaves "Agraffe" untouched.
    EXPECT_EQ(node->SetShortText("x", 7), nullptr);
    EXPECT_EQ(node->ShortText(7), "Agraffe");
}

TEST_F(Nodes, FullAccessorsAppendAndFind) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    // AddDoubleProperty takes name, id and value, while the text, small-int and boolean adders
    // take name, value and id. A second add with id 5 appends again instead of replacing.
    TPropertyObject* first = node->AddDoubleProperty("Breite", 5, 1.0);
    node->AddDoubleProperty("Breite", 5, 2.0);
    EXPECT_EQ(node->GetPropertyList().Count(), 2);
    // With two entries for id 5, FindProperty returns the first one added.
    EXPECT_EQ(node->FindProperty(5), first);
    node->AddTextProperty("Name", "Halter", 6);
    node->AddSmallIntProperty("Farbe", 256, 7);
    node->AddBooleanProperty("Sichtbar", true, 8);
    std::string text;
    int16_t colour = 0;
    bool visible = false;
    EXPECT_NE(node->GetTextProperty(6, text), nullptr);
    EXPECT_NE(node->GetSmallIntProperty(7, colour), nullptr);
    EXPECT_NE(node->GetBooleanProperty(8, visible), nullptr);
    EXPECT_EQ(text, "Halter");
    EXPECT_EQ(colour, 256);
    EXPECT_TRUE(visible);
    EXPECT_EQ(node->SetSmallIntProperty(3, 6), nullptr);  // id 6 holds text
    // SetDoubleProperty takes the id first. With no property at id 9 it creates one, and that
    // property has an empty name.
    TPropertyObject* created = node->SetDoubleProperty(9, 4.5);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Name(), "");
}

TEST_F(Nodes, NextFreeKeyRunsDownwardsThroughTheWholeTree) {
    TUniversalList list;
    // On an empty list, id 0 asks for a new id, and the first one handed out is -2.
    EXPECT_EQ(list.AddNew(nullptr, 0, "a")->Id(), -2);
    TUniversalObject* parent = list.Add(-5, 0, 0, "p");
    list.Add(7, 0, 0, "positive ids do not count");
    TUniversalObject* child = parent->GetChildList().AddNew(nullptr, 0, "c");
    // A new id is one below the lowest negative id anywhere in the tree, so -5 gives -6 for the
    // child. Positive ids are ignored, and the child records its parent's id.
    EXPECT_EQ(child->Id(), -6);
    EXPECT_EQ(child->ParentId(), -5);
    EXPECT_EQ(list.GetNextFreeId(), -7);
    // A higher page takes over; an exhausted page continues on the next one.
    list.Add(-3, 2, 0, "page 2");
    int32_t id = 0;
    uint8_t page = 0;
    // The highest page in use, 2, takes over, and its lowest id -3 gives -4.
    list.GetNextFreeKey(id, page);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(id, -4);
    // Once page 2 holds INT32_MIN, there is no id left below it, so allocation moves to page 3 and
    // starts again at -1.
    list.Add(INT32_MIN, 2, 0, "last");
    list.GetNextFreeKey(id, page);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(id, -1);
}

TEST_F(Nodes, AssignCopiesByLevels) {
    TUniversalList list;
    TUniversalObject* source = list.Add(-2, 0, 9, "Quelle");
    source->SetShortText("wert", 1);
    source->UserWord2 = 42;
    TUniversalObject* child = source->GetChildList().Add(-3, 0, 0, "Kind");
    child->GetChildList().Add(-4, 0, 0, "Enkel");

    // Level 1 copies one generation of children: the child arrives without the grandchild. The id,
    // name, UserWord2 and short text are kept.
    TUniversalObject* oneLevel = list.AddCopy(source, true, true, 1);
    EXPECT_EQ(oneLevel->Name(), "Quelle");
    EXPECT_EQ(oneLevel->Id(), -2);
    EXPECT_EQ(oneLevel->UserWord2, 42);
    EXPECT_EQ(oneLevel->ShortText(1), "wert");
    ASSERT_TRUE(oneLevel->HasChildren());
    EXPECT_FALSE(oneLevel->ChildList()->GetItem(0)->HasChildren());

    // The first flag false leaves the short properties out. Level 0 copies the whole depth, and
    // copied children point to parent id -2.
    TUniversalObject* whole = list.AddCopy(source, false, true, 0);
    EXPECT_FALSE(whole->HasShortProperties());
    EXPECT_TRUE(whole->ChildList()->GetItem(0)->HasChildren());
    EXPECT_EQ(whole->ChildList()->GetItem(0)->ParentId(), -2);
}

TEST_F(Nodes, AssignIntoItselfOrFromItsOwnSubtreeIsSafe) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "Wurzel");
    TUniversalObject* child = node->GetChildList().Add(-3, 0, 0, "Kind");
    child->SetShortLongInt(8, 1);
    child->GetChildList().Add(-4, 0, 0, "Enkel");
    // Assigning a node to itself must leave its single child intact.
    node->Assign(node, true, true, 0);
    EXPECT_EQ(node->ChildList()->Count(), 1);
    // From a descendant: this node's children are replaced by a copy of the child's.
    node->Assign(child, true, true, 0);
    EXPECT_EQ(node->Name(), "Kind");
    EXPECT_EQ(node->ShortLongInt(1), 8);
    ASSERT_EQ(node->ChildList()->Count(), 1);
    EXPECT_EQ(node->ChildList()->GetItem(0)->Name(), "Enkel");
    // Into a descendant from an ancestor: the copy holds the ancestor's tree as it was.
    TUniversalObject* grandChild = node->ChildList()->GetItem(0);
    grandChild->Assign(node, true, true, 0);
    EXPECT_EQ(grandChild->Name(), "Kind");
    EXPECT_EQ(grandChild->ChildList()->GetItem(0)->Name(), "Enkel");
    // A list appended to itself doubles once.
    list.AssignNodes(list, true, true, 0, true);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(Nodes, AssignNullFreesTheNode) {
    TUniversalList list;
    list.Add(-2, 0, 0, "a");
    TUniversalObject* b = list.Add(-3, 0, 0, "b");
    // Assigning from null removes the node from its owning list, leaving only "a".
    b->Assign(nullptr, true, true, 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->Name(), "a");
}

TEST_F(Nodes, CopiedShortPropertiesLinkToTheirOwnNodesDefinitions) {
    auto list = std::make_unique<TUniversalList>();
    TUniversalObject* source = list->Add(-2, 0, 0, "N");
    auto* definition =
        dynamic_cast<TPr_Double*>(source->GetPropertyList().Add(3, "D", TPropertyKind::pkDouble));
    source->GetShortPropertyList().Add(definition, TPropertyKind::pkDouble);
    TUniversalList copies;
    TUniversalObject* copy = copies.AddCopy(source, true, false, 0);
    // Destroys the source list before the checks. The copied short property must now point to the
    // copy's own full property 3, not to the freed source.
    list.reset();
    TPropertyObject_Short* linked = copy->FindShortProperty(3);
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->Definition(), copy->FindProperty(3));
}

TEST_F(Nodes, FreeingADefinitionUnlinksItsShortProperties) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    TPropertyObject* definition = node->GetPropertyList().Add(3, "D", TPropertyKind::pkDouble);
    TPropertyObject_Short* linked = node->GetShortPropertyList().Add(definition, TPropertyKind::pkDouble);
    node->GetPropertyList().Add(4, "E", TPropertyKind::pkDouble);
    // Deleting an unrelated full property leaves the short property's link in place.
    EXPECT_TRUE(node->GetPropertyList().Delete(1));
    EXPECT_EQ(linked->Definition(), definition);
    // Deleting the definition itself sets the short property's definition to null.
    EXPECT_TRUE(node->GetPropertyList().Delete(0));
    EXPECT_EQ(linked->Definition(), nullptr);
    // Without a definition, setting the value still succeeds, even for 1e300.
    EXPECT_TRUE(dynamic_cast<TPr_Double_Short*>(linked)->SetTypedValue(1e300));
}

TEST_F(Nodes, HasChildrenTestsKindMaskBitsUpToMaxKindBit) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    EXPECT_FALSE(node->HasChildren());
    // The child's kind mask is set with all bits on.
    node->GetChildList().Add(-3, 0, 0, "c")->SetKindMask(0xFFFFFFFFu);
    EXPECT_TRUE(node->HasChildren());
    EXPECT_TRUE(node->HasChildren(7));
    EXPECT_TRUE(node->HasChildren(3));
    EXPECT_FALSE(node->HasChildren(9));
    // MaxKindBit is a global; after lowering it to 2, an argument of 3 no longer matches while 7
    // still does.
    MaxKindBit = 2;
    EXPECT_FALSE(node->HasChildren(3));
    EXPECT_TRUE(node->HasChildren(7));
}

TEST_F(Nodes, ListIndexFollowsDeletesAndRefusesBadIndices) {
    TUniversalList list;
    TUniversalObject* a = list.Add(-2, 0, 0, "a");
    TUniversalObject* b = list.Add(-3, 0, 0, "b");
    TUniversalObject* c = list.Add(-4, 0, 0, "c");
    EXPECT_TRUE(list.Delete(0));
    // After deleting index 0, the items behind it move up by one.
    EXPECT_EQ(list.IndexOf(c), 1);
    EXPECT_EQ(list.IndexOf(b), 0);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    // Remove returns the index the node had, here 0.
    EXPECT_EQ(list.Remove(b), 0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.Delete(5));
    // An out-of-range Delete returns false and reports the index with the highest valid one, which
    // is the count minus one.
    EXPECT_EQ(LastMessage(),
              "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 5, Maximal möglicher Wert: 0");
    EXPECT_EQ(list.GetItem(-1), nullptr);
    // Extract hands over ownership and detaches the node, so its owner list becomes null until
    // AddNode takes it back.
    std::unique_ptr<TUniversalObject> taken = list.Extract(0);
    EXPECT_EQ(taken->OwnerList(), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.AddNode(std::move(taken))->OwnerList(), &list);
    (void)a;
}

TEST_F(Nodes, FindSearchesDepthFirstPreOrder) {
    TUniversalList list;
    TUniversalObject* a = list.Add(-2, 0, 1, "a");
    TUniversalObject* deep = a->GetChildList().Add(-3, 0, 2, "deep");
    TUniversalObject* later = list.Add(-3, 0, 2, "later");
    // The search is depth-first pre-order, so the child "deep" under "a" is found before the later
    // top-level node with the same id and page.
    EXPECT_EQ(list.FindById(-3, 0, false), deep);
    // With the third argument true, the same search returns the top-level node "later" instead.
    EXPECT_EQ(list.FindById(-3, 0, true), later);
    EXPECT_EQ(list.FindByType(2, false), deep);
    // The second argument is the page; nothing with id -3 exists on page 1.
    EXPECT_EQ(list.FindById(-3, 1, false), nullptr);
    // GetRootList climbs from a nested child list to the top list.
    EXPECT_EQ(deep->OwnerList()->GetRootList(), &list);
}

TEST_F(Nodes, FlagsTrackModificationAndClearWithProperties) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    // A freshly added node starts out modified.
    EXPECT_TRUE(node->IsModified());
    TPropertyObject_Short* p = node->SetShortLongInt(1, 1);
    // ClearFlags(false) clears the node's own flags but leaves its properties' flags as they were.
    node->ClearFlags(false);
    EXPECT_FALSE(node->IsModified());
    EXPECT_TRUE(p->IsModified());
    node->SetFlag(nfState4, true);
    EXPECT_TRUE(node->IsModified());
    // ClearFlags(true) also clears the properties' modified and new flags.
    node->ClearFlags(true);
    EXPECT_FALSE(p->IsModified());
    EXPECT_FALSE(p->IsNew());
    node->SetName("M");
    EXPECT_TRUE(node->IsModified());
}

TEST_F(Nodes, ExtraShortListIsWrittenAndRead) {
    // The extra list comes only from copies and files: copy a node that has one from a file.
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    TUniversalList source;
    TUniversalObject* holder = source.Add(-3, 0, 0, "H");
    holder->SetShortLongInt(2, 4);
    TMemoryStream stream;
    ASSERT_TRUE(source.SaveToStream(stream, false));
    // Turn the node's short list (marker 9) into an extra list: marker 18 before it, empty short list after.
    std::vector<uint8_t> bytes = stream.Bytes();
    // The byte offset of the short-list marker inside the saved file; the assertion below stops
    // the test at once if the layout puts something else there.
    size_t nine = 12 + 20 + 1 + 4 + 2 + 49;
    ASSERT_EQ(bytes[nine], 9);
    // Inserting 18 before the 9 makes the bytes that follow be read as the extra list, and the
    // node then reads an empty short list.
    bytes.insert(bytes.begin() + static_cast<long>(nine), 18);
    TMemoryStream patched(bytes);
    TUniversalList loaded;
    ASSERT_TRUE(loaded.LoadFromStream(patched)) << LastMessage();
    TUniversalObject* withExtra = loaded.GetItem(0);
    EXPECT_TRUE(withExtra->HasExtraProperties());
    EXPECT_FALSE(withExtra->HasShortProperties());
    // Both flags are false here, so the short properties stay out, yet the extra list is still
    // copied.
    node->Assign(withExtra, false, false, 0);
    ASSERT_TRUE(node->HasExtraProperties());
    TMemoryStream again;
    ASSERT_TRUE(list.SaveToStream(again, false));
    TUniversalList reloaded;
    ASSERT_TRUE(reloaded.LoadFromStream(again));
    // The extra list survives a save and reload, with id 4 reading "2" as its text.
    EXPECT_EQ(reloaded.GetItem(0)->ExtraPropertyList()->FindById(4)->GetAsText(), "2");
}

}  // namespace
}  // namespace zeth
