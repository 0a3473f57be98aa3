#include "shell/FileDialogs.h"

#include <QFileDialog>

namespace zeth {

namespace {

const QString Filter = QStringLiteral(".zeth (*.zeth)");

std::optional<std::string> Run(QFileDialog& Dialog) {
    Dialog.setNameFilter(Filter);
    Dialog.setDefaultSuffix(QStringLiteral("zeth"));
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

std::optional<std::string> TQtFileDialogs::AskSaveFileName(const std::string& Proposed) {
    QFileDialog Dialog(FParent);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    Dialog.selectFile(QString::fromStdString(Proposed));
    return Run(Dialog);
}

}  // namespace zeth
