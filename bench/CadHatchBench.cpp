// A changed hatch redraws without a visible stall: a 1 m x 1 m outline (in mm) with three islands,
// its loops flattened and either its 45 degree pattern at 3 mm spacing generated or its solid fill
// tessellated facing both ways.
#include "cad/Document.h"
#include "cad/HatchEntity.h"
#include "cad/gl/Tessellator.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace zeth::cad;

void AddRect(TCAD_EntityList& Loop, double X0, double Y0, double W, double H) {
    const TPoint3D C[4] = {{X0, Y0, 0}, {X0 + W, Y0, 0}, {X0 + W, Y0 + H, 0}, {X0, Y0 + H, 0}};
    for (int i = 0; i < 4; ++i) Loop.AddLine(1, false, 1.0, kZAxis, 0.0, C[i], C[(i + 1) % 4]);
}

// The outline and three islands of different sizes.
THatch_& IslandHatch(TCAD_Document& Doc) {
    auto& H = *dynamic_cast<THatch_*>(Doc.CurrentObject()->Entities()->CreateByCode(etHatch));
    AddRect(H.AddLoop(bpExternal), 0, 0, 1000, 1000);
    AddRect(H.AddLoop(0), 100, 100, 200, 300);
    AddRect(H.AddLoop(0), 500, 200, 350, 150);
    AddRect(H.AddLoop(0), 300, 600, 400, 250);
    return H;
}

void BM_HatchPattern45(benchmark::State& state) {
    TCAD_Document Doc;
    Doc.Clear(true);
    THatch_& H = IslandHatch(Doc);
    const double Spacing = 3.0, a = std::acos(-1.0) / 4;
    const THatchpatterndata Lines{a, 0, 0, -std::sin(a) * Spacing, std::cos(a) * Spacing, {}};
    for (auto _ : state) {
        H.SetPatternLines({Lines});  // flattens the loops and builds the pattern
        benchmark::DoNotOptimize(H.PatternEntities().Count());
    }
    state.counters["lines"] = double(H.PatternEntities().Count());
}
BENCHMARK(BM_HatchPattern45)->Unit(benchmark::kMillisecond);

void BM_HatchSolidTessellated(benchmark::State& state) {
    TCAD_Document Doc;
    Doc.Clear(true);
    THatch_& H = IslandHatch(Doc);
    H.SetSolidFill(true);
    size_t Triangles = 0;
    for (auto _ : state) {
        H.RebuildLoopPoints();
        Triangles = 0;
        for (const TPoint3D& Normal : {kZAxis, VectorNegate(kZAxis)})
            for (const auto& Contours : SolidFillPolygons(H.LoopPoints(), {bpExternal, 0, 0, 0}, H.HatchStyle()))
                Triangles += TessellateTriangles(Contours, TWindingRule::Odd, Normal).size() / 3;
        benchmark::DoNotOptimize(Triangles);
    }
    state.counters["triangles"] = double(Triangles);
}
BENCHMARK(BM_HatchSolidTessellated)->Unit(benchmark::kMillisecond);

}  // namespace
