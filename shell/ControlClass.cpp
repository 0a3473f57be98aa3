/*
 * Exposes TZethCalcForm to a host as a control through a C-style class table.
 * GetControlClassObject checks the class id and ABI version and hands out the table, whose
 * functions create and destroy controls, read and write properties by dispatch id, and connect an
 * event sink. Each property is looked up in a static table: it is either read and written through
 * the form or kept in the control's own Stored map, with a default until first written. Every
 * entry point turns exceptions into ZETH_CONTROL_FAILED, and a live-control counter decides
 * whether the library may be unloaded.
 */
#include "shell/ControlClass.h"

#include "platform/ClassRegistry.h"
#include "shell/ZethCalcForm.h"

#include <QLayout>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <variant>

// The handle given to the host. Form is a QPointer, so it reads null once the form has been
// destroyed elsewhere, and every later call with this handle is refused. Stored holds values
// written to kept properties.
struct ZethControl {
    QPointer<zeth::TZethCalcForm> Form;
    std::map<int32_t, std::variant<int32_t, bool, std::string>> Stored;
};

namespace zeth {

namespace {

using TValue = std::variant<int32_t, bool, std::string>;

// Each kind maps to one host value kind in ValueKind; SetProperty refuses a value whose kind
// differs.
enum class TKind { Int, Bool, Text };

struct TProperty {
    int32_t DispId;
    TKind Kind;
    // False makes SetProperty answer ZETH_CONTROL_READ_ONLY before any other check of the value.
    bool Writable;
    TValue Default;  // of a property kept by the control (no widget meaning)
    // Read and write through the form; null for a kept value.
    TValue (*Get)(TZethCalcForm&);
    void (*Set)(TZethCalcForm&, const TValue&);
    // The allowed range of an enumeration.
    int32_t Min = INT32_MIN;
    int32_t Max = INT32_MAX;
};

// The colour as the class library's colour value: red in the lowest byte.
int32_t ToOleColor(const QColor& Color) { return Color.red() | (Color.green() << 8) | (Color.blue() << 16); }
// Example: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF; the top byte is ignored.
QColor FromOleColor(int32_t Value) { return QColor(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF); }

// Searched linearly by FindProperty. Entries with Get and Set go to the form, entries with both
// null are kept values with their Default, and entries with a Get but no Set are marked not
// writable.
const TProperty Properties[] = {
    {201, TKind::Bool, true, {}, [](TZethCalcForm& F) -> TValue { return F.isVisible(); },
     [](TZethCalcForm& F, const TValue& V) { F.setVisible(std::get<bool>(V)); }},
    {202, TKind::Bool, true, false, nullptr, nullptr},  // AutoScroll
    {203, TKind::Bool, true, false, nullptr, nullptr},  // AutoSize
    {204, TKind::Int, true, int32_t{0}, nullptr, nullptr, 0, 3},  // AxBorderStyle: afbNone .. afbRaised
    {-518, TKind::Text, true, {}, [](TZethCalcForm& F) -> TValue { return F.windowTitle().toStdString(); },
     [](TZethCalcForm& F, const TValue& V) { F.setWindowTitle(QString::fromStdString(std::get<std::string>(V))); }},
    {-501, TKind::Int, true, {}, [](TZethCalcForm& F) -> TValue { return ToOleColor(F.palette().color(QPalette::Window)); },
     [](TZethCalcForm& F, const TValue& V) {
         // The palette is copied, changed and set again, since changing the copy alone would not
         // reach the form.
         QPalette Palette = F.palette();
         Palette.setColor(QPalette::Window, FromOleColor(std::get<int32_t>(V)));
         F.setPalette(Palette);
     }},
    {-512, TKind::Text, true, {}, [](TZethCalcForm& F) -> TValue { return F.font().toString().toStdString(); },
     [](TZethCalcForm& F, const TValue& V) {
         QFont Font;
         // A string QFont cannot parse leaves the form's font as it was, and SetProperty still
         // reports success.
         if (Font.fromString(QString::fromStdString(std::get<std::string>(V)))) F.setFont(Font);
     }},
    {205, TKind::Bool, true, false, nullptr, nullptr},  // KeyPreview
    {206, TKind::Int, true, {}, [](TZethCalcForm& F) -> TValue { return int32_t{F.logicalDpiY()}; },
     [](TZethCalcForm&, const TValue&) {}},  // PixelsPerInch follows the screen
    {207, TKind::Int, true, int32_t{1}, nullptr, nullptr, 0, 2},  // PrintScale: poProportional
    {208, TKind::Bool, true, true, nullptr, nullptr},              // Scaled
    {209, TKind::Bool, false, {}, [](TZethCalcForm& F) -> TValue { return F.isActiveWindow(); }, nullptr},
    {210, TKind::Bool, true, {}, [](TZethCalcForm& F) -> TValue { return F.acceptDrops(); },
     [](TZethCalcForm& F, const TValue& V) { F.setAcceptDrops(std::get<bool>(V)); }},
    {211, TKind::Text, true, std::string(), nullptr, nullptr},  // HelpFile
    {212, TKind::Int, true, int32_t{0}, nullptr, nullptr, 0, 2},  // PopupMode
    {213, TKind::Bool, true, false, nullptr, nullptr},           // ScreenSnap
    {214, TKind::Int, true, int32_t{10}, nullptr, nullptr},      // SnapBuffer
    {215, TKind::Bool, true, false, nullptr, nullptr},           // DockSite
    {216, TKind::Bool, true, false, nullptr, nullptr},           // DoubleBuffered
    {217, TKind::Bool, false, false, nullptr, nullptr},          // AlignDisabled
    {218, TKind::Bool, false, {}, [](TZethCalcForm& F) -> TValue { return F.underMouse(); }, nullptr},
    {219, TKind::Int, false, int32_t{0}, nullptr, nullptr},  // VisibleDockClientCount
    {220, TKind::Bool, true, true, nullptr, nullptr},        // ParentDoubleBuffered
    {221, TKind::Bool, true, false, nullptr, nullptr},       // UseDockManager
    {-514, TKind::Bool, true, {}, [](TZethCalcForm& F) -> TValue { return F.isEnabled(); },
     [](TZethCalcForm& F, const TValue& V) { F.setEnabled(std::get<bool>(V)); }},
    {222, TKind::Int, false, {}, [](TZethCalcForm& F) -> TValue { return int32_t{F.x()}; }, nullptr},
    {223, TKind::Int, false, {}, [](TZethCalcForm& F) -> TValue { return int32_t{F.y()}; }, nullptr},
    {224, TKind::Int, false, {}, [](TZethCalcForm& F) -> TValue { return int32_t{F.width()}; }, nullptr},
    {225, TKind::Int, false, {}, [](TZethCalcForm& F) -> TValue { return int32_t{F.height()}; }, nullptr},
    {226, TKind::Bool, true, false, nullptr, nullptr},  // AlignWithMargins
    {227, TKind::Bool, true, true, nullptr, nullptr},   // ParentCustomHint
    {ZETH_DISPID_ISLOCAL, TKind::Int, true, {}, [](TZethCalcForm& F) -> TValue { return int32_t{F.IsLocal() ? 1 : 0}; },
     [](TZethCalcForm& F, const TValue& V) { F.SetIsLocal(std::get<int32_t>(V) == 1); }},
};

// Raised by each successful Create and lowered by each Destroy; CanUnloadControlLibrary allows
// unloading only at zero.
std::atomic<int> LiveControls{0};

// An unknown dispatch id gives null, which the callers report as ZETH_CONTROL_UNKNOWN_MEMBER.
const TProperty* FindProperty(int32_t DispId) {
    for (const TProperty& Property : Properties)
        if (Property.DispId == DispId) return &Property;
    return nullptr;
}

int32_t ValueKind(TKind Kind) {
    switch (Kind) {
        case TKind::Int:
            return ZETH_VALUE_INT;
        case TKind::Bool:
            return ZETH_VALUE_BOOL;
        case TKind::Text:
            return ZETH_VALUE_TEXT;
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

// *Control is cleared first, so on any failure after the argument check the host holds null rather
// than an old value.
int32_t Create(void* ParentWindow, const ZethHostCallbacks* Host, ZethControl** Control) try {
    if (Control == nullptr) return ZETH_CONTROL_INVALID_ARGUMENT;
    *Control = nullptr;
    // ParentWindow must be a QWidget or null; with null the form becomes a top-level window.
    auto* Parent = static_cast<QWidget*>(ParentWindow);
    TControlHost Callbacks;
    if (Host != nullptr) {
        // The callbacks capture a copy of the host's struct, so they keep working after the
        // caller's struct is gone.
        const ZethHostCallbacks Copy = *Host;
        if (Copy.HideHost != nullptr) Callbacks.Hide = [Copy] { Copy.HideHost(Copy.Context); };
        if (Copy.CloseHost != nullptr) Callbacks.Close = [Copy] { Copy.CloseHost(Copy.Context); };
    }
    auto Object = std::make_unique<ZethControl>();
    Object->Form = new TZethCalcForm(Parent, std::move(Callbacks));
    // The control fills the host's window.
    if (Parent != nullptr && Parent->layout() != nullptr) Parent->layout()->addWidget(Object->Form);
    // The form is shown whether or not the parent has a layout to put it in.
    Object->Form->show();
    ++LiveControls;
    *Control = Object.release();
    return ZETH_CONTROL_OK;
} catch (...) {
    return ZETH_CONTROL_FAILED;
}

int32_t Destroy(ZethControl* Control) try {
    if (Control == nullptr) return ZETH_CONTROL_INVALID_ARGUMENT;
    // If the form is already gone, data() is null and deleting it does nothing.
    delete Control->Form.data();
    delete Control;
    --LiveControls;
    return ZETH_CONTROL_OK;
} catch (...) {
    return ZETH_CONTROL_FAILED;
}

// Fills the host's buffer and reports the length, with the terminator included in the capacity
// check: "abc" needs Capacity of at least 4.
int32_t CopyText(const std::string& Text, ZethValue& Value) {
    // Keeps Length + 1 within int32 for the capacity comparison.
    if (Text.size() > static_cast<size_t>(INT32_MAX - 1)) return ZETH_CONTROL_FAILED;
    // Set before the capacity check, so a host whose buffer was too small learns how much to
    // allocate.
    Value.Length = static_cast<int32_t>(Text.size());
    if (Value.Text == nullptr || Value.Capacity < Value.Length + 1) {
        // A too-small buffer still gets an empty string, so the host does not read stale text.
        if (Value.Text != nullptr && Value.Capacity > 0) Value.Text[0] = '\0';
        return ZETH_CONTROL_BUFFER_TOO_SMALL;
    }
    std::memcpy(Value.Text, Text.data(), Text.size());
    Value.Text[Text.size()] = '\0';
    return ZETH_CONTROL_OK;
}

int32_t GetProperty(ZethControl* Control, int32_t DispId, ZethValue* Value) try {
    if (Control == nullptr || Value == nullptr || Control->Form.isNull()) return ZETH_CONTROL_INVALID_ARGUMENT;
    const TProperty* Property = FindProperty(DispId);
    if (Property == nullptr) return ZETH_CONTROL_UNKNOWN_MEMBER;
    TValue Current;
    if (Property->Get != nullptr) {
        Current = Property->Get(*Control->Form);
    } else {
        auto Found = Control->Stored.find(DispId);
        // A kept property that was never written reads as its table default.
        Current = Found != Control->Stored.end() ? Found->second : Property->Default;
    }
    Value->Kind = ValueKind(Property->Kind);
    // Int and Bool both answer through Int (true as 1); for Text, Int is left untouched.
    if (auto* Number = std::get_if<int32_t>(&Current)) Value->Int = *Number;
    if (auto* Flag = std::get_if<bool>(&Current)) Value->Int = *Flag ? 1 : 0;
    if (auto* Text = std::get_if<std::string>(&Current)) return CopyText(*Text, *Value);
    return ZETH_CONTROL_OK;
} catch (...) {
    return ZETH_CONTROL_FAILED;
}

int32_t SetProperty(ZethControl* Control, int32_t DispId, const ZethValue* Value) try {
    if (Control == nullptr || Value == nullptr || Control->Form.isNull()) return ZETH_CONTROL_INVALID_ARGUMENT;
    const TProperty* Property = FindProperty(DispId);
    if (Property == nullptr) return ZETH_CONTROL_UNKNOWN_MEMBER;
    if (!Property->Writable) return ZETH_CONTROL_READ_ONLY;
    if (Value->Kind != ValueKind(Property->Kind)) return ZETH_CONTROL_TYPE_MISMATCH;
    TValue New;
    switch (Property->Kind) {
        case TKind::Int:
            // Enumerations reject values outside their range, for example 4 for dispatch id 204 (0
            // to 3).
            if (Value->Int < Property->Min || Value->Int > Property->Max) return ZETH_CONTROL_INVALID_ARGUMENT;
            New = Value->Int;
            break;
        case TKind::Bool:
            // Any non-zero number is true.
            New = Value->Int != 0;
            break;
        case TKind::Text:
            // A null Text is accepted only with length zero and then gives an empty string.
            if (Value->Length < 0 || (Value->Length > 0 && Value->Text == nullptr)) return ZETH_CONTROL_INVALID_ARGUMENT;
            // Built from an explicit length, so the host's text needs no terminator and embedded
            // zero bytes are kept.
            New = std::string(Value->Text != nullptr ? Value->Text : "", static_cast<size_t>(Value->Length));
            break;
    }
    if (Property->Set != nullptr)
        Property->Set(*Control->Form, New);
    else
        Control->Stored[DispId] = std::move(New);
    return ZETH_CONTROL_OK;
} catch (...) {
    return ZETH_CONTROL_FAILED;
}

// A null Sink, or a sink without functions, hands the form a receiver with empty callbacks.
int32_t ConnectEvents(ZethControl* Control, const ZethEventSink* Sink) try {
    if (Control == nullptr || Control->Form.isNull()) return ZETH_CONTROL_INVALID_ARGUMENT;
    TControlEventSink Receiver;
    if (Sink != nullptr) {
        const ZethEventSink Copy = *Sink;
        if (Copy.Event != nullptr) Receiver.Fire = [Copy](int32_t Event) { Copy.Event(Copy.Context, Event); };
        // The key is passed by address, so the host can change it before the form goes on with it.
        if (Copy.KeyPress != nullptr) Receiver.KeyPress = [Copy](int16_t& Key) { Copy.KeyPress(Copy.Context, &Key); };
    }
    Control->Form->SetEventSink(std::move(Receiver));
    return ZETH_CONTROL_OK;
} catch (...) {
    return ZETH_CONTROL_FAILED;
}

// The table begins with its own size and ABI version, so a host can check which layout it
// received.
const ZethControlClass ClassTable = {
    static_cast<int32_t>(sizeof(ZethControlClass)), ZETH_CONTROL_ABI_VERSION, Create, Destroy, GetProperty,
    SetProperty, ConnectEvents};

}  // namespace

// *Class is cleared before the checks, so any refusal leaves the host with null.
int32_t GetControlClassObject(const char* ClassId, int32_t AbiVersion, const ZethControlClass** Class) {
    if (Class == nullptr) return ZETH_CONTROL_INVALID_ARGUMENT;
    *Class = nullptr;
    if (ClassId == nullptr || std::strcmp(ClassId, ControlClassId) != 0) return ZETH_CONTROL_CLASS_NOT_AVAILABLE;
    if (AbiVersion != ZETH_CONTROL_ABI_VERSION) return ZETH_CONTROL_WRONG_VERSION;
    *Class = &ClassTable;
    return ZETH_CONTROL_OK;
}

int32_t RegisterControlLibrary(const std::string& LibraryPath) try {
    // Only a non-empty absolute path is accepted for registration.
    if (LibraryPath.empty() || !std::filesystem::path(LibraryPath).is_absolute()) return ZETH_CONTROL_INVALID_ARGUMENT;
    return RegisterInprocServer(ControlClassId, LibraryPath) ? ZETH_CONTROL_OK : ZETH_CONTROL_FAILED;
} catch (...) {
    return ZETH_CONTROL_FAILED;
}

int32_t UnregisterControlLibrary() try {
    return UnregisterInprocServer(ControlClassId) ? ZETH_CONTROL_OK : ZETH_CONTROL_FAILED;
} catch (...) {
    return ZETH_CONTROL_FAILED;
}

// Unloading is refused while any control made by Create has not been passed to Destroy.
int32_t CanUnloadControlLibrary() { return LiveControls.load() == 0 ? ZETH_CONTROL_OK : ZETH_CONTROL_CANNOT_UNLOAD; }

}  // namespace zeth
