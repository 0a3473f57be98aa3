// The object store's exception classes: its own family (ETarvexError and below) and the failures
// of the packer and its two codecs.
#pragma once

#include <stdexcept>

namespace zeth {

// The store's own exception family.
class ETarvexError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// An index outside 0 to count - 1.
class ETarvexIndexError : public ETarvexError {
  public:
    using ETarvexError::ETarvexError;
};
// Failures while reading a list file or stream.
class ETarvexReadError : public ETarvexError {
  public:
    using ETarvexError::ETarvexError;
};
// A list file of a newer format version than the store knows.
class ETarvexVersionError : public ETarvexError {
  public:
    using ETarvexError::ETarvexError;
};
// Failures while writing a list file or stream.
class ETarvexWriteError : public ETarvexError {
  public:
    using ETarvexError::ETarvexError;
};
// Failures of the whole-file packer.
class ELzrw1Exception : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// The LZRW1/KH codec cannot allocate its hash table.
class ELzrw1KHCompressor : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// The LZHUF codec cannot allocate or free its tables.
class ElzhException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// Copying a property from one of another class.
class EInvalidCast : public std::runtime_error {
  public:
    EInvalidCast() : std::runtime_error("Invalid class typecast") {}
};

// A read failure that has already been shown to the user in message mode. Enclosing readers stop
// reading without a second message, and the load as a whole reports failure.
class ETarvexReportedError : public ETarvexReadError {
  public:
    ETarvexReportedError() : ETarvexReadError("Die Daten wurden nicht ordnungsgemäß geladen.") {}
};

}  // namespace zeth
