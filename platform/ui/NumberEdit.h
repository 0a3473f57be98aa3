// A one-line edit for a number: a fixed count of decimals, optional lower and upper limits, a
// suffix shown behind the number (" mm") while the edit is not being typed in. Only the characters
// of a written number can be typed, and none of them is ever dropped: a comma and a point are both
// the decimal separator in every locale (no number edit groups thousands). A text that is no
// number, a value outside the limits, or more decimals than the edit keeps (other than trailing
// zeros: "15,0" is 15 in a whole-number edit) is refused when the edit is left and the last value
// comes back. A refusal of what the user typed is never silent: the edit is marked and a notice
// beside it names what is allowed until the next edit. Enter moves the focus on to the next
// control and goes no further.
//
// The edit is never narrower than its limits: no layout squeezes it below the width of the widest
// text they allow (every digit as wide as the font's widest, either decimal separator, a minus
// where the lower limit has one, the suffix). Where its place has room it also widens for a stored
// value beyond its limits, up to fifteen digits before the separator, about all a stored double
// holds. While it is not being typed in it shows the start of its text, so that a value wider than
// the edit still shows its leading digits.
#pragma once

#include <QLineEdit>
#include <QValidator>

#include <initializer_list>
#include <optional>

namespace zeth {

// The refusal notice beside Widget, in Widget's window (one notice per window): shown with Text, or
// hidden when Widget shows it. The number edit shows its own; other controls that take a number
// (the ribbon's member-thickness list) show theirs the same way.
void ShowRefusalNotice(QWidget& Widget, const QString& Text);
void HideRefusalNotice(const QWidget& Widget);
// Hides the notice of Widget's window, whoever shows it: the next edit there ends it.
void HideWindowsRefusalNotice(const QWidget& Widget);

class TNumberEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit TNumberEdit(QWidget* Parent = nullptr);

    int Decimals() const { return FDecimals; }
    void SetDecimals(int Value);
    bool HasMinValue() const { return FHasMin; }
    bool HasMaxValue() const { return FHasMax; }
    double MinValue() const { return FMin; }
    double MaxValue() const { return FMax; }
    // Limits take effect only while their switch is on.
    void SetMinValue(double Value, bool Enabled = true);
    void SetMaxValue(double Value, bool Enabled = true);
    QString DisplaySuffix() const { return FSuffix; }
    void SetDisplaySuffix(const QString& Value);
    // The unit the refusal notice names; the suffix when none is set.
    QString Unit() const;
    void SetUnit(const QString& Value) { FUnit = Value; }

    // The number the edit shows: a value set, stored or typed is rounded to the decimals once,
    // and the edit shows that rounded number and holds it as its value.
    double Value() const { return FValue; }
    int AsInteger() const;
    // Shows Value rounded to the decimals; a value outside the limits is refused.
    bool SetValue(double Value);
    // Shows a stored value rounded to the decimals, also outside the limits (a value that is not
    // finite shows as an empty edit); the edit is not typed in, so that a caller that stores only
    // typed values keeps the stored one when the edit is left untouched.
    void ShowStored(double Value);
    // True when the value was typed by the user since it was last set or shown as stored.
    bool Typed() const { return FTyped; }
    // True when a typed value was taken since the edit last got the focus (also one typed just as
    // it was shown), and no value was set or shown as stored since.
    bool TypedSinceEntered() const { return FTypedSinceEntered; }

    // Takes the typed text when it is a number within the limits, else shows the last value
    // again, marks the edit and shows the refusal notice; false when the text was refused. A text
    // the user has not edited is left as it is.
    bool Commit();

    // What a refusal names: the range ("allowed 0.00 to 300.00 m"); that only whole numbers are
    // taken ("only whole numbers from 20 to 70 mm"), for a whole-number edit given a fraction;
    // the step of the decimals ("allowed 0.00 to 5.00 kN/m² in steps of 0.01"), for a decimal edit
    // given more decimals than it keeps.
    enum class TRefusal { Range, WholeNumbers, Steps };

    // True while the edit is marked for a refused text (until the next edit or a new value).
    bool Refused() const { return FRefused; }
    // The notice of the last refusal for this edit's limits and unit.
    QString RefusalText() const { return RefusalText(FRefusal); }
    QString RefusalText(TRefusal Kind) const;
    // The notices' wordings for every number edit: "%s" for the lowest allowed value, "%s" for the
    // highest with its unit, and for the steps a third "%s" for the step. The application hands
    // them over from its texts, again after a change of language. A kind without a wording of its
    // own takes the range's.
    static void SetRefusalWording(const QString& Wording, TRefusal Kind = TRefusal::Range);
    static QString RefusalWording(TRefusal Kind = TRefusal::Range);
    // Wording with its "%s" placeholders taken by Values in order (a value never takes part in
    // the search for the next placeholder).
    static QString FillWording(QString Text, std::initializer_list<QString> Values);

    // The number in Text (with or without the suffix), nothing when it is none: an optional minus,
    // digits, at most one decimal separator ("," or ".") and digits.
    std::optional<double> Parse(const QString& Text) const;
    // True when the number in Text has a non-zero digit beyond the edit's decimals.
    bool HasExcessDecimals(const QString& Text) const;
    bool InRange(double Value) const;
    // The value as shown, correctly rounded to the decimals (exactly halfway away from zero):
    // when the edit has no focus (with suffix) and while typing (without).
    QString FormatValue(double Value) const;
    QString NumberText(double Value) const;

    // The width the edit needs to show every value within its limits whole, and that and its
    // current value (the frame and the margins the style puts around a text included).
    int LimitsWidth() const;
    int ValuesWidth() const;
    // The edit is never given less than LimitsWidth, and prefers ValuesWidth or, by default, the
    // roomier width of a line edit. Sized to its values it takes ValuesWidth but at least AtLeast
    // pixels, no more and no less (for a place whose neighbours give way, such as a ribbon's row;
    // a minimum width set on the widget would hold however wide its values are).
    void SetSizedToValues(bool Value, int AtLeast = 0);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void Entered();
    void Exited();
    void ValueChanged(double Value);

  protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

  private:
    class TValidator : public QValidator {
      public:
        explicit TValidator(TNumberEdit& Edit) : QValidator(&Edit), FEdit(Edit) {}
        State validate(QString& Input, int& Pos) const override;

      private:
        TNumberEdit& FEdit;
    };

    QString StripSuffix(const QString& Text) const;
    void ShowValue();
    // Lets the layout know when the width the values need has changed.
    void CheckValuesWidth();
    int EditWidth(bool WithValue) const;
    // The number of the text Value shows as on the edit's decimals.
    double RoundedToDecimals(double Value) const;
    // Takes Value without a limit test.
    void Take(double Value);
    void MarkRefused(TRefusal Kind);
    // Ends the mark and hides a notice this edit shows.
    void ClearRefusal();

    int FDecimals = 0;
    bool FHasMin = false;
    bool FHasMax = false;
    double FMin = 0;
    double FMax = 0;
    QString FSuffix;
    QString FUnit;
    double FValue = 0;
    bool FTyped = false;
    bool FTypedSinceEntered = false;
    bool FSizedToValues = false;
    int FSizedAtLeast = 0;
    int FValuesWidth = -1;  // as last given to the layout
    bool FRefused = false;
    TRefusal FRefusal = TRefusal::Range;
    // The edit's own palette before the mark, when it had one.
    std::optional<QPalette> FPaletteBeforeMark;
};

}  // namespace zeth
