// Texts and installation facts for the rest of the program.
//
// Every text the user reads goes through TGetResources, which owns the loaded text module of the
// chosen language, falls back to German when the English module is missing, and swaps modules on
// a change of language. The replacement is loaded and checked first, so a broken file never costs
// the texts already in use. Beside it: the install language, file versions, the registered
// control library, file-name cleaning and the catalog-word replacements.
#pragma once

#include "platform/MessageDialog.h"
#include "platform/ModuleLoader.h"
#include "project/TextLookup.h"
#include "textmodule/TextModuleApi.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zeth {

class TGetResources;

// The start-up error when no text module could be loaded; built in, as no module is there to
// supply it.
inline constexpr const char* ResourceModuleMissingText =
    "Error: Could not find resource DLL.\r\nPlease reinstall Zeth Calculation Software.";

// Titles and button captions of the application's own message boxes, from the text module.
struct TMessageCaptions {
    std::string Warning, Error, Information, Confirmation, Custom;
    std::string Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help;
};

// The text entry handed out by TGetResources::GetResFunc: Func(Id, Text) writes the text of Id
// into Text. It always calls the module currently in use, so it stays valid across a change of
// language; an absent entry (no module loaded) tests false and gives empty texts.
class TResFunc {
  public:
    explicit TResFunc(const TGetResources* Owner = nullptr) : owner_(Owner) {}
    void operator()(int32_t Id, std::string& Text) const;
    explicit operator bool() const;

  private:
    const TGetResources* owner_;
};

// The licence-agreement entry handed out by TGetResources::GetLicenceTextFunc: the text, or
// nothing when the module holds none (the English module) or no module is loaded.
class TLicenceTextFunc {
  public:
    explicit TLicenceTextFunc(const TGetResources* Owner = nullptr) : owner_(Owner) {}
    std::optional<std::string> operator()() const;
    explicit operator bool() const;

  private:
    const TGetResources* owner_;
};

class TGetResources {
  public:
    // Result of the last load.
    enum TStatus : uint8_t {
        Loaded = 0,         // the module of the asked language is in use
        LoadedGerman = 1,   // the asked module was missing; the German module was loaded
        NothingLoaded = 2,  // this attempt loaded no module; a module loaded earlier stays in use
    };

    // The module file names in the Dll folder.
    static constexpr const char* EnglishModule = "ZethRes_ENG.so";
    static constexpr const char* GermanModule = "ZethRes_DEU.so";

    // When the module is loaded: at once (the application, which shows texts from its start),
    // or when something of the module is first asked for (a calculation module, whose code
    // reads texts only on error paths and would otherwise load and free a text module in every
    // call for nothing). The texts are the same either way.
    enum class TLoadTime : uint8_t { AtOnce, OnFirstUse };

    // Stores the arguments and loads the module (FolderFlag: the shared folders lie under the
    // install prefix; otherwise under the user's data folder).
    TGetResources(bool English, bool FolderFlag, TLoadTime When = TLoadTime::AtOnce);
    ~TGetResources();
    TGetResources(const TGetResources&) = delete;
    TGetResources& operator=(const TGetResources&) = delete;

    TResFunc GetResFunc() const { return TResFunc(this); }
    TLicenceTextFunc GetLicenceTextFunc() const { return TLicenceTextFunc(this); }

    // The text of Id; empty for an unknown id or without a module.
    std::string Text(int32_t Id) const;
    // Text as a lookup for code that only reads texts; valid while this object lives.
    TTextLookup Lookup() const {
        return [this](int32_t Id) { return Text(Id); };
    }
    // The licence-agreement text; nothing when the module has none.
    std::optional<std::string> LicenceText() const;
    bool HasTexts() const { return Resolved().getWResEntry_ != nullptr; }
    bool HasLicenceEntry() const { return Resolved().getWLizenztextEntry_ != nullptr; }

    // Loads the module of the other language when English differs from the current choice.
    void SetLanguage(bool English);
    void LoadResourceModule();

    bool English() const { return Resolved().english_; }
    bool FolderFlag() const { return folderFlag_; }
    TStatus Status() const { return Resolved().status_; }
    bool Busy() const { return busy_; }
    // The file of the module in use; empty without one.
    std::string ModuleFile() const { return Resolved().module_ ? module_->FileName() : std::string(); }
    const TMessageCaptions& Captions() const { return Resolved().captions_; }

    // Text 8 of the module, the maker's web address.
    std::string GetHomepageAddress() const { return Text(8); }
    // Text with the module's four catalog-word replacements applied (101 by 102, 103 by 104,
    // 105 by 106, 107 by 108, in this order; a pair with an empty replacement is skipped).
    std::string ApplyResourceReplacements(const std::string& Text) const;

  private:
    // Loads the module of the current language now, keeping the one in use when that fails.
    void Load() const;
    // This object with its module loaded, when loading was deferred until now.
    const TGetResources& Resolved() const;
    void ReadCaptions() const;

    // What loading sets is mutable, so that a deferred load can happen on a first request.
    mutable bool english_;
    bool folderFlag_;
    mutable bool deferred_;
    mutable TStatus status_ = Loaded;
    mutable bool busy_ = false;
    mutable std::unique_ptr<TModule> module_;
    mutable ZethGetWResFn getWResEntry_ = nullptr;
    mutable ZethGetWLizenztextFn getWLizenztextEntry_ = nullptr;
    mutable TMessageCaptions captions_;
};

// A text source with English when LanguageCode is 2 (German for every other code); the caller
// owns it.
std::unique_ptr<TGetResources> CreateGetResources(
    int32_t LanguageCode, bool FolderFlag, TGetResources::TLoadTime When = TGetResources::TLoadTime::AtOnce);

// The application's own message box: titled with the caption of its type from Texts, which also
// names the buttons (the standard captions when Texts is nullptr or has no module). The object
// store's messages keep the standard captions and do not come through here.
int32_t AppMessageDlg(const TGetResources* Texts, const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                      int32_t HelpCtx = 0);

// The titles and button captions of the application's boxes as Texts gives them, for code that
// reads its texts through a lookup (the pages and editors).
TMessageCaptions MessageCaptionsOf(const TTextLookup& Texts);

// The application's own message box titled and labelled with Captions; an empty caption leaves
// the standard one.
int32_t AppMessageDlg(const TMessageCaptions& Captions, const std::string& Text, TMsgDlgType Type,
                      TMsgDlgButtons Buttons, int32_t HelpCtx = 0);

// The built-in start-up error when no text module could be loaded.
void ShowResourceModuleMissing();

// The language chosen at installation: with FromRegistry the install configuration's
// "InstallLanguage" as stored (-1 when missing or malformed); otherwise Code when it is 1 or 2,
// else 1.
int32_t GetInstallLanguage(bool FromRegistry, int32_t Code);

// The four numbers of the file's embedded version; false, with the outputs untouched, when the
// file has none.
bool GetFileVersionNumbers(const std::string& FileName, uint16_t& Major, uint16_t& Minor, uint16_t& Release,
                           uint16_t& Build);

// "Major.Minor.Release.Build" of the file's embedded version; empty when it has none.
std::string GetFileVersionString(const std::string& FileName);

// The registered path of the control library, and its version text.
std::string GetControlLibraryPath();
std::string GetControlLibraryVersion();

// Text without any of the characters < > ? " : | \ / * and the full stop, and without the
// characters that would show a name other than it is: the control characters U+0000 to U+001F and
// U+007F to U+009F, and the marks and overrides of writing direction (U+061C, U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069), with which "gpj.exe" would be listed as "exe.jpg" read
// backwards. A byte that is no part of a well-formed UTF-8 character stays as it is. The "~" that
// the result would begin with go too (all of them), since a file dialog takes a leading "~" for a
// home folder; a "~" further on stays.
std::string RemoveInvalidFileNameChars(const std::string& Text);

}  // namespace zeth
