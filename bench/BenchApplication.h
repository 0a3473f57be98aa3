// The one Qt application object of the benchmark binary, for benchmarks that lay out or paint
// with Qt: on Qt's offscreen platform when no display is set, with the report fonts installed.
#pragma once

#include <QApplication>

#include <cstdlib>

#include "formula/ReportFont.h"

namespace zeth::bench {

inline void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Drawings share fonts and textures between their views and offscreen pictures, as in the program.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int Argc = 1;
    static char Name[] = "zeth_bench";
    static char* Argv[] = {Name, nullptr};
    // Kept for the whole run (reachable, so no leak is reported).
    static QApplication* const Application = new QApplication(Argc, Argv);
    (void)Application;
    InstallReportFonts();
}

}  // namespace zeth::bench
