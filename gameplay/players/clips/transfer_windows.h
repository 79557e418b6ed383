// Ball transfer windows and stride phases. A transfer window is the part of
// an animation in which the ball leaves one hand (or player) for another;
// its record names the times and hand codes of both ends. It is the foot
// phase of the clip's ball-hand events (23-25, a start mark 27, a midpoint
// 57), word for word, so the phase queries find a clip's windows. Inside
// an interpolated window the ball moves from the start hand's place at the
// start reference time to the end hand's at the end reference time, both
// carried along the root motion to the current time; with the midpoint
// flag it follows a gravity arc through the caller's apex height. A stride phase
// says which foot leads a locomotion clip at a time and by how much
// (0..1, one stride cycle), so that a new clip can be entered at the time
// whose phase matches the actor's current stride; tables of it are sampled
// at fixed steps, -1 past the clip's end, and every search stops there or
// at the table's count. A direction fan is a run of directions turning one
// way about a reference axis, with the sector lookup that blends the two
// directions around a given one.
#pragma once
#include <cstdint>

#include "gameplay/players/clips/clip_points.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

struct BALL_TRANSFER_WINDOW {
  float start_time;
  float mid_time;
  float end_time;
  float start_reference_time;
  int32_t word;
  float end_reference_time;
  int32_t start_hand;
  int32_t end_hand;
  int32_t interpolate;
  int32_t use_mid;
};
static_assert(sizeof(BALL_TRANSFER_WINDOW) == 40, "ten words");

// Hand code of a ball between the hands.
constexpr int32_t PLAYER_HAND_BETWEEN = 1;

// A ball transform relative to a player's root (its facing frame) with the
// hand code it stands for.
struct PLAYER_BALL_TRANSFORM {
  PLAYER_HAND_TRANSFORM transform;
  int32_t hand;
};

// The hand-ball transform of hand code `hand` in the turned pose of clip at
// t, blended with second at t2 by w (times wrapped into each clip); the
// output's hand code is `hand`. Without a clip: the identity.
void Player_GetHandBallTransformAt(const ANIM_CLIP* clip, int32_t hand, PLAYER_BALL_TRANSFORM* out,
                                   const ANIM_CLIP* second, float t, float t2, float w);
// The ball's transform at time c of clip (second clip at d, weight w) for a
// model of scale s. The second clip is sampled at d moved as far as the
// reference time lies from c. apex_height is the midpoint arc's top.
// Without a clip the ball is nowhere: the identity with hand code 0.
void Player_GetBallTransferTransform(const BALL_TRANSFER_WINDOW* window, PLAYER_BALL_TRANSFORM* out,
                                     const ANIM_CLIP* clip, const ANIM_CLIP* second, float c, float d, float w,
                                     float s, float apex_height);

// The clips of a transfer: the first alone, or blended with a second whose
// times map onto the first's by the blend's ratio terms (a x e / d).
struct BALL_TRANSFER_CLIPS {
  const ANIM_CLIP* clip;
  const ANIM_CLIP* second;  // null: the first clip alone
  float weight;             // of the second clip
  float ratio_d, ratio_e;
  float apex_height;
};
// The window is the phase-matched one of both clips at times[0] and
// times[1] (Player_MatchPhase), else the first clip's phase at times[0]
// with hand_event the caller's current ball-hand event; then the transfer
// transform. Returns the output's hand code.
int32_t Player_GetBallTransferPhased(const BALL_TRANSFER_CLIPS* clips, PLAYER_BALL_TRANSFORM* out,
                                     const float times[2], float scale, int32_t hand_event);

// A transfer kept by a pair of players, as its blend reads it.
constexpr uint32_t BALL_TRANSFER_PAIR_ACTIVE = 1u << 0;
struct BALL_TRANSFER_PAIR {
  uint32_t flags;
  BALL_TRANSFER_CLIPS clips;
  float scale;
  int32_t hand_event;
  float blend;           // share of the computed transfer kept against the target
  int32_t hand;          // the pair's hand code
  KZQUATERNION frame;    // the pair's frame, applied to a target in the hands
  int32_t angle;         // the pair's turn, 16-bit
  const GAME_ACTOR* actor;  // whose joints hold a ball in the hands
};
// The pair's transfer at time on its first clip (the second at time x e / d,
// or the same time without ratio terms) with the second clip's weight.
int32_t Player_GetBallTransferForPair(const BALL_TRANSFER_PAIR* pair, float time, float weight,
                                      PLAYER_BALL_TRANSFORM* out);

constexpr float PLAYER_STRIDE_SPAN = 0.15f;        // seconds between the two samples
constexpr float PLAYER_STRIDE_DEFAULT_LIMIT = 105.0f;
constexpr float PLAYER_PHASE_TABLE_END = -1.0f;

// Stride data: its first byte is the clip's stride length (0: the default).
float Player_GetStridePhase(const ANIM_CLIP* clip, const uint8_t* stride, float t);
void Player_BuildStridePhaseTable(const ANIM_CLIP* clip, float* out, int32_t count, float step);
// The actor's phase in its current clip.
float Player_GetActorStridePhase(const GAME_ACTOR* actor);
// The table time (index x step, at most the horizon) whose phase is closest
// to the actor's; 0 when the table has no usable entry.
float Player_FindPhaseTime(const GAME_ACTOR* actor, const float* table, int32_t count, float step, float horizon);
float Player_GetPhaseDistance(const GAME_ACTOR* actor, const float* table, int32_t count, float step, float time);

struct DIRECTION_FAN {
  int32_t count;
  float reference[4];     // the axis the directions turn about
  float (*directions)[4]; // count entries, normalised in place by validation
};

int32_t Player_ValidateDirectionFan(DIRECTION_FAN* fan);
// weights[0] and [1] the blend of fan directions pair[0] and pair[1]
// (summing to 1); (1, 0, 0, 0) and 0 for an invalid fan or a direction
// outside it.
int32_t Player_FindFanSector(DIRECTION_FAN* fan, const float direction[4], float weights[4], int32_t pair[2]);
