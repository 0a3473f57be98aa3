// zeth_report: writes the verification report of a project as a PDF, for tests and benchmarks.
//
//   zeth_report PROJECT.zeth OUT.pdf [--lang en|de] [--plug GUID] [--undercut GUID] [--calculate]
//               [--date YYYY-MM-DD]
//
// The catalogs and texts come from the installation (ZETH_PREFIX for a staged tree); numbers are
// written with the decimal separator of the user's locale, as in the program. The drawings
// need an X display (xvfb-run -a). Exit 0, or 1 with a message and no file written.
#include <QApplication>
#include <iostream>

#include "platform/Format.h"
#include "tools/zeth_report/ReportWriter.h"

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication Application(argc, argv);
    // Numbers as the program prints them: with the separators of the user's locale.
    zeth::UseSystemFormatSettings();
    std::string Error;
    const auto Options =
        zeth::ParseReportWriterArguments(std::vector<std::string>(argv + 1, argv + argc), Error);
    if (!Options) {
        std::cerr << "zeth_report: " << Error << "\n" << zeth::ReportWriterUsage;
        return 1;
    }
    if (!zeth::WriteReport(*Options, Error)) {
        std::cerr << "zeth_report: " << Error << "\n";
        return 1;
    }
    return 0;
}
