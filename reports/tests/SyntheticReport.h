// A small report of three master-detail levels built on the report layer: masters (key 1, 2 ...),
// details linked by their ParentKey to a master's Key, and proof rows linked to a detail, each
// proof row with two formula pictures and a comment. The header carries the page number and the
// page count, the footer a line and a label.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "formula/FormelExpression.h"
#include "reports/Report.h"

namespace zeth::test {

// Builds a three-level master-detail test report from three row vectors, each served through its
// own pipeline. The constructor binds every pipeline to its vector, links details to masters and
// proofs to details by Key and ParentKey, and lays out header, footer, title, three nested
// subreports and a summary memo. Fill supplies the rows; the BeforePrint hook reads the vector
// sizes only when printing starts, so rows added after construction are counted. Proof rows are
// drawn as pictures, rendering their Caption or Formula markup through FormulaToPicture and
// logging each request's device in PictureDevices.
struct SyntheticRow {
    QString Caption;
    QString Formula;
    QString Value;
    // Key identifies a master or detail row; ParentKey holds the Key of the row one level up, and
    // Fill leaves Key 0 on proof rows because nothing links below them.
    int Key = 0;
    int ParentKey = 0;
};

class SyntheticReport {
  public:
    // The pipeline callbacks read these vectors by reference, so rows pushed after construction
    // are seen without binding again.
    std::vector<SyntheticRow> Masters, Details, Proofs;
    TReport Report;
    TJITPipeline MasterPipe{QStringLiteral("Masters")};
    TJITPipeline DetailPipe{QStringLiteral("Details")};
    TJITPipeline ProofPipe{QStringLiteral("Proofs")};
    TReportMemoBox* SummaryMemo = nullptr;
    TSubReport* MasterSub = nullptr;
    std::vector<TDeviceKind> PictureDevices;  // the device of every picture request
    // Counts how many times the report ran its BeforePrint hook, so tests can check how often
    // printing was prepared.
    int BeforePrintCalls = 0;

    SyntheticReport() {
        Report.BeforePrint = [this] {
            ++BeforePrintCalls;
            // Record counts are taken here rather than in the constructor because the vectors are
            // usually filled later.
            MasterPipe.SetRecordCount(int(Masters.size()));
            DetailPipe.SetRecordCount(int(Details.size()));
            ProofPipe.SetRecordCount(int(Proofs.size()));
        };
        BindPipeline(MasterPipe, Masters);
        BindPipeline(DetailPipe, Details);
        BindPipeline(ProofPipe, Proofs);
        // A detail row belongs to the current master when its ParentKey equals that master's Key;
        // the proof pipeline links to details the same way.
        DetailPipe.SetMasterLink(&MasterPipe, QStringLiteral("Key"), QStringLiteral("ParentKey"));
        ProofPipe.SetMasterLink(&DetailPipe, QStringLiteral("Key"), QStringLiteral("ParentKey"));

        Report.Header.Height = 12.0;
        auto* Box = Report.Header.Add<TReportRegion>(QStringLiteral("HeaderBox"));
        // The grey box spans the full body width, and its height of 10 fits inside the header
        // height of 12.
        Box->Width = Report.BodyWidth();
        Box->Height = 10.0;
        Box->Brush = QColor(216, 216, 216);
        auto* Name = Box->Add<TReportLabel>(QStringLiteral("HeaderName"));
        Name->Caption = QStringLiteral("Synthetic project");
        Name->Font.Size = 8;
        Name->Left = 2.0;
        Name->Top = 3.0;
        Name->Width = 80.0;
        Name->Height = 4.0;
        auto* Number = Box->Add<TReportSystemVariable>(QStringLiteral("PageNumber"));
        Number->VarType = TSystemVariableKind::PageNumber;
        Number->Alignment = TTextAlignment::Right;
        Number->Font.Size = 8;
        // Page number (130 to 145), the word between (146 to 152) and the page count (153 to 165)
        // sit side by side on one line at the same top.
        Number->Left = 130.0;
        Number->Top = 3.0;
        Number->Width = 15.0;
        Number->Height = 4.0;
        auto* Of = Box->Add<TReportLabel>(QStringLiteral("Of"));
        Of->Caption = QStringLiteral("von");
        Of->Font.Size = 8;
        Of->Alignment = TTextAlignment::Center;
        Of->Left = 146.0;
        Of->Top = 3.0;
        Of->Width = 6.0;
        Of->Height = 4.0;
        auto* Count = Box->Add<TReportSystemVariable>(QStringLiteral("PageCount"));
        Count->VarType = TSystemVariableKind::PageCount;
        Count->Font.Size = 8;
        Count->Left = 153.0;
        Count->Top = 3.0;
        Count->Width = 12.0;
        Count->Height = 4.0;

        Report.Footer.Height = 8.0;
        auto* Rule = Report.Footer.Add<TReportLine>(QStringLiteral("FooterLine"));
        Rule->Width = Report.BodyWidth();
        Rule->Height = 1.0;
        auto* Version = Report.Footer.Add<TReportLabel>(QStringLiteral("Version"));
        Version->Caption = QStringLiteral("Footer 1.0");
        Version->Font.Size = 6;
        Version->Top = 2.0;
        Version->Width = 60.0;
        Version->Height = 3.0;

        Report.Title().Height = 10.0;
        auto* Title = Report.Title().Add<TReportLabel>(QStringLiteral("Title"));
        Title->Caption = QStringLiteral("Verification");
        Title->Font.Size = 13;
        Title->Font.Bold = true;
        Title->Width = 100.0;
        Title->Height = 6.0;

        Report.Detail().Height = 5.0;
        // The master subreport sits in the main detail band and repeats its own detail band once
        // per master record; the detail and proof subreports nest inside it the same way.
        MasterSub = Report.Detail().Add<TSubReport>(QStringLiteral("SubMaster"));
        MasterSub->Width = Report.BodyWidth();
        MasterSub->Height = 5.0;
        MasterSub->SetDataPipeline(&MasterPipe);
        MasterSub->Detail().Height = 12.0;
        auto* Designation = MasterSub->Detail().Add<TReportDBText>(QStringLiteral("MasterCaption"));
        Designation->DataPipeline = &MasterPipe;
        Designation->DataField = QStringLiteral("Caption");
        Designation->Font.Bold = true;
        Designation->Left = 2.1;
        Designation->Width = 160.0;
        Designation->Height = 5.0;

        auto* DetailSub = MasterSub->Detail().Add<TSubReport>(QStringLiteral("SubDetail"));
        // Top 6 places the detail list under the master caption, which occupies 0 to 5.
        DetailSub->Top = 6.0;
        DetailSub->Width = Report.BodyWidth();
        DetailSub->Height = 5.0;
        DetailSub->SetDataPipeline(&DetailPipe);
        DetailSub->Detail().Height = 5.0;
        auto* Description = DetailSub->Detail().Add<TReportDBText>(QStringLiteral("DetailCaption"));
        Description->DataPipeline = &DetailPipe;
        Description->DataField = QStringLiteral("Caption");
        Description->Left = 2.1;
        Description->Width = 160.0;
        Description->Height = 5.0;

        auto* ProofSub = DetailSub->Detail().Add<TSubReport>(QStringLiteral("SubProof"));
        // Top 5 puts the proofs right under the detail caption.
        ProofSub->Top = 5.0;
        ProofSub->Width = Report.BodyWidth();
        ProofSub->Height = 1.0;
        ProofSub->SetDataPipeline(&ProofPipe);
        // The band is 8.2 high while both pictures are 4.2, leaving room for the comment, which
        // may stretch when it wraps.
        ProofSub->Detail().Height = 8.2;
        auto* Symbol = ProofSub->Detail().Add<TReportDBImage>(QStringLiteral("ProofPic1"));
        Symbol->DataPipeline = &ProofPipe;
        // Pic1 is not among the five fields passed to SetFields; it is served by
        // OnGetFieldAsPicture, which renders the Caption for it.
        Symbol->DataField = QStringLiteral("Pic1");
        Symbol->Left = 2.4;
        Symbol->Width = 9.0;
        Symbol->Height = 4.2;
        auto* Formula = ProofSub->Detail().Add<TReportDBImage>(QStringLiteral("ProofPic"));
        Formula->DataPipeline = &ProofPipe;
        Formula->DataField = QStringLiteral("Pic");
        Formula->Left = 13.0;
        Formula->Width = 68.0;
        Formula->Height = 4.2;
        auto* Comment = ProofSub->Detail().Add<TReportDBText>(QStringLiteral("ProofComment"));
        Comment->DataPipeline = &ProofPipe;
        Comment->DataField = QStringLiteral("Value");
        // The comment column runs from 82.6 to 165.2, to the right of the formula picture, which
        // ends at 81.
        Comment->Left = 82.6;
        Comment->Width = 82.6;
        Comment->Height = 4.2;
        Comment->WordWrap = true;
        Comment->Stretch = true;

        Report.Summary().Height = 5.0;
        // Kept as a member so tests can read or fill the summary lines directly.
        SummaryMemo = Report.Summary().Add<TReportMemoBox>(QStringLiteral("Summary"));
        SummaryMemo->Left = 2.1;
        SummaryMemo->Width = 160.0;
        SummaryMemo->Height = 5.0;
    }

    // Masters 1..M, each with D details, each detail with P proof rows numbered through.
    void Fill(int M, int D, int P) {
        // Detail keys start at 1000 and proof numbers run on across all details. Fill(2, 2, 3)
        // gives masters 1 and 2, details 1000 and 1001 under master 1 and 1002 and 1003 under
        // master 2, and proofs 0 to 11, three per detail.
        int Detail = 1000, Proof = 0;
        for (int I = 1; I <= M; ++I) {
            Masters.push_back({QStringLiteral("Master %1").arg(I), {}, {}, I, 0});
            for (int J = 0; J < D; ++J, ++Detail) {
                Details.push_back({QStringLiteral("Detail %1").arg(Detail), {}, {}, Detail, I});
                for (int K = 0; K < P; ++K, ++Proof)
                    Proofs.push_back({QStringLiteral(R"(\#s\\{|Rd,%1})").arg(Proof),
                                      QStringLiteral(R"(= \#g\\{|M}*N\\{|Rk} = 1,5*%1 = %2 kN)")
                                          .arg(Proof)
                                          .arg(1.5 * Proof, 0, 'f', 2),
                                      QStringLiteral("Proof %1 fulfilled").arg(Proof), 0, Detail});
            }
        }
    }

  private:
    void BindPipeline(TJITPipeline& Pipe, std::vector<SyntheticRow>& Rows) {
        // The order of these names fixes the field indexes that the switch below maps to row
        // members.
        Pipe.SetFields({QStringLiteral("Caption"), QStringLiteral("Formula"), QStringLiteral("Value"),
                        QStringLiteral("Key"), QStringLiteral("ParentKey")});
        Pipe.OnGetFieldValue = [&Pipe, &Rows](const QString& Field) -> TFieldValue {
            // A record number outside the vector, such as before the first or after the last row,
            // yields an empty value.
            if (Pipe.RecNo() < 0 || Pipe.RecNo() >= int(Rows.size())) return {};
            const SyntheticRow& Row = Rows[size_t(Pipe.RecNo())];
            // A field name not in the list gives an index outside 0 to 4 and so falls to the empty
            // default.
            switch (Pipe.IndexOfField(Field)) {
                case 0:
                    return Row.Caption;
                case 1:
                    return Row.Formula;
                case 2:
                    return Row.Value;
                case 3:
                    // Key and ParentKey are handed out as 64-bit integers, the type the master
                    // links compare.
                    return int64_t(Row.Key);
                case 4:
                    return int64_t(Row.ParentKey);
                default:
                    return {};
            }
        };
        Pipe.OnGetFieldAsPicture = [this, &Pipe, &Rows](const QString& Field,
                                                        const TPictureRequest& Request) {
            // The device is logged before rendering, so each picture request leaves one entry.
            PictureDevices.push_back(Request.Device);
            const SyntheticRow& Row = Rows[size_t(Pipe.RecNo())];
            // Only Pic1 renders the Caption; any other field name renders the Formula.
            const QString& Markup = Field == QLatin1String("Pic1") ? Row.Caption : Row.Formula;
            return TReportPicture{FormulaToPicture(Markup, Request.FramePixels, Request.Font, true), {}};
        };
    }
};

}  // namespace zeth::test
