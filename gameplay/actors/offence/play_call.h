// The half-court play call of a settled offence: whether the team calls a
// set play and which, starting it into the set-play state (mirrored to the
// side it is run on), the isolation start, moving the play's players to
// their spots and spreading a floor crowded near mid-court.
//
// A play is the packed word of set_play.h. Play words index the loaded
// play table (kind 1) and the game type's scripted plays (kind 3): a word
// past either, of another kind, or naming a row whose first-spot slot
// (role word bits 6-8) lies outside 1..5 is refused with 0 and nothing
// past the table is read.
//
// The team's play-set category comes from the player models, above
// gameplay: it is handed down (ACTOR_PLAY_CALL_SERVICES); without it every
// team has category 0. Draws come from the game generator: a call draws
// twice (its chance, then a certain draw), an isolation start without a
// candidate draws once. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct SetPlayState;
struct PLAY_RECORD;

constexpr uint32_t ACTOR_PLAY_DEFAULT = 67;  // kind 3, script 4
constexpr int32_t ACTOR_PLAY_LAST_SHOT_CATEGORY = 33;

struct ACTOR_PLAY_CALL_SERVICES {
  int32_t (*play_set_index)(int32_t side);
};
// The table is copied; null restores the world without play sets.
void Actor_SetPlayCallServices(const ACTOR_PLAY_CALL_SERVICES* services);
const ACTOR_PLAY_CALL_SERVICES& Actor_GetPlayCallServices();

// The play-call chance over the coach's tendency (0..1).
float Actor_GetPlayCallChance(float tendency);
// The late-game floor of the chance over the game clock.
float Actor_GetLatePlayFloor(float clock);

// The team's automatic play call, or 0: none with fewer than two a side, or
// for a user-flagged team whose call switch (its side's coaching option
// word clear) is off, unless asked from the clipboard (mode 2); the small
// game's pick with fewer than five; none for a blocked career side; the
// clock's call first; else with chance 1 for any mode but 0, the coach's
// call frequency through the chance curve in mode 0 (raw for a user-flagged
// team), raised to the late-game floor late in a close game, kind 33 for a
// team not leading with 150 s or less; the call goes on on a draw below the
// chance or with the switch on, and a second draw of chance 1 precedes the
// focus player's play.
constexpr int32_t PLAY_CALL_CLIPBOARD = 2;
uint32_t Ball_ChooseAutoPlayCall(TEAM_GAME_RECORD* team, int32_t mode);
// The forced word, else the automatic call (mode 0) bound to the team's
// players (into out by role); 0 when none is called in game state 8, 67 in
// any other.
uint32_t Actor_CallPlay(uint32_t forced, TEAM_GAME_RECORD* team, GAME_ACTOR* out[5]);
// The offence's call: a valid call word (multianim/tendencies/call_validity.h) and
// the hold value go into its coach record, which switches to phase 3 (the
// set play) by the phase-change gate; (0, 0) clears both; an invalid call
// changes nothing.
void Actor_StartTeamPlay(uint32_t call, int32_t hold);
// 1 when started; 0 for a refused word.
int32_t Actor_StartSetPlay(uint32_t word, SetPlayState* state);
// The start of a play-data row under the play word (kind 1 or a scripted
// play's): mirrored by the inbound spot or the players' side, the ball
// holder traded into the row's handler slot; the state's players bound
// before. 0 without a row or a handler slot.
int32_t Actor_StartPlayRecord(uint32_t word, const PLAY_RECORD* row, SetPlayState* state);
int32_t Actor_StartIsolation(int32_t argument, TEAM_GAME_RECORD* team);
void Actor_SpaceToPlaySpots(TEAM_GAME_RECORD* team, int32_t keep_ball_handler);
void Actor_SpreadCrowdedFloor(TEAM_GAME_RECORD* team);
