// The one path for drawing: every entity, the arcball, rubber bands and the view draw through this
// interface. It mirrors the fixed-function calls the kit needs (matrix stack, immediate mode,
// raster and buffer state, materials, lights, texture generation, quadrics, tessellation, glyph
// lists). The OpenGL implementation lives in cad/gl; TRecordingRenderContext records calls and
// primitives for tests. Matrices are the kit's row-vector TMatrix4D, loaded unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/CADKit.h"

namespace zeth::cad {

struct TLightSource;

enum class TMatrixMode : uint8_t { ModelView, Projection, Texture };

enum class TPrimitive : uint8_t {
    Points,
    Lines,
    LineStrip,
    LineLoop,
    Triangles,
    TriangleStrip,
    TriangleFan,
    Quads,
    QuadStrip,
    Polygon,
};

enum class TFace : uint8_t { Front, Back, FrontAndBack };

enum class TPolygonMode : uint8_t { Fill, Line, Point };

// Switches of Enable and Disable.
enum class TCapability : uint8_t {
    Lighting,
    DepthTest,
    Blend,
    AlphaTest,
    CullFace,
    Texture2D,
    TextureGenS,
    TextureGenT,
    StencilTest,
    ScissorTest,
    LineStipple,
    LineSmooth,
    PointSmooth,
    PolygonOffsetFill,
    Normalize,
    ColorMaterial,
    Light0,  // Light0 + i for light i (0..7)
    Light1,
    Light2,
    Light3,
    Light4,
    Light5,
    Light6,
    Light7,
    Count_
};

enum class TBlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

enum class TCompareFunc : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class TStencilOp : uint8_t { Keep, Zero, Replace, Incr, Decr, Invert };

// Groups of PushAttrib.
enum TAttribBits : uint32_t {
    abCurrent = 1u << 0,
    abPoint = 1u << 1,
    abLine = 1u << 2,
    abPolygon = 1u << 3,
    abLighting = 1u << 6,
    abDepthBuffer = 1u << 8,
    abStencilBuffer = 1u << 10,
    abEnable = 1u << 13,
    abColorBuffer = 1u << 14,
    abTexture = 1u << 18,
    abScissor = 1u << 19,
    abAll = 0xFFFFFFFFu,
};

enum TClearBits : uint32_t { cbColor = 1, cbDepth = 2, cbStencil = 4 };

enum class TMaterialParam : uint8_t { Ambient, Diffuse, Specular, Emission };

enum class TTexCoord : uint8_t { S, T };

// How a texture meets the lit colour: Modulate multiplies them, Decal shows the texture's colours
// (over the lit colour by the texture's alpha), Replace shows the texture alone.
enum class TTextureMode : uint8_t { Modulate, Decal, Replace };

// A colour with components 0..1.
struct TColorF {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 1.0f;
    friend constexpr bool operator==(const TColorF&, const TColorF&) = default;
};

enum class TQuadricDrawStyle : uint8_t { Fill, Line, Point, Silhouette };
enum class TQuadricNormals : uint8_t { None, Flat, Smooth };
enum class TQuadricOrientation : uint8_t { Outside, Inside };

// How a quadric is tessellated and shaded (GLU's quadric object state).
struct TQuadricStyle {
    TQuadricDrawStyle DrawStyle = TQuadricDrawStyle::Fill;
    TQuadricNormals Normals = TQuadricNormals::Smooth;
    TQuadricOrientation Orientation = TQuadricOrientation::Outside;
    bool Texture = false;
};

enum class TWindingRule : uint8_t { Odd, NonZero, Positive, Negative, AbsGeqTwo };

// An RGBA image, rows from the bottom up (OpenGL's order), 4 bytes per pixel.
struct TTextureImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> RGBA;
};

// One glyph's measurements in font units of the outline font (single precision as fonts give them).
struct TGlyphMetrics {
    float BlackBoxX = 0, BlackBoxY = 0;
    float OriginX = 0, OriginY = 0;
    float CellIncX = 0, CellIncY = 0;
};

// A font of outline glyphs, one display list per character from FirstChar to LastChar. The GL
// fonts of the view half implement it; the core only measures with it and asks contexts to draw.
class TFontEntry {
  public:
    virtual ~TFontEntry() = default;
    virtual const std::string& FontName() const = 0;
    virtual uint8_t Style() const = 0;  // bit 1 bold, bit 2 italic
    virtual uint16_t FirstChar() const = 0;
    virtual uint16_t LastChar() const = 0;
    // The display list of FirstChar; 0 while the font has no lists (a context without GL).
    virtual uint32_t ListBase() const = 0;
    virtual TGlyphMetrics Metrics(uint16_t Char) const = 0;
};

class TFontManager;

// Whoever holds a font of a manager: linked to it while it holds one, told when the manager frees its
// fonts (the font's lists are gone, fetch again) or is destroyed (forget the manager as well). A
// client must not fetch a font while it is being told.
class TFontClient {
  public:
    TFontClient(const TFontClient&) = delete;
    TFontClient& operator=(const TFontClient&) = delete;

  protected:
    TFontClient() = default;
    ~TFontClient() { UnlinkFontManager(); }

    // Listens to Manager (and no longer to the one before); null only unlinks.
    void LinkFontManager(TFontManager* Manager);
    void UnlinkFontManager();
    TFontManager* LinkedFontManager() const { return FLinked; }
    // The client is no longer linked when this runs.
    virtual void FontsFreed(TFontManager& Sender, bool ManagerDestroyed) = 0;

  private:
    friend class TFontManager;
    TFontManager* FLinked = nullptr;
    size_t FSlot = 0;
};

// The drawing's source of outline fonts. The document holds one in its font-manager slot; the view
// half fills the slot with its GL implementation.
class TFontManager {
  public:
    TFontManager() = default;
    TFontManager(const TFontManager&) = delete;
    TFontManager& operator=(const TFontManager&) = delete;
    // Tells every linked client that the manager is gone.
    virtual ~TFontManager();
    // A font for the characters First..Last, shared between clients asking for the same font.
    virtual std::shared_ptr<TFontEntry> GetFont(const std::string& Name, uint8_t Style, float Depth, float Deviation,
                                                uint16_t First, uint16_t Last) = 0;
    // Frees every font, then tells every linked client, which lets go of its font and fetches a new
    // one when it draws next. A font still held stays a valid object.
    void Clear();
    int32_t ClientCount() const { return static_cast<int32_t>(FClients.size()); }

  protected:
    virtual void FreeFonts() = 0;

  private:
    friend class TFontClient;
    void Notify(bool Destroyed);
    std::vector<TFontClient*> FClients;
};

// The rendering interface. One instance per frame target; not shared between threads.
class TRenderContext {
  public:
    virtual ~TRenderContext() = default;

    // ---- what the frame asks of drawing code ----
    // Materials are ignored while picking or drawing outlines only.
    virtual bool IgnoreMaterials() const { return false; }
    // Shadow passes draw everything in one colour; contexts that cannot ignore materials keep them.
    virtual void SetIgnoreMaterials(bool /*Value*/) {}
    // Blending requests of materials are ignored (a pass that draws everything opaque).
    virtual bool IgnoreBlendingRequests() const { return false; }
    // Forgets cached state, so the next request of every state is issued again.
    virtual void ResetStateCache() = 0;

    // ---- matrices ----
    virtual void MatrixMode(TMatrixMode Mode) = 0;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void LoadIdentity() = 0;
    virtual void LoadMatrix(const TMatrix4D& M) = 0;
    // Current := M * Current (a row vector is transformed by M first).
    virtual void MultMatrix(const TMatrix4D& M) = 0;
    virtual void Translate(double X, double Y, double Z) = 0;
    virtual void Rotate(TDegrees Angle, double X, double Y, double Z) = 0;
    virtual void Scale(double X, double Y, double Z) = 0;

    // ---- immediate mode ----
    virtual void Begin(TPrimitive Mode) = 0;
    virtual void End() = 0;
    virtual void Vertex(const TPoint3D& P) = 0;
    virtual void Normal(const TPoint3D& N) = 0;
    virtual void TexCoord(double S, double T) = 0;
    virtual void Color(const TColorF& C) = 0;

    // ---- raster state ----
    virtual void LineWidth(float Width) = 0;
    virtual void PointSize(float Size) = 0;
    virtual void PolygonMode(TFace Face, TPolygonMode Mode) = 0;
    virtual void LineStipple(int32_t Factor, uint16_t Pattern) = 0;
    virtual void PolygonOffset(float Factor, float Units) = 0;
    virtual void Enable(TCapability Cap) = 0;
    virtual void Disable(TCapability Cap) = 0;
    virtual bool IsEnabled(TCapability Cap) const = 0;
    virtual void BlendFunc(TBlendFactor Source, TBlendFactor Destination) = 0;
    virtual void AlphaFunc(TCompareFunc Func, float Reference) = 0;

    // ---- buffers ----
    virtual void Viewport(int32_t X, int32_t Y, int32_t Width, int32_t Height) = 0;
    virtual void Scissor(int32_t X, int32_t Y, int32_t Width, int32_t Height) = 0;
    virtual void ClearColor(const TColorF& C) = 0;
    virtual void Clear(uint32_t Bits) = 0;
    virtual void DepthFunc(TCompareFunc Func) = 0;
    virtual void DepthMask(bool Write) = 0;
    virtual void ColorMask(bool R, bool G, bool B, bool A) = 0;
    virtual void StencilFunc(TCompareFunc Func, int32_t Reference, uint32_t Mask) = 0;
    virtual void StencilOp(TStencilOp Fail, TStencilOp DepthFail, TStencilOp Pass) = 0;
    virtual void StencilMask(uint32_t Mask) = 0;
    virtual void ClearStencil(int32_t Value) = 0;
    virtual void PushAttrib(uint32_t Bits) = 0;
    virtual void PopAttrib() = 0;

    // ---- materials and lights ----
    virtual void Material(TFace Face, TMaterialParam Param, const TColorF& C) = 0;
    virtual void Shininess(TFace Face, float Value) = 0;
    // Light Index (0..7) from the light's data in the current model-view; null switches it off.
    virtual void Light(int32_t Index, const TLightSource* Source) = 0;
    virtual void LightModelAmbient(const TColorF& C) = 0;

    // ---- textures ----
    // Binds the image as the current 2D texture (uploaded once per image); null unbinds.
    virtual void BindTexture(const std::shared_ptr<const TTextureImage>& Image) = 0;
    // How the bound texture meets the lit colour.
    virtual void TextureMode(TTextureMode Mode) = 0;
    // Object-linear texture coordinate generation with the given plane.
    virtual void TexGenObjectPlane(TTexCoord Coord, const double Plane[4]) = 0;

    // ---- quadrics (GLU's shapes, in the current model-view) ----
    virtual void Cylinder(double BaseRadius, double TopRadius, double Height, int32_t Slices, int32_t Stacks,
                          const TQuadricStyle& Style) = 0;
    virtual void Disk(double InnerRadius, double OuterRadius, int32_t Slices, int32_t Loops,
                      const TQuadricStyle& Style) = 0;
    virtual void PartialDisk(double InnerRadius, double OuterRadius, int32_t Slices, int32_t Loops,
                             TDegrees StartAngle, TDegrees SweepAngle, const TQuadricStyle& Style) = 0;
    virtual void Sphere(double Radius, int32_t Slices, int32_t Stacks, const TQuadricStyle& Style) = 0;

    // ---- tessellation ----
    // Fills the polygon of one or more contours (holes by the winding rule) with triangles.
    virtual void TessPolygon(const std::vector<TPointList>& Contours, TWindingRule Rule, const TPoint3D& Normal) = 0;

    // ---- display and glyph lists ----
    virtual uint32_t GenLists(int32_t Range) = 0;
    virtual void DeleteLists(uint32_t List, int32_t Range) = 0;
    virtual void NewList(uint32_t List) = 0;
    virtual void EndList() = 0;
    virtual void CallList(uint32_t List) = 0;
    // Draws the characters of Text with the font's glyph lists, advancing along X.
    virtual void CallGlyphLists(const TFontEntry& Font, const std::u16string& Text) = 0;
};

// A face seen from both sides is drawn as one copy per side, each wound and lit for its own side. Culling
// keeps only the copy turned toward the viewer, so the two never fight for the same pixels.
template <class TDraw>
void DrawCullingBackFaces(TRenderContext& RC, TDraw&& Draw) {
    RC.PushAttrib(abEnable);
    RC.Enable(TCapability::CullFace);
    Draw();
    RC.PopAttrib();
}

}  // namespace zeth::cad
