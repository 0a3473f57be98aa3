// The report writer behind the developer tool zeth_report: loads a project with the installed
// catalogs and texts, optionally runs its design, and writes its verification report as a PDF with
// the same report code the print preview uses. Tests and benchmarks use it; the program itself
// takes no command-line options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zeth {

struct TReportWriterOptions {
    std::string Project;
    std::string Output;
    bool English = true;
    // GUIDs of the plug and the undercut anchor to report; empty: those of the first load case
    // that passed its checks.
    std::string Plug;
    std::string Undercut;
    bool Calculate = false;
    // The date the report prints (a day count); none: today.
    std::optional<double> Date;
};

// The options of an argument list (program name excluded); nothing, with Error, when they are not
// understood.
std::optional<TReportWriterOptions> ParseReportWriterArguments(const std::vector<std::string>& Arguments,
                                                               std::string& Error);

// Writes the report. True on success; false with Error, and no file written, on failure.
// Needs the application object.
bool WriteReport(const TReportWriterOptions& Options, std::string& Error);

// The usage text of the tool.
extern const char* const ReportWriterUsage;

}  // namespace zeth
