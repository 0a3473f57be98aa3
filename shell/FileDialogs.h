// The project file dialogs on Qt's file dialog: filter ".zeth", default extension ".zeth"; the
// overwrite question is the main form's own, so the dialog does not ask. The save dialog starts in
// the folder it is given when that exists, else in the user's documents folder (the home folder
// when there is none), never in the folder the program was started from.
#pragma once

#include "shell/ProjectDocuments.h"

class QWidget;

namespace zeth {

class TQtFileDialogs : public IFileDialogs {
  public:
    explicit TQtFileDialogs(QWidget* Parent) : FParent(Parent) {}
    std::optional<std::string> AskOpenFileName() override;
    std::optional<std::string> AskSaveFileName(const std::string& Folder, const std::string& Proposed) override;

  private:
    QWidget* FParent;
};

}  // namespace zeth
