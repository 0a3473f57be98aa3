/*
 * Builds the text rows that the report's data pipelines show. Numbers are formatted so that
 * non-finite values appear as UndefinedNumberText, and division never yields an infinity.
 * AddProofLine spreads one proof step over one to three records of a TPipearray, chosen by a
 * layout code. Each follow-on record has an empty caption.
 */
#include "reports/DataModuleReportRows.h"

#include <cmath>
#include <limits>
#include <utility>

namespace zeth {

std::string ReportFormat(std::string_view Template, std::initializer_list<FormatArg> Args) {
    std::vector<FormatArg> Shown(Args);
    for (FormatArg& Arg : Shown)
        if (Arg.kind() == FormatArg::Kind::Float && !std::isfinite(Arg.floating())) Arg = FormatArg(UndefinedNumberText);
    return Format(Template, std::span<const FormatArg>(Shown));
}

double Quotient(double A, double B) {
    // A zero divisor gives NaN instead of ±inf. An overflowing quotient such as 1e308 / 1e-10 also
    // becomes NaN, so the caller sees only one undefined value.
    if (B == 0.0) return std::numeric_limits<double>::quiet_NaN();
    const double Result = A / B;
    return std::isfinite(Result) ? Result : std::numeric_limits<double>::quiet_NaN();
}

void AddPipeRecord(TPipearray& Lines, std::string Caption, std::string Formula, std::string Value,
                   std::string Note, int32_t Key, int32_t ParentKey) {
    Lines.push_back(
        TPiperecord{std::move(Caption), std::move(Formula), std::move(Value), std::move(Note), Key, ParentKey});
}

void AddProofLine(std::string_view Symbol, std::string_view Formula, std::string_view Substituted,
                  std::string_view ValueFormat, double Value, std::string_view Comment, int32_t Layout,
                  TPipearray& Lines, int32_t Key, int32_t ParentKey) {
    const std::string Result = ReportFormat(ValueFormat, {Value});
    const std::string Symbol_(Symbol), Formula_(Formula), Substituted_(Substituted), Comment_(Comment);
    auto Add = [&](std::string Caption, std::string Text, std::string Note) {
        AddPipeRecord(Lines, std::move(Caption), std::move(Text), std::move(Note), "", Key, ParentKey);
    };
    // An unknown layout code adds no record. Continuation records have an empty caption, which is
    // the mark of a line without its own symbol.
    switch (Layout) {
        case plInline:
            Add(Symbol_, "= " + Formula_ + " = " + Substituted_ + " = " + Result, Comment_);
            break;
        case plSeparate:
            Add(Symbol_, "= " + Formula_ + " = " + Result, Comment_);
            Add("", "= " + Substituted_, "");
            break;
        case plStacked:
            Add(Symbol_, "= " + Result, Comment_);
            Add("", "= " + Formula_, "");
            Add("", "= " + Substituted_, "");
            break;
        case plNoNumbers:
            Add(Symbol_, "= " + Formula_ + " = " + Result, Comment_);
            break;
        default:
            break;
    }
}

}  // namespace zeth
