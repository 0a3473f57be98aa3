// The outer layer of list files: whole-file packing and the optional password layer. The list-file
// reader and writer work on the unpacked list stream and pass it through these two routines.
#pragma once

#include <string>

#include "objectstore/Stream.h"

namespace zeth {

// With Compress, replaces the whole contents of Stream by the packed container; then, with a
// non-empty Password, applies the password layer. Failures raise ETarvexWriteError.
void PackStream(TMemoryStream& Stream, bool Compress, const std::string& Password);
// With a non-empty Password first removes the password layer; then, when Stream begins with a
// packing magic ("WRZL" or "!HZL"), replaces its contents by the unpacked stream. Any other stream is
// left as it is. Failures raise ETarvexReadError.
void UnpackStream(TMemoryStream& Stream, const std::string& Password);
// True when the stream's first four bytes are a packing magic.
bool IsPackedStream(const TMemoryStream& Stream);
// For a packed stream of Size bytes whose first bytes are Head (magic and claimed size): raises
// what UnpackStream (without password) would raise for a claim that cannot be true, so that a
// reader can refuse such a file before reading the rest of it. Nothing happens for a Head that is
// not packed or too short to hold the claim.
void CheckPackedClaim(const TMemoryStream& Head, int64_t Size);

}  // namespace zeth
