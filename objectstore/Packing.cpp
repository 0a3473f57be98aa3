#include "objectstore/Packing.h"

#include "objectstore/Packer.h"
#include "objectstore/Password.h"
#include "objectstore/StoreMessages.h"
#include "objectstore/StoreSettings.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace zeth {

namespace {

const char* const kPackingFailed =
    "Beim entschlüsseln bzw. entpacken des Streams ist ein Fehler aufgetreten.";

// Reports every failure of Step as E with the packing message and the failure's own text.
// Each step builds its result apart and replaces the caller's stream only at its end, so a
// failure leaves the stream's contents as they were.
template <class E, class F>
void Reported(F&& Step) {
    try {
        Step();
    } catch (const std::exception& e) {
        throw E(std::string(kPackingFailed) + kCrLf + e.what());
    }
}

// The whole of Input packed (Pack) or unpacked into a new stream.
TMemoryStream RunPacker(TMemoryStream& Input, bool Pack) {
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
    output.SetPosition(0);
    return output;
}

void Replace(TMemoryStream& Stream, TMemoryStream&& Result) {
    Stream = std::move(Result);
    Stream.SetPosition(0);
}

}  // namespace

bool IsPackedStream(const TMemoryStream& Stream) {
    const auto& b = Stream.Bytes();
    if (b.size() < 4) return false;
    return std::equal(kLzrw1khMagic.begin(), kLzrw1khMagic.end(), b.begin()) ||
           std::equal(kLzhufMagic.begin(), kLzhufMagic.end(), b.begin());
}

void CheckPackedClaim(const TMemoryStream& Head, int64_t Size) {
    const auto& b = Head.Bytes();
    if (!IsPackedStream(Head) || b.size() < kPackedHeaderSize || Size < kPackedHeaderSize) return;
    const bool lzrw = std::equal(kLzrw1khMagic.begin(), kLzrw1khMagic.end(), b.begin());
    const uint32_t claim = uint32_t{b[4]} | uint32_t{b[5]} << 8 | uint32_t{b[6]} << 16 | uint32_t{b[7]} << 24;
    Reported<ETarvexReadError>([&] {
        Tlzrw1::CheckClaim(lzrw, claim, static_cast<uint64_t>(Size - kPackedHeaderSize), kMaxUnpackedSize);
    });
}

void PackStream(TMemoryStream& Stream, bool Compress, const std::string& Password) {
    if (!Compress && Password.empty()) return;
    Reported<ETarvexWriteError>([&] {
        TMemoryStream result = Compress ? RunPacker(Stream, true) : TMemoryStream(Stream.Bytes());
        if (!Password.empty()) EncipherStream(result, Password);
        Replace(Stream, std::move(result));
    });
}

void UnpackStream(TMemoryStream& Stream, const std::string& Password) {
    Reported<ETarvexReadError>([&] {
        TMemoryStream deciphered;
        TMemoryStream* source = &Stream;
        if (!Password.empty()) {
            deciphered = TMemoryStream(Stream.Bytes());
            const TDecipherResult result = DecipherStream(deciphered, Password);
            // A wrong password leaves the layer in place: the header in front of it then gives
            // the wrong-password result when the list reads it.
            if (result == TDecipherResult::WrongPassword) return;
            if (result == TDecipherResult::Deciphered) source = &deciphered;
        }
        // The magic of a packed stream must be readable.
        source->SetPosition(0);
        source->ReadU32();
        if (IsPackedStream(*source)) {
            Replace(Stream, RunPacker(*source, false));
        } else if (source == &deciphered) {
            Replace(Stream, std::move(deciphered));
        }
    });
}

}  // namespace zeth
