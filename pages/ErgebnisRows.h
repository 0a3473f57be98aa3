// The rows of the results overview, built from the four load-case sections of a project
// document: a heading per section, group rows per anchor or part, a row per load case with its
// governing utilisation, rows for the messages of cases that could not be calculated and, for
// facade anchors, a row per partial check. Rows hold copies of what they show, never references
// to load cases, so they stay valid when the document frees its cases.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "project/TextLookup.h"

namespace zeth {

class TRuntimeparameter;
class TDBFassadenDuebellist;

// Utilisation of a heading (shown empty) and of a case that could not be calculated ("-").
inline constexpr double UtilisationHeading = -2;
inline constexpr double UtilisationNotCalculable = -1;

enum class TErgebnisRowKind { Heading, Group, Case, Message, PartialCheck };

struct TErgebnisRow {
    TErgebnisRowKind Kind = TErgebnisRowKind::Case;
    std::string Name;
    std::string Type;
    std::string Material;
    double Utilisation = 0;  // %
    std::string Message;     // shown in place of an empty name
    bool Admissible = true;
    int32_t Group = 0;
    std::string FacadeAnchorId;    // GUID of the facade plug
    std::string UndercutAnchorId;  // GUID of the undercut anchor
    bool HasRadio = false;         // the row chooses the anchor the report describes
    bool Checked = false;

    TErgebnisRow* Parent = nullptr;
    std::vector<std::unique_ptr<TErgebnisRow>> Children;

    TErgebnisRow& Add(TErgebnisRowKind RowKind, std::string RowName);
    int32_t IndexInParent() const;
    // The text of column 0 (name or message) to 3 (utilisation).
    std::string CellText(int32_t Column) const;
};

// The root row of the overview; its children are the headings.
using TErgebnisTree = std::unique_ptr<TErgebnisRow>;

// The overview of Doc: sections cladding, undercut anchors, rails and facade anchors, each only
// when it holds a load case; the first radio row under every heading is checked. Plugs looks up
// the facade plugs (nullptr: none found); a plug missing from it is listed under its GUID.
TErgebnisTree BuildErgebnisTree(const TRuntimeparameter& Doc, const TDBFassadenDuebellist* Plugs,
                                const TTextLookup& Text);

// Sorts the children of every heading by a column: texts ordinally, utilisations as numbers
// with a case that could not be calculated above every number. Equal rows keep their order.
void SortErgebnisTree(TErgebnisRow& Root, int32_t Column, bool Ascending);

// Checks Row, which must have a radio button, and unchecks the other radio rows of its parent.
void CheckRadioRow(TErgebnisRow& Row);
// The nearest row from Row up through its parents (the root excluded) that has a radio button.
TErgebnisRow* NearestRadioRow(TErgebnisRow* Row);

// The anchor ids of the first checked radio row in tree order that has one; empty when none.
std::string SelectedAnchorId(const TErgebnisRow& Root);
std::string SelectedUndercutAnchorId(const TErgebnisRow& Root);

}  // namespace zeth
