// The root track of a clip: per key the planar position, height and
// heading of the actor's root, and its sampling at clip times; the planning
// of where a clip takes an actor (or where it must start), the root-motion
// callback that moves a player, the per-actor root modifier, the root warp
// that bends the motion towards a target, the ease curves, and the turns
// that keep the actor's facing values together.
//
// A root key is int16 x, y, z in 1/8 cm, then (unless the clip's word B
// bit 3 says the keys have no heading) an int16 heading in steps of 8
// binary-angle units. Keys are found by the clip's key timing and
// interpolated linearly; a mirrored clip negates x and the heading.
//
// An actor's facing lives in four places that the turns move together: the
// animation player's heading (with its sine and cosine), the physics
// facing, and the state's own facing and facing target. Angles are 16-bit
// binary angles in 32-bit words, reduced modulo 65536 when stored.
// Positions are four floats {x, y, z, 1}. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ACTOR_PHYSICS;
struct COLLISION_SPHERE_SET;
struct GAME_ACTOR;

struct ANIM_ROOT_SAMPLE {
  float x, y, z;    // cm
  int32_t heading;  // 16-bit angle; 0 for a clip without headings
};

struct ANIM_ROOT_SAMPLE_AT {
  float x, y, z;
  int32_t heading;
  float time;
};

// Between clip times a and b: dx, dz and the turn are b's minus a's, y is
// b's own height, dt = b - a.
struct ANIM_ROOT_DELTA {
  float dx, y, dz;
  int32_t heading;
  float dt;
};
static_assert(sizeof(ANIM_ROOT_DELTA) == 20, "five words");

ANIM_ROOT_SAMPLE Anim_SampleRoot(const ANIM_CLIP* clip, float t);
int32_t Anim_SampleRootAngle(const ANIM_CLIP* clip, float t);
float Anim_SampleRootHeight(const ANIM_CLIP* clip, float t);
void Anim_SampleRootAt(const ANIM_CLIP* clip, float t, ANIM_ROOT_SAMPLE_AT* out);
void Anim_SampleRootDelta(const ANIM_CLIP* clip, float a, float b, ANIM_ROOT_DELTA* out);
// A state's root motion: its clip and the offset (cm) the state keeps on
// top of it.
struct ANIM_ROOT_OFFSET_STATE {
  const ANIM_CLIP* clip;
  float offset[3];
};
// The root delta from the clip's start to the time (clamped to 0..duration)
// with the state's offset added to dx, y and dz; zero without a clip.
void Anim_GetRootDelta(const ANIM_ROOT_OFFSET_STATE* state, ANIM_ROOT_DELTA* out, float time);

// The last root sample a playing layer took. A frame's slice starts where
// the previous one ended and the pose takes the height at that end again,
// so the same (clip, time) comes back: it is answered from here, bit for
// bit what sampling gives. The clip's header words and root key pointer are
// part of the key; whoever gives a layer a new clip clears the memo (a
// freed clip's address may come back for another).
struct ANIM_ROOT_MEMO {
  const ANIM_CLIP* clip = nullptr;  // null: empty
  const void* root_keys = nullptr;
  uint32_t word_a = 0, word_b = 0, time_scale_bits = 0, time_bits = 0;
  ANIM_ROOT_SAMPLE sample = {};
};
ANIM_ROOT_SAMPLE Anim_SampleRootMemo(ANIM_ROOT_MEMO* memo, const ANIM_CLIP* clip, float t);
void Anim_SampleRootDeltaMemo(ANIM_ROOT_MEMO* memo, const ANIM_CLIP* clip, float a, float b, ANIM_ROOT_DELTA* out);
inline void Anim_ClearRootMemo(ANIM_ROOT_MEMO* memo) { memo->clip = nullptr; }
// The stored heading of key k times 8 (0 without headings), not mirrored.
int32_t Anim_RootKeyHeading(const ANIM_CLIP* clip, uint32_t k);

// --------------------------------------------------------------- planning

// Where the root is at time b when the clip plays from time a at start
// with the given heading; the delta is scaled by scale. The frame is
// heading itself with_start_heading set, else heading minus the root
// heading at a. out_position is {x, height at b x scale, z, 1}; the out
// heading (int16, sign-extended) is also the result. out_heading may be null.
int32_t Anim_ApplyRootMotion(const ANIM_CLIP* clip, const float start[4], float a, float b, int32_t heading,
                             float scale, float out_position[4], int32_t* out_heading, int32_t with_start_heading);
// Moves the point along the clip's root displacement from time a to time b
// (at most the clip's length), turned by the heading (with_start_heading
// set) or by the heading less the root heading at a, and scaled; the
// point's height and fourth lane stay. Nothing without a clip or point or
// when b is not after a.
void Anim_PredictPositionAfter(const ANIM_CLIP* clip, float a, float b, int32_t heading, float scale, float point[4],
                               int32_t with_start_heading);
// The inverse: where the root must be at time a for the clip to reach
// target with the given heading at time b. The height is the root height
// at a x scale. The out heading (int16) leaves out the root heading at a
// unless with_start_heading is set.
void Anim_SolveRootStart(const ANIM_CLIP* clip, const float target[4], float a, float b, int32_t heading,
                         float scale, float out_position[4], int32_t* out_heading, int32_t with_start_heading);
// Where the clip's root is at clip time `to` relative to its root at
// `from`, in the clip's own frame: x and z the displacement x scale, y the
// root height at `to` x scale, w 1. The result is the root's turn over the
// span (int16). A null clip gives {0, 0, 0, 1} and 0.
int32_t Anim_PredictRootTransform(const ANIM_CLIP* clip, float out[4], float scale, float from, float to);
// The primary layer's whole-clip root travel in the world per real second
// (layer rate x actor scale / duration); w 0. Zero without a clip.
void Anim_GetRootVelocity(const GAME_ACTOR* actor, float out[4]);

// ---------------------------------------------------------------- turning

// Turns every facing value of the actor by int16 (facing - current facing);
// the facing target becomes facing.
void Anim_TurnActorTo(GAME_ACTOR* actor, int32_t facing);
// Saves the player's heading sine and cosine, takes the turn off its
// pending turn and turns the actor by it.
void Anim_TurnActorBy(GAME_ACTOR* actor, int32_t turn);
// Turns the actor toward its facing target by at most trunc(frame time x
// rate) angle units (rate in units per second); the target stays.
void Anim_TurnTowardTarget(GAME_ACTOR* actor, float rate);
// A turn run over a time: each step adds the frame time to its clock and,
// while the clock is short of the end time, turns the actor toward the
// heading at the rate (units per second). 1 while it ran, 0 once over.
struct ANIM_TIMED_TURN {
  GAME_ACTOR* actor;
  int32_t heading;
  float rate;
  float time;
  float end_time;
};
int32_t Anim_StepTimedTurn(ANIM_TIMED_TURN* turn);

// ------------------------------------------------- root modifier and warp

constexpr float ANIM_ROOT_EPSILON = 1.1920929e-7f;

// warpFlags bits.
constexpr uint32_t ROOT_WARP_ACTIVE = 1u << 0;
constexpr uint32_t ROOT_WARP_NO_START_HEADING = 1u << 1;
constexpr uint32_t ROOT_WARP_KEEP_POSITION = 1u << 2;
constexpr uint32_t ROOT_WARP_KEEP_FACING = 1u << 3;

// Ease kinds.
constexpr int32_t ANIM_EASE_LINEAR = 0;
constexpr int32_t ANIM_EASE_QUADRATIC = 1;
constexpr int32_t ANIM_EASE_SQUARE_ROOT = 2;
constexpr int32_t ANIM_EASE_SMOOTHSTEP = 3;

// A warp bends a clip's root motion from origin (at start_time) so that it
// ends on target with target_facing at end_time.
struct ROOT_WARP {
  float origin[4];
  float target[4];
  uint32_t warp_flags;
  const ANIM_CLIP* clip;
  float time;  // clip time
  float start_time;
  float end_time;
  float rate;
  float scale;
  int32_t origin_heading;
  int32_t target_facing;
  int32_t target_root_heading;  // the heading pure root motion ends with
  int32_t ease_kind;
  int32_t spare;
};

// modifierFlags bits.
constexpr uint32_t ROOT_MODIFIER_TURN_DISPLACEMENT = 1u << 0;

struct ROOT_MODIFIER {
  // The size correction's words.
  float size_direction[4];
  float size_factor;
  float size_start_time;
  int32_t size_direction_dirty;
  GAME_ACTOR* size_partner;
  const COLLISION_SPHERE_SET* size_partner_shapes;  // the spheres the hands reach for
  float partner_factor;
  int32_t size_words[2];
  ROOT_WARP warp;
  float turn_scale;
  float turn_rate;  // angle units per second
  int32_t accumulated_turn;
  float x_scale;
  float x_velocity;  // cm/s
  float z_scale;
  float z_velocity;
  float height_offset;
  float height_scale;
  float vertical_velocity;
  float elapsed;  // seconds of root motion applied; not reset
  float vertical_acceleration;
  float bump_start;
  float bump_peak;
  float bump_end;
  float bump_height;
  uint32_t modifier_flags;
  int32_t words[3];
};

// The reset values: factors and scales 1, the rest 0, the bump window
// empty (start +infinity, end -infinity), the warp reset; the size
// direction, size start time, partner shapes, elapsed, bump peak and bump
// height are left alone.
void Anim_ResetRootModifier(ROOT_MODIFIER* block);
void Anim_ResetRootWarp(ROOT_WARP* warp);
// Resets the physics record's block unless its lock word is set.
void Anim_ResetRootModifierIfFree(ACTOR_PHYSICS* physics);
// Scales, drives and turns the delta in place (dx, dz and the height) and
// returns the extra turn (angle units) the modifier adds.
int32_t Anim_ApplyRootModifier(ROOT_MODIFIER* block, ANIM_ROOT_DELTA* delta);

// The warp is active only with a clip, a <= b and |rate| of at least the
// epsilon. The clip-end form does not write the position and takes as
// target where pure root motion ends; a restart keeps the clip, rate, scale
// and ease kind.
void Anim_StartRootWarp(ROOT_WARP* warp, const ANIM_CLIP* clip, float a, float b, float rate, float scale,
                        const float origin[4], int32_t origin_heading, const float target[4], int32_t target_facing,
                        int32_t ease_kind);
void Anim_StartRootWarpToClipEnd(ROOT_WARP* warp, const ANIM_CLIP* clip, float a, float b, float rate, float scale,
                                 const float origin[4], int32_t origin_heading, int32_t target_facing,
                                 int32_t ease_kind);
void Anim_RestartRootWarp(ROOT_WARP* warp, const float origin[4], float a, float b, int32_t origin_heading,
                          const float target[4], int32_t target_facing);
// Advances the warp by the delta's time; a warp that reaches its end time
// goes inactive without writing. Otherwise x, z and the facing move from
// pure root motion towards the target path by the ease weight.
void Anim_StepRootWarp(ROOT_WARP* warp, const ANIM_ROOT_DELTA* delta, float position[4], int32_t* facing);
// Any explicit move of more than the epsilon on x or z ends a running warp.
void Anim_CancelRootWarpOnMove(ROOT_WARP* warp, float dx, float dz);

// The players' root-motion callback: the delta (already in the world)
// scaled by the actor's model scale and modified by its root modifier moves
// the physics position (x and z add up, the height is replaced) and facing;
// an extra turn turns the player's heading too; then the warp steps.
void Anim_ApplyRootDelta(GAME_ACTOR* actor, const ANIM_ROOT_DELTA* delta);

// --------------------------------------------------------------- easing

// The weight at t of T along the kind's curve, in [0, 1]; 1 when |T| is
// below the epsilon. Kinds outside 0..3 ease linearly.
float Anim_EaseWeight(int32_t kind, float t, float T);
// Moves the actor's physics position by the weight's change since
// *previous times (kx, kz); returns the change and keeps the weight.
float Anim_EaseOffset(GAME_ACTOR* actor, int32_t kind, float t, float T, float kx, float kz, float* previous);
