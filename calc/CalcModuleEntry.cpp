/*
 * Runs a module's `calc` on the module side. RunCalcEntry checks the stream, builds a TCalcCall
 * over the caller's bytes and texts, and lets the computation produce a whole document. It then
 * hands that document to the caller's replace callback and turns every exception into
 * ZETH_CALC_FAILED with a message. LoadCallDocument and SaveCallDocument are the steps a
 * computation uses to read the handed document and to write its result; both throw, so
 * RunCalcEntry reports their failures.
 */
#include "calc/CalcModuleEntry.h"

#include <exception>
#include <stdexcept>

#include "objectstore/Stream.h"
#include "textmodule/TextBuffer.h"

namespace zeth {

namespace {

void ReportError(const ZethCalcStream& Stream, const std::string& Text) noexcept {
    if (Stream.error != nullptr) Stream.error(Stream.context, Text.data(), Text.size());
}

// The returned function refers to the stream, so it may be called only while the call runs. A
// missing or failed text yields an empty string.
std::function<std::string(int32_t)> CallerTexts(const ZethCalcStream& Stream) {
    if (Stream.text == nullptr) return {};
    return [&Stream](int32_t Id) {
        return FetchCallerText([&](char* Buffer, int32_t Capacity, int32_t* Length) {
                   return Stream.text(Stream.context, Id, Buffer, Capacity, Length);
               })
            .value_or(std::string());
    };
}

}  // namespace

int32_t RunCalcEntry(int32_t FolderFlag, ZethCalcStream* Stream, const TCalcCompute& Compute) noexcept {
    // Without a valid stream there is no callback to report through, so these cases return without
    // a message. A null data pointer is accepted only with length 0.
    if (Stream == nullptr || Stream->struct_size != sizeof(ZethCalcStream) || Stream->replace == nullptr ||
        (Stream->data == nullptr && Stream->length != 0))
        return ZETH_CALC_FAILED;
    try {
        TCalcCall call;
        call.FolderFlag = FolderFlag != 0;
        call.Data = Stream->data;
        call.Length = Stream->length;
        call.Text = CallerTexts(*Stream);
        TMemoryStream result = Compute(call);
        // Replace is reached only after Compute returned, so a throwing computation never touches
        // the caller's document.
        if (Stream->replace(Stream->context, result.Memory(), static_cast<size_t>(result.GetSize())) != 0) {
            ReportError(*Stream, "The caller did not take the calculated document.");
            return ZETH_CALC_FAILED;
        }
        return ZETH_CALC_OK;
    } catch (const std::exception& e) {
        ReportError(*Stream, e.what());
    } catch (...) {
        ReportError(*Stream, "An unknown error ended the calculation.");
    }
    return ZETH_CALC_FAILED;
}

TModuleCallScope::TModuleCallScope() : FDocument(std::make_unique<TRuntimeparameter>()) {}

TModuleCallScope::~TModuleCallScope() = default;

void LoadCallDocument(TRuntimeparameter& Document, const TCalcCall& Call) {
    // The one copy of the call: out of the caller's memory into the module's own.
    TMemoryStream input(std::vector<uint8_t>(Call.Data, Call.Data + Call.Length));
    if (!Document.TakeFromStream(input)) throw std::runtime_error("The project document could not be read.");
}

TMemoryStream SaveCallDocument(TRuntimeparameter& Document) {
    TMemoryStream output;
    if (!Document.SaveToStream(output, false))
        throw std::runtime_error("The project document could not be written.");
    return output;
}

}  // namespace zeth
