#include "render/math/math_node.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "render/model/model.h"

namespace math_node_local {

inline uint32_t* Field(GFX_MATHNODE_DATA* d, uint32_t offset) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(d) + offset);
}

inline const uint8_t* Target(const GFX_MATHNODE_DATA* d, uint32_t offset) {
  const uint32_t* field = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(d) + offset);
  return Util_SelfRelativeTarget(field, *field);
}

inline uint32_t Bytes(const uint8_t* begin, const void* blob, uint32_t size) {
  return static_cast<uint32_t>(static_cast<const uint8_t*>(blob) + size - begin);
}

inline int External(uint32_t word) {
  return (word & (GFX_MATHNODE_SLOT_INDIRECT | GFX_MATHNODE_SLOT_EXTERNAL)) ==
         (GFX_MATHNODE_SLOT_INDIRECT | GFX_MATHNODE_SLOT_EXTERNAL);
}

constexpr uint32_t kFirstField = 8, kFieldCount = 7;

}  // namespace math_node_local

using namespace math_node_local;

int Gfx_FixupMathNodeData(GFX_MATHNODE_DATA* d, const void* blob, uint32_t size) {
  if (!d || !Window_Contains(blob, size) || !Window_Contains(d, sizeof(*d))) return 0;
  const uint8_t* begin = static_cast<const uint8_t*>(blob);
  const uint8_t* at = reinterpret_cast<const uint8_t*>(d);
  if (at < begin || sizeof(*d) > size || at - begin > static_cast<int64_t>(size - sizeof(*d))) return 0;
  // The header's own words fit; now every table it names.
  const uint32_t needs[kFieldCount][2] = {{0, 1},  // 8: not read, anywhere in the data
                                          {16, 16},
                                          {0, 4},
                                          {4u * d->parameter_count, 4},
                                          {8u * d->slot_count, 4},
                                          {4u * d->indirect_count, 4},
                                          {0, 2}};
  for (uint32_t i = 0; i < kFieldCount; ++i)
    if (!Util_CheckSelfRelative(Field(d, kFirstField + 4 * i), blob, size, needs[i][0], needs[i][1])) return 0;
  const auto* slots = reinterpret_cast<const GFX_MATHNODE_SLOT*>(Target(d, 24));
  const uint8_t* locals = Target(d, 16);
  const uint8_t* record = Target(d, 32);
  if ((d->slot_count && !slots) || (d->parameter_count && !Target(d, 20))) return 0;
  for (uint32_t i = 0; i < d->slot_count; ++i) {
    const uint32_t word = slots[i].word, index = word >> 8;
    if (word & GFX_MATHNODE_SLOT_INDIRECT) {
      if (index >= d->indirect_count || !Target(d, 28)) return 0;
    } else if (!locals || Bytes(locals, blob, size) / 4 <= index) {
      return 0;
    }
    if (!External(word)) continue;
    if (!record || Bytes(record, blob, size) < 8) return 0;
    GFX_MATHNODE_BINDING b{};
    const int16_t kind = *reinterpret_cast<const int16_t*>(record);
    const uint32_t length = kind == GFX_MATHNODE_EXPORTED_PARAMETER ? 16 : 8;
    if (kind < 0 || kind > 3 || Bytes(record, blob, size) < length) return 0;
    std::memcpy(&b, record, length);
    if (kind == GFX_MATHNODE_EXPORTED_PARAMETER && b.parameter >= d->parameter_count) return 0;
    if (kind == GFX_MATHNODE_PARAMETER && b.target >= d->parameter_count) return 0;
    record += length;
  }
  for (uint32_t i = 0; i < kFieldCount; ++i) Util_FixUpSelfRelative(Field(d, kFirstField + 4 * i));
  return 1;
}

int Gfx_UnfixMathNodeData(GFX_MATHNODE_DATA* d) {
  for (uint32_t i = 0; i < kFieldCount; ++i) Util_UndoSelfRelative(Field(d, kFirstField + 4 * i));
  return 1;
}

KZMATRIX* Gfx_FindJointMatrix(const GFX_MODEL* skeleton, KZMATRIX* palette, uint32_t joint_hash) {
  if (!skeleton || !palette || joint_hash == 0) return nullptr;
  const GFX_MODEL_JOINT* joints = skeleton->joints.get();
  for (uint32_t j = 0; joints && j < skeleton->joint_count; ++j)
    if (Util_HashWideString(joints[j].name.get(), KZHASH_NO_LIMIT) == joint_hash) return &palette[j];
  return nullptr;
}

const KZVECTOR4* Gfx_GetMathNodeConstants(const GFX_MATHNODE_OWNER* owner) { return owner->data->constants.get(); }

uint32_t Gfx_GetMathNodeConstantSpan(const GFX_MATHNODE_DATA* d, const void* blob, uint32_t size) {
  if (!d || !d->constants) return 0;
  const uint8_t* begin = reinterpret_cast<const uint8_t*>(d->constants.get());
  const uint8_t* end = static_cast<const uint8_t*>(blob) + size;
  const uint8_t* next[6] = {reinterpret_cast<const uint8_t*>(d), reinterpret_cast<const uint8_t*>(d->locals.get()),
                            reinterpret_cast<const uint8_t*>(d->parameters.get()),
                            reinterpret_cast<const uint8_t*>(d->slots.get()),
                            reinterpret_cast<const uint8_t*>(d->indirect.get()), d->bindings.get()};
  for (const uint8_t* p : next)
    if (p && p > begin && p < end) end = p;
  return begin < end ? static_cast<uint32_t>(end - begin) : 0;
}

float* Gfx_GetMathNodeSlot(const GFX_MATHNODE_OWNER* owner, const GFX_MATHNODE_SLOT* slot) {
  const uint32_t index = slot->word >> 8;
  if (slot->word & GFX_MATHNODE_SLOT_INDIRECT) return owner->data->indirect.get()[index].get();
  return owner->data->locals.get() + index;
}

void Gfx_BindMathNodeInputs(GFX_MATHNODE_OWNER* owner) {
  if (!owner || !owner->data || !owner->data->bindings) return;
  GFX_MATHNODE_DATA* d = owner->data;
  const GFX_MATHNODE_SCENE* scene = owner->scene;
  const uint8_t* record = d->bindings.get();
  KZPTR32<float>* indirect = d->indirect.get();
  for (uint32_t i = 0; i < d->slot_count; ++i) {
    const uint32_t word = d->slots.get()[i].word;
    if (!External(word)) continue;
    GFX_MATHNODE_BINDING b{};
    const int16_t kind = *reinterpret_cast<const int16_t*>(record);
    const uint32_t length = kind == GFX_MATHNODE_EXPORTED_PARAMETER ? 16 : 8;
    std::memcpy(&b, record, length);
    record += length;
    float* input = nullptr;
    switch (kind) {
      case GFX_MATHNODE_BONE_MATRIX:
        if (scene && scene->joint_matrix) {
          KZMATRIX* m = scene->joint_matrix(owner->instance, b.target, b.name_hash);
          input = m ? &m->m[0][0] : nullptr;
        }
        break;
      case GFX_MATHNODE_WEIGHT:
        if (scene && scene->weight) input = scene->weight(owner->instance, b.target, b.name_hash);
        break;
      case GFX_MATHNODE_EXPORTED_PARAMETER:
        input = d->parameters.get() + b.parameter;
        if (scene && scene->bind_parameter_source)
          scene->bind_parameter_source(owner->instance, b.target, b.name_hash, input);
        break;
      default:
        input = d->parameters.get() + b.target;
        break;
    }
    // The entry is a 32-bit window pointer: an input outside the window is not stored.
    if (input && Window_Contains(input, sizeof(float))) indirect[word >> 8] = input;
  }
}
