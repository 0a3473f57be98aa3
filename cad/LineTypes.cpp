/*
 * Implements the complex-element lists, the dash patterns and the line-type table of a drawing.
 * Each line type reports its changes to the owning table through Modified. The table, through
 * TTableState, marks itself modified on add, remove and default loading. The table owns its line
 * types. Add gives each one a handle from the document and a fresh number, and the table keeps the
 * document's current line type valid when clearing or removing.
 */
#include "cad/LineTypes.h"

#include <algorithm>

#include "cad/Drawing.h"
#include "cad/TableHelpers.h"
#include "cad/Tables.h"
#include "platform/MessageDialog.h"

namespace zeth::cad {

// ---- complex elements and patterns ----------------------------------------------------------------------------

TComplexLineType* TComplexLineTypeList::Add() {
    FItems.push_back(std::make_unique<TComplexLineType>());
    return FItems.back().get();
}

TComplexLineType* TComplexLineTypeList::GetElement(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

void TComplexLineTypeList::Assign(const TComplexLineTypeList& Source) {
    if (&Source == this) return;
    Clear();
    // Each element is copied into a new one, so the two lists share nothing.
    for (const auto& E : Source.FItems) Add()->Assign(*E);
}

void TLinestyle::Assign(const TLinestyle& Source) {
    if (&Source == this) return;
    Elements.Assign(Source.Elements);
    DashCount = Source.DashCount;
    PatternLength = Source.PatternLength;
    Dashes.Assign(&Source.Dashes);
}

// ---- line types ----------------------------------------------------------------------------------------------------

TCAD_LType::TCAD_LType(std::string Name, TCAD_LTypeList* Owner) : FOwner(Owner), FName(std::move(Name)) {}

void TCAD_LType::Modified() {
    if (FOwner) FOwner->SetModified(true);
}

void TCAD_LType::SetName(const std::string& Value) {
    // Each setter marks the table only when the value really changes.
    if (Value != FName) FName = Value, Modified();
}
void TCAD_LType::SetNumber(int32_t Value) {
    if (Value != FNumber) FNumber = Value, Modified();
}
void TCAD_LType::SetFlags(uint8_t Value) {
    if (Value != FFlags) FFlags = Value, Modified();
}
void TCAD_LType::SetDescription(const std::string& Value) {
    if (Value != FDescription) FDescription = Value, Modified();
}
void TCAD_LType::SetHandle(const std::string& Value) {
    if (Value != FHandle) FHandle = Value, Modified();
}

TCAD_LTypeList::TCAD_LTypeList(TCAD_Drawing* Document) : FDocument(Document) {}
TCAD_LTypeList::~TCAD_LTypeList() = default;

void TCAD_LTypeList::Clear(bool Defaults) {
    FItems.clear();
    if (Defaults) AddDefaults();
    // With defaults, the first built-in, Solid, becomes current; without them, no line type is
    // current.
    if (FDocument) FDocument->SetCurrentLType(Defaults ? Items(0) : nullptr);
}

TCAD_LType* TCAD_LTypeList::Add(std::unique_ptr<TCAD_LType> LType) {
    if (!LType) return nullptr;
    // A handle is taken from the document only when none is set; the number is always replaced by
    // the table's next free one, whatever the line type carried.
    if (LType->Handle().empty() && FDocument) LType->SetHandle(FDocument->NextHandle());
    LType->SetNumber(NextFreeNumber());
    FItems.push_back(std::move(LType));
    SetModified(true);
    return FItems.back().get();
}

TCAD_LType* TCAD_LTypeList::AddNew(const std::string& Name) {
    // An existing line type of that name is returned as it is, not reset.
    if (TCAD_LType* Existing = FindByName(Name)) return Existing;
    return Add(std::make_unique<TCAD_LType>(Name, this));
}

bool TCAD_LTypeList::Remove(TCAD_LType* LType) {
    const auto It = std::find_if(FItems.begin(), FItems.end(), [&](const auto& P) { return P.get() == LType; });
    if (It == FItems.end()) return false;
    // The document's current line type is cleared before erasing, since erasing destroys the
    // object and leaves any pointer to it dangling.
    if (FDocument && FDocument->CurrentLType() == LType) FDocument->SetCurrentLType(nullptr);
    FItems.erase(It);
    SetModified(true);
    return true;
}

int32_t TCAD_LTypeList::IndexOfName(const std::string& Name) const {
    return IndexByName(FItems, Name, [](const TCAD_LType& L) -> const std::string& { return L.Name(); });
}

TCAD_LType* TCAD_LTypeList::FindByName(const std::string& Name) const { return Items(IndexOfName(Name)); }

int32_t TCAD_LTypeList::IndexOfNumber(int32_t Number) const {
    // The first match wins; -1 when none matches.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->Number() == Number) return static_cast<int32_t>(i);
    return -1;
}

int32_t TCAD_LTypeList::NextFreeNumber() const {
    return SmallestFreeNumber(FItems, [](const TCAD_LType& L) { return L.Number(); });
}

TCAD_LType* TCAD_LTypeList::Items(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

// An index outside the table shows an error dialog and returns false.
bool TCAD_LTypeList::CheckIndex(int32_t Index) const {
    if (Index >= 0 && Index < Count()) return true;
    MessageDlg("Ungültiger Index in Modul > LTypeList <\nIndex: " + std::to_string(Index), TMsgDlgType::mtError,
               TMsgDlgButtons::OK);
    return false;
}

TCAD_LType* TCAD_LTypeList::GetLType(int32_t Index) const { return CheckIndex(Index) ? Items(Index) : nullptr; }

void TCAD_LTypeList::AddDefaults() {
    struct TBuiltIn {
        const char* Name;
        const char* Description;
        double PatternLength;
        std::vector<double> Dashes;
    };
    // Positive entries draw, zero places a dot and negative leaves a gap; the absolute lengths sum
    // to the pattern length, for example 5+5+0+5 = 15 for the dash-dot type.
    static const TBuiltIn BuiltIns[] = {
        {"Solid", "Solid __________", 0, {}},
        {"Strichlierte Linie", "Strichliert - - - - - ", 10, {5, -5}},
        {"Punktierte Linie", "Punktiert . . . . . . .", 5, {-5, 0}},
        {"Strichpunktlinie", "Strichpunkt - . - . - . - ", 15, {5, -5, 0, -5}},
        {"Strichpunktpunktlinie", "Strichpunktpunkt - . . - . .", 20, {5, -5, 0, -5, 0, -5}},
    };
    for (const TBuiltIn& B : BuiltIns) {
        TCAD_LType* LType = AddNew(B.Name);
        LType->SetFlags(0);
        LType->SetDescription(B.Description);
        TLinestyle& Style = LType->Style();
        Style.PatternLength = B.PatternLength;
        // The first built-in has no dashes, so its DashCount is 0 and IsDashed is false.
        Style.DashCount = static_cast<uint8_t>(B.Dashes.size());
        for (const double d : B.Dashes) {
            Style.Dashes.Add(d);
            // One empty element per dash keeps Elements indexed like Dashes, which the expansion
            // relies on when it looks up a gap's text.
            Style.Elements.Add();
        }
        SetModified(true);
    }
}

}  // namespace zeth::cad
