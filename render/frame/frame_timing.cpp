/*
 * Stores begin and end ticks of named stages in a ring of slots keyed by frame number, and
 * separately rebuilds a timeline graph from the previous frame's stamps. A mark finds the slot of
 * its frame, or recycles the oldest one, under the record's lock; readers copy an entry out under
 * the same lock. The graph does not use these slots: it reads the module data's stamps and a copy
 * of the GPU thread's published timing. The graph and its hook list are not covered by the
 * record's lock.
 */
#include "render/frame/frame_timing.h"

#include "engine/time/timer.h"
#include "render/command/module_data.h"
#include "render/frame/gpu_thread.h"

namespace frame_timing_local {

GFX_FRAME_TIMING timing;
int32_t ready = 0;
UTIL_TIMELINE timeline;
GFX_TIMING_OVERLAY_HOOK hooks[GFX_TIMING_OVERLAY_HOOKS] = {};
uint32_t hook_count = 0;

// Null counts as length 0, so stages that have no name yet can be measured too.
uint32_t Length(const char16_t* s) {
  uint32_t n = 0;
  while (s && s[n]) ++n;
  return n;
}

// Allows 8 units per character of the longest name: the initial names reach 9 characters
// ("CpuUpdate"), which gives 72. Once the record is in use the caller holds its lock.
void Widen() {
  uint32_t widest = 0;
  for (const char16_t* name : timing.names) {
    uint32_t n = Length(name);
    if (n > widest) widest = n;
  }
  timing.name_width = static_cast<float>(widest) * 8.0f;
}

// The caller holds the record's lock. The search starts at the current slot, where marks for the
// newest frame hit at once. A recycled slot loses its old entries but keeps its ring link, which
// is read before the slot is overwritten.
GFX_TIMING_SLOT* SlotFor(uint32_t frame) {
  GFX_TIMING_SLOT* s = timing.current;
  for (uint32_t i = 0; i < GFX_TIMING_SLOTS; ++i, s = s->next)
    if (s->frame == frame) return s;
  // The slot after the current one is the oldest: it takes the frame.
  GFX_TIMING_SLOT* next = timing.current->next;
  *next = GFX_TIMING_SLOT{{}, frame, next->next};
  timing.current = next;
  return next;
}

}  // namespace frame_timing_local

void Gfx_InitFrameTiming() {
  namespace L = frame_timing_local;
  if (L::ready) return;
  L::ready = 1;
  L::timing.lock.Init();
  for (uint32_t i = 0; i < GFX_TIMING_SLOTS; ++i) {
    // Gives the slots eight different numbers, 0x23111 to 0x23118, so a lookup for frame 1 does
    // not match a slot that was never used.
    L::timing.slots[i].frame = 0x23111 + i;
    L::timing.slots[i].next = &L::timing.slots[(i + 1) % GFX_TIMING_SLOTS];
  }
  L::timing.current = &L::timing.slots[0];
  static const char16_t* const kNames[] = {u"CpuUpdate", u"CpuWait", u"CpuRender", u"D3DPush", u"D3DPrsnt", u"D3DWait"};
  for (uint32_t i = 0; i < 6; ++i) L::timing.names[i] = kNames[i];
  L::timing.overlay = 0;
  L::timing.layout[0] = 16.0f;
  L::timing.layout[1] = 8.0f;
  L::Widen();
}

void KZGFXPIPELINE_INIT::Init() { Gfx_InitFrameTiming(); }
KZGFXPIPELINE_INIT& Gfx_GetPipelineInit() {
  static KZGFXPIPELINE_INIT hook;
  return hook;
}
void Gfx_RegisterPipelineInit() { KZLIBRARY::RegisterInitFunction(&Gfx_GetPipelineInit(), 0); }

GFX_FRAME_TIMING* Gfx_GetFrameTiming() {
  Gfx_InitFrameTiming();
  return &frame_timing_local::timing;
}

// Begin at 100, end at 150, begin at 170 and end at 200 leave start 100, end 200 and paused 20, so
// 80 ticks of work. A second begin without an end between changes nothing, an end before the first
// begin is ignored, and a repeated end moves the end later.
void Gfx_MarkTimingStage(uint32_t stage, uint32_t frame, int32_t begin) {
  namespace L = frame_timing_local;
  if (stage >= GFX_TIMING_STAGES) return;
  Gfx_InitFrameTiming();
  // Read before the lock is taken, so time spent waiting for the lock does not move the mark.
  uint64_t now = Util_ReadTimer();
  UTIL_SCOPED_LOCK hold(L::timing.lock);
  GFX_TIMING_ENTRY& e = L::SlotFor(frame)->stages[stage];
  if (begin) {
    if (!(e.flags & 1)) {
      e.start = now;
      e.flags |= 1;
    } else if (e.flags & 2) {
      e.paused += now - e.last_end;  // the stage resumes
      e.flags &= ~2u;
    }
  } else if (e.flags & 1) {
    e.flags |= 2;
    e.end = e.last_end = now;
  }
}

void Gfx_BeginTimingStage(uint32_t stage, uint32_t frame) { Gfx_MarkTimingStage(stage, frame, 1); }
void Gfx_EndTimingStage(uint32_t stage, uint32_t frame) { Gfx_MarkTimingStage(stage, frame, 0); }

// Keeps the pointer and not a copy: the string has to live as long as the record uses it.
void Gfx_SetTimingStageName(uint32_t stage, const char16_t* name) {
  if (stage >= GFX_TIMING_STAGES) return;
  Gfx_InitFrameTiming();
  UTIL_SCOPED_LOCK hold(frame_timing_local::timing.lock);
  frame_timing_local::timing.names[stage] = name;
  frame_timing_local::Widen();
}

int32_t Gfx_IsTimingOverlayOn() { return Gfx_GetFrameTiming()->overlay; }

// Unlike a mark, a query does not recycle a slot. A stage that was not marked in a frame that is
// held still returns 1, with flags 0 in the copy.
int Gfx_GetTimingEntry(uint32_t stage, uint32_t frame, GFX_TIMING_ENTRY* out) {
  namespace L = frame_timing_local;
  if (stage >= GFX_TIMING_STAGES || !out) return 0;
  Gfx_InitFrameTiming();
  UTIL_SCOPED_LOCK hold(L::timing.lock);
  for (const GFX_TIMING_SLOT& s : L::timing.slots) {
    if (s.frame != frame) continue;
    *out = s.stages[stage];
    return 1;
  }
  return 0;
}

UTIL_TIMELINE* Gfx_GetTimeline() { return &frame_timing_local::timeline; }

void Gfx_FeedTimeline(uint64_t now) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  UTIL_TIMELINE* graph = &frame_timing_local::timeline;
  const uint64_t* t = m->stamps;  // the previous frame's measurements
  const uint64_t frame_start = t[0], wait = t[1], begin_hooks = t[2], begin_total = t[3], end_start = t[4],
                 end_hooks = t[5], hand_over = t[6], stall = t[7];
  Util_TimelineReset(graph);
  UTIL_TIMELINE_ROW* cpu = Util_TimelineAddRow(graph, "Cpu", 0, 0xFFFF0000u);
  uint64_t at = 0;
  // Turns lengths into running end ticks: lengths 10 and 5 reach the row as 10 and 15.
  auto segment = [&](uint64_t length, uint32_t next_colour) {
    at += length;
    Util_TimelineAddSegment(cpu, at, next_colour);
  };
  // The stamps are unsigned, so every difference is tested first and becomes 0 where it would
  // wrap. A begin of 50 with a wait of 30 and hooks of 5 leaves an overhead of 15.
  const uint64_t begin_overhead = begin_total > wait + begin_hooks ? begin_total - wait - begin_hooks : 0;
  const uint64_t end_overhead = hand_over > end_hooks ? hand_over - end_hooks : 0;
  const uint64_t recording = end_start > frame_start + begin_total ? end_start - frame_start - begin_total : 0;
  const uint64_t update = frame_start > m->previous_end_stamp && m->previous_end_stamp ? frame_start - m->previous_end_stamp : 0;
  segment(begin_overhead + end_overhead, 0xFF800000u);
  segment(stall, 0xFF004000u);
  segment(begin_hooks, 0xFF008000u);
  // The sum of the pieces placed so far, overhead, stall and begin hooks; the wait is placed at
  // the row's end and is not part of it.
  const uint64_t recording_start = at;
  segment(recording, 0xFF00FF00u);
  segment(end_hooks, 0xFF404000u);
  segment(update, 0x80000080u);
  segment(wait, 0xFFFF0000u);
  Util_TimelineCloseRow(cpu, now > frame_start && frame_start ? now - frame_start : at);
  GFX_GPU_THREAD* record = m->gpu_thread;
  if (record) {
    GFX_GPU_TIMING g;
    {
      // The GPU thread moves published_timing under this lock, so the whole record is copied while
      // it is held and the row is built from the copy.
      UTIL_SCOPED_LOCK hold(record->queue_lock);
      g = *record->published_timing;
    }
    UTIL_TIMELINE_ROW* gpu = Util_TimelineAddRow(graph, "PusherThread", g.start, 0xFF800000u);
    uint64_t gpu_at = 0;
    const uint64_t parts[4] = {g.replay, g.present, g.wait, g.pump};
    const uint32_t colours[4] = {0xFF800080u, 0x800000FFu, 0x80000080u, 0xFFFF0000u};
    for (int i = 0; i < 4; ++i) {
      gpu_at += parts[i];
      Util_TimelineAddSegment(gpu, gpu_at, colours[i]);
    }
    Util_TimelineCloseRow(gpu, g.end > g.start ? g.end - g.start : gpu_at);
  }
  namespace L = frame_timing_local;
  for (uint32_t i = 0; i < L::hook_count; ++i) L::hooks[i](graph, recording_start);
}

int Gfx_AddTimingOverlayHook(GFX_TIMING_OVERLAY_HOOK hook) {
  namespace L = frame_timing_local;
  if (!hook || L::hook_count == GFX_TIMING_OVERLAY_HOOKS) return 0;
  for (uint32_t i = 0; i < L::hook_count; ++i)
    if (L::hooks[i] == hook) return 0;
  L::hooks[L::hook_count++] = hook;
  return 1;
}

int Gfx_RemoveTimingOverlayHook(GFX_TIMING_OVERLAY_HOOK hook) {
  namespace L = frame_timing_local;
  for (uint32_t i = 0; i < L::hook_count; ++i) {
    if (L::hooks[i] != hook) continue;
    // Closes the gap so the first hook_count entries stay valid and the remaining hooks keep their
    // order.
    for (uint32_t k = i + 1; k < L::hook_count; ++k) L::hooks[k - 1] = L::hooks[k];
    L::hooks[--L::hook_count] = nullptr;
    return 1;
  }
  return 0;
}
