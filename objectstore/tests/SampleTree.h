// A tree like a catalog or a project, for tests and benchmarks that need a large one: top nodes with
// up to 19 children each, every child with two texts, two numbers, an integer, a flag and a date.
// The same seed always gives the same tree. The keys are given outright (-2, -3, ... in the order
// the nodes are made, the keys new nodes of such a tree get) so that a large tree is cheap to build.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

namespace zeth::testing {

inline void FillSampleTree(TUniversalList& List, int Nodes) {
    std::mt19937 gen(11);
    const char* words[] = {"Wandhalter",     "Schiene",   "Bekleidung",         "Unterkonstruktion",
                           "Fassadenplatte", "Agraffe",   "Hinterschnittanker", "Duebel",
                           "Lastfall",       "Festpunkt", "Gleitpunkt"};
    int made = 0;
    while (made < Nodes) {
        TUniversalObject* parent = List.Add(-2 - made, 0, 1, words[gen() % 11]);
        ++made;
        const int children = static_cast<int>(gen() % 20);
        for (int c = 0; c < children && made < Nodes; ++c, ++made) {
            TUniversalObject* node = parent->GetChildList().Add(-2 - made, 0, 2, words[gen() % 11]);
            std::string text = words[gen() % 11];
            text += " " + std::to_string(gen() % 400);
            node->SetShortText(text, 1);
            std::string guid = "{" + std::to_string(gen());
            guid += "-4A1F-" + std::to_string(gen() % 9000 + 1000) + "}";
            node->SetShortText(guid, 6);
            node->SetShortDouble(10, static_cast<double>(gen() % 100000) / 100.0);
            node->SetShortDouble(11, 2.5);
            node->SetShortLongInt(static_cast<std::int32_t>(gen() % 50), 12);
            node->SetShortBoolean(gen() % 2 == 0, 13);
            node->SetShortDate(14, 45000.0 + gen() % 365);
        }
    }
}

}  // namespace zeth::testing
