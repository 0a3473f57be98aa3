/*
 * Turns CSV text into typed table records in two stages. ParseCsv splits the text into rows of
 * fields and tags each field with its line and field ordinal. It drops comment lines and rows
 * whose fields are all empty. ParseRecordTable first transposes the rows when the top-left cell is
 * "property", then reads the header row into column descriptions with ParseHeader and converts
 * each later row cell by cell with ApplyCell. Every failure is thrown as TTableError, whose
 * message begins with the place given by CellPlace.
 */
#include "tools/CsvTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace zeth {

namespace {

[[noreturn]] void Fail(TCellPosition At, const std::string& What) {
    throw TTableError(CellPlace(At) + ": " + What);
}

// True when every field is empty, as for a line ",," or a lone "". Such rows, and such transposed
// records, are dropped.
bool IsBlank(const std::vector<std::string>& Fields) {
    return std::all_of(Fields.begin(), Fields.end(), [](const std::string& f) { return f.empty(); });
}

// Succeeds only when the whole string is one number of type T. from_chars rejects leading spaces
// and a leading '+', and the end check rejects trailing text such as "1.5x". Out-of-range input
// gives an error code, so "2147483648" fails for int32_t.
template <class T>
bool ParseNumber(const std::string& Text, T& Value) {
    const char* end = Text.data() + Text.size();
    const auto [ptr, ec] = std::from_chars(Text.data(), end, Value);
    return ec == std::errc() && ptr == end;
}

// One header cell as read by ParseHeader; PropertyId and Kind matter only for the Property role.
struct TColumn {
    enum { Id, Name, Type, Property } Role = Property;
    int32_t PropertyId = 0;
    TTableKind Kind = TTableKind::Text;
    std::string Header;
};

TColumn ParseHeader(const std::string& Cell, TCellPosition At) {
    TColumn c;
    c.Header = Cell;
    if (Cell == "id")
        c.Role = TColumn::Id;
    else if (Cell == "name")
        c.Role = TColumn::Name;
    else if (Cell == "type")
        c.Role = TColumn::Type;
    else {
        const size_t colon = Cell.find(':');
        // Start of the optional label. When there is no first colon, the search starts at npos and
        // finds nothing.
        const size_t second = Cell.find(':', colon == std::string::npos ? colon : colon + 1);
        if (colon == std::string::npos || !ParseNumber(Cell.substr(0, colon), c.PropertyId))
            Fail(At, "column \"" + Cell + "\" is neither id, name, type nor <property id>:<kind>");
        // For "36:double:N_Rk,s" the colon is at 2 and the second colon at 9, so the kind is the 6
        // characters from index 3, "double". Without a label the kind runs to the end of the cell,
        // and the label is never kept.
        const std::string kind =
            Cell.substr(colon + 1, second == std::string::npos ? second : second - colon - 1);
        if (kind == "text")
            c.Kind = TTableKind::Text;
        else if (kind == "int")
            c.Kind = TTableKind::Int;
        else if (kind == "double")
            c.Kind = TTableKind::Double;
        else if (kind == "bool")
            c.Kind = TTableKind::Bool;
        else
            Fail(At, "unknown kind \"" + kind + "\" in column \"" + Cell + "\"");
    }
    return c;
}

// An empty cell returns at once, so it sets no id and adds no value. Values follow the order of
// the record's non-empty property cells.
void ApplyCell(TTableRecord& Record, const TColumn& Column, const std::string& Cell, TCellPosition At) {
    if (Cell.empty()) return;
    auto bad = [&](const char* what) {
        throw TTableError(CellPlace(At) + " (\"" + Column.Header + "\"): \"" + Cell + "\" is not " + what);
    };
    switch (Column.Role) {
        case TColumn::Id: {
            int32_t id = 0;
            if (!ParseNumber(Cell, id)) bad("a node id");
            Record.Id = id;
            // Kept so that FillList can name the cell of an id that is taken already.
            Record.IdPosition = At;
            return;
        }
        case TColumn::Name:
            Record.Name = Cell;
            return;
        case TColumn::Type:
            if (!ParseNumber(Cell, Record.NodeType)) bad("a node type");
            return;
        case TColumn::Property:
            break;
    }
    TTableValue v;
    v.PropertyId = Column.PropertyId;
    v.Kind = Column.Kind;
    switch (Column.Kind) {
        case TTableKind::Text:
            v.Text = Cell;
            break;
        case TTableKind::Int:
            if (!ParseNumber(Cell, v.Int)) bad("a whole number");
            break;
        case TTableKind::Double:
            // from_chars accepts "nan", "inf" and "infinity" in any letter case, which is why the
            // finiteness test follows.
            if (!ParseNumber(Cell, v.Double)) bad("a number");
            // NaN or infinity would pass every range test of the program unnoticed.
            if (!std::isfinite(v.Double)) bad("a finite number");
            break;
        case TTableKind::Bool:
            // Only the exact strings "0" and "1" pass; "true" or " 1" are refused.
            if (Cell != "0" && Cell != "1") bad("0 or 1");
            v.Bool = Cell == "1";
            break;
    }
    Record.Values.push_back(std::move(v));
}

}  // namespace

std::string CellPlace(TCellPosition At) {
    return "line " + std::to_string(At.Line) + ", column " + std::to_string(At.Column);
}

// Column positions count fields, not characters: the third field of a line is column 3 however
// long the first two are.
std::vector<TCsvRow> ParseCsv(const std::string& Text) {
    std::vector<TCsvRow> rows;
    size_t i = 0;
    int line = 1;
    while (i < Text.size()) {
        TCsvRow row;
        row.Line = line;
        // '#' marks a comment only as the first character of a row. The skip also passes the
        // newline, and a last comment without a newline just leaves i past the end.
        if (Text[i] == '#') {
            while (i < Text.size() && Text[i] != '\n') ++i;
            ++i;
            ++line;
            continue;
        }
        std::string field;
        bool quoted = false;
        bool ended = false;
        // Marks where the current field began. Its line does not move when a quoted field spans
        // lines, so errors name the line where the field starts.
        TCellPosition at{line, 1};
        while (i < Text.size() && !ended) {
            const char ch = Text[i++];
            if (quoted) {
                // Inside quotes a doubled quote stands for one quote. A single quote ends quoting,
                // but any characters after it are still appended to the field.
                if (ch == '"' && i < Text.size() && Text[i] == '"') {
                    field += '"';
                    ++i;
                } else if (ch == '"') {
                    quoted = false;
                } else {
                    // A newline inside quotes is kept in the field and still counted, so later
                    // rows keep their true line numbers.
                    if (ch == '\n') ++line;
                    field += ch;
                }
            } else if (ch == '"' && field.empty()) {
                quoted = true;
            } else if (ch == ',') {
                row.Fields.push_back(std::move(field));
                row.Positions.push_back(at);
                field.clear();
                at = {line, at.Column + 1};
            } else if (ch == '\n') {
                ended = true;
            } else if (ch != '\r') {
                field += ch;
            }
        }
        if (quoted) Fail(at, "quoted field is not closed");
        // The last field is pushed here, so every row has at least one field; ParseRecordTable
        // relies on this when it reads Fields.front().
        row.Fields.push_back(std::move(field));
        row.Positions.push_back(at);
        ++line;
        if (!IsBlank(row.Fields)) rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TTableRecord> ParseRecordTable(const std::string& Text) {
    std::vector<TCsvRow> rows = ParseCsv(Text);
    if (rows.empty()) throw TTableError("the table has no header");

    // A "property" table holds one record per column: turn it into one record per row.
    if (rows.front().Fields.front() == "property") {
        std::vector<TCsvRow> records;
        size_t width = 0;
        // width is the length of the longest row below "property". Each column from 1 up becomes
        // one record, so the rows "id,1,2" yield two records.
        for (size_t r = 1; r < rows.size(); ++r) width = std::max(width, rows[r].Fields.size());
        TCsvRow header;
        header.Line = rows.size() > 1 ? rows[1].Line : rows.front().Line;
        for (size_t r = 1; r < rows.size(); ++r) {
            header.Fields.push_back(rows[r].Fields.front());
            header.Positions.push_back(rows[r].Positions.front());
        }
        records.push_back(header);
        for (size_t c = 1; c < width; ++c) {
            TCsvRow record;
            // Each transposed record takes the line of the "property" row, while its cells keep
            // their own positions for error messages.
            record.Line = rows.front().Line;
            for (size_t r = 1; r < rows.size(); ++r) {
                const bool given = c < rows[r].Fields.size();
                record.Fields.push_back(given ? rows[r].Fields[c] : std::string());
                record.Positions.push_back(given ? rows[r].Positions[c]
                                                 : TCellPosition{rows[r].Line, static_cast<int>(c) + 1});
            }
            if (!IsBlank(record.Fields)) records.push_back(std::move(record));
        }
        rows = std::move(records);
    }

    std::vector<TColumn> columns;
    std::set<std::string> seen;
    const TCsvRow& head = rows.front();
    for (size_t c = 0; c < head.Fields.size(); ++c) {
        const std::string& cell = head.Fields[c];
        const TColumn column = ParseHeader(cell, head.Positions[c]);
        // Property columns are keyed by their number, so "6:text" and "006:int" collide; the other
        // roles are keyed by their cell text.
        const std::string key = column.Role == TColumn::Property ? std::to_string(column.PropertyId) : cell;
        if (!seen.insert(key).second) Fail(head.Positions[c], "column \"" + cell + "\" appears twice");
        columns.push_back(column);
    }

    std::vector<TTableRecord> records;
    for (size_t r = 1; r < rows.size(); ++r) {
        const TCsvRow& row = rows[r];
        // Fewer cells than columns are allowed and the rest count as empty. The error names the
        // first extra cell.
        if (row.Fields.size() > columns.size())
            Fail(row.Positions[columns.size()], "more cells than columns");
        TTableRecord record;
        record.Line = row.Line;
        for (size_t c = 0; c < row.Fields.size(); ++c)
            ApplyCell(record, columns[c], row.Fields[c], row.Positions[c]);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace zeth
