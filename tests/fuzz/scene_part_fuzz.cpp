// Scene-part fix-up on hostile scene data. Input: a model count (byte 0,
// 0 to 3), the models' position and the part's position (16-bit, rounded
// down to 16), then the scene data itself. The models that bind are handed
// to the part's fix-up. A part that is refused must leave the data as it
// was; one that is accepted must point only inside the data, and culling,
// drawing, switches and undoing it must stay inside it too (the sanitizers
// watch the reads and writes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/device/headless_device.h"
#include "render/model/model.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

namespace {

// A pointer to nothing (switch words of a model without groups) may sit
// at the very end.
int Inside(uint32_t offset, const uint8_t* data, size_t size) {
  if (offset == 0) return 1;
  const uint8_t* p = static_cast<const uint8_t*>(Window_FromOffset(offset));
  return p >= data && p <= data + size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size < 5 || size > 60000) return 0;
  const int32_t model_count = input[0] % 4;
  const size_t models_at = (size_t{input[1]} | size_t{input[2]} << 8) & ~size_t{15};
  const size_t part_at = (size_t{input[3]} | size_t{input[4]} << 8) & ~size_t{15};
  input += 5;
  size -= 5;

  static uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static uint8_t before[KZWINDOW_GRANULE];
  static GFX_HEADLESS_DEVICE* device = Gfx_CreateHeadlessDevice();
  if (!data || !device) return 0;
  std::memset(data, 0, KZWINDOW_GRANULE);
  std::memcpy(data, input, size);
  if (part_at + sizeof(GFX_SCENE_PART) > size) return 0;

  GFX_MODEL* models = reinterpret_cast<GFX_MODEL*>(data + models_at);
  int32_t bound = 0;
  while (bound < model_count && models_at + (bound + 1) * sizeof(GFX_MODEL) <= size &&
         Gfx_BindModel(&models[bound], data, static_cast<uint32_t>(size)))
    ++bound;

  GFX_SCENE_PART* part = reinterpret_cast<GFX_SCENE_PART*>(data + part_at);
  std::memcpy(before, data, KZWINDOW_GRANULE);
  if (!Gfx_FixUpScenePart(part, models, bound, data, static_cast<uint32_t>(size))) {
    if (std::memcmp(before, data, KZWINDOW_GRANULE) != 0) abort();
    return 0;
  }
  for (uint32_t offset : {part->name.offset, part->model_name.offset, part->model.offset, part->world_matrices.offset,
                          part->drawing_record.offset, part->parameter_values.offset, part->switch_words.offset})
    if (!Inside(offset, data, size)) abort();

  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  Gfx_SetView(&view);
  Gfx_ComputeScenePartMatrices(part);
  Gfx_ApplyScenePartParameters(part);
  Gfx_IsScenePartVisible(part, &view);
  Gfx_DrawScenePart(part);
  if (const GFX_MODEL* model = part->model.get()) {
    const GFX_MODEL_GROUP* groups = model->groups.get();
    for (uint32_t i = 0; groups && i < model->group_count; ++i) {
      Gfx_SetScenePartSwitch(part, &groups[i], 1);
      Gfx_IsScenePartSwitchOn(part, &groups[i]);
      if (Gfx_FindScenePartSwitch(part, groups[i].name_hash) == nullptr) abort();
    }
  }
  Gfx_ReplayCurrentBuffer();
  device->ClearDraws();
  Gfx_SetView(nullptr);
  Gfx_UnfixScenePart(part);
  return 0;
}
