// What the game start and the per-frame gameplay step ask of the
// multi-actor animations. The records that callers read back are kept for
// real: the pairing reference (the actor the one-on-one possession swap
// retargets) and the multi-actor countdown. The module reset clears the
// stoppage reset's request, the ball prediction and the reaction-request
// pool and gives every actor empty reaction slots; the per-game reset the
// players' two-actor partners, box-out pairs and busy stamp, and it places
// the referees. Play type 3's options 1, 2 and 5 start their court modes.
// Each frame the offence requests pass frees the request pool and
// dispatches both teams' requested moves. No other practice drill and no
// pairing exists yet, so those calls do nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// Game start.
void MultiAnim_ResetState();
void MultiAnim_ResetGameState();
void MultiAnim_ClearPairingReference();
void MultiAnim_SetPairingReference(GAME_ACTOR* actor);
GAME_ACTOR* MultiAnim_GetPairingReference();
// Resets the pairing state for a game start: the reference is cleared and
// the mode and the team whose pair records lead are kept for the pairing.
void MultiAnim_ResetPairingState(int32_t mode, TEAM_GAME_RECORD* team);
// A period's start: the players' two-actor partners, box-out pairs, pair
// contacts and double-team trio are let go, and a player still in a synced
// multi-actor animation is taken out of it.
void MultiAnim_ResetForPeriod();
int32_t MultiAnim_GetPairingMode();
TEAM_GAME_RECORD* MultiAnim_GetPairingTeam();
void MultiAnim_StartCourtMode1();
void MultiAnim_StartPracticeOption2();
void MultiAnim_StartPracticeOption4();
// Options 5, 6 and any other value.
void MultiAnim_StartPractice(int32_t option);

// Per frame.
void MultiAnim_UpdateOffenceRequests();
// The player-state pass: the two-hand grip's holder chosen and its hands
// placed, then the directed cuts, the double teams and box-outs, the lane
// count and the reaction slots, each step named and heard by the trace.
void MultiAnim_UpdatePlayerStates();
struct MULTIANIM_PLAYER_STATES_STEP {
  const char* name;
  void (*run)();  // null: the step's module is not written yet
};
const MULTIANIM_PLAYER_STATES_STEP* MultiAnim_GetPlayerStatesSteps(int32_t* count);
using MULTIANIM_PLAYER_STATES_TRACE = void (*)(const char* step);
void MultiAnim_SetPlayerStatesTrace(MULTIANIM_PLAYER_STATES_TRACE trace);
void MultiAnim_UpdatePairing();
// The countdown moves down by dt in every frame; nothing stops it at 0.
void MultiAnim_StepCountdown(float dt);
void MultiAnim_SetCountdown(float seconds);
float MultiAnim_GetCountdown();
