// Flattening of free-form curves as a spline redraw does it: a 50-control-point curve sampled at
// tolerance 0.001, and a curve through 48 fit points interpolated and flattened.
#include "cad/Nurbs.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace zeth::cad;

// A wave of N control points 100 units apart, clamped uniform knots, weights 1.
void WaveCurve(int32_t N, TPointList4D& Controls, TDoubleArray& Knots) {
    Controls.clear();
    for (int32_t i = 0; i < N; ++i) Controls.push_back({100.0 * i, 80.0 * std::sin(i * 0.7), 10.0 * (i % 3), 1.0});
    Knots.assign(4, 0.0);
    for (int32_t i = 1; i <= N - 4; ++i) Knots.push_back(double(i));
    Knots.insert(Knots.end(), 4, double(N - 3));
}

void BM_FlattenSpline50(benchmark::State& state) {
    TPointList4D Controls;
    TDoubleArray Knots;
    WaveCurve(50, Controls, Knots);
    int64_t Points = 0;
    for (auto _ : state) {
        TPoint3DList Out;
        NurbsCurvePoints({}, Controls, Knots, Out, 0.001, 3);
        Points = Out.Count();
        benchmark::DoNotOptimize(Out);
    }
    state.counters["points"] = double(Points);
}
BENCHMARK(BM_FlattenSpline50)->Unit(benchmark::kMillisecond);

void BM_FitAndFlattenSpline48(benchmark::State& state) {
    TPointList Fit;
    for (int32_t i = 0; i < 48; ++i) Fit.push_back({100.0 * i, 80.0 * std::sin(i * 0.7), 0.0});
    TDoubleArray Knots(4, 0.0);
    for (size_t i = 1; i < Fit.size(); ++i) Knots.push_back(Knots.back() + 100.0);
    Knots.insert(Knots.end(), 3, Knots.back());
    int64_t Points = 0;
    for (auto _ : state) {
        TPointList4D Controls(Fit.size() + 2, {0, 0, 0, 1});
        Controls.front() = Point4D(Fit.front(), 1);
        Controls.back() = Point4D(Fit.back(), 1);
        TPointList4D Result;
        SplineInterpolate(Controls, Fit, Knots, kOrigin, kOrigin, Result);
        TPoint3DList Out;
        NurbsCurvePoints(Fit, Controls, Knots, Out, 0.001, 3);
        Points = Out.Count();
        benchmark::DoNotOptimize(Out);
    }
    state.counters["points"] = double(Points);
}
BENCHMARK(BM_FitAndFlattenSpline48)->Unit(benchmark::kMillisecond);

}  // namespace
