// Switching pages as the user sees it: what the X server shows of the page area, frame by frame
// from the moment the switch has returned until the chosen page is complete. The screen may go on
// showing the page that was left for a moment, but never a black or empty page area, nor the input
// page without its finished drawing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drawings/CustomGrafik.h"
#include "pages/GrafikPage.h"
#include "platform/ui/CustomEvents.h"
#include "shell/MainFormPages.h"
#include "shell/screen/tests/DrawingOnScreen.h"
#include "shell/screen/tests/MainWindowFixture.h"

namespace zeth {
namespace {

using test::Alike;
using test::Near;
using test::OnScreen;

// Share of the pixels of Image that are near black.
double Black(const QImage& Image) {
    long Dark = 0, All = 0;
    for (int y = 0; y < Image.height(); y += 2) {
        const auto* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
        for (int x = 0; x < Image.width(); x += 2, ++All) Dark += Near(Row[x], qRgb(0, 0, 0), 24);
    }
    return double(Dark) / double(All);
}

// Share of the pixels of Image in the most frequent colour: near 1 for an empty page area.
double Plain(const QImage& Image) {
    std::map<QRgb, long> Counts;
    long All = 0;
    for (int y = 0; y < Image.height(); y += 2) {
        const auto* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
        for (int x = 0; x < Image.width(); x += 2, ++All) ++Counts[Row[x] & 0xF8F8F8];
    }
    long Most = 0;
    for (const auto& Entry : Counts) Most = std::max(Most, Entry.second);
    return All > 0 ? double(Most) / double(All) : 1.0;
}

// Pixels of Within that are not near the white background of a drawing (every second row and
// column).
long Drawn(const QImage& Image, const QRect& Within) {
    long n = 0;
    const QRect R = Within & Image.rect();
    for (int y = R.top(); y <= R.bottom(); y += 2)
        for (int x = R.left(); x <= R.right(); x += 2) n += !Near(Image.pixel(x, y), qRgb(255, 255, 255), 24);
    return n;
}

// Pictures of one area counted as the same page: all but a caret or a hover mark alike.
constexpr double SamePicture = 0.98;

struct TFrame {
    qint64 Ms;
    QImage Picture;
};

// Counts the resize events of a widget: a 3D view that is resized makes its framebuffers anew.
struct TResizeCounter : QObject {
    int Resized = 0;
    bool eventFilter(QObject*, QEvent* Event) override {
        Resized += Event->type() == QEvent::Resize;
        return false;
    }
};

struct PageSwitchScreenTest : test::MainWindowTest {
    void SetUp() override { Start(); }

    TCustomGrafik* ShownDrawing() const {
        TGrafikPage* Page = Form->Pages().AsDesignPage(Form->CurrentPage());
        return Page != nullptr ? Page->Grafik3D() : nullptr;
    }

    // Clicks Tab and grabs the page area on every turn of the event loop (nested ones included,
    // through a timer) from the moment the switch has returned until the chosen page is complete:
    // no refresh of it pending and the screen unchanged between two grabs. Returns the grabbed
    // frames that differ from Before (what the area showed before the click); the last one is the
    // complete page.
    std::vector<TFrame> SwitchAndWatch(int Tab, const QImage& Before) {
        std::vector<TFrame> Frames;
        QWidget& Area = *Form->pnlMain;
        QElapsedTimer Clock;
        bool Watching = false;
        const auto Grab = [&] {
            if (!Watching) return;
            QImage Now = OnScreen(Area);
            // The page left may stay for a moment; an empty or black area is always kept to fail.
            const bool Bad = Plain(Now) > 0.97 || Black(Now) > 0.3;
            if (!Bad && Alike(Now, Before) >= SamePicture) return;
            if (!Frames.empty() && Alike(Now, Frames.back().Picture) >= 0.999) return;
            Frames.push_back({Clock.elapsed(), std::move(Now)});
        };
        QTimer Grabber;
        Grabber.setInterval(0);
        QObject::connect(&Grabber, &QTimer::timeout, Grab);
        Grabber.start();
        QTest::mouseClick(Tabs(), Qt::LeftButton, Qt::NoModifier, Tabs()->tabRect(Tab).center());
        Clock.start();
        Watching = true;
        Grab();
        // Done when nothing more is coming: the page's refresh has run and two grabs a while apart
        // show the same page.
        std::optional<QImage> Last;
        while (Clock.elapsed() < 30000) {
            QTest::qWait(50);
            if (RefreshPagePending(Form->CurrentPage())) continue;
            QImage Now = OnScreen(Area);
            if (Last && Alike(Now, *Last) >= 0.999 && Alike(Now, Before) < SamePicture) break;
            Last = std::move(Now);
        }
        Watching = false;
        Grabber.stop();
        if (Last) Frames.push_back({Clock.elapsed(), *Last});
        return Frames;
    }
};

TEST_F(PageSwitchScreenTest, EveryPageAppearsAtOnceAndTheInputPageWithItsDrawing) {
    using T = TDarvMainForm;
    struct Step {
        int Tab;
        const char* What;
    };
    const Step Steps[] = {{T::TabInput, "first visit of the input page"},
                          {T::TabProject, "back to the project page"},
                          {T::TabInput, "the input page again"},
                          {T::TabResults, "the plausibility list"},
                          {T::TabInput, "the input page from the results"},
                          {T::TabView, "the same page on the view tab"},
                          {T::TabProject, "the project page from the view tab"},
                          {T::TabView, "the input page on the view tab"}};
    QImage Before = OnScreen(*Form->pnlMain);
    TResizeCounter Resizes;
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.What);
        const std::vector<TFrame> Frames = SwitchAndWatch(S.Tab, Before);
        ASSERT_EQ(Form->CurrentPage(), Form->PageOfTab(S.Tab));
        ASSERT_FALSE(Frames.empty()) << "the page never came";
        const QImage& Complete = Frames.back().Picture;
        EXPECT_LT(Black(Complete), 0.05);
        EXPECT_LT(Plain(Complete), 0.97);
        // The input page's drawing is there: a share of the view is not its white background.
        QRect View;
        long CompleteDrawing = 0;
        if (TCustomGrafik* Drawing = ShownDrawing()) {
            const QWidget& ViewWidget = *Drawing->ViewWidget();
            View = QRect(ViewWidget.mapTo(Form->pnlMain, QPoint(0, 0)), ViewWidget.size());
            CompleteDrawing = Drawn(Complete, View);
            EXPECT_GT(CompleteDrawing, long(View.width()) * View.height() / 400) << "the view shows no drawing";
        }
        // Every frame before the complete one was the page left (not recorded) or the complete
        // page already, with its drawing.
        for (size_t i = 0; i + 1 < Frames.size(); ++i) {
            const QImage& Frame = Frames[i].Picture;
            const double Match = Alike(Frame, Complete);
            const long Drawing = View.isNull() ? 0 : Drawn(Frame, View);
            EXPECT_TRUE(Match >= SamePicture && Plain(Frame) <= 0.97 && Drawing * 10 >= CompleteDrawing * 8)
                << "frame " << i << " at " << Frames[i].Ms << " ms after the switch: " << Black(Frame) * 100
                << " % black, " << Plain(Frame) * 100 << " % one colour, " << Match * 100
                << " % like the complete page, drawing " << Drawing << " of " << CompleteDrawing << " pixels";
        }
        // Once the input page has been shown, its view keeps its size and so its framebuffers.
        if (S.Tab == T::TabInput && Resizes.Resized == 0 && ShownDrawing() != nullptr)
            ShownDrawing()->ViewWidget()->findChild<QOpenGLWidget*>()->installEventFilter(&Resizes);
        Before = Complete;
    }
    EXPECT_EQ(Resizes.Resized, 0) << "the view was resized on a later visit";
}

}  // namespace
}  // namespace zeth
