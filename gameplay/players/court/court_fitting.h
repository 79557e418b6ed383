// Fitting the end spots of an animation to the court: whether a point lies
// beyond the three-point line, the clamp of a point into the court, and the
// shift that moves four foot points of a chosen animation out of a region
// (the three-point area or out of bounds) when the animation would put a
// player there. Beside them six handlers of the animation-event kind table
// that run when a player's animation passes a ball release, a catch, a
// hand-off, a state mark, an AI command or a state hook.
//
// The handlers reach the arena through FITTING_EVENT_SERVICES; an entry
// left null is a world without an arena.
#pragma once
#include <cstdint>

struct ANIM_EVENT;
struct ANIM_CLIP;
struct GAME_ACTOR;

enum FIT_REGION_KIND : int32_t {
  FIT_REGION_THREE_POINT = 0,
  FIT_REGION_COURT = 1,
};

// x beyond +-670.56 in the corner zone (attacking depth above 1005.84),
// else farther than m + 723.9 from the basket; depth uses the offence's
// attack direction.
int32_t Player_IsBeyondThreePointLine(const float point[4], float margin);
// 0 (nothing written) without a point or when it lies a past the court
// edges; else the point clamped to the court grown by b, w 1.
int32_t Player_ClampPointToCourt(const float point[4], float out[4], float a, float b);
// The team-AI clamp of the three-point kind.
int32_t Player_ClampPointOutOfArc(const float point[4], float out[4], float a, float b);
// Rotates the four local points by h, scales them by s and places them at
// position; when the clamp of the kind moves any of them, accumulates the
// shift into (dx, dz) and tests every shifted point with margin
// m - sign(m). 1 when a shift was needed and all shifted points pass.
int32_t Player_FitPointsToRegion(float* dx, float* dz, int32_t kind, const float points[4][4],
                                 const float position[4], int32_t heading, float a, float margin, float scale);

// Event handlers (ids 34, 35, 43, 51, 143, 169).
void Player_OnEventBallRelease(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Player_OnEventBallCatch(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Player_OnEventHandOff(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Player_OnEventStateMark(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Player_OnEventAiCommand(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Player_OnEventStateHook(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);

struct FITTING_EVENT_SERVICES {
  // Arena: a crowd and bench reaction of kind 4 (release) or 5 (catch).
  void (*arena_post_reaction)(int32_t kind, const float position[4], int32_t attack_direction, GAME_ACTOR* player);
};
// The table is copied; null restores the world without an arena.
void Player_SetFittingEventServices(const FITTING_EVENT_SERVICES* services);
const FITTING_EVENT_SERVICES* Player_GetFittingEventServices();
