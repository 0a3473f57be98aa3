// The catalog editors and the part exchange with large user catalogs: opening an editor on 1,000
// parts (load from the user folder, fill the table, sort it by name) and importing an exchange
// file of 1,000 new parts into catalogs that hold 1,000 already.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchApplication.h"
#include "drawings/CustomGrafik.h"
#include "pages/Form_Bekleidung.h"
#include "pages/Form_PartEditors.h"
#include "pages/PartExchange.h"
#include "platform/Folders.h"
#include "project/GetResources.h"

namespace {

using namespace zeth;

// A user folder of the benchmark's own, with the English texts.
struct EditorBenchUser {
    std::filesystem::path Folder = std::filesystem::temp_directory_path() / "zeth-editor-bench";
    std::unique_ptr<TGetResources> Texts;

    EditorBenchUser() {
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder / "data");
        ::setenv("XDG_DATA_HOME", (Folder / "data").c_str(), 1);
        ::setenv("ZETH_PREFIX", ZETH_STAGE_DIR, 1);
        bench::EnsureApplication();
        Texts = CreateGetResources(2, true);
        std::filesystem::create_directories(GetUserDir());
        // The editors' drawings need OpenGL; the benchmark measures the table.
        TfrmPartEditor::GrafikFactory() = [](QWidget*) { return nullptr; };
    }
    ~EditorBenchUser() {
        TfrmPartEditor::GrafikFactory() = nullptr;
        std::filesystem::remove_all(Folder);
    }
};

// Count parts named in a shuffled order, of changing types, in the catalog file at Path.
template <class TCatalog, class TShape>
void WriteParts(const std::string& Path, int Count, const std::string& Prefix, TShape Shape) {
    TCatalog Catalog;
    Catalog.LoadFromFile(Path);
    for (int i = 0; i < Count; ++i) {
        auto* Part = Catalog.Add();
        Part->SetName(Prefix + " " + std::to_string((i * 7919) % Count));
        Shape(*Part, i);
    }
    Catalog.Save();
}

void ShapeProfile(TUnterkonstruktion& Part, int i) {
    Part.SetProfileType(static_cast<TUKProfileType>(i % 8 + 1));
    Part.SetA(100 + i % 50);
    Part.SetB(100);
    Part.SetC(50);
    Part.SetE(20);
    Part.SetT(3.0);
}

void ShapeBracket(TWandhalter& Part, int i) { Part.SetBracketType(static_cast<TWandhalterType>(i % 4 + 1)); }
void ShapeRail(TSchiene& Part, int) { Part.SetRailType(1); }
void ShapeCladding(TBekleidung&, int) {}

template <class TEditor>
void OpenEditor(benchmark::State& State, const TGetResources& Texts) {
    for (auto _ : State) {
        TEditor Editor(Texts.Lookup());
        Editor.Tree->sortItems(0, Qt::AscendingOrder);
        benchmark::DoNotOptimize(Editor.Tree->topLevelItemCount());
    }
}

void BM_EditorOpenSupportProfiles1000(benchmark::State& State) {
    EditorBenchUser User;
    WriteParts<TUnterkonstruktionList>(UserCatalogPath(TUnterkonstruktionList::FileName), 1000, "Profile",
                                       ShapeProfile);
    OpenEditor<TfrmUK>(State, *User.Texts);
}
BENCHMARK(BM_EditorOpenSupportProfiles1000)->Unit(benchmark::kMillisecond);

void BM_EditorOpenCladdings1000(benchmark::State& State) {
    EditorBenchUser User;
    WriteParts<TBekleidunglist>(UserCatalogPath(TBekleidunglist::FileName), 1000, "Panel", ShapeCladding);
    OpenEditor<TfrmBekleidung>(State, *User.Texts);
}
BENCHMARK(BM_EditorOpenCladdings1000)->Unit(benchmark::kMillisecond);

// The four catalogs hold 250 parts each; the exchange file brings 250 new parts of each kind.
void WriteAllKinds(const std::string& Folder, const std::string& Prefix) {
    WriteParts<TWandhalterlist>(Folder + TWandhalterlist::FileName, 250, Prefix + " bracket", ShapeBracket);
    WriteParts<TUnterkonstruktionList>(Folder + TUnterkonstruktionList::FileName, 250, Prefix + " profile",
                                       ShapeProfile);
    WriteParts<TSchienenList>(Folder + TSchienenList::FileName, 250, Prefix + " rail", ShapeRail);
    WriteParts<TBekleidunglist>(Folder + TBekleidunglist::FileName, 250, Prefix + " panel", ShapeCladding);
}

void BM_ExchangeImport1000Into1000(benchmark::State& State) {
    EditorBenchUser User;
    const std::string Own = (User.Folder / "own").string() + "/";
    const std::string Foreign = (User.Folder / "foreign").string() + "/";
    std::filesystem::create_directories(Own);
    std::filesystem::create_directories(Foreign);
    WriteAllKinds(Own, "Own");
    WriteAllKinds(Foreign, "Foreign");
    // The foreign parts, written as an exchange file.
    const std::string Exchange = (User.Folder / "parts.qdb").string();
    {
        TWandhalterlist Brackets;
        TUnterkonstruktionList Profiles;
        TSchienenList Rails;
        TBekleidunglist Panels;
        Brackets.LoadFromFile(Foreign + TWandhalterlist::FileName);
        Profiles.LoadFromFile(Foreign + TUnterkonstruktionList::FileName);
        Rails.LoadFromFile(Foreign + TSchienenList::FileName);
        Panels.LoadFromFile(Foreign + TBekleidunglist::FileName);
        std::vector<std::pair<TPartKind, const TFassadenteil*>> Parts;
        for (int32_t i = 0; i < 250; ++i) {
            Parts.emplace_back(pkWandhalter, Brackets.GetItem(i));
            Parts.emplace_back(pkUK, Profiles.GetItem(i));
            Parts.emplace_back(pkSchiene, Rails.GetItem(i));
            Parts.emplace_back(pkBekleidung, Panels.GetItem(i));
        }
        WritePartExchangeFile(Exchange, Parts);
    }
    const char* const Files[] = {TWandhalterlist::FileName, TUnterkonstruktionList::FileName, TSchienenList::FileName,
                                 TBekleidunglist::FileName};
    for (auto _ : State) {
        State.PauseTiming();
        for (const char* File : Files)
            std::filesystem::copy_file(Own + File, UserCatalogPath(File),
                                       std::filesystem::copy_options::overwrite_existing);
        State.ResumeTiming();
        // As the exchange page does: load the user's catalogs, add what they lack, save them.
        TUserPartCatalogs Catalogs;
        const TPartImportResult Result = ImportPartExchangeFile(Exchange, Catalogs);
        if (Result.Added != 1000) State.SkipWithError("the import did not add every part");
        benchmark::DoNotOptimize(Result.Added);
    }
}
BENCHMARK(BM_ExchangeImport1000Into1000)->Unit(benchmark::kMillisecond);

}  // namespace
