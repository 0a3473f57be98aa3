// The entry of the facade-plug module Zeth_ETAG020: checks every plug load case of the
// document it is handed and hands the document back with the results.
#include <memory>

#include <type_traits>

#include "calc/CalcModuleEntry.h"
#include "calcmodules/etag020/ETAG020.h"
#include "platform/Folders.h"
#include "project/GetResources.h"

extern "C" ZETH_CALC_EXPORT int32_t calc(int32_t FolderFlag, ZethCalcStream* Stream) {
    using namespace zeth;
    return RunCalcEntry(FolderFlag, Stream, [](const TCalcCall& Call) {
        // Everything is made anew for each call and freed before it returns. The German texts
        // serve only error paths, so their module is loaded when one first asks for a text.
        TModuleCallScope scope;
        TRuntimeparameter& document = scope.Document();
        const std::unique_ptr<TGetResources> resources =
            CreateGetResources(1, Call.FolderFlag, TGetResources::TLoadTime::OnFirstUse);
        document.SetTexts(resources.get());
        TDBFassadenDuebellist plugs;
        plugs.LoadFromFile(GetDataDir(Call.FolderFlag) + FassadenDuebelFileName);
        const TDBUGMateriallist materials(resources->Lookup());
        LoadCallDocument(document, Call);
        CalculateFacadePlugs(document, plugs, materials, Call.Text);
        return SaveCallDocument(document);
    });
}

static_assert(std::is_same_v<decltype(&calc), ZethCalcFn>);
