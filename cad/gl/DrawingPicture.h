// Drawings as pictures for reports and exports: the document's scene rendered through an offscreen
// view (a copy of the document view's camera and lights, zoomed to the whole drawing) into a
// multisampled framebuffer at print resolution. The picture is the image with its resolution, so
// a report knows its size on paper. Needs a QGuiApplication and OpenGL (Mesa on a display server);
// set Qt::AA_ShareOpenGLContexts before the application starts so fonts and textures are shared
// with the on-screen views.
#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

class QPainter;
class QRectF;

namespace zeth::cad {

class TCAD_Document;

struct TDrawingPicture {
    QImage Image;
    double DotsPerInch = 300.0;

    bool IsEmpty() const { return Image.isNull(); }
    QSize Size() const { return Image.size(); }
    // The size on paper at the picture's resolution.
    QSizeF SizeMM() const;
    // Draws the picture scaled into Target (smooth scaling).
    void Paint(QPainter& Painter, const QRectF& Target) const;
};

// Renders the drawing into Size pixels at 300 dots per inch, zoomed to all and then by Factor (1
// keeps the whole drawing in the picture). False, with an empty picture, when no offscreen OpenGL
// target could be made or drawing failed; a half-drawn picture is never handed out.
bool RenderToMetafile(TCAD_Document& Document, TDrawingPicture& Picture, QSize Size, double Factor = 1.0);

}  // namespace zeth::cad
