// Readable tables of list-file records: CSV text in which every record (a top-level node)
// is one row, or one column when the first header cell is "property".
//
// Header cells: "id" (node id), "name" (node name), "type" (node type), and
// "<property id>:<kind>[:label]" for a short property, kind one of text, int, double, bool.
// An empty cell writes no property; a number must be finite. Lines starting with '#' are comments.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zeth {

// A malformed table, with the line and column of the table where it was found
// ("line 3, column 2 ...").
class TTableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Rows of fields, split by the CSV rules (commas, double quotes, "" for a quote inside a
// quoted field). Empty lines and comment lines are left out; each row keeps its line number, and
// each field the line and column (from 1) where it stands in the text.
struct TCellPosition {
    int Line = 0;
    int Column = 0;
};
// "line L, column C", the way every table error begins.
std::string CellPlace(TCellPosition At);

struct TCsvRow {
    int Line = 0;
    std::vector<std::string> Fields;
    std::vector<TCellPosition> Positions;
};
std::vector<TCsvRow> ParseCsv(const std::string& Text);

enum class TTableKind { Text, Int, Double, Bool };

struct TTableValue {
    int32_t PropertyId = 0;
    TTableKind Kind = TTableKind::Text;
    std::string Text;
    int32_t Int = 0;
    double Double = 0.0;
    bool Bool = false;
};

struct TTableRecord {
    int Line = 0;
    std::optional<int32_t> Id;
    // Where the id was given (line 0 when the record has none).
    TCellPosition IdPosition;
    int32_t NodeType = 0;
    std::string Name;
    std::vector<TTableValue> Values;
};

// The records of a table, with every value converted to its kind. Throws TTableError.
std::vector<TTableRecord> ParseRecordTable(const std::string& Text);

}  // namespace zeth
