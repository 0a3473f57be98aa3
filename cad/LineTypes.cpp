#include "cad/LineTypes.h"

#include <algorithm>
#include <cmath>

#include "cad/Drawing.h"
#include "cad/EntityList.h"
#include "cad/Geometry.h"
#include "cad/Globals.h"
#include "cad/LineEntity.h"
#include "cad/PointEntity.h"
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
    if (FDocument) FDocument->SetCurrentLType(Defaults ? Items(0) : nullptr);
}

TCAD_LType* TCAD_LTypeList::Add(std::unique_ptr<TCAD_LType> LType) {
    if (!LType) return nullptr;
    if (LType->Handle().empty() && FDocument) LType->SetHandle(FDocument->Globals().NextHandle());
    LType->SetNumber(NextFreeNumber());
    FItems.push_back(std::move(LType));
    SetModified(true);
    return FItems.back().get();
}

TCAD_LType* TCAD_LTypeList::AddNew(const std::string& Name) {
    if (TCAD_LType* Existing = FindByName(Name)) return Existing;
    return Add(std::make_unique<TCAD_LType>(Name, this));
}

bool TCAD_LTypeList::Remove(TCAD_LType* LType) {
    const auto It = std::find_if(FItems.begin(), FItems.end(), [&](const auto& P) { return P.get() == LType; });
    if (It == FItems.end()) return false;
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
        Style.DashCount = static_cast<uint8_t>(B.Dashes.size());
        for (const double d : B.Dashes) {
            Style.Dashes.Add(d);
            Style.Elements.Add();
        }
        SetModified(true);
    }
}

// ---- expansion -------------------------------------------------------------------------------------------------------

namespace {

TComplexTextPlacer& TextPlacer() {
    static TComplexTextPlacer Placer;
    return Placer;
}

// A pattern never repeats more often than this along one segment; a pattern that would (dashes far
// shorter than its stated length, or one that advances by nothing) is drawn solid instead.
constexpr double kMaxPatternRepeats = 100000.0;

// Walks dash patterns along the segments of one outline, creating the pieces in the cache.
class TDashRun {
  public:
    TDashRun(TCAD_Entity& Entity, const TCAD_LType& LType, TCAD_EntityList& Cache, const TLineTypeOutline& Outline,
             double LTScale)
        : FEntity(Entity), FLType(LType), FCache(Cache), FOutline(Outline) {
        const TLinestyle& Style = LType.Style();
        FDashCount = std::min<int32_t>(Style.DashCount, Style.Dashes.Count());
        FScale = Entity.LineTypeScale() * LTScale;
        FPattern = LTScale * Style.PatternLength * Entity.LineTypeScale();
        for (int32_t i = 0; i < FDashCount; ++i) FAdvance += std::fabs(Style.Dashes.GetItem(i)) * FScale;
    }

    void Restart() {
        FDash = 0;
        FRemainder = 0.0;
    }

    // Dashes the polygon; records the ends of pieces and dots when Record is set.
    void Walk(const TPointList& Points, bool Record) {
        for (size_t i = 0; i + 1 < Points.size(); ++i) Segment(Points[i], Points[i + 1], Record);
    }

    const TPointList& Recorded() const { return FRecorded; }

    void Line(const TPoint3D& A, const TPoint3D& B) {
        FCache.AddLine(FEntity.LineWeight(), !FEntity.Visible(), 1.0, kZAxis, 0.0, A, B);
    }

  private:
    bool Solid(double L) const {
        return FDashCount == 0 || L * 0.01 > FPattern || !(FAdvance > 0.0) || !std::isfinite(FAdvance) ||
               L / FAdvance > kMaxPatternRepeats;
    }

    void Segment(const TPoint3D& A, const TPoint3D& B, bool Record) {
        const double L = PointDistance(A, B);
        if (L == 0.0) return;
        if (Solid(L)) {
            Line(A, B);
            if (Record) FRecorded.insert(FRecorded.end(), {A, B});
            return;
        }
        const TPoint3D D = VectorScale(VectorSub(B, A), 1.0 / L);
        TPoint3D P = A;
        double R = 0.0;
        do {
            const double d = FLType.Style().Dashes.GetItem(FDash);
            const double Step = FRemainder > 0.0 ? FRemainder : std::fabs(d) * FScale;
            const TPoint3D S = P;
            P = VectorAdd(S, VectorScale(D, Step));
            R += PointDistance(P, S);
            if (R > L) P = B;
            if (FOutline.SeveralSegments) FRemainder = R > L ? R - L : 0.0;
            const bool Pending = FRemainder > 0.0;
            if (std::fabs(d) < 1e-8) {
                FCache.AddPoint(!FEntity.Visible(), kZAxis, 1.0, 0.0, TDegrees(0), S);
                if (Record) FRecorded.push_back(S);
            } else if (d > 0.0 && PointDistance(S, P) > 0.0) {
                // (a dash that starts exactly at the segment's end has no length: nothing to draw)
                Line(S, P);
                if (Record) FRecorded.insert(FRecorded.end(), {S, P});
            } else if (d < 0.0 && !Pending && (FOutline.TextInEveryGap || L - R > std::fabs(d) * FScale)) {
                ElementText(S, P);
            }
            if (!Pending) FDash = (FDash + 1) % FDashCount;
        } while (!(R > L));
    }

    void ElementText(const TPoint3D& S, const TPoint3D& P) {
        const TComplexLineType* E = FLType.Style().Elements.GetElement(FDash);
        if (!E || !(E->Flags & 2) || !TextPlacer()) return;
        const double LTS = FEntity.LineTypeScale();
        const TDegrees Angle = (E->Flags & 1) ? TDegrees(E->Rotation) : VectorAngle(VectorSub(P, S)) + TDegrees(E->Rotation);
        double Height = LTS;
        TCAD_Drawing* Doc = FCache.Document();
        if (const TCAD_Style* Style = Doc ? Doc->TextStyles().FindByName(E->StyleName) : nullptr)
            Height = Style->TextHeight > 0.0 ? LTS * E->Scale * Style->TextHeight : LTS * E->Scale;
        const TPoint3D Offset = RotatePointAbout(kOrigin, {LTS * E->XOffset, LTS * E->YOffset, 0.0}, Angle);
        TextPlacer()(FCache, {E->Text, Height, VectorAdd(P, Offset), Angle});
    }

    TCAD_Entity& FEntity;
    const TCAD_LType& FLType;
    TCAD_EntityList& FCache;
    const TLineTypeOutline& FOutline;
    int32_t FDashCount = 0;
    double FScale = 1.0, FPattern = 0.0, FAdvance = 0.0;
    int32_t FDash = 0;
    double FRemainder = 0.0;
    TPointList FRecorded;
};

}  // namespace

void SetComplexTextPlacer(TComplexTextPlacer Placer) { TextPlacer() = std::move(Placer); }

void ExpandLineType(TCAD_Entity& Entity, const TCAD_LType& LType, TCAD_EntityList* Cache) {
    if (!Cache) return;
    Cache->SetListKind(lkLineTypeCache);
    Cache->Clear();
    TCAD_Drawing* Doc = Cache->Document();
    TLineTypeOutline Outline;
    if (!Doc || !Entity.LineTypeOutline(Outline) || Outline.Bottom.size() < 2) return;
    // The pieces take the entity's colour and layer and are solid themselves.
    Doc->CurrentColor = Entity.Color();
    TCAD_LType* SavedLType = Doc->CurrentLType();
    TCAD_Layer* SavedLayer = Doc->CurrentLayer;
    struct TRestore {
        TCAD_Drawing* Doc;
        TCAD_LType* LType;
        TCAD_Layer* Layer;
        ~TRestore() {
            Doc->SetCurrentLType(LType);
            Doc->CurrentLayer = Layer;
        }
    } Restore{Doc, SavedLType, SavedLayer};
    Doc->SetCurrentLType(Doc->LTypes().Items(0));
    Doc->CurrentLayer = Doc->Layers().Items(Doc->Layers().IndexOfNumber(Entity.Layer));

    TDashRun Run(Entity, LType, *Cache, Outline, Doc->Globals().LTScale());
    Run.Walk(Outline.Bottom, true);
    if (Outline.Top.empty()) return;
    Run.Restart();
    Run.Walk(Outline.Top, false);
    for (const TPoint3D& P : Run.Recorded()) Run.Line(P, VectorAdd(P, Outline.JoinOffset));
}

}  // namespace zeth::cad
