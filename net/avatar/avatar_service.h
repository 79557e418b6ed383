// Pictures of online players: a numbered built-in avatar, or the player's
// own picture fetched from the content service as a small package, loaded
// from memory into one of ten contexts and kept for the ten most recently
// asked players. The default avatar stands in while a picture is missing,
// pending or failed. Everything but the request's exchange runs on the
// main thread, one download at a time.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/file/memory_device.h"
#include "engine/memory/external_heap.h"
#include "engine/memory/heap.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "net/service/service.h"

constexpr uint32_t AVATAR_SERVICE_NAME = "CONTENT"_kzhash;
constexpr uint32_t AVATAR_PATH_KEY = 0xc16d3417u;
constexpr uint32_t AVATAR_FIELD_CATEGORY = "CATEGORY"_kzhash;
constexpr uint32_t AVATAR_FIELD_FILETYPE = "FILETYPE"_kzhash;
constexpr uint32_t AVATAR_FIELD_USERID = "USERID"_kzhash;
constexpr int32_t AVATAR_CATEGORY = 657032874;
constexpr uint32_t AVATAR_FILETYPE_PORTRAIT = "PORTRAIT"_kzhash;
constexpr uint32_t AVATAR_TEXTURE_TYPE = "TXTR"_kzhash;
constexpr uint32_t AVATAR_TEXTURE_DATA_KIND = 0xbb05a9c1u;
constexpr uint32_t AVATAR_DEFAULT_NAME = 1842488908u;
// Server setting that replaces the retry period when non-zero.
constexpr uint32_t AVATAR_SETTING_RETRY = 1881983576u;
constexpr float AVATAR_RETRY_SECONDS = 60.0f;

constexpr uint32_t AVATAR_CACHE_ENTRIES = 10;
constexpr uint32_t AVATAR_DEVICE_ENTRIES = 128;
constexpr uint32_t AVATAR_FIELD_ENTRIES = 32;
constexpr uint32_t AVATAR_DATA_BYTES = 8560;
constexpr uint32_t AVATAR_BODY_BYTES = 9072;
constexpr uint32_t AVATAR_SMALL_HEAP_BYTES = 5120;
constexpr uint32_t AVATAR_PACKAGE_HEAP_BYTES = 111360;
constexpr uint32_t AVATAR_PACKAGE_HEAP_REGIONS = 10;
constexpr uint32_t AVATAR_WORK_BYTES = 139456;
// The private registry's global-heap allocator slots.
constexpr uint32_t AVATAR_ALLOCATOR_SLOTS = 7;

struct AVATAR_USER {
  uint64_t requesting_user_id;  // the signed-in user, who finds the content service
  uint64_t owner_id;            // whose picture
};

namespace KZTANGLER {

struct AVATAR_CACHE_ENTRY {
  uint64_t requesting_user_id = 0;
  uint64_t owner_id = 0;
  int32_t avatar_number = 0;  // 0: the owner's own picture
  float retry_countdown = 0.0f;
  void* texture = nullptr;
  uint32_t picture_name = 0;   // hash of "avatar_%08lx" of the owner id
  uint32_t built_in_name = 0;  // hash of "avatar_%04d" of the number
  uint32_t reserved = 0;
};

class AVATAR_SERVICE final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  class INIT_FUNCTION final : public KZLIBRARY::INIT_FUNCTION {
   public:
    explicit INIT_FUNCTION(AVATAR_SERVICE* s) : service(s) {}
    void Init() override;
    AVATAR_SERVICE* service;
  };

  AVATAR_SERVICE();
  ~AVATAR_SERVICE() override;

  // Never fails: the default avatar (or none, when none is loaded) stands in.
  void* GetAvatar(int32_t avatar_number, const AVATAR_USER& user);
  void Init();
  void Update() override;
  static void WebServiceCompletionCallback(ASYNC_SERVICE_REQUEST* request, void* service);

  KZMEMORYFILEDEVICE device;
  ASYNC_SERVICE_REQUEST request;
  FIELD_ENTRY entries[AVATAR_FIELD_ENTRIES];
  // The reply's package is read in place by the memory device, so the data
  // area lies in the address window: taken from the main heap at start-up.
  uint8_t* data = nullptr;
  uint8_t body[AVATAR_BODY_BYTES];
  float retry_period = AVATAR_RETRY_SECONDS;
  uint64_t last_tick = 0;
  AVATAR_CACHE_ENTRY cache[AVATAR_CACHE_ENTRIES];
  int32_t downloading = -1;
  KZSTATICCONTEXT contexts[AVATAR_CACHE_ENTRIES];
  int32_t context_in_use[AVATAR_CACHE_ENTRIES] = {};
  uint32_t context_name[AVATAR_CACHE_ENTRIES] = {};
  KZHEAP2 small_heap;
  KZEXTERNALHEAP package_heap;
  void* default_avatar = nullptr;

  KZRESOURCE_GLOBAL registry;
  INIT_FUNCTION init_function{this};
  int32_t initialised = 0;
  alignas(4) uint8_t device_table[AVATAR_DEVICE_ENTRIES * sizeof(KZMEMORYFILEDEVICE_ENTRY)] = {};
  uint8_t* small_region = nullptr;
  uint8_t* package_region = nullptr;
  KZEXTERNALHEAP_RANGE* ranges = nullptr;
  uint32_t range_count = 0;
};

}  // namespace KZTANGLER

KZTANGLER::AVATAR_SERVICE& Tangler_GetAvatarService();
// Puts the service's start-up hook into its slot's registration.
void Tangler_RegisterAvatarServiceInit();
// The name hashes of a downloaded picture and of a built-in avatar.
uint32_t Tangler_AvatarPictureName(uint64_t owner_id);
uint32_t Tangler_AvatarBuiltInName(int32_t avatar_number);
