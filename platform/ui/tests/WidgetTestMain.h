// The main function of a widget test binary: one application object for all tests, made before
// GoogleTest runs them (OpenGL contexts shared, as in the program).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

namespace zeth::test {

// Qt's offscreen platform warns about every dialog it cannot size as a window manager would.
inline void DropPlatformNoise(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (Message.contains(QLatin1String("propagateSizeHints"))) return;
    qt_message_output(Type, Context, Message);
}

inline int RunWidgetTests(int argc, char** argv) {
    qInstallMessageHandler(DropPlatformNoise);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication Application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace zeth::test
