// A typed view over a node of its own, for tests of single parts and catalog records.
#pragma once

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

namespace zeth::test {

template <class TView>
class TPartNode {
  public:
    TPartNode() { View.SetNode(List.Add(-1, 0, 0, "part")); }
    TView* operator->() { return &View; }
    TView& operator*() { return View; }

  private:
    TUniversalList List;
    TView View;
};

}  // namespace zeth::test
