// The chapter on the cladding panels: the design values, then per panel load case the bending of
// the mother panel, corner breaking at the anchors or the reveal and lintel panels as cantilevers
// and beams, each ending with the bending stress and its utilisation. Also the formulas of the
// anchor forces at a position, which the undercut-anchor chapter shares.
#include <algorithm>
#include <cmath>

#include "project/PartCatalogs.h"
#include "reports/ReportChapterHelpers.h"

namespace zeth {

using namespace report;

namespace {

// "according to <approval of the panel checks>, Annex <n>".
std::string PanelReference(const TReportContext& Context, const std::string& Annex) {
    return AnnexReference(Context, Annex, 31);
}

class TPanelChapter : public TResultChapterRows {
  public:
    TPanelChapter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content)
        : TResultChapterRows(Doc, Context, Content, &TReportPipes::ppJITPipeErgFassadeMasterKeys,
                             &TReportPipes::ppJITPipeErgFassadeDetail,
                             &TReportPipes::ppJITPipeErgFassadeNachweise),
          g(Doc.Geometrie()),
          Cladding(ProjectCladding(Doc)) {}

    // Clears the rows, then walks the panel load cases in order. Before the first case it writes
    // the design-value group. Each case gets a master heading. A case with errors sends its
    // messages to the chapter memo and marks the chapter as failed. Passing cases before any
    // failure get a detail row with their position's derivation and the stress and utilisation
    // lines. The verdict and the publication of the rows come last.
    void Build() {
        ClearRows();
        Visible.SubErgFassadeLang = true;
        TMemoLines& ChapterMemo = Memos.ppMemoErgFassadeSummary;
        ChapterMemo.Clear();
        bool Failed = false;
        double MaxUtilisation = 0.0;
        // ws is read here before the loop, because BuildPanelDesignValues and every position
        // method read this member.
        ws = Doc.Belastung().GetWindsog();
        const TLastfaelleParameter& Cases = Doc.LastfaelleBekleidung();
        for (int32_t i = 0; i < Cases.GetCount(); ++i) {
            const TLastfallParameter& Case = Cases.GetItem(i);
            // MasterKey is 0 only before the first case, so the design values are written once,
            // with that case's bending strength. They take master key 1, and the first case
            // heading then gets 2.
            if (MasterKey == 0) BuildPanelDesignValues(Case);
            ++MasterKey;
            AddHeadingRow(Masters, PositionText(Context, Case), MasterKey);
            // Once a case fails, each later case still gets its master heading but no detail or
            // proof rows. Every later failing case also adds its messages to the memo.
            if (Case.GetHasErrors()) {
                Failed = true;
                Visible.SubErgFassadeLang = false;
                AddCaseMessages(ChapterMemo, PositionText(Context, Case), Case);
                ClearRows();
            }
            if (Failed) continue;
            // The utilisation is in percent (it is formatted with "%%"), which is why the verdict
            // compares the largest value against 100.
            MaxUtilisation = std::max(MaxUtilisation, Case.GetUtilisation());
            AddHeadingRow(Details, "", DetailKey, MasterKey);
            // Positions outside 12 to 22 get only the stress and utilisation lines below.
            const int32_t p = Case.GetPosition();
            if (p == 12)
                AddMotherPanelBending(Case);
            else if (p >= 13 && p <= 18)
                AddCornerBreaking(Case);
            else if (p >= 19 && p <= 22)
                AddRevealPanel(Case, p);
            // The stress shown is the case's stored value and is not recomputed from the
            // substituted moment and thickness. For example, 6 × 500 N / (30 mm)² reads as 3.33.
            AddPanelProofLine(R"(\#s\\{|Sd})", R"(6m\\{|Sd}/d\\{2|})",
                              ReportFormat(R"(6 * %.0f N / (%d mm)\\{2|})",
                                           {Case.GetDesignMoment() * 1000, Case.GetPanelThickness()}),
                              plInline, Context.Text(2045), Case.GetBendingStress(), R"(%.2f N/mm\\{2|})");
            AddPanelProofLine(
                R"(\#b)", R"(\#s\\{|Sd}/\#s\\{|Rd})",
                ReportFormat("%.2f / %.2f", {Case.GetBendingStress(), Case.GetBendingStrength()}), plInline,
                Context.Text(1052), Case.GetUtilisation(), "%.2f %%");
            // DetailKey moves on once per passing case, so the next case's proof rows hang under
            // its own detail row.
            ++DetailKey;
        }
        // The verdict fails on any case error or on a utilisation above 100. It is also told
        // whether any master rows were written.
        AddVerdict(Context, Memos, ChapterMemo, Failed || MaxUtilisation > 100.0, !Masters.Rows.empty(), 5069,
                   5068, 5067);
        PublishRows();
    }

  private:
    // A proof row under the current detail row; a zero value writes nothing.
    void AddPanelProofLine(const std::string& Symbol, const std::string& Formula, const std::string& Substituted,
                           int32_t Layout, const std::string& Comment, double Value, const char* ValueFormat) {
        // The 1e-12 tolerance also treats tiny floating residues as zero, so such a line is
        // dropped, not printed as 0.
        if (std::fabs(Value) <= 1e-12) return;
        AddProofLine(Symbol, Formula, Substituted, ValueFormat, Value, Comment, Layout, Proofs.Rows, 0, DetailKey);
    }

    // The group of the design values, ahead of the first case; the resistance is that of Case.
    void BuildPanelDesignValues(const TLastfallParameter& Case) {
        ++MasterKey;
        AddHeadingRow(Masters, Context.Text(2071), MasterKey);
        const double Density = Cladding.GetDensity();
        // The group of loads on the reveal cladding appears only when a reveal or lintel panel
        // exists. Otherwise gK keeps its 0.
        if (g.HasLeibungLinks() || g.HasLeibungRechts() || g.HasSturzPlatte()) {
            AddHeadingRow(Details, Context.Text(2091), DetailKey, MasterKey);
            const int32_t dL = g.GetLeibungDicke();
            // Density is in kg/m³ (it is printed divided by 1000 as kg/dm³). For example, 30 mm ×
            // 0.001 × 2400 × 9.81 gives gK ≈ 706 N/m², and the next line gives gd ≈ 953 N/m².
            gK = dL * 0.001 * Density * 9.81;
            AddPanelProofLine(
                R"(g\\{|K})", R"(d\\{|L}*\#r*g)",
                ReportFormat(R"(%d mm * %.2f kg/dm\\{3|} * %.2f m/s\\{2|})", {dL, Density / 1000, 9.81}),
                plSeparate, Context.Text(18009), gK, R"(%.0f N/m\\{2|})");
            AddPanelProofLine(R"(g\\{|d})", R"(g\\{|K}*\#g\\{|G})",
                              ReportFormat(R"(%.0f N/m\\{2|} * %.2f)", {gK, 1.35}), plInline,
                              Context.Text(18007), gK * 1.35, R"(%.0f N/m\\{2|})");
            // ws is in kN/m² and is turned into N/m² here. For example, 0.8 × 1000 × 1.5 = 1200.
            AddPanelProofLine(R"(q\\{|d})", R"(w\\{|s}*\#g\\{|Q})",
                              ReportFormat(R"(%.2f kN/m\\{2|} * %.2f)", {ws, 1.5}), plInline,
                              Context.Text(18008), ws * 1000 * 1.5, R"(%.0f N/m\\{2|})");
            ++DetailKey;
        }
        AddHeadingRow(Details, Context.Text(2047), DetailKey, MasterKey);
        // The resistance value is the case's stored strength. Only the substituted text is built
        // from the cladding's characteristic strength and factor.
        AddPanelProofLine(
            R"(\#s\\{|Rd})", R"(\#s\\{|Rk}/\#g\\{|M})",
            ReportFormat(R"(%.2f N/mm\\{2|} / %.2f)", {Cladding.GetSigmaRk(), Cladding.GetGammaM()}),
            plInline, Context.Text(2047) + " " + PanelReference(Context, "5"), Case.GetBendingStrength(),
            R"(%.2f N/mm\\{2|})");
        ++DetailKey;
    }

    // Position 12: bending of the mother panel from wind, restraint and the reveal panels.
    void AddMotherPanelBending(const TLastfallParameter& Case) {
        const int32_t L = g.GetBreiteBekleidung(), H = g.GetHoeheBekleidung(), d = g.GetDickeBekleidung();
        const int32_t BL = g.GetLeibungTiefe();
        // Sums of stored lengths in 64 bits, so damaged values cannot overflow.
        const int64_t BLd = int64_t{BL} + d;
        const bool NonUniform = g.IsLagerungUngleichmaessig();
        const double Density = Cladding.GetDensity();
        // The aspect ratio drives α3 and α4. For example, H = 1500 and L = 1000 give HL = 1.5, so
        // α3 = 0.035 × 1.5 + 0.67 = 0.7225 with uniform support and 0.7375 without it.
        const double HL = Quotient(H, L);
        // α1 is worked back from the stored wind moment by dividing by ws and by L and H in
        // metres, so that the printed product α1·ws·L·H reproduces the stored value.
        const double Alpha1 = Quotient(Quotient(Quotient(Case.GetWMotherPanel(), ws), L * 0.001), H * 0.001);
        // α2 is worked back in the same way against the fixed 0.1 kN. A restraint force of 0.05
        // gives α2 = 0.5, printed as 0.500 × 0.1 kN.
        const double Alpha2 = Case.GetRestraintForce() / 0.1;
        const double Alpha3 = (NonUniform ? 0.045 : 0.035) * HL + 0.67;
        // With HL = 1.5, uniform support gives 0.3 × 1.5^1.5 + 1.2 ≈ 1.751, and non-uniform
        // support gives 0.5 × 1.5 + 1.7 = 2.45.
        const double Alpha4 = NonUniform ? 0.5 * HL + 1.7 : 0.3 * std::pow(HL, 1.5) + 1.2;
        // n counts the reveal sides present, from 0 to 2. It appears only in the printed formulas.
        const int32_t n = (g.HasLeibungLinks() ? 1 : 0) + (g.HasLeibungRechts() ? 1 : 0);
        // The stored values are in kN and are multiplied by 1000 for printing. The lintel's wind
        // is included only in the wind sum, and the weight sum holds the two reveal panels.
        const double RevealWind = (Case.GetWRevealPanelLeft() + Case.GetWRevealPanelRight() + Case.GetWLintelPanel()) * 1000;
        const double RevealWeight = (Case.GetGRevealPanelLeft() + Case.GetGRevealPanelRight()) * 1000;
        const double Restraint = Case.GetRestraintForce() * 1000;

        AddPanelProofLine(R"(m\\{|Sk,w})", R"(\#a\\{|1}*w\\{|s}*L*H)",
                          ReportFormat(R"(%.3f * %.2f kN/m\\{2|} * %d mm * %d mm)", {Alpha1, ws, L, H}),
                          plSeparate, PanelReference(Context, "14 (5a)"), Case.GetWMotherPanel() * 1000,
                          "%.0f N");
        AddPanelProofLine(R"(m\\{|Sk,Zw})", R"(\#a\\{|2}*F\\{|Sk,Zw})",
                          ReportFormat("%.3f * %.1f kN", {Alpha2, 0.1}), plInline,
                          PanelReference(Context, "14 (6)"), Restraint, "%.0f N");
        // The reveal panels weigh with their own thickness d_L; their lever B_L + d reaches to the
        // mother panel's middle plane.
        AddPanelProofLine(
            R"(m\\{|Sk,gL})", ReportFormat(R"(n*\#a\\{|3}*\#r*g*B\\{|L}*d\\{|L}*(B\\{|L}+d)/%.1f)", {1.2}),
            ReportFormat(R"(%d * %.3f * %.2f kg/dm\\{3|} * %.2f m/s\\{2|} * %d mm * %d mm * %d mm / %.1f)",
                         {n, Alpha3, Density / 1000, 9.81, BL, g.GetLeibungDicke(), BLd, 1.2}),
            plSeparate, PanelReference(Context, "15 (7a)"), RevealWeight, "%.0f N");
        if (g.HasSturzPlatte()) {
            // The lintel panel adds one more wind share. With n = 2, ws = 0.8 and gK = 706, w = 3
            // × 800 + 1.4 × 706 ≈ 3388 N/m².
            const int32_t k = n + 1;
            const double w = k * 1000 * ws + 1.4 * gK;
            AddPanelProofLine(
                "w", ReportFormat(R"(n*w\\{|s}+%.1f*g\\{|K})", {1.4}),
                ReportFormat(R"(%d * %.0f N/m\\{2|} + %.1f * %.0f N/m\\{2|})", {k, ws * 1000, 1.4, gK}),
                plSeparate, Context.Text(23050), w, R"(%.0f N/m\\{2|})");
            AddPanelProofLine(
                R"(m\\{|Sk,wL})", R"(\#a\\{|4}*w*B\\{|L}*(B\\{|L}+d)/2)",
                ReportFormat(R"(%.3f * %.0f N/m\\{2|} * %d mm * %d mm / 2)", {Alpha4, w, BL, BLd}),
                plSeparate, PanelReference(Context, "15 (8a)"), RevealWind, "%.0f N");
        } else {
            AddPanelProofLine(R"(m\\{|Sk,wL})", R"(n*\#a\\{|4a}*ws*B\\{|L}*(B\\{|L}+d)/2)",
                              ReportFormat(R"(%d * %.3f * %.0f N/m\\{2|} * %d mm * %d mm / 2)",
                                           {n, Alpha4, ws * 1000, BL, BLd}),
                              plSeparate, PanelReference(Context, "15 (8a)"), RevealWind, "%.0f N");
        }
        // Wind parts take 1.5 and weight and restraint take 1.35. The result printed is the case's
        // stored design moment.
        AddPanelProofLine(
            R"(m\\{|Sd})", R"((m\\{|Sk,w}+m\\{|Sk,wL})*\#g\\{|F}+(m\\{|Sk,gL}+m\\{|Sk,Zw})*\#g\\{|G})",
            ReportFormat("(%.0f N + %.0f N) * %.2f + (%.0f N + %.0f N) * %.2f",
                         {Case.GetWMotherPanel() * 1000, RevealWind, 1.5, RevealWeight, Restraint, 1.35}),
            plSeparate, Context.Text(13014), Case.GetDesignMoment() * 1000, "%.0f N");
    }

    // Positions 13 to 18: the anchor forces and the moment of corner breaking.
    void AddCornerBreaking(const TLastfallParameter& Case) {
        // These are the same formula texts that the undercut-anchor chapter uses for this
        // position.
        const TAnchorForceFormulas f = BuildAnchorForceFormulas(Doc, Case);
        const TSchnittkraftparameter& Forces = SectionForce(Case, 0);
        const double N = Forces.GetN(), Vy = Forces.GetVy(), Vz = Forces.GetVz(), F = Forces.GetF();
        AddPanelProofLine(R"(N\\{|Sd})", f.NFormula, f.NSubstituted, f.NLayout, Context.Text(14003), N,
                          "%.2f kN");
        AddPanelProofLine(R"(V\\{y|Sd})", f.VyFormula, f.VySubstituted, f.VyLayout, Context.Text(17004), Vy,
                          "%.2f kN");
        AddPanelProofLine(R"(V\\{z|Sd})", f.VzFormula, f.VzSubstituted, f.VzLayout, Context.Text(17003), Vz,
                          "%.2f kN");
        std::string Formula, Substituted;
        // Positions 6 and 18 set no Vy formula, so their resultant is written from N and Vz only.
        if (!f.VyFormula.empty()) {
            Formula = ReportFormat(R"((N\\{2|Sd}+V\\{y 2|Sd}+V\\{z 2|Sd})\\{%.1f|})", {0.5});
            Substituted = ReportFormat(R"((%.0f\\{2|} + %.0f\\{2|} + %.0f\\{2|})\\{%.1f|} N)",
                                       {N * 1000, Vy * 1000, Vz * 1000, 0.5});
        } else {
            Formula = ReportFormat(R"((N\\{2|Sd}+V\\{z 2|Sd})\\{%.1f|})", {0.5});
            Substituted = ReportFormat(R"((%.0f\\{2|} + %.0f\\{2|})\\{%.1f|} N)", {N * 1000, Vz * 1000, 0.5});
        }
        // The printed force is the stored F. For example, N = 1.2 and Vz = 0.5 kN would appear as
        // (1200² + 500²)^0.5 N, that is 1300 N.
        AddPanelProofLine(R"(F\\{|Sd})", Formula, Substituted, plSeparate, Context.Text(2045), F * 1000,
                          "%.0f N");
        // A lintel panel takes the edge distance along L, and every other panel kind takes the one
        // along H.
        const double b = Case.GetPanelKind() == PanelSturzplatte ? g.GetBrL() : g.GetBrH();
        // α5 falls by 0.0015 per millimetre of edge distance and stops at 0.2 from b = 250 mm. For
        // example, b = 100 gives 0.425.
        const double Alpha5 = std::max(0.575 - b * 1.5 / 1000, 0.2);
        AddPanelProofLine(R"(m\\{|Sd})", R"(\#a\\{|5}*F\\{|Sd})",
                          ReportFormat("%.3f * %.0f N", {Alpha5, F * 1000}), plInline, Context.Text(13014),
                          Case.GetDesignMoment() * 1000, "%.0f N");
    }

    // Positions 19 to 22: reveal and lintel panels as cantilevers and beams.
    void AddRevealPanel(const TLastfallParameter& Case, int32_t Position) {
        const int32_t L = g.GetBreiteBekleidung(), H = g.GetHoeheBekleidung();
        const int32_t BL = g.GetLeibungTiefe(), b2 = g.GetWinkelB2();
        // q_d = 1.5 w_s and 1.4 g_d = 1.4 × 1.35 g_K, both N/m².
        const double qd = 1500 * ws, LintelLoad = 1500 * ws + 1.89 * gK;
        std::string Formula, Substituted;
        // Positions 19 and 20 are cantilevers over B_L − b2 with the load divided by 2. Position
        // 21, and the default that the dispatch only reaches with 22, are beams over the span
        // minus two edge distances with the load divided by 8.
        switch (Position) {
            // The cantilever at 19 carries only the factored weight 1.35·gK.
            case 19:
                Formula = R"(g\\{|d}*(B\\{|L}-b\\{|2})\\{2|}/2)";
                Substituted = ReportFormat(R"(%.0f N/m\\{2|} * (%d mm - %d mm)\\{2|} / 2)", {1.35 * gK, BL, b2});
                break;
            case 20:
                Formula = ReportFormat(R"((q\\{|d}+%.1fg\\{|d})*(B\\{|L}-b\\{|2})\\{2|}/2)", {1.4});
                Substituted = ReportFormat(R"(%.0f N/m\\{2|} * (%d mm - %d mm)\\{2|} / 2)", {LintelLoad, BL, b2});
                break;
            case 21:
                Formula = R"(q\\{|d}*(H-2b\\{|rH})\\{2|}/8)";
                Substituted = ReportFormat(R"(%.0f N/m\\{2|} * (%.d mm - 2 * %.0f mm)\\{2|} / 8)", {qd, H, g.GetBrH()});
                break;
            // The default case is the beam over L loaded by wind plus weight, using the lintel
            // load.
            default:
                Formula = ReportFormat(R"((q\\{|d}+%.1fg\\{|d})*(L-2b\\{|rL})\\{2|}/8)", {1.4});
                Substituted =
                    ReportFormat(R"(%.0f N/m\\{2|} * (%d mm - 2 * %.0f mm)\\{2|} / 8)", {LintelLoad, L, g.GetBrL()});
                break;
        }
        // The moment printed is the case's stored design moment, whatever the substituted text
        // works out to.
        AddPanelProofLine(R"(m\\{|Sd})", Formula, Substituted, plSeparate, Context.Text(13014),
                          Case.GetDesignMoment() * 1000, "%.0f N");
    }

    const TGeometrieParameter& g;
    const TBekleidung& Cladding;
    int32_t MasterKey = 0;
    // Master keys count up from 1 and detail keys start at 1000, so the two ranges stay apart
    // while there are fewer than 1000 masters.
    int32_t DetailKey = 1000;
    // Wind suction in kN/m², refreshed at the start of each Build.
    double ws = 0.0;
    // Characteristic weight of the reveal cladding, N/m²; 0 without reveal and lintel panels.
    double gK = 0.0;
};

}  // namespace

void BuildPanelChapter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content) {
    // The chapter label is set before the build, so it is set even when no case passes.
    Content.Labels.ppLabelBerechnungFassade = Context.Text(2075);
    // A temporary chapter object builds the rows and publishes them into Content during this call.
    TPanelChapter(Doc, Context, Content).Build();
}

// Builds the texts of N, Vy and Vz, with their formulas, substituted numbers and layouts, for an
// anchor position. Every number shown comes from the case and the geometry. Fields that a position
// does not use stay empty.
TAnchorForceFormulas BuildAnchorForceFormulas(const TRuntimeparameter& Doc, const TLastfallParameter& Case) {
    TAnchorForceFormulas f;
    // Symbols and numbers of the partial and combination factors of wind and restraint.
    std::string WS, WN, TS, TN;
    // The leading action takes 1.5 alone and the accompanying one takes 1.5 × 0.6. Any other
    // combination leaves all four strings empty.
    switch (Case.GetLoadCombination()) {
        case lcWindsogTemperatur:
            WS = R"(\#g\\{|Q})";
            WN = ReportFormat("%.1f", {1.5});
            TS = R"(\#g\\{|Q}*\#y\\{|0})";
            TN = ReportFormat("%.1f * %.1f", {1.5, 0.6});
            break;
        case lcTemperaturWindsog:
            TS = R"(\#g\\{|Q})";
            TN = ReportFormat("%.1f", {1.5});
            WS = R"(\#g\\{|Q}*\#y\\{|0})";
            WN = ReportFormat("%.1f * %.1f", {1.5, 0.6});
            break;
        default:
            break;
    }
    const TGeometrieParameter& g = Doc.Geometrie();
    // The lever ratios appear in the printed texts only. The force values themselves come from the
    // case.
    const double hW1 = g.GetLeverRatioW1(), hW2 = g.GetLeverRatioW2(), hG2 = g.GetLeverRatioG2();
    const double GSP = 2 * Case.GetGLintelPanel(), WSP = 2 * Case.GetWLintelPanel();
    const double GLP = 2 * Case.GetGRevealPanelLeft(), WLP = 2 * Case.GetWRevealPanelLeft();
    // The restraint force is the V_T of every formula below.
    const double FZw = Case.GetRestraintForce();
    // The reveal-panel Vz formula is shared by positions 7 to 10, 13, 14, 16 and 17.
    const std::string RevealVzFormula = R"(\#g\\{|G}*G\\{|LP,K}/2+)" + TS + R"(*V\\{|T,LP})";
    const std::string RevealVzSubstituted = ReportFormat("%.2f * %.2f kN / 2 + %s * %.2f kN", {1.35, GLP, TN, FZw});
    switch (const int32_t p = Case.GetPosition()) {
        // Positions 5 and 15 use the lintel panel's shares. N combines h1 times weight plus wind
        // halves with h2 times restraint, Vy is restraint alone, and Vz is the weight and wind
        // halves.
        case 5:
        case 15:
            f.NFormula = R"(h\\{|1}*(\#g\\{|G}*G\\{|SP,K}/2+)" + WS + R"(*W\\{|s,SP}/2)+h\\{|2}*)" + TS + R"(*V\\{|T,SP})";
            // GSP and WSP are the doubled shares, halved as the formula halves them.
            f.NSubstituted =
                ReportFormat("%.2f * (%.2f * %.2f kN / 2 + %s * %.2f kN / 2) + %.2f * %s * %.2f kN",
                             {hW1, 1.35, GSP, WN, WSP, hW2, TN, FZw});
            f.NLayout = plStacked;
            f.VyFormula = TS + R"(*V\\{|T,SP})";
            f.VySubstituted = ReportFormat("%s * %.2f kN", {TN, FZw});
            f.VzFormula = R"(\#g\\{|G}*G\\{|SP}/2+)" + WS + R"(*WS\\{|SP}/2)";
            f.VzSubstituted = ReportFormat("%.2f * %.2f kN / 2 + %s * %.2f kN / 2", {1.35, GSP, WN, WSP});
            break;
        // Positions 6 and 18 have no Vy. Here the restraint goes into Vz instead.
        case 6:
        case 18:
            f.NFormula = R"(\#g\\{|G}*G\\{|SP,K}/2+)" + WS + R"(*W\\{|s,SP}/2)";
            f.NSubstituted = ReportFormat("%.2f * %.2f kN / 2 + %s * %.2f kN / 2", {1.35, GSP, WN, WSP});
            f.VzFormula = TS + R"(*V\\{|T,SP})";
            f.VzSubstituted = ReportFormat("%s * %.2f kN", {TN, FZw});
            break;
        // These positions use the left reveal panel's shares, with wind in N and Vy and weight
        // plus restraint in Vz.
        case 7:
        case 8:
        case 13:
        case 14:
            f.NFormula = R"(h\\{|1}*)" + WS + R"(*W\\{|s,LP}/2+h\\{|2}*(\#g\\{|G}*G\\{|LP,K}/2+)" + TS + R"(*V\\{|T,LP}))";
            f.NSubstituted = ReportFormat("%.2f * %s * %.2f kN / 2", {hW1, WN, WLP}) +
                             ReportFormat(" + %.2f *(%.2f * %.2f kN / 2 + %s * %.2f kN)", {hW2, 1.35, GLP, TN, FZw});
            // The compensating weight of the reveal panel adds at the top corners (7, 13) and
            // relieves at the bottom ones (8, 14).
            if (p == 7 || p == 13) {
                f.NFormula += R"(+h\\{|G2}*\#g\\{|G}*G\\{|LP,K})";
                f.NSubstituted += ReportFormat(" + %.2f * %.2f * %.2f kN", {hG2, 1.35, GLP});
            } else {
                f.NFormula += R"(-h\\{|G2}*G\\{|LP,K})";
                f.NSubstituted += ReportFormat(" - %.2f * %.2f kN", {hG2, GLP});
            }
            f.NLayout = plStacked;
            f.VyFormula = WS + R"(*W\\{|s,LP}/2)";
            f.VySubstituted = ReportFormat("%s * %.2f kN / 2", {WN, WLP});
            f.VzFormula = RevealVzFormula;
            f.VzSubstituted = RevealVzSubstituted;
            break;
        // At these positions N is only the wind half. The reveal panel's weight acts through hG2
        // in Vy.
        case 9:
        case 10:
        case 16:
        case 17:
            f.NFormula = WS + R"(*W\\{|s,LP}/2)";
            f.NSubstituted = ReportFormat("%s * %.2f kN / 2", {WN, WLP});
            f.VzFormula = RevealVzFormula;
            f.VzSubstituted = RevealVzSubstituted;
            f.VyFormula = R"(h\\{|G2}*\#g\\{|G}*G\\{|LP,K})";
            f.VySubstituted = ReportFormat("%.2f * %.2f * %.2f kN", {hG2, 1.35, GLP});
            break;
        // Any other position leaves every field empty.
        default:
            break;
    }
    return f;
}

}  // namespace zeth
