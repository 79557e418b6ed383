// Saved replay documents on hostile bytes. The input's first bytes script
// a short recording into a document of a match (settings, roster snapshot,
// stream), which is turned into its saved form; the rest damages that form
// as (offset, xor) quadruples. The fix must refuse the damaged document
// byte for byte untouched, or accept one whose blocks lie inside it and
// whose stream every seek, step and apply walks inside the block; an
// accepted document must save and load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_stream.h"

namespace {

constexpr uint32_t kDocument = 48 * 1024;
uint8_t* g_block = nullptr;
uint32_t g_sum = 0;

void OnState(REPLAY_STREAM*, const void* p, uint32_t n, float) {
  for (uint32_t i = 0; i < n; ++i) g_sum += static_cast<const uint8_t*>(p)[i];
}
REPLAY_CHANNEL g_channel{Replay_ChannelId('F', 'z')};

void Setup() {
  if (g_block) return;
  g_block = static_cast<uint8_t*>(Window_AllocPages(kDocument, 1));
  g_channel.apply.state = OnState;
  Replay_LinkChannel(&g_channel, 0);
}

bool Inside(const REPLAY_DOCUMENT* d, const void* p) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(d);
  return !p || (static_cast<const uint8_t*>(p) >= b && static_cast<const uint8_t*>(p) < b + d->total_size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  if (!g_block || size < 2 || size > 4096) return 0;
  const uint32_t doc_size = kDocument - (data[0] % 16) * 1024;
  REPLAY_DOCUMENT* d = Replay_BuildDocument(g_block, doc_size);
  if (!d) return 0;
  REPLAY_STREAM* s = d->stream.get();
  const uint32_t frames = data[1];
  for (uint32_t n = 0; n < frames; ++n) {
    if (!Replay_BeginFrame(s, n, 1.0f / 60)) continue;
    uint32_t v[8];
    for (uint32_t& w : v) w = n * 2654435761u;
    Replay_WriteStateRecord(s, &g_channel, v, 4 + (data[1] & 7) * 4);
    Replay_EndFrame(s);
  }
  if (!Replay_UnfixReplayDocument(d, 1)) std::abort();
  size_t at = 2;
  for (; at + 3 < size; at += 4) {
    const uint32_t offset = (uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16) % doc_size;
    g_block[offset] ^= data[at + 3];
  }
  const uint32_t loaded = doc_size - (size & 1 ? 0 : data[0] % 8);
  std::vector<uint8_t> saved(g_block, g_block + doc_size);
  // The front alone, as a viewing is handed it: taken and let go again, the
  // bytes are as loaded; refused, they were never touched.
  const int32_t front = Replay_FixReplayDocumentFront(d, loaded);
  if (front && !Replay_UnfixReplayDocumentFront(d, 0)) std::abort();
  if (std::memcmp(saved.data(), g_block, doc_size) != 0) std::abort();
  if (!Replay_FixReplayDocument(d, loaded)) {
    if (std::memcmp(saved.data(), g_block, doc_size) != 0) std::abort();
    return 0;
  }
  if (!Inside(d, d->settings.get()) || !Inside(d, d->roster.get()) || !Inside(d, d->stream.get())) std::abort();
  s = d->stream.get();
  for (float t : {0.0f, 0.3f, 10.0f}) {
    Replay_Seek(s, t);
    Replay_ApplyPosition(s);
    Replay_Step(s, -0.1f);
    Replay_ApplyPosition(s);
  }
  if (!Replay_UnfixReplayDocument(d, 0) || !Replay_FixReplayDocument(d, loaded)) std::abort();
  return 0;
}
