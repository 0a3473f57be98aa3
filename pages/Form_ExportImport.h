// The page of the part-exchange tab: the user's four part catalogs as a checkable tree, exported
// into an exchange file and filled from one.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "pages/PartExchange.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zeth {

class TfrmExportImport : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmExportImport(TTextLookup Texts, QWidget* Parent = nullptr);
    ~TfrmExportImport() override;

    void TranslateUI();
    void LoadCatalogs();
    void FillTree();
    // Writes the checked parts; an empty name asks with the save dialog. False when nothing was
    // written.
    bool ExportParts(QString FileName);
    // Adds the parts of an exchange file the catalogs lack; an empty name asks with the open
    // dialog. Afterwards a message says how many parts were imported and which were refused, or
    // that the file holds none. False when the file could not be read or a catalog not be saved.
    bool ImportParts(QString FileName);
    // Checks or unchecks every part of one kind (1 to 4).
    void CheckPartKind(int Kind, bool Checked);
    bool IsKindFullyChecked(int Kind) const;

    // The ribbon's selection item of a kind follows the group's checks.
    std::function<void(int Kind, bool Checked)> OnSelectionChecked;

    QTreeWidget* VSTTeile;
    TUserPartCatalogs* Catalogs() const { return FCatalogs.get(); }
    QTreeWidgetItem* Group(int Kind) const;
    QString InitialDir;

  protected:
    void showEvent(QShowEvent* Event) override;

  private:
    void VSTTeileChecked(QTreeWidgetItem* Item);
    QString Filter() const;
    void ShowImportResult(const TPartImportResult& Result);

    TTextLookup FTexts;
    std::unique_ptr<TUserPartCatalogs> FCatalogs;
    std::array<QTreeWidgetItem*, 4> FGroups{};
    bool FFilling = false;
};

}  // namespace zeth
