#include "render/model/model.h"

#include <cstddef>

#include "engine/resource/resource_handler.h"
#include "render/scene/scene_data.h"
#include "render/command/command_frame.h"
#include "render/device/headless_device.h"

namespace model_local {

uint32_t* Field(void* record, size_t offset) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(record) + offset);
}

// Replay: the device keeps the draw as recorded.
void DrawModel(GFX_REPLAY_CONTEXT*, void* data) {
  if (GFX_HEADLESS_DEVICE* device = Gfx_GetDevice())
    device->RecordModelDraw(*static_cast<const GFX_HEADLESS_MODEL_DRAW*>(data));
}

int ParentsFirst(const GFX_MODEL_JOINT* joints, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    if (joints[i].parent < -1 || joints[i].parent >= static_cast<int32_t>(i)) return 0;
  return 1;
}

}  // namespace model_local

int Gfx_BindModel(GFX_MODEL* model, const void* data, uint32_t data_size) {
  namespace L = model_local;
  if (!model || !data || !Window_Contains(data, data_size) ||
      !Gfx_RangeInData(model, sizeof(GFX_MODEL), data, data_size) ||
      reinterpret_cast<uintptr_t>(model) % alignof(GFX_MODEL))
    return 0;
  const uint8_t* m = reinterpret_cast<const uint8_t*>(model);
  // What binding writes: the record, the groups and the joints; none may
  // overlap another, nor any name that was checked.
  GFX_DATA_RANGE written[3] = {{m, m + sizeof(GFX_MODEL)}, {}, {}};
  uint32_t* name = L::Field(model, offsetof(GFX_MODEL, name));
  uint32_t* groups = L::Field(model, offsetof(GFX_MODEL, groups));
  uint32_t* joints = L::Field(model, offsetof(GFX_MODEL, joints));
  GFX_DATA_RANGE name_range;
  if (!Gfx_CheckStoredWideText(name, data, data_size, &name_range) ||
      !Gfx_CheckStoredReference(groups, data, data_size, uint64_t{model->group_count} * sizeof(GFX_MODEL_GROUP), 4,
                                &written[1]) ||
      !Gfx_CheckStoredReference(joints, data, data_size, uint64_t{model->joint_count} * sizeof(GFX_MODEL_JOINT), 4,
                                &written[2]))
    return 0;
  auto* group = reinterpret_cast<GFX_MODEL_GROUP*>(const_cast<uint8_t*>(written[1].begin));
  auto* joint = reinterpret_cast<GFX_MODEL_JOINT*>(const_cast<uint8_t*>(written[2].begin));
  if ((model->group_count && !group) || (model->joint_count && !joint)) return 0;
  const uint32_t group_count = group ? model->group_count : 0;
  const uint32_t joint_count = joint ? model->joint_count : 0;
  if (Gfx_RangesOverlap(written[0], written[1]) || Gfx_RangesOverlap(written[0], written[2]) ||
      Gfx_RangesOverlap(written[1], written[2]) || !L::ParentsFirst(joint, joint_count))
    return 0;
  auto text_clear = [&written](const GFX_DATA_RANGE& text) {
    for (const GFX_DATA_RANGE& w : written)
      if (Gfx_RangesOverlap(text, w)) return 0;
    return 1;
  };
  if (!text_clear(name_range)) return 0;
  GFX_DATA_RANGE text;
  for (uint32_t i = 0; i < group_count; ++i)
    if (!Gfx_CheckStoredWideText(L::Field(&group[i], offsetof(GFX_MODEL_GROUP, name)), data, data_size, &text) ||
        !text_clear(text))
      return 0;
  for (uint32_t i = 0; i < joint_count; ++i)
    if (!Gfx_CheckStoredWideText(L::Field(&joint[i], offsetof(GFX_MODEL_JOINT, name)), data, data_size, &text) ||
        !text_clear(text))
      return 0;
  for (uint32_t i = 0; i < group_count; ++i) Util_FixUpSelfRelative(L::Field(&group[i], offsetof(GFX_MODEL_GROUP, name)));
  for (uint32_t i = 0; i < joint_count; ++i) Util_FixUpSelfRelative(L::Field(&joint[i], offsetof(GFX_MODEL_JOINT, name)));
  Util_FixUpSelfRelative(name);
  Util_FixUpSelfRelative(groups);
  Util_FixUpSelfRelative(joints);
  return 1;
}

void Gfx_UnbindModel(GFX_MODEL* model) {
  namespace L = model_local;
  GFX_MODEL_GROUP* group = model->groups.get();
  GFX_MODEL_JOINT* joint = model->joints.get();
  for (uint32_t i = 0; group && i < model->group_count; ++i)
    Util_UndoSelfRelative(L::Field(&group[i], offsetof(GFX_MODEL_GROUP, name)));
  for (uint32_t i = 0; joint && i < model->joint_count; ++i)
    Util_UndoSelfRelative(L::Field(&joint[i], offsetof(GFX_MODEL_JOINT, name)));
  Util_UndoSelfRelative(L::Field(model, offsetof(GFX_MODEL, name)));
  Util_UndoSelfRelative(L::Field(model, offsetof(GFX_MODEL, groups)));
  Util_UndoSelfRelative(L::Field(model, offsetof(GFX_MODEL, joints)));
}

uint32_t Gfx_GetModelGroupWordCount(const GFX_MODEL* model) {
  if (!model || !model->groups) return 0;
  const GFX_MODEL_GROUP* groups = model->groups.get();
  uint32_t words = 0;
  for (uint32_t i = 0; i < model->group_count; ++i)
    if (groups[i].word_index + 1u > words) words = groups[i].word_index + 1u;
  return words;
}

int Gfx_BuildJointWorldMatrices(const GFX_MODEL* model, KZMATRIX* out, const KZMATRIX* local,
                                const KZMATRIX* root) {
  if (!model || !out || !local || !root) return 0;
  const GFX_MODEL_JOINT* joints = model->joints.get();
  const uint32_t count = joints ? model->joint_count : 0;
  if (!model_local::ParentsFirst(joints, count)) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    KZMATRIX m = local[i];  // read before out[i] is written: out may be local
    for (int k = 0; k < 3; ++k) m.m[3][k] += joints[i].parent_offset[k];
    Util_MultiplyAffine(&out[i], &m, joints[i].parent < 0 ? root : &out[joints[i].parent]);
  }
  return 1;
}

void Gfx_ApplyModelParameters(GFX_MODEL*, const void*) {}

int Gfx_DrawModel(const GFX_MODEL* model, const KZMATRIX* world_matrices, const void* drawing_record,
                  const void* parameter_values, uint32_t draw_flags, const uint32_t* switch_words) {
  if (!model) return 0;
  auto* draw = static_cast<GFX_HEADLESS_MODEL_DRAW*>(Gfx_AllocFrameMemory(sizeof(GFX_HEADLESS_MODEL_DRAW)));
  if (!draw) return 0;
  *draw = GFX_HEADLESS_MODEL_DRAW{model, world_matrices, drawing_record, parameter_values, draw_flags, switch_words};
  return Gfx_AddDrawCallback(nullptr, &model_local::DrawModel, draw);
}
