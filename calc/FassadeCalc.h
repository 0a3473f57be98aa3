// The facade design: the undercut-anchor, cladding and agraffe cases of the panels and one
// plug case per selected plug and wall bracket, computed by both calculation modules.
#pragma once

#include "calc/CustomCalc.h"
#include "project/Fassadenteil.h"

namespace zeth {

class TFassadeCalc : public TCustomCalc {
  public:
    using TCustomCalc::TCustomCalc;

    int32_t Prepare() override;
    // The undercut-anchor module, then the facade-plug module.
    int32_t RunModules() override;

    // Adds the cases one combination code (1, 2, 3, 4, 11 or 12) calls for to the section that
    // code belongs in.
    void AddSectionCases(int32_t Kind);

    // Load-case formation (see calc/LoadCaseFormation.h).
    void SetPanelLoads(TLastfallParameter& LoadCase);
    void SetCladdingCaseValues(TLastfallParameter& LoadCase);
    void SetBracketForces(TLastfallParameter& LoadCase, const TWandhalter& Bracket, const TSchiene& Rail,
                          const TUnterkonstruktion& Profile, const TWandhalter& OtherBracket);

  protected:
    std::vector<TLastfaelleParameter*> Sections() const override;
    bool ChecksHoleDiameter() const override { return true; }

  private:
    void AddUndercutAnchorCase(int32_t Position, int32_t Combination);
    void AddCladdingCase(int32_t Position, int32_t Combination);
    void AddAgraffeCase(int32_t Position, int32_t Combination);
    void AddPlugCases();
    const TBekleidung& Cladding() const;

    int32_t FUndercutAnchorIndex = 0;  // the catalog item the undercut-anchor cases are formed for
};

}  // namespace zeth
