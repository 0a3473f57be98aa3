// The question for a file to save the report to, behind a replaceable function: the program asks
// with the toolkit's file dialog, tests answer with a name of their own.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zeth {

// Asks for the name of a file to save; DefaultName is preset, Filter like "PDF (*.pdf)", and a
// name without extension gets DefaultExtension. Empty when the user cancels. The dialog does not
// ask whether an existing file may be replaced: the caller does.
using TSaveFileNameDialog = std::function<QString(QWidget* Parent, const QString& DefaultName,
                                                  const QString& Filter, const QString& DefaultExtension)>;

// Installs a dialog function and returns the previous one; an empty function restores the file
// dialog.
TSaveFileNameDialog SetSaveFileNameDialog(TSaveFileNameDialog Dialog);
QString AskSaveFileName(QWidget* Parent, const QString& DefaultName, const QString& Filter,
                        const QString& DefaultExtension);

// FileName with "." and Extension added when it has none (also when it ends in "." alone).
QString AddDefaultExtension(const QString& FileName, const QString& Extension);

}  // namespace zeth
