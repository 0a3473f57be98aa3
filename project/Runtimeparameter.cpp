// Creation, binding, loading and saving of the project document.
#include "project/Runtimeparameter.h"

#include <array>
#include <exception>
#include <optional>

#include "objectstore/StoreMessages.h"
#include "objectstore/UniversalObject.h"
#include "platform/MessageDialog.h"
#include "project/GetResources.h"

namespace zeth {

namespace {

struct TRootNode {
    int32_t Id;
    const char* Name;
    bool HasChildList;
};

// The nine root nodes in table order.
constexpr std::array<TRootNode, 9> RootNodes = {{
    {TRuntimeparameter::ProjectId, "Project", false},
    {TRuntimeparameter::BemessungId, "Bemessung", true},
    {TRuntimeparameter::MaterialsId, "Materials", false},
    {TRuntimeparameter::BelastungId, "Belastung", false},
    {TRuntimeparameter::GeometrieId, "Geometrie", false},
    {TRuntimeparameter::LastfaelleId, "Lastfaelle", true},
    {TRuntimeparameter::LastfaelleHSId, "LastfaelleHS", true},
    {TRuntimeparameter::LastfaelleBekleidungId, "LastfaelleBekleidung", true},
    {TRuntimeparameter::LastfaelleAgraffeId, "LastfaelleAgraffe", true},
}};

// The root node of Root in List, added with its name when missing.
TUniversalObject* FindOrAddRoot(TUniversalList& List, const TRootNode& Root) {
    TUniversalObject* Node = List.FindById(Root.Id, 0, true);
    if (!Node) Node = List.Add(Root.Id, 0, 0, Root.Name);
    if (Root.HasChildList) Node->GetChildList();
    return Node;
}

}  // namespace

TRuntimeparameter::TRuntimeparameter() : FList(std::make_unique<TUniversalList>(nullptr)) {
    auto Root = [this](size_t Index) { return FindOrAddRoot(*FList, RootNodes[Index]); };
    FProject = std::make_unique<TProjectParameter>(Root(0));
    FBemessung = std::make_unique<TBemessungsParameter>(Root(1));
    FMaterials = std::make_unique<TMaterialsParameter>(Root(2));
    FBelastung = std::make_unique<TBelastungsParameter>(Root(3));
    FGeometrie = std::make_unique<TGeometrieParameter>(Root(4));
    FLastfaelle = std::make_unique<TLastfaelleParameter>(Root(5));
    FLastfaelleHS = std::make_unique<TLastfaelleParameter>(Root(6));
    FLastfaelleBekleidung = std::make_unique<TLastfaelleParameter>(Root(7));
    FLastfaelleAgraffe = std::make_unique<TLastfaelleParameter>(Root(8));
    for (TCustomParameter* Section : Sections()) Section->OnChange = [this](int32_t Kind) { DoChange(Kind); };
}

// Members go in reverse order: the sections from LastfaelleAgraffe to Project,
// then the node list they refer to.
TRuntimeparameter::~TRuntimeparameter() = default;

void TRuntimeparameter::Clear() {
    Unbind();
    FList->Clear();
}

void TRuntimeparameter::Unbind() {
    for (TCustomParameter* Section : Sections()) Section->Bind(nullptr);
}

std::array<TCustomParameter*, 9> TRuntimeparameter::Sections() const {
    return {FProject.get(),          FBemessung.get(),  FMaterials.get(),    FBelastung.get(),
            FGeometrie.get(),        FLastfaelle.get(), FLastfaelleHS.get(), FLastfaelleBekleidung.get(),
            FLastfaelleAgraffe.get()};
}

void TRuntimeparameter::SetDefaults() {
    for (TCustomParameter* Section : Sections()) Section->SetDefaults();
}

void TRuntimeparameter::BindSections() {
    const std::array<TCustomParameter*, 9> Bound = Sections();
    for (size_t Index = 0; Index < RootNodes.size(); ++Index)
        Bound[Index]->Bind(FindOrAddRoot(*FList, RootNodes[Index]));
}

void TRuntimeparameter::DoChange(int32_t Kind) {
    if (FUpdateCount != 0) return;
    FModified = true;
    if (OnChange) OnChange(Kind);
}

void TRuntimeparameter::ReportLoadError(const std::string& Detail) {
    std::string Text = FTexts != nullptr ? FTexts->Text(ProjectLoadErrorTextId) : std::string();
    if (Text.empty()) Text = "An error occurred while opening the project!";
    if (!MessageMode()) throw EProjectLoadError(Text + kCrLf + Detail);
    TMessageDialogRequest Request;
    if (FTexts != nullptr) Request.Caption = FTexts->Captions().Error;
    Request.Text = Text;
    Request.Type = TMsgDlgType::mtError;
    Request.Buttons = TMsgDlgButtons::OK;
    MessageDlg(Request);
}

// Reads into a list of its own and takes it over only when the read succeeded,
// so a damaged file or stream leaves the open project as it was.
template <typename ReadList>
bool TRuntimeparameter::Load(ReadList&& Read) {
    BeginUpdate();
    auto Loaded = std::make_unique<TUniversalList>(nullptr);
    bool Succeeded = false;
    std::optional<std::string> Failure;
    try {
        Succeeded = Read(*Loaded);
        if (Succeeded) TakeOver(Loaded);
    } catch (const ETarvexReportedError&) {
        Succeeded = false;  // the store has shown its message already
    } catch (const std::exception& Error) {
        Succeeded = false;
        Failure = Error.what();
    } catch (...) {
        Succeeded = false;
        Failure = "unknown error";
    }
    EndUpdate();
    if (Succeeded) {
        FModified = false;
        return true;
    }
    if (Failure) ReportLoadError(*Failure);
    return false;
}

// Binds the sections to Loaded and keeps the previous list in Loaded; when the
// binding fails the previous list is bound again and the failure passed on.
void TRuntimeparameter::TakeOver(std::unique_ptr<TUniversalList>& Loaded) {
    Unbind();
    std::swap(FList, Loaded);
    try {
        BindSections();
    } catch (...) {
        Unbind();
        std::swap(FList, Loaded);
        BindSections();
        throw;
    }
}

bool TRuntimeparameter::LoadFromFile(const std::string& FileName) {
    return Load([&](TUniversalList& List) { return List.LoadFromFile(FileName, "", false); });
}

bool TRuntimeparameter::LoadFromStream(const TMemoryStream& Stream) {
    // The list reads a copy, unpacked in place, so the caller's stream stays as it was.
    return Load([&](TUniversalList& List) {
        TMemoryStream Copy(Stream.Bytes());
        return List.LoadFromStream(Copy, "", true);
    });
}

bool TRuntimeparameter::TakeFromStream(TMemoryStream& Stream) {
    return Load([&](TUniversalList& List) { return List.LoadFromStream(Stream, "", true); });
}

bool TRuntimeparameter::SaveToFile(const std::string& FileName) {
    const bool Saved = FList->SaveToFile(FileName, true, "", false, 0);
    if (Saved) FModified = false;
    return Saved;
}

bool TRuntimeparameter::SaveToStream(TMemoryStream& Stream, bool Packed) {
    return FList->SaveToStream(Stream, Packed, "", 0);
}

}  // namespace zeth
