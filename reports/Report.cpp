#include "reports/Report.h"

#include <algorithm>
#include <utility>

#include "platform/Format.h"

namespace zeth {

namespace {

constexpr double Epsilon = 1e-6;

// The body part of the pages as they fill: each page's elements in page millimetres and the page
// texts still to be written.
struct TPageBuild {
    TVectorPicture Content;
    std::vector<TPendingText> Pending;
};

class TPager {
  public:
    TPager(QSizeF Paper, double Left, double Top, double Bottom)
        : FPaper(Paper), FLeft(Left), FTop(Top), FBottom(Bottom) {}

    // A kept block waits for the next block with something in it; both then go on one page.
    void Place(TLayoutBlock Block, bool KeepWithNext = false) {
        if (KeepWithNext || (!FHeld.empty() && Block.Content.IsEmpty() && Block.Pending.empty())) {
            FHeld.push_back(std::move(Block));
            return;
        }
        PlaceHeld(&Block);
        PlaceNow(std::move(Block));
    }

    std::vector<TPageBuild> Finish() {
        PlaceHeld(nullptr);
        if (FPages.empty()) NewPage();
        return std::move(FPages);
    }

  private:
    // Starts a new page for the held blocks when they and the first piece of Next (the part above
    // its first allowed cut, or all of it) do not fit on this one; a page holding nothing yet takes
    // them anyway.
    void PlaceHeld(const TLayoutBlock* Next) {
        if (FHeld.empty()) return;
        if (FPages.empty()) NewPage();
        double HeldHeight = 0.0;
        for (const TLayoutBlock& Block : FHeld) HeldHeight += Block.Height;
        const double Room = FBottom - FY - HeldHeight;
        const bool NextStarts = Next == nullptr || Next->Height <= Room + Epsilon ||
                                (Room > Epsilon && Cut(*Next, Room, false) > Epsilon);
        if (!FEmpty && (Room < -Epsilon || !NextStarts)) NewPage();
        const bool StartPage = FEmpty;
        std::vector<TLayoutBlock> Held = std::move(FHeld);
        FHeld.clear();
        for (TLayoutBlock& Block : Held) PlaceNow(std::move(Block));
        FHeadingsOnly = StartPage;
    }

    // Where Block may be cut so that its first part fits in Room: where its memos allow it, and,
    // when moving it whole to the next page would not help, between any two lines of its texts.
    // That is so when it is taller than a whole page, and when this page holds nothing yet but
    // the headings that go with it (AtPageStart).
    double Cut(const TLayoutBlock& Block, double Room, bool AtPageStart) const {
        const double Split = Block.BestSplit(Room);
        if (Split > Epsilon) return Split;
        if (AtPageStart || Block.Height > FBottom - FTop + Epsilon) return Block.ContentCut(Room);
        return 0.0;
    }

    void PlaceNow(TLayoutBlock Block) {
        for (;;) {
            if (FPages.empty()) NewPage();
            const double Room = FBottom - FY;
            if (Block.Height <= Room + Epsilon) {
                Put(Block);
                return;
            }
            // A memo taller than the room left continues on the next page between two lines, and
            // so does any text that would not fit on the next page either.
            const double Split = Cut(Block, Room, FEmpty || FHeadingsOnly);
            if (Split > Epsilon) {
                TLayoutBlock Rest = Block.SplitAt(Split);
                Put(Block);
                NewPage();
                Block = std::move(Rest);
                continue;
            }
            // Taller than a whole page and not to be cut anywhere (a picture): it prints from the
            // top of its own page.
            if (FEmpty) {
                Put(Block);
                return;
            }
            NewPage();
        }
    }

    void NewPage() {
        FPages.push_back(TPageBuild{TVectorPicture(FPaper), {}});
        FY = FTop;
        FEmpty = true;
        FHeadingsOnly = false;
    }
    void Put(TLayoutBlock& Block) {
        TPageBuild& Page = FPages.back();
        const QPointF Offset(FLeft, FY);
        Page.Content.Append(Block.Content, Offset);
        for (TPendingText& Text : Block.Pending) {
            Text.Box.translate(Offset);
            Page.Pending.push_back(std::move(Text));
        }
        FY += Block.Height;
        if (Block.Height > Epsilon || !Block.Content.IsEmpty()) FEmpty = false;
        FHeadingsOnly = false;
    }

    QSizeF FPaper;
    double FLeft, FTop, FBottom;
    double FY = 0.0;
    bool FEmpty = true;
    // The page holds only the headings held for the block that comes next.
    bool FHeadingsOnly = false;
    std::vector<TPageBuild> FPages;
    std::vector<TLayoutBlock> FHeld;
};

// The block of the components of Items between band heights Start and End (the block reaches
// further down when a component does).
TLayoutBlock MakeBlock(const std::vector<const TPlacedComponent*>& Items, double Start, double End) {
    TLayoutBlock Block;
    Block.Height = std::max(0.0, End - Start);
    for (const TPlacedComponent* Item : Items) {
        if (!Item->Shown) continue;
        const double Top = Item->Top - Start;
        Block.Height = std::max(Block.Height, Top + Item->Height);
        Item->Component->Emit(Block, QPointF(Item->Component->Left, Top), Item->Height);
        const std::vector<double> Offsets = Item->Component->SplitOffsets();
        if (Offsets.empty()) {
            Block.Atomic.emplace_back(Top, Top + Item->Height);
        } else {
            for (const double Offset : Offsets) Block.SplitPoints.push_back(Top + Offset);
        }
    }
    return Block;
}

QString PageText(const TTextLookup& Texts, TPageTextKind Kind, int Number, int Count) {
    switch (Kind) {
        case TPageTextKind::PageNumber:
            return QString::number(Number);
        case TPageTextKind::PageCount:
            return QString::number(Count);
        case TPageTextKind::PageNofM: {
            const std::string Template = Texts ? Texts(11043017) : std::string();
            return QString::fromStdString(
                Format(Template.empty() ? "Page %d of %d" : Template, {Number, Count}));
        }
    }
    return {};
}

class TGenerator {
  public:
    TGenerator(TReport& Report, TDeviceKind Device)
        : FReport(Report),
          FPager(QSizeF(Report.PaperWidth, Report.PaperHeight), Report.MarginLeft, BodyTop(Report),
                 BodyBottom(Report)) {
        FContext.Device = Device;
        if (BodyBottom(Report) <= BodyTop(Report) + Epsilon)
            throw EReportError("The report's margins, header and footer leave no room for its content.");
    }

    void PrintBody(const TReportBody& Body) {
        PrintBand(Body.Title);
        if (Body.DataPipeline != nullptr) {
            for (const int Record : FIndex.Records(*Body.DataPipeline)) {
                Body.DataPipeline->SetRecNo(Record);
                PrintBand(Body.Detail);
            }
        } else {
            PrintBand(Body.Detail);
        }
        PrintBand(Body.Summary);
    }

    TReportPages Finish() {
        std::vector<TPageBuild> Builds = FPager.Finish();
        TReportPages Result;
        Result.PaperSize = QSizeF(FReport.PaperWidth, FReport.PaperHeight);
        const int Count = int(Builds.size());
        for (int I = 0; I < Count; ++I) {
            TPageBuild& Page = Builds[size_t(I)];
            AddFixedBand(Page, FReport.Header, FReport.MarginTop);
            AddFixedBand(Page, FReport.Footer,
                         FReport.PaperHeight - FReport.MarginBottom - FReport.Footer.Height);
            for (const TPendingText& Text : Page.Pending)
                WritePageText(FReport.Texts, Page.Content, Text, I + 1, Count);
            Result.Pages.push_back(std::make_shared<TVectorPicture>(std::move(Page.Content)));
        }
        return Result;
    }

  private:
    static double BodyTop(const TReport& Report) {
        return Report.MarginTop + (Report.Header.Visible ? Report.Header.Height : 0.0);
    }
    static double BodyBottom(const TReport& Report) {
        return Report.PaperHeight - Report.MarginBottom -
               (Report.Footer.Visible ? Report.Footer.Height : 0.0);
    }

    // Lays out a band: the blocks of its components go to the pages, each visible sub-report's
    // bands in between, where the sub-report stands.
    void PrintBand(const TReportBand& Band) {
        if (!Band.Visible) return;
        if (Band.BeforePrint) Band.BeforePrint();
        const TListLayout Layout = LayoutComponents(Band.Components(), FContext);
        const double Height = BandHeight(Band, Layout);
        std::vector<const TPlacedComponent*> Items;
        for (const TPlacedComponent& Item : Layout.Items) Items.push_back(&Item);
        std::stable_sort(
            Items.begin(), Items.end(),
            [](const TPlacedComponent* A, const TPlacedComponent* B) { return A->Top < B->Top; });
        std::vector<const TPlacedComponent*> Segment;
        double Start = 0.0;
        bool SubReportShown = false;
        for (const TPlacedComponent* Item : Items) {
            if (!Item->Component->IsSubReport()) {
                Segment.push_back(Item);
                continue;
            }
            if (!Item->Shown) continue;
            PlaceBlock(MakeBlock(Segment, Start, Item->Top), Band.KeepWithNext);
            Segment.clear();
            PrintBody(static_cast<const TSubReport*>(Item->Component)->Body);
            Start = Item->Top + Item->Height;
            SubReportShown = true;
        }
        // What follows a band's last sub-report closes it; it is no heading.
        PlaceBlock(MakeBlock(Segment, Start, std::max(Height, Start)), Band.KeepWithNext && !SubReportShown);
    }

    static double BandHeight(const TReportBand& Band, const TListLayout& Layout) {
        const bool Fixed = Band.Kind() == TBandKind::Header || Band.Kind() == TBandKind::Footer;
        if (Fixed || !Band.DynamicHeight || Layout.Items.empty()) return Band.Height;
        return std::max(0.0, Band.Height + Layout.Growth());
    }

    void PlaceBlock(TLayoutBlock Block, bool KeepWithNext) {
        if (Block.Height <= Epsilon && Block.Content.IsEmpty() && Block.Pending.empty()) return;
        FPager.Place(std::move(Block), KeepWithNext);
    }

    // Header and footer keep their height and are laid out anew for every page.
    void AddFixedBand(TPageBuild& Page, const TReportBand& Band, double Top) {
        if (!Band.Visible) return;
        if (Band.BeforePrint) Band.BeforePrint();
        const TListLayout Layout = LayoutComponents(Band.Components(), FContext);
        std::vector<const TPlacedComponent*> Items;
        for (const TPlacedComponent& Item : Layout.Items)
            if (!Item.Component->IsSubReport()) Items.push_back(&Item);
        TLayoutBlock Block = MakeBlock(Items, 0.0, Band.Height);
        const QPointF Offset(FReport.MarginLeft, Top);
        Page.Content.Append(Block.Content, Offset);
        for (TPendingText& Text : Block.Pending) {
            Text.Box.translate(Offset);
            Page.Pending.push_back(std::move(Text));
        }
    }

    static void WritePageText(const TTextLookup& Texts, TVectorPicture& Content, const TPendingText& Text,
                              int Number, int Count) {
        QString Value = PageText(Texts, Text.Kind, Number, Count);
        if (Text.OnGetText) Text.OnGetText(Value);
        TLayoutBlock Block;
        EmitTextLines(Block, LayoutText({Value}, Text.Font, Text.Box.width(), false), Text.Font,
                      Text.Box.left(), Text.Box.top(), Text.Box.width(), Text.Alignment);
        Content.Append(Block.Content, QPointF());
    }

    TReport& FReport;
    TGenerationContext FContext;
    TPager FPager;
    TDetailIndex FIndex;
};

}  // namespace

TReportComponent* TReportBody::Find(const QString& Name) const {
    for (const TReportBand* Band : {&Title, &Detail, &Summary})
        if (TReportComponent* Found = Band->Find(Name)) return Found;
    return nullptr;
}

TReport::TReport() = default;

TReport::~TReport() = default;

TReportPages TReport::Generate(TDeviceKind Device) {
    QString FontError;
    if (!InstallReportFonts(&FontError)) throw EReportError(FontError.toStdString());
    FDevice = Device;
    if (BeforePrint) BeforePrint();
    TGenerator Generator(*this, Device);
    Generator.PrintBody(Body);
    TReportPages Pages = Generator.Finish();
    if (AfterPrint) AfterPrint();
    return Pages;
}

TReportComponent* TReport::FindComponent(const QString& Name) const {
    for (const TReportBand* Band : {&Header, &Footer})
        if (TReportComponent* Found = Band->Find(Name)) return Found;
    return Body.Find(Name);
}

}  // namespace zeth
