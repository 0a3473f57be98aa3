// The structured property kinds: link, image, table, choose, stream, error, graphic link,
// condition and multi-list. The program's own documents use none of them; the store reads, writes
// and copies them so that every list file keeps them intact, and fields it gives no meaning are
// kept as they are.
#pragma once

#include "objectstore/BlockKinds.h"
#include "objectstore/ListKinds.h"
#include "objectstore/RecordKinds.h"
#include "objectstore/TableKind.h"
