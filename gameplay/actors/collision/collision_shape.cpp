/*
 * Validates a collision block as it is stored in a package and lets it be bound only if it passes.
 * Actor_CheckShapeSet notes the byte range of the header and of each non-empty array, then sorts
 * the ranges and refuses any overlap. Bind runs the pointer fix-up, which writes into the block,
 * only after that check, and Unbind reverses the fix-up. The check reads the pointer fields in
 * their stored form, so it belongs before the fix-up and not after it.
 */
#include "gameplay/actors/collision/collision_shape.h"

#include <algorithm>
#include <vector>

#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/players/clips/resource_fixups.h"

namespace collision_shape_local {

constexpr uint32_t kArrayAlignment = 16;

struct SPAN {
  uint64_t start, end;
};

// Checks one stored array field and notes its bytes; 0 when it cannot be used.
int CheckArray(const uint32_t* field, uint32_t count, uint32_t stride, const uint8_t* blob, uint64_t size,
               std::vector<SPAN>* spans) {
  // The product is taken in 64 bits: 0x04000000 faces of 64 bytes would wrap to 0 in 32 bits and
  // pass the size test.
  const uint64_t need = static_cast<uint64_t>(count) * stride;
  if (need > size) return 0;
  if (*field == 0) return count == 0;
  if (!Util_CheckSelfRelative(field, blob, size, need, kArrayAlignment)) return 0;
  if (need) {
    const uint64_t at = static_cast<uint64_t>(Util_SelfRelativeTarget(field, *field) - blob);
    spans->push_back({at, at + need});
  }
  return 1;
}

}  // namespace collision_shape_local

int Actor_CheckShapeSet(const void* data, uint64_t size) {
  using namespace collision_shape_local;
  const uint8_t* blob = static_cast<const uint8_t*>(data);
  if (!blob || size < sizeof(COLLISION_SHAPE_SET) || (reinterpret_cast<uintptr_t>(blob) & 3u)) return 0;
  const COLLISION_SHAPE_SET* set = static_cast<const COLLISION_SHAPE_SET*>(data);
  std::vector<SPAN> spans;
  spans.push_back({0, sizeof(COLLISION_SHAPE_SET)});
  // The shape array has to pass first, because the loop below reads its records.
  if (!CheckArray(&set->shapes.offset, set->count, sizeof(COLLISION_SHAPE), blob, size, &spans)) return 0;
  if (set->count) {
    const COLLISION_SHAPE* shapes =
        reinterpret_cast<const COLLISION_SHAPE*>(Util_SelfRelativeTarget(&set->shapes.offset, set->shapes.offset));
    // The header, the shape array and four arrays per shape give at most 2 + 4n ranges, which fits
    // in 1 + 5n once n is 1 or more.
    spans.reserve(1 + static_cast<size_t>(set->count) * 5);
    for (uint32_t i = 0; i < set->count; ++i) {
      const COLLISION_SHAPE& s = shapes[i];
      if (!CheckArray(&s.faces.offset, s.face_count, sizeof(COLLISION_FACE), blob, size, &spans) ||
          !CheckArray(&s.edges.offset, s.edge_count, sizeof(COLLISION_EDGE), blob, size, &spans) ||
          !CheckArray(&s.vertices.offset, s.vertex_count, sizeof(KZVECTOR4), blob, size, &spans) ||
          !CheckArray(&s.flat_vertices.offset, s.flat_vertex_count, sizeof(COLLISION_FLAT_VERTEX), blob, size,
                      &spans))
        return 0;
    }
  }
  std::sort(spans.begin(), spans.end(), [](const SPAN& a, const SPAN& b) { return a.start < b.start; });
  // Ends are exclusive, so [16, 208) and [208, 272) may touch. With the ranges sorted by start,
  // comparing neighbours rules out every overlap.
  for (size_t i = 1; i < spans.size(); ++i)
    if (spans[i].start < spans[i - 1].end) return 0;
  return 1;
}

int COLLISION_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  void* data = item && header ? Util_FindResourceChunk(item, header, COLLISION_DATA_KIND, &size) : nullptr;
  if (!data || !Actor_CheckShapeSet(data, size)) return 0;
  Player_FixUpCollisionShapes(static_cast<COLLISION_SHAPE_SET*>(data));
  return 1;
}

int COLLISION_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  void* data = item && header ? Util_FindResourceChunk(item, header, COLLISION_DATA_KIND, nullptr) : nullptr;
  // A missing chunk leaves nothing to undo and still counts as success.
  if (data) Player_UndoCollisionShapeFixUp(static_cast<COLLISION_SHAPE_SET*>(data));
  return 1;
}

COLLISION_RESOURCE_HANDLER& Actor_GetCollisionHandler() {
  static COLLISION_RESOURCE_HANDLER handler;
  return handler;
}

void Actor_RegisterCollisionHandler() { Util_RegisterResourceHandler(&Actor_GetCollisionHandler()); }
