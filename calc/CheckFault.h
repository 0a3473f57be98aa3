// Faults of the design checks: a load case whose check cannot be evaluated (a zero
// resistance, an unknown concrete class, an edge at distance 0, a missing anchor) is
// marked faulty with a message; it never passes with 0 % and never stops the run.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace zeth {

enum class TCheckFaultKind : int32_t {
    ZeroValue,              // a resistance, strength, factor or dimension the check divides by is 0
    UnknownConcreteClass,   // the concrete class has no cube strength
    ZeroEdgeDistance,       // an edge distance of 0 mm leaves no resistance
    PlugNotFound,           // the case's facade plug is not in the catalog
    AnchorageNotDescribed,  // the plug has no values for the project's base material
    UndercutAnchorNotFound,
    NoSectionForces,  // the case has no section-force record to check
    FloatingPoint,    // a division by zero, invalid operation or overflow in the check, or a value
                      // that is not a finite number
    NegativeValue,    // a resistance, strength, factor or dimension that must be above 0 is below 0
};

// Text id of a fault's message in the text module.
int32_t CheckFaultTextId(TCheckFaultKind Kind);

// The English message of a fault, used when the text module does not hold its id.
const char* CheckFaultFallbackText(TCheckFaultKind Kind);

class ECheckFault : public std::runtime_error {
  public:
    // Quantity names the value that is 0 (a symbol such as "N_Rk,s"); it fills the
    // message's placeholder.
    explicit ECheckFault(TCheckFaultKind Kind, std::string Quantity = {});

    TCheckFaultKind Kind() const { return FKind; }
    const std::string& Quantity() const { return FQuantity; }

    // The message for the load case: the text of the fault's id from Lookup (empty when
    // the text module lacks it, then the English text), with the quantity filled in.
    std::string Message(const std::function<std::string(int32_t)>& Lookup) const;

  private:
    TCheckFaultKind FKind;
    std::string FQuantity;
};

// Throws a ZeroValue fault naming Quantity when Value is 0 (within 1e-12).
void RequireNonZero(double Value, const char* Quantity);

// Throws a FloatingPoint fault when one of Values is NaN or infinite: arithmetic on a quiet NaN
// raises no floating-point flag, and std::max and std::min drop it silently.
void RequireFinite(std::initializer_list<double> Values);

// For resistances, partial factors and dimensions: throws a FloatingPoint fault when Value is
// not finite, a ZeroValue fault when it is 0 and a NegativeValue fault when it is below 0.
void RequirePositive(double Value, const char* Quantity);

// Watches the floating-point flags over one check step without enabling traps: the
// constructor saves and clears the flags, Check throws a FloatingPoint fault when a
// division by zero, invalid operation or overflow happened since, the destructor
// restores the flags the caller had.
class TFloatGuard {
  public:
    TFloatGuard();
    ~TFloatGuard();
    TFloatGuard(const TFloatGuard&) = delete;
    TFloatGuard& operator=(const TFloatGuard&) = delete;

    void Check() const;

  private:
    int FSaved;
};

}  // namespace zeth
