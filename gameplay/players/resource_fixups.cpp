/*
 * Converts a collision shape set in place between its stored self-relative pointers and usable
 * ones. The order matters: the set's own pointer is converted first on the way in and last on the
 * way out, because the shapes are reached through it.
 */
#include "gameplay/players/resource_fixups.h"

#include "gameplay/actors/collision_shape.h"

void Player_FixUpCollisionShapes(COLLISION_SHAPE_SET* set) {
  Util_FixUpSelfRelative(&set->shapes.offset);
  COLLISION_SHAPE* shapes = set->shapes.get();
  // A null shape pointer ends the loop whatever count says.
  for (uint32_t i = 0; shapes && i < set->count; ++i) {
    COLLISION_SHAPE& s = shapes[i];
    Util_FixUpSelfRelative(&s.faces.offset);
    Util_FixUpSelfRelative(&s.edges.offset);
    Util_FixUpSelfRelative(&s.vertices.offset);
    Util_FixUpSelfRelative(&s.flat_vertices.offset);
  }
}

void Player_UndoCollisionShapeFixUp(COLLISION_SHAPE_SET* set) {
  COLLISION_SHAPE* shapes = set->shapes.get();
  for (uint32_t i = 0; shapes && i < set->count; ++i) {
    COLLISION_SHAPE& s = shapes[i];
    Util_UndoSelfRelative(&s.faces.offset);
    Util_UndoSelfRelative(&s.edges.offset);
    Util_UndoSelfRelative(&s.vertices.offset);
    Util_UndoSelfRelative(&s.flat_vertices.offset);
  }
  Util_UndoSelfRelative(&set->shapes.offset);
}
