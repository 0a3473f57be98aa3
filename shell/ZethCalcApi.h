/* The plain C interface of the control library ZethCalcX.so, the only way the host reaches it.
 *
 * The library exports ZethGetClassObject, which answers the class table of the control for its
 * class id and interface version, and the entries that register it (a per-user file maps the class
 * id to the library's absolute path), unregister it and say whether it may be unloaded.
 *
 * Contract of every entry and every function of the table:
 * - Only plain C types cross: no C++ exception, object, allocation or ownership. Status codes
 *   report failures; nothing an entry does ends the caller.
 * - The host's window is handed over as an opaque, borrowed handle (a QWidget pointer of the one
 *   application object both share); the control never frees it. The host's requests (hide, close)
 *   come back through the callbacks the host passes.
 * - Texts are UTF-8. A text read from the control is copied into the caller's buffer: *Length
 *   receives its byte length, and it is copied with a terminating NUL only when Capacity is at
 *   least Length + 1 (else ZETH_CONTROL_BUFFER_TOO_SMALL).
 * - Everything runs on the thread of the application object.
 */
#ifndef ZETH_CALC_API_H
#define ZETH_CALC_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Version of this interface; ZethGetClassObject answers only this version. */
#define ZETH_CONTROL_ABI_VERSION 1

/* Status codes. */
#define ZETH_CONTROL_OK 0
#define ZETH_CONTROL_UNKNOWN_MEMBER 1 /* no property with that dispatch id */
#define ZETH_CONTROL_TYPE_MISMATCH 2  /* the value is of another kind than the property */
#define ZETH_CONTROL_READ_ONLY 3
#define ZETH_CONTROL_BUFFER_TOO_SMALL 4
#define ZETH_CONTROL_INVALID_ARGUMENT 5
#define ZETH_CONTROL_CLASS_NOT_AVAILABLE 6 /* unknown class id */
#define ZETH_CONTROL_WRONG_VERSION 7
#define ZETH_CONTROL_FAILED 8
#define ZETH_CONTROL_CANNOT_UNLOAD 9

/* Kinds of property values. */
#define ZETH_VALUE_INT 1
#define ZETH_VALUE_BOOL 2
#define ZETH_VALUE_TEXT 3

/* A property value. For ZETH_VALUE_INT and ZETH_VALUE_BOOL (0 false, anything else true) the
 * number is in Int. For ZETH_VALUE_TEXT, setting reads Length bytes at Text; getting writes into the
 * caller's buffer Text of Capacity bytes. */
typedef struct ZethValue {
    int32_t Kind;
    int32_t Int;
    char* Text;
    int32_t Capacity;
    int32_t Length;
} ZethValue;

/* The host's side: Context is passed back unchanged. */
typedef struct ZethHostCallbacks {
    void* Context;
    void (*HideHost)(void* Context);
    void (*CloseHost)(void* Context);
} ZethHostCallbacks;

/* A receiver of the control's events (201 OnActivate .. 210 OnPaint). KeyPress (207) hands the key
 * over and takes back the changed one (0 swallows it). */
typedef struct ZethEventSink {
    void* Context;
    void (*Event)(void* Context, int32_t DispId);
    void (*KeyPress)(void* Context, int16_t* Key);
} ZethEventSink;

typedef struct ZethControl ZethControl;

typedef struct ZethControlClass {
    int32_t StructSize;
    int32_t AbiVersion;
    /* Creates the control in ParentWindow, filling it. */
    int32_t (*Create)(void* ParentWindow, const ZethHostCallbacks* Host, ZethControl** Control);
    int32_t (*Destroy)(ZethControl* Control);
    int32_t (*GetProperty)(ZethControl* Control, int32_t DispId, ZethValue* Value);
    int32_t (*SetProperty)(ZethControl* Control, int32_t DispId, const ZethValue* Value);
    /* Connects Sink (copied), or disconnects with NULL. */
    int32_t (*ConnectEvents)(ZethControl* Control, const ZethEventSink* Sink);
} ZethControlClass;

/* Dispatch id of the integer property IsLocal: 1 means true, every other value false. */
#define ZETH_DISPID_ISLOCAL 228

#define ZETH_CONTROL_EXPORT __attribute__((visibility("default")))

ZETH_CONTROL_EXPORT int32_t ZethGetClassObject(const char* ClassId, int32_t AbiVersion, const ZethControlClass** Class);
ZETH_CONTROL_EXPORT int32_t ZethRegisterServer(void);
ZETH_CONTROL_EXPORT int32_t ZethUnregisterServer(void);
/* ZETH_CONTROL_OK when no control of this library exists any more. */
ZETH_CONTROL_EXPORT int32_t ZethCanUnloadNow(void);

typedef int32_t (*ZethGetClassObjectFn)(const char* ClassId, int32_t AbiVersion, const ZethControlClass** Class);
typedef int32_t (*ZethRegisterServerFn)(void);
typedef int32_t (*ZethUnregisterServerFn)(void);
typedef int32_t (*ZethCanUnloadNowFn)(void);

#ifdef __cplusplus
}
#endif

#endif
