/*
 * Turns the kit's rendering calls into fixed-function OpenGL and GLU calls on the context that is
 * current when they run. The ToGL helpers translate the kit's enums, mostly by indexing tables
 * kept in enum order. Setters for capabilities, widths, polygon modes, blending, depth and
 * materials first compare with FCache. They issue the GL call only when the value differs or is
 * still unknown. ResetStateCache, PopAttrib and CallGlyphLists empty that cache, so the calls
 * after them are issued again. A single GLU quadric is made on first use and shared by every
 * quadric shape, texture names are made per image address, and the destructor releases both.
 */
#include "cad/gl/GLRenderContext.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <deque>

#include "cad/Lights.h"

namespace zeth::cad {

namespace {

// Values outside the listed enumerators fall through the switch to the return after it; the other
// switch-based ToGL overloads follow the same pattern with their own defaults.
GLenum ToGL(TMatrixMode M) {
    switch (M) {
        case TMatrixMode::ModelView: return GL_MODELVIEW;
        case TMatrixMode::Projection: return GL_PROJECTION;
        case TMatrixMode::Texture: return GL_TEXTURE;
    }
    return GL_MODELVIEW;
}

GLenum ToGL(TPrimitive P) {
    // Indexed by the enum's underlying value, so the entries must stay in TPrimitive's order;
    // unlike the capability table, no static_assert checks the count.
    static constexpr GLenum Map[] = {GL_POINTS,         GL_LINES,        GL_LINE_STRIP, GL_LINE_LOOP,
                                     GL_TRIANGLES,      GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS,
                                     GL_QUAD_STRIP,     GL_POLYGON};
    return Map[static_cast<size_t>(P)];
}

GLenum ToGL(TFace F) {
    switch (F) {
        case TFace::Front: return GL_FRONT;
        case TFace::Back: return GL_BACK;
        case TFace::FrontAndBack: return GL_FRONT_AND_BACK;
    }
    return GL_FRONT_AND_BACK;
}

GLenum ToGL(TPolygonMode M) {
    switch (M) {
        case TPolygonMode::Fill: return GL_FILL;
        case TPolygonMode::Line: return GL_LINE;
        case TPolygonMode::Point: return GL_POINT;
    }
    return GL_FILL;
}

GLenum ToGL(TCapability C) {
    static constexpr GLenum Map[] = {GL_LIGHTING,       GL_DEPTH_TEST,   GL_BLEND,       GL_ALPHA_TEST,
                                     GL_CULL_FACE,      GL_TEXTURE_2D,   GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,
                                     GL_STENCIL_TEST,   GL_SCISSOR_TEST, GL_LINE_STIPPLE, GL_LINE_SMOOTH,
                                     GL_POINT_SMOOTH,   GL_POLYGON_OFFSET_FILL, GL_NORMALIZE, GL_COLOR_MATERIAL,
                                     GL_LIGHT0,         GL_LIGHT1,       GL_LIGHT2,      GL_LIGHT3,
                                     GL_LIGHT4,         GL_LIGHT5,       GL_LIGHT6,      GL_LIGHT7};
    // Fails the build if a capability is added to the enum without a matching GL enum here, which
    // keeps Map and FCache.Enabled the same length.
    static_assert(std::size(Map) == static_cast<size_t>(TCapability::Count_));
    return Map[static_cast<size_t>(C)];
}

GLenum ToGL(TBlendFactor F) {
    static constexpr GLenum Map[] = {GL_ZERO,      GL_ONE,       GL_SRC_COLOR,           GL_ONE_MINUS_SRC_COLOR,
                                     GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                     GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    return Map[static_cast<size_t>(F)];
}

GLenum ToGL(TCompareFunc F) {
    static constexpr GLenum Map[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                     GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return Map[static_cast<size_t>(F)];
}

GLenum ToGL(TStencilOp O) {
    static constexpr GLenum Map[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
    return Map[static_cast<size_t>(O)];
}

GLenum ToGL(TMaterialParam P) {
    switch (P) {
        case TMaterialParam::Ambient: return GL_AMBIENT;
        case TMaterialParam::Diffuse: return GL_DIFFUSE;
        case TMaterialParam::Specular: return GL_SPECULAR;
        case TMaterialParam::Emission: return GL_EMISSION;
    }
    return GL_EMISSION;
}

GLenum ToGL(TWindingRule R) {
    switch (R) {
        case TWindingRule::Odd: return GLU_TESS_WINDING_ODD;
        case TWindingRule::NonZero: return GLU_TESS_WINDING_NONZERO;
        case TWindingRule::Positive: return GLU_TESS_WINDING_POSITIVE;
        case TWindingRule::Negative: return GLU_TESS_WINDING_NEGATIVE;
        case TWindingRule::AbsGeqTwo: return GLU_TESS_WINDING_ABS_GEQ_TWO;
    }
    return GLU_TESS_WINDING_ODD;
}

// abAll is matched exactly and maps to GL_ALL_ATTRIB_BITS; any other mask is rebuilt bit by bit,
// and kit bits without a mapping here are dropped.
GLbitfield AttribToGL(uint32_t Bits) {
    if (Bits == abAll) return GL_ALL_ATTRIB_BITS;
    GLbitfield R = 0;
    if (Bits & abCurrent) R |= GL_CURRENT_BIT;
    if (Bits & abPoint) R |= GL_POINT_BIT;
    if (Bits & abLine) R |= GL_LINE_BIT;
    if (Bits & abPolygon) R |= GL_POLYGON_BIT;
    if (Bits & abLighting) R |= GL_LIGHTING_BIT;
    if (Bits & abDepthBuffer) R |= GL_DEPTH_BUFFER_BIT;
    if (Bits & abStencilBuffer) R |= GL_STENCIL_BUFFER_BIT;
    if (Bits & abEnable) R |= GL_ENABLE_BIT;
    if (Bits & abColorBuffer) R |= GL_COLOR_BUFFER_BIT;
    if (Bits & abTexture) R |= GL_TEXTURE_BIT;
    if (Bits & abScissor) R |= GL_SCISSOR_BIT;
    return R;
}

// Front and FrontAndBack both map to slot 0, so callers that handle FrontAndBack must write slot 1
// themselves, as Shininess does.
size_t FaceIndex(TFace F) { return F == TFace::Back ? 1 : 0; }

// The vertices GLU's tessellator holds on to while it runs, combined ones included.
struct TTessData {
    // A deque, because push_back keeps references to existing elements valid. GLU holds raw
    // pointers to these coordinates until gluTessEndPolygon, which a vector could move on growth.
    std::deque<std::array<GLdouble, 3>> Vertices;
};

// The tessellator callbacks emit geometry straight into immediate mode, so its triangles are drawn
// while gluTessEndPolygon runs.
void GLAPIENTRY TessBegin(GLenum Mode) { glBegin(Mode); }
void GLAPIENTRY TessEnd() { glEnd(); }
void GLAPIENTRY TessVertex(void* Data) { glVertex3dv(static_cast<const GLdouble*>(Data)); }
void GLAPIENTRY TessError(GLenum) {}
// Called when contours cross. The new point is stored in the polygon's TTessData, so the pointer
// handed back through Out stays valid for the rest of the tessellation; the weights and neighbour
// data are not used.
void GLAPIENTRY TessCombine(GLdouble Coords[3], void* /*VertexData*/[4], GLfloat /*Weight*/[4], void** Out,
                            void* PolygonData) {
    auto* Data = static_cast<TTessData*>(PolygonData);
    Data->Vertices.push_back({Coords[0], Coords[1], Coords[2]});
    *Out = Data->Vertices.back().data();
}

using TGluCallback = void(GLAPIENTRY*)();

}  // namespace

TGLRenderContext::TGLRenderContext() = default;

TGLRenderContext::~TGLRenderContext() {
    if (FQuadric) gluDeleteQuadric(FQuadric);
    for (const auto& [Key, Entry] : FTextures) glDeleteTextures(1, &Entry.Name);
}

// Replaces every cached value with an empty optional, so the next call to each cached setter
// reaches GL.
void TGLRenderContext::ResetStateCache() { FCache = TCache(); }

void TGLRenderContext::MatrixMode(TMatrixMode Mode) { glMatrixMode(ToGL(Mode)); }
void TGLRenderContext::PushMatrix() { glPushMatrix(); }
void TGLRenderContext::PopMatrix() { glPopMatrix(); }
void TGLRenderContext::LoadIdentity() { glLoadIdentity(); }
void TGLRenderContext::LoadMatrix(const TMatrix4D& M) { glLoadMatrixd(M.Data()); }
void TGLRenderContext::MultMatrix(const TMatrix4D& M) { glMultMatrixd(M.Data()); }
void TGLRenderContext::Translate(double X, double Y, double Z) { glTranslated(X, Y, Z); }
void TGLRenderContext::Rotate(TDegrees Angle, double X, double Y, double Z) { glRotated(Angle.Value, X, Y, Z); }
void TGLRenderContext::Scale(double X, double Y, double Z) { glScaled(X, Y, Z); }

void TGLRenderContext::Begin(TPrimitive Mode) { glBegin(ToGL(Mode)); }
void TGLRenderContext::End() { glEnd(); }
void TGLRenderContext::Vertex(const TPoint3D& P) { glVertex3d(P.X, P.Y, P.Z); }
void TGLRenderContext::Normal(const TPoint3D& N) { glNormal3d(N.X, N.Y, N.Z); }
void TGLRenderContext::TexCoord(double S, double T) { glTexCoord2d(S, T); }
void TGLRenderContext::Color(const TColorF& C) { glColor4f(C.R, C.G, C.B, C.A); }

void TGLRenderContext::LineWidth(float Width) {
    // The first call always issues because an empty optional never equals a float. This holds for
    // all optional-based checks in this file.
    if (FCache.LineWidth == Width) return;
    glLineWidth(Width);
    FCache.LineWidth = Width;
}

void TGLRenderContext::PointSize(float Size) {
    if (FCache.PointSize == Size) return;
    glPointSize(Size);
    FCache.PointSize = Size;
}

void TGLRenderContext::PolygonMode(TFace Face, TPolygonMode Mode) {
    // Front is true for Front and FrontAndBack, and Back is true for Back and FrontAndBack.
    const bool Front = Face != TFace::Back, Back = Face != TFace::Front;
    // Skips only when every face the call touches is already cached at Mode. Face=Front with a
    // cached front of Line and Mode=Line returns here. FrontAndBack with the front at Line and the
    // back at Fill issues, then caches both.
    if ((!Front || FCache.FrontMode == Mode) && (!Back || FCache.BackMode == Mode)) return;
    glPolygonMode(ToGL(Face), ToGL(Mode));
    if (Front) FCache.FrontMode = Mode;
    if (Back) FCache.BackMode = Mode;
}

void TGLRenderContext::LineStipple(int32_t Factor, uint16_t Pattern) { glLineStipple(Factor, Pattern); }
void TGLRenderContext::PolygonOffset(float Factor, float Units) { glPolygonOffset(Factor, Units); }

void TGLRenderContext::SetCap(TCapability Cap, bool On) {
    // A reference into the cache array, so the assignment at the end updates it in place.
    auto& Cached = FCache.Enabled[static_cast<size_t>(Cap)];
    if (Cached == On) return;
    if (On)
        glEnable(ToGL(Cap));
    else
        glDisable(ToGL(Cap));
    Cached = On;
}

void TGLRenderContext::Enable(TCapability Cap) { SetCap(Cap, true); }
void TGLRenderContext::Disable(TCapability Cap) { SetCap(Cap, false); }

bool TGLRenderContext::IsEnabled(TCapability Cap) const {
    const auto& Cached = FCache.Enabled[static_cast<size_t>(Cap)];
    // An unknown state is read back from GL but not stored, since this method is const; repeated
    // queries keep asking GL until Enable or Disable fills the slot.
    return Cached ? *Cached : glIsEnabled(ToGL(Cap)) == GL_TRUE;
}

void TGLRenderContext::BlendFunc(TBlendFactor Source, TBlendFactor Destination) {
    const auto Pair = std::make_pair(Source, Destination);
    if (FCache.Blend == Pair) return;
    glBlendFunc(ToGL(Source), ToGL(Destination));
    FCache.Blend = Pair;
}

void TGLRenderContext::AlphaFunc(TCompareFunc Func, float Reference) { glAlphaFunc(ToGL(Func), Reference); }

void TGLRenderContext::Viewport(int32_t X, int32_t Y, int32_t Width, int32_t Height) { glViewport(X, Y, Width, Height); }
void TGLRenderContext::Scissor(int32_t X, int32_t Y, int32_t Width, int32_t Height) { glScissor(X, Y, Width, Height); }
void TGLRenderContext::ClearColor(const TColorF& C) { glClearColor(C.R, C.G, C.B, C.A); }

void TGLRenderContext::Clear(uint32_t Bits) {
    GLbitfield Mask = 0;
    // Only the three kit bits are translated; a mask with none of them gives glClear(0), which
    // clears nothing.
    if (Bits & cbColor) Mask |= GL_COLOR_BUFFER_BIT;
    if (Bits & cbDepth) Mask |= GL_DEPTH_BUFFER_BIT;
    if (Bits & cbStencil) Mask |= GL_STENCIL_BUFFER_BIT;
    glClear(Mask);
}

void TGLRenderContext::DepthFunc(TCompareFunc Func) {
    if (FCache.DepthFunc == Func) return;
    glDepthFunc(ToGL(Func));
    FCache.DepthFunc = Func;
}

void TGLRenderContext::DepthMask(bool Write) {
    if (FCache.DepthMask == Write) return;
    glDepthMask(Write ? GL_TRUE : GL_FALSE);
    FCache.DepthMask = Write;
}

void TGLRenderContext::ColorMask(bool R, bool G, bool B, bool A) { glColorMask(R, G, B, A); }
void TGLRenderContext::StencilFunc(TCompareFunc Func, int32_t Reference, uint32_t Mask) {
    glStencilFunc(ToGL(Func), Reference, Mask);
}
void TGLRenderContext::StencilOp(TStencilOp Fail, TStencilOp DepthFail, TStencilOp Pass) {
    glStencilOp(ToGL(Fail), ToGL(DepthFail), ToGL(Pass));
}
void TGLRenderContext::StencilMask(uint32_t Mask) { glStencilMask(Mask); }
void TGLRenderContext::ClearStencil(int32_t Value) { glClearStencil(Value); }

void TGLRenderContext::PushAttrib(uint32_t Bits) { glPushAttrib(AttribToGL(Bits)); }

void TGLRenderContext::PopAttrib() {
    glPopAttrib();
    // The restored groups are not tracked one by one: everything is asked for anew.
    ResetStateCache();
}

void TGLRenderContext::Material(TFace Face, TMaterialParam Param, const TColorF& C) {
    const size_t p = static_cast<size_t>(Param);
    // Slot 0 holds the front face and slot 1 the back, with one colour per TMaterialParam.
    auto& Front = FCache.Material[0][p];
    auto& Back = FCache.Material[1][p];
    const bool NeedFront = Face != TFace::Back && Front != C;
    const bool NeedBack = Face != TFace::Front && Back != C;
    // One glMaterialfv call covers both faces. With FrontAndBack it is issued if either face
    // differs, and both caches then take C.
    if (!NeedFront && !NeedBack) return;
    const GLfloat V[4] = {C.R, C.G, C.B, C.A};
    glMaterialfv(ToGL(Face), ToGL(Param), V);
    if (Face != TFace::Back) Front = C;
    if (Face != TFace::Front) Back = C;
}

void TGLRenderContext::Shininess(TFace Face, float Value) {
    // FrontAndBack is never skipped, even when both cached values already match; a single-face
    // call is skipped when that face's cached value is already Value.
    if (Face != TFace::FrontAndBack && FCache.Shininess[FaceIndex(Face)] == Value) return;
    glMaterialf(ToGL(Face), GL_SHININESS, Value);
    if (Face != TFace::Back) FCache.Shininess[0] = Value;
    if (Face != TFace::Front) FCache.Shininess[1] = Value;
}

void TGLRenderContext::Light(int32_t Index, const TLightSource* S) {
    // Only indices 0 to 7 are accepted, matching the GL_LIGHT0 to GL_LIGHT7 entries of the
    // capability table; other indices do nothing.
    if (Index < 0 || Index > 7) return;
    const GLenum L = GL_LIGHT0 + static_cast<GLenum>(Index);
    if (!S) {
        // A null source only disables the light through the cache. A non-null source sets
        // parameters but never enables the light, so callers enable it themselves.
        SetCap(static_cast<TCapability>(static_cast<int32_t>(TCapability::Light0) + Index), false);
        return;
    }
    auto Put = [&](GLenum Param, const TColorF& C) {
        const GLfloat V[4] = {C.R, C.G, C.B, C.A};
        glLightfv(L, Param, V);
    };
    Put(GL_AMBIENT, S->Ambient);
    Put(GL_DIFFUSE, S->Diffuse);
    Put(GL_SPECULAR, S->Specular);
    // A w of 0 makes GL treat Position as a direction for parallel light; a w of 1 makes it a
    // point in space.
    const GLfloat W = S->LightStyle == TLightStyle::Parallel ? 0.0f : 1.0f;
    const GLfloat Pos[4] = {GLfloat(S->Position.X), GLfloat(S->Position.Y), GLfloat(S->Position.Z), W};
    // GL transforms the position by the modelview matrix current at this call, so the matrix must
    // be set before Light is called.
    glLightfv(L, GL_POSITION, Pos);
    glLightf(L, GL_CONSTANT_ATTENUATION, S->ConstAttenuation);
    glLightf(L, GL_LINEAR_ATTENUATION, S->LinearAttenuation);
    glLightf(L, GL_QUADRATIC_ATTENUATION, S->QuadraticAttenuation);
    const bool Spot = S->LightStyle == TLightStyle::Spot;
    // A cutoff of 180 is GL's value for a light that is not a spot, so non-spot styles ignore
    // SpotCutOff.
    glLightf(L, GL_SPOT_CUTOFF, Spot ? S->SpotCutOff : 180.0f);
    const GLfloat Dir[3] = {GLfloat(S->SpotDirection.X), GLfloat(S->SpotDirection.Y), GLfloat(S->SpotDirection.Z)};
    glLightfv(L, GL_SPOT_DIRECTION, Dir);
    glLightf(L, GL_SPOT_EXPONENT, S->SpotExponent);
}

void TGLRenderContext::LightModelAmbient(const TColorF& C) {
    const GLfloat V[4] = {C.R, C.G, C.B, C.A};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, V);
}

void TGLRenderContext::BindTexture(const std::shared_ptr<const TTextureImage>& Image) {
    // An image that is null, has a non-positive size or holds fewer than Width*Height*4 bytes
    // unbinds texturing and uploads nothing. For example, 2x2 needs at least 16 bytes.
    if (!Image || Image->Width <= 0 || Image->Height <= 0 ||
        Image->RGBA.size() < static_cast<size_t>(Image->Width) * static_cast<size_t>(Image->Height) * 4) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    auto& Entry = FTextures[Image.get()];
    // A matching address alone is not enough: the weak pointer must still lock to this same image.
    // Otherwise a freed image whose address was reused would show the old pixels.
    if (Entry.Name != 0 && Entry.Image.lock() == Image) {
        glBindTexture(GL_TEXTURE_2D, Entry.Name);
        return;
    }
    // A stale entry keeps its texture name, and the new pixels are uploaded into it instead of a
    // new name being generated.
    if (Entry.Name == 0) glGenTextures(1, &Entry.Name);
    Entry.Image = Image;
    glBindTexture(GL_TEXTURE_2D, Entry.Name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Makes GL read the rows as tightly packed Width*4 bytes, matching the RGBA buffer checked
    // above.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Image->Width, Image->Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 Image->RGBA.data());
}

void TGLRenderContext::TextureMode(TTextureMode Mode) {
    // Indexed by TTextureMode in enum order.
    static constexpr GLint Map[] = {GL_MODULATE, GL_DECAL, GL_REPLACE};
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, Map[static_cast<size_t>(Mode)]);
}

void TGLRenderContext::TexGenObjectPlane(TTexCoord Coord, const double Plane[4]) {
    const GLenum C = Coord == TTexCoord::S ? GL_S : GL_T;
    glTexGeni(C, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGendv(C, GL_OBJECT_PLANE, Plane);
}

GLUquadric* TGLRenderContext::Quadric(const TQuadricStyle& Style) {
    // Created on first use and kept until the destructor. Every shape resets all four style
    // settings, so no style carries over from the previous shape.
    if (!FQuadric) FQuadric = gluNewQuadric();
    static constexpr GLenum Draw[] = {GLU_FILL, GLU_LINE, GLU_POINT, GLU_SILHOUETTE};
    static constexpr GLenum Normals[] = {GLU_NONE, GLU_FLAT, GLU_SMOOTH};
    gluQuadricDrawStyle(FQuadric, Draw[static_cast<size_t>(Style.DrawStyle)]);
    gluQuadricNormals(FQuadric, Normals[static_cast<size_t>(Style.Normals)]);
    gluQuadricOrientation(FQuadric, Style.Orientation == TQuadricOrientation::Outside ? GLU_OUTSIDE : GLU_INSIDE);
    gluQuadricTexture(FQuadric, Style.Texture ? GL_TRUE : GL_FALSE);
    return FQuadric;
}

void TGLRenderContext::Cylinder(double BaseRadius, double TopRadius, double Height, int32_t Slices, int32_t Stacks,
                                const TQuadricStyle& Style) {
    // Non-positive subdivision counts return before the quadric is created or styled. The same
    // guard applies to Disk, PartialDisk and Sphere.
    if (Slices < 1 || Stacks < 1) return;
    gluCylinder(Quadric(Style), BaseRadius, TopRadius, Height, Slices, Stacks);
}

void TGLRenderContext::Disk(double InnerRadius, double OuterRadius, int32_t Slices, int32_t Loops,
                            const TQuadricStyle& Style) {
    if (Slices < 1 || Loops < 1) return;
    gluDisk(Quadric(Style), InnerRadius, OuterRadius, Slices, Loops);
}

void TGLRenderContext::PartialDisk(double InnerRadius, double OuterRadius, int32_t Slices, int32_t Loops,
                                   TDegrees StartAngle, TDegrees SweepAngle, const TQuadricStyle& Style) {
    if (Slices < 1 || Loops < 1) return;
    gluPartialDisk(Quadric(Style), InnerRadius, OuterRadius, Slices, Loops, StartAngle.Value, SweepAngle.Value);
}

void TGLRenderContext::Sphere(double Radius, int32_t Slices, int32_t Stacks, const TQuadricStyle& Style) {
    if (Slices < 1 || Stacks < 1) return;
    gluSphere(Quadric(Style), Radius, Slices, Stacks);
}

void TGLRenderContext::TessPolygon(const std::vector<TPointList>& Contours, TWindingRule Rule, const TPoint3D& Normal) {
    GLUtesselator* Tess = gluNewTess();
    // If GLU cannot create a tessellator, nothing is drawn.
    if (!Tess) return;
    TTessData Data;
    gluTessCallback(Tess, GLU_TESS_BEGIN, reinterpret_cast<TGluCallback>(&TessBegin));
    gluTessCallback(Tess, GLU_TESS_END, reinterpret_cast<TGluCallback>(&TessEnd));
    gluTessCallback(Tess, GLU_TESS_VERTEX, reinterpret_cast<TGluCallback>(&TessVertex));
    gluTessCallback(Tess, GLU_TESS_ERROR, reinterpret_cast<TGluCallback>(&TessError));
    gluTessCallback(Tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TGluCallback>(&TessCombine));
    gluTessProperty(Tess, GLU_TESS_WINDING_RULE, ToGL(Rule));
    gluTessNormal(Tess, Normal.X, Normal.Y, Normal.Z);
    // GLU does not send a normal through the callbacks, so the normal is set once here for every
    // generated vertex.
    glNormal3d(Normal.X, Normal.Y, Normal.Z);
    // Data is passed as polygon data so that TessCombine can append the intersection points it
    // creates to the same deque.
    gluTessBeginPolygon(Tess, &Data);
    for (const auto& Contour : Contours) {
        gluTessBeginContour(Tess);
        for (const auto& P : Contour) {
            // Each input point is copied into the deque, and its address serves as both location
            // and per-vertex data, which TessVertex passes to glVertex3dv.
            Data.Vertices.push_back({P.X, P.Y, P.Z});
            GLdouble* V = Data.Vertices.back().data();
            gluTessVertex(Tess, V, V);
        }
        gluTessEndContour(Tess);
    }
    gluTessEndPolygon(Tess);
    // Data's deque is destroyed only after the tessellator, so no pointer GLU holds outlives its
    // storage.
    gluDeleteTess(Tess);
}

uint32_t TGLRenderContext::GenLists(int32_t Range) { return glGenLists(Range); }
void TGLRenderContext::DeleteLists(uint32_t List, int32_t Range) { glDeleteLists(List, Range); }
void TGLRenderContext::NewList(uint32_t List) { glNewList(List, GL_COMPILE); }
void TGLRenderContext::EndList() { glEndList(); }
void TGLRenderContext::CallList(uint32_t List) { glCallList(List); }

void TGLRenderContext::CallGlyphLists(const TFontEntry& Font, const std::u16string& Text) {
    // A font without display lists (ListBase 0) draws nothing.
    if (Font.ListBase() == 0) return;
    std::vector<GLushort> Codes;
    Codes.reserve(Text.size());
    // Characters outside the font's range would call another font's lists: they are left out.
    for (const char16_t C : Text)
        if (C >= Font.FirstChar() && C <= Font.LastChar()) Codes.push_back(static_cast<GLushort>(C - Font.FirstChar()));
    if (Codes.empty()) return;
    // GL_POLYGON_BIT saves the cull-face switch and mode, so the caller's culling returns after
    // the glyphs.
    glPushAttrib(GL_POLYGON_BIT);
    // Glyphs show from their front only: seen from behind, a text would read mirrored. Labels meant to be
    // read from both sides are placed once per side.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glListBase(Font.ListBase());
    glCallLists(static_cast<GLsizei>(Codes.size()), GL_UNSIGNED_SHORT, Codes.data());
    // The list base is not part of the saved attribute group, so it is put back to 0 by hand.
    glListBase(0);
    glPopAttrib();
    // The culling change went straight to GL, bypassing the cache, so the whole cache is forgotten
    // rather than trusted.
    ResetStateCache();
}

}  // namespace zeth::cad
