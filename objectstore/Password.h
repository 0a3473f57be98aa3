// The optional password layer of list files. The enciphered file starts with a list-file
// header that carries the password flag (and a check of 0), so a reader without the right
// password stops at the header with the wrong-password result. Behind it: a random salt,
// a key derived from the password with PBKDF2-HMAC-SHA256, a password verifier, a random
// nonce and the packed list stream enciphered and authenticated with AES-256-GCM (the
// clear part included), so a changed byte anywhere makes the file fail to load.
#pragma once

#include <cstdint>
#include <string>

#include "objectstore/Stream.h"

namespace zeth {

// Iterations of the key derivation for new files.
inline constexpr std::uint32_t kPasswordIterations = 600000;

enum class TDecipherResult : std::uint8_t {
    // The stream carries no password layer; it is left unchanged.
    NotEnciphered,
    // The password is not the one the stream was enciphered with; it is left unchanged.
    WrongPassword,
    // The stream now holds what was enciphered.
    Deciphered,
};

// Replaces the whole contents of Stream by its enciphered form. Password must not be empty.
void EncipherStream(TMemoryStream& Stream, const std::string& Password);

// Removes the password layer. Raises ETarvexReadError when the layer is damaged or was
// changed; the stream is then left unchanged.
TDecipherResult DecipherStream(TMemoryStream& Stream, const std::string& Password);

}  // namespace zeth
