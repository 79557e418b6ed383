// Speech-animation tracks from damaged data. Input: the track's raw-data
// item as a package stores it (its size word, the reference to its bytes,
// then the phoneme sequence). The package is loaded with the raw-data
// handler; the track is queued on a talking head, which then plays it in
// steps of the input's own choosing (the sanitizers watch every read of
// the sequence). A track that is no sound sequence must not be queued; the
// mouth channels stay finite; a reset empties the queue; the unload gives
// every block back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/system/response_resources.h"
#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/memory/heap.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "engine/time/timer.h"
#include "presentation/arena/models/talking_head.h"
#include "tools/package/package_writer.h"
#include "tests/fuzz/fuzz_package_world.h"

namespace talking_head_track_fuzz {

constexpr uint32_t kHeapBytes = 4u << 20;
constexpr uint32_t kTag = "talking_head_track_fuzz"_kzhash;
constexpr uint32_t kTrack = "SPEECH_TRACK"_kzhash;
constexpr uint32_t kContext = "speechfuzz"_kzhash;
constexpr uint32_t kMaxTrack = 16u * 1024u;

struct WORLD : FUZZ_PACKAGE_WORLD<kTag, 4> {
  void* file_pages = Window_AllocPages(kMaxTrack + 4096, 1);
  std::vector<uint8_t> work = std::vector<uint8_t>(64 * 1024);

  WORLD()
      : FUZZ_PACKAGE_WORLD("speechfuzz:"_kzhash, kHeapBytes,
                           {KZRESOURCE_KIND_HEADER, KZRESOURCE_DATA_KIND, 0x4D650E58u, KZRESOURCE_KIND_TEMPORARY}) {
    Util_GetResourceRegistry().Init();
    Util_RegisterResourceHandler(Audio_GetRawDataHandler());
  }
};

WORLD& World() {
  static WORLD* w = new WORLD;
  return *w;
}

void ExpectSound(const ARENA_TALKING_HEAD& head) {
  for (uint32_t c = 0; c < ARENA_TALKING_HEAD_CHANNELS; ++c)
    if (!std::isfinite(head.smoothed[c])) abort();
}

}  // namespace talking_head_track_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  using namespace talking_head_track_fuzz;
  if (size > kMaxTrack) return 0;
  WORLD& w = World();
  std::vector<uint8_t> stored(input, input + size);
  while (stored.size() % 16 || stored.size() < 16) stored.push_back(0);
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  b.data = stored;
  d.blocks = {b};
  PACKAGE_WRITER_ITEM item;
  item.name_hash = kTrack;
  item.type_hash = ARENA_SPEECH_TRACK_TYPE;
  item.offsets = {0};
  d.items = {item};
  std::vector<uint8_t> file;
  if (!PackageWriter_Build(d, &file) || file.size() > kMaxTrack + 4096) return 0;
  std::memcpy(w.file_pages, file.data(), file.size());
  w.device.RemoveFile("track.iff"_kzhash);
  if (!w.device.AddFile("track.iff"_kzhash, w.file_pages, static_cast<uint32_t>(file.size()))) abort();

  KZSTATICCONTEXT context;
  const uint32_t heap_before = w.heap.GetAllocatedCount();
  Util_LoadContext(&context, kContext, u"speechfuzz:track.iff", 0, &w.allocators, nullptr, w.work.data(),
                   static_cast<uint32_t>(w.work.size()), 0, kTag, __LINE__);
  ARENA_TALKING_HEAD head{};
  Arena_InitTalkingHead(&head);
  // A refused package leaves no track to find, and nothing queued.
  if (!Arena_QueueTalkingHeadTrack(&head, kTrack) && head.player.queued) abort();
  // A queued sequence is one whose entries all lie inside the item.
  if (head.player.queued) {
    const GFX_PHONEME_SEQUENCE* s = head.player.queue[0];
    const auto* at = reinterpret_cast<const uint8_t*>(s);
    RESOURCE_ITEM* found = Util_FindItemInTable(context.header, kTrack, ARENA_SPEECH_TRACK_TYPE);
    uint32_t chunk = 0;
    const auto* data = static_cast<const uint8_t*>(
        Util_FindResourceChunk(found, context.header, KZRESOURCE_DATA_KIND, &chunk));
    if (!data || at < data || at + sizeof *s + uint64_t{s->count} * sizeof(GFX_PHONEME) > data + chunk) abort();
  }
  // Play it in steps from the input's last bytes (timer ticks of up to a
  // few seconds each).
  for (size_t k = 0; k < 8; ++k) {
    const uint64_t step = size > k ? uint64_t{input[size - 1 - k]} * Util_TimerFrequency / 64 : 0;
    Gfx_LipSyncExtAdvance(&head.player, step);
    ExpectSound(head);
  }
  Arena_ResetTalkingHead(&head);
  if (head.player.queued != 0) abort();
  context.Unload();
  if (w.heap.GetAllocatedCount() != heap_before) abort();
  return 0;
}
