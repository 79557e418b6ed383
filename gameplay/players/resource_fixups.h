// Load-time fix-ups of resource data that gameplay owns. The caller has
// checked the block first (Actor_CheckShapeSet); these only rewrite fields.
#pragma once

struct COLLISION_SHAPE_SET;

// The set's shape pointer, then in every shape the face, edge, vertex and
// flat-vertex pointers, from self-relative values into window offsets; a 0
// stays null.
void Player_FixUpCollisionShapes(COLLISION_SHAPE_SET* set);
// The same fields back into their stored form, shapes first.
void Player_UndoCollisionShapeFixUp(COLLISION_SHAPE_SET* set);
