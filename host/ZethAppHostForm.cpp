/*
 * Builds the host window that carries the control. The constructor fixes the window's size and
 * flags, centres it on the primary screen and creates the control, whose hide and close requests
 * are queued back to this window. If creating or setting up the control throws, the control is
 * dropped and an error box shows the reason.
 */
#include "host/ZethAppHostForm.h"

#include "host/ControlSite.h"
#include "platform/MessageDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace zeth {

TZethAppHostForm::TZethAppHostForm(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("ZethAppHostForm"));
    setWindowTitle(QStringLiteral("Zeth"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    // Without a primary screen the window keeps Qt's default place; with one, the 265 by 290
    // window is centred in the screen's free area.
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), Screen->availableGeometry()));
    FormCreate();
}

TZethAppHostForm::~TZethAppHostForm() { FControl.reset(); }

std::string TZethAppHostForm::StartErrorText(const std::string& Reason) {
    return "Error: Could not start Zeth Calculation Software\nPlease reinstall Zeth Calculation Software.\n\n"
           "Error Information:\n" +
           Reason;
}

void TZethAppHostForm::closeEvent(QCloseEvent* Event) {
    Event->accept();
    // Quitting ends the event loop even while other top-level windows stay open.
    QCoreApplication::quit();
}

void TZethAppHostForm::FormCreate() {
    try {
        // The control's requests arrive while it is working; they run once it has returned.
        auto Hide = [this] { QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection); };
        auto Close = [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); };
        FControl = std::make_unique<TControlSite>(this, Hide, Close);
        FControl->SetIntegerProperty(ZETH_DISPID_ISLOCAL, 1);
    } catch (const std::exception& Error) {
        // A control that threw in SetIntegerProperty is released too, so Started reports false.
        FControl.reset();
        MessageDlg(StartErrorText(Error.what()), TMsgDlgType::mtError, TMsgDlgButtons::OK);
    }
}

}  // namespace zeth
