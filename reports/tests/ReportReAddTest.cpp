// Proof rows a checking engineer re-adds on paper. Each number a row prints stands for anything
// within half a unit of its last digit; the range the row's numbers then give has to meet its
// printed value (itself taken within half a unit), and the formula has to carry an operand for
// every number printed under it. The project is calculated through the real modules, with both
// reveal panels and a lintel panel, all thicker than the mother panel, and reveal panels heavy
// enough that their compensating weight at a top corner outweighs the rounding of that row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "calc/CustomCalc.h"
#include "project/tests/SampleFacadeProject.h"
#include "reports/tests/ReportFixture.h"

using namespace zeth;
using namespace zeth::testing;

namespace {

// A closed range of numbers.
struct TInterval {
    double Lo = 0.0, Hi = 0.0;
};

TInterval operator+(TInterval a, TInterval b) {
    return {a.Lo + b.Lo, a.Hi + b.Hi};
}
TInterval operator-(TInterval a, TInterval b) {
    return {a.Lo - b.Hi, a.Hi - b.Lo};
}
TInterval operator*(TInterval a, TInterval b) {
    const double p[] = {a.Lo * b.Lo, a.Lo * b.Hi, a.Hi * b.Lo, a.Hi * b.Hi};
    return {*std::min_element(std::begin(p), std::end(p)), *std::max_element(std::begin(p), std::end(p))};
}

// The text of a row without its index groups (superscripts and subscripts).
std::string WithoutIndices(const std::string& Text) {
    return std::regex_replace(Text, std::regex(R"(\\\\\{[^}]*\})"), "");
}

// The printed numbers of a row without indices and units: a plain arithmetic expression.
std::string PlainNumbers(const std::string& Text) {
    return std::regex_replace(WithoutIndices(Text), std::regex("[A-Za-z]+(/[A-Za-z]+)*"), "");
}

// A piece of a row: an operator or bracket, or an operand (a symbol or a printed number).
struct TToken {
    bool Operand = false;
    std::string Text;
};

std::vector<TToken> Tokens(const std::string& Plain) {
    std::vector<TToken> r;
    for (const char c : Plain) {
        if (c == ' ') continue;
        const bool Operator = std::string("+-*/()").find(c) != std::string::npos;
        if (Operator || r.empty() || !r.back().Operand)
            r.push_back({!Operator, std::string(1, c)});
        else
            r.back().Text += c;
    }
    return r;
}

// The order of operators and brackets, every operand written as "x".
std::string Skeleton(const std::vector<TToken>& t) {
    std::string r;
    for (const TToken& k : t) r += k.Operand ? "x" : k.Text;
    return r;
}

// The formula with each bracketed sum of two operands as one operand: the numbers may print the
// sum's total.
std::vector<TToken> SumsTotalled(std::vector<TToken> t) {
    for (size_t i = 0; i + 4 < t.size(); ++i)
        if (t[i].Text == "(" && t[i + 1].Operand && t[i + 2].Text == "+" && t[i + 3].Operand &&
            t[i + 4].Text == ")") {
            t[i] = {true, t[i + 1].Text + "+" + t[i + 3].Text};
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    t.begin() + static_cast<std::ptrdiff_t>(i) + 5);
        }
    return t;
}

// The formula with each symbol over 2 as one operand: a share written as a whole over 2 may print
// as its half.
std::vector<TToken> HalvesTaken(std::vector<TToken> t) {
    for (size_t i = 0; i + 2 < t.size(); ++i)
        if (t[i].Operand && !std::isdigit(static_cast<unsigned char>(t[i].Text[0])) && t[i + 1].Text == "/" &&
            t[i + 2].Text == "2")
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    t.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    return t;
}

// A skeleton in which a term's sign does not count (a formula's "+ Q" prints "- |Q|" for a
// negative Q) and without the brackets that enclose the whole (numbers in brackets before their
// unit).
std::string SignFree(std::string Skeleton) {
    for (size_t i = 1; i < Skeleton.size(); ++i)
        if (Skeleton[i] == '-' && (Skeleton[i - 1] == 'x' || Skeleton[i - 1] == ')')) Skeleton[i] = '+';
    int Depth = 0;
    bool Encloses = Skeleton.size() > 1 && Skeleton.front() == '(' && Skeleton.back() == ')';
    for (size_t i = 0; Encloses && i + 1 < Skeleton.size(); ++i) {
        Depth += Skeleton[i] == '(' ? 1 : Skeleton[i] == ')' ? -1 : 0;
        if (Depth == 0) Encloses = false;
    }
    return Encloses ? Skeleton.substr(1, Skeleton.size() - 2) : Skeleton;
}

// Operands of a formula whose printed numbers are exact: numbers written into the formula, the
// partial and combination factors (γ, ψ), the acceleration of gravity and the count n of panels.
bool Exact(const std::string& Symbol) {
    return Symbol.rfind(R"(\#g)", 0) == 0 || Symbol.rfind(R"(\#y)", 0) == 0 || Symbol == "g" ||
           Symbol == "n" || Symbol.find_first_not_of("0123456789.,") == std::string::npos;
}

// Re-adds a row's numbers (operands, +, -, *, /, brackets, a leading minus) into the range they
// span when each number lies anywhere within half a unit of its last digit, the exact ones (by
// operand, in order) excepted. Fails on anything else and on a divisor whose range holds 0.
class TReAdder {
  public:
    TReAdder(std::vector<TToken> Pieces, std::vector<bool> ExactOperands = {})
        : t(std::move(Pieces)), e(std::move(ExactOperands)) {}

    std::optional<TInterval> Range() {
        const TInterval r = Sum();
        if (!Ok || i != t.size()) return std::nullopt;
        return r;
    }

  private:
    bool Take(const char* Op) {
        if (i < t.size() && !t[i].Operand && t[i].Text == Op) {
            ++i;
            return true;
        }
        return false;
    }
    TInterval Sum() {
        TInterval r = Product();
        for (;;) {
            if (Take("+"))
                r = r + Product();
            else if (Take("-"))
                r = r - Product();
            else
                return r;
        }
    }
    TInterval Product() {
        TInterval r = Factor();
        for (;;) {
            if (Take("*")) {
                r = r * Factor();
            } else if (Take("/")) {
                const TInterval d = Factor();
                if (d.Lo <= 0 && d.Hi >= 0) Ok = false;
                r = Ok ? r * TInterval{1 / d.Hi, 1 / d.Lo} : r;
            } else {
                return r;
            }
        }
    }
    TInterval Factor() {
        if (Take("-")) {
            const TInterval f = Factor();
            return {-f.Hi, -f.Lo};
        }
        if (Take("(")) {
            const TInterval r = Sum();
            if (!Take(")")) Ok = false;
            return r;
        }
        if (i >= t.size() || !t[i].Operand) {
            Ok = false;
            return {};
        }
        std::string Digits = t[i++].Text;
        const bool IsExact = Operand < e.size() && e[Operand];
        ++Operand;
        std::replace(Digits.begin(), Digits.end(), ',', '.');
        if (Digits.find_first_not_of("0123456789.") != std::string::npos) {
            Ok = false;
            return {};
        }
        const size_t Point = Digits.find('.');
        const int Decimals = Point == std::string::npos ? 0 : static_cast<int>(Digits.size() - Point - 1);
        const double v = std::stod(Digits), Half = IsExact ? 0.0 : 0.5 * std::pow(10.0, -Decimals);
        return {v - Half, v + Half};
    }

    std::vector<TToken> t;
    std::vector<bool> e;
    size_t i = 0, Operand = 0;
    bool Ok = true;
};

// One proof line as the chapter wrote it: formula, substituted numbers and value.
struct TProofLine {
    std::string Formula, Numbers, Value;
};

// The parts of a row's text "= a = b ...".
std::vector<std::string> Parts(const std::string& Text) {
    std::vector<std::string> r;
    std::string Rest = Text.rfind("= ", 0) == 0 ? Text.substr(2) : Text;
    for (size_t p; (p = Rest.find(" = ")) != std::string::npos; Rest = Rest.substr(p + 3))
        r.push_back(Rest.substr(0, p));
    r.push_back(Rest);
    return r;
}

// The proof line whose first row is Rows[k], in any of its three layouts.
std::optional<TProofLine> ProofLineAt(const std::vector<TPiperecord>& Rows, size_t k) {
    const std::vector<std::string> First = Parts(Rows[k].Formula);
    auto Continued = [&](size_t n) { return k + n < Rows.size() && Rows[k + n].Caption.empty(); };
    if (First.size() == 3) return TProofLine{First[0], First[1], First[2]};
    if (First.size() == 2 && Continued(1))
        return TProofLine{First[0], Parts(Rows[k + 1].Formula)[0], First[1]};
    if (First.size() == 1 && Continued(1) && Continued(2))
        return TProofLine{Parts(Rows[k + 1].Formula)[0], Parts(Rows[k + 2].Formula)[0], First[0]};
    return std::nullopt;
}

// The range of a row's numbers, each exact where its formula operand is; nothing when the formula
// has no operand for every number (a bracketed sum of the formula may print as its total, a
// symbol over 2 as its half, a negative term as its magnitude after a minus).
std::optional<TInterval> ReAdded(const TProofLine& Line) {
    const std::vector<TToken> Numbers = Tokens(PlainNumbers(Line.Numbers));
    std::vector<TToken> Formula = Tokens(WithoutIndices(Line.Formula));
    if (Skeleton(Formula) != Skeleton(Numbers)) Formula = SumsTotalled(Formula);
    if (Skeleton(Formula) != Skeleton(Numbers) &&
        SignFree(Skeleton(HalvesTaken(Formula))) == SignFree(Skeleton(Numbers)))
        Formula = HalvesTaken(Formula);
    if (SignFree(Skeleton(Formula)) != SignFree(Skeleton(Numbers))) return std::nullopt;
    std::vector<bool> ExactOperands;
    for (const TToken& k : Formula)
        if (k.Operand) ExactOperands.push_back(Exact(k.Text));
    return TReAdder(Numbers, ExactOperands).Range();
}

// Checks that Line re-adds: the range of its numbers, times Scale for their units, meets the
// printed value taken within half a unit.
void ExpectReAdds(const TProofLine& Line, double Scale, const std::string& Where) {
    SCOPED_TRACE(Where + ": " + Line.Formula + " = " + Line.Numbers + " = " + Line.Value);
    const std::optional<TInterval> Range = ReAdded(Line);
    ASSERT_TRUE(Range.has_value()) << "the formula has no operand for every number";
    const std::optional<TInterval> Value = TReAdder(Tokens(PlainNumbers(Line.Value))).Range();
    ASSERT_TRUE(Value.has_value());
    const double Lo = Range->Lo * Scale, Hi = Range->Hi * Scale;
    EXPECT_TRUE(Value->Hi >= Lo && Value->Lo <= Hi)
        << "the numbers give " << Lo << " to " << Hi << ", printed " << Line.Value;
}

// A calculated project's report, with the proof lines of its chapters picked by caption and
// position.
class ReAddTest : public ReportTest {
  protected:
    // Calculates the project as it stands, ticks the first checked plug and undercut anchor and
    // builds the report's rows.
    void CalculateAndReport() {
        ASSERT_TRUE(TCustomCalc::Calculate(CalcEnvironment(Session())).Succeeded());
        FContext.Anchor = FirstCheckedAnchor(Doc().Lastfaelle(), false);
        FContext.UndercutAnchor = FirstCheckedAnchor(Doc().LastfaelleHS(), true);
        ASSERT_FALSE(FContext.Anchor.empty());
        ASSERT_FALSE(FContext.UndercutAnchor.empty());
        Module().ppReportMainBeforePrint();
    }

    // The proof rows of one group of a chapter, in order.
    static std::vector<TPiperecord> GroupRows(const TJITPipe& Details, const TJITPipe& Proofs,
                                              int32_t MasterKey) {
        std::set<int32_t> Keys;
        for (const TPiperecord& d : Details.Rows)
            if (d.ParentKey == MasterKey) Keys.insert(d.Key);
        std::vector<TPiperecord> r;
        for (const TPiperecord& p : Proofs.Rows)
            if (Keys.count(p.ParentKey) != 0) r.push_back(p);
        return r;
    }

    enum TChapter { Panels, Agraffes, UndercutAnchors, Plugs };

    // Each printed load case of a chapter with its proof rows.
    std::vector<std::pair<const TLastfallParameter*, std::vector<TPiperecord>>> Groups(TChapter Chapter) {
        const TReportPipes& p = Module().Pipes;
        std::vector<std::pair<const TLastfallParameter*, std::vector<TPiperecord>>> r;
        auto Add = [&](const TLastfallParameter& c, const TJITPipe& Details, const TJITPipe& Proofs,
                       int32_t Key) {
            EXPECT_FALSE(c.GetHasErrors()) << c.GetPosition();
            r.emplace_back(&c, GroupRows(Details, Proofs, Key));
        };
        int32_t Key = 0;
        switch (Chapter) {
            case Panels:  // after the group of the design values
                for (int32_t i = 0; i < Doc().LastfaelleBekleidung().GetCount(); ++i)
                    Add(Doc().LastfaelleBekleidung().GetItem(i), p.ppJITPipeErgFassadeDetail,
                        p.ppJITPipeErgFassadeNachweise, i + 2);
                break;
            case Agraffes:
                for (int32_t i = 0; i < Doc().LastfaelleAgraffe().GetCount(); ++i)
                    Add(Doc().LastfaelleAgraffe().GetItem(i), p.ppJITPipeAgraffeDetail,
                        p.ppJITPipeAgraffeNachweise, i + 1);
                break;
            case UndercutAnchors:  // the chosen anchor's cases, after the group of the design values
                Key = 1;
                for (int32_t i = 0; i < Doc().LastfaelleHS().GetCount(); ++i)
                    if (Doc().LastfaelleHS().GetItem(i).GetHinterschnittduebelGUID() ==
                        FContext.UndercutAnchor)
                        Add(Doc().LastfaelleHS().GetItem(i), p.ppJITPipeHSDetail, p.ppJITPipeHSNachweise,
                            ++Key);
                break;
            case Plugs:  // the chosen plug's cases
                for (int32_t i = 0; i < Doc().Lastfaelle().GetCount(); ++i)
                    if (Doc().Lastfaelle().GetItem(i).GetDuebelGUID() == FContext.Anchor)
                        Add(Doc().Lastfaelle().GetItem(i), p.ppJITPipeETAG020Detail,
                            p.ppJITPipeETAG020Nachweise, ++Key);
                break;
        }
        return r;
    }

    // The proof lines of a chapter with one of Captions, of the cases at Position (-1: any), each
    // with its case.
    std::vector<std::pair<const TLastfallParameter*, TProofLine>> Lines(
        TChapter Chapter, const std::vector<std::string>& Captions, int32_t Position) {
        std::vector<std::pair<const TLastfallParameter*, TProofLine>> r;
        for (const auto& [Case, Rows] : Groups(Chapter)) {
            if (Position >= 0 && Case->GetPosition() != Position) continue;
            for (size_t k = 0; k < Rows.size(); ++k) {
                if (std::find(Captions.begin(), Captions.end(), Rows[k].Caption) == Captions.end()) continue;
                const std::optional<TProofLine> Line = ProofLineAt(Rows, k);
                EXPECT_TRUE(Line.has_value()) << Rows[k].Formula;
                if (Line) r.emplace_back(Case, *Line);
            }
        }
        return r;
    }
};

// The facade sample project with both reveal panels and a lintel panel, 50 mm thick on a mother
// panel of 25 mm, 400 mm wide, of 2800 kg/m³: the compensating weight at a top corner,
// h_G2 × γ_G × G_LP,K, is then far above the rounding of its row.
class ReportReAdd : public ReAddTest {
  protected:
    void SetUp() override {
        ReAddTest::SetUp();
        test::MakeSampleFacadeProject(Doc(), Session().CurrentDuebellist());
        TGeometrieParameter& g = Doc().Geometrie();
        g.SetHasRandUnten(true);
        g.SetCUnten(300);
        g.SetHasLeibungRechts(true);
        g.SetDickeBekleidung(25);
        g.SetLeibungDicke(50);
        g.SetLeibungTiefe(400);
        Cladding().SetDensity(2800);
        CalculateAndReport();
    }
};

}  // namespace

TEST_F(ReportReAdd, ProofRowsReAddFromTheirPrintedNumbers) {
    ASSERT_NE(Doc().Geometrie().GetLeibungDicke(), Doc().Geometrie().GetDickeBekleidung());
    // Scale: the numbers' units in those of the value (mm² × kN/m² in kN; kg/dm³ × m/s² × mm³ in N m).
    const struct {
        const char* Row;
        TChapter Chapter;
        std::vector<std::string> Captions;
        std::vector<int32_t> Positions;  // each must print the row; empty: any position, at least once
        double Scale;
    } Table[] = {
        {"weight of the reveal panels in the mother panel's bending", Panels, {R"(m\\{|Sk,gL})"}, {12}, 1e-6},
        // Both forms of each reveal share: at its own fastening point and at the other one.
        {"left reveal share on the agraffe", Agraffes, {R"(Q\\{l|LP,K})"}, {0, 1}, 1},
        {"right reveal share on the agraffe", Agraffes, {R"(Q\\{r|LP,K})", R"(Q\\{r|LP,K)"}, {0, 1}, 1},
        {"lintel share on the agraffe", Agraffes, {R"(Q\\{|SP,K)"}, {}, 1},
        // The compensating weight adds at the top corner and relieves at the bottom one.
        {"tension at the mother panel's top corner", Panels, {R"(N\\{|Sd})"}, {13}, 1},
        {"tension at the mother panel's bottom corner", Panels, {R"(N\\{|Sd})"}, {14}, 1},
        {"horizontal shear of a reveal panel's anchor", UndercutAnchors, {R"(V\\{y|Sd})"}, {9, 10}, 1},
        // The lintel's weight and wind print doubled and halved, as the formula halves them.
        {"tension at the lintel's corner on the mother panel", Panels, {R"(N\\{|Sd})"}, {15}, 1},
        {"tension at the lintel's anchor on the mother panel", UndercutAnchors, {R"(N\\{|Sd})"}, {5}, 1},
        {"torsion the rail needs under the agraffes", Agraffes, {R"(min I\\{|T})"}, {0, 1}, 1},
        {"wind on the lintel panel at the bracket", Plugs, {R"(W\\{|s,SP})"}, {}, 1e-6},
    };
    for (const auto& t : Table) {
        SCOPED_TRACE(t.Row);
        std::vector<int32_t> Positions = t.Positions;
        if (Positions.empty()) Positions.push_back(-1);
        for (const int32_t Position : Positions) {
            const auto Found = Lines(t.Chapter, t.Captions, Position);
            EXPECT_FALSE(Found.empty()) << "position " << Position;
            for (const auto& [Case, Line] : Found)
                ExpectReAdds(Line, t.Scale, "position " + std::to_string(Case->GetPosition()));
        }
    }
}

// The fixture is heavy enough to tell the sign of the compensating weight: at the top corner its
// term is larger than the whole range the rounding of the row's numbers leaves.
TEST_F(ReportReAdd, CompensatingWeightOutweighsTheRoundingOfItsRow) {
    const double hG2 = Doc().Geometrie().GetLeverRatioG2();
    const auto Found = Lines(Panels, {R"(N\\{|Sd})"}, 13);
    EXPECT_FALSE(Found.empty());
    for (const auto& [Case, Line] : Found) {
        const std::optional<TInterval> Range = ReAdded(Line);
        ASSERT_TRUE(Range.has_value()) << Line.Numbers;
        EXPECT_GT(hG2 * 2.7 * Case->GetGRevealPanelLeft(), Range->Hi - Range->Lo) << Line.Numbers;
    }
}

// The edge factors of the concrete edge check print their divisor 1.5 c_1 in brackets: read from
// left to right, the numbers give the printed factor. The formula is a minimum and has no operand
// per number, so the numbers alone are re-added.
TEST_F(ReportReAdd, EdgeFactorsBelowOneReAddFromTheirPrintedNumbers) {
    int32_t Found = 0;
    for (const auto& [Case, Rows] : Groups(Plugs))
        for (const TPiperecord& Row : Rows) {
            if (Row.Caption != R"(q\\{|1})" && Row.Caption != R"(q\\{|2})") continue;
            const std::vector<std::string> p = Parts(Row.Formula);
            if (p.size() != 3) continue;  // a factor of 1 prints without its numbers
            ++Found;
            SCOPED_TRACE(Row.Formula);
            const std::optional<TInterval> Range = TReAdder(Tokens(PlainNumbers(p[1]))).Range();
            const std::optional<TInterval> Value = TReAdder(Tokens(PlainNumbers(p[2]))).Range();
            ASSERT_TRUE(Range.has_value() && Value.has_value());
            EXPECT_LT(Value->Lo, 1.0);
            EXPECT_TRUE(Value->Hi >= Range->Lo && Value->Lo <= Range->Hi)
                << "the numbers give " << Range->Lo << " to " << Range->Hi;
            // The formula divides by the same bracketed product.
            EXPECT_NE(p[0].find("/(1.5c"), std::string::npos) << p[0];
        }
    EXPECT_GT(Found, 0) << "no edge factor below 1";
}

namespace {

// A project whose one reveal panel is heavy enough that its relieving share at the other top
// fastening point outweighs the mother panel (and the lintel panel): there the design weight of
// the cladding gives γ_G to that negative share, and the positive ones count as they are.
struct THeavyReveal {
    const char* Name;
    bool Left, Right, Lintel;
    int32_t Width;     // mm, of the panel
    int32_t Position;  // the top fastening point where the negative share governs
};

class ReportReAddHeavyReveal : public ReAddTest, public ::testing::WithParamInterface<THeavyReveal> {
  protected:
    void SetUp() override {
        ReAddTest::SetUp();
        const THeavyReveal& c = GetParam();
        test::MakeSampleFacadeProject(Doc(), Session().CurrentDuebellist());
        TGeometrieParameter& g = Doc().Geometrie();
        g.SetHasLeibungLinks(c.Left);
        g.SetHasLeibungRechts(c.Right);
        g.SetHasSturzPlatte(c.Lintel);
        g.SetBreiteBekleidung(c.Width);
        g.SetHoeheBekleidung(1000);
        g.SetDickeBekleidung(20);
        g.SetLeibungTiefe(800);
        g.SetLeibungDicke(50);
        Cladding().SetDensity(2800);
        CalculateAndReport();
    }
};

}  // namespace

// The vertical shear at the top fastening points and the agraffe's design load re-add at both
// points, where the positive shares govern and where the negative one does; the torsion the rail
// needs takes the design load's magnitude.
TEST_P(ReportReAddHeavyReveal, DesignWeightRowsReAddWhicheverSignGoverns) {
    const THeavyReveal& c = GetParam();
    bool Governs = false;
    for (int32_t i = 0; i < Doc().LastfaelleAgraffe().GetCount(); ++i) {
        const TLastfallParameter& Case = Doc().LastfaelleAgraffe().GetItem(i);
        if (Case.GetPosition() == c.Position && Case.GetNegativeSharesGovern()) Governs = true;
    }
    ASSERT_TRUE(Governs) << "the fixture's negative share does not govern at position " << c.Position;
    const struct {
        const char* Row;
        TChapter Chapter;
        std::string Caption;
    } Table[] = {
        {"vertical shear at the top fastening point", UndercutAnchors, R"(V\\{z|Sd})"},
        {"design load on the agraffe", Agraffes, R"(Q\\{|D})"},
        {"torsion the rail needs", Agraffes, R"(min I\\{|T})"},
    };
    for (const auto& t : Table) {
        SCOPED_TRACE(t.Row);
        for (const int32_t Position : {0, 1}) {
            const auto Found = Lines(t.Chapter, {t.Caption}, Position);
            EXPECT_FALSE(Found.empty()) << "position " << Position;
            for (const auto& [Case, Line] : Found)
                ExpectReAdds(Line, 1,
                             "position " + std::to_string(Position) +
                                 (Case->GetNegativeSharesGovern() ? ", negative share governs" : ""));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Report, ReportReAddHeavyReveal,
                         ::testing::Values(THeavyReveal{"LeftReveal", true, false, false, 1200, 1},
                                           THeavyReveal{"RightReveal", false, true, false, 1200, 0},
                                           THeavyReveal{"LeftRevealAndLintel", true, false, true, 600, 1}),
                         [](const ::testing::TestParamInfo<THeavyReveal>& Info) {
                             return std::string(Info.param.Name);
                         });

namespace {

// The sample project with a weightless cladding (density 0), with its lintel and left reveal panel
// (GetParam() true) and without them: the panels weigh nothing, the wind on them still acts.
class ReportReAddWeightless : public ReAddTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        ReAddTest::SetUp();
        test::MakeSampleFacadeProject(Doc(), Session().CurrentDuebellist());
        if (!GetParam()) {
            Doc().Geometrie().SetHasSturzPlatte(false);
            Doc().Geometrie().SetHasLeibungLinks(false);
        }
        Cladding().SetDensity(0);
        CalculateAndReport();
    }
};

// The operands of a formula as written, indices kept, so that they compare with the captions of
// the rows that print them.
std::vector<std::string> Operands(const std::vector<TToken>& Pieces) {
    std::vector<std::string> r;
    for (const TToken& k : Pieces)
        if (k.Operand) r.push_back(k.Text);
    return r;
}

}  // namespace

// The plug chapter's weight and wind rows re-add from their printed numbers.
TEST_P(ReportReAddWeightless, PlugPanelRowsReAdd) {
    const struct {
        const char* Row;
        std::string Caption;
        bool Printed;  // in at least one case
        double Scale;  // mm³ × kg/dm³ × m/s² in kN; mm² × kN/m² in kN; kN × mm in N m
    } Table[] = {
        {"weight of the mother panel", R"(G\\{|MP,K})", true, 1e-9},
        {"wind on the lintel panel", R"(W\\{|s,SP})", GetParam(), 1e-6},
        {"wind on the reveal panel", R"(W\\{|s,LP})", GetParam(), 1e-6},
        {"vertical shear of the cladding", R"(V\\{z|Bekl,d})", true, 1},
        {"moment of the cladding", R"(M\\{|Bekl,d})", true, 1},
    };
    for (const auto& t : Table) {
        SCOPED_TRACE(t.Row);
        const auto Found = Lines(Plugs, {t.Caption}, -1);
        EXPECT_EQ(!Found.empty(), t.Printed);
        for (const auto& [Case, Line] : Found)
            ExpectReAdds(Line, t.Scale, "position " + std::to_string(Case->GetPosition()));
    }
    // No weight is printed but the mother panel's.
    EXPECT_TRUE(Lines(Plugs, {R"(G\\{|LP,K})", R"(G\\{|SP,K})"}, -1).empty());
}

// Each row that names the cladding's vertical shear, and that row itself, names only rows printed
// before it in its case (partial factors and lever arms aside), and prints for each the value that
// row printed.
TEST_P(ReportReAddWeightless, PlugRowsNameOnlyPrintedRows) {
    const std::string Shear = R"(V\\{z|Bekl,d})";
    int32_t Checked = 0;
    for (const auto& [Case, Rows] : Groups(Plugs)) {
        std::map<std::string, std::string> Printed;  // caption, printed value
        for (size_t k = 0; k < Rows.size(); ++k) {
            if (Rows[k].Caption.empty()) continue;
            const std::optional<TProofLine> Line = ProofLineAt(Rows, k);
            const std::string Value = Line ? Line->Value : Parts(Rows[k].Formula).back();
            if (Line && (Rows[k].Caption == Shear || Line->Formula.find(Shear) != std::string::npos)) {
                ++Checked;
                SCOPED_TRACE("position " + std::to_string(Case->GetPosition()) + ": " + Rows[k].Caption +
                             " = " + Line->Formula + " = " + Line->Numbers);
                const std::vector<TToken> Formula = Tokens(Line->Formula),
                                          Numbers = Tokens(PlainNumbers(Line->Numbers));
                ASSERT_EQ(Skeleton(Formula), Skeleton(Numbers));
                const std::vector<std::string> Symbols = Operands(Formula), Figures = Operands(Numbers);
                for (size_t i = 0; i < Symbols.size(); ++i) {
                    if (Symbols[i].rfind(R"(\#g)", 0) == 0 || Symbols[i].rfind("h", 0) == 0) continue;
                    const auto Row = Printed.find(Symbols[i]);
                    EXPECT_NE(Row, Printed.end()) << Symbols[i] << " is not printed before";
                    if (Row != Printed.end()) {
                        EXPECT_EQ(Operands(Tokens(PlainNumbers(Row->second))),
                                  std::vector<std::string>{Figures[i]})
                            << Symbols[i];
                    }
                }
            }
            Printed.emplace(Rows[k].Caption, Value);
        }
    }
    EXPECT_GT(Checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Report, ReportReAddWeightless, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                             return std::string(Info.param ? "RevealAndLintelPanels"
                                                           : "NoRevealOrLintelPanels");
                         });
