// The sideline coach: his excitability, the reaction state entries that
// game events call, the reaction start with its timing, the stand
// behaviour (keeping to his spot by the bench, idling, making room,
// standing up late in a period), the walk to a player who has left the
// court, the coach interactions and the touchline interaction requests
// that pair an actor with sideline actors through group animations.
//
// What the coach reads of the behaviours and per-game player code comes
// through TEAMAI_COACH_SERVICES, which no routine fills yet: the reaction behaviour's row,
// the team's stand-up test, the sit-down and stand-up tests and the
// stand-up itself, the idle walk, the reaction test, the coach animation
// request, the kind's group-animation cost and a pair's cost. A null entry
// answers as a world without it: no reaction row (nothing is pushed), the
// coach stands, no test holds, no walk or animation starts and every cost
// is 3.4028235e38. Walking to a spot steers the coach at walking speed
// (Rules_SteerActorTo, magnitude 0.5). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/teamai/sideline/group_moment_search.h"

struct GAME_ACTOR;
struct BEHAVIOR_DESC;
struct TUNING_CURVE3;
struct MULTI_ANIM_CANDIDATE;

struct TEAMAI_COACH_SERVICES {
  const BEHAVIOR_DESC* reaction_row;  // params {start time, kind, cleared word}
  int32_t (*team_sits)(GAME_ACTOR* coach);
  int32_t (*sit_down_test)(GAME_ACTOR* coach);
  int32_t (*stand_up_test)(GAME_ACTOR* coach);
  void (*stand_up)(GAME_ACTOR* coach);
  int32_t (*start_idle_walk)(GAME_ACTOR* coach);
  int32_t (*reaction_test)(GAME_ACTOR* coach);
  void (*request_animation)(GAME_ACTOR* coach, int32_t animation);
  float (*interaction_cost)(GAME_ACTOR* coach, int32_t kind, TEAMAI_GROUP_CANDIDATE* out);
  float (*pair_cost)(GAME_ACTOR* coach, GAME_ACTOR* partner, TEAMAI_GROUP_CANDIDATE* out);
};
// Copied; null restores the empty world.
void TeamAI_SetCoachServices(const TEAMAI_COACH_SERVICES* services);
const TEAMAI_COACH_SERVICES& TeamAI_GetCoachServices();

constexpr int32_t TEAMAI_COACH_STATES = 13;
constexpr float TEAMAI_INTERACTION_LIMIT = 400.0f;
constexpr float TEAMAI_BUSY_INTERACTION_LIMIT = 40.0f;
constexpr int32_t TEAMAI_TOUCHLINE_REQUEST_COUNT = 4;

// The reaction chances by excitability.
extern const TUNING_CURVE3 TEAMAI_COACH_POSITIVE_CURVE;  // {0, 5, 10 | 0.1, 0.6, 1.0}
extern const TUNING_CURVE3 TEAMAI_COACH_NEGATIVE_CURVE;  // {0, 4, 10 | 0.1, 0.5, 0.9}

// 0..10: the head coach's staff value (Behavior_GetStaffValue).
int32_t TeamAI_GetCoachExcitability(const GAME_ACTOR* coach);
// One draw below the curve at the excitability; 1 when the coach reacts.
int32_t TeamAI_RollCoachReaction(const TUNING_CURVE3* curve, int32_t excitability);

// The entries of reaction states 1 to 13 (null: the state's own behaviour);
// entry n at index n - 1. TeamAI_EnterCoachState calls the entry and
// stores the state number.
using TEAMAI_COACH_ENTRY = void (*)(GAME_ACTOR* coach);
extern const TEAMAI_COACH_ENTRY TEAMAI_COACH_STATE_TABLE[TEAMAI_COACH_STATES];
void TeamAI_EnterCoachState(GAME_ACTOR* coach, int32_t state);
int32_t TeamAI_GetCoachState(const GAME_ACTOR* coach);  // 0 before any
void TeamAI_CoachBackToStand(GAME_ACTOR* coach, int32_t seated);
void TeamAI_CoachReact2(GAME_ACTOR* coach);
void TeamAI_CoachReactPositive(GAME_ACTOR* coach);
void TeamAI_CoachReact4(GAME_ACTOR* coach);
void TeamAI_CoachReactNegative(GAME_ACTOR* coach);
void TeamAI_CoachReact7(GAME_ACTOR* coach);
void TeamAI_CoachReact8(GAME_ACTOR* coach);
void TeamAI_CoachReact9(GAME_ACTOR* coach);

// now + 0.1 + 0.15 x r.
float TeamAI_CoachReactionTime();
void TeamAI_CoachStartReaction(GAME_ACTOR* coach, int32_t kind, float start_time);
int32_t TeamAI_CoachTryInteraction(GAME_ACTOR* coach, int32_t kind);
float TeamAI_GetCoachInteractionCost(GAME_ACTOR* coach, int32_t kind, TEAMAI_GROUP_CANDIDATE* out);
// The coach's spot by the bench.
void TeamAI_GetCoachStandSpot(GAME_ACTOR* coach, float out[4]);

// params: {next idle time, idle-walk flag, seated flag}.
extern const BEHAVIOR_DESC BEHAVIOR_COACH_STAND;
// params: {player (actor word), reached flag}.
extern const BEHAVIOR_DESC BEHAVIOR_COACH_GO_TO_PLAYER;
int32_t TeamAI_UpdateCoachStand(GAME_ACTOR* coach, void* params);
int32_t TeamAI_UpdateCoachGoToPlayer(GAME_ACTOR* coach, void* params);

// The touchline interactions: four request records, the candidate tables
// by request kind and game state (as shipped they hold no rows that fit).
struct TEAMAI_TOUCHLINE_REQUEST {
  int32_t in_use;
  float end_time;
  TEAMAI_GROUP_CANDIDATE candidate;
};
extern TEAMAI_TOUCHLINE_REQUEST TEAMAI_TOUCHLINE_REQUESTS[TEAMAI_TOUCHLINE_REQUEST_COUNT];
const MULTI_ANIM_CANDIDATE* TeamAI_GetInteractionCandidates(int32_t kind, int32_t* count);
// A negative limit means 300, a negative duration 2 s; 1 when started.
int32_t TeamAI_RequestTouchlineInteraction(GAME_ACTOR* actor, float limit, float duration, int32_t extra, int32_t kind);
// 3.4028235e38 from 304.8 cm or more; else the cost over kind 0's
// candidates.
float TeamAI_GetTouchlineInteractionCost(GAME_ACTOR* actor, const float point[4], int32_t extra,
                                         TEAMAI_GROUP_CANDIDATE* out);
// Game start: every coach state and slot and every touchline record free.
void TeamAI_ResetSidelineCoaches();
