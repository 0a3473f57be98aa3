// The chapter "Actions": the characteristic loads on the mother, lintel and reveal panels, derived
// from the project's geometry, cladding and wind, and the lever ratios of the reveal angle. Nothing
// here is read from load cases; the chapter only appears when the document holds panel or
// undercut-anchor load cases.
#include <cmath>

#include "platform/Rounding.h"
#include "project/PartCatalogs.h"
#include "reports/ReportChapterHelpers.h"

namespace zeth {

using namespace report;

namespace {

// Writes the chapter's rows into two pipes, headings into Groups and value rows into Rows, each
// row tied to its heading by GroupKey.
class TRevealChapter {
  public:
    TRevealChapter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content)
        : Doc(Doc),
          Context(Context),
          Groups(Content.Pipes.ppJITPipeKraftHSMasterKeys),
          Rows(Content.Pipes.ppJITPipeKraftHSNachweise),
          g(Doc.Geometrie()) {}

    // Loads form group 1; lever ratios, when present, form group 2 because each part increments
    // GroupKey before its heading.
    void Build() {
        AddRevealLoadRows();
        AddLeverRatioRows();
    }

  private:
    // A result row and, by the two switches, its numbers; every call writes, zero or not.
    void AddRevealRow(const std::string& Symbol, const std::string& Formula, const std::string& Numbers,
                      const char* ValueFormat, double Value, int32_t Comment, bool Inline, bool SecondRow) {
        AddProofLine(Symbol, Formula, Numbers, ValueFormat, Value, Context.Text(Comment),
                     ProofLayout(Inline, SecondRow), Rows.Rows, 0, GroupKey);
    }

    // The numbers as printed show the density divided by 1000 in kg/dm³ beside g = 9.81; the
    // caller computes the value itself separately.
    std::string WeightNumbers(int32_t A, int32_t B, int32_t Thickness) const {
        return ReportFormat(R"(%d mm * %d mm * %d mm * %.2f kg/dm\\{3|} * %.2f m/s\\{2|})",
                            {A, B, Thickness, ProjectCladding(Doc).GetDensity() / 1000.0, 9.81});
    }

    static std::string WindNumbers(int32_t A, int32_t B, double Wind) {
        return ReportFormat(R"(%d mm * %d mm * %.2f kN/m\\{2|})", {A, B, Wind});
    }

    // The restraint force from a temperature difference of 35 K over the free length
    // 0.5 × Length − b_r = 0.3 × Length, with c_q in MN/m and α_T 0.01 mm/(m·K); kN.
    void AddRestraintRow(const char* Symbol, const char* FormulaFormat, int32_t Length, int32_t Comment) {
        // For c_q 2 MN/m and Length 1000 mm: 2 × 0.01 × 35 × 0.3 × 1000 / 1000 = 0.21 kN, printed
        // with a free length of 300 mm; the formula text receives 0.5 for its factor.
        const double cq = g.GetWinkelCq();
        AddRevealRow(Symbol, ReportFormat(FormulaFormat, {0.5}),
                     ReportFormat("%.2f MN/m * %d mm * %.2f mm/mK * %d K", {cq, Round(0.3 * Length), 0.01, 35}),
                     "%.2f kN", cq * 0.01 * 35 * 0.3 * Length / 1000, Comment, false, true);
    }

    void AddRevealLoadRows() {
        ++GroupKey;
        AddHeadingRow(Groups, Context.Text(3024), GroupKey);
        const int32_t L = g.GetBreiteBekleidung(), H = g.GetHoeheBekleidung(), d = g.GetDickeBekleidung();
        const int32_t BL = g.GetLeibungTiefe(), tL = g.GetLeibungDicke();
        const double ws = Doc.Belastung().GetWindsog(), wd = Doc.Belastung().GetWinddruck();
        // Wind pressure rows appear only with a gap greater than 0; suction rows are always
        // written.
        const bool Pressure = g.GetSpalt() > 0;
        // Weight density of the cladding, kN per m² and mm of thickness.
        const double rg = ProjectCladding(Doc).GetDensity() * 9.81 / 1000000;
        // Areas in m², converted to double before the integer sizes multiply: mother L×H, lintel
        // L×B_L, reveal H×B_L.
        const double AMP = L * 0.001 * 0.001 * H, ASP = L * 0.000001 * BL, ALP = H * 0.000001 * BL;

        AddRevealRow(R"(G\\{|MP,K})", R"(L*H*d*\#r*g)", WeightNumbers(L, H, d), "%.2f kN", d * rg * AMP, 7034, false,
                     true);
        AddRevealRow(R"(W\\{|s,MP})", R"(L*H*w\\{|s})", WindNumbers(L, H, ws), "%.2f kN", ws * AMP, 23052, false, true);
        if (Pressure)
            AddRevealRow(R"(W\\{|d,MP})", R"(L*H*w\\{|d})", WindNumbers(L, H, wd), "%.2f kN", wd * AMP, 23053, false,
                         true);
        // Lintel panels use the reveal thickness tL, not d, and add a restraint row over the width
        // L.
        if (g.HasSturzPlatte()) {
            AddRevealRow(R"(G\\{|SP,K})", R"(L*B\\{|L}*d*\#r*g)", WeightNumbers(L, BL, tL), "%.2f kN", tL * rg * ASP,
                         7038, false, true);
            AddRevealRow(R"(W\\{|s,SP})", R"(L*B\\{|L}*w\\{|s})", WindNumbers(L, BL, ws), "%.2f kN", ws * ASP, 23049,
                         false, true);
            if (Pressure)
                AddRevealRow(R"(W\\{|d,SP})", R"(L*B\\{|L}*w\\{|d})", WindNumbers(L, BL, wd), "%.2f kN", wd * ASP, 23054,
                             false, true);
            AddRestraintRow(R"(V\\{T,SP})", R"(c\\{q}*(%.1f*L-b\\{rL})*\#a\\{T}*\#DT)", L, 20010);
        }
        // Left, right or both reveals give the same rows once, with the restraint taken over the
        // height H.
        if (g.HasLeibungLinks() || g.HasLeibungRechts()) {
            AddRevealRow(R"(G\\{|LP,k})", R"(H*B\\{|L}*d*\#r*g)", WeightNumbers(H, BL, tL), "%.2f kN", tL * rg * ALP,
                         7037, false, true);
            AddRevealRow(R"(W\\{|s,LP})", R"(H*B\\{|L}*w\\{|s})", WindNumbers(H, BL, ws), "%.2f kN", ws * ALP, 23048,
                         false, true);
            if (Pressure)
                AddRevealRow(R"(W\\{|d,LP})", R"(H*B\\{|L}*w\\{|d})", WindNumbers(H, BL, wd), "%.2f kN", wd * ALP, 23055,
                             false, true);
            AddRestraintRow(R"(V\\{T,LP})", R"(c\\{q}*(%.1f*H-b\\{rH})*\#a\\{T}*\#DT)", H, 20011);
        }
    }

    void AddLeverRatioRows() {
        // Without reveal or lintel no second group is written.
        if (!g.HasLeibungOderSturz()) return;
        ++GroupKey;
        AddHeadingRow(Groups, Context.Text(8052), GroupKey);
        const double BL = g.GetLeibungTiefe(), b2 = g.GetWinkelB2(), sL = g.GetSpaltLeibung(), a = g.GetWinkelA();
        const double H = g.GetHoeheBekleidung();
        // The printed denominator 0.6 × H stands for H − 2·b_rH with b_rH = 0.2 × H, matching the
        // restraint rows' 0.3 × Length; the ratio itself comes from the geometry.
        if (g.HasLeibungLinks() || g.HasLeibungRechts())
            AddRevealRow(R"(h\\{G2})", R"((B\\{L}/2-b\\{2}) / (H-2*b\\{rH}))",
                         ReportFormat("%.0f / %.0f", {BL / 2 - b2, 0.6 * H}), "%.2f", g.GetLeverRatioG2(), 8055, true,
                         false);
        AddRevealRow(R"(h\\{W1})", R"((B\\{L}/2) / (5*(b\\{2}+s\\{L})/6))",
                     ReportFormat("%.0f / %.0f", {BL / 2, 5 * (b2 + sL) / 6}), "%.2f", g.GetLeverRatioW1(), 8056, true,
                     false);
        // The two integer sizes are summed as int64_t so the sum prints with %d.
        AddRevealRow(R"(h\\{W2})", R"(((b\\{2}+s\\{L}) / (5*a/12))",
                     ReportFormat("%d / %.0f", {int64_t{g.GetWinkelB2()} + g.GetSpaltLeibung(), a * 5 / 12}), "%.2f",
                     g.GetLeverRatioW2(), 8057, true, false);
    }

    const TRuntimeparameter& Doc;
    const TReportContext& Context;
    // Bound to the pipes in Content; the chapter only appends, while BuildRevealChapter clears and
    // publishes them.
    TJITPipe& Groups;
    TJITPipe& Rows;
    const TGeometrieParameter& g;
    // Key of the current heading; starts at 0 so the first heading gets 1.
    int32_t GroupKey = 0;
};

}  // namespace

// Clears and publishes both pipes whether or not the chapter is shown, so a hidden chapter leaves
// them empty.
void BuildRevealChapter(const TRuntimeparameter& Doc, const TReportContext& Context,
                        TReportContent& Content) {
    TJITPipe& Groups = Content.Pipes.ppJITPipeKraftHSMasterKeys;
    TJITPipe& Rows = Content.Pipes.ppJITPipeKraftHSNachweise;
    Groups.Clear();
    Rows.Clear();
    // Shown when LastfaelleHS and LastfaelleBekleidung together hold at least one case; their
    // contents are not read.
    if (Doc.LastfaelleHS().GetCount() + Doc.LastfaelleBekleidung().GetCount() < 1) {
        Content.Visible.SubErgKraftHS_Main = false;
    } else {
        Content.Visible.SubErgKraftHS_Main = true;
        Content.Labels.ppLabelKraftHS = Context.Text(5079);
        TRevealChapter(Doc, Context, Content).Build();
    }
    Groups.Publish();
    Rows.Publish();
}

}  // namespace zeth
