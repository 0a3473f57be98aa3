// Builds little-endian byte fixtures for list-file tests, so each hand-made file reads as its layout.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zeth::testing {

class ByteBuilder {
  public:
    ByteBuilder& u8(uint8_t v) {
        FBytes.push_back(v);
        return *this;
    }
    ByteBuilder& u16(uint16_t v) { return Little(v, 2); }
    ByteBuilder& i16(int16_t v) { return Little(static_cast<uint16_t>(v), 2); }
    ByteBuilder& u32(uint32_t v) { return Little(v, 4); }
    ByteBuilder& i32(int32_t v) { return Little(static_cast<uint32_t>(v), 4); }
    ByteBuilder& f64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return Little(bits, 8);
    }
    // A string of the versions before 17: u32 length and single-byte text.
    ByteBuilder& ansi(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        FBytes.insert(FBytes.end(), s.begin(), s.end());
        return *this;
    }
    // A string from version 17 on: u32 length in code units and UTF-16LE (ASCII text only here).
    ByteBuilder& wide(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        for (const char c : s) u16(static_cast<uint8_t>(c));
        return *this;
    }
    // The list-file header without password.
    ByteBuilder& header(int16_t Version) { return u8(1).u32(0x4EF4AD45u).u8(0).u32(0).i16(Version); }
    // Marker 1 and a list record head holding Count nodes.
    ByteBuilder& listHead(uint32_t Count) { return u8(1).f64(36526.0).u16(0).u8(0).u32(0).u32(Count); }
    const std::vector<uint8_t>& bytes() const { return FBytes; }

  private:
    ByteBuilder& Little(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) FBytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> FBytes;
};

}  // namespace zeth::testing
