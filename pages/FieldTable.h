// The number fields of a page as data: which document value each edits, its decimals and range,
// what entering it highlights in the drawing, what a stored change sets off, and which drawing
// tag leads to it. One table per page drives filling on show, storing on leave, highlighting on
// enter and focusing by a clicked tag, so no field is wired by hand.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "project/Runtimeparameter.h"

namespace zeth {

using TFieldRead = std::function<double(const TRuntimeparameter&)>;
using TFieldWrite = std::function<void(TRuntimeparameter&, double)>;
// Limits a value before it is compared and stored (the edit then shows the limited value).
using TFieldLimit = std::function<double(const TRuntimeparameter&, double)>;

// How a field's value is compared with the stored one.
enum class TFieldCompare {
    Exact,     // whole numbers and plain decimals
    Tolerant,  // equal within 1e-16 of the smaller magnitude, at least 1e-16
};

// One row of a page's field table: one number field and what it edits, shows and sets off.
struct TFieldRow {
    const char* Name = "";  // object name of the edit
    int32_t Decimals = 0;
    double Min = 0;
    double Max = 0;
    TFieldRead Read;
    TFieldWrite Write;
    int32_t HighlightTag = 0;   // drawing object highlighted on enter; 0 none, -1 clears
    uint32_t EnterActions = 0;  // page actions on enter
    uint32_t StoreActions = 0;  // page actions after a stored change
    int32_t ClickTag = 0;       // drawing tag that focuses this field; 0 none
    int32_t Panel = -1;         // category panel that holds the field; -1 none
    TFieldCompare Compare = TFieldCompare::Exact;
    TFieldLimit Limit;
};

using TFieldTable = std::vector<TFieldRow>;

// Reading and writing a document value through its section's typed accessors; whole-number
// values are rounded half to even when stored.
template <class TSection, class TValue>
void BindAccessors(TFieldRow& Row, TSection& (TRuntimeparameter::*Section)() const,
                   TValue (TSection::*Get)() const, void (TSection::*Set)(TValue)) {
    Row.Read = [Section, Get](const TRuntimeparameter& Doc) {
        return static_cast<double>(((Doc.*Section)().*Get)());
    };
    Row.Write = [Section, Set](TRuntimeparameter& Doc, double Value) {
        if constexpr (std::is_integral_v<TValue>)
            ((Doc.*Section)().*Set)(static_cast<TValue>(std::nearbyint(Value)));
        else
            ((Doc.*Section)().*Set)(static_cast<TValue>(Value));
    };
}

// A field of Decimals decimals within Min..Max over a section's typed accessors.
template <class TSection, class TValue>
TFieldRow MakeField(const char* Name, int32_t Decimals, double Min, double Max,
                     TSection& (TRuntimeparameter::*Section)() const, TValue (TSection::*Get)() const,
                     void (TSection::*Set)(TValue)) {
    TFieldRow Row;
    Row.Name = Name;
    Row.Decimals = Decimals;
    Row.Min = Min;
    Row.Max = Max;
    BindAccessors(Row, Section, Get, Set);
    return Row;
}

// Row with its highlight tag, enter and store actions, the drawing tag that leads to it and its
// panel.
inline TFieldRow WithActions(TFieldRow Row, int32_t Highlight, uint32_t Enter, uint32_t Store,
                              int32_t Click, int32_t Panel = -1) {
    Row.HighlightTag = Highlight;
    Row.EnterActions = Enter;
    Row.StoreActions = Store;
    Row.ClickTag = Click;
    Row.Panel = Panel;
    return Row;
}

// True when Value counts as equal to Stored under Compare.
bool SameFieldValue(TFieldCompare Compare, double Value, double Stored);

}  // namespace zeth
