// The landing follow-up states of a player who went to the floor in a
// loose-ball scramble: the lead-in the ball code puts him into, and, when
// its clip ends, a shared landing with nearby players (a multi-actor group)
// or, when no group fits, a landing clip of his own. Both landing states
// can turn the actor toward a target heading while they play; the group
// one also runs the group hand reach (group_reach.h).
//
// The lead-in's words 0 (side, 0 or 1) and 1 (kind, 1 or 2) select the
// situation bits that rows and groups are matched on. Calls into the
// shared state handlers, the pair search, the multi-actor start, the
// ball code's turns and the replay and script layers go through the
// services table; unset entries answer as a world without them. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct MULTI_ANIM_MATCH;
struct MULTI_ANIM_UTIL;

extern const ANIM_STATE_DESC ANIM_STATE_LANDING_LEAD_IN;     // 0x4e000004
extern const ANIM_STATE_DESC ANIM_STATE_GROUP_LANDING_TURN;  // 0x2e000004
extern const ANIM_STATE_DESC ANIM_STATE_SINGLE_LANDING;      // 0x2e000004

constexpr int32_t LANDING_FOLLOW_UP_ROW_COUNT = 3;
constexpr float LANDING_GROUP_SCORE_LIMIT = 80.0f;
constexpr float LANDING_GROUP_TURN_RATE = 2731.0f;   // angle units per second
constexpr float LANDING_SINGLE_TURN_RATE = 5461.0f;  // angle units per second
constexpr int32_t LANDING_CUE_KIND = 5;
constexpr int32_t LANDING_CAPTURE_CHANNEL = 5;
constexpr int32_t LANDING_SCRIPT_GLOBAL = 60;

struct LANDING_FOLLOW_UP_ROW {
  ANIM_REF a;  // unmirrored
  ANIM_REF b;  // mirrored
  uint32_t flags;
};
extern LANDING_FOLLOW_UP_ROW LANDING_FOLLOW_UP_ROWS[LANDING_FOLLOW_UP_ROW_COUNT];

// The lead-in's view of the parameter block.
struct LANDING_LEAD_IN_WORDS {
  int32_t side;  // 0 or 1
  int32_t kind;  // 1 or 2
};

// Flags of the mirrored variant: bits 6/7, 8/9, 10/11 and 13/14 swapped.
uint32_t Anim_MirrorLandingFlags(uint32_t flags);
// 0 unless word 1 is 1 or 2 and word 0 is 0 or 1; else 1 and both outs:
// bit 15 (word 1 = 1) or 16 (2), with bit 13 (word 0 = 0) or 14 (1).
int32_t Anim_GetLandingSituationBits(uint32_t* out_mask, uint32_t* out_value, int32_t word0, int32_t word1);
// Asks the landing states to turn toward the heading.
void Anim_RequestGroupTurn(GAME_ACTOR* actor, int32_t heading);

struct LANDING_SERVICES {
  void (*enter_post_cue)(GAME_ACTOR* actor, int32_t cue_kind);
  // The three-candidate pair search; the candidate and *score, or null.
  MULTI_ANIM_MATCH* (*find_walk_pair)(GAME_ACTOR* actor, uint32_t mask, uint32_t value, float* score);
  // Starts the candidate's group in the state; 1 when every participant
  // entered it. Unset: no group can be played, 0.
  int32_t (*start_candidate)(MULTI_ANIM_UTIL* util, MULTI_ANIM_MATCH* candidate, const ANIM_STATE_DESC* state);
  int32_t (*pose_match_turn)(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time);  // unset 0
  // Turns both actors by turn, the partner about the actor. Unset: the
  // actor alone turns.
  void (*turn_pair_about)(GAME_ACTOR* partner, GAME_ACTOR* actor, int32_t turn);
  // The lead-in's exit and the group state's exit (rules); unset: the team
  // AI's capture-state exit (teamai/gaze/expression_hooks.h), and the landing
  // record's close (state_handlers.h) and the common exit with the partner
  // link cut.
  void (*exit_lead_in)(GAME_ACTOR* actor);
  void (*exit_group_turn)(GAME_ACTOR* actor);
};
// Copied; null restores the unset table.
void Anim_SetLandingServices(const LANDING_SERVICES* services);
const LANDING_SERVICES& Anim_GetLandingServices();

void Anim_FinishLandingLeadIn(GAME_ACTOR* actor, const ANIM_CLIP* ended);
int32_t Anim_StartLandingFollowUp(GAME_ACTOR* actor);
int32_t Anim_StartGroupLandingTurn(float score, MULTI_ANIM_MATCH* candidate);
int32_t Anim_UpdateGroupLandingTurn(GAME_ACTOR* actor);
int32_t Anim_UpdateLandingTurn(GAME_ACTOR* actor);
// The landing turn's own group strategy.
MULTI_ANIM_UTIL* Anim_GetLandingTurnUtil();
