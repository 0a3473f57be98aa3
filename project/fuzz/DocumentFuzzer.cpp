// Builds an arbitrary node tree (root nodes of the document and foreign ones, sub-nodes, load
// cases and section forces with values of arbitrary kinds), as a damaged or foreign project file
// may hold it, loads it as a project document and reads every section, part list and load case:
// binding and every answer must come without a crash or undefined behaviour.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "objectstore/StoreErrorPolicy.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "project/PartCatalogs.h"
#include "project/Runtimeparameter.h"

namespace {

using namespace zeth;

// Each round spends bytes on one step: value 0 adds a root node with id -12 to 1, value 1 adds a
// child with any int32 id under a node made earlier, and values 2 and 3 set a short property, so
// properties come up twice as often as either kind of node.
void BuildTree(FuzzedDataProvider& In, TUniversalList& List) {
    std::vector<TUniversalObject*> Nodes;
    // The loop ends when the data runs out or at 200 nodes, which bounds the tree's size.
    while (In.remaining_bytes() > 0 && Nodes.size() < 200) {
        switch (In.ConsumeIntegralInRange(0, 3)) {
            case 0:
                Nodes.push_back(List.Add(In.ConsumeIntegralInRange(-12, 1), In.ConsumeIntegralInRange(0, 1),
                                         In.ConsumeIntegralInRange(0, 5), In.ConsumeRandomLengthString(8)));
                break;
            case 1:
                if (!Nodes.empty()) {
                    // The parent is picked among all nodes so far, roots and children alike, so
                    // the tree can nest deeply.
                    TUniversalObject* Parent = Nodes[In.ConsumeIntegralInRange<size_t>(0, Nodes.size() - 1)];
                    Nodes.push_back(Parent->GetChildList().Add(In.ConsumeIntegral<int32_t>(), 0,
                                                               In.ConsumeIntegralInRange(0, 5), "n"));
                }
                break;
            default:
                if (!Nodes.empty()) {
                    TUniversalObject* Node = Nodes[In.ConsumeIntegralInRange<size_t>(0, Nodes.size() - 1)];
                    // Ids 1 to 200 may be hit repeatedly, so one id can receive values of
                    // different kinds in turn. The long-int and boolean setters take the value
                    // first, while the double setter takes the id first.
                    const int32_t Id = In.ConsumeIntegralInRange(1, 200);
                    switch (In.ConsumeIntegralInRange(0, 3)) {
                        case 0:
                            Node->SetShortLongInt(In.ConsumeIntegral<int32_t>(), Id);
                            break;
                        case 1:
                            Node->SetShortDouble(Id, In.ConsumeFloatingPoint<double>());
                            break;
                        case 2:
                            Node->SetShortBoolean(In.ConsumeBool(), Id);
                            break;
                        default:
                            Node->SetShortText(In.ConsumeRandomLengthString(40), Id);
                    }
                }
        }
    }
}

// The result is added into a volatile variable, so no call can be dropped as unused.
void ReadCase(const TLastfallParameter& Case) {
    volatile double Sink = 0;
    Sink = Sink + Case.GetTotalMomentDesign() + Case.GetTotalMomentK() + Case.GetTotalWeight() +
           Case.GetPsiWind() + Case.GetPsiTemperature() + Case.GetPanelKind() + Case.GetCarrierPanelKind() +
           Case.GetEdgeDistanceCalcLeft() + Case.GetEdgeDistanceCalcTop() + Case.GetUtilisation();
    Sink = Sink + static_cast<double>(Case.GetMessageList().size()) +
           static_cast<double>(Case.GetPositionText([](int32_t Id) { return std::to_string(Id); }).size());
    for (int32_t Index = 0; Index < Case.GetSchnittkraftCount(); ++Index)
        Sink = Sink + Case.GetSchnittkraft(Index).GetF();
}

// Reads geometry, loads, materials, the project creator, the four part lists of the design and
// every case of the four load-case sections.
void ReadDocument(const TRuntimeparameter& Doc) {
    volatile double Sink = 0;
    const TGeometrieParameter& G = Doc.Geometrie();
    Sink = Sink + G.GetPlattenJeUK() + G.GetHalterabstaendeJeUK() + G.GetLeverRatioW1() +
           G.GetLeverRatioW2() + G.GetLeverRatioG2() + G.GetBrH() + G.GetLeibungDicke() +
           G.IsLagerungUngleichmaessig();
    const TBelastungsParameter& B = Doc.Belastung();
    Sink = Sink + B.GetWindlastzone() + static_cast<int32_t>(B.GetFassadenbereich()) +
           static_cast<int32_t>(B.GetGelaendekategorie()) + B.GetWinddruck() + B.IsWindManuell();
    Sink = Sink + Doc.Materials().GetBetonWuerfelfestigkeit() + Doc.Bemessung().IsEinzelduebel() +
           static_cast<double>(Doc.Project().GetErsteller().size());
    const TBemessungsParameter& M = Doc.Bemessung();
    Sink = Sink + M.GetWandhalterlist().GetCount() + M.GetUKlist().GetCount() +
           M.GetSchienenlist().GetCount() + M.GetBekleidunglist().GetCount();
    for (const TLastfaelleParameter* Section :
         {&Doc.Lastfaelle(), &Doc.LastfaelleHS(), &Doc.LastfaelleBekleidung(), &Doc.LastfaelleAgraffe()})
        for (int32_t Index = 0; Index < Section->GetCount(); ++Index) ReadCase(Section->GetItem(Index));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    // Store errors stay out of message mode for the whole run.
    const TScopedStoreErrorPolicy Policy({.MessageMode = false});
    FuzzedDataProvider In(Data, Size);
    TUniversalList Tree;
    BuildTree(In, Tree);
    TMemoryStream Stream;
    // A tree that cannot be written is skipped, since there is nothing to load.
    if (!Tree.SaveToStream(Stream)) return 0;

    TRuntimeparameter Doc;
    // A load that answers false or throws a std::exception ends the run before anything is read.
    try {
        if (!Doc.LoadFromStream(Stream)) return 0;
    } catch (const std::exception&) {
        return 0;
    }
    ReadDocument(Doc);
    // After the first read, a new case with one section force is added, defaults are set inside
    // BeginUpdate/EndUpdate, and everything is read again, so a document built from damaged data
    // is also changed and saved.
    Doc.LastfaelleHS().Add().AddSchnittkraft().SetN(1.0);
    Doc.BeginUpdate();
    Doc.SetDefaults();
    Doc.EndUpdate();
    ReadDocument(Doc);
    TMemoryStream Again;
    // The save result is ignored; the run only needs to finish without a crash.
    Doc.SaveToStream(Again);
    return 0;
}
