// Reel saves ("HCR") read back on hostile bytes. A session over a heap of
// its own cuts two clips out of a recorded replay, places events and saves
// the reel once; each input then damages a copy of that file: records of a
// 32-bit offset (taken modulo the file's size) and a byte to xor there,
// then a last byte whose low bit asks for the CRC to be made right again
// (so the damage reaches the checks behind it). The load must refuse the
// file leaving the session as it was, or accept one that every playhead
// move and seek then reads inside its blocks (the sanitizers see a byte
// outside). The file's front then goes through the same-game test as a
// candidate of another save, and the session's working replay, saved as a
// "REP" file holds it and damaged by the same records, is offered to the
// reel maker as a clip source (its document checked, then its front).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/memory/heap.h"
#include "engine/memory/heaps.h"
#include "engine/memory/window.h"
#include "presentation/replay/reel_clips.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"

namespace {

constexpr uint32_t kRegion = 20u << 20;
uint32_t g_sum = 0;
KZHEAP2* g_heap = nullptr;
std::vector<uint8_t> g_file;
std::vector<uint8_t> g_replay;
REPLAY_CHANNEL g_state{0x7354};
REPLAY_CHANNEL g_excluded{0x6942};

void Touch(const void* p, uint32_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  for (uint32_t i = 0; i < n; ++i) g_sum += b[i];
}

int32_t Clip(uint32_t first, int32_t frames) {
  ReelMakerSession& s = Replay_GetReelMaker();
  REPLAY_DOCUMENT* d = Replay_BuildDocument(s.reel_buffer, REEL_WORKING_AREA);
  if (!d) return 0;
  REPLAY_STREAM* st = d->stream.get();
  for (int32_t i = 0; i < frames; ++i) {
    const uint32_t n = first + static_cast<uint32_t>(i);
    Replay_BeginFrame(st, n, 1.0f / 60.0f);
    Replay_WriteStateRecord(st, &g_state, &n, 4);
    Replay_WriteStateRecord(st, &g_excluded, &n, 4);
    Replay_EndFrame(st);
  }
  Replay_TakeDocumentFront(d);
  const int32_t size = Replay_CutClip(s.clip_write, 0.0f, Replay_GetWindowLength(st));
  if (size > 0) Replay_AppendClip(size);
  return size > 0;
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  g_state.apply.state = [](REPLAY_STREAM*, const void* p, uint32_t n, float) { Touch(p, n); };
  Replay_LinkChannel(&g_state, 0);
  Replay_LinkChannel(&g_excluded, 0);
  void* region = Window_AllocPages(kRegion, 1);
  g_heap = new KZHEAP2();
  g_heap->Init(0, nullptr, 0, nullptr);
  g_heap->AddRegion(region, kRegion, 1, __LINE__);
  REEL_MAKER_SERVICES v;
  v.GameMode_GetReelHeap = []() -> KZHEAPINTERFACE* { return g_heap; };
  v.Replay_IsExportHeapReady = [] { return 1; };
  v.Ui_Confirm = [](uint32_t) { return 1; };
  Replay_SetReelMakerServices(&v);
  Replay_ResetReelMaker();
  if (!Replay_AllocReelBuffers()) return;
  ReelMakerSession& s = Replay_GetReelMaker();
  s.document_front = static_cast<uint8_t*>(g_heap->Alloc(Replay_GetReplayDocumentFrontSize(), 4, 3, 1, __LINE__));
  Replay_SetReelMakerState(REEL_STATE_EDITING);
  if (!Clip(0, 90) || !Clip(500, 60)) return;
  // The working replay's saved form, with room behind it for a whole front.
  if (REPLAY_DOCUMENT* d = Replay_GetWorkingDocument(); d && Replay_UnfixReplayDocument(d, 0)) {
    g_replay.assign(d->total_size + Replay_GetReplayDocumentFrontSize(), 0);
    std::memcpy(g_replay.data(), d, d->total_size);
    Replay_FixReplayDocument(d, REEL_WORKING_AREA);
  }
  VelkoMenu_ReelInsertKeyFloat(&s.timeline, REEL_KIND_SPEED, 0.5f, 0.5f);
  VelkoMenu_ReelInsertKeyFloat(&s.timeline, REEL_KIND_PAUSE, 1.0f, 0.5f);
  for (int32_t i = 0; i < s.save.event_count; ++i)
    if (s.save.events[i].type == REEL_KIND_SPEED) s.save.events[i].slot_b = {1, {}}, s.save.events[i].slot_b.f = 1.0f;
  if (!Replay_PrepareReelSave()) return;
  uint8_t* image = Replay_BuildReelSaveImage(0);
  Replay_SealReelSave(image, Replay_GetReelSaveSize());
  g_file.assign(image, image + Replay_GetReelSaveSize());
  Replay_RestoreAfterSave();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  if (g_file.empty()) return 0;
  std::vector<uint8_t> file = g_file;
  std::vector<uint8_t> replay = g_replay;
  size_t i = 0;
  for (; i + 5 <= size && i < 5 * 64; i += 5) {
    uint32_t at;
    std::memcpy(&at, data + i, 4);
    file[at % file.size()] ^= data[i + 4];
    if (!replay.empty()) replay[at % replay.size()] ^= data[i + 4];
  }
  if (i < size && (data[i] & 1)) Replay_SealReelSave(file.data(), static_cast<uint32_t>(file.size()));
  ReelMakerSession& s = Replay_GetReelMaker();
  std::memcpy(Replay_BuildReelSaveImage(1), file.data(), file.size());
  if (Replay_RestoreReelFromSave()) {
    s.playing = 1;
    for (int32_t f = 0; f < 400 && s.playing; ++f) Replay_AdvancePlayhead(1.0f / 24.0f);
    Replay_SetPlayhead(s.reel_length * 0.5f);
    Replay_AdvancePlayhead(-1.0f);
    for (int32_t k = 0; k < s.clip_count; ++k) Touch(s.save.clips[k].stream.get(), REPLAY_STREAM_HEADER_SIZE);
  }
  // The damaged file's front offered as a clip source: fixed the checked
  // way or refused, its snapshot read inside its block.
  std::memcpy(s.candidate_front, file.data(), Replay_GetReplayDocumentFrontSize());
  g_sum += static_cast<uint32_t>(Replay_IsSameGame());
  if (!replay.empty() && Replay_GetReelMakerState() == REEL_STATE_EDITING)
    g_sum += static_cast<uint32_t>(Replay_AcceptLoadedReplay(replay.data(), static_cast<uint32_t>(replay.size())));
  return 0;
}
