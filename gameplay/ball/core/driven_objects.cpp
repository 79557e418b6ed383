/*
 * Moves objects and balls along an animation's root instead of simulating them. A copied list is
 * turned into driven objects; each update samples the root at the driver's time, stores the new
 * state and builds the transform. Velocity estimation and shifting both measure the step from
 * previous_position, so estimate after the update and before the shift, which closes that gap.
 * Balls use a separate driver table keyed by ball index. No routine here advances a driver's time.
 */
#include "gameplay/ball/core/driven_objects.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/core/hand_records.h"
#include "gameplay/players/clips/pose_chains.h"

namespace driven_objects_local {
// An object whose driver has no animation is idle: the update, shift and velocity passes skip it.
BALL_DRIVEN_OBJECT objects[BALL_DRIVEN_OBJECTS] = {};
BALL_DRIVEN_LIST_ENTRY list[BALL_DRIVEN_OBJECTS] = {};
int32_t list_count = 0;
constexpr int32_t kBallDrivers = 31;
BALL_OBJECT_DRIVER ball_drivers[kBallDrivers] = {};
constexpr int32_t kHeadJoint = 15;

// The front and back of the torso, the shoulders and the hips of the
// standard rig, wound so that the normals point out of the body.
BALL_BODY_TRIANGLE triangles[] = {
    {{ANIM_JOINT_HIP_B, ANIM_JOINT_HIP_A, ANIM_JOINT_CHEST}, {}},
    {{ANIM_JOINT_HIP_A, ANIM_JOINT_HIP_B, ANIM_JOINT_SPINE}, {}},
    {{ANIM_JOINT_SHOULDER_A, ANIM_JOINT_SHOULDER_B, ANIM_JOINT_NECK}, {}},
    {{ANIM_JOINT_SHOULDER_B, ANIM_JOINT_SHOULDER_A, ANIM_JOINT_CHEST}, {}},
    {{ANIM_JOINT_PELVIS, ANIM_JOINT_HIP_A, ANIM_JOINT_KNEE_A}, {}},
    {{ANIM_JOINT_HIP_B, ANIM_JOINT_PELVIS, ANIM_JOINT_KNEE_B}, {}},
};
constexpr int32_t kTriangles = static_cast<int32_t>(sizeof triangles / sizeof triangles[0]);

void Identity(float m[4][4]) {
  std::memset(m, 0, 16 * sizeof(float));
  for (int32_t i = 0; i < 4; ++i) m[i][i] = 1.0f;
}

void SetIdentityQuaternion(float q[4]) { q[0] = 1.0f, q[1] = q[2] = q[3] = 0.0f; }

// Zeroing also removes the driver, which makes the object idle. Only the transform becomes an
// identity here; the two other matrices stay zero until Ball_ResetDrivenMatrices.
void Clear(BALL_DRIVEN_OBJECT* o) {
  std::memset(o, 0, sizeof *o);
  Identity(o->transform);
}

// The driver's root (or the pose's root joint without a root track) at its
// time, scaled, in the court frame.
void PlacedRoot(const BALL_OBJECT_DRIVER* d, float out[4]) {
  float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // The root track wins over the pelvis joint. With no animation the point stays at the origin,
  // which for an owned driver is the owner's own position.
  if (d->animation && d->animation->root_keys) {
    const ANIM_ROOT_SAMPLE r = Anim_SampleRoot(d->animation, d->time);
    p[0] = r.x, p[1] = r.y, p[2] = r.z;
  } else if (d->animation) {
    KZMATRIX m{};
    Player_SampleJointMatrix(d->animation, ANIM_JOINT_PELVIS, d->time, &m);
    p[0] = m.m[3][0], p[1] = m.m[3][1], p[2] = m.m[3][2];
  }
  // The scale applies to the clip's coordinates, so it comes before the owner's turn and position.
  // Without an owner the scaled clip point is already the result.
  for (int32_t i = 0; i < 3; ++i) p[i] *= d->scale;
  if (d->owner) Ball_LocalToWorld(p, nullptr, d->owner);
  p[3] = 1.0f;
  std::memcpy(out, p, sizeof p);
}

// The metre copies (and the momenta) from the centimetre fields.
void RefreshMetres(BALL_KINEMATIC_STATE* s) {
  Ball_SyncPositionFromCentimetres(s);
  Ball_SyncFromCentimetres(s);
}
}  // namespace driven_objects_local

namespace DOL = driven_objects_local;

void Ball_SetDrivenObjectList(const BALL_DRIVEN_LIST_ENTRY* entries, int32_t count) {
  // Entries past the capacity are dropped. They are copied, so the caller's array may go
  // afterwards, but the owner pointers inside must stay valid.
  DOL::list_count = entries && count > 0 ? (count < BALL_DRIVEN_OBJECTS ? count : BALL_DRIVEN_OBJECTS) : 0;
  for (int32_t i = 0; i < DOL::list_count; ++i) DOL::list[i] = entries[i];
}

BALL_DRIVEN_OBJECT* Ball_GetDrivenObject(int32_t index) {
  return index >= 0 && index < BALL_DRIVEN_OBJECTS ? &DOL::objects[index] : nullptr;
}

void Ball_ClearDrivenObjects() {
  for (BALL_DRIVEN_OBJECT& o : DOL::objects) DOL::Clear(&o);
}

void Ball_SetUpDrivenObjects(int32_t first) {
  // One clip is shared by all the entries. If it is not found, the objects are still reset but get
  // no animation and stay idle.
  const ANIM_CLIP* shared = Anim_FindSingleActorAnim(BALL_DRIVEN_ANIMATION_HASH, ANIM_PACKAGE_GROUP_HASH, 1);
  const float root_height = shared ? Anim_SampleRootHeight(shared, 0.0f) : 0.0f;
  for (int32_t k = 0; k < DOL::list_count; ++k) {
    BALL_DRIVEN_OBJECT* o = Ball_GetDrivenObject(first + k);
    // Stops at the first index outside the table, so a negative first sets up nothing.
    if (!o) break;
    const BALL_DRIVEN_LIST_ENTRY& e = DOL::list[k];
    DOL::Clear(o);
    const float p[4] = {0.0f, root_height * e.scale, 0.0f, 1.0f};
    std::memcpy(o->state.position, p, sizeof p);
    // Both positions start equal, so a shift made before the first update moves nothing.
    std::memcpy(o->previous_position, p, sizeof p);
    // Clear left these as zeros, which are not rotations, so each needs an explicit identity.
    DOL::SetIdentityQuaternion(o->state.orientation);
    DOL::SetIdentityQuaternion(o->state.integrated_orientation);
    DOL::SetIdentityQuaternion(o->state.step_quaternion);
    DOL::RefreshMetres(&o->state);
    o->driver = BALL_OBJECT_DRIVER{shared, 0.0f, e.owner, e.scale};
  }
}

void Ball_SampleDrivenObject(const BALL_DRIVEN_OBJECT* object, BALL_KINEMATIC_STATE* out, float dt) {
  if (!object || !out) return;
  *out = object->state;
  float p[4];
  DOL::PlacedRoot(&object->driver, p);
  // The velocity is taken before out's position is written, so the old position is still there
  // even when out is the object's own state. Going from 100 to 103 cm in 0.02 s gives 150 cm/s; a
  // dt that is not positive gives 0.
  for (int32_t i = 0; i < 3; ++i) out->velocity[i] = dt > 0.0f ? (p[i] - object->state.position[i]) / dt : 0.0f;
  out->velocity[3] = 0.0f;
  std::memcpy(out->position, p, sizeof p);
  // The refresh comes last because the metre copies and momenta derive from the position and
  // velocity just set.
  DOL::RefreshMetres(out);
}

void Ball_ResetDrivenMatrices(BALL_DRIVEN_OBJECT* object, const float matrix[4][4]) {
  if (!object || !matrix) return;
  DOL::Identity(object->matrices[0]);
  DOL::Identity(object->matrices[1]);
  std::memcpy(object->transform, matrix, sizeof object->transform);
}

void Ball_PoseDrivenObject(BALL_DRIVEN_OBJECT* object) {
  if (!object) return;
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(object->driver.owner ? Anim_GetActorFacing(object->driver.owner) : 0, &s, &c);
  // Row-vector turn: x' = x c + z s, z' = z c - x s.
  float m[4][4] = {{c, 0.0f, -s, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {s, 0.0f, c, 0.0f}, {}};
  // The translation is the matrix's last row. The copy brings the state's fourth component along,
  // so that corner is set to 1 next.
  std::memcpy(m[3], object->state.position, sizeof m[3]);
  m[3][3] = 1.0f;
  Ball_ResetDrivenMatrices(object, m);
}

void Ball_UpdateDrivenObjects(float dt) {
  for (BALL_DRIVEN_OBJECT& o : DOL::objects) {
    if (!o.driver.animation) continue;
    BALL_KINEMATIC_STATE s;
    Ball_SampleDrivenObject(&o, &s, dt);
    // Only the stepped part goes back; the bytes of the state past it are not written.
    std::memcpy(&o.state, &s, BALL_STEPPED_BYTES);
    Ball_PoseDrivenObject(&o);
  }
}

void Ball_ShiftDrivenObjects() {
  for (BALL_DRIVEN_OBJECT& o : DOL::objects) {
    if (!o.driver.animation) continue;
    for (int32_t i = 0; i < 3; ++i) {
      // The reference points are carried along by the object's own step. Resetting
      // previous_position afterwards makes a second call in the same frame add nothing.
      const float moved = o.state.position[i] - o.previous_position[i];
      o.reference[0][i] += moved;
      o.reference[1][i] += moved;
      o.previous_position[i] = o.state.position[i];
    }
  }
}

void Ball_EstimateDrivenVelocities(float dt) {
  if (!(dt > 0.0f)) return;
  for (BALL_DRIVEN_OBJECT& o : DOL::objects) {
    if (!o.driver.animation) continue;
    // The mask wraps the four slots, 3 to 0, so the newest velocity replaces the oldest.
    o.ring_index = (o.ring_index + 1) & 3;
    float* v = o.velocity_ring[o.ring_index];
    // After a shift this difference would be 0, so the estimate has to come before it.
    for (int32_t i = 0; i < 3; ++i) v[i] = (o.state.position[i] - o.previous_position[i]) / dt;
    v[3] = 0.0f;
    Ball_AverageRing(&o);
  }
}

void Ball_AverageRing(BALL_DRIVEN_OBJECT* object) {
  if (!object) return;
  float* m = object->mean_velocity;
  // The divisor is always four, even when fewer samples exist: after a clear, a steady 200 cm/s
  // reads as 50, 100, 150 and then 200.
  for (int32_t i = 0; i < 3; ++i)
    m[i] = 0.25f * (object->velocity_ring[0][i] + object->velocity_ring[1][i] + object->velocity_ring[2][i] +
                    object->velocity_ring[3][i]);
  m[3] = 0.0f;
  // Heading and length use x and z only; vertical motion shows up only in the mean's second
  // component.
  object->mean_heading = static_cast<int32_t>(Util_Atan2Angle16(m[0], m[2]));
  object->mean_length = std::sqrt(m[0] * m[0] + m[2] * m[2]);
}

void Ball_SetBallDriver(int32_t ball_index, const BALL_OBJECT_DRIVER* driver) {
  if (ball_index < 0 || ball_index >= DOL::kBallDrivers) return;
  // A null driver empties the slot, handing the ball back to whatever else moves it.
  DOL::ball_drivers[ball_index] = driver ? *driver : BALL_OBJECT_DRIVER{};
}

const BALL_OBJECT_DRIVER* Ball_GetBallDriver(int32_t ball_index) {
  // A slot without an animation counts as no driver, so callers need only test for null.
  if (ball_index < 0 || ball_index >= DOL::kBallDrivers || !DOL::ball_drivers[ball_index].animation) return nullptr;
  return &DOL::ball_drivers[ball_index];
}

void Ball_ClearBallDrivers() {
  for (BALL_OBJECT_DRIVER& d : DOL::ball_drivers) d = BALL_OBJECT_DRIVER{};
}

void Ball_SampleDrivenBall(const BALL_OBJECT_DRIVER* driver, BALL_KINEMATIC_STATE* out) {
  if (!driver || !driver->animation || !out) return;
  DOL::PlacedRoot(driver, out->position);
  KZQUATERNION q{1.0f, 0.0f, 0.0f, 0.0f};
  // The rotation comes from the pelvis joint even when the position came from a root track.
  Player_SampleJointWorldRotation(driver->animation, ANIM_JOINT_PELVIS, driver->time, &q);
  float o[4] = {q.w, q.x, q.y, q.z};
  if (driver->owner) Ball_TurnQuaternionBy(o, Anim_GetActorFacing(driver->owner));
  std::memcpy(out->orientation, o, sizeof o);
  // Both orientations get the same value, so the integrated one does not keep an older rotation.
  // The velocity is not set here.
  std::memcpy(out->integrated_orientation, o, sizeof o);
  DOL::RefreshMetres(out);
}

void Ball_UpdateDrivenBalls() {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    const BALL_OBJECT_DRIVER* d = Ball_GetBallDriver(b->index);
    if (!d || !b->kinematic) continue;
    Ball_SampleDrivenBall(d, b->kinematic);
  }
}

void Ball_AttachToBone(const BALL_OBJECT_DRIVER* object, float out_position[4], float out_orientation[4]) {
  if (!object || !out_position || !out_orientation) return;
  KZMATRIX m{};
  KZQUATERNION q{1.0f, 0.0f, 0.0f, 0.0f};
  if (object->animation) {
    Player_SampleJointMatrix(object->animation, DOL::kHeadJoint, object->time, &m);
    Player_SampleJointWorldRotation(object->animation, DOL::kHeadJoint, object->time, &q);
  }
  const float reach = Ball_GetRadius() * Ball_GetScale() + 5.0f;
  // Offsets run along the joint's own axes: 10 up its second and reach along its third. For
  // unturned axes, a joint at (0, 170, 0) and a scaled radius of 12, reach is 17 and the point is
  // (0, 180, 17). Neither the driver's scale nor its owner is applied.
  for (int32_t i = 0; i < 3; ++i) out_position[i] = m.m[3][i] + 10.0f * m.m[1][i] + reach * m.m[2][i];
  out_position[3] = 0.0f;
  out_orientation[0] = q.w, out_orientation[1] = q.x, out_orientation[2] = q.y, out_orientation[3] = q.z;
}

void Ball_BuildBodyTriangleNormals() {
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  // Identity rotations and zero translations for each joint make the normals belong to the unposed
  // skeleton.
  for (ANIM_JOINT& j : pose) j = ANIM_JOINT{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
  KZMATRIX root{}, world[PLAYER_SKELETON_JOINTS];
  for (int32_t i = 0; i < 4; ++i) root.m[i][i] = 1.0f;
  Player_BuildWorldMatrices(world, pose, &root);
  for (BALL_BODY_TRIANGLE& t : DOL::triangles) {
    const float* a = world[t.joints[0]].m[3];
    const float* b = world[t.joints[1]].m[3];
    const float* c = world[t.joints[2]].m[3];
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
    // The cross product of two successive edges follows the joint order, so swapping two joints of
    // a triangle turns its normal inward.
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle with no area gets a zero normal instead of a division by zero.
    for (int32_t i = 0; i < 3; ++i) t.normal[i] = len > 0.0f ? n[i] / len : 0.0f;
    t.normal[3] = 0.0f;
  }
}

// Hands out the table itself; its normals are zero until Ball_BuildBodyTriangleNormals has run.
const BALL_BODY_TRIANGLE* Ball_GetBodyTriangles(int32_t* count) {
  if (count) *count = DOL::kTriangles;
  return DOL::triangles;
}
