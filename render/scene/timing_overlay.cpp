#include "render/scene/timing_overlay.h"

#include <algorithm>

#include "engine/debug/timeline.h"
#include "engine/diag/debug_text.h"
#include "engine/time/timer.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/frame/frame_timing.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/view/view.h"

namespace timing_overlay_local {

GFX_MATERIAL_DESC Blended() {
  GFX_MATERIAL_DESC d{};
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1;
  d.colour0 = 0xffffffffu;
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = 5;
  d.destination_blend = 6;
  return d;
}

void DrawBoxes(const float (*boxes)[4], const uint32_t* colours, uint32_t count) {
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w || !boxes || !colours || count == 0) return;
  const GFX_MATERIAL_DESC d = Blended();
  GFX_SCENE_NODE* node = Gfx_SelectDefaultShader(&d, 1);
  if (!node) return;
  Gfx_SetScreenConstants(w, Gfx_GetBackBuffer()->width, Gfx_GetBackBuffer()->height);
  auto* v = reinterpret_cast<GFX_PLAIN_VERTEX*>(Gfx_BeginPrimitives(7, Gfx_GetPlainVertexLayout(), node, nullptr));
  if (!v) return;
  for (uint32_t i = 0; i < count; ++i)
    Gfx_WritePlainBox(v + 4 * i, boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3], colours[i]);
  Gfx_EndPrimitives(4 * count);
}
constexpr UTIL_TIMELINE_DRAW_SERVICES kTimelineServices{&DrawBoxes};

}  // namespace timing_overlay_local

const UTIL_TIMELINE_DRAW_SERVICES* Gfx_GetTimelineDrawServices() { return &timing_overlay_local::kTimelineServices; }

int32_t Gfx_DrawTimingOverlay(GFX_FRAME_TIMING* t, uint32_t frames) {
  using namespace timing_overlay_local;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!t || !w) return 0;
  frames = std::min<uint32_t>(frames, GFX_TIMING_SLOTS);
  UTIL_SCOPED_LOCK scoped(t->lock);
  const GFX_TIMING_SLOT* current = t->current;
  uint64_t earliest = ~uint64_t{0};
  for (const GFX_TIMING_ENTRY& e : current->stages)
    if (e.flags & 1) earliest = std::min(earliest, e.start);
  if (earliest == ~uint64_t{0}) return 0;
  GFX_VIEW saved = w->view;
  const uint32_t had_view = w->view_set;
  GFX_VIEW screen;
  Gfx_InitScreenView(&screen, Gfx_GetBackBuffer());
  Gfx_SetView(&screen);
  Gfx_SetScreenConstants(w, screen.viewport_box.second[0], screen.viewport_box.second[1]);
  const GFX_MATERIAL_DESC d = Blended();  // the name boxes are half transparent
  GFX_SCENE_NODE* node = Gfx_SelectDefaultShader(&d, 1);
  const float row = t->layout[0], left = t->layout[1], names = t->name_width;
  const float ticks = Util_TimerFrequency ? static_cast<float>(Util_TimerFrequency) / 60.0f : 1.0f;
  // The slots of the drawn frames: the current one and those before it.
  const GFX_TIMING_SLOT* slots[GFX_TIMING_SLOTS] = {};
  for (uint32_t back = 0; back < frames; ++back) {
    const GFX_TIMING_SLOT* s = current;
    for (uint32_t step = 0; step < GFX_TIMING_SLOTS - back; ++step) s = s->next;
    slots[back] = back ? s : current;
  }
  int32_t bars = 0;
  const uint32_t boxes = GFX_TIMING_STAGES * (1 + frames) + 4;
  auto* v = reinterpret_cast<GFX_PLAIN_VERTEX*>(Gfx_BeginPrimitives(7, Gfx_GetPlainVertexLayout(), node, nullptr));
  if (!v) return 0;
  uint32_t n = 0;
  for (uint32_t stage = 0; stage < GFX_TIMING_STAGES; ++stage) {
    const float y0 = left + row * static_cast<float>(stage), y1 = y0 + row - 1.0f;
    Gfx_WritePlainBox(v + 4 * n++, left, y0, left + names, y1, 0x80404040u);
    for (uint32_t f = 0; f < frames; ++f) {
      const GFX_TIMING_ENTRY& e = slots[f]->stages[stage];
      // Frames more than the ring's span before the earliest start are
      // stale slots.
      if (!(e.flags & 1) || !(e.flags & 2) || e.start + static_cast<uint64_t>(ticks) * 8 < earliest) continue;
      const float x0 = left + names + (static_cast<float>(static_cast<int64_t>(e.start - earliest)) / ticks) *
                                          GFX_OVERLAY_FRAME_WIDTH;
      const float x1 = std::max(x0 + 1.0f, left + names + (static_cast<float>(static_cast<int64_t>(e.end - earliest)) /
                                                          ticks) * GFX_OVERLAY_FRAME_WIDTH);
      Gfx_WritePlainBox(v + 4 * n++, x0, y0 + f, x1, y0 + f + 2.0f, GFX_OVERLAY_FRAME_COLOURS[f]);
      ++bars;
    }
  }
  // Tick lines at the frame boundaries.
  const float bottom = left + row * GFX_TIMING_STAGES;
  for (uint32_t k = 0; k < 4 && n < boxes; ++k) {
    const float x = left + names + GFX_OVERLAY_FRAME_WIDTH * static_cast<float>(k);
    Gfx_WritePlainBox(v + 4 * n++, x, left, x + 1.0f, bottom, 0xFF808080u);
  }
  Gfx_EndPrimitives(4 * n);
  for (uint32_t stage = 0; stage < GFX_TIMING_STAGES; ++stage) {
    const char16_t* name = t->names[stage] ? t->names[stage] : u" ";
    Util_DrawDebugTextWide(name, 0, left, left + row * static_cast<float>(stage), 0.0f, 0xFFC0C0C0u, nullptr, nullptr, 0,
                           0);
  }
  if (had_view)
    Gfx_SetView(&saved);
  else
    w->view_set = 0;
  return bars;
}

void Gfx_DrawFrameTiming() {
  if (Gfx_IsTimingOverlayOn()) Gfx_DrawTimingOverlay(Gfx_GetFrameTiming(), GFX_TIMING_SLOTS);
}
