// What the four catalog editors share: the user's catalog loaded from the user folder, the table
// with its cell editors, New, Delete and Save on a toolbar, OK and Cancel with the save question,
// and continuing an edit in the next row (WM_EDITNEXTCELL).
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "pages/EditLinks.h"
#include "project/PartCatalogs.h"

class QAction;
class QPushButton;
class QToolBar;

namespace zeth {

// One user catalog of any part kind, loaded from its file in the user folder.
class TCatalogAccess {
  public:
    virtual ~TCatalogAccess() = default;
    virtual TBaseList& List() = 0;
    virtual int32_t Count() const = 0;
    virtual TFassadenteil* Item(int32_t Index) const = 0;
    virtual TFassadenteil* Add() = 0;
    virtual void Delete(TFassadenteil* Part) = 0;
    virtual TFassadenteil* FindByGUID(const std::string& GUID) const = 0;
};

template <class TCatalog>
class TCatalogOf : public TCatalogAccess {
  public:
    TCatalogOf() { Catalog.LoadFromFile(UserCatalogPath(TCatalog::FileName)); }
    TBaseList& List() override { return Catalog; }
    int32_t Count() const override { return Catalog.GetItemCount(); }
    TFassadenteil* Item(int32_t Index) const override { return Catalog.GetItem(Index); }
    TFassadenteil* Add() override { return Catalog.Add(); }
    void Delete(TFassadenteil* Part) override {
        Catalog.Delete(static_cast<decltype(Catalog.GetItem(0))>(Part));
    }
    TFassadenteil* FindByGUID(const std::string& GUID) const override { return Catalog.FindByGUID(GUID); }
    TCatalog Catalog;
};

// The texts of an editor's questions (text ids; each formatted with a part's name where it
// holds "%s").
struct TCatalogQuestions {
    int32_t Delete;
    int32_t Save;
    int32_t Import;
};

// Text ids of a button's screen tip.
struct TScreenTipIds {
    int32_t Header;
    int32_t Description;
};

class TCatalogEditor : public QDialog, public TEditLinkHost {
    Q_OBJECT

  public:
    ~TCatalogEditor() override;

    TCatalogTree* CatalogTree() const override { return Tree; }
    TFassadenteil* PartOfItem(const QTreeWidgetItem* Item) const override;
    const TTextLookup& Texts() const override { return FTexts; }
    TCatalogAccess& Catalog() const { return *FCatalog; }
    bool Modified() const { return FModified; }
    // The part shown (a catalog part, or after a refused import the caller's own); nullptr when
    // none. Copy it before the editor is freed.
    TFassadenteil* Current() const { return FCurrent; }
    QTreeWidgetItem* ItemOfPart(const TFassadenteil* Part) const;

    void actNewExecute();
    void actDeleteExecute();
    void actSaveExecute();
    // OK and Cancel: the save question when modified, then closing with Result; refused while a
    // cell is being edited.
    void CloseWith(int Result);
    // Selects the caller's part by GUID; when the catalog lacks it the user is asked whether to
    // take it in (Yes) or to work on the caller's part itself (No).
    void SelectItem(TFassadenteil& Given);
    void EditNextCell(QTreeWidgetItem* Item, int Column);

    void done(int Result) override;
    void reject() override;

    TCatalogTree* Tree;
    QToolBar* Toolbar;
    QAction* actNew;
    QAction* actDelete;
    QAction* actSave;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  protected:
    TCatalogEditor(std::unique_ptr<TCatalogAccess> Catalog, TCatalogQuestions Questions, TTextLookup Texts,
                   QWidget* Parent);

    // The toolbar buttons' names and screen tips.
    void TranslateToolbar(const TScreenTipIds& New, const TScreenTipIds& Delete, const TScreenTipIds& Save);
    void FillTree();
    QTreeWidgetItem* AppendRow(TFassadenteil* Part);
    // The row's texts from its part.
    virtual void RefreshItem(QTreeWidgetItem* Item) const = 0;
    virtual QTreeWidgetItem* NewItem() const;
    // A new catalog part's starting values (name "default" is set before).
    virtual void SetDefaults(TFassadenteil& Part) const = 0;
    // The focused row changed (nullptr: none).
    virtual void FocusChanged(QTreeWidgetItem* Item) = 0;
    // Shows the caller's part that is not in the catalog.
    virtual void ShowForeign(TFassadenteil& Part) = 0;
    // Deleting saves the part catalogs at once; the cladding catalog only on Save.
    virtual bool SavesOnDelete() const { return true; }
    void SetCurrent(TFassadenteil* Part) { FCurrent = Part; }
    void SetModified(bool Value) { FModified = Value; }

    bool event(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

  private:
    void SaveCatalog();

    std::unique_ptr<TCatalogAccess> FCatalog;
    TCatalogQuestions FQuestions;
    TTextLookup FTexts;
    TFassadenteil* FCurrent = nullptr;
    bool FModified = false;
    bool FInFocusChange = false;
};

// Text Id of Texts with "%s" replaced by Value.
QString PageTextWith(const TTextLookup& Texts, int32_t Id, const QString& Value);

}  // namespace zeth
