// The drawing kit's hot paths: the hover hit test that runs on every mouse move, and clearing a
// drawing and building a tree the size of a facade drawing (500 objects, 5,000 lines).
#include <benchmark/benchmark.h>

#include "cad/Document.h"
#include "cad/EntityList.h"
#include "cad/LineEntity.h"
#include "cad/ViewBase.h"

namespace zeth::cad {
namespace {

// 50 groups of 10 objects, each object a small frame of 10 lines, laid out on a 50 x 10 grid.
void BuildFacadeTree(TCAD_Document& Doc) {
    Doc.Clear(true);
    TUniversalCADList& Groups = *Doc.CurrentLevel()->SubList();
    for (int g = 0; g < 50; ++g) {
        TUniversalCADObject* Group = Groups.AddGroup("Gruppe " + std::to_string(g));
        for (int o = 0; o < 10; ++o) {
            TUniversalCADObject* Object = o == 0 ? Doc.CurrentObject() : Group->SubList()->AddObject("Teil");
            Object->Tag = g * 10 + o;
            TCAD_EntityList& L = *Object->Entities();
            const double x = g * 100.0, y = o * 100.0;
            for (int i = 0; i < 10; ++i)
                L.AddLine(1, false, 1.0, kZAxis, 0.0, {x + i * 8.0, y, 0}, {x + i * 8.0 + 5.0, y + 80.0, 0});
        }
    }
}

void CadPickObjectsAt(benchmark::State& State) {
    TCAD_ViewBase View;
    TCAD_Document Doc;
    Doc.AttachView(View);
    View.SetViewerSize(1200, 800);
    BuildFacadeTree(Doc);
    View.ZoomAll();
    TIntegerList Hits;
    int32_t x = 0;
    for (auto _ : State) {
        Hits.Clear();
        // Hover moves along a row of objects.
        benchmark::DoNotOptimize(Doc.Fang().PickObjectsAt(100 + (x++ % 1000), 400, &Hits));
    }
}
BENCHMARK(CadPickObjectsAt)->Unit(benchmark::kMillisecond);

void CadClearAndBuildTree(benchmark::State& State) {
    TCAD_ViewBase View;
    TCAD_Document Doc;
    Doc.AttachView(View);
    View.SetViewerSize(1200, 800);
    for (auto _ : State) {
        BuildFacadeTree(Doc);
        benchmark::DoNotOptimize(Doc.Objects().Count());
    }
}
BENCHMARK(CadClearAndBuildTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeth::cad
