/*
 * Answers questions about a team from its packed record fields, its player list and the league
 * tables, leaving the team untouched. The small helpers in the local namespace carry the shared
 * rules: a bounded player count, wins minus losses, the match side and the choice of uniform. The
 * public functions build standings, ages, colours and staff values on them. The one piece of state
 * is the table of match callbacks, which has to be set before any question that depends on a
 * running match can give a match answer.
 */
#include "league/records/teams/team_queries.h"

#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_fields.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/uniform_lookup.h"

namespace team_queries_local {

// Starts with null callbacks, so every use below tests the pointer first and an unset table reads
// as no running match.
RECORD_MATCH_SERVICES services = {};

// Caps the stored count at 20 so that loops over the player list stay within its entries; a null
// team counts as empty.
int32_t PlayerCount(const TEAMDATA* team) { return team ? (team->player_count < 20 ? team->player_count : 20) : 0; }

// Wins minus losses. A difference of two balances is twice the games between the teams: 40-20
// gives 20 and 35-23 gives 12, so the gap of 8 is 4 games.
int32_t Balance(const TEAMDATA* team) {
  return RosterData_GetTeamCurrentStat(team, 0) - RosterData_GetTeamCurrentStat(team, 1);
}

int32_t Group(const TEAMDATA* team) { return RosterRecord_ReadField(team, TEAMDATA_GROUP); }

int32_t MatchActive() { return services.is_match_active && services.is_match_active(); }

// The side of the team in the running match: 1 home, 2 away, 0 neither.
int32_t MatchSide(const TEAMDATA* team) {
  // A team can be given either as the in-match copy or as the team the game mode holds, so both
  // pointers are compared for each side. Home is tested first.
  const TEAMDATA* home = services.get_home_game_team ? services.get_home_game_team() : nullptr;
  const TEAMDATA* away = services.get_away_game_team ? services.get_away_game_team() : nullptr;
  if (team == home || team == GameMode_GetHomeTeam()) return 1;
  if (team == away || team == GameMode_GetAwayTeam()) return 2;
  return 0;
}

const UNIFORMDATA* DefinedOrNull(const UNIFORMDATA* u) {
  // A uniform whose colours-defined field is zero is treated like a missing one, which sends the
  // caller back to the team's own colours.
  return u && RosterRecord_ReadField(u, UNIFORMDATA_COLOURS_DEFINED) ? u : nullptr;
}

// The uniform whose colours replace a group 4 or 5 team's own; null keeps
// them. fallback_in_match: a team outside the match or without its chosen
// uniform takes its default uniform during a match too.
const UNIFORMDATA* ColourUniform(const TEAMDATA* team, int32_t fallback_in_match) {
  const int32_t group = Group(team);
  // Other groups keep their own colours whether or not a match runs.
  if (group != 4 && group != 5) return nullptr;
  const UNIFORMDATA* fallback = RosterData_GetDefaultTeamUniform(0, team);
  if (!MatchActive()) return DefinedOrNull(fallback);
  const int32_t side = MatchSide(team);
  const UNIFORMDATA* chosen = nullptr;
  if (side) chosen = RosterData_GetTeamUniformAt(team, side == 1 ? GameMode_GetHomeUniform() : GameMode_GetAwayUniform());
  // Once a chosen uniform is found it decides the result: if its colours are undefined the answer
  // is null, and the default uniform is not tried.
  if (chosen) return DefinedOrNull(chosen);
  return fallback_in_match ? DefinedOrNull(fallback) : nullptr;
}

// Packs three bytes as opaque 0xAARRGGBB, the first byte being red: 0x12, 0x34, 0x56 become
// 0xFF123456.
uint32_t Rgb(const uint8_t* c) { return 0xFF000000u | uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]; }

// Ties a uniform part to the 3-bit field that selects its colour and to the flag test that must
// pass before the field is used.
struct UNIFORM_PART {
  RECORD_FIELD selector;
  uint8_t test;  // 0 none, 1 bit 12, 2 bit 12 or 13
};
// Indexed by part number, so the order of rows is part of the interface. Each selector is given as
// byte offset, first bit, width and signedness. The last two rows run against bit order: part 17
// starts at bit 3 and part 18 at bit 0.
constexpr UNIFORM_PART kParts[UNIFORM_PART_COUNT] = {
    {{48, 8, 3, 0}, 1},  {{48, 11, 3, 0}, 1}, {{48, 14, 3, 0}, 1}, {{48, 17, 3, 0}, 1}, {{48, 20, 3, 0}, 1},
    {{48, 23, 3, 0}, 1}, {{48, 26, 3, 0}, 1}, {{48, 29, 3, 0}, 1}, {{52, 0, 3, 0}, 1},  {{52, 3, 3, 0}, 2},
    {{52, 6, 3, 0}, 2},  {{52, 9, 3, 0}, 2},  {{52, 12, 3, 0}, 2}, {{52, 15, 3, 0}, 2}, {{52, 18, 3, 0}, 2},
    {{52, 21, 3, 0}, 0}, {{52, 24, 3, 0}, 0}, {{56, 3, 3, 0}, 0},  {{56, 0, 3, 0}, 0},
};
constexpr uint32_t kDefaultColours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
// Tendency indices that may be read as fractions; 2 and 6 are left out on purpose of the lookup,
// which then answers 0.5.
constexpr int32_t kFractionBytes[] = {0, 1, 3, 4, 5, 7};

}  // namespace team_queries_local

namespace TQL = team_queries_local;

void RosterRecord_SetMatchServices(const RECORD_MATCH_SERVICES* services) {
  // Copies the table, so the caller's struct need not outlive the call, though the functions it
  // points to must remain callable. Null restores the empty table and with it the state of no
  // running match.
  TQL::services = services ? *services : RECORD_MATCH_SERVICES{};
}
const RECORD_MATCH_SERVICES& RosterRecord_GetMatchServices() { return TQL::services; }

int32_t RosterRecord_CountSidelinedPlayers(const TEAMDATA* team) {
  int32_t n = 0;
  for (int32_t i = 0; i < TQL::PlayerCount(team); ++i) n += !GameMode_IsPlayerAvailable(team->players[i].get());
  return n;
}

// Finds the n-th unavailable player, counting from 0 in list order, so n from 0 to
// RosterRecord_CountSidelinedPlayers - 1 visits them all. A negative n ends the loop at once and
// gives null.
PLAYERDATA* RosterRecord_GetSidelinedPlayer(const TEAMDATA* team, int32_t n) {
  for (int32_t i = 0; i < TQL::PlayerCount(team) && n >= 0; ++i) {
    PLAYERDATA* p = team->players[i].get();
    // The short circuit makes n drop only on unavailable players. With n = 1 and entries 2 and 5
    // unavailable, entry 2 lowers n to 0 and entry 5 is returned.
    if (!GameMode_IsPlayerAvailable(p) && n-- == 0) return p;
  }
  return nullptr;
}

int32_t RosterRecord_GetPlayerListIndex(const TEAMDATA* team, const PLAYERDATA* player) {
  const int32_t count = TQL::PlayerCount(team);
  for (int32_t i = 0; i < count; ++i)
    if (team->players[i].get() == player) return i;
  // For an empty or null team this is -1, so the result must be checked before it is used as an
  // index.
  return count - 1;
}

int32_t RosterRecord_HasSeasonYear(const TEAMDATA* team) {
  if (!team) return 0;
  // The group is the top six bits of the word; the unsigned shift leaves nothing else to mask.
  const uint32_t group = team->word496 >> 26;
  return group == 3 || group == 24 || group == 28;
}

int32_t RosterRecord_GetConferenceOfDivision(int32_t division) {
  if (division >= 0 && division <= 2) return 1;
  if (division >= 3 && division <= 5) return 0;
  // Any division outside 0..5, negative ones included, lands here.
  return 2;
}

int32_t RosterRecord_GetTeamConference(const TEAMDATA* team) {
  return team ? RosterRecord_GetConferenceOfDivision(GameMode_GetTeamDivision(team)) : 2;
}

float RosterRecord_GetDivisionGamesBehind(const TEAMDATA* team) {
  if (!team) return 0.0f;
  const int32_t division = GameMode_GetTeamDivision(team);
  const int32_t own = TQL::Balance(team);
  // Starting from 0 keeps the result from going negative: a division leader finds no positive
  // difference and is 0 games behind. The team itself may appear in the loop, where it adds a
  // difference of 0.
  int32_t lead = 0;
  const int32_t count = GameMode_CountDivisionTeams(division);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t ahead = TQL::Balance(GameMode_GetDivisionTeam(division, i)) - own;
    if (ahead > lead) lead = ahead;
  }
  // Halved as a float because half games are valid: a lead of 5 in balance is 2.5 games.
  return static_cast<float>(lead) / 2.0f;
}

// Position is 1 plus the number of teams with a strictly better balance, so equal teams share a
// position and the next one skips. Balances 20, 20, 14 give positions 1, 1, 3, with the first two
// marked tied. Either output pointer may be null, and a null team reports position 1, untied.
void RosterRecord_GetDivisionStanding(const TEAMDATA* team, int32_t* out_position, int32_t* out_tied) {
  int32_t position = 1;
  int32_t tied = 0;
  if (team) {
    const int32_t division = GameMode_GetTeamDivision(team);
    const int32_t own = TQL::Balance(team);
    const int32_t count = GameMode_CountDivisionTeams(division);
    for (int32_t i = 0; i < count; ++i) {
      const TEAMDATA* other = GameMode_GetDivisionTeam(division, i);
      const int32_t balance = TQL::Balance(other);
      if (balance > own) ++position;
      else if (balance == own && other != team) tied = 1;
    }
  }
  if (out_position) *out_position = position;
  if (out_tied) *out_tied = tied;
}

int32_t RosterRecord_GetDivisionRank(const TEAMDATA* team) {
  int32_t rank = 1;
  RosterRecord_GetDivisionStanding(team, &rank, nullptr);
  return rank;
}

int32_t RosterRecord_GetGamesRemaining(const TEAMDATA* team) {
  if (!team) return 0;
  const int32_t division = GameMode_GetTeamDivision(team);
  int32_t length = 82;
  // Divisions up to 5 and group 4 play the configured season length, other teams of divisions 6
  // and 7 play 50 games, and the rest keep 82.
  if (division <= 5 || TQL::Group(team) == 4) length = GameMode_GetSeasonLength();
  else if (division <= 7) length = 50;
  return length - RosterData_GetTeamCurrentStat(team, 0) - RosterData_GetTeamCurrentStat(team, 1);
}

float RosterRecord_GetSeasonStatPerGame(const TEAMDATA* team) {
  const int32_t games = RosterData_GetTeamSeasonStatAt(team, 0, 1, 0) + RosterData_GetTeamSeasonStatAt(team, 1, 1, 0);
  // Without a game played there is nothing to divide by, and 48 stands as the answer.
  if (games == 0) return 48.0f;
  return static_cast<float>(RosterData_GetTeamSeasonStatAt(team, 19, 1, 0)) / static_cast<float>(games);
}

// Averages whole ages with integer division, so the fraction is dropped: a sum of 263 over 10
// players gives 26.
int32_t RosterRecord_GetAverageAge(const TEAMDATA* team) {
  const int32_t count = TQL::PlayerCount(team);
  if (count == 0) return 0;
  const int32_t mode = GameMode_GetLeagueMode();
  const LEAGUE_DATE date = GameMode_GetLeagueDate();
  int32_t sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    const PLAYERDATA* p = team->players[i].get();
    if (!p) continue;
    const int32_t year = RosterRecord_ReadField(p, PLAYERDATA_BIRTH_YEAR);
    // Only modes 1 and 3 measure age against the league date. Elsewhere age is taken from the
    // fixed year 2011 without regard to the birthday: born in 1985 gives 26.
    if (mode != 1 && mode != 3) {
      sum += 2011 - year;
      continue;
    }
    // The date's month counts from 0 and the birth month from 1, so one is added before they are
    // compared.
    const int32_t month = RosterData_GetDateMonth(date) + 1;
    const int32_t birth_month = RosterRecord_ReadField(p, PLAYERDATA_BIRTH_MONTH);
    int32_t age = RosterData_GetDateYear(date) - year;
    // Takes a year off while the birthday is still ahead. Born 15 March 1985, on 10 March 2012 the
    // player is 27 - 1 = 26; from 15 March he is 27.
    if (month < birth_month ||
        (month == birth_month && RosterData_GetDateDay(date) < RosterRecord_ReadField(p, PLAYERDATA_BIRTH_DAY)))
      --age;
    sum += age;
  }
  return sum / count;
}

uint32_t RosterRecord_GetTeamColor(const TEAMDATA* team) {
  if (!team) return 0;
  // The flag is what separates this from the secondary colour: during a match, a group 4 or 5 team
  // that is not playing still takes its default uniform's first colour here, while its secondary
  // colour comes from the team record.
  const UNIFORMDATA* u = TQL::ColourUniform(team, 1);
  return u ? u->colours[0] : TQL::Rgb(team->primary_colour);
}

uint32_t RosterRecord_GetTeamSecondaryColor(const TEAMDATA* team) {
  if (!team) return 0;
  const UNIFORMDATA* u = TQL::ColourUniform(team, 0);
  return u ? u->colours[1] : TQL::Rgb(team->secondary_colour);
}

// Uses the team's ordinal within group 21 as a league slot: a team found at ordinal 7 yields the
// team in slot 7. The search covers ordinals 0 to 29 and gives up at the first one with no team.
TEAMDATA* RosterRecord_GetLeagueTeamByGroupOrdinal(const TEAMDATA* team) {
  if (!team) return nullptr;
  for (int32_t i = 0; i < 30; ++i) {
    const TEAMDATA* t = RosterData_FindTeamByGroup(21, i);
    if (!t) return nullptr;
    if (t == team) return GameMode_GetTeamBySlot(i);
  }
  return nullptr;
}

int32_t RosterRecord_IsReferencedByTeam(uint32_t value, const TEAMDATA* team) {
  if (!team) return 0;
  // Compares the stored 32-bit offsets themselves and never follows them, so the value must be in
  // the same form as the stored references.
  for (const KZPTR32<uint8_t>& r : team->references464)
    if (r.offset == value) return 1;
  return 0;
}

int32_t RosterRecord_IsInStartingSlot(const TEAMDATA* team, const PLAYERDATA* record, int32_t slot) {
  if (!team || !record || slot < 0 || slot >= 5) return 0;
  return team->starters[slot].get() == record;
}

int32_t RosterRecord_IsSideUniformResourceLoaded(const TEAMDATA* team) {
  if (!team || !TQL::MatchActive()) return 0;
  const int32_t side = TQL::MatchSide(team);
  if (!side) return 0;
  // The two sides differ only in the context key; the remaining keys of the lookup are shared.
  const uint32_t context = side == 1 ? 0x4743E164u : 0x90CA4F65u;
  return Util_FindResource(0xBB05A9C1u, context, 0x895C829Eu, 0x5C369069u, 0, nullptr, 0) ? 1 : 0;
}

int32_t RosterRecord_IsTeamGroupInFirstSet(const TEAMDATA* team) {
  const int32_t g = TQL::Group(team);
  return g == 3 || g == 24 || (g >= 28 && g <= 57) ? 1 : 0;
}

int32_t RosterRecord_IsTeamGroupInSecondSet(const TEAMDATA* team) {
  // The same groups as RosterRecord_HasOwnMinutes accepts. Groups 28 to 57 belong to both this set
  // and the first one.
  const int32_t g = TQL::Group(team);
  return g == 0 || g == 1 || g == 4 || g == 20 || g >= 28 ? 1 : 0;
}

COACHDATA* RosterRecord_GetTeamHeadStaff(const TEAMDATA* team) {
  return team ? RosterData_GetTeamStaff(team, 0, 0) : nullptr;
}

int32_t RosterRecord_GetCoachTendency(const TEAMDATA* team, int32_t n) {
  if (n < 0 || n > 20) return 0;
  const COACHDATA* staff = RosterRecord_GetTeamHeadStaff(team);
  // Neutral answers for a team without a head staff member: 50 is the middle of the scale, but
  // tendency 8 has to read as 0.
  if (!staff) return n == 8 ? 0 : 50;
  return staff->tendencies[n];
}

float RosterRecord_GetCoachTendencyFraction(const TEAMDATA* team, int32_t n) {
  const COACHDATA* staff = RosterRecord_GetTeamHeadStaff(team);
  // The list acts as a filter before the staff record is indexed, so an n outside it, negative or
  // too large, never reaches the array. A byte of 75 becomes 0.75.
  for (int32_t byte : TQL::kFractionBytes)
    if (byte == n) return staff ? static_cast<float>(staff->tendencies[n]) * 0.01f : 0.5f;
  return 0.5f;
}

int32_t RosterRecord_GetTeamStaffValue(const TEAMDATA* team) {
  const COACHDATA* staff = RosterRecord_GetTeamHeadStaff(team);
  // The low seven bits limit the value to 0..127; 30 is used when nobody holds the post.
  return staff ? static_cast<int32_t>(staff->word116 & 0x7Fu) : 30;
}

uint32_t RosterRecord_GetUniformColor(const UNIFORMDATA* uniform, int32_t selector) {
  if (!uniform) return 0;
  // Masking to three bits makes the default case selector 7 alone. Since 3 is a fixed light grey,
  // selectors 4 to 6 read colours 3 to 5, one lower than their number.
  switch (selector & 7) {
    case 0: return uniform->colours[0];
    case 1: return uniform->colours[1];
    case 2: return uniform->colours[2];
    case 3: return 0xFFEBEBEBu;
    case 4: return uniform->colours[3];
    case 5: return uniform->colours[4];
    case 6: return uniform->colours[5];
    default: return 0xFF141414u;
  }
}

uint32_t RosterRecord_GetUniformPartColor(const UNIFORMDATA* uniform, int32_t part) {
  if (part < 0 || part >= UNIFORM_PART_COUNT) return 0;
  const TQL::UNIFORM_PART& p = TQL::kParts[part];
  if (p.test == 0) return uniform ? RosterRecord_GetUniformColor(uniform, RosterRecord_ReadField(uniform, p.selector)) : 0;
  // Bits 12 and 13 of the word become 0..3, with 0 for a missing uniform. With only bit 13 set the
  // value is 2, which passes test 2 but fails test 1.
  const int32_t flags = uniform ? static_cast<int32_t>(uniform->word4 >> 12 & 3u) : 0;
  if (flags & (p.test == 1 ? 1 : 3)) return RosterRecord_GetUniformColor(uniform, RosterRecord_ReadField(uniform, p.selector));
  // Part 10 has remainder 1 and so defaults to green.
  return TQL::kDefaultColours[part % 3];
}

uint32_t RosterRecord_GetUniformColour1(const UNIFORMDATA* uniform) { return RosterRecord_GetUniformPartColor(uniform, 0); }
uint32_t RosterRecord_GetUniformColour2(const UNIFORMDATA* uniform) { return RosterRecord_GetUniformPartColor(uniform, 1); }
uint32_t RosterRecord_GetUniformColour3(const UNIFORMDATA* uniform) { return RosterRecord_GetUniformPartColor(uniform, 2); }

PLAYERDATA* RosterRecord_GetBestOfFirstPlayers(const TEAMDATA* team, int32_t n) {
  PLAYERDATA* best = nullptr;
  float best_fraction = 0.0f;
  // Walks raw list entries up to n or 20, not the stored player count, so gaps are skipped and use
  // up part of n.
  for (int32_t i = 0; team && i < n && i < 20; ++i) {
    if (!team->players[i]) continue;
    PLAYERDATA* p = team->players[i].get();
    const float f = RosterRecord_GetOverallFraction(p);
    // Accepting the first player outright lets one with a fraction of 0 win; the strict comparison
    // afterwards keeps the earlier player on a tie.
    if (!best || f > best_fraction) best = p, best_fraction = f;
  }
  return best;
}

const PLAYERDATA* Team_GetPresentationPlayer(const TEAMDATA* team) {
  const PLAYERDATA* best = nullptr;
  float best_fraction = 0.0f;
  // Works by position rather than list order, so a position without a starter is passed over and
  // the other four still compete.
  for (int32_t position = 0; team && position < 5; ++position) {
    const PLAYERDATA* p = RosterRecord_GetStarterAtPosition(team, position);
    if (!p) continue;
    const float f = RosterRecord_GetOverallFraction(p);
    if (!best || f > best_fraction) best = p, best_fraction = f;
  }
  return best;
}

int32_t RosterRecord_IsSpecialTeamGroup(const TEAMDATA* team) {
  if (!team) return 0;
  const int32_t g = RosterRecord_ReadField(team, TEAMDATA_GROUP);
  return g == 3 || g == 24 || (g >= 28 && g <= 57) ? 1 : 0;
}
