#include "platform/ui/NumberEdit.h"

#include "platform/Format.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <climits>
#include <cmath>

namespace zeth {

namespace {

QChar DecimalSeparator() { return QChar::fromLatin1(FormatSettings().DecimalSeparator); }

QString& Wording() {
    static QString Text = QStringLiteral("%s \u2013 %s");
    return Text;
}

// The refusal notice lives in the edit's window, not in the edit: a cell editor closes with the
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

TNumberEdit::TNumberEdit(QWidget* Parent) : QLineEdit(Parent) {
    setValidator(new TValidator(*this));
    ShowValue();
    // The next edit in the window ends every refusal notice there.
    connect(this, &QLineEdit::textEdited, this, [this] {
        ClearRefusal();
        HideNoticeOf(window());
    });
}

void TNumberEdit::SetRefusalWording(const QString& Value) { Wording() = Value; }

QString TNumberEdit::RefusalWording() { return Wording(); }

QString TNumberEdit::Unit() const { return FUnit.isEmpty() ? FSuffix.trimmed() : FUnit; }

QString TNumberEdit::RefusalText() const {
    const QString Lowest = FHasMin ? NumberText(FMin) : QStringLiteral("\u2212\u221e");
    QString Highest = FHasMax ? NumberText(FMax) : QStringLiteral("\u221e");
    if (!Unit().isEmpty()) Highest += QLatin1Char(' ') + Unit();
    QString Text = Wording();
    // The two placeholders in order; a value never takes part in the search for the next one.
    const qsizetype First = Text.indexOf(QLatin1String("%s"));
    if (First < 0) return Text;
    Text.replace(First, 2, Lowest);
    const qsizetype Second = Text.indexOf(QLatin1String("%s"), First + Lowest.size());
    if (Second >= 0) Text.replace(Second, 2, Highest);
    return Text;
}

void TNumberEdit::SetDecimals(int Value) {
    FDecimals = std::max(0, Value);
    ShowValue();
}

void TNumberEdit::SetMinValue(double Value, bool Enabled) {
    FMin = Value;
    FHasMin = Enabled;
}

void TNumberEdit::SetMaxValue(double Value, bool Enabled) {
    FMax = Value;
    FHasMax = Enabled;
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
    QString Text = QString::number(Value, 'f', FDecimals);
    Text.replace(QLatin1Char('.'), DecimalSeparator());
    return Text;
}

QString TNumberEdit::FormatValue(double Value) const { return NumberText(Value) + FSuffix; }

double TNumberEdit::RoundedToDecimals(double Value) const {
    const double Scale = std::pow(10.0, FDecimals);
    return std::nearbyint(Value * Scale) / Scale;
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
    Take(Rounded);
    return true;
}

void TNumberEdit::ShowStored(double Value) {
    ClearRefusal();
    FTyped = false;
    if (!std::isfinite(Value)) {
        Take(std::numeric_limits<double>::quiet_NaN());
        return;
    }
    const double Rounded = RoundedToDecimals(Value);
    // A value too large for the decimals is shown as it is.
    Take(std::isfinite(Rounded) ? Rounded : Value);
}

void TNumberEdit::ShowValue() {
    if (std::isnan(FValue))
        setText(QString());
    else
        setText(hasFocus() ? NumberText(FValue) : FormatValue(FValue));
}

QString TNumberEdit::StripSuffix(const QString& Text) const {
    QString Number = Text.trimmed();
    const QString Suffix = FSuffix.trimmed();
    if (!Suffix.isEmpty() && Number.endsWith(Suffix)) Number.chop(Suffix.size());
    return Number.trimmed();
}

std::optional<double> TNumberEdit::Parse(const QString& Text) const {
    QString Number = StripSuffix(Text);
    if (Number.isEmpty()) return std::nullopt;
    Number.replace(DecimalSeparator(), QLatin1Char('.'));
    bool Ok = false;
    const double Value = Number.toDouble(&Ok);
    if (!Ok || !std::isfinite(Value)) return std::nullopt;
    return Value;
}

bool TNumberEdit::Commit() {
    if (!isModified()) {
        ShowValue();
        return true;
    }
    if (const std::optional<double> Typed = Parse(text())) {
        const double Rounded = RoundedToDecimals(*Typed);
        if (InRange(Rounded)) {
            ClearRefusal();
            FTyped = true;
            Take(Rounded);
            return true;
        }
    }
    ShowValue();
    MarkRefused();
    return false;
}

void TNumberEdit::MarkRefused() {
    if (!FRefused) {
        FRefused = true;
        FPaletteBeforeMark.reset();
        if (testAttribute(Qt::WA_SetPalette)) FPaletteBeforeMark = palette();
        QPalette Marked = palette();
        Marked.setColor(QPalette::Base, QColor(255, 218, 218));
        setPalette(Marked);
    }
    QWidget* Window = window();
    QLabel* Notice = NoticeOf(Window);
    if (Notice == nullptr) Notice = MakeNotice(Window);
    Notice->setProperty(NoticeOwner, QVariant::fromValue(static_cast<void*>(this)));
    Notice->setText(RefusalText());
    Notice->adjustSize();
    // Right of the edit (over its unit, not over the next field the focus went on to); below it
    // where the window is too narrow, above it where the window ends; always within the window.
    const QRect Edit(mapTo(Window, QPoint(0, 0)), size());
    constexpr int Gap = 4;
    QPoint At(Edit.right() + 1 + Gap, Edit.top() + (Edit.height() - Notice->height()) / 2);
    if (At.x() + Notice->width() > Window->width()) {
        At = QPoint(Edit.left(), Edit.bottom() + 1);
        if (At.y() + Notice->height() > Window->height()) At.setY(Edit.top() - Notice->height());
    }
    At.setX(std::clamp(At.x(), 0, std::max(0, Window->width() - Notice->width())));
    At.setY(std::clamp(At.y(), 0, std::max(0, Window->height() - Notice->height())));
    Notice->move(At);
    Notice->raise();
    Notice->show();
}

void TNumberEdit::ClearRefusal() {
    if (!FRefused) return;
    FRefused = false;
    setPalette(FPaletteBeforeMark.value_or(QPalette()));
    HideNoticeOf(window(), this);
}

QValidator::State TNumberEdit::TValidator::validate(QString& Input, int&) const {
    const QChar Separator = DecimalSeparator();
    // Where the locale writes another separator, a point typed (the keypad's key on many
    // keyboards) stands for it.
    if (Separator != QLatin1Char('.') && !Input.contains(Separator) && Input.count(QLatin1Char('.')) == 1)
        Input.replace(QLatin1Char('.'), Separator);
    const QString Number = FEdit.StripSuffix(Input);
    const bool NegativeAllowed = !FEdit.FHasMin || FEdit.FMin < 0;
    int Digits = 0;
    int Decimals = 0;
    bool SeenSeparator = false;
    for (qsizetype i = 0; i < Number.size(); ++i) {
        const QChar c = Number[i];
        if (c.isDigit() && c.unicode() < 128) {
            ++Digits;
            if (SeenSeparator) ++Decimals;
        } else if (c == QLatin1Char('-') && i == 0 && NegativeAllowed) {
        } else if (c == Separator && !SeenSeparator && FEdit.FDecimals > 0) {
            SeenSeparator = true;
        } else {
            return Invalid;
        }
    }
    if (Decimals > FEdit.FDecimals) return Invalid;
    if (Digits == 0) return Intermediate;
    const std::optional<double> Value = FEdit.Parse(Input);
    return Value && FEdit.InRange(*Value) ? Acceptable : Intermediate;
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
