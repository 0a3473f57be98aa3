// The drawing's header variables, each one node of an object-store list (created on its first
// write) with the value as a full property named like the variable, plus the header's own
// dimension style "Standard". Handles of table entries and entities are hexadecimal texts taken
// from HANDSEED.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "cad/DimStyles.h"

namespace zeth {
class TUniversalList;
class TUniversalObject;
}

namespace zeth::cad {

class TCAD_Drawing;

// Slot ids of the header variables.
enum THeaderSlot : int32_t {
    hvFillMode = 3,
    hvHandling = 4,
    hvHandSeed = 5,
    hvLTScale = 6,
    hvPointMode = 7,
    hvPointSize = 8,
    hvSplineSegments = 11,
    hvOSMode = 14,
    hvTextSize = 15,
};

// The value of a header variable and what its node carries besides (written once, when it is made).
using THeaderValue = std::variant<int16_t, double, std::string>;
struct THeaderAttributes {
    bool Editable = false;
    std::optional<THeaderValue> MinValue, MaxValue;
};

class TCAD_Globals {
  public:
    explicit TCAD_Globals(TCAD_Drawing* Document);
    ~TCAD_Globals();
    TCAD_Globals(const TCAD_Globals&) = delete;
    TCAD_Globals& operator=(const TCAD_Globals&) = delete;

    TUniversalList& Variables() { return *FVariables; }
    TCAD_DimStyle& DefaultDimStyle() { return *FDefaultDimStyle; }
    TCAD_Drawing* Document() const { return FDocument; }

    // The defaults: HANDLING 1, OSMODE 0, FILLMODE 1, HANDSEED "01", LTSCALE 1, TEXTSIZE 3.5; then the
    // header's dimension style takes the first handle and every default.
    void Init();
    // Removes every variable.
    void Clear();

    void SetFillMode(int16_t Value);
    void SetHandling(int16_t Value);
    void SetHandSeed(const std::string& Value);
    // 0 is stored as 1; a different scale first makes every entity drop its line-type expansion.
    void SetLTScale(double Value);
    void SetOSMode(int16_t Value);
    void SetTextSize(double Value);
    // Point markers: shape = mode mod 32, frame = mode div 32; size 0 = 5 % of the view, < 0 percent.
    void SetPointMode(int16_t Value);
    void SetPointSize(double Value);

    int16_t FillMode() const;
    int16_t Handling() const;
    std::string HandSeed() const;
    double LTScale() const;
    int16_t OSMode() const;
    double TextSize() const;
    // Slots no drawing of the program creates: they read 0.
    int16_t PointMode() const;
    double PointSize() const;
    int16_t SplineSegments() const;

    // The current HANDSEED, after which HANDSEED counts up by one in hexadecimal (upper case, no
    // leading zeros, any length); a HANDSEED that is not hexadecimal stays as it is.
    std::string NextHandle();

  private:
    TUniversalObject* Node(int32_t Slot) const;
    // Writes a variable, creating its node with its attributes on the first write.
    void Write(int32_t Slot, const char* Name, const THeaderValue& Value, const THeaderAttributes& Attributes);
    int16_t SmallIntOf(int32_t Slot) const;
    double DoubleOf(int32_t Slot, double Absent) const;

    TCAD_Drawing* FDocument;
    std::unique_ptr<TUniversalList> FVariables;
    std::unique_ptr<TCAD_DimStyle> FDefaultDimStyle;
};

// The hexadecimal text plus one; empty when Text is not hexadecimal.
std::string IncrementHexText(const std::string& Text);

}  // namespace zeth::cad
