/*
 * Keeps the settings in a private list holding one settings node, which FNode points into. The
 * constructor builds that node in memory before any file is read, so after Load the list is
 * replaced and BindNode must point FNode at the node of what was read. The getters and setters
 * work only on that node and never touch the file; Save writes the whole list.
 */
#include "project/ApplicationSettings.h"

#include "platform/AtomicFile.h"
#include "objectstore/StoreExceptions.h"
#include "platform/Folders.h"
#include "project/GetResources.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace zeth {

TMyApplicationSettings::TMyApplicationSettings(bool IsLocal, int32_t LanguageParam)
    : FList(std::make_unique<TUniversalList>()) {
    FNode = FList->AddNew(nullptr, 0, NodeName);
    StoreFixedTexts();
    SetLanguage(GetInstallLanguage(IsLocal, LanguageParam));
    FFileName = GetUserDir() + SettingsFileName;
    std::error_code Ignored;
    // Only a missing file is written, so an existing file is not overwritten by these defaults
    // before Load can read it.
    if (!std::filesystem::exists(FFileName, Ignored)) Save();
}

void TMyApplicationSettings::StoreFixedTexts() {
    SetFixedText2(FixedText2);
    SetFixedText3(FixedText3);
}

bool TMyApplicationSettings::Load() {
    std::error_code Ignored;
    if (!std::filesystem::exists(FFileName, Ignored)) return false;
    bool Loaded = false;
    try {
        Loaded = FList->LoadFromFile(FFileName, std::string(), false);
    } catch (const ETarvexError&) {
        // In exception mode the store reports a damaged file by throwing; the settings then go on
        // with what the load left, like after a reported failure.
        FList->Clear();
    }
    // The load replaced or cleared the list, so the old FNode may no longer exist; rebinding runs
    // after success, failure and exception alike.
    BindNode();
    return Loaded;
}

void TMyApplicationSettings::BindNode() {
    FNode = nullptr;
    for (int32_t i = 0; i < FList->Count(); ++i) {
        TUniversalObject* Node = FList->GetItem(i);
        // The node is found by its key, id and page, not by its name; the first match wins.
        if (Node->Id() == NodeId && Node->IdPage() == NodeIdPage) {
            FNode = Node;
            return;
        }
    }
    // A file without the node gets a fresh one holding no language or texts, so GetLanguage then
    // reads 0.
    FNode = FList->Add(NodeId, NodeIdPage, 0, NodeName);
}

void TMyApplicationSettings::Save() {
    TMemoryStream Stream;
    try {
        // The list is serialised to memory first, unpacked; if that fails or throws, nothing is
        // written.
        if (!FList->SaveToStream(Stream, false, std::string(), 0)) return;
    } catch (const ETarvexError&) {
        return;
    }
    std::string Error;
    WriteFileAtomically(FFileName,
                        std::string_view(reinterpret_cast<const char*>(Stream.Memory()),
                                         static_cast<size_t>(Stream.GetSize())),
                        Error);
}

int32_t TMyApplicationSettings::GetLanguage() const {
    return FNode->ShortLongInt(PropLanguage);
}

void TMyApplicationSettings::SetLanguage(int32_t Code) {
    FNode->SetShortLongInt(Code, PropLanguage);
}

void TMyApplicationSettings::SetFixedText2(const std::string& Text) {
    FNode->SetShortText(Text, PropFixedText2);
}

void TMyApplicationSettings::SetFixedText3(const std::string& Text) {
    FNode->SetShortText(Text, PropFixedText3);
}

}  // namespace zeth
