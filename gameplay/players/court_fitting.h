// Fitting the end spots of an animation to the court: whether a point lies
// beyond the three-point line, the clamp of a point into the court, and the
// shift that moves four foot points of a chosen animation out of a region
// (the three-point area or out of bounds) when the animation would put a
// player there. Beside them six handlers of the animation-event kind table
// that run when a player's animation passes a ball release, a catch, a
// hand-off, a state mark, an AI command or a state hook.
//
// The handlers call into ball, multi-actor, game-type and team-AI code and
// the arena through FITTING_EVENT_SERVICES; an entry left null is a world in
// which that code has nothing to do.
#pragma once
#include <cstdint>

struct ANIM_EVENT;
struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

enum FIT_STATE_MARK : int32_t {
  FIT_MARK_END = 0,     // '/'
  FIT_MARK_HOLD = 1,    // the hold-mark state
  FIT_MARK_OPTION = 2,  // '%': option word bit 3
  FIT_MARK_TIMED = 3,   // '*' (1) and '5' (the gameplay timer value)
  FIT_MARK_MOVE = 4,    // 'M'
};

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
  // Animation code: the descriptor whose own operations events 34, 35 and
  // 169 run, and the recovery state of category '-' marks.
  const ANIM_STATE_DESC* (*operation_state)();
  void (*state_release_operation)(GAME_ACTOR* actor);
  void (*state_catch_operation)(GAME_ACTOR* actor);
  void (*state_event_operation)(GAME_ACTOR* actor, const ANIM_EVENT* event);
  void (*release_follow_up)(GAME_ACTOR* actor, const ANIM_EVENT* event, float release_time);
  const ANIM_STATE_DESC* (*recovery_state)();
  const ANIM_STATE_DESC* (*hold_mark_state)();
  // The state-routine marks that event 51 sets on the actor's state.
  void (*state_mark)(GAME_ACTOR* actor, int32_t mark, float value);
  // Arena (kind 4 release, 5 catch).
  void (*arena_post_reaction)(int32_t kind, const float position[4], int32_t attack_direction, GAME_ACTOR* player);
  // Game type.
  void (*game_type_release_event)(GAME_ACTOR* actor);
  void (*game_type_catch_event)(GAME_ACTOR* actor);
  // Multi-actor code.
  void (*multi_release_step)();
  // 1 when the hand-off pair is active with both partners and passes its
  // partner test; the record's waiting flag is then cleared by the callee.
  int32_t (*hand_off_pair_ready)(GAME_ACTOR* actor);
  // Ball code.
  void (*ball_state_step)(GAME_ACTOR* actor, uint32_t flags);
  // Team AI.
  void (*team_ai_event_command)(GAME_ACTOR* actor, int32_t command, float value);
  void (*team_ai_reassign)(GAME_ACTOR* actor);
  void (*team_ai_state_step)(GAME_ACTOR* actor);
  // The actor's pending AI request: status 2 becomes 1 for commands above
  // 8; the deadline is set for the others.
  void (*ai_request_promote)(GAME_ACTOR* actor);
  void (*ai_request_deadline)(GAME_ACTOR* actor, float deadline);
  int32_t (*three_point_clamp)(float out[4], const float point[4], float a, float b, float c);
};

void Player_SetFittingEventServices(const FITTING_EVENT_SERVICES* services);
const FITTING_EVENT_SERVICES* Player_GetFittingEventServices();
