// Balls and objects that follow an animation instead of the integrator:
// the 107 driven-object records a scene's models use (each sampled from
// its driver's animation root every frame, with a four-frame velocity
// estimate), the per-ball drivers of the ball list, the object held at the
// head joint, and the body-triangle normals of the ball-against-body
// contacts. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/physics/ball_physics.h"

struct ANIM_CLIP;
struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t BALL_DRIVEN_OBJECTS = 107;
// The one animation every driven object starts from.
constexpr uint32_t BALL_DRIVEN_ANIMATION_HASH = 923404990u;

// What moves a driven object or ball: the animation's root at the time,
// times the scale, turned by the owner's heading and added to his
// position (the court frame without an owner). No animation: not driven.
struct BALL_OBJECT_DRIVER {
  const ANIM_CLIP* animation;
  float time;
  GAME_ACTOR* owner;
  float scale;
};

struct BALL_DRIVEN_OBJECT {
  BALL_KINEMATIC_STATE state;  // its first 176 bytes are written each frame
  float previous_position[4];  // the position before the last move
  float reference[2][4];       // moved along with the object
  float velocity_ring[4][4];   // (current - previous) / dt of the last four frames
  int32_t ring_index;
  float mean_velocity[4];  // the ring's mean
  int32_t mean_heading;    // 16-bit angle of the mean
  float mean_length;       // its horizontal length
  float matrices[2][4][4];
  float transform[4][4];  // row-vector: row 3 the position
  BALL_OBJECT_DRIVER driver;
  uint8_t reserved[192];
};
static_assert(sizeof(BALL_DRIVEN_OBJECT) == 784, "driven object");

// An entry of a scene's driven-object list: whom the object follows and
// its scale. The list ships empty (no shipped scene names a driven model).
struct BALL_DRIVEN_LIST_ENTRY {
  GAME_ACTOR* owner;
  float scale;
};
// Copied; at most 107 entries are kept, null or 0 clears the list.
void Ball_SetDrivenObjectList(const BALL_DRIVEN_LIST_ENTRY* entries, int32_t count);
BALL_DRIVEN_OBJECT* Ball_GetDrivenObject(int32_t index);  // null outside 0..106

// Every record cleared with an identity transform (the game-start reset).
void Ball_ClearDrivenObjects();
// Entry k of the list gets record first + k: at the shared animation's
// root height at time 0 times its scale, identity orientations, the driver
// (the shared animation at time 0, the entry's owner and scale) and an
// empty velocity ring. Entries past record 106 get none.
void Ball_SetUpDrivenObjects(int32_t first);
// Each record with a driver: sampled, its stepped state written back and
// its transform rebuilt from the position and the owner's heading.
void Ball_UpdateDrivenObjects(float dt);
void Ball_ShiftDrivenObjects();
void Ball_EstimateDrivenVelocities(float dt);
void Ball_PoseDrivenObject(BALL_DRIVEN_OBJECT* object);
// The driver's root placed in the court; velocity (new - old) / dt, zero
// for dt <= 0. Out gets the object's state with those two changed.
void Ball_SampleDrivenObject(const BALL_DRIVEN_OBJECT* object, BALL_KINEMATIC_STATE* out, float dt);
void Ball_ResetDrivenMatrices(BALL_DRIVEN_OBJECT* object, const float matrix[4][4]);
void Ball_AverageRing(BALL_DRIVEN_OBJECT* object);

// The driver of ball i of the ball list (0..30); null clears it.
void Ball_SetBallDriver(int32_t ball_index, const BALL_OBJECT_DRIVER* driver);
const BALL_OBJECT_DRIVER* Ball_GetBallDriver(int32_t ball_index);  // null when not driven
void Ball_ClearBallDrivers();
// Every ball with a driver takes its stepped state from the driver; the
// others keep theirs.
void Ball_UpdateDrivenBalls();
// The driver's root (the pose's root joint for an animation without a
// root track) placed in the court, the orientation turned by the owner's
// heading, the metre copies refreshed. Nothing without an animation.
void Ball_SampleDrivenBall(const BALL_OBJECT_DRIVER* driver, BALL_KINEMATIC_STATE* out);

// An object held at the head: the animation at the driver's time gives
// joint 15's frame; position := its translation + 10 x its second axis +
// (the ball radius x the ball scale + 5) x its third axis (w 0),
// orientation (w, x, y, z) := the joint's rotation through its parents.
void Ball_AttachToBone(const BALL_OBJECT_DRIVER* object, float out_position[4], float out_orientation[4]);

// The body triangles (three joints each) with the unit normal of each in
// the default pose: (p_b - p_a) x (p_c - p_b), zero for a degenerate one.
struct BALL_BODY_TRIANGLE {
  int32_t joints[3];
  float normal[4];
};
void Ball_BuildBodyTriangleNormals();
const BALL_BODY_TRIANGLE* Ball_GetBodyTriangles(int32_t* count);
