// The print dialog driven as a user does: printers from a replaced printer list, page ranges and
// their messages, copies, collation pictures and printing to a file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "platform/MessageDialog.h"
#include "platform/tests/TestEnvironment.h"
#include "project/GetResources.h"
#include "reports/Darv_Printersetup.h"
#include "reports/ReportFileDialog.h"
#include "reports/ReportIcons.h"

namespace zeth {
namespace {

// Fixture for driving one print dialog per test. The printer list source is swapped for a lambda
// that returns FPrinters when it is called, so a test that assigns FPrinters before Show() decides
// which printers the dialog lists. By default the list is empty, which is the no-printers case.
// Every message box is caught by FHandler and recorded.
class PrintDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetPrinterListSource hands back the source it replaces. TearDown puts that source back
        // so later tests see the original list again.
        FPrevious = SetPrinterListSource([this] { return FPrinters; });
    }
    void TearDown() override { SetPrinterListSource(FPrevious); }

    // Shows the dialog (which fills its controls) without running its own event loop.
    void Show() {
        FDialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FDialog));
    }
    void ClickOK() { QTest::mouseClick(FDialog.btnOK, Qt::LeftButton); }

    std::vector<TPrinterEntry> FPrinters;
    TPrinterListSource FPrevious;
    // Each message request is kept in order, so tests can check both how many messages appeared
    // and their text, type and buttons.
    std::vector<TMessageDialogRequest> FMessages;
    // This is the reply every message box gets. Tests switch it to mrNo or mrYes before clicking
    // OK to steer the overwrite question.
    int32_t FAnswer = mrOk;
    TScopedMessageDialogHandler FHandler{[this](const TMessageDialogRequest& Request) {
        FMessages.push_back(Request);
        return FAnswer;
    }};
    // The English texts of the staged installation.
    TGetResources FTexts{true, true};
    // Members are built in declaration order, so FTexts already exists when the dialog takes it in
    // its constructor. Moving this line above FTexts would hand the dialog an unconstructed
    // object.
    TppPrintDialog2009 FDialog{FTexts};
};

TEST_F(PrintDialog, WithoutPrintersSaysSoAndDoesNotPrint) {
    Show();
    EXPECT_FALSE(FDialog.cbxPrinters->isVisible());
    EXPECT_FALSE(FDialog.btnPrinterProperties->isVisible());
    EXPECT_TRUE(FDialog.lblNoPrintersInstalled->isVisible());
    EXPECT_EQ(FDialog.lblNoPrintersInstalled->text(),
              QStringLiteral("There are no printers connected to your computer."));
    // With no printers, OK gives a warning instead of closing: the dialog stays visible and
    // result() keeps its initial 0.
    ClickOK();
    ASSERT_EQ(FMessages.size(), 1u);
    EXPECT_EQ(FMessages[0].Text, "There are no printers connected to your computer.");
    EXPECT_EQ(FMessages[0].Type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(FDialog.isVisible());
    EXPECT_EQ(FDialog.result(), 0);
}

TEST_F(PrintDialog, ListsPrintersSortedWithTheDefaultSelected) {
    // The entry fields, as the assertions read them, are name, default flag, network flag, type
    // and location. Alpha is the default, so it is selected. Zeta carries the network flag, sorts
    // to index 2 and gets item data 1.
    FPrinters = {
        {QStringLiteral("Zeta"), false, true, QStringLiteral("Plotter XL"), QStringLiteral("Floor 2")},
        {QStringLiteral("Alpha"), true, false, QStringLiteral("Laser 5"), QStringLiteral("Office")},
        {QStringLiteral("Mid"), false, false, {}, {}}};
    Show();
    ASSERT_EQ(FDialog.cbxPrinters->count(), 3);
    EXPECT_EQ(FDialog.cbxPrinters->itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(FDialog.cbxPrinters->itemText(2), QStringLiteral("Zeta"));
    EXPECT_EQ(FDialog.cbxPrinters->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(FDialog.cbxPrinters->itemData(2).toInt(), 1) << "network printer";
    EXPECT_EQ(FDialog.cbxPrinters->itemData(0).toInt(), 0);
    EXPECT_EQ(FDialog.lblPrinterTypeDesc->text(), QStringLiteral("Laser 5"));
    EXPECT_EQ(FDialog.lblPrinterWhereDesc->text(), QStringLiteral("Office"));
    // Changing the selection refreshes the type and location labels, so the location now reads
    // Zeta's "Floor 2".
    FDialog.cbxPrinters->setCurrentIndex(2);
    EXPECT_EQ(FDialog.PrinterName(), QStringLiteral("Zeta"));
    EXPECT_EQ(FDialog.lblPrinterWhereDesc->text(), QStringLiteral("Floor 2"));
    EXPECT_FALSE(FDialog.lblNoPrintersInstalled->isVisible());
    // Captions come from the text module; no file types without print-to-file.
    EXPECT_EQ(FDialog.windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(FDialog.rdbPages->text(), QStringLiteral("Pa&ges"));
    EXPECT_FALSE(FDialog.pnlPrintToFile->isVisible());
    ClickOK();
    EXPECT_EQ(FDialog.result(), int(QDialog::Accepted));
    // The page controls were left alone, so the request is psAll.
    EXPECT_EQ(FDialog.PageRequest().PageSetting, psAll);
}

TEST_F(PrintDialog, UnknownSetupPrinterFallsBackToTheFirst) {
    FPrinters = {{QStringLiteral("B"), false, false, {}, {}}, {QStringLiteral("A"), false, false, {}, {}}};
    // "Gone" is not among the listed printers. The dialog falls back to the first entry after
    // sorting, which is "A" even though it is listed second.
    FDialog.SetPrinterName(QStringLiteral("Gone"));
    Show();
    EXPECT_EQ(FDialog.cbxPrinters->currentText(), QStringLiteral("A"));
}

TEST_F(PrintDialog, ShowsThePageRequest) {
    struct Case {
        TPageSetting Setting;
        std::vector<int> Pages;
        const char* Text;
        QRadioButton* TppPrintDialog2009::*Button;
    };
    const Case Cases[] = {
        {psPageRange, {5, 12}, "5-12", &TppPrintDialog2009::rdbPages},
        {psPageList, {1, 3, 5}, "1,3,5", &TppPrintDialog2009::rdbPages},
        {psSinglePage, {}, "", &TppPrintDialog2009::rdbCurrentPage},
        {psLastPage, {}, "", &TppPrintDialog2009::rdbAll},
    };
    for (const Case& C : Cases) {
        // Each case gets a fresh dialog, so a button checked in an earlier case cannot carry over.
        TppPrintDialog2009 Dialog(FTexts);
        TPageRequest Request;
        Request.PageSetting = C.Setting;
        Request.PageList = C.Pages;
        Request.PageRange = prEvenPages;
        Dialog.SetPageRequest(Request);
        Dialog.Activate();
        EXPECT_EQ(Dialog.edtPageRange->text(), QString::fromLatin1(C.Text));
        EXPECT_TRUE((Dialog.*C.Button)->isChecked()) << C.Text;
        EXPECT_EQ(Dialog.cbxPrintWhat->currentIndex(), 2);
    }
}

TEST_F(PrintDialog, PageListsAndTheirMessage) {
    FPrinters = {{QStringLiteral("P"), true, false, {}, {}}};
    // With 11 pages, any page above 11 is dropped from what the user types.
    FDialog.SetPageCount(11);
    Show();
    QTest::mouseClick(FDialog.edtPageRange, Qt::LeftButton);
    EXPECT_TRUE(FDialog.rdbPages->isChecked()) << "clicking into the page field ticks Pages";
    ClickOK();
    ASSERT_EQ(FMessages.size(), 1u);
    EXPECT_EQ(FMessages[0].Text, "No pages entered.");
    EXPECT_TRUE(FDialog.isVisible());
    // Pages past the end print nothing: a list of only such pages is no list.
    QTest::keyClicks(FDialog.edtPageRange, QStringLiteral("40-50"));
    ClickOK();
    EXPECT_EQ(FMessages.size(), 2u);
    FDialog.edtPageRange->clear();
    // The reversed range 12-10 becomes 10 to 12, and 12 is dropped because it is past the end. The
    // list keeps the order it was entered in, giving {10, 11, 3}.
    QTest::keyClicks(FDialog.edtPageRange, QStringLiteral("12-10,3"));
    FDialog.cbxPrintWhat->setCurrentIndex(1);
    ClickOK();
    // The count is still 2, so this OK showed no message and was accepted.
    EXPECT_EQ(FMessages.size(), 2u);
    EXPECT_EQ(FDialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(FDialog.PageRequest().PageSetting, psPageList);
    EXPECT_EQ(FDialog.PageRequest().PageList, (std::vector<int>{10, 11, 3}));
    EXPECT_EQ(FDialog.PageRequest().PageRange, prOddPages);
}

TEST_F(PrintDialog, CopiesStayBetweenOneAnd999) {
    FPrinters = {{QStringLiteral("P"), true, false, {}, {}}};
    Show();
    FDialog.edtCopies->setText(QStringLiteral("999"));
    // At 999 the up button leaves the count alone, and at 1 the down button does the same.
    QTest::mouseClick(FDialog.btnCopiesUp, Qt::LeftButton);
    EXPECT_EQ(FDialog.edtCopies->text(), QStringLiteral("999"));
    QTest::mouseClick(FDialog.btnCopiesDown, Qt::LeftButton);
    EXPECT_EQ(FDialog.edtCopies->text(), QStringLiteral("998"));
    FDialog.edtCopies->setText(QStringLiteral("1"));
    QTest::mouseClick(FDialog.btnCopiesDown, Qt::LeftButton);
    EXPECT_EQ(FDialog.edtCopies->text(), QStringLiteral("1"));
    QTest::mouseClick(FDialog.btnCopiesUp, Qt::LeftButton);
    EXPECT_EQ(FDialog.edtCopies->text(), QStringLiteral("2"));
    // No number: the copies count as one, also at OK.
    FDialog.edtCopies->clear();
    // An empty copies field counts as one and does not block OK.
    ClickOK();
    EXPECT_EQ(FDialog.Copies(), 1);
    EXPECT_EQ(FDialog.result(), int(QDialog::Accepted));
}

TEST_F(PrintDialog, CollationLabelTogglesAndSwapsThePicture) {
    FPrinters = {{QStringLiteral("P"), true, false, {}, {}}};
    // Collation is set before Show, so the dialog starts unchecked with the uncollated picture.
    FDialog.SetCollation(false);
    Show();
    EXPECT_FALSE(FDialog.cbxCollate->isChecked());
    // The picture is kept as an image so it can be compared after the label click.
    const QImage Uncollated = FDialog.imgCollate->pixmap().toImage();
    QTest::mouseClick(FDialog.lblCollate, Qt::LeftButton);
    EXPECT_TRUE(FDialog.cbxCollate->isChecked());
    EXPECT_TRUE(FDialog.Collation());
    EXPECT_NE(FDialog.imgCollate->pixmap().toImage(), Uncollated);
}

TEST(CollationPictures, PagesSitWhereTheyShould) {
    // Face is the background colour and Window is the inside of each page; outlines are black. The
    // pixel checks tell all three apart.
    const QColor Face(236, 233, 216), Window(Qt::white);
    const QImage Collated = CollationBitmap(true, Face, Window);
    // Both pictures are 102 by 53, so the corner pixel checks stay inside the image.
    ASSERT_EQ(Collated.size(), QSize(102, 53));
    struct Pixel {
        int X, Y;
        QColor Color;
    };
    // Back page of the first stack from (18, 0) to (38, 25); front page from (4, 26) to (24, 51).
    const Pixel CollatedPixels[] = {{18, 0, Qt::black}, {37, 0, Qt::black}, {37, 12, Qt::black},
                                    {30, 3, Window},    {38, 5, Face},      {4, 50, Qt::black},
                                    {10, 48, Window},   {0, 0, Face},       {75, 0, Qt::black}};
    for (const Pixel& P : CollatedPixels)
        EXPECT_EQ(Collated.pixelColor(P.X, P.Y), P.Color) << P.X << "," << P.Y;
    const QImage Uncollated = CollationBitmap(false, Face, Window);
    // Stack 2 (a = 36): back page (44, 7)-(64, 32), front page (37, 20)-(57, 45).
    const Pixel UncollatedPixels[] = {{44, 7, Qt::black},  {63, 31, Qt::black}, {62, 9, Window},
                                      {37, 20, Qt::black}, {56, 44, Qt::black}, {40, 42, Window},
                                      {36, 20, Face},      {101, 52, Face}};
    for (const Pixel& P : UncollatedPixels)
        EXPECT_EQ(Uncollated.pixelColor(P.X, P.Y), P.Color) << P.X << "," << P.Y;
}

TEST_F(PrintDialog, PrintsToAFileAfterAskingBeforeReplacingIt) {
    test::TempDir Dir;
    // An empty report.pdf is created up front so that the typed name collides with an existing
    // file.
    const QString Existing = QDir(QString::fromStdString(Dir.dir())).filePath(QStringLiteral("report.pdf"));
    QFile File(Existing);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.close();
    // Print-to-file is allowed before Show; without this the panel stays hidden, as the earlier
    // test checks.
    FDialog.SetAllowPrintToFile(true);
    Show();
    EXPECT_TRUE(FDialog.pnlPrintToFile->isVisible());
    ASSERT_EQ(FDialog.cbxPrintToFileTypes->count(), 1);
    EXPECT_EQ(FDialog.cbxPrintToFileTypes->currentText(), QStringLiteral("PDF file"));
    FDialog.cbxPrintToFile->click();
    EXPECT_TRUE(FDialog.edtPrintToFileName->isEnabled());

    // Without a name the dialog asks for one.
    ClickOK();
    ASSERT_EQ(FMessages.size(), 1u);
    EXPECT_EQ(FMessages[0].Text, "Please specify file name before continuing.");

    // "report" becomes "report.pdf", which exists: No keeps the dialog open, Yes prints.
    QTest::keyClicks(FDialog.edtPrintToFileName, Existing.chopped(4));
    FAnswer = mrNo;
    ClickOK();
    ASSERT_EQ(FMessages.size(), 2u);
    // The question puts "\r\n" between the sentences and starts with the full path.
    EXPECT_EQ(FMessages[1].Text, Existing.toStdString() + " already exists.\r\nDo you want to replace it?");
    EXPECT_EQ(FMessages[1].Buttons, TMsgDlgButtons::YesNo);
    EXPECT_EQ(FDialog.edtPrintToFileName->text(), Existing);
    EXPECT_TRUE(FDialog.isVisible());
    FAnswer = mrYes;
    ClickOK();
    EXPECT_EQ(FDialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(FDialog.PrintToFile());
    EXPECT_EQ(FDialog.TextFileName(), Existing);
    EXPECT_EQ(FDialog.DeviceType(), QStringLiteral("PDF"));
}

TEST_F(PrintDialog, FileButtonAsksForTheName) {
    FDialog.SetAllowPrintToFile(true);
    Show();
    FDialog.cbxPrintToFile->click();
    const TSaveFileNameDialog Previous =
        SetSaveFileNameDialog([](QWidget*, const QString&, const QString& Filter, const QString& Extension) {
            EXPECT_EQ(Filter, QStringLiteral("PDF (*.pdf)"));
            EXPECT_EQ(Extension, QStringLiteral("pdf"));
            // The chosen name has no extension, so the dialog adds "pdf" to it.
            return QStringLiteral("/tmp/chosen");
        });
    QTest::mouseClick(FDialog.spbPrintToFile, Qt::LeftButton);
    EXPECT_EQ(FDialog.edtPrintToFileName->text(), QStringLiteral("/tmp/chosen.pdf"));
    EXPECT_EQ(FDialog.TextFileName(), QStringLiteral("/tmp/chosen.pdf"));
    SetSaveFileNameDialog(Previous);
    // A trailing dot gets only "pdf" added, not a second dot.
    EXPECT_EQ(AddDefaultExtension(QStringLiteral("report."), QStringLiteral("pdf")),
              QStringLiteral("report.pdf"));
    // The dot in the directory "a.v2" does not count as an extension.
    EXPECT_EQ(AddDefaultExtension(QStringLiteral("a.v2/report"), QStringLiteral("pdf")),
              QStringLiteral("a.v2/report.pdf"));
    // An extension that differs from "pdf" only in case is kept as typed.
    EXPECT_EQ(AddDefaultExtension(QStringLiteral("report.PDF"), QStringLiteral("pdf")),
              QStringLiteral("report.PDF"));
}

TEST_F(PrintDialog, WithoutPrintToFileTheDialogIsShorter) {
    TppPrintDialog2009 WithFile(FTexts);
    WithFile.SetAllowPrintToFile(true);
    // Both dialogs are activated the same way, so their heights differ only by the print-to-file
    // panel, which accounts for 95 pixels.
    WithFile.Activate();
    FDialog.Activate();
    EXPECT_EQ(WithFile.height() - FDialog.height(), 95);
}

}  // namespace
}  // namespace zeth
