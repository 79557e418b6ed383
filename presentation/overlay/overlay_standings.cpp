/*
 * Ranks the league's teams by conference and division, picks the seeds of both groups and answers
 * rank and games-behind questions about them. Teams are collected in slot order, sorted into
 * static tables by the build functions and then read by the lookups. No lookup builds a table, so
 * the build functions must run first and again when results change; games behind, by contrast, are
 * worked out from the current wins and losses. In league mode 2 the conference and division tables
 * are neither built nor read, and seeds come from the bracket.
 */
#include "presentation/overlay/overlay_standings.h"

#include <cstring>
#include <utility>

#include "league/game_mode/season/brackets.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/player_stats.h"
#include "league/schedule/schedule.h"
#include "stats/value/stat_value.h"

namespace overlay_standings_local {

// The scopes the standings read: the season, and the alternate season part.
constexpr int32_t kScopes[2] = {20, 21};

// Indexed by standings group, not by conference number: group 0 holds conference 1 and group 1
// holds conference 0. The seeds below use the same order.
OVERLAY_STANDINGS_ENTRY conference[2][OVERLAY_CONFERENCE_ENTRIES];
OVERLAY_STANDINGS_ENTRY division[6][OVERLAY_DIVISION_ENTRIES];
TEAMDATA* seeds[2][OVERLAY_SEEDS];

// Compares ids, so two records of the same team match. Null matches nothing, which keeps the
// zeroed tail of a table out of every search.
bool SameTeam(const TEAMDATA* a, const TEAMDATA* b) { return a && b && a->team_id == b->team_id; }
bool BracketMode() { return GameMode_GetLeagueMode() == 2; }

// The default scope is the season, which the tables use; only the seeding passes another one.
int32_t Wins(const TEAMDATA* t, int32_t scope = 20) { return static_cast<int32_t>(Stats_GetTeamValue(t, 74, scope, 0)); }
int32_t Losses(const TEAMDATA* t, int32_t scope = 20) {
  return static_cast<int32_t>(Stats_GetTeamValue(t, 75, scope, 0));
}

// A team outside divisions 0 to 5 still counts if the bits of word496 from 26 up equal 4. Collect
// applies this before its own match.
bool Counts(const TEAMDATA* team) {
  const int32_t d = GameMode_GetTeamDivision(team);
  return (d >= 0 && d <= 5) || (team->word496 >> 26) == 4;
}

// Stops at the capacity, so further matching teams are dropped rather than written past the array.
int32_t Collect(TEAMDATA** out, int32_t capacity, bool (*match)(const TEAMDATA*, int32_t), int32_t key) {
  int32_t n = 0;
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t slot = 0; slot < count && n < capacity; ++slot) {
    TEAMDATA* team = GameMode_GetTeamBySlot(slot);
    if (team && Counts(team) && match(team, key)) out[n++] = team;
  }
  return n;
}

bool InGroup(const TEAMDATA* team, int32_t group) {
  return RosterRecord_GetTeamConference(team) == (group == 0 ? 1 : 0);
}
bool InDivision(const TEAMDATA* team, int32_t d) { return GameMode_GetTeamDivision(team) == d; }

// Win-loss difference decides first, then more wins: 6-4 goes before 5-3, although both stand at
// +2.
bool Better(const OVERLAY_STANDINGS_ENTRY& j, const OVERLAY_STANDINGS_ENTRY& i) {
  if (j.difference != i.difference) return j.difference > i.difference;
  const int32_t jw = Wins(j.team), iw = Wins(i.team);
  if (jw != iw) return jw > iw;
  return Losses(j.team) < Losses(i.team);
}

int32_t RankIn(const OVERLAY_STANDINGS_ENTRY* table, int32_t size, const TEAMDATA* team) {
  for (int32_t k = 0; k < size; ++k)
    if (SameTeam(table[k].team, team)) return table[k].rank;
  return -1;
}

// A rank can never stand before index rank - 1, so the search starts there. With ranks 1, 1, 3,
// asking for 2 finds no such rank and falls back to index 1, the second of the tied teams. In an
// unfilled part of the table the fallback gives null.
TEAMDATA* AtRank(const OVERLAY_STANDINGS_ENTRY* table, int32_t size, int32_t rank) {
  if (rank < 1 || rank > size) return nullptr;
  for (int32_t k = rank - 1; k < size; ++k)
    if (table[k].rank == rank) return table[k].team;
  return table[rank - 1].team;
}

// Descending value from position `from` on: every later team with a
// greater value is swapped in, so equal values keep league-slot order.
void SortByValue(TEAMDATA** list, float* v, int32_t from, int32_t to) {
  for (int32_t p = from; p < to; ++p)
    for (int32_t q = p + 1; q < to; ++q)
      if (v[q] > v[p]) {
        // Each value belongs to the team at the same index, so both arrays must be swapped
        // together.
        std::swap(list[p], list[q]);
        std::swap(v[p], v[q]);
      }
}

// Position p takes the best team of a division none of positions 0..p-1 holds.
void PickDivisionLeader(TEAMDATA** list, float* v, int32_t n, int32_t p) {
  float best = -100.0f;
  for (int32_t q = p; q < n; ++q) {
    bool other = true;
    for (int32_t k = 0; k < p; ++k)
      if (GameMode_GetTeamDivision(list[q]) == GameMode_GetTeamDivision(list[k])) other = false;
    // Position p holds the best candidate so far after each swap, and the displaced team moves to
    // q, so none is lost. If no team from a new division is left, the team already at p stays.
    if (other && v[q] > best) {
      best = v[q];
      std::swap(list[p], list[q]);
      std::swap(v[p], v[q]);
    }
  }
}

// Gives -1 when no scheduled game is current, which callers treat as no bracket.
int32_t CurrentBracket() {
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  return game ? GameMode_GetBracketOfGame(game) : -1;
}

}  // namespace overlay_standings_local
namespace OTS = overlay_standings_local;

int32_t Overlay_CollectConferenceTeams(int32_t group, TEAMDATA** out) {
  return out ? OTS::Collect(out, OVERLAY_CONFERENCE_ENTRIES, OTS::InGroup, group) : 0;
}
int32_t Overlay_CollectDivisionTeams(int32_t division, TEAMDATA** out) {
  return out ? OTS::Collect(out, OVERLAY_DIVISION_ENTRIES, OTS::InDivision, division) : 0;
}

// Sorts the teams, then numbers them with shared ranks. Records 10-4, 8-6, 8-6 and 7-7 get ranks
// 1, 2, 2 and 4, because a team after a tie takes its position and not the next number. The first
// entry's tied field is written only on a tie, so the table should be zeroed beforehand, as both
// table builders do.
void Overlay_BuildStandings(TEAMDATA* const* teams, int32_t count, OVERLAY_STANDINGS_ENTRY* out) {
  if (!teams || !out) return;
  for (int32_t k = 0; k < count; ++k) {
    out[k].team = teams[k];
    out[k].difference = OTS::Wins(teams[k]) - OTS::Losses(teams[k]);
    out[k].rank = -1;
  }
  for (int32_t i = 0; i + 1 < count; ++i)
    for (int32_t j = i; j < count; ++j)
      if (OTS::Better(out[j], out[i])) std::swap(out[i], out[j]);
  if (count > 0) out[0].rank = 1;
  for (int32_t k = 1; k < count; ++k) {
    OVERLAY_STANDINGS_ENTRY &a = out[k - 1], &b = out[k];
    if (a.difference == b.difference && OTS::Losses(a.team) == OTS::Losses(b.team) &&
        OTS::Wins(a.team) == OTS::Wins(b.team)) {
      a.tied = b.tied = 1;
      b.rank = a.rank;
    } else {
      b.tied = 0;
      b.rank = k + 1;
    }
  }
}

void Overlay_BuildConferenceTables() {
  // Returns before the clearing, so the old table stays in memory during bracket mode; the rank
  // lookups test the mode themselves for that reason.
  if (OTS::BracketMode()) return;
  std::memset(OTS::conference, 0, sizeof OTS::conference);
  for (int32_t g = 0; g < 2; ++g) {
    TEAMDATA* teams[OVERLAY_CONFERENCE_ENTRIES] = {};
    Overlay_BuildStandings(teams, Overlay_CollectConferenceTeams(g, teams), OTS::conference[g]);
  }
}

void Overlay_BuildDivisionTables() {
  if (OTS::BracketMode()) return;
  std::memset(OTS::division, 0, sizeof OTS::division);
  for (int32_t d = 0; d < 6; ++d) {
    TEAMDATA* teams[OVERLAY_DIVISION_ENTRIES] = {};
    Overlay_BuildStandings(teams, Overlay_CollectDivisionTeams(d, teams), OTS::division[d]);
  }
}

// Puts the best team of three different divisions first, sorts the rest, then sorts the first four
// again by value. With leaders at 12, 9 and 4 and others at 10 and 7, the order becomes 12, 10, 9,
// 4, 7: the best other team can pass a leader, but the leader at 4 stays ahead of the 7.
void Overlay_OrderSeeds(TEAMDATA** list, float* values, int32_t count) {
  if (!list || !values) return;
  for (int32_t p = 0; p < 3 && p < count; ++p) OTS::PickDivisionLeader(list, values, count, p);
  if (count >= 5) OTS::SortByValue(list, values, 3, count);
  OTS::SortByValue(list, values, 0, count < 4 ? count : 4);
}

void Overlay_RankConferenceStandings() {
  std::memset(OTS::seeds, 0, sizeof OTS::seeds);
  if (OTS::BracketMode()) {
    // The two indices differ because a position without a conference 0 team is skipped for both
    // groups, which keeps the seeds packed from the front.
    for (int32_t i = 0, k = 0; i < OVERLAY_SEEDS; ++i) {
      TEAMDATA* conference0 = GameMode_GetSeedTeam(0, 0, i);
      if (!conference0) continue;
      OTS::seeds[1][k] = conference0;
      OTS::seeds[0][k] = GameMode_GetSeedTeam(0, 1, i);
      ++k;
    }
    return;
  }
  // The stat part is a global setting that may be switched below, so it is saved here and put back
  // after both groups are done.
  const int32_t previous_part = RosterData_GetSeasonStatPart();
  int32_t scope = OTS::kScopes[0];
  if (GameMode_GetLeagueMode() == 1 && GameMode_GetSeasonPhase() == 14) {
    scope = OTS::kScopes[1];
    RosterData_SetSeasonStatPart(1);
  }
  for (int32_t g = 0; g < 2; ++g) {
    TEAMDATA* list[OVERLAY_CONFERENCE_ENTRIES] = {};
    float v[OVERLAY_CONFERENCE_ENTRIES] = {};
    const int32_t n = Overlay_CollectConferenceTeams(g, list);
    // The value is half the win-loss difference: 50 wins and 32 losses give 25 - 16 = 9.
    // Differences between two values are therefore games behind.
    for (int32_t k = 0; k < n; ++k)
      v[k] = static_cast<float>(OTS::Wins(list[k], scope)) * 0.5f - static_cast<float>(OTS::Losses(list[k], scope)) * 0.5f;
    Overlay_OrderSeeds(list, v, n);
    // With fewer teams than seeds the remaining places stay null from the clearing above.
    for (int32_t k = 0; k < OVERLAY_SEEDS && k < n; ++k) OTS::seeds[g][k] = list[k];
  }
  RosterData_SetSeasonStatPart(previous_part);
}

int32_t Overlay_GetStandingsGroup(const TEAMDATA* team) {
  if (!team) return 0;
  const int32_t conference = RosterRecord_GetTeamConference(team);
  if (conference == 1) return 0;
  if (conference == 0) return 1;
  // A team whose conference is neither 0 nor 1 is looked up among the seeds, so this answer
  // depends on Overlay_RankConferenceStandings having run. A team found nowhere falls into group
  // 0.
  for (int32_t g = 0; g < 2; ++g)
    for (TEAMDATA* seed : OTS::seeds[g])
      if (OTS::SameTeam(seed, team)) return g;
  return 0;
}

int32_t Overlay_GetConferenceRank(const TEAMDATA* team) {
  if (!team || OTS::BracketMode()) return -1;
  return OTS::RankIn(OTS::conference[Overlay_GetStandingsGroup(team)], OVERLAY_CONFERENCE_ENTRIES, team);
}

int32_t Overlay_GetDivisionRank(const TEAMDATA* team) {
  if (!team || OTS::BracketMode()) return -1;
  const int32_t d = GameMode_GetTeamDivision(team);
  return d >= 0 && d < 6 ? OTS::RankIn(OTS::division[d], OVERLAY_DIVISION_ENTRIES, team) : -1;
}

TEAMDATA* Overlay_GetTeamAtConferenceRank(int32_t group, int32_t rank) {
  if (OTS::BracketMode() || group < 0 || group > 1) return nullptr;
  return OTS::AtRank(OTS::conference[group], OVERLAY_CONFERENCE_ENTRIES, rank);
}

TEAMDATA* Overlay_GetTeamAtDivisionRank(int32_t division, int32_t rank) {
  if (OTS::BracketMode() || division < 0 || division > 5) return nullptr;
  return OTS::AtRank(OTS::division[division], OVERLAY_DIVISION_ENTRIES, rank);
}

// Half the sum of the win gap and the loss gap: a leader at 50-20 and a team at 45-24 give (5 + 4)
// / 2 = 4.5. The result is negative when the team is ahead of the leader.
float Overlay_GetGamesBehind(const TEAMDATA* leader, const TEAMDATA* team) {
  if (!leader || !team) return 0.0f;
  const int32_t wins = OTS::Wins(leader) - OTS::Wins(team);
  const int32_t losses = OTS::Losses(team) - OTS::Losses(leader);
  return static_cast<float>(wins + losses) / 2.0f;
}

// OVERLAY_NO_GAMES_BEHIND stands for a null team or a rank nobody holds, so callers can tell that
// from a true 0.0.
float Overlay_GetGamesBehindConferenceRank(int32_t rank, const TEAMDATA* team) {
  const TEAMDATA* holder = team ? Overlay_GetTeamAtConferenceRank(Overlay_GetStandingsGroup(team), rank) : nullptr;
  return holder ? Overlay_GetGamesBehind(holder, team) : OVERLAY_NO_GAMES_BEHIND;
}

float Overlay_GetGamesBehindDivisionRank(int32_t rank, const TEAMDATA* team) {
  const TEAMDATA* holder = team ? Overlay_GetTeamAtDivisionRank(GameMode_GetTeamDivision(team), rank) : nullptr;
  return holder ? Overlay_GetGamesBehind(holder, team) : OVERLAY_NO_GAMES_BEHIND;
}

// Lines count from 1 while seed positions count from 0; without a current bracket the line is 0.
int32_t Overlay_GetBracketLine(const TEAMDATA* team) {
  const int32_t bracket = team ? OTS::CurrentBracket() : -1;
  return bracket < 0 ? 0 : 1 + GameMode_GetSeedPosition(bracket, team);
}

float Overlay_GetGamesBehindBracketTeam(int32_t line, const TEAMDATA* team) {
  const int32_t bracket = team ? OTS::CurrentBracket() : -1;
  if (bracket < 0) return OVERLAY_NO_GAMES_BEHIND;
  // Standings group 0 is conference 1, so the opposite number is passed on, and the line is turned
  // back into a position from 0.
  const TEAMDATA* holder = GameMode_GetSeedTeam(bracket, Overlay_GetStandingsGroup(team) == 0 ? 1 : 0, line - 1);
  return holder ? Overlay_GetGamesBehind(holder, team) : OVERLAY_NO_GAMES_BEHIND;
}

// Points into the static table, so its contents change at the next build.
const OVERLAY_STANDINGS_ENTRY* Overlay_GetConferenceTable(int32_t group) {
  return group >= 0 && group < 2 ? OTS::conference[group] : nullptr;
}
const OVERLAY_STANDINGS_ENTRY* Overlay_GetDivisionTable(int32_t division) {
  return division >= 0 && division < 6 ? OTS::division[division] : nullptr;
}
TEAMDATA* Overlay_GetSeed(int32_t group, int32_t seed) {
  return group >= 0 && group < 2 && seed >= 0 && seed < OVERLAY_SEEDS ? OTS::seeds[group][seed] : nullptr;
}
