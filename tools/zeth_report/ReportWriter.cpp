/*
 * Turns the tool's arguments into TReportWriterOptions and writes one project's verification
 * report as a PDF. ParseReportWriterArguments reads the options and requires exactly two plain
 * arguments, the project and the output file. WriteReport then sets up the session step by step:
 * store failures become exceptions, message dialogs are answered silently, fonts are installed,
 * texts and catalogs are loaded, and an optional pinned clock is set. After that it loads the
 * project, runs the design if asked, builds the drawing context, generates the pages and hands
 * them to WritePdfFile. Every failure on this path ends as false with a text in Error.
 */
#include "tools/zeth_report/ReportWriter.h"

#include <QString>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "calc/CustomCalc.h"
#include "drawings/Darv_DataModule.h"
#include "formula/ReportFont.h"
#include "objectstore/StoreErrorPolicy.h"
#include "platform/Clock.h"
#include "platform/MessageDialog.h"
#include "project/CurrentCatalogs.h"
#include "project/GetResources.h"
#include "project/ProjectSession.h"
#include "project/Runtimeparameter.h"
#include "reports/DataModuleReport.h"
#include "reports/ReportDrawings.h"

namespace zeth {

const char* const ReportWriterUsage =
    "usage: zeth_report PROJECT.zeth OUT.pdf [--lang en|de] [--plug GUID] [--undercut GUID] [--calculate]\n"
    "                  [--date YYYY-MM-DD]\n";

namespace {

// The day count of a date written YYYY-MM-DD; none for anything else.
std::optional<double> ParseDate(const std::string& Text) {
    // The text must be exactly ten characters long, and sscanf must fill exactly three fields. Any
    // character left over after the day lands in Tail, sscanf returns 4, and the text is refused.
    // IsValidDate then refuses a day that does not exist in its month.
    int Year = 0, Month = 0, Day = 0;
    char Tail = 0;
    if (Text.size() != 10 || std::sscanf(Text.c_str(), "%4d-%2d-%2d%c", &Year, &Month, &Day, &Tail) != 3 ||
        !IsValidDate(Year, Month, Day))
        return std::nullopt;
    return EncodeDate(Year, Month, Day);
}

}  // namespace

std::optional<TReportWriterOptions> ParseReportWriterArguments(const std::vector<std::string>& Arguments,
                                                               std::string& Error) {
    TReportWriterOptions Options;
    std::vector<std::string> Files;
    for (size_t i = 0; i < Arguments.size(); ++i) {
        const std::string& a = Arguments[i];
        // Takes the argument after the option by advancing i, so the main loop skips it. When the
        // option is the last argument, Value fails and Error says that the option needs a value.
        auto Value = [&](std::string& Target) {
            if (i + 1 >= Arguments.size()) {
                Error = a + " needs a value";
                return false;
            }
            Target = Arguments[++i];
            return true;
        };
        if (a == "--calculate") {
            Options.Calculate = true;
        } else if (a == "--lang") {
            std::string Language;
            if (!Value(Language)) return std::nullopt;
            if (Language != "en" && Language != "de") {
                Error = "--lang takes en or de, not " + Language;
                return std::nullopt;
            }
            // English stays the default when --lang is not given.
            Options.English = Language == "en";
        } else if (a == "--date") {
            std::string Date;
            if (!Value(Date)) return std::nullopt;
            Options.Date = ParseDate(Date);
            if (!Options.Date) {
                Error = "--date takes a date as YYYY-MM-DD, not " + Date;
                return std::nullopt;
            }
        } else if (a == "--plug") {
            // The GUID texts of --plug and --undercut are stored as given, without checks here.
            if (!Value(Options.Plug)) return std::nullopt;
        } else if (a == "--undercut") {
            if (!Value(Options.Undercut)) return std::nullopt;
        } else if (a.rfind("--", 0) == 0) {
            Error = "unknown option " + a;
            return std::nullopt;
        } else {
            Files.push_back(a);
        }
    }
    // Options and files may come in any order, but exactly two files are needed, the project first
    // and the output second.
    if (Files.size() != 2) {
        Error = "a project and an output file are needed";
        return std::nullopt;
    }
    Options.Project = Files[0];
    Options.Output = Files[1];
    return Options;
}

bool WriteReport(const TReportWriterOptions& Options, std::string& Error) {
    // Failures come back here as exceptions and texts; nothing asks for a message box.
    const TScopedStoreErrorPolicy Policy(TStoreErrorPolicy::Exceptions());
    std::string Shown;
    // The handler keeps only the first dialog text and answers OK, so no dialog waits for input;
    // that text later becomes the load error.
    const TScopedMessageDialogHandler Messages([&Shown](const TMessageDialogRequest& Request) {
        if (Shown.empty()) Shown = Request.Text;
        return int32_t(mrOk);
    });
    QString FontError;
    // The fonts are installed before the session is loaded, and a failure returns the font error
    // text.
    if (!InstallReportFonts(&FontError)) {
        Error = FontError.toStdString();
        return false;
    }
    TProjectSession Session;
    // Resource language 2 is English and 1 is German; without texts the report is not written.
    if (!Session.LoadResources(Options.English ? 2 : 1, true).HasTexts()) {
        Error = "no text module found in the installation";
        return false;
    }
    Session.LoadCatalogs(true);
    // The printed date, pinned when one was given.
    std::optional<TPinnedClock> Clock;
    // The pinned clock stays in scope until the function returns, so it covers page generation.
    if (Options.Date) Clock.emplace(*Options.Date);
    TRuntimeparameter& Document = Session.CreateDocument();
    try {
        std::error_code Missing;
        // The error_code overload does not throw for a missing path; a missing path and a folder
        // both end in "cannot open".
        if (!std::filesystem::is_regular_file(Options.Project, Missing))
            throw std::runtime_error("cannot open " + Options.Project);
        if (!Document.LoadFromFile(Options.Project))
            throw std::runtime_error(Shown.empty() ? "cannot read " + Options.Project : Shown);
        if (Options.Calculate) {
            // When --calculate is given, the design runs before the report is built, and a failed
            // run stops the report with its error text.
            const TCalcResult Result = TCustomCalc::Calculate(CalcEnvironment(Session));
            if (!Result) throw std::runtime_error(Result.ErrorText);
        }
        // The drawings take their colours and materials from the library, as in the program.
        const TDataModuleGeneral Materials;
        // An empty GUID falls back to FirstCheckedAnchor, which reads the plug load cases with
        // false and the undercut load cases with true.
        TDrawingReportContext Context(
            Document, Options.Plug.empty() ? FirstCheckedAnchor(Document.Lastfaelle(), false) : Options.Plug,
            Options.Undercut.empty() ? FirstCheckedAnchor(Document.LastfaelleHS(), true) : Options.Undercut,
            Session.Catalogs(), &Session.Resources(), &Materials);
        TDataModule_Report Module(nullptr, Session, Context);
        const TReportPages Pages = Module.Generate(TDeviceKind::PDF);
        QString WriteError;
        if (!WritePdfFile(Pages, QString::fromStdString(Options.Output), &WriteError))
            throw std::runtime_error(WriteError.toStdString());
    } catch (const std::exception& e) {
        Error = e.what();
        return false;
    }
    return true;
}

}  // namespace zeth
