// The validated number edit driven by keys: what can be typed, what is refused on leaving, Enter.
#include "platform/ui/NumberEdit.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "platform/Format.h"
#include "platform/tests/TestEnvironment.h"
#include "platform/ui/tests/WholeText.h"

namespace zeth {
namespace {

// A dialog with the number edit, a second edit after it and a default button that must not fire.
struct Fixture {
    QDialog Dialog;
    TNumberEdit* Edit = new TNumberEdit(&Dialog);
    QLineEdit* Next = new QLineEdit(&Dialog);
    QPushButton* DefaultButton = new QPushButton("OK", &Dialog);
    int Accepted = 0;

    Fixture() {
        auto* Layout = new QVBoxLayout(&Dialog);
        Layout->addWidget(Edit);
        Layout->addWidget(Next);
        Layout->addWidget(DefaultButton);
        DefaultButton->setDefault(true);
        QObject::connect(&Dialog, &QDialog::accepted, [this] { ++Accepted; });
        QObject::connect(DefaultButton, &QPushButton::clicked, &Dialog, &QDialog::accept);
        Edit->SetDisplaySuffix(" mm");
        Edit->SetMinValue(0);
        Edit->SetMaxValue(200);
        Edit->SetValue(10);
        Dialog.show();
        Dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog));
        Edit->setFocus();
    }

    // The notice of a refused value in the dialog, if one was made.
    QLabel* Notice() const { return Dialog.findChild<QLabel*>(QStringLiteral("zethRefusalNotice")); }
    bool NoticeShown() const { return Notice() != nullptr && Notice()->isVisible(); }

    // Replaces the text by typing Keys, then leaves the edit with Tab.
    void TypeAndLeave(const QString& Keys) {
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClick(Edit, Qt::Key_Delete);
        QTest::keyClicks(Edit, Keys);
        QTest::keyClick(Edit, Qt::Key_Tab);
    }
};

TEST(NumberEdit, TakesNumbersWithinTheLimitsAndRefusesTheRest) {
    struct Case {
        const char* Typed;
        double Value;
        const char* Shown;
    };
    const Case Cases[] = {
        {"150", 150, "150 mm"}, {"200", 200, "200 mm"}, {"0", 0, "0 mm"},
        {"250", 10, "10 mm"},   // above the upper limit: refused, the last value comes back
        {"", 10, "10 mm"},      // no number at all
        {"-5", 10, "10 mm"},    // below the lower limit: the minus is kept and refused
        {"1x2", 12, "12 mm"},   // letters cannot be typed
        {"7.5", 10, "10 mm"},   // a fraction in a whole-number edit: refused, never 75
        {"7.0", 7, "7 mm"},     // trailing zeros are no fraction
    };
    for (const Case& c : Cases) {
        Fixture f;
        f.TypeAndLeave(QString::fromLatin1(c.Typed));
        EXPECT_EQ(f.Edit->Value(), c.Value) << c.Typed;
        EXPECT_EQ(f.Edit->text(), QString::fromLatin1(c.Shown)) << c.Typed;
    }
}

TEST(NumberEdit, DecimalsAndSwitchedOffLimits) {
    Fixture f;
    f.Edit->SetDecimals(2);
    f.Edit->SetMinValue(0, false);
    f.Edit->SetMaxValue(0, false);
    f.TypeAndLeave("-1.250");  // a trailing zero beyond the decimals changes nothing
    EXPECT_DOUBLE_EQ(f.Edit->Value(), -1.25);
    EXPECT_EQ(f.Edit->text(), QStringLiteral("-1.25 mm"));
    f.TypeAndLeave("-1.257");  // a third decimal is refused, not cut off
    EXPECT_DOUBLE_EQ(f.Edit->Value(), -1.25);
    EXPECT_TRUE(f.Edit->Refused());
    EXPECT_FALSE(f.Edit->SetValue(std::numeric_limits<double>::infinity()));
}

TEST(NumberEdit, AGermanUserSeesAndTypesTheComma) {
    if (!test::LocaleInstalled(test::GermanLocale)) GTEST_SKIP() << test::MissingLocale(test::GermanLocale);
    const test::ScopedProcessLocale German(test::GermanLocale);
    UseSystemFormatSettings();
    struct Case {
        const char* Typed;
        double Value;
        const char* Shown;
    };
    const Case Cases[] = {
        {"20,5", 20.5, "20,5 mm"},
        {"20.5", 20.5, "20,5 mm"},  // the keypad's point stands for the comma
        {"1.2,5", 20, "20,0 mm"},   // a second separator is no number: refused, never 1,25
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Typed);
        Fixture f;
        f.Edit->SetDecimals(1);
        f.Edit->SetMaxValue(20.5);
        f.Edit->SetValue(20);
        EXPECT_EQ(f.Edit->text(), QStringLiteral("20,0"));  // being typed in: no suffix
        f.TypeAndLeave(QString::fromLatin1(c.Typed));
        EXPECT_DOUBLE_EQ(f.Edit->Value(), c.Value);
        EXPECT_EQ(f.Edit->text(), QString::fromUtf8(c.Shown));
    }
}

// The wordings of the three refusals for one test, the range's as it was afterwards.
struct ScopedWordings {
    QString Range = TNumberEdit::RefusalWording();
    ScopedWordings() {
        TNumberEdit::SetRefusalWording(QStringLiteral("allowed %s to %s"));
        TNumberEdit::SetRefusalWording(QStringLiteral("only whole numbers from %s to %s"),
                                       TNumberEdit::TRefusal::WholeNumbers);
        TNumberEdit::SetRefusalWording(QStringLiteral("allowed %s to %s in steps of %s"),
                                       TNumberEdit::TRefusal::Steps);
    }
    ~ScopedWordings() {
        TNumberEdit::SetRefusalWording(Range);
        TNumberEdit::SetRefusalWording(QString(), TNumberEdit::TRefusal::WholeNumbers);
        TNumberEdit::SetRefusalWording(QString(), TNumberEdit::TRefusal::Steps);
    }
};

// A comma and a point typed by the user are the decimal separator in every locale and in every
// kind of edit; no character of the number is dropped, so no value ten times the typed one is
// ever taken. A fraction beyond the edit's decimals is refused with a notice that says so.
TEST(NumberEdit, TakesCommaAndPointAsTheDecimalSeparatorInEveryLocale) {
    const ScopedWordings Wordings;
    struct Case {
        int Decimals;  // 0: whole millimetres from 0 to 2000; 2: 0.00 to 5.00
        const char* Typed;
        double Taken;        // NaN: refused, the last value stays
        const char* Notice;  // the refusal's notice with the point for the locale's separator
    };
    const double Refused = std::numeric_limits<double>::quiet_NaN();
    const Case Cases[] = {
        {0, "15,0", 15, ""},
        {0, "15.0", 15, ""},
        {0, "15,", 15, ""},
        {0, "15,5", Refused, "only whole numbers from 0 to 2000 mm"},
        {0, "20.5", Refused, "only whole numbers from 0 to 2000 mm"},
        {0, "1.000", 1, ""},  // no edit groups thousands
        {0, "1.2,5", Refused, "allowed 0 to 2000 mm"},
        {0, "-5", Refused, "allowed 0 to 2000 mm"},
        {2, "0,5", 0.5, ""},
        {2, "0.5", 0.5, ""},
        {2, ",25", 0.25, ""},
        {2, "0,550", 0.55, ""},
        {2, "0,555", Refused, "allowed 0.00 to 5.00 mm in steps of 0.01"},
        {2, "0,5.5", Refused, "allowed 0.00 to 5.00 mm"},
        {2, "5,01", Refused, "allowed 0.00 to 5.00 mm"},
    };
    test::InPointAndCommaLocale([&](char Separator) {
        for (const Case& c : Cases) {
            SCOPED_TRACE(std::string("\"") + c.Typed + "\"");
            Fixture f;
            f.Edit->SetDecimals(c.Decimals);
            f.Edit->SetMaxValue(c.Decimals == 0 ? 2000 : 5);
            f.Edit->SetValue(1);
            f.TypeAndLeave(QString::fromLatin1(c.Typed));
            if (std::isnan(c.Taken)) {
                EXPECT_EQ(f.Edit->Value(), 1);
                EXPECT_FALSE(f.Edit->Typed());
                ASSERT_TRUE(f.NoticeShown());
                EXPECT_EQ(f.Notice()->text(), QString::fromLatin1(c.Notice).replace('.', Separator));
            } else {
                EXPECT_DOUBLE_EQ(f.Edit->Value(), c.Taken);
                EXPECT_TRUE(f.Edit->Typed());
                EXPECT_FALSE(f.NoticeShown());
                EXPECT_EQ(f.Edit->text(), f.Edit->FormatValue(c.Taken));
            }
        }
    });
}

TEST(NumberEdit, EnterMovesToTheNextControlAndGoesNoFurther) {
    Fixture f;
    int Exits = 0;
    QObject::connect(f.Edit, &TNumberEdit::Exited, [&] { ++Exits; });
    QTest::keyClicks(f.Edit, "42");
    QTest::keyClick(f.Edit, Qt::Key_Return);
    EXPECT_EQ(f.Edit->Value(), 42);
    EXPECT_TRUE(f.Next->hasFocus());
    EXPECT_EQ(Exits, 1);
    EXPECT_EQ(f.Accepted, 0);
    EXPECT_TRUE(f.Dialog.isVisible());
}

TEST(NumberEdit, ARefusedTextIsMarkedAndNamedBesideTheEditUntilTheNextEdit) {
    TNumberEdit::SetRefusalWording(QStringLiteral("allowed %s to %s"));
    for (const char* Typed : {"250", ""}) {  // above the upper limit; no number at all
        SCOPED_TRACE(Typed);
        Fixture f;
        f.TypeAndLeave(QString::fromLatin1(Typed));
        EXPECT_EQ(f.Edit->Value(), 10);
        EXPECT_FALSE(f.Edit->Typed());
        EXPECT_TRUE(f.Edit->Refused());
        EXPECT_NE(f.Edit->palette().color(QPalette::Base), f.Next->palette().color(QPalette::Base));
        ASSERT_TRUE(f.NoticeShown());
        EXPECT_EQ(f.Notice()->text(), QStringLiteral("allowed 0 to 200 mm"));
        // Beside the edit, within the window, leaving the edit's text in view.
        const QRect Edit(f.Edit->mapTo(&f.Dialog, QPoint(0, 0)), f.Edit->size());
        EXPECT_FALSE(f.Notice()->geometry().intersects(Edit));
        EXPECT_LE(std::abs(f.Notice()->y() - Edit.bottom()), f.Notice()->height() + 2);
        EXPECT_TRUE(f.Dialog.rect().contains(f.Notice()->geometry()));
        EXPECT_TRUE(f.Next->hasFocus()) << "the notice is no modal box";

        f.Edit->setFocus();
        QTest::keyClick(f.Edit, Qt::Key_5);
        EXPECT_FALSE(f.NoticeShown());
        EXPECT_FALSE(f.Edit->Refused());
        EXPECT_EQ(f.Edit->palette().color(QPalette::Base), f.Next->palette().color(QPalette::Base));
    }
}

TEST(NumberEdit, AStoredValueIsShownAsItIsAndAnUntouchedEditKeepsIt) {
    struct Case {
        double Stored;
        double Kept;
        const char* Shown;
    };
    const Case Cases[] = {
        {600, 600, "600 mm"},  // beyond the upper limit
        {-3, -3, "-3 mm"},     // below the lower limit
        {12.4, 12, "12 mm"},   // shown on the edit's decimals
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Shown);
        Fixture f;
        f.Next->setFocus();
        f.Edit->ShowStored(c.Stored);
        EXPECT_EQ(f.Edit->text(), QString::fromLatin1(c.Shown));
        f.Edit->setFocus();
        f.Next->setFocus();
        EXPECT_FALSE(f.Edit->Typed());
        EXPECT_FALSE(f.Edit->Refused());
        EXPECT_FALSE(f.NoticeShown());
        if (std::isnan(c.Kept)) {
            EXPECT_TRUE(std::isnan(f.Edit->Value()));
        } else {
            EXPECT_EQ(f.Edit->Value(), c.Kept);
        }
        EXPECT_EQ(f.Edit->AsInteger(), std::isnan(c.Kept) ? 0 : static_cast<int>(c.Kept));
        f.TypeAndLeave(QStringLiteral("150"));
        EXPECT_TRUE(f.Edit->Typed());
        EXPECT_EQ(f.Edit->Value(), 150);
    }
}

// A value shows correctly rounded from the number itself, never from a product of it that a double
// cannot hold (123456789012345.67 times 100 is not exact): a value exactly halfway goes away from
// zero and a written half whose double lies a little off rounds by that side, as the report's
// numbers do. The edit's value is the number it shows, however the value came: stored, set or
// typed.
TEST(NumberEdit, ShowsAValueCorrectlyRoundedAndHoldsTheNumberItShows) {
    struct Case {
        double Value;
        int Decimals;
        const char* Shown;
    };
    const Case Cases[] = {
        {123456789012345.67, 2, "123456789012345.67"},  // an older file's value beyond the limits
        {-123456789012345.67, 2, "-123456789012345.67"},
        {12345678901234.564, 2, "12345678901234.56"},
        {1234567890123.455, 2, "1234567890123.46"},
        {0.125, 2, "0.13"},  // halves the double holds exactly: away from zero
        {0.375, 2, "0.38"},
        {0.625, 2, "0.63"},
        {1.125, 2, "1.13"},
        {-0.125, 2, "-0.13"},
        {0.25, 1, "0.3"},
        {-0.25, 1, "-0.3"},
        {2.5, 0, "3"},
        {3.5, 0, "4"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {-99.5, 0, "-100"},
        {9.96875, 4, "9.9688"},
        {4503599627370495.5, 0, "4503599627370496"},  // the largest half a double holds
        {2.675, 2, "2.67"},  // written halves whose double lies a little below or above
        {0.285, 2, "0.28"},
        {0.025, 2, "0.03"},
        {1.005, 2, "1.00"},
        {8.345, 2, "8.35"},
        {1.015, 2, "1.01"},
        {-1.015, 2, "-1.01"},
        {9.995, 2, "9.99"},
        {0.15, 1, "0.1"},
        {1.01499999999999, 2, "1.01"},  // next to a half
        {1.01500000000001, 2, "1.02"},
        {-0.004, 2, "0.00"},  // rounded to zero: no minus
        {1e20, 2, "100000000000000000000.00"},
    };
    test::InPointAndCommaLocale([&](char Separator) {
        for (const Case& c : Cases) {
            SCOPED_TRACE(c.Shown);
            const std::string Shown = QString::fromLatin1(c.Shown).replace('.', Separator).toStdString();
            const double ShownNumber = QString::fromLatin1(c.Shown).toDouble();
            Fixture f;
            f.Edit->SetDecimals(c.Decimals);
            f.Edit->SetMinValue(0, false);
            f.Edit->SetMaxValue(0, false);
            f.Next->setFocus();
            f.Edit->ShowStored(c.Value);
            EXPECT_EQ(f.Edit->text().toStdString(), Shown + " mm");
            EXPECT_EQ(f.Edit->Value(), ShownNumber);
            ASSERT_TRUE(f.Edit->SetValue(c.Value));
            EXPECT_EQ(f.Edit->text().toStdString(), Shown + " mm");
            EXPECT_EQ(f.Edit->Value(), ShownNumber);
            f.Edit->SetValue(c.Value + 1);
            f.TypeAndLeave(QString::fromStdString(Shown));
            EXPECT_TRUE(f.Edit->Typed());
            EXPECT_EQ(f.Edit->text().toStdString(), Shown + " mm");
            EXPECT_EQ(f.Edit->Value(), ShownNumber);
        }
    });
}

// A value exactly halfway between two shown numbers reads in the edit as the report writes it.
TEST(NumberEdit, AnExactHalfReadsAsTheReportWritesIt) {
    const test::ScopedProcessLocale InLocale("C");
    TNumberEdit Edit;
    for (const auto& [Value, Decimals] : {std::pair{0.125, 2}, {0.625, 2}, {1.125, 2}, {-0.125, 2}, {0.25, 1},
                                          {-0.25, 1}, {2.5, 0}, {-2.5, 0}}) {
        SCOPED_TRACE(testing::Message() << Value << " on " << Decimals);
        Edit.SetDecimals(Decimals);
        EXPECT_EQ(Edit.NumberText(Value).toStdString(), Format("%.*f", {Decimals, Value}));
    }
}

// Whatever the value and the decimals, the edit shows the value correctly rounded, exact halves
// away from zero, and holds the number of the text it shows. The rounding to compare with is done
// by hand on the value's exact decimal digits, as the C library's printf writes them in full.
TEST(NumberEdit, TheValueIsTheNumberShownForValuesOfEveryMagnitude) {
    const test::ScopedProcessLocale InLocale("C");
    const auto Number = [](const std::string& Text) {
        double Value = 0;
        std::from_chars(Text.data(), Text.data() + Text.size(), Value);
        return Value + 0.0;
    };
    const auto Printed = [](double Value, int Decimals) {
        std::string Digits(1500, '\0');
        Digits.resize(static_cast<size_t>(std::snprintf(Digits.data(), Digits.size(), "%.*f", Decimals, Value)));
        return Digits;
    };
    // Every digit of the value (1100 decimals hold any double's whole binary fraction), cut after
    // Decimals places, and one added to the last place kept when the first digit cut is 5 or more.
    const auto Rounded = [&](double Value, int Decimals) {
        const std::string Exact = Printed(std::fabs(Value), 1100);
        std::string Kept = Exact.substr(0, Exact.find('.') + 1 + static_cast<size_t>(Decimals));
        if (Exact[Kept.size()] >= '5') {
            size_t i = Kept.size();
            while (i-- > 0) {
                if (Kept[i] == '.') continue;
                if (Kept[i] != '9') {
                    ++Kept[i];
                    break;
                }
                Kept[i] = '0';
            }
            if (i == std::string::npos) Kept.insert(0, "1");
        }
        return std::copysign(Number(Kept), Value) + 0.0;
    };
    TNumberEdit Edit;
    std::mt19937_64 Random(39);
    std::uniform_real_distribution<double> Mantissa(-10, 10);
    std::uniform_int_distribution<int> Exponent(-4, 17);
    for (int i = 0; i < 4000; ++i) {
        const double Value = Mantissa(Random) * std::pow(10.0, Exponent(Random));
        for (int Decimals = 0; Decimals <= 3; ++Decimals) {
            SCOPED_TRACE(testing::Message() << Printed(Value, 17) << " on " << Decimals);
            Edit.SetDecimals(Decimals);
            for (const bool Stored : {true, false}) {
                if (Stored)
                    Edit.ShowStored(Value);
                else
                    ASSERT_TRUE(Edit.SetValue(Value));
                ASSERT_EQ(Edit.Value(), Rounded(Value, Decimals));
                ASSERT_EQ(Edit.Parse(Edit.text()).value_or(NAN), Edit.Value());
            }
        }
    }
}

// The edit between its caption and its unit in a window made as narrow as its layout lets it be;
// the focus is in another field.
struct NarrowPlace {
    QWidget Window;
    TNumberEdit* Edit = new TNumberEdit(&Window);
    QLineEdit* Other = new QLineEdit(&Window);

    NarrowPlace() {
        auto* Layout = new QHBoxLayout(&Window);
        Layout->addWidget(new QLabel(QStringLiteral("Torsion"), &Window));
        Layout->addWidget(Edit);
        Layout->addWidget(new QLabel(QStringLiteral("cm"), &Window));
        Layout->addWidget(Other);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Other->setFocus();
    }
    void Squeeze() {
        QCoreApplication::processEvents();
        Window.resize(1, Window.height());
        QCoreApplication::processEvents();
    }
};

// However narrow its place, an edit shows the widest value its limits allow whole, with either
// decimal separator, a minus and its suffix.
TEST(NumberEdit, ShowsTheWidestValueItsLimitsAllowWholeInANarrowPlace) {
    struct Case {
        int Decimals;
        double Min;
        double Max;
        const char* Suffix;
    };
    const Case Cases[] = {
        {0, 5, 500, ""},     // a part's dimension
        {1, 0.1, 10, ""},    // a part's thickness
        {2, 0, 99999, ""},   // a rail's shear-centre distance and torsion constant
        {2, -100, 100, ""},  // a minus before the digits
        {0, 0, 200, " mm"},  // the unit in the edit
    };
    const char Saved = FormatSettings().DecimalSeparator;
    for (const char Separator : {'.', ','}) {
        FormatSettings().DecimalSeparator = Separator;
        for (const Case& c : Cases) {
            SCOPED_TRACE(testing::Message() << c.Min << " to " << c.Max << " with " << Separator);
            NarrowPlace Place;
            Place.Edit->SetDecimals(c.Decimals);
            Place.Edit->SetMinValue(c.Min);
            Place.Edit->SetMaxValue(c.Max);
            Place.Edit->SetDisplaySuffix(QString::fromLatin1(c.Suffix));
            for (const double Value : {c.Min, c.Max}) {
                ASSERT_TRUE(Place.Edit->SetValue(Value));
                Place.Squeeze();
                EXPECT_TRUE(test::ShowsWholeText(*Place.Edit));
            }
        }
    }
    FormatSettings().DecimalSeparator = Saved;
}

// A stored value beyond the limits (an older file's) widens the edit where its place has room, up
// to fifteen digits before the separator; where it has none, or for a longer value, the edit shows
// the value's leading digits as long as it is not typed in.
TEST(NumberEdit, AStoredValueBeyondTheLimitsWidensTheEditWhereThereIsRoomAndShowsItsStart) {
    NarrowPlace Place;
    Place.Edit->SetDecimals(2);
    Place.Edit->SetMinValue(0);
    Place.Edit->SetMaxValue(99999);
    const auto ExpectStartInView = [&] {
        EXPECT_EQ(Place.Edit->cursorPosition(), 0);
        // Painted, the text is scrolled so that its first digit is in view: the place of the
        // cursor before it lies at the left of the edit.
        Place.Edit->grab();
        const int CursorAt = Place.Edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        EXPECT_GE(CursorAt, Place.Edit->contentsRect().left());
        EXPECT_LT(CursorAt, Place.Edit->contentsRect().left() + 10);
    };
    for (const double Stored : {123456.78, 123456789012345.0}) {
        SCOPED_TRACE(Stored);
        Place.Edit->ShowStored(Stored);
        QCoreApplication::processEvents();
        Place.Window.adjustSize();
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::ShowsWholeText(*Place.Edit));
        Place.Squeeze();
        EXPECT_FALSE(test::ShowsWholeText(*Place.Edit));
        ExpectStartInView();
    }
    Place.Edit->ShowStored(1e20);
    QCoreApplication::processEvents();
    Place.Window.adjustSize();
    QCoreApplication::processEvents();
    EXPECT_EQ(Place.Edit->text(), QStringLiteral("100000000000000000000.00"));
    ExpectStartInView();
    // Typed in, the text follows the cursor as usual.
    Place.Edit->setFocus();
    Place.Edit->end(false);
    EXPECT_EQ(Place.Edit->cursorPosition(), Place.Edit->text().size());
}

}  // namespace
}  // namespace zeth
