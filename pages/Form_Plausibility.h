// The page the results tab shows before a calculation: every failed input check with its message,
// or "Input complete". A double click (or Enter) on a row leads to the facade-page panel where
// the faulty value is entered. The page owns the application's error record.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "calc/ErrorInfo.h"
#include "project/TextLookup.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zeth {

class TRuntimeparameter;

class TfrmPlausibility : public QWidget {
    Q_OBJECT

  public:
    // Document outlives the page; the rows' and the header's texts come from Texts.
    TfrmPlausibility(TRuntimeparameter& Document, TTextLookup Texts, QWidget* Parent = nullptr);
    ~TfrmPlausibility() override;

    // Runs the input checks on the current project and lists what failed.
    void RunChecks();
    bool IsInputComplete() const { return FFailures.empty(); }
    const std::vector<TPlausibilityFailure>& Failures() const { return FFailures; }
    void TranslateUI();
    // The application's error record, which the list owns.
    TErrorInfo& ErrorInfo() const { return *FErrorInfo; }

    // Called with the category of the row the user opened (0 for "Input complete").
    std::function<void(int32_t Category)> OnJumpToError;

    QTreeWidget* vstPlausibility;

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void JumpTo(const QTreeWidgetItem* Item);

    TRuntimeparameter& FDocument;
    TTextLookup FTexts;
    std::unique_ptr<TErrorInfo> FErrorInfo;
    std::vector<TPlausibilityFailure> FFailures;
};

}  // namespace zeth
