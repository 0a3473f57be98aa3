// The outcome of the last calculation: a tree with a section per kind of design check, rows per
// anchor or part and per load case with the governing utilisation, green when admissible and red
// otherwise. The radio buttons on anchor rows choose the anchors the printed report describes.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "project/TextLookup.h"

class QTreeView;

namespace zeth {

class TDBFassadenDuebellist;
class TErgebnisModel;
class TRuntimeparameter;

class TfrmErgebnisuebersicht : public QWidget {
    Q_OBJECT

  public:
    // Shows the results of Document with the texts of Texts and the plug names of Plugs; Document
    // and Plugs outlive the page.
    TfrmErgebnisuebersicht(TRuntimeparameter& Document, TTextLookup Texts, const TDBFassadenDuebellist& Plugs,
                           QWidget* Parent = nullptr);
    ~TfrmErgebnisuebersicht() override;

    void ClearResults();
    // Rebuilds the tree from the load-case sections of the current project document.
    void FillResults();
    // Drops the focus and selection of the tree.
    void ClearSelection();
    void GetSelectedAnchorId(std::string& Id) const;
    void GetSelectedUndercutAnchorId(std::string& Id) const;
    void TranslateUI();

    // Fired when the focused row changes, before the nearest radio button is checked.
    std::function<void()> OnFocusChanged;

    QTreeView* VSTErgebnisuebersicht;
    TErgebnisModel* Model() const { return FModel; }

  private:
    void HeaderClick(int Column);
    void FocusChanged(const QModelIndex& Current);

    TRuntimeparameter& FDocument;
    TTextLookup FTexts;
    const TDBFassadenDuebellist& FPlugs;
    TErgebnisModel* FModel;
    int FSortColumn = -1;
    bool FSortAscending = true;
};

}  // namespace zeth
