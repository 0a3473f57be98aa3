/*
 * Owns the session's text source, catalogs and project document, and keeps the document's raw
 * links to the texts and plug catalog in step with them. Each loader first detaches the document
 * from the object it is about to replace, builds the new one, then links the document to it again.
 * As a result, the document never points at a freed object. CreateDocument links whatever already
 * exists, so any order of calls works, though texts before catalogs gives the catalogs their
 * material names. The reference accessors go through Made and throw instead of handing out a
 * missing object.
 */
#include "project/ProjectSession.h"

#include <stdexcept>

#include "project/CurrentCatalogs.h"
#include "project/Runtimeparameter.h"

namespace zeth {

namespace {

template <typename T>
T& Made(const std::unique_ptr<T>& Object, const char* What) {
    // For example, asking for the catalogs before LoadCatalogs throws "the session has no catalogs
    // yet".
    if (!Object) throw std::logic_error(std::string("the session has no ") + What + " yet");
    return *Object;
}

}  // namespace

TProjectSession::TProjectSession() = default;

TProjectSession::~TProjectSession() {
    // The document holds plain pointers into the catalogs and the text source, so it is freed
    // before them.
    FDocument.reset();
    FCatalogs.reset();
    FResources.reset();
}

TGetResources& TProjectSession::LoadResources(int32_t LanguageCode, bool FolderFlag, TGetResources::TLoadTime When) {
    // The link is cut before the reset, because the reset frees the old source the document still
    // points at.
    if (FDocument) FDocument->SetTexts(nullptr);
    FResources = CreateGetResources(LanguageCode, FolderFlag, When);
    if (FDocument) FDocument->SetTexts(FResources.get());
    return *FResources;
}

void TProjectSession::LoadCatalogs(bool FolderFlag) {
    // Same order as for the texts: unlink the plug catalog, free the old catalogs, then link the
    // new plug list.
    if (FDocument) FDocument->Bemessung().SetPlugCatalog(nullptr);
    FCatalogs.reset();
    // The base-material names come from the session's texts; empty without them.
    FCatalogs =
        std::make_unique<TCurrentCatalogs>(FolderFlag, FResources ? FResources->Lookup() : TTextLookup());
    if (FDocument) FDocument->Bemessung().SetPlugCatalog(&FCatalogs->Duebellist());
}

TRuntimeparameter& TProjectSession::CreateDocument() {
    FDocument = std::make_unique<TRuntimeparameter>();
    FDocument->SetTexts(FResources.get());
    // A document made before LoadCatalogs gets no plug catalog here; LoadCatalogs links it later.
    if (FCatalogs) FDocument->Bemessung().SetPlugCatalog(&FCatalogs->Duebellist());
    return *FDocument;
}

TRuntimeparameter& TProjectSession::CurrentRuntimeparameter() const { return Made(FDocument, "document"); }

TGetResources& TProjectSession::Resources() const { return Made(FResources, "text source"); }

TDBUGMateriallist& TProjectSession::CurrentUGMateriallist() const {
    return Made(FCatalogs, "catalogs").UGMateriallist();
}

TDBFassadenDuebellist& TProjectSession::CurrentDuebellist() const { return Made(FCatalogs, "catalogs").Duebellist(); }

TDBHinterschnittduebellist& TProjectSession::CurrentHinterschnittduebellist() const {
    return Made(FCatalogs, "catalogs").Hinterschnittduebellist();
}

}  // namespace zeth
