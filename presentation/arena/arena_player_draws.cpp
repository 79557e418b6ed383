/*
 * Submits player models through the model draw and brackets draws with stencil marks. The draw
 * functions share helpers that turn a scene part into switch words, morph weights and nodes; they
 * differ in where the pose comes from: a transform, a list of palettes or a single palette. Push
 * and pop keep a fixed-depth stack of the render states they overwrite, so each push needs its own
 * pop, in nested order.
 */
#include "presentation/arena/arena_player_draws.h"

#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/model/model.h"
#include "render/model/model_draw.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace arena_player_draws_local {

// A model without groups has no switch words: every entry shows.
const uint32_t kAllShown[1] = {0xFFFFFFFFu};

// Any group addresses at least one word.
const uint32_t* Words(const GFX_SCENE_PART* record) {
  // The model is read unchecked here and in Weights: callers test record->model first.
  const GFX_MODEL* model = record->model.get();
  return record->switch_words && model->groups && model->group_count ? record->switch_words.get() : kAllShown;
}

// The parameter values are taken as floats only for a model with morphs; otherwise the draw gets
// null.
const float* Weights(const GFX_SCENE_PART* record) {
  return record->model->morph_count ? reinterpret_cast<const float*>(record->parameter_values.get()) : nullptr;
}

const GFX_SCENE_NODE* Nodes(const GFX_SCENE_PART* record) {
  return reinterpret_cast<const GFX_SCENE_NODE*>(record->drawing_record.get());
}

// The stencil states a mark sets, as device render states, and the
// values: enabled, keep on fail and depth fail, replace on pass, always,
// every bit compared and written.
constexpr uint32_t kStencilStates[8] = {52, 53, 54, 55, 56, 57, 58, 59};
// Index of the stencil reference in both tables. Its 0 in kMarkValues is a filler, since the push
// puts the mark there instead.
constexpr int32_t kReference = 5;
constexpr uint32_t kMarkValues[8] = {1, 1, 1, 3, 8, 0, 0xFFFFFFFFu, 0xFFFFFFFFu};

// Linear search of the state table; a state without a slot yields GFX_RS_SLOT_NONE, which push and
// pop both skip.
uint32_t SlotOf(uint32_t device_state) {
  for (uint32_t s = 0; s < GFX_RENDER_STATE_SLOTS; ++s)
    if (GFX_RENDER_STATE_TABLE[s].device_state == device_state) return s;
  return GFX_RS_SLOT_NONE;
}

// The stencil states' slots, found once: every player's draw pushes and
// pops a mark, twice a frame.
struct MARK_SLOTS {
  uint32_t slot[8];
};
const MARK_SLOTS& MarkSlots() {
  static const MARK_SLOTS slots = [] {
    MARK_SLOTS s;
    for (int32_t i = 0; i < 8; ++i) s.slot[i] = SlotOf(kStencilStates[i]);
    return s;
  }();
  return slots;
}

struct MARKS {
  uint32_t saved[ARENA_RENDER_MARK_DEPTH][8];
  // Whether the push at that level had a command writer. Without it a pop would restore saved
  // values that were never filled in.
  int32_t recorded[ARENA_RENDER_MARK_DEPTH] = {};
  int32_t depth = 0;  // pushes not yet popped, those past the limit included
};
MARKS& Marks() {
  static MARKS m;
  return m;
}

}  // namespace arena_player_draws_local

void Arena_PushRenderMark(int32_t mark_index) {
  using namespace arena_player_draws_local;
  MARKS& m = Marks();
  // Depth rises before the limit test so that pops stay matched: a ninth nested push gets level 8
  // and sets nothing, and its pop brings depth from 9 back to 8 and restores nothing.
  const int32_t level = m.depth++;
  if (level >= ARENA_RENDER_MARK_DEPTH) return;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  m.recorded[level] = writer ? 1 : 0;
  if (!writer) return;
  const MARK_SLOTS& slots = MarkSlots();
  for (int32_t i = 0; i < 8; ++i) {
    const uint32_t slot = slots.slot[i];
    if (slot == GFX_RS_SLOT_NONE) continue;
    // The old value has to be saved before the set below replaces it.
    m.saved[level][i] = Gfx_GetRenderStateValue(writer, slot);
    // Only the low eight bits of the mark are used: 300 is written as 44.
    const uint32_t value = i == kReference ? static_cast<uint32_t>(mark_index) & 0xFFu : kMarkValues[i];
    Gfx_SetRenderState(writer, slot, value, 1);
  }
}

void Arena_PopRenderMark() {
  using namespace arena_player_draws_local;
  MARKS& m = Marks();
  if (m.depth <= 0) return;
  const int32_t level = --m.depth;
  if (level >= ARENA_RENDER_MARK_DEPTH || !m.recorded[level]) return;
  m.recorded[level] = 0;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) return;
  const MARK_SLOTS& slots = MarkSlots();
  for (int32_t i = 0; i < 8; ++i) {
    const uint32_t slot = slots.slot[i];
    if (slot != GFX_RS_SLOT_NONE) Gfx_SetRenderState(writer, slot, m.saved[level][i], 1);
  }
}

void Arena_DrawScenePart(GFX_SCENE_PART* record, const KZMATRIX* transform) {
  using namespace arena_player_draws_local;
  if (!record || !record->model || !Gfx_GetCommandWriter()) return;
  // A null transform falls back to the part's own world matrices; with neither, nothing is drawn.
  if (!transform) transform = record->world_matrices.get();
  if (!transform) return;
  Gfx_DrawSkinnedModel(record->model.get(), transform, Nodes(record), Weights(record), 0, Words(record));
}

// Records into the writer it is given, where the two draws need the current frame's writer to
// exist.
int32_t Arena_RecordScenePart(GFX_COMMAND_WRITER* writer, GFX_SCENE_PART* record, const GFX_PALETTE_BLOCK* const* palettes,
                              uint32_t count, GFX_INSTANCE_FUNCTION before, void* argument) {
  using namespace arena_player_draws_local;
  if (!record || !record->model) return 0;
  return Gfx_RecordModelInstances(writer, record->model.get(), palettes, count, Nodes(record), Weights(record), 0,
                                  Words(record), before, argument);
}

uint32_t Arena_DrawSkinnedPart(GFX_SCENE_PART* record, const GFX_PALETTE_BLOCK* palette) {
  using namespace arena_player_draws_local;
  if (!record || !record->model || !Gfx_GetCommandWriter()) return 0;
  Gfx_DrawModel(record->model.get(), palette, Nodes(record), Weights(record), 0, Words(record));
  return 1;
}
