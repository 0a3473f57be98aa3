#include "objectstore/Lzhuf.h"

#include "objectstore/PackerErrors.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace zeth {

namespace {

constexpr int N = 4096;                     // ring buffer size
constexpr int F = 60;                       // look-ahead size
constexpr int Threshold = 2;                // matches longer than this are coded as matches
constexpr int Nil = N;                      // empty link of the search trees
constexpr int NChar = 256 - Threshold + F;  // 314 symbols: 256 literals, 58 match lengths
constexpr int T = NChar * 2 - 1;            // Huffman tree nodes
constexpr int R = T - 1;                    // root
constexpr unsigned MaxFreq = 0x8000;        // the tree is rebuilt when the root reaches this
constexpr int RingStart = N - F;            // first look-ahead position

// The fixed canonical prefix code of the upper 6 bits of a match position: how many
// codes of each length from 3 to 8 bits, assigned in increasing order of the value.
struct PositionCode {
    std::array<std::uint8_t, 64> Length{};
    std::array<std::uint8_t, 64> Code{};          // left-aligned in 8 bits
    std::array<std::uint8_t, 256> DecodeValue{};  // by the next 8 input bits
    std::array<std::uint8_t, 256> DecodeLength{};
};

constexpr PositionCode MakePositionCode() {
    constexpr int perLength[] = {1, 3, 8, 12, 24, 16};  // lengths 3..8
    PositionCode pc;
    int value = 0;
    unsigned code = 0;
    for (int l = 0; l < 6; ++l) {
        const int length = 3 + l;
        for (int k = 0; k < perLength[l]; ++k, ++value, ++code) {
            pc.Length[value] = static_cast<std::uint8_t>(length);
            const unsigned aligned = code << (8 - length);
            pc.Code[value] = static_cast<std::uint8_t>(aligned);
            for (unsigned i = aligned; i < aligned + (1u << (8 - length)); ++i) {
                pc.DecodeValue[i] = static_cast<std::uint8_t>(value);
                pc.DecodeLength[i] = static_cast<std::uint8_t>(length);
            }
        }
        code <<= 1;
    }
    return pc;
}

constexpr PositionCode Positions = MakePositionCode();

// The adaptive Huffman code shared by encoder and decoder. Nodes are kept in frequency
// order (sibling property); leaves point to T + symbol through Son.
struct HuffmanTree {
    std::array<unsigned, T + 1> Freq;
    std::array<int, T + NChar> Parent;  // entries T.. map symbols to their leaf node
    std::array<int, T> Son;

    void Start() {
        for (int i = 0; i < NChar; ++i) {
            Freq[i] = 1;
            Son[i] = i + T;
            Parent[i + T] = i;
        }
        for (int i = 0, j = NChar; j <= R; i += 2, ++j) {
            Freq[j] = Freq[i] + Freq[i + 1];
            Son[j] = i;
            Parent[i] = Parent[i + 1] = j;
        }
        Freq[T] = 0xFFFF;
        Parent[R] = 0;
    }

    // Halves the leaf frequencies (rounding up) and rebuilds the inner nodes.
    void Rebuild() {
        int j = 0;
        for (int i = 0; i < T; ++i) {
            if (Son[i] >= T) {
                Freq[j] = (Freq[i] + 1) / 2;
                Son[j] = Son[i];
                ++j;
            }
        }
        for (int i = 0, j2 = NChar; j2 < T; i += 2, ++j2) {
            const unsigned f = Freq[i] + Freq[i + 1];
            int k = j2 - 1;
            while (f < Freq[k]) --k;
            ++k;
            std::copy_backward(Freq.begin() + k, Freq.begin() + j2, Freq.begin() + j2 + 1);
            Freq[k] = f;
            std::copy_backward(Son.begin() + k, Son.begin() + j2, Son.begin() + j2 + 1);
            Son[k] = i;
        }
        for (int i = 0; i < T; ++i) {
            const int k = Son[i];
            if (k >= T) {
                Parent[k] = i;
            } else {
                Parent[k] = Parent[k + 1] = i;
            }
        }
    }

    // Counts one more occurrence of symbol c and restores the frequency order.
    void Update(int c) {
        if (Freq[R] == MaxFreq) Rebuild();
        c = Parent[c + T];
        do {
            const unsigned k = ++Freq[c];
            int l = c + 1;
            if (k > Freq[l]) {
                while (k > Freq[++l]) {
                }
                --l;
                Freq[c] = Freq[l];
                Freq[l] = k;
                const int i = Son[c];
                Parent[i] = l;
                if (i < T) Parent[i + 1] = l;
                const int j = Son[l];
                Son[l] = i;
                Parent[j] = c;
                if (j < T) Parent[j + 1] = c;
                Son[c] = j;
                c = l;
            }
            c = Parent[c];
        } while (c != 0);
    }
};

class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : Out(out) {}

    // Appends the lowest n bits of value, most significant first (n at most 16).
    void Put(unsigned value, int n) {
        Buffer = (Buffer << n) | (value & ((1u << n) - 1));
        Bits += n;
        while (Bits >= 8) {
            Bits -= 8;
            Out.push_back(static_cast<std::uint8_t>(Buffer >> Bits));
        }
    }

    void Flush() {
        if (Bits > 0) Out.push_back(static_cast<std::uint8_t>(Buffer << (8 - Bits)));
        Bits = 0;
    }

  private:
    std::vector<std::uint8_t>& Out;
    std::uint32_t Buffer = 0;
    int Bits = 0;
};

class BitReader {
  public:
    explicit BitReader(std::span<const std::uint8_t> in) : In(in) {}

    unsigned GetBit() {
        if (Bits == 0) {
            if (Pos >= In.size()) throw ElzhException(packer_text::SizeMismatch);
            Buffer = In[Pos++];
            Bits = 8;
        }
        --Bits;
        return (Buffer >> Bits) & 1;
    }

    unsigned GetBits(int n) {
        unsigned v = 0;
        while (n-- > 0) v = (v << 1) | GetBit();
        return v;
    }

  private:
    std::span<const std::uint8_t> In;
    std::size_t Pos = 0;
    unsigned Buffer = 0;
    int Bits = 0;
};

// The tables of one run of the encoder.
struct EncoderState {
    std::array<std::uint8_t, N + F - 1> Text;
    std::array<int, N + 1> Left;
    std::array<int, N + 257> Right;
    std::array<int, N + 1> Dad;
    HuffmanTree Huff;
    int MatchPosition = 0;
    int MatchLength = 0;

    void InitTree() {
        for (int i = N + 1; i <= N + 256; ++i) Right[i] = Nil;
        for (int i = 0; i < N; ++i) Dad[i] = Nil;
    }

    // Inserts the string at r into the tree of its first byte and records the longest
    // match (on equal length the smallest distance); a full match replaces the old node.
    void InsertNode(int r) {
        int cmp = 1;
        const std::uint8_t* key = &Text[r];
        int p = N + 1 + key[0];
        Right[r] = Left[r] = Nil;
        MatchLength = 0;
        for (;;) {
            if (cmp >= 0) {
                if (Right[p] != Nil) {
                    p = Right[p];
                } else {
                    Right[p] = r;
                    Dad[r] = p;
                    return;
                }
            } else {
                if (Left[p] != Nil) {
                    p = Left[p];
                } else {
                    Left[p] = r;
                    Dad[r] = p;
                    return;
                }
            }
            int i = 1;
            for (; i < F; ++i) {
                cmp = key[i] - Text[p + i];
                if (cmp != 0) break;
            }
            if (i > Threshold) {
                const int distance = ((r - p) & (N - 1)) - 1;
                if (i > MatchLength) {
                    MatchPosition = distance;
                    MatchLength = i;
                    if (MatchLength >= F) break;
                } else if (i == MatchLength && distance < MatchPosition) {
                    MatchPosition = distance;
                }
            }
        }
        Dad[r] = Dad[p];
        Left[r] = Left[p];
        Right[r] = Right[p];
        Dad[Left[p]] = r;
        Dad[Right[p]] = r;
        if (Right[Dad[p]] == p) {
            Right[Dad[p]] = r;
        } else {
            Left[Dad[p]] = r;
        }
        Dad[p] = Nil;
    }

    void DeleteNode(int p) {
        if (Dad[p] == Nil) return;
        int q;
        if (Right[p] == Nil) {
            q = Left[p];
        } else if (Left[p] == Nil) {
            q = Right[p];
        } else {
            q = Left[p];
            if (Right[q] != Nil) {
                do {
                    q = Right[q];
                } while (Right[q] != Nil);
                Right[Dad[q]] = Left[q];
                Dad[Left[q]] = Dad[q];
                Left[q] = Left[p];
                Dad[Left[p]] = q;
            }
            Right[q] = Right[p];
            Dad[Right[p]] = q;
        }
        Dad[q] = Dad[p];
        if (Right[Dad[p]] == p) {
            Right[Dad[p]] = q;
        } else {
            Left[Dad[p]] = q;
        }
        Dad[p] = Nil;
    }

    // Writes the path from the root to the leaf of symbol c. The path can be deeper
    // than 16 nodes, so the bits are gathered in a list rather than a 16-bit word.
    void EncodeChar(BitWriter& out, int c) {
        std::array<std::uint8_t, T> path;
        int depth = 0;
        int k = Huff.Parent[c + T];
        do {
            path[depth++] = static_cast<std::uint8_t>(k & 1);
            k = Huff.Parent[k];
        } while (k != R);
        while (depth > 0) out.Put(path[--depth], 1);
        Huff.Update(c);
    }

    static void EncodePosition(BitWriter& out, int position) {
        const int upper = position >> 6;
        out.Put(Positions.Code[upper] >> (8 - Positions.Length[upper]), Positions.Length[upper]);
        out.Put(position & 0x3F, 6);
    }
};

// The tables of one run of the decoder.
struct DecoderState {
    std::array<std::uint8_t, N> Text;
    HuffmanTree Huff;

    int DecodeChar(BitReader& in) {
        int c = Huff.Son[R];
        while (c < T) c = Huff.Son[c + static_cast<int>(in.GetBit())];
        c -= T;
        Huff.Update(c);
        return c;
    }

    static int DecodePosition(BitReader& in) {
        unsigned i = in.GetBits(8);
        const unsigned upper = Positions.DecodeValue[i];
        const int extra = Positions.DecodeLength[i] - 2;
        for (int j = 0; j < extra; ++j) i = (i << 1) | in.GetBit();
        return static_cast<int>((upper << 6) | (i & 0x3F));
    }
};

template <typename State>
std::unique_ptr<State> AllocateTables() {
    std::unique_ptr<State> state(new (std::nothrow) State);
    if (!state) throw ElzhException(packer_text::LzhNoMemory);
    return state;
}

}  // namespace

std::size_t TLZH::Encode(std::span<const std::uint8_t> Input, std::vector<std::uint8_t>& Output) {
    auto st = AllocateTables<EncoderState>();
    BitWriter out(Output);
    st->Huff.Start();
    st->InitTree();
    // The whole ring, including the copy of its start behind the end, begins as spaces.
    st->Text.fill(' ');
    std::size_t next = 0;
    auto read = [&](int& c) {
        if (next >= Input.size()) return false;
        c = Input[next++];
        return true;
    };
    int s = 0;
    int r = RingStart;
    int len = 0;
    for (int c; len < F && read(c); ++len) st->Text[r + len] = static_cast<std::uint8_t>(c);
    for (int i = 1; i <= F; ++i) st->InsertNode(r - i);
    st->InsertNode(r);
    do {
        if (st->MatchLength > len) st->MatchLength = len;
        if (st->MatchLength <= Threshold) {
            st->MatchLength = 1;
            st->EncodeChar(out, st->Text[r]);
        } else {
            st->EncodeChar(out, 255 - Threshold + st->MatchLength);
            EncoderState::EncodePosition(out, st->MatchPosition);
        }
        const int lastMatchLength = st->MatchLength;
        int i = 0;
        for (int c; i < lastMatchLength && read(c); ++i) {
            st->DeleteNode(s);
            st->Text[s] = static_cast<std::uint8_t>(c);
            if (s < F - 1) st->Text[s + N] = static_cast<std::uint8_t>(c);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            st->InsertNode(r);
        }
        while (i++ < lastMatchLength) {
            st->DeleteNode(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len) st->InsertNode(r);
        }
    } while (len > 0);
    out.Flush();
    return Input.size();
}

void TLZH::Decode(std::span<const std::uint8_t> Input, std::size_t Count, std::vector<std::uint8_t>& Output) {
    auto st = AllocateTables<DecoderState>();
    BitReader in(Input);
    st->Huff.Start();
    st->Text.fill(' ');
    int r = RingStart;
    std::size_t written = 0;
    while (written < Count) {
        const int c = st->DecodeChar(in);
        if (c < 256) {
            Output.push_back(static_cast<std::uint8_t>(c));
            st->Text[r] = static_cast<std::uint8_t>(c);
            r = (r + 1) & (N - 1);
            ++written;
        } else {
            const int from = (r - DecoderState::DecodePosition(in) - 1) & (N - 1);
            const std::size_t length = static_cast<std::size_t>(c - 255 + Threshold);
            if (length > Count - written) throw ElzhException(packer_text::SizeMismatch);
            for (std::size_t k = 0; k < length; ++k) {
                const std::uint8_t b = st->Text[(from + k) & (N - 1)];
                Output.push_back(b);
                st->Text[r] = b;
                r = (r + 1) & (N - 1);
            }
            written += length;
        }
    }
}

}  // namespace zeth
