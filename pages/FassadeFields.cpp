// The number fields of the facade page.
#include "pages/Form_Fassade.h"

namespace zeth {

namespace {

using G = TGeometrieParameter;
using B = TBelastungsParameter;

// Each entry reads as MakeField(edit name, decimals, min, max, section, getter, setter) wrapped by
// WithActions(highlight tag, enter actions, store actions, click tag, panel). Every row's
// highlight tag equals its click tag except the UK length row, so clicking a drawing object
// focuses the field whose entry highlights it; 0 means neither.
TFieldTable MakeTable() {
    // Geo and Bel are member pointers to section accessors that BindAccessors calls on the given
    // document at read and write time, so the rows hold no document and one table serves any
    // document.
    constexpr auto Geo = &TRuntimeparameter::Geometrie;
    constexpr auto Bel = &TRuntimeparameter::Belastung;
    // Post is the store action of every geometry row; the two gap rows also run it on enter, and
    // so do the four angle rows, which store with Errors instead.
    constexpr uint32_t Post = faPostRefresh;
    // The UK length row highlights -1, which clears the drawing's highlight, and has click tag 0,
    // so no drawing tag leads to it.
    constexpr uint32_t Errors = faShowInputErrors;
    // Entering a wind field makes the wind values manual; a, b_1, b_2, c_q and the gaps redraw.
    return {
        WithActions(MakeField("JvValidateEditWindsog", 2, 0, 5, Bel, &B::GetWindsog, &B::SetWindsog), 0,
                    faSetWindManuell, Errors, 0, PanelBelastung),
        WithActions(MakeField("JvValidateEditWinddruck", 2, 0, 5, Bel, &B::GetWinddruck, &B::SetWinddruck), 0,
                    faSetWindManuell, Errors, 0, PanelBelastung),
        WithActions(MakeField("jvvalidateeditCLinks", 0, 0, 2000, Geo, &G::GetCLinks, &G::SetCLinks), 7, 0,
                    Post, 7, PanelGeometrie),
        WithActions(MakeField("JvValidateEditCRechts", 0, 0, 2000, Geo, &G::GetCRechts, &G::SetCRechts), 9, 0,
                    Post, 9, PanelGeometrie),
        WithActions(MakeField("JvValidateEditcOben", 0, 0, 2000, Geo, &G::GetCOben, &G::SetCOben), 10, 0,
                    Post, 10, PanelGeometrie),
        WithActions(MakeField("JvValidateEditCUnten", 0, 0, 2000, Geo, &G::GetCUnten, &G::SetCUnten), 8, 0,
                    Post, 8, PanelGeometrie),
        WithActions(MakeField("JvValidateEditBreiteBekleidung", 0, 10, 3000, Geo, &G::GetBreiteBekleidung,
                              &G::SetBreiteBekleidung),
                    40, 0, faRecomputeAL | faShowLeibungDicke | Post | faRecomputeWind, 40, PanelBekleidung),
        WithActions(MakeField("JvValidateEditHoeheBekleidung", 0, 10, 3000, Geo, &G::GetHoeheBekleidung,
                              &G::SetHoeheBekleidung),
                    41, 0, faRecomputeAH | Post | faRecomputeWind, 41, PanelBekleidung),
        WithActions(MakeField("JvValidateEditDickeBekleidung", 0, 20, 70, Geo, &G::GetDickeBekleidung,
                              &G::SetDickeBekleidung),
                    0, 0, Post, 0, PanelBekleidung),
        WithActions(MakeField("jvvalidateeditarL", 0, 10, 3000, Geo, &G::GetArL, &G::SetArL), 35, 0,
                    faRecomputeAL | Post, 35, PanelBekleidung),
        WithActions(MakeField("jvvalidateeditarH", 0, 10, 3000, Geo, &G::GetArH, &G::SetArH), 36, 0,
                    faRecomputeAH | Post, 36, PanelBekleidung),
        WithActions(MakeField("JvValidateEditSpalt", 0, 0, 6, Geo, &G::GetSpalt, &G::SetSpalt), 0, Post, Post,
                    0, PanelBekleidung),
        WithActions(MakeField("JvValidateEditLeibungTiefe", 0, 0, 3000, Geo, &G::GetLeibungTiefe,
                              &G::SetLeibungTiefe),
                    0, 0, Post, 0, PanelLeibung),
        WithActions(
            MakeField("JvValidateEditLeibungDicke", 0, 20, 70, Geo, &G::GetLeibungDicke, &G::SetLeibungDicke),
            0, 0, Post, 0, PanelLeibung),
        WithActions(
            MakeField("JvValidateEditSpaltLeibung", 0, 0, 5, Geo, &G::GetSpaltLeibung, &G::SetSpaltLeibung),
            0, Post, Post, 0, PanelLeibung),
        WithActions(MakeField("JvValidateEditWinkelA", 0, 40, 100, Geo, &G::GetWinkelA, &G::SetWinkelA), 0,
                    Post, Errors, 0, PanelLeibung),
        WithActions(MakeField("JvValidateEditWinkelB1", 0, 25, 200, Geo, &G::GetWinkelB1, &G::SetWinkelB1), 0,
                    Post, Errors, 0, PanelLeibung),
        WithActions(MakeField("JvValidateEditWinkelB2", 0, 40, 200, Geo, &G::GetWinkelB2, &G::SetWinkelB2), 0,
                    Post, Errors, 0, PanelLeibung),
        WithActions(MakeField("JvValidateEditWinkelCq", 2, 0.1, 2.5, Geo, &G::GetWinkelCq, &G::SetWinkelCq),
                    0, Post, Errors, 0, PanelLeibung),
        WithActions(MakeField("JvValidateEditAbstandX", 0, 100, 2000, Geo, &G::GetAbstandX, &G::SetAbstandX),
                    33, 0, Post, 33, PanelWandhalter),
        WithActions(MakeField("JvValidateEditAbstandY", 0, 100, 2000, Geo, &G::GetAbstandY, &G::SetAbstandY),
                    34, 0, Post, 34, PanelWandhalter),
        WithActions(MakeField("JvValidateEditLaengeUK", 0, 500, 10000, Geo, &G::GetLaengeUK, &G::SetLaengeUK),
                    -1, 0, Post, 0, PanelUK),
    };
}

}  // namespace

// The table is built on the first call and lives until the program ends, which a TFieldBinder
// needs because it keeps the table by reference; C++ initialises the local static exactly once,
// even with concurrent first calls.
const TFieldTable& FassadeFieldTable() {
    static const TFieldTable Table = MakeTable();
    return Table;
}

}  // namespace zeth
