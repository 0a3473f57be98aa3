// A one-line edit for a number: a fixed count of decimals, optional lower and upper limits, a
// suffix shown behind the number (" mm") while the edit is not being typed in. Only number characters can be typed; a value outside
// the limits, or no number at all, is refused when the edit is left and the last value comes
// back. A refusal of what the user typed is never silent: the edit is marked and a notice beside
// it names the allowed range until the next edit. Enter moves the focus on to the next control
// and goes no further.
#pragma once

#include <QLineEdit>
#include <QValidator>

#include <optional>

namespace zeth {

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

    double Value() const { return FValue; }
    int AsInteger() const;
    // Shows Value (rounded to the decimals); a value outside the limits is refused.
    bool SetValue(double Value);
    // Shows a stored value as it is, also outside the limits (a value that is not finite shows
    // as an empty edit), so that leaving the edit untouched cannot replace it.
    void ShowStored(double Value);
    // True when the value was typed by the user since it was last set or shown as stored.
    bool Typed() const { return FTyped; }

    // Takes the typed text when it is a number within the limits, else shows the last value
    // again, marks the edit and shows the refusal notice; false when the text was refused. A text
    // the user has not edited is left as it is.
    bool Commit();

    // True while the edit is marked for a refused text (until the next edit or a new value).
    bool Refused() const { return FRefused; }
    // The notice for this edit's limits and unit ("allowed 0.00 to 300.00 m").
    QString RefusalText() const;
    // The notice's wording for every number edit: "%s" for the lowest allowed value, "%s" for the
    // highest with its unit. The application hands it over from its texts, again after a change
    // of language.
    static void SetRefusalWording(const QString& Wording);
    static QString RefusalWording();

    // The number in Text (with or without the suffix), nothing when it is none.
    std::optional<double> Parse(const QString& Text) const;
    bool InRange(double Value) const;
    // The value as shown when the edit has no focus (with suffix) and while typing (without).
    QString FormatValue(double Value) const;
    QString NumberText(double Value) const;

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
    double RoundedToDecimals(double Value) const;
    // Takes Value without a limit test.
    void Take(double Value);
    void MarkRefused();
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
    bool FRefused = false;
    // The edit's own palette before the mark, when it had one.
    std::optional<QPalette> FPaletteBeforeMark;
};

}  // namespace zeth
