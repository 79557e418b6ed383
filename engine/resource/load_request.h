// One load request: a package to load into a context, as one record that
// travels from the loading service through a context manager's request
// slot to the context's Load on the request thread. Laid out like a job's
// parameter block: the input part is filled once by whoever asks and only
// read from then on; the output part says where the outcome goes.
//
// Each stage reads what it needs: a context's Load the name, path, lists,
// work buffer, level and tag; the context manager in addition the context,
// where to link it, and the output part.
#pragma once
#include <cstdint>

class KZRESOURCE_GLOBAL;
class KZRESOURCECONTEXT;
class KZRESOURCEHANDLER;
class KZRESOURCEALLOCATOR;

// (status 0 succeeded / 1 failed / 2 cancelled, phase 0 load or switch / 2
// unload, target list, parent, context, name hash, path, user 1, user 2)
typedef void (*KZCONTEXTMANAGER_CALLBACK)(uint32_t status, uint32_t phase, KZRESOURCE_GLOBAL* target,
                                          KZRESOURCECONTEXT* parent, KZRESOURCECONTEXT* context, uint32_t name_hash,
                                          const char16_t* path, uintptr_t user1, uintptr_t user2);

struct KZLOAD_REQUEST {
  struct INPUT {
    KZRESOURCECONTEXT* context = nullptr;
    // Where the loaded context is linked: under the parent when there is
    // one, else at the front of the target registry's top-level list.
    KZRESOURCE_GLOBAL* target = nullptr;
    KZRESOURCECONTEXT* parent = nullptr;
    uint32_t name_hash = 0;
    const char16_t* path = nullptr;
    KZRESOURCEHANDLER* own_handlers = nullptr;
    KZRESOURCEALLOCATOR* own_allocators = nullptr;
    // Null when queued: the parent's default lists, or the target's global
    // ones.
    KZRESOURCEHANDLER* default_handlers = nullptr;
    KZRESOURCEALLOCATOR* default_allocators = nullptr;
    // Lent by whoever runs the load; a context manager lends its own.
    void* work = nullptr;
    uint32_t work_size = 0;
    uint32_t min_level = 0;
    // Tag of the load's allocations.
    uint32_t file_hash = 0;
    uint32_t line = 0;
  } in;
  struct OUTPUT {
    // Called on the main thread when the load has completed.
    KZCONTEXTMANAGER_CALLBACK callback = nullptr;
    uintptr_t user1 = 0, user2 = 0;
  } out;
};
