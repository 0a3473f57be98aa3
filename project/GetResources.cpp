/*
 * Provides the text source and its helpers. TGetResources picks the module file of the chosen
 * language in the folder given by GetDllDir, falls back to the German file, loads it and checks
 * its ABI version entry. It then binds the text and licence entries and reads the message-box
 * captions through its own Text. The accessors that read loaded state go through Resolved, which
 * performs a deferred first load; SetLanguage reloads at once only when loading is not deferred.
 * TResFunc and TLicenceTextFunc keep just a pointer back to the object and call it on each use,
 * while the free functions build message boxes, read install and version facts and clean proposed
 * file names.
 */
#include "project/GetResources.h"

#include "platform/ClassRegistry.h"
#include "platform/FileHelpers.h"
#include "platform/FileVersion.h"
#include "platform/Folders.h"
#include "platform/InstallConfig.h"
#include "textmodule/TextBuffer.h"

#include <filesystem>
#include <vector>

namespace zeth {

namespace {

// The result is built in a new string, so inserted text is never searched again: "aXbX" with From
// "X" and To "XX" gives "aXXbXX" instead of looping. An empty From returns at once, since find of
// an empty string would hit the same position forever.
void ReplaceAll(std::string& Text, const std::string& From, const std::string& To) {
    if (From.empty()) return;
    std::string Result;
    size_t Pos = 0;
    for (size_t Hit = Text.find(From); Hit != std::string::npos; Hit = Text.find(From, Pos)) {
        Result.append(Text, Pos, Hit - Pos);
        Result += To;
        Pos = Hit + From.size();
    }
    Result.append(Text, Pos, std::string::npos);
    Text = std::move(Result);
}

// The characters a proposed file name leaves out: the ten that some file systems refuse or that
// would split the name (a slash starts a folder, a full stop an extension), the control
// characters, and the controls of writing direction, which reorder how the name is shown.
bool IsDroppedFromFileNames(char32_t C) {
    constexpr std::u32string_view Dropped = U"<>?\":|\\/*.\u061C\u200E\u200F";
    return C < 0x20 || (C >= 0x7F && C <= 0x9F) || (C >= 0x202A && C <= 0x202E) ||
           (C >= 0x2066 && C <= 0x2069) || Dropped.find(C) != std::u32string_view::npos;
}

// The error_code overload turns a missing folder, an unreadable path or a path that is not a
// regular file into false instead of an exception, so Load treats each of them as an absent
// module.
bool FileExists(const std::string& File) {
    std::error_code Ignored;
    return std::filesystem::is_regular_file(File, Ignored);
}

}  // namespace

// Without an owner, Text is overwritten with an empty string rather than left as it was.
void TResFunc::operator()(int32_t Id, std::string& Text) const {
    Text = owner_ != nullptr ? owner_->Text(Id) : std::string();
}

// This goes through HasTexts, so testing the entry of a deferred owner triggers its first load.
TResFunc::operator bool() const {
    return owner_ != nullptr && owner_->HasTexts();
}

// Without an owner the result is nothing; otherwise LicenceText answers, which also triggers a
// deferred load.
std::optional<std::string> TLicenceTextFunc::operator()() const {
    return owner_ != nullptr ? owner_->LicenceText() : std::nullopt;
}

TLicenceTextFunc::operator bool() const {
    return owner_ != nullptr && owner_->HasLicenceEntry();
}

// With AtOnce the module is loaded inside the constructor; with OnFirstUse nothing is read from
// disk until Resolved runs.
TGetResources::TGetResources(bool English, bool FolderFlag, TLoadTime When)
    : english_(English), folderFlag_(FolderFlag), deferred_(When == TLoadTime::OnFirstUse) {
    if (!deferred_) Load();
}

// deferred_ is cleared before Load because Load ends in ReadCaptions, which calls Text and so
// Resolved again; with the flag still set, that call would start a second, nested load.
const TGetResources& TGetResources::Resolved() const {
    if (deferred_) {
        deferred_ = false;
        Load();
    }
    return *this;
}

TGetResources::~TGetResources() = default;

std::string TGetResources::Text(int32_t Id) const {
    // The lambda adapts the entry to the buffer, capacity and length interface of FetchCallerText;
    // a fetch that yields nothing becomes "", the same as an unknown id.
    if (Resolved().getWResEntry_ == nullptr) return {};
    const ZethGetWResFn Entry = getWResEntry_;
    return FetchCallerText([&](char* Buffer, int32_t Capacity, int32_t* Length) {
               return Entry(Id, Buffer, Capacity, Length);
           })
        .value_or("");
}

std::optional<std::string> TGetResources::LicenceText() const {
    // The licence entry can be null even when a text entry is bound, because Load accepts a module
    // without it.
    if (Resolved().getWLizenztextEntry_ == nullptr) return std::nullopt;
    return FetchCallerText(getWLizenztextEntry_);
}

// While loading is deferred, only the choice is stored, and the first use then loads the module of
// the new language.
void TGetResources::SetLanguage(bool English) {
    if (English == english_) return;
    english_ = English;
    if (!deferred_) Load();
}

// This forces a load now, ends any deferral and reloads even when the language has not changed.
void TGetResources::LoadResourceModule() {
    deferred_ = false;
    Load();
}

// Example: English is asked and ZethRes_ENG.so is missing but ZethRes_DEU.so is present, so German
// is loaded, english_ becomes false and the status is LoadedGerman. When neither file exists,
// english_ is still false, the status is NothingLoaded and the bound entries are untouched.
void TGetResources::Load() const {
    status_ = Loaded;
    const std::string Dir = GetDllDir(folderFlag_);
    std::string File = Dir + (english_ ? EnglishModule : GermanModule);
    if (!FileExists(File)) {
        // German is the only fallback; a missing German module never falls back to English.
        File = Dir + GermanModule;
        english_ = false;
        status_ = LoadedGerman;
    }
    if (!FileExists(File)) {
        status_ = NothingLoaded;
        return;
    }
    // The module in use stays bound until the new one has proved usable, so a text request that
    // arrives meanwhile is served and a broken module never takes the place of a working one.
    busy_ = true;
    std::string Error;
    // The candidate counts only when its ABI entry exists, returns the expected version and
    // GetWRes is found; otherwise Module is destroyed when the function returns.
    std::unique_ptr<TModule> Module = TModule::Load(File, Error);
    ZethGetWResFn GetWRes = nullptr;
    if (Module) {
        const auto AbiVersion = Module->Entry<int32_t()>("ZethTextModuleAbiVersion");
        if (AbiVersion != nullptr && AbiVersion() == ZETH_TEXTMODULE_ABI_VERSION)
            GetWRes = reinterpret_cast<ZethGetWResFn>(Module->Symbol("GetWRes"));
    }
    if (GetWRes == nullptr) {
        status_ = NothingLoaded;
        busy_ = false;
        return;
    }
    // The entries are taken from the new module before module_ is replaced, so the move assignment
    // releases the previous module only once nothing here points into it.
    getWResEntry_ = GetWRes;
    getWLizenztextEntry_ = reinterpret_cast<ZethGetWLizenztextFn>(Module->Symbol("GetWLizenztext"));
    module_ = std::move(Module);
    busy_ = false;
    // The captions are reread after every successful load, so they follow the language of the new
    // module.
    ReadCaptions();
}

void TGetResources::ReadCaptions() const {
    captions_ = MessageCaptionsOf([this](int32_t Id) { return Text(Id); });
}

// Each pair works on the result of the pairs before it, so a word inserted by text 102 can be
// replaced again by a later pair.
std::string TGetResources::ApplyResourceReplacements(const std::string& Text) const {
    std::string Result = Text;
    for (int32_t Id : {101, 103, 105, 107}) {
        const std::string To = this->Text(Id + 1);
        if (!To.empty()) ReplaceAll(Result, this->Text(Id), To);
    }
    return Result;
}

std::unique_ptr<TGetResources> CreateGetResources(int32_t LanguageCode, bool FolderFlag,
                                                  TGetResources::TLoadTime When) {
    // Any code other than 2, including 1 and invalid codes, selects German.
    return std::make_unique<TGetResources>(LanguageCode == 2, FolderFlag, When);
}

// Custom is not filled here and stays empty.
TMessageCaptions MessageCaptionsOf(const TTextLookup& Texts) {
    TMessageCaptions Captions;
    Captions.Warning = Texts(1000100);
    Captions.Error = Texts(1000101);
    Captions.Information = Texts(1000102);
    Captions.Confirmation = Texts(1000103);
    Captions.Yes = Texts(1000104);
    Captions.No = Texts(1000105);
    Captions.OK = Texts(1000106);
    Captions.Cancel = Texts(1000107);
    Captions.Abort = Texts(1000111);
    Captions.Retry = Texts(1000112);
    Captions.Ignore = Texts(1000113);
    Captions.All = Texts(1000114);
    Captions.NoToAll = Texts(1000115);
    Captions.YesToAll = Texts(1000116);
    Captions.Help = Texts(1000108);
    return Captions;
}

// A type other than the four handled leaves Caption empty. Only seven results get button captions;
// the All, NoToAll, YesToAll and Help captions are not passed on.
int32_t AppMessageDlg(const TMessageCaptions& Captions, const std::string& Text, TMsgDlgType Type,
                      TMsgDlgButtons Buttons, int32_t HelpCtx) {
    TMessageDialogRequest Request;
    Request.Text = Text;
    Request.Type = Type;
    Request.Buttons = Buttons;
    Request.HelpCtx = HelpCtx;
    switch (Type) {
        case TMsgDlgType::mtWarning:
            Request.Caption = Captions.Warning;
            break;
        case TMsgDlgType::mtError:
            Request.Caption = Captions.Error;
            break;
        case TMsgDlgType::mtInformation:
            Request.Caption = Captions.Information;
            break;
        case TMsgDlgType::mtConfirmation:
            Request.Caption = Captions.Confirmation;
            break;
    }
    Request.ButtonCaptions = {{mrOk, Captions.OK},         {mrCancel, Captions.Cancel},
                              {mrAbort, Captions.Abort},   {mrRetry, Captions.Retry},
                              {mrIgnore, Captions.Ignore}, {mrYes, Captions.Yes},
                              {mrNo, Captions.No}};
    return MessageDlg(Request);
}

int32_t AppMessageDlg(const TGetResources* Texts, const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                      int32_t HelpCtx) {
    // HasTexts resolves a deferred load, so the first box can load the module. Without texts, the
    // request carries neither a caption nor button captions.
    if (Texts != nullptr && Texts->HasTexts()) return AppMessageDlg(Texts->Captions(), Text, Type, Buttons, HelpCtx);
    TMessageDialogRequest Request;
    Request.Text = Text;
    Request.Type = Type;
    Request.Buttons = Buttons;
    Request.HelpCtx = HelpCtx;
    return MessageDlg(Request);
}

void ShowResourceModuleMissing() {
    MessageDlg(ResourceModuleMissingText, TMsgDlgType::mtError, TMsgDlgButtons::OK);
}

int32_t GetInstallLanguage(bool FromRegistry, int32_t Code) {
    // A stored value is returned as it is, even outside 1 and 2; without the registry flag, a code
    // of 0 or 3 gives 1.
    if (FromRegistry) return ReadInstallInteger("InstallLanguage").value_or(-1);
    return (Code == 1 || Code == 2) ? Code : 1;
}

bool GetFileVersionNumbers(const std::string& FileName, uint16_t& Major, uint16_t& Minor, uint16_t& Release,
                           uint16_t& Build) {
    // The outputs are written only after a version was read, and each field is narrowed to
    // uint16_t.
    const std::optional<TFileVersion> Version = ReadFileVersion(FileName);
    if (!Version) return false;
    Major = static_cast<uint16_t>(Version->Major);
    Minor = static_cast<uint16_t>(Version->Minor);
    Release = static_cast<uint16_t>(Version->Release);
    Build = static_cast<uint16_t>(Version->Build);
    return true;
}

std::string GetFileVersionString(const std::string& FileName) {
    const std::optional<TFileVersion> Version = ReadFileVersion(FileName);
    return Version ? VersionText(*Version) : std::string();
}

std::string GetControlLibraryPath() {
    return GetInprocServerPath(ControlClassId);
}

std::string GetControlLibraryVersion() {
    const std::string Path = GetControlLibraryPath();
    // When no path is found, the version is empty and no file is read.
    return Path.empty() ? std::string() : GetFileVersionString(Path);
}

std::string RemoveInvalidFileNameChars(const std::string& Text) {
    std::string Result;
    Result.reserve(Text.size());
    // Utf8CharacterAt reports the byte length of the character at Pos, so a multi-byte character
    // is copied or dropped as a whole: "a.b" gives "ab".
    for (size_t Pos = 0; Pos < Text.size();) {
        char32_t CodePoint = 0;
        const size_t Length = Utf8CharacterAt(Text, Pos, CodePoint);
        if (!IsDroppedFromFileNames(CodePoint)) Result.append(Text, Pos, Length);
        Pos += Length;
    }
    // A file dialog reads a name that begins with "~" as a home folder ("~root" is /root), so a
    // proposal confirmed with Return would lead there instead of being saved.
    const size_t First = Result.find_first_not_of('~');
    // Example: "~~a.~b" becomes "~~a~b" once the full stop is dropped, then "a~b"; a name made
    // only of tildes gives "".
    return First == std::string::npos ? std::string() : Result.substr(First);
}

}  // namespace zeth
