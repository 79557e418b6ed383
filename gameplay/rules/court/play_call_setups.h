// Spreading the offence over the court spots of the attack half for a
// called action: the five call kinds (0 isolation, 1 handler and partner
// on a low spot, 2 handler and cutter with a situation template, 3
// handler and screener, 4 handler and partner on the inner spots) fill the
// offence's play-call layout, record the two principal players and start
// the call (play_call_start.h), which sends each player to his spot.
//
// The fill of a spot for every court slot (the isolation of a five-a-side
// game) is the team AI's formation, which the shell hands down in
// RULES_PLAY_CALL_SETUP_SERVICES; a null entry answers that nothing was
// filled. Draws come from the game generator. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/rules/court/court_spot_layout.h"
#include "gameplay/rules/history/possession_situation.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct RULES_PLAY_CALL_SETUP_SERVICES {
  // 1 and a spot for every court slot (spots[slot - 1]) when the court
  // evaluation prepared the team and the team decisions filled them.
  int32_t (*fill_slot_spots)(TEAM_GAME_RECORD* team, int32_t spots[5]);
};
void Rules_SetPlayCallSetUpServices(const RULES_PLAY_CALL_SETUP_SERVICES* services);  // null: every entry null
const RULES_PLAY_CALL_SETUP_SERVICES& Rules_GetPlayCallSetUpServices();

enum RulesPlayCallKind : int32_t {
  RULES_CALL_ISOLATION = 0,
  RULES_CALL_LOW_PARTNER = 1,
  RULES_CALL_CUTTER = 2,
  RULES_CALL_SCREENER = 3,
  RULES_CALL_INNER_PARTNER = 4,
};

// The kind-2 situation templates: three spots for the situation's steps,
// then the cutter's spot.
constexpr int32_t RULES_CALL_TEMPLATES = 3;
const int32_t* Rules_GetCallTemplate(int32_t index);  // null outside 0..2
// The template of a handler's spot: 6 and 13 use 1 (B), 7 and 14 use 2 (C),
// every other spot 0 (A).
int32_t Rules_GetCallTemplateIndex(int32_t handler_spot);

// The current call: its two principal players with copies of their spot
// positions, and for kind 2 the template and the step count the team's
// possession situation takes.
struct RulesPlayCall {
  GAME_ACTOR* first;
  GAME_ACTOR* second;
  GAME_ACTOR* starter;  // the player the call starts with
  float first_spot[4];
  float second_spot[4];
  int32_t kind;
  int32_t template_index;  // kind 2, else -1
  int32_t step_count;      // kind 2: 3 with a cutter, 4 without
  int32_t start_flag;      // the flag the call was started with
  int32_t argument;
  // Kind 2: the offence's possession plan from the template (the handler
  // over its three spots, then with no cutter his own action).
  PossessionSituation situation;
};
const RulesPlayCall* Rules_GetPlayCall();
// The offence's layout, kept for the game.
CourtSpotLayout* Rules_GetPlayCallLayout();
// Both masks every spot but 0..2, nothing occupied, both side counts 0.
void Rules_ResetCourtSpotLayout(CourtSpotLayout* layout);
// The layout reset and no call recorded (game start).
void Rules_ClearPlayCall();

// 1 when a call of the kind was set up and started. The offence's players
// in court slots k1 and k2 are the given players (none when absent); the
// designated player and the call word are the offence coach record's
// designated actor and call flag. Kinds 1..4 do nothing in the local play
// variant.
int32_t Rules_SetUpPlayCall(int32_t argument, int32_t kind, int32_t k1, int32_t k2);
// The team decisions start the principals after a set-up. The second
// principal (when there is one) drops what he was doing, follows the first
// unless his team has a drill actor, and runs to his spot; the first is
// released for the call (play_call_start.h) and runs to his. Without a
// second only the first is released.
void Rules_StartCallPrincipals();
// The pass variant: the second principal, unless busy, goes to his spot
// (holding it when he has a ball, else moving on with the argument); then
// the first, unless busy, the same player or the second holds a ball,
// passes to him and goes to his own spot.
void Rules_StartCallPass(int32_t argument);
// Gives spots to every on-court player of the team without one in the
// layout: a weak perimeter player (rating 33 of 9 or less) first inside,
// then the rest from the fuller side to the emptier one.
void Rules_PlaceRemainingPlayers(CourtSpotLayout* layout, TEAM_GAME_RECORD* team);
