// The safety factors of the load cases, in one place: the partial factors that turn
// characteristic actions into design actions, and the combination coefficients of wind and
// temperature acting together. All are dimensionless.
#pragma once

namespace zeth::DesignFactor {

// γ_G: permanent actions (dead loads of panels, rails, profiles and brackets) where they act
// unfavourably.
inline constexpr double GammaG = 1.35;
// γ_G,inf: permanent actions where they relieve the anchor.
inline constexpr double GammaGFavourable = 1.0;
// γ_Q: variable actions (wind, restraint from temperature).
inline constexpr double GammaQ = 1.5;

// ψ of the leading variable action of a combination of wind and temperature, and ψ_0 of the
// accompanying one: wind suction leads in combination 11, temperature in combination 12.
inline constexpr double PsiLeading = 1.0;
inline constexpr double PsiAccompanying = 0.6;

}  // namespace zeth::DesignFactor
