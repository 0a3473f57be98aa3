#include "platform/ui/NumberEdit.h"

#include "platform/Format.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace zeth {

namespace {

QChar DecimalSeparator() { return QChar::fromLatin1(FormatSettings().DecimalSeparator); }

bool IsSeparator(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('.'); }

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A stored double holds about fifteen significant digits: a value with more digits before the
// separator widens its edit no further (and shows its leading digits).
constexpr int MostGrownDigits = 15;
// The room a line edit keeps free on either side of its text inside its contents.
constexpr int LineEditSideMargin = 2;

// Number as wide as any number of its shape can be in Metrics' font: every digit the widest digit,
// the separator the wider of comma and point (the locale chooses one), at most MostGrownDigits
// digits before the separator.
QString WidestForm(const QFontMetricsF& Metrics, const QString& Number) {
    QChar WidestDigit = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (Metrics.horizontalAdvance(QLatin1Char(c)) > Metrics.horizontalAdvance(WidestDigit))
            WidestDigit = QLatin1Char(c);
    const QChar WiderSeparator =
        Metrics.horizontalAdvance(QLatin1Char(',')) > Metrics.horizontalAdvance(QLatin1Char('.'))
            ? QLatin1Char(',')
            : QLatin1Char('.');
    QString Widest;
    int IntegerDigits = 0;
    bool SeenSeparator = false;
    for (const QChar c : Number) {
        if (IsAsciiDigit(c)) {
            if (!SeenSeparator && ++IntegerDigits > MostGrownDigits) continue;
            Widest += WidestDigit;
        } else if (IsSeparator(c)) {
            SeenSeparator = true;
            Widest += WiderSeparator;
        } else {
            Widest += c;
        }
    }
    return Widest;
}

// True when Value lies exactly halfway between two numbers of Decimals places. A double is a
// binary fraction, so its decimal digits end where its binary ones do: it ends in a 5 on place
// Decimals + 1 exactly when Value times 2^(Decimals + 1) is whole and Value times 2^Decimals is
// not (scaling by a power of two is exact).
bool IsExactHalf(double Value, int Decimals) {
    const double Twice = std::ldexp(Value, Decimals + 1);
    const double Once = std::ldexp(Value, Decimals);
    return std::isfinite(Once) && std::trunc(Twice) == Twice && std::trunc(Once) != Once;
}

// A finite Value on Decimals places, as a text with a point: the stored number itself correctly
// rounded, never a product of it that a double cannot hold exactly (123456789012345.67 times 100
// is not). A double that lies a little below or above a written half rounds by that side, as the
// report's numbers do (2.675 is stored as 2.67499…, so it shows 2.67); one that is exactly halfway
// goes away from zero, as the report's numbers and the catalog's cells do (0.125 shows 0.13,
// -0.125 shows -0.13). A value that rounds to zero shows no minus.
std::string RoundedDecimalText(double Value, int Decimals) {
    // The C library rounds an exact half to the even neighbour. An exact half is written whole on
    // one place more, its last digit a 5: that 5 is cut and the place before it goes up by one.
    const bool Half = IsExactHalf(Value, Decimals);
    const int Places = Half ? Decimals + 1 : Decimals;
    // Room for the longest fixed form of a double: a minus, 309 digits, the point and the decimals.
    std::string Text(312 + static_cast<size_t>(Places), '\0');
    const std::to_chars_result Written =
        std::to_chars(Text.data(), Text.data() + Text.size(), Value, std::chars_format::fixed, Places);
    Text.resize(static_cast<size_t>(Written.ptr - Text.data()));
    if (Half) {
        Text.pop_back();
        if (Text.back() == '.') Text.pop_back();
        size_t i = Text.size();
        while (i > 0 && (Text[i - 1] == '9' || Text[i - 1] == '.')) {
            if (Text[i - 1] == '9') Text[i - 1] = '0';
            --i;
        }
        if (i > 0 && Text[i - 1] != '-')
            ++Text[i - 1];
        else
            Text.insert(i, 1, '1');
    }
    if (Text.front() == '-' && Text.find_first_not_of("-0.") == std::string::npos) Text.erase(0, 1);
    return Text;
}

// The wordings of the three kinds of refusal; an empty one stands for the range's.
QString& Wording(TNumberEdit::TRefusal Kind) {
    static QString Texts[3] = {QStringLiteral("%s \u2013 %s"), QString(), QString()};
    return Texts[static_cast<int>(Kind)];
}

// The refusal notice lives in the window, not in the control: a cell editor closes with the
// refusal and its notice must stay. One notice per window; the owner is remembered only to be
// compared with, never followed.
constexpr char NoticeName[] = "zethRefusalNotice";
constexpr char NoticeOwner[] = "zethRefusalOwner";

QLabel* NoticeOf(const QWidget* Window) {
    return Window != nullptr ? Window->findChild<QLabel*>(QLatin1String(NoticeName), Qt::FindDirectChildrenOnly)
                             : nullptr;
}

QLabel* MakeNotice(QWidget* Window) {
    auto* Notice = new QLabel(Window);
    Notice->setObjectName(QLatin1String(NoticeName));
    Notice->setAutoFillBackground(true);
    Notice->setFrameShape(QFrame::Box);
    Notice->setMargin(3);
    Notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette Colours = Notice->palette();
    Colours.setColor(QPalette::Window, Colours.color(QPalette::ToolTipBase));
    Colours.setColor(QPalette::WindowText, Colours.color(QPalette::ToolTipText));
    Notice->setPalette(Colours);
    return Notice;
}

void HideNoticeOf(const QWidget* Window, const void* Owner = nullptr) {
    QLabel* Notice = NoticeOf(Window);
    if (Notice == nullptr) return;
    if (Owner != nullptr && Notice->property(NoticeOwner).value<void*>() != Owner) return;
    Notice->hide();
}

}  // namespace

void ShowRefusalNotice(QWidget& Widget, const QString& Text) {
    QWidget* Window = Widget.window();
    QLabel* Notice = NoticeOf(Window);
    if (Notice == nullptr) Notice = MakeNotice(Window);
    Notice->setProperty(NoticeOwner, QVariant::fromValue(static_cast<void*>(&Widget)));
    Notice->setText(Text);
    Notice->adjustSize();
    // Right of the control (over its unit, not over the next field the focus went on to); below it
    // where the window is too narrow, above it where the window ends; always within the window.
    const QRect Control(Widget.mapTo(Window, QPoint(0, 0)), Widget.size());
    constexpr int Gap = 4;
    QPoint At(Control.right() + 1 + Gap, Control.top() + (Control.height() - Notice->height()) / 2);
    if (At.x() + Notice->width() > Window->width()) {
        At = QPoint(Control.left(), Control.bottom() + 1);
        if (At.y() + Notice->height() > Window->height()) At.setY(Control.top() - Notice->height());
    }
    At.setX(std::clamp(At.x(), 0, std::max(0, Window->width() - Notice->width())));
    At.setY(std::clamp(At.y(), 0, std::max(0, Window->height() - Notice->height())));
    Notice->move(At);
    Notice->raise();
    Notice->show();
}

void HideRefusalNotice(const QWidget& Widget) { HideNoticeOf(Widget.window(), &Widget); }

void HideWindowsRefusalNotice(const QWidget& Widget) { HideNoticeOf(Widget.window()); }

TNumberEdit::TNumberEdit(QWidget* Parent) : QLineEdit(Parent) {
    setValidator(new TValidator(*this));
    ShowValue();
    // The next edit in the window ends every refusal notice there.
    connect(this, &QLineEdit::textEdited, this, [this] {
        ClearRefusal();
        HideNoticeOf(window());
    });
}

void TNumberEdit::SetRefusalWording(const QString& Value, TRefusal Kind) { Wording(Kind) = Value; }

QString TNumberEdit::RefusalWording(TRefusal Kind) {
    const QString& Text = Wording(Kind);
    return Text.isEmpty() ? Wording(TRefusal::Range) : Text;
}

QString TNumberEdit::FillWording(QString Text, std::initializer_list<QString> Values) {
    qsizetype From = 0;
    for (const QString& Value : Values) {
        const qsizetype At = Text.indexOf(QLatin1String("%s"), From);
        if (At < 0) break;
        Text.replace(At, 2, Value);
        From = At + Value.size();
    }
    return Text;
}

QString TNumberEdit::Unit() const { return FUnit.isEmpty() ? FSuffix.trimmed() : FUnit; }

QString TNumberEdit::RefusalText(TRefusal Kind) const {
    const QString Lowest = FHasMin ? NumberText(FMin) : QStringLiteral("\u2212\u221e");
    QString Highest = FHasMax ? NumberText(FMax) : QStringLiteral("\u221e");
    if (!Unit().isEmpty()) Highest += QLatin1Char(' ') + Unit();
    if (Kind == TRefusal::Steps && FDecimals > 0)
        return FillWording(RefusalWording(Kind), {Lowest, Highest, NumberText(std::pow(10.0, -FDecimals))});
    return FillWording(RefusalWording(Kind), {Lowest, Highest});
}

void TNumberEdit::SetDecimals(int Value) {
    FDecimals = std::max(0, Value);
    ShowValue();
}

void TNumberEdit::SetMinValue(double Value, bool Enabled) {
    FMin = Value;
    FHasMin = Enabled;
    CheckValuesWidth();
}

void TNumberEdit::SetMaxValue(double Value, bool Enabled) {
    FMax = Value;
    FHasMax = Enabled;
    CheckValuesWidth();
}

void TNumberEdit::SetDisplaySuffix(const QString& Value) {
    FSuffix = Value;
    ShowValue();
}

int TNumberEdit::AsInteger() const {
    if (std::isnan(FValue)) return 0;
    return static_cast<int>(std::clamp<double>(std::nearbyint(FValue), INT_MIN, INT_MAX));
}

bool TNumberEdit::InRange(double Value) const {
    if (!std::isfinite(Value)) return false;
    if (FHasMin && Value < FMin) return false;
    if (FHasMax && Value > FMax) return false;
    return true;
}

QString TNumberEdit::NumberText(double Value) const {
    if (!std::isfinite(Value)) return QString::number(Value);
    QString Text = QString::fromStdString(RoundedDecimalText(Value, FDecimals));
    Text.replace(QLatin1Char('.'), DecimalSeparator());
    return Text;
}

QString TNumberEdit::FormatValue(double Value) const { return NumberText(Value) + FSuffix; }

double TNumberEdit::RoundedToDecimals(double Value) const {
    if (!std::isfinite(Value)) return Value;
    // The number of the text the edit shows for Value, so that the value is the one shown.
    const std::string Text = RoundedDecimalText(Value, FDecimals);
    double Rounded = 0;
    std::from_chars(Text.data(), Text.data() + Text.size(), Rounded);
    return Rounded;
}

void TNumberEdit::Take(double Value) {
    const bool Changed = !(Value == FValue || (std::isnan(Value) && std::isnan(FValue)));
    FValue = Value;
    ShowValue();
    if (Changed) emit ValueChanged(FValue);
}

bool TNumberEdit::SetValue(double Value) {
    const double Rounded = RoundedToDecimals(Value);
    if (!InRange(Rounded)) return false;
    ClearRefusal();
    FTyped = false;
    FTypedSinceEntered = false;
    Take(Rounded);
    return true;
}

void TNumberEdit::ShowStored(double Value) {
    ClearRefusal();
    FTyped = false;
    FTypedSinceEntered = false;
    Take(std::isfinite(Value) ? RoundedToDecimals(Value) : std::numeric_limits<double>::quiet_NaN());
}

void TNumberEdit::ShowValue() {
    if (std::isnan(FValue))
        setText(QString());
    else
        setText(hasFocus() ? NumberText(FValue) : FormatValue(FValue));
    // A line edit scrolls to its cursor, which a new text puts at the end: where a value is wider
    // than the edit, the start with its leading digits is what stays in view.
    if (!hasFocus()) setCursorPosition(0);
    CheckValuesWidth();
}

int TNumberEdit::LimitsWidth() const { return EditWidth(false); }

int TNumberEdit::ValuesWidth() const { return EditWidth(true); }

int TNumberEdit::EditWidth(bool WithValue) const {
    const QFontMetricsF Metrics(font());
    qreal TextWidth = 0;
    const auto Consider = [&](double Value) {
        if (std::isfinite(Value))
            TextWidth = std::max(TextWidth,
                                 Metrics.horizontalAdvance(WidestForm(Metrics, NumberText(Value)) + FSuffix));
    };
    // Between its limits no value has more digits than one of them, nor a minus unless the lower
    // one has it; without a limit, the edit is sized for the other one (and its value).
    if (FHasMin) Consider(FMin);
    if (FHasMax) Consider(FMax);
    if (WithValue) Consider(FValue);
    // The line edit scrolls its text once the text, one pixel and the cursor need more than the
    // room between its side margins; the style adds its frame around that.
    QStyleOptionFrame Option;
    initStyleOption(&Option);
    const int Cursor = style()->pixelMetric(QStyle::PM_TextCursorWidth, &Option, this);
    const QMargins Text = textMargins();
    const QMargins Contents = contentsMargins();
    const int Inner = static_cast<int>(std::ceil(TextWidth)) + 1 + Cursor + 2 * LineEditSideMargin +
                      Text.left() + Text.right() + Contents.left() + Contents.right();
    return style()
        ->sizeFromContents(QStyle::CT_LineEdit, &Option, QSize(Inner, fontMetrics().height()), this)
        .width();
}

void TNumberEdit::SetSizedToValues(bool Value, int AtLeast) {
    FSizedToValues = Value;
    FSizedAtLeast = AtLeast;
    updateGeometry();
}

QSize TNumberEdit::sizeHint() const {
    QSize Size = QLineEdit::sizeHint();
    const int Values = std::max(ValuesWidth(), minimumSizeHint().width());
    Size.setWidth(FSizedToValues ? Values : std::max(Size.width(), Values));
    return Size;
}

QSize TNumberEdit::minimumSizeHint() const {
    QSize Size = QLineEdit::minimumSizeHint();
    Size.setWidth(
        std::max(Size.width(), FSizedToValues ? std::max(FSizedAtLeast, ValuesWidth()) : LimitsWidth()));
    return Size;
}

void TNumberEdit::CheckValuesWidth() {
    const int Width = ValuesWidth();
    if (Width == FValuesWidth) return;
    FValuesWidth = Width;
    updateGeometry();
}

QString TNumberEdit::StripSuffix(const QString& Text) const {
    QString Number = Text.trimmed();
    const QString Suffix = FSuffix.trimmed();
    if (!Suffix.isEmpty() && Number.endsWith(Suffix)) Number.chop(Suffix.size());
    return Number.trimmed();
}

std::optional<double> TNumberEdit::Parse(const QString& Text) const {
    const QString Number = StripSuffix(Text);
    qsizetype i = 0;
    if (i < Number.size() && Number[i] == QLatin1Char('-')) ++i;
    int Digits = 0;
    bool SeenSeparator = false;
    QString Plain = Number.left(i);
    for (; i < Number.size(); ++i) {
        const QChar c = Number[i];
        if (IsAsciiDigit(c)) {
            ++Digits;
            Plain += c;
        } else if (IsSeparator(c) && !SeenSeparator) {
            SeenSeparator = true;
            Plain += QLatin1Char('.');
        } else {
            return std::nullopt;
        }
    }
    if (Digits == 0) return std::nullopt;
    bool Ok = false;
    const double Value = Plain.toDouble(&Ok);
    if (!Ok || !std::isfinite(Value)) return std::nullopt;
    return Value;
}

bool TNumberEdit::HasExcessDecimals(const QString& Text) const {
    const QString Number = StripSuffix(Text);
    qsizetype Separator = -1;
    for (qsizetype i = 0; i < Number.size() && Separator < 0; ++i)
        if (IsSeparator(Number[i])) Separator = i;
    if (Separator < 0) return false;
    for (qsizetype i = Separator + 1 + FDecimals; i < Number.size(); ++i)
        if (IsAsciiDigit(Number[i]) && Number[i] != QLatin1Char('0')) return true;
    return false;
}

bool TNumberEdit::Commit() {
    if (!isModified()) {
        ShowValue();
        return true;
    }
    TRefusal Kind = TRefusal::Range;
    if (const std::optional<double> Typed = Parse(text())) {
        if (HasExcessDecimals(text())) {
            Kind = FDecimals == 0 ? TRefusal::WholeNumbers : TRefusal::Steps;
        } else {
            // Only trailing zeros lie beyond the decimals: rounding changes nothing the user typed.
            const double Rounded = RoundedToDecimals(*Typed);
            if (InRange(Rounded)) {
                ClearRefusal();
                FTyped = true;
                FTypedSinceEntered = true;
                Take(Rounded);
                return true;
            }
        }
    }
    ShowValue();
    MarkRefused(Kind);
    return false;
}

void TNumberEdit::MarkRefused(TRefusal Kind) {
    if (!FRefused) {
        FRefused = true;
        FPaletteBeforeMark.reset();
        if (testAttribute(Qt::WA_SetPalette)) FPaletteBeforeMark = palette();
        QPalette Marked = palette();
        Marked.setColor(QPalette::Base, QColor(255, 218, 218));
        setPalette(Marked);
    }
    FRefusal = Kind;
    ShowRefusalNotice(*this, RefusalText());
}

void TNumberEdit::ClearRefusal() {
    if (!FRefused) return;
    FRefused = false;
    setPalette(FPaletteBeforeMark.value_or(QPalette()));
    HideNoticeOf(window(), this);
}

QValidator::State TNumberEdit::TValidator::validate(QString& Input, int&) const {
    // No character of a written number is dropped as it is typed: a second separator, a minus
    // where the limits allow none, or a decimal too many stay in the text and are refused, with
    // the notice, when the edit is left. Dropping one would join the digits around it and take
    // a value ten or a hundred times the typed one. The text is left as typed (a validator that
    // rewrites it would end the edit's modified state); a taken value shows with the locale's
    // separator.
    const QString Number = FEdit.StripSuffix(Input);
    int Digits = 0;
    for (const QChar c : Number) {
        if (IsAsciiDigit(c))
            ++Digits;
        else if (!IsSeparator(c) && c != QLatin1Char('-') && c != QLatin1Char(' '))
            return Invalid;
    }
    if (Digits == 0) return Intermediate;
    const std::optional<double> Value = FEdit.Parse(Input);
    return Value && !FEdit.HasExcessDecimals(Input) && FEdit.InRange(FEdit.RoundedToDecimals(*Value))
               ? Acceptable
               : Intermediate;
}

void TNumberEdit::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        Commit();
        focusNextChild();
        Event->accept();
        return;
    }
    QLineEdit::keyPressEvent(Event);
}

void TNumberEdit::focusInEvent(QFocusEvent* Event) {
    FTypedSinceEntered = false;
    QLineEdit::focusInEvent(Event);
    ShowValue();
    selectAll();
    emit Entered();
}

void TNumberEdit::focusOutEvent(QFocusEvent* Event) {
    QLineEdit::focusOutEvent(Event);
    Commit();
    emit Exited();
}

void TNumberEdit::hideEvent(QHideEvent* Event) {
    QLineEdit::hideEvent(Event);
    // Hidden with its page (not on its own, as a cell editor that closes): the notice goes too.
    if (FRefused && parentWidget() != nullptr && !parentWidget()->isVisible()) HideNoticeOf(window(), this);
}

}  // namespace zeth
