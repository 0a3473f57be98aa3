// The print preview as a user drives it: status line, keys, wheel, zoom buttons and edits, the busy
// state while the report is generated, saving as PDF and printing through the print dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "platform/MessageDialog.h"
#include "platform/tests/TestEnvironment.h"
#include "project/GetResources.h"
#include "project/Runtimeparameter.h"
#include "reports/Darv_Printersetup.h"
#include "reports/Form_PrintPreview.h"
#include "reports/ReportFileDialog.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportViewer.h"
#include "reports/tests/SyntheticReport.h"

namespace zeth {
namespace {

using test::SyntheticReport;

void Wheel(QWidget* Target, int Delta) {
    const QPointF At(Target->width() / 2.0, Target->height() / 2.0);
    QWheelEvent Event(At, Target->mapToGlobal(At), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Target, &Event);
}

void Enter(QLineEdit* Edit, const QString& Text) {
    Edit->setText(Text);
    QTest::keyClick(Edit, Qt::Key_Return);
}

void WriteFile(const QString& File, const QByteArray& Bytes) {
    QFile Out(File);
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
    Out.write(Bytes);
}

int PdfPages(const QString& File) {
    QProcess Info;
    Info.start(QStringLiteral("pdfinfo"), {File});
    Info.waitForFinished(30000);
    const QString Out = QString::fromUtf8(Info.readAllStandardOutput());
    const auto Match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Out);
    return Match.hasMatch() ? Match.captured(1).toInt() : -1;
}

class PrintPreview : public ::testing::Test {
  protected:
    void Open(int Masters, int Details, int Proofs) {
        FReport.Fill(Masters, Details, Proofs);
        FPreview.ppViewer1->SetReport(&FReport.Report);
        ASSERT_TRUE(FPreview.PrepareReport());
        FPreview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FPreview));
    }
    int Page() const { return FPreview.ppViewer1->AbsolutePageNo(); }

    std::vector<std::string> FMessages;
    TScopedMessageDialogHandler FHandler{[this](const TMessageDialogRequest& Request) {
        FMessages.push_back(Request.Text);
        return DefaultButton(Request.Buttons);
    }};
    SyntheticReport FReport;
    // The English texts of the staged installation.
    TGetResources FTexts{true, true};
    TfrmPrintPreview FPreview{FTexts};
};

TEST_F(PrintPreview, OnePageStaysOnPageOne) {
    Open(1, 1, 2);
    EXPECT_EQ(FPreview.lblStatus->text(), QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(FPreview.windowTitle(), QStringLiteral("Print preview"));
    for (const Qt::Key Key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(&FPreview, Key);
    Wheel(FPreview.ppViewer1->viewport(), -120);
    Wheel(FPreview.ppViewer1->viewport(), 120);
    for (QAction* Action : {FPreview.actFirst, FPreview.actPrev, FPreview.actNext, FPreview.actLast})
        Action->trigger();
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(FPreview.lblStatus->text(), QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(FPreview.mskPreviewPage->text(), QStringLiteral("1"));
}

TEST_F(PrintPreview, KeysEditsAndPageButtonsMoveThroughThePages) {
    Open(6, 3, 6);
    const int Count = FPreview.ppViewer1->PageCount();
    ASSERT_GE(Count, 3);
    QTest::keyClick(&FPreview, Qt::Key_PageDown);
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(FPreview.lblStatus->text(), QStringLiteral("Page 2 of %1").arg(Count));
    QTest::keyClick(&FPreview, Qt::Key_End);
    EXPECT_EQ(Page(), Count);
    QTest::keyClick(&FPreview, Qt::Key_Home);
    EXPECT_EQ(Page(), 1);
    FPreview.actLast->trigger();
    FPreview.actPrev->trigger();
    EXPECT_EQ(Page(), Count - 1);
    // Page numbers outside the report go to the nearest page; text that is none keeps the page.
    Enter(FPreview.mskPreviewPage, QStringLiteral("99"));
    EXPECT_EQ(Page(), Count);
    EXPECT_EQ(FPreview.mskPreviewPage->text(), QString::number(Count));
    Enter(FPreview.mskPreviewPage, QStringLiteral("0"));
    EXPECT_EQ(Page(), 1);
    Enter(FPreview.mskPreviewPage, QStringLiteral("2"));
    Enter(FPreview.mskPreviewPage, QString());
    EXPECT_EQ(Page(), 2);
    // The page edit passes Page Down on to the viewer.
    QTest::keyClick(FPreview.mskPreviewPage, Qt::Key_PageDown);
    EXPECT_EQ(Page(), 3);
    // The whole-page wheel turns pages.
    Wheel(FPreview.ppViewer1->viewport(), -120);
    EXPECT_EQ(Page(), 4);
    Wheel(FPreview.ppViewer1->viewport(), 120);
    EXPECT_EQ(Page(), 3);
}

TEST_F(PrintPreview, ZoomButtonsAndPercentage) {
    Open(2, 2, 2);
    EXPECT_TRUE(FPreview.actZoomWholePage->isChecked());
    FPreview.actZoom100Percent->trigger();
    EXPECT_TRUE(FPreview.actZoom100Percent->isChecked());
    EXPECT_FALSE(FPreview.actZoomWholePage->isChecked());
    EXPECT_EQ(FPreview.ppViewer1->ZoomPercentage(), 100);
    EXPECT_EQ(FPreview.mskPreviewPercentage->text().remove(QLatin1Char(' ')), QStringLiteral("100%"));
    FPreview.actZoomPageWidth->trigger();
    EXPECT_EQ(FPreview.ppViewer1->ZoomSetting(), zsPageWidth);

    // A typed percentage unchecks all three zoom buttons.
    Enter(FPreview.mskPreviewPercentage, QStringLiteral("50"));
    EXPECT_EQ(FPreview.ppViewer1->ZoomPercentage(), 50);
    for (QAction* Action : {FPreview.actZoomWholePage, FPreview.actZoomPageWidth, FPreview.actZoom100Percent})
        EXPECT_FALSE(Action->isChecked());
    // A zoom of 0 or none counts as 100.
    Enter(FPreview.mskPreviewPercentage, QStringLiteral("0"));
    EXPECT_EQ(FPreview.ppViewer1->ZoomPercentage(), 100);
    Enter(FPreview.mskPreviewPercentage, QString());
    EXPECT_EQ(FPreview.ppViewer1->ZoomPercentage(), 100);
}

TEST_F(PrintPreview, WheelScrollsInPageWidthAndStopsAtTheEnd) {
    Open(4, 3, 6);
    const int Count = FPreview.ppViewer1->PageCount();
    FPreview.actZoomPageWidth->trigger();
    QScrollBar* Bar = FPreview.ppViewer1->verticalScrollBar();
    ASSERT_GT(Bar->maximum(), 0);
    Wheel(FPreview.ppViewer1->viewport(), -120);
    EXPECT_EQ(Bar->value(), Bar->singleStep());
    EXPECT_EQ(Page(), 1);
    // At the bottom of a page the wheel goes to the top of the next one, and back up again.
    Bar->setValue(Bar->maximum());
    Wheel(FPreview.ppViewer1->viewport(), -120);
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(Bar->value(), 0);
    Wheel(FPreview.ppViewer1->viewport(), 120);
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Bar->value(), Bar->maximum());
    // At the bottom of the last page nothing more happens.
    FPreview.actLast->trigger();
    Bar->setValue(Bar->maximum());
    Wheel(FPreview.ppViewer1->viewport(), -120);
    EXPECT_EQ(Page(), Count);
    EXPECT_EQ(Bar->value(), Bar->maximum());
}

TEST_F(PrintPreview, EditsAreDisabledWhileTheReportIsGenerated) {
    std::vector<bool> EnabledWhileBusy;
    QObject::connect(FPreview.ppViewer1, &TReportViewer::PrintStateChanged, [&](bool Busy) {
        if (Busy) EnabledWhileBusy.push_back(FPreview.mskPreviewPage->isEnabled());
    });
    Open(1, 1, 1);
    ASSERT_EQ(EnabledWhileBusy, std::vector<bool>{false});
    EXPECT_TRUE(FPreview.mskPreviewPage->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintPreview, FailedGenerationShowsAMessageAndRestoresTheCursor) {
    FReport.Report.BeforePrint = [] { throw std::runtime_error("The project could not be read."); };
    FPreview.ppViewer1->SetReport(&FReport.Report);
    EXPECT_FALSE(FPreview.PrepareReport());
    ASSERT_EQ(FMessages.size(), 1u);
    EXPECT_EQ(FMessages[0], "The project could not be read.");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(FPreview.ppViewer1->Busy());
}

TEST_F(PrintPreview, SavesAsPdfUnderTheCleanedProjectName) {
    test::TempDir Dir;
    TRuntimeparameter Document;
    Document.Project().SetProjektbezeichnung("Bau/Teil: A.1");
    FPreview.SetDocument(&Document);
    Open(3, 2, 3);
    QString Offered;
    bool VisibleWhileAsked = true;
    QString Answer;
    const TSaveFileNameDialog Previous = SetSaveFileNameDialog(
        [&](QWidget*, const QString& DefaultName, const QString& Filter, const QString&) {
            Offered = DefaultName;
            VisibleWhileAsked = FPreview.isVisible();
            EXPECT_EQ(Filter, QStringLiteral("PDF (*.pdf)"));
            return Answer;
        });
    FPreview.actPDF->trigger();  // cancelled
    EXPECT_EQ(Offered, QStringLiteral("BauTeil A1"));
    EXPECT_FALSE(VisibleWhileAsked);
    EXPECT_TRUE(FPreview.isVisible());

    Answer = QDir(QString::fromStdString(Dir.dir())).filePath(QString::fromUtf8("Bericht ä"));
    FPreview.actPDF->trigger();
    EXPECT_TRUE(FPreview.isVisible());
    EXPECT_TRUE(FMessages.empty());
    EXPECT_EQ(PdfPages(Answer + QStringLiteral(".pdf")), FPreview.ppViewer1->PageCount());

    // A file that cannot be written is reported and leaves nothing behind.
    Answer = QDir(QString::fromStdString(Dir.dir())).filePath(QStringLiteral("missing/dir/x.pdf"));
    QFile Blocker(QDir(QString::fromStdString(Dir.dir())).filePath(QStringLiteral("missing")));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    FPreview.actPDF->trigger();
    ASSERT_EQ(FMessages.size(), 1u);
    EXPECT_NE(FMessages[0].find("could not be saved"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(Answer));
    EXPECT_TRUE(FPreview.isVisible());
    SetSaveFileNameDialog(Previous);
}

// A project name with a writing-direction override and longer than a file name may be: the PDF's
// proposed name leaves the override out and is cut at a character so that with ".pdf" it fills the
// 255 bytes a file name holds, and the report is written under it.
TEST_F(PrintPreview, ProposesAPdfNameTheFileSystemTakes) {
    test::TempDir Dir;
    TRuntimeparameter Document;
    std::string Name = "\u202Egpj.exe ";
    std::string Expected = "gpjexe ";
    for (int i = 0; i < 150; ++i) Name += "\u00fc";
    for (int i = 0; i < 122; ++i) Expected += "\u00fc";
    Document.Project().SetProjektbezeichnung(Name);
    FPreview.SetDocument(&Document);
    Open(3, 2, 3);
    QString Offered;
    const TSaveFileNameDialog Previous =
        SetSaveFileNameDialog([&](QWidget*, const QString& DefaultName, const QString&, const QString&) {
            Offered = DefaultName;
            return QDir(QString::fromStdString(Dir.dir())).filePath(DefaultName);
        });
    FPreview.actPDF->trigger();
    SetSaveFileNameDialog(Previous);
    EXPECT_EQ(Offered.toStdString(), Expected);
    EXPECT_TRUE(FMessages.empty());
    const QString Written = Offered + QStringLiteral(".pdf");
    EXPECT_EQ(Written.toUtf8().size(), 255);
    EXPECT_EQ(PdfPages(QDir(QString::fromStdString(Dir.dir())).filePath(Written)),
              FPreview.ppViewer1->PageCount());
}

// The report's file dialog leaves the overwrite question to whoever writes the file: Return on the
// name of an existing file gives that name at once, without a question of the dialog's own.
TEST(ReportFileDialog, ReturnOnAnExistingFileAsksNothing) {
    test::TempDir Dir;
    const QString Existing = QDir(QString::fromStdString(Dir.dir())).filePath(QStringLiteral("old.pdf"));
    WriteFile(Existing, "old");
    bool DialogAsked = false;
    QTimer::singleShot(0, [&DialogAsked, Existing] {
        auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        auto* Edit = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(Edit, nullptr);
        Edit->setText(Existing);
        // A question of the dialog's own would be the modal window while Return is handled.
        QTimer::singleShot(0, Dialog, [&DialogAsked] {
            if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                DialogAsked = true;
                Box->reject();
            }
        });
        QTest::keyClick(Edit, Qt::Key_Return);
        if (Dialog->isVisible()) Dialog->reject();
    });
    EXPECT_EQ(AskSaveFileName(nullptr, QStringLiteral("report"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")),
              Existing);
    EXPECT_FALSE(DialogAsked);
}

// Saving as PDF proposes "root" for a project named "~root", asks once, in the program's words,
// before an existing file is replaced, and never replaces what is not a regular file: a FIFO, or
// a link to one, is refused at once with a message naming it and saying why, and stays.
TEST_F(PrintPreview, AsksOnceBeforeReplacingAPdfAndRefusesAFifo) {
    test::TempDir Dir;
    TRuntimeparameter Document;
    Document.Project().SetProjektbezeichnung("~root");
    FPreview.SetDocument(&Document);
    Open(1, 1, 2);
    const QDir Folder(QString::fromStdString(Dir.dir()));
    WriteFile(Folder.filePath(QStringLiteral("old.pdf")), "old");
    ASSERT_EQ(::mkfifo(Folder.filePath(QStringLiteral("pipe.pdf")).toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("pipe.pdf"), Folder.filePath(QStringLiteral("link.pdf"))));
    QString Offered;
    QString Answer;
    // Put back however the test ends: the installed answer refers to the two names above.
    const struct Restore {
        TSaveFileNameDialog Previous;
        ~Restore() { SetSaveFileNameDialog(Previous); }
    } Installed{SetSaveFileNameDialog([&](QWidget*, const QString& DefaultName, const QString&, const QString&) {
        Offered = DefaultName;
        return Answer;
    })};
    struct Case {
        const char* Chosen;
        int32_t Reply;
        bool Asked;
        bool Written;
    };
    const Case Cases[] = {
        {"old.pdf", mrAbort, true, false},
        {"old.pdf", mrYes, true, true},
        {"pipe.pdf", mrYes, false, false},
        {"link.pdf", mrYes, false, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Chosen) + (C.Reply == mrYes ? ", yes" : ", abort"));
        std::vector<TMessageDialogRequest> Shown;
        TScopedMessageDialogHandler Reply([&](const TMessageDialogRequest& Request) {
            Shown.push_back(Request);
            return C.Reply;
        });
        Answer = Folder.filePath(QString::fromLatin1(C.Chosen));
        FPreview.actPDF->trigger();
        EXPECT_EQ(Offered, QStringLiteral("root"));
        EXPECT_TRUE(FPreview.isVisible());
        ASSERT_EQ(Shown.size(), 1u);
        if (C.Asked) {
            EXPECT_EQ(Shown[0].Text, "Do you wish to overwrite the existing file?");
            EXPECT_EQ(Shown[0].Buttons, TMsgDlgButtons::YesAbort);
            EXPECT_EQ(PdfPages(Answer) > 0, C.Written);
            continue;
        }
        EXPECT_EQ(Shown[0].Type, TMsgDlgType::mtError);
        EXPECT_NE(Shown[0].Text.find("could not be saved"), std::string::npos) << Shown[0].Text;
        EXPECT_NE(Shown[0].Text.find(Answer.toStdString()), std::string::npos) << Shown[0].Text;
        EXPECT_NE(Shown[0].Text.find("It is not a regular file."), std::string::npos) << Shown[0].Text;
    }
    struct stat Info {};
    ASSERT_EQ(::lstat(Folder.filePath(QStringLiteral("pipe.pdf")).toLocal8Bit().constData(), &Info), 0);
    EXPECT_TRUE(S_ISFIFO(Info.st_mode));
    EXPECT_EQ(QFileInfo(Folder.filePath(QStringLiteral("link.pdf"))).symLinkTarget(),
              Folder.filePath(QStringLiteral("pipe.pdf")));
    EXPECT_EQ(Folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{QStringLiteral("link.pdf"), QStringLiteral("old.pdf"), QStringLiteral("pipe.pdf")}));
}

// Prints through the print dialog, as the user does: pages "2-3" to a printer that writes a PDF.
class PreviewPrinting : public PrintPreview {
  protected:
    void SetUp() override {
        FPreviousList = SetPrinterListSource([] {
            return std::vector<TPrinterEntry>{
                {QStringLiteral("Office"), true, false, QStringLiteral("Laser"), {}}};
        });
        FPreviousFactory = SetPrinterFactory([this](const QString& Name) {
            FPrinterNames << Name;
            auto Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            Printer->setOutputFormat(QPrinter::PdfFormat);
            Printer->setOutputFileName(FFile);
            return Printer;
        });
    }
    void TearDown() override {
        SetPrinterListSource(FPreviousList);
        SetPrinterFactory(FPreviousFactory);
    }
    // Answers the print dialog the next print shows.
    void WhenDialogShows(std::function<void(TppPrintDialog2009&)> Fill) {
        QTimer::singleShot(0, [Fill] {
            auto* Dialog = qobject_cast<TppPrintDialog2009*>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            Fill(*Dialog);
            QTest::mouseClick(Dialog->btnOK, Qt::LeftButton);
        });
    }

    test::TempDir FDir;
    QString FFile = QDir(QString::fromStdString(FDir.dir())).filePath(QStringLiteral("printer.pdf"));
    QStringList FPrinterNames;
    TPrinterListSource FPreviousList;
    TPrinterFactory FPreviousFactory;
};

TEST_F(PreviewPrinting, PrintsTheListedPagesOnTheChosenPrinter) {
    Open(6, 3, 6);
    ASSERT_GE(FPreview.ppViewer1->PageCount(), 3);
    WhenDialogShows([](TppPrintDialog2009& Dialog) {
        EXPECT_FALSE(Dialog.pnlPrintToFile->isVisible());
        QTest::mouseClick(Dialog.rdbPages, Qt::LeftButton, {}, QPoint(5, Dialog.rdbPages->height() / 2));
        QTest::keyClicks(Dialog.edtPageRange, QStringLiteral("2-3"));
    });
    FPreview.actPrint->trigger();
    EXPECT_TRUE(FMessages.empty());
    EXPECT_EQ(FPrinterNames, QStringList{QStringLiteral("Office")});
    EXPECT_EQ(PdfPages(FFile), 2);
    EXPECT_EQ(FReport.BeforePrintCalls, 2);
    EXPECT_EQ(FReport.Report.DeviceType(), TDeviceKind::Printer);
}

TEST_F(PreviewPrinting, PrintsInTheBackgroundWhileThePreviewStaysUsable) {
    Open(2, 2, 3);
    WhenDialogShows([](TppPrintDialog2009& Dialog) {
        Dialog.cbxBackgroundPrinting->click();
        Dialog.edtCopies->setText(QStringLiteral("2"));
    });
    FPreview.actPrint->trigger();
    EXPECT_FALSE(FPreview.ppViewer1->Busy());
    EXPECT_TRUE(FPreview.mskPreviewPage->isEnabled());
    FPreview.ppViewer1->WaitForPrintJobs();
    QTest::qWait(50);
    EXPECT_EQ(PdfPages(FFile), 2 * FPreview.ppViewer1->PageCount());
    EXPECT_TRUE(FPreview.ppViewer1->BackgroundPrinting);
}

// Printing to a file whose name is a FIFO asks no replace question: the print is refused with a
// message that names the file and says it is not a regular file, and the FIFO stays.
TEST_F(PreviewPrinting, PrintingToAFifoIsRefusedWithoutAQuestion) {
    FReport.Report.AllowPrintToFile = true;
    Open(2, 2, 3);
    const QString Fifo = QDir(QString::fromStdString(FDir.dir())).filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(Fifo.toLocal8Bit().constData(), 0600), 0);
    WhenDialogShows([Fifo](TppPrintDialog2009& Dialog) {
        Dialog.cbxPrintToFile->click();
        Dialog.edtPrintToFileName->setText(Fifo);
    });
    FPreview.actPrint->trigger();
    ASSERT_EQ(FMessages.size(), 1u);
    EXPECT_NE(FMessages[0].find("could not be saved"), std::string::npos) << FMessages[0];
    EXPECT_NE(FMessages[0].find(Fifo.toStdString()), std::string::npos) << FMessages[0];
    EXPECT_NE(FMessages[0].find("It is not a regular file."), std::string::npos) << FMessages[0];
    struct stat Info {};
    ASSERT_EQ(::lstat(Fifo.toLocal8Bit().constData(), &Info), 0);
    EXPECT_TRUE(S_ISFIFO(Info.st_mode));
    EXPECT_TRUE(FPrinterNames.isEmpty());
}

}  // namespace
}  // namespace zeth
