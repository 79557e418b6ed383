/*
 * Evaluates one stat for a player or team over a run of scheduled games. Stats_GetContextValue
 * resolves the subject, fixes today's date and the start of the range, then walks games with the
 * First and Next functions, filters them, and adds up what Stats_GetContextGameValue reads from
 * each. A derived stat takes another path: the record is published in a process-wide slot, and the
 * value getters come back through Stats_GetCurrentContextValue for each input. League rows,
 * today's date and playoff rounds come through the installed services table, so that must be set
 * before results mean anything. The Init builders prepare records, and the date functions supply
 * bounds for them.
 */
#include "stats/context/stat_context.h"

#include <cstring>

#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"

namespace stat_context_local {

STATS_CONTEXT_SERVICES services = {};
// Non-null only while a derived stat's formula runs. It points at the caller's record, which must
// therefore outlive the evaluation.
StatContext* current = nullptr;

// Longest day window: beyond it every date step leaves the calendar anyway.
constexpr int32_t kMaxWindowDays = 1 << 20;

// Teams are compared by pointer throughout the walk and the filters, so subjects and opponents are
// first mapped to their league row. Without the service the answer is null, and
// Stats_GetContextValue then refuses.
TEAMDATA* LeagueTeam(const TEAMDATA* team) {
  return team && services.get_league_team ? services.get_league_team(team) : nullptr;
}

// Kind 1 and 3 tests of a game against the rule of the selection and the
// game being watched.
bool KindsCounted(const SCHEDULE_GAME* game, const SCHEDULE_GAME* watched, int32_t selection) {
  // Both flags of a game must equal the expected pair. Selections 2 to 4 take the pair from the
  // watched game: while a kind 3 game that is not kind 1 is watched, only such games count.
  // Selection 6 demands neither kind, whatever is watched.
  bool kind1 = selection == 5 || RosterData_IsGameKind1(watched);
  bool playoff = selection == 7 || selection == 8 || RosterData_IsGameKind3(watched);
  if (selection == 6) kind1 = playoff = false;
  return (RosterData_IsGameKind1(game) != 0) == kind1 && (RosterData_IsGameKind3(game) != 0) == playoff;
}

// Step 7: the range start computed back from today; 0 when there is none.
LEAGUE_DATE WindowStart(const StatContext& c, const TEAMDATA* team, LEAGUE_DATE today) {
  switch (c.window_unit) {
    case 1: {
      LEAGUE_DATE start = today;
      // Each pass steps to the team's last game before the previous result, so a count of 3 ends
      // on the date of the third game back. With fewer games than asked for the answer is 0, and
      // the whole evaluation is refused rather than shortened.
      for (int32_t i = 0; i < c.window_count; ++i) {
        const SCHEDULE_GAME* game = RosterData_GetLastGameOfTeamBefore(team, start);
        if (!game) return 0;
        start = RosterData_GetGameDate(game);
      }
      return start;
    }
    case 2:
    case 3: {
      // The product is taken in 64 bits because a large week count times 7 would overflow 32 bits.
      // It is capped before the narrowing cast: 2 weeks give -14 days, while 400,000,000 weeks
      // give -1,048,576.
      const int64_t days = int64_t{c.window_count} * (c.window_unit == 3 ? 7 : 1);
      return RosterData_AddDays(today, -static_cast<int32_t>(days < kMaxWindowDays ? days : kMaxWindowDays));
    }
    default:
      return 0;
  }
}

// Scans from the team's first game to the first one of the wanted kind. Selection 6 means a game
// that is neither kind 1 nor kind 3.
SCHEDULE_GAME* WalkFrom(const TEAMDATA* team, int32_t want) {
  for (SCHEDULE_GAME* g = RosterData_GetFirstGameOfTeam(team); g; g = RosterData_GetNextGameOfTeam(g, team)) {
    const bool kind1 = RosterData_IsGameKind1(g), playoff = RosterData_IsGameKind3(g);
    if ((want == 5 && kind1) || (want == 6 && !kind1 && !playoff) || (want == 7 && playoff)) return g;
  }
  return nullptr;
}

}  // namespace stat_context_local

namespace SCX = stat_context_local;

// Selection 8 needs the playoff round service to find its starting point; without it the range is
// empty.
SCHEDULE_GAME* Stats_FirstContextGameOther(const TEAMDATA* team, int32_t selection) {
  const auto& s = stat_context_local::services;
  if (selection != 8 || !s.get_playoff_round) return nullptr;
  for (SCHEDULE_GAME* g = RosterData_GetFirstGameOfTeam(team); g; g = RosterData_GetNextGameOfTeam(g, team))
    if (RosterData_IsGameKind3(g) && s.get_playoff_round(g) == 4) return g;
  return nullptr;
}

SCHEDULE_GAME* Stats_NextContextGameOther(const SCHEDULE_GAME* current, int32_t selection, const TEAMDATA* team) {
  const auto& s = stat_context_local::services;
  if (selection != 8 || !current) return nullptr;
  SCHEDULE_GAME* next = RosterData_GetNextGameOfTeam(current, team);
  // The round is asked of the current game, while the next one only has to be of kind 3.
  return next && RosterData_IsGameKind3(next) && s.get_playoff_round && s.get_playoff_round(current) == 4 ? next
                                                                                                         : nullptr;
}

// Flags here are zero-based indexes into the record's filters. Flags 3 and 4 read the opponent
// argument, not the game's sides, and fail when it is null.
int32_t Stats_ContextFilterOther(int32_t flag, const TEAMDATA* team, const TEAMDATA* opponent,
                                 const SCHEDULE_GAME* game, const TEAMDATA*, const TEAMDATA*) {
  switch (flag) {
    case 3:
      return opponent && RosterRecord_GetTeamConference(opponent) == 1;
    case 4:
      return opponent && RosterRecord_GetTeamConference(opponent) == 0;
    case 7:
      return RosterData_GetGameWinner(game) == team;
    case 8:
      return RosterData_GetGameLoser(game) == team;
    default:
      return 1;
  }
}

void Stats_SetContextServices(const STATS_CONTEXT_SERVICES* services) {
  SCX::services = services ? *services : STATS_CONTEXT_SERVICES{};
}
const STATS_CONTEXT_SERVICES& Stats_GetContextServices() { return SCX::services; }

void Stats_InitContext(StatContext* context) {
  // Whole words: the upper halves of the 32-bit fields are zero too.
  if (context) std::memset(context, 0, sizeof(*context));
}

StatContext* Stats_GetCurrentContext() { return SCX::current; }

float Stats_GetCurrentContextValue(int32_t stat_id) {
  StatContext* c = SCX::current;
  if (!c) return 0.0f;
  // The record is shared with the formula that is still running, so its own stat id is saved and
  // put back. Everything else stays in place, which is how each input covers the same games.
  const int32_t kept = c->stat_id;
  c->stat_id = stat_id;
  float value = 0.0f;
  Stats_GetContextValue(c, &value);
  c->stat_id = kept;
  return value;
}

int32_t Stats_GetContextValue(StatContext* c, float* out) {
  const SCHEDULE_GAME* watched = RosterData_GetCurrentScheduledGame();
  if (!watched || !c || !out) return 0;
  const TEAMDATA* opponent = SCX::LeagueTeam(c->opponent);
  // In a living season today is the service's current date; otherwise it is the watched game's
  // date. Either way it is the exclusive upper limit of the walk below.
  LEAGUE_DATE today = GameMode_IsLivingSeasonGame() && SCX::services.get_current_date ? SCX::services.get_current_date()
                                                                                       : RosterData_GetGameDate(watched);
  today = RosterData_NormalizeDate(today);
  *out = 0.0f;
  if (c->stat_id == 0) return 0;

  const PLAYERDATA* player = nullptr;
  const TEAMDATA* team = nullptr;
  // A player's team is looked up from the roster row, not from the object passed in. A team
  // subject is mapped directly. Any other kind leaves team null and is refused below.
  if (c->kind == 1 && c->object) {
    const auto* object = static_cast<const PLAYERDATA*>(c->object);
    player = SCX::services.get_roster_player ? SCX::services.get_roster_player(object) : object;
    team = SCX::LeagueTeam(SCX::services.get_team_of_object ? SCX::services.get_team_of_object(player) : nullptr);
  } else if (c->kind == 2 && c->object) {
    team = SCX::LeagueTeam(static_cast<const TEAMDATA*>(c->object));
  }
  if (!team || (c->kind == 1 && !player)) return 0;

  // This comes before the window is computed, so the first stored input resolves the start date
  // and later inputs reuse it from the record.
  if (Stats_IsDerived(c->stat_id)) {
    // The formula's inputs come back through scope 18 with this record; a
    // derived input nests here again, so the outer record is put back.
    StatContext* outer = SCX::current;
    SCX::current = c;
    *out = player ? Stats_GetPlayerValue(player, c->stat_id, 18, 0) : Stats_GetTeamValue(team, c->stat_id, 18, 0);
    SCX::current = outer;
    return 1;
  }

  // The computed start is written into the record, so a record evaluated again on a later day
  // keeps its old range unless start_date is cleared. A fixed game or a valid start date bypasses
  // the window.
  if (!c->fixed_game && !RosterData_IsValidDate(c->start_date) && c->window_count > 0) {
    const LEAGUE_DATE start = SCX::WindowStart(*c, team, today);
    if (!RosterData_IsValidDate(start)) return 0;
    c->start_date = RosterData_NormalizeDate(start);
  }

  switch (c->selection) {
    case 1: {
      // A single game is read directly: the filters, the kind test and the limit of today do not
      // apply, and nothing is averaged.
      const SCHEDULE_GAME* game = c->fixed_game ? c->fixed_game : RosterData_FindTeamGameOfDay(c->start_date, team);
      return game ? Stats_GetContextGameValue(c, player, team, out, nullptr, game) : 0;
    }
    // Selections 2 to 4 start their walk from a date, so they need a valid one; 5 to 8 find their
    // start in the schedule itself.
    case 2:
    case 3:
    case 4:
      if (!c->fixed_game && !RosterData_IsValidDate(c->start_date)) return 0;
      break;
    case 5:
    case 6:
    case 7:
    case 8:
      break;
    default:
      return 0;
  }

  const uint32_t first_date = RosterData_GetGameDate(RosterData_GetFirstScheduledGame());
  int32_t counted = 0;
  for (const SCHEDULE_GAME* game = Stats_FirstContextGame(team, c->start_date, c->end_date, c->selection); game;
       game = Stats_NextContextGame(team, game, c->start_date, c->end_date, c->selection)) {
    const uint32_t date = RosterData_GetGameDate(game);
    // Leaving the span from the first scheduled game up to, but not including, today ends the walk
    // instead of skipping the game. A backward walk that begins on or after today therefore stops
    // at once and yields 0 with a return of 1.
    if (date < first_date || date >= today) break;
    // A game that fails the kind test or a filter is skipped and does not enter the divisor.
    if (!SCX::KindsCounted(game, watched, c->selection) || !Stats_ContextGameMatches(c, team, opponent, game)) continue;
    float value = 0.0f;
    // One refused game refuses the whole range, and out keeps the sum gathered so far.
    if (!Stats_GetContextGameValue(c, player, team, &value, &counted, game)) return 0;
    *out += value;
  }
  // Team values of 20, 30 and 25 give 75 / 3 = 25. The divisor is at least 1, so a range with
  // nothing counted averages to 0 instead of dividing by zero.
  if (c->combine == 3) *out /= static_cast<float>(counted > 0 ? counted : 1);
  return 1;
}

SCHEDULE_GAME* Stats_FirstContextGame(const TEAMDATA* team, LEAGUE_DATE start, LEAGUE_DATE end, int32_t selection) {
  if (!RosterData_HasSchedule() || !team) return nullptr;
  switch (selection) {
    case 2:
      return RosterData_GetLastGameOfTeamBefore(team, start);
    case 3:
      return RosterData_GetNextGameOfTeamAfterDate(team, start);
    case 4: {
      if (!RosterData_IsValidDate(start) || !RosterData_IsValidDate(end)) return nullptr;
      // A game on the start day itself comes first, since the two searches below look strictly
      // after or before that day. The order of the bounds sets the direction: start before end
      // walks forward, otherwise backward.
      if (SCHEDULE_GAME* game = RosterData_FindTeamGameOfDay(start, team)) return game;
      return start < end ? RosterData_GetNextGameOfTeamAfterDate(team, start)
                         : RosterData_GetLastGameOfTeamBefore(team, start);
    }
    case 5:
    case 6:
    case 7:
      return SCX::WalkFrom(team, selection);
    default:
      return Stats_FirstContextGameOther(team, selection);
  }
}

SCHEDULE_GAME* Stats_NextContextGame(const TEAMDATA* team, const SCHEDULE_GAME* current, LEAGUE_DATE start,
                                     LEAGUE_DATE end, int32_t selection) {
  if (!RosterData_HasSchedule() || !team || !current) return nullptr;
  switch (selection) {
    case 2:
      return RosterData_GetPreviousGameOfTeam(current, team);
    case 3:
      return RosterData_GetNextGameOfTeam(current, team);
    case 4: {
      // This must pick the same direction as Stats_FirstContextGame. The end date is inclusive
      // both ways.
      if (start < end) {
        SCHEDULE_GAME* next = RosterData_GetNextGameOfTeam(current, team);
        return next && RosterData_GetGameDate(next) <= end ? next : nullptr;
      }
      SCHEDULE_GAME* previous = RosterData_GetPreviousGameOfTeam(current, team);
      return previous && RosterData_GetGameDate(previous) >= end ? previous : nullptr;
    }
    case 5:
    case 6:
    case 7: {
      // A game of another kind ends the walk rather than being passed over, so these selections
      // cover one unbroken run of the team's games.
      SCHEDULE_GAME* next = RosterData_GetNextGameOfTeam(current, team);
      if (!next) return nullptr;
      const bool kind1 = RosterData_IsGameKind1(next), playoff = RosterData_IsGameKind3(next);
      if (selection == 5) return kind1 ? next : nullptr;
      if (selection == 6) return !kind1 && !playoff ? next : nullptr;
      return playoff ? next : nullptr;
    }
    default:
      return Stats_NextContextGameOther(current, selection, team);
  }
}

int32_t Stats_ContextGameMatches(const StatContext* c, const TEAMDATA* team, const TEAMDATA* opponent,
                                 const SCHEDULE_GAME* game) {
  if (!c || !game) return 0;
  const TEAMDATA* side0 = RosterData_GetGameTeam0(game);
  const TEAMDATA* side1 = RosterData_GetGameTeam1(game);
  const TEAMDATA* other = side0 == team ? side1 : side0;
  const TEAMDATA* home = GameMode_GetHomeTeam();
  // The opponent in the match set-up: the away team when the subject is the home team, otherwise
  // the home team.
  const TEAMDATA* upcoming = team == home ? GameMode_GetAwayTeam() : home;
  // Set flags combine with a logical and, so the first failure rejects the game; a record with no
  // flags set accepts every game.
  for (int32_t flag = 0; flag < STATS_CONTEXT_FILTER_COUNT; ++flag) {
    if (!c->filters[flag]) continue;
    bool pass = true;
    switch (flag) {
      case 0:
        // The null test keeps two missing teams from comparing equal.
        pass = other && other == upcoming;
        break;
      case 1:
        pass = other && upcoming &&
               RosterRecord_ReadField(other, TEAMDATA_DIVISION) == RosterRecord_ReadField(upcoming, TEAMDATA_DIVISION);
        break;
      case 2:
        pass = other && other == opponent;
        break;
      case 5:
        pass = side0 == team;
        break;
      case 6:
        pass = side1 == team;
        break;
      default:
        pass = Stats_ContextFilterOther(flag, team, opponent, game, side0, side1) != 0;
        break;
    }
    if (!pass) return 0;
  }
  return 1;
}

int32_t Stats_GetContextGameValue(const StatContext* c, const PLAYERDATA* player, const TEAMDATA* team, float* out,
                                  int32_t* counter, const SCHEDULE_GAME* game) {
  if (!c || !out) return 0;
  *out = 0.0f;
  if (!game) return 0;
  // A game with status 3 is accepted with value 0 and leaves the counter alone, so it changes
  // neither a total nor an average.
  if (RosterData_GetGameStatus(game) == 3) return 1;
  const bool other_side = c->combine == 2 || c->combine == 4;
  // From here on team means the side being read. With combine 2 or 4, stat 74 gives 1 for a game
  // the subject's opponent won.
  if (other_side) team = RosterData_GetOtherGameTeam(game, team);
  const int32_t side = RosterData_GetGameTeam0(game) == team ? 0 : 1;
  if (c->kind == 1) {
    // A player has no counterpart on the other side, so combine 2 and 4 are refused for players.
    if (other_side || !player) return 0;
    const BOX_LINE* line = RosterData_FindPlayerLine(&game->lines, player);
    if (!line) return 0;
    // The divisor grows by the line's own stat 70, not by 1 per game, so a line where it is 0 adds
    // its value without adding to the count.
    if (counter) *counter += Stats_SaturateToInt(RosterData_GetBoxLineStat(line, 70));
    *out = RosterData_GetBoxLineStat(line, c->stat_id);
    return 1;
  }
  if (c->kind != 2 && c->kind != 3) return 0;
  if (counter) *counter += 1;
  // The cases below need only the score or the winner, so they work for games without a tally. For
  // a 110 to 102 game read from side 0, stat 55 gives 110 and stat 76 gives 102.
  switch (c->stat_id) {
    case 0:
      return 1;
    case 55:
    case 114:
      *out = static_cast<float>(RosterData_GetGameScore(game, side));
      return 1;
    case 70:
      *out = 1.0f;
      return 1;
    case 74:
    case 148:
      *out = team && RosterData_GetGameWinner(game) == team ? 1.0f : 0.0f;
      return 1;
    case 75:
      *out = team && RosterData_GetGameWinner(game) == team ? 0.0f : 1.0f;
      return 1;
    case 76:
    case 116:
      *out = static_cast<float>(RosterData_GetGameScore(game, 1 - side));
      return 1;
    default:
      // Other team stats come from the tally; without one the game is refused, which also ends a
      // range evaluation.
      if (!RosterData_GameHasTally(game)) return 0;
      *out = RosterData_GetTeamGameStat(game, team, c->stat_id);
      return 1;
  }
}

LEAGUE_DATE Stats_GetRangeDate(const TEAMDATA* subject, int32_t kind) {
  if (!RosterData_HasSchedule()) return 0;
  const auto& s = SCX::services;
  switch (kind) {
    case 0: {
      const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
      const SCHEDULE_GAME* previous = current ? RosterData_GetPreviousMeeting(current, RosterData_GetGameTeam0(current),
                                                                               RosterData_GetGameTeam1(current))
                                              : nullptr;
      if (!previous) return 0;
      const TEAMDATA *a = RosterData_GetGameTeam0(previous), *b = RosterData_GetGameTeam1(previous);
      const TEAMDATA *home = GameMode_GetHomeTeam(), *away = GameMode_GetAwayTeam();
      // The earlier meeting counts only if its teams are the two in the match set-up, in either
      // home and away order.
      return (a == home && b == away) || (a == away && b == home) ? RosterData_GetGameDate(previous) : 0;
    }
    case 1:
      return Stats_GetScheduleDate(1);
    case 2:
      return RosterData_GetFirstEvent1GameDate(RosterData_GetGameList());
    case 3:
      return s.get_calendar_date && s.get_current_date ? s.get_calendar_date(10, s.get_current_date()) : 0;
    case 4:
    case 5:
    case 6: {
      // Kind 4 reads pick 0; kinds 5 and 6 both read pick 1.
      LEAGUE_DATE first = 0, second = 0;
      if (!subject || !s.get_story_pick_dates || !s.get_story_pick_dates(subject, kind == 4 ? 0 : 1, &first, &second))
        return 0;
      if (kind == 6) return second;
      // Kinds 4 and 5 start the day after the pick's first date. A zero date stays 0 instead of
      // being advanced into a real day.
      return first ? RosterData_NextDay(first) : 0;
    }
    case 7:
    case 8: {
      const LEAGUE_DATE* date =
          subject && s.get_side_record_date ? s.get_side_record_date(SCX::LeagueTeam(subject), kind == 7 ? 1 : 0) : nullptr;
      return date ? *date : 0;
    }
    default:
      return 0;
  }
}

// The context must not be null here. Selection stays 0, which Stats_GetContextValue refuses for a
// stored stat, so the caller has to choose one, with any dates or window, before evaluating.
void Stats_InitPlayerContext(StatContext* context, const PLAYERDATA* player, int32_t stat_id) {
  Stats_InitContext(context);
  context->kind = 1;
  context->object = player;
  context->stat_id = stat_id;
  context->combine = Stats_GetValueType(stat_id) <= 1 ? 1 : 3;
}

void Stats_InitTeamContext(StatContext* context, const TEAMDATA* team, int32_t stat_id) {
  // Reuses the player builder for the zero fill, stat id and combine, then overwrites the kind and
  // object; the order matters.
  Stats_InitPlayerContext(context, nullptr, stat_id);
  context->kind = 2;
  context->object = team;
}

LEAGUE_DATE Stats_GetScheduleDate(int32_t kind) {
  if (!RosterData_HasSchedule()) return 0;
  switch (kind) {
    case 0: {
      const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
      const TEAMDATA *a = RosterData_GetGameTeam0(game), *b = RosterData_GetGameTeam1(game);
      const TEAMDATA *home = GameMode_GetHomeTeam(), *away = GameMode_GetAwayTeam();
      return game && ((a == home && b == away) || (a == away && b == home)) ? RosterData_GetGameDate(game) : 0;
    }
    case 1:
      // Takes the first kind 3 game in list order, without comparing dates.
      for (int32_t i = 0, n = RosterData_GetGameCount(); i < n; ++i) {
        const SCHEDULE_GAME* game = RosterData_GetGameAt(i);
        if (RosterData_IsGameKind3(game)) return RosterData_NormalizeDate(RosterData_GetGameDate(game));
      }
      return 0;
    case 2:
      return RosterData_GetCurrentGameDate();
    default:
      return 0;
  }
}
