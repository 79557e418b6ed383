/*
 * Collects load requests in a fixed array and posts them together. The queue calls check and
 * append, and submit copies the requests out, empties the batch and passes each one to the loading
 * service. The single static batch has no lock, so the calls must stay on one thread.
 */
#include "frontend/create_player/player_load_batch.h"

#include "engine/file/file_device.h"
#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"

namespace player_load_batch_local {

struct ENTRY {
  uint32_t name_hash;
  // Only the pointer is stored, here and in the copy made on submit; the characters are not
  // duplicated.
  const char16_t* path;
  KZRESOURCECONTEXT* context;
  LOADING_THREAD_CALLBACK callback;
  uintptr_t user;
};

struct BATCH {
  ENTRY entries[PLAYERCREATE_LOAD_BATCH_ENTRIES];
  int32_t count = 0;
};
BATCH g_batch;

constexpr uint32_t kTag = "player_load_batch"_kzhash;

}  // namespace player_load_batch_local

using namespace player_load_batch_local;

int32_t PlayerCreate_QueueStaticLoad(uint32_t name_hash, const char16_t* path, KZRESOURCECONTEXT* context,
                                     LOADING_THREAD_CALLBACK callback, uintptr_t user) {
  if (!path || !context || g_batch.count >= PLAYERCREATE_LOAD_BATCH_ENTRIES) return 0;
  KZFILEINFO info{};
  // Only the call's success matters, as proof that the file exists; the details it fills in are
  // not used.
  if (!File_GetFileSystem().GetFileInfo(&info, path)) return 0;
  g_batch.entries[g_batch.count++] = {name_hash, path, context, callback, user};
  return 1;
}

int32_t PlayerCreate_QueuePackageLoad(uint32_t name_hash, const char16_t* path, KZRESOURCECONTEXT* context,
                                      KZRESOURCECONTEXT* parent, LOADING_THREAD_CALLBACK a, uintptr_t b,
                                      int32_t asynchronous) {
  // Every static player context loads at the top level.
  if (asynchronous || parent) return 0;
  return PlayerCreate_QueueStaticLoad(name_hash, path, context, a, b);
}

void PlayerCreate_ResetLoadBatch() { g_batch.count = 0; }

void PlayerCreate_SubmitLoadBatch() {
  // Taken first: a refused request's callback may queue again.
  const int32_t count = g_batch.count;
  ENTRY entries[PLAYERCREATE_LOAD_BATCH_ENTRIES];
  for (int32_t i = 0; i < count; ++i) entries[i] = g_batch.entries[i];
  // Emptied before the first callback can run, so requests queued from one are kept for the next
  // submit; clearing after the loop would drop them.
  g_batch.count = 0;
  LOADING_THREAD& loading = Loading_GetService();
  for (int32_t i = 0; i < count; ++i) {
    const ENTRY& e = entries[i];
    // The callback is called here, with 0, only when the service refuses the request, so whoever
    // queued it still hears of the failure.
    if (!loading.LoadStaticContext(e.context, e.name_hash, e.path, nullptr, nullptr, nullptr, e.callback, e.user, 0,
                                   kTag, __LINE__) &&
        e.callback)
      e.callback(0, e.user);
  }
}

int32_t PlayerCreate_IsLoadBatchEmpty() { return g_batch.count == 0 ? 1 : 0; }
int32_t PlayerCreate_GetLoadBatchCount() { return g_batch.count; }

const void* PlayerCreate_FindCustomShoeRecord(int32_t) { return nullptr; }
const void* PlayerCreate_GetDefaultCustomShoeRecord() { return nullptr; }
const void* PlayerCreate_FindShoeRecordByKey(int32_t) { return nullptr; }
const char16_t* PlayerCreate_GetShoeDevicePrefix() { return u"shoes:"; }
