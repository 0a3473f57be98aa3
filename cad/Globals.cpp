#include "cad/Globals.h"

#include <algorithm>
#include <cctype>

#include "cad/Document.h"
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

std::string IncrementHexText(const std::string& Text) {
    if (Text.empty() || !std::all_of(Text.begin(), Text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::string();
    std::string Digits;
    for (const char c : Text) Digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Count up the text itself, so any length works; a carry out of the top adds a digit.
    size_t i = Digits.size();
    while (i > 0) {
        char& c = Digits[--i];
        if (c == 'F') {
            c = '0';
            continue;
        }
        c = c == '9' ? 'A' : static_cast<char>(c + 1);
        break;
    }
    if (i == 0 && Digits[0] == '0') Digits.insert(Digits.begin(), '1');
    const size_t First = Digits.find_first_not_of('0');
    return First == std::string::npos ? std::string("0") : Digits.substr(First);
}

TCAD_Globals::TCAD_Globals(TCAD_Document* Document)
    : FDocument(Document),
      FVariables(std::make_unique<TUniversalList>()),
      FDefaultDimStyle(std::make_unique<TCAD_DimStyle>("Standard", nullptr)) {}

TCAD_Globals::~TCAD_Globals() = default;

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

TUniversalObject* TCAD_Globals::NewNode(int32_t Slot, const char* Name) {
    TUniversalObject* N = FVariables->Add(Slot, 0, 0, Name);
    if (N) N->SetKindMask(static_cast<uint32_t>(TCAD_Document::KindMask));
    return N;
}

void TCAD_Globals::SetFillMode(int16_t Value) {
    if (TUniversalObject* N = Node(hvFillMode)) {
        N->SetSmallIntProperty(Value, kValueId);
    } else if ((N = NewNode(hvFillMode, "FILLMODE"))) {
        N->AddSmallIntProperty("FILLMODE", Value, kValueId);
        N->AddBooleanProperty("EDITABLE", true, kEditableId);
        N->AddSmallIntProperty("MINVALUE", 0, kMinValueId);
        N->AddSmallIntProperty("MAXVALUE", 1, kMaxValueId);
    }
}

void TCAD_Globals::SetHandling(int16_t Value) {
    if (TUniversalObject* N = Node(hvHandling)) {
        N->SetSmallIntProperty(Value, kValueId);
    } else if ((N = NewNode(hvHandling, "HANDLING"))) {
        N->AddSmallIntProperty("HANDLING", Value, kValueId);
        N->AddBooleanProperty("EDITABLE", false, kEditableId);
    }
}

void TCAD_Globals::SetHandSeed(const std::string& Value) {
    if (TUniversalObject* N = Node(hvHandSeed)) {
        N->SetTextProperty(Value, kValueId);
    } else if ((N = NewNode(hvHandSeed, "HANDSEED"))) {
        N->AddTextProperty("HANDSEED", Value, kValueId);
        N->AddBooleanProperty("EDITABLE", false, kEditableId);
    }
}

void TCAD_Globals::SetLTScale(double Value) {
    if (Value == 0.0) Value = 1.0;
    TUniversalObject* N = Node(hvLTScale);
    if (N && LTScale() == Value) return;
    if (FDocument) DropDrawingLineTypeCaches(*FDocument);
    if (N) {
        N->SetDoubleProperty(kValueId, Value);
    } else if ((N = NewNode(hvLTScale, "LTSCALE"))) {
        N->AddDoubleProperty("LTSCALE", kValueId, Value);
        N->AddBooleanProperty("EDITABLE", true, kEditableId);
        N->AddDoubleProperty("MINVALUE", kMinValueId, 0.01);
    }
}

void TCAD_Globals::SetOSMode(int16_t Value) {
    if (TUniversalObject* N = Node(hvOSMode)) {
        N->SetSmallIntProperty(Value, kValueId);
    } else if ((N = NewNode(hvOSMode, "OSMODE"))) {
        N->AddSmallIntProperty("OSMODE", Value, kValueId);
        N->AddBooleanProperty("EDITABLE", true, kEditableId);
        N->AddSmallIntProperty("MINVALUE", 0, kMinValueId);
        N->AddSmallIntProperty("MAXVALUE", 16384, kMaxValueId);
    }
}

void TCAD_Globals::SetTextSize(double Value) {
    if (TUniversalObject* N = Node(hvTextSize)) {
        N->SetDoubleProperty(kValueId, Value);
    } else if ((N = NewNode(hvTextSize, "TEXTSIZE"))) {
        N->AddDoubleProperty("TEXTSIZE", kValueId, Value);
        N->AddBooleanProperty("EDITABLE", true, kEditableId);
        N->AddDoubleProperty("MINVALUE", kMinValueId, 0.01);
    }
}

void TCAD_Globals::SetPointMode(int16_t Value) {
    if (TUniversalObject* N = Node(hvPointMode))
        N->SetSmallIntProperty(Value, kValueId);
    else if ((N = NewNode(hvPointMode, "PDMODE")))
        N->AddSmallIntProperty("PDMODE", Value, kValueId);
}

void TCAD_Globals::SetPointSize(double Value) {
    if (TUniversalObject* N = Node(hvPointSize))
        N->SetDoubleProperty(kValueId, Value);
    else if ((N = NewNode(hvPointSize, "PDSIZE")))
        N->AddDoubleProperty("PDSIZE", kValueId, Value);
}

int16_t TCAD_Globals::SmallIntOf(int32_t Slot) const {
    int16_t Value = 0;
    if (const TUniversalObject* N = Node(Slot)) N->GetSmallIntProperty(kValueId, Value);
    return Value;
}

double TCAD_Globals::DoubleOf(int32_t Slot, double Absent) const {
    const TUniversalObject* N = Node(Slot);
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

std::string TCAD_Globals::NextHandle() {
    const std::string Handle = HandSeed();
    const std::string Next = IncrementHexText(Handle);
    if (!Next.empty()) SetHandSeed(Next);
    return Handle;
}

}  // namespace zeth::cad
