// The plain C interface of the text modules ZethRes_ENG.so and ZethRes_DEU.so.
//
// A text module holds every text of the application in one language and hands it out by
// numeric text id. Callers load a module with dlopen by its absolute path in the Dll folder
// and bind the three entries below with dlsym by name; the function pointer types give their
// exact signatures.
//
// Contract shared by all entries:
// - Only plain C types cross the boundary: no C++ exception, object or allocation. The
//   caller owns every buffer; the module never allocates memory for the caller and never
//   writes beyond `capacity` bytes.
// - Texts are UTF-8 without a byte-order mark. Multi-line texts keep their line breaks as
//   written (CR LF in the texts of the input pages' screen tips, LF elsewhere).
// - `*length` receives the byte length of the text without the terminating NUL. The text is
//   copied with a terminating NUL only when `capacity >= *length + 1`; otherwise the result is
//   ZETH_TEXT_BUFFER_TOO_SMALL and, when `capacity > 0`, `buffer[0]` is set to NUL so the
//   caller never sees a cut text. A call with `buffer == NULL` and `capacity == 0` asks for the
//   length only.
// - `length == NULL`, a negative `capacity`, or `buffer == NULL` with `capacity > 0` give
//   ZETH_TEXT_INVALID_ARGUMENT and write nothing.
// - The modules have no state: every call is independent, safe from any thread, and a module
//   may be loaded and unloaded repeatedly.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Version of this interface. A loader accepts a module only when
// ZethTextModuleAbiVersion() returns exactly this value.
#define ZETH_TEXTMODULE_ABI_VERSION 1

// Status codes of the entries.
#define ZETH_TEXT_OK 0
#define ZETH_TEXT_BUFFER_TOO_SMALL 1
#define ZETH_TEXT_NO_RESOURCE 2
#define ZETH_TEXT_INVALID_ARGUMENT 3

#define ZETH_TEXTMODULE_EXPORT __attribute__((visibility("default")))

// The interface version the module was built for (ZETH_TEXTMODULE_ABI_VERSION).
ZETH_TEXTMODULE_EXPORT int32_t ZethTextModuleAbiVersion(void);

// Copies the text of `id`. An id the module does not know, and the ids whose text is empty,
// give ZETH_TEXT_OK with the empty text (`*length == 0`); this is not an error.
ZETH_TEXTMODULE_EXPORT int32_t GetWRes(int32_t id, char* buffer, int32_t capacity, int32_t* length);

// Copies the licence-agreement text. A module without one (the English module) gives
// ZETH_TEXT_NO_RESOURCE with `*length == 0` and, when `capacity > 0`, an empty `buffer`.
ZETH_TEXTMODULE_EXPORT int32_t GetWLizenztext(char* buffer, int32_t capacity, int32_t* length);

typedef int32_t (*ZethTextModuleAbiVersionFn)(void);
typedef int32_t (*ZethGetWResFn)(int32_t id, char* buffer, int32_t capacity, int32_t* length);
typedef int32_t (*ZethGetWLizenztextFn)(char* buffer, int32_t capacity, int32_t* length);

#ifdef __cplusplus
}
#endif
