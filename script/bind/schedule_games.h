// The schedule as the rules read it: dates (587), scheduled games (178), a
// playoff game's series (177), a game seen from one of its teams (590: the
// game, the team and its opponent in words 0-2), the schedule namespace
// (179, 183), the head-to-head of the next match's teams (557) and the
// team statistics' streak rows. The walks over a team's directly preceding
// or following games are built here under the presentation's names. Each
// row fails for a null object. V2 numbers 540 and up 9 higher, 188-539 8
// higher (the registries' index map). Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct SCHEDULE_GAME;
struct TEAMDATA;

constexpr uint32_t SCRIPT_TYPE_PLAYOFF_GAME = 177;
constexpr uint32_t SCRIPT_TYPE_SCHEDULED_GAME = 178;
constexpr uint32_t SCRIPT_TYPE_SCHEDULE = 179;
constexpr uint32_t SCRIPT_TYPE_SCHEDULE_B = 183;
constexpr uint32_t SCRIPT_TYPE_NEXT_MATCH_TEAM = 557;
constexpr uint32_t SCRIPT_TYPE_DATE = 587;
constexpr uint32_t SCRIPT_TYPE_TEAM_GAME = 590;
constexpr int32_t SCRIPT_SCHEDULED_GAME_QUERY_FIELD = 15;
constexpr int32_t SCRIPT_TEAM_GAME_QUERY_FIELD = 18;

// The walks over a team's directly preceding or following games. A
// game's kind class is kind 3, kind 1 or neither; a team is matched by id.
// Consecutive games of side 0 against side 1 (on either side), from the
// game backwards (at least 1); 0 for null.
int32_t Overlay_CountSeriesGamesSoFar(const SCHEDULE_GAME* game);
// 7 for a kind-3 game of a living season; else the games so far plus the
// directly following games of side 0's team against side 1's; 0 for null.
int32_t Overlay_GetSeriesLength(const SCHEDULE_GAME* game);
// For a kind-3 game, 1 + the directly following kind-3 games of side 0's
// team against the same opponent; 0 otherwise.
int32_t Overlay_GetSeriesRun(const SCHEDULE_GAME* game);
// The team's directly following games in this game's kind class, stopping
// at another class, at most 200; -1 for a null game or team.
int32_t Overlay_CountFollowingSameKind(const SCHEDULE_GAME* game, const TEAMDATA* team);
// Side 0 wins on more points, side 1 on at least as many (so an unplayed
// 0-0 game is side 1's); 0 for a team of neither side.
int32_t Overlay_TeamWonGame(const SCHEDULE_GAME* game, const TEAMDATA* team);
// The current streak: the team's earlier games since its last loss (win),
// stopping where the season's phase changes (a game of neither kind at a
// kind-1 game, a playoff game at any other kind); 0 for null.
int32_t Overlay_CountGamesSinceLoss(const SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t Overlay_CountGamesSinceWin(const SCHEDULE_GAME* game, const TEAMDATA* team);
// The run of games in which the team keeps its side of this game: its
// length back (at least 1), back and forward, and the games of the run it
// won or lost from this game back; each 0 when it plays neither side.
int32_t Overlay_CountSideRunBack(const SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t Overlay_CountSideRun(const SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t Overlay_CountSideRunWins(const SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t Overlay_CountSideRunLosses(const SCHEDULE_GAME* game, const TEAMDATA* team);
// 1 when game a falls on the calendar day after game b's date.
int32_t Overlay_IsDayAfter(const SCHEDULE_GAME* a, const SCHEDULE_GAME* b);
// The team's next game after this one against the opponent; null for none.
SCHEDULE_GAME* RosterData_FindNextMeeting(const SCHEDULE_GAME* game, const TEAMDATA* team, const TEAMDATA* opponent);

// The league and schedule flags' rows (the game namespace 55's rows 0, 7,
// 22 and 27): a schedule exists, false, a living-season game, the current
// scheduled game (type 178).
int32_t ScriptBind_GameHasSchedule(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_GameFalse(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_GameIsLivingSeason(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_GameCurrentScheduledGame(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);

// Team statistics rows 22 and 23: the streak before the current scheduled
// game (until a loss, until a win) of the roster team of the value's team.
int32_t ScriptBind_TeamStreakUntilLoss(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_TeamStreakUntilWin(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);

// The rows of 177-179, 183, 557, 587 and 590 (count without the end row);
// null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindScheduleTypeRows(uint32_t v1_type, int32_t* count);
