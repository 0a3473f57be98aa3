// The chapter on the undercut anchors: for the ticked anchor, the design values of resistance of
// the anchor and of its anchorage in the panel, then per load case the blocks of centrical pull-out
// (or pressure), oblique pull-out and their interaction, and the chapter's verdict.
#include <algorithm>
#include <cmath>

#include "project/CurrentCatalogs.h"
#include "project/PartCatalogs.h"
#include "reports/ReportChapterHelpers.h"

namespace zeth {

using namespace report;

namespace {

// "according to <approval of the undercut anchor>, Annex <n>".
std::string UndercutReference(const TReportContext& Context, const std::string& Annex) {
    return AnnexReference(Context, Annex, 31);
}

class TUndercutChapter : public TResultChapterRows {
  public:
    TUndercutChapter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content)
        : TResultChapterRows(Doc, Context, Content, &TReportPipes::ppJITPipeHSMasterKeys,
                             &TReportPipes::ppJITPipeHSDetail, &TReportPipes::ppJITPipeHSNachweise),
          g(Doc.Geometrie()) {}

    void Build(bool& AnyCaseFailed, double& MaxUtilisation) {
        ClearRows();
        const TCurrentCatalogs* Catalogs = Context.Catalogs();
        const TDBHinterschnittDuebelItem* Anchor =
            Catalogs != nullptr ? Catalogs->Hinterschnittduebellist().FindByGUID(Context.GetSelectedUndercutAnchorId())
                                : nullptr;
        if (Anchor != nullptr) {
            Visible.SubErgebnisHSlang = true;
            const std::string GUID = Anchor->GetGUID();
            const TLastfaelleParameter& Cases = Doc.LastfaelleHS();
            for (int32_t i = 0; i < Cases.GetCount(); ++i) {
                const TLastfallParameter& Case = Cases.GetItem(i);
                if (Case.GetHinterschnittduebelGUID() != GUID) continue;
                if (MasterKey == 0) AddUndercutResistanceRows(*Anchor);
                ++MasterKey;
                AddHeadingRow(Masters, PositionText(Context, Case), MasterKey);
                if (Case.GetHasErrors()) {
                    AnyCaseFailed = true;
                    Visible.SubErgebnisHSlang = false;
                    AddCaseMessages(Memos.ppMemoHSSummary, PositionText(Context, Case), Case);
                    ClearRows();
                }
                if (AnyCaseFailed) continue;
                Formulas = BuildAnchorForceFormulas(Doc, Case);
                AddUndercutTensionRows(Case);
                AddUndercutShearRows(Case);
                AddUndercutInteractionRow(Case);
                MaxUtilisation = std::max(MaxUtilisation, Case.GetUtilisation());
            }
        }
        PublishRows();
    }

  private:
    // A proof row under the current block; a zero value writes nothing.
    void AddUndercutRow(const std::string& Symbol, const std::string& Formula, const std::string& Substituted,
                        const char* ValueFormat, double Value, const std::string& Comment, int32_t Layout) {
        if (Value == 0) return;
        AddProofLine(Symbol, Formula, Substituted, ValueFormat, Value, Comment, Layout, Proofs.Rows, 0, DetailKey);
    }

    // The design resistances, once ahead of the first case. They print under a group of their own
    // ("Design values"), so the first case's group follows with key 2.
    void AddUndercutResistanceRows(const TDBHinterschnittDuebelItem& Anchor) {
        ++MasterKey;
        AddHeadingRow(Masters, Context.Text(2071), MasterKey);
        const TBekleidung& Cladding = ProjectCladding(Doc);
        RevealWeightPerArea = g.GetLeibungDicke() * 0.001 * 0.001 * Cladding.GetDensity() * 9.81;
        RevealArea = g.GetHoeheBekleidung() * 0.001 * 0.001 * g.GetLeibungTiefe();
        AddHeadingRow(Details, Context.Text(2090), DetailKey, MasterKey);
        const std::string Approval = UndercutReference(Context, "13");
        const std::string Suction = " (" + Context.Text(23005) + ")";
        AddUndercutRow(R"(N\\{1|R,d})", R"(N\\{|Rk,S}/\#g\\{|M,S})",
                       ReportFormat("%.1f kN / %.2f", {Anchor.GetNRkS(), Anchor.GetGammaMsTension()}),
                       "%.2f kN", Quotient(Anchor.GetNRkS(), Anchor.GetGammaMsTension()),
                       Context.Text(2046) + " " + Approval + Suction, plInline);
        AddUndercutRow(R"(N\\{2|R,d})", R"(N\\{|Rk}/\#g\\{|M})",
                       ReportFormat("%.2f kN / %.2f", {Cladding.GetNRk(), Cladding.GetGammaM()}), "%.2f kN",
                       Quotient(Cladding.GetNRk(), Cladding.GetGammaM()),
                       Context.Text(2049) + " " + Approval + Suction, plInline);
        AddUndercutRow(R"(V\\{1|R,d})", R"(V\\{|Rk,S}/\#g\\{|M,S})",
                       ReportFormat("%.1f kN / %.2f", {Anchor.GetVRkS(), Anchor.GetGammaMsShear()}),
                       "%.2f kN", Quotient(Anchor.GetVRkS(), Anchor.GetGammaMsShear()),
                       Context.Text(2046) + " " + Approval, plInline);
        AddUndercutRow(R"(V\\{2|R,d})", R"(V\\{|Rk}/\#g\\{|M})",
                       ReportFormat("%.2f kN / %.2f", {Cladding.GetVRk(), Cladding.GetGammaM()}), "%.2f kN",
                       Quotient(Cladding.GetVRk(), Cladding.GetGammaM()), Context.Text(2049) + " " + Approval,
                       plInline);
        ++DetailKey;
    }

    // Centrical pull-out, or pressure for a negative tension.
    void AddUndercutTensionRows(const TLastfallParameter& Case) {
        const double N = Case.GetMaxAnchorTension();
        if (N == 0) return;
        AddHeadingRow(Details, Context.Text(N > 0 ? 5026 : 5071), DetailKey, MasterKey);
        std::string FN = Formulas.NFormula, SN = Formulas.NSubstituted;
        int32_t LN = Formulas.NLayout;
        if (Case.GetPanelKind() == PanelMutterplatte) {
            // Share of the panel load at this anchor: 3/8 for a non-uniform bearing, else 1/4, and
            // 1/4 where a reveal panel takes the other share.
            double f = g.IsLagerungUngleichmaessig() ? 0.375 : 0.25;
            const bool Left = g.HasLeibungLinks(), Right = g.HasLeibungRechts();
            const int32_t p = Case.GetPosition();
            if ((p == 1 && (Left || !Right)) || (p == 0 && Right && !Left)) f = 0.25;
            const double RF = std::fabs(Case.GetRestraintForce());
            const double Wind = Case.GetWMotherPanel() / f;
            if (Case.GetLoadCombination() == lcWindsog) {
                if (RF > 0) {
                    FN = R"(\#g\\{|G}*F\\{|sk,Zw}+)";
                    SN = ReportFormat("%.2f * %.2f kN + ", {1.35, RF});
                }
                FN += R"(\#g\\{|Q}*W\\{|s,MP})";
                SN += ReportFormat("%.1f * %.2f kN", {1.5, Wind});
            } else {
                if (RF > 0) {
                    FN = R"(-\#g\\{|G}*F\\{|sk,Zw})";
                    SN = ReportFormat("-%.2f * %.2f kN - ", {1.35, RF});
                } else {
                    SN = "-";
                }
                FN += R"(-\#g\\{|Q}*W\\{|d,MP})";
                SN += ReportFormat("%.1f * %.2f kN", {1.5, std::fabs(Wind)});
            }
            FN += f != 0.25 ? "*3/8" : "/4";
            SN += f != 0.25 ? " * 3/8" : " / 4";
            if (RF == 0) LN = plInline;
        }
        AddUndercutRow(R"(N\\{|Sd})", FN, SN, "%.2f kN", N, Context.Text(2045), LN);

        const double k = Case.GetTensionFactor();
        const double NRdAnchor = Case.GetNRdAnchor(), NRdPanel = Case.GetNRdPanel();
        std::string AnchorFormula = R"(N\\{|Sd}/N\\{1|Rd})", PanelFormula = R"(N\\{|Sd}/N\\{2|Rd})";
        std::string AnchorNumbers = ReportFormat("%.2f / %.2f", {N, NRdAnchor});
        std::string PanelNumbers = ReportFormat("%.2f / %.2f", {N, NRdPanel});
        if (k != 1) {
            if (k < 0) {
                AnchorFormula = R"(N\\{|Sd}/(-k*N\\{1|Rd}))";
                PanelFormula = R"(N\\{|Sd}/(-k*N\\{2|Rd}))";
            } else {
                AnchorFormula = ReportFormat(R"(N\\{|Sd}/(%.1f*N\\{1|Rd}))", {k});
                PanelFormula = ReportFormat(R"(N\\{|Sd}/(%.1f*N\\{2|Rd}))", {k});
            }
            AnchorNumbers = ReportFormat("%.2f / (%.1f * %.2f)", {N, k, Quotient(NRdAnchor, k)});
            PanelNumbers = ReportFormat("%.2f / (%.1f * %.2f)", {N, k, Quotient(NRdPanel, k)});
        }
        AddUndercutRow(R"(\#b\\{1|N})", AnchorFormula, AnchorNumbers, "%.2f %%", Quotient(N * 100, NRdAnchor),
                       Context.Text(1050), plInline);
        AddUndercutRow(R"(\#b\\{2|N})", PanelFormula, PanelNumbers, "%.2f %%", Quotient(N * 100, NRdPanel),
                       Context.Text(1051), plInline);
        ++DetailKey;
    }

    // Whether a share takes γ_G in the vertical shear: the shares of the governing sign take it, as
    // the design weight of the cladding applies it (a share of 0 either way).
    bool Factored(double Share) const { return NegativeSharesGovern ? Share <= 0 : Share >= 0; }

    // The vertical share of one reveal panel at an upper fastening point of the mother panel: the
    // full design weight at the panel's own corner, the relieving share at the other; Term is the
    // symbol of the share in the vertical shear's formula.
    void AddRevealShareRow(const TLastfallParameter& Case, const char* Symbol, const char* Term, int32_t OwnPosition,
                           double Share, int32_t Comment, std::string& Fz, std::string& Sz) {
        const double Weight = RevealWeightPerArea * RevealArea;
        const bool Own = Case.GetPosition() == OwnPosition;
        if (Own)
            AddUndercutRow(
                Symbol, R"((a\\{|rL}+a\\{|L})/a\\{|L} *\#g\\{|G}*G\\{|LP,K})",
                ReportFormat("(%d+%d)/%d * %.2f * %.2f kN", {g.GetArL(), g.GetAL(), g.GetAL(), 1.35, Weight}),
                "%.2f kN", 1.35 * Share, Context.Text(Comment), plSeparate);
        else
            AddUndercutRow(Symbol, R"(-a\\{|rL}/a\\{|L} *G\\{|LP,K})",
                           ReportFormat("-%d/%d * %.2f kN", {g.GetArL(), g.GetAL(), Weight}), "%.2f kN",
                           Share, Context.Text(Comment), plInline);
        // The row's value is the design share at the own corner and the plain share at the other.
        // The shear takes the share once: a factored positive share as its design value, a negative
        // one as its magnitude after a minus, with γ_G where the negative shares govern.
        const std::string Sign = Share >= 0 ? " + " : " - ";
        if (Share >= 0 && Factored(Share)) {
            Fz += std::string("+") + Term;
            Sz += Sign + ReportFormat("%.2f kN", {1.35 * std::fabs(Share)});
        } else if (Factored(Share)) {
            Fz += std::string("+") + R"(\#g\\{|G}*)" + Term;
            Sz += Sign + ReportFormat("%.2f * %.2f kN", {1.35, std::fabs(Share)});
        } else {
            Fz += std::string("+") + Term + (Own && Share > 0 ? R"(/\#g\\{|G})" : "");
            Sz += Sign + ReportFormat("%.2f kN", {std::fabs(Share)});
        }
    }

    void AddUndercutShearRows(const TLastfallParameter& Case) {
        const double V = Case.GetMaxAnchorShear();
        if (!(V > 0)) return;
        AddHeadingRow(Details, Context.Text(5027), DetailKey, MasterKey);
        std::string Fz = Formulas.VzFormula, Sz = Formulas.VzSubstituted;
        std::string Fy = Formulas.VyFormula, Sy = Formulas.VySubstituted;
        int32_t Lz = Formulas.VzLayout, Ly = Formulas.VyLayout;
        const int32_t p = Case.GetPosition();
        if (p == 0 || p == 1) {
            // The value adds the design weight of the cladding, whose governing sign takes γ_G:
            // where the relieving reveal share outweighs the others, the weights of the mother and
            // lintel panels count without it.
            NegativeSharesGovern = Case.GetNegativeSharesGovern();
            if (Factored(Case.GetGMotherPanel())) {
                Fz = R"(\#g\\{|G}*G\\{|MP,K}/2)";
                Sz = ReportFormat("%.2f * %.2f kN", {1.35, Case.GetGMotherPanel()});
            } else {
                Fz = R"(G\\{|MP,K}/2)";
                Sz = ReportFormat("%.2f kN", {Case.GetGMotherPanel()});
            }
            if (g.HasSturzPlatte()) {
                const double Lintel = 1.35 * Case.GetGLintelPanel() + 1.5 * Case.GetWLintelPanel();
                AddUndercutRow(R"(F\\{|SP,d})", R"(\#g\\{|G}*G\\{|SP,K}/2+\#g\\{|Q}*W\\{|s,SP}/2)",
                               ReportFormat("%.2f * %.2f kN + %.1f * %.2f kN",
                                            {1.35, Case.GetGLintelPanel(), 1.5, Case.GetWLintelPanel()}),
                               "%.2f kN", Lintel, Context.Text(17006), plSeparate);
                if (Factored(Case.GetGLintelPanel())) {
                    Fz += R"(+F\\{|SP,d})";
                    Sz += ReportFormat(" + %.2f kN", {Lintel});
                } else {
                    Fz += R"(+G\\{|SP,K}/2+\#g\\{|Q}*W\\{|s,SP}/2)";
                    Sz += ReportFormat(" + %.2f kN + %.1f * %.2f kN",
                                       {Case.GetGLintelPanel(), 1.5, Case.GetWLintelPanel()});
                }
            }
            if (g.HasLeibungLinks())
                AddRevealShareRow(Case, R"(F\\{l|LP,d})", R"(F\\{l|LP,d})", 0, Case.GetGRevealPanelLeft(),
                                  17007, Fz, Sz);
            if (g.HasLeibungRechts())
                AddRevealShareRow(Case, R"(F\\{r|LP,d})", R"(F\\{r|RP,d})", 1, Case.GetGRevealPanelRight(),
                                  17008, Fz, Sz);
            Lz = g.HasLeibungOderSturz() ? plSeparate : plInline;
            if (g.HasLeibungLinks() || g.HasLeibungRechts()) {
                Fy = Case.GetLoadCombination() == lcWindsog ? R"(\#g\\{|Q}*W\\{|s,LP})" : R"(\#g\\{|Q}*W\\{|d,LP})";
                Sy = ReportFormat("%.1f * %.2f kN",
                                  {1.5, std::max(Case.GetWRevealPanelLeft(), Case.GetWRevealPanelRight())});
                Ly = plInline;
            }
        }
        if (!Fy.empty()) {
            const TSchnittkraftparameter& Forces = SectionForce(Case, 0);
            AddUndercutRow(R"(V\\{y|Sd})", Fy, Sy, "%.2f kN", Forces.GetVy(), Context.Text(17004), Ly);
            AddUndercutRow(R"(V\\{z|Sd})", Fz, Sz, "%.2f kN", Forces.GetVz(), Context.Text(17003), Lz);
            Fz = ReportFormat(R"((V\\{y 2|Sd}+V\\{z 2|Sd})\\{%.1f|})", {0.5});
            Sz = ReportFormat(R"((%.2f\\{2|} + %.2f\\{2|})\\{%.1f|} kN)", {Forces.GetVy(), Forces.GetVz(), 0.5});
            Lz = plInline;
        }
        AddUndercutRow(R"(V\\{|Sd})", Fz, Sz, "%.2f kN", V, Context.Text(2045), Lz);
        AddUndercutRow(R"(\#b\\{1|V})", R"(V\\{|Sd}/V\\{1|Rd})",
                       ReportFormat("%.2f / %.2f", {V, Case.GetVRdAnchor()}), "%.2f %%",
                       Quotient(V * 100, Case.GetVRdAnchor()), Context.Text(1050), plInline);
        AddUndercutRow(R"(\#b\\{2|V})", R"(V\\{|Sd}/V\\{2|Rd})",
                       ReportFormat("%.2f / %.2f", {V, Case.GetVRdPanel()}), "%.2f %%",
                       Quotient(V * 100, Case.GetVRdPanel()), Context.Text(1051), plInline);
        ++DetailKey;
    }

    void AddUndercutInteractionRow(const TLastfallParameter& Case) {
        if (Case.GetMaxAnchorTension() == 0 || !(Case.GetMaxAnchorShear() > 0)) return;
        AddHeadingRow(Details, Context.Text(5045), DetailKey, MasterKey);
        AddUndercutRow(ReportFormat(R"(\#b / %.1f)", {1.2}),
                       ReportFormat(R"(max(\#b\\{i|N}+\#b\\{i|V})/%.1f)", {1.2}), "", "%.2f %%",
                       Case.GetUtilInteraction(), Context.Text(1041), plNoNumbers);
        ++DetailKey;
    }

    const TGeometrieParameter& g;
    TAnchorForceFormulas Formulas;
    // Whether the current case's panel shares that are 0 or negative outweigh the positive ones.
    bool NegativeSharesGovern = false;
    int32_t MasterKey = 0;
    int32_t DetailKey = 1000;
    // Weight per area (kN/m²) and area (m²) of a reveal panel.
    double RevealWeightPerArea = 0.0;
    double RevealArea = 0.0;
};

}  // namespace

void BuildUndercutLists(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content,
                        bool& AnyCaseFailed, double& MaxUtilisation) {
    TUndercutChapter(Doc, Context, Content).Build(AnyCaseFailed, MaxUtilisation);
}

void BuildUndercutChapter(const TRuntimeparameter& Doc, const TReportContext& Context,
                          TReportContent& Content) {
    Content.Labels.pplabelBerechnungHS = Context.Text(8001);
    Content.Memos.ppMemoHSSummary.Clear();
    bool AnyCaseFailed = false;
    double MaxUtilisation = 0.0;
    BuildUndercutLists(Doc, Context, Content, AnyCaseFailed, MaxUtilisation);
    const bool AnyCase = !Content.Pipes.ppJITPipeHSMasterKeys.Rows.empty();
    if (!AnyCaseFailed && !AnyCase) Content.Visible.SubErgebnisHS = true;
    AddVerdict(Context, Content.Memos, Content.Memos.ppMemoHSSummary, AnyCaseFailed || MaxUtilisation > 100.0,
               AnyCase, 5031, 5030, 5028);
}

}  // namespace zeth
