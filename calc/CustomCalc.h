// The two kinds of design run behind the Calculate command: build the load cases, check the
// plug cases' input against the catalog, then let the calculation modules compute and read
// their results back into the project. One run object lives for one Calculate.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>
#include <string>

#include "objectstore/Stream.h"
#include "project/DuebelCatalogs.h"
#include "project/Lastfall.h"
#include "project/Runtimeparameter.h"

namespace zeth {

// What a run works on: the project document, the anchor catalogs, the folder flag of the
// installation and the application's texts.
struct TCalcEnvironment {
    TRuntimeparameter* Document = nullptr;
    const TDBFassadenDuebellist* Plugs = nullptr;
    const TDBHinterschnittduebellist* UndercutAnchors = nullptr;
    bool FolderFlag = true;
    std::function<std::string(int32_t)> Text;
};

class TGetResources;
class TProjectSession;

// The session's document, anchor catalogs and texts, with the folder flag its texts were loaded
// with (the shared folders when it has none).
TCalcEnvironment CalcEnvironment(const TProjectSession& Session);

// What a design run hands back to its caller, which decides how to show a failure.
struct TCalcResult {
    int32_t Code = 0;       // TCustomCalc::ResultOk or the code that ended the run
    std::string ErrorText;  // empty on success; else the text of Code and, where known, why
    bool Succeeded() const { return Code == 0; }
    explicit operator bool() const { return Succeeded(); }
};

// Shows a failed run's text in the application's error box (OK only, captions from Texts)
// through the message sink; nothing for a run that succeeded.
void ShowCalcResult(const TGetResources& Texts, const TCalcResult& Result);

class TCustomCalc {
  public:
    // Result codes of Prepare and RunModules.
    static constexpr int32_t ResultOk = 0;
    static constexpr int32_t ResultModuleNotLoaded = 1;  // a module is missing, does not load or lacks "calc"
    static constexpr int32_t ResultCaseNotAdded = 2;     // a load case could not be formed
    static constexpr int32_t ResultModuleFailed = 3;     // a module ran and reported a failure

    // The module file names in the Dll folder.
    static constexpr const char* PlugModule = "Zeth_ETAG020.so";
    static constexpr const char* UndercutModule = "Zeth_Vosk.so";

    explicit TCustomCalc(const TCalcEnvironment& Environment);
    virtual ~TCustomCalc() = default;
    TCustomCalc(const TCustomCalc&) = delete;
    TCustomCalc& operator=(const TCustomCalc&) = delete;

    // Runs the design the document's design mode asks for: Prepare, then RunModules. Shows
    // nothing: a failure comes back with its text for the caller to show (ShowCalcResult).
    static TCalcResult Calculate(const TCalcEnvironment& Environment);

    // Forms the load cases.
    virtual int32_t Prepare() = 0;
    // Lets the facade-plug module compute the plug cases.
    virtual int32_t RunModules();
    // The input checks of a plug case against its catalog record; every failure becomes a
    // message of the case. True when all passed.
    virtual bool CheckLoadCase(TLastfallParameter& LoadCase, const std::string& AnchorGUID);

    // The text shown for a result code (texts 5010, 5011, 5012).
    std::string ErrorText(int32_t Code) const;
    // Why the last module run did not finish; empty when it did.
    const std::string& ModuleError() const { return FModuleError; }

    // The section forces of the single anchor: N_d and V from the loads, in N.
    void SetSingleAnchorForces(TLastfallParameter& LoadCase);

    double MotherPanelDeadLoad = 0;  // kN/m²
    double RevealPanelDeadLoad = 0;  // kN/m²
    double RestraintStiffness = 0;

  protected:
    // The load-case sections the run fills.
    virtual std::vector<TLastfaelleParameter*> Sections() const;
    // Marks every case of Sections that is not faulty yet with the text of Code, so that no
    // case without results looks passed.
    void MarkUnchecked(const std::vector<TLastfaelleParameter*>& Sections, int32_t Code);

    // The hole-diameter tests belong to the facade design only.
    virtual bool ChecksHoleDiameter() const { return false; }

    // Adds a case to Cases; nullptr (and Result 2) when that failed.
    TLastfallParameter* AddCase(TLastfaelleParameter& Cases);
    // The selected plug GUIDs in selection order.
    std::vector<std::string> SelectedPlugs() const;
    // Runs the module FileName on the whole document and reloads the document with its results.
    // When it fails, the cases of Sections it should have computed are marked faulty.
    int32_t RunModule(const char* FileName, const std::vector<TLastfaelleParameter*>& Sections);
    std::string Text(int32_t Id) const;

    TRuntimeparameter& FDocument;
    const TDBFassadenDuebellist& FPlugs;
    const TDBHinterschnittduebellist& FUndercutAnchors;
    bool FFolderFlag;
    std::function<std::string(int32_t)> FText;
    int32_t FResult = ResultOk;
    std::string FModuleError;
    // The document as the next module receives it; empty until written, and again after a
    // failed module run changed the document.
    TMemoryStream FHandOver;
};

}  // namespace zeth
