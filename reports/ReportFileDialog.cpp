#include "reports/ReportFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace zeth {

namespace {

TSaveFileNameDialog& CurrentDialog() {
    static TSaveFileNameDialog Dialog;
    return Dialog;
}

QString AskWithFileDialog(QWidget* Parent, const QString& DefaultName, const QString& Filter,
                          const QString& DefaultExtension) {
    QFileDialog Dialog(Parent);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    // Whoever writes the file asks before an existing one is replaced, after making sure it is a
    // file that may be replaced at all; the dialog asking first would make it two questions.
    Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    Dialog.setNameFilter(Filter);
    Dialog.setDefaultSuffix(DefaultExtension);
    Dialog.selectFile(DefaultName);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
    return Dialog.selectedFiles().constFirst();
}

}  // namespace

TSaveFileNameDialog SetSaveFileNameDialog(TSaveFileNameDialog Dialog) {
    return std::exchange(CurrentDialog(), std::move(Dialog));
}

QString AskSaveFileName(QWidget* Parent, const QString& DefaultName, const QString& Filter,
                        const QString& DefaultExtension) {
    const QString Name = CurrentDialog() ? CurrentDialog()(Parent, DefaultName, Filter, DefaultExtension)
                                         : AskWithFileDialog(Parent, DefaultName, Filter, DefaultExtension);
    return Name.isEmpty() ? Name : AddDefaultExtension(Name, DefaultExtension);
}

QString AddDefaultExtension(const QString& FileName, const QString& Extension) {
    if (Extension.isEmpty() || FileName.isEmpty()) return FileName;
    if (FileName.endsWith(QLatin1Char('.'))) return FileName + Extension;
    if (QFileInfo(FileName).suffix().isEmpty()) return FileName + QLatin1Char('.') + Extension;
    return FileName;
}

}  // namespace zeth
