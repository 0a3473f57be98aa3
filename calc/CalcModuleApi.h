/* The plain C interface of the calculation modules Zeth_ETAG020.so and Zeth_Vosk.so.
 *
 * Each module exports exactly one entry, `calc`, of type ZethCalcFn. The caller hands it the
 * whole project document (a packed list file) through a ZethCalcStream and receives the
 * document with the results through the stream's replace callback.
 *
 * Contract:
 * - Only plain C types cross the boundary: no C++ exception, object or allocation. The caller
 *   owns the stream, its input bytes and its context; the module never frees or keeps them.
 * - The module calls `replace` at most once, and only with its whole result; when it fails it
 *   never calls it, so the caller's document is never left half written.
 * - `text` (optional) gives the caller's texts by id in the user's language, with the
 *   caller-owned buffer and the status codes of the text modules' GetWRes (TextModuleApi.h);
 *   the module uses it for the messages it stores in load cases.
 * - `error` (optional) receives a UTF-8 description when the call fails.
 * - No callback lets an exception out, and neither does `calc`.
 * - `calc` answers ZETH_CALC_OK when done and ZETH_CALC_FAILED when the call failed.
 * - Besides `calc` a module exports ZethCalcModuleAbiVersion; the caller runs a module only
 *   when it answers ZETH_CALC_ABI_VERSION.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Version of this interface; raised whenever the stream or the entries change. */
#define ZETH_CALC_ABI_VERSION 1

#define ZETH_CALC_OK 0
#define ZETH_CALC_FAILED (-1)

typedef struct ZethCalcStream {
    /* sizeof(ZethCalcStream) as the caller built it; the module refuses another size. */
    uint32_t struct_size;
    const unsigned char* data; /* the document the caller hands over */
    size_t length;
    void* context; /* passed back to every callback */
    /* Replaces the stream's content by a copy of data[0..length); 0 when the copy was taken. */
    int32_t (*replace)(void* context, const unsigned char* data, size_t length);
    int32_t (*text)(void* context, int32_t id, char* buffer, int32_t capacity, int32_t* length);
    void (*error)(void* context, const char* text, size_t length);
} ZethCalcStream;

/* folder_flag: 1 when the shared folders lie under the install prefix, 0 under the user's data folder. */
typedef int32_t (*ZethCalcFn)(int32_t folder_flag, ZethCalcStream* stream);

#define ZETH_CALC_EXPORT __attribute__((visibility("default")))

/* The interface version the module was built for (ZETH_CALC_ABI_VERSION). */
ZETH_CALC_EXPORT int32_t ZethCalcModuleAbiVersion(void);
typedef int32_t (*ZethCalcModuleAbiVersionFn)(void);

#ifdef __cplusplus
}
#endif
