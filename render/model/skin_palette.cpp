#include "render/model/skin_palette.h"

#include <xmmintrin.h>

#include <cmath>
#include <cstring>

#include "engine/time/timer.h"
#include "render/math/dual_quaternion_palette.h"

namespace skin_palette_local {

// Four lanes at a time, each lane taking the scalar formula's operations
// in its order (so the bits are the scalar ones): t = p - b.x a0 - b.y a1
// - b.z a2, then the rows a0, a1, a2, t transposed, times the scale.
void MatrixEntries(float* out, const GFX_MODEL* model, const KZMATRIX* matrices, float scale) {
  const GFX_MODEL_JOINT* joints = model->joints.get();
  const __m128 s = _mm_set1_ps(scale);
  for (uint32_t j = 0; joints && j < model->joint_count; ++j, out += 12) {
    const float(*m)[4] = matrices[j].m;
    const float* b = joints[j].bind_position;
    __m128 a0 = _mm_loadu_ps(m[0]), a1 = _mm_loadu_ps(m[1]), a2 = _mm_loadu_ps(m[2]);
    __m128 t = _mm_sub_ps(_mm_loadu_ps(m[3]), _mm_mul_ps(_mm_set1_ps(b[0]), a0));
    t = _mm_sub_ps(t, _mm_mul_ps(_mm_set1_ps(b[1]), a1));
    t = _mm_sub_ps(t, _mm_mul_ps(_mm_set1_ps(b[2]), a2));
    _MM_TRANSPOSE4_PS(a0, a1, a2, t);
    _mm_storeu_ps(out, _mm_mul_ps(a0, s));
    _mm_storeu_ps(out + 4, _mm_mul_ps(a1, s));
    _mm_storeu_ps(out + 8, _mm_mul_ps(a2, s));
  }
}

// Weighted sums of the influencing entries' first 12 (matrix rows) or 8
// (the two quaternions) floats, lane by lane.
void Blend(float* palette, const GFX_MODEL* model, int floats) {
  const GFX_MODEL_EXTRA_JOINT* extras = model->extra_joints.get();
  const int rows = floats / 4;
  for (uint32_t i = 0; extras && i < model->extra_joint_count; ++i) {
    float* out = palette + 12 * (model->joint_count + i);
    const GFX_MODEL_INFLUENCE* inf = extras[i].influences.get();
    __m128 sum[3] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    for (uint32_t k = 0; inf && k < extras[i].influence_count; ++k) {
      if (inf[k].joint >= model->joint_count) continue;
      const float* from = palette + 12 * inf[k].joint;
      const __m128 w = _mm_set1_ps(inf[k].weight);
      for (int r = 0; r < rows; ++r) {
        const __m128 term = _mm_mul_ps(w, _mm_loadu_ps(from + 4 * r));
        sum[r] = k == 0 ? term : _mm_add_ps(sum[r], term);
      }
    }
    for (int r = 0; r < rows; ++r) _mm_storeu_ps(out + 4 * r, sum[r]);
    if (floats == 8) {
      const float length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2] + out[3] * out[3]);
      const float r = length > 0.0f ? 1.0f / length : 0.0f;
      for (int f = 0; f < 8; ++f) out[f] *= r;
    }
  }
}

}  // namespace skin_palette_local

void Gfx_BuildSkinPalette(void* palette, const GFX_MODEL* model, const KZMATRIX* matrices, const float* scale) {
  if (!palette || !model || !matrices) return;
  if (model->flags & GFX_MODEL_DUAL_QUATERNIONS) Gfx_BuildDualQuaternionPalette(palette, model, matrices);
  else skin_palette_local::MatrixEntries(static_cast<float*>(palette), model, matrices, scale ? *scale : 1.0f);
}

void Gfx_BuildSkinPaletteUnscaled(void* palette, const GFX_MODEL* model, const KZMATRIX* matrices) {
  Gfx_BuildSkinPalette(palette, model, matrices, nullptr);
}

void Gfx_BlendExtraJointMatrices(void* palette, const GFX_MODEL* model) {
  if (palette && model) skin_palette_local::Blend(static_cast<float*>(palette), model, 12);
}

void Gfx_BlendExtraJointQuaternions(void* palette, const GFX_MODEL* model) {
  if (palette && model) skin_palette_local::Blend(static_cast<float*>(palette), model, 8);
}

GFX_PALETTE_BLOCK* Gfx_AllocSkinPalette(const GFX_MODEL* model, GFX_COMMAND_WRITER* writer, uint32_t minimum_bytes) {
  if (!model || !writer) return nullptr;
  const uint32_t n = model->joint_count + model->extra_joint_count;
  uint64_t size = uint64_t{GFX_SKIN_ENTRY_BYTES} * n;
  if (size < minimum_bytes) size = minimum_bytes;
  size = (size + 3) / 4 * 4 + 16;
  if (size > 0x7FFFFFFFu) return nullptr;
  auto* area = static_cast<uint8_t*>(Gfx_CarveCommandMemory(writer, static_cast<uint32_t>(size), 32));
  if (!area) return nullptr;
  auto* block = reinterpret_cast<GFX_PALETTE_BLOCK*>(area + size - 16);
  block->header = GFX_PALETTE_FINAL_FORM | (model->side_record_count > 0 ? GFX_PALETTE_SIDE_RECORDS : 0) |
                  ((model->flags & GFX_MODEL_DUAL_QUATERNIONS) ? GFX_PALETTE_DUAL_QUATERNIONS : 0) | n << 18;
  block->scale = 1.0f;
  block->stride = GFX_SKIN_ENTRY_BYTES;
  block->data = area;
  return block;
}

GFX_PALETTE_BLOCK* Gfx_RecordSkinPalette(const GFX_MODEL* model, const KZMATRIX* matrices,
                                         GFX_COMMAND_WRITER* writer) {
  GFX_PALETTE_BLOCK* block = Gfx_AllocSkinPalette(model, writer, 0);
  if (!block || !matrices) return block;
  uint8_t* palette = block->data.get();
  Gfx_BuildSkinPaletteUnscaled(palette, model, matrices);
  if (model->flags & GFX_MODEL_DUAL_QUATERNIONS) Gfx_BlendExtraJointQuaternions(palette, model);
  else Gfx_BlendExtraJointMatrices(palette, model);
  return block;
}

GFX_PALETTE_BLOCK* Gfx_PrepareSkinPalette(const GFX_MODEL* model, const KZMATRIX* matrices,
                                          GFX_COMMAND_WRITER* writer) {
  const uint64_t start = Util_ReadTimer();
  GFX_PALETTE_BLOCK* block = Gfx_RecordSkinPalette(model, matrices, writer);
  const uint64_t ticks = Util_ReadTimer() - start;
  Gfx_AddModelTicks(GFX_MODEL_TIMER_PALETTE, ticks);
  Gfx_AddModelTicks(GFX_MODEL_TIMER_TOTAL, ticks);
  return block;
}

GFX_PALETTE_BLOCK* Gfx_BuildPoseBones(const GFX_MODEL* skeleton, const KZMATRIX* transform,
                                      GFX_COMMAND_WRITER* writer) {
  if (!skeleton || !transform || !writer) return nullptr;
  const uint32_t n = skeleton->joint_count;
  const GFX_MODEL_JOINT* joints = skeleton->joints.get();
  KZMATRIX* world = n ? static_cast<KZMATRIX*>(Gfx_CarveCommandMemory(writer, n * sizeof(KZMATRIX), 16)) : nullptr;
  if (n && (!world || !joints)) return nullptr;
  for (uint32_t j = 0; j < n; ++j) {
    world[j] = *transform;
    const float* b = joints[j].bind_position;
    for (int k = 0; k < 3; ++k)
      world[j].m[3][k] += b[0] * transform->m[0][k] + b[1] * transform->m[1][k] + b[2] * transform->m[2][k];
  }
  return Gfx_RecordSkinPalette(skeleton, world, writer);
}
