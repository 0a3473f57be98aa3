// Whether a line edit shows its whole text: a line edit scrolls its text (and hides its start or its
// end) once the text, one pixel and the cursor need more than the room its style leaves inside the
// frame, the text margins and the two pixels it keeps free on either side.
#pragma once

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace zeth::test {

inline ::testing::AssertionResult ShowsWholeText(const QLineEdit& Edit) {
    // The options a line edit paints its panel with.
    QStyleOptionFrame Option;
    Option.initFrom(&Edit);
    Option.rect = Edit.contentsRect();
    Option.lineWidth =
        Edit.hasFrame() ? Edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Option, &Edit) : 0;
    Option.midLineWidth = 0;
    Option.state |= QStyle::State_Sunken;
    const QRect Contents = Edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &Option, &Edit)
                               .marginsRemoved(Edit.textMargins());
    constexpr int SideMargin = 2;
    const int Room = Contents.width() - 2 * SideMargin;
    const int Cursor = Edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, &Option, &Edit);
    const int Needed =
        static_cast<int>(std::ceil(QFontMetricsF(Edit.font()).horizontalAdvance(Edit.text()))) + 1 + Cursor;
    if (Needed <= Room) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Edit.objectName().toStdString() << " shows \"" << Edit.text().toStdString()
           << "\", which needs " << Needed << " px, in " << Room << " px";
}

}  // namespace zeth::test
