#include "presentation/arena/arena_player_draws.h"

#include "render/command/module_data.h"
#include "render/model/model.h"
#include "render/model/model_draw.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace arena_player_draws_local {

// A model without groups has no switch words: every entry shows.
const uint32_t kAllShown[1] = {0xFFFFFFFFu};

const uint32_t* Words(const GFX_SCENE_PART* record) {
  return record->switch_words && Gfx_GetModelGroupWordCount(record->model.get()) ? record->switch_words.get()
                                                                                : kAllShown;
}

const float* Weights(const GFX_SCENE_PART* record) {
  return record->model->morph_count ? reinterpret_cast<const float*>(record->parameter_values.get()) : nullptr;
}

const GFX_SCENE_NODE* Nodes(const GFX_SCENE_PART* record) {
  return reinterpret_cast<const GFX_SCENE_NODE*>(record->drawing_record.get());
}

}  // namespace arena_player_draws_local

void Arena_DrawInstance(GFX_SCENE_INSTANCE* instance) {
  if (!instance || instance->part_count <= 0 || !instance->parts) return;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(instance->Parts());
  for (int32_t i = 0; i < instance->part_count; ++i) Gfx_DrawScenePart(&parts[i]);
}

void Arena_DrawMesh(GFX_SCENE_PART* record, const KZMATRIX* transform) {
  using namespace arena_player_draws_local;
  if (!record || !record->model || !transform || !Gfx_GetCommandWriter()) return;
  Gfx_DrawSkinnedModel(record->model.get(), transform, Nodes(record), Weights(record), 0, Words(record));
}

uint32_t Arena_DrawSkinnedMesh(GFX_SCENE_PART* record, const GFX_PALETTE_BLOCK* palette) {
  using namespace arena_player_draws_local;
  if (!record || !record->model || !Gfx_GetCommandWriter()) return 0;
  Gfx_DrawModel(record->model.get(), palette, Nodes(record), Weights(record), 0, Words(record));
  return 1;
}
