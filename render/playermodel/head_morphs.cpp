#include "render/playermodel/head_morphs.h"

#include "league/roster/head_data.h"
#include "render/model/model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

const uint32_t PLAYERMODEL_HEAD_MORPH_HASHES[PLAYERMODEL_HEAD_MORPH_COUNT] = {
    0xe1439918, 0x175e02e7, 0xcff2c88c, 0xaa84bf97, 0xedf572af, 0x32a361a0, 0x57d516bb, 0x67099c6b, 0x027feb70,
    0xd5c4d497, 0x2f798fec, 0x4a0ff8f7, 0x10a502ec, 0x75d375f7, 0x71ff364e, 0x14894155, 0xbdf40c06, 0xd8827b1d,
    0xa147c74b, 0xc431b050, 0x68b5d0cd, 0x0dc3a7d6, 0x7467ea95, 0x11119d8e, 0x6dd60c9f, 0x08a07b84, 0xea42cc7f,
    0xebb73287, 0x8ec1459c, 0xf4a3e4bc, 0x91d593a7, 0xeb28f89b, 0x8e5e8f80, 0x6d85c960, 0x08f3be7b, 0x72911f5b,
    0x17e76840, 0xf0ba6f4f, 0x95cc1854, 0x4942d1e4, 0x2c34a6ff, 0x379276a1, 0x52e401ba, 0x4e32adc7, 0x2b44dadc,
    0xcdf3ceac, 0xa885b9b7, 0x38cce0b2, 0x5dba97a9, 0x46fc074e, 0x238a7055, 0x867ecca5, 0xe308bbbe, 0xb906f52e,
    0xdc708235, 0x34cbdbd6, 0x51bdaccd, 0x371081f0, 0x5266f6eb, 0x65bedfaa, 0x00c8a8b1, 0x7cb1fc8c, 0x19c78b97,
    0xd5bcf996, 0xb0ca8e8d, 0x5cd55a35, 0x39a32d2e, 0x3a64c6b1, 0x5f12b1aa, 0xcd93a026, 0xa8e5d73d, 0xe7df29fc,
    0x82a95ee7, 0x7d354dd9, 0x18433ac2, 0x2ed7b7c8, 0x4ba1c0d3, 0x189dbe5f, 0x7debc944, 0x4376caf0, 0x2600bdeb,
    0xe02fb1fc, 0x8559c6e7, 0x99515903, 0xfc272e18, 0x36fdf790, 0x538b808b, 0x25ddf6f6, 0x40ab81ed, 0xb20c85c7,
    0xd77af2dc, 0x9d07dc8b, 0xf871ab90, 0x5583bc0e, 0x30f5cb15, 0x18a0eb5c, 0x7dd69c47, 0xe5a71ca5};

namespace head_morphs_local {

// 1/255 as the single-precision constant the weights are multiplied by.
constexpr float kByteScale = 0.003921569f;

int32_t FindEntry(const PLAYERMODEL_FLOAT_BLOCK* block, uint32_t name_hash) {
  for (uint32_t i = 0; i < block->count; ++i)
    if (block->entries[i].name_hash == name_hash) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace head_morphs_local

PLAYERMODEL_FLOAT_BLOCK PlayerModel_GetPartFloatBlock(const GFX_SCENE_INSTANCE* instance) {
  PLAYERMODEL_FLOAT_BLOCK block{0, nullptr, nullptr};
  if (!instance || instance->part_count <= 0 || !instance->parts) return block;
  const auto* part = reinterpret_cast<const GFX_SCENE_PART*>(instance->Parts());
  const GFX_MODEL* model = part->model.get();
  if (!model || !model->morphs || !part->parameter_values) return block;
  block.count = model->morph_count;
  block.entries = model->morphs.get();
  block.values = reinterpret_cast<float*>(const_cast<uint8_t*>(part->parameter_values.get()));
  return block;
}

void PlayerModel_ApplyHeadMorphs(const PLAYERMODEL_FLOAT_BLOCK* block, const HEADDATA* head) {
  if (!block || !head || !block->entries || !block->values) return;
  for (int32_t i = 0; i < PLAYERMODEL_HEAD_MORPH_COUNT; ++i) {
    const int32_t entry = head_morphs_local::FindEntry(block, PLAYERMODEL_HEAD_MORPH_HASHES[i]);
    if (entry >= 0) block->values[entry] = static_cast<float>(head->morph[i]) * head_morphs_local::kByteScale;
  }
}

int32_t PlayerModel_SetFloatParameter(const PLAYERMODEL_FLOAT_BLOCK* block, uint32_t name_hash, float value) {
  if (!block || !block->entries || !block->values) return -1;
  const int32_t entry = head_morphs_local::FindEntry(block, name_hash);
  if (entry >= 0) block->values[entry] = value;
  return entry;
}
