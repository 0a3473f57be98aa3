// The user's application settings: the language of the user interface and two fixed texts, kept
// in the unpacked list file "ApplicationProperties.q_options" in the user folder.
#pragma once

#include "objectstore/UniversalList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zeth {

class TMyApplicationSettings {
  public:
    static constexpr const char* SettingsFileName = "ApplicationProperties.q_options";
    static constexpr const char* NodeName = "Editor_Einstellungen";
    // The key of the settings node: the first free key of an empty list.
    static constexpr int32_t NodeId = -2;
    static constexpr uint8_t NodeIdPage = 0;
    // Short property ids of the settings node.
    static constexpr int32_t PropLanguage = 1;
    static constexpr int32_t PropFixedText2 = 2;
    static constexpr int32_t PropFixedText3 = 3;
    // The fixed texts written on every creation and never read.
    static constexpr const char* FixedText2 = "b4e2c9a07f3e8d16c5a2f9b0e7d4c381";
    static constexpr const char* FixedText3 = "6a0d3e8b2c5f9a14d7e0b3c6f2a8e59d";

    // Makes the settings node with the fixed texts and the language chosen at installation
    // (GetInstallLanguage (IsLocal, LanguageParam)); writes the file at once when it is missing.
    TMyApplicationSettings(bool IsLocal, int32_t LanguageParam);
    TMyApplicationSettings(const TMyApplicationSettings&) = delete;
    TMyApplicationSettings& operator=(const TMyApplicationSettings&) = delete;

    // Reads the file when it exists and binds the settings node of what was read (adding an empty
    // one when the file holds none); answers the load's result, false for a missing file.
    bool Load();
    // Writes the file unpacked, replacing it as a whole; a failure is silent, the old file stays.
    void Save();

    // The stored language code (1 German, 2 English); 0 when missing or of another kind.
    int32_t GetLanguage() const;
    // Stores Code without a range test and without saving.
    void SetLanguage(int32_t Code);
    void SetFixedText2(const std::string& Text);
    void SetFixedText3(const std::string& Text);

    const std::string& FileName() const { return FFileName; }
    TUniversalList& List() { return *FList; }

  private:
    void StoreFixedTexts();
    void BindNode();

    std::unique_ptr<TUniversalList> FList;
    TUniversalObject* FNode = nullptr;  // the settings node, owned by FList
    std::string FFileName;
};

}  // namespace zeth
