/*
 * Wraps a serialized list stream in a password layer and removes it again. EncipherStream builds a
 * 64-byte clear part, followed by the AES-256-GCM ciphertext and a 16-byte tag. The clear part
 * holds a list-file header with the password flag, a layer tag, the iteration count, a random
 * salt, a password verifier and a nonce. DecipherStream recognises that layout and rederives key
 * and verifier from the stored salt and iterations. It rejects a wrong password through the
 * verifier before decrypting, and replaces the stream only when the tag checks. Both paths share
 * DeriveKey and RunCipher, and both call InitGcrypt before their first libgcrypt use.
 */
#include "objectstore/Password.h"

#include "objectstore/StoreExceptions.h"
#include "objectstore/TextCodec.h"
#include "objectstore/UniversalList.h"

#include <gcrypt.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

namespace zeth {

namespace {

// Layout of an enciphered stream (integers little-endian).
constexpr std::size_t kTagOffset = 12;  // behind the list-file header
constexpr std::array<std::uint8_t, 4> kLayerTag = {'P', 'W', 'L', '1'};
constexpr std::size_t kIterationsOffset = 16;
constexpr std::size_t kSaltOffset = 20;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kVerifierOffset = kSaltOffset + kSaltSize;
constexpr std::size_t kVerifierSize = 16;
constexpr std::size_t kNonceOffset = kVerifierOffset + kVerifierSize;
constexpr std::size_t kNonceSize = 12;
// The offsets give header bytes 0–11, tag 12–15, iterations 16–19, salt 20–35, verifier 36–51 and
// nonce 52–63, so kClearSize is 64. A 100-byte stream enciphers to 64 + 100 + 16 = 180 bytes.
constexpr std::size_t kClearSize = kNonceOffset + kNonceSize;  // authenticated, not enciphered
constexpr std::size_t kAuthTagSize = 16;
// DeriveKey asks PBKDF2 for kKeySize + kVerifierSize = 48 bytes: the first 32 are the AES-256 key,
// the last 16 the verifier.
constexpr std::size_t kKeySize = 32;
// Iteration counts a reader accepts: far below is not ours, far above would stall loading.
constexpr std::uint32_t kMinIterations = 100000;
// kPasswordIterations (600000), used for new files, lies inside this range; DecipherStream rejects
// a stored count outside it as damaged before spending any time on derivation.
constexpr std::uint32_t kMaxIterations = 10000000;

const char* const kDamaged = "Die verschlüsselten Daten sind beschädigt oder wurden verändert.";
const char* const kCipherFailure = "Die Verschlüsselung steht nicht zur Verfügung.";

// Runs at most once per process. If the application already finished libgcrypt initialisation it
// is left as it is; otherwise the version check libgcrypt requires first is made and
// initialisation is marked finished.
void InitGcrypt() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            gcry_check_version(nullptr);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
    });
}

// Little-endian as in the layout note: 0x01020304 is stored as 04 03 02 01; GetU32 reads it back
// the same way.
void PutU32(std::uint8_t* b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* b) {
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

// Key material that is wiped when it goes out of scope.
struct TSecret {
    // Key first, then verifier, both filled by the single PBKDF2 call in DeriveKey.
    std::array<std::uint8_t, kKeySize + kVerifierSize> Bytes{};
    // Writing through a volatile pointer keeps the zeroing stores from being dropped as dead
    // stores just before destruction.
    ~TSecret() {
        volatile std::uint8_t* p = Bytes.data();
        for (std::size_t i = 0; i < Bytes.size(); ++i) p[i] = 0;
    }
    const std::uint8_t* Key() const { return Bytes.data(); }
    const std::uint8_t* Verifier() const { return Bytes.data() + kKeySize; }
};

// The key and the verifier from the password's UTF-16LE bytes and the salt.
void DeriveKey(const std::string& Password, const std::uint8_t* Salt, std::uint32_t Iterations,
               TSecret& Out) {
    // The password is hashed as UTF-16LE, so "ab" becomes the bytes 61 00 62 00; the same text
    // must keep producing the same bytes or files written with it stop opening.
    const std::u16string units = Utf8ToUtf16(Password);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        bytes.push_back(static_cast<std::uint8_t>(u));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    const gcry_error_t err = gcry_kdf_derive(bytes.data(), bytes.size(), GCRY_KDF_PBKDF2, GCRY_MD_SHA256,
                                             Salt, kSaltSize, Iterations, Out.Bytes.size(), Out.Bytes.data());
    // The byte copy of the password is zeroed before the error check, so it is wiped on failure as
    // well.
    std::fill(bytes.begin(), bytes.end(), 0);
    if (err) throw ETarvexError(kCipherFailure);
}

// AES-256-GCM over Data in place; the clear part is authenticated too. Encrypting writes
// the tag, decrypting checks it (false when it does not match).
bool RunCipher(const TSecret& Secret, const std::uint8_t* Clear, const std::uint8_t* Nonce,
               std::uint8_t* Data, std::size_t Size, std::uint8_t* Tag, bool Encrypt) {
    gcry_cipher_hd_t hd = nullptr;
    // GCRY_CIPHER_SECURE asks libgcrypt to keep the cipher context in its secure memory.
    if (gcry_cipher_open(&hd, GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM, GCRY_CIPHER_SECURE))
        throw ETarvexError(kCipherFailure);
    // Closes the handle on every exit from RunCipher, including each throw below.
    struct TClose {
        gcry_cipher_hd_t h;
        ~TClose() { gcry_cipher_close(h); }
    } close{hd};
    // The whole clear part, header through nonce, is associated data, so a change to the salt,
    // iteration count, verifier or header also makes the tag check fail.
    if (gcry_cipher_setkey(hd, Secret.Key(), kKeySize) || gcry_cipher_setiv(hd, Nonce, kNonceSize) ||
        gcry_cipher_authenticate(hd, Clear, kClearSize))
        throw ETarvexError(kCipherFailure);
    if (Encrypt) {
        if (gcry_cipher_encrypt(hd, Data, Size, nullptr, 0) || gcry_cipher_gettag(hd, Tag, kAuthTagSize))
            throw ETarvexError(kCipherFailure);
        return true;
    }
    // Decryption writes plaintext into Data before the tag is checked; when false comes back the
    // caller must discard Data, as DecipherStream does by zeroing its copy.
    if (gcry_cipher_decrypt(hd, Data, Size, nullptr, 0)) throw ETarvexError(kCipherFailure);
    return gcry_cipher_checktag(hd, Tag, kAuthTagSize) == 0;
}

// Reads all n bytes whatever the position of the first difference, so the time taken does not
// depend on how many leading bytes match.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    std::uint8_t diff = 0;
    for (std::size_t i = 0; i < n; ++i) diff |= a[i] ^ b[i];
    return diff == 0;
}

}  // namespace

void EncipherStream(TMemoryStream& Stream, const std::string& Password) {
    InitGcrypt();
    const std::vector<std::uint8_t>& plain = Stream.Bytes();
    std::vector<std::uint8_t> out(kClearSize + plain.size() + kAuthTagSize);
    std::uint8_t* b = out.data();
    // Bytes 0–11 form a list-file header: version byte 1, the list-file magic, the password flag,
    // a zero check word and the two-byte list-file version.
    b[0] = 1;
    PutU32(b + 1, kListFileMagic);
    b[5] = 1;  // password flag; the check stays 0 so that it tells nothing about the password
    PutU32(b + 6, 0);
    b[10] = static_cast<std::uint8_t>(kListFileVersion);
    b[11] = static_cast<std::uint8_t>(kListFileVersion >> 8);
    std::copy(kLayerTag.begin(), kLayerTag.end(), b + kTagOffset);
    // New files always store kPasswordIterations; readers use whatever count the file carries.
    PutU32(b + kIterationsOffset, kPasswordIterations);
    gcry_randomize(b + kSaltOffset, kSaltSize, GCRY_STRONG_RANDOM);
    // Salt and nonce are drawn anew on each call.
    gcry_create_nonce(b + kNonceOffset, kNonceSize);
    TSecret secret;
    DeriveKey(Password, b + kSaltOffset, kPasswordIterations, secret);
    // The verifier must be in place before RunCipher, because the clear part it lands in is
    // authenticated as it stands at that moment.
    std::copy(secret.Verifier(), secret.Verifier() + kVerifierSize, b + kVerifierOffset);
    std::copy(plain.begin(), plain.end(), b + kClearSize);
    // The tag goes into the last 16 bytes, right behind the ciphertext.
    RunCipher(secret, b, b + kNonceOffset, b + kClearSize, plain.size(), b + kClearSize + plain.size(), true);
    Stream.Assign(std::move(out));
}

TDecipherResult DecipherStream(TMemoryStream& Stream, const std::string& Password) {
    const std::vector<std::uint8_t>& in = Stream.Bytes();
    // A stream shorter than 80 bytes, or one lacking version byte 1, the list-file magic or the
    // layer tag, counts as a plain list and stays untouched. The password flag byte is not tested
    // here.
    if (in.size() < kClearSize + kAuthTagSize || in[0] != 1 || GetU32(in.data() + 1) != kListFileMagic ||
        !std::equal(kLayerTag.begin(), kLayerTag.end(), in.begin() + kTagOffset))
        return TDecipherResult::NotEnciphered;
    InitGcrypt();
    const std::uint32_t iterations = GetU32(in.data() + kIterationsOffset);
    if (iterations < kMinIterations || iterations > kMaxIterations) throw ETarvexReadError(kDamaged);
    TSecret secret;
    // The stored salt and iteration count reproduce the key and verifier EncipherStream derived.
    DeriveKey(Password, in.data() + kSaltOffset, iterations, secret);
    // A wrong password is caught here, before any decryption, and leaves the stream unchanged.
    if (!SameBytes(secret.Verifier(), in.data() + kVerifierOffset, kVerifierSize))
        return TDecipherResult::WrongPassword;
    // Example: a 180-byte stream leaves 180 − 64 − 16 = 100 bytes of ciphertext.
    const std::size_t size = in.size() - kClearSize - kAuthTagSize;
    // Decryption works on a copy so the stream stays unchanged if the tag check fails.
    std::vector<std::uint8_t> plain(in.begin() + kClearSize, in.begin() + static_cast<std::ptrdiff_t>(kClearSize + size));
    std::uint8_t tag[kAuthTagSize];
    std::copy(in.end() - kAuthTagSize, in.end(), tag);
    if (!RunCipher(secret, in.data(), in.data() + kNonceOffset, plain.data(), size, tag, false)) {
        // The copy holds unauthenticated plaintext, so it is wiped before the error leaves.
        std::fill(plain.begin(), plain.end(), 0);
        throw ETarvexReadError(kDamaged);
    }
    Stream.Assign(std::move(plain));
    return TDecipherResult::Deciphered;
}

}  // namespace zeth
