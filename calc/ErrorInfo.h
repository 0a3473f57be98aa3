// Input checks run before a facade can be designed: sizes and distances, whether the chosen
// parts fit together, the cladding's test values and the wind. A check returns True when the
// input is wrong and leaves behind what the user is shown: the message, the entered value, the
// limit it broke and the page area where it is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "project/TextLookup.h"

namespace zeth {

class TRuntimeparameter;

// The facade-page panel a failure belongs to.
inline constexpr int32_t CategoryLoad = 1;
inline constexpr int32_t CategoryCladding = 2;
inline constexpr int32_t CategoryRails = 3;
inline constexpr int32_t CategoryProfiles = 4;
inline constexpr int32_t CategoryBrackets = 5;
inline constexpr int32_t CategoryReveal = 7;

// A wall bracket as the checks see it.
struct TPlausibilityBracket {
    std::string Name;
    int32_t Type = 0;   // `TWandhalterType`: 1, 2 L; 3, 4 U; 5, 6 Z; even types are fixed points
    int32_t Depth = 0;  // mm
    int32_t B = 0;      // dimension B, mm
};

// A vertical support profile as the checks see it.
struct TPlausibilityProfile {
    std::string Name;
    int32_t Type = 0;   // `TUKProfileType`: 1, 2 T; 3, 4 PI; 5, 6 cap; 7, 8 hollow; 0 none
    int32_t Depth = 0;  // mm
    int32_t B = 0;      // dimension B, mm
};

// The project inputs the checks read, taken from the project document and its part lists.
struct TPlausibilityInput {
    std::array<TPlausibilityBracket, 4> Brackets;
    std::array<TPlausibilityProfile, 2> Profiles;
    double RailTorsionInertia = 0;  // I_T of rail slot 0, cm⁴

    // the project cladding
    bool AnchorageDepth15 = false;  // undercut anchors set 15 mm deep (else 10 mm)
    double NRk = 0;                 // kN
    double VRk = 0;                 // kN
    double SigmaRk = 0;             // N/mm²
    double GammaM = 0;
    int32_t TestEdgeDistanceV = 100;  // mm
    int32_t TestEdgeDistanceH = 100;  // mm

    // geometry, mm
    int32_t BreiteBekleidung = 0;  // panel width W
    int32_t HoeheBekleidung = 0;   // panel height H
    int32_t DickeBekleidung = 0;   // panel thickness d
    int32_t AL = 0;                // horizontal anchor spacing a_L
    int32_t AH = 0;                // vertical anchor spacing a_H
    int32_t ArL = 0;               // horizontal anchor edge distance a_rL
    int32_t ArH = 0;               // vertical anchor edge distance a_rH
    int32_t LeibungTiefe = 0;      // reveal panel width B_L
    int32_t WinkelB1 = 40;         // reveal angle leg b1
    int32_t WinkelB2 = 40;         // reveal angle leg b2
    int32_t LeibungDicke = 0;      // reveal panel thickness t_L
    int32_t LaengeUK = 0;          // support profile length L_UK
    int32_t AbstandX = 0;          // horizontal bracket distance aX
    int32_t AbstandY = 0;          // vertical bracket distance aY
    int32_t CUnten = 0;            // edge distance to the bottom member edge
    bool HasSturzPlatte = false;
    bool HasLeibungLinks = false;
    bool HasLeibungRechts = false;

    double Windsog = 0;    // w_s, kN/m²
    double Winddruck = 0;  // w_d, kN/m²
};

// The inputs of the checks as a project document holds them: the project's wall brackets 0..3,
// support profiles 0..1, rail 0 and cladding 0 with the Belastung and Geometrie values. A part
// position the document lacks (a damaged file) reads as an empty part.
TPlausibilityInput ReadPlausibilityInput(const TRuntimeparameter& Doc);

class TErrorInfo {
  public:
    // Messages from Texts.
    explicit TErrorInfo(TTextLookup Texts) : Texts(std::move(Texts)) {}

    void SetError(const std::string& Message, const std::string& ActualText, const std::string& LimitText,
                  int32_t Category);
    void ClearError();

    // Message with the actual value and the limit in place of its placeholders.
    std::string GetText() const;

    static int32_t CountFixedPoints(const TPlausibilityBracket& Bracket1,
                                    const TPlausibilityBracket& Bracket2);
    static bool IsBracketProfileCompatible(const TPlausibilityBracket& Bracket,
                                           const TPlausibilityProfile& Profile);

    bool CheckBracketProfileCompatibility(const TPlausibilityInput& In, int32_t Bracket);
    bool CheckFixedPoints(const TPlausibilityInput& In, int32_t Profile);
    bool CheckBracketThickness(const TPlausibilityInput& In);
    bool CheckProfileThickness(const TPlausibilityInput& In);
    bool CheckProfileLength(const TPlausibilityInput& In);
    bool CheckProfileLengthBrackets(const TPlausibilityInput& In);
    bool CheckProfileLengthLintel(const TPlausibilityInput& In);
    bool CheckPanelArea(const TPlausibilityInput& In);
    bool CheckVerticalEdgeDistanceMin(const TPlausibilityInput& In);
    bool CheckVerticalEdgeDistanceMax(const TPlausibilityInput& In);
    bool CheckHorizontalEdgeDistanceMin(const TPlausibilityInput& In);
    bool CheckHorizontalEdgeDistanceMax(const TPlausibilityInput& In);
    bool CheckHorizontalAnchorSpacing(const TPlausibilityInput& In);
    bool CheckVerticalAnchorSpacing(const TPlausibilityInput& In);
    bool CheckRevealPanelWidth(const TPlausibilityInput& In);
    bool CheckRevealAnchorDistance(const TPlausibilityInput& In);
    bool CheckNRk(const TPlausibilityInput& In);
    bool CheckVRk(const TPlausibilityInput& In);
    bool CheckSigmaRk(const TPlausibilityInput& In);
    bool CheckGammaRk(const TPlausibilityInput& In);
    bool CheckCladdingWidth(const TPlausibilityInput& In);
    bool CheckWindSuction(const TPlausibilityInput& In);
    bool CheckWindPressure(const TPlausibilityInput& In);
    bool CheckVerticalEdgeDistanceTested(const TPlausibilityInput& In);
    bool CheckHorizontalEdgeDistanceTested(const TPlausibilityInput& In);
    bool CheckRemainingWallThickness(const TPlausibilityInput& In);
    bool CheckRailTorsionInertia(const TPlausibilityInput& In);

    std::string Message;  // template with %s for actual value and limit
    std::string ActualText;
    std::string LimitText;
    int32_t Category = 0;
    int32_t MessageId = 0;  // text id of Message, 0 after ClearError
    // working values, 64 bits wide so that sums of stored 32-bit values cannot overflow
    int64_t ActualValue = 0;
    int64_t LimitValue = 0;
    double ActualFloat = 0;
    double LimitFloat = 0;

  private:
    // Fills the fields from text MessageId and answers True (failed).
    bool Fail(int32_t Id, const std::string& Actual, const std::string& Limit, int32_t Cat);
    // ClearError and False (passed).
    bool Pass();
    bool CheckEdgeDistanceMin(int32_t Size, int32_t Spacing, int32_t Id);
    bool CheckEdgeDistanceMax(int32_t Size, int32_t Spacing, int32_t Id);
    bool CheckAnchorSpacing(const TPlausibilityInput& In, int32_t Spacing, int32_t Id);
    bool CheckPositive(double Value, int32_t Id, int32_t Cat);

    TTextLookup Texts;
};

// One failed check as the callers list it.
struct TPlausibilityFailure {
    int32_t Category = 0;
    int32_t MessageId = 0;
    std::string Message;  // template
    std::string ActualText;
    std::string LimitText;
    std::string Text;  // the template filled with actual value and limit
};

// The two places that run every check list them alike except for the wind: the list of faults
// puts suction first, the facade page's marker pressure.
enum class TCheckOrder { PlausibilityList, FacadePage };

// Runs all 31 checks in their fixed order and returns every failure in that order.
std::vector<TPlausibilityFailure> RunPlausibilityChecks(TErrorInfo& ErrorInfo, const TPlausibilityInput& In,
                                                        TCheckOrder Order);

// The same over a project document. The checks belong to the facade design: in single-anchor
// design nothing is checked and the list is empty.
std::vector<TPlausibilityFailure> RunPlausibilityChecks(TErrorInfo& ErrorInfo, const TRuntimeparameter& Doc,
                                                        TCheckOrder Order);

}  // namespace zeth
