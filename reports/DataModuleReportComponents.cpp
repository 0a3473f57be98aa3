/*
 * Splits memo text into lines at line feeds and drops a carriage return that ends a line.
 */
#include "reports/DataModuleReportComponents.h"

namespace zeth {

void TMemoLines::SetText(const std::string& Text) {
    Lines.clear();
    size_t Start = 0;
    while (Start < Text.size()) {
        size_t Break = Text.find('\n', Start);
        if (Break == std::string::npos) Break = Text.size();
        std::string Line = Text.substr(Start, Break - Start);
        if (!Line.empty() && Line.back() == '\r') Line.pop_back();
        Lines.push_back(std::move(Line));
        // Stepping past the break ends the loop at a final line feed, so "a\nb\n" gives two lines,
        // not three.
        Start = Break + 1;
    }
}

}  // namespace zeth
