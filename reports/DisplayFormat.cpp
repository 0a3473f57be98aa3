/*
 * Turns a number and a display format into report text. The format is split into sections, and the
 * section that matches the value's sign (or zero) is split into literal text and one block of
 * placeholders. FormatAbsolute then prints the absolute value into that block: first with the
 * largest decimal count the block allows, then trimmed, padded and grouped, with the application's
 * separators. Infinite and NaN values, and an empty format, skip all of this and use FloatToStr.
 */
#include "reports/DisplayFormat.h"

#include <QStringList>

#include <cmath>
#include <string>

#include "platform/Format.h"

namespace zeth {

namespace {

// These characters form the placeholder block; any other character outside quotes counts as
// literal text.
bool IsPlaceholder(QChar C) {
    return C == QLatin1Char('0') || C == QLatin1Char('#') || C == QLatin1Char('.') || C == QLatin1Char(',');
}

// Splits at ";" outside quotes.
QStringList Sections(const QString& Format) {
    // The list starts with one empty section, so a format without ";" gives one section and "a;;b"
    // gives three, the middle one empty. Quote characters stay in the sections for SplitSection
    // and Literal to read.
    QStringList Result(QString{});
    QChar Quote;
    for (const QChar C : Format) {
        if (!Quote.isNull()) {
            if (C == Quote) Quote = QChar();
        } else if (C == QLatin1Char('"') || C == QLatin1Char('\'')) {
            Quote = C;
        } else if (C == QLatin1Char(';')) {
            Result << QString();
            continue;
        }
        Result.back() += C;
    }
    return Result;
}

// Literal text with its quotes removed.
QString Literal(const QString& Text) {
    QString Result;
    QChar Quote;
    for (const QChar C : Text) {
        if (!Quote.isNull()) {
            if (C == Quote)
                Quote = QChar();
            else
                Result += C;
        } else if (C == QLatin1Char('"') || C == QLatin1Char('\'')) {
            Quote = C;
        } else {
            Result += C;
        }
    }
    return Result;
}

// The placeholders' block of a section, with the literal text before and after it.
struct TSectionParts {
    QString Prefix, Placeholders, Suffix;
};

// The block runs from the first to the last placeholder outside quotes and keeps everything in
// between as it stands. For "'ca.' #0.00 kN", Prefix is "ca. ", Placeholders "#0.00" and Suffix "
// kN"; a section without placeholders is all prefix and prints without the number.
TSectionParts SplitSection(const QString& Section) {
    TSectionParts Parts;
    qsizetype First = -1, Last = -1;
    QChar Quote;
    for (qsizetype I = 0; I < Section.size(); ++I) {
        const QChar C = Section[I];
        if (!Quote.isNull()) {
            if (C == Quote) Quote = QChar();
        } else if (C == QLatin1Char('"') || C == QLatin1Char('\'')) {
            Quote = C;
        } else if (IsPlaceholder(C)) {
            if (First < 0) First = I;
            Last = I;
        }
    }
    if (First < 0) {
        Parts.Prefix = Literal(Section);
        return Parts;
    }
    Parts.Prefix = Literal(Section.left(First));
    Parts.Placeholders = Section.mid(First, Last - First + 1);
    Parts.Suffix = Literal(Section.mid(Last + 1));
    return Parts;
}

// Each "0" before the point is a digit always shown, and any "," there turns grouping on; after
// the point each "0" is a decimal always shown and each "#" one more allowed. For "#,##0.0#" and
// 12345.678: MinInteger 1, MinDecimals 1, MaxDecimals 2, so 12345.68 is printed and grouped to
// 12,345.68.
QString FormatAbsolute(const TSectionParts& Parts, double Value) {
    if (Parts.Placeholders.isEmpty()) return Parts.Prefix;
    const qsizetype Point = Parts.Placeholders.indexOf(QLatin1Char('.'));
    const QString IntegerPart = Point < 0 ? Parts.Placeholders : Parts.Placeholders.left(Point);
    const QString FractionPart = Point < 0 ? QString() : Parts.Placeholders.mid(Point + 1);
    const int MinInteger = int(IntegerPart.count(QLatin1Char('0')));
    const bool Grouping = IntegerPart.contains(QLatin1Char(','));
    const int MinDecimals = int(FractionPart.count(QLatin1Char('0')));
    const int MaxDecimals = MinDecimals + int(FractionPart.count(QLatin1Char('#')));

    const TFormatSettings& Settings = FormatSettings();
    const QString Fixed = QString::fromStdString(Format("%.*f", {MaxDecimals, Value}))
                              .replace(QChar(Settings.DecimalSeparator), '.');
    const qsizetype FixedPoint = Fixed.indexOf(QLatin1Char('.'));
    QString Digits = FixedPoint < 0 ? Fixed : Fixed.left(FixedPoint);
    QString Decimals = FixedPoint < 0 ? QString() : Fixed.mid(FixedPoint + 1);
    while (Decimals.size() > MinDecimals && Decimals.endsWith(QLatin1Char('0'))) Decimals.chop(1);
    // With no "0" before the point a zero integer part vanishes: "#.00" with 0.5 gives the decimal
    // separator followed by 50.
    if (Digits == QLatin1String("0") && MinInteger == 0) Digits.clear();
    while (Digits.size() < MinInteger) Digits.prepend(QLatin1Char('0'));
    // Separators go every three digits from the right, never in front of the first: 1234567
    // becomes 1,234,567.
    if (Grouping)
        for (qsizetype I = Digits.size() - 3; I > 0; I -= 3)
            Digits.insert(I, QChar(Settings.ThousandSeparator));
    QString Number = Digits;
    if (!Decimals.isEmpty()) Number += QChar(Settings.DecimalSeparator) + Decimals;
    return Parts.Prefix + Number + Parts.Suffix;
}

// A negative value that rounds to zero, such as -0.004 with "0.00", prints as 0.00 without a
// minus.
bool ShowsOnlyZeros(const QString& Text) {
    for (const QChar C : Text)
        if (C.isDigit() && C != QLatin1Char('0')) return false;
    return true;
}

}  // namespace

QString FormatDisplayValue(const QString& Format, double Value) {
    if (!std::isfinite(Value)) return QString::fromStdString(FloatToStr(Value));
    if (Format.isEmpty()) return QString::fromStdString(FloatToStr(Value));
    const QStringList List = Sections(Format);
    const QString Positive = List.value(0);
    // The zero section applies only when present and not empty; otherwise zero goes through the
    // first section.
    if (Value == 0.0 && List.size() > 2 && !List[2].isEmpty())
        return FormatAbsolute(SplitSection(List[2]), 0.0);
    if (Value < 0.0) {
        if (List.size() > 1 && !List[1].isEmpty()) return FormatAbsolute(SplitSection(List[1]), -Value);
        const QString Text = FormatAbsolute(SplitSection(Positive), -Value);
        // The minus also goes in front of the section's prefix text.
        return ShowsOnlyZeros(Text) ? Text : QLatin1Char('-') + Text;
    }
    return FormatAbsolute(SplitSection(Positive), Value);
}

}  // namespace zeth
