// Ball transfer windows and stride phases. A transfer window is the part of
// an animation in which the ball leaves one player's hands for another's;
// its record names the times and hand codes of both ends. A stride phase
// says which foot leads a locomotion clip at a time and by how much
// (0..1, one stride cycle), so that a new clip can be entered at the time
// whose phase matches the actor's current stride; tables of it are sampled
// at fixed steps, -1 past the clip's end, and every search stops there or
// at the table's count. A direction fan is a run of directions turning one
// way about a reference axis, with the sector lookup that blends the two
// directions around a given one.
#pragma once
#include <cstdint>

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
