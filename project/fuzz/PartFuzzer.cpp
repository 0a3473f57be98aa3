// Fills a part's node with arbitrary values of arbitrary kinds, as a damaged or foreign file
// may hold them, and reads the part as every kind: every answer must come without a crash or
// undefined arithmetic.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "objectstore/StoreErrorPolicy.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "project/Fassadenteil.h"

namespace {

using namespace zeth;

// Every value goes to one of these ids; no other id is ever written.
constexpr int32_t PropertyIds[] = {1,   159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 175,
                                   179, 181, 182, 183, 184, 185, 189, 190, 191, 192, 193, 194};

void ReadCommon(const TFassadenteil& Part) {
    volatile double sink = 0;
    sink = sink + Part.GetA() + Part.GetB() + Part.GetC() + Part.GetD() + Part.GetE() + Part.GetF() +
           Part.GetG() + Part.GetH() + Part.GetDFloat() + Part.GetT() + Part.GetWeight();
    sink = sink + Part.GetDepth() + Part.GetCentroidX() + Part.GetArea();
    sink = sink + static_cast<double>(Part.GetTypeName([](int32_t Id) { return std::to_string(Id); }).size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const TScopedStoreErrorPolicy policy({.MessageMode = false});
    FuzzedDataProvider in(Data, Size);
    TUniversalList list;
    // All four parts are later bound to this single node, so each reads the same values as its own
    // kind.
    TUniversalObject* node = list.Add(-1, 0, 0, "part");
    // The loop consumes every byte, so each round adds one value of a kind chosen by the data.
    while (in.remaining_bytes() > 0) {
        const int32_t id = in.PickValueInArray(PropertyIds);
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0:
                node->SetShortLongInt(in.ConsumeIntegral<int32_t>(), id);
                break;
            case 1:
                node->SetShortDouble(id, in.ConsumeFloatingPoint<double>());
                break;
            case 2:
                // The date is stored from an arbitrary double, including values no calendar date
                // has.
                node->SetShortDate(id, in.ConsumeFloatingPoint<double>());
                break;
            default:
                node->SetShortBoolean(in.ConsumeBool(), id);
                break;
        }
    }

    TWandhalter bracket;
    TUnterkonstruktion profile;
    TSchiene rail;
    TBekleidung cladding;
    // Each part is bound in turn to the shared node and read through the common interface.
    for (TFassadenteil* part : {static_cast<TFassadenteil*>(&bracket), static_cast<TFassadenteil*>(&profile),
                                static_cast<TFassadenteil*>(&rail), static_cast<TFassadenteil*>(&cladding)}) {
        part->SetNode(node);
        ReadCommon(*part);
    }
    // The getters only these kinds have are read after the loop, against the last binding of each
    // part.
    volatile double sink = 0;
    sink = sink + bracket.IsFixedPoint() + static_cast<int32_t>(profile.GetProfileType()) +
           rail.GetRailType() + rail.GetTorsionArmC() + rail.GetShearCentreDistance() +
           rail.GetTorsionInertia();
    sink = sink + cladding.GetAnchorageDepth() + cladding.GetDensity() + cladding.GetNRk() +
           cladding.GetVRk() + cladding.GetSigmaRk() + cladding.GetGammaM() + cladding.GetTestDate() +
           static_cast<int32_t>(cladding.GetTestEdgeDistance());
    // The loop has used up all bytes, so the second argument is the fixed value the provider gives
    // on empty data.
    sink = sink + TestAgeFactor(cladding.GetTestDate(), in.ConsumeFloatingPoint<double>());
    return 0;
}
