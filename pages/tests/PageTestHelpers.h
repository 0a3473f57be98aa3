// Driving page fields as a person does: focus, type, leave with Tab.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <functional>

#include "pages/FieldTable.h"
#include "platform/Format.h"
#include "platform/tests/TestEnvironment.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/tests/WholeText.h"
#include "project/Runtimeparameter.h"

namespace zeth::test {

// Shows Widget as a window of its own and waits until it is the active window.
inline void ShowActive(QWidget& Widget) {
    Widget.show();
    Widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Widget));
}

// Runs Answer on the modal window the next step opens, once its event loop runs. A missing modal
// fails the test; a modal still open five seconds after Answer is closed, so that a failed
// expectation never leaves the test waiting forever.
template <class TModal>
inline void AnswerModal(std::function<void(TModal&)> Answer) {
    QTimer::singleShot(0, [Answer] {
        QWidget* Modal = QApplication::activeModalWidget();
        auto* Dialog = qobject_cast<TModal*>(Modal);
        if (Dialog == nullptr) {
            ADD_FAILURE() << "the expected modal window is not open";
            if (Modal != nullptr) Modal->close();
            return;
        }
        QPointer<QWidget> Open(Dialog);
        Answer(*Dialog);
        QTimer::singleShot(5000, [Open] {
            if (Open == nullptr || !Open->isVisible()) return;
            ADD_FAILURE() << "the modal window stayed open";
            Open->close();
        });
    });
}

// Gives Widget the focus, entering it afresh when it had it already.
inline void Focus(QWidget& Widget) {
    if (Widget.hasFocus()) Widget.clearFocus();
    Widget.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// Focuses Edit, types Text over what it shows and leaves it with Tab.
inline void TypeAndLeave(TNumberEdit& Edit, const QString& Text) {
    Focus(Edit);
    ASSERT_TRUE(Edit.hasFocus()) << Edit.objectName().toStdString();
    Edit.selectAll();
    QTest::keyClicks(&Edit, Text);
    QTest::keyClick(&Edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Focuses Edit and leaves it again without typing, entering no other field.
inline void EnterAndLeave(TNumberEdit& Edit) {
    Focus(Edit);
    Edit.clearFocus();
    QCoreApplication::processEvents();
}

// A value inside the field's range that differs from Stored, on the field's decimals.
inline double OtherValue(const TFieldRow& Row, double Stored) {
    const double Scale = std::pow(10.0, Row.Decimals);
    double Value = std::nearbyint((Row.Min + (Row.Max - Row.Min) * 0.37) * Scale) / Scale;
    if (std::fabs(Value - Stored) < 0.5 / Scale) Value = Row.Max;
    return Value;
}

inline QString AsTyped(const TFieldRow& Row, double Value) {
    return QString::number(Value, 'f', Row.Decimals);
}

// Shown with three tenths of a last place less: a stored value with more decimals than its field
// shows (as a computed value has), which the field shows as Shown.
inline double WithHiddenDecimals(const TFieldRow& Row, double Shown) {
    return Shown - 0.3 / std::pow(10.0, Row.Decimals);
}

// A field whose stored value has more decimals than it shows: entered and left without typing it
// stores nothing; the very text it shows, typed, is stored as the number shown (held to the
// field's limit, where it has one) and counts as a change of the document, which Changes counts.
// Entered and left once more, it stores nothing again.
inline void ExpectTheShownTextTypedIsStored(TNumberEdit& Edit, const TFieldRow& Row, TRuntimeparameter& Document,
                                            int& Changes) {
    const double Stored = Row.Read(Document);
    const double Shown = Edit.Value();
    ASSERT_NE(Stored, Shown) << "the stored value has no more decimals than the field shows";
    EnterAndLeave(Edit);
    EXPECT_EQ(Row.Read(Document), Stored) << "entered and left without typing";
    const QString Text = Edit.NumberText(Shown);
    Changes = 0;
    TypeAndLeave(Edit, Text);
    EXPECT_EQ(Row.Read(Document), Row.Limit ? Row.Limit(Document, Shown) : Shown) << "typed " << Text.toStdString();
    EXPECT_GE(Changes, 1);
    EXPECT_EQ(Edit.NumberText(Edit.Value()), Text);
    // What was typed on an earlier visit is not typed again: a value stored since, which the field
    // has not been shown, stays when the field is only entered and left.
    const double Since = WithHiddenDecimals(Row, Shown);
    Row.Write(Document, Since);
    EnterAndLeave(Edit);
    EXPECT_EQ(Row.Read(Document), Since) << "entered and left after an earlier visit's typing";
}

// ExpectTheShownTextTypedIsStored for every field of Table with decimals: their stored values are
// given more decimals than they show before Show shows the page. FieldOf answers a row's field,
// ready to be typed into, or nullptr where the page does not show it.
inline void ExpectEveryShownTextTypedIsStored(const TFieldTable& Table, TRuntimeparameter& Document, int& Changes,
                                              const std::function<void()>& Show,
                                              const std::function<TNumberEdit*(const TFieldRow&)>& FieldOf) {
    Document.BeginUpdate();
    for (const TFieldRow& Row : Table)
        if (Row.Decimals > 0) Row.Write(Document, WithHiddenDecimals(Row, OtherValue(Row, Row.Read(Document))));
    Document.EndUpdate();
    Show();
    for (const TFieldRow& Row : Table) {
        if (Row.Decimals == 0) continue;
        SCOPED_TRACE(Row.Name);
        if (TNumberEdit* Edit = FieldOf(Row)) ExpectTheShownTextTypedIsStored(*Edit, Row, Document, Changes);
    }
}

// The widest value a field of Row can show: its highest within its limits (its lowest where that
// has a minus), or a value an older file may hold beyond them, fifteen digits before the
// separator (ten, the most a whole-number value holds).
inline double WidestValue(const TFieldRow& Row, bool BeyondTheLimits) {
    if (BeyondTheLimits) return Row.Decimals == 0 ? 2147483647.0 : -123456789012345.67;
    return Row.Min < 0 && -Row.Min >= Row.Max ? Row.Min : Row.Max;
}

// Every shown field of Table shows its whole text, or at least the start of a value beyond its
// limits, and no caption or check box in the fields' panels is cut for them.
template <class TFieldOf>
inline void ExpectFieldsWholeAndCaptionsUncut(const TFieldTable& Table, TFieldOf FieldOf,
                                              bool BeyondTheLimits) {
    if (QWidget* Focused = QApplication::focusWidget()) Focused->clearFocus();
    QCoreApplication::processEvents();
    for (const TFieldRow& Row : Table) {
        SCOPED_TRACE(Row.Name);
        TNumberEdit* Edit = FieldOf(Row.Name);
        if (Edit == nullptr || !Edit->isVisible()) continue;
        if (BeyondTheLimits) {
            EXPECT_FALSE(Edit->text().isEmpty());
            EXPECT_EQ(Edit->cursorPosition(), 0) << "the leading digits in view";
        } else {
            EXPECT_TRUE(ShowsWholeText(*Edit));
        }
        for (QWidget* Caption : Edit->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!Caption->isVisible()) continue;
            if (qobject_cast<QLabel*>(Caption) == nullptr &&
                qobject_cast<QAbstractButton*>(Caption) == nullptr)
                continue;
            EXPECT_GE(Caption->width(), Caption->minimumSizeHint().width())
                << Caption->metaObject()->className() << " \""
                << Caption->property("text").toString().toStdString() << "\"";
        }
    }
}

}  // namespace zeth::test
