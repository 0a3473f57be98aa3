// The rendering interface on Mesa's OpenGL (compatibility profile) and GLU. Matrices from the kit
// are loaded unchanged (TMatrix4D's memory is OpenGL's column-major layout). A small state cache
// skips repeated switches, widths and material colours; PopAttrib and ResetStateCache forget it.
// An instance works on the OpenGL context that is current while it is used; create and destroy it
// with that context current.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "cad/RenderContext.h"

// Declared only, so users of this header need not include GLU.
struct GLUquadric;

namespace zeth::cad {

// Implements TRenderContext on the OpenGL context current at each call. It owns one GLU quadric
// and the texture names it generates.
class TGLRenderContext : public TRenderContext {
  public:
    TGLRenderContext();
    ~TGLRenderContext() override;
    // Copying is deleted because the destructor frees the quadric and texture names, which two
    // copies would free twice.
    TGLRenderContext(const TGLRenderContext&) = delete;
    TGLRenderContext& operator=(const TGLRenderContext&) = delete;

    // Public field that callers set directly; IgnoreMaterials and SetIgnoreMaterials read and
    // write it.
    bool IgnoreMaterialsFlag = false;
    // Public field that callers set directly; IgnoreBlendingRequests reports it.
    bool IgnoreBlendingFlag = false;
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
    bool IsEnabled(TCapability Cap) const override;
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

  private:
    // Returns the shared quadric, creating it on first call, after applying Style's draw style,
    // normals, orientation and texturing.
    GLUquadric* Quadric(const TQuadricStyle& Style);
    // Common path for Enable, Disable and Light's switch-off. It issues glEnable or glDisable only
    // when the cached state differs or is unknown.
    void SetCap(TCapability Cap, bool On);

    // Cached state; empty optionals are unknown and always issued.
    struct TCache {
        // Indexed by the TCapability value, in the same order as the capability table in the .cpp
        // file.
        std::array<std::optional<bool>, static_cast<size_t>(TCapability::Count_)> Enabled;
        std::optional<float> LineWidth, PointSize;
        std::optional<TPolygonMode> FrontMode, BackMode;
        std::optional<std::pair<TBlendFactor, TBlendFactor>> Blend;
        std::optional<TCompareFunc> DepthFunc;
        std::optional<bool> DepthMask;
        // Material colours by face (front, back) and parameter.
        std::array<std::array<std::optional<TColorF>, 4>, 2> Material;
        // Slot 0 is the front face and slot 1 the back, as picked by FaceIndex.
        std::array<std::optional<float>, 2> Shininess;
    };
    TCache FCache;
    // Null until the first quadric shape is drawn.
    GLUquadric* FQuadric = nullptr;
    struct TTextureEntry {
        // Weak, so the cache does not keep images alive. Comparing the locked pointer with a new
        // image detects an address reused by a different image.
        std::weak_ptr<const TTextureImage> Image;
        // 0 means no GL texture name has been generated yet.
        uint32_t Name = 0;
    };
    // Keyed by image address. An entry is updated when its address is reused, and entries are
    // freed only in the destructor.
    std::map<const TTextureImage*, TTextureEntry> FTextures;
};

}  // namespace zeth::cad
