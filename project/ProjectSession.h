// One running session of the program: the project document, the three catalogs and the text
// source it owns, and the program's other named objects (main form, material library, report
// module, plausibility checker), which live on higher floors and are only linked here.
//
// The shell makes the session before anything that reads it and frees it after everything else,
// and hands it down by reference. The session gives its texts to what it makes: the base-material
// names of its catalogs and the load-error message of its document.
#pragma once

#include <cstdint>
#include <memory>

#include "project/GetResources.h"

namespace zeth {

class TCurrentCatalogs;
class TDBFassadenDuebellist;
class TDBHinterschnittduebellist;
class TDBUGMateriallist;
class TDarvMainForm;
class TDataModuleGeneral;
class TDataModule_Report;
class TErrorInfo;
class TRuntimeparameter;

class TProjectSession {
  public:
    TProjectSession();
    // Frees the document, then the catalogs, then the text source.
    ~TProjectSession();
    TProjectSession(const TProjectSession&) = delete;
    TProjectSession& operator=(const TProjectSession&) = delete;

    // The start-up, in the program's order: texts, catalogs, document. Each replaces what an
    // earlier call made.
    // The text source of LanguageCode (2 English, every other code German); its Status tells
    // whether a module could be loaded.
    TGetResources& LoadResources(int32_t LanguageCode, bool FolderFlag,
                                 TGetResources::TLoadTime When = TGetResources::TLoadTime::AtOnce);
    // The base-material table and the two anchor catalogs from the shared Data folder.
    void LoadCatalogs(bool FolderFlag);
    // An empty project document (no defaults written); its defaults choose plugs from the
    // session's plug catalog.
    TRuntimeparameter& CreateDocument();

    bool HasResources() const { return FResources != nullptr; }
    bool HasCatalogs() const { return FCatalogs != nullptr; }
    bool HasDocument() const { return FDocument != nullptr; }

    // What the session owns, once made; asking before is a programming error (std::logic_error).
    TRuntimeparameter& CurrentRuntimeparameter() const;
    TGetResources& Resources() const;
    TDBUGMateriallist& CurrentUGMateriallist() const;
    TDBFassadenDuebellist& CurrentDuebellist() const;
    TDBHinterschnittduebellist& CurrentHinterschnittduebellist() const;
    // The three catalogs together; nullptr before LoadCatalogs.
    const TCurrentCatalogs* Catalogs() const { return FCatalogs.get(); }

    // Not owned: set by whoever makes them, nullptr while they do not exist.
    TDarvMainForm* DarvMainForm = nullptr;
    TDataModuleGeneral* DataModuleGeneral = nullptr;
    TDataModule_Report* DataModule_Report = nullptr;
    TErrorInfo* ErrorInfo = nullptr;

  private:
    std::unique_ptr<TGetResources> FResources;
    std::unique_ptr<TCurrentCatalogs> FCatalogs;
    std::unique_ptr<TRuntimeparameter> FDocument;
};

}  // namespace zeth
