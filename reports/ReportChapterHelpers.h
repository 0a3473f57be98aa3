// Small pieces every chapter builder of the report uses: the project's parts and the writers of
// plain table lines and of group rows. Texts come from the report context.
#pragma once

#include <cstdint>
#include <string>

#include "project/Runtimeparameter.h"
#include "reports/ReportChapters.h"

namespace zeth {

class TBekleidung;
class TSchiene;

namespace report {

// The project's cladding (item 0) and first rail; a part without values when the list is empty,
// so every value reads as 0.
const TBekleidung& ProjectCladding(const TRuntimeparameter& Doc);
const TSchiene& ProjectRail(const TRuntimeparameter& Doc);

// A line of an input table: caption, formula text, value; Note empty, keys 0.
inline void AddLine(TJITPipe& Pipe, std::string Caption, std::string Formula, std::string Value) {
    AddPipeRecord(Pipe.Rows, std::move(Caption), std::move(Formula), std::move(Value), "", 0, 0);
}

// A group (master) or block (detail) row of a result chapter.
inline void AddHeadingRow(TJITPipe& Pipe, std::string Caption, int32_t Key, int32_t ParentKey = 0) {
    AddPipeRecord(Pipe.Rows, std::move(Caption), "", "", "", Key, ParentKey);
}

// The section force Index of a case; a record without values (every force 0) when the case holds
// fewer records.
const TSchnittkraftparameter& SectionForce(const TLastfallParameter& Case, int32_t Index);

// What a result chapter writes: the three levels of its rows (groups, blocks, proof rows), the
// memos and what it shows; and the document and context it reads.
class TResultChapterRows {
  public:
    TResultChapterRows(const TRuntimeparameter& Document, const TReportContext& ReportContext,
                       TReportContent& Content, TJITPipe TReportPipes::*MasterRows,
                       TJITPipe TReportPipes::*DetailRows, TJITPipe TReportPipes::*ProofRows)
        : Doc(Document),
          Context(ReportContext),
          Masters(Content.Pipes.*MasterRows),
          Details(Content.Pipes.*DetailRows),
          Proofs(Content.Pipes.*ProofRows),
          Memos(Content.Memos),
          Visible(Content.Visible) {}

  protected:
    // Empties the three levels; publishes their record counts.
    void ClearRows() {
        for (TJITPipe* Pipe : {&Masters, &Details, &Proofs}) Pipe->Clear();
    }
    void PublishRows() {
        for (TJITPipe* Pipe : {&Masters, &Details, &Proofs}) Pipe->Publish();
    }

    const TRuntimeparameter& Doc;
    const TReportContext& Context;
    TJITPipe& Masters;
    TJITPipe& Details;
    TJITPipe& Proofs;
    TReportMemos& Memos;
    TReportVisibility& Visible;
};

// Format(text 2064 + Annex, [Approval]): "according to <approval>, Annex <n>".
std::string AnnexReference(const TReportContext& Context, const std::string& Annex, int32_t ApprovalTextId);

// The load case's position text (with its combination) in the context's texts.
std::string PositionText(const TReportContext& Context, const TLastfallParameter& Case);

// Adds to a chapter memo the heading of a faulty case, each of its messages on a line of its own
// and an empty line.
void AddCaseMessages(TMemoLines& Memo, const std::string& Heading, const TLastfallParameter& Case);

// Writes a chapter's verdict: an empty line in the report summary when it has lines already, then
// Failed or Passed into both the chapter memo and the summary; without any checked case the
// chapter memo shows only NoCalculation, which the summary gets too. The chapter memo ends with an
// empty line.
void AddVerdict(const TReportContext& Context, TReportMemos& Memos, TMemoLines& ChapterMemo, bool Failed,
                bool AnyCase, int32_t FailedText, int32_t PassedText, int32_t NoCalculationText);

}  // namespace report
}  // namespace zeth
