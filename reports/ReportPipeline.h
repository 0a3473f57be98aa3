// The data side of the report layer: pipelines that hand rows to the report by record index and
// field name, the values and pictures they answer, and the master-detail link between two of them.
#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "formula/ReportFont.h"
#include "formula/VectorPicture.h"

namespace zeth {

// What a generation of the report is for. The screen gets pictures at the size they show; the
// printer and PDF may get more detail.
enum class TDeviceKind { Screen = 0, Printer = 1, PDF = 2 };

// A failure while the report is generated, painted or written, with a message for the user.
class EReportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The message of the exception being handled (inside a catch block): its text, or a general
// message for exceptions that carry none.
QString CurrentExceptionText();

// A field value: nothing, a text, an integer or a floating-point number.
using TFieldValue = std::variant<std::monostate, QString, int64_t, double>;

// The plain text of a value (integers in decimal, numbers in their shortest form).
QString FieldValueText(const TFieldValue& Value);

// A picture for an image: a vector picture (formulas, scalable) or a bitmap (drawn with its own
// pixels), or nothing.
struct TReportPicture {
    std::shared_ptr<const TVectorPicture> Vector;
    QImage Bitmap;

    bool IsEmpty() const { return !Vector && Bitmap.isNull(); }
    // The picture's own size in millimetres on the 96-dpi screen (vector units and bitmap pixels
    // both count as screen pixels), for keeping its aspect ratio.
    QSizeF NaturalSizeMM() const;
};

class TReportImage;

// What an image component asks a pipeline for: the frame of the image in millimetres and in
// pixels of the 96-dpi screen, its font (formulas are written in it) and the device of this
// generation.
struct TPictureRequest {
    QSizeF FrameMM;
    QSize FramePixels;
    TReportFont Font;
    TDeviceKind Device = TDeviceKind::Screen;
    const TReportImage* Image = nullptr;
};

// A source of rows. The report sets the current record (RecNo) before it asks for fields, so a
// handler answers for the row at RecNo. A detail pipeline linked to a master yields, inside each
// master row, the rows whose DetailField equals the master's MasterField (compared as text), in
// their stored order.
class TDataPipeline {
  public:
    explicit TDataPipeline(QString Name = {});
    virtual ~TDataPipeline();
    TDataPipeline(const TDataPipeline&) = delete;
    TDataPipeline& operator=(const TDataPipeline&) = delete;

    const QString& Name() const { return FName; }
    virtual int RecordCount() const = 0;
    int RecNo() const { return FRecNo; }
    void SetRecNo(int RecNo) { FRecNo = RecNo; }

    // The value of a field of the current record; an unknown field answers nothing.
    virtual TFieldValue GetFieldValue(const QString& FieldName) = 0;
    // The picture of a field of the current record; none by default.
    virtual TReportPicture GetFieldAsPicture(const QString& FieldName, const TPictureRequest& Request);

    // The field names in position order.
    const QStringList& Fields() const { return FFields; }
    void SetFields(const QStringList& Fields) { FFields = Fields; }
    // Position of a field in the list; -1 when it has none.
    int IndexOfField(const QString& FieldName) const { return int(FFields.indexOf(FieldName)); }

    void SetMasterLink(TDataPipeline* Master, const QString& MasterField, const QString& DetailField);
    TDataPipeline* Master() const { return FMaster; }
    const QString& MasterField() const { return FMasterField; }
    const QString& DetailField() const { return FDetailField; }

  private:
    QString FName;
    int FRecNo = 0;
    QStringList FFields;
    TDataPipeline* FMaster = nullptr;
    QString FMasterField;
    QString FDetailField;
};

// A pipeline whose rows live elsewhere: the record count is set by its owner and fields are
// answered by handlers.
class TJITPipeline : public TDataPipeline {
  public:
    using TFieldValueHandler = std::function<TFieldValue(const QString& FieldName)>;
    using TFieldPictureHandler =
        std::function<TReportPicture(const QString& FieldName, const TPictureRequest&)>;

    explicit TJITPipeline(QString Name = {}) : TDataPipeline(std::move(Name)) {}

    int RecordCount() const override { return FRecordCount; }
    void SetRecordCount(int Count) { FRecordCount = Count < 0 ? 0 : Count; }

    TFieldValue GetFieldValue(const QString& FieldName) override;
    TReportPicture GetFieldAsPicture(const QString& FieldName, const TPictureRequest& Request) override;

    TFieldValueHandler OnGetFieldValue;
    TFieldPictureHandler OnGetFieldAsPicture;

  private:
    int FRecordCount = 0;
};

// The records of a pipeline that belong to the current row of its master (all records without a
// master), in stored order. Built once per pipeline and generation: the index of detail keys is
// kept until Clear.
class TDetailIndex {
  public:
    std::vector<int> Records(TDataPipeline& Pipeline);
    void Clear() { FKeys.clear(); }

  private:
    QHash<const TDataPipeline*, QHash<QString, std::vector<int>>> FKeys;
};

}  // namespace zeth
