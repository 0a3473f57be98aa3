/*
 * Report components are prepared, measured and emitted into layout blocks of drawing items. For
 * each band's component list, LayoutComponents first prepares the visible items. It then stacks
 * all items by designed Top, moving a component down when the component it shifts relative to has
 * grown. Each component kind turns its prepared state into drawing items in Emit, which relies on
 * Prepare having run in the same generation. Page-number variables are emitted as pending texts,
 * filled in once the pages are counted.
 */
#include "reports/ReportComponents.h"

#include <QHash>

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "reports/DisplayFormat.h"

namespace zeth {

TReportComponent::TReportComponent(QString Name) : FName(std::move(Name)) {}

TReportComponent::~TReportComponent() = default;

TReportComponent* TReportComponent::FindChild(const QString&) const {
    return nullptr;
}

void TReportComponent::Prepare(const TGenerationContext&) {}

TComponentList::TComponentList() = default;

TComponentList::~TComponentList() = default;

// A sub-report is linked to the most recently adopted sub-report, so it moves down when that one
// grows. The first sub-report and all other components get no link here.
void TComponentList::Adopt(std::unique_ptr<TReportComponent> Component) {
    if (Component->IsSubReport()) {
        for (auto It = FItems.rbegin(); It != FItems.rend(); ++It) {
            if ((*It)->IsSubReport()) {
                Component->ShiftRelativeTo = It->get();
                break;
            }
        }
    }
    FItems.push_back(std::move(Component));
}

// The search is depth-first in adoption order, and an item's own name is checked before its
// children. With duplicate names, the first match wins.
TReportComponent* TComponentList::Find(const QString& Name) const {
    for (const auto& Item : FItems) {
        if (Item->Name() == Name) return Item.get();
        if (TReportComponent* Child = Item->FindChild(Name)) return Child;
    }
    return nullptr;
}

TListLayout LayoutComponents(const TComponentList& List, const TGenerationContext& Context) {
    TListLayout Layout;
    // Hidden items are not prepared but are still placed below, with height 0.
    for (const auto& Item : List.Items())
        if (Item->Visible) Item->Prepare(Context);

    std::vector<TReportComponent*> Order;
    for (const auto& Item : List.Items()) Order.push_back(Item.get());
    // The stable sort keeps adoption order for components with the same Top.
    std::stable_sort(Order.begin(), Order.end(),
                     [](const TReportComponent* A, const TReportComponent* B) { return A->Top < B->Top; });

    QHash<const TReportComponent*, size_t> Placed;
    bool First = true;
    for (TReportComponent* Component : Order) {
        TPlacedComponent Item;
        Item.Component = Component;
        Item.Top = Component->Top;
        const TReportComponent* Reference = Component->ShiftRelativeTo;
        // The gap below the reference is kept as designed. Example: the reference is designed at
        // Top 10, Height 5 and placed at 10 with height 12; a component at Top 20 keeps the gap
        // 20-15=5 and lands at 10+12+5=27. A reference not yet placed leaves the designed Top.
        if (Reference != nullptr && Placed.contains(Reference)) {
            const TPlacedComponent& Above = Layout.Items[Placed.value(Reference)];
            Item.Top = Above.Top + Above.Height + (Component->Top - (Reference->Top + Reference->Height));
        }
        Item.Shown = Component->Visible;
        Item.Height = Item.Shown ? Component->PreparedHeight() : 0.0;
        const double StaticBottom = Component->Top + Component->Height;
        const double ActualBottom = Item.Top + Item.Height;
        // The first item sets both bottoms; later items can only raise them. StaticBottom follows
        // the designed geometry, while ActualBottom follows the placed tops and prepared heights.
        Layout.StaticBottom = First ? StaticBottom : std::max(Layout.StaticBottom, StaticBottom);
        Layout.ActualBottom = First ? ActualBottom : std::max(Layout.ActualBottom, ActualBottom);
        First = false;
        // The map records each component's index in Items, so later components can find where it
        // was placed.
        Placed.insert(Component, Layout.Items.size());
        Layout.Items.push_back(Item);
    }
    return Layout;
}

void TReportTextComponent::Prepare(const TGenerationContext& Context) {
    // Header and footer are laid out again for every page: the lines of the last text are kept
    // while the text and everything that shapes its lines stay the same, so a long text is
    // measured once per generation, not once per page.
    TPreparedKey Key{Paragraphs(Context), Font, Width, WordWrap, Ellipsis, TabStopsMM()};
    if (FPreparedKey && *FPreparedKey == Key) return;
    FPreparedFont = Font;
    FLines = LayoutText(Key.Text, FPreparedFont, Width, WordWrap, Key.TabStops);
    // Elision applies only without word wrap and cuts the text to a single line that fits Width.
    if (Ellipsis && !WordWrap) FLines = ElideToOneLine(FLines, FPreparedFont, Width);
    FPreparedKey = std::move(Key);
}

double TReportTextComponent::PreparedHeight() const {
    // A stretched text never drops below its designed Height. Example: 3 lines of 4.2 mm against
    // Height 10 gives 12.6.
    if (!Stretch) return Height;
    return std::max(Height, double(FLines.size()) * LineHeightMM(FPreparedFont));
}

void TReportTextComponent::Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const {
    if (!Transparent) {
        TBoxItem Box;
        // The background fills the printed height, which can differ from the designed Height.
        Box.Rect = QRectF(TopLeft, QSizeF(Width, PrintedHeight));
        Box.Fill = Color;
        Block.Content.Add(std::move(Box));
    }
    EmitTextLines(Block, FLines, FPreparedFont, TopLeft.x(), TopLeft.y(), Width, Alignment);
}

// Memo boxes wrap and stretch unless changed after construction.
TReportMemoBox::TReportMemoBox(QString Name) : TReportTextComponent(std::move(Name)) {
    WordWrap = true;
    Stretch = true;
}

std::vector<double> TReportMemoBox::SplitOffsets() const {
    std::vector<double> Offsets;
    const double LineHeight = LineHeightMM(FPreparedFont);
    // There is one offset per line boundary after the first. Example: 4 lines of 5 mm give 5, 10
    // and 15; 0 or 1 lines give none.
    for (size_t I = 1; I < FLines.size(); ++I) Offsets.push_back(double(I) * LineHeight);
    return Offsets;
}

QStringList TReportDBText::Paragraphs(const TGenerationContext&) {
    // Without a pipeline the component prints one empty paragraph.
    if (DataPipeline == nullptr) return {QString()};
    const TFieldValue Value = DataPipeline->GetFieldValue(DataField);
    // DisplayFormat applies only to double and int64 values; every other value goes through
    // FieldValueText.
    if (!DisplayFormat.isEmpty()) {
        if (const auto* Number = std::get_if<double>(&Value))
            return {FormatDisplayValue(DisplayFormat, *Number)};
        if (const auto* Integer = std::get_if<int64_t>(&Value))
            return {FormatDisplayValue(DisplayFormat, double(*Integer))};
    }
    return {FieldValueText(Value)};
}

QStringList TReportSystemVariable::Paragraphs(const TGenerationContext&) {
    QString Text;
    switch (VarType) {
        case TSystemVariableKind::PageNumber:
        case TSystemVariableKind::PageCount:
        case TSystemVariableKind::PageNofM:
            return {QStringLiteral("0")};  // written when the pages are counted
        case TSystemVariableKind::Date:
            Text = QString::fromStdString(FormatShortDate(Now()));
            break;
        case TSystemVariableKind::Time:
            Text = QString::fromStdString(FormatLongTime(Now()));
            break;
        case TSystemVariableKind::DateTime:
            Text = QString::fromStdString(FormatDateTime(Now()));
            break;
    }
    // For date and time kinds, OnGetText may rewrite the text before it is laid out.
    if (OnGetText) OnGetText(Text);
    return {Text};
}

// The three page kinds emit a pending text that carries its box, font, alignment and OnGetText.
// Every other kind draws its lines through the base class.
void TReportSystemVariable::Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const {
    TPageTextKind Kind;
    switch (VarType) {
        case TSystemVariableKind::PageNumber:
            Kind = TPageTextKind::PageNumber;
            break;
        case TSystemVariableKind::PageCount:
            Kind = TPageTextKind::PageCount;
            break;
        case TSystemVariableKind::PageNofM:
            Kind = TPageTextKind::PageNofM;
            break;
        default:
            TReportTextComponent::Emit(Block, TopLeft, PrintedHeight);
            return;
    }
    TPendingText Pending;
    Pending.Box = QRectF(TopLeft, QSizeF(Width, PrintedHeight));
    Pending.Font = FPreparedFont;
    Pending.Alignment = Alignment;
    Pending.Kind = Kind;
    Pending.OnGetText = OnGetText;
    Block.Pending.push_back(std::move(Pending));
}

TPictureRequest TReportImage::Request(const TGenerationContext& Context) const {
    TPictureRequest Result;
    Result.FrameMM = QSizeF(Width, Height);
    // The pixel frame assumes 96 dpi at 25.4 mm per inch. Example: 50.8 mm gives 2 inches, which
    // is 192 px.
    Result.FramePixels = QSize(int(std::lround(Width / 25.4 * 96.0)), int(std::lround(Height / 25.4 * 96.0)));
    Result.Font = Font;
    Result.Device = Context.Device;
    Result.Image = this;
    return Result;
}

void TReportImage::Prepare(const TGenerationContext&) {
    FPrepared = Picture;
}

void TReportImage::Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const {
    // An empty picture emits nothing, not even a frame.
    if (FPrepared.IsEmpty()) return;
    const QRectF Frame(TopLeft, QSizeF(Width, PrintedHeight));
    const QSizeF Natural = FPrepared.NaturalSizeMM();
    QRectF Target;
    // With Stretch the picture is fitted into the frame. Otherwise it keeps its natural size at
    // TopLeft, or is centered on the frame when Center is set.
    if (Stretch) {
        Target = FitPictureRect(Natural, Frame, MaintainAspectRatio, Center);
    } else {
        Target = QRectF(TopLeft, Natural);
        if (Center) Target.moveCenter(Frame.center());
    }
    // A vector picture is used in preference to the bitmap.
    if (FPrepared.Vector)
        Block.Content.Add(TPictureItem{FPrepared.Vector, Target});
    else
        Block.Content.Add(TImageItem{FPrepared.Bitmap, Target});
}

void TReportDBImage::Prepare(const TGenerationContext& Context) {
    // The pipeline answers for the field with this component's request. Without a pipeline the
    // static Picture is used.
    FPrepared =
        DataPipeline != nullptr ? DataPipeline->GetFieldAsPicture(DataField, Request(Context)) : Picture;
}

TReportComponent* TReportRegion::FindChild(const QString& Name) const {
    return FChildren.Find(Name);
}

void TReportRegion::Prepare(const TGenerationContext& Context) {
    FLayout = LayoutComponents(FChildren, Context);
}

double TReportRegion::PreparedHeight() const {
    // Only a stretching region with children grows or shrinks, by the layout's growth, and its
    // height never goes below 0.
    if (!Stretch || FLayout.Items.empty()) return Height;
    return std::max(0.0, Height + FLayout.Growth());
}

void TReportRegion::Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const {
    // The box is added only when a brush or pen is set and comes before the children, so they draw
    // over it. Children are offset by their Left and placed Top from the region's TopLeft.
    if (Brush || Pen) {
        TBoxItem Box;
        Box.Rect = QRectF(TopLeft, QSizeF(Width, PrintedHeight));
        Box.Fill = Brush;
        Box.Outline = Pen;
        // The pen width is given in points and converted to millimetres.
        Box.OutlineWidth = PointsToMM(PenWidth);
        Block.Content.Add(std::move(Box));
    }
    for (const TPlacedComponent& Item : FLayout.Items)
        if (Item.Shown)
            Item.Component->Emit(Block, TopLeft + QPointF(Item.Component->Left, Item.Top), Item.Height);
}

void TReportLine::Emit(TLayoutBlock& Block, QPointF TopLeft, double PrintedHeight) const {
    TLineItem Line;
    Line.Width = PointsToMM(Weight);
    Line.Color = Color;
    // The line runs along one edge of the Width by PrintedHeight frame, as Position selects.
    const double Right = TopLeft.x() + Width, Bottom = TopLeft.y() + PrintedHeight;
    switch (Position) {
        case TLinePosition::Top:
            Line.Points << TopLeft << QPointF(Right, TopLeft.y());
            break;
        case TLinePosition::Bottom:
            Line.Points << QPointF(TopLeft.x(), Bottom) << QPointF(Right, Bottom);
            break;
        case TLinePosition::Left:
            Line.Points << TopLeft << QPointF(TopLeft.x(), Bottom);
            break;
        case TLinePosition::Right:
            Line.Points << QPointF(Right, TopLeft.y()) << QPointF(Right, Bottom);
            break;
    }
    Block.Content.Add(std::move(Line));
}

}  // namespace zeth
