/*
 * Binds numbered script fields to functions that read the words of a script value and write one
 * result. A lookup starts at ScriptBind_FindScheduleTypeRows, which picks a table by type number;
 * a row of that table holds a template instance whose ROW argument selects one switch case. Rows
 * that count games hand over to the Overlay_ walks, which step through one team's games with the
 * next and previous lookups and stop at the first game that breaks their condition. No results are
 * cached, so answers follow the roster data at the time of the call. The tables are built in the
 * order written, which kScheduleB relies on.
 */
#include "script/bind/schedule_games.h"

#include <array>
#include <cstdlib>

#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/matchups.h"
#include "league/schedule/schedule.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/bind/stat_queries.h"
#include "script/bind/stat_script_fields.h"

namespace schedule_games_local {

// Word 0 of a game value, of type 177, 178 or 590, holds the game pointer. A null value gives a
// null game, so callers need only one test for both.
const SCHEDULE_GAME* GameOf(const SCRIPT_VALUE* v) {
  return v ? static_cast<const SCHEDULE_GAME*>(Script_GetValueObject(v, 0)) : nullptr;
}
// The word depends on the type: 0 where the value is a team itself, 1 for the team and 2 for the
// opponent in a type 590 value.
const TEAMDATA* TeamOf(const SCRIPT_VALUE* v, int32_t word) {
  return v ? static_cast<const TEAMDATA*>(Script_GetValueObject(v, word)) : nullptr;
}
// 0 kind 3, 1 kind 1, 2 neither.
int32_t KindClass(const SCHEDULE_GAME* g) { return RosterData_IsGameKind3(g) ? 0 : RosterData_IsGameKind1(g) ? 1 : 2; }
// Takes either side. The series walks use it so that a change of home side between two games does
// not end the series.
bool Meets(const SCHEDULE_GAME* g, const TEAMDATA* team) { return RosterData_GameInvolvesTeam(g, team) != 0; }
// Compares addresses, not team ids, so the team must be the very record the game refers to.
bool OnSide0(const SCHEDULE_GAME* g, const TEAMDATA* team) { return RosterData_GetGameTeam0(g) == team; }
// Gives 0 when the presentation supplies no date function.
LEAGUE_DATE Today() {
  const auto today = Script_GetSubjectServices().Overlay_GetPresentationDate;
  return today ? today() : 0;
}

// ---------------------------------------------------------------- date (587)

template <int32_t ROW>
int32_t Date(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  // The date is the value's word itself, not a pointer to a record. Zero means no date, and the
  // row then fails without writing a result.
  const LEAGUE_DATE d = object ? Script_GetValueWord(object) : 0;
  if (!d || !result) return 0;
  int32_t v = 0;
  switch (ROW) {
    // Drops the low five bits of the lower half-word and reduces the rest modulo 60. With a lower
    // half of 2000, 2000 / 32 is 62 and the result is 2.
    case 0: v = static_cast<int32_t>((d & 0xFFFFu) / 32u % 60u); break;
    case 1: v = RosterData_GetDateHour(d); break;
    case 2: v = RosterData_GetDateDay(d); break;
    case 3: v = RosterData_GetDateYear(d); break;
    case 4: v = RosterData_GetDayOfWeek(d); break;
    case 5: v = RosterData_GetDateMonth(d); break;
    // Rows 6 and 7 measure the same distance in opposite directions: row 6 counts from the value's
    // date to today, row 7 from today to the value's date.
    case 6: v = RosterData_DaysBetween(d, Today()); break;
    default: v = RosterData_DaysBetween(Today(), d); break;
  }
  return Script_SetIntValue(result, v, 0);
}

// ------------------------------------------------------ scheduled game (178)

template <int32_t ROW>
int32_t Game(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  // The null test has to come before the scores, which are read for every row, even those that do
  // not use them. The default case serves row 14; a new row number bound without its own case
  // would silently return the series length.
  const SCHEDULE_GAME* g = GameOf(object);
  if (!g || !result) return 0;
  const int32_t s0 = RosterData_GetGameScore(g, 0), s1 = RosterData_GetGameScore(g, 1);
  switch (ROW) {
    case 0: return Script_SetBoolValue(result, RosterData_IsGameKind1(g), 0);
    case 1: return Script_SetBoolValue(result, RosterData_IsGameEvent3(g), 0);
    case 2: return Script_SetIntValue(result, RosterData_GetGameOvertimes(g), 0);
    case 4: return Script_SetDateValue(result, RosterData_GetGameDate(g), 0);
    case 5: return Script_SetPointerValue(result, RosterData_GetGameTeam0(g), 0);
    case 6: return Script_SetPointerValue(result, RosterData_GetGameTeam1(g), 0);
    // True only when side 0 is strictly ahead, so a level score gives false.
    case 7: return Script_SetBoolValue(result, s1 < s0, 0);
    case 8: return Script_SetIntValue(result, s0, 0);
    case 9: return Script_SetIntValue(result, s1, 0);
    // The margin has no sign: 98 to 105 and 105 to 98 both give 7. Row 7 tells which side is
    // ahead.
    case 10: return Script_SetIntValue(result, std::abs(s0 - s1), 0);
    case 11: return Script_SetBoolValue(result, RosterData_IsGameKind3(g), 0);
    // Hands the same game on as a playoff game value. For a game of another kind the pointer is
    // null, so the Series rows read from that value fail.
    case 12: return Script_SetPointerValue(result, RosterData_IsGameKind3(g) ? g : nullptr, 0);
    case 13: return Script_SetIntValue(result, Overlay_CountSeriesGamesSoFar(g), 0);
    default: return Script_SetIntValue(result, Overlay_GetSeriesLength(g), 0);
  }
}

// ------------------------------------------------------- playoff game (177)

template <int32_t ROW>
int32_t Series(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  // Any game pointer is accepted here; of these rows only the series run in row 3 depends on the
  // game being kind 3.
  const SCHEDULE_GAME* g = GameOf(object);
  if (!g || !result) return 0;
  switch (ROW) {
    case 1: return Script_SetIntValue(result, Overlay_CountSeriesGamesSoFar(g), 0);
    case 2: return Script_SetIntValue(result, Overlay_GetSeriesLength(g), 0);
    case 3: return Script_SetIntValue(result, Overlay_GetSeriesRun(g), 0);
    default: {
      // Row 4: days from this game to the last scheduled one, or 0 when the schedule has no last
      // game.
      const SCHEDULE_GAME* last = RosterData_GetLastScheduledGame();
      return Script_SetIntValue(result, last ? RosterData_DaysBetween(RosterData_GetGameDate(g), RosterData_GetGameDate(last)) : 0, 0);
    }
  }
}

// ------------------------------------------------ a game from one team (590)

int32_t Pair(SCRIPT_VALUE* result, const SCHEDULE_GAME* game, const TEAMDATA* team) {
  // Passes null as the last record, where row 11 of TeamGame passes a team. The team stays in
  // second place, so the result is seen from the same side as the value it came from.
  return Script_SetPairValue(result, game, team, nullptr, 0);
}

// Unlike Game and Series, this does not fail when the game word is null. The rows handle it
// themselves: 19 reports whether there is a game, 12 and 13 answer false, and 5 gives -1. Word 1
// is the team whose view is taken, word 2 its opponent.
template <int32_t ROW>
int32_t TeamGame(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const SCHEDULE_GAME* g = GameOf(object);
  const TEAMDATA* team = TeamOf(object, 1);
  const TEAMDATA* opponent = TeamOf(object, 2);
  switch (ROW) {
    case 1: return Pair(result, RosterData_GetNextGameOfTeam(g, team), team);
    case 2: return Pair(result, RosterData_GetPreviousGameOfTeam(g, team), team);
    case 3: return Pair(result, RosterData_FindNextMeeting(g, team, opponent), team);
    // Rows 1 and 2 step to the neighbouring game whoever the opponent is; this one skips ahead
    // until the same two teams meet again.
    case 4: return Script_SetIntValue(result, RosterData_CountMeetings(team, opponent), 0);
    case 5: return Script_SetIntValue(result, Overlay_CountFollowingSameKind(g, team), 0);
    case 9: return Script_SetPointerValue(result, g, 0);
    case 10: return Script_SetPointerValue(result, opponent, 0);
    // The same game from the other side: the opponent takes the team's place and the team becomes
    // the opponent.
    case 11: return Script_SetPairValue(result, g, opponent, team, 0);
    case 12: return Script_SetBoolValue(result, g && team && OnSide0(g, team), 0);
    // Uses the roster data's winner and compares addresses, whereas rows 16 and 17 judge games by
    // score through Overlay_TeamWonGame.
    case 13: return Script_SetBoolValue(result, g && team && RosterData_GetGameWinner(g) == team, 0);
    case 14: return Script_SetIntValue(result, Overlay_CountSideRunBack(g, team), 0);
    case 15: return Script_SetIntValue(result, Overlay_CountSideRun(g, team), 0);
    case 16: return Script_SetIntValue(result, Overlay_CountSideRunWins(g, team), 0);
    case 17: return Script_SetIntValue(result, Overlay_CountSideRunLosses(g, team), 0);
    case 19: return Script_SetBoolValue(result, g != nullptr, 0);
    // Row 20. The current scheduled game is the first argument, so this is true when the current
    // game falls one day after the value's game, not the other way round.
    default: return Script_SetBoolValue(result, Overlay_IsDayAfter(RosterData_GetCurrentScheduledGame(), g), 0);
  }
}

// ------------------------------------------------- schedule (179 and 183)

template <int32_t ROW>
int32_t Schedule(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  // The namespace has no object, so only the result is tested. Row 0 gives the first game's date
  // and row 1 the last one's; with no such game the date is 0, which the Date rows treat as no
  // date.
  if (!result) return 0;
  if (ROW == 2) return Script_SetPointerValue(result, RosterData_GetCurrentScheduledGame(), 0);
  const SCHEDULE_GAME* g = ROW == 0 ? RosterData_GetFirstScheduledGame() : RosterData_GetLastScheduledGame();
  return Script_SetDateValue(result, g ? RosterData_GetGameDate(g) : 0, 0);
}

// ------------------------------------------------- next match's team (557)

int32_t Wins(const TEAMDATA* a, const TEAMDATA* b, bool second) {
  // The order of the teams matters: first_wins goes with a and second_wins with b. A pair without
  // a matchup record counts as 0 wins.
  const MATCHUPDATA* m = RosterData_FindMatchup(a, b);
  return m ? (second ? m->second_wins : m->first_wins) : 0;
}
// Sums the matchup records found under both orders of the two teams. If own against other stands
// 2-1 and other against own 0-3, own has 2 + 3 = 5 wins and other 1 + 0 = 1, so rows 0, 1 and 2
// give 5, 1 and 6. Rows 3, 4 and 5 give the single parts 2, 1 and 3, and row 6 repeats row 4.
template <int32_t ROW>
int32_t HeadToHead(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const TEAMDATA* team = TeamOf(object, 0);
  if (!team || !result) return 0;
  const auto side_team = Script_GetGameServices().side_team;
  // The value's team only decides which side is meant; the records are looked up with the game
  // mode's teams. A team that is not on side 0, or a missing side_team service, selects the away
  // side.
  const bool home = side_team && side_team(0) == team;
  const TEAMDATA* own = home ? GameMode_GetHomeTeam() : GameMode_GetAwayTeam();
  const TEAMDATA* other = home ? GameMode_GetAwayTeam() : GameMode_GetHomeTeam();
  // Both teams of the next match must be known, otherwise the row fails instead of reporting 0
  // wins.
  if (!own || !other) return 0;
  const int32_t a = Wins(own, other, false) + Wins(other, own, true);
  const int32_t b = Wins(own, other, true) + Wins(other, own, false);
  int32_t v = 0;
  switch (ROW) {
    case 0: v = a; break;
    case 1: v = b; break;
    case 2: v = a + b; break;
    case 3: v = Wins(own, other, false); break;
    case 5: v = Wins(other, own, true); break;
    default: v = Wins(own, other, true); break;  // rows 4 and 6
  }
  return Script_SetIntValue(result, v, 0);
}

// ------------------------------------------------------------------ tables

const std::array<SCRIPT_FIELD_ROW, 9> kDate = {
    Script_ObjectRow(1, &Date<0>), Script_ObjectRow(1, &Date<1>), Script_ObjectRow(1, &Date<2>),
    Script_ObjectRow(1, &Date<3>), Script_ObjectRow(1, &Date<4>), Script_ObjectRow(1, &Date<5>),
    Script_ObjectRow(1, &Date<6>), Script_ObjectRow(1, &Date<7>), SCRIPT_FIELD_ROW{}};
// The array has one more element than the row count given to Script_UnfilledRows, for the end row.
// Field numbers are the indexes, so a row that is not bound here must keep its place or the later
// fields would shift. The ROW argument has to equal the index.
const std::array<SCRIPT_FIELD_ROW, 17> kScheduledGame = [] {
  auto r = Script_UnfilledRows<16>();
  r[0] = Script_ObjectRow(1, &Game<0>);
  r[1] = Script_ObjectRow(1, &Game<1>);
  r[2] = Script_ObjectRow(1, &Game<2>);
  // Row 3, the game's story code, is the overlays'.
  r[4] = Script_ObjectRow(SCRIPT_TYPE_DATE, &Game<4>);
  // Rows that return a team carry 106 as their first argument, here and in row 10 of kTeamGame.
  r[5] = Script_ObjectRow(106, &Game<5>);
  r[6] = Script_ObjectRow(106, &Game<6>);
  r[7] = Script_ObjectRow(1, &Game<7>);
  r[8] = Script_ObjectRow(1, &Game<8>);
  r[9] = Script_ObjectRow(1, &Game<9>);
  r[10] = Script_ObjectRow(1, &Game<10>);
  r[11] = Script_ObjectRow(1, &Game<11>);
  r[12] = Script_ObjectRow(SCRIPT_TYPE_PLAYOFF_GAME, &Game<12>);
  r[13] = Script_ObjectRow(1, &Game<13>);
  r[14] = Script_ObjectRow(1, &Game<14>);
  // The same function serves the query field of kTeamGame, so it has to cope with both value
  // layouts.
  r[SCRIPT_SCHEDULED_GAME_QUERY_FIELD] = Script_ObjectRow(STAT_QUERY_GAME_STAT, &Stats_ScriptContextOfTeamGame);
  return r;
}();
// Rows 1 and 2 return the same numbers as rows 13 and 14 of kScheduledGame, reached through the
// playoff type.
const std::array<SCRIPT_FIELD_ROW, 6> kPlayoffGame = [] {
  auto r = Script_UnfilledRows<5>();
  // Row 0, the series status, needs the team group code (not kept).
  r[1] = Script_ObjectRow(1, &Series<1>);
  r[2] = Script_ObjectRow(1, &Series<2>);
  r[3] = Script_ObjectRow(1, &Series<3>);
  r[4] = Script_ObjectRow(1, &Series<4>);
  return r;
}();
const std::array<SCRIPT_FIELD_ROW, 22> kTeamGame = [] {
  auto r = Script_UnfilledRows<21>();
  // Rows 0 (the team value of the opponents ahead) and 8 (the side's
  // selection mode) are the overlays' and the rules' own; 6 and 7 none.
  r[1] = Script_ObjectRow(SCRIPT_TYPE_TEAM_GAME, &TeamGame<1>);
  r[2] = Script_ObjectRow(SCRIPT_TYPE_TEAM_GAME, &TeamGame<2>);
  r[3] = Script_ObjectRow(SCRIPT_TYPE_TEAM_GAME, &TeamGame<3>);
  r[4] = Script_ObjectRow(1, &TeamGame<4>);
  r[5] = Script_ObjectRow(1, &TeamGame<5>);
  r[9] = Script_ObjectRow(SCRIPT_TYPE_SCHEDULED_GAME, &TeamGame<9>);
  r[10] = Script_ObjectRow(106, &TeamGame<10>);
  r[11] = Script_ObjectRow(SCRIPT_TYPE_TEAM_GAME, &TeamGame<11>);
  r[12] = Script_ObjectRow(1, &TeamGame<12>);
  r[13] = Script_ObjectRow(1, &TeamGame<13>);
  r[14] = Script_ObjectRow(1, &TeamGame<14>);
  r[15] = Script_ObjectRow(1, &TeamGame<15>);
  r[16] = Script_ObjectRow(1, &TeamGame<16>);
  r[17] = Script_ObjectRow(1, &TeamGame<17>);
  r[19] = Script_ObjectRow(1, &TeamGame<19>);
  r[20] = Script_ObjectRow(1, &TeamGame<20>);
  r[SCRIPT_TEAM_GAME_QUERY_FIELD] = Script_ObjectRow(STAT_QUERY_GAME_STAT, &Stats_ScriptContextOfTeamGame);
  return r;
}();
const std::array<SCRIPT_FIELD_ROW, 8> kSchedule = [] {
  auto r = Script_UnfilledRows<7>();
  r[0] = Script_ObjectRow(SCRIPT_TYPE_DATE, &Schedule<0>);
  r[1] = Script_ObjectRow(SCRIPT_TYPE_DATE, &Schedule<1>);
  r[2] = Script_ObjectRow(SCRIPT_TYPE_SCHEDULED_GAME, &Schedule<2>);
  // Rows 3-6 are the presentation's kept and listed games.
  return r;
}();
// Copies finished rows, so it must stay below kSchedule. Objects in one source file are
// initialised in order of definition, and placed earlier it would copy rows that are still zero.
const std::array<SCRIPT_FIELD_ROW, 3> kScheduleB = {kSchedule[0], kSchedule[1], SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 8> kHeadToHead = {
    Script_ObjectRow(1, &HeadToHead<0>), Script_ObjectRow(1, &HeadToHead<1>), Script_ObjectRow(1, &HeadToHead<2>),
    Script_ObjectRow(1, &HeadToHead<3>), Script_ObjectRow(1, &HeadToHead<4>), Script_ObjectRow(1, &HeadToHead<5>),
    Script_ObjectRow(1, &HeadToHead<6>), SCRIPT_FIELD_ROW{}};

}  // namespace schedule_games_local
namespace SCHG = schedule_games_local;

// Walks back through the games of side 0's team and stops at the first one without side 1's team.
// If its last games were against B, C, B and now B, the result is 2, because the game against C
// cuts off the first meeting. Kinds are not compared.
int32_t Overlay_CountSeriesGamesSoFar(const SCHEDULE_GAME* game) {
  const TEAMDATA* a = RosterData_GetGameTeam0(game);
  const TEAMDATA* b = RosterData_GetGameTeam1(game);
  if (!game || !a) return 0;
  int32_t index = 1;
  for (const SCHEDULE_GAME* g = RosterData_GetPreviousGameOfTeam(game, a); g && SCHG::Meets(g, b);
       g = RosterData_GetPreviousGameOfTeam(g, a))
    ++index;
  return index;
}

int32_t Overlay_GetSeriesLength(const SCHEDULE_GAME* game) {
  if (!game) return 0;
  // A fixed answer whatever the schedule holds, because the walk below can count only games that
  // are already in it.
  if (RosterData_IsGameKind3(game) && GameMode_IsLivingSeasonGame()) return 7;
  const TEAMDATA* a = RosterData_GetGameTeam0(game);
  const TEAMDATA* b = RosterData_GetGameTeam1(game);
  // The backward count includes this game, so the forward walk starts at the next one. For the
  // second of three games in a row this is 2 + 1 = 3.
  int32_t length = Overlay_CountSeriesGamesSoFar(game);
  for (const SCHEDULE_GAME* g = RosterData_GetNextGameOfTeam(game, a); a && g && SCHG::Meets(g, b);
       g = RosterData_GetNextGameOfTeam(g, a))
    ++length;
  return length;
}

// Looks forward only and counts games really in the schedule, unlike the fixed 7 of
// Overlay_GetSeriesLength. From the third of five scheduled games the result is 3: this game and
// the two after it.
int32_t Overlay_GetSeriesRun(const SCHEDULE_GAME* game) {
  if (!RosterData_IsGameKind3(game)) return 0;
  const TEAMDATA* a = RosterData_GetGameTeam0(game);
  const TEAMDATA* b = RosterData_GetGameTeam1(game);
  int32_t run = 1;
  for (const SCHEDULE_GAME* g = RosterData_GetNextGameOfTeam(game, a);
       a && g && RosterData_IsGameKind3(g) && SCHG::Meets(g, b); g = RosterData_GetNextGameOfTeam(g, a))
    ++run;
  return run;
}

// The game itself is not counted, so 0 means the next game is of another class or there is none,
// while -1 marks missing input. The limit of 200 is tested before the kind and bounds the walk.
int32_t Overlay_CountFollowingSameKind(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (!game || !team) return -1;
  const int32_t kind = SCHG::KindClass(game);
  int32_t n = 0;
  for (const SCHEDULE_GAME* g = RosterData_GetNextGameOfTeam(game, team); g && n < 200 && SCHG::KindClass(g) == kind;
       g = RosterData_GetNextGameOfTeam(g, team))
    ++n;
  return n;
}

int32_t Overlay_TeamWonGame(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (!game || !team) return 0;
  const int32_t s0 = RosterData_GetGameScore(game, 0), s1 = RosterData_GetGameScore(game, 1);
  if (RosterData_IsHomeTeam(game, team)) return s0 > s1 ? 1 : 0;
  // Reached only when the team is not at home. The >= complements the > above, so exactly one of
  // the two sides wins at any score; at 100-100 that is side 1.
  if (RosterData_IsAwayTeam(game, team)) return s1 >= s0 ? 1 : 0;
  return 0;
}

namespace schedule_games_local {
// The streak walk: the team's earlier games up to the phase stop (a game
// of neither kind stops at a kind-1 game, a playoff game at any other
// kind, a kind-1 game nowhere) or the first game it lost (won).
int32_t GamesSince(const SCHEDULE_GAME* game, const TEAMDATA* team, bool since_loss) {
  // The game itself is not looked at, only those before it. With earlier results, newest first, of
  // win, win, loss, the count is 2 since a loss and 0 since a win.
  if (!game || !team) return 0;
  const bool playoff = RosterData_IsGameKind3(game) != 0, kind1 = RosterData_IsGameKind1(game) != 0;
  int32_t n = 0;
  for (const SCHEDULE_GAME* g = RosterData_GetPreviousGameOfTeam(game, team); g;
       g = RosterData_GetPreviousGameOfTeam(g, team)) {
    if (!playoff && !kind1 && RosterData_IsGameKind1(g)) break;
    if (playoff && !RosterData_IsGameKind3(g)) break;
    const TEAMDATA* decided = since_loss ? RosterData_GetGameLoser(g) : RosterData_GetGameWinner(g);
    // A game with no loser (or winner) does not end the streak and is counted in it. Teams are
    // compared by id here, so separate records of one team still match.
    if (decided && decided->team_id == team->team_id) break;
    ++n;
  }
  return n;
}
// The run of games around this one in which the team keeps its side.
bool SameSide(const SCHEDULE_GAME* g, const SCHEDULE_GAME* game, const TEAMDATA* team) {
  // Testing the home side alone is enough, because the walks pass only games the team plays: not
  // at home then means away.
  return RosterData_IsHomeTeam(g, team) == RosterData_IsHomeTeam(game, team);
}
// The walk starts at the game itself, so its own score counts too. Overlay_TeamWonGame returns
// either 1 or 0, so the counts for won 1 and won 0 add up to Overlay_CountSideRunBack.
int32_t RunResults(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t won) {
  // Without the Meets test, a team that is not in the game would look like the away side, and its
  // own away games would be counted.
  if (!game || !team || !Meets(game, team)) return 0;
  int32_t n = 0;
  for (const SCHEDULE_GAME* g = game; g && SameSide(g, game, team); g = RosterData_GetPreviousGameOfTeam(g, team))
    if (Overlay_TeamWonGame(g, team) == won) ++n;
  return n;
}
}  // namespace schedule_games_local

int32_t Overlay_CountGamesSinceLoss(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return SCHG::GamesSince(game, team, true);
}
int32_t Overlay_CountGamesSinceWin(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return SCHG::GamesSince(game, team, false);
}

// Starts at 1 for the game itself. With sides home, away, away up to this game the result is 2.
int32_t Overlay_CountSideRunBack(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (!game || !team || !SCHG::Meets(game, team)) return 0;
  int32_t n = 1;
  for (const SCHEDULE_GAME* g = RosterData_GetPreviousGameOfTeam(game, team); g && SCHG::SameSide(g, game, team);
       g = RosterData_GetPreviousGameOfTeam(g, team))
    ++n;
  return n;
}
// The backward part already holds this game, so the forward walk begins at the next one. With
// home, away, this away game, away, home the parts are 2 and 1, giving 3.
int32_t Overlay_CountSideRun(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (!game || !team || !SCHG::Meets(game, team)) return 0;
  int32_t n = Overlay_CountSideRunBack(game, team);
  for (const SCHEDULE_GAME* g = RosterData_GetNextGameOfTeam(game, team); g && SCHG::SameSide(g, game, team);
       g = RosterData_GetNextGameOfTeam(g, team))
    ++n;
  return n;
}
int32_t Overlay_CountSideRunWins(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return SCHG::RunResults(game, team, 1);
}
int32_t Overlay_CountSideRunLosses(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return SCHG::RunResults(game, team, 0);
}

int32_t Overlay_IsDayAfter(const SCHEDULE_GAME* a, const SCHEDULE_GAME* b) {
  if (!a || !b) return 0;
  return RosterData_DaysBetween(RosterData_GetGameDate(b), RosterData_GetGameDate(a)) == 1 ? 1 : 0;
}

// Games against others are passed over, where the series walks would stop. The search therefore
// runs to the end of the team's schedule when the two do not meet again.
SCHEDULE_GAME* RosterData_FindNextMeeting(const SCHEDULE_GAME* game, const TEAMDATA* team, const TEAMDATA* opponent) {
  if (!game || !team || !opponent) return nullptr;
  for (SCHEDULE_GAME* g = RosterData_GetNextGameOfTeam(game, team); g; g = RosterData_GetNextGameOfTeam(g, team))
    if (SCHG::Meets(g, opponent)) return g;
  return nullptr;
}

int32_t ScriptBind_GameHasSchedule(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, RosterData_HasSchedule(), 0);
}
int32_t ScriptBind_GameFalse(const SCRIPT_VALUE*, SCRIPT_VALUE* result) { return Script_SetBoolValue(result, 0, 0); }
int32_t ScriptBind_GameIsLivingSeason(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, GameMode_IsLivingSeasonGame(), 0);
}
int32_t ScriptBind_GameCurrentScheduledGame(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetPointerValue(result, RosterData_GetCurrentScheduledGame(), 0);
}

namespace schedule_games_local {
// The value's team is first mapped to its roster team, if the service exists; a mapping to null
// fails the row. The walk starts from the current scheduled game, so that game is not part of the
// streak.
int32_t Streak(const SCRIPT_VALUE* object, SCRIPT_VALUE* result, int32_t until_win) {
  const TEAMDATA* value_team = TeamOf(object, 0);
  const auto roster_of = Script_GetSubjectServices().Overlay_GetRosterTeam;
  const TEAMDATA* team = value_team && roster_of ? roster_of(value_team) : value_team;
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  if (!team || !game || !result) return 0;
  return Script_SetIntValue(result, until_win ? Overlay_CountGamesSinceWin(game, team) : Overlay_CountGamesSinceLoss(game, team), 0);
}
}  // namespace schedule_games_local

int32_t ScriptBind_TeamStreakUntilLoss(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return SCHG::Streak(object, result, 0);
}
int32_t ScriptBind_TeamStreakUntilWin(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return SCHG::Streak(object, result, 1);
}

// For an unknown type the count is left untouched, so callers must test the returned pointer
// before using it. The type numbers are the V1 ones.
const SCRIPT_FIELD_ROW* ScriptBind_FindScheduleTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_PLAYOFF_GAME: return Script_TableRows(SCHG::kPlayoffGame, count);
    case SCRIPT_TYPE_SCHEDULED_GAME: return Script_TableRows(SCHG::kScheduledGame, count);
    case SCRIPT_TYPE_SCHEDULE: return Script_TableRows(SCHG::kSchedule, count);
    case SCRIPT_TYPE_SCHEDULE_B: return Script_TableRows(SCHG::kScheduleB, count);
    case SCRIPT_TYPE_NEXT_MATCH_TEAM: return Script_TableRows(SCHG::kHeadToHead, count);
    case SCRIPT_TYPE_DATE: return Script_TableRows(SCHG::kDate, count);
    case SCRIPT_TYPE_TEAM_GAME: return Script_TableRows(SCHG::kTeamGame, count);
    default: return nullptr;
  }
}
