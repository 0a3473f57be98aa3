// ZethHost: the program the user starts. One instance per user; it shows the host window with the
// control, which runs the whole application.
#include "host/HostApplication.h"
#include "host/SingleInstance.h"
#include "host/ZethAppHostForm.h"
#include "platform/FileVersion.h"
#include "platform/MessageDialog.h"
#include "platform/ui/MessageBoxes.h"

ZETH_EMBED_FILE_VERSION(1, 0, 1, 4);

int main(int argc, char** argv) {
    zeth::PrepareHostApplication();
    zeth::THostApplication Application(argc, argv);
    Application.setProperty("ApplicationTitle", QStringLiteral("Zeth"));
    zeth::InstallMessageBoxHandler();

    zeth::TSingleInstance Instance;
    switch (Instance.Start(zeth::BringActiveWindowToFront)) {
        case zeth::TSingleInstance::First:
            break;
        case zeth::TSingleInstance::OtherRunning:
            return 0;
        case zeth::TSingleInstance::Failed:
            // Starting without the lock could run the program twice on the same files.
            zeth::MessageDlg(
                zeth::TSingleInstance::FailureText(Instance.Failure(), Instance.FailedPath(),
                                                   Instance.FailureReason()),
                zeth::TMsgDlgType::mtError, zeth::TMsgDlgButtons::OK);
            return 1;
    }

    zeth::TZethAppHostForm Host;
    if (!Host.Started()) return 1;
    Host.show();
    return Application.exec();
}
