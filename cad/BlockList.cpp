/*
 * Keeps the drawing's block definitions and tests GLU-style quadric meshes against a screen
 * rectangle. Each definition owns a plain entity list created for the same document, and the block
 * list owns the definitions and searches them linearly. Every window test builds its mesh edges in
 * object coordinates and hands them one at a time to a shared edge tester, which projects both
 * ends and stops as soon as the answer is settled. The public wrappers only pick inside or
 * crossing mode; the torus section has only a crossing form.
 */
#include "cad/BlockList.h"

#include <cmath>

#include "cad/EntityList.h"
#include "cad/Geometry.h"
#include "cad/KitText.h"

namespace zeth::cad {

TCAD_BlockDefinition::TCAD_BlockDefinition(std::string Handle, std::string Name, TCAD_Drawing* Document)
    : DefinitionHandle(std::move(Handle)),
      DefinitionName(std::move(Name)),
      FEntities(std::make_unique<TCAD_EntityList>(Document, lkPlain)) {}

TCAD_BlockDefinition::~TCAD_BlockDefinition() = default;

TCAD_BlockList::TCAD_BlockList(TCAD_Drawing* Document) : FDocument(Document) {}
TCAD_BlockList::~TCAD_BlockList() { Clear(); }

TCAD_BlockDefinition* TCAD_BlockList::GetBlock(int32_t Index) const {
    // A negative or too-large index gives null rather than failing.
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

TCAD_BlockDefinition* TCAD_BlockList::FindByName(const std::string& Name) const {
    // When names repeat, the first definition added wins.
    for (const auto& B : FItems)
        if (B->DefinitionName == Name) return B.get();
    return nullptr;
}

TCAD_BlockDefinition* TCAD_BlockList::FindByHandle(const std::string& Handle) const {
    // The key is upper-cased once and each stored handle at every comparison, so "1a" finds a
    // definition with handle "1A".
    const std::string Key = UpperCase(Handle);
    for (const auto& B : FItems)
        if (UpperCase(B->DefinitionHandle) == Key) return B.get();
    return nullptr;
}

TCAD_BlockDefinition* TCAD_BlockList::Add(const std::string& Handle, const std::string& Name) {
    // Duplicate handles or names are not rejected; the lookups then return the earlier entry.
    FItems.push_back(std::make_unique<TCAD_BlockDefinition>(Handle, Name, FDocument));
    FChanged = true;
    return FItems.back().get();
}

void TCAD_BlockList::Clear() {
    // This destroys each definition and its entity list, so pointers from GetBlock, Add or the
    // finders are left dangling.
    FItems.clear();
    FChanged = true;
}

TCAD_EntityList& GetBlockEntities(TCAD_BlockDefinition& Block) { return Block.Entities(); }

void GetBlockMatrix(const TCAD_BlockDefinition& Block, TMatrix4D& Matrix) { Matrix = Block.BaseMatrix; }

void RenderBlockEntities(TCAD_BlockDefinition& Block, TRenderContext& RC, bool Selected) {
    for (const auto& E : Block.Entities())
        if (E->TypeCode() != etAttdef) RenderWrapped(*E, RC, Selected);
}

// ---- quadric window tests ----------------------------------------------------------------------------------

namespace {

// An edge test over a quadric mesh: the inside test wants every edge in the rectangle, the crossing
// test one edge meeting it.
class TMeshTest {
  public:
    // Project and Matrix are held by reference and must outlive the tester; each test here keeps
    // it inside one call.
    TMeshTest(bool Inside, const TPoint& C1, const TPoint& C2, const TProjectMethod& Project, const TMatrix4D& Matrix)
        : FInside(Inside), FC1(C1), FC2(C2), FProject(Project), FMatrix(Matrix) {}

    // False once the answer is known (an inside test failed, a crossing test hit).
    bool Edge(const TPoint3D& A, const TPoint3D& B) {
        if (FDone) return false;
        TPoint PA, PB;
        // The short-circuit leaves Projected false if Project is empty or either end fails to
        // project. That fails an inside test and skips the edge in a crossing test.
        const bool Projected = FProject && FProject(A, &FMatrix, PA) && FProject(B, &FMatrix, PB);
        if (FInside) {
            FTested = true;
            if (!Projected || !PixelInRect(PA, FC1, FC2) || !PixelInRect(PB, FC1, FC2)) FDone = true, FResult = false;
        } else if (Projected && SegmentTouchesRect(PA, PB, FC1, FC2)) {
            FDone = true, FResult = true;
        }
        return !FDone;
    }
    // If no edge settled the answer, an inside test passes only when at least one edge was tested,
    // so a mesh without edges is never inside; a crossing test reports no hit.
    bool Result() const { return FDone ? FResult : (FInside && FTested); }

  private:
    bool FInside;
    TPoint FC1, FC2;
    const TProjectMethod& FProject;
    const TMatrix4D& FMatrix;
    bool FDone = false, FResult = false, FTested = false;
};

bool CylinderTest(bool Inside, int32_t Slices, int32_t Stacks, const TPoint& C1, double BaseRadius, double TopRadius,
                  double Height, const TPoint& C2, const TProjectMethod& Project, const TMatrix4D& Matrix) {
    // With zero slices or stacks there are no edges, so both modes report false.
    if (Slices < 1 || Stacks < 1) return false;
    TMeshTest T(Inside, C1, C2, Project, Matrix);
    auto Vertex = [&](int32_t i, int32_t u) {
        // Taking i modulo Slices maps i == Slices back to angle 0, so each ring closes on its
        // first vertex. The angle runs from the Y axis towards X.
        const double Theta = kTwoPi * (i % Slices) / Slices;
        // The radius narrows linearly from base to top: base 2, top 0 and 4 stacks give r = 1 at u
        // = 2.
        const double r = BaseRadius - double(u) / Stacks * (BaseRadius - TopRadius);
        return TPoint3D{r * std::sin(Theta), r * std::cos(Theta), u * Height / Stacks};
    };
    // Only the inner rings (u = 1 .. Stacks-1) are tested as ring edges; the lengthwise edges
    // below still reach both the base and the top.
    for (int32_t u = 1; u < Stacks; ++u)
        for (int32_t i = 0; i < Slices; ++i)
            if (!T.Edge(Vertex(i, u), Vertex(i + 1, u))) return T.Result();
    for (int32_t i = 0; i < Slices; ++i)
        for (int32_t u = 1; u <= Stacks; ++u)
            if (!T.Edge(Vertex(i, u - 1), Vertex(i, u))) return T.Result();
    return T.Result();
}

bool DiskTest(bool Inside, int32_t Slices, int32_t Loops, const TPoint& C1, double InnerRadius, double OuterRadius,
              double Start, double Sweep, const TPoint& C2, const TProjectMethod& Project, const TMatrix4D& Matrix) {
    if (Slices < 1 || Loops < 1) return false;
    // A sweep beyond a full turn counts as a full turn. A negative sweep is flipped: start 30 with
    // sweep -90 becomes start -60 with sweep 90.
    if (Sweep < -360.0 || Sweep > 360.0) Sweep = 360.0;
    if (Sweep < 0.0) {
        Start += Sweep;
        Sweep = -Sweep;
    }
    const bool Full = Sweep == 360.0;
    TMeshTest T(Inside, C1, C2, Project, Matrix);
    auto Vertex = [&](int32_t i, double r) {
        // On a full disk the last vertex reuses Start exactly, so the ring closes without a
        // rounding gap.
        const double a = (Full && i == Slices ? Start : Start + Sweep * i / Slices) * kPi / 180.0;
        return TPoint3D{r * std::sin(a), r * std::cos(a), 0.0};
    };
    auto Ring = [&](double r) {
        for (int32_t i = 0; i < Slices; ++i)
            if (!T.Edge(Vertex(i, r), Vertex(i + 1, r))) return false;
        return true;
    };
    // With equal radii the disk is a single ring, with no radial edges.
    if (InnerRadius == OuterRadius) {
        Ring(OuterRadius);
        return T.Result();
    }
    // j = 0 is the outer ring and j = Loops the inner: outer 4, inner 1 and 3 loops give radii 4,
    // 3, 2, 1.
    auto Radius = [&](int32_t j) { return OuterRadius - double(j) / Loops * (OuterRadius - InnerRadius); };
    for (int32_t j = 0; j <= Loops; ++j)
        if (!Ring(Radius(j))) return T.Result();
    // A full disk has Slices distinct spokes; a partial one has Slices + 1, which include both end
    // spokes.
    const int32_t Angles = Full ? Slices : Slices + 1;
    for (int32_t k = 1; k <= Loops; ++k)
        for (int32_t i = 0; i < Angles; ++i)
            if (!T.Edge(Vertex(i, Radius(k - 1)), Vertex(i, Radius(k)))) return T.Result();
    return T.Result();
}

}  // namespace

bool CylinderInsideWindow(int32_t Slices, int32_t Stacks, const TPoint& Corner1, double BaseRadius, double TopRadius,
                          double Height, const TPoint& Corner2, const TProjectMethod& Project, const TMatrix4D& Matrix) {
    return CylinderTest(true, Slices, Stacks, Corner1, BaseRadius, TopRadius, Height, Corner2, Project, Matrix);
}

bool CylinderCrossing(int32_t Slices, int32_t Stacks, const TPoint& Corner1, double BaseRadius, double TopRadius,
                      double Height, const TPoint& Corner2, const TProjectMethod& Project, const TMatrix4D& Matrix) {
    return CylinderTest(false, Slices, Stacks, Corner1, BaseRadius, TopRadius, Height, Corner2, Project, Matrix);
}

bool DiskInsideWindow(int32_t Slices, int32_t Loops, const TPoint& Corner1, double InnerRadius, double OuterRadius,
                      TDegrees StartAngle, TDegrees SweepAngle, const TPoint& Corner2, const TProjectMethod& Project,
                      const TMatrix4D& Matrix) {
    return DiskTest(true, Slices, Loops, Corner1, InnerRadius, OuterRadius, StartAngle.Value, SweepAngle.Value, Corner2,
                    Project, Matrix);
}

bool DiskCrossing(int32_t Slices, int32_t Loops, const TPoint& Corner1, double InnerRadius, double OuterRadius,
                  TDegrees StartAngle, TDegrees SweepAngle, const TPoint& Corner2, const TProjectMethod& Project,
                  const TMatrix4D& Matrix) {
    return DiskTest(false, Slices, Loops, Corner1, InnerRadius, OuterRadius, StartAngle.Value, SweepAngle.Value,
                    Corner2, Project, Matrix);
}

bool TorusCrossing(int32_t Sides, int32_t Rings, const TPoint& Corner1, double MajorRadius, double MinorRadius,
                   TDegrees StartAngle, TDegrees StopAngle, const TPoint& Corner2, const TProjectMethod& Project,
                   const TMatrix4D& Matrix) {
    if (Sides < 1 || Rings < 1) return false;
    double Stop = StopAngle.Value;
    // A stop below the start wraps by a turn: start 300 with stop 60 becomes stop 420, a 120
    // degree section.
    if (StartAngle.Value > Stop) Stop += 360.0;
    // The two negations cancel, so a point lands at x = r cos a and y = r sin a for degree angle
    // a, counter-clockwise from start to stop.
    const double s = kTwoPi - StartAngle.Value * kPi / 180.0;
    const double e = kTwoPi - Stop * kPi / 180.0;
    const double Step = (e - s) / Sides;
    TMeshTest T(false, Corner1, Corner2, Project, Matrix);
    for (int32_t k = 0; k < Sides; ++k) {
        const double Theta = s + k * Step, Theta2 = Theta + Step;
        // Only edges along the arc are tested, one per tube angle Phi in each side step; no edges
        // around the tube are tested.
        for (int32_t n = 1; n <= Rings + 1; ++n) {
            const double Phi = n * kTwoPi / Rings;
            const double r = MajorRadius + MinorRadius * std::cos(Phi);
            const double z = MinorRadius * std::sin(Phi);
            if (!T.Edge({r * std::cos(Theta2), -r * std::sin(Theta2), z}, {r * std::cos(Theta), -r * std::sin(Theta), z}))
                return T.Result();
        }
    }
    return T.Result();
}

}  // namespace zeth::cad
