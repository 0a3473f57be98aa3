// The project page: the project's descriptive data (originator, project name, project address,
// designer's address, notes) on the left, the maker's contact block with a link on the right.
// Each field stores its text into the project document when it is left with a changed text.
#pragma once

#include <QWidget>

#include <array>
#include <string>

#include "project/TextLookup.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zeth {
class TProjectParameter;
class TRuntimeparameter;
}

namespace zeth {

class TfrmProject : public QWidget {
    Q_OBJECT

  public:
    // Document outlives the page; the captions come from Texts.
    TfrmProject(TRuntimeparameter& Document, TTextLookup Texts, QWidget* Parent = nullptr);

    // Captions from the text module.
    void TranslateUI();

    QLineEdit* EditErsteller = nullptr;
    QLineEdit* EditProjektbezeichnung = nullptr;
    QPlainTextEdit* MemoAdresseProjekt = nullptr;
    QPlainTextEdit* MemoAdressePlaner = nullptr;
    QPlainTextEdit* MemoHinweise = nullptr;

    QLabel* lblKontakt = nullptr;
    QLabel* lblKontaktMail = nullptr;
    QLabel* lblKontaktTelefon = nullptr;
    QLabel* lblKontaktFax = nullptr;
    QLabel* jvlinklblHome = nullptr;
    QLabel* lblPostanschrift = nullptr;
    QLabel* lblPostanschriftDetail = nullptr;
    QLabel* lblLieferanschrift = nullptr;
    QLabel* lblLieferanschriftDetail = nullptr;
    QLabel* imgHome = nullptr;
    QLabel* lblErsteller = nullptr;
    QLabel* lblProjektDaten = nullptr;
    QLabel* lblBezeichnung = nullptr;
    QLabel* lblAdresseProjekt = nullptr;
    QLabel* lblPlaner = nullptr;
    QLabel* lblAdressePlaner = nullptr;
    QLabel* lblHinweise = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    TRuntimeparameter& FDocument;
    TTextLookup FTexts;
    // A field and the project value it edits.
    struct TBinding {
        QWidget* Field;
        std::string (TProjectParameter::*Get)() const;
        void (TProjectParameter::*Set)(const std::string&);
    };

    void FillFields();
    // Stores the field's text when it differs from the stored one.
    void StoreField(QObject* Field);
    void jvlinklblHomeLinkClick();

    std::array<TBinding, 5> FBindings{};
};

// Memo texts are stored with CR LF line breaks and shown with LF.
QString MemoTextFromStored(const std::string& Stored);
std::string StoredTextFromMemo(const QString& Shown);

}  // namespace zeth
