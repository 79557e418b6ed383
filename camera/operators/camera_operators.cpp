/*
 * Builds the court-side operators in one heap block, then updates, draws, places and reports on
 * them by index. Camera_CreateOperators makes a template model per variant, sizes the block from
 * the largest of them, clones and dresses a model behind each record, and then lets the templates
 * go. The block, stride and count in operators_local are the state behind the other calls, and
 * count decides which indices are valid. Creating destroys the earlier operators first, so a
 * pointer from Camera_GetOperator ends with the next create or destroy.
 */
#include "camera/operators/camera_operators.h"

#include <algorithm>
#include <new>

#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "engine/math/random.h"
#include "engine/memory/main_heap.h"

// Row order matters: random pair variants draw from rows 0 and 1, random alone from rows 2 to 5,
// and CAMERAMAN::variant is an index into this table.
const CAMERA_OPERATOR_VARIANT CAMERA_OPERATOR_VARIANT_TABLE[CAMERA_OPERATOR_VARIANTS] = {
    {0x3f050833u, {0x29413184u, 0xdb65b0d2u, 0xbb31df18u}, 1, 0x5a1c0e01u},
    {0xa60c5989u, {0x29413184u, 0xdb65b0d2u, 0xbb31df18u}, 1, 0x5a1c0e02u},
    {0xd10b691fu, {0x8fe3d23fu, 0x0ddd7b4au, 0x7a6331abu}, 0, 0x5a1c0e03u},
    {0x4f6ffcbcu, {0x8526db26u, 0x900a43f3u, 0x60223d33u}, 0, 0x5a1c0e04u},
    {0x3868cc2au, {0x498cdbb8u, 0x28b62496u, 0x7a6331abu}, 0, 0x5a1c0e05u},
    {0xa1619d90u, {0xc703dc5bu, 0x3a038b78u, 0xf7bd2c1au}, 0, 0x5a1c0e06u},
};

// Made-up colour variants of the operators' clothing.
const uint32_t CAMERA_OPERATOR_COLOUR_HASHES[CAMERA_OPERATOR_COLOURS] = {
    0x1c4a7e01u, 0x1c4a7e02u, 0x1c4a7e03u, 0x1c4a7e04u, 0x1c4a7e05u, 0x1c4a7e06u,
    0x1c4a7e07u, 0x1c4a7e08u, 0x1c4a7e09u, 0x1c4a7e0au, 0x1c4a7e0bu, 0x1c4a7e0cu,
};

namespace operators_local {

constexpr uint32_t kFileHash = 0x0c7a3e15u;  // the allocations' tag

void* block = nullptr;
uint32_t stride = 0;  // bytes from one operator to the next
int32_t count = 0;

const CAMERA_SERVICES& Sv() { return Camera_GetServices(); }

CAMERAMAN* At(int32_t index) {
  if (index < 0 || index >= count) return nullptr;
  return reinterpret_cast<CAMERAMAN*>(static_cast<uint8_t*>(block) + static_cast<size_t>(stride) * index);
}

// Rounds by division, so a need not be a power of two but must not be 0. For v = 24 and a = 16: 39
// / 16 * 16 = 32.
uint64_t AlignUp(uint64_t v, uint64_t a) { return (v + a - 1) / a * a; }

}  // namespace operators_local

namespace OPL = operators_local;

void Camera_DestroyOperators() {
  for (int32_t i = 0; i < OPL::count; ++i) {
    CAMERAMAN* op = OPL::At(i);
    // The model goes before its record and before the block, since its clone was given memory
    // inside that block.
    if (op->model && OPL::Sv().Arena_DestroyOperatorModel) OPL::Sv().Arena_DestroyOperatorModel(op->model);
    op->~CAMERAMAN();
  }
  if (OPL::block)
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(OPL::block, OPL::kFileHash, __LINE__);
  // With these cleared a second destroy finds nothing to do, and At answers null for any index.
  OPL::block = nullptr;
  OPL::stride = 0;
  OPL::count = 0;
}

// Each operator is its record followed by its model actor, both in the one
// block: the stride is the record and the largest template's copy, each
// raised to the largest alignment.
void Camera_CreateOperators(int32_t n, int32_t random_variants, int32_t pair_variants) {
  Camera_DestroyOperators();
  if (n <= 0) return;
  const CAMERA_SERVICES& s = OPL::Sv();
  void* templates[CAMERA_OPERATOR_VARIANTS]{};
  uint64_t largest = 0, alignment = alignof(CAMERAMAN);
  for (int32_t v = 0; v < CAMERA_OPERATOR_VARIANTS; ++v) {
    const CAMERA_OPERATOR_VARIANT& row = CAMERA_OPERATOR_VARIANT_TABLE[v];
    templates[v] = s.Arena_CreateOperatorModel ? s.Arena_CreateOperatorModel(row.model, row.animations) : nullptr;
    uint32_t size = 0, align = 1;
    // A template that could not be built keeps size 0 and alignment 1, so it adds nothing to the
    // block's layout.
    if (templates[v] && s.Arena_GetOperatorModelSize) s.Arena_GetOperatorModelSize(templates[v], &size, &align);
    largest = std::max<uint64_t>(largest, size);
    alignment = std::max<uint64_t>(alignment, align ? align : 1);
  }
  auto release_templates = [&] {
    for (void* t : templates)
      if (t && s.Arena_DestroyOperatorModel) s.Arena_DestroyOperatorModel(t);
  };
  const uint64_t head = OPL::AlignUp(sizeof(CAMERAMAN), alignment);
  // Every slot has room for the largest template, so any variant fits any slot. With a 24-byte
  // record, a largest model of 1000 bytes and alignment 16, head is 32, the stride 32 + 1008 =
  // 1040, and twenty operators take 20800 bytes.
  const uint64_t stride = head + OPL::AlignUp(largest, alignment);
  const uint64_t bytes = stride * static_cast<uint64_t>(n);
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  // The sizes are worked out in 64 bits and checked here because Alloc is given 32-bit values; a
  // total that does not fit counts as a failed allocation.
  void* block = heap && bytes <= 0xFFFFFFFFull && alignment <= 0xFFFFFFFFull
                    ? heap->Alloc(static_cast<uint32_t>(bytes), static_cast<uint32_t>(alignment),
                                  KZHEAP_PLACEMENT_DEFAULT, OPL::kFileHash, __LINE__)
                    : nullptr;
  if (!block) {
    release_templates();
    return;
  }
  RANDOM_GENERATOR& g = Util_GetRandomGenerator();
  uint32_t colours[CAMERA_OPERATOR_COLOURS];
  for (int32_t i = 0; i < CAMERA_OPERATOR_COLOURS; ++i) colours[i] = CAMERA_OPERATOR_COLOUR_HASHES[i];
  for (int32_t i = 0; i < CAMERA_OPERATOR_COLOURS - 1; ++i) {
    // j runs from i to the last colour, so each step fixes one place and no colour is lost or
    // doubled.
    const int32_t j = i + static_cast<int32_t>(g.Next() % static_cast<uint64_t>(CAMERA_OPERATOR_COLOURS - i));
    const uint32_t t = colours[i];
    colours[i] = colours[j];
    colours[j] = t;
  }
  int32_t picks[CAMERA_OPERATOR_VARIANTS];
  for (int32_t i = 0; i < CAMERA_OPERATOR_VARIANTS; ++i) {
    // pair_variants has no effect unless random_variants is set. Random picks may repeat a
    // variant, while the plain ones hold each variant once.
    if (!random_variants) picks[i] = i;
    else if (pair_variants) picks[i] = static_cast<int32_t>(g.Next() & 1u);
    else picks[i] = static_cast<int32_t>(g.Next() & 3u) + 2;
  }
  for (int32_t i = 0; i < CAMERA_OPERATOR_VARIANTS - 1; ++i) {
    const int32_t j = i + static_cast<int32_t>(g.Next() % static_cast<uint64_t>(CAMERA_OPERATOR_VARIANTS - 1 - i));
    const int32_t t = picks[i];
    picks[i] = picks[j];
    picks[j] = t;
  }
  // count is still 0 from the destroy above, so At hides the half-built operators until the loop
  // is done.
  OPL::block = block;
  OPL::stride = static_cast<uint32_t>(stride);
  for (int32_t i = 0; i < n; ++i) {
    uint8_t* at = static_cast<uint8_t*>(block) + static_cast<size_t>(stride) * i;
    CAMERAMAN& op = *new (at) CAMERAMAN{};
    // Picks repeat every 6 operators and colours every 12, so operator 12 has the same variant and
    // colour as operator 0.
    op.variant = picks[i % CAMERA_OPERATOR_VARIANTS];
    op.scale = 1.0f;
    op.colour = colours[i % CAMERA_OPERATOR_COLOURS];
    const void* from = templates[op.variant];
    op.model = from && s.Arena_CloneOperatorModel ? s.Arena_CloneOperatorModel(from, at + head) : nullptr;
    const CAMERA_OPERATOR_VARIANT& row = CAMERA_OPERATOR_VARIANT_TABLE[op.variant];
    if (op.model && s.Arena_DressOperatorModel) s.Arena_DressOperatorModel(op.model, op.colour, row.textures, row.model);
  }
  OPL::count = n;
  // The templates must last until here, as the loop clones from them.
  release_templates();
}

void Camera_UpdateOperators(float value) {
  const CAMERA_SERVICES& s = OPL::Sv();
  if (s.Main_GetConfigValue && s.Main_GetConfigValue(16) == 1) return;
  for (int32_t i = 0; i < OPL::count; ++i) {
    CAMERAMAN& op = *OPL::At(i);
    if (!op.hidden && op.model && s.Arena_UpdateOperatorModel) s.Arena_UpdateOperatorModel(op.model, value);
  }
}

void Camera_DrawCameraOperators(int32_t pass) {
  const CAMERA_SERVICES& s = OPL::Sv();
  if (!s.Arena_DrawOperatorModel) return;
  for (int32_t i = 0; i < OPL::count; ++i) {
    const CAMERAMAN& op = *OPL::At(i);
    if (!op.hidden && op.model) s.Arena_DrawOperatorModel(op.model, pass);
  }
}

void Camera_PlaceOperator(int32_t index, const float position[3], const void* game_actor) {
  CAMERAMAN* op = OPL::At(index);
  // Without a position nothing changes: neither the actor binding nor the hidden flag.
  if (!op || !position) return;
  if (op->model && OPL::Sv().Arena_AttachOperatorModel) OPL::Sv().Arena_AttachOperatorModel(op->model, game_actor);
  // hidden is worked out afresh on each placement and starts at 0, so an operator that was never
  // placed is updated and drawn. 10000 is the square of the 100 cm limit.
  op->hidden = Camera_IsPointNearView(position[0], position[1], position[2], 10000.0f) ? 1 : 0;
}

int32_t Camera_GetOperatorCount() { return OPL::count; }
const CAMERAMAN* Camera_GetOperator(int32_t index) { return OPL::At(index); }

float Camera_GetOperatorRadius(int32_t index) {
  const CAMERAMAN* op = OPL::At(index);
  return (op ? op->scale : 1.0f) * 0.95f;
}

void Camera_ApplyOperatorRadius(int32_t index, float* collision_radius) {
  if (collision_radius) *collision_radius = Camera_GetOperatorRadius(index);
}

int32_t Camera_GetOperatorKind(int32_t index) {
  const CAMERAMAN* op = OPL::At(index);
  return op ? CAMERA_OPERATOR_VARIANT_TABLE[op->variant].kind : 0;
}
