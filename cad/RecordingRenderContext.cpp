/*
 * Implements the recording context. Each call first appends its name and numeric arguments to
 * Calls through Record, then updates the mirrored state. Matrix calls act on the stack chosen by
 * MatrixMode. Begin opens a primitive that snapshots the state, matrices and viewport; Vertex adds
 * to it while it is open; End moves it into Primitives. Quadric, tessellation and glyph calls each
 * add finished primitives directly. Several calls (PolygonOffset, AlphaFunc, Scissor, clears,
 * StencilMask, texture mode and planes, list calls) only record and change no state.
 */
#include "cad/RecordingRenderContext.h"

#include <cmath>

#include "cad/Geometry.h"
#include "cad/Matrices.h"

namespace zeth::cad {

namespace {

// glRotate's matrix in row-vector form: counter-clockwise about the axis seen from its tip.
TMatrix4D AxisAngleMatrix(TDegrees Angle, double X, double Y, double Z) {
    const double L = std::sqrt(X * X + Y * Y + Z * Z);
    TMatrix4D M;
    // A zero-length axis returns a default-constructed matrix instead of dividing by zero.
    if (L == 0.0) return M;
    const double x = X / L, y = Y / L, z = Z / L;
    const double a = ToRadians(Angle).Value, c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    // Column-vector matrix R, stored transposed.
    const double R[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    // Storing the transpose makes the matrix act on row vectors. Example: 90° about Z gives c=0,
    // s=1, t=1, and row 0 becomes (0,1,0), so the point (1,0,0) maps to (0,1,0): counter-clockwise
    // seen from +Z.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) M[r][k] = R[k][r];
    return M;
}

void SetFaces(TFace Face, TColorF& Front, TColorF& Back, const TColorF& C) {
    // Any face value other than Back sets the front, and any other than Front sets the back, so a
    // combined face sets both.
    if (Face != TFace::Back) Front = C;
    if (Face != TFace::Front) Back = C;
}

}  // namespace

bool TRecordedPrimitive::WindowPoint(size_t I, double& X, double& Y) const {
    // Fails for an index outside the vertices, a zero or negative viewport size, or (further down)
    // a zero clip W.
    if (I >= Transformed.size() || Viewport[2] <= 0 || Viewport[3] <= 0) return false;
    const TPoint3D& E = Transformed[I];
    const TMatrix4D& P = Projection;
    // Uses the eye-space point, since Transformed already holds the model-view result, and
    // multiplies it as a row vector by the projection.
    const double cx = E.X * P[0][0] + E.Y * P[1][0] + E.Z * P[2][0] + P[3][0];
    const double cy = E.X * P[0][1] + E.Y * P[1][1] + E.Z * P[2][1] + P[3][1];
    const double cw = E.X * P[0][3] + E.Y * P[1][3] + E.Z * P[2][3] + P[3][3];
    if (cw == 0.0) return false;
    // Maps normalized device X from [−1,1] into the viewport. Example: NDC 0 in viewport
    // (0,0,800,600) gives X=400 and Y=300.
    X = Viewport[0] + (cx / cw + 1.0) / 2.0 * Viewport[2];
    Y = Viewport[1] + (cy / cw + 1.0) / 2.0 * Viewport[3];
    return true;
}

void TRecordingRenderContext::ClearRecording() {
    Calls.clear();
    Primitives.clear();
}

int32_t TRecordingRenderContext::CountCalls(const std::string& Name) const {
    int32_t n = 0;
    // Counts exact, case-sensitive name matches.
    for (const auto& C : Calls) n += C.Name == Name;
    return n;
}

const TMatrix4D& TRecordingRenderContext::CurrentMatrix(TMatrixMode Mode) const {
    // The top of the chosen stack is the matrix in force.
    return FStacks[static_cast<size_t>(Mode)].back();
}

int32_t TRecordingRenderContext::MatrixDepth(TMatrixMode Mode) const {
    return static_cast<int32_t>(FStacks[static_cast<size_t>(Mode)].size());
}

const TLightSource* TRecordingRenderContext::LightAt(int32_t Index) const {
    const auto It = FLights.find(Index);
    return It == FLights.end() ? nullptr : &It->second;
}

void TRecordingRenderContext::Record(const char* Name, std::initializer_list<double> Args) {
    Calls.push_back({Name, std::vector<double>(Args)});
}

// The state, both matrices and the viewport are captured when the primitive is created. For Begin,
// state changes between Begin and End do not reach the primitive's State.
TRecordedPrimitive TRecordingRenderContext::NewPrimitive(const char* Source, TPrimitive Mode,
                                                         std::initializer_list<double> Args) {
    TRecordedPrimitive P;
    P.Source = Source;
    P.Mode = Mode;
    P.Args = Args;
    P.State = FState;
    P.ModelView = CurrentMatrix(TMatrixMode::ModelView);
    P.Projection = CurrentMatrix(TMatrixMode::Projection);
    P.Viewport = FViewport;
    return P;
}

void TRecordingRenderContext::ResetStateCache() { Record("ResetStateCache"); }

void TRecordingRenderContext::MatrixMode(TMatrixMode Mode) {
    Record("MatrixMode", {double(static_cast<int>(Mode))});
    FMode = Mode;
}

void TRecordingRenderContext::PushMatrix() {
    Record("PushMatrix");
    auto& Stack = FStacks[static_cast<size_t>(FMode)];
    // Pushing duplicates the top, so the new entry starts as the matrix already in force.
    Stack.push_back(Stack.back());
}

void TRecordingRenderContext::PopMatrix() {
    Record("PopMatrix");
    auto& Stack = FStacks[static_cast<size_t>(FMode)];
    // The base entry is kept, so each stack keeps at least one matrix. A pop on a single-entry
    // stack is still recorded but changes nothing.
    if (Stack.size() > 1) Stack.pop_back();
}

void TRecordingRenderContext::LoadIdentity() {
    Record("LoadIdentity");
    Current() = kIdentityMatrix;
}

void TRecordingRenderContext::LoadMatrix(const TMatrix4D& M) {
    Record("LoadMatrix");
    Current() = M;
}

void TRecordingRenderContext::MultMatrix(const TMatrix4D& M) {
    Record("MultMatrix");
    // The new matrix is passed as the first argument and the current one as the second; Translate,
    // Rotate and Scale compose the same way.
    Current() = MatrixMultiply(M, Current());
}

void TRecordingRenderContext::Translate(double X, double Y, double Z) {
    Record("Translate", {X, Y, Z});
    Current() = MatrixMultiply(TranslationMatrix({X, Y, Z}), Current());
}

void TRecordingRenderContext::Rotate(TDegrees Angle, double X, double Y, double Z) {
    Record("Rotate", {Angle.Value, X, Y, Z});
    Current() = MatrixMultiply(AxisAngleMatrix(Angle, X, Y, Z), Current());
}

void TRecordingRenderContext::Scale(double X, double Y, double Z) {
    Record("Scale", {X, Y, Z});
    Current() = MatrixMultiply(ScaleMatrix({X, Y, Z}), Current());
}

void TRecordingRenderContext::Begin(TPrimitive Mode) {
    Record("Begin", {double(static_cast<int>(Mode))});
    FInBegin = true;
    // The open primitive takes the state and matrices as they are at Begin.
    FOpen = NewPrimitive("Begin", Mode, {});
}

void TRecordingRenderContext::End() {
    Record("End");
    // An End with no open primitive is recorded and otherwise ignored.
    if (!FInBegin) return;
    FInBegin = false;
    Primitives.push_back(std::move(FOpen));
    FOpen = TRecordedPrimitive();
}

void TRecordingRenderContext::Vertex(const TPoint3D& P) {
    // Vertices outside Begin and End are dropped.
    if (!FInBegin) return;
    FOpen.Vertices.push_back(P);
    // Each vertex is transformed by the model-view in force when it arrives, and stores the latest
    // normal.
    FOpen.Transformed.push_back(TransformPoint(P, CurrentMatrix(TMatrixMode::ModelView)));
    FOpen.Normals.push_back(FNormal);
}

// Normals are not recorded as calls. They only set the normal attached to later vertices.
void TRecordingRenderContext::Normal(const TPoint3D& N) { FNormal = N; }

// Texture coordinates are neither recorded nor stored.
void TRecordingRenderContext::TexCoord(double, double) {}

void TRecordingRenderContext::Color(const TColorF& C) {
    Record("Color", {C.R, C.G, C.B, C.A});
    FState.Color = C;
}

void TRecordingRenderContext::LineWidth(float Width) {
    Record("LineWidth", {Width});
    FState.LineWidth = Width;
}

void TRecordingRenderContext::PointSize(float Size) {
    Record("PointSize", {Size});
    FState.PointSize = Size;
}

void TRecordingRenderContext::PolygonMode(TFace Face, TPolygonMode Mode) {
    Record("PolygonMode", {double(static_cast<int>(Face)), double(static_cast<int>(Mode))});
    if (Face != TFace::Back) FState.FrontMode = Mode;
    if (Face != TFace::Front) FState.BackMode = Mode;
}

void TRecordingRenderContext::LineStipple(int32_t Factor, uint16_t Pattern) {
    Record("LineStipple", {double(Factor), double(Pattern)});
    FState.LineStippleFactor = Factor;
    FState.LineStipplePattern = Pattern;
}

// Recorded only; the offset is not part of the mirrored state, so tests must check Calls.
void TRecordingRenderContext::PolygonOffset(float Factor, float Units) { Record("PolygonOffset", {Factor, Units}); }

void TRecordingRenderContext::Enable(TCapability Cap) {
    Record("Enable", {double(static_cast<int>(Cap))});
    FState.Enabled[static_cast<size_t>(Cap)] = true;
}

void TRecordingRenderContext::Disable(TCapability Cap) {
    Record("Disable", {double(static_cast<int>(Cap))});
    FState.Enabled[static_cast<size_t>(Cap)] = false;
}

void TRecordingRenderContext::BlendFunc(TBlendFactor Source, TBlendFactor Destination) {
    Record("BlendFunc", {double(static_cast<int>(Source)), double(static_cast<int>(Destination))});
    FState.BlendSource = Source;
    FState.BlendDestination = Destination;
}

void TRecordingRenderContext::AlphaFunc(TCompareFunc Func, float Reference) {
    Record("AlphaFunc", {double(static_cast<int>(Func)), Reference});
}

void TRecordingRenderContext::Viewport(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
    Record("Viewport", {double(X), double(Y), double(Width), double(Height)});
    FViewport = {X, Y, Width, Height};
}

void TRecordingRenderContext::Scissor(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
    Record("Scissor", {double(X), double(Y), double(Width), double(Height)});
}

void TRecordingRenderContext::ClearColor(const TColorF& C) { Record("ClearColor", {C.R, C.G, C.B, C.A}); }
void TRecordingRenderContext::Clear(uint32_t Bits) { Record("Clear", {double(Bits)}); }

void TRecordingRenderContext::DepthFunc(TCompareFunc Func) {
    Record("DepthFunc", {double(static_cast<int>(Func))});
    FState.DepthFunc = Func;
}

void TRecordingRenderContext::DepthMask(bool Write) {
    Record("DepthMask", {double(Write)});
    FState.DepthMask = Write;
}

void TRecordingRenderContext::ColorMask(bool R, bool G, bool B, bool A) {
    Record("ColorMask", {double(R), double(G), double(B), double(A)});
    FState.ColorMask = {R, G, B, A};
}

void TRecordingRenderContext::StencilFunc(TCompareFunc Func, int32_t Reference, uint32_t Mask) {
    Record("StencilFunc", {double(static_cast<int>(Func)), double(Reference), double(Mask)});
    FState.StencilFunc = Func;
    // Only the function and reference value are mirrored; the mask is recorded in Calls only.
    FState.StencilRef = Reference;
}

void TRecordingRenderContext::StencilOp(TStencilOp Fail, TStencilOp DepthFail, TStencilOp Pass) {
    Record("StencilOp", {double(static_cast<int>(Fail)), double(static_cast<int>(DepthFail)), double(static_cast<int>(Pass))});
    // Only the pass operation is mirrored; the fail and depth-fail operations are recorded in
    // Calls only.
    FState.StencilPass = Pass;
}

void TRecordingRenderContext::StencilMask(uint32_t Mask) { Record("StencilMask", {double(Mask)}); }
void TRecordingRenderContext::ClearStencil(int32_t Value) { Record("ClearStencil", {double(Value)}); }

void TRecordingRenderContext::PushAttrib(uint32_t Bits) {
    Record("PushAttrib", {double(Bits)});
    // The whole state is saved whatever Bits holds.
    FAttribStack.push_back(FState);
}

void TRecordingRenderContext::PopAttrib() {
    Record("PopAttrib");
    // A pop with nothing saved is recorded and otherwise ignored.
    if (FAttribStack.empty()) return;
    // The whole recorded state comes back; the kit pushes only groups it then changes.
    FState = FAttribStack.back();
    FAttribStack.pop_back();
}

void TRecordingRenderContext::Material(TFace Face, TMaterialParam Param, const TColorF& C) {
    Record("Material", {double(static_cast<int>(Face)), double(static_cast<int>(Param)), C.R, C.G, C.B, C.A});
    // Each parameter writes only its own front/back pair of the state, chosen by Face through
    // SetFaces.
    switch (Param) {
        case TMaterialParam::Ambient: SetFaces(Face, FState.FrontAmbient, FState.BackAmbient, C); break;
        case TMaterialParam::Diffuse: SetFaces(Face, FState.FrontDiffuse, FState.BackDiffuse, C); break;
        case TMaterialParam::Specular: SetFaces(Face, FState.FrontSpecular, FState.BackSpecular, C); break;
        case TMaterialParam::Emission: SetFaces(Face, FState.FrontEmission, FState.BackEmission, C); break;
    }
}

void TRecordingRenderContext::Shininess(TFace Face, float Value) {
    Record("Shininess", {double(static_cast<int>(Face)), Value});
    if (Face != TFace::Back) FState.FrontShininess = Value;
    if (Face != TFace::Front) FState.BackShininess = Value;
}

void TRecordingRenderContext::Light(int32_t Index, const TLightSource* Source) {
    Record("Light", {double(Index), Source ? 1.0 : 0.0});
    // A null source removes the light, so LightAt then returns null for that index.
    if (Source)
        FLights[Index] = *Source;
    else
        FLights.erase(Index);
}

void TRecordingRenderContext::LightModelAmbient(const TColorF& C) { Record("LightModelAmbient", {C.R, C.G, C.B, C.A}); }

void TRecordingRenderContext::BindTexture(const std::shared_ptr<const TTextureImage>& Image) {
    // The recorded argument is 1 or 0 for whether an image was given. The shared pointer is kept
    // so BoundTexture can return it.
    Record("BindTexture", {Image ? 1.0 : 0.0});
    FTexture = Image;
}

void TRecordingRenderContext::TextureMode(TTextureMode Mode) { Record("TextureMode", {double(static_cast<int>(Mode))}); }

void TRecordingRenderContext::TexGenObjectPlane(TTexCoord Coord, const double Plane[4]) {
    Record("TexGenObjectPlane", {double(static_cast<int>(Coord)), Plane[0], Plane[1], Plane[2], Plane[3]});
}

void TRecordingRenderContext::Cylinder(double BaseRadius, double TopRadius, double Height, int32_t Slices,
                                       int32_t Stacks, const TQuadricStyle&) {
    Record("Cylinder", {BaseRadius, TopRadius, Height, double(Slices), double(Stacks)});
    // Recorded as one QuadStrip primitive with no vertices; its Args carry the shape's numbers and
    // the style is not kept. Disk, PartialDisk and Sphere follow the same pattern.
    Primitives.push_back(NewPrimitive("Cylinder", TPrimitive::QuadStrip,
                                      {BaseRadius, TopRadius, Height, double(Slices), double(Stacks)}));
}

void TRecordingRenderContext::Disk(double InnerRadius, double OuterRadius, int32_t Slices, int32_t Loops,
                                   const TQuadricStyle&) {
    Record("Disk", {InnerRadius, OuterRadius, double(Slices), double(Loops)});
    Primitives.push_back(NewPrimitive("Disk", TPrimitive::QuadStrip, {InnerRadius, OuterRadius, double(Slices), double(Loops)}));
}

void TRecordingRenderContext::PartialDisk(double InnerRadius, double OuterRadius, int32_t Slices, int32_t Loops,
                                          TDegrees StartAngle, TDegrees SweepAngle, const TQuadricStyle&) {
    Record("PartialDisk", {InnerRadius, OuterRadius, double(Slices), double(Loops), StartAngle.Value, SweepAngle.Value});
    Primitives.push_back(NewPrimitive("PartialDisk", TPrimitive::QuadStrip,
                                      {InnerRadius, OuterRadius, double(Slices), double(Loops), StartAngle.Value,
                                       SweepAngle.Value}));
}

void TRecordingRenderContext::Sphere(double Radius, int32_t Slices, int32_t Stacks, const TQuadricStyle&) {
    Record("Sphere", {Radius, double(Slices), double(Stacks)});
    Primitives.push_back(NewPrimitive("Sphere", TPrimitive::QuadStrip, {Radius, double(Slices), double(Stacks)}));
}

void TRecordingRenderContext::TessPolygon(const std::vector<TPointList>& Contours, TWindingRule Rule,
                                          const TPoint3D& Normal) {
    Record("TessPolygon", {double(Contours.size()), double(static_cast<int>(Rule)), Normal.X, Normal.Y, Normal.Z});
    // Each contour becomes its own Polygon primitive. Its vertices are transformed by the
    // model-view captured for it, and each gets the one given normal.
    for (const auto& Contour : Contours) {
        TRecordedPrimitive P = NewPrimitive("TessPolygon", TPrimitive::Polygon, {double(static_cast<int>(Rule))});
        for (const auto& V : Contour) {
            P.Vertices.push_back(V);
            P.Transformed.push_back(TransformPoint(V, P.ModelView));
            P.Normals.push_back(Normal);
        }
        Primitives.push_back(std::move(P));
    }
}

uint32_t TRecordingRenderContext::GenLists(int32_t Range) {
    Record("GenLists", {double(Range)});
    const uint32_t First = FNextList;
    // Ids are handed out in sequence from 1, and a Range below 1 still uses one id. Example:
    // GenLists(3) returns 1, and the next call returns 4. Deleted ids are not reused.
    FNextList += static_cast<uint32_t>(std::max(Range, 1));
    return First;
}

void TRecordingRenderContext::DeleteLists(uint32_t List, int32_t Range) { Record("DeleteLists", {double(List), double(Range)}); }
void TRecordingRenderContext::NewList(uint32_t List) { Record("NewList", {double(List)}); }
void TRecordingRenderContext::EndList() { Record("EndList"); }
void TRecordingRenderContext::CallList(uint32_t List) { Record("CallList", {double(List)}); }

void TRecordingRenderContext::CallGlyphLists(const TFontEntry& Font, const std::u16string& Text) {
    Record("CallGlyphLists", {double(Font.ListBase()), double(Text.size())});
    // One Points primitive at the object origin stands for the whole text; its Transformed point
    // shows where the text starts in eye space.
    TRecordedPrimitive P = NewPrimitive("Glyphs", TPrimitive::Points, {});
    P.Text = Text;
    P.Vertices.push_back(kOrigin);
    P.Transformed.push_back(TransformPoint(kOrigin, P.ModelView));
    Primitives.push_back(std::move(P));
}

}  // namespace zeth::cad
