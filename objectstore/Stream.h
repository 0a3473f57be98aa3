// Byte streams of the object store: an abstract stream with little-endian typed reads and writes,
// and a memory stream over a byte vector. Every read of a fixed size fails with
// EReadError when the stream holds fewer bytes, so a damaged file can never make a reader loop.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zeth {

// Stream failures of the class library kind (not the store's own exception family).
class EStreamError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class EReadError : public EStreamError {
  public:
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
  public:
    using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError {
  public:
    using EStreamError::EStreamError;
};

enum class TSeekOrigin : uint8_t { soBeginning = 0, soCurrent = 1, soEnd = 2 };

class TStream {
  public:
    virtual ~TStream() = default;

    // Reads up to Count bytes; returns how many were read.
    virtual size_t Read(void* Buffer, size_t Count) = 0;
    // Writes Count bytes; returns how many were written.
    virtual size_t Write(const void* Buffer, size_t Count) = 0;
    // Moves the position and returns the new one.
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
    virtual int64_t GetSize() const = 0;
    virtual void SetSize(int64_t NewSize) = 0;

    int64_t GetPosition() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t Position) { Seek(Position, TSeekOrigin::soBeginning); }
    // Bytes between the position and the end (0 when the position lies beyond the end).
    int64_t Remaining();

    // Exactly Count bytes or EReadError / EWriteError.
    void ReadBuffer(void* Buffer, size_t Count);
    void WriteBuffer(const void* Buffer, size_t Count);
    // Throws EReadError unless at least Count bytes remain; used before allocating for a read count.
    void RequireRemaining(uint64_t Count);
    // Copies Count bytes from Source's position; Count 0 copies the whole Source from its beginning.
    int64_t CopyFrom(TStream& Source, int64_t Count);

    uint8_t ReadByte();
    uint16_t ReadU16();
    int16_t ReadI16();
    uint32_t ReadU32();
    int32_t ReadI32();
    int64_t ReadI64();
    float ReadSingle();
    double ReadDouble();

    void WriteByte(uint8_t Value);
    void WriteU16(uint16_t Value);
    void WriteI16(int16_t Value);
    void WriteU32(uint32_t Value);
    void WriteI32(int32_t Value);
    void WriteI64(int64_t Value);
    void WriteSingle(float Value);
    void WriteDouble(double Value);
};

// A growable stream in memory. Writing past the end grows it; SetSize fills new room with zeros.
class TMemoryStream : public TStream {
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> Bytes) : FData(std::move(Bytes)) {}

    size_t Read(void* Buffer, size_t Count) override;
    size_t Write(const void* Buffer, size_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t GetSize() const override { return static_cast<int64_t>(FData.size()); }
    void SetSize(int64_t NewSize) override;

    void Clear();
    // Empties the stream but keeps its memory for the next contents.
    void Rewind() {
        FData.clear();
        FPosition = 0;
    }
    // Exchanges contents, memory and positions with Other.
    void Swap(TMemoryStream& Other) noexcept {
        FData.swap(Other.FData);
        std::swap(FPosition, Other.FPosition);
    }
    // Room for Count bytes in all, so that writing up to that size allocates nothing more; size,
    // position and contents stay.
    void Reserve(size_t Count) { FData.reserve(Count); }
    const std::vector<uint8_t>& Bytes() const { return FData; }
    uint8_t* Memory() { return FData.data(); }
    const uint8_t* Memory() const { return FData.data(); }
    // Replaces the contents (position 0).
    void Assign(std::vector<uint8_t> Bytes);

    // Writes the whole contents to a new file next to FileName and renames it over FileName only
    // when everything was written, so a failed write never destroys an existing file.
    void SaveToFile(const std::string& FileName) const;

  private:
    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
};

}  // namespace zeth
