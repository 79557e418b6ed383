// Cloth items from a damaged package: the input is the item's bytes. A
// refused item must be left as it was; an accepted one is simulated from
// instances with and without their own capsules in both kernel forms, its
// vertices written, and unbound back to the input's bytes (the sanitizers
// watch every read the checks let through).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/playermodel/cloth/cloth_solver.h"

namespace {

struct PAGES {
  uint64_t size;
  uint8_t* p;
  explicit PAGES(uint64_t bytes) : size(bytes ? bytes : 1), p(static_cast<uint8_t*>(Window_AllocPages(size, 1))) {}
  ~PAGES() {
    if (p) Window_FreePages(p, size);
  }
};

void Simulate(CLOTH_RESOURCE* r) {
  const uint32_t bones = r->bone_count ? r->bone_count : 1;
  PAGES palette(48ull * bones);
  if (!palette.p) return;
  auto* m = reinterpret_cast<float*>(palette.p);
  for (uint32_t b = 0; b < bones; ++b) {
    m[12 * b] = m[12 * b + 5] = m[12 * b + 10] = 1.0f;
    m[12 * b + 3] = static_cast<float>(b % 7);
  }
  // A stored rate far above a frame's worth of substeps would only make
  // the run long; the kernels' reads do not depend on it.
  const float rate = r->substep_rate;
  const bool steps = std::isfinite(rate) && std::fabs(rate) <= 2048.0f;
  const float dts[] = {1.0f / 60.0f, 0.0f, -0.004f, std::nanf("")};
  for (uint32_t flags = 0; flags < 2; ++flags) {
    PAGES memory(static_cast<uint64_t>(PlayerModel_ClothInstanceSize(r, flags)));
    PAGES output(static_cast<uint64_t>(PlayerModel_ClothOutputSize(nullptr) + 36 * Cloth_VertexCount(r->counts) + 128));
    CLOTH_INSTANCE* in = PlayerModel_CreateClothInstance(r, memory.p, flags);
    if (!in || !output.p) abort();
    PlayerModel_SetClothCapsuleRadii(in, 0, 1.0f, 2.0f);
    for (int sse2 = 0; sse2 < 2; ++sse2) {
      (sse2 ? PlayerModel_ResetClothSse2 : PlayerModel_ResetCloth)(in, m, 1.0f);
      const float force[4] = {0.0f, -1.0f, 0.0f, 0.0f};
      if (steps)
        for (float dt : dts) (sse2 ? PlayerModel_StepClothSse2 : PlayerModel_StepCloth)(in, m, 1.0f, force, dt);
      auto* vertices = reinterpret_cast<CLOTH_RENDER_VERTEX*>(output.p);
      (sse2 ? PlayerModel_WriteClothVerticesSse2 : PlayerModel_WriteClothVertices)(in, vertices);
    }
    PlayerModel_ReleaseClothInstance(in);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size > (1u << 20)) return 0;
  PAGES item(size);
  if (!item.p) return 0;
  if (size) std::memcpy(item.p, input, size);
  auto* r = reinterpret_cast<CLOTH_RESOURCE*>(item.p);
  // The handler fixes up items of its version only.
  const bool ours = size >= sizeof(CLOTH_RESOURCE) && r->version == CLOTH_RESOURCE_VERSION;
  if (!ours || !PlayerModel_FixupClothPointers(r, static_cast<uint32_t>(size))) {
    if (size && std::memcmp(item.p, input, size) != 0) abort();  // a refusal writes nothing
    return 0;
  }
  Simulate(r);
  // Capsule radii may have changed through the shared array; put them back
  // before comparing the undone item with the input.
  if (r->capsules) {
    const size_t at = static_cast<size_t>(reinterpret_cast<uint8_t*>(r->capsules.get()) - item.p);
    std::memcpy(item.p + at, input + at, 8);
  }
  PlayerModel_UnfixClothPointers(r);
  if (std::memcmp(item.p, input, size) != 0) abort();
  return 0;
}
