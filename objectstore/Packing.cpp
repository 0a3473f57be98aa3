#include "objectstore/Packing.h"

#include <cstring>

#include "objectstore/StoreServices.h"

namespace zeth {

// Until the codecs and the cipher are built, list files are written unpacked and without password
// layer; a packed stream cannot be read and is refused with the unpack failure. A password given
// for loading leaves the stream as it is, so the header check refuses it as a wrong password.

namespace {

const char* const kUnpackFailure =
    "Beim entschlüsseln bzw. entpacken des Streams ist ein Fehler aufgetreten.";

}  // namespace

bool IsPackedStream(const TMemoryStream& Stream) {
    if (Stream.GetSize() < 4) return false;
    return std::memcmp(Stream.Memory(), "WRZL", 4) == 0 || std::memcmp(Stream.Memory(), "!HZL", 4) == 0;
}

void PackStream(TMemoryStream& /*Stream*/, bool /*Compress*/, const std::string& Password) {
    if (!Password.empty())
        throw ETarvexWriteError(std::string(kUnpackFailure) + kCrLf + "Kennwortschutz ist nicht verfügbar.");
}

void UnpackStream(TMemoryStream& Stream, const std::string& /*Password*/) {
    if (Stream.GetSize() < 4)
        throw ETarvexReadError(std::string(kUnpackFailure) + kCrLf + "Stream read error");
    if (IsPackedStream(Stream))
        throw ETarvexReadError(std::string(kUnpackFailure) + kCrLf +
                               "Packer - Eingabestream hat ungültigen Dateibeginn!");
}

}  // namespace zeth
