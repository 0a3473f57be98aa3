// The one application object of the process: the host makes it, and the control it loads uses
// it too (both link the same Qt libraries), so there is one event loop, one set of top-level
// windows and one OpenGL context group (contexts are shared, set before the object exists).
// An exception that escapes an event handler is reported and ends the program with code 1, so a
// failure never leaves a hidden process behind.
#pragma once

#include <QApplication>

namespace zeth {

class THostApplication : public QApplication {
  public:
    THostApplication(int& argc, char** argv);
    bool notify(QObject* Receiver, QEvent* Event) override;

  private:
    void Fail(const char* Reason);
};

// Sets what must be set before the application object exists.
void PrepareHostApplication();

}  // namespace zeth
