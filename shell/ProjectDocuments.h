// The project document's life on the main form: new, open, save, asking before changes are lost,
// and the document name with the recent-documents list. No widgets here: the file dialogs come
// through IFileDialogs and the questions through the application's message box, so every flow
// runs in tests with scripted answers.
#pragma once

#include "platform/FileHelpers.h"
#include "platform/MessageDialog.h"
#include "platform/UserSettings.h"
#include "project/Runtimeparameter.h"
#include "project/TextLookup.h"
#include "shell/RecentItems.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zeth {

class TGetResources;

class IFileDialogs {
  public:
    virtual ~IFileDialogs() = default;
    // The project file to open; nothing when the user cancelled.
    virtual std::optional<std::string> AskOpenFileName() = 0;
    // The file to save to, proposing the name Proposed in Folder (empty: the user's documents
    // folder); nothing when the user cancelled.
    virtual std::optional<std::string> AskSaveFileName(const std::string& Folder, const std::string& Proposed) = 0;
};

// What the main form does around the document commands.
struct TDocumentHooks {
    std::function<void()> FocusRibbon;          // an edit being left stores its value first
    std::function<void()> ShowParameters;       // the ribbon shows the document's values
    std::function<void()> RefreshShownPage;     // new: the shown page is hidden and shown again
    std::function<void()> ReselectTab;          // open: the current tab is entered again
    std::function<void()> DocumentNameChanged;  // title and ribbon follow DocumentName()
    std::function<void()> RecentItemsChanged;   // the menu follows Recent().Items()
};

class TProjectDocuments {
  public:
    static constexpr const char* Extension = ".zeth";

    // Registry holds the recent list's values; Text answers texts by id; Captions, when given,
    // titles the message boxes and names their buttons (else the standard captions).
    TProjectDocuments(TRuntimeparameter& Document, TUserSettings& Registry, IFileDialogs& Dialogs, TTextLookup Text,
                      const TGetResources* Captions, TDocumentHooks Hooks);

    void SetDialogs(IFileDialogs& Dialogs) { FDialogs = &Dialogs; }

    // True when the current project may be dropped: unmodified, or saved after Yes, or No.
    // Yes with a cancelled or failed save answers false.
    bool AskSaveChanges();
    // A new project with the defaults, named "unnamed.zeth".
    bool New();
    // Opens FileName (an empty name asks with the open dialog). A failed load keeps the previous
    // name, lists nothing and asks nothing; true when the project was opened.
    bool Open(const std::string& FileName);
    // Saves with the save dialog. A failed save keeps the project modified and takes neither the
    // new name nor a place in the recent list; true when the file was written. Choosing the file
    // the project was opened from or last saved to, after its size or time changed meanwhile (another
    // session saved it), warns of that instead of the plain overwrite question.
    bool Save();

    // The save dialog's proposal: the project name without characters not allowed in file names,
    // shortened so that it takes the extension within the longest file name; else the document
    // name.
    std::string ProposedFileName() const;
    // Text 6005 followed by ".zeth".
    std::string UnnamedName() const;
    // The folder the save dialog starts in: that of the file the project was opened from or last
    // saved to; empty for a new project (the dialog then starts in the user's documents folder).
    std::string SaveFolder() const;

    const std::string& DocumentName() const { return FDocumentName; }
    void SetDocumentName(const std::string& Name);

    TRecentItems& Recent() { return FRecent; }
    void LoadRecentItems();
    void ForgetRecentItem(const std::string& FileName);
    // Writes the recent list into the settings file when the main form closes.
    bool StoreRecentItems();

  private:
    void AddRecent(const std::string& FileName);
    static void Call(const std::function<void()>& Hook) {
        if (Hook) Hook();
    }

    TRuntimeparameter& FDocument;
    TUserSettings& FRegistry;
    IFileDialogs* FDialogs;
    // A message box with the captions of FCaptions.
    int32_t Ask(int32_t TextId, TMsgDlgType Type, TMsgDlgButtons Buttons) const;

    TTextLookup FText;
    const TGetResources* FCaptions;
    TDocumentHooks FHooks;
    TRecentItems FRecent;
    std::string FDocumentName;
    std::string FFileName;  // the project's file with its folder; empty for a new project
    TFileStamp FFileStamp;  // FFileName as it was when opened or saved
};

}  // namespace zeth
