/*
 * Keeps the avatar textures of recently asked players in a ten-entry list, newest in front, and
 * downloads the pictures that are missing. GetAvatar finds or creates an owner's entry at the
 * front and hands out its texture or the default one. Update starts at most one request, for the
 * first entry that still needs a picture; WebServiceCompletionCallback loads the reply as a
 * package through a memory file and finds the texture in it. The index downloading ties the
 * running request to its entry, so code that shifts the cache must shift it too.
 */
#include "net/avatar/avatar_service.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/file/file_system.h"
#include "engine/memory/main_heap.h"
#include "engine/startup/registration.h"
#include "engine/time/timer.h"
#include "net/account/user_account.h"
#include "net/log/tangler_log.h"

namespace avatar_local {

constexpr const char* kLabel = "KZTANGLER::AVATAR_SERVICE::WebServiceCompletionCallback";
constexpr uint32_t kFileHash = "avatar_service.cpp"_kzhash;
// Has to match the part after the colon in the path the completion callback loads,
// AVATAR_RAMDISK:x.
constexpr uint32_t kRamdiskFile = "x"_kzhash;

// Built-in and default avatars are looked up with context 0; a downloaded picture uses its picture
// name for both hashes, because its package was loaded under that name.
void* FindTexture(uint32_t context_hash, uint32_t name_hash) {
  return Util_FindResource(AVATAR_TEXTURE_DATA_KIND, context_hash, name_hash, AVATAR_TEXTURE_TYPE, 0, nullptr, 0);
}

void* Take(uint32_t size, uint32_t line) {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  return heap ? heap->Alloc(size, 16, 0, kFileHash, line) : nullptr;
}

void Give(void* block) {
  if (block) Main_GetMainHeap()->Free(block, kFileHash, __LINE__);
}

}  // namespace avatar_local

// Eight hex digits are the minimum width, not a limit: owner 0x1234 gives avatar_00001234, and a
// full 64-bit id takes 24 bytes with the terminator, which fits name.
uint32_t Tangler_AvatarPictureName(uint64_t owner_id) {
  char name[32];
  std::snprintf(name, sizeof name, "avatar_%08" PRIx64, owner_id);
  return Util_HashString(name, KZHASH_NO_LIMIT);
}

uint32_t Tangler_AvatarBuiltInName(int32_t avatar_number) {
  char name[32];
  std::snprintf(name, sizeof name, "avatar_%04d", static_cast<int>(avatar_number));
  return Util_HashString(name, KZHASH_NO_LIMIT);
}

namespace KZTANGLER {

AVATAR_SERVICE::AVATAR_SERVICE() {
  // The file system, the registry and the request thread are made first,
  // so they outlive the service at exit.
  File_GetFileSystem();
  Util_GetResourceRegistry();
  Tangler_GetServiceRequestThread();
  std::memset(entries, 0, sizeof entries);
  std::memset(body, 0, sizeof body);
  KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, "AVATAR_RAMDISK:"_kzhash, nullptr, device_table,
                                  sizeof device_table};
  device.Mount(&record);
  last_tick = Util_ReadTimer();
}

// Teardown goes from users to owners: the request has to be done before the buffers it works on
// go, contexts are unloaded while their heaps still have memory, and allocators are unlinked and
// descriptors removed before the blocks behind them are given back.
AVATAR_SERVICE::~AVATAR_SERVICE() {
  while (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (uint32_t i = 0; i < AVATAR_CACHE_ENTRIES; ++i)
    if (context_in_use[i]) Util_UnloadContextByHash(context_name[i]);
  request.service.socket.Close(0.0f);
  File_GetFileSystem().UnregisterDevice(&device);
  device.RemoveAllFiles();
  for (KZRESOURCEGLOBAL_HEAP_ALLOCATOR& a : registry.heap_allocators) a.Unlink();
  if (ranges) package_heap.RemoveDescriptors(ranges, range_count);
  avatar_local::Give(ranges);
  avatar_local::Give(package_region);
  avatar_local::Give(small_region);
  avatar_local::Give(data);
}

void AVATAR_SERVICE::INIT_FUNCTION::Init() { service->Init(); }

void AVATAR_SERVICE::Init() {
  if (initialised) return;
  File_GetFileSystem().RegisterDevice(&device);
  KZLIBRARY::RegisterUpdateFunction(this, 0);
  data = static_cast<uint8_t*>(avatar_local::Take(AVATAR_DATA_BYTES, __LINE__));
  small_region = static_cast<uint8_t*>(avatar_local::Take(AVATAR_SMALL_HEAP_BYTES, __LINE__));
  package_region = static_cast<uint8_t*>(avatar_local::Take(AVATAR_PACKAGE_HEAP_BYTES, __LINE__));
  // One descriptor per block of each of the ten packages and per free
  // range between them, and the region's own.
  range_count = 4 * AVATAR_PACKAGE_HEAP_REGIONS + 1;
  ranges = static_cast<KZEXTERNALHEAP_RANGE*>(
      avatar_local::Take(range_count * static_cast<uint32_t>(sizeof(KZEXTERNALHEAP_RANGE)), __LINE__));
  // Leaving here keeps initialised at 0, so Update still finds the default avatar and runs the
  // countdowns but sends no request.
  if (!data || !small_region || !package_region || !ranges) return;
  std::memset(data, 0, AVATAR_DATA_BYTES);
  small_heap.Init(0, nullptr, 0, u"AVATAR_SERVICE");
  small_heap.AddRegion(small_region, AVATAR_SMALL_HEAP_BYTES, avatar_local::kFileHash, __LINE__);
  package_heap.AddDescriptors(ranges, range_count);
  package_heap.AddRegion(package_region, AVATAR_PACKAGE_HEAP_BYTES, avatar_local::kFileHash, __LINE__);
  // Package headers and temporary blocks go to the small heap, the
  // pictures' blocks to the package heap.
  for (uint32_t i = 0; i < AVATAR_ALLOCATOR_SLOTS; ++i) {
    KZRESOURCEGLOBAL_HEAP_ALLOCATOR& a = registry.heap_allocators[i];
    const bool small = a.kind_hash == KZRESOURCE_KIND_HEADER || a.temporary;
    a.heap = small ? static_cast<KZHEAPINTERFACE*>(&small_heap) : &package_heap;
    a.LinkBack(&registry.allocators);
  }
  initialised = 1;
}

void* AVATAR_SERVICE::GetAvatar(int32_t avatar_number, const AVATAR_USER& user) {
  // Owner 0 marks an empty entry, so a zero owner let through would match the first unused slot.
  // The default may itself be null until Update has found it.
  if (!user.requesting_user_id || !user.owner_id) return default_avatar;
  uint32_t at = AVATAR_CACHE_ENTRIES;
  for (uint32_t i = 0; i < AVATAR_CACHE_ENTRIES; ++i)
    if (cache[i].owner_id == user.owner_id) {
      at = i;
      break;
    }
  if (at < AVATAR_CACHE_ENTRIES) {
    const AVATAR_CACHE_ENTRY found = cache[at];
    std::memmove(&cache[1], &cache[0], at * sizeof cache[0]);
    cache[0] = found;
    // With at = 3, a download at 3 moves to 0, one at 1 moves to 2, and one at 5 stays, since only
    // slots 0 to 3 changed.
    if (downloading >= 0) {
      if (static_cast<uint32_t>(downloading) == at) downloading = 0;
      else if (static_cast<uint32_t>(downloading) < at) ++downloading;
    }
    if (found.avatar_number == avatar_number) {
      if (avatar_number) cache[0].texture = avatar_local::FindTexture(0, found.built_in_name);
      return cache[0].texture ? cache[0].texture : default_avatar;
    }
  }
  // A new owner, or the owner's number changed: the entry of this owner
  // (or the least recently asked) goes, with its package.
  const uint32_t drop = at < AVATAR_CACHE_ENTRIES ? 0 : AVATAR_CACHE_ENTRIES - 1;
  AVATAR_CACHE_ENTRY& last = cache[drop];
  if (last.picture_name)
    for (uint32_t i = 0; i < AVATAR_CACHE_ENTRIES; ++i)
      if (context_in_use[i] && context_name[i] == last.picture_name) {
        Util_UnloadContextByHash(context_name[i]);
        context_in_use[i] = 0;
        context_name[i] = 0;
      }
  // Only the link to the entry is cut; the request runs on. Update waits for IsDone before
  // starting another, and the callback sees -1 and drops the reply.
  if (downloading == static_cast<int32_t>(drop)) downloading = -1;
  if (drop) {
    std::memmove(&cache[1], &cache[0], drop * sizeof cache[0]);
    if (downloading >= 0) ++downloading;
  }
  AVATAR_CACHE_ENTRY& e = cache[0];
  e = AVATAR_CACHE_ENTRY{};
  e.requesting_user_id = user.requesting_user_id;
  e.owner_id = user.owner_id;
  e.avatar_number = avatar_number;
  if (avatar_number) {
    e.built_in_name = Tangler_AvatarBuiltInName(avatar_number);
    e.texture = avatar_local::FindTexture(0, e.built_in_name);
    if (e.texture) return e.texture;
  } else {
    e.picture_name = Tangler_AvatarPictureName(user.owner_id);
    Update();
    if (cache[0].texture) return cache[0].texture;
  }
  return default_avatar;
}

void AVATAR_SERVICE::Update() {
  if (!default_avatar) default_avatar = avatar_local::FindTexture(0, AVATAR_DEFAULT_NAME);
  const uint64_t now = Util_ReadTimer();
  const float elapsed = now > last_tick ? static_cast<float>(now - last_tick) * Util_SecondsPerTick : 0.0f;
  last_tick = now;
  // The countdown is clamped to exactly 0 because the loop below compares with 0.0f. It runs
  // before the early return, so it also advances during a download.
  for (AVATAR_CACHE_ENTRY& e : cache)
    if (e.retry_countdown > 0.0f) e.retry_countdown = e.retry_countdown > elapsed ? e.retry_countdown - elapsed : 0.0f;
  if (!initialised || !request.IsDone() || downloading >= 0) return;
  for (uint32_t i = 0; i < AVATAR_CACHE_ENTRIES; ++i) {
    AVATAR_CACHE_ENTRY& e = cache[i];
    // The first match wins, so the most recently asked player is served first. Entries that are
    // empty, filled, built-in or waiting for a retry are passed over.
    if (e.texture || !e.owner_id || e.avatar_number || !e.picture_name || e.retry_countdown != 0.0f) continue;
    request.Setup(AVATAR_SERVICE_NAME, static_cast<uint32_t>(e.requesting_user_id),
                  static_cast<uint32_t>(e.requesting_user_id >> 32), AVATAR_PATH_KEY, entries, AVATAR_FIELD_ENTRIES,
                  data, AVATAR_DATA_BYTES, body, sizeof body);
    FIELD_LIST* m = &request.service.message;
    Tangler_AddIntField(m, AVATAR_FIELD_CATEGORY, AVATAR_CATEGORY, 0);
    Tangler_AddIntField(m, AVATAR_FIELD_FILETYPE, static_cast<int32_t>(AVATAR_FILETYPE_PORTRAIT), 0);
    Tangler_AddMessageField(m, AVATAR_FIELD_USERID, e.owner_id, 0);
    // Set before Submit, because the callback reads it to find the entry. If Submit refuses, the
    // entry waits retry_period and the next Update can try another.
    downloading = static_cast<int32_t>(i);
    if (!request.Submit(&WebServiceCompletionCallback, this)) {
      downloading = -1;
      e.retry_countdown = retry_period;
    }
    return;
  }
}

void AVATAR_SERVICE::WebServiceCompletionCallback(ASYNC_SERVICE_REQUEST* request, void* user) {
  using avatar_local::kLabel;
  auto* s = static_cast<AVATAR_SERVICE*>(user);
  // Cleared before any return, so whatever the outcome a later Update may start another download.
  const int32_t at = s->downloading;
  s->downloading = -1;
  const float setting = Tangler_GetServerSetting(AVATAR_SETTING_RETRY);
  if (setting != 0.0f) s->retry_period = setting;
  // The entry left the cache while its picture came: nothing to bind.
  if (at < 0) return;
  AVATAR_CACHE_ENTRY& e = s->cache[at];
  // Set before the result is known, so each failure below waits before the next try; on success
  // the texture keeps Update from asking again.
  e.retry_countdown = s->retry_period;
  const FIELD_LIST* reply = &request->service.message;
  const uint32_t result = static_cast<uint32_t>(Tangler_GetIntField(reply, FIELD_RESULT));
  if (result != TANGLER_RESULT_SUCCESS) {
    TANGLER_LOG(kLabel, "FAILED", TANGLER_NAME(result), TANGLER_NAME(AVATAR_SERVICE_NAME),
                TANGLER_NAME(AVATAR_PATH_KEY), "AVATAR");
    return;
  }
  const void* file = nullptr;
  uint32_t size = 0;
  if (!Tangler_GetBinaryFieldAndSize(reply, FIELD_FILE, &file, &size)) {
    TANGLER_LOG(kLabel, "UNEXPEXTED", "no FILE");
    return;
  }
  uint32_t free_context = AVATAR_CACHE_ENTRIES;
  for (uint32_t i = 0; i < AVATAR_CACHE_ENTRIES; ++i)
    if (!s->context_in_use[i]) {
      free_context = i;
      break;
    }
  if (free_context == AVATAR_CACHE_ENTRIES) {
    TANGLER_LOG(kLabel, "FAILED", "AvatarService->GetFreeContext()");
    return;
  }
  while (s->device.OpenFileCount()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  void* work = avatar_local::Take(AVATAR_WORK_BYTES, __LINE__);
  // The chain stops at the first failure, so no file is set without a work block. The wait above
  // matters because each download reuses the one file name, which must not change under an open
  // reader.
  const int loaded =
      work && File_SetMemoryFile(&s->device, avatar_local::kRamdiskFile, file, size) &&
      Util_LoadContext(&s->contexts[free_context], e.picture_name, u"AVATAR_RAMDISK:x", 0, &s->registry.allocators,
                       nullptr, work, AVATAR_WORK_BYTES, 0, avatar_local::kFileHash, __LINE__);
  avatar_local::Give(work);
  if (!loaded) {
    // A package whose binding failed stays loaded but unlinked: release it.
    s->contexts[free_context].Unload();
    s->device.RemoveFile(avatar_local::kRamdiskFile);
    TANGLER_LOG(kLabel, "FAILED", "AvatarResourceManager.CreateContext()");
    return;
  }
  // The file's bytes lie in the reply area that the next request reuses, so the file goes once the
  // package is loaded.
  s->device.RemoveFile(avatar_local::kRamdiskFile);
  s->context_in_use[free_context] = 1;
  s->context_name[free_context] = e.picture_name;
  e.texture = avatar_local::FindTexture(e.picture_name, e.picture_name);
}

}  // namespace KZTANGLER

KZTANGLER::AVATAR_SERVICE& Tangler_GetAvatarService() {
  static KZTANGLER::AVATAR_SERVICE service;
  return service;
}

// Asking for the service builds it, so the constructor runs at registration and Init later, from
// the hook.
void Tangler_RegisterAvatarServiceInit() {
  KZLIBRARY::RegisterInitFunction(&Tangler_GetAvatarService().init_function, 0);
}
