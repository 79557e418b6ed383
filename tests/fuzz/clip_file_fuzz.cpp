// Clip files read back from "TMP:" on hostile bytes. The input's first part
// scripts a live recording (frames of a state channel and a keyframe
// channel, so the ring fills and drops, and a few director events); its
// clip is made as the store writes one, a whole document (the history's
// saved form and the live document) or a span stream, and the rest of the
// input damages it. The restore must refuse the clip leaving the live
// document and the history as they were, or accept one that every seek,
// step and apply of the live stream and every history walk then reads
// inside its blocks (the sanitizers see a byte outside).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"

namespace {

constexpr uint32_t kDocument = 48 * 1024;
uint32_t g_sum = 0;
uint8_t* g_span = nullptr;

void Touch(const void* p, uint32_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  for (uint32_t i = 0; i < n; ++i) g_sum += b[i];
}

REPLAY_CHANNEL g_state{0x7453};
REPLAY_CHANNEL g_keys{0x6B61};

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  g_state.apply.state = [](REPLAY_STREAM*, const void* p, uint32_t n, float) { Touch(p, n); };
  g_keys.apply.pair = [](REPLAY_STREAM*, const void* a, uint32_t na, const void* b, uint32_t nb, float) {
    Touch(a, na);
    Touch(b, nb);
  };
  Replay_LinkChannel(&g_state, 0);
  Replay_LinkChannel(&g_keys, 0);
  Replay_SetHistoryServices(nullptr);
  Replay_ClearRecorder();
  Replay_ClearCaptureHolds();
  Replay_CreateRecorder(static_cast<int32_t>(kDocument), Main_GetMainHeap());
  g_span = static_cast<uint8_t*>(Window_AllocPages(kDocument, 1));
}

void WalkLive() {
  REPLAY_STREAM* s = Replay_GetLiveStream();
  Replay_Seek(s, 0.05f);
  Replay_ApplyPosition(s);
  for (float d : {0.1f, -0.05f, 0.5f, -2.0f}) {
    Replay_Step(s, d);
    Replay_ApplyPosition(s);
  }
  Replay_GetFrameTime(s, 7);
  for (int32_t id = 0; id <= DIRECTOR_EVENT_HISTORY_EVENTS_MAX; id += 11) Replay_FindEvent(id);
  for (DIRECTOR_EVENT* e = Replay_GetNewestEvent(); e; e = Replay_GetOlderEvent(e)) Touch(&e->id, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  if (!Replay_GetLiveDocument() || !g_span || size < 3 || size > 4096) return 0;
  Replay_ResetHistory();
  Replay_ResetRecording();
  Replay_StartRecording();
  size_t at = 0;
  const bool whole = data[at++] & 1;
  const uint32_t frames = 8 + data[at++] % 250;
  uint8_t payload[96] = {};
  for (uint32_t n = 0; n < frames; ++n) {
    const uint8_t op = data[(at + n) % size];
    Replay_AdvanceHistoryClocks(1, 1.0f / 60.0f);
    if (op % 29 == 0) {
      DIRECTOR_EVENT e{};
      e.id = op % (DIRECTOR_EVENT_HISTORY_EVENTS_MAX + 1);
      Replay_AppendDirectorEvent(&e);
    }
    Replay_BeginRecordedFrame(n + 1, 1.0f / 60.0f);
    std::memset(payload, op, sizeof payload);
    Replay_RecordState(&g_state, payload, op % 40);
    void* key = Replay_ReserveKeyframe(&g_keys, 4 + op % 64);
    if (key) std::memcpy(key, payload, 4 + op % 64);
    Replay_EndRecordedFrame();
  }
  at += frames % size;
  // The clip as the store writes it.
  std::vector<uint8_t> clip;
  uint8_t* bytes = nullptr;
  if (whole) {
    const uint32_t history = Replay_GetClipHistorySize();
    clip.resize(Replay_GetClipFileSize());
    Replay_MakeHistoryRelative();
    std::memcpy(clip.data(), Replay_GetHistoryBlock(), history);
    Replay_MakeHistoryAbsolute();
    std::memcpy(clip.data() + history, Replay_GetLiveDocument(), Replay_GetLiveDocumentSize());
    bytes = clip.data();
  } else {
    const float window = Replay_GetWindowLength(Replay_GetLiveStream());
    const float start = window * 0.25f, end = window * 0.75f;
    const uint32_t n = Replay_MeasureSpan(Replay_GetLiveStream(), 0, start, end, nullptr);
    if (!n || n > kDocument) return 0;
    REPLAY_STREAM* span = Replay_InitStream(g_span, n);
    if (!span || !Replay_ExtractSpan(span, Replay_GetLiveStream(), start, end, 0, nullptr)) return 0;
    clip.assign(g_span, g_span + n);
    bytes = g_span;
  }
  const uint32_t count = static_cast<uint32_t>(clip.size());
  // The damage: (offset, xor) pairs over the clip; a span clip lies where
  // the store reads it.
  for (; at + 3 < size; at += 4) {
    const uint32_t offset = (uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16) % count;
    bytes[offset] ^= data[at + 3];
  }
  // Live moves on after the store, so a refused restore is seen to keep it.
  Replay_BeginRecordedFrame(frames + 1, 1.0f / 60.0f);
  Replay_RecordState(&g_state, payload, 8);
  Replay_EndRecordedFrame();
  const uint8_t* live = reinterpret_cast<const uint8_t*>(Replay_GetLiveDocument());
  const std::vector<uint8_t> before(live, live + Replay_GetLiveDocumentSize());
  const uint8_t* history = static_cast<const uint8_t*>(Replay_GetHistoryBlock());
  const std::vector<uint8_t> history_before(history, history + Replay_GetHistoryBlockSize());
  if (!Replay_RestoreClipBytes(bytes, count)) {
    if (std::memcmp(before.data(), live, before.size()) != 0) std::abort();
    if (std::memcmp(history_before.data(), history, history_before.size()) != 0) std::abort();
    return 0;
  }
  WalkLive();
  return 0;
}
