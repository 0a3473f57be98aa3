// The components of the report layer: labels, memos, data texts, system variables, images, data
// images, regions and lines, placed in bands (and regions) in millimetres. Before a band prints,
// its components fetch their data in the order they were added (so a handler that changes another
// component, such as a font colour set while a picture is asked for, must belong to an earlier
// one), then they are placed from top to bottom: a component shifted relative to another moves
// with that one's growth and closes up under the one before it when that one is hidden.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "formula/ReportFont.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPipeline.h"

namespace zeth {

class TComponentList;

// What a generation tells the components: its device.
struct TGenerationContext {
    TDeviceKind Device = TDeviceKind::Screen;
};

class TReportComponent {
  public:
    explicit TReportComponent(QString Name);
    virtual ~TReportComponent();
    TReportComponent(const TReportComponent&) = delete;
    TReportComponent& operator=(const TReportComponent&) = delete;

    const QString& Name() const { return FName; }

    // Position and size in millimetres within the band (or region).
    double Left = 0.0;
    double Top = 0.0;
    double Width = 0.0;
    double Height = 0.0;
    bool Visible = true;
    // Placed under this component at the distance the layout gives, moving with its growth.
    TReportComponent* ShiftRelativeTo = nullptr;

    virtual bool IsSubReport() const { return false; }
    // A component of this name inside this one (regions and sub-reports), or none.
    virtual TReportComponent* FindChild(const QString& Name) const;

    // Fetches the component's data for the current record (texts, pictures).
    virtual void Prepare(const TGenerationContext& Context);
    // The height it prints with after Prepare.
    virtual double PreparedHeight() const { return Height; }
    // Adds its elements with its top-left corner at TopLeft, printed Height high.
    virtual void Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const = 0;
    // Heights below its top where a page may cut it (memos between lines); none by default.
    virtual std::vector<double> SplitOffsets() const { return {}; }

  private:
    QString FName;
};

// A list of components owned by a band or a region.
class TComponentList {
  public:
    TComponentList();
    ~TComponentList();
    TComponentList(const TComponentList&) = delete;
    TComponentList& operator=(const TComponentList&) = delete;

    // Creates a component owned by the list. A sub-report is shifted relative to the sub-report
    // added before it, so sub-reports of a band print one below the other.
    template <class T>
    T* Add(QString Name) {
        auto Component = std::make_unique<T>(std::move(Name));
        T* Raw = Component.get();
        Adopt(std::move(Component));
        return Raw;
    }
    const std::vector<std::unique_ptr<TReportComponent>>& Items() const { return FItems; }
    TReportComponent* Find(const QString& Name) const;

  private:
    void Adopt(std::unique_ptr<TReportComponent> Component);
    std::vector<std::unique_ptr<TReportComponent>> FItems;
};

// Where the components of a list landed in one printing.
struct TPlacedComponent {
    TReportComponent* Component = nullptr;
    double Top = 0.0;
    double Height = 0.0;
    bool Shown = false;
};

struct TListLayout {
    std::vector<TPlacedComponent> Items;  // by position from the top
    double StaticBottom = 0.0;            // lowest bottom as designed
    double ActualBottom = 0.0;            // lowest bottom as printed
    // How much the printed content grew (or shrank) against the design.
    double Growth() const { return ActualBottom - StaticBottom; }
};

// Prepares the visible components in list order, then places them from the top.
TListLayout LayoutComponents(const TComponentList& List, const TGenerationContext& Context);

// Text components: font, alignment, word wrap, background.
class TReportTextComponent : public TReportComponent {
  public:
    using TReportComponent::TReportComponent;

    TReportFont Font;
    TTextAlignment Alignment = TTextAlignment::Left;
    bool WordWrap = false;
    // Grows with its lines (never below its designed height).
    bool Stretch = false;
    // Without word wrap: prints only its first line, cut with an ellipsis where it would run out
    // of its width (or where more lines follow).
    bool Ellipsis = false;
    bool Transparent = true;
    QColor Color = Qt::white;

    void Prepare(const TGenerationContext& Context) override;
    double PreparedHeight() const override;
    void Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const override;

    // The lines of the last Prepare.
    const std::vector<TTextLine>& PreparedLines() const { return FLines; }

  protected:
    // The text to print for the current record, one entry per paragraph.
    virtual QStringList Paragraphs(const TGenerationContext& Context) = 0;
    virtual std::vector<double> TabStopsMM() const { return {}; }

    std::vector<TTextLine> FLines;
    TReportFont FPreparedFont;

  private:
    // What the prepared lines were laid out from.
    struct TPreparedKey {
        QStringList Text;
        TReportFont Font;
        double Width = 0.0;
        bool WordWrap = false;
        bool Ellipsis = false;
        std::vector<double> TabStops;
        bool operator==(const TPreparedKey&) const = default;
    };
    std::optional<TPreparedKey> FPreparedKey;
};

class TReportLabel : public TReportTextComponent {
  public:
    using TReportTextComponent::TReportTextComponent;
    QString Caption;

  protected:
    QStringList Paragraphs(const TGenerationContext&) override { return {Caption}; }
};

// Multi-line text; lines are added and cleared by code. Wraps and stretches by default; a memo
// taller than the room left on a page continues on the next one between two lines.
class TReportMemoBox : public TReportTextComponent {
  public:
    explicit TReportMemoBox(QString Name);
    QStringList Lines;
    std::vector<double> TabStops;  // millimetres from the memo's left edge

    std::vector<double> SplitOffsets() const override;

  protected:
    QStringList Paragraphs(const TGenerationContext&) override { return Lines; }
    std::vector<double> TabStopsMM() const override { return TabStops; }
};

// The value of a pipeline field of the current record; numbers are written with DisplayFormat.
class TReportDBText : public TReportTextComponent {
  public:
    using TReportTextComponent::TReportTextComponent;
    TDataPipeline* DataPipeline = nullptr;
    QString DataField;
    QString DisplayFormat;

  protected:
    QStringList Paragraphs(const TGenerationContext& Context) override;
};

enum class TSystemVariableKind { PageNumber, PageCount, PageNofM, Date, Time, DateTime };

// Page number, page count ("Page 3 of 12" for PageNofM) or the date and time of the generation.
// OnGetText may replace the text before it prints.
class TReportSystemVariable : public TReportTextComponent {
  public:
    using TReportTextComponent::TReportTextComponent;
    TSystemVariableKind VarType = TSystemVariableKind::PageNumber;
    std::function<void(QString& Text)> OnGetText;

    void Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const override;

  protected:
    QStringList Paragraphs(const TGenerationContext& Context) override;
};

// A picture: a vector picture or a bitmap, stretched into its frame (keeping its aspect ratio,
// at the left top or centred) or at its own size. Font is the font formulas for it are written in.
class TReportImage : public TReportComponent {
  public:
    using TReportComponent::TReportComponent;
    TReportPicture Picture;
    bool Stretch = true;
    bool MaintainAspectRatio = true;
    bool Center = false;
    TReportFont Font;

    void Prepare(const TGenerationContext& Context) override;
    void Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const override;
    const TReportPicture& PreparedPicture() const { return FPrepared; }
    // What the image asks its source for: its frame, font and the device.
    TPictureRequest Request(const TGenerationContext& Context) const;

  protected:
    TReportPicture FPrepared;
};

// The picture of a pipeline field of the current record.
class TReportDBImage : public TReportImage {
  public:
    using TReportImage::TReportImage;
    TDataPipeline* DataPipeline = nullptr;
    QString DataField;

    void Prepare(const TGenerationContext& Context) override;
};

// A box that groups components: filled with Brush, framed with Pen. Its children are placed
// relative to its top-left corner; it grows with them when Stretch is on.
class TReportRegion : public TReportComponent {
  public:
    using TReportComponent::TReportComponent;
    std::optional<QColor> Brush;
    std::optional<QColor> Pen;
    double PenWidth = 0.75;  // points
    bool Stretch = true;

    template <class T>
    T* Add(QString Name) {
        return FChildren.Add<T>(std::move(Name));
    }
    const TComponentList& Children() const { return FChildren; }
    TReportComponent* FindChild(const QString& Name) const override;

    void Prepare(const TGenerationContext& Context) override;
    double PreparedHeight() const override;
    void Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const override;

  private:
    TComponentList FChildren;
    TListLayout FLayout;
};

enum class TLinePosition { Top, Bottom, Left, Right };

// A line along one edge of its box; Weight in points.
class TReportLine : public TReportComponent {
  public:
    using TReportComponent::TReportComponent;
    TLinePosition Position = TLinePosition::Top;
    double Weight = 0.75;
    QColor Color = Qt::black;

    void Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const override;
};

// Millimetres of a length in points.
inline double PointsToMM(double Points) {
    return Points * 25.4 / 72.0;
}

}  // namespace zeth
