/*
 * Builds and runs the print dialog, drawing every control by hand at fixed design coordinates. The
 * constructor builds the controls, themes them and sets the captions, and the captions then resize
 * the dialog through Grow. The caller's settings are loaded into the controls only when the dialog
 * is first shown, through Activate. Signal handlers check FUpdating so that changes made by code
 * are not taken as user input. On OK, btnOKClick checks the pages, the file name and the copies,
 * writes the results into the member fields the header's getters return, and accepts; a failed
 * check leaves the dialog open.
 */
#include "reports/Darv_Printersetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/ui/FormTheme.h"
#include "project/GetResources.h"
#include "reports/ReportFileDialog.h"
#include "reports/ReportIcons.h"

namespace zeth {

namespace {

// Design sizes at 96 dpi.
constexpr int DialogWidth = 502;
constexpr int DialogHeight = 454;
constexpr int BottomHeight = 49;
constexpr int PrintToFileHeight = 95;
// 2381 thousandths of a millimetre below the page range description, in screen pixels.
constexpr int DescriptionGap = 9;

// Measures a caption as it is drawn. The '&' access-key markers are removed first because they are
// not painted, so "&Properties" is measured as "Properties".
int TextWidth(const QWidget* Widget, const QString& Text) {
    QString Plain = Text;
    Plain.remove(QLatin1Char('&'));
    return Widget->fontMetrics().horizontalAdvance(Plain);
}

// The value of a copies text: its number, or 1 when it is none.
int CopiesValue(const QString& Text) {
    // Text that does not parse, such as "" or "abc", leaves Ok false. Negative or zero numbers
    // parse and are returned unchanged, so callers that need 1..999 clamp the result themselves.
    bool Ok = false;
    const int Value = Text.trimmed().toInt(&Ok);
    return Ok ? Value : 1;
}

}  // namespace

// Captions are set last so that the width checks in ApplyTexts measure the controls after the
// theme is applied. The caller's settings are not read here; that waits for the first show.
TppPrintDialog2009::TppPrintDialog2009(const TGetResources& Texts, QWidget* Parent)
    : QDialog(Parent), FTexts(Texts) {
    // The window flags give a fixed-size dialog with a title, a system menu and a close button,
    // and no minimise or maximise buttons.
    setObjectName(QStringLiteral("ppPrintDialog2009"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    BuildControls();
    ApplyFormTheme(this, this, true);
    ApplyTexts();
}

TppPrintDialog2009::~TppPrintDialog2009() = default;

QString TppPrintDialog2009::Text(int32_t Id) const {
    return QString::fromStdString(FTexts.Text(Id));
}

// Creates every control as a child of its panel or group box at design pixel positions. The three
// panels are stacked vertically. Handlers that react to code-driven changes are guarded by
// FUpdating.
void TppPrintDialog2009::BuildControls() {
    auto* Layout = new QVBoxLayout(this);
    // Zero margins and spacing make the panel coordinates line up with the dialog's own edges.
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);

    pnlPrint = new QWidget(this);
    pnlPrintToFile = new QWidget(this);
    pnlPrintToFile->setFixedHeight(PrintToFileHeight);
    pnlPrintToFile->hide();
    pnlBottom = new QWidget(this);
    pnlBottom->setFixedHeight(BottomHeight);
    // pnlPrint alone gets stretch 1, so height changes from Grow go to it. The other two panels
    // keep fixed heights.
    Layout->addWidget(pnlPrint, 1);
    Layout->addWidget(pnlPrintToFile);
    Layout->addWidget(pnlBottom);

    btnOK = new QPushButton(pnlBottom);
    btnOK->setGeometry(333, 11, 75, 23);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(pnlBottom);
    btnCancel->setGeometry(414, 11, 75, 23);
    // OK does not close the dialog by itself. btnOKClick calls accept only after its checks pass.
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    bvlPrintToFile = new QFrame(pnlPrintToFile);
    bvlPrintToFile->setFrameShape(QFrame::StyledPanel);
    bvlPrintToFile->setGeometry(11, 6, DialogWidth - 22, PrintToFileHeight - 6);
    cbxPrintToFile = new QCheckBox(pnlPrintToFile);
    cbxPrintToFile->setGeometry(20, 0, 18, 16);
    lblPrintToFile = new QLabel(pnlPrintToFile);
    lblPrintToFile->setAutoFillBackground(true);  // opaque on the frame's edge
    lblPrintToFile->move(39, 0);
    lblPrintToFileType = new QLabel(pnlPrintToFile);
    lblPrintToFileType->move(20, 24);
    cbxPrintToFileTypes = new QComboBox(pnlPrintToFile);
    cbxPrintToFileTypes->setGeometry(75, 21, 190, 22);
    lblPrintToFileWhere = new QLabel(pnlPrintToFile);
    lblPrintToFileWhere->move(20, 54);
    edtPrintToFileName = new QLineEdit(pnlPrintToFile);
    edtPrintToFileName->setGeometry(75, 50, 370, 21);
    spbPrintToFile = new QToolButton(pnlPrintToFile);
    spbPrintToFile->setGeometry(452, 52, 17, 17);
    spbPrintToFile->setText(QStringLiteral("..."));
    connect(spbPrintToFile, &QToolButton::clicked, this, [this] { btnPrintToFileClick(); });
    // clicked fires only on user clicks. Code that toggles this box must call UpdatePrintToFile
    // itself, as eventFilter does.
    connect(cbxPrintToFile, &QCheckBox::clicked, this, [this] {
        if (!FUpdating) UpdatePrintToFile();
    });
    connect(cbxPrintToFileTypes, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating) UpdatePrintToFile();
    });
    // textEdited is not emitted by setText, so writing FTextFileName back into the field does not
    // loop back here.
    connect(edtPrintToFileName, &QLineEdit::textEdited, this, [this] {
        if (FUpdating) return;
        StoreFileName();
    });
    // The label has no buddy; the event filter turns a click on it into a click on the checkbox.
    lblPrintToFile->installEventFilter(this);

    GroupBoxPrinter = new QGroupBox(pnlPrint);
    GroupBoxPrinter->setGeometry(11, 11, DialogWidth - 22, 102);
    lblPrinterName = new QLabel(GroupBoxPrinter);
    lblPrinterName->move(9, 28);
    cbxPrinters = new QComboBox(GroupBoxPrinter);
    cbxPrinters->setGeometry(82, 24, 302, 22);
    cbxPrinters->setIconSize(QSize(16, 16));
    btnPrinterProperties = new QPushButton(GroupBoxPrinter);
    btnPrinterProperties->setGeometry(390, 25, 75, 21);
    lblPrinterType = new QLabel(GroupBoxPrinter);
    lblPrinterType->move(9, 52);
    lblPrinterTypeDesc = new QLabel(GroupBoxPrinter);
    lblPrinterTypeDesc->setGeometry(84, 52, 380, 16);
    lblPrinterWhere = new QLabel(GroupBoxPrinter);
    lblPrinterWhere->move(9, 74);
    lblPrinterWhereDesc = new QLabel(GroupBoxPrinter);
    lblPrinterWhereDesc->setGeometry(84, 74, 380, 16);
    lblNoPrintersInstalled = new QLabel(GroupBoxPrinter);
    lblNoPrintersInstalled->setGeometry(84, 28, 380, 16);
    lblNoPrintersInstalled->hide();
    // Printer type and location strings come from the system. Showing them as plain text stops Qt
    // from reading them as rich text.
    for (QLabel* Label : {lblPrinterTypeDesc, lblPrinterWhereDesc, lblNoPrintersInstalled})
        Label->setTextFormat(Qt::PlainText);
    connect(cbxPrinters, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating) cbxPrintersChange();
    });
    connect(btnPrinterProperties, &QPushButton::clicked, this, [this] { btnPrinterPropertiesClick(); });

    Panel1 = new QWidget(pnlPrint);
    Panel1->setGeometry(0, 113, DialogWidth, 154);
    GroupBoxPageRange = new QGroupBox(Panel1);
    GroupBoxPageRange->setGeometry(11, 0, 238, 154);
    rdbAll = new QRadioButton(GroupBoxPageRange);
    rdbAll->move(12, 20);
    rdbAll->setChecked(true);
    rdbCurrentPage = new QRadioButton(GroupBoxPageRange);
    rdbCurrentPage->move(12, 43);
    rdbPages = new QRadioButton(GroupBoxPageRange);
    rdbPages->move(12, 67);
    edtPageRange = new QLineEdit(GroupBoxPageRange);
    edtPageRange->setGeometry(72, 65, 159, 21);
    lblPageRangeDescription = new QLabel(GroupBoxPageRange);
    lblPageRangeDescription->setWordWrap(true);
    lblPageRangeDescription->setGeometry(12, 95, 214, 40);
    // Choosing All or Current page empties the list, so a stale list does not come back when Pages
    // is chosen again.
    connect(rdbAll, &QRadioButton::clicked, this, [this] {
        if (!FUpdating) edtPageRange->clear();
    });
    connect(rdbCurrentPage, &QRadioButton::clicked, this, [this] {
        if (!FUpdating) edtPageRange->clear();
    });
    // Only user typing selects Pages. setText in InitPageRange does not emit textEdited.
    connect(edtPageRange, &QLineEdit::textEdited, this, [this] { rdbPages->setChecked(true); });
    edtPageRange->installEventFilter(this);

    GroupBoxCopies = new QGroupBox(Panel1);
    GroupBoxCopies->setGeometry(255, 0, DialogWidth - 255 - 11, 154);
    lblNumberOfCopies = new QLabel(GroupBoxCopies);
    lblNumberOfCopies->move(9, 23);
    edtCopies = new QLineEdit(GroupBoxCopies);
    edtCopies->setGeometry(158, 20, 40, 21);
    edtCopies->setMaxLength(3);
    // Together with the maximum length of 3, the validator limits typing to 0..999. The lower
    // bound of 1 is enforced later, by CopiesUpDown and by the clamp in btnOKClick.
    edtCopies->setValidator(new QIntValidator(0, 999, edtCopies));
    edtCopies->setText(QStringLiteral("1"));
    btnCopiesUp = new QToolButton(GroupBoxCopies);
    btnCopiesUp->setArrowType(Qt::UpArrow);
    btnCopiesUp->setGeometry(199, 20, 16, 11);
    btnCopiesDown = new QToolButton(GroupBoxCopies);
    btnCopiesDown->setArrowType(Qt::DownArrow);
    btnCopiesDown->setGeometry(199, 31, 16, 10);
    imgCollate = new QLabel(GroupBoxCopies);
    imgCollate->setGeometry(9, 52, 103, 53);
    cbxCollate = new QCheckBox(GroupBoxCopies);
    cbxCollate->setGeometry(158, 56, 18, 16);
    cbxCollate->setFocusPolicy(Qt::NoFocus);
    lblCollate = new QLabel(GroupBoxCopies);
    lblCollate->move(177, 58);
    lblCollate->installEventFilter(this);
    connect(btnCopiesUp, &QToolButton::clicked, this, [this] { CopiesUpDown(true); });
    connect(btnCopiesDown, &QToolButton::clicked, this, [this] { CopiesUpDown(false); });
    connect(edtCopies, &QLineEdit::editingFinished, this, [this] { edtCopiesExit(); });
    // toggled fires for changes made by code as well as by the user. The setChecked in
    // InitPageRange therefore also updates FCollation and the image.
    connect(cbxCollate, &QCheckBox::toggled, this, [this](bool Checked) {
        FCollation = Checked;
        UpdateCollateImage();
    });

    cbxBackgroundPrinting = new QCheckBox(pnlPrint);
    cbxBackgroundPrinting->move(20, 275);
    lblPrintWhat = new QLabel(pnlPrint);
    lblPrintWhat->move(259, 277);
    cbxPrintWhat = new QComboBox(pnlPrint);
    cbxPrintWhat->setGeometry(304, 273, 187, 22);
    connect(cbxBackgroundPrinting, &QCheckBox::clicked, this,
            [this](bool Checked) { SetBackgroundPrintingActive(Checked); });
    // clear() in ApplyTexts emits index -1. The guard skips that, and the FUpdating check skips
    // the refill.
    connect(cbxPrintWhat, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FUpdating && Index >= 0)
            FPageRequest.PageRange = TPageRangeType(cbxPrintWhat->itemData(Index).toInt());
    });

    // Captions with an access key ("&Name") lead to their control.
    lblPrinterName->setBuddy(cbxPrinters);
    lblNumberOfCopies->setBuddy(edtCopies);
    lblCollate->setBuddy(cbxCollate);
    lblPrintWhat->setBuddy(cbxPrintWhat);

    // Fixing the size here gives Grow a starting point of 502 by 454.
    setFixedSize(DialogWidth, DialogHeight);
    UpdateCollateImage();
}

// Hands over ownership. After this call FConfiguredPrinter is empty, so a second call returns
// null.
std::unique_ptr<QPrinter> TppPrintDialog2009::TakeConfiguredPrinter() {
    return std::move(FConfiguredPrinter);
}

// Enlarges the fixed-size dialog by a pixel delta, which may be negative. Widgets that stretch
// across the dialog get wider and widgets at the right edge shift by the same amount. For example,
// Grow(30, 0) makes the dialog 532 wide and moves OK from x 333 to 363.
void TppPrintDialog2009::Grow(int Width, int Height) {
    if (Width == 0 && Height == 0) return;
    setFixedSize(width() + Width, height() + Height);
    // What is aligned to the dialog's width widens, what is anchored to its right edge moves.
    for (QWidget* Widget :
         std::initializer_list<QWidget*>{GroupBoxPrinter, Panel1, GroupBoxCopies, bvlPrintToFile})
        Widget->resize(Widget->width() + Width, Widget->height());
    // Only the width moves these widgets. Height changes reach the bottom buttons through the
    // layout's stretched pnlPrint.
    for (QWidget* Widget : std::initializer_list<QWidget*>{btnOK, btnCancel, cbxPrintWhat})
        Widget->move(Widget->x() + Width, Widget->y());
}

void TppPrintDialog2009::ApplyTexts() {
    setWindowTitle(Text(11043022));
    GroupBoxPrinter->setTitle(Text(11043025));
    lblPrinterName->setText(Text(11044010));
    lblPrinterType->setText(Text(11044011));
    lblPrinterWhere->setText(Text(11044012));
    btnPrinterProperties->setText(Text(11044013));
    // 75 is the button's design width. A longer caption makes the button 15 pixels wider than the
    // text, and the dialog grows by exactly that widening. For example, text 90 gives a button of
    // 105 and Grow(30, 0).
    const int ButtonText = TextWidth(btnPrinterProperties, btnPrinterProperties->text());
    if (ButtonText > 75) {
        btnPrinterProperties->resize(ButtonText + 15, btnPrinterProperties->height());
        Grow(ButtonText - 60, 0);
    }
    lblCollate->setText(Text(11044015));
    // Both right edges are in pnlPrint coordinates. Panel1's x is added because GroupBoxCopies is
    // placed inside Panel1.
    const int CollateRight = GroupBoxCopies->geometry().right() + Panel1->x();
    const int PrinterRight = GroupBoxPrinter->geometry().right();
    // A long collate caption widens the button and the dialog by the distance by which the copies
    // box reaches past the printer box.
    if (TextWidth(lblCollate, lblCollate->text()) >= 60 && CollateRight >= PrinterRight) {
        const int Distance = CollateRight - PrinterRight;
        btnPrinterProperties->resize(btnPrinterProperties->width() + Distance,
                                     btnPrinterProperties->height());
        Grow(Distance, 0);
    }
    GroupBoxPageRange->setTitle(Text(11043019));
    rdbAll->setText(Text(11043003));
    rdbCurrentPage->setText(Text(11043009));
    rdbPages->setText(Text(11043020));
    lblPageRangeDescription->setText(Text(11043011));
    GroupBoxCopies->setTitle(Text(11043007));
    lblNumberOfCopies->setText(Text(11044014));
    lblPrintWhat->setText(Text(11044016));
    {
        // Refilling the combo emits currentIndexChanged. FUpdating is held true so the handler
        // does not overwrite FPageRequest.PageRange, and the old value is restored so that a
        // caller already updating stays updating.
        const bool Updating = std::exchange(FUpdating, true);
        cbxPrintWhat->clear();
        // Each item carries its TPageRangeType as data, which the combo's handler reads back.
        cbxPrintWhat->addItem(Text(11044017), int(prAll));
        cbxPrintWhat->addItem(Text(11044018), int(prOddPages));
        cbxPrintWhat->addItem(Text(11044019), int(prEvenPages));
        cbxPrintWhat->setCurrentIndex(0);
        FUpdating = Updating;
    }
    lblPrintToFile->setText(Text(11043026));
    lblPrintToFileType->setText(Text(11044011));
    lblPrintToFileWhere->setText(Text(11044012));
    btnOK->setText(Text(15001));
    btnCancel->setText(Text(1013));
    cbxBackgroundPrinting->setText(Text(11044073));
    // Each caption is resized to fit its text before LayoutPageRange measures it.
    for (QWidget* Widget : std::initializer_list<QWidget*>{lblPrinterName, lblPrinterType, lblPrinterWhere,
                                                           lblCollate, lblNumberOfCopies, lblPrintToFile,
                                                           lblPrintToFileType, lblPrintToFileWhere, rdbAll,
                                                           rdbCurrentPage, rdbPages, cbxBackgroundPrinting})
        Widget->adjustSize();
    LayoutPageRange();
}

// Sizes the page-range box to its wrapped description and moves everything below it by the height
// change. For example, if the description wraps to 30 pixels, its height is 40 and the new box
// height is 95 + 40 + 9 = 144. That is 10 less than the design height of 154, so the widgets below
// move up 10 and the dialog shrinks by 10.
void TppPrintDialog2009::LayoutPageRange() {
    QLabel* Description = lblPageRangeDescription;
    // A 10000-pixel-tall rectangle leaves the height unlimited, so only the label's width decides
    // where the lines break.
    const QRect Wrapped = Description->fontMetrics().boundingRect(QRect(0, 0, Description->width(), 10000),
                                                                  Qt::TextWordWrap, Description->text());
    Description->resize(Description->width(), Wrapped.height() + 10);
    lblPrintWhat->adjustSize();
    // Right-aligns the caption so that it ends at x 285 whatever its translated length.
    lblPrintWhat->move(285 - lblPrintWhat->width(), lblPrintWhat->y());
    const int OldHeight = GroupBoxPageRange->height();
    const int NewHeight = Description->y() + Description->height() + DescriptionGap;
    const int Change = NewHeight - OldHeight;
    GroupBoxPageRange->resize(GroupBoxPageRange->width(), NewHeight);
    GroupBoxCopies->resize(GroupBoxCopies->width(), NewHeight);
    Panel1->resize(Panel1->width(), NewHeight);
    for (QWidget* Widget : std::initializer_list<QWidget*>{lblPrintWhat, cbxPrintWhat, cbxBackgroundPrinting})
        Widget->move(Widget->x(), Widget->y() + Change);
    // Calling this again once the height already fits gives a change of 0, and Grow then does
    // nothing.
    Grow(0, Change);
}

void TppPrintDialog2009::showEvent(QShowEvent* Event) {
    // Activate runs before the base class shows the window, so the controls are already filled
    // when the dialog first appears.
    Activate();
    QDialog::showEvent(Event);
}

void TppPrintDialog2009::Activate() {
    // FInitialized makes later shows keep what the user changed. FUpdating silences the control
    // handlers while the fields are written into the controls.
    if (FInitialized) return;
    FUpdating = true;
    InitPrinters();
    InitPageRange();
    InitPrintToFile();
    InitBackgroundPrinting();
    FInitialized = true;
    FUpdating = false;
}

void TppPrintDialog2009::InitPrinters() {
    cbxPrinters->clear();
    FPrinters = AvailablePrinters();
    // The combo is filled in the order of FPrinters, so a combo index is also an index into
    // FPrinters. ShowPrinterInfo relies on this.
    std::sort(FPrinters.begin(), FPrinters.end(), [](const TPrinterEntry& A, const TPrinterEntry& B) {
        return A.Name.localeAwareCompare(B.Name) < 0;
    });
    if (FPrinters.empty()) {
        cbxPrinters->hide();
        btnPrinterProperties->hide();
        lblNoPrintersInstalled->setText(Text(11043008));
        lblNoPrintersInstalled->show();
    } else {
        cbxPrinters->show();
        btnPrinterProperties->show();
        lblNoPrintersInstalled->hide();
        for (const TPrinterEntry& Printer : FPrinters)
            cbxPrinters->addItem(PrinterTypeIcon(Printer.IsRemote), Printer.Name, int(Printer.IsRemote));
        QString Wanted = FPrinterName;
        // Empty or "Default" means the entry flagged IsDefault. If no entry is flagged, Wanted
        // becomes empty, findText returns -1, and the first printer is chosen.
        if (Wanted.isEmpty() || Wanted == QLatin1String("Default")) {
            const auto Default = std::find_if(FPrinters.begin(), FPrinters.end(),
                                              [](const TPrinterEntry& P) { return P.IsDefault; });
            Wanted = Default != FPrinters.end() ? Default->Name : QString();
        }
        const int Index = cbxPrinters->findText(Wanted, Qt::MatchExactly);
        cbxPrinters->setCurrentIndex(Index >= 0 ? Index : 0);
        // FPrinterName is replaced by the printer actually selected, so an unknown saved name
        // falls back to the first entry.
        FPrinterName = cbxPrinters->currentText();
    }
    ShowPrinterInfo();
}

void TppPrintDialog2009::ShowPrinterInfo() {
    const int Index = cbxPrinters->currentIndex();
    // Guards against an empty list and against the -1 index of an empty combo. In both cases the
    // descriptions are cleared.
    const bool Known = !FPrinters.empty() && Index >= 0 && Index < int(FPrinters.size());
    lblPrinterTypeDesc->setText(Known ? FPrinters[size_t(Index)].Type : QString());
    lblPrinterWhereDesc->setText(Known ? FPrinters[size_t(Index)].Location : QString());
}

void TppPrintDialog2009::InitPageRange() {
    // The separator stays a null QChar for single page and all. It is only used when Pages is
    // checked.
    QChar Separator;
    switch (FPageRequest.PageSetting) {
        case psPageList:
            rdbPages->setChecked(true);
            Separator = QLatin1Char(',');
            break;
        case psSinglePage:
            rdbCurrentPage->setChecked(true);
            break;
        case psPageRange:
            rdbPages->setChecked(true);
            Separator = QLatin1Char('-');
            break;
        default:
            rdbAll->setChecked(true);
            break;
    }
    if (rdbPages->isChecked()) edtPageRange->setText(JoinPageList(FPageRequest.PageList, Separator));
    // Clamping keeps the index among the three entries added in ApplyTexts. The copies line below
    // clamps the same way, so 0 shows as 1 and 1500 shows as 999.
    cbxPrintWhat->setCurrentIndex(std::clamp(int(FPageRequest.PageRange), 0, 2));
    edtCopies->setText(QString::number(std::clamp(FCopies, 1, 999)));
    cbxCollate->setChecked(FCollation);
    UpdateCollateImage();
}

void TppPrintDialog2009::InitPrintToFile() {
    cbxPrintToFileTypes->clear();
    // The dialog is designed with room for the panel; without printing to a file it goes.
    if (!FAllowPrintToFile) {
        pnlPrintToFile->hide();
        Grow(0, -PrintToFileHeight);
        return;
    }
    pnlPrintToFile->show();
    // Archive types never appear in the list. The combo's data is the device name that FDeviceType
    // is compared with.
    for (const TFileDeviceType& Type : RegisteredFileDeviceTypes())
        if (!Type.IsArchive) cbxPrintToFileTypes->addItem(Text(Type.DescriptionTextId), Type.DeviceName);
    cbxPrintToFileTypes->setCurrentIndex(cbxPrintToFileTypes->count() > 0 ? 0 : -1);
    const int Index = cbxPrintToFileTypes->findData(FDeviceType);
    // A saved device type that is found also ticks print-to-file. If it is not found, the first
    // type stays selected and the box stays as it was.
    if (Index >= 0) {
        cbxPrintToFileTypes->setCurrentIndex(Index);
        cbxPrintToFile->setChecked(true);
    }
    UpdatePrintToFile();
}

void TppPrintDialog2009::InitBackgroundPrinting() {
    cbxBackgroundPrinting->setVisible(true);
    cbxBackgroundPrinting->setEnabled(FBackground.Enabled);
    cbxBackgroundPrinting->setChecked(FBackground.Active);
}

void TppPrintDialog2009::UpdateCollateImage() {
    // The image is drawn in the current palette's button and base colours, so it matches the
    // themed dialog.
    imgCollate->setPixmap(QPixmap::fromImage(
        CollationBitmap(FCollation, palette().color(QPalette::Button), palette().color(QPalette::Base))));
}

const TFileDeviceType* TppPrintDialog2009::SelectedFileType() const {
    const QString Name = cbxPrintToFileTypes->currentData().toString();
    for (const TFileDeviceType& Type : RegisteredFileDeviceTypes())
        if (Type.DeviceName == Name && cbxPrintToFileTypes->currentIndex() >= 0) return &Type;
    return nullptr;
}

void TppPrintDialog2009::UpdatePrintToFile() {
    const bool Ticked = cbxPrintToFile->isChecked();
    spbPrintToFile->setEnabled(Ticked);
    cbxPrintToFileTypes->setEnabled(Ticked);
    edtPrintToFileName->setEnabled(Ticked);
    // Writes back only when the text differs, which leaves the field and its cursor alone while
    // the user is typing.
    if (edtPrintToFileName->text() != FTextFileName) edtPrintToFileName->setText(FTextFileName);
}

void TppPrintDialog2009::StoreFileName() {
    FTextFileName = edtPrintToFileName->text();
}

void TppPrintDialog2009::btnPrintToFileClick() {
    const TFileDeviceType* Type = SelectedFileType();
    const QString Name = AskSaveFileName(this, FTextFileName, Type != nullptr ? Type->Filter : QString(),
                                         Type != nullptr ? Type->DefaultExtension : QString());
    // An empty name means the file dialog was cancelled, and the earlier file name stays.
    if (Name.isEmpty()) return;
    edtPrintToFileName->setText(Name);
    StoreFileName();
    UpdatePrintToFile();
}

void TppPrintDialog2009::AddExtension() {
    const TFileDeviceType* Type = SelectedFileType();
    if (Type == nullptr) return;
    // The result is written to both the field and FTextFileName, so the name checked on OK is the
    // one shown.
    FTextFileName = AddDefaultExtension(edtPrintToFileName->text(), Type->DefaultExtension);
    edtPrintToFileName->setText(FTextFileName);
}

void TppPrintDialog2009::CopiesUpDown(bool Up) {
    // The text is compared as typed. For example, "5" goes up to 6. "abc" counts as 1, so Up gives
    // 2 and Down gives 1.
    const QString Current = edtCopies->text().trimmed();
    const int Value = CopiesValue(Current);
    if (Up && Current != QLatin1String("999")) edtCopies->setText(QString::number(std::min(Value + 1, 999)));
    if (!Up && Current != QLatin1String("1")) edtCopies->setText(QString::number(std::max(Value - 1, 1)));
}

void TppPrintDialog2009::edtCopiesExit() {
    // Normalises the text when the field loses focus. For example, " 007" becomes "7" and an empty
    // field becomes "1".
    edtCopies->setText(QString::number(CopiesValue(edtCopies->text())));
}

void TppPrintDialog2009::cbxPrintersChange() {
    FPrinterName = cbxPrinters->currentText();
    // The printer set up through Properties belonged to the previous printer, so it is dropped and
    // TakeConfiguredPrinter returns null.
    FConfiguredPrinter.reset();
    ShowPrinterInfo();
}

void TppPrintDialog2009::btnPrinterPropertiesClick() {
    auto Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Printer->setPrinterName(FPrinterName);
    QPageSetupDialog Setup(Printer.get(), this);
    // On cancel, the earlier configured printer and FPrinterChanged stay as they were.
    if (Setup.exec() != QDialog::Accepted) return;
    FConfiguredPrinter = std::move(Printer);
    ShowPrinterInfo();
    FPrinterChanged = true;
}

bool TppPrintDialog2009::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonRelease) {
        // toggle() emits toggled, which updates FCollation and the image through its handler.
        if (Watched == lblCollate) cbxCollate->toggle();
        if (Watched == lblPrintToFile && pnlPrintToFile->isVisible()) {
            // toggle() does not emit clicked, so the enabled state is refreshed here by hand.
            cbxPrintToFile->toggle();
            UpdatePrintToFile();
        }
    }
    if (Watched == edtPageRange && Event->type() == QEvent::MouseButtonPress && !FUpdating)
        rdbPages->setChecked(true);
    // The event is not consumed, so the watched control still gets its normal handling.
    return QDialog::eventFilter(Watched, Event);
}

// Each early return shows a warning and leaves the dialog open with its contents.
void TppPrintDialog2009::btnOKClick() {
    if (rdbPages->isChecked()) {
        std::vector<int> Pages = ParsePageList(edtPageRange->text());
        // Pages beyond the end of the report print nothing.
        if (FPageCount > 0) std::erase_if(Pages, [this](int Page) { return Page > FPageCount; });
        if (Pages.empty()) {
            AppMessageDlg(&FTexts, FTexts.Text(11043032), TMsgDlgType::mtWarning, TMsgDlgButtons::OK);
            return;
        }
        FPageRequest.PageList = std::move(Pages);
        FPageRequest.PageSetting = psPageList;
    } else if (rdbCurrentPage->isChecked()) {
        FPageRequest.PageSetting = psSinglePage;
    } else {
        FPageRequest.PageSetting = psAll;
    }
    const bool ToFile = FAllowPrintToFile && cbxPrintToFile->isChecked();
    if (ToFile) {
        AddExtension();
        if (FTextFileName.trimmed().isEmpty()) {
            AppMessageDlg(&FTexts, FTexts.Text(11043033), TMsgDlgType::mtWarning, TMsgDlgButtons::OK);
            return;
        }
        // What is no regular file is refused by the write with its reason, without a question first.
        if (ReplacesExistingFile(FTextFileName.toStdString())) {
            QApplication::beep();
            const std::string Question =
                FTextFileName.toStdString() + " already exists.\r\nDo you want to replace it?";
            if (AppMessageDlg(&FTexts, Question, TMsgDlgType::mtWarning, TMsgDlgButtons::YesNo) != mrYes)
                return;
        }
    }
    // The clamp turns a typed "0" into 1, and the field is updated to show the count that will be
    // used.
    FCopies = std::clamp(CopiesValue(edtCopies->text()), 1, 999);
    edtCopies->setText(QString::number(FCopies));
    const TFileDeviceType* Type = ToFile ? SelectedFileType() : nullptr;
    FPrintToFile = Type != nullptr && !Type->IsArchive;
    if (FPrintToFile) FDeviceType = Type->DeviceName;
    // Without a printer, printing is allowed only to a file.
    if (!FPrintToFile && FPrinters.empty()) {
        AppMessageDlg(&FTexts, FTexts.Text(11043008), TMsgDlgType::mtWarning, TMsgDlgButtons::OK);
        return;
    }
    accept();
}

}  // namespace zeth
