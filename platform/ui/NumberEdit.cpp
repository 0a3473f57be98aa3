#include "platform/ui/NumberEdit.h"

#include "platform/Format.h"

#include <QKeyEvent>

#include <cmath>

namespace zeth {

namespace {

QChar DecimalSeparator() { return QChar::fromLatin1(FormatSettings().DecimalSeparator); }

}  // namespace

TNumberEdit::TNumberEdit(QWidget* Parent) : QLineEdit(Parent) {
    setValidator(new TValidator(*this));
    ShowValue();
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

int TNumberEdit::AsInteger() const { return static_cast<int>(std::nearbyint(FValue)); }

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

bool TNumberEdit::SetValue(double Value) {
    const double Scale = std::pow(10.0, FDecimals);
    const double Rounded = std::nearbyint(Value * Scale) / Scale;
    if (!InRange(Rounded)) return false;
    const bool Changed = Rounded != FValue;
    FValue = Rounded;
    ShowValue();
    if (Changed) emit ValueChanged(FValue);
    return true;
}

void TNumberEdit::ShowValue() { setText(hasFocus() ? NumberText(FValue) : FormatValue(FValue)); }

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
    const std::optional<double> Typed = Parse(text());
    if (Typed && SetValue(*Typed)) return true;
    ShowValue();
    return false;
}

QValidator::State TNumberEdit::TValidator::validate(QString& Input, int&) const {
    const QString Number = FEdit.StripSuffix(Input);
    const QChar Separator = DecimalSeparator();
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

}  // namespace zeth
