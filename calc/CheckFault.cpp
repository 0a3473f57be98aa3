/*
 * Detects the check faults and turns them into messages. Each kind maps through a table to a text
 * id and an English fallback. ECheckFault carries the kind and the quantity that fills the text's
 * first "%s". The Require functions and TFloatGuard throw it when a value or a floating-point step
 * leaves a check unevaluable.
 */
#include "calc/CheckFault.h"

#include <cfenv>
#include <cmath>

namespace zeth {

namespace {

// Underflow and inexact are left out; inexact is raised by most ordinary arithmetic.
constexpr int kFaultFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

struct TFaultText {
    TCheckFaultKind Kind;
    int32_t TextId;
    const char* Fallback;
};

constexpr TFaultText kFaultTexts[] = {
    {TCheckFaultKind::ZeroValue, 5090, "The value %s is 0, so the check cannot be evaluated."},
    {TCheckFaultKind::NegativeValue, 5096, "The value %s is below 0, so the check cannot be evaluated."},
    {TCheckFaultKind::UnknownConcreteClass, 5091,
     "The concrete class is not known, so the check cannot be evaluated."},
    {TCheckFaultKind::ZeroEdgeDistance, 5092,
     "An edge distance of 0 mm leaves no resistance, so the check cannot be evaluated."},
    {TCheckFaultKind::PlugNotFound, 5009, "A selected anchor has not been found in the database."},
    {TCheckFaultKind::AnchorageNotDescribed, 5077, "The anchorage is not described for this facade anchor."},
    {TCheckFaultKind::UndercutAnchorNotFound, 5093,
     "A selected undercut anchor has not been found in the database."},
    {TCheckFaultKind::NoSectionForces, 5094, "The load case has no section forces to check."},
    {TCheckFaultKind::FloatingPoint, 5095,
     "A floating-point error occurred in the check, so it cannot be evaluated."},
};

// Lookup is by kind, since the table's order differs from the enum's. A kind missing from the
// table gets the last row, the floating-point text.
const TFaultText& FaultText(TCheckFaultKind Kind) {
    for (const TFaultText& t : kFaultTexts)
        if (t.Kind == Kind) return t;
    return kFaultTexts[std::size(kFaultTexts) - 1];
}

// Replaces the first "%s" of Template by Value.
std::string FillPlaceholder(std::string Template, const std::string& Value) {
    const std::string::size_type at = Template.find("%s");
    // Only the first placeholder is filled: "The value %s is 0, ..." with "N_Rk,s" gives "The
    // value N_Rk,s is 0, ...". A template without one comes back unchanged.
    if (at != std::string::npos) Template.replace(at, 2, Value);
    return Template;
}

}  // namespace

int32_t CheckFaultTextId(TCheckFaultKind Kind) {
    return FaultText(Kind).TextId;
}

const char* CheckFaultFallbackText(TCheckFaultKind Kind) {
    return FaultText(Kind).Fallback;
}

ECheckFault::ECheckFault(TCheckFaultKind Kind, std::string Quantity)
    : std::runtime_error(FillPlaceholder(CheckFaultFallbackText(Kind), Quantity)),
      FKind(Kind),
      FQuantity(std::move(Quantity)) {}

std::string ECheckFault::Message(const std::function<std::string(int32_t)>& Lookup) const {
    std::string text = Lookup ? Lookup(CheckFaultTextId(FKind)) : std::string();
    if (text.empty()) text = CheckFaultFallbackText(FKind);
    return FillPlaceholder(std::move(text), FQuantity);
}

void RequireNonZero(double Value, const char* Quantity) {
    // A NaN fails this comparison and passes, which is why RequirePositive calls RequireFinite
    // first. 1e-13 and -0.0 count as 0.
    if (std::fabs(Value) < 1e-12) throw ECheckFault(TCheckFaultKind::ZeroValue, Quantity);
}

void RequireFinite(std::initializer_list<double> Values) {
    for (const double v : Values)
        if (!std::isfinite(v)) throw ECheckFault(TCheckFaultKind::FloatingPoint);
}

void RequirePositive(double Value, const char* Quantity) {
    // The order decides the kind: NaN gives FloatingPoint, -1e-13 gives ZeroValue and -5 gives
    // NegativeValue.
    RequireFinite({Value});
    RequireNonZero(Value, Quantity);
    if (Value < 0) throw ECheckFault(TCheckFaultKind::NegativeValue, Quantity);
}

TFloatGuard::TFloatGuard() : FSaved(std::fetestexcept(FE_ALL_EXCEPT)) {
    // Clearing lets Check see only the flags raised by the watched step.
    std::feclearexcept(FE_ALL_EXCEPT);
}

TFloatGuard::~TFloatGuard() {
    std::feclearexcept(FE_ALL_EXCEPT);
    if (FSaved != 0) std::feraiseexcept(FSaved);
}

void TFloatGuard::Check() const {
    // The flags are not cleared here, so once one is set every later Check of the same guard
    // throws too.
    if (std::fetestexcept(kFaultFlags) != 0) throw ECheckFault(TCheckFaultKind::FloatingPoint);
}

}  // namespace zeth
