// The entry of the undercut-anchor module Zeth_Vosk: checks the undercut-anchor, cladding and
// agraffe load cases of the document it is handed and hands the document back with the results.
#include <type_traits>

#include "calc/CalcModuleEntry.h"
#include "calcmodules/undercut/Vosk.h"

extern "C" ZETH_CALC_EXPORT int32_t calc(int32_t FolderFlag, ZethCalcStream* Stream) {
    using namespace zeth;
    return RunCalcEntry(FolderFlag, Stream, [](const TCalcCall& Call) {
        TModuleCallScope scope;
        TRuntimeparameter& document = scope.Document();
        LoadCallDocument(document, Call);
        CalculateUndercutAnchors(document, Call.FolderFlag, Call.Text);
        return SaveCallDocument(document);
    });
}

static_assert(std::is_same_v<decltype(&calc), ZethCalcFn>);
