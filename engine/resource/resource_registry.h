// The resource registry: the global handler and block-allocator lists, the
// list of top-level contexts (newest first), and the look-ups that most of
// the program uses to find loaded data by context, name and type hash.
//
// The lists change on the main thread only; a context that is loading on
// another thread is in no list yet.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/diag/notification_hook.h"
#include "engine/resource/resource_context.h"

class KZRESOURCE_GLOBAL {
 public:
  class BOOT_TIME_INIT final : public KZLIBRARY::INIT_FUNCTION {
   public:
    explicit BOOT_TIME_INIT(KZRESOURCE_GLOBAL* r) : registry(r) {}
    void Init() override;
    KZRESOURCE_GLOBAL* registry;
  };

  KZRESOURCE_GLOBAL();
  ~KZRESOURCE_GLOBAL();

  // Saves the notification hook, installs the memory report, sets up the
  // global allocators and links them (again, when called twice).
  void Init();

  KZRESOURCEHANDLER_SENTINEL handlers;
  KZRESOURCEALLOCATOR_SENTINEL allocators;
  KZRESOURCE_LINK contexts;
  BOOT_TIME_INIT boot_time_init{this};
  KZNOTIFICATION_CALLBACK saved_callback = nullptr;
  void* saved_context = nullptr;
  KZRESOURCEGLOBAL_HEAP_ALLOCATOR heap_allocators[9];
};

// Indices of the two audio allocators, whose heap the audio module sets.
constexpr int KZRESOURCE_AUDIO_ALLOCATOR = 7;
constexpr int KZRESOURCE_AUDIO_TOP_ALLOCATOR = 8;

KZRESOURCE_GLOBAL& Util_GetResourceRegistry();
// The registration slot's function: links the start-up hook.
void Util_RegisterResourceRegistry();
// Registers a handler in the global list (at the front).
void Util_RegisterResourceHandler(KZRESOURCEHANDLER* handler);

RESOURCE_ITEM* Util_FindResourceItem(uint32_t context_hash, uint32_t name_hash, uint32_t type_hash,
                                      KZRESOURCECONTEXT** out_context);
void* Util_FindResource(uint32_t data_kind, uint32_t context_hash, uint32_t name_hash, uint32_t type_hash,
                        uint32_t word, KZRESOURCE_DATA_CALLBACK callback, uintptr_t user);
// Loads on the calling thread with the registry's lists as default lists and
// links the context on success (under the parent when it is loaded).
int Util_LoadContext(KZRESOURCECONTEXT* context, uint32_t name_hash, const char16_t* path, uint32_t parent_hash,
                     KZRESOURCEALLOCATOR* own_allocators, KZRESOURCEHANDLER* own_handlers, void* work,
                     uint32_t work_size, uint32_t min_level, uint32_t file_hash, uint32_t line);
int Util_UnloadContextByHash(uint32_t name_hash);

// The registry's memory report (its notification callback): a is passed on,
// b the report pipe and c the address as window offsets, d the detail level.
uint32_t Util_ResourceMemoryReport(uint32_t a, uint32_t b, uint32_t c, uint32_t d, void* registry);
// The same with native pointers: every loaded context describes the address.
void Util_DescribeResourceAddress(KZRESOURCE_GLOBAL* registry, KZSTRINGBUFFER* pipe, const void* address,
                                  uint32_t level);
