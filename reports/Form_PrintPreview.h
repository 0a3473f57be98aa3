// TfrmPrintPreview: the modal window that shows a generated report page by page, zooms, prints it
// through the print dialog and saves it as a PDF file.
//
// Use: create it, hand its viewer the report (ppViewer1->SetReport(&Report)), call PrepareReport
// and, when that succeeds, ShowModal().
#pragma once

#include <QDialog>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QWidget;

namespace zeth {

class TGetResources;
class TReportViewer;
class TRuntimeparameter;

class TfrmPrintPreview : public QDialog {
    Q_OBJECT

  public:
    // Texts: the captions and messages of the preview, its viewer and print dialog; it outlives
    // the preview.
    explicit TfrmPrintPreview(const TGetResources& Texts, QWidget* Parent = nullptr);
    ~TfrmPrintPreview() override;

    // The project whose name the PDF is offered under (an empty name without one); it must
    // outlive the preview.
    void SetDocument(const TRuntimeparameter* Document) { FDocument = Document; }

    // Generates the viewer's report on the screen with the hourglass cursor and shows page 1.
    // False, after an error message, when the report could not be generated.
    bool PrepareReport();
    // Shows the preview modal to the whole application and returns its result once it is closed.
    // The wait ends on finished(), not on hiding: the PDF export hides the preview for its save
    // dialog and shows it again, and the preview must stay open and modal through that (exec()
    // would end on the hide and leave the other windows blocked).
    int ShowModal();

    QToolBar* tlbMain = nullptr;
    QAction* actPrint = nullptr;
    QAction* actPDF = nullptr;
    QAction* actZoomWholePage = nullptr;
    QAction* actZoomPageWidth = nullptr;
    QAction* actZoom100Percent = nullptr;
    QAction* actFirst = nullptr;
    QAction* actPrev = nullptr;
    QAction* actNext = nullptr;
    QAction* actLast = nullptr;
    QLineEdit* mskPreviewPercentage = nullptr;
    QLineEdit* mskPreviewPage = nullptr;
    QFrame* pnlBottom = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnOK = nullptr;
    QFrame* pnlBG = nullptr;
    TReportViewer* ppViewer1 = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    const TGetResources& FTexts;
    const TRuntimeparameter* FDocument = nullptr;
    void ApplyTexts();
    void CheckZoomAction();
    void SetZoom(int Setting);
    bool HandleKey(int Key);
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void mskPreviewPageKeyPress();
    void mskPreviewPercentageKeyPress();
    void ppViewerPageChange();
    void ppViewer1PrintStateChange(bool Busy);
    void actPDFExecute();

    QActionGroup* FZoomGroup = nullptr;
};

}  // namespace zeth
