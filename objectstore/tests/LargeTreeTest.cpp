// Large trees: the keys new nodes get and the bytes a large tree saves as must not change when
// finding the next free key and saving are made faster. The expected keys and digests were taken
// from the plain implementations (a walk of the whole tree for every new key, a fresh buffer per save).
#include <gcrypt.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "objectstore/tests/SampleTree.h"
#include "objectstore/tests/StoreFixture.h"

namespace zeth {
namespace {

class LargeTree : public testing::StoreTest {};

std::string Sha256(const void* Data, size_t Size) {
    unsigned char digest[32];
    gcry_md_hash_buffer(GCRY_MD_SHA256, digest, Data, Size);
    std::string hex;
    char pair[3];
    for (unsigned char b : digest) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        hex += pair;
    }
    return hex;
}

// Adds nodes in the ways documents do and answers the keys they got, page * 2^32 + id.
std::vector<int64_t> KeysOfAddedNodes() {
    std::vector<int64_t> keys;
    auto record = [&](TUniversalObject* node) {
        keys.push_back(int64_t{node->IdPage()} * 4294967296LL + node->Id());
        return node;
    };
    TUniversalList root;
    // Sections with cases, each case with two section forces: every key from the whole tree.
    std::vector<TUniversalObject*> sections;
    for (int section = 0; section < 4; ++section) {
        TUniversalObject* node = record(root.AddNew(nullptr, 10 + section, "Abschnitt"));
        sections.push_back(node);
        for (int c = 0; c < 300; ++c) {
            TUniversalObject* item = record(node->GetChildList().AddNew(&root, 20, "Lastfall"));
            for (int f = 0; f < 2; ++f) record(item->GetChildList().AddNew(nullptr, 30, "Schnittkraft"));
        }
    }
    // Keys of one subtree only: they repeat keys of the rest of the tree.
    TUniversalList& cases = sections[1]->GetChildList();
    for (int i = 0; i < 5; ++i) {
        TUniversalList& forces = cases.GetItem(i)->GetChildList();
        record(forces.AddNew(&forces, 31, "Teil"));
        record(forces.AddNew(&cases, 31, "Teil"));
    }
    // A copied subtree brings its keys along; the next node goes below the lowest of them.
    TUniversalObject* copy = root.AddCopy(sections[2], true, true, 0);
    copy->GetChildList().GetItem(0)->GetChildList().GetItem(1)->SetId(-50000);
    record(root.AddNew(nullptr, 11, "Kopie"));
    copy->Assign(sections[3], true, true, 0);
    record(sections[0]->GetChildList().AddNew(&root, 21, "Nach Assign"));
    copy->Assign(sections[3], true, true, 2);
    record(sections[0]->GetChildList().AddNew(&root, 21, "Nach Assign, zwei Ebenen"));
    // Removing the lowest key frees it again.
    root.Remove(copy);
    record(root.AddNew(nullptr, 12, "Nach Remove"));
    std::unique_ptr<TUniversalObject> taken = root.Extract(root.Count() - 1);
    record(root.AddNew(nullptr, 12, "Nach Extract"));
    sections[1]->GetChildList().GetItem(3)->GetChildList().AddNode(std::move(taken));
    record(root.AddNew(nullptr, 12, "Nach AddNode"));
    // Positive ids do not count; a higher page wins; a page whose ids run out continues on the next.
    root.Add(500, 0, 1, "Positiv");
    record(root.AddNew(nullptr, 13, "Nach positiv"));
    TUniversalObject* deep = sections[2]->GetChildList().GetItem(3)->GetChildList().GetItem(1);
    deep->SetIdPage(2);
    record(root.AddNew(nullptr, 13, "Seite 2"));
    record(root.AddNew(nullptr, 13, "Seite 2"));
    deep->SetId(-2147483646);
    record(root.AddNew(nullptr, 13, "Seite 3"));
    record(sections[0]->GetChildList().AddNew(&root, 13, "Seite 3"));
    deep->SetIdPage(1);
    record(root.AddNew(nullptr, 14, "Wieder Seite 2"));
    // A tree read back from a stream continues where the saved one ended; so do cleared lists.
    TMemoryStream stream;
    EXPECT_TRUE(root.SaveToStream(stream));
    TUniversalList loaded;
    EXPECT_TRUE(loaded.LoadFromStream(stream));
    record(loaded.GetItem(1)->GetChildList().AddNew(nullptr, 15, "Geladen"));
    sections[2]->GetChildList().Clear();
    record(root.AddNew(nullptr, 16, "Nach Clear"));
    root.Clear();
    record(root.AddNew(nullptr, 16, "Leer"));
    return keys;
}

TEST_F(LargeTree, KeysOfAddedNodesStayTheSame) {
    const std::vector<int64_t> keys = KeysOfAddedNodes();
    ASSERT_EQ(keys.size(), 3629u);
    constexpr int64_t page = 4294967296LL;
    const struct {
        size_t Index;
        int64_t Key;
    } cases[] = {
        {0, -2},                  // the first node of an empty tree
        {3604, -907},             // keys of one subtree only: the forces of a case
        {3605, -1804},            // the cases of a section
        {3614, -50001},           // below a copied key
        {3617, -50004},           // after removing a copy: below the lowest key left
        {3618, -50004},           // the extracted node's key is free again
        {3621, 2 * page - 1817},  // a higher page wins
        {3623, 3 * page - 1},     // a page whose ids ran out continues on the next
        {3626, 3 * page - 4},     // a loaded tree continues below its keys
        {3628, -2},               // a cleared tree starts again
    };
    for (const auto& c : cases) EXPECT_EQ(keys[c.Index], c.Key) << "node " << c.Index;
    std::string all;
    for (int64_t key : keys) all += std::to_string(key) + ",";
    EXPECT_EQ(Sha256(all.data(), all.size()),
              "e99f45d74b5384fbc6a7aa11602c3b6b33e927b0c4113d3a94c7e94bdadac3c5");
}

// The next free key worked out the plain way: a walk over every node below List.
void WalkKeys(const TUniversalList& List, int32_t& Id, uint8_t& Page) {
    for (int32_t i = 0; i < List.Count(); ++i) {
        const TUniversalObject* node = List.GetItem(i);
        if (node->IdPage() == Page) {
            Id = std::min(Id, node->Id());
        } else if (node->IdPage() > Page) {
            Page = node->IdPage();
            Id = node->Id();
        }
        if (node->ChildList()) WalkKeys(*node->ChildList(), Id, Page);
    }
}

int64_t PlainNextKey(const TUniversalList& List) {
    int32_t id = -1;
    uint8_t page = 0;
    WalkKeys(List, id, page);
    if (id <= -2147483646 && page < 255) return int64_t{page + 1} * 4294967296LL - 1;
    return int64_t{page} * 4294967296LL + (id > INT32_MIN ? id - 1 : id);
}

int64_t NextKey(const TUniversalList& List) {
    int32_t id = 0;
    uint8_t page = 0;
    List.GetNextFreeKey(id, page);
    return int64_t{page} * 4294967296LL + id;
}

void CollectNodes(TUniversalList& List, std::vector<TUniversalObject*>& Nodes) {
    for (int32_t i = 0; i < List.Count(); ++i) {
        Nodes.push_back(List.GetItem(i));
        if (Nodes.back()->ChildList()) CollectNodes(*Nodes.back()->ChildList(), Nodes);
    }
}

// Random edits of every kind that changes keys: after each, every list of the tree answers the
// key the plain walk finds.
TEST_F(LargeTree, NextFreeKeyFollowsEveryEdit) {
    std::mt19937 gen(5);
    TUniversalList root;
    std::vector<std::unique_ptr<TUniversalObject>> taken;
    for (int step = 0; step < 1500; ++step) {
        std::vector<TUniversalObject*> nodes;
        CollectNodes(root, nodes);
        TUniversalObject* node = nodes.empty() ? nullptr : nodes[gen() % nodes.size()];
        TUniversalList& list = node && gen() % 2 ? node->GetChildList() : root;
        switch (nodes.size() < 20 ? 0 : nodes.size() > 400 ? 5 : gen() % 10) {
            case 0:
            case 1:
                list.AddNew(gen() % 3 ? &root : &list, 1, "Neu");
                break;
            case 2:
                list.Add(-static_cast<int32_t>(gen() % 3000), static_cast<uint8_t>(gen() % 4 == 0), 1, "Fest");
                break;
            case 3:
                node->SetId(node->Id() + static_cast<int32_t>(gen() % 200) - 100);
                break;
            case 4:
                node->SetIdPage(static_cast<uint8_t>(gen() % 3 == 0 ? node->IdPage() ^ 1 : 0));
                break;
            case 5:
                if (node->OwnerList()) node->Free();
                break;
            case 6:
                taken.push_back(node->OwnerList()->Extract(node->OwnerList()->IndexOf(node)));
                break;
            case 7:
                if (!taken.empty()) {
                    root.AddNode(std::move(taken.back()));
                    taken.pop_back();
                }
                break;
            case 8:
                node->Assign(nodes[gen() % nodes.size()], false, gen() % 2 == 0, static_cast<uint16_t>(gen() % 3));
                break;
            case 9:
                if (gen() % 4 == 0) node->GetChildList().Clear();
                else root.AddCopy(nodes[gen() % nodes.size()], false, true, 0);
                break;
        }
        nodes.clear();
        CollectNodes(root, nodes);
        ASSERT_EQ(NextKey(root), PlainNextKey(root)) << "step " << step;
        for (TUniversalObject* n : nodes)
            if (n->ChildList()) {
                ASSERT_EQ(NextKey(*n->ChildList()), PlainNextKey(*n->ChildList())) << "step " << step;
            }
    }
}

TEST_F(LargeTree, SavedBytesOfTheLargeTreeStayTheSame) {
    TUniversalList list;
    testing::FillSampleTree(list, 100000);
    // The sample gives its nodes the keys new nodes would get.
    EXPECT_EQ(list.GetNextFreeId(), -100002);
    // Unpacked first, then packed into the same stream: the shorter second file must not keep
    // bytes of the first.
    TMemoryStream stream;
    ASSERT_TRUE(list.SaveToStream(stream, false));
    EXPECT_EQ(Sha256(stream.Memory(), static_cast<size_t>(stream.GetSize())),
              "0171c44a8b15e4a2990c7b723d6e437ad095f338d2de72a822cae7a30c761c3f");
    ASSERT_TRUE(list.SaveToStream(stream, true));
    EXPECT_EQ(Sha256(stream.Memory(), static_cast<size_t>(stream.GetSize())),
              "7317345abedb6815c9c2543328aeac3a28eaaa8a48026d9b1a80c84db1f8b12e");
}

}  // namespace
}  // namespace zeth
