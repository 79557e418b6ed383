// The computer coach's press: whether the defending side presses (schemes
// 11, 12 and 13, the three man-to-man pressure rows of the scheme table)
// by the score, the clock and its coach's level, and the lane-count test of
// the defensive lane rule. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// What the press asks of the roster, the level byte of the side's team
// coach record (0..4; a null entry answers 2, as for a side without a coach
// record), and the match-up targets ask of the match's per-player records:
// the six words of a side's player slot (null: nobody has a target).
struct COACH_SCHEME_SERVICES {
  int32_t (*RosterRecord_GetTeamCoachLevel)(const TEAM_GAME_RECORD* team);
  int32_t* (*Main_GetGamePlayerExtra)(int32_t side, int32_t player_slot);
};
// The table is copied; null restores the world without it.
void GameType_SetCoachSchemeServices(const COACH_SCHEME_SERVICES* services);

// {-2, -1, 0, 1, 2} by the coach's level (a negative level counts as 0,
// one above 4 as 4).
int32_t GameType_GetCoachSchemeOffset(const TEAM_GAME_RECORD* team);
// 0 (no press: keep the normal choice), or 11, 12 or 13.
int32_t GameType_ChoosePressScheme(const TEAM_GAME_RECORD* team);
// A player's match-up target: the player slot of the opponent he guards
// (word 5 of his match record), -1 for none.
int32_t GameType_GetMatchupTarget(const GAME_ACTOR* player);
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
