// The module side of the calculation-module interface: runs one `calc` call of a module so
// that no exception leaves it, the caller's document is replaced only by a whole result, and a
// failure is reported through the caller's error callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "calc/CalcModuleApi.h"
#include "objectstore/StoreErrorPolicy.h"
#include "objectstore/Stream.h"
#include "project/Runtimeparameter.h"

namespace zeth {

// What one call hands the module's computation.
struct TCalcCall {
    bool FolderFlag = true;
    // The document as the caller sent it, in the caller's memory for the length of the call.
    const uint8_t* Data = nullptr;
    size_t Length = 0;
    // The caller's text of an id in the user's language; empty when the caller gave none.
    std::function<std::string(int32_t)> Text;
};

// Computes the result document of a call; throws on failure.
using TCalcCompute = std::function<TMemoryStream(const TCalcCall&)>;

// The body of a module's `calc`: ZETH_CALC_OK when Compute succeeded and the caller took its
// result, ZETH_CALC_FAILED otherwise (a malformed stream, any exception, a refused copy).
int32_t RunCalcEntry(int32_t FolderFlag, ZethCalcStream* Stream, const TCalcCompute& Compute) noexcept;

// For one call inside a module: the object store raises its failures instead of showing
// messages (a module has no user interface); it owns the call's document.
class TModuleCallScope {
  public:
    TModuleCallScope();
    ~TModuleCallScope();
    TModuleCallScope(const TModuleCallScope&) = delete;
    TModuleCallScope& operator=(const TModuleCallScope&) = delete;

    // The call's document, made once the store raises its failures.
    TRuntimeparameter& Document() { return *FDocument; }

  private:
    // First member: raising is in force before the document is made and until it is gone.
    TScopedStoreErrorPolicy FPolicy{TStoreErrorPolicy::Exceptions()};
    std::unique_ptr<TRuntimeparameter> FDocument;
};

// Reads the document a call hands over; throws when it cannot be read.
void LoadCallDocument(TRuntimeparameter& Document, const TCalcCall& Call);

// The document as handed back to the caller: the list file unpacked, since it only travels
// through memory. Throws when it cannot be written.
TMemoryStream SaveCallDocument(TRuntimeparameter& Document);

}  // namespace zeth
