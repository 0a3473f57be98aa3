/*
 * Builds the results tree from the document's four load-case lists, reorders it by a column and
 * keeps its radio buttons. BuildErgebnisTree adds one heading per non-empty list: the cladding,
 * undercut and rail lists go through AddPartSection, the facade plug list through AddPlugSection,
 * and SetCaseOutcome folds each case row's outcome into its group row. Sorting reorders only the
 * direct children of each heading, so group rows carry their case, message and partial-check rows
 * along. The selected anchor ids are read back by a depth-first walk that stops at the first
 * checked radio row holding the requested id.
 */
#include "pages/ErgebnisRows.h"

#include <algorithm>
#include <limits>

#include "platform/Format.h"
#include "project/DuebelCatalogs.h"
#include "project/Lastfall.h"
#include "project/PartCatalogs.h"
#include "project/Runtimeparameter.h"

namespace zeth {

namespace {

// Text ids of the headings, the fastening points and the partial checks.
constexpr int32_t TextHeadingCladding = 2075;
constexpr int32_t TextHeadingUndercut = 8001;
constexpr int32_t TextHeadingRails = 19031;
constexpr int32_t TextHeadingPlugs = 6001;
constexpr int32_t TextFasteningPoint = 2044;

// Utilisations at or below this are not worth a partial-check row.
constexpr double PartialCheckThreshold = 0.001;
// Utilisations are percentages, and a case or group is admissible up to and including this value:
// 100.0 passes, 100.01 fails.
constexpr double AdmissibleLimit = 100;

// Pairs a heading text id with the case getter, called through a member-function pointer; the
// table order is the order of the partial-check rows under a case, and sorting never changes it
// because only heading children are sorted.
struct TPartialCheck {
    int32_t TextId;
    double (TLastfallParameter::*Get)() const;
};
constexpr TPartialCheck PartialChecks[] = {
    {5035, &TLastfallParameter::GetUtilTension},
    {5036, &TLastfallParameter::GetUtilPullout},
    {5037, &TLastfallParameter::GetUtilPryout},
    {5038, &TLastfallParameter::GetUtilShear},
    {5038, &TLastfallParameter::GetUtilShearLeverArm},
    {5039, &TLastfallParameter::GetUtilEdge},
    {5040, &TLastfallParameter::GetUtilMultipleAnchoring},
    {5045, &TLastfallParameter::GetUtilInteraction},
};

// Works for any list with GetCount and a GetItem that returns a pointer; an empty list gives an
// empty name, so that section's group rows show nothing in column 0.
template <class TList>
std::string FirstPartName(const TList& List) {
    return List.GetCount() > 0 ? List.GetItem(0)->GetName() : std::string();
}

// Headings get the heading sentinel so CellText leaves their utilisation column empty; Admissible
// keeps its default true.
TErgebnisRow& AddHeading(TErgebnisRow& Root, const std::string& Name) {
    TErgebnisRow& Heading = Root.Add(TErgebnisRowKind::Heading, Name);
    Heading.Utilisation = UtilisationHeading;
    return Heading;
}

// Marks Row as not calculable and lists the case's messages under it.
void AddFailure(TErgebnisRow& Row, const TLastfallParameter& Case) {
    // The case row and each message row get the not-calculable sentinel, so column 3 shows "-" and
    // a utilisation sort puts them past every number; message rows have an empty name, so column 0
    // shows their Message.
    Row.Utilisation = UtilisationNotCalculable;
    Row.Admissible = false;
    for (const std::string& Text : Case.GetMessageList()) {
        TErgebnisRow& Message = Row.Add(TErgebnisRowKind::Message, std::string());
        Message.Message = Text;
        Message.Utilisation = UtilisationNotCalculable;
        Message.Admissible = false;
    }
}

// Fills a case row from its case and carries the outcome up to its group row.
void SetCaseOutcome(TErgebnisRow& CaseRow, TErgebnisRow& GroupRow, const TLastfallParameter& Case) {
    // A failed case marks the group as not calculable for good, because the max below is skipped
    // once the sentinel is set: cases at 40, failed and 70 leave the group at "-".
    if (Case.GetHasErrors()) {
        AddFailure(CaseRow, Case);
        GroupRow.Utilisation = UtilisationNotCalculable;
        GroupRow.Admissible = false;
        return;
    }
    CaseRow.Utilisation = Case.GetUtilisation();
    // A new group row starts at utilisation 0, so the max keeps the largest case: cases at 40 then
    // 85 give the group 85.
    CaseRow.Admissible = CaseRow.Utilisation <= AdmissibleLimit;
    if (GroupRow.Utilisation != UtilisationNotCalculable)
        GroupRow.Utilisation = std::max(GroupRow.Utilisation, CaseRow.Utilisation);
    if (!CaseRow.Admissible) GroupRow.Admissible = false;
}

// Only readings above 0.001 get a row, so zero and negative values are skipped.
void AddPartialChecks(TErgebnisRow& Row, const TLastfallParameter& Case, const TTextLookup& Text) {
    for (const TPartialCheck& Check : PartialChecks) {
        const double Value = (Case.*Check.Get)();
        if (Value <= PartialCheckThreshold) continue;
        TErgebnisRow& Partial = Row.Add(TErgebnisRowKind::PartialCheck, Text(Check.TextId));
        Partial.Utilisation = Value;
        Partial.Admissible = Value < AdmissibleLimit;  // a partial check at exactly 100 % fails
    }
}

// Sections of panels, undercut anchors and rails: a group row whenever the group number rises.
void AddPartSection(TErgebnisRow& Root, const TLastfaelleParameter& Cases, const std::string& HeadingText,
                    const std::string& GroupName, bool UndercutAnchors, const TTextLookup& Text) {
    TErgebnisRow& Heading = AddHeading(Root, HeadingText);
    // A new group row opens only when the group number rises; a case whose number equals or falls
    // below the last one joins the open group row. Numbers 1, 1, 2, 1 give two group rows, the
    // fourth case landing under group 2.
    int32_t LastGroup = -1;
    TErgebnisRow* GroupRow = nullptr;
    for (int32_t i = 0; i < Cases.GetCount(); ++i) {
        const TLastfallParameter& Case = Cases.GetItem(i);
        const int32_t GroupNo = Case.GetGroupNo();
        // A damaged file may start below group 0; its cases still get a group row.
        if (GroupRow == nullptr || GroupNo > LastGroup) {
            GroupRow = &Heading.Add(TErgebnisRowKind::Group, GroupName);
            GroupRow->Group = GroupNo;
            // Only undercut-anchor groups get a radio button, and they take the anchor id of the
            // case that opened the group; later cases in that group do not change it.
            if (UndercutAnchors) {
                GroupRow->UndercutAnchorId = Case.GetHinterschnittduebelGUID();
                GroupRow->HasRadio = true;
            }
        }
        TErgebnisRow& CaseRow = GroupRow->Add(TErgebnisRowKind::Case, Case.GetPositionText(Text));
        CaseRow.Group = GroupNo;
        SetCaseOutcome(CaseRow, *GroupRow, Case);
        LastGroup = GroupNo;
    }
}

// An anchor row of the facade plugs: the plug's name, type and steel, or its GUID alone when
// the catalog lacks it.
TErgebnisRow& AddPlugRow(TErgebnisRow& Parent, TErgebnisRowKind Kind, const std::string& GUID,
                         const TDBFassadenDuebelItem* Plug, int32_t GroupNo, const TTextLookup& Text) {
    // Without a catalog entry the row is named by the GUID and Type and Material stay empty.
    TErgebnisRow& Row = Parent.Add(Kind, Plug != nullptr ? Plug->GetName() : GUID);
    if (Plug != nullptr) {
        Row.Type = Plug->GetTypeDesignation();
        Row.Material = Plug->GetSteelText(Text);
    }
    Row.FacadeAnchorId = GUID;
    Row.Group = GroupNo;
    // Both ungrouped plug case rows and plug group rows can be chosen; their FacadeAnchorId is
    // what SelectedAnchorId returns.
    Row.HasRadio = true;
    return Row;
}

void AddPlugSection(TErgebnisRow& Root, const TLastfaelleParameter& Cases, const TDBFassadenDuebellist* Plugs,
                    const TTextLookup& Text) {
    TErgebnisRow& Heading = AddHeading(Root, Text(TextHeadingPlugs));
    int32_t LastGroup = -1;
    int32_t Counter = 1;
    TErgebnisRow* GroupRow = nullptr;
    for (int32_t i = 0; i < Cases.GetCount(); ++i) {
        const TLastfallParameter& Case = Cases.GetItem(i);
        const std::string GUID = Case.GetDuebelGUID();
        const TDBFassadenDuebelItem* Plug = Plugs != nullptr ? Plugs->FindByGUID(GUID) : nullptr;
        const int32_t GroupNo = Case.GetGroupNo();
        // Group number 0 marks a plug case outside any group: it becomes a direct child of the
        // heading with its partial checks below it and leaves LastGroup and the open group row
        // alone, so a later case of the open group still joins it.
        if (GroupNo == 0) {
            TErgebnisRow& Row = AddPlugRow(Heading, TErgebnisRowKind::Case, GUID, Plug, GroupNo, Text);
            if (Case.GetHasErrors()) {
                AddFailure(Row, Case);
            } else {
                Row.Utilisation = Case.GetUtilisation();
                Row.Admissible = Row.Utilisation <= AdmissibleLimit;
                AddPartialChecks(Row, Case, Text);
            }
            continue;
        }
        if (GroupRow == nullptr || GroupNo > LastGroup) {
            // The group row is named after the plug of the case that opened the group, and Counter
            // restarts so its cases read as fastening points 1, 2, 3 and so on.
            GroupRow = &AddPlugRow(Heading, TErgebnisRowKind::Group, GUID, Plug, GroupNo, Text);
            Counter = 1;
        }
        TErgebnisRow& CaseRow =
            GroupRow->Add(TErgebnisRowKind::Case, Text(TextFasteningPoint) + " " + std::to_string(Counter));
        CaseRow.Group = GroupNo;
        SetCaseOutcome(CaseRow, *GroupRow, Case);
        // Failed cases list their messages instead of partial checks.
        if (!Case.GetHasErrors()) AddPartialChecks(CaseRow, Case, Text);
        ++Counter;
        LastGroup = GroupNo;
    }
}

// Pre-order walk over the descendants of Row, not Row itself; Stopped is shared by every level, so
// a hit deep in one branch also ends the loops of all enclosing levels.
void ForEachRow(const TErgebnisRow& Row, const std::function<bool(const TErgebnisRow&)>& Visit,
                bool& Stopped) {
    for (const auto& Child : Row.Children) {
        if (Stopped) return;
        if (Visit(*Child)) {
            Stopped = true;
            return;
        }
        ForEachRow(*Child, Visit, Stopped);
    }
}

// A checked radio row with an empty id is passed over, so a checked undercut group row does not
// end the search for FacadeAnchorId, whose field is empty there.
std::string FirstCheckedId(const TErgebnisRow& Root, std::string TErgebnisRow::*Id) {
    std::string Found;
    bool Stopped = false;
    ForEachRow(
        Root,
        [&](const TErgebnisRow& Row) {
            if (!Row.HasRadio || !Row.Checked || (Row.*Id).empty()) return false;
            Found = Row.*Id;
            return true;
        },
        Stopped);
    return Found;
}

// The sort key of a utilisation: a case that could not be calculated is worse than any number.
double UtilisationKey(double Value) {
    // Only the not-calculable sentinel is mapped; the heading sentinel never meets this key
    // because headings themselves are not sorted.
    return Value == UtilisationNotCalculable ? std::numeric_limits<double>::infinity() : Value;
}

}  // namespace

// The row lives behind a unique_ptr, so the returned reference and the Parent pointers of its
// children stay valid when Children grows or is sorted.
TErgebnisRow& TErgebnisRow::Add(TErgebnisRowKind RowKind, std::string RowName) {
    auto Row = std::make_unique<TErgebnisRow>();
    Row->Kind = RowKind;
    Row->Name = std::move(RowName);
    Row->Parent = this;
    Children.push_back(std::move(Row));
    return *Children.back();
}

// Finds the row by pointer among its siblings in linear time; the root, having no parent, answers
// 0.
int32_t TErgebnisRow::IndexInParent() const {
    if (Parent == nullptr) return 0;
    const auto& Siblings = Parent->Children;
    for (size_t i = 0; i < Siblings.size(); ++i)
        if (Siblings[i].get() == this) return static_cast<int32_t>(i);
    return 0;
}

std::string TErgebnisRow::CellText(int32_t Column) const {
    switch (Column) {
        case 0:
            return Name.empty() ? Message : Name;
        case 1:
            return Type;
        case 2:
            return Material;
        case 3:
            if (Utilisation == UtilisationHeading) return std::string();
            if (Utilisation == UtilisationNotCalculable) return "-";
            return Format("%.2f %%", {Utilisation});
        default:
            return std::string();
    }
}

TErgebnisTree BuildErgebnisTree(const TRuntimeparameter& Doc, const TDBFassadenDuebellist* Plugs,
                                const TTextLookup& Text) {
    // The root is of kind Heading; its children are the section headings.
    auto Root = std::make_unique<TErgebnisRow>();
    Root->Kind = TErgebnisRowKind::Heading;
    const TBemessungsParameter& Bemessung = Doc.Bemessung();
    // The sections always come in the order cladding, undercut anchors, rails, facade plugs, and
    // an empty list adds no heading.
    if (Doc.LastfaelleBekleidung().GetCount() > 0)
        AddPartSection(*Root, Doc.LastfaelleBekleidung(), Text(TextHeadingCladding),
                       FirstPartName(Bemessung.GetBekleidunglist()), false, Text);
    if (Doc.LastfaelleHS().GetCount() > 0)
        AddPartSection(*Root, Doc.LastfaelleHS(), Text(TextHeadingUndercut), "Vosk", true, Text);
    if (Doc.LastfaelleAgraffe().GetCount() > 0)
        AddPartSection(*Root, Doc.LastfaelleAgraffe(), Text(TextHeadingRails),
                       FirstPartName(Bemessung.GetSchienenlist()), false, Text);
    if (Doc.Lastfaelle().GetCount() > 0) AddPlugSection(*Root, Doc.Lastfaelle(), Plugs, Text);

    // Only each heading's direct children are looked at: the undercut group rows and the plug
    // rows; cladding and rail sections have no radio rows, so nothing is checked there.
    for (const auto& Heading : Root->Children) {
        for (const auto& Child : Heading->Children) {
            if (Child->HasRadio) {
                Child->Checked = true;
                break;
            }
        }
    }
    return Root;
}

void SortErgebnisTree(TErgebnisRow& Root, int32_t Column, bool Ascending) {
    // Column 3 compares utilisations as numbers through UtilisationKey; other columns compare
    // CellText as std::string byte by byte, so "10" sorts before "9".
    const auto Less = [Column](const std::unique_ptr<TErgebnisRow>& A,
                               const std::unique_ptr<TErgebnisRow>& B) {
        if (Column == 3) return UtilisationKey(A->Utilisation) < UtilisationKey(B->Utilisation);
        return A->CellText(Column) < B->CellText(Column);
    };
    for (const auto& Heading : Root.Children) {
        auto& Rows = Heading->Children;
        // Descending order swaps the comparison's arguments instead of reversing the result, so
        // stable_sort keeps rows with equal keys in their original order in both directions.
        if (Ascending)
            std::stable_sort(Rows.begin(), Rows.end(), Less);
        else
            std::stable_sort(Rows.begin(), Rows.end(),
                             [&Less](const auto& A, const auto& B) { return Less(B, A); });
    }
}

void CheckRadioRow(TErgebnisRow& Row) {
    // Every radio sibling, Row included, is cleared before Row is set; siblings without radio
    // buttons are untouched.
    if (Row.Parent != nullptr)
        for (const auto& Sibling : Row.Parent->Children)
            if (Sibling->HasRadio) Sibling->Checked = false;
    Row.Checked = true;
}

TErgebnisRow* NearestRadioRow(TErgebnisRow* Row) {
    // The loop stops before the root, so the root is never returned. A partial check under a
    // fastening point climbs past that case row, which has no radio, to its plug group row.
    for (; Row != nullptr && Row->Parent != nullptr; Row = Row->Parent)
        if (Row->HasRadio) return Row;
    return nullptr;
}

// Answers the id of the first checked plug row in tree order, empty when none is checked.
std::string SelectedAnchorId(const TErgebnisRow& Root) {
    return FirstCheckedId(Root, &TErgebnisRow::FacadeAnchorId);
}

std::string SelectedUndercutAnchorId(const TErgebnisRow& Root) {
    return FirstCheckedId(Root, &TErgebnisRow::UndercutAnchorId);
}

}  // namespace zeth
