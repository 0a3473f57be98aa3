#include "objectstore/Packing.h"

#include "objectstore/Packer.h"
#include "objectstore/Password.h"
#include "objectstore/StoreServices.h"

#include <algorithm>
#include <exception>

namespace zeth {

namespace {

const char* const kPackingFailed =
    "Beim entschlüsseln bzw. entpacken des Streams ist ein Fehler aufgetreten.";

// Runs one direction on a copy of the caller's stream, so a failure leaves it unchanged,
// and reports every failure as E with the packing message and the failure's own text.
template <class E, class F>
void Transform(TMemoryStream& Stream, F&& Step) {
    try {
        TMemoryStream work(Stream.Bytes());
        Step(work);
        Stream.Assign(std::vector<std::uint8_t>(work.Bytes()));
    } catch (const std::exception& e) {
        throw E(std::string(kPackingFailed) + kCrLf + e.what());
    }
}

void RunPacker(TMemoryStream& Input, bool Pack) {
    Tlzrw1 packer;
    packer.Method = PackMethod;
    TMemoryStream output;
    Input.SetPosition(0);
    packer.InputStream = &Input;
    packer.OutputStream = &output;
    if (Pack) {
        packer.Compress();
    } else {
        packer.Decompress();
    }
    Input.Assign(std::vector<std::uint8_t>(output.Bytes()));
}

}  // namespace

bool IsPackedStream(const TMemoryStream& Stream) {
    const auto& b = Stream.Bytes();
    if (b.size() < 4) return false;
    return std::equal(kLzrw1khMagic.begin(), kLzrw1khMagic.end(), b.begin()) ||
           std::equal(kLzhufMagic.begin(), kLzhufMagic.end(), b.begin());
}

void PackStream(TMemoryStream& Stream, bool Compress, const std::string& Password) {
    if (!Compress && Password.empty()) return;
    Transform<ETarvexWriteError>(Stream, [&](TMemoryStream& work) {
        if (Compress) RunPacker(work, true);
        if (!Password.empty()) EncipherStream(work, Password);
    });
}

void UnpackStream(TMemoryStream& Stream, const std::string& Password) {
    Transform<ETarvexReadError>(Stream, [&](TMemoryStream& work) {
        // A wrong password leaves the layer in place: the header in front of it then gives
        // the wrong-password result when the list reads it.
        if (!Password.empty() && DecipherStream(work, Password) == TDecipherResult::WrongPassword) return;
        // The magic of a packed stream must be readable.
        work.SetPosition(0);
        work.ReadU32();
        if (IsPackedStream(work)) RunPacker(work, false);
    });
}

}  // namespace zeth
