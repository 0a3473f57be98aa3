/*
 * Each of the two questions builds a modal QFileDialog on the stack with the form as its parent,
 * sets whether it picks an existing file or names any file, and hands it to Run, which adds the
 * shared filter and default suffix, runs it and returns the first chosen path as a std::string.
 */
#include "shell/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace zeth {

namespace {

const QString Filter = QStringLiteral(".zeth (*.zeth)");

// The user's documents folder when it exists, else the home folder.
QString DocumentsFolder() {
    const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !Documents.isEmpty() && QFileInfo(Documents).isDir() ? Documents : QDir::homePath();
}

std::optional<std::string> Run(QFileDialog& Dialog) {
    Dialog.setNameFilter(Filter);
    Dialog.setDefaultSuffix(QStringLiteral("zeth"));
    // A cancelled dialog and one that ends with no selected file both give std::nullopt, so the
    // caller cannot tell the two apart.
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::optional<std::string> TQtFileDialogs::AskOpenFileName() {
    QFileDialog Dialog(FParent);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(Dialog);
}

std::optional<std::string> TQtFileDialogs::AskSaveFileName(const std::string& Folder, const std::string& Proposed) {
    QFileDialog Dialog(FParent);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString Start = QString::fromStdString(Folder);
    Dialog.setDirectory(!Start.isEmpty() && QFileInfo(Start).isDir() ? Start : DocumentsFolder());
    Dialog.selectFile(QString::fromStdString(Proposed));
    return Run(Dialog);
}

}  // namespace zeth
