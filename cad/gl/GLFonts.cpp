#include "cad/gl/GLFonts.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QCoreApplication>
#include <QFont>
#include <QOpenGLContext>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <vector>

namespace zeth::cad {

std::string ResolveFontFamily(const std::string& Name) {
    const QString N = QString::fromStdString(Name).trimmed();
    if (N.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return "Liberation Sans";
    if (N.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) return "Liberation Serif";
    if (N.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) return "Liberation Mono";
    return Name;
}

namespace {

// Glyph outlines are read at this em size in pixels and flattened there, before they are scaled to
// the em: no point of a curve lies farther than kFlatness em from its flattened outline.
constexpr int kDesignSize = 256;
constexpr double kFlatness = 1.0 / 1000.0;

// One character of a face in em units: metrics, the filled triangles and the closed contours.
struct TGlyphShape {
    TGlyphMetrics Metrics;
    std::vector<float> Triangles;  // x, y per vertex, three vertices per triangle
    std::vector<std::vector<float>> Contours;  // x, y per point, closed
};

// ---- flattening ----

double DistanceToSegment(const QPointF& P, const QPointF& A, const QPointF& B) {
    const QPointF AB = B - A, AP = P - A;
    const double Length2 = QPointF::dotProduct(AB, AB);
    const double t = Length2 > 0.0 ? std::clamp(QPointF::dotProduct(AP, AB) / Length2, 0.0, 1.0) : 0.0;
    const QPointF D = AP - t * AB;
    return std::sqrt(QPointF::dotProduct(D, D));
}

// Appends the cubic curve from P0 to P3 (P0 itself not) as a polyline. A curve lies within the hull
// of its control points, so once both inner points are within Tolerance of the chord, so is every
// point of the curve; otherwise it is halved (de Casteljau) until they are.
void FlattenCubic(const QPointF& P0, const QPointF& P1, const QPointF& P2, const QPointF& P3, double Tolerance,
                  int Depth, QPolygonF& Out) {
    if (Depth >= 16 ||
        std::max(DistanceToSegment(P1, P0, P3), DistanceToSegment(P2, P0, P3)) <= Tolerance) {
        Out << P3;
        return;
    }
    const QPointF P01 = (P0 + P1) / 2, P12 = (P1 + P2) / 2, P23 = (P2 + P3) / 2;
    const QPointF P012 = (P01 + P12) / 2, P123 = (P12 + P23) / 2, Mid = (P012 + P123) / 2;
    FlattenCubic(P0, P01, P012, Mid, Tolerance, Depth + 1, Out);
    FlattenCubic(Mid, P123, P23, P3, Tolerance, Depth + 1, Out);
}

// The closed subpaths of Path as polygons, curves flattened within Tolerance (Path's units); a
// closing point equal to the first is left out.
std::vector<QPolygonF> FlattenPath(const QPainterPath& Path, double Tolerance) {
    std::vector<QPolygonF> Polygons;
    for (int i = 0; i < Path.elementCount(); ++i) {
        const QPainterPath::Element E = Path.elementAt(i);
        if (E.isMoveTo() || Polygons.empty()) Polygons.emplace_back();
        QPolygonF& Polygon = Polygons.back();
        if (E.isCurveTo() && i + 2 < Path.elementCount() && !Polygon.isEmpty()) {
            FlattenCubic(Polygon.back(), E, Path.elementAt(i + 1), Path.elementAt(i + 2), Tolerance, 0, Polygon);
            i += 2;
        } else {
            Polygon << QPointF(E);
        }
    }
    for (QPolygonF& Polygon : Polygons)
        if (Polygon.size() > 1 && Polygon.front() == Polygon.back()) Polygon.removeLast();
    return Polygons;
}

// ---- tessellation into triangles ----

struct TTessCollect {
    std::deque<std::array<GLdouble, 3>> Vertices;
    std::vector<float>* Out = nullptr;
};

void GLAPIENTRY CollectBegin(GLenum, void*) {}
void GLAPIENTRY CollectEnd(void*) {}
void GLAPIENTRY CollectEdgeFlag(GLboolean, void*) {}
void GLAPIENTRY CollectVertex(void* Vertex, void* Data) {
    const auto* V = static_cast<const GLdouble*>(Vertex);
    auto* Collect = static_cast<TTessCollect*>(Data);
    Collect->Out->push_back(static_cast<float>(V[0]));
    Collect->Out->push_back(static_cast<float>(V[1]));
}
void GLAPIENTRY CollectError(GLenum, void*) {}
void GLAPIENTRY CollectCombine(GLdouble Coords[3], void* /*VertexData*/[4], GLfloat /*Weight*/[4], void** Out,
                               void* Data) {
    auto* Collect = static_cast<TTessCollect*>(Data);
    Collect->Vertices.push_back({Coords[0], Coords[1], Coords[2]});
    *Out = Collect->Vertices.back().data();
}

using TGluCallback = void(GLAPIENTRY*)();

// Fills the contours (non-zero winding, as outline fonts are made) with independent triangles:
// the edge-flag callback makes GLU emit plain triangles only.
std::vector<float> Tessellate(const std::vector<std::vector<float>>& Contours) {
    std::vector<float> Triangles;
    GLUtesselator* Tess = gluNewTess();
    if (!Tess) return Triangles;
    TTessCollect Collect;
    Collect.Out = &Triangles;
    gluTessCallback(Tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TGluCallback>(&CollectBegin));
    gluTessCallback(Tess, GLU_TESS_END_DATA, reinterpret_cast<TGluCallback>(&CollectEnd));
    gluTessCallback(Tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TGluCallback>(&CollectEdgeFlag));
    gluTessCallback(Tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TGluCallback>(&CollectVertex));
    gluTessCallback(Tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TGluCallback>(&CollectError));
    gluTessCallback(Tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TGluCallback>(&CollectCombine));
    gluTessProperty(Tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(Tess, 0, 0, 1);
    gluTessBeginPolygon(Tess, &Collect);
    for (const auto& Contour : Contours) {
        gluTessBeginContour(Tess);
        for (size_t i = 0; i + 1 < Contour.size(); i += 2) {
            Collect.Vertices.push_back({Contour[i], Contour[i + 1], 0.0});
            GLdouble* V = Collect.Vertices.back().data();
            gluTessVertex(Tess, V, V);
        }
        gluTessEndContour(Tess);
    }
    gluTessEndPolygon(Tess);
    gluDeleteTess(Tess);
    // A failed tessellation may leave a partial triangle: keep whole ones only.
    Triangles.resize(Triangles.size() / 6 * 6);
    return Triangles;
}

// ---- faces ----

// The outlines of one family and style, computed per character on first use.
class TGlyphFace {
  public:
    TGlyphFace(const std::string& Name, uint8_t Style) {
        QFont Font(QString::fromStdString(ResolveFontFamily(Name)));
        Font.setPixelSize(kDesignSize);
        Font.setBold((Style & 1) != 0);
        Font.setItalic((Style & 2) != 0);
        Font.setHintingPreference(QFont::PreferNoHinting);
        Font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline));
        FRaw = QRawFont::fromFont(Font);
    }

    const TGlyphShape& Shape(char16_t Char) {
        auto It = FShapes.find(Char);
        if (It == FShapes.end()) It = FShapes.emplace(Char, Make(Char)).first;
        return It->second;
    }

  private:
    TGlyphShape Make(char16_t Char) const {
        TGlyphShape Shape;
        // Control characters have no glyph and no advance.
        if (!FRaw.isValid() || Char < 0x20 || (Char >= 0x7F && Char < 0xA0)) return Shape;
        const QList<quint32> Glyphs = FRaw.glyphIndexesForString(QString(QChar(Char)));
        if (Glyphs.size() != 1 || Glyphs[0] == 0) return Shape;
        const quint32 Glyph = Glyphs[0];
        const double Em = FRaw.pixelSize();
        const QList<QPointF> Advances = FRaw.advancesForGlyphIndexes(Glyphs);
        if (!Advances.isEmpty()) {
            Shape.Metrics.CellIncX = static_cast<float>(Advances[0].x() / Em);
            Shape.Metrics.CellIncY = static_cast<float>(-Advances[0].y() / Em);
        }
        // Qt's glyph space runs Y downwards: flip it into the drawing's Y upwards.
        const QTransform ToEm(1.0 / Em, 0, 0, -1.0 / Em, 0, 0);
        const QPainterPath Path = FRaw.pathForGlyph(Glyph);
        const QRectF Box = ToEm.mapRect(Path.boundingRect());
        if (!Path.isEmpty()) {
            Shape.Metrics.BlackBoxX = static_cast<float>(Box.width());
            Shape.Metrics.BlackBoxY = static_cast<float>(Box.height());
            Shape.Metrics.OriginX = static_cast<float>(Box.left());
            Shape.Metrics.OriginY = static_cast<float>(Box.bottom());  // the top edge after the flip
        }
        // Flattened in the font's own units: flattening after the scale to the em would cut a
        // whole bow into a few chords.
        for (const QPolygonF& Polygon : FlattenPath(Path, kFlatness * Em)) {
            if (Polygon.size() < 3) continue;
            std::vector<float> Contour;
            Contour.reserve(static_cast<size_t>(Polygon.size()) * 2);
            for (const QPointF& Design : Polygon) {
                const QPointF P = ToEm.map(Design);
                Contour.push_back(static_cast<float>(P.x()));
                Contour.push_back(static_cast<float>(P.y()));
            }
            Shape.Contours.push_back(std::move(Contour));
        }
        Shape.Triangles = Tessellate(Shape.Contours);
        return Shape;
    }

    QRawFont FRaw;
    std::unordered_map<char16_t, TGlyphShape> FShapes;
};

// The process's glyph shapes and display lists. Lists belong to an OpenGL share group and are
// forgotten when the group goes; the program shares one group between all its contexts.
class TGlyphStore {
  public:
    static TGlyphStore& Instance() {
        static TGlyphStore* Store = new TGlyphStore;
        return *Store;
    }

    std::shared_ptr<TGlyphFace> Face(const std::string& Name, uint8_t Style) {
        // Fonts belong to the application object: let go of them when it ends.
        if (!FCleanupRegistered) {
            qAddPostRoutine([] { Instance().Reset(); });
            FCleanupRegistered = true;
        }
        auto& Face = FFaces[{ResolveFontFamily(Name), Style}];
        if (!Face) Face = std::make_shared<TGlyphFace>(Name, Style);
        return Face;
    }

    using TListKey = std::tuple<TGlyphFace*, float, uint16_t, uint16_t>;

    // The first list of the range in the current context's share group; 0 without a context.
    uint32_t Lists(const TListKey& Key) {
        QOpenGLContext* Context = QOpenGLContext::currentContext();
        if (!Context) return 0;
        QOpenGLContextGroup* Group = Context->shareGroup();
        auto GroupIt = FLists.find(Group);
        if (GroupIt == FLists.end()) {
            GroupIt = FLists.emplace(Group, std::map<TListKey, uint32_t>{}).first;
            QObject::connect(Group, &QObject::destroyed, [this, Group] { FLists.erase(Group); });
        }
        auto& Base = GroupIt->second[Key];
        if (Base == 0) Base = Build(Key);
        return Base;
    }

  private:
    static uint32_t Build(const TListKey& Key) {
        const auto& [Face, Depth, First, Last] = Key;
        const GLsizei Count = Last - First + 1;
        const GLuint Base = glGenLists(Count);
        if (Base == 0) return 0;
        for (GLsizei i = 0; i < Count; ++i) {
            const TGlyphShape& Shape = Face->Shape(static_cast<char16_t>(First + i));
            glNewList(Base + static_cast<GLuint>(i), GL_COMPILE);
            DrawShape(Shape, Depth);
            glTranslatef(Shape.Metrics.CellIncX, Shape.Metrics.CellIncY, 0.0f);
            glEndList();
        }
        return Base;
    }

    // The glyph's face at Z = 0; with a depth also its back at Z = -Depth and the walls between.
    static void DrawShape(const TGlyphShape& Shape, float Depth) {
        if (Shape.Triangles.empty()) return;
        glBegin(GL_TRIANGLES);
        glNormal3f(0, 0, 1);
        for (size_t i = 0; i + 1 < Shape.Triangles.size(); i += 2) glVertex2f(Shape.Triangles[i], Shape.Triangles[i + 1]);
        glEnd();
        if (Depth <= 0.0f) return;
        glBegin(GL_TRIANGLES);
        glNormal3f(0, 0, -1);
        for (size_t i = Shape.Triangles.size(); i >= 2; i -= 2)
            glVertex3f(Shape.Triangles[i - 2], Shape.Triangles[i - 1], -Depth);
        glEnd();
        glBegin(GL_QUADS);
        for (const auto& Contour : Shape.Contours) {
            const size_t n = Contour.size() / 2;
            for (size_t i = 0; i < n; ++i) {
                const size_t j = (i + 1) % n;
                const float AX = Contour[2 * i], AY = Contour[2 * i + 1], BX = Contour[2 * j], BY = Contour[2 * j + 1];
                glNormal3f(BY - AY, AX - BX, 0);
                glVertex3f(AX, AY, 0);
                glVertex3f(AX, AY, -Depth);
                glVertex3f(BX, BY, -Depth);
                glVertex3f(BX, BY, 0);
            }
        }
        glEnd();
    }

    void Reset() {
        FFaces.clear();
        FLists.clear();
        FCleanupRegistered = false;
    }

    std::map<std::pair<std::string, uint8_t>, std::shared_ptr<TGlyphFace>> FFaces;
    std::map<QOpenGLContextGroup*, std::map<TListKey, uint32_t>> FLists;
    bool FCleanupRegistered = false;
};

class TGLFontEntry : public TFontEntry {
  public:
    TGLFontEntry(std::string Name, uint8_t Style, float Depth, uint16_t First, uint16_t Last)
        : FName(std::move(Name)), FStyle(Style), FDepth(Depth), FFirst(First), FLast(Last),
          FFace(TGlyphStore::Instance().Face(FName, Style)) {}

    const std::string& FontName() const override { return FName; }
    uint8_t Style() const override { return FStyle; }
    uint16_t FirstChar() const override { return FFirst; }
    uint16_t LastChar() const override { return FLast; }
    uint32_t ListBase() const override { return TGlyphStore::Instance().Lists({FFace.get(), FDepth, FFirst, FLast}); }
    TGlyphMetrics Metrics(uint16_t Char) const override {
        if (Char < FFirst || Char > FLast) return {};
        return FFace->Shape(static_cast<char16_t>(Char)).Metrics;
    }

  private:
    std::string FName;
    uint8_t FStyle;
    float FDepth;
    uint16_t FFirst, FLast;
    std::shared_ptr<TGlyphFace> FFace;
};

}  // namespace

std::vector<std::vector<TPoint2D>> GlyphContours(const std::string& Name, uint8_t Style, char16_t Char) {
    std::vector<std::vector<TPoint2D>> Result;
    for (const auto& Contour : TGlyphStore::Instance().Face(Name, Style)->Shape(Char).Contours) {
        auto& Points = Result.emplace_back();
        for (size_t i = 0; i + 1 < Contour.size(); i += 2) Points.push_back({Contour[i], Contour[i + 1]});
    }
    return Result;
}

std::shared_ptr<TFontEntry> TGLFontManager::GetFont(const std::string& Name, uint8_t Style, float Depth,
                                                    float Deviation, uint16_t First, uint16_t Last) {
    if (Last < First) std::swap(First, Last);
    auto& Entry = FFonts[{Name, Style, Depth, Deviation, First, Last}];
    if (!Entry) Entry = std::make_shared<TGLFontEntry>(Name, Style, std::max(Depth, 0.0f), First, Last);
    return Entry;
}

}  // namespace zeth::cad
