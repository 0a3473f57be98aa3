// What the shell's tests share: a fresh user (settings, catalogs and class registration in a
// temporary folder), message boxes answered from a script and recorded, and file dialogs that
// answer from a script.
#pragma once

#include "platform/MessageDialog.h"
#include "platform/tests/TestEnvironment.h"
#include "shell/ProjectDocuments.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zeth::test {

// Records every message box and answers from Answers (the default button when they run out).
struct ScriptedBoxes {
    std::vector<TMessageDialogRequest> Shown;
    std::deque<int32_t> Answers;
    TScopedMessageDialogHandler Handler{[this](const TMessageDialogRequest& Request) {
        Shown.push_back(Request);
        if (Answers.empty()) return DefaultButton(Request.Buttons);
        const int32_t Answer = Answers.front();
        Answers.pop_front();
        return Answer;
    }};
    std::vector<std::string> Texts() const {
        std::vector<std::string> Result;
        for (const auto& Request : Shown) Result.push_back(Request.Text);
        return Result;
    }
};

// File dialogs that answer from a script (nothing: cancelled) and remember the proposed folders
// and names.
struct ScriptedDialogs : IFileDialogs {
    std::deque<std::optional<std::string>> Answers;
    std::vector<std::string> Proposed;
    std::vector<std::string> Folders;
    int Opened = 0;
    std::optional<std::string> AskOpenFileName() override {
        ++Opened;
        return Next();
    }
    std::optional<std::string> AskSaveFileName(const std::string& Folder, const std::string& Proposal) override {
        Folders.push_back(Folder);
        Proposed.push_back(Proposal);
        return Next();
    }
    std::optional<std::string> Next() {
        if (Answers.empty()) return std::nullopt;
        auto Answer = Answers.front();
        Answers.pop_front();
        return Answer;
    }
};

// A user of their own: data, configuration and runtime folders in a temporary folder.
struct FreshUser {
    TempDir Home;
    ScopedEnv Env{{"XDG_DATA_HOME", Home.dir() + "data"},
                  {"XDG_CONFIG_HOME", Home.dir() + "config"},
                  {"ZETH_MESSAGE_BOXES", std::nullopt}};
};

}  // namespace zeth::test
