// Obstacle-avoiding steering. A caller that steers an actor toward a point
// works out the direct heading and a speed factor; Actor_SteerAroundObstacles
// looks ahead along the way for the first thing in it (another actor, a
// collision shape, a circle or box obstacle on the floor) and bends the
// heading around it, for another actor also scaling the speed.
//
// Obstacle kinds: 1..6 a collision shape of that kind word, 7 a circle
// obstacle, 8 a box obstacle, 9 another actor inside the court, 10 one
// outside it. The caller's kind mask selects them by bit (bit 7 also
// enables the circles and bit 8 the boxes of the sweep). A box is looked at
// up to 243.84 cm ahead, everything else up to 182.88 cm.
//
// Headings are 16-bit angles in 0..65535. The records live on the caller's
// stack for one call; nothing is kept between calls. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "gameplay/actors/collision/collision_world.h"

struct GAME_ACTOR;

constexpr int32_t STEER_KIND_CIRCLE = 7;
constexpr int32_t STEER_KIND_BOX = 8;
constexpr int32_t STEER_KIND_ACTOR_INSIDE = 9;
constexpr int32_t STEER_KIND_ACTOR_OUTSIDE = 10;
constexpr uint16_t STEER_MASK_ACTOR_INSIDE = 1u << STEER_KIND_ACTOR_INSIDE;
constexpr uint16_t STEER_MASK_ACTOR_OUTSIDE = 1u << STEER_KIND_ACTOR_OUTSIDE;

// Below this distance to the target nothing is avoided.
constexpr float STEER_MIN_DISTANCE = 6.096f;
// The no-contact time and distance.
constexpr float STEER_NEVER = 3.4028235e38f;

struct ACTOR_STEER_OUTPUT {
  int32_t heading;  // 16-bit angle
  float speed_factor;
};

struct ACTOR_STEER_RECORD {
  GAME_ACTOR* actor;
  uint16_t kind_mask;
  KZVECTOR4 position;
  KZVECTOR4 target;
  KZVECTOR4 look_velocity;  // the unit direction to the target times the look-ahead speed
  KZVECTOR4 offset;         // target minus position, y 0
  float look_speed;
  float radius;    // the actor's body radius
  float distance;  // planar, to the target
  int32_t heading;  // to the target
};

struct ACTOR_AVOIDANCE {
  int32_t found;
  float time;      // to contact
  float distance;  // travelled to contact
  int32_t kind;    // 1..10
  GAME_ACTOR* other;  // kinds 9 and 10
  COLLISION_SWEEP_RESULT contact;  // the look-ahead sweep's hit (kinds 1..8)
};

// out gets the direct heading and the speed factor x; then the look-ahead
// (other actors only without the alternative switch) and, when something is
// in the way, its handler. Nonzero when a handler produced the output. With
// the alternative switch and no handler's answer the heading comes from the
// behaviours' steering, given the pass-through value.
int Actor_SteerAroundObstacles(GAME_ACTOR* actor, const KZVECTOR4* target, uint16_t kind_mask, float speed,
                               ACTOR_STEER_OUTPUT* out, int32_t pass_through, int alternative);

// The record for a call; 0 (the record holding the heading and distance
// only) when the target is closer than STEER_MIN_DISTANCE, and for an actor
// without a physics record (heading 0).
int Actor_BuildSteerRecord(ACTOR_STEER_RECORD* record, GAME_ACTOR* actor, const KZVECTOR4* target,
                           uint16_t kind_mask, float speed);
// Nothing found: time and distance STEER_NEVER.
void Actor_ClearAvoidance(ACTOR_AVOIDANCE* avoidance);

// The nearest other actor the mover would run into within look-ahead.
void Actor_FindActorInPath(const ACTOR_STEER_RECORD* record, ACTOR_AVOIDANCE* avoidance);
// Seconds until the two bodies touch at the look-ahead velocity: -1 for an
// actor more than a quarter turn off the way, 0 for one already touching,
// STEER_NEVER when they never meet. distance gets how far the mover travels
// until then (the gap to an overlapping actor).
float Actor_TimeToContact(const ACTOR_STEER_RECORD* record, const GAME_ACTOR* other, float* distance);
// The first shape or obstacle of a flat sweep toward the target, when it is
// nearer than anything recorded.
void Actor_FindShapeInPath(ACTOR_AVOIDANCE* avoidance, const ACTOR_STEER_RECORD* record);

// The handlers: 1 when they wrote the output.
int Actor_AvoidShape(const ACTOR_STEER_RECORD* record, const ACTOR_AVOIDANCE* avoidance, ACTOR_STEER_OUTPUT* out);
int Actor_AvoidCircleObstacle(const ACTOR_STEER_RECORD* record, const ACTOR_AVOIDANCE* avoidance,
                              ACTOR_STEER_OUTPUT* out);
int Actor_AvoidBoxObstacle(const ACTOR_STEER_RECORD* record, const ACTOR_AVOIDANCE* avoidance,
                           ACTOR_STEER_OUTPUT* out);
int Actor_AvoidActor(const ACTOR_STEER_RECORD* record, const ACTOR_AVOIDANCE* avoidance, ACTOR_STEER_OUTPUT* out);

// Heads for the nearest corner (pushed out by the radius and 15.24 cm) on
// the side of the way that the polygon covers less, unless that corner
// leaves the court farther than the other and the target; transform places
// a polygon kept in its owner's frame (null: world). 0 for a polygon
// without corners.
int Actor_ChooseSideAroundPolygon(const ACTOR_STEER_RECORD* record, const COLLISION_FLAT_VERTEX* vertices,
                                  uint32_t count, const KZMATRIX* transform, int32_t* heading);
