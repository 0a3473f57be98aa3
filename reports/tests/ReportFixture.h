// Shared set-up of the report tests: a session with the English texts and the sample catalogs of
// the staged installation, a fresh project document with its defaults, a pinned clock and a report context
// with a fixed selection whose drawings are plain images of the asked size.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/MessageDialog.h"
#include "project/CurrentCatalogs.h"
#include "project/GetResources.h"
#include "project/PartCatalogs.h"
#include "project/ProjectSession.h"
#include "project/Runtimeparameter.h"
#include "project/UGMaterial.h"
#include "reports/DataModuleReport.h"

namespace zeth::testing {

// Sample catalog entries.
inline constexpr const char* kPlugZF10 = "{14D6AA1F-AF73-4B3F-A862-6C4BF58E207A}";

// A context whose drawings are filled images of the asked size, counting what was asked.
class TFakeReportContext : public TReportContext {
  public:
    std::string Anchor, UndercutAnchor;
    const TCurrentCatalogs* SessionCatalogs = nullptr;
    const TGetResources* SessionTexts = nullptr;
    std::vector<QSize> Snapshots;
    std::vector<TFassadenteil*> DrawnParts;
    bool FailParts = false;

    std::string GetSelectedAnchorId() const override { return Anchor; }
    std::string GetSelectedUndercutAnchorId() const override { return UndercutAnchor; }
    const TCurrentCatalogs* Catalogs() const override { return SessionCatalogs; }
    const TGetResources* Texts() const override { return SessionTexts; }
    QImage SnapshotFacade(QSize Size) override { return Picture(Size); }
    QImage SnapshotSingleAnchor(QSize Size) override { return Picture(Size); }
    QImage RenderPart(TReportPartKind, const TReportPartGetter& GetPart, QSize Size) override {
        if (FailParts) throw std::runtime_error("the drawing cannot render");
        DrawnParts.push_back(GetPart());
        QImage Image(Size, QImage::Format_ARGB32);
        Image.fill(Qt::white);
        return Image;
    }

  private:
    QImage Picture(QSize Size) {
        Snapshots.push_back(Size);
        QImage Image(Size, QImage::Format_ARGB32);
        Image.fill(Qt::gray);
        return Image;
    }
};

class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FRoot = std::filesystem::temp_directory_path() /
                ("zeth_report_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(FRoot);
        std::filesystem::create_directories(FRoot);
        for (const char* Name : {"ZETH_PREFIX", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* Value = std::getenv(Name);
            FEnvironment.emplace_back(Name, Value != nullptr ? std::optional<std::string>(Value) : std::nullopt);
        }
        setenv("ZETH_PREFIX", ZETH_STAGE_DIR, 1);
        setenv("XDG_DATA_HOME", (FRoot / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (FRoot / "config").c_str(), 1);
        FSession = std::make_unique<TProjectSession>();
        FSession->LoadResources(2, true);
        FSession->LoadCatalogs(true);
        FContext.SessionCatalogs = FSession->Catalogs();
        FContext.SessionTexts = &FSession->Resources();
        FDocument = &FSession->CreateDocument();
        FDocument->BeginUpdate();
        FDocument->SetDefaults();
        FDocument->EndUpdate();
        FModule = std::make_unique<TDataModule_Report>(nullptr, *FSession, FContext);
    }

    void TearDown() override {
        FModule.reset();
        FDocument = nullptr;
        FSession.reset();
        for (const auto& [Name, Value] : FEnvironment) {
            if (Value)
                setenv(Name, Value->c_str(), 1);
            else
                unsetenv(Name);
        }
        std::filesystem::remove_all(FRoot);
    }

    TRuntimeparameter& Doc() { return *FDocument; }
    TProjectSession& Session() { return *FSession; }
    // Builds a chapter from the document and the context into the module's content.
    void Build(TReportChapter Chapter) { Chapter(*FDocument, FContext, *FModule); }
    TDataModule_Report& Module() { return *FModule; }
    TBekleidung& Cladding() { return *FDocument->Bemessung().GetBekleidunglist().GetItem(0); }

    // A new load case of Section with its defaults, at Position (index) with Combination.
    static TLastfallParameter& AddCase(TLastfaelleParameter& Section, int32_t Position, int32_t Combination = 0) {
        TLastfallParameter& Case = Section.Add();
        Case.SetDefaults();
        Case.SetPosition(Position);
        Case.SetLoadCombination(Combination);
        return Case;
    }

    // Text Id of the session's English texts.
    std::string Text(int32_t Id) const { return FSession->Resources().Text(Id); }

    std::filesystem::path FRoot;
    std::vector<std::pair<const char*, std::optional<std::string>>> FEnvironment;
    // Message boxes are recorded, not shown.
    std::vector<TMessageDialogRequest> FMessages;
    TScopedMessageDialogHandler FQuiet{[this](const TMessageDialogRequest& Request) {
        FMessages.push_back(Request);
        return int32_t(mrOk);
    }};
    TPinnedClock FClock{EncodeDate(2026, 3, 14) + EncodeTime(10, 30, 0, 0)};
    // The English texts, the catalogs and the document.
    std::unique_ptr<TProjectSession> FSession;
    TRuntimeparameter* FDocument = nullptr;
    TFakeReportContext FContext;
    std::unique_ptr<TDataModule_Report> FModule;
};

// Rows as (Caption, Formula, Value, Key, ParentKey), for readable comparisons.
struct TRow {
    std::string Caption, Formula, Value;
    int32_t Key = 0, ParentKey = 0;
    bool operator==(const TRow&) const = default;
};

inline std::vector<TRow> Rows(const TJITPipe& Pipe) {
    std::vector<TRow> Result;
    for (const TPiperecord& r : Pipe.Rows) Result.push_back({r.Caption, r.Formula, r.Value, r.Key, r.ParentKey});
    return Result;
}

inline void PrintTo(const TRow& r, std::ostream* os) {
    *os << "{\"" << r.Caption << "\", \"" << r.Formula << "\", \"" << r.Value << "\", " << r.Key << ", " << r.ParentKey
        << "}";
}

}  // namespace zeth::testing
