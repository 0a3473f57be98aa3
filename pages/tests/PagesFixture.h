// A pinned environment for the pages: the staged installation with its English text module and
// sample catalogs, user folders in a fresh temporary folder, a new project document with its
// defaults as the current document, and a recorder of the message boxes shown.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "pages/tests/PageTestHelpers.h"
#include "platform/MessageDialog.h"
#include "project/GetResources.h"
#include "project/ProjectSession.h"
#include "project/Runtimeparameter.h"

namespace zeth::test {

class PagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Root = std::filesystem::temp_directory_path() /
               ("zeth-pages-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root);
        ::setenv("ZETH_PREFIX", ZETH_STAGE_DIR, 1);
        ::setenv("XDG_DATA_HOME", (Root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (Root / "config").c_str(), 1);
        Session.LoadResources(2, true);
        // As the shell hands it over.
        TNumberEdit::SetRefusalWording(QString::fromStdString(Session.Resources().Text(15007)));
        TNumberEdit::SetRefusalWording(QString::fromStdString(Session.Resources().Text(15008)),
                                       TNumberEdit::TRefusal::WholeNumbers);
        TNumberEdit::SetRefusalWording(QString::fromStdString(Session.Resources().Text(15009)),
                                       TNumberEdit::TRefusal::Steps);
        Session.LoadCatalogs(true);
        Doc = &Session.CreateDocument();
        Doc->BeginUpdate();
        Doc->SetDefaults();
        Doc->EndUpdate();
        Doc->SetModified(false);
        Doc->OnChange = [this](int32_t) { ++Changes; };
    }

    void TearDown() override { std::filesystem::remove_all(Root); }

    // A page made as the main form makes it, on this fixture's document and texts (and plug catalog).
    template <class TPage>
    std::unique_ptr<TPage> MakeOf() {
        const TGetResources& Texts = Session.Resources();
        if constexpr (std::is_constructible_v<TPage, TRuntimeparameter&, const TGetResources&>)
            return std::make_unique<TPage>(*Doc, Texts);
        else if constexpr (std::is_constructible_v<TPage, TRuntimeparameter&, TTextLookup,
                                                   const TDBFassadenDuebellist&>)
            return std::make_unique<TPage>(*Doc, Texts.Lookup(), Session.CurrentDuebellist());
        else
            return std::make_unique<TPage>(*Doc, Texts.Lookup());
    }

    std::filesystem::path Root;
    TProjectSession Session;
    TRuntimeparameter* Doc = nullptr;
    int Changes = 0;
    std::vector<TMessageDialogRequest> Shown;
    TScopedMessageDialogHandler Recorder{[this](const TMessageDialogRequest& Request) {
        Shown.push_back(Request);
        return DefaultButton(Request.Buttons);
    }};
};

// The environment above with one page form of type TPage, made by the test's SetUp.
template <class TPage>
class PageTest : public PagesTest {
  protected:
    void MakePage(int Width, int Height) {
        Page = MakeOf<TPage>();
        Page->resize(Width, Height);
    }
    void TearDown() override {
        Page.reset();
        PagesTest::TearDown();
    }
    // Shows the page as the main form does, with the pending redraw handled.
    void Show() {
        ShowActive(*Page);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TPage> Page;
};

}  // namespace zeth::test
