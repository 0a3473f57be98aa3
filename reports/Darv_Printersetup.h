// TppPrintDialog2009: the program's print dialog. The user picks the printer, the pages (all, the
// current one or a list such as "1,3,5-12"), odd or even pages, copies and collation, background
// printing and, for reports that allow it, printing into a PDF file. The report viewer fills it
// with the request, the printer setup and the page count, shows it and reads the results.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "reports/ReportPrinting.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace zeth {

class TGetResources;

struct TBackgroundPrintSettings {
    bool Enabled = true;
    bool Active = false;
};

class TppPrintDialog2009 : public QDialog {
    Q_OBJECT

  public:
    // Texts: the captions and messages; it outlives the dialog.
    explicit TppPrintDialog2009(const TGetResources& Texts, QWidget* Parent = nullptr);
    ~TppPrintDialog2009() override;

    // What the viewer hands over before the dialog shows.
    void SetPageRequest(const TPageRequest& Request) { FPageRequest = Request; }
    const TPageRequest& PageRequest() const { return FPageRequest; }
    // The printer of the setup; "Default" or empty selects the system's default printer.
    void SetPrinterName(const QString& Name) { FPrinterName = Name; }
    const QString& PrinterName() const { return FPrinterName; }
    void SetCopies(int Copies) { FCopies = Copies; }
    int Copies() const { return FCopies; }
    void SetCollation(bool Collation) { FCollation = Collation; }
    bool Collation() const { return FCollation; }
    void SetPageCount(int Count) { FPageCount = Count; }
    void SetAllowPrintToFile(bool Allow) { FAllowPrintToFile = Allow; }
    bool AllowPrintToFile() const { return FAllowPrintToFile; }
    void SetTextFileName(const QString& Name) { FTextFileName = Name; }
    const QString& TextFileName() const { return FTextFileName; }
    void SetDeviceType(const QString& Name) { FDeviceType = Name; }
    const QString& DeviceType() const { return FDeviceType; }
    const TBackgroundPrintSettings& GetBackgroundPrintSettings() const { return FBackground; }
    void SetBackgroundPrintSettings(const TBackgroundPrintSettings& Settings) { FBackground = Settings; }
    void SetBackgroundPrintingActive(bool Active) { FBackground.Active = Active; }

    // Results after OK.
    bool PrintToFile() const { return FPrintToFile; }
    bool PrinterChanged() const { return FPrinterChanged; }
    // The printer the user set up with Properties (none when Properties was not confirmed).
    std::unique_ptr<QPrinter> TakeConfiguredPrinter();

    // Fills the controls from what was handed over; runs once, when the dialog first shows.
    void Activate();
    // Sets every caption in the current language and adjusts the layout to long captions.
    void ApplyTexts();
    // A file name without extension gets the selected file type's extension.
    void AddExtension();

    // The dialog's controls, named as the form names them.
    QWidget* pnlBottom = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QWidget* pnlPrintToFile = nullptr;
    QFrame* bvlPrintToFile = nullptr;
    QCheckBox* cbxPrintToFile = nullptr;
    QLabel* lblPrintToFile = nullptr;
    QLabel* lblPrintToFileType = nullptr;
    QComboBox* cbxPrintToFileTypes = nullptr;
    QLabel* lblPrintToFileWhere = nullptr;
    QLineEdit* edtPrintToFileName = nullptr;
    QToolButton* spbPrintToFile = nullptr;
    QWidget* pnlPrint = nullptr;
    QGroupBox* GroupBoxPrinter = nullptr;
    QLabel* lblPrinterName = nullptr;
    QComboBox* cbxPrinters = nullptr;
    QPushButton* btnPrinterProperties = nullptr;
    QLabel* lblPrinterType = nullptr;
    QLabel* lblPrinterTypeDesc = nullptr;
    QLabel* lblPrinterWhere = nullptr;
    QLabel* lblPrinterWhereDesc = nullptr;
    QLabel* lblNoPrintersInstalled = nullptr;
    QWidget* Panel1 = nullptr;
    QGroupBox* GroupBoxPageRange = nullptr;
    QRadioButton* rdbAll = nullptr;
    QRadioButton* rdbCurrentPage = nullptr;
    QRadioButton* rdbPages = nullptr;
    QLineEdit* edtPageRange = nullptr;
    QLabel* lblPageRangeDescription = nullptr;
    QGroupBox* GroupBoxCopies = nullptr;
    QLabel* lblNumberOfCopies = nullptr;
    QLineEdit* edtCopies = nullptr;
    QToolButton* btnCopiesUp = nullptr;
    QToolButton* btnCopiesDown = nullptr;
    QLabel* imgCollate = nullptr;
    QCheckBox* cbxCollate = nullptr;
    QLabel* lblCollate = nullptr;
    QCheckBox* cbxBackgroundPrinting = nullptr;
    QLabel* lblPrintWhat = nullptr;
    QComboBox* cbxPrintWhat = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    QString Text(int32_t Id) const;
    void BuildControls();
    void LayoutPageRange();
    void InitPrinters();
    void ShowPrinterInfo();
    void InitPageRange();
    void InitPrintToFile();
    void InitBackgroundPrinting();
    void UpdateCollateImage();
    void UpdatePrintToFile();
    void StoreFileName();
    void CopiesUpDown(bool Up);
    void Grow(int Width, int Height);
    const TFileDeviceType* SelectedFileType() const;

    void btnOKClick();
    void btnPrinterPropertiesClick();
    void btnPrintToFileClick();
    void cbxPrintersChange();
    void edtCopiesExit();

    const TGetResources& FTexts;
    TPageRequest FPageRequest;
    QString FPrinterName = QStringLiteral("Default");
    int FCopies = 1;
    bool FCollation = true;
    int FPageCount = 0;
    bool FAllowPrintToFile = false;
    QString FTextFileName;
    QString FDeviceType = QStringLiteral("Printer");
    TBackgroundPrintSettings FBackground;
    bool FPrintToFile = false;
    bool FPrinterChanged = false;
    bool FUpdating = false;
    bool FInitialized = false;
    std::vector<TPrinterEntry> FPrinters;
    std::unique_ptr<QPrinter> FConfiguredPrinter;
};

}  // namespace zeth
