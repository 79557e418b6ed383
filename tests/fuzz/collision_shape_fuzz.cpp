// Collision shape sets from a damaged package. Input: the set's block as
// the item carries it. A refused set must leave the block as it was; an
// accepted one is bound, swept through the world in both modes with a ray
// and a sphere, tested for points inside, and unbound, which must give the
// block back byte for byte (the sanitizers watch every read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/memory/window.h"
#include "gameplay/actors/collision/collision_sweep.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/players/clips/resource_fixups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size > KZWINDOW_GRANULE) return 0;
  static uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static uint8_t before[KZWINDOW_GRANULE];
  if (!data) return 0;
  std::memset(data, 0, KZWINDOW_GRANULE);
  std::memcpy(data, input, size);
  std::memcpy(before, data, size);
  if (!Actor_CheckShapeSet(data, size)) {
    if (std::memcmp(before, data, size) != 0) abort();
    return 0;
  }
  COLLISION_SHAPE_SET* set = reinterpret_cast<COLLISION_SHAPE_SET*>(data);
  Player_FixUpCollisionShapes(set);

  KZMATRIX owner{};
  for (int i = 0; i < 4; ++i) owner.m[i][i] = 1.0f;
  owner.m[3][0] = 10.0f;
  Actor_StartCollisionWorld();
  const KZVECTOR4 centre{0.0f, 0.0f, 50.0f, 1.0f};
  Actor_AddCircleObstacle(&centre, 30.0f);
  Actor_RegisterShapeSet(set, &owner);
  const KZVECTOR4 starts[3] = {{-500.0f, 50.0f, 0.0f, 1.0f}, {0.0f, 500.0f, 0.0f, 1.0f}, {5.0f, 5.0f, 5.0f, 1.0f}};
  const KZVECTOR4 motions[3] = {
      {1000.0f, 0.0f, 10.0f, 0.0f}, {0.0f, -1000.0f, 0.0f, 0.0f}, {30.0f, 20.0f, -40.0f, 0.0f}};
  for (uint32_t mode : {COLLISION_MODE_SOLID, COLLISION_MODE_FLAT}) {
    for (float radius : {0.0f, 20.0f}) {
      for (int k = 0; k < 3; ++k) {
        COLLISION_SWEEP_QUERY q{};
        q.mode = mode;
        q.kind_mask = 0xFFFF;
        q.flags = static_cast<uint8_t>(k == 2 ? COLLISION_FLAG_RADIUS_BY_KIND | COLLISION_FLAG_TWO_SIDED : 0);
        q.radius = radius;
        q.start = starts[k];
        q.motion = motions[k];
        COLLISION_SWEEP_RESULT r;
        Actor_SweepCollisionWorld(&q, k & 1, &r);
        Actor_SweepWorldTwice(&q, &r);
      }
    }
  }
  COLLISION_WORLD_ITERATOR it;
  for (int more = Actor_FirstWorldItem(&it, 0xFFFF); more; more = Actor_NextWorldItem(&it, 0xFFFF)) {
    Actor_IsPointInItemShape(&it, 0, &starts[2], 5.0f);
    Actor_IsPointInItemShape(&it, 1, &starts[2], 5.0f);
  }
  Actor_ClearCollisionWorld();

  Player_UndoCollisionShapeFixUp(set);
  if (std::memcmp(before, data, size) != 0) abort();
  return 0;
}
