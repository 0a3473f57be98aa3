/*
 * Builds the typed little-endian reads and writes of every stream on the subclasses' Read, Write
 * and Seek, and implements the memory stream. Typed reads go through ReadBuffer, which throws
 * EReadError on a short read; typed writes go through WriteBuffer, which throws EWriteError.
 * RequireRemaining lets a reader test a length field against the bytes left before it allocates
 * for it. TMemoryStream keeps its position apart from the vector, so a seek may go past the end.
 * The next write then grows the vector, zero-filling the gap.
 */
#include "objectstore/Stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/AtomicFile.h"

namespace zeth {

namespace {

const char* const kReadError = "Stream read error";
const char* const kWriteError = "Stream write error";

template <class T>
T ReadLittle(TStream& s) {
    uint8_t b[sizeof(T)];
    s.ReadBuffer(b, sizeof b);
    uint64_t v = 0;
    // The lowest address holds the lowest byte whatever the host's order, which makes the stored
    // format little-endian on every host.
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
    T out;
    if constexpr (sizeof(T) == 1) {
        out = static_cast<T>(v);
    } else {
        using U = std::conditional_t<sizeof(T) == 2, uint16_t,
                                     std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;
        const U u = static_cast<U>(v);
        // Copying the same-sized unsigned pattern gives signed and floating types their bits
        // without numeric conversion: bytes 00 00 80 3F read as a float give 1.0.
        std::memcpy(&out, &u, sizeof out);
    }
    return out;
}

template <class T>
void WriteLittle(TStream& s, T value) {
    using U = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    uint8_t b[sizeof(T)];
    // On a little-endian host the memory layout already is the stored order; other hosts shift
    // each byte out.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(b, &value, sizeof b);
    } else {
        U u;
        std::memcpy(&u, &value, sizeof u);
        for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(static_cast<uint64_t>(u) >> (8 * i));
    }
    s.WriteBuffer(b, sizeof b);
}

}  // namespace

int64_t TStream::Remaining() {
    const int64_t rest = GetSize() - GetPosition();
    // Seek may leave the position beyond the end, which would make the difference negative.
    return rest > 0 ? rest : 0;
}

void TStream::ReadBuffer(void* Buffer, size_t Count) {
    // A Count of 0 skips Read; any shorter result, such as 3 of 4 bytes, throws.
    if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(kReadError);
}

void TStream::WriteBuffer(const void* Buffer, size_t Count) {
    if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(kWriteError);
}

void TStream::RequireRemaining(uint64_t Count) {
    // Taking Count as 64 bits lets ReadString pass twice a 32-bit length without wrapping.
    if (Count > static_cast<uint64_t>(Remaining())) throw EReadError(kReadError);
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
    // A negative Count copies nothing and is returned as it came.
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.GetSize();
    }
    uint8_t buffer[65536];
    int64_t left = Count;
    while (left > 0) {
        // Copies in 64 KiB chunks: 150000 bytes go as 65536, 65536 and 18928.
        const size_t n = static_cast<size_t>(std::min<int64_t>(left, sizeof buffer));
        Source.ReadBuffer(buffer, n);
        WriteBuffer(buffer, n);
        left -= static_cast<int64_t>(n);
    }
    return Count;
}

uint8_t TStream::ReadByte() {
    return ReadLittle<uint8_t>(*this);
}
uint16_t TStream::ReadU16() {
    return ReadLittle<uint16_t>(*this);
}
int16_t TStream::ReadI16() {
    return ReadLittle<int16_t>(*this);
}
uint32_t TStream::ReadU32() {
    return ReadLittle<uint32_t>(*this);
}
int32_t TStream::ReadI32() {
    return ReadLittle<int32_t>(*this);
}
int64_t TStream::ReadI64() {
    return ReadLittle<int64_t>(*this);
}
float TStream::ReadSingle() {
    return ReadLittle<float>(*this);
}
double TStream::ReadDouble() {
    return ReadLittle<double>(*this);
}

void TStream::WriteByte(uint8_t Value) {
    WriteLittle(*this, Value);
}
void TStream::WriteU16(uint16_t Value) {
    WriteLittle(*this, Value);
}
void TStream::WriteI16(int16_t Value) {
    WriteLittle(*this, Value);
}
void TStream::WriteU32(uint32_t Value) {
    WriteLittle(*this, Value);
}
void TStream::WriteI32(int32_t Value) {
    WriteLittle(*this, Value);
}
void TStream::WriteI64(int64_t Value) {
    WriteLittle(*this, Value);
}
void TStream::WriteSingle(float Value) {
    WriteLittle(*this, Value);
}
void TStream::WriteDouble(double Value) {
    WriteLittle(*this, Value);
}

size_t TMemoryStream::Read(void* Buffer, size_t Count) {
    const int64_t size = GetSize();
    // A position at or beyond the end yields 0, so ReadBuffer turns it into EReadError.
    if (FPosition >= size || Count == 0) return 0;
    const size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(Count), size - FPosition));
    std::memcpy(Buffer, FData.data() + FPosition, n);
    FPosition += static_cast<int64_t>(n);
    return n;
}

size_t TMemoryStream::Write(const void* Buffer, size_t Count) {
    if (Count == 0) return 0;
    const uint64_t end = static_cast<uint64_t>(FPosition) + Count;
    // resize zero-fills any gap left by a seek past the end.
    if (end > FData.size()) FData.resize(end);
    std::memcpy(FData.data() + FPosition, Buffer, Count);
    FPosition = static_cast<int64_t>(end);
    return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    int64_t base = 0;
    if (Origin == TSeekOrigin::soCurrent) base = FPosition;
    if (Origin == TSeekOrigin::soEnd) base = GetSize();
    const int64_t target = base + Offset;
    // Negative targets clamp to 0; targets beyond the end are kept.
    FPosition = target < 0 ? 0 : target;
    return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
    FData.resize(static_cast<size_t>(NewSize < 0 ? 0 : NewSize));
    // Shrinking pulls the position back to the new end.
    if (FPosition > GetSize()) FPosition = GetSize();
}

void TMemoryStream::Clear() {
    FData.clear();
    // Unlike Rewind, this releases the vector's memory.
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::Assign(std::vector<uint8_t> Bytes) {
    FData = std::move(Bytes);
    FPosition = 0;
}

void TMemoryStream::SaveToFile(const std::string& FileName) const {
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(FData.data()), FData.size());
    // The failure text from WriteFileAtomically becomes the message of the EWriteError.
    if (!WriteFileAtomically(FileName, bytes, error)) throw EWriteError(error);
}

}  // namespace zeth
