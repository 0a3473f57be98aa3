// The anchor-information block above the facade-plug results: the orderable article of the ticked
// plug that fits the clamping thickness, looked up in the shipped article and product-range
// catalogs. The catalogs are only read: a missing or damaged file hides the block and is never
// created or rewritten.
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <filesystem>

#include "objectstore/StoreErrorPolicy.h"
#include "platform/Folders.h"
#include "project/GetResources.h"
#include "project/CurrentCatalogs.h"
#include "reports/ReportChapterHelpers.h"

namespace zeth {

using namespace report;

namespace {

// The installation's folder flag, as the context's text source holds it.
bool SharedFolderFlag(const TReportContext& Context) {
    const TGetResources* Texts = Context.Texts();
    return Texts != nullptr ? Texts->FolderFlag() : true;
}

// Loads a shipped catalog without ever writing it: only an existing regular file is read, with
// the object store raising its failures instead of showing them. False when the file is missing or
// cannot be read; the catalog is then empty.
template <class TCatalog>
bool LoadCatalogReadOnly(TCatalog& Catalog, const std::filesystem::path& File) {
    std::error_code Error;
    if (!std::filesystem::is_regular_file(File, Error)) return false;
    const TScopedStoreErrorPolicy Quiet(TStoreErrorPolicy::Exceptions());
    try {
        return Catalog.LoadFromFile(File.string()) && !Catalog.IsLoadFailed();
    } catch (const std::exception&) {
        return false;
    }
}

// Pictures larger than this are not decoded.
constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;
constexpr int MaxPictureSide = 4096;

// The article picture named by catalog data: only a plain file name of a regular file inside the
// shared Images folder (of the installation's folders in FolderFlag), decoded within the size
// limits; a null image otherwise.
QImage LoadArticlePicture(const std::string& Name, bool FolderFlag) {
    if (Name.empty() || Name == "." || Name == ".." || Name.find_first_of("/\\") != std::string::npos ||
        Name.find('\0') != std::string::npos)
        return {};
    const std::filesystem::path File = std::filesystem::path(GetImagesDir(FolderFlag)) / Name;
    std::error_code Error;
    const std::filesystem::file_status Status = std::filesystem::symlink_status(File, Error);
    if (Error || !std::filesystem::is_regular_file(Status)) return {};
    const auto Size = std::filesystem::file_size(File, Error);
    if (Error || Size > static_cast<std::uintmax_t>(MaxPictureBytes)) return {};
    QImageReader Reader(QString::fromStdString(File.string()));
    const QSize Dimensions = Reader.size();
    if (!Dimensions.isValid() || Dimensions.width() > MaxPictureSide || Dimensions.height() > MaxPictureSide) return {};
    return Reader.read();
}

std::string FixedText(double Value, const char* Unit) {
    return ReportFormat("%.2f", {Value}) + Unit;
}

}  // namespace

double GetNeededClampingThickness(const TRuntimeparameter& Doc) {
    const TLastfaelleParameter& Cases = Doc.Lastfaelle();
    const double Tolerance = Doc.Materials().GetDickeToleranz();
    double Needed = 0.0;
    for (int32_t i = 0; i < Cases.GetCount(); ++i)
        Needed = std::max(Needed, Tolerance + Cases.GetItem(i).GetAttachmentThickness());
    return Needed;
}

void BuildAnchorInfo(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content) {
    Content.Visible.SubDuebelInfo = false;
    const TCurrentCatalogs* Catalogs = Context.Catalogs();
    const TDBFassadenDuebelItem* Plug =
        Catalogs != nullptr ? Catalogs->Duebellist().FindByGUID(Context.GetSelectedAnchorId()) : nullptr;
    if (Plug == nullptr) return;

    const std::filesystem::path Data = GetDataDir(SharedFolderFlag(Context));
    TDBArtikellist Articles;
    TDBProduktpalettenlist Ranges;
    if (!LoadCatalogReadOnly(Articles, Data / ArtikelFileName) || !LoadCatalogReadOnly(Ranges, Data / ProduktpaletteFileName))
        return;
    const TDBProduktpalettenitem* Range = Ranges.GetItem(0);
    if (Range == nullptr) return;
    const double Needed = GetNeededClampingThickness(Doc);
    const TDBArtikelItem* Article = nullptr;
    for (int32_t i = 0; i < Articles.GetItemCount() && Article == nullptr; ++i) {
        const TDBArtikelItem* Candidate = Articles.GetItem(i);
        if (Candidate->GetDuebelId() == Plug->GetId() && Candidate->GetProduktpaletteId() == Range->GetId() &&
            Candidate->GetTfix() > Needed)
            Article = Candidate;
    }
    if (Article == nullptr) return;

    Content.Labels.pplabelDuebelInfoName = Context.Text(2001);
    const TGetResources* Texts = Context.Texts();
    Content.Labels.pplabelDuebelInfoNameValue =
        Texts != nullptr ? Texts->ApplyResourceReplacements(Article->GetName()) : Article->GetName();
    Content.Labels.pplabelDuebelInfoTyp = Context.Text(20001);
    Content.Labels.pplabelDuebelInfoTypValue = Plug->GetTypeDesignation();
    Content.Labels.pplabelDuebelInfoMaterial = Context.Text(13001);
    Content.Labels.pplabelDuebelInfoMaterialvalue =
        Plug->GetSteelText([&Context](int32_t Id) { return Context.Text(Id); });
    Content.Labels.pplabelDuebelInfoDM = Context.Text(4001);
    Content.Labels.pplabelDuebelInfoDMValue = FixedText(Plug->GetDNom(), " mm");
    Content.Labels.pplabelDuebelInfoArtikelNr = Context.Text(1009);
    Content.Labels.pplabelDuebelInfoArtikelNrValue = Article->GetItemNumber();
    Content.Labels.pplabelDuebelInfoLaenge = Context.Text(1010);
    Content.Labels.pplabelDuebelInfoLaengevalue = FixedText(Article->GetLength(), " mm");
    Content.Labels.pplabelDuebelInfoTfix = Context.Text(1012);
    Content.Labels.pplabelDuebelinfotfixvalue = FixedText(Article->GetTfix(), " mm");
    Content.Labels.pplabelDuebelinfoVE = Context.Text(22002);
    Content.Labels.pplabelDuebelInfoVEValue = Article->GetPackingUnit();
    const QImage Picture = LoadArticlePicture(Article->GetPictureFile(), SharedFolderFlag(Context));
    if (!Picture.isNull()) Content.Images.ppImageDuebelInfo = Picture;
    Content.Visible.SubDuebelInfo = true;
}

}  // namespace zeth
