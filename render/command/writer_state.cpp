/*
 * Prepares what a writer knows about its own stream and keeps it true while recording. The reset
 * gives the writer default render states, back-buffer targets, the shared screen view and job
 * heads. The recorded cache lets a record be skipped when the same value is already in force,
 * until Gfx_ForgetWriterState empties it.
 */
#include "render/command/writer_state.h"

#include <new>

#include "engine/thread/job_graph.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/device/device_state.h"
#include "render/resource/texture.h"

void Gfx_ForgetWriterState(GFX_COMMAND_WRITER* writer) {
  if (writer) writer->recorded = GFX_RECORDED_STATE{};
}

void Gfx_EndCommandWriter(GFX_COMMAND_WRITER* writer) {
  if (!writer) return;
  // Flushed before the cache is emptied, so whatever the flush notes there is forgotten too.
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
  // The pointer leads into the writer itself, so a writer must stay at its address while in use.
  writer->target_set = &writer->own_targets;
  Gfx_SetBackBufferTargets(writer);
  if (writer->owner && writer->owner->writers != writer) writer->target_set->change_mask = 0;
  // The module's screen view, built once a frame, is every writer's first.
  if (m->screen_view_stamp != writer->frame_stamp || !m->screen_view_stamp) {
    // The first writer reset in frame 7 builds the view and stamps it 7; the next one finds 7 and
    // reuses it. A stamp of 0, as for a writer without an owner, rebuilds the view at each reset.
    Gfx_InitScreenView(&m->screen_view, nullptr);
    m->screen_view_stamp = writer->frame_stamp;
  }
  Gfx_SetCurrentView(writer, &m->screen_view);
  Gfx_SetWantedPalette(writer, Gfx_MakePaletteBlock(writer, nullptr));
  // Heads A and B only with the buffer's frame events; head C always.
  const int has[GFX_WRITER_JOB_LISTS] = {writer->owner && writer->owner->job_graph_event,
                                         writer->owner && writer->owner->job_done_event, 1};
  for (uint32_t h = 0; h < GFX_WRITER_JOB_LISTS; ++h) {
    // Cleared before the carve, because the old head lay in rewound memory and a failed carve must
    // leave the null that job creation tests for.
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
  // Address and contents must both match, so a matrix rewritten in place is recorded again.
  if (r.transform_valid && r.transform == transform->matrix &&
      std::memcmp(r.transform_values, transform->matrix, sizeof(r.transform_values)) == 0)
    return transform->matrix;
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_SET_TRANSFORM, 4 + GFX_CMD_POINTER_BYTES);
  if (!p) return nullptr;
  // The command holds the matrix's address, not its values, so the matrix must live until the
  // command is replayed.
  Gfx_PutCommandPointer(Gfx_PutCommandWord(p, GFX_TRANSFORM_WORLD), transform->matrix);
  // Noted only once the append has succeeded; without room the cache still describes the last
  // transform recorded.
  r.transform_valid = 1;
  r.transform_state = GFX_TRANSFORM_WORLD;
  r.transform = transform->matrix;
  std::memcpy(r.transform_values, transform->matrix, sizeof(r.transform_values));
  return transform->matrix;
}
