#include "render/scene/scene_part.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/math/frustum.h"
#include "engine/resource/resource_handler.h"
#include "engine/text/string.h"
#include "render/model/model.h"
#include "render/model/model_draw.h"
#include "render/command/module_data.h"
#include "render/scene/scene_data.h"
#include "render/view/view.h"

namespace scene_part_local {

// The pointer fields in the order they are fixed up and undone.
constexpr size_t kPointerFields[] = {
    offsetof(GFX_SCENE_PART, name),           offsetof(GFX_SCENE_PART, model_name),
    offsetof(GFX_SCENE_PART, world_matrices), offsetof(GFX_SCENE_PART, drawing_record),
    offsetof(GFX_SCENE_PART, parameter_values), offsetof(GFX_SCENE_PART, switch_words),
    offsetof(GFX_SCENE_PART, section_data),
};

uint32_t* Field(GFX_SCENE_PART* part, size_t offset) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(part) + offset);
}

GFX_DATA_RANGE RecordRange(const void* record, uint64_t bytes) {
  const uint8_t* b = static_cast<const uint8_t*>(record);
  return GFX_DATA_RANGE{b, b ? b + bytes : nullptr};
}

// The stored section data: its header inside the data, then its count's
// records (a negative count refused).
int CheckSections(GFX_SCENE_PART* part, const void* data, uint32_t data_size, GFX_DATA_RANGE* range) {
  uint32_t* field = Field(part, offsetof(GFX_SCENE_PART, section_data));
  if (!Gfx_CheckStoredReference(field, data, data_size, GFX_SCENE_SECTION_HEADER, 4, range)) return 0;
  if (range->begin == range->end) return 1;
  int32_t count;
  std::memcpy(&count, range->begin, sizeof count);
  if (count < 0) return 0;
  return Gfx_CheckStoredReference(field, data, data_size,
                                  GFX_SCENE_SECTION_HEADER + uint64_t{static_cast<uint32_t>(count)} * GFX_SCENE_SECTION_SIZE,
                                  4, range);
}

// The model the part binds to, or null; 0 when the stored choice is not
// one of the scene's models.
int ChooseModel(GFX_SCENE_PART* part, GFX_MODEL* models, int32_t model_count, GFX_MODEL** chosen) {
  *chosen = nullptr;
  uint32_t* model_field = Field(part, offsetof(GFX_SCENE_PART, model));
  const char16_t* wanted =
      reinterpret_cast<const char16_t*>(Util_SelfRelativeTarget(Field(part, offsetof(GFX_SCENE_PART, model_name)),
                                                                part->model_name.offset));
  if (wanted && model_count > 0) {
    for (int32_t i = 0; i < model_count; ++i) {
      const char16_t* name = models[i].name.get();
      if (name && Util_WideStringsEqual(name, wanted)) {
        *chosen = &models[i];
        break;
      }
    }
    return 1;  // no scene model carries the name: the part has no model
  }
  GFX_MODEL* stored = reinterpret_cast<GFX_MODEL*>(Util_SelfRelativeTarget(model_field, *model_field));
  if (!stored) return 1;
  for (int32_t i = 0; i < model_count; ++i) {
    if (stored == &models[i]) {
      *chosen = stored;
      return 1;
    }
  }
  return 0;
}

// The sphere's centre in world space: the model's centre through the
// first world matrix.
KZVECTOR4 Centre(const GFX_MODEL* model, const KZMATRIX* world) {
  const float* c = model->centre;
  KZVECTOR4 out;
  float* o = &out.x;
  for (int j = 0; j < 3; ++j)
    o[j] = world->m[3][j] + c[0] * world->m[0][j] + c[1] * world->m[1][j] + c[2] * world->m[2][j];
  out.w = 1.0f;
  return out;
}

uint32_t* SwitchWord(const GFX_SCENE_PART* part, const GFX_MODEL_GROUP* entry) {
  const GFX_MODEL* model = part->model.get();
  if (!entry || !model || !part->switch_words) return nullptr;
  // A group of the part's own model is inside the word count by its
  // definition; only a foreign entry needs the count, a walk over every
  // group (a scoreboard sets hundreds of segments a frame).
  const GFX_MODEL_GROUP* groups = model->groups.get();
  const uintptr_t at = reinterpret_cast<uintptr_t>(entry), first = reinterpret_cast<uintptr_t>(groups);
  const bool own = groups && at >= first && at - first < uintptr_t(model->group_count) * sizeof(GFX_MODEL_GROUP) &&
                   (at - first) % sizeof(GFX_MODEL_GROUP) == 0;
  if (!own && entry->word_index >= Gfx_GetModelGroupWordCount(model)) return nullptr;
  return part->switch_words.get() + entry->word_index;
}

}  // namespace scene_part_local

int Gfx_FixUpScenePart(GFX_SCENE_PART* part, GFX_MODEL* models, int32_t model_count, const void* data,
                       uint32_t data_size) {
  namespace L = scene_part_local;
  if (!part || !data || !Window_Contains(data, data_size) ||
      !Gfx_RangeInData(part, sizeof(GFX_SCENE_PART), data, data_size) ||
      reinterpret_cast<uintptr_t>(part) % alignof(GFX_SCENE_PART) || (model_count > 0 && !models))
    return 0;
  const GFX_DATA_RANGE record = L::RecordRange(part, sizeof(GFX_SCENE_PART));
  GFX_DATA_RANGE name, model_name;
  if (!Gfx_CheckStoredWideText(L::Field(part, offsetof(GFX_SCENE_PART, name)), data, data_size, &name) ||
      !Gfx_CheckStoredWideText(L::Field(part, offsetof(GFX_SCENE_PART, model_name)), data, data_size, &model_name) ||
      Gfx_RangesOverlap(name, record) || Gfx_RangesOverlap(model_name, record))
    return 0;
  GFX_MODEL* model = nullptr;
  if (!L::ChooseModel(part, models, model_count, &model) || (model && !Window_Contains(model, sizeof(GFX_MODEL))))
    return 0;

  const uint32_t joints = model && model->joints ? model->joint_count : 0;
  const uint32_t words = Gfx_GetModelGroupWordCount(model);
  GFX_DATA_RANGE matrices, drawing, parameters, switches;
  if (!Gfx_CheckStoredReference(L::Field(part, offsetof(GFX_SCENE_PART, world_matrices)), data, data_size,
                                uint64_t{joints ? joints : 1} * sizeof(KZMATRIX), 4, &matrices) ||
      !Gfx_CheckStoredReference(L::Field(part, offsetof(GFX_SCENE_PART, drawing_record)), data, data_size, 4, 4,
                                &drawing) ||
      !Gfx_CheckStoredReference(L::Field(part, offsetof(GFX_SCENE_PART, parameter_values)), data, data_size,
                                uint64_t{model && model->morph_count ? model->morph_count : 1} * 4, 4, &parameters) ||
      !Gfx_CheckStoredReference(L::Field(part, offsetof(GFX_SCENE_PART, switch_words)), data, data_size,
                                uint64_t{words} * 4, 4, &switches))
    return 0;
  GFX_DATA_RANGE sections;
  if (!L::CheckSections(part, data, data_size, &sections)) return 0;
  // The part (now), its matrices and its switch words (later) are written:
  // none may overlap another or what is read of the model.
  if (model) {
    const GFX_DATA_RANGE read[] = {
        L::RecordRange(model, sizeof(GFX_MODEL)),
        L::RecordRange(model->joints.get(), uint64_t{model->joint_count} * sizeof(GFX_MODEL_JOINT)),
        L::RecordRange(model->groups.get(), uint64_t{model->group_count} * sizeof(GFX_MODEL_GROUP)),
    };
    for (const GFX_DATA_RANGE& r : read)
      if (Gfx_RangesOverlap(record, r) || Gfx_RangesOverlap(matrices, r) || Gfx_RangesOverlap(switches, r))
        return 0;
  }
  if (Gfx_RangesOverlap(matrices, record) || Gfx_RangesOverlap(switches, record) ||
      Gfx_RangesOverlap(matrices, switches) || Gfx_RangesOverlap(sections, record) ||
      Gfx_RangesOverlap(sections, matrices) || Gfx_RangesOverlap(sections, switches))
    return 0;

  for (size_t offset : L::kPointerFields) Util_FixUpSelfRelative(L::Field(part, offset));
  part->model = model;
  return 1;
}

int Gfx_UnfixScenePart(GFX_SCENE_PART* part) {
  namespace L = scene_part_local;
  if (!part) return 0;
  for (size_t offset : L::kPointerFields) Util_UndoSelfRelative(L::Field(part, offset));
  Util_UndoSelfRelative(L::Field(part, offsetof(GFX_SCENE_PART, model)));
  return 1;
}

void Gfx_ComputeScenePartMatrices(GFX_SCENE_PART* part) {
  if (!part || !part->model || !part->world_matrices) return;
  KZMATRIX root = part->local;
  GFX_VIEW* view = Gfx_GetCurrentView();
  if ((part->flags & GFX_PART_FACE_CAMERA) && view) {
    KZMATRIX axes;
    view->GetBillboardMatrix(&axes);
    Util_MultiplyAffine(&root, &axes, &part->local);
  }
  KZMATRIX* world = part->world_matrices.get();
  Gfx_BuildJointWorldMatrices(part->model.get(), world, world, &root);
}

void Gfx_ApplyScenePartParameters(GFX_SCENE_PART* part) {
  if (part && part->model) Gfx_ApplyModelParameters(part->model.get(), part->parameter_values.get());
}

const GFX_MODEL_GROUP* Gfx_FindScenePartSwitch(const GFX_SCENE_PART* part, uint32_t key_hash) {
  const GFX_MODEL* model = part ? part->model.get() : nullptr;
  if (!model || !model->groups) return nullptr;
  const GFX_MODEL_GROUP* groups = model->groups.get();
  for (uint32_t i = 0; i < model->group_count; ++i)
    if (groups[i].name_hash == key_hash) return &groups[i];
  return nullptr;
}

int Gfx_IsScenePartVisible(const GFX_SCENE_PART* part, GFX_VIEW* view) {
  const GFX_MODEL* model = part ? part->model.get() : nullptr;
  if (!model || !part->world_matrices || !view) return 0;
  const KZVECTOR4 centre = scene_part_local::Centre(model, part->world_matrices.get());
  float r = model->bounding_radius;
  if (part->flags & GFX_PART_SCALE_RADIUS) r *= part->radius_scale;
  view->UpdateFrustum();
  if (!(part->flags & GFX_PART_WIDE_VIEW_TEST)) return view->frustum.TestSphere(&centre, &r);
  // Widened: the near plane moves 2r toward the eye for this test, so a
  // sphere up to 2r beyond it still counts.
  float& near_constant = view->frustum.group[1][3][0];
  const float kept = near_constant;
  near_constant += 2.0f * r;
  const int visible = view->frustum.TestSphere(&centre, &r);
  near_constant = kept;
  return visible;
}

namespace scene_part_local {

// What a draw of the part hands the model draw: the draw flags, the
// switch words, the node table and the morph weights.
struct DRAW_INPUTS {
  uint32_t draw_flags;
  const uint32_t* words;
  const GFX_SCENE_NODE* nodes;
  const float* weights;
};

uint32_t Flags(const GFX_SCENE_PART* part) {
  const GFX_VIEW* view = Gfx_GetCurrentView();
  return (view ? view->draw_flags : 0) | part->flags;
}

DRAW_INPUTS Inputs(const GFX_SCENE_PART* part) {
  const uint32_t flags = Flags(part);
  // A model without groups has no switch words: every entry shows.
  static const uint32_t kAllShown[1] = {0xFFFFFFFFu};
  const GFX_MODEL* model = part->model.get();
  // The node table is the scene's node array (the scene's check holds it
  // to that); the parameter values are the morph weights.
  return DRAW_INPUTS{
      (flags & GFX_PART_SCALE_RADIUS ? 1u : 0u) | (flags & GFX_PART_DRAW_FLAG_2 ? 2u : 0u) | (flags >> 16),
      part->switch_words && Gfx_GetModelGroupWordCount(model) ? part->switch_words.get() : kAllShown,
      reinterpret_cast<const GFX_SCENE_NODE*>(part->drawing_record.get()),
      model->morph_count ? reinterpret_cast<const float*>(part->parameter_values.get()) : nullptr};
}

}  // namespace scene_part_local

int Gfx_IsScenePartDrawn(const GFX_SCENE_PART* part) {
  if (!part || !part->model || !part->world_matrices) return 0;
  const uint32_t flags = scene_part_local::Flags(part);
  if (flags & GFX_PART_HIDDEN) return 0;
  if (!(flags & GFX_PART_SKIP_VIEW_TEST) && !Gfx_IsScenePartVisible(part, Gfx_GetCurrentView())) return 0;
  return Gfx_GetCommandWriter() ? 1 : 0;
}

int Gfx_DrawScenePart(const GFX_SCENE_PART* part) {
  if (!Gfx_IsScenePartDrawn(part)) return 0;
  const scene_part_local::DRAW_INPUTS in = scene_part_local::Inputs(part);
  Gfx_DrawSkinnedModel(part->model.get(), part->world_matrices.get(), in.nodes, in.weights, in.draw_flags, in.words);
  return 1;
}

int Gfx_RecordScenePartInstances(GFX_COMMAND_WRITER* writer, const GFX_SCENE_PART* part,
                                 const GFX_PALETTE_BLOCK* const* palettes, uint32_t count,
                                 void (*before)(void* argument, uint32_t instance), void* argument) {
  if (!part || !part->model) return 0;
  const scene_part_local::DRAW_INPUTS in = scene_part_local::Inputs(part);
  return Gfx_RecordModelInstances(writer, part->model.get(), palettes, count, in.nodes, in.weights, in.draw_flags,
                                  in.words, before, argument);
}

int Gfx_IsScenePartSwitchOn(const GFX_SCENE_PART* part, const GFX_MODEL_GROUP* entry) {
  const uint32_t* word = part ? scene_part_local::SwitchWord(part, entry) : nullptr;
  return word && (*word & entry->mask) ? 1 : 0;
}

void Gfx_SetScenePartSwitch(GFX_SCENE_PART* part, const GFX_MODEL_GROUP* entry, int32_t on) {
  uint32_t* word = part ? scene_part_local::SwitchWord(part, entry) : nullptr;
  if (!word) return;
  if (on)
    *word |= entry->mask;
  else
    *word &= ~entry->mask;
}
