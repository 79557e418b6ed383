// Scene binding and scene-part fix-up on hostile scene data.
//
// Byte 0 chooses the target. 0: the rest is a scene record, bound with
// Gfx_BindSceneData (2: with Gfx_BindRigSceneData, as a head scene whose
// math-node constants must hold the main rig's whole constant block); a
// refused record must be left as it was, an accepted
// one is advanced, written through handles, drawn (nodes, parts and text
// objects), cloned and unbound (the sanitizers watch the reads and writes).
// 1: a model count (byte 1, 0 to 3), the models' position and the part's
// position (16-bit, rounded down to 16), then the scene data; the models
// that bind are handed to the part's fix-up, and a part that is refused
// must leave the data as it was, one that is accepted must point only
// inside the data (its section data's records too), and culling,
// drawing, switches and undoing it must stay inside it too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/font/font.h"
#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/device/headless_device.h"
#include "render/model/model.h"
#include "render/rig/programs/floor_main_layout.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_text.h"
#include "render/view/view.h"

namespace {

// A pointer to nothing (switch words of a model without groups) may sit
// at the very end.
int Inside(uint32_t offset, const uint8_t* data, size_t size) {
  if (offset == 0) return 1;
  const uint8_t* p = static_cast<const uint8_t*>(Window_FromOffset(offset));
  return p >= data && p <= data + size;
}

uint8_t* Data() {
  static uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  return data;
}
uint8_t* Before() {
  static uint8_t before[KZWINDOW_GRANULE];
  return before;
}

void FuzzScene(const uint8_t* input, size_t size, int rig) {
  uint8_t* data = Data();
  static uint8_t* clone_memory = static_cast<uint8_t*>(Window_AllocPages(4 * KZWINDOW_GRANULE, 1));
  if (!data || !clone_memory || size < sizeof(GFX_SCENE_INSTANCE)) return;
  std::memset(data, 0, KZWINDOW_GRANULE);
  std::memcpy(data, input, size);
  std::memcpy(Before(), data, KZWINDOW_GRANULE);
  auto* scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(data);
  const int bound = rig ? Gfx_BindRigSceneData(scene, static_cast<uint32_t>(size), RIG_FLOOR_BLOCK_BYTES, nullptr, nullptr)
                       : Gfx_BindSceneData(scene, static_cast<uint32_t>(size), nullptr, nullptr);
  if (!bound) {
    if (std::memcmp(Before(), data, KZWINDOW_GRANULE) != 0) abort();
    return;
  }
  scene->AdvanceTime(0.5f);
  scene->SetTime(1, scene->start_time);
  GFX_SCENE_NODE* nodes = scene->Nodes();
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) {
    GFX_SCENE_DEFINITION* d = nodes[i].definition.get();
    for (int32_t p = 0; d && p < d->parameter_count; ++p) {
      const float v[4] = {0.25f, 0.5f, 0.75f, 1.0f};
      GFX_PARAMETER_HANDLE h;
      Gfx_GetParameterHandle(&nodes[i], p, &h);
      float out[4];
      Gfx_ReadParameterFloatsHandle(h, out, 4);
      Gfx_WriteSceneParameter(h, v, 4);
      Gfx_WriteParameterColor(h, 0x80402010u);
    }
    Gfx_RunSceneExpressions(d, nodes[i].data.get());
    // A part's constant registers, as the contest racks read and write them.
    GFX_MATERIAL* materials = d ? d->materials.get() : nullptr;
    for (uint32_t m = 0; materials && m < d->material_count; ++m)
      for (uint32_t k = 0; materials[m].parts && k < materials[m].PartCount(); ++k)
        for (int32_t pixel = 0; pixel < 2; ++pixel)
          if (float* c = Gfx_FindPartConstantRegister(&materials[m].parts.get()[k], pixel, 0)) c[3] = c[0];
  }
  // Drawn and replayed in place: the parts' ranges are walked as state
  // records, their shader texts handed to no device.
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) {
    Gfx_BuildNodeDrawList(&nodes[i]);
    Gfx_DrawSceneNode(&nodes[i], nullptr, nullptr);
    nodes[i].frame_stamp = 0;
  }
  // The parts skin their models and draw them through the scene's nodes
  // (their node table) with their morph weights, whatever the view.
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t i = 0; parts && i < scene->part_count; ++i) {
    const uint32_t flags = parts[i].flags;
    parts[i].flags = (flags | GFX_PART_SKIP_VIEW_TEST) & ~GFX_PART_HIDDEN;
    Gfx_DrawScenePart(&parts[i]);
    parts[i].flags = flags;
  }
  // Text objects are found by their names and print and measure with the
  // scene's first font when it bound (whatever their stored fields say).
  auto* font = scene->font_count > 0 ? static_cast<const KZFONT_DATA*>(Window_FromOffset(scene->fonts)) : nullptr;
  if (!Util_IsFontBound(font)) font = nullptr;
  auto* texts = static_cast<GFX_SCENE_TEXT*>(Window_FromOffset(scene->texts));
  for (int32_t i = 0; texts && i < scene->text_count; ++i) {
    if (texts[i].name && !Gfx_FindSceneText(scene, Gfx_GetSceneTextNameHash(&texts[i]))) abort();
    texts[i].font = font;
    if (!Gfx_MeasureSceneString(&texts[i], u"AV a wrapped line") || !Gfx_PrintSceneString(&texts[i], u"AV\nB"))
      abort();
  }
  Gfx_ReplayCurrentBuffer();
  for (int32_t i = 0; i < scene->definition_count; ++i) scene->Definitions()[i].frame_stamp = 0;
  for (int32_t i = 0; i < scene->skeleton_count; ++i) scene->GetSkeleton(i)->morph_frame = 0;  // no frame waits
  uint32_t clone_size, alignment;
  constexpr uint32_t kCloneFlags = GFX_CLONE_NODES | GFX_CLONE_CHANNELS | GFX_CLONE_MATHNODE;
  scene->GetCloneSize(kCloneFlags, &clone_size, &alignment, nullptr, nullptr);
  if (clone_size && clone_size <= 4 * KZWINDOW_GRANULE && alignment <= 128) {
    GFX_SCENE_INSTANCE* clone = scene->Clone(kCloneFlags, clone_memory, nullptr, nullptr);
    if (!clone) abort();
    clone->AdvanceTime(0.25f);
    Gfx_UnbindSceneData(clone, nullptr);
  }
  Gfx_UnbindSceneData(scene, nullptr);
}

void FuzzPart(const uint8_t* input, size_t size) {
  if (size < 5) return;
  const int32_t model_count = input[0] % 4;
  const size_t models_at = (size_t{input[1]} | size_t{input[2]} << 8) & ~size_t{15};
  const size_t part_at = (size_t{input[3]} | size_t{input[4]} << 8) & ~size_t{15};
  input += 5;
  size -= 5;

  uint8_t* data = Data();
  static GFX_HEADLESS_DEVICE* device = Gfx_CreateHeadlessDevice();
  if (!data || !device) return;
  std::memset(data, 0, KZWINDOW_GRANULE);
  std::memcpy(data, input, size);
  if (part_at + sizeof(GFX_SCENE_PART) > size) return;

  GFX_MODEL* models = reinterpret_cast<GFX_MODEL*>(data + models_at);
  int32_t bound = 0;
  while (bound < model_count && models_at + (bound + 1) * sizeof(GFX_MODEL) <= size &&
         Gfx_BindModel(&models[bound], nullptr, nullptr, data, static_cast<uint32_t>(size)))
    ++bound;

  GFX_SCENE_PART* part = reinterpret_cast<GFX_SCENE_PART*>(data + part_at);
  std::memcpy(Before(), data, KZWINDOW_GRANULE);
  if (!Gfx_FixUpScenePart(part, models, bound, data, static_cast<uint32_t>(size))) {
    if (std::memcmp(Before(), data, KZWINDOW_GRANULE) != 0) abort();
    return;
  }
  for (uint32_t offset : {part->name.offset, part->model_name.offset, part->model.offset, part->world_matrices.offset,
                          part->drawing_record.offset, part->parameter_values.offset, part->switch_words.offset,
                          part->section_data})
    if (!Inside(offset, data, size)) abort();
  // Accepted section data holds its count's records inside the data.
  if (part->section_data) {
    const auto* sections = static_cast<const uint8_t*>(Window_FromOffset(part->section_data));
    int32_t count;
    std::memcpy(&count, sections, sizeof count);
    if (count < 0 || uint64_t(sections - data) + GFX_SCENE_SECTION_HEADER +
                             uint64_t(count) * GFX_SCENE_SECTION_SIZE > size)
      abort();
  }

  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  Gfx_SetView(&view);
  Gfx_ComputeScenePartMatrices(part);
  Gfx_ApplyScenePartParameters(part);
  Gfx_IsScenePartVisible(part, &view);
  // Only the scene's check vouches for a node table (the scene's nodes):
  // a part fixed up alone draws without one.
  const uint32_t table = part->drawing_record.offset;
  part->drawing_record.offset = 0;
  Gfx_DrawScenePart(part);
  part->drawing_record.offset = table;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size < 1 || size > 60000) return 0;
  if (input[0] == 0 || input[0] == 2)
    FuzzScene(input + 1, size - 1, input[0] == 2);
  else
    FuzzPart(input + 1, size - 1);
  return 0;
}
