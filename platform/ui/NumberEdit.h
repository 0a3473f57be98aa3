// A one-line edit for a number: a fixed count of decimals, optional lower and upper limits, a
// suffix shown behind the number (" mm") while the edit is not being typed in. Only number characters can be typed; a value outside
// the limits, or no number at all, is refused when the edit is left and the last value comes
// back. Enter moves the focus on to the next control and goes no further.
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

    double Value() const { return FValue; }
    int AsInteger() const;
    // Shows Value (rounded to the decimals); a value outside the limits is refused.
    bool SetValue(double Value);

    // Takes the typed text when it is a number within the limits, else shows the last value
    // again; false when the text was refused.
    bool Commit();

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

    int FDecimals = 0;
    bool FHasMin = false;
    bool FHasMax = false;
    double FMin = 0;
    double FMax = 0;
    QString FSuffix;
    double FValue = 0;
};

}  // namespace zeth
