/*
 * Helpers shared by the chapter builders. They read the project's first cladding and first rail,
 * look up section forces with a bounds check, and format annex references and position texts
 * through the context's texts. They also write a faulty case's messages and a chapter's verdict
 * into the memos. Wherever a lookup finds nothing, a static empty part stands in, so callers
 * always get a valid reference.
 */
#include "reports/ReportChapterHelpers.h"

#include "project/PartCatalogs.h"

namespace zeth::report {

namespace {

// Each TPart has its own function-local static default-constructed part, so the returned reference
// stays valid after the call. A null item 0 also falls back to it.
template <class TPart, class TList>
const TPart& FirstOrEmpty(const TList& List) {
    static const TPart Empty;
    const TPart* Part = List.GetCount() > 0 ? List.GetItem(0) : nullptr;
    return Part != nullptr ? *Part : Empty;
}

}  // namespace

const TBekleidung& ProjectCladding(const TRuntimeparameter& Doc) {
    return FirstOrEmpty<TBekleidung>(Doc.Bemessung().GetBekleidunglist());
}

const TSchiene& ProjectRail(const TRuntimeparameter& Doc) {
    return FirstOrEmpty<TSchiene>(Doc.Bemessung().GetSchienenlist());
}

const TSchnittkraftparameter& SectionForce(const TLastfallParameter& Case, int32_t Index) {
    // One shared empty record answers every index outside 0..count-1, including negative ones.
    static const TSchnittkraftparameter Empty(nullptr);
    return Index >= 0 && Index < Case.GetSchnittkraftCount() ? Case.GetSchnittkraft(Index) : Empty;
}

std::string AnnexReference(const TReportContext& Context, const std::string& Annex, int32_t ApprovalTextId) {
    // Text 2064 followed by Annex forms the format pattern, and the approval text fills its
    // placeholder.
    return Format(Context.Text(2064) + Annex, {Context.Text(ApprovalTextId)});
}

std::string PositionText(const TReportContext& Context, const TLastfallParameter& Case) {
    return Case.GetPositionText([&Context](int32_t Id) { return Context.Text(Id); });
}

void AddCaseMessages(TMemoLines& Memo, const std::string& Heading, const TLastfallParameter& Case) {
    Memo.Add(Heading);
    for (const std::string& Message : Case.GetMessageList()) Memo.Add(Message);
    Memo.Add("");
}

void AddVerdict(const TReportContext& Context, TReportMemos& Memos, TMemoLines& ChapterMemo, bool Failed,
                bool AnyCase, int32_t FailedText, int32_t PassedText, int32_t NoCalculationText) {
    TMemoLines& Summary = Memos.ppMemoErgZusammenfassung;
    // The separating blank line goes in only after an earlier verdict, so the summary never starts
    // empty.
    if (Summary.HasLines()) Summary.Add("");
    if (Failed || AnyCase) {
        // Failed takes priority: it prints FailedText even when AnyCase is false.
        const std::string Verdict = Context.Text(Failed ? FailedText : PassedText);
        ChapterMemo.Add(Verdict);
        Summary.Add(Verdict);
    } else {
        // SetText replaces everything the chapter memo held so far, while the summary only gets
        // the line appended.
        ChapterMemo.SetText(Context.Text(NoCalculationText));
        Summary.Add(Context.Text(NoCalculationText));
    }
    ChapterMemo.Add("");
}

}  // namespace zeth::report
