// The chapter on the facade plugs to ETAG 020: for the ticked plug, one group per load case with
// the design values of action derived step by step, then the check blocks (steel and pull-out in
// tension, pry-out, shear with or without lever arm, concrete edge failure per edge or oblique
// pull in masonry, multiple anchoring, interaction) and the chapter's verdict.
#include <algorithm>
#include <cmath>
#include <limits>

#include "project/CurrentCatalogs.h"
#include "project/PartCatalogs.h"
#include "project/UGMaterial.h"
#include "reports/ReportChapterHelpers.h"

namespace zeth {

using namespace report;

namespace {

// "according to <approval of the plug>, Annex <n>".
std::string PlugReference(const TReportContext& Context, const std::string& Annex) {
    return AnnexReference(Context, Annex, 30);
}

// The symbols of a check block: action, design resistance, characteristic resistance, partial
// factor, utilisation.
struct TCheckSymbols {
    // Each symbol is a formula-markup string placed into rows as it stands; S and Rd are also
    // joined into the utilisation formula S/Rd.
    const char* S;
    const char* Rd;
    const char* Rk;
    const char* Gamma;
    const char* Util;
};

// Writes the chapter into the three pipes handed to TResultChapterRows; Build is the entry point,
// and MasterKey and DetailKey number the load-case groups and the detail blocks across all cases
// of the plug.
class TPlugChapter : public TResultChapterRows {
  public:
    TPlugChapter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content)
        : TResultChapterRows(Doc, Context, Content, &TReportPipes::ppJITPipeETAG020,
                             &TReportPipes::ppJITPipeETAG020Detail,
                             &TReportPipes::ppJITPipeETAG020Nachweise) {}

    // Resets the rows, then takes one of four paths: no plug found, no substrate group, no load
    // cases, or the full build; each path ends in PublishRows, so the pipes receive whatever rows
    // are left.
    void Build() {
        ClearRows();
        Visible.subETAG020_lang = true;
        TMemoLines& ChapterMemo = Memos.ppMemoETAG020Summary;
        TMemoLines& Summary = Memos.ppMemoErgZusammenfassung;
        ChapterMemo.Clear();
        const TCurrentCatalogs* Catalogs = Context.Catalogs();
        // Plug is kept as a member because the action, check and edge rows read its values; it
        // stays null when no catalogs are loaded.
        Plug = Catalogs != nullptr ? Catalogs->Duebellist().FindByGUID(Context.GetSelectedAnchorId()) : nullptr;
        const TDBUGMaterialItem* Group =
            Catalogs != nullptr ? Catalogs->UGMateriallist().FindGroup(Doc.Materials().GetUntergrund()) : nullptr;
        const TLastfaelleParameter& Cases = Doc.Lastfaelle();
        if (Plug == nullptr) {
            ChapterMemo.SetText(Context.Text(5032));
            // A blank line separates this notice from earlier summary text only when the summary
            // already has lines.
            if (Summary.HasLines()) Summary.Add("");
            Summary.Add(Context.Text(5032));
            ChapterMemo.Add("");
        } else if (Group == nullptr) {
            ChapterMemo.Add("");
        } else if (Cases.GetCount() < 1) {
            ChapterMemo.SetText(Context.Text(5032));
            Summary.Add(Context.Text(5032));
            ChapterMemo.Add("");
        } else {
            // Concrete decides whether the tension, pry-out, edge and interaction blocks are
            // written or the masonry oblique-pull block takes their place.
            Concrete = Group->IsConcrete;
            BuildCases(Cases);
        }
        PublishRows();
    }

  private:
    // The groups of the plug's load cases and the chapter's verdict.
    void BuildCases(const TLastfaelleParameter& Cases) {
        TMemoLines& ChapterMemo = Memos.ppMemoETAG020Summary;
        bool AnyCaseFailed = false;
        double MaxUtilisation = 0.0;
        const std::string GUID = Plug->GetGUID();
        // Read on each build; it hides the region for a single anchor and decides whether
        // zero-valued action rows are shown.
        SingleAnchor = Doc.Bemessung().IsEinzelduebel();
        for (int32_t i = 0; i < Cases.GetCount(); ++i) {
            const TLastfallParameter& Case = Cases.GetItem(i);
            // Load cases of other plugs are skipped, so MasterKey counts only this plug's cases.
            if (Case.GetDuebelGUID() != GUID) continue;
            Visible.ppRegionETAG020 = !SingleAnchor;
            // Only the first four groups get a heading text, keys 0 to 3 giving texts 23015 to
            // 23018; later groups get an empty heading.
            const std::string Heading =
                MasterKey >= 0 && MasterKey <= 3 ? Context.Text(23015 + MasterKey) : "";
            // The key is raised before the heading row, so groups are numbered from 1 and the
            // detail headings below carry the same master key.
            ++MasterKey;
            AddHeadingRow(Masters, Heading, MasterKey);
            // A failed case writes its messages to the chapter memo and clears every row written
            // so far, earlier valid cases included; each later case then adds only its group
            // heading.
            if (Case.GetHasErrors()) {
                AnyCaseFailed = true;
                Visible.subETAG020_lang = false;
                AddCaseMessages(ChapterMemo, Heading, Case);
                ClearRows();
            }
            if (AnyCaseFailed) continue;
            AddHeadingRow(Details, Context.Text(2045), DetailKey, MasterKey);
            // Zero action rows are shown only for a group of anchors; the flag is reset before the
            // check blocks, so zero lever-arm and edge-ratio rows drop out there.
            ShowZeroRows = !SingleAnchor;
            AddActionRows(Case);
            // DetailKey advances after the action block, so its rows share the heading's key and
            // the first check block starts on a new one.
            ++DetailKey;
            ShowZeroRows = false;
            AddCheckBlocks(Case);
            // Utilisations are in percent, which is why the verdict compares the maximum with 100.
            MaxUtilisation = std::max(MaxUtilisation, Case.GetUtilisation());
        }
        // A plug without a load case of its own has had nothing checked: it gets the notice of
        // no calculation rather than a verdict.
        AddVerdict(Context, Memos, ChapterMemo, AnyCaseFailed || MaxUtilisation > 100.0, MasterKey > 0, 5034,
                   5033, 5032);
    }

    // The row writer of the action block and the edge rows; a zero value writes nothing unless
    // zero rows are shown.
    void AddFormulaRow(const std::string& Symbol, const std::string& Formula, const std::string& Numbers,
                       const char* ValueFormat, double Value, const std::string& Comment, bool Inline,
                       bool SecondRow) {
        // The test is exact: a NaN ratio from a zero edge distance does not equal 0 and is
        // therefore written.
        if (!ShowZeroRows && Value == 0) return;
        AddProofLine(Symbol, Formula, Numbers, ValueFormat, Value, Comment, ProofLayout(Inline, SecondRow), Proofs.Rows,
                     0, DetailKey);
    }

    // A row printed as it stands, under the current block key.
    void AddRow(const std::string& Symbol, const std::string& Formula, const std::string& Comment) {
        // Unlike AddFormulaRow, this writes the row even when its values are zero or empty.
        AddPipeRecord(Proofs.Rows, Symbol, Formula, Comment, "", 0, DetailKey);
    }

    // One check block: its heading, the action, and (unless the utilisation is 0 and the block is
    // not always complete) the design resistance and the utilisation.
    void AddCheckBlock(int32_t Heading, const std::string& HeadingSuffix, const std::string& Source,
                       int32_t UtilComment, const TCheckSymbols& Sym, double S, double Rk, double Gamma, double Util,
                       bool Recompute, bool Always) {
        // With Recompute the passed utilisation is replaced by 100·S·γ/Rk, or 0 when Rk is 0; e.g.
        // S 2 kN, γ 1.5 and Rk 6 kN give 50 %.
        if (Recompute) Util = Rk == 0 ? 0.0 : 100 * S * Gamma / Rk;
        AddHeadingRow(Details, Context.Text(Heading) + HeadingSuffix, DetailKey, MasterKey);
        AddRow(Sym.S, ReportFormat("= %.2f kN", {S}), Context.Text(2045));
        // Edge blocks pass Always as false, so an edge with zero action shows only its heading and
        // action row.
        if (Always || Util != 0) {
            // E.g. Rk 6 kN over γ 1.5 prints Rd = 4.00 kN.
            const double Rd = Quotient(Rk, Gamma);
            AddRow(Sym.Rd,
                   std::string("= ") + Sym.Rk + "/" + Sym.Gamma +
                       ReportFormat(" = %.2f kN / %.2f = %.2f kN", {Rk, Gamma, Rd}),
                   Source.empty() ? Context.Text(2047) : Context.Text(2047) + " " + Source);
            AddRow(Sym.Util,
                   std::string("= ") + Sym.S + "/" + Sym.Rd +
                       ReportFormat(" = %.2f / %.2f = %.2f %%", {S, Rd, Util}),
                   Context.Text(UtilComment));
        }
        // Every block advances DetailKey once, so the next block's heading and rows get a key of
        // their own.
        ++DetailKey;
    }

    // The characteristic concrete edge resistance of one edge: C1 the edge distance in the load's
    // direction, C2 the smaller one across it.
    void AddEdgeResistanceRows(int32_t C1, int32_t C2, double VRkc) {
        // The substrate thickness is printed where the formula names d in the q2 row.
        const int32_t h = Doc.Materials().GetDickeUntergrund();
        const double NaN = std::numeric_limits<double>::quiet_NaN();
        // A zero C1 gives NaN for both ratios; otherwise e.g. C1 100 and C2 120 give min(1,
        // 120/150) = 0.8, and the Inline flag below is q < 1, false for NaN.
        const double q1 = C1 == 0 ? NaN : std::min(1.0, C2 / 1.5 / C1);
        const double q2 = C1 == 0 ? NaN : std::min(1.0, h / 1.5 / C1);
        // The divisor 1.5 c_1 stands in brackets, so the quotient reads as it is computed.
        AddFormulaRow(R"(q\\{|1})", ReportFormat(R"(min( 1, c\\{|2}/(%.1fc\\{|1})))", {1.5}),
                      ReportFormat("%d / (%.1f*%d)", {C2, 1.5, C1}), "%.3f", q1, "", q1 < 1, false);
        AddFormulaRow(R"(q\\{|2})", ReportFormat(R"(min( 1, d/(%.1fc\\{|1})))", {1.5}),
                      ReportFormat("%d / (%.1f*%d)", {h, 1.5, C1}), "%.3f", q2, "", q2 < 1, false);
        AddRow(
            R"(V\\{|Rk,c})",
            ReportFormat(
                R"(= %.2f*d\\{ %.1f|nom}*(h\\{|nom}/d\\{|nom})\\{%.1f|}*f\\{ %.1f|ck,cube}*c\\{%.1f|1}*q\\{%.1f|1}*q\\{%.1f|2})",
                {0.45, 0.5, 0.2, 0.5, 1.5, 0.5, 0.5}),
            Context.Text(2067) + " (5.4)");
        const double dNom = Plug->GetDNom();
        std::string Numbers = ReportFormat(R"(= %.2f*%.0f\\{%.1f|}*)", {0.45, dNom, 0.5}) +
                              ReportFormat(R"(%.2f\\{%.1f|}*)", {Quotient(Plug->GetHNom(), dNom), 0.2}) +
                              ReportFormat(R"(%d\\{%.1f|}*%d\\{%.1f|}*)",
                                           {Doc.Materials().GetBetonWuerfelfestigkeit(), 0.5, C1, 1.5});
        // The factor prints as 1 once C2 reaches 1.5·C1, e.g. C1 100 and C2 150; below that the
        // ratio with its exponent 0.5 is printed.
        Numbers += C2 >= 1.5 * C1 ? "1*" : ReportFormat(R"(%.3f\\{%.1f|}*)", {q1, 0.5});
        Numbers += h >= 1.5 * C1 ? "1" : ReportFormat(R"(%.3f\\{%.1f|})", {q2, 0.5});
        AddRow("", Numbers, PlugReference(Context, "3"));
        // VRkc is held in kN, so times 1000 prints it in N.
        AddRow("", ReportFormat("= %.0f N", {VRkc * 1000}), "");
    }

    // Writes the design actions of one case: the mother panel's wind, then either the single
    // design force when there is one section force, or the chain of panel loads, moments, tensions
    // and shears otherwise.
    void AddActionRows(const TLastfallParameter& Case) {
        const TGeometrieParameter& g = Doc.Geometrie();
        const double ws = Doc.Belastung().GetWindsog();
        const double WMP = Case.GetWMotherPanel();
        AddFormulaRow(
            R"(W\\{|s,MP})", R"(a\\{|WH,L}*a\\{|WH,H}*w\\{|s})",
            ReportFormat(R"(%d mm * %d mm * %.2f kN/m\\{2|})", {g.GetAbstandX(), g.GetAbstandY(), ws}),
            "%.2f kN", WMP, Context.Text(23052), false, true);
        // With one section force the design force is 1.5 times the wind, e.g. 2.00 kN gives 3.00
        // kN, and no further action rows follow.
        if (Case.GetSchnittkraftCount() == 1) {
            AddFormulaRow(R"(F\\{|Sd})", R"(N\\{h|Sd}=N\\{g|Sd}=\#g\\{|Q}*W\\{|s,MP})",
                          ReportFormat("%.1f * %.2f kN", {1.5, WMP}), "%.2f kN", 1.5 * WMP,
                          Context.Text(2045), false, true);
            return;
        }
        const double CladdingWeight = Case.GetCladdingWeight();
        // The cladding shear below is 1.35 times the cladding weight plus 1.5 times this wind;
        // e.g. 1.00 kN and 0.40 kN give 1.35 + 0.60 = 1.95 kN.
        const double WSP = Case.GetWLintelPanel();
        // Vertical design shear from the cladding, kN.
        const double CladdingShear = 1.35 * CladdingWeight + 1.5 * WSP;
        // In facade design a cladding without weight (density 0) keeps its panel rows: the moment
        // below names their vertical shear, and the panels' wind still acts.
        if (CladdingWeight > 0 || !SingleAnchor) AddPanelLoadRows(Case, CladdingShear);
        // This moment row is written whether or not the panel rows above were, and it names their
        // vertical shear by symbol.
        AddFormulaRow(R"(M\\{|Bekl,d})", R"(V\\{z|Bekl,d}*h\\{|Bekl})",
                      ReportFormat("%.2f kN * %.0f mm", {CladdingShear, Case.GetLeverArmCladding()}),
                      "%.0f Nm", Case.GetCladdingMomentDesign(), Context.Text(13039), true, false);
        // From here on zero rows are shown for every case, so each term summed in the total moment
        // has its own row even when it is 0.
        ShowZeroRows = true;

        const int32_t Panels = g.GetPlattenJeUK(), BracketSpaces = g.GetHalterabstaendeJeUK();
        const double GSch = Case.GetGHorizontalProfiles(), GEP = Case.GetGVerticalProfiles();
        const double GWH = Case.GetGWallBracketFixed() + Case.GetGWallBracketsSliding();
        // Two rails per panel over the bracket spacing in metres; e.g. 3 panels at 800 mm give 4.8
        // m, and a zero product prints the weight per metre as 0.
        const double RailDenominator = 2.0 * Panels * 0.001 * g.GetAbstandX();
        const double RailWeight = RailDenominator == 0 ? 0.0 : GSch / RailDenominator;
        AddFormulaRow(
            R"(G\\{|Sch,K})", R"(n\\{|Sch}*\#r\\{|Sch}*a\\{|H})",
            ReportFormat("%d * %.2f kN/m * %d mm", {2 * int64_t{Panels}, RailWeight, g.GetAbstandX()}),
            "%.2f kN", GSch, Context.Text(7040), true, false);
        AddFormulaRow(
            R"(M\\{|Sch,d})", R"(\#g\\{|G}*G\\{|Sch,K}*h\\{|Sch})",
            ReportFormat("%.2f * %.2f kN * %.0fmm", {1.35, GSch, Case.GetLeverArmHorizontalProfiles()}),
            "%.0f Nm", Case.GetHorizontalProfilesMomentDesign(), Context.Text(13010), true, false);
        // The profile length is in mm and is turned into metres; a zero length prints 0 kN/m.
        const double ProfileWeight = g.GetLaengeUK() == 0 ? 0.0 : GEP / (g.GetLaengeUK() * 0.001);
        AddFormulaRow(R"(G\\{|EP,K})", R"(\#r\\{|EP}*l\\{|EP})",
                      ReportFormat("%.2f kN/m * %d mm ", {ProfileWeight, g.GetLaengeUK()}), "%.2f kN", GEP,
                      Context.Text(7041), true, false);
        AddFormulaRow(
            R"(M\\{|EP,d})", R"(\#g\\{|G}*G\\{|EP,K}*h\\{|EP})",
            ReportFormat("%.2f * %.2f kN * %.0f mm", {1.35, GEP, Case.GetLeverArmVerticalProfiles()}),
            "%.0f Nm", Case.GetVerticalProfilesMomentDesign(), Context.Text(13011), true, false);
        // The weight of one sliding bracket; with no bracket spaces it prints 0 while GWH still
        // holds the whole sliding weight.
        const double SlidingBracket = BracketSpaces == 0 ? 0.0 : Case.GetGWallBracketsSliding() / BracketSpaces;
        AddFormulaRow(R"(G\\{|WH,K})", R"(G\\{|WHFP,k}+n\\{|WHGP}*G\\{|WHGP,k})",
                      ReportFormat("%.2f kN + %d * %.2f kN",
                                   {Case.GetGWallBracketFixed(), BracketSpaces, SlidingBracket}),
                      "%.2f kN", GWH, Context.Text(7042), false, true);
        AddFormulaRow(R"(M\\{|WH,d})", R"(\#g\\{|G}*G\\{|WH,K}*h\\{|WH})",
                      ReportFormat("%.2f * %.2f kN * %.0f mm", {1.35, GWH, Case.GetLeverArmWallBracket()}),
                      "%.0f Nm", Case.GetWallBracketMomentDesign(), Context.Text(13012), false, true);
        AddFormulaRow(
            R"(M\\{|tot,d})", R"(M\\{|Bekl,d}+M\\{|Sch,d}+M\\{|EP,d}+M\\{|WH,d})",
            ReportFormat("%.0f Nm + %.0f Nm + %.0f Nm + %.0f Nm",
                         {Case.GetCladdingMomentDesign(), Case.GetHorizontalProfilesMomentDesign(),
                          Case.GetVerticalProfilesMomentDesign(), Case.GetWallBracketMomentDesign()}),
            "%.0f Nm", Case.GetTotalMomentDesign(), Context.Text(13013), false, true);

        // Both section forces are read here, so this path needs the case to have at least two.
        const TSchnittkraftparameter& Upper = SectionForce(Case, 0);
        const TSchnittkraftparameter& Lower = SectionForce(Case, 1);
        // Section forces are held in N and printed in kN, hence the 0.001.
        const double N1 = Upper.GetN() * 0.001, N2 = Lower.GetN() * 0.001;
        AddFormulaRow(R"(N\\{1|s,d})", R"(max(0,\#g\\{|Q}*W\\{|s,MP}/2+M\\{|tot,d}/h))",
                      ReportFormat("%.1f * %.2f kN / 2 + %.0f Nm / %.1f mm",
                                   {1.5, WMP, Case.GetTotalMomentDesign(), Case.GetAnchorDistance()}),
                      "%.2f kN", N1, Context.Text(26004), false, true);
        // The second tension row takes the second-row layout only when the lower section force is
        // positive.
        AddFormulaRow(R"(N\\{2|s,d})", R"(max(0,\#g\\{|Q}*W\\{|s,MP}/2-M\\{|tot}/h))",
                      ReportFormat("%.1f * %.2f kN / 2 - %.0f Nm / %.1f mm",
                                   {1.5, WMP, Case.GetTotalMomentK(), Case.GetAnchorDistance()}),
                      "%.2f kN", N2, Context.Text(26005), false, Lower.GetN() > 0);
        AddFormulaRow(R"(N\\{g|s,d})", R"(N\\{1|s,d}+N\\{2|s,d})",
                      ReportFormat("%.2f kN + %.2f kN", {N1, N2}), "%.2f kN", Case.GetGroupTension() * 0.001,
                      Context.Text(26006), true, false);
        // The per-anchor maximum tension, like the maximum shear row below, is written only for
        // concrete, where the tension and pry-out blocks use it.
        if (Concrete)
            AddFormulaRow(R"(N\\{h|s,d})", R"(max(N\\{1|s,d},N\\{2|s,d}))",
                          ReportFormat("max(%.2f kN , %.2f kN)", {N1, N2}), "%.2f kN",
                          Case.GetMaxAnchorTension() * 0.001, Context.Text(26007), true, false);

        const std::string ShearFormula = R"(V\\{z|Bekl,d}+\#g\\{|G}*(G\\{|Sch,K}+G\\{|EP,K}+G\\{|WH,K}))";
        const std::string ShearNumbers =
            ReportFormat("%.2f kN + %.2f * (%.2f kN + %.2f kN + %.2f kN)", {CladdingShear, 1.35, GSch, GEP, GWH});
        // Without a horizontal shear Vy only the total shear row is written; otherwise Vz, Vy and
        // their resultant each get a row.
        if (Upper.GetVy() == 0) {
            AddFormulaRow(R"(V\\{g|Sd})", ShearFormula, ShearNumbers, "%.2f kN",
                          Case.GetMaxAnchorShear() * 0.002, Context.Text(17001), false, true);
        } else {
            AddFormulaRow(R"(V\\{|z,d})", ShearFormula, ShearNumbers, "%.2f kN",
                          std::fabs(Upper.GetVz()) * 0.002, Context.Text(17003), false, true);
            AddFormulaRow(R"(V\\{|y,d})", R"(\#g\\{|Q}*W\\{|LP})", "", "%.2f kN",
                          std::fabs(Upper.GetVy()) * 0.002, Context.Text(17004), false, false);
            AddFormulaRow(R"(V\\{g|Sd})",
                          ReportFormat(R"(( V\\{|y,d}\\{2|} + V\\{|z,d}\\{2|} )\\{%.1f|})", {0.5}), "",
                          "%.2f kN", Case.GetMaxAnchorShear() * 0.002, Context.Text(17001), false, false);
        }
        if (Concrete)
            AddFormulaRow(R"(V\\{h|Sd})", R"(V\\{g|Sd}/2)", "", "%.2f kN", Case.GetMaxAnchorShear() * 0.001,
                          Context.Text(17005), false, false);
        // The resulting force closes the action block and is the action of the oblique-pull and
        // multiple-anchoring checks.
        AddFormulaRow(R"(F\\{|Sd})",
                      ReportFormat(R"(( N\\{g|s,d}\\{2|} + V\\{g|s,d}\\{2|} )\\{%.1f|})", {0.5}), "",
                      "%.2f kN", Case.GetResultingForce() * 0.001, Context.Text(2069), false, false);
    }

    // The weights and winds of the panels on the bracket, and the vertical shear they cause.
    void AddPanelLoadRows(const TLastfallParameter& Case, double CladdingShear) {
        // Writes the mother panel's weight, then the reveal and lintel rows, then the cladding's
        // vertical shear; the caller passes the shear already computed.
        const TGeometrieParameter& g = Doc.Geometrie();
        const double ws = Doc.Belastung().GetWindsog();
        // Dividing by 1000 gives the density in the kg/dm³ that the rows print.
        const double Density = ProjectCladding(Doc).GetDensity() / 1000.0;
        // a_tot, in 64 bits so damaged values cannot overflow.
        const int64_t Total = int64_t{g.GetPlattenJeUK()} * g.GetHoeheBekleidung();
        const std::string RevealSuffix =
            ReportFormat(R"( * %d mm * %.2f kg/dm\\{3|} * %.2f m/s\\{2|})", {g.GetLeibungDicke(), Density, 9.81});
        const double GLP = Case.GetGRevealPanelLeft() + Case.GetGRevealPanelRight();
        const double WSP = Case.GetWLintelPanel();
        AddFormulaRow(R"(G\\{|MP,K})", R"(a\\{|tot}*a\\{|WH,L}*d*\#r*g)",
                      ReportFormat("%d mm * %d mm", {Total, g.GetAbstandX()}) +
                          ReportFormat(R"( * %d mm * %.2f kg/dm\\{3|} * %.2f m/s\\{2|})",
                                       {g.GetDickeBekleidung(), Density, 9.81}),
                      "%.2f kN", Case.GetGMotherPanel(), Context.Text(7034), false, true);
        // Reveal and lintel rows with value 0 are dropped even for a group of anchors; the mother
        // panel row above followed the caller's setting.
        ShowZeroRows = false;
        AddFormulaRow(R"(G\\{|LP,K})", R"(a\\{|tot}*B\\{|L}*d\\{|L}*\#r*g)",
                      ReportFormat("%d mm * %d mm", {Total, g.GetLeibungTiefe()}) + RevealSuffix, "%.2f kN",
                      GLP, Context.Text(7037), false, true);
        AddFormulaRow(R"(W\\{|s,LP})", R"(a\\{|tot}*B\\{|L}*w\\{|s})",
                      ReportFormat(R"(%d mm * %d mm * %.1f kN/m\\{2|})", {Total, g.GetLeibungTiefe(), ws}),
                      "%.2f kN", Case.GetWRevealPanelLeft() + Case.GetWRevealPanelRight(),
                      Context.Text(23048), false, true);
        AddFormulaRow(R"(G\\{|SP,K})", R"(B\\{|L}*a\\{|WH,L}*d\\{|L}*\#r*g)",
                      ReportFormat("%d mm * %d mm", {g.GetLeibungTiefe(), g.GetAbstandX()}) + RevealSuffix,
                      "%.2f kN", Case.GetGLintelPanel(), Context.Text(7038), false, true);
        AddFormulaRow(
            R"(W\\{|s,SP})", R"(B\\{|L}*a\\{|WH,L}*w\\{|s})",
            ReportFormat(R"(%d mm * %d mm * %.1f kN/m\\{2|})", {g.GetLeibungTiefe(), g.GetAbstandX(), ws}),
            "%.2f kN", Case.GetWLintelPanel(), Context.Text(23049), false, true);
        // Zero rows are shown again for the shear row here and the moment rows that follow in
        // AddActionRows.
        ShowZeroRows = true;
        // The negated test also sends a NaN cladding weight into this branch.
        if (g.HasLeibungOderSturz() && !(Case.GetCladdingWeight() > 0)) {
            // Without weight the shear is the lintel panel's wind, if any; its formula names the
            // rows printed above by their own symbols, the mother panel's weight of 0 among them.
            std::string F = R"(\#g\\{|G}*G\\{|MP,K})";
            std::string Numbers = ReportFormat("%.2f * %.2f kN", {1.35, Case.GetCladdingWeight()});
            // The wind term is put in front only when the lintel panel has wind, e.g. 0.40 kN adds
            // "1.5 * 0.40 kN + " before the weight.
            if (WSP != 0) {
                F = R"(\#g\\{|Q}*W\\{|s,SP}+)" + F;
                Numbers = ReportFormat("%.1f * %.2f kN + ", {1.5, WSP}) + Numbers;
            }
            AddFormulaRow(R"(V\\{z|Bekl,d})", F, Numbers, "%.2f kN", CladdingShear, Context.Text(17009),
                          false, true);
        } else if (g.HasLeibungOderSturz()) {
            std::string F = R"(\#g\\{|G}*(G\\{|MP})";
            // Only reveal and lintel terms with positive weight enter the formula; with both
            // positive it reads γQ·WS_SP + γG·(G_MP + G_LP,K + G_SP,K).
            if (GLP > 0) F += R"(+G\\{|LP,K})";
            if (Case.GetGLintelPanel() > 0) F = R"(\#g\\{|Q}*WS\\{|SP}+)" + F + R"(+G\\{|SP,K})";
            F += ")";
            AddFormulaRow(R"(V\\{z|Bekl,d})", F, "", "%.2f kN", CladdingShear, Context.Text(17009), false,
                          false);
        } else {
            // Without reveal or lintel only the mother panel's weight acts, times 1.35.
            AddFormulaRow(R"(V\\{z|Bekl,d})", R"(\#g\\{|G}*G\\{|MP,K})",
                          ReportFormat("%.2f * %.2f kN", {1.35, Case.GetCladdingWeight()}), "%.2f kN",
                          1.35 * Case.GetCladdingWeight(), Context.Text(7039), true, false);
        }
    }

    // Writes the checks in a fixed order: steel, pull-out and pry-out tension in concrete, shear,
    // edge or oblique pull, multiple anchoring, then interaction in concrete.
    void AddCheckBlocks(const TLastfallParameter& Case) {
        const TMaterialsParameter& m = Doc.Materials();
        // Stored forces are in N, hence 0.001 for kN.
        const double MaxTension = Case.GetMaxAnchorTension() * 0.001;
        if (Concrete) {
            AddCheckBlock(5035, "", PlugReference(Context, "4"), 1035,
                          {R"(N\\{h|s,d})", R"(N\\{|R,d})", R"(N\\{|Rk,s})", R"(\#g\\{|Ms})", R"(\#b\\{|N})"},
                          MaxTension, Plug->GetNRkS(), Plug->GetGammaMsTension(), Case.GetUtilTension(),
                          false, true);
            AddCheckBlock(5036, "", PlugReference(Context, "4"), 1036,
                          {R"(N\\{h|s,d})", R"(N\\{|R,d})", R"(N\\{|Rk,p})", R"(\#g\\{|Mp})", R"(\#b\\{|N})"},
                          MaxTension, Case.GetNRkP(), Case.GetGammaPullout(), Case.GetUtilPullout(), false,
                          true);
            // The critical distance comes from one of two plug values, chosen by whether the
            // substrate detail is C12/15.
            const double ccr = m.GetUntergrundDetail() == UGMaterialGUID::C12_15 ? Plug->GetNRkPC12() : Plug->GetNRkPC16();
            // The ratio c/c_cr is printed back-calculated from the stored resistances: e.g. N_Rk,p
            // 6 kN, N_Rk,c 4.5 kN and c_cr 100 print 75/100.
            AddRow(R"(N\\{|Rk,c})",
                   ReportFormat(
                       R"(= N\\{|Rk,p}*min(c/c\\{|cr,N},1) = %.2f kN * %.0f/%.0f = %.2f kN)",
                       {Case.GetNRkP(), Quotient(Case.GetNRkC() * ccr, Case.GetNRkP()), ccr, Case.GetNRkC()}),
                   PlugReference(Context, "4"));
            AddCheckBlock(5037, "", PlugReference(Context, "4"), 1037,
                          {R"(N\\{g|s,d})", R"(N\\{|R,d})", R"(N\\{|Rk,c})", R"(\#g\\{|Mc})", R"(\#b\\{|N})"},
                          Case.GetGroupTension() * 0.001, Case.GetNRkC(), Plug->GetGammaMc(),
                          Case.GetUtilPryout(), false, true);
        }
        const TCheckSymbols ShearSymbols{R"(V\\{h|s,d})", R"(V\\{|R,d})", R"(V\\{|Rk,s})", R"(\#g\\{|Ms})",
                                         R"(\#b\\{|V})"};
        const double MaxShear = Case.GetMaxAnchorShear() * 0.001;
        // No shear block is written when the maximum anchor shear is exactly 0.
        if (Case.GetMaxAnchorShear() != 0) {
            // A zero thickness tolerance uses the plug's shear resistance; any other tolerance
            // first prints the lever arm and M_Rk,s/l.
            if (m.GetDickeToleranz() == 0) {
                AddCheckBlock(5038, "", PlugReference(Context, "4"), 1038, ShearSymbols, MaxShear,
                              Plug->GetVRkS(), Plug->GetGammaMsShear(), Case.GetUtilShear(), false, true);
            } else {
                const double dNom = Plug->GetDNom(), tTol = m.GetDickeToleranz();
                const double Thickness = Case.GetAttachmentThickness();
                // E.g. d_nom 10 mm, tolerance 5 mm and a 6 mm bracket give 5 + 5 + 3 = 13 mm.
                const double LeverArm = dNom / 2 + tTol / 1.0 + Thickness / 2;
                AddFormulaRow("l", R"(a\\{|3}+e\\{|1}=d\\{|nom}/2+t\\{|tol}+T\\{|WH}/2)",
                              ReportFormat("(%.1f + %.1f + %.1f) mm", {dNom / 2, tTol, Thickness / 2}),
                              "%.1f mm", LeverArm, Context.Text(2067) + " (4.1)", false, true);
                AddRow(R"(V\\{|Rk,s})",
                       ReportFormat(R"(= M\\{|Rk,s}/l = %.2f Nm / %.1f mm = %.2f kN)",
                                    {Plug->GetMRkS(), LeverArm, Case.GetVRkSLeverArm()}),
                       Context.Text(2067) + " (5.3a)");
                // Here the characteristic resistance and utilisation come from the case, and the
                // source is Annex 3.
                AddCheckBlock(5038, "", PlugReference(Context, "3"), 1038, ShearSymbols, MaxShear,
                              Case.GetVRkSLeverArm(), Plug->GetGammaMsLeverArm(), Case.GetUtilShearLeverArm(),
                              false, true);
            }
        }
        // Concrete gets one block per edge; masonry gets a single oblique-pull block on the
        // resulting force, showing the case's tension utilisation.
        if (Concrete)
            AddEdgeBlocks(Case);
        else
            AddCheckBlock(5041, "", PlugReference(Context, "6"), 1041,
                          {R"(F\\{|s,d})", R"(F\\{|Rd})", R"(F\\{|Rk})", R"(\#g\\{|Mm})", R"(\#b\\{|V})"},
                          Case.GetResultingForce() * 0.001, Case.GetFRkObliquePull(),
                          Case.GetGammaObliquePull(), Case.GetUtilTension(), false, true);

        // The multiple-anchoring block is written for every case, in concrete and masonry alike.
        const double Resulting = Case.GetResultingForce() * 0.001;
        AddHeadingRow(Details, Context.Text(5040), DetailKey, MasterKey);
        AddRow(R"(F\\{|s,d})", ReportFormat("= %.2f kN", {Resulting}), Context.Text(2045));
        AddRow(R"(F\\{|max})", ReportFormat("= %.2f kN", {4.5}), Context.Text(2068));
        AddRow(R"(\#b)",
               ReportFormat(R"(= F\\{g|s,d}/F\\{|max} = %.2f / %.2f = %.2f %%)",
                            {Resulting, 4.5, Case.GetUtilMultipleAnchoring()}),
               Context.Text(1040));
        ++DetailKey;

        if (Concrete) {
            AddHeadingRow(Details, Context.Text(5045), DetailKey, MasterKey);
            const double BetaN = Case.GetUtilInteractionN(), BetaV = Case.GetUtilInteractionV();
            // Each interaction row needs a positive ratio and the combined row needs both, so the
            // block may hold only its heading.
            if (BetaN > 0)
                AddRow(R"(\#b\\{|N})", ReportFormat("= %.2f %%", {BetaN}),
                       Context.Text(1047) + " " + Context.Text(2067) + " (5.5a)");
            if (BetaV > 0)
                AddRow(R"(\#b\\{|V})", ReportFormat("= %.2f %%", {BetaV}),
                       Context.Text(1048) + " " + Context.Text(2067) + " (5.5b)");
            if (BetaN > 0 && BetaV > 0)
                AddRow(ReportFormat(R"(\#b / %.1f)", {1.2}),
                       ReportFormat("= (%.2f %% + %.2f %%) / %.1f = %.2f %%",
                                    {BetaN, BetaV, 1.2, Case.GetUtilInteraction()}),
                       Context.Text(1046) + " " + Context.Text(2067) + " (5.5c)");
            // The interaction block advances DetailKey itself, as it does not go through
            // AddCheckBlock.
            ++DetailKey;
        }
    }

    // Concrete edge failure, one block per existing edge with a stored resistance.
    void AddEdgeBlocks(const TLastfallParameter& Case) {
        const TGeometrieParameter& g = Doc.Geometrie();
        const int32_t Left = Case.GetEdgeDistanceCalcLeft(), Right = Case.GetEdgeDistanceCalcRight();
        const int32_t Bottom = Case.GetEdgeDistanceCalcBottom(), Top = Case.GetEdgeDistanceCalcTop();
        // Each edge uses its own distance as C1 and the smaller of the two distances across it as
        // C2; e.g. left 100, bottom 200 and top 150 give C1 100 and C2 150.
        const struct {
            bool Exists;
            double VRkc;
            int32_t C1, C2;
            double S;
            int32_t EdgeText;
        } Edges[] = {
            {g.HasRandLinks(), Case.GetVRkCLeft(), Left, std::min(Bottom, Top), Case.GetEdgeShearLeft(), 18002},
            {g.HasRandRechts(), Case.GetVRkCRight(), Right, std::min(Bottom, Top), Case.GetEdgeShearRight(), 18003},
            {g.HasRandUnten(), Case.GetVRkCBottom(), Bottom, std::min(Left, Right), Case.GetEdgeShearBottom(), 18005},
            {g.HasRandOben(), Case.GetVRkCTop(), Top, std::min(Left, Right), Case.GetEdgeShearTop(), 18004},
        };
        for (const auto& Edge : Edges) {
            // Edges that are absent or lack a positive stored resistance, NaN included, are
            // skipped.
            if (!Edge.Exists || !(Edge.VRkc > 0)) continue;
            AddEdgeResistanceRows(Edge.C1, Edge.C2, Edge.VRkc);
            // The edge utilisation is recomputed from the edge shear, VRkc and γMc rather than
            // read from the case.
            AddCheckBlock(5039, " - " + Context.Text(Edge.EdgeText), PlugReference(Context, "4"), 1039,
                          {R"(V\\{h|s,g})", R"(V\\{|R,d})", R"(V\\{|Rk,c})", R"(\#g\\{|Mc})", R"(\#b\\{|V})"},
                          Edge.S, Edge.VRkc, Plug->GetGammaMc(), 0.0, true, false);
        }
    }

    // Set in Build; the case, action and check code runs only on the path where it was found.
    const TDBFassadenDuebelItem* Plug = nullptr;
    // Set only on the full path, where BuildCases follows.
    bool Concrete = true;
    // Read by AddFormulaRow; the action and panel code switch it between blocks.
    bool ShowZeroRows = false;
    bool SingleAnchor = false;
    // Counts this plug's groups so far; a value above 0 tells AddVerdict that some case was
    // checked.
    int32_t MasterKey = 0;
    // Detail keys start at 1000 and grow by one per block across all groups.
    int32_t DetailKey = 1000;
};

}  // namespace

// Sets the chapter label, then builds the chapter with an object that lives only for this call.
void BuildPlugChapter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content) {
    Content.Labels.pplabelETAG020 = Context.Text(6001);
    TPlugChapter(Doc, Context, Content).Build();
}

}  // namespace zeth
