// Load cases as the document stores them: a section lists the cases of one
// kind; a case keeps what it was formed from, its loads, what the modules
// computed and any messages; below it, one record of forces per anchor. The
// setters here never report a change, since writing results must not look
// like an edit that would throw those results away.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "project/CustomParameter.h"
#include "project/TextLookup.h"

namespace zeth {

// Section forces of one anchor of a load case, over a node "Schnittkraft".
class TSchnittkraftparameter : public TSection<TSchnittkraftparameter> {
  public:
    static constexpr TDoubleProperty PosX{1, 0.0, 0.0};  // mm
    static constexpr TDoubleProperty PosY{2, 0.0, 0.0};  // mm
    static constexpr TDoubleProperty N{3, 0.0, 0.0};     // N
    static constexpr TDoubleProperty Value5{5, 0.0, 0.0};
    static constexpr TDoubleProperty Vy{6, 0.0, 0.0};            // N
    static constexpr TDoubleProperty Vz{7, 0.0, 0.0};            // N
    static constexpr TDoubleProperty AdditionalVy{8, 0.0, 0.0};  // N
    static constexpr TDoubleProperty AdditionalVz{9, 0.0, 0.0};  // N
    static constexpr TBoolProperty ExcludeY{10, false, false};
    static constexpr TBoolProperty ExcludeZ{11, false, false};
    static constexpr TIntProperty AnchorPosition{12, 0, 0};

    using TTypedView::TTypedView;
    void SetDefaults() override;

    double GetPosX() const { return Get(PosX); }
    void SetPosX(double Value) { Store(PosX, Value); }
    double GetPosY() const { return Get(PosY); }
    void SetPosY(double Value) { Store(PosY, Value); }
    double GetN() const { return Get(N); }
    void SetN(double Value) { Store(N, Value); }
    void SetValue5(double Value) { Store(Value5, Value); }
    double GetVy() const { return Get(Vy); }
    void SetVy(double Value) { Store(Vy, Value); }
    double GetVz() const { return Get(Vz); }
    void SetVz(double Value) { Store(Vz, Value); }
    double GetAdditionalVy() const { return Get(AdditionalVy); }
    void SetAdditionalVy(double Value) { Store(AdditionalVy, Value); }
    double GetAdditionalVz() const { return Get(AdditionalVz); }
    void SetAdditionalVz(double Value) { Store(AdditionalVz, Value); }
    bool GetExcludeY() const { return Get(ExcludeY); }
    void SetExcludeY(bool Value) { Store(ExcludeY, Value); }
    bool GetExcludeZ() const { return Get(ExcludeZ); }
    void SetExcludeZ(bool Value) { Store(ExcludeZ, Value); }
    int32_t GetAnchorPosition() const { return Get(AnchorPosition); }
    void SetAnchorPosition(int32_t Value) { Store(AnchorPosition, Value); }

    // Resulting shear sqrt(Vy² + Vz²) and resulting force sqrt(V² + N²), N.
    double GetV() const;
    double GetF() const;
};

// Position of a load case; the index into the position table, not the stored code.
using TLastfallPosition = int32_t;

// Load combination codes (id 81).
enum TLoadCombination : int32_t {
    lcNone = 0,
    lcWindsog = 1,
    lcWinddruck = 2,
    lcAgraffe = 3,
    lcBekleidung = 4,
    lcWindsogTemperatur = 11,
    lcTemperaturWindsog = 12
};

// Panel codes of a position, as GetPanelKind and GetCarrierPanelKind answer them.
constexpr uint8_t PanelMutterplatte = 0;
constexpr uint8_t PanelSturzplatte = 1;
constexpr uint8_t PanelLeibungsplatte = 2;
constexpr uint8_t NoPanelKind = 3;         // GetPanelKind of position 11
constexpr uint8_t NoCarrierPanelKind = 4;  // GetCarrierPanelKind of position 11

// One row of the position table: stored code, position text id (0: none) and the panel codes.
struct TLastfallPositionInfo {
    int32_t Code;
    int32_t TextId;
    uint8_t PanelKind;
    uint8_t CarrierPanelKind;
};
constexpr TLastfallPosition PositionNone = 11;
extern const std::array<TLastfallPositionInfo, 23> LastfallPositions;

// One load case, over a node "Lastfall" below a load-case section's root node.
class TLastfallParameter : public TSection<TLastfallParameter> {
  public:
    static constexpr TBoolProperty HasErrors{1, false, false};
    static constexpr TTextProperty DuebelGUID{2};
    static constexpr TDoubleProperty ResultingForce{3, 0.0, 0.0};    // N
    static constexpr TDoubleProperty NRkP{4, 0.0, 0.0};              // kN
    static constexpr TDoubleProperty MaxAnchorTension{5, 0.0, 0.0};  // N
    static constexpr TDoubleProperty Utilisation{6, 0.0, 0.0};       // %
    static constexpr TDoubleProperty GroupTension{7, 0.0, 0.0};      // N
    static constexpr TDoubleProperty NRkC{8, 0.0, 0.0};              // kN
    static constexpr TDoubleProperty UtilPryout{9, 0.0, 0.0};        // %
    static constexpr TDoubleProperty EdgeShearLeft{10, 0.0, 0.0};    // kN
    static constexpr TDoubleProperty EdgeShearRight{11, 0.0, 0.0};
    static constexpr TDoubleProperty EdgeShearBottom{12, 0.0, 0.0};
    static constexpr TDoubleProperty EdgeShearTop{13, 0.0, 0.0};
    static constexpr TDoubleProperty VRkCLeft{14, 0.0, 0.0};  // kN
    static constexpr TDoubleProperty VRkCRight{15, 0.0, 0.0};
    static constexpr TDoubleProperty VRkCBottom{16, 0.0, 0.0};
    static constexpr TDoubleProperty VRkCTop{17, 0.0, 0.0};
    static constexpr TDoubleProperty UtilEdge{18, 0.0, 0.0};  // %
    static constexpr TDoubleProperty UtilTension{19, 0.0, 0.0};
    static constexpr TDoubleProperty UtilPullout{20, 0.0, 0.0};
    static constexpr TDoubleProperty UtilInteractionN{21, 0.0, 0.0};
    static constexpr TDoubleProperty UtilInteractionV{22, 0.0, 0.0};
    static constexpr TDoubleProperty UtilShear{23, 0.0, 0.0};
    static constexpr TDoubleProperty UtilShearLeverArm{24, 0.0, 0.0};
    static constexpr TDoubleProperty UtilInteraction{25, 0.0, 0.0};
    static constexpr TDoubleProperty UtilMultipleAnchoring{26, 0.0, 0.0};
    static constexpr TDoubleProperty MaxAnchorShear{27, 0.0, 0.0};  // N
    static constexpr TDoubleProperty VRkSLeverArm{28, 0.0, 0.0};    // kN
    static constexpr TDoubleProperty FRkObliquePull{29, 0.0, 0.0};  // kN
    static constexpr TTextProperty Messages{30};
    static constexpr TIntProperty GroupNo{31, 0, 0};
    static constexpr TIntProperty AnchorArrangement{32, 1, 1};
    static constexpr TDoubleProperty VRdAnchor{33, 0.0, 0.0};
    static constexpr TDoubleProperty NRdAnchor{34, 0.0, 0.0};
    static constexpr TDoubleProperty GammaPullout{35, 0.0, 0.0};
    static constexpr TDoubleProperty AttachmentThickness{36, 0.0, 0.0};  // mm
    static constexpr TIntProperty EdgeDistanceLeft{37, 0, 0};            // mm
    static constexpr TIntProperty EdgeDistanceRight{38, 0, 0};
    static constexpr TIntProperty EdgeDistanceBottom{39, 0, 0};
    static constexpr TIntProperty EdgeDistanceTop{40, 0, 0};
    static constexpr TDoubleProperty GammaObliquePull{41, 0.0, 0.0};
    static constexpr TIntProperty Spacing1{42, 0, 0};  // mm
    static constexpr TIntProperty Spacing2{43, 0, 0};
    static constexpr TTextProperty HinterschnittduebelGUID{44};
    static constexpr TDoubleProperty NRdPanel{45, 0.0, 0.0};      // kN
    static constexpr TDoubleProperty VRdPanel{46, 0.0, 0.0};      // kN
    static constexpr TDoubleProperty HoleDiameter{47, 0.0, 0.0};  // mm
    static constexpr TIntProperty Position{48, -1, -1};           // stored code
    static constexpr TDoubleProperty GMotherPanel{49, 0.0, 0.0};  // kN
    static constexpr TDoubleProperty WMotherPanel{50, 0.0, 0.0};
    static constexpr TDoubleProperty GLintelPanel{51, 0.0, 0.0};
    static constexpr TDoubleProperty GRevealPanelLeft{52, 0.0, 0.0};
    static constexpr TDoubleProperty GRevealPanelRight{53, 0.0, 0.0};
    static constexpr TDoubleProperty LeverArmCladding{54, 0.0, 0.0};            // mm
    static constexpr TDoubleProperty GHorizontalProfiles{55, 0.0, 0.0};         // kN
    static constexpr TDoubleProperty LeverArmHorizontalProfiles{56, 0.0, 0.0};  // mm
    static constexpr TDoubleProperty GVerticalProfiles{57, 0.0, 0.0};           // kN
    static constexpr TDoubleProperty LeverArmVerticalProfiles{58, 0.0, 0.0};    // mm
    static constexpr TDoubleProperty GWallBracketFixed{59, 0.0, 0.0};           // kN
    static constexpr TDoubleProperty GWallBracketsSliding{60, 0.0, 0.0};        // kN
    static constexpr TDoubleProperty LeverArmWallBracket{61, 0.0, 0.0};         // mm
    static constexpr TDoubleProperty LeverArmShear{62, 0.0, 0.0};               // mm
    static constexpr TDoubleProperty WLintelPanel{63, 0.0, 0.0};                // kN
    static constexpr TDoubleProperty WRevealPanelLeft{64, 0.0, 0.0};
    static constexpr TDoubleProperty WRevealPanelRight{65, 0.0, 0.0};
    // Edge distances as the facade-plug module used them; missing: the entered ones (37 to 40).
    static constexpr TIntProperty EdgeDistanceCalcLeft{66, 0, 0};
    static constexpr TIntProperty EdgeDistanceCalcRight{67, 0, 0};
    static constexpr TIntProperty EdgeDistanceCalcBottom{68, 0, 0};
    static constexpr TIntProperty EdgeDistanceCalcTop{69, 0, 0};
    static constexpr TDoubleProperty RestraintForce{70, 0.0, 0.0};  // kN
    static constexpr TDoubleProperty AnchorDistance{71, 0.0, 0.0};  // mm
    static constexpr TDoubleProperty DesignMoment{72, 0.0, 0.0};
    static constexpr TDoubleProperty BendingStress{73, 0.0, 0.0};    // N/mm²
    static constexpr TDoubleProperty BendingStrength{74, 0.0, 0.0};  // N/mm²
    static constexpr TTextProperty BekleidungGUID{75};
    static constexpr TDoubleProperty MinTorsionInertia{76, 0.0, 0.0};  // cm⁴
    static constexpr TDoubleProperty TensionFactor{77, 1.0, 1.0};
    static constexpr TIntProperty LoadCombination{81, 0, 0};
    static constexpr TIntProperty PanelThickness{82, 0, 0};  // mm

    // Creates the section-force list and makes sure the node has a child list.
    explicit TLastfallParameter(TUniversalObject* Node);
    ~TLastfallParameter() override;
    // Resets inputs and results; the load shares, lever arms and the position stay.
    void SetDefaults() override;

    bool GetHasErrors() const { return Get(HasErrors); }
    void SetHasErrors(bool Value) { Store(HasErrors, Value); }
    std::string GetDuebelGUID() const { return Get(DuebelGUID); }
    void SetDuebelGUID(const std::string& Value) { Store(DuebelGUID, Value); }
    double GetResultingForce() const { return Get(ResultingForce); }
    void SetResultingForce(double Value) { Store(ResultingForce, Value); }
    double GetNRkP() const { return Get(NRkP); }
    void SetNRkP(double Value) { Store(NRkP, Value); }
    double GetMaxAnchorTension() const { return Get(MaxAnchorTension); }
    void SetMaxAnchorTension(double Value) { Store(MaxAnchorTension, Value); }
    double GetUtilisation() const { return Get(Utilisation); }
    void SetUtilisation(double Value) { Store(Utilisation, Value); }
    double GetGroupTension() const { return Get(GroupTension); }
    void SetGroupTension(double Value) { Store(GroupTension, Value); }
    double GetNRkC() const { return Get(NRkC); }
    void SetNRkC(double Value) { Store(NRkC, Value); }
    double GetUtilPryout() const { return Get(UtilPryout); }
    void SetUtilPryout(double Value) { Store(UtilPryout, Value); }
    double GetEdgeShearLeft() const { return Get(EdgeShearLeft); }
    void SetEdgeShearLeft(double Value) { Store(EdgeShearLeft, Value); }
    double GetEdgeShearRight() const { return Get(EdgeShearRight); }
    void SetEdgeShearRight(double Value) { Store(EdgeShearRight, Value); }
    double GetEdgeShearBottom() const { return Get(EdgeShearBottom); }
    void SetEdgeShearBottom(double Value) { Store(EdgeShearBottom, Value); }
    double GetEdgeShearTop() const { return Get(EdgeShearTop); }
    void SetEdgeShearTop(double Value) { Store(EdgeShearTop, Value); }
    double GetVRkCLeft() const { return Get(VRkCLeft); }
    void SetVRkCLeft(double Value) { Store(VRkCLeft, Value); }
    double GetVRkCRight() const { return Get(VRkCRight); }
    void SetVRkCRight(double Value) { Store(VRkCRight, Value); }
    double GetVRkCBottom() const { return Get(VRkCBottom); }
    void SetVRkCBottom(double Value) { Store(VRkCBottom, Value); }
    double GetVRkCTop() const { return Get(VRkCTop); }
    void SetVRkCTop(double Value) { Store(VRkCTop, Value); }
    double GetUtilEdge() const { return Get(UtilEdge); }
    void SetUtilEdge(double Value) { Store(UtilEdge, Value); }
    double GetUtilTension() const { return Get(UtilTension); }
    void SetUtilTension(double Value) { Store(UtilTension, Value); }
    double GetUtilPullout() const { return Get(UtilPullout); }
    void SetUtilPullout(double Value) { Store(UtilPullout, Value); }
    double GetUtilInteractionN() const { return Get(UtilInteractionN); }
    void SetUtilInteractionN(double Value) { Store(UtilInteractionN, Value); }
    double GetUtilInteractionV() const { return Get(UtilInteractionV); }
    void SetUtilInteractionV(double Value) { Store(UtilInteractionV, Value); }
    double GetUtilShear() const { return Get(UtilShear); }
    void SetUtilShear(double Value) { Store(UtilShear, Value); }
    double GetUtilShearLeverArm() const { return Get(UtilShearLeverArm); }
    void SetUtilShearLeverArm(double Value) { Store(UtilShearLeverArm, Value); }
    double GetUtilInteraction() const { return Get(UtilInteraction); }
    void SetUtilInteraction(double Value) { Store(UtilInteraction, Value); }
    double GetUtilMultipleAnchoring() const { return Get(UtilMultipleAnchoring); }
    void SetUtilMultipleAnchoring(double Value) { Store(UtilMultipleAnchoring, Value); }
    double GetMaxAnchorShear() const { return Get(MaxAnchorShear); }
    void SetMaxAnchorShear(double Value) { Store(MaxAnchorShear, Value); }
    double GetVRkSLeverArm() const { return Get(VRkSLeverArm); }
    void SetVRkSLeverArm(double Value) { Store(VRkSLeverArm, Value); }
    double GetFRkObliquePull() const { return Get(FRkObliquePull); }
    void SetFRkObliquePull(double Value) { Store(FRkObliquePull, Value); }
    // The messages as comma text; see AddMessage.
    std::string GetMessages() const { return Get(Messages); }
    void SetMessages(const std::string& Value) { Store(Messages, Value); }
    int32_t GetGroupNo() const { return Get(GroupNo); }
    void SetGroupNo(int32_t Value) { Store(GroupNo, Value); }
    int32_t GetAnchorArrangement() const { return Get(AnchorArrangement); }
    void SetAnchorArrangement(int32_t Value) { Store(AnchorArrangement, Value); }
    double GetVRdAnchor() const { return Get(VRdAnchor); }
    void SetVRdAnchor(double Value) { Store(VRdAnchor, Value); }
    double GetNRdAnchor() const { return Get(NRdAnchor); }
    void SetNRdAnchor(double Value) { Store(NRdAnchor, Value); }
    double GetGammaPullout() const { return Get(GammaPullout); }
    void SetGammaPullout(double Value) { Store(GammaPullout, Value); }
    double GetAttachmentThickness() const { return Get(AttachmentThickness); }
    void SetAttachmentThickness(double Value) { Store(AttachmentThickness, Value); }
    int32_t GetEdgeDistanceLeft() const { return Get(EdgeDistanceLeft); }
    void SetEdgeDistanceLeft(int32_t Value) { Store(EdgeDistanceLeft, Value); }
    int32_t GetEdgeDistanceRight() const { return Get(EdgeDistanceRight); }
    void SetEdgeDistanceRight(int32_t Value) { Store(EdgeDistanceRight, Value); }
    int32_t GetEdgeDistanceBottom() const { return Get(EdgeDistanceBottom); }
    void SetEdgeDistanceBottom(int32_t Value) { Store(EdgeDistanceBottom, Value); }
    int32_t GetEdgeDistanceTop() const { return Get(EdgeDistanceTop); }
    void SetEdgeDistanceTop(int32_t Value) { Store(EdgeDistanceTop, Value); }
    double GetGammaObliquePull() const { return Get(GammaObliquePull); }
    void SetGammaObliquePull(double Value) { Store(GammaObliquePull, Value); }
    int32_t GetSpacing1() const { return Get(Spacing1); }
    void SetSpacing1(int32_t Value) { Store(Spacing1, Value); }
    int32_t GetSpacing2() const { return Get(Spacing2); }
    void SetSpacing2(int32_t Value) { Store(Spacing2, Value); }
    std::string GetHinterschnittduebelGUID() const { return Get(HinterschnittduebelGUID); }
    void SetHinterschnittduebelGUID(const std::string& Value) { Store(HinterschnittduebelGUID, Value); }
    double GetNRdPanel() const { return Get(NRdPanel); }
    void SetNRdPanel(double Value) { Store(NRdPanel, Value); }
    double GetVRdPanel() const { return Get(VRdPanel); }
    void SetVRdPanel(double Value) { Store(VRdPanel, Value); }
    double GetHoleDiameter() const { return Get(HoleDiameter); }
    void SetHoleDiameter(double Value) { Store(HoleDiameter, Value); }
    // Position index 0 to 22; 11 (none) for a missing or unknown stored code.
    TLastfallPosition GetPosition() const;
    // Stores the code of Index; -1 for index 11 and any index outside 0 to 22.
    void SetPosition(TLastfallPosition Index);
    double GetGMotherPanel() const { return Get(GMotherPanel); }
    void SetGMotherPanel(double Value) { Store(GMotherPanel, Value); }
    double GetWMotherPanel() const { return Get(WMotherPanel); }
    void SetWMotherPanel(double Value) { Store(WMotherPanel, Value); }
    double GetGLintelPanel() const { return Get(GLintelPanel); }
    void SetGLintelPanel(double Value) { Store(GLintelPanel, Value); }
    double GetGRevealPanelLeft() const { return Get(GRevealPanelLeft); }
    void SetGRevealPanelLeft(double Value) { Store(GRevealPanelLeft, Value); }
    double GetGRevealPanelRight() const { return Get(GRevealPanelRight); }
    void SetGRevealPanelRight(double Value) { Store(GRevealPanelRight, Value); }
    double GetLeverArmCladding() const { return Get(LeverArmCladding); }
    void SetLeverArmCladding(double Value) { Store(LeverArmCladding, Value); }
    double GetGHorizontalProfiles() const { return Get(GHorizontalProfiles); }
    void SetGHorizontalProfiles(double Value) { Store(GHorizontalProfiles, Value); }
    double GetLeverArmHorizontalProfiles() const { return Get(LeverArmHorizontalProfiles); }
    void SetLeverArmHorizontalProfiles(double Value) { Store(LeverArmHorizontalProfiles, Value); }
    double GetGVerticalProfiles() const { return Get(GVerticalProfiles); }
    void SetGVerticalProfiles(double Value) { Store(GVerticalProfiles, Value); }
    double GetLeverArmVerticalProfiles() const { return Get(LeverArmVerticalProfiles); }
    void SetLeverArmVerticalProfiles(double Value) { Store(LeverArmVerticalProfiles, Value); }
    double GetGWallBracketFixed() const { return Get(GWallBracketFixed); }
    void SetGWallBracketFixed(double Value) { Store(GWallBracketFixed, Value); }
    double GetGWallBracketsSliding() const { return Get(GWallBracketsSliding); }
    void SetGWallBracketsSliding(double Value) { Store(GWallBracketsSliding, Value); }
    double GetLeverArmWallBracket() const { return Get(LeverArmWallBracket); }
    void SetLeverArmWallBracket(double Value) { Store(LeverArmWallBracket, Value); }
    double GetLeverArmShear() const { return Get(LeverArmShear); }
    void SetLeverArmShear(double Value) { Store(LeverArmShear, Value); }
    double GetWLintelPanel() const { return Get(WLintelPanel); }
    void SetWLintelPanel(double Value) { Store(WLintelPanel, Value); }
    double GetWRevealPanelLeft() const { return Get(WRevealPanelLeft); }
    void SetWRevealPanelLeft(double Value) { Store(WRevealPanelLeft, Value); }
    double GetWRevealPanelRight() const { return Get(WRevealPanelRight); }
    void SetWRevealPanelRight(double Value) { Store(WRevealPanelRight, Value); }
    int32_t GetEdgeDistanceCalcLeft() const { return GetOr(EdgeDistanceCalcLeft, EdgeDistanceLeft); }
    void SetEdgeDistanceCalcLeft(int32_t Value) { Store(EdgeDistanceCalcLeft, Value); }
    int32_t GetEdgeDistanceCalcRight() const { return GetOr(EdgeDistanceCalcRight, EdgeDistanceRight); }
    void SetEdgeDistanceCalcRight(int32_t Value) { Store(EdgeDistanceCalcRight, Value); }
    int32_t GetEdgeDistanceCalcBottom() const { return GetOr(EdgeDistanceCalcBottom, EdgeDistanceBottom); }
    void SetEdgeDistanceCalcBottom(int32_t Value) { Store(EdgeDistanceCalcBottom, Value); }
    int32_t GetEdgeDistanceCalcTop() const { return GetOr(EdgeDistanceCalcTop, EdgeDistanceTop); }
    void SetEdgeDistanceCalcTop(int32_t Value) { Store(EdgeDistanceCalcTop, Value); }
    double GetRestraintForce() const { return Get(RestraintForce); }
    void SetRestraintForce(double Value) { Store(RestraintForce, Value); }
    double GetAnchorDistance() const { return Get(AnchorDistance); }
    void SetAnchorDistance(double Value) { Store(AnchorDistance, Value); }
    double GetDesignMoment() const { return Get(DesignMoment); }
    void SetDesignMoment(double Value) { Store(DesignMoment, Value); }
    double GetBendingStress() const { return Get(BendingStress); }
    void SetBendingStress(double Value) { Store(BendingStress, Value); }
    double GetBendingStrength() const { return Get(BendingStrength); }
    void SetBendingStrength(double Value) { Store(BendingStrength, Value); }
    void SetBekleidungGUID(const std::string& Value) { Store(BekleidungGUID, Value); }
    double GetMinTorsionInertia() const { return Get(MinTorsionInertia); }
    void SetMinTorsionInertia(double Value) { Store(MinTorsionInertia, Value); }
    double GetTensionFactor() const { return Get(TensionFactor); }
    void SetTensionFactor(double Value) { Store(TensionFactor, Value); }
    int32_t GetLoadCombination() const { return Get(LoadCombination); }
    void SetLoadCombination(int32_t Value) { Store(LoadCombination, Value); }
    int32_t GetPanelThickness() const { return Get(PanelThickness); }
    void SetPanelThickness(int32_t Value) { Store(PanelThickness, Value); }

    // Panel whose load the case concerns and panel that carries the fastening
    // (panel codes above).
    uint8_t GetPanelKind() const;
    uint8_t GetCarrierPanelKind() const;
    // The position's text followed, for load combinations 1, 2, 11 and 12, by a
    // blank and the combination's text.
    std::string GetPositionText(const TTextLookup& Text) const;
    // Combination coefficients of wind and temperature (DesignFactors.h): wind leads in
    // combination 11, temperature in 12; 0 in every other combination.
    double GetPsiWind() const;
    double GetPsiTemperature() const;

    // Load shares and moments; kN and mm, so moments are kN·mm = N·m.
    double GetCladdingWeight() const;
    double GetTotalWeight() const;
    // The governing sign of the panel shares takes the partial factor γ_G.
    double GetCladdingWeightDesign() const;
    // True when the panel shares that are 0 or negative outweigh the positive ones, so that γ_G
    // goes to them and the positive shares count as they are.
    bool GetNegativeSharesGovern() const;
    double GetCladdingMomentK() const;
    double GetTotalMomentK() const;
    double GetCladdingMomentDesign() const;
    double GetHorizontalProfilesMomentDesign() const;
    double GetVerticalProfilesMomentDesign() const;
    double GetWallBracketMomentDesign() const;
    double GetTotalMomentDesign() const;

    // Appends Text to the stored messages (comma text) and marks the case faulty.
    void AddMessage(const std::string& Text);
    // The stored messages one by one.
    std::vector<std::string> GetMessageList() const;

    // Adds a section-force node with the next free key of the case's child list and wraps it.
    TSchnittkraftparameter& AddSchnittkraft();
    // Wraps every child node of the case node in stored order.
    void LoadSchnittkraefte();
    // Section-force record Index (0-based); std::out_of_range outside 0 to count - 1.
    TSchnittkraftparameter& GetSchnittkraft(int32_t Index) const;
    int32_t GetSchnittkraftCount() const { return static_cast<int32_t>(FSchnittkraefte.size()); }

  private:
    int32_t GetOr(TIntProperty Property, TIntProperty Fallback) const;
    std::vector<std::unique_ptr<TSchnittkraftparameter>> FSchnittkraefte;
};

// One load-case section: the load cases below one root node, in stored order.
class TLastfaelleParameter : public TSection<TLastfaelleParameter> {
  public:
    // Makes sure the node has a child list.
    explicit TLastfaelleParameter(TUniversalObject* Node);
    ~TLastfaelleParameter() override;
    // Empties the section; only makes sure of the child list when it holds no cases.
    void SetDefaults() override;
    // Wraps the cases found below Node; nullptr drops the case objects.
    void Bind(TUniversalObject* Node) override;

    int32_t GetCount() const { return static_cast<int32_t>(FItems.size()); }
    // Load case Index (0-based); std::out_of_range outside 0 to count - 1.
    TLastfallParameter& GetItem(int32_t Index) const;
    // Adds a case node with the next free key of the section's tree and wraps
    // it; writes no property (callers call SetDefaults on the case next).
    TLastfallParameter& Add();
    // Frees all case objects and all case nodes.
    void Clear();
    // Wraps every child node as a case and its children as section forces.
    void LoadItems();

  private:
    std::vector<std::unique_ptr<TLastfallParameter>> FItems;
};

}  // namespace zeth
