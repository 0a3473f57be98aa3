// A render context that draws nothing and records everything: every call by name with its numeric
// arguments, and every primitive with its vertices (as given and through the model-view), the
// material and raster state it was drawn with and the matrices in force. Tests of drawing code
// assert on it; it keeps the full state OpenGL would (matrix stacks, switches, attribute stack).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "cad/Lights.h"
#include "cad/RenderContext.h"

namespace zeth::cad {

// One recorded call. Enum arguments are stored as their integer values and booleans as 0 or 1.
struct TRecordedCall {
    std::string Name;
    std::vector<double> Args;
};

// Raster and material state as a primitive sees it.
struct TRecordedState {
    // The defaults follow OpenGL's initial values, for example a white current color, material
    // ambient 0.2 and diffuse 0.8.
    TColorF Color{1, 1, 1, 1};
    TColorF FrontEmission{0, 0, 0, 1}, FrontAmbient{0.2f, 0.2f, 0.2f, 1}, FrontDiffuse{0.8f, 0.8f, 0.8f, 1},
        FrontSpecular{0, 0, 0, 1};
    TColorF BackEmission{0, 0, 0, 1}, BackAmbient{0.2f, 0.2f, 0.2f, 1}, BackDiffuse{0.8f, 0.8f, 0.8f, 1},
        BackSpecular{0, 0, 0, 1};
    float FrontShininess = 0, BackShininess = 0;
    float LineWidth = 1.0f;
    float PointSize = 1.0f;
    TPolygonMode FrontMode = TPolygonMode::Fill, BackMode = TPolygonMode::Fill;
    // Indexed by capability; all start disabled.
    std::array<bool, static_cast<size_t>(TCapability::Count_)> Enabled{};
    TBlendFactor BlendSource = TBlendFactor::One, BlendDestination = TBlendFactor::Zero;
    TCompareFunc DepthFunc = TCompareFunc::Less;
    bool DepthMask = true;
    std::array<bool, 4> ColorMask{true, true, true, true};
    TCompareFunc StencilFunc = TCompareFunc::Always;
    int32_t StencilRef = 0;
    TStencilOp StencilPass = TStencilOp::Keep;
    int32_t LineStippleFactor = 1;
    // 0xFFFF is a solid line.
    uint16_t LineStipplePattern = 0xFFFF;

    bool IsEnabled(TCapability Cap) const { return Enabled[static_cast<size_t>(Cap)]; }
};

struct TRecordedPrimitive {
    // "Begin" for immediate mode, else the shape's call ("Cylinder", "Disk", "PartialDisk", "Sphere",
    // "TessPolygon", "Glyphs").
    std::string Source;
    // Immediate-mode primitives take the mode given to Begin; the shape calls set QuadStrip,
    // Polygon or Points.
    TPrimitive Mode = TPrimitive::Points;
    std::vector<TPoint3D> Vertices;     // as given
    std::vector<TPoint3D> Transformed;  // through the model-view in force at each vertex
    std::vector<TPoint3D> Normals;
    std::vector<double> Args;           // the shape's numbers
    std::u16string Text;                // glyphs drawn
    TRecordedState State;
    // The matrices in force when the primitive was created, not when it ended.
    TMatrix4D ModelView, Projection;
    // All zero until Viewport is called, in which case WindowPoint fails.
    std::array<int32_t, 4> Viewport{0, 0, 0, 0};

    // Window coordinates (OpenGL's, Y from the bottom) of vertex I through the projection and
    // viewport in force; false when it has none.
    bool WindowPoint(size_t I, double& X, double& Y) const;
};

// Tests drive drawing code through this context and then read Calls, Primitives and the mirrored
// state.
class TRecordingRenderContext : public TRenderContext {
  public:
    std::vector<TRecordedCall> Calls;
    std::vector<TRecordedPrimitive> Primitives;
    // These flags only answer the matching queries; they change nothing the context records.
    bool IgnoreMaterialsFlag = false;
    bool IgnoreBlendingFlag = false;

    // Clears the two recordings only. State, matrix stacks, attribute stack, lights and list ids
    // stay as they are.
    void ClearRecording();
    int32_t CountCalls(const std::string& Name) const;
    const TRecordedState& State() const { return FState; }
    const TMatrix4D& CurrentMatrix(TMatrixMode Mode) const;
    int32_t MatrixDepth(TMatrixMode Mode) const;
    int32_t AttribDepth() const { return static_cast<int32_t>(FAttribStack.size()); }
    const TLightSource* LightAt(int32_t Index) const;

    bool IgnoreMaterials() const override { return IgnoreMaterialsFlag; }
    void SetIgnoreMaterials(bool Value) override { IgnoreMaterialsFlag = Value; }
    bool IgnoreBlendingRequests() const override { return IgnoreBlendingFlag; }
    void ResetStateCache() override;

    void MatrixMode(TMatrixMode Mode) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void LoadIdentity() override;
    void LoadMatrix(const TMatrix4D& M) override;
    void MultMatrix(const TMatrix4D& M) override;
    void Translate(double X, double Y, double Z) override;
    void Rotate(TDegrees Angle, double X, double Y, double Z) override;
    void Scale(double X, double Y, double Z) override;

    void Begin(TPrimitive Mode) override;
    void End() override;
    void Vertex(const TPoint3D& P) override;
    void Normal(const TPoint3D& N) override;
    void TexCoord(double S, double T) override;
    void Color(const TColorF& C) override;

    void LineWidth(float Width) override;
    void PointSize(float Size) override;
    void PolygonMode(TFace Face, TPolygonMode Mode) override;
    void LineStipple(int32_t Factor, uint16_t Pattern) override;
    void PolygonOffset(float Factor, float Units) override;
    void Enable(TCapability Cap) override;
    void Disable(TCapability Cap) override;
    bool IsEnabled(TCapability Cap) const override { return FState.IsEnabled(Cap); }
    void BlendFunc(TBlendFactor Source, TBlendFactor Destination) override;
    void AlphaFunc(TCompareFunc Func, float Reference) override;

    void Viewport(int32_t X, int32_t Y, int32_t Width, int32_t Height) override;
    void Scissor(int32_t X, int32_t Y, int32_t Width, int32_t Height) override;
    void ClearColor(const TColorF& C) override;
    void Clear(uint32_t Bits) override;
    void DepthFunc(TCompareFunc Func) override;
    void DepthMask(bool Write) override;
    void ColorMask(bool R, bool G, bool B, bool A) override;
    void StencilFunc(TCompareFunc Func, int32_t Reference, uint32_t Mask) override;
    void StencilOp(TStencilOp Fail, TStencilOp DepthFail, TStencilOp Pass) override;
    void StencilMask(uint32_t Mask) override;
    void ClearStencil(int32_t Value) override;
    void PushAttrib(uint32_t Bits) override;
    void PopAttrib() override;

    void Material(TFace Face, TMaterialParam Param, const TColorF& C) override;
    void Shininess(TFace Face, float Value) override;
    void Light(int32_t Index, const TLightSource* Source) override;
    void LightModelAmbient(const TColorF& C) override;

    void BindTexture(const std::shared_ptr<const TTextureImage>& Image) override;
    void TextureMode(TTextureMode Mode) override;
    void TexGenObjectPlane(TTexCoord Coord, const double Plane[4]) override;

    void Cylinder(double BaseRadius, double TopRadius, double Height, int32_t Slices, int32_t Stacks,
                  const TQuadricStyle& Style) override;
    void Disk(double InnerRadius, double OuterRadius, int32_t Slices, int32_t Loops, const TQuadricStyle& Style) override;
    void PartialDisk(double InnerRadius, double OuterRadius, int32_t Slices, int32_t Loops, TDegrees StartAngle,
                     TDegrees SweepAngle, const TQuadricStyle& Style) override;
    void Sphere(double Radius, int32_t Slices, int32_t Stacks, const TQuadricStyle& Style) override;
    void TessPolygon(const std::vector<TPointList>& Contours, TWindingRule Rule, const TPoint3D& Normal) override;

    uint32_t GenLists(int32_t Range) override;
    void DeleteLists(uint32_t List, int32_t Range) override;
    void NewList(uint32_t List) override;
    void EndList() override;
    void CallList(uint32_t List) override;
    void CallGlyphLists(const TFontEntry& Font, const std::u16string& Text) override;

    const std::shared_ptr<const TTextureImage>& BoundTexture() const { return FTexture; }

  private:
    // Every public call goes through this before changing any state, so Calls keeps the order in
    // which calls were made.
    void Record(const char* Name, std::initializer_list<double> Args = {});
    // The top of the stack selected by the last MatrixMode call.
    TMatrix4D& Current() { return FStacks[static_cast<size_t>(FMode)].back(); }
    TRecordedPrimitive NewPrimitive(const char* Source, TPrimitive Mode, std::initializer_list<double> Args);

    TRecordedState FState;
    std::vector<TRecordedState> FAttribStack;
    // One stack per matrix mode, indexed by the mode's value. Each starts with one
    // default-constructed matrix, which PopMatrix keeps.
    std::array<std::vector<TMatrix4D>, 3> FStacks{std::vector<TMatrix4D>{TMatrix4D{}}, std::vector<TMatrix4D>{TMatrix4D{}},
                                                  std::vector<TMatrix4D>{TMatrix4D{}}};
    TMatrixMode FMode = TMatrixMode::ModelView;
    // True between Begin and End; Vertex and End check it.
    bool FInBegin = false;
    // The primitive being built. It is reset after End moves it into Primitives.
    TRecordedPrimitive FOpen;
    // The normal attached to vertices until Normal is called.
    TPoint3D FNormal{0, 0, 1};
    std::array<int32_t, 4> FViewport{0, 0, 0, 0};
    // Keyed by light index; Light with a null source removes an entry.
    std::map<int32_t, TLightSource> FLights;
    std::shared_ptr<const TTextureImage> FTexture;
    // The next id GenLists hands out; it starts at 1.
    uint32_t FNextList = 1;
};

}  // namespace zeth::cad
