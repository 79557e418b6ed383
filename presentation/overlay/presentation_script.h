// Small questions the rule databases and the overlays ask the presentation
// about games and plays: the category of a play kind, how a scheduled
// game went (its flow pattern from the quarter scores), the round of a
// playoff series and whether a series game can still matter, the saved
// camera record, and the qualifier rows that tag a script value with a
// kind, an offset or a flag (and turn a tagged value back into a number).
// Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct SCHEDULE_GAME;
struct SCRIPT_VALUE;
struct TEAMDATA;
struct GAME_ACTOR;
struct MENU_ELEMENT_CONTEXT;

// Categories 0..18 of play kinds 0..79; 0 for any other kind.
int32_t Overlay_MapPlayKind(int32_t kind);

// 0..7 by the first of these that holds, with A the side named by the
// game's side flag and B the other (1, 2, 3 and A3 the first three
// quarters' totals): 1 B2-A2 > 14 and B3-A3 < 4; 2 B3-A3 > 9; 3 B2-A2 > 14;
// 4 A2-B2 > 14 and A3-B3 < 4; 5 A3-B3 > 9 and A-B < 4; 6 A2-B2 > 14 and
// A-B < 4; 7 A1 < B1, B2 < A2 and A3 < B3; else 0.
int32_t Overlay_ClassifyGameFlow(const SCHEDULE_GAME* game);
// For a playoff game: rounds 1-3 give 1/2, 3/4, 5/6 (odd for a side-0 team
// of conference 1), round 4 gives 7; else 0.
int32_t Overlay_ClassifySeriesRound(const SCHEDULE_GAME* game);
// For a playoff game of the current game's round: 1 while neither team
// can have won the series before it.
int32_t Overlay_IsSeriesUndecided(const SCHEDULE_GAME* game);

// Franchise play only: 1 when the team's first-round partner (1-8, 2-7,
// 3-6, 4-5 of its conference's seeding by this season part's record) has
// the better value.
int32_t Overlay_FacesBetterFirstRoundSeed(const TEAMDATA* team);
// For a playoff team of the match: 1 when its stat 74 (scope 19) is above
// the other match team's.
int32_t Overlay_TeamLeadsStat74(const TEAMDATA* team);
// The league's ranked team lists of a column and scope choice (group 0):
// mode 1, 1 when the list has a fifth place and the next match's home or
// away team holds one of places 1..5. Other modes answer 0.
int32_t Overlay_IsLeaderInMatch(int32_t mode, int32_t column, int32_t scope_choice);
// The league's ranked team lists (column 0, the season): 1 when the team
// is first in its conference, in the league.
int32_t Overlay_IsFirstInConference(const TEAMDATA* team);
int32_t Overlay_IsFirstInLeague(const TEAMDATA* team);
// 1 when both conferences list a tenth team in column 2 (the season) and
// both match teams have a conference place in it.
int32_t Overlay_BothTeamsRanked();
// The team at place n of the team's conference in column 2 (the season)
// of the ranked lists; null for no team or no such place.
TEAMDATA* Overlay_GetRankedLeader(const TEAMDATA* team, int32_t n);
// The banner: the "TEAM" parameter of the first banner element shown, and
// that team's n-th game after the current scheduled game (null: none).
TEAMDATA* Overlay_GetBannerTeam();
const SCHEDULE_GAME* Overlay_GetBannerGame(int32_t n);
// The banner team's opponent in that game (subjects 1117..1121).
TEAMDATA* Overlay_GetBannerOpponent(int32_t n);
// The team at place n of the conference (column 2, the season) of the
// next match's side that "SlabOverlay"'s "TEAM" parameter names; null
// when it names neither side.
TEAMDATA* Overlay_GetTeamLeader(int32_t n);
// The standings board's rows 9 and 10: one of the match's teams when its
// conference place belongs there, else the team at that place; the place
// used goes to rank_out (null: not stored).
TEAMDATA* Overlay_PickLeaderRow9(int32_t* rank_out);
TEAMDATA* Overlay_PickLeaderRow10(int32_t* rank_out);
// The standings board's rows 0..9: rows 0..7 the conference's places 1..8
// (Overlay_GetTeamLeader), rows 8 and 9 the picks above; the segment a row
// plays, 0x874d13cf when its team plays in the match (by 16-bit team id),
// else 0xfebb7184.
TEAMDATA* Overlay_GetLeaderRowTeam(int32_t row);
uint32_t Overlay_GetLeaderRowSegment(int32_t row);
// Element callback of a board row (its parameter points at the row number):
// while the row's item is at most 0.1 s into its time, the row's segment
// plays on it in "SlabOverlay"'s layout.
void Overlay_PlayLeaderRowSegment(const MENU_ELEMENT_CONTEXT* context);
// Element callback of a board row 1..10 (row - 1 above): while "SlabOverlay"
// is a shown UI scene (state 4) with an instance, value -1 when a node of
// its scene shows team look 85 and the row's team plays in the match, else
// 0; otherwise the value is left.
void Overlay_MarkLeaderRowOnCourt(int32_t row, int32_t* value);
// The starters' stat lines: one per court position 1..5 of the players of
// subjects 232..236, rebuilt when subject 232's team changes; each three
// stat ids (114, then the pair the position's rule picks) and the player's
// values of them in scope 22. Slot = position - 1.
struct OVERLAY_STARTER_LINE {
  int32_t stats[3];
  const PLAYERDATA* player;
  float values[3];
};
void Overlay_BuildStarterStatLines();
// The pair of a position from the player's stats 121, 122, 117 and 123 (in
// that order) and line 1's first id (position 2 follows it).
void Overlay_PickStarterStatPair(int32_t position, const float values[4], int32_t line1_first, int32_t* first,
                                 int32_t* second);
const PLAYERDATA* Overlay_GetStarterStatPlayer(int32_t slot);
// The index-th (0..2) stat id of the slot's line and its value; 0 (and
// value 0) outside the lines.
int32_t Overlay_GetStarterStat(int32_t slot, int32_t index, float* value);
// Forgets the lines and the team they were built for.
void Overlay_ClearStarterStatLines();
// Element callbacks: a layout's scene item shown only in (or only
// outside) a living-season game.
void Overlay_ShowForLivingSeason(const MENU_ELEMENT_CONTEXT* context);
void Overlay_HideForLivingSeason(const MENU_ELEMENT_CONTEXT* context);
// The actor's animation state is the id; celebrating: an id in 182..262
// (the actor's, or any actor's of the all-actor list).
int32_t Overlay_IsActorInState(const GAME_ACTOR* actor, uint32_t state_id);
int32_t Overlay_IsActorCelebrating(const GAME_ACTOR* actor);
int32_t Overlay_IsAnyActorCelebrating();
// The shooting-zone flags under the player: hot or cold, hot, cold.
int32_t Overlay_IsPlayerInHotOrColdZone(const PLAYERDATA* player);
int32_t Overlay_IsPlayerInHotZone(const PLAYERDATA* player);
int32_t Overlay_IsPlayerInColdZone(const PLAYERDATA* player);
// 1 when the 3-bit field at bits 6..8 of the player's position word is 1
// or 4.
int32_t Overlay_IsPlayerPositionGroup(const PLAYERDATA* player);
// 1 when overlay element 0x07afdd23 exists and is visible.
int32_t Overlay_IsElement07afdd23Visible();
// The leader board's register is the presentation's selected ranking
// (ranking_rows.h): its stat, its scope, and 1 when it ranks teams; all 0
// while none is selected.
int32_t Overlay_GetLeaderStat();
int32_t Overlay_GetLeaderScope();
int32_t Overlay_IsLeaderModeTeam();
// The league's player at place n (1..20) for the register's stat and
// scope, whichever kind it ranks; null when none is selected or the place
// is empty.
PLAYERDATA* Overlay_GetLeaderPlayer(int32_t n);
// The first in-match player record (home, then away) with the 16-bit id.
const PLAYERDATA* Overlay_FindMatchPlayerById(int32_t unique_id);
// Native 1862: while the flow runs, its deepest active state is asked to
// leave with code 1.
void Overlay_RequestFlowExit();

// Natives 1439 and 1440 (in league mode 3 only with the career flag set,
// else 0): the replay capture buffer stops and goes to the arena as its
// end-of-game resources' memory (the arena's answer: 1 when it took it);
// the arena lets it go and the capture store takes it back (the store's
// answer).
int32_t Overlay_LendCaptureBufferToArena();
int32_t Overlay_ReclaimCaptureBuffer();

// Eight words saved with a flag; the load copies the first four back.
void Overlay_SaveCameraRecord(const uint32_t* record);
int32_t Overlay_LoadCameraRecord(uint32_t* destination);

// Qualifier rows: each writes one constant into the second (kind), third
// (offset) or fourth (flag) word of the result; 0 when either is missing.
int32_t Overlay_QualifyKind1(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyKind2(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyKind3(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyKind4(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffset0(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffset4(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffset5(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffset7(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffset8(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffset9(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffsetMinus1(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffsetMinus2(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffsetMinus3(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffsetMinus4(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffsetMinus5(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffsetMinus6(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffsetMinus7(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffsetMinus8(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffsetMinus9(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyOffsetMinus10(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyFlagOn(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Overlay_QualifyFlagOff(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// A value whose kind word is set becomes that number with kind 1 and the
// offset and flag cleared; 0 otherwise.
int32_t Overlay_QualifierValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
