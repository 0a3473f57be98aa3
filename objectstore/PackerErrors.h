// Message texts of the whole-file packer and its two block codecs; their exception classes
// (ELzrw1Exception, ELzrw1KHCompressor, ElzhException) are the store's.
#pragma once

#include "objectstore/StoreExceptions.h"

namespace zeth {

namespace packer_text {
inline constexpr const char* NoMemory = "Packer - Es ist nicht genügend Speicher vorhanden!";
inline constexpr const char* InputSize = "Packer - Fehler bei Größenbestimmung des Eingabestreames!";
inline constexpr const char* ChooseInputSize =
    "Packer - Größe des Eingabestreames konnte nicht ermittelt werden!";
inline constexpr const char* InputPosition = "Packer - Eingabestream konnte nicht erstellt werden!";
inline constexpr const char* OutputPosition = "Packer - Ausgabestream konnte nicht erstellt werden!";
inline constexpr const char* ChooseRewind = "Packer - Eingabestream konnte nicht initialisiert werden!";
inline constexpr const char* ChooseRead = "Packer - Lesefehler des Eingabestreames!";
inline constexpr const char* ReadError = "Packer - Fehler beim Einlesen des Streames!";
inline constexpr const char* ReadSuffixLzrw = " (LZRW1/KH)";
inline constexpr const char* ReadSuffixLzh = " (LZH)";
inline constexpr const char* WriteError = "Packer - Feher beim Schreiben des Streames!";
inline constexpr const char* BadMagic = "Packer - Eingabestream hat ungültigen Dateibeginn!";
// Also used by both codecs for packed data that cannot produce the size the container claims.
inline constexpr const char* SizeMismatch = "Packer - Orginalgröße und gepackte Größe stimmen nicht überein!";
// A stream larger than a container may hold, or a container that claims more.
inline constexpr const char* TooLarge = "Packer - Die Originalgröße überschreitet die zulässige Größe!";
inline constexpr const char* HashTableMemory =
    "Packer - Für das Erstellen der HASH - Tabelle steht nicht genügend Speicher zur Verfügung";
inline constexpr const char* LzhNoMemory = "LZH : Cannot get memory for dictionary tables";
}  // namespace packer_text

}  // namespace zeth
