// Puts a page's field table to work: makes the number edits, shows the stored values when the
// page is shown, highlights the linked drawing object and runs the enter actions when a field is
// entered, stores a changed value and runs the store actions when it is left, and finds the field
// a clicked drawing tag leads to.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

#include "pages/FieldTable.h"

class QWidget;

namespace zeth {

class TCustomGrafik;
class TNumberEdit;
class TRuntimeparameter;

class TFieldBinder : public QObject {
    Q_OBJECT

  public:
    using TActions = std::function<void(uint32_t Actions)>;

    // Document and Table must outlive the binder.
    TFieldBinder(TRuntimeparameter& Document, const TFieldTable& Table, TActions RunActions, QObject* Parent = nullptr);

    // The edit of the table's field Name, made with its decimals and range (owned by Parent).
    TNumberEdit* CreateEdit(const char* Name, QWidget* Parent);
    TNumberEdit* Edit(const char* Name) const;
    const TFieldRow* Row(const char* Name) const;
    // The field a drawing tag leads to; nullptr for a tag without one.
    const TFieldRow* RowOfTag(int32_t Tag) const;

    // Shows every stored value; one field's stored value.
    void Fill();
    void Show(const char* Name);
    // Shows Value in the field as if it had been stored (even outside the edit's range).
    void ShowValue(const char* Name, double Value);

    // The drawing that entering a field highlights in; may answer nullptr.
    std::function<TCustomGrafik*()> Grafik;
    // Runs after every exit handler, whether a value was stored or not.
    std::function<void()> AfterExit;

  private:
    struct TBound {
        const TFieldRow* Row;
        TNumberEdit* Edit;
    };

    TBound* Find(const char* Name);
    const TBound* Find(const char* Name) const;
    void Put(TBound& Bound, double Value);
    void Entered(TBound& Bound);
    void Exited(TBound& Bound);

    TRuntimeparameter& FDocument;
    const TFieldTable& FTable;
    TActions FRunActions;
    std::vector<TBound> FBound;
};

}  // namespace zeth
