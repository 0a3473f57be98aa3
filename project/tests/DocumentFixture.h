// A project document in a pinned environment: the user folder (where the
// project's default cladding is looked up) in a fresh temporary folder, a
// counter of the document's change notifications and a recorder of the
// message boxes shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/MessageDialog.h"
#include "project/Runtimeparameter.h"

namespace zeth::test {

class DocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Dir = std::filesystem::temp_directory_path() /
              ("zeth-document-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir / "data");
        ::setenv("XDG_DATA_HOME", (Dir / "data").c_str(), 1);
        Doc = std::make_unique<TRuntimeparameter>();
        Doc->OnChange = [this](int32_t Kind) {
            ++Changes;
            LastKind = Kind;
        };
    }
    void TearDown() override {
        Doc.reset();
        std::filesystem::remove_all(Dir);
    }
    std::string File(const std::string& Name) const { return (Dir / Name).string(); }

    std::filesystem::path Dir;
    std::unique_ptr<TRuntimeparameter> Doc;
    // Texts of the message boxes shown, by the store or by the document.
    std::vector<std::string> Shown;
    TScopedMessageDialogHandler Recorder{[this](const TMessageDialogRequest& Request) {
        Shown.push_back(Request.Text);
        return mrOk;
    }};
    int Changes = 0;
    int32_t LastKind = -1;
};

}  // namespace zeth::test
