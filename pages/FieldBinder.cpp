#include "pages/FieldBinder.h"

#include <cmath>
#include <cstring>

#include "drawings/CustomGrafik.h"
#include "platform/ui/NumberEdit.h"

namespace zeth {

TFieldBinder::TFieldBinder(TRuntimeparameter& Document, const TFieldTable& Table, TActions RunActions,
                           QObject* Parent)
    : QObject(Parent), FDocument(Document), FTable(Table), FRunActions(std::move(RunActions)) {
    FBound.reserve(Table.size());
}

TNumberEdit* TFieldBinder::CreateEdit(const char* Name, QWidget* Parent) {
    const TFieldRow* FieldRow = Row(Name);
    if (FieldRow == nullptr) return nullptr;
    auto* NumberEdit = new TNumberEdit(Parent);
    NumberEdit->setObjectName(QString::fromLatin1(Name));
    NumberEdit->SetDecimals(FieldRow->Decimals);
    NumberEdit->SetMinValue(FieldRow->Min);
    NumberEdit->SetMaxValue(FieldRow->Max);
    NumberEdit->setAlignment(Qt::AlignRight);
    FBound.push_back({FieldRow, NumberEdit});
    const size_t Index = FBound.size() - 1;
    connect(NumberEdit, &TNumberEdit::Entered, this, [this, Index] { Entered(FBound[Index]); });
    connect(NumberEdit, &TNumberEdit::Exited, this, [this, Index] { Exited(FBound[Index]); });
    return NumberEdit;
}

const TFieldRow* TFieldBinder::Row(const char* Name) const {
    for (const TFieldRow& FieldRow : FTable)
        if (std::strcmp(FieldRow.Name, Name) == 0) return &FieldRow;
    return nullptr;
}

const TFieldRow* TFieldBinder::RowOfTag(int32_t Tag) const {
    if (Tag == 0) return nullptr;
    for (const TFieldRow& FieldRow : FTable)
        if (FieldRow.ClickTag == Tag) return &FieldRow;
    return nullptr;
}

TFieldBinder::TBound* TFieldBinder::Find(const char* Name) {
    for (TBound& Bound : FBound)
        if (std::strcmp(Bound.Row->Name, Name) == 0) return &Bound;
    return nullptr;
}

const TFieldBinder::TBound* TFieldBinder::Find(const char* Name) const {
    return const_cast<TFieldBinder*>(this)->Find(Name);
}

TNumberEdit* TFieldBinder::Edit(const char* Name) const {
    const TBound* Bound = Find(Name);
    return Bound != nullptr ? Bound->Edit : nullptr;
}

void TFieldBinder::Put(TBound& Bound, double Value) {
    // A stored value outside the edit's range (an old or damaged file, a computed wind load) is
    // shown as it is, so that leaving the field unchanged cannot replace it by another value.
    Bound.Edit->ShowStored(Value);
}

void TFieldBinder::Fill() {
    for (TBound& Bound : FBound) Put(Bound, Bound.Row->Read(FDocument));
}

void TFieldBinder::Show(const char* Name) {
    if (TBound* Bound = Find(Name)) Put(*Bound, Bound->Row->Read(FDocument));
}

void TFieldBinder::ShowValue(const char* Name, double Value) {
    if (TBound* Bound = Find(Name)) Put(*Bound, Value);
}

void TFieldBinder::Entered(TBound& Bound) {
    if (Bound.Row->HighlightTag != 0 && Grafik)
        if (TCustomGrafik* Drawing = Grafik()) Drawing->HighlightObject(Bound.Row->HighlightTag);
    if (Bound.Row->EnterActions != 0 && FRunActions) FRunActions(Bound.Row->EnterActions);
}

void TFieldBinder::Exited(TBound& Bound) {
    const TFieldRow& FieldRow = *Bound.Row;
    // What the user typed on this visit is stored, also the very text the field showed: a value
    // stored with more decimals than the field shows (a computed wind load) can so be fixed to the
    // number shown. A visit without typing stores nothing.
    bool Typed = Bound.Edit->TypedSinceEntered();
    // An untouched field stands for the stored value, not for the rounded one it shows: only the
    // stored value is held to the limit, so that rounding it up never stores the limit instead.
    double Value = Typed ? Bound.Edit->Value() : FieldRow.Read(FDocument);
    if (FieldRow.Limit && std::isfinite(Value)) {
        const double Limited = FieldRow.Limit(FDocument, Value);
        if (Limited != Value) {
            Put(Bound, Limited);
            Value = Limited;
            Typed = true;
        }
    }
    // An untouched field keeps the stored value even where the edit shows it rounded.
    if (Typed && !SameFieldValue(FieldRow.Compare, Value, FieldRow.Read(FDocument))) {
        FieldRow.Write(FDocument, Value);
        if (FieldRow.StoreActions != 0 && FRunActions) FRunActions(FieldRow.StoreActions);
    }
    if (AfterExit) AfterExit();
}

}  // namespace zeth
