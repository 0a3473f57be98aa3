#include "shell/ProjectDocuments.h"

#include "platform/AtomicFile.h"
#include "platform/FileHelpers.h"
#include "project/GetResources.h"
#include "project/PartCatalogs.h"

#include <filesystem>

namespace zeth {

namespace {

// Text ids of the document questions and messages.
constexpr int32_t TextUnnamedProject = 6005;
constexpr int32_t TextAskSave = 13003;
constexpr int32_t TextOverwrite = 13004;
constexpr int32_t TextFileGone = 13005;
constexpr int32_t TextNotAProjectFile = 13009;
constexpr int32_t TextTransferParts = 13008;
constexpr int32_t TextChangedElsewhere = 15010;

std::string WithoutFolder(const std::string& FileName) { return std::filesystem::path(FileName).filename().string(); }

// Both names lead to the same place once folders are made absolute and links are followed; an
// atomic save by another program replaces the file, so comparing files by identity would not do.
bool SameFileName(const std::string& First, const std::string& Second) {
    std::error_code Error;
    const std::filesystem::path A = std::filesystem::weakly_canonical(First, Error);
    if (Error) return First == Second;
    const std::filesystem::path B = std::filesystem::weakly_canonical(Second, Error);
    return !Error && A == B;
}

}  // namespace

TProjectDocuments::TProjectDocuments(TRuntimeparameter& Document, TUserSettings& Registry, IFileDialogs& Dialogs,
                                     TTextLookup Text, const TGetResources* Captions, TDocumentHooks Hooks)
    : FDocument(Document),
      FRegistry(Registry),
      FDialogs(&Dialogs),
      FText(std::move(Text)),
      FCaptions(Captions),
      FHooks(std::move(Hooks)) {}

int32_t TProjectDocuments::Ask(int32_t TextId, TMsgDlgType Type, TMsgDlgButtons Buttons) const {
    return AppMessageDlg(FCaptions, FText(TextId), Type, Buttons);
}

std::string TProjectDocuments::UnnamedName() const {
    return FText(TextUnnamedProject) + Extension;
}

void TProjectDocuments::SetDocumentName(const std::string& Name) {
    FDocumentName = Name;
    Call(FHooks.DocumentNameChanged);
}

bool TProjectDocuments::AskSaveChanges() {
    if (FDocument.Modified()) {
        switch (Ask(TextAskSave, TMsgDlgType::mtConfirmation, TMsgDlgButtons::YesNoCancel)) {
            case mrYes:
                Save();
                break;
            case mrNo:
                FDocument.SetModified(false);
                break;
            default:
                break;
        }
    }
    return !FDocument.Modified();
}

bool TProjectDocuments::New() {
    if (!AskSaveChanges()) return false;
    FDocument.BeginUpdate();
    try {
        FDocument.SetDefaults();
        Call(FHooks.ShowParameters);
    } catch (...) {
        FDocument.EndUpdate();
        throw;
    }
    FDocument.EndUpdate();
    FFileName.clear();
    FFileStamp = {};
    SetDocumentName(UnnamedName());
    Call(FHooks.RefreshShownPage);
    return true;
}

bool TProjectDocuments::Open(const std::string& FileName) {
    if (!AskSaveChanges()) return false;
    std::string File = FileName;
    if (File.empty()) {
        std::optional<std::string> Chosen = FDialogs->AskOpenFileName();
        if (!Chosen || Chosen->empty()) return false;
        File = *Chosen;
    }
    // A name that no longer leads to a file, or leads to something that cannot be a project (a
    // folder, a FIFO, a device), is said so and leaves the recent list: opening it again would
    // fail the same way.
    std::error_code Error;
    const bool Exists = std::filesystem::exists(File, Error);
    if (!Exists || !IsRegularFile(File)) {
        Ask(Exists ? TextNotAProjectFile : TextFileGone, TMsgDlgType::mtError, TMsgDlgButtons::OK);
        ForgetRecentItem(File);
        return false;
    }
    // Looked at before reading: a change written while it is read then shows on the next save.
    const TFileStamp Stamp = FileStampOf(File);
    // The document has shown why it could not load; the previous name and list stay.
    if (!FDocument.LoadFromFile(File)) return false;

    TBemessungsParameter& Bemessung = FDocument.Bemessung();
    const bool Missing = Bemessung.GetWandhalterlist().HasMissingInCatalog() ||
                         Bemessung.GetUKlist().HasMissingInCatalog() ||
                         Bemessung.GetSchienenlist().HasMissingInCatalog() ||
                         Bemessung.GetBekleidunglist().HasMissingInCatalog();
    if (Missing && Ask(TextTransferParts, TMsgDlgType::mtConfirmation, TMsgDlgButtons::YesNo) == mrYes) {
        Bemessung.GetWandhalterlist().AddMissingToCatalog();
        Bemessung.GetUKlist().AddMissingToCatalog();
        Bemessung.GetSchienenlist().AddMissingToCatalog();
        Bemessung.GetBekleidunglist().AddMissingToCatalog();
    }
    FFileName = File;
    FFileStamp = Stamp;
    SetDocumentName(WithoutFolder(File));
    Call(FHooks.ShowParameters);
    Call(FHooks.ReselectTab);
    AddRecent(File);
    return true;
}

std::string TProjectDocuments::ProposedFileName() const {
    // The dialog adds the extension, and the whole must still be a name the file system takes.
    const std::string Name =
        ShortenFileName(RemoveInvalidFileNameChars(FDocument.Project().GetProjektbezeichnung()), Extension);
    return Name.empty() ? FDocumentName : Name;
}

std::string TProjectDocuments::SaveFolder() const {
    if (FFileName.empty()) return {};
    std::error_code Error;
    const std::filesystem::path Full = std::filesystem::absolute(FFileName, Error);
    return (Error ? std::filesystem::path(FFileName) : Full).parent_path().string();
}

bool TProjectDocuments::Save() {
    Call(FHooks.FocusRibbon);
    std::optional<std::string> Chosen = FDialogs->AskSaveFileName(SaveFolder(), ProposedFileName());
    if (!Chosen || Chosen->empty()) return false;
    const std::string File = *Chosen;
    // A name that leads to something other than a regular file (a folder, a FIFO, a device) is
    // never replaced: the save below refuses it and the document says why, so nothing is asked.
    if (ReplacesExistingFile(File)) {
        // Saving over the project's own file after someone else wrote it would drop their change
        // without a word: that is asked in place of the plain overwrite question.
        const bool ChangedElsewhere = !FFileName.empty() && FFileStamp.Exists && SameFileName(File, FFileName) &&
                                      FileStampOf(File) != FFileStamp;
        const int32_t Answer = ChangedElsewhere
                                   ? Ask(TextChangedElsewhere, TMsgDlgType::mtWarning, TMsgDlgButtons::YesCancel)
                                   : Ask(TextOverwrite, TMsgDlgType::mtConfirmation, TMsgDlgButtons::YesAbort);
        if (Answer != mrYes) return false;
    }
    // A save that failed has been reported by the document and leaves everything as it was.
    if (!FDocument.SaveToFile(File)) return false;
    FFileName = File;
    FFileStamp = FileStampOf(File);
    SetDocumentName(WithoutFolder(File));
    AddRecent(File);
    return true;
}

void TProjectDocuments::AddRecent(const std::string& FileName) {
    FRecent.AddOnTop(FileName);
    Call(FHooks.RecentItemsChanged);
}

void TProjectDocuments::LoadRecentItems() {
    FRecent.Load(FRegistry);
    Call(FHooks.RecentItemsChanged);
}

void TProjectDocuments::ForgetRecentItem(const std::string& FileName) {
    FRecent.Forget(FRegistry, FileName);
    Call(FHooks.RecentItemsChanged);
}

bool TProjectDocuments::StoreRecentItems() { return FRecent.Store(FRegistry); }

}  // namespace zeth
