#include "objectstore/PropertyKindTable.h"

namespace zeth {

// The structured kinds (link, image, table, choose, stream, error, graphic link, condition,
// multi-list) are not built yet: without an entry their records are refused as unsupported kinds.
void RegisterStructuredPropertyKinds(TPropertyKindTable& /*Table*/) {}

}  // namespace zeth
