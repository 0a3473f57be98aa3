/*
 * Keeps the drawing's header variables as nodes of one object-store list keyed by slot, and hands
 * out hexadecimal handles from HANDSEED. Every setter goes through Write, which creates a slot's
 * node with its attributes on the first write and afterwards replaces only the value. The getters
 * read that value back with fixed fallbacks. Until HANDSEED has been written, as Init does,
 * NextHandle returns an empty handle and nothing counts up.
 */
#include "cad/Globals.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <variant>

#include "cad/DimStyles.h"
#include "cad/Drawing.h"
#include "objectstore/Property.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

namespace zeth::cad {

namespace {

// Ids of the attribute properties of a header-variable node.
constexpr int32_t kValueId = 0;
constexpr int32_t kMinValueId = 1000;
constexpr int32_t kMaxValueId = 1001;
constexpr int32_t kEditableId = 1002;

}  // namespace

// Empty or non-hexadecimal text gives an empty result; otherwise the count runs on an upper-cased
// copy, so "a9" comes out as "AA".
std::string IncrementHexText(const std::string& Text) {
    if (Text.empty() || !std::all_of(Text.begin(), Text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::string();
    std::string Digits;
    for (const char c : Text) Digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Count up the text itself, so any length works; a carry out of the top adds a digit.
    size_t i = Digits.size();
    // Each F becomes 0 and carries into the digit on its left; the first digit that is not F goes
    // up by one (9 to A) and ends the loop, so "0FF" turns into "100".
    while (i > 0) {
        char& c = Digits[--i];
        if (c == 'F') {
            c = '0';
            continue;
        }
        c = c == '9' ? 'A' : static_cast<char>(c + 1);
        break;
    }
    // Only an all-F text ends with i at 0 and a 0 in front: "FF" became "00" and gets the carry
    // digit, giving "100".
    if (i == 0 && Digits[0] == '0') Digits.insert(Digits.begin(), '1');
    // Leading zeros are dropped, so the seed "01" counts up to "2".
    const size_t First = Digits.find_first_not_of('0');
    return First == std::string::npos ? std::string("0") : Digits.substr(First);
}

TCAD_Globals::TCAD_Globals(TCAD_Drawing* Document)
    : FDocument(Document),
      FVariables(std::make_unique<TUniversalList>()),
      FDefaultDimStyle(std::make_unique<TCAD_DimStyle>("Standard", nullptr)) {}

TCAD_Globals::~TCAD_Globals() = default;

// HANDSEED is set before the dimension style asks for its handle, so the style gets "01" and
// HANDSEED moves on to "2".
void TCAD_Globals::Init() {
    SetHandling(1);
    SetOSMode(0);
    SetFillMode(1);
    SetHandSeed("01");
    SetLTScale(1.0);
    SetTextSize(3.5);
    FDefaultDimStyle->SetHandle(NextHandle());
    FDefaultDimStyle->SetName("Standard");
    FDefaultDimStyle->SetDefaults();
}

void TCAD_Globals::Clear() { FVariables->Clear(); }

TUniversalObject* TCAD_Globals::Node(int32_t Slot) const { return FVariables->FindById(Slot, 0, true); }

namespace {

// Stores a value as the variable's value property, or, once per variable, as a new full property.
void PutValue(TUniversalObject& Node, const char* Name, int32_t Id, const THeaderValue& Value, bool Create) {
    if (const auto* i = std::get_if<int16_t>(&Value))
        Create ? (void)Node.AddSmallIntProperty(Name, *i, Id) : (void)Node.SetSmallIntProperty(*i, Id);
    else if (const auto* d = std::get_if<double>(&Value))
        Create ? (void)Node.AddDoubleProperty(Name, Id, *d) : (void)Node.SetDoubleProperty(Id, *d);
    else if (const auto* t = std::get_if<std::string>(&Value))
        Create ? (void)Node.AddTextProperty(Name, *t, Id) : (void)Node.SetTextProperty(*t, Id);
}

}  // namespace

void TCAD_Globals::Write(int32_t Slot, const char* Name, const THeaderValue& Value, const THeaderAttributes& Attributes) {
    // An existing node keeps the attributes it got when it was made; Attributes is ignored here
    // and only the value property is replaced.
    if (TUniversalObject* N = Node(Slot)) {
        PutValue(*N, Name, kValueId, Value, false);
        return;
    }
    TUniversalObject* N = FVariables->Add(Slot, 0, 0, Name);
    // When the list makes no node, the write is dropped and the variable goes on reading its
    // fallback.
    if (!N) return;
    N->SetKindMask(static_cast<uint32_t>(TCAD_Drawing::KindMask));
    PutValue(*N, Name, kValueId, Value, true);
    // Every new node gets EDITABLE, true or false, but limits only when they are given.
    N->AddBooleanProperty("EDITABLE", Attributes.Editable, kEditableId);
    if (Attributes.MinValue) PutValue(*N, "MINVALUE", kMinValueId, *Attributes.MinValue, true);
    if (Attributes.MaxValue) PutValue(*N, "MAXVALUE", kMaxValueId, *Attributes.MaxValue, true);
}

void TCAD_Globals::SetFillMode(int16_t Value) {
    Write(hvFillMode, "FILLMODE", Value, {true, int16_t(0), int16_t(1)});
}
// Variables written with empty attributes are created not editable and without limits.
void TCAD_Globals::SetHandling(int16_t Value) { Write(hvHandling, "HANDLING", Value, {}); }
void TCAD_Globals::SetHandSeed(const std::string& Value) { Write(hvHandSeed, "HANDSEED", Value, {}); }
void TCAD_Globals::SetOSMode(int16_t Value) { Write(hvOSMode, "OSMODE", Value, {true, int16_t(0), int16_t(16384)}); }
void TCAD_Globals::SetTextSize(double Value) { Write(hvTextSize, "TEXTSIZE", Value, {true, 0.01, std::nullopt}); }
void TCAD_Globals::SetPointMode(int16_t Value) { Write(hvPointMode, "PDMODE", Value, {}); }
void TCAD_Globals::SetPointSize(double Value) { Write(hvPointSize, "PDSIZE", Value, {}); }

void TCAD_Globals::SetLTScale(double Value) {
    if (Value == 0.0) Value = 1.0;
    // The line-type caches are dropped only for a new variable or a changed scale; an equal stored
    // scale returns before anything happens.
    if (Node(hvLTScale) && LTScale() == Value) return;
    if (FDocument) FDocument->DropLineTypeCaches();
    Write(hvLTScale, "LTSCALE", Value, {true, 0.01, std::nullopt});
}

int16_t TCAD_Globals::SmallIntOf(int32_t Slot) const {
    int16_t Value = 0;
    if (const TUniversalObject* N = Node(Slot)) N->GetSmallIntProperty(kValueId, Value);
    return Value;
}

double TCAD_Globals::DoubleOf(int32_t Slot, double Absent) const {
    const TUniversalObject* N = Node(Slot);
    // Absent is used only when the slot has no node at all; each getter here passes 0.
    if (!N) return Absent;
    double Value = 0.0;
    // A node without its value reads 1.
    return N->GetDoubleProperty(kValueId, Value) ? Value : 1.0;
}

int16_t TCAD_Globals::FillMode() const { return SmallIntOf(hvFillMode); }
int16_t TCAD_Globals::Handling() const { return SmallIntOf(hvHandling); }
int16_t TCAD_Globals::OSMode() const { return SmallIntOf(hvOSMode); }
int16_t TCAD_Globals::PointMode() const { return SmallIntOf(hvPointMode); }
int16_t TCAD_Globals::SplineSegments() const { return SmallIntOf(hvSplineSegments); }
double TCAD_Globals::LTScale() const { return DoubleOf(hvLTScale, 0.0); }
double TCAD_Globals::TextSize() const { return DoubleOf(hvTextSize, 0.0); }
double TCAD_Globals::PointSize() const { return DoubleOf(hvPointSize, 0.0); }

std::string TCAD_Globals::HandSeed() const {
    std::string Value;
    if (const TUniversalObject* N = Node(hvHandSeed)) N->GetTextProperty(kValueId, Value);
    return Value;
}

// Returns the seed as it was before counting; an empty or non-hexadecimal seed is not advanced, so
// every call returns that same handle again.
std::string TCAD_Globals::NextHandle() {
    const std::string Handle = HandSeed();
    const std::string Next = IncrementHexText(Handle);
    if (!Next.empty()) SetHandSeed(Next);
    return Handle;
}

}  // namespace zeth::cad
