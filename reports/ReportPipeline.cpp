/*
 * Supplies the report's data side: the text form of field values, the screen size of pictures,
 * handler-backed fields, and the per-pipeline key index that lets a detail pipeline list the
 * records matching its master's current row.
 */
#include "reports/ReportPipeline.h"

#include <algorithm>

#include "platform/Format.h"

namespace zeth {

// The bare throw rethrows the active exception so its type can be inspected, so this must run
// inside a catch block.
QString CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& Error) {
        return QString::fromStdString(Error.what());
    } catch (...) {
        return QStringLiteral("The report could not be made.");
    }
}

// The empty monostate gives an empty string, so a missing value and an empty text fall under the
// same detail key.
QString FieldValueText(const TFieldValue& Value) {
    if (const auto* Text = std::get_if<QString>(&Value)) return *Text;
    if (const auto* Integer = std::get_if<int64_t>(&Value)) return QString::number(*Integer);
    if (const auto* Number = std::get_if<double>(&Value)) return QString::fromStdString(FloatToStr(*Number));
    return {};
}

QSizeF TReportPicture::NaturalSizeMM() const {
    // 25.4 mm per inch over 96 pixels, so a 96-pixel bitmap measures 25.4 mm.
    constexpr double MMPerPixel = 25.4 / 96.0;
    if (Vector) return Vector->Size() * MMPerPixel;
    if (!Bitmap.isNull()) return QSizeF(Bitmap.size()) * MMPerPixel;
    return {};
}

TDataPipeline::TDataPipeline(QString Name) : FName(std::move(Name)) {}

TDataPipeline::~TDataPipeline() = default;

TReportPicture TDataPipeline::GetFieldAsPicture(const QString&, const TPictureRequest&) {
    return {};
}

void TDataPipeline::SetMasterLink(TDataPipeline* Master, const QString& MasterField,
                                  const QString& DetailField) {
    // A pipeline named as its own master stays unlinked.
    FMaster = Master == this ? nullptr : Master;
    FMasterField = MasterField;
    FDetailField = DetailField;
}

TFieldValue TJITPipeline::GetFieldValue(const QString& FieldName) {
    return OnGetFieldValue ? OnGetFieldValue(FieldName) : TFieldValue{};
}

TReportPicture TJITPipeline::GetFieldAsPicture(const QString& FieldName, const TPictureRequest& Request) {
    return OnGetFieldAsPicture ? OnGetFieldAsPicture(FieldName, Request) : TReportPicture{};
}

std::vector<int> TDetailIndex::Records(TDataPipeline& Pipeline) {
    const int Count = Pipeline.RecordCount();
    TDataPipeline* Master = Pipeline.Master();
    if (Master == nullptr) {
        std::vector<int> All(size_t(std::max(Count, 0)));
        for (int I = 0; I < Count; ++I) All[size_t(I)] = I;
        return All;
    }
    // Keys are built once per pipeline and reused until Clear, so later changes to the rows are
    // not seen.
    auto It = FKeys.find(&Pipeline);
    if (It == FKeys.end()) {
        QHash<QString, std::vector<int>> Keys;
        // Scanning moves the current record, so RecNo is restored for the caller.
        const int Saved = Pipeline.RecNo();
        for (int I = 0; I < Count; ++I) {
            Pipeline.SetRecNo(I);
            Keys[FieldValueText(Pipeline.GetFieldValue(Pipeline.DetailField()))].push_back(I);
        }
        Pipeline.SetRecNo(Saved);
        It = FKeys.insert(&Pipeline, std::move(Keys));
    }
    // A master positioned outside its records yields no detail rows.
    if (Master->RecNo() < 0 || Master->RecNo() >= Master->RecordCount()) return {};
    const QString Key = FieldValueText(Master->GetFieldValue(Pipeline.MasterField()));
    const auto Found = It->constFind(Key);
    return Found == It->constEnd() ? std::vector<int>{} : *Found;
}

}  // namespace zeth
