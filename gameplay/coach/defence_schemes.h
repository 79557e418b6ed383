// The computer coach's defence: the handlers of the three man-to-man
// pressure rows of the scheme table (11, 12 and 13), whether the defending
// side presses by the score, the clock and its coach's level, its choice of
// an alternative half-court scheme, the match-up targets and the lane-count
// test of the defensive lane rule. Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// What the press asks of the roster, the level byte of the side's team
// coach record (0..4; a null entry answers 2, as for a side without a coach
// record), and the match-up targets ask of the match's per-player records:
// the six words of a side's player slot (null: nobody has a target).
// The alternative choice asks for the side's alternative-defence coach
// setting (0..100; null: the choice never triggers), the first byte of a
// team's coach record (null: 0) and the shot outcomes of the director-event
// history, newest first (k = 0 the newest; 0 when there is no k-th: null,
// no history).
struct COACH_SHOT_OUTCOME {
  float age;                 // game seconds since the outcome was posted
  int32_t side;              // the shooter's match side, -1 unknown
  int32_t primary_position;  // the shooter's, 0..4
  float x, y, z;
  float direction;  // the shot's attack direction, +1 or -1
  uint8_t made_a, made_b, miss;
  int8_t points;
};
struct COACH_SCHEME_SERVICES {
  int32_t (*RosterRecord_GetTeamCoachLevel)(const TEAM_GAME_RECORD* team);
  int32_t* (*Main_GetGamePlayerExtra)(int32_t side, int32_t player_slot);
  int32_t (*GetAlternativeDefenceSetting)(int32_t side);
  int32_t (*RosterRecord_GetTeamCoachFlags)(const TEAM_GAME_RECORD* team);
  int32_t (*Replay_GetShotOutcome)(int32_t k, COACH_SHOT_OUTCOME* out);
};
// The table is copied; null restores the world without it.
void GameType_SetCoachSchemeServices(const COACH_SCHEME_SERVICES* services);
const COACH_SCHEME_SERVICES& GameType_GetCoachSchemeServices();

// {-2, -1, 0, 1, 2} by the coach's level (a negative level counts as 0,
// one above 4 as 4).
int32_t GameType_GetCoachSchemeOffset(const TEAM_GAME_RECORD* team);
// 0 (no press: keep the normal choice), or 11, 12 or 13.
int32_t GameType_ChoosePressScheme(const TEAM_GAME_RECORD* team);

// The pressure rows' hooks. Entering re-pairs the defenders with the
// offence (the man-to-man check, then the matchups reset); the update is
// the man-to-man step; the full-court rows (12, 13) choose again once, in
// live play, the ball handler is more than 182.88 cm past the centre line.
void GameType_EnterPressScheme(TEAM_GAME_RECORD* team, int32_t value);
void GameType_UpdateScheme(TEAM_GAME_RECORD* team);
void GameType_UpdateFullCourtPress(TEAM_GAME_RECORD* team);
// The pressure rows' decision (their spot hook): the man-to-man spot, then
// the defender's beaten test on it; a test that acts sets bit 0 of the
// spot's flags (he may sprint) and is the answer. 0 with the spot untouched
// when the man-to-man spot gives none.
int32_t GameType_DecidePressScheme(COURTEVAL_GUARD_SPOT* decision, GAME_ACTOR* defender, GAME_ACTOR* opponent);
// 13, or the requested scheme, for a defence request of kind 3 or 4;
// else 20.
int32_t GameType_ChooseSchemeAfterPossession(const TEAM_GAME_RECORD* team);
// 1 (the default scheme), 2 or 4 (the alternative half-court schemes):
// see the gate and the five weighted conditions in the body.
int32_t GameType_ChooseAlternativeScheme(const TEAM_GAME_RECORD* team);
// The side's made shots of the last `seconds` whose point value is the
// current shot's.
int32_t GameType_CountSameValueMakes(const TEAM_GAME_RECORD* team, float seconds);
// The alternative choice's point tables at a setting (clamped to 1..100,
// linear between points): 0 post margin, 1 perimeter factor, 2 size margin
// (cm), 3 inside share, 4 shooter ceiling.
float GameType_GetAlternativeThreshold(int32_t table, float setting);
// A player's match-up target: the player slot of the opponent he guards
// (word 5 of his match record), -1 for none.
int32_t GameType_GetMatchupTarget(const GAME_ACTOR* player);
// In career league mode with the career option on: the opponent the career
// player guards targets him, and every other player of that opponent's
// side who targeted him gets -1.
void GameType_ApplyCareerMatchup(const TEAM_GAME_RECORD* side);
// Clears the targets on x and y, then exchanges their entries of the
// side's court-slot table (lineup order: their indices in the first
// min(players per side, 5) lineup entries, + 1). Nothing when either is
// not there.
void GameType_SwapCourtSlots(const GAME_ACTOR* const lineup[5], TEAM_GAME_RECORD* side, const GAME_ACTOR* x,
                             const GAME_ACTOR* y);
// Every player of the side whose target is the player's slot gets -1.
void GameType_ClearTargetsOn(const TEAM_GAME_RECORD* side, const GAME_ACTOR* player);
// 1 when some player of the side targets the player's slot.
int32_t GameType_IsTargeted(const TEAM_GAME_RECORD* side, const GAME_ACTOR* player);
// One opposing actor per court slot of the guarding side (players per
// side, at most 5), each guard facing his target; two guards with one
// target leave it to the court index nearer its primary position (the
// current holder keeps it on a tie). Returns the count.
int32_t GameType_BuildMatchupOrder(GAME_ACTOR* out[5], const TEAM_GAME_RECORD* guarding,
                                   const TEAM_GAME_RECORD* opposing);
// 1 while the defensive lane count runs: never in the dunk contest; rule
// bit 6 of word 2, live play, the ball in the offence's front court, held
// or in state 5.
int32_t GameType_IsLaneCountRunning();
// The first crossing of the segment with the lane's box before the
// offence's basket (its sides x = +-350.52 from z = 2865.12 d to 746.76 d,
// then the line z = 746.76 d), as (x, 0, z, 1); (0, 0, 0, 1) without one.
void GameType_IntersectLaneBox(const float start[4], const float end[4], float out[4]);
// 1 when the defender counts toward the defensive lane count: in the lane,
// his man is not the ball holder (a defender without a man fails while
// nobody holds the ball), nobody of the other side within 213.36 cm, and
// his man missing or inside the court lines by at least 15.24 cm.
int32_t GameType_CountsForLaneViolation(const GAME_ACTOR* defender);
