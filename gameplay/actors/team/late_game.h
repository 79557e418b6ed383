// How close the game is and how much time is left, as the team logic asks
// it late in a game: the team's aggressiveness by time and score, the
// late-game plan and rule tables (data) and their look-ups, the trailing,
// first-half and lead tests, the minutes factor of a tiring player and the
// tendency update that copies both sides' settings into the tendency block.
//
// A team's margin is its points minus its opponent's; the game clock counts
// the seconds left in the period. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/offence/set_play.h"

struct PLAYERDATA;
struct TEAM_GAME_RECORD;

// What a plan row gives: the late-game record's first three words.
struct ACTOR_LATE_PLAN_RESULT {
  int32_t code;  // 0..4
  int32_t a;
  float b;
};

struct ACTOR_LATE_PLAN_ROW {
  int32_t margin_from;
  int32_t margin_to;
  float clock_from;
  float clock_to;
  int32_t relative;  // 1: clock to is cut by the shot clock already run
  ACTOR_LATE_PLAN_RESULT result;
};

struct ACTOR_LATE_RULE_ROW {
  int32_t margin_from;
  int32_t margin_to;
  float clock_from;
  float clock_to;
  int32_t switch_word;
  ACTOR_LATE_PLAN_ENTRY result;  // code 0..5, value
};

// {clock from (inclusive), clock to (exclusive), margin from, margin to}.
struct ACTOR_TRAILING_WINDOW {
  float clock_from;
  float clock_to;
  int32_t margin_from;
  int32_t margin_to;
};

constexpr int32_t ACTOR_LATE_PLAN_ROWS = 7;
constexpr int32_t ACTOR_LATE_RULE_ROWS = 14;
constexpr int32_t ACTOR_TRAILING_WINDOWS = 2;
extern const ACTOR_LATE_PLAN_ROW Actor_LateGamePlanTable[ACTOR_LATE_PLAN_ROWS];
extern const ACTOR_LATE_RULE_ROW Actor_EarlyGameRuleTable[1];  // before period 4
extern const ACTOR_LATE_RULE_ROW Actor_LateGameRuleTable[ACTOR_LATE_RULE_ROWS];
extern const ACTOR_TRAILING_WINDOW Actor_TrailingLateWindows[ACTOR_TRAILING_WINDOWS];

// 0.5 for null.
float Actor_GetTeamAggressiveness(const TEAM_GAME_RECORD* team);
int32_t Actor_IsLeadNotSafe(const TEAM_GAME_RECORD* team);
// Null before period 4 or when no row holds the team's margin and clock.
const ACTOR_LATE_PLAN_RESULT* Actor_FindLateGamePlan(const TEAM_GAME_RECORD* team);
const ACTOR_LATE_PLAN_ENTRY* Actor_FindLateGameRule(const TEAM_GAME_RECORD* team, int32_t switch_word);
int32_t Actor_IsTrailingBigMidGame(const TEAM_GAME_RECORD* team);
int32_t Actor_CheckFirstHalfCondition();
// The player is the in-match record's row copy; 1.0 without one. An
// unavailable minutes statistic (0) leaves the factor at 1.0.
float Actor_GetMinutesFactor(const PLAYERDATA* player);
float Actor_GetReplayMinutesFactor();
int32_t Actor_IsRuleSet5Off();

int32_t Actor_IsTrailingLate(const TEAM_GAME_RECORD* team);
// By the kind of the team's late-game record, in game state 10 only.
int32_t Actor_IsPlanClockOption(const TEAM_GAME_RECORD* team);
// Pairs 1..10 of each side from its settings row and late-game plan; pair 0
// (the side's pace) is kept. A side whose first five pairs changed stamps
// its lineup change time.
void Actor_UpdateTeamTendencies();

struct TeamCoachRecord;
// The move mode of a player sent to a point: in game state 8 before the
// inbound's third step, 3 when farther than 457.2 from it, else 4;
// otherwise the record's stored mode while the ball is well in the
// offence's backcourt, else 1.
int32_t Actor_ChooseInboundCode(const TeamCoachRecord* record, const GAME_ACTOR* actor,
                                const float point[4]);

// The late-game fouling, holding and finishing tests of a team by its own
// margin and the game clock. A drill-role actor for the team makes a drill
// of the possession, which none of these treats as a game.
int32_t Actor_ShouldFoulIntentionally(const TEAM_GAME_RECORD* team);
// The margin is the offence's.
int32_t Actor_ShouldHoldLastShot(const TEAM_GAME_RECORD* team);
int32_t Actor_IsStrongFinisher(const TEAM_GAME_RECORD* team);
// In game state 10: 0 once a repeated inbound has run more than 5 s, else
// 1; a plan of kind 2 or a committed ball holder (Actor_IsBallHolderCommitted)
// is always over.
int32_t Actor_IsInboundCountdownOver(const TEAM_GAME_RECORD* team);
// The heading from the actor to its court slot's spot beside its side's
// bench; 0 for an actor without a team or outside slots 1..5.
int32_t Actor_GetSlotSpotHeading(const GAME_ACTOR* actor, int32_t* heading);
// Per frame for a player in game state 8: the inbound's key actor gets the
// sideways stick filter while receivers work to get open; with game-type
// rule bit 5 any other player's stick is zeroed when it walks him into the
// lane between the two inbound reference points.
void Actor_FilterStickNearLane(GAME_ACTOR* actor);
// From the front end's lineup screens: both sides' tendencies again, and
// the script binding hears of it.
void Actor_OnLineupChanged();
// Slots 1..5 of the shooter and the receiver; kind 1..4 (else the plain
// shot cue). Stores the cue found for the region and kind with the slots
// in bits 26..28 and 20..22, and marks it pending.
void Actor_SetCrowdShotCue(int32_t shooter_slot, int32_t receiver_slot, int32_t kind);
