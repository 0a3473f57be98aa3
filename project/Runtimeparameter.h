// TRuntimeparameter holds one open project: a node list with a fixed root node
// per topic (input, parts, four kinds of load case), each reached through its
// own typed section. Saving it gives the project file; the same list, kept in
// memory, is what a design run hands to the calculation modules.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "objectstore/UniversalList.h"
#include "project/CustomParameter.h"
#include "project/Lastfall.h"
#include "project/ProjectSections.h"

namespace zeth {

class TGetResources;

// Raised by a load that fails where no user interface can show the failure
// (the store reports by exception, as inside a calculation module).
class EProjectLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Text 5004, shown when a project cannot be opened.
constexpr int32_t ProjectLoadErrorTextId = 5004;

class TRuntimeparameter {
  public:
    // Ids of the nine root nodes (all on id page 0, node type 0).
    static constexpr int32_t ProjectId = -1;
    static constexpr int32_t BemessungId = -2;
    static constexpr int32_t MaterialsId = -3;
    static constexpr int32_t BelastungId = -4;
    static constexpr int32_t GeometrieId = -5;
    static constexpr int32_t LastfaelleId = -6;
    static constexpr int32_t LastfaelleHSId = -7;
    static constexpr int32_t LastfaelleBekleidungId = -8;
    static constexpr int32_t LastfaelleAgraffeId = -9;

    // Builds the nine root nodes with their sections; writes no defaults, but
    // the project part lists already hold their default parts.
    TRuntimeparameter();
    ~TRuntimeparameter();
    TRuntimeparameter(const TRuntimeparameter&) = delete;
    TRuntimeparameter& operator=(const TRuntimeparameter&) = delete;

    // Drops all part and load-case wrappers and frees every node. The sections
    // stay but are unbound (read missing values, store nothing) until
    // BindSections runs.
    void Clear();
    // Writes the defaults of all nine sections in table order; does not bracket
    // itself, so callers that must not notify wrap it in BeginUpdate / EndUpdate.
    void SetDefaults();
    // Binds every section to its root node, creating missing root nodes, child
    // lists and part sub-nodes; wraps the stored parts and load cases.
    void BindSections();

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate() {
        if (FUpdateCount > 0) --FUpdateCount;
    }
    int32_t UpdateCount() const { return FUpdateCount; }
    // The sections' change handler: outside an update bracket marks the document
    // modified and passes Kind to OnChange.
    void DoChange(int32_t Kind);

    // Replace the document by a project file or by a stream holding a list
    // file, packed or not (the caller's stream is left as it was). True and Modified
    // False on success. On failure the document stays as it was and the answer
    // is False: the store has shown its own message, or text 5004 is shown for
    // any other failure. Where the store reports by exception instead of
    // messages (a calculation module), such a failure raises EProjectLoadError.
    bool LoadFromFile(const std::string& FileName);
    bool LoadFromStream(const TMemoryStream& Stream);
    // The same without copying the stream first: Stream is read in place and
    // afterwards holds the unpacked list file.
    bool TakeFromStream(TMemoryStream& Stream);
    // Write the document packed in the current file format; both give the same
    // bytes. SaveToFile clears Modified only when the file was written.
    // SaveToStream writes the list file unpacked when Packed is false: for
    // bytes that never leave memory, such as the hand-over to a calculation
    // module, where packing would only cost time.
    bool SaveToFile(const std::string& FileName);
    bool SaveToStream(TMemoryStream& Stream, bool Packed = true);

    TProjectParameter& Project() const { return *FProject; }
    TBemessungsParameter& Bemessung() const { return *FBemessung; }
    TMaterialsParameter& Materials() const { return *FMaterials; }
    TBelastungsParameter& Belastung() const { return *FBelastung; }
    TGeometrieParameter& Geometrie() const { return *FGeometrie; }
    TLastfaelleParameter& Lastfaelle() const { return *FLastfaelle; }
    TLastfaelleParameter& LastfaelleHS() const { return *FLastfaelleHS; }
    TLastfaelleParameter& LastfaelleBekleidung() const { return *FLastfaelleBekleidung; }
    TLastfaelleParameter& LastfaelleAgraffe() const { return *FLastfaelleAgraffe; }

    // The node list with the nine root nodes and everything below them.
    TUniversalList& List() const { return *FList; }

    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    // Set by the main form: clears the load-case lists and the results overview.
    TChangeEvent OnChange;

    // Where text 5004 and the caption of its box come from: set by whoever owns both the
    // document and a text source (the session); without one the text is the built-in English
    // one under the standard caption.
    void SetTexts(const TGetResources* Texts) { FTexts = Texts; }
    const TGetResources* Texts() const { return FTexts; }

  private:
    template <typename ReadList>
    bool Load(ReadList&& Read);
    void Unbind();
    void TakeOver(std::unique_ptr<TUniversalList>& Loaded);
    // The nine sections in root-node order.
    std::array<TCustomParameter*, 9> Sections() const;
    void ReportLoadError(const std::string& Detail);

    std::unique_ptr<TUniversalList> FList;
    std::unique_ptr<TProjectParameter> FProject;
    std::unique_ptr<TBemessungsParameter> FBemessung;
    std::unique_ptr<TMaterialsParameter> FMaterials;
    std::unique_ptr<TBelastungsParameter> FBelastung;
    std::unique_ptr<TGeometrieParameter> FGeometrie;
    std::unique_ptr<TLastfaelleParameter> FLastfaelle;
    std::unique_ptr<TLastfaelleParameter> FLastfaelleHS;
    std::unique_ptr<TLastfaelleParameter> FLastfaelleBekleidung;
    std::unique_ptr<TLastfaelleParameter> FLastfaelleAgraffe;
    bool FModified = false;
    int32_t FUpdateCount = 0;
    const TGetResources* FTexts = nullptr;
};

}  // namespace zeth
