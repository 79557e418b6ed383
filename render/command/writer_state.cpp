#include "render/command/writer_state.h"

#include <new>

#include "engine/thread/job_graph.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/device/device_state.h"
#include "render/resource/texture.h"

namespace writer_state_local {

// Records every dirty target slot, then the clip state, which a target
// change on the device would otherwise reset.
void FlushTargets(GFX_COMMAND_WRITER* writer, void*) {
  GFX_RENDER_TARGET_SET* set = writer->target_set;
  for (uint32_t slot = 0; slot < GFX_TARGET_SLOT_COUNT; ++slot) {
    if (!(set->dirty_mask & (1u << slot))) continue;
    const GFX_TARGET_SLOT& s = set->slots[slot];
    // An empty slot 0 binds the back buffer.
    GFX_TEXTURE* texture = s.surface || slot ? s.surface : Gfx_GetBackBuffer();
    uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_BIND_TARGET, 4 * 4 + GFX_CMD_POINTER_BYTES);
    if (!p) return;
    p = Gfx_PutCommandPointer(Gfx_PutCommandWord(p, slot), texture);
    for (uint32_t w : s.parameters) p = Gfx_PutCommandWord(p, w);
    if (texture) texture->flags |= GFX_TEXTURE_WAS_TARGET;
    set->dirty_mask &= ~(1u << slot);
    writer->issued = 1;
  }
  if (!set->clip_set) return;
  uint32_t words[6];
  std::memcpy(words, &set->clip, sizeof(words));
  Gfx_GetViewportRecorder()(writer, words);
}

void QueueTargetFlush(GFX_COMMAND_WRITER* writer) { Gfx_QueueLazyState(writer, &FlushTargets, nullptr, 0); }

}  // namespace writer_state_local

void Gfx_SetWriterTargetSlot(GFX_COMMAND_WRITER* writer, uint32_t slot, GFX_TEXTURE* surface, uint32_t p0,
                             uint32_t p1, uint32_t p2) {
  if (!writer || slot >= GFX_TARGET_SLOT_COUNT) return;
  GFX_RENDER_TARGET_SET* set = writer->target_set;
  GFX_TARGET_SLOT& s = set->slots[slot];
  const bool same = s.surface == surface && s.parameters[0] == p0 && s.parameters[1] == p1 && s.parameters[2] == p2;
  if (same && !set->clip_set) return;
  s = GFX_TARGET_SLOT{surface, {p0, p1, p2}};
  if (surface && writer->owner) surface->last_use = writer->owner->frame_number;
  const bool first = set->dirty_mask == 0;
  set->dirty_mask |= 1u << slot;
  if (first) writer_state_local::QueueTargetFlush(writer);
}

void Gfx_SetWriterTargets(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* colour, GFX_TEXTURE* depth, uint32_t p0,
                          uint32_t p1, uint32_t p2) {
  if (!writer) return;
  Gfx_SetWriterTargetSlot(writer, 0, colour, p0, p1, p2);
  for (uint32_t slot = 1; slot < GFX_TARGET_DEPTH_SLOT; ++slot)
    if (writer->target_set->slots[slot].surface) Gfx_SetWriterTargetSlot(writer, slot, nullptr, 0, 0, 0);
  Gfx_SetWriterTargetSlot(writer, GFX_TARGET_DEPTH_SLOT, depth, p0, p1, p2);
}

void Gfx_ResetWriterTargets(GFX_COMMAND_WRITER* writer) {
  if (!writer) return;
  writer->target_set->clip_set = 0;
  Gfx_SetWriterTargetSlot(writer, 0, Gfx_GetBackBuffer(), 0, 0, 0);
  Gfx_SetWriterTargetSlot(writer, GFX_TARGET_DEPTH_SLOT, Gfx_GetDefaultDepthSurface(), 0, 0, 0);
}

void Gfx_SetClipState(GFX_COMMAND_WRITER* writer, const GFX_DEVICE_VIEWPORT* clip) {
  if (!writer) return;
  GFX_RENDER_TARGET_SET* set = writer->target_set;
  if (!clip) {
    set->clip_set = 0;
    return;
  }
  set->clip = *clip;
  set->clip_set = 1;
  writer_state_local::QueueTargetFlush(writer);
}

void Gfx_SetWriterView(GFX_COMMAND_WRITER* writer, const GFX_VIEW* view) {
  if (!writer) return;
  if (!view) {
    writer->view_set = 0;
    Gfx_QueueLazyState(writer, &Gfx_ApplyViewEntry, nullptr, 0);  // a pending upload is dropped
    return;
  }
  if (view != &writer->view) writer->view = *view;
  if (writer->view.dirty) writer->view.Update();
  writer->view_set = 1;
  Gfx_QueueLazyState(writer, &Gfx_ApplyViewEntry, &writer->view, 0);
  GFX_DEVICE_VIEWPORT clip = writer->view.device_viewport;
  if (writer->view.full_viewport) {
    const GFX_TEXTURE* target = writer->view.target ? writer->view.target : Gfx_GetBackBuffer();
    clip = GFX_DEVICE_VIEWPORT{0, 0, target->width, target->height, 0.0f, 1.0f};
  }
  Gfx_SetClipState(writer, &clip);
}

void Gfx_ForgetWriterState(GFX_COMMAND_WRITER* writer) {
  if (writer) writer->recorded = GFX_RECORDED_STATE{};
}

void Gfx_EndCommandWriter(GFX_COMMAND_WRITER* writer) {
  if (!writer) return;
  Gfx_FlushLazyState(writer, 0);
  Gfx_ForgetWriterState(writer);
}

void Gfx_ResetWriterState(GFX_COMMAND_WRITER* writer) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  writer->frame_stamp = writer->owner ? writer->owner->frame_number : 0;
  for (int i = 0; i < 3; ++i) writer->frame_values[i] = m->frame_values[i];
  writer->pass_mask = -1;
  writer->node_mask = writer->material_mask = writer->part_mask = 0xffffffffu;
  writer->vertex_input_word = 0;
  for (uint32_t& v : writer->vertex_input) v = 0;
  writer->issued = 0;
  writer->lazy_count = 0;
  writer->recorded = GFX_RECORDED_STATE{};
  writer->in_pass_block = 0;
  writer->reserved_start = writer->block_start = nullptr;
  writer->block_type = writer->block_stride = writer->block_value = 0;
  Gfx_ClearWriterState(writer);
  // The first flush records the defaults, before the targets.
  Gfx_QueueLazyState(writer, &Gfx_RecordDefaultRenderStates, nullptr, 0);
  // Bound afresh each frame: the device's state is reset too.
  writer->own_targets = GFX_RENDER_TARGET_SET{};
  writer->target_set = &writer->own_targets;
  Gfx_ResetWriterTargets(writer);
  if (writer->owner && writer->owner->writers != writer) writer->target_set->dirty_mask = 0;
  // The module's screen view, built once a frame, is every writer's first.
  if (m->screen_view_stamp != writer->frame_stamp || !m->screen_view_stamp) {
    Gfx_InitScreenView(&m->screen_view, nullptr);
    m->screen_view_stamp = writer->frame_stamp;
  }
  Gfx_SetWriterView(writer, &m->screen_view);
  Gfx_SetWantedPalette(writer, Gfx_MakePaletteBlock(writer, nullptr));
  // Heads A and B only with the buffer's frame events; head C always.
  const int has[GFX_WRITER_JOB_LISTS] = {writer->owner && writer->owner->job_graph_event,
                                         writer->owner && writer->owner->job_done_event, 1};
  for (uint32_t h = 0; h < GFX_WRITER_JOB_LISTS; ++h) {
    writer->job_lists[h] = nullptr;
    void* head = has[h] ? Gfx_CarveCommandMemory(writer, sizeof(KZJOBGRAPH_JOBLIST), 8) : nullptr;
    if (!head) continue;
    KZJOBGRAPH_JOBLIST* list = new (head) KZJOBGRAPH_JOBLIST;
    Util_JobListInit(list);
    writer->job_lists[h] = list;
  }
}

const void* Gfx_RecordTransform(GFX_COMMAND_WRITER* writer, const GFX_TRANSFORM_RECORD* transform) {
  if (!writer || !transform || !transform->matrix) return nullptr;
  GFX_RECORDED_STATE& r = writer->recorded;
  if (r.transform_valid && r.transform == transform->matrix &&
      std::memcmp(r.transform_values, transform->matrix, sizeof(r.transform_values)) == 0)
    return transform->matrix;
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_SET_TRANSFORM, 4 + GFX_CMD_POINTER_BYTES);
  if (!p) return nullptr;
  Gfx_PutCommandPointer(Gfx_PutCommandWord(p, GFX_TRANSFORM_WORLD), transform->matrix);
  r.transform_valid = 1;
  r.transform_state = GFX_TRANSFORM_WORLD;
  r.transform = transform->matrix;
  std::memcpy(r.transform_values, transform->matrix, sizeof(r.transform_values));
  return transform->matrix;
}

namespace writer_state_local {

GFX_TARGET_RECT Limit(GFX_TARGET_RECT r, uint32_t w, uint32_t h) {
  r.right = r.right < static_cast<int32_t>(w) ? r.right : static_cast<int32_t>(w);
  r.bottom = r.bottom < static_cast<int32_t>(h) ? r.bottom : static_cast<int32_t>(h);
  return r;
}

}  // namespace writer_state_local

void Gfx_CopyTargetToTexture(GFX_COMMAND_WRITER* writer, uint32_t slot, GFX_TEXTURE* destination, uint32_t selector,
                             uint32_t face, uint32_t level, const GFX_TARGET_RECT* source_rect,
                             const GFX_TARGET_RECT* destination_rect, const GFX_CLEAR_DESCRIPTOR* clear) {
  namespace L = writer_state_local;
  if (!writer || !destination || slot >= GFX_TARGET_SLOT_COUNT) return;
  if (writer->dirty) Gfx_FlushLazyState(writer, 0);
  writer->issued = 1;
  if (writer->owner) destination->last_use = writer->owner->frame_number;
  GFX_TARGET_SLOT& s = writer->target_set->slots[slot];
  GFX_TEXTURE* source = s.surface ? s.surface : (slot == 0 ? Gfx_GetBackBuffer() : nullptr);
  const uint32_t W = destination->width >> level ? destination->width >> level : 1;
  const uint32_t H = destination->height >> level ? destination->height >> level : 1;
  const uint32_t Tw = source ? source->width : 0, Th = source ? source->height : 0;
  GFX_TARGET_RECT from, to;
  if (source_rect && destination_rect) {
    from = *source_rect;
    to = *destination_rect;
  } else if (destination_rect) {
    to = *destination_rect;
    from = L::Limit(GFX_TARGET_RECT{0, 0, to.right, to.bottom}, Tw, Th);
  } else if (source_rect) {
    from = *source_rect;
    to = L::Limit(GFX_TARGET_RECT{0, 0, from.right, from.bottom}, W, H);
  } else {
    const int32_t w = static_cast<int32_t>(Tw < W ? Tw : W), h = static_cast<int32_t>(Th < H ? Th : H);
    from = L::Limit(GFX_TARGET_RECT{0, 0, w, h}, Tw, Th);
    to = L::Limit(GFX_TARGET_RECT{0, 0, w, h}, W, H);
  }
  if (destination != s.surface && source) {
    // The rectangles and how the source is bound, as they are now: the
    // slot may change before the frame replays.
    auto* rects = static_cast<GFX_TARGET_RECT*>(
        Gfx_CarveCommandMemory(writer, 2 * sizeof(GFX_TARGET_RECT) + sizeof(GFX_TARGET_SLOT_BYTES), 16));
    uint8_t* p = rects ? Gfx_AppendCommand(writer, GFX_CMD_COPY_TARGET, 5 * GFX_CMD_POINTER_BYTES + 4 * 4) : nullptr;
    if (p) {
      rects[0] = from;
      rects[1] = to;
      auto* bytes = reinterpret_cast<GFX_TARGET_SLOT_BYTES*>(rects + 2);
      *bytes = GFX_TARGET_SLOT_BYTES{static_cast<uint8_t>(s.parameters[0]), static_cast<uint8_t>(s.parameters[1]),
                                     static_cast<uint8_t>(s.parameters[2]), 0};
      destination->flags |= GFX_TEXTURE_WAS_TARGET;
      const uint32_t filter = from.right - from.left == to.right - to.left && from.bottom - from.top == to.bottom - to.top ? 0 : 2;
      p = Gfx_PutCommandPointer(p, source);
      p = Gfx_PutCommandPointer(p, bytes);
      p = Gfx_PutCommandPointer(p, &rects[0]);
      p = Gfx_PutCommandPointer(p, destination);
      for (uint32_t w : {selector, face, level}) p = Gfx_PutCommandWord(p, w);
      p = Gfx_PutCommandPointer(p, &rects[1]);
      Gfx_PutCommandWord(p, filter);
    }
  }
  if (clear) {
    const int has_depth = writer->target_set->slots[GFX_TARGET_DEPTH_SLOT].surface != nullptr;
    const uint32_t flags = (has_depth && (clear->flags & 0x200) ? 2u : 0u) | (has_depth && (clear->flags & 0x400) ? 4u : 0u) |
                           ((clear->flags & 0x1F0) ? 1u : 0u);
    if (flags) Gfx_ClearColor(writer, flags, clear->colour, clear->depth, clear->stencil, 0);
  }
}
