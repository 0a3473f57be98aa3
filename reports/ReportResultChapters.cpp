// The results part of the report: which result chapters appear for the design mode, the order of
// their verdicts in the summary, the closing pre-design notice, and the chapter on the horizontal
// profile under the agraffes.
#include <algorithm>
#include <cmath>

#include "project/PartCatalogs.h"
#include "reports/ReportChapterHelpers.h"

namespace zeth {

using namespace report;

void BuildResultChapters(const TRuntimeparameter& Doc, const TReportContext& Context,
                         TReportContent& Content) {
    Content.Labels.pplabelErgebnisse = Context.Text(5021);
    Content.Labels.pplabelErgZusammenfassung = Context.Text(26008);
    TMemoLines& Summary = Content.Memos.ppMemoErgZusammenfassung;
    Summary.Clear();
    if (Doc.Bemessung().IsEinzelduebel()) {
        Content.Visible.SubErgebnisHS_Main = false;
        Content.Visible.SubErgFassade_Main = false;
        Content.Visible.SubErgAgraffe_Main = false;
        Content.Visible.SubErgKraftHS_Main = false;
    } else {
        Content.Visible.SubErgFassade_Main = true;
        BuildPanelChapter(Doc, Context, Content);
        Content.Visible.SubErgebnisHS_Main = true;
        BuildUndercutChapter(Doc, Context, Content);
        Content.Visible.SubErgAgraffe_Main = true;
        BuildAgraffeChapter(Doc, Context, Content);
        BuildRevealChapter(Doc, Context, Content);
    }
    BuildAnchorInfo(Doc, Context, Content);
    BuildPlugChapter(Doc, Context, Content);
    if (Summary.HasLines()) Summary.Add("");
    Summary.Add(Context.Text(5078));
    Summary.Add("");
    Content.Visible.SubErgZusammenfassung = Summary.HasLines();
}

namespace {

// The rows of the agraffe chapter: one group per agraffe load case, one detail row per case and
// the proof lines of the torsion check below it.
class TAgraffeChapter : public TResultChapterRows {
  public:
    TAgraffeChapter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content)
        : TResultChapterRows(Doc, Context, Content, &TReportPipes::ppJITPipeAgraffeMasterKeys,
                             &TReportPipes::ppJITPipeAgraffeDetail,
                             &TReportPipes::ppJITPipeAgraffeNachweise) {}

    void Build() {
        ClearRows();
        Visible.SubErgAgraffeLang = true;
        TMemoLines& ChapterMemo = Memos.ppMemoErgAgraffeSummary;
        ChapterMemo.Clear();
        bool Failed = false;
        double MaxUtilisation = 0.0;
        const TGeometrieParameter& g = Doc.Geometrie();
        // Weights per area, kN/m², of the mother panel and of the reveal and lintel panels, which have
        // a thickness of their own.
        const double Density = ProjectCladding(Doc).GetDensity();
        PanelWeight = g.GetDickeBekleidung() * 0.001 * 0.001 * Density * 9.81;
        RevealPanelWeight = g.GetLeibungDicke() * 0.001 * 0.001 * Density * 9.81;
        const TLastfaelleParameter& Cases = Doc.LastfaelleAgraffe();
        for (int32_t i = 0; i < Cases.GetCount(); ++i) {
            const TLastfallParameter& Case = Cases.GetItem(i);
            ++MasterKey;
            AddHeadingRow(Masters, PositionText(Context, Case), MasterKey);
            if (Case.GetHasErrors()) {
                Failed = true;
                Visible.SubErgAgraffeLang = false;
                AddCaseMessages(ChapterMemo, PositionText(Context, Case), Case);
                ClearRows();
            }
            if (!Failed) {
                AddCaseRows(Case);
                MaxUtilisation = std::max(MaxUtilisation, Case.GetUtilisation());
                ++DetailKey;
            }
        }
        AddVerdict(Context, Memos, ChapterMemo, Failed || MaxUtilisation > 100.0, !Masters.Rows.empty(), 5074,
                   5073, 5072);
        PublishRows();
    }

  private:
    // A proof row under the current detail row; a zero value writes nothing.
    void AddAgraffeProofLine(const std::string& Symbol, const std::string& Formula, const std::string& Substituted,
                             const char* ValueFormat, double Value, int32_t Comment, bool Inline,
                             bool SeparateLine) {
        if (std::fabs(Value) <= 1e-12) return;
        AddProofLine(Symbol, Formula, Substituted, ValueFormat, Value, Context.Text(Comment),
                     ProofLayout(Inline, SeparateLine), Proofs.Rows, 0, DetailKey);
    }

    // The share of one reveal panel in the design load: its proof line (the form of the panel's own
    // fastening position, or the relieving form of the others), then its term of the running
    // design-load formula. Side is "l" or "r"; OwnSymbol is the symbol at the own position.
    void AddRevealShare(const TLastfallParameter& Case, const std::string& Side, const std::string& OwnSymbol,
                        int32_t OwnPosition, double Share, int32_t Comment, double RevealWeight) {
        const TGeometrieParameter& g = Doc.Geometrie();
        const std::string Symbol = R"(Q\\{)" + Side + R"(|LP,K})";
        if (Case.GetPosition() == OwnPosition)
            AddAgraffeProofLine(OwnSymbol, R"((a\\{|rL}+a\\{|L})/a\\{|L} *G\\{|LP,K})",
                                ReportFormat("(%d+%d)/%d * %.2f kN", {g.GetArL(), g.GetAL(), g.GetAL(), RevealWeight}),
                                "%.2f kN", Share, Comment, false, true);
        else
            AddAgraffeProofLine(Symbol, R"(-a\\{|rL}/a\\{|L} *G\\{|LP,K})",
                                ReportFormat("-%d/%d * %.2f kN", {g.GetArL(), g.GetAL(), RevealWeight}), "%.2f kN",
                                Share, Comment, true, false);
        AddDesignShare(Symbol, Share);
    }

    // One share's term of the running design-load formula and its numbers: γ_G goes to the shares
    // of the governing sign, as the design load applies it (a share of 0 takes it either way), and
    // a negative share prints its magnitude after a minus.
    void AddDesignShare(const std::string& Symbol, double Share) {
        const bool Factored = NegativeSharesGovern ? Share <= 0 : Share >= 0;
        const bool First = DesignFormula.empty();
        DesignFormula += (First ? "" : "+") + std::string(Factored ? R"(\#g\\{|G}*)" : "") + Symbol;
        DesignNumbers += First ? "(" : Share >= 0 ? " + " : " - ";
        if (First && Share < 0) DesignNumbers += "-";
        if (Factored) DesignNumbers += ReportFormat("%.2f * ", {1.35});
        DesignNumbers += ReportFormat("%.2f", {std::fabs(Share)});
    }

    void AddCaseRows(const TLastfallParameter& Case) {
        const TGeometrieParameter& g = Doc.Geometrie();
        const TSchiene& Rail = ProjectRail(Doc);
        const double L = g.GetBreiteBekleidung(), H = g.GetHoeheBekleidung(), BL = g.GetLeibungTiefe();
        DesignFormula.clear();
        DesignNumbers.clear();
        AddHeadingRow(Details, "", DetailKey, MasterKey);

        const double MotherPanel = L / 1000 * H / 1000 * PanelWeight;
        const double GMP = Case.GetGMotherPanel();
        NegativeSharesGovern = Case.GetNegativeSharesGovern();
        if (g.HasLeibungOderSturz()) {
            AddAgraffeProofLine(R"(Q\\{|MP,K)", R"(G\\{MP,K}/2)", ReportFormat("%.2f kN / 2", {MotherPanel}),
                                "%.2f kN", GMP, 17010, true, false);
            AddDesignShare(R"(Q\\{|MP,K})", GMP);
        } else {
            AddAgraffeProofLine(R"(Q\\{|D)", R"(\#g\\{|G}*G\\{|MP,K}/2)",
                                ReportFormat("%.2f * %.2f kN / 2", {1.35, MotherPanel}), "%.2f kN", 1.35 * GMP,
                                5075, true, false);
        }
        if (g.HasSturzPlatte()) {
            const double LintelPanel = L / 1000 * BL / 1000 * RevealPanelWeight;
            AddAgraffeProofLine(R"(Q\\{|SP,K)", R"(G\\{SP,K}/2)", ReportFormat("%.2f kN / 2", {LintelPanel}),
                                "%.2f kN", Case.GetGLintelPanel(), 17006, true, false);
            AddDesignShare(R"(Q\\{|SP,K})", Case.GetGLintelPanel());
        }
        const double RevealPanel = H / 1000 * BL / 1000 * RevealPanelWeight;
        if (g.HasLeibungLinks())
            AddRevealShare(Case, "l", R"(Q\\{l|LP,K})", 0, Case.GetGRevealPanelLeft(), 17007, RevealPanel);
        // The right panel's symbol at its own position is stored without its closing brace; it prints
        // the same.
        if (g.HasLeibungRechts())
            AddRevealShare(Case, "r", R"(Q\\{r|LP,K)", 1, Case.GetGRevealPanelRight(), 17008, RevealPanel);
        DesignNumbers += ") kN";
        if (g.HasLeibungOderSturz())
            AddAgraffeProofLine(R"(Q\\{|D})", DesignFormula, DesignNumbers, "%.2f kN", Case.GetCladdingWeightDesign(),
                                5075, false, true);

        // The profile has to resist the design load's magnitude, whichever its sign.
        const double IT = Rail.GetTorsionInertia(), MinIT = Case.GetMinTorsionInertia();
        AddAgraffeProofLine(
            R"(min I\\{|T})", R"(|Q\\{|D}|*e*a\\{|H}*c/270)",
            ReportFormat(R"(%.2f * %.1f * %.1f * %.1f cm\\{4|} / 270)",
                         {std::fabs(Case.GetCladdingWeightDesign()), Rail.GetShearCentreDistance(),
                          g.GetAbstandX() / 20.0, Rail.GetTorsionArmC()}),
            R"(%.2f cm\\{4|})", MinIT, 13015, false, true);
        AddAgraffeProofLine(R"(\#b)", R"((min I\\{|T})/I\\{|T})", ReportFormat("%.2f / %.2f", {MinIT, IT}), "%.2f %%",
                            Case.GetUtilisation(), 1053, true, false);
    }

    int32_t MasterKey = 0;
    int32_t DetailKey = 1000;
    double PanelWeight = 0.0, RevealPanelWeight = 0.0;
    std::string DesignFormula, DesignNumbers;
    // Whether the case's shares that are 0 or negative outweigh the positive ones and so take γ_G.
    bool NegativeSharesGovern = false;
};

}  // namespace

void BuildAgraffeChapter(const TRuntimeparameter& Doc, const TReportContext& Context,
                         TReportContent& Content) {
    Content.Labels.ppLabelBerechnungAgraffe = Context.Text(19031);
    TAgraffeChapter(Doc, Context, Content).Build();
}

}  // namespace zeth
