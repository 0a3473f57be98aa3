// The rows of the verification report: one record per printed line, kept in one array per data
// pipeline, and the two routines through which every chapter writes them.
//
// A row's texts are plain text or report formula markup; its two keys tie the three levels of a
// result chapter together (a detail row belongs to the master row whose Key equals its ParentKey,
// a proof row to the detail row whose Key equals its ParentKey).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Format.h"

namespace zeth {

struct TPiperecord {
    std::string Caption;
    std::string Formula;
    std::string Value;
    std::string Note;
    int32_t Key = 0;
    int32_t ParentKey = 0;

    bool operator==(const TPiperecord&) const = default;
};

using TPipearray = std::vector<TPiperecord>;

// One row of the undercut-anchor utilisation table: forces in kN, the three Beta values in %.
struct THSrecord {
    std::string Position;
    double NSd = 0.0;
    double NRdAnchor = 0.0;
    double NRdPanel = 0.0;
    double BetaN = 0.0;
    double VSd = 0.0;
    double VRdAnchor = 0.0;
    double VRdPanel = 0.0;
    double BetaV = 0.0;
    double Beta = 0.0;

    bool operator==(const THSrecord&) const = default;
};

using THSArray = std::vector<THSrecord>;

// The printed form of a number that has no value (a quotient with a zero divisor).
inline constexpr const char* UndefinedNumberText = "\xE2\x80\x93";  // en dash

// Format for report numbers: every floating-point argument that is not a finite number prints as
// the en dash, so a report never shows "inf" or "nan".
std::string ReportFormat(std::string_view Template, std::initializer_list<FormatArg> Args = {});

// A / B, or NaN (printed as the dash) when B is zero or the quotient is not a finite number.
double Quotient(double A, double B);

// Appends one row with these six fields.
void AddPipeRecord(TPipearray& Lines, std::string Caption, std::string Formula, std::string Value,
                   std::string Note, int32_t Key, int32_t ParentKey);

// Layouts of a proof line (AddProofLine).
enum TProofLayout : int32_t {
    plInline = 1,     // "= formula = substituted = value" on one row
    plSeparate = 2,   // "= formula = value", then "= substituted" on a row of its own
    plStacked = 3,    // "= value", "= formula", "= substituted" on three rows
    plNoNumbers = 10  // "= formula = value"
};

// The layout of the row writers that take the two switches Inline and SecondRow: inline,
// the numbers on a second row, or the result row alone.
constexpr int32_t ProofLayout(bool Inline, bool SecondRow) {
    return Inline ? plInline : SecondRow ? plSeparate : plNoNumbers;
}

// Appends the one to three rows of a formula line; the value is ReportFormat(ValueFormat, Value).
// The first row carries Symbol and Comment; any other layout adds nothing.
void AddProofLine(std::string_view Symbol, std::string_view Formula, std::string_view Substituted,
                  std::string_view ValueFormat, double Value, std::string_view Comment, int32_t Layout,
                  TPipearray& Lines, int32_t Key, int32_t ParentKey);

}  // namespace zeth
