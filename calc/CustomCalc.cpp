/*
 * Runs a design calculation over the project document. CalcEnvironment gathers the session's
 * document, catalogs and texts. Calculate picks the single-anchor or the facade calculation, runs
 * Prepare and then RunModules. RunModule hands the document as bytes to an external module and
 * reloads what it returns; on any failure the affected load cases are marked with the run's error,
 * so none looks passed. CheckLoadCase compares one case's edge distances, spacings, base
 * thickness, hole diameter and material with the plug's catalog values, and adds a message for
 * each failed rule.
 */
#include "calc/CustomCalc.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "calc/CalcModuleRunner.h"
#include "calc/EinzelduebelCalc.h"
#include "calc/FassadeCalc.h"
#include "calc/Nomogramm.h"
#include "platform/CommaText.h"
#include "platform/Folders.h"
#include "platform/Format.h"
#include "platform/MessageDialog.h"
#include "project/ProjectSession.h"
#include "project/GetResources.h"
#include "project/UGMaterial.h"

namespace zeth {

namespace {

// The largest int32 value, so any existing edge's distance is smaller. With no edge present, no
// edge check can fail.
constexpr int32_t kNoEdgeDistance = 2147483647;

// Texts of the design run.
constexpr int32_t kTextEdgeDistance = 5006;
constexpr int32_t kTextSpacing = 5007;
constexpr int32_t kTextThickness = 5008;
constexpr int32_t kTextPlugNotFound = 5009;
constexpr int32_t kTextModuleNotLoaded = 5010;
constexpr int32_t kTextPreparation = 5011;
constexpr int32_t kTextCalculation = 5012;
constexpr int32_t kTextHoleTooSmall = 5042;
constexpr int32_t kTextHoleTooLarge = 5076;
constexpr int32_t kTextNotDescribed = 5077;

// The block whose "described" flag says whether the plug may be set in the base material:
// concrete by class, masonry only in the grades it is made in.
TDuebelBlock DescribedBlock(const std::string& Group, const std::string& Detail) {
    using namespace UGMaterialGUID;
    struct TRow {
        const char* Group;
        const char* Detail;  // nullptr: any detail
        TDuebelBlock Block;
    };
    static constexpr TRow kRows[] = {
        {Concrete, C12_15, TDuebelBlock::C12}, {Concrete, nullptr, TDuebelBlock::C16},
        {MzNF, N10, TDuebelBlock::Mz10},       {MzNF, N20, TDuebelBlock::Mz20},
        {KsNF, N10, TDuebelBlock::KsNf10},     {KsNF, N20, TDuebelBlock::KsNf20},
        {Ks2DS, N10, TDuebelBlock::Ks2Ds10},   {Ks2DS, N20, TDuebelBlock::Ks2Ds20},
        {HLz2DS, N12, TDuebelBlock::Hlz12},    {KSL8DF, N12, TDuebelBlock::Ksl12},
    };
    // The first matching row wins, so the C12_15 row must stay before the concrete row for any
    // detail, which catches every other concrete class. An unknown group yields None.
    for (const TRow& row : kRows)
        if (Group == row.Group && (row.Detail == nullptr || Detail == row.Detail)) return row.Block;
    return TDuebelBlock::None;
}

}  // namespace

TCalcEnvironment CalcEnvironment(const TProjectSession& Session) {
    TCalcEnvironment environment;
    environment.Document = &Session.CurrentRuntimeparameter();
    environment.Plugs = &Session.CurrentDuebellist();
    environment.UndercutAnchors = &Session.CurrentHinterschnittduebellist();
    // The text function keeps this pointer, so it is valid only while the session keeps its
    // resources. Without them, texts are empty and the folder flag defaults to true.
    const TGetResources* texts = Session.HasResources() ? &Session.Resources() : nullptr;
    environment.FolderFlag = texts != nullptr ? texts->FolderFlag() : true;
    environment.Text = [texts](int32_t Id) { return texts != nullptr ? texts->Text(Id) : std::string(); };
    return environment;
}

// Dereferences all three environment pointers, so each must be set; Calculate checks them before
// building any calculation.
TCustomCalc::TCustomCalc(const TCalcEnvironment& Environment)
    : FDocument(*Environment.Document),
      FPlugs(*Environment.Plugs),
      FUndercutAnchors(*Environment.UndercutAnchors),
      FFolderFlag(Environment.FolderFlag),
      FText(Environment.Text) {}

TCalcResult TCustomCalc::Calculate(const TCalcEnvironment& Environment) {
    TCalcResult result;
    if (Environment.Document == nullptr || Environment.Plugs == nullptr ||
        Environment.UndercutAnchors == nullptr) {
        result.Code = ResultCaseNotAdded;
        if (Environment.Text) result.ErrorText = Environment.Text(kTextPreparation);
        return result;
    }
    std::unique_ptr<TCustomCalc> run;
    if (Environment.Document->Bemessung().IsEinzelduebel())
        run = std::make_unique<TEinzelduebelCalc>(Environment);
    else
        run = std::make_unique<TFassadeCalc>(Environment);
    // Modules run only after a successful Prepare. When Prepare fails, the cases are marked at
    // once with its code.
    result.Code = run->Prepare();
    if (result.Code == ResultOk)
        result.Code = run->RunModules();
    else
        run->MarkUnchecked(run->Sections(), result.Code);
    if (result.Code != ResultOk) {
        result.ErrorText = run->ErrorText(result.Code);
        // The module's own message follows the general text after a blank line.
        if (!run->ModuleError().empty()) result.ErrorText += "\n\n" + run->ModuleError();
    }
    return result;
}

void ShowCalcResult(const TGetResources& Texts, const TCalcResult& Result) {
    if (!Result.Succeeded())
        AppMessageDlg(&Texts, Result.ErrorText, TMsgDlgType::mtError, TMsgDlgButtons::OK);
}

std::string TCustomCalc::Text(int32_t Id) const {
    return FText ? FText(Id) : std::string();
}

// Every code other than the two named, including a module failure, gets the general calculation
// text.
std::string TCustomCalc::ErrorText(int32_t Code) const {
    switch (Code) {
        case ResultModuleNotLoaded:
            return Text(kTextModuleNotLoaded);
        case ResultCaseNotAdded:
            return Text(kTextPreparation);
        default:
            return Text(kTextCalculation);
    }
}

int32_t TCustomCalc::RunModules() {
    return RunModule(PlugModule, {&FDocument.Lastfaelle()});
}

std::vector<TLastfaelleParameter*> TCustomCalc::Sections() const {
    return {&FDocument.Lastfaelle()};
}

// Callers must check for nullptr: a failed Add leaves its code in FResult instead of throwing.
TLastfallParameter* TCustomCalc::AddCase(TLastfaelleParameter& Cases) {
    try {
        return &Cases.Add();
    } catch (const std::exception&) {
        FResult = ResultCaseNotAdded;
        return nullptr;
    }
}

std::vector<std::string> TCustomCalc::SelectedPlugs() const {
    return SplitCommaText(FDocument.Bemessung().GetDuebelauswahl());
}

int32_t TCustomCalc::RunModule(const char* FileName, const std::vector<TLastfaelleParameter*>& Sections) {
    FModuleError.clear();
    TCalcModuleRun run;
    try {
        // The document travels unpacked, as it never leaves memory. Once a module's result has
        // been reloaded, those very bytes are the document and go on to the next module as they
        // are; they are written anew only after the document changed.
        if (FHandOver.GetSize() == 0 && !FDocument.SaveToStream(FHandOver, false))
            throw std::runtime_error("The project document could not be written for the calculation.");
        run = RunCalcModule(GetDllDir(FFolderFlag) + FileName, FFolderFlag, FHandOver.Memory(),
                            static_cast<size_t>(FHandOver.GetSize()), FText);
        if (run.Status == TCalcModuleStatus::Done) {
            // The reload takes the results; the user's unsaved input stays unsaved.
            const bool modified = FDocument.Modified();
            // The run's bytes are moved in and then read, so after a good reload FHandOver holds
            // exactly the document's current bytes.
            FHandOver.Assign(std::move(run.Document));
            const bool loaded = FDocument.TakeFromStream(FHandOver);
            FDocument.SetModified(modified);
            if (loaded) return ResultOk;
            run.Status = TCalcModuleStatus::Failed;
            run.Error = "The calculated project document could not be read.";
        }
    } catch (const std::exception& e) {
        // Any exception, whether from writing the document or from running the module, is reported
        // as a module that did not load.
        run.Status = TCalcModuleStatus::NotLoaded;
        run.Error = e.what();
    }
    // Dropping the hand-over bytes makes the next module get the document written anew, rather
    // than bytes that were never reloaded.
    FHandOver.Clear();
    FModuleError = run.Error;
    const int32_t code =
        run.Status == TCalcModuleStatus::NotLoaded ? ResultModuleNotLoaded : ResultModuleFailed;
    MarkUnchecked(Sections, code);
    return code;
}

void TCustomCalc::MarkUnchecked(const std::vector<TLastfaelleParameter*>& Sections, int32_t Code) {
    // Cases without results must never look passed: they carry the run's error instead.
    const std::string message = ErrorText(Code);
    for (TLastfaelleParameter* section : Sections)
        for (int32_t i = 0; i < section->GetCount(); ++i) {
            TLastfallParameter& loadCase = section->GetItem(i);
            // A case that already has errors keeps its own messages and gets no second one.
            if (!loadCase.GetHasErrors()) loadCase.AddMessage(message);
        }
}

bool TCustomCalc::CheckLoadCase(TLastfallParameter& LoadCase, const std::string& AnchorGUID) {
    const TDBFassadenDuebelItem* plug = FPlugs.FindByGUID(AnchorGUID);
    // Without the plug no other rule can be checked, so the case fails with this one message.
    if (plug == nullptr) {
        LoadCase.AddMessage(Text(kTextPlugNotFound));
        return false;
    }
    const TMaterialsParameter& materials = FDocument.Materials();
    const TGeometrieParameter& geometrie = FDocument.Geometrie();
    const std::string group = materials.GetUntergrund();
    const std::string detail = materials.GetUntergrundDetail();
    const int32_t arrangement = LoadCase.GetAnchorArrangement();
    bool passed = true;
    // The messages are kept in the project file, whose bytes must not depend on the locale.
    const auto fail = [&](int32_t TextId, std::initializer_list<FormatArg> Args) {
        LoadCase.AddMessage(Format(StoredFormatSettings, Text(TextId), Args));
        passed = false;
    };

    int32_t existing = kNoEdgeDistance;
    const std::pair<bool, int32_t> edges[] = {{geometrie.HasRandLinks(), LoadCase.GetEdgeDistanceLeft()},
                                              {geometrie.HasRandRechts(), LoadCase.GetEdgeDistanceRight()},
                                              {geometrie.HasRandUnten(), LoadCase.GetEdgeDistanceBottom()},
                                              {geometrie.HasRandOben(), LoadCase.GetEdgeDistanceTop()}};
    // Only edges the geometry has count, and the nearest of them decides. With left 100 and bottom
    // 80 present, existing is 80, and a needed 90 adds a message with 80 and 90.
    for (const auto& [exists, distance] : edges)
        if (exists) existing = std::min(existing, distance);
    const int32_t edgeNeeded = plug->GetNecessaryEdgeDistance(group, detail, arrangement);
    if (edgeNeeded > existing) fail(kTextEdgeDistance, {existing, edgeNeeded});

    // Each spacing is checked only for arrangements in its own position set.
    if (IsInPositionSet(PositionSetFirstSpacing, arrangement)) {
        const int32_t needed = plug->GetNecessarySpacing1(group, detail, arrangement);
        if (needed > LoadCase.GetSpacing1()) fail(kTextSpacing, {LoadCase.GetSpacing1(), needed});
    }
    if (IsInPositionSet(PositionSetSecondSpacing, arrangement)) {
        const int32_t needed = plug->GetNecessarySpacing2(group, detail, arrangement);
        if (needed > LoadCase.GetSpacing2()) fail(kTextSpacing, {LoadCase.GetSpacing2(), needed});
    }

    const int32_t thicknessNeeded = plug->GetNecessaryThickness(group, detail);
    if (thicknessNeeded > materials.GetDickeUntergrund())
        fail(kTextThickness, {materials.GetDickeUntergrund(), thicknessNeeded});

    // The hole is checked against the plug's nominal and largest diameters only when
    // ChecksHoleDiameter answers true.
    if (ChecksHoleDiameter()) {
        const double hole = LoadCase.GetHoleDiameter();
        if (plug->GetDNom() > hole) fail(kTextHoleTooSmall, {hole, plug->GetDNom()});
        if (plug->GetMaxHoleDiameter() < hole) fail(kTextHoleTooLarge, {hole, plug->GetMaxHoleDiameter()});
    }

    // No rule stops the others, so a case collects a message for every failed rule, and passed is
    // false if any rule failed.
    if (!plug->IsDescribed(DescribedBlock(group, detail))) fail(kTextNotDescribed, {});
    return passed;
}

void TCustomCalc::SetSingleAnchorForces(TLastfallParameter& LoadCase) {
    const TBelastungsParameter& loads = FDocument.Belastung();
    TSchnittkraftparameter& forces = LoadCase.AddSchnittkraft();
    forces.SetAnchorPosition(1);
    forces.SetPosX(0);
    forces.SetPosY(0);
    forces.SetN(loads.GetNd() * 1000);  // kN → N
    forces.SetVy(0);
    // The design shear goes wholly to Vz, converted from kN to N like the normal force; an Nd of
    // 2.5 kN becomes 2500 N.
    forces.SetVz(loads.GetVd() * 1000);
    forces.SetAdditionalVy(0);
    forces.SetAdditionalVz(0);
    forces.SetExcludeY(false);
    forces.SetExcludeZ(false);
}

}  // namespace zeth
