// The node and change notification of a section.
#include "project/CustomParameter.h"

namespace zeth {

TCustomParameter::TCustomParameter(TUniversalObject* Node) : FNode(Node) {}

void TCustomParameter::DoChange(int32_t Kind) {
    if (OnChange) OnChange(Kind);
}

}  // namespace zeth
