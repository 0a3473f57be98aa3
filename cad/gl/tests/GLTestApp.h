// The one application object of the OpenGL test binary: contexts need it before any exists, and
// the program's setting of shared contexts applies here too.
#pragma once

#include <QGuiApplication>

namespace zeth::cad::test {

inline QGuiApplication& GLTestApp() {
    static int Argc = 1;
    static char Name[] = "cad_gl_tests";
    static char* Argv[] = {Name, nullptr};
    static QGuiApplication* Application = [] {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return new QGuiApplication(Argc, Argv);
    }();
    return *Application;
}

}  // namespace zeth::cad::test
