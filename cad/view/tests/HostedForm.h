// A host form of the drawing kit on screen (400 x 300) with a filled drawing: the common start of
// the view tests that look at pixels.
#pragma once

#include <gtest/gtest.h>

#include <QOpenGLWidget>
#include <QTest>

#include "cad/Document.h"
#include "cad/EntityList.h"
#include "cad/Globals.h"
#include "cad/ObjectTree.h"
#include "cad/view/CADMainForm.h"
#include "cad/view/CADView.h"

namespace zeth::cad::test {

class HostedForm : public ::testing::Test {
  protected:
    TCADMainForm Form;

    // Shows the form, makes its document with filled faces and sets the colour of what is added next.
    void ShowForm(int16_t Colour) {
        Form.resize(400, 300);
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
        Form.InitDocument(false, 0);
        TCAD_Document& Doc = *Form.Document();
        Doc.Globals().SetFillMode(1);
        Doc.CurrentColor = Colour;
    }
    TCAD_EntityList& List() { return *Form.Document()->CurrentObject()->Entities(); }
    QImage Picture() { return static_cast<QOpenGLWidget*>(Form.View()->Viewer())->grabFramebuffer(); }
};

}  // namespace zeth::cad::test
