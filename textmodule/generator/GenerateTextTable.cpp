// Build-time generator of one text module's table.
//
// Usage: GenerateTextTable <texts.tsv> <eng|deu> <output.cpp> [<licence.txt>]
//
// texts.tsv holds one text id per line: id, English text, German text, separated by tabs.
// Lines starting with '#' and empty lines are ignored. Inside a text "\n", "\r", "\t" and "\\"
// stand for a line feed, a carriage return, a tab and a backslash. Id 11 is composite: its cell holds only
// the words that follow the product word (id 3), so the product word is kept in one place. The table is
// checked (unique ids, valid UTF-8, a text empty in both languages or in neither) before the
// output is written; a faulty table writes nothing and ends with a message naming the line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kProductWordId = 3;
constexpr int kCompositeId = 11;

struct Row {
    std::string english;
    std::string german;
};

class TableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

bool IsValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t follow = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            follow = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + follow >= s.size()) return false;
        for (std::size_t k = 1; k <= follow; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr unsigned int kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[follow] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += follow + 1;
    }
    return true;
}

std::string Unescape(const std::string& cell, int line) {
    std::string out;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            out += cell[i];
            continue;
        }
        if (++i == cell.size()) throw TableError("line " + std::to_string(line) + ": lone backslash");
        switch (cell[i]) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                throw TableError("line " + std::to_string(line) + ": unknown escape \\" + cell[i]);
        }
    }
    return out;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

int ParseId(const std::string& cell, int line) {
    const bool digits = !cell.empty() && cell.size() <= 9 &&
                        std::all_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) throw TableError("line " + std::to_string(line) + ": bad id \"" + cell + "\"");
    return std::stoi(cell);
}

std::map<int, Row> ReadTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TableError("cannot open " + path);
    std::map<int, Row> rows;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        if (!IsValidUtf8(text)) throw TableError("line " + std::to_string(line) + ": not UTF-8");
        const std::vector<std::string> cells = SplitTabs(text);
        if (cells.size() != 3)
            throw TableError("line " + std::to_string(line) + ": expected 3 tab-separated cells, found " +
                             std::to_string(cells.size()));
        const int id = ParseId(cells[0], line);
        Row row{Unescape(cells[1], line), Unescape(cells[2], line)};
        if (row.english.empty() != row.german.empty())
            throw TableError("line " + std::to_string(line) + ": id " + cells[0] +
                             " is empty in one language only");
        if (!rows.emplace(id, std::move(row)).second)
            throw TableError("line " + std::to_string(line) + ": id " + cells[0] + " appears twice");
    }
    const auto product = rows.find(kProductWordId);
    const auto composite = rows.find(kCompositeId);
    if (product == rows.end() || composite == rows.end()) throw TableError("ids 3 and 11 are required");
    composite->second.english = product->second.english + " " + composite->second.english;
    composite->second.german = product->second.german + " " + composite->second.german;
    return rows;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TableError("cannot open " + path);
    std::ostringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    if (!IsValidUtf8(text)) throw TableError(path + ": not UTF-8");
    return text;
}

// A C++ string literal that holds every byte outside printable ASCII as a three-digit octal
// escape, so no following character can extend an escape.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        }
    }
    return out + "\"";
}

std::string Generate(const std::map<int, Row>& rows, bool english, const std::string* licence) {
    std::ostringstream out;
    out << "// Generated from texts.tsv by GenerateTextTable; edit the table, not this file.\n"
        << "#include \"textmodule/TextTable.h\"\n\n"
        << "namespace zeth::textmodule {\n\n"
        << "extern const TextEntry kTextEntries[] = {\n";
    for (const auto& [id, row] : rows) {
        const std::string& text = english ? row.english : row.german;
        out << "    {" << id << ", " << Literal(text) << ", " << text.size() << "},\n";
    }
    out << "};\n\n"
        << "extern const std::size_t kTextEntryCount = " << rows.size() << ";\n\n";
    if (licence != nullptr) {
        out << "extern const char* const kLizenztext = " << Literal(*licence) << ";\n"
            << "extern const int32_t kLizenztextLength = " << licence->size() << ";\n";
    } else {
        out << "extern const char* const kLizenztext = nullptr;\n"
            << "extern const int32_t kLizenztextLength = 0;\n";
    }
    out << "\n}  // namespace zeth::textmodule\n";
    return out.str();
}

// Writes beside the target and renames, so an interrupted or failed write never leaves a
// half-written table for the build to compile.
void WriteReplacing(const std::string& path, const std::string& content) {
    const std::string temporary = path + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    std::error_code error;
    if (out) std::filesystem::rename(temporary, path, error);
    if (!out || error) {
        std::filesystem::remove(temporary, error);
        throw TableError("cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s <texts.tsv> <eng|deu> <output.cpp> [<licence.txt>]\n", argv[0]);
        return 2;
    }
    const std::string language = argv[2];
    if (language != "eng" && language != "deu") {
        std::fprintf(stderr, "%s: language must be eng or deu\n", argv[0]);
        return 2;
    }
    try {
        const std::map<int, Row> rows = ReadTable(argv[1]);
        std::string licence;
        if (argc == 5) licence = ReadWholeFile(argv[4]);
        WriteReplacing(argv[3], Generate(rows, language == "eng", argc == 5 ? &licence : nullptr));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], e.what());
        return 1;
    }
    return 0;
}
