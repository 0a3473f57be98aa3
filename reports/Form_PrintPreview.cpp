/*
 * Builds the preview dialog in code (a toolbar, a grey panel holding the report viewer, and a
 * status bar) and ties the toolbar actions to the viewer's printing, zooming and page moves. The
 * page and percentage edits and the status label follow the viewer through its PageChanged signal
 * and through showEvent. Keys and wheel turns reach the form directly or through event filters on
 * the edits and on the viewer's viewport. The PDF export hides the dialog while the save dialog is
 * open, which ShowModal is built to survive, and shows it again on every path.
 */
#include "reports/Form_PrintPreview.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/AtomicFile.h"
#include "platform/FileHelpers.h"
#include "platform/Format.h"
#include "platform/ui/FormTheme.h"
#include "project/GetResources.h"
#include "project/Runtimeparameter.h"
#include "reports/ReportFileDialog.h"
#include "reports/ReportIcons.h"
#include "reports/ReportViewer.h"

namespace zeth {

namespace {

QString PreviewText(const TGetResources& Texts, int32_t Id) {
    return QString::fromStdString(Texts.Text(Id));
}

// The number in an edit's text (its digits), or Default when it has none.
int EditNumber(const QLineEdit* Edit, int Default) {
    QString Digits;
    for (const QChar C : Edit->text())
        if (C.isDigit()) Digits += C;
    bool Ok = false;
    const int Value = Digits.toInt(&Ok);
    return Ok ? Value : Default;
}

// ClickFocus keeps the edit out of the tab chain; it takes focus only when clicked.
QLineEdit* MaskEdit(QWidget* Parent, const QString& Mask, const char* Name) {
    auto* Edit = new QLineEdit(Parent);
    Edit->setObjectName(QString::fromLatin1(Name));
    Edit->setInputMask(Mask);
    Edit->setFocusPolicy(Qt::ClickFocus);
    Edit->setAlignment(Qt::AlignRight);
    return Edit;
}

}  // namespace

TfrmPrintPreview::TfrmPrintPreview(const TGetResources& Texts, QWidget* Parent)
    : QDialog(Parent), FTexts(Texts) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    resize(790, 564);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);

    tlbMain = new QToolBar(this);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setIconSize(QSize(32, 32));
    tlbMain->setContentsMargins(11, 11, 11, 0);
    // Actions start without text; ApplyTexts sets their text and tooltip from the resources once
    // the theme is applied.
    auto MakeAction = [this](TPreviewImage Image, const char* Name) {
        auto* Action = new QAction(PreviewIcon(Image), QString(), this);
        Action->setObjectName(QString::fromLatin1(Name));
        return Action;
    };
    actPrint = MakeAction(imgPrint, "actPrint");
    actPDF = MakeAction(imgPdf, "actPDF");
    actZoomWholePage = MakeAction(imgWholePage, "actZoomWholePage");
    actZoomPageWidth = MakeAction(imgPageWidth, "actZoomPageWidth");
    actZoom100Percent = MakeAction(imgZoom100, "actZoom100Percent");
    actFirst = MakeAction(imgFirstPage, "actFirst");
    actPrev = MakeAction(imgPreviousPage, "actPrev");
    actNext = MakeAction(imgNextPage, "actNext");
    actLast = MakeAction(imgLastPage, "actLast");
    FZoomGroup = new QActionGroup(this);
    // ExclusiveOptional allows none of the three zoom actions to be checked, which CheckZoomAction
    // uses when the zoom is a free percentage.
    FZoomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* Action : {actZoomWholePage, actZoomPageWidth, actZoom100Percent}) {
        Action->setCheckable(true);
        FZoomGroup->addAction(Action);
    }
    // This is only the starting state; showEvent sets the check from the viewer's actual zoom
    // setting.
    actZoomWholePage->setChecked(true);

    ppViewer1 = new TReportViewer(FTexts, this);
    // In these Qt masks each "0" is an optional digit and the part after ";" makes a space the
    // blank character; EditNumber reads the digits back out.
    mskPreviewPercentage = MaskEdit(this, QStringLiteral("000 %; "), "mskPreviewPercentage");
    mskPreviewPage = MaskEdit(this, QStringLiteral("00000; "), "mskPreviewPage");
    // The fixed-width panel gives each edit a set width inside the toolbar.
    auto Holder = [this](QLineEdit* Edit, const char* Name) {
        auto* Panel = new QWidget(this);
        Panel->setObjectName(QString::fromLatin1(Name));
        Panel->setFixedWidth(75);
        auto* Box = new QHBoxLayout(Panel);
        Box->setContentsMargins(4, 0, 4, 0);
        Box->addWidget(Edit);
        return Panel;
    };
    tlbMain->addAction(actPrint);
    tlbMain->addAction(actPDF);
    tlbMain->addSeparator();
    tlbMain->addAction(actZoomWholePage);
    tlbMain->addAction(actZoomPageWidth);
    tlbMain->addAction(actZoom100Percent);
    tlbMain->addWidget(Holder(mskPreviewPercentage, "pnlPercent"));
    tlbMain->addSeparator();
    tlbMain->addAction(actFirst);
    tlbMain->addAction(actPrev);
    tlbMain->addWidget(Holder(mskPreviewPage, "pnlPagenumber"));
    tlbMain->addSeparator();
    tlbMain->addAction(actNext);
    tlbMain->addAction(actLast);
    // Only actions shown as tool buttons get the minimum size; separators and the two edit panels
    // fail the cast.
    for (QAction* Action : tlbMain->actions())
        if (QWidget* Button = tlbMain->widgetForAction(Action); qobject_cast<QToolButton*>(Button) != nullptr)
            Button->setMinimumSize(39, 38);
    Layout->addWidget(tlbMain);

    pnlBG = new QFrame(this);
    pnlBG->setObjectName(QStringLiteral("pnlBG"));
    SetFormTag(pnlBG, TagPanelGrey);
    auto* Background = new QVBoxLayout(pnlBG);
    Background->setContentsMargins(11, 0, 11, 0);
    Background->addWidget(ppViewer1);
    Layout->addWidget(pnlBG, 1);

    pnlBottom = new QFrame(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(47);
    auto* Bottom = new QHBoxLayout(pnlBottom);
    Bottom->setContentsMargins(11, 0, 11, 0);
    lblStatus = new QLabel(pnlBottom);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    btnOK = new QPushButton(pnlBottom);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setFixedSize(75, 25);
    btnOK->setAutoDefault(false);
    Bottom->addWidget(lblStatus, 1);
    Bottom->addWidget(btnOK);
    Layout->addWidget(pnlBottom);

    ApplyFormTheme(this, this, true);
    ApplyTexts();

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(actPrint, &QAction::triggered, this, [this] { ppViewer1->Print(); });
    connect(actPDF, &QAction::triggered, this, [this] { actPDFExecute(); });
    connect(actZoomWholePage, &QAction::triggered, this, [this] { SetZoom(zsWholePage); });
    connect(actZoomPageWidth, &QAction::triggered, this, [this] { SetZoom(zsPageWidth); });
    connect(actZoom100Percent, &QAction::triggered, this, [this] { SetZoom(zs100Percent); });
    // Builds a slot that calls the given viewer move and then puts focus back on the form, so the
    // keys in keyPressEvent keep working after a toolbar click.
    auto Page = [this](void (TReportViewer::*Move)()) {
        return [this, Move] {
            (ppViewer1->*Move)();
            setFocus();
        };
    };
    connect(actFirst, &QAction::triggered, this, Page(&TReportViewer::FirstPage));
    connect(actPrev, &QAction::triggered, this, Page(&TReportViewer::PriorPage));
    connect(actNext, &QAction::triggered, this, Page(&TReportViewer::NextPage));
    connect(actLast, &QAction::triggered, this, Page(&TReportViewer::LastPage));
    connect(ppViewer1, &TReportViewer::PageChanged, this, [this] { ppViewerPageChange(); });
    connect(ppViewer1, &TReportViewer::PrintStateChanged, this,
            [this](bool Busy) { ppViewer1PrintStateChange(Busy); });
    // The edits are filtered so that Enter applies their value. The viewport is filtered so that
    // the wheel turns pages through FormMouseWheelDown and FormMouseWheelUp instead of only
    // scrolling.
    mskPreviewPercentage->installEventFilter(this);
    mskPreviewPage->installEventFilter(this);
    ppViewer1->viewport()->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
}

TfrmPrintPreview::~TfrmPrintPreview() {
    // Print jobs still running are waited for here, before the child viewer is destroyed with the
    // dialog.
    ppViewer1->WaitForPrintJobs();
}

void TfrmPrintPreview::ApplyTexts() {
    setWindowTitle(PreviewText(FTexts, 16043));
    const std::pair<QAction*, int32_t> Hints[] = {
        {actPrint, 16044},          {actPDF, 16045},   {actZoomWholePage, 16046}, {actZoomPageWidth, 16047},
        {actZoom100Percent, 16048}, {actFirst, 16049}, {actPrev, 16050},          {actNext, 16051},
        {actLast, 16052},
    };
    // Each action uses one resource text as both its caption and its tooltip.
    for (const auto& [Action, Id] : Hints) {
        Action->setText(PreviewText(FTexts, Id));
        Action->setToolTip(PreviewText(FTexts, Id));
    }
    btnOK->setText(PreviewText(FTexts, 15001));
}

bool TfrmPrintPreview::PrepareReport() {
    // The cursor is restored exactly once on each path, and on error before the message box, so
    // the override stack stays balanced and the message does not show the hourglass.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ppViewer1->PrintToDevices();
        ppViewer1->GotoPage(1);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        AppMessageDlg(&FTexts, CurrentExceptionText().toStdString(), TMsgDlgType::mtError,
                      TMsgDlgButtons::OK);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

int TfrmPrintPreview::ShowModal() {
    QEventLoop Loop;
    int Result = QDialog::Rejected;
    // The connection's context is the local loop, so it is dropped when ShowModal returns and a
    // later finished() cannot write to Result or Loop after they are gone. Result stays Rejected
    // unless finished() delivers a code.
    connect(this, &QDialog::finished, &Loop, [&Loop, &Result](int Code) {
        Result = Code;
        Loop.quit();
    });
    setWindowModality(Qt::ApplicationModal);
    show();
    Loop.exec(QEventLoop::DialogExec);
    return Result;
}

void TfrmPrintPreview::showEvent(QShowEvent* Event) {
    // Runs on every show, including the reshow after a PDF export, so the zoom checks, both edits
    // and the status line match the viewer.
    QDialog::showEvent(Event);
    CheckZoomAction();
    ppViewerPageChange();
}

void TfrmPrintPreview::CheckZoomAction() {
    switch (ppViewer1->ZoomSetting()) {
        case zsWholePage:
            actZoomWholePage->setChecked(true);
            break;
        case zsPageWidth:
            actZoomPageWidth->setChecked(true);
            break;
        case zs100Percent:
            actZoom100Percent->setChecked(true);
            break;
        case zsPercentage:
            for (QAction* Action : FZoomGroup->actions()) Action->setChecked(false);
            break;
    }
}

// The edit then shows the percentage the viewer derived, for example the one that fits a whole
// page.
void TfrmPrintPreview::SetZoom(int Setting) {
    ppViewer1->SetZoomSetting(TZoomSetting(Setting));
    CheckZoomAction();
    setFocus();
    mskPreviewPercentage->setText(QString::number(ppViewer1->ZoomPercentage()));
}

void TfrmPrintPreview::mskPreviewPageKeyPress() {
    // A page number that is not one keeps the page shown; one outside the report goes to the nearest.
    ppViewer1->GotoPage(EditNumber(mskPreviewPage, ppViewer1->AbsolutePageNo()));
}

void TfrmPrintPreview::mskPreviewPercentageKeyPress() {
    // An edit without digits asks for 100 %; CheckZoomAction then clears the three zoom checks
    // when the viewer reports a percentage setting.
    ppViewer1->SetZoomPercentage(EditNumber(mskPreviewPercentage, 100));
    CheckZoomAction();
    mskPreviewPercentage->setText(QString::number(ppViewer1->ZoomPercentage()));
}

void TfrmPrintPreview::ppViewerPageChange() {
    const int Page = ppViewer1->AbsolutePageNo();
    mskPreviewPage->setText(QString::number(Page));
    mskPreviewPercentage->setText(QString::number(ppViewer1->ZoomPercentage()));
    // For page 3 of 12 this reads: text 19024, then 3, then text 22006, then 12.
    lblStatus->setText(QStringLiteral("%1 %2 %3 %4")
                           .arg(PreviewText(FTexts, 19024))
                           .arg(Page)
                           .arg(PreviewText(FTexts, 22006))
                           .arg(ppViewer1->PageCount()));
}

void TfrmPrintPreview::ppViewer1PrintStateChange(bool Busy) {
    // While printing, the edits are disabled and the toolbar, viewport and bottom panel show the
    // wait cursor.
    mskPreviewPercentage->setEnabled(!Busy);
    mskPreviewPage->setEnabled(!Busy);
    for (QWidget* Widget :
         {static_cast<QWidget*>(tlbMain), ppViewer1->viewport(), static_cast<QWidget*>(pnlBottom)}) {
        if (Busy)
            Widget->setCursor(Qt::WaitCursor);
        else
            Widget->unsetCursor();
    }
    // Shows the new cursor at once, without waiting for the mouse to move.
    QCursor::setPos(QCursor::pos());
}

// Returns true only for the keys it handles, so keyPressEvent passes every other key on to
// QDialog. Arrow keys move the scroll bars by one single step.
bool TfrmPrintPreview::HandleKey(int Key) {
    QScrollBar* Horizontal = ppViewer1->horizontalScrollBar();
    QScrollBar* Vertical = ppViewer1->verticalScrollBar();
    switch (Key) {
        case Qt::Key_PageUp:
            ppViewer1->PriorPage();
            return true;
        case Qt::Key_PageDown:
            ppViewer1->NextPage();
            return true;
        case Qt::Key_End:
            ppViewer1->LastPage();
            return true;
        case Qt::Key_Home:
            ppViewer1->FirstPage();
            return true;
        case Qt::Key_Left:
            Horizontal->setValue(Horizontal->value() - Horizontal->singleStep());
            return true;
        case Qt::Key_Right:
            Horizontal->setValue(Horizontal->value() + Horizontal->singleStep());
            return true;
        case Qt::Key_Up:
            Vertical->setValue(Vertical->value() - Vertical->singleStep());
            return true;
        case Qt::Key_Down:
            Vertical->setValue(Vertical->value() + Vertical->singleStep());
            return true;
        default:
            return false;
    }
}

void TfrmPrintPreview::keyPressEvent(QKeyEvent* Event) {
    if (!HandleKey(Event->key())) QDialog::keyPressEvent(Event);
}

bool TfrmPrintPreview::eventFilter(QObject* Watched, QEvent* Event) {
    // Only key presses in the two edits are examined here; Enter applies the edit's value and is
    // consumed, so the edit and the dialog do not see it.
    if (Event->type() == QEvent::KeyPress && (Watched == mskPreviewPage || Watched == mskPreviewPercentage)) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            if (Watched == mskPreviewPage)
                mskPreviewPageKeyPress();
            else
                mskPreviewPercentageKeyPress();
            return true;
        }
        // Home, End, Left and Right move the viewer and the edit's cursor too; the other keys the
        // edit leaves alone reach the form's own handler.
        if (Key == Qt::Key_Home || Key == Qt::Key_End || Key == Qt::Key_Left || Key == Qt::Key_Right)
            HandleKey(Key);
    }
    // The wheel on the viewport is consumed so the scroll area does not scroll a second time.
    if (Event->type() == QEvent::Wheel && Watched == ppViewer1->viewport()) {
        wheelEvent(static_cast<QWheelEvent*>(Event));
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TfrmPrintPreview::wheelEvent(QWheelEvent* Event) {
    // A purely horizontal turn, with a vertical delta of 0, does nothing but is still accepted.
    if (Event->angleDelta().y() < 0)
        FormMouseWheelDown();
    else if (Event->angleDelta().y() > 0)
        FormMouseWheelUp();
    Event->accept();
}

// At whole-page zoom each turn moves one page. Otherwise the view scrolls one step while that
// stays below the maximum, and then moves to the next page from its top. For example, with maximum
// 500, step 20 and value 485, the next page is shown at value 0. On the last page it stops.
void TfrmPrintPreview::FormMouseWheelDown() {
    if (ppViewer1->ZoomSetting() == zsWholePage) {
        ppViewer1->NextPage();
        return;
    }
    QScrollBar* Bar = ppViewer1->verticalScrollBar();
    if (Bar->value() + Bar->singleStep() < Bar->maximum()) {
        Bar->setValue(Bar->value() + Bar->singleStep());
    } else if (ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) {
        ppViewer1->NextPage();
        Bar->setValue(0);
    }
}

// At whole-page zoom each turn moves one page back. Otherwise any position above 0 scrolls up one
// step, and at the top the previous page is shown from its bottom; page 1 stops there.
void TfrmPrintPreview::FormMouseWheelUp() {
    if (ppViewer1->ZoomSetting() == zsWholePage) {
        ppViewer1->PriorPage();
        return;
    }
    QScrollBar* Bar = ppViewer1->verticalScrollBar();
    if (Bar->value() > 0) {
        Bar->setValue(Bar->value() - Bar->singleStep());
    } else if (ppViewer1->AbsolutePageNo() > 1) {
        ppViewer1->PriorPage();
        Bar->setValue(Bar->maximum());
    }
}

void TfrmPrintPreview::actPDFExecute() {
    TReport* Report = ppViewer1->Report();
    if (Report == nullptr) return;
    // Hiding does not end ShowModal, which waits for finished(); every path below shows the
    // preview again.
    hide();
    const std::string Project = FDocument != nullptr ? FDocument->Project().GetProjektbezeichnung() : std::string();
    // The dialog adds the extension, and the whole must still be a name the file system takes.
    const std::string Proposed = ShortenFileName(RemoveInvalidFileNameChars(Project), ".pdf");
    const QString FileName = AskSaveFileName(this, QString::fromStdString(Proposed),
                                             QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    // What is no regular file is refused by the write with its reason, without a question first.
    const bool Replace = !FileName.isEmpty() && ReplacesExistingFile(FileName.toStdString());
    if (Replace && AppMessageDlg(&FTexts, FTexts.Text(13004), TMsgDlgType::mtConfirmation,
                                 TMsgDlgButtons::YesAbort) != mrYes) {
        show();
        return;
    }
    if (!FileName.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString Error;
        bool Written = false;
        try {
            // The report is generated again for the PDF device. An exception becomes the error
            // text, and the message combines text 6016, filled with the file name, with that
            // reason.
            Written = WritePdfFile(Report->Generate(TDeviceKind::PDF), FileName, &Error);
        } catch (...) {
            Error = CurrentExceptionText();
        }
        QApplication::restoreOverrideCursor();
        if (!Written)
            AppMessageDlg(&FTexts,
                          Format(FTexts.Text(6016), {FileName.toStdString()}) + "\n" + Error.toStdString(),
                          TMsgDlgType::mtError, TMsgDlgButtons::OK);
    }
    show();
}

}  // namespace zeth
