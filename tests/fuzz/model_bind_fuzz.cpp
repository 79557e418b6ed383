// Model binding on hostile package bytes: the input is the blob's size (32
// bits), the model blob (the record first) and then the GPU data block the
// resolver hands out. A refused model must leave the blob as it was; an
// accepted one is bound a second time (refused, nothing changes), marked,
// morphed, rebuilt, given a palette, cloned and unbound, with the
// sanitizers watching every read and write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "render/model/model.h"
#include "render/model/model_morph.h"
#include "render/model/model_normals.h"
#include "render/model/skin_palette.h"

namespace {

constexpr size_t kBytes = KZWINDOW_GRANULE;

struct BLOCK {
  uint8_t* bytes;
  uint32_t size;
};

uint8_t* Resolve(uint32_t offset, void* context, uint32_t bytes) {
  const BLOCK* b = static_cast<const BLOCK*>(context);
  if (offset > b->size || bytes > b->size - offset) return nullptr;
  return b->bytes + offset;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  static uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
  static uint8_t* gpu = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
  static uint8_t* clone = static_cast<uint8_t*>(Window_AllocPages(4 * kBytes, 1));
  static std::vector<uint8_t> before(kBytes);
  if (!data || !gpu || !clone || size < 4) return 0;
  uint32_t blob;
  std::memcpy(&blob, input, 4);
  if (blob < sizeof(GFX_MODEL) || blob > size - 4 || blob > kBytes || size - 4 - blob > kBytes) return 0;
  std::memset(data, 0, kBytes);
  std::memcpy(data, input + 4, blob);
  std::memset(gpu, 0, kBytes);
  std::memcpy(gpu, input + 4 + blob, size - 4 - blob);
  BLOCK block{gpu, static_cast<uint32_t>(size - 4 - blob)};
  std::memcpy(before.data(), data, kBytes);
  auto* model = reinterpret_cast<GFX_MODEL*>(data);
  if (!Gfx_BindModel(model, Resolve, &block, data, blob)) {
    if (std::memcmp(before.data(), data, kBytes) != 0) abort();
    return 0;
  }
  std::memcpy(before.data(), data, kBytes);
  if (Gfx_BindModel(model, Resolve, &block, data, blob) || std::memcmp(before.data(), data, kBytes) != 0) abort();
  std::vector<uint32_t> words(Gfx_GetModelGroupWordCount(model) + 1, 0x55555555u);
  Gfx_MarkUsedPieces(model, nullptr, words.data());
  std::vector<float> weights(model->morph_count, 0.75f);
  Gfx_ApplyAllMorphWeights(model, weights.data());
  for (uint32_t s = 0; s < model->buffer_set_count; ++s) {
    Gfx_RebuildModelNormals(model, s, nullptr);
    Gfx_RebuildModelTangents(model, s);
  }
  std::vector<KZMATRIX> matrices(model->joint_count + 1);
  for (KZMATRIX& m : matrices)
    for (int k = 0; k < 4; ++k) m.m[k][k] = 1.0f;
  // Palette rows are written four floats at a time, 16-byte aligned.
  std::vector<KZMATRIX> rows((model->joint_count + model->extra_joint_count) * 3 / 4 + 2);
  float* palette = &rows[0].m[0][0];
  Gfx_BuildSkinPaletteUnscaled(palette, model, matrices.data());
  if (model->flags & 0x10) Gfx_BlendExtraJointQuaternions(palette, model);
  else Gfx_BlendExtraJointMatrices(palette, model);
  const uint32_t flags = 0x10000u | 0x20000u | 0x100000u | 0x200000u;
  const uint32_t bytes = Gfx_GetModelCloneSize(model, flags, nullptr, words.data());
  if (bytes <= 4 * kBytes - sizeof(GFX_MODEL)) {
    auto* copy = reinterpret_cast<GFX_MODEL*>(clone);
    if (Gfx_CloneModel(model, copy, flags, clone + 256, nullptr, words.data())) Gfx_ReleaseModel(copy);
  }
  Gfx_UnbindModel(model);
  return 0;
}
