#include "league/game_mode/season/sim_records.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/career/career_postgame.h"
#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/league_news.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/season/game_result.h"
#include "league/game_mode/season/post_game.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_operations.h"
#include "league/records/teams/team_season_record.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/history/record_book.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"

namespace sim_records_local {

GAMEMODE_SIM_SERVICES services = {};

int32_t RoundHalfAway(float v) { return static_cast<int32_t>(std::round(v)); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
uint8_t Byte(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

int32_t IsFranchiseOrCareer() {
  const int32_t mode = GameMode_GetLeagueMode();
  return mode == 1 || mode == 3 ? 1 : 0;
}

int32_t Division(const TEAMDATA* team) { return team ? GameMode_GetTeamDivision(team) : -1; }
// A team of the league proper, whose players keep book lines and highs.
int32_t IsLeagueTeam(const TEAMDATA* team) {
  const int32_t d = Division(team);
  return team && ((d >= 0 && d <= 5) || RosterRecord_ReadField(team, TEAMDATA_GROUP) == 4) ? 1 : 0;
}

// The raw injury of a row: type byte and days; a type without days is none
// in franchise and career leagues.
int32_t InjuryOf(const PLAYERDATA* p) {
  const int32_t type = static_cast<int32_t>(p->word52 & 0xFFu);
  if (IsFranchiseOrCareer() && p->injury_days == 0) return 0;
  return type;
}

int32_t Rating(const PLAYERDATA* p, int32_t index) { return RosterRecord_GetFieldByIndex(p, index); }

int32_t CoachGrade(const TEAMDATA* team, int32_t role, int32_t word, int32_t shift) {
  const COACHDATA* s = team ? RosterData_GetTeamStaff(team, role, 0) : nullptr;
  if (!s) return 0;
  const uint32_t w = word == 132 ? s->word132 : s->word128;
  return static_cast<int32_t>(w >> shift & 7u);
}

// Adds the whole line of one period counter set into a total.
void AddPeriod(SIM_PERIOD_STATS* total, const SIM_PERIOD_STATS& p) {
  total->free_throws_made += p.free_throws_made;
  total->free_throws_attempted += p.free_throws_attempted;
  total->twos_made += p.twos_made;
  total->twos_attempted += p.twos_attempted;
  total->threes_made += p.threes_made;
  total->threes_attempted += p.threes_attempted;
  total->offensive_rebounds += p.offensive_rebounds;
  total->defensive_rebounds += p.defensive_rebounds;
  total->steals += p.steals;
  total->blocks += p.blocks;
  total->fouls += p.fouls;
  total->assists += p.assists;
  total->turnovers += p.turnovers;
}

// In 32 bits: a line's period counters are 16-bit but its totals are not.
struct TOTALS {
  int32_t ftm, fta, fgm, fga, tpm, tpa, orb, drb, stl, blk, pf, ast, tov;
};
TOTALS LineTotals(const SIM_PLAYER_LINE* line) {
  TOTALS t = {};
  for (const SIM_PERIOD_STATS& p : line->periods) {
    t.ftm += p.free_throws_made;
    t.fta += p.free_throws_attempted;
    t.fgm += p.twos_made + p.threes_made;
    t.fga += p.twos_attempted + p.threes_attempted;
    t.tpm += p.threes_made;
    t.tpa += p.threes_attempted;
    t.orb += p.offensive_rebounds;
    t.drb += p.defensive_rebounds;
    t.stl += p.steals;
    t.blk += p.blocks;
    t.pf += p.fouls;
    t.ast += p.assists;
    t.tov += p.turnovers;
  }
  return t;
}
int32_t PeriodPoints(const SIM_PERIOD_STATS& p) {
  return p.free_throws_made + 2 * p.twos_made + 3 * p.threes_made;
}

// A situational counter byte of the team, under the guard.
void BumpTeamByte(TEAMDATA* team, int32_t offset) {
  if (!team || RosterRecord_IsWritable(team) != 1) return;
  uint8_t* b = reinterpret_cast<uint8_t*>(team) + offset;
  ++*b;
  RosterRecord_MarkTeamModified(team);
}

void SetPart(int32_t part, int32_t special) {
  RosterData_SetSeasonStatPart(part);
  RosterData_SetAlternateSeasonSlot(special ? 1 : 0);
}

// A user team on a winning streak above 4 gets the streak news unless one
// of its previous five games carries the entry mark that ends the look-back.
int32_t IsStreakNews(const SCHEDULE_GAME* game, const TEAMDATA* winner) {
  if (RosterRecord_GetTeamStreak(winner) <= 4) return 0;
  const SCHEDULE_GAME* g = game;
  for (int32_t n = 0; n < 5; ++n) {
    g = RosterData_GetPreviousGameOfTeam(g, winner);
    if (!g) break;
    if (RosterData_GetGameMarkB(g)) return 0;
  }
  return 1;
}

// The situational counters of the period scores, read after the win and
// the loss were counted.
void RecordPeriodSituations(const SCHEDULE_GAME* game, TEAMDATA* winner, TEAMDATA* loser) {
  const int32_t ws = RosterData_IsHomeTeam(game, winner) ? 0 : 1;
  const int32_t w1 = RosterData_GetGamePeriodScore(game, ws, 0), l1 = RosterData_GetGamePeriodScore(game, 1 - ws, 0);
  const int32_t wh = w1 + RosterData_GetGamePeriodScore(game, ws, 1);
  const int32_t lh = l1 + RosterData_GetGamePeriodScore(game, 1 - ws, 1);
  if (RosterData_GetTeamCurrentStat(loser, 0) >= RosterData_GetTeamCurrentStat(loser, 1)) BumpTeamByte(winner, 356);
  if (l1 < w1) BumpTeamByte(winner, 360);
  if (w1 < l1) BumpTeamByte(winner, 361);
  if (lh < wh) BumpTeamByte(winner, 362);
  if (wh < lh) BumpTeamByte(winner, 363);
  if (RosterData_GetTeamCurrentStat(winner, 0) >= RosterData_GetTeamCurrentStat(winner, 1)) BumpTeamByte(loser, 364);
  if (w1 < l1) BumpTeamByte(loser, 368);
  if (l1 < w1) BumpTeamByte(loser, 369);
  if (wh < lh) BumpTeamByte(loser, 370);
  if (lh < wh) BumpTeamByte(loser, 371);
}

}  // namespace sim_records_local

namespace SRL = sim_records_local;

void GameMode_SetSimServices(const GAMEMODE_SIM_SERVICES* services) {
  SRL::services = services ? *services : GAMEMODE_SIM_SERVICES{};
}
const GAMEMODE_SIM_SERVICES& GameMode_GetSimServices() { return SRL::services; }

int32_t GameMode_SimulateScheduledGame(SCHEDULE_GAME* game) {
  if (!game || !SRL::services.simulate_game) return 0;
  return SRL::services.simulate_game(game) ? 1 : 0;
}

// ------------------------------------------------------------ line values

float GameMode_GetSimLineStat(const SIM_PLAYER_LINE* line, int32_t stat_id) {
  if (!line) return 0.0f;
  const SRL::TOTALS t = SRL::LineTotals(line);
  switch (stat_id) {
    case 55: return static_cast<float>(t.ftm + 2 * (t.fgm - t.tpm) + 3 * t.tpm);
    case 3: return static_cast<float>(t.fgm);
    case 4: return static_cast<float>(t.fga);
    case 7: return static_cast<float>(t.tpm);
    case 8: return static_cast<float>(t.tpa);
    case 1: return static_cast<float>(t.ftm);
    case 2: return static_cast<float>(t.fta);
    case 13: return static_cast<float>(t.orb);
    case 14: return static_cast<float>(t.drb);
    case 108: return static_cast<float>(t.orb + t.drb);
    case 15: return static_cast<float>(t.stl);
    case 16: return static_cast<float>(t.blk);
    case 17: return static_cast<float>(t.pf);
    case 18: return static_cast<float>(t.ast);
    case 19: return static_cast<float>(t.tov);
    case 72: return line->minutes;
    default: return 0.0f;
  }
}

float GameMode_GetSimTeamStat(const SIM_TEAM_BLOCK* block, int32_t stat_id) {
  if (!block) return 0.0f;
  float sum = 0.0f;
  const int32_t n = block->player_count < SIM_TEAM_PLAYERS ? block->player_count : SIM_TEAM_PLAYERS;
  for (int32_t i = 0; i < n; ++i) sum += GameMode_GetSimLineStat(&block->lines[i], stat_id);
  return sum;
}

// ------------------------------------------------------------ team blocks

int32_t GameMode_HeightToRating(float height_cm) {
  return SRL::RoundHalfAway(SRL::Clamp((height_cm - 106.68f) * 0.008202099f, 0.0f, 1.0f) * 99.0f);
}

void GameMode_AddSimPlayer(SIM_STATE* sim, SIM_TEAM_BLOCK* block, PLAYERDATA* player, int32_t home) {
  if (!sim || !block || !player || block->player_count < 0 || block->player_count >= SIM_TEAM_PLAYERS) return;
  const int32_t index = block->player_count++;
  SIM_PLAYER_LINE* line = &block->lines[index];
  *line = {};
  line->player = player;
  line->copy = *player;
  RosterRecord_ApplyTeamModifiers(&line->copy);
  const PLAYERDATA* p = &line->copy;
  const TEAMDATA* team = block->team;

  int32_t c = home ? 1 : -1;
  if (RosterData_GetGameKind(sim->game) == 3) c *= 3;
  auto adjusted = [&](int32_t rating) {
    const uint32_t r = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
    return SRL::Rating(p, rating) + static_cast<int32_t>(r % 3u) - 1 + c;
  };

  uint8_t* in = line->inputs;  // in[k - 1] is input k
  in[0] = SRL::Byte(RosterRecord_GetCompositeRating(p));
  static constexpr int32_t kPlain2to7[6] = {14, 31, 18, 20, 25, 26};
  for (int32_t k = 0; k < 6; ++k) in[1 + k] = SRL::Byte(SRL::Rating(p, kPlain2to7[k]));
  int32_t r22 = SRL::Rating(p, 22);
  if (SRL::IsFranchiseOrCareer() && GameMode_GetFranchiseOption7()) {
    const int32_t fatigue = static_cast<int32_t>(p->appearance[7] >> 17 & 0x7Fu);
    const int32_t v = r22 - SRL::RoundHalfAway(0.5f * static_cast<float>(fatigue));
    r22 = v < 50 ? 50 : (v > 99 ? 99 : v);
  }
  in[7] = SRL::Byte(r22);
  in[8] = SRL::Byte(SRL::Rating(p, 27));
  const int32_t r28 = SRL::Rating(p, 28);
  const int32_t h10 = SRL::CoachGrade(team, 0, 132, 0), a10 = SRL::CoachGrade(team, 1, 132, 0);
  in[9] = SRL::Byte(r28 + SRL::RoundHalfAway(static_cast<float>(a10 + 2 * h10) * static_cast<float>(99 - r28) *
                                              0.02f * 0.5f));
  const int32_t r29 = SRL::Rating(p, 29);
  in[10] = SRL::Byte(r29 + RosterRecord_GetCoachBonusA(team, r29));
  in[11] = SRL::Byte((SRL::Rating(p, 40) + SRL::Rating(p, 41)) / 2);
  in[12] = SRL::Byte(SRL::Rating(p, 17));
  in[13] = SRL::Byte(SRL::Rating(p, 116));
  in[14] = SRL::Byte((SRL::Rating(p, 15) + SRL::Rating(p, 16)) / 2);
  in[15] = SRL::Byte(SRL::Rating(p, 11));
  const float height = static_cast<float>(GameMode_HeightToRating(p->height_cm));
  const float weight = static_cast<float>(SRL::RoundHalfAway(
      SRL::Clamp(static_cast<float>(static_cast<int32_t>(p->weight_lb)) / 300.0f, 0.0f, 1.0f) * 99.0f));
  in[16] = SRL::Byte(static_cast<int32_t>(0.2f * static_cast<float>(SRL::Rating(p, 18)) + 0.2f * weight +
                                          0.4f * height + 0.2f * static_cast<float>(SRL::Rating(p, 7))));
  in[17] = SRL::Byte(SRL::Rating(p, 32));
  in[18] = SRL::Byte(SRL::Rating(p, 8));
  for (int32_t k = 0; k < 4; ++k) in[19 + k] = SRL::Byte(adjusted(k));
  in[23] = SRL::Byte(SRL::Rating(p, 4));
  static constexpr int32_t kAdjusted25to28[4] = {7, 6, 9, 10};
  for (int32_t k = 0; k < 4; ++k) in[24 + k] = SRL::Byte(adjusted(kAdjusted25to28[k]));
  static constexpr int32_t kIndex29to36[8] = {111, 88, 58, 59, 60, 61, 62, 57};
  for (int32_t k = 0; k < 8; ++k) in[28 + k] = SRL::Byte(SRL::Rating(p, kIndex29to36[k]));

  for (int32_t pos = 0; pos < 5; ++pos) line->position_fractions[pos] = RosterRecord_GetOverallAtPosition(p, pos);
  for (int32_t k = 0; k < 5; ++k) line->rating_floats[k] = static_cast<float>(in[19 + k]);
  line->minutes_target = static_cast<float>(RosterRecord_ReadField(p, PLAYERDATA_MINUTES)) * sim->quarter_minutes / 12.0f;
  line->condition = 1.0f;
  line->injury_type = SRL::InjuryOf(p);
  line->injury_days = p->injury_days;
  block->order[index] = index;
  if (index < SIM_STARTERS) line->started = 1;
}

void GameMode_BuildSimTeam(SIM_STATE* sim, SIM_TEAM_BLOCK* block) {
  if (!sim || !block) return;
  TEAMDATA* team = block->team;
  const int32_t period = block->current_period;
  const float left = block->minutes_left;
  const int32_t fouls = block->team_fouls;
  *block = {};
  block->team = team;
  block->current_period = period;
  block->minutes_left = left;
  block->team_fouls = fouls;
  block->flags[0] = block->flags[1] = 1;
  if (!team) return;
  const int32_t home = block == &sim->teams[0] ? 1 : 0;
  const int32_t count = RosterRecord_GetActiveRosterCount(team);
  for (int32_t i = 0; i < count && i < TEAMDATA_LIST_CAPACITY; ++i) {
    PLAYERDATA* p = team->players[i].get();
    if (!p || !GameMode_IsPlayerAvailable(p)) continue;
    GameMode_AddSimPlayer(sim, block, p, home);
    ++block->available_count;
    if (SRL::InjuryOf(p) == 0) ++block->healthy_count;
  }
  for (int32_t i = 0; i < count && i < TEAMDATA_LIST_CAPACITY; ++i) {
    PLAYERDATA* p = team->players[i].get();
    if (p && !GameMode_IsPlayerAvailable(p)) GameMode_AddSimPlayer(sim, block, p, home);
  }
  block->lineup_values[0] = RosterRecord_GetTeamValueAPositive(team);
  block->lineup_values[1] = RosterRecord_GetTeamValueANegative(team);
  block->lineup_values[2] = RosterRecord_GetTeamValueBPositive(team);
  block->lineup_values[3] = RosterRecord_GetTeamValueBNegative(team);
  const int32_t pace = SRL::services.get_team_pace_rating ? SRL::services.get_team_pace_rating(team) : 0;
  block->pace = SRL::Clamp(0.75f - 0.25f * 0.01f * static_cast<float>(pace), 0.5f, 0.75f);
}

SIM_TEAM_BLOCK* GameMode_GetSimUserTeamBlock(SIM_STATE* sim) {
  if (!sim) return nullptr;
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode == 1 || mode == 2) {
    if (!GameMode_IsUserTeam(sim->teams[0].team) && GameMode_IsUserTeam(sim->teams[1].team)) return &sim->teams[1];
  }
  return &sim->teams[0];
}

float GameMode_GetSimPlayerMinutesTarget(SIM_STATE* sim, int32_t position, float a, float b, int32_t forced,
                                         float scale) {
  if (!sim || !(scale > 0.0f)) return 0.0f;
  if (position == 2 && sim->special_state) return 0.4f / scale;
  const float low = SRL::Clamp(0.15f * a + 0.05f, 0.05f, 0.2f);
  float factor = 0.4f;
  float spread = 3.0f;
  // One chance draw whether or not the target is forced.
  const int32_t chance = Util_RandomChance(low);
  if (!chance && !forced) {
    factor = SRL::Clamp(0.9f - 0.15f * b, 0.75f, 0.9f);
    spread = 6.0f;
  }
  const float constant = SRL::services.get_position_minutes ? SRL::services.get_position_minutes(position) : 0.0f;
  const float base = constant * factor;
  int32_t lo = SRL::RoundHalfAway(base - spread), hi = SRL::RoundHalfAway(base + spread);
  if (lo < 1) lo = 1;
  if (hi > 24) hi = 24;
  const float result = static_cast<float>(Util_RandomIntInRange(lo, hi)) / 60.0f / scale;
  if (sim->current_minutes < result) return sim->current_minutes;
  const float stepped = sim->current_minutes - 0.008f;
  return stepped < result ? result : stepped;
}

// ------------------------------------------------------------ a match in progress

int32_t GameMode_SetUpLiveSimulation(SCHEDULE_GAME* game, SIM_STATE* sim) {
  if (!game || !sim) return 0;
  sim->running = 0;
  sim->game = game;
  sim->teams[0].team = GameMode_GetHomeTeam();
  sim->teams[1].team = GameMode_GetAwayTeam();
  sim->live = 1;
  sim->second_flag = 1;
  for (int32_t& c : sim->counters) c = 0;
  sim->periods = 4;
  const int32_t period = GameMode_MatchGetCurrentPeriod();
  const float length = GameMode_MatchGetPeriodLength();
  // The clock of the current period: regulation time left less the full
  // periods still to come.
  const int32_t later = period < 4 ? 4 - period : 0;
  float seconds = GameMode_MatchGetRegulationTimeLeft() - static_cast<float>(later) * length;
  if (seconds < 0.0f) seconds = 0.0f;
  sim->minutes_left = seconds / 60.0f;
  sim->period_index = period > 0 ? period - 1 : 0;
  sim->overtime_count = period > 4 ? period - 4 : 0;
  sim->quarter_minutes = length / 60.0f;
  for (int32_t side = 0; side < 2; ++side) {
    SIM_TEAM_BLOCK* block = &sim->teams[side];
    block->current_period = sim->period_index;
    block->minutes_left = sim->minutes_left;
    const int32_t q = sim->period_index < GAMEMODE_BOX_OVERTIME ? sim->period_index : GAMEMODE_BOX_OVERTIME;
    block->team_fouls = GameMode_MatchGetTeamBoxValue(side, q, GAMEMODE_TEAM_FOULS);
    GameMode_BuildSimTeam(sim, block);
  }
  if (SRL::services.set_up_possessions) SRL::services.set_up_possessions(sim);
  sim->possession = SRL::services.get_offence_side && SRL::services.get_offence_side() != 0 ? 1 : 0;
  GameMode_CopyLiveBoxLinesToSim(sim);
  sim->running = 1;
  return 1;
}

namespace sim_records_local {

SIM_PLAYER_LINE* FindLine(SIM_TEAM_BLOCK* block, const PLAYERDATA* match_player) {
  for (int32_t i = 0; i < block->player_count && i < SIM_TEAM_PLAYERS; ++i) {
    SIM_PLAYER_LINE* line = &block->lines[i];
    if (line->player && line->player->unique_id == match_player->unique_id) return line;
  }
  return nullptr;
}

// The period counters of a box block and a period record, in one order.
constexpr int32_t kBoxCounters[13] = {
    GAMEMODE_BOX_FREE_THROWS_MADE,     GAMEMODE_BOX_FREE_THROWS_ATTEMPTED, GAMEMODE_BOX_TWOS_MADE,
    GAMEMODE_BOX_TWOS_ATTEMPTED,       GAMEMODE_BOX_THREES_MADE,           GAMEMODE_BOX_THREES_ATTEMPTED,
    GAMEMODE_BOX_OFFENSIVE_REBOUNDS,   GAMEMODE_BOX_DEFENSIVE_REBOUNDS,    GAMEMODE_BOX_STEALS,
    GAMEMODE_BOX_BLOCKS_MADE,          GAMEMODE_BOX_PERSONAL_FOULS,        GAMEMODE_BOX_ASSISTS,
    GAMEMODE_BOX_TURNOVERS};
uint16_t* PeriodField(SIM_PERIOD_STATS* p, int32_t k) {
  uint16_t* fields[13] = {&p->free_throws_made, &p->free_throws_attempted, &p->twos_made, &p->twos_attempted,
                          &p->threes_made,      &p->threes_attempted,      &p->offensive_rebounds,
                          &p->defensive_rebounds, &p->steals, &p->blocks, &p->fouls, &p->assists, &p->turnovers};
  return fields[k];
}

int32_t LastBlock(const SIM_STATE* sim) {
  const int32_t last = sim->period_index + sim->overtime_count;
  return last < GAMEMODE_BOX_OVERTIME ? last : GAMEMODE_BOX_OVERTIME;
}

}  // namespace sim_records_local

void GameMode_CopyLiveBoxLinesToSim(SIM_STATE* sim) {
  if (!sim) return;
  const int32_t last = SRL::LastBlock(sim);
  for (int32_t side = 0; side < 2; ++side) {
    SIM_TEAM_BLOCK* block = &sim->teams[side];
    int32_t on_court[SIM_TEAM_PLAYERS], off_court[SIM_TEAM_PLAYERS];
    int32_t n_on = 0, n_off = 0;
    bool placed[SIM_TEAM_PLAYERS] = {};
    const int32_t count = GameMode_MatchGetPlayerCount(side);
    for (int32_t slot = 0; slot < count; ++slot) {
      PLAYERDATA* mp = GameMode_MatchGetGamePlayer(side, slot);
      if (!mp) continue;
      SIM_PLAYER_LINE* line = SRL::FindLine(block, mp);
      if (!line) continue;
      for (int32_t q = 0; q <= last; ++q) {
        line->periods[q] = {};
        for (int32_t k = 0; k < 13; ++k) {
          const int32_t v = GameMode_MatchGetBoxCounter(mp, q, SRL::kBoxCounters[k]);
          *SRL::PeriodField(&line->periods[q], k) = static_cast<uint16_t>(v < 0 ? 0 : (v > 0xFFFF ? 0xFFFF : v));
        }
      }
      const float minutes = GameMode_MatchGetBoxSeconds(mp, GAMEMODE_BOX_TOTAL) / 60.0f;
      line->minutes = minutes;
      line->minutes2 = minutes;
      line->injury_type = static_cast<int32_t>(mp->word52 & 0xFFu);
      line->injury_days = mp->injury_days;
      const int32_t fouls = GameMode_MatchGetBoxCounter(mp, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_PERSONAL_FOULS);
      line->fouled_out = fouls >= 6 ? 1 : 0;
      line->minutes_target = fouls < 6 ? sim->quarter_minutes / 12.0f *
                                             static_cast<float>(RosterRecord_ReadField(mp, PLAYERDATA_MINUTES))
                                       : -1.0f;
      const int32_t index = static_cast<int32_t>(line - block->lines);
      placed[index] = true;
      if (SRL::services.is_on_court && SRL::services.is_on_court(mp)) on_court[n_on++] = index;
      else off_court[n_off++] = index;
    }
    // The players on the court lead the starting list; those without a
    // match record keep their roster order after them.
    int32_t n = 0;
    for (int32_t i = 0; i < n_on; ++i) block->order[n++] = on_court[i];
    for (int32_t i = 0; i < n_off; ++i) block->order[n++] = off_court[i];
    for (int32_t i = 0; i < block->player_count && i < SIM_TEAM_PLAYERS; ++i)
      if (!placed[i]) block->order[n++] = i;
  }
}

void GameMode_ApplySimToLiveMatch(SIM_STATE* sim) {
  if (!sim) return;
  const int32_t last = SRL::LastBlock(sim);
  for (int32_t side = 0; side < 2; ++side) {
    SIM_TEAM_BLOCK* block = &sim->teams[side];
    GameMode_MatchClearTeamBoxLine(side);
    if (SRL::services.set_team_state)
      SRL::services.set_team_state(side, block->current_period, block->minutes_left, block->team_fouls);
    const int32_t count = GameMode_MatchGetPlayerCount(side);
    for (int32_t slot = 0; slot < count; ++slot) {
      PLAYERDATA* mp = GameMode_MatchGetGamePlayer(side, slot);
      if (!mp) continue;
      SIM_PLAYER_LINE* line = SRL::FindLine(block, mp);
      if (!line) continue;
      GameMode_MatchClearBoxLine(mp);
      for (int32_t q = 0; q <= last; ++q) {
        for (int32_t k = 0; k < 13; ++k)
          GameMode_MatchAddBoxCounter(mp, q, SRL::kBoxCounters[k], *SRL::PeriodField(&line->periods[q], k));
        GameMode_MatchAddBoxPoints(mp, q, SRL::PeriodPoints(line->periods[q]));
      }
      GameMode_MatchSetBoxSeconds(mp, line->minutes * 60.0f);
      if (SRL::services.set_player_energy) {
        float e = SRL::Clamp(line->condition, 0.0f, 1.0f);
        if (e > 0.9f) e = 0.9f;
        SRL::services.set_player_energy(mp, e);
      }
      if (RosterRecord_IsWritable(mp) == 1) {
        int32_t type = line->injury_type;
        if (SRL::IsFranchiseOrCareer()) {
          if (type != 0 && line->injury_days > 0) {
            const GAMEMODE_INJURY_SERVICES& injury = GameMode_GetInjuryServices();
            PLAYERDATA* row = GameMode_MatchGetRosterRow(mp);
            if (injury.cancel_player_deals && row) injury.cancel_player_deals(row);
          } else {
            type = 0;
          }
        }
        mp->word52 = (mp->word52 & ~0xFFu) | static_cast<uint32_t>(type & 0xFF);
        mp->injury_days = line->injury_days;
        RosterRecord_MarkPlayerModified(mp);
      }
    }
  }
  if (SRL::services.recompute_scores) SRL::services.recompute_scores();
  if (SRL::services.set_current_period) SRL::services.set_current_period(sim->periods + sim->overtime_count + 1);
}

void GameMode_FinishLiveSimulation(SIM_STATE* sim) {
  if (!sim) return;
  GameMode_ApplySimToLiveMatch(sim);
  if (SRL::services.set_clocks) SRL::services.set_clocks(sim->minutes_left * 60.0f, 24.0f);
  if (SRL::services.step_match) SRL::services.step_match();
  sim->running = 0;
  if (SRL::services.clear_restart_flag) SRL::services.clear_restart_flag();
}

// ------------------------------------------------------------ scheduled games

void GameMode_StoreSimBoxScore(SIM_STATE* sim) {
  if (!sim || !sim->game) return;
  SCHEDULE_GAME* game = sim->game;
  RosterData_SetGameStatus(game, 2);
  const int32_t home = sim->teams[0].player_count, away = sim->teams[1].player_count;
  if (RosterData_GetLineCount(&game->lines, 0) != home || RosterData_GetLineCount(&game->lines, 1) != away) {
    RosterData_ClearLineBlock(&game->lines);
    RosterData_AllocGameLines(&game->lines, home, away);
  }
  static constexpr int32_t kStats[] = {4, 3, 8, 7, 2, 1, 13, 14, 15, 16, 18, 19, 17};
  for (int32_t side = 0; side < 2; ++side) {
    const SIM_TEAM_BLOCK& block = sim->teams[side];
    int32_t points[SIM_PERIOD_RECORDS] = {};
    for (int32_t i = 0; i < block.player_count && i < SIM_TEAM_PLAYERS; ++i) {
      const SIM_PLAYER_LINE* line = &block.lines[i];
      for (int32_t q = 0; q < SIM_PERIOD_RECORDS; ++q) points[q] += SRL::PeriodPoints(line->periods[q]);
      BOX_LINE* box = RosterData_GetGameLine(&game->lines, side, i);
      if (!box) continue;
      RosterData_SetBoxLinePlayer(box, line->player);
      RosterData_SetBoxLineStat(box, 71, static_cast<float>(line->started ? 1 : 0));
      for (int32_t stat : kStats) RosterData_SetBoxLineStat(box, stat, GameMode_GetSimLineStat(line, stat));
      RosterData_SetBoxLineStat(box, 97, static_cast<float>(line->plus_minus));
      // A player who got on the floor at all is stored with at least a minute.
      const float m = line->minutes;
      RosterData_SetBoxLineStat(box, 174, m > 0.0f && m < 1.0f ? 1.0f : static_cast<float>(SRL::RoundHalfAway(m)));
    }
    for (int32_t q = 0; q < SIM_PERIOD_RECORDS; ++q) RosterData_SetGamePeriodScore(game, side, q, points[q]);
  }
  RosterData_SetGameOvertimes(game, sim->overtime_count);
}

void GameMode_RecordSimTeam(SIM_STATE* sim, SIM_TEAM_BLOCK* block, void* process) {
  if (!sim || !block || (block != &sim->teams[0] && block != &sim->teams[1])) return;
  TEAMDATA* team = block->team;
  const SIM_TEAM_BLOCK* other = block == &sim->teams[0] ? &sim->teams[1] : &sim->teams[0];
  const int32_t mode = GameMode_GetLeagueMode();
  const int32_t phase = GameMode_GetSeasonPhase();
  const int32_t division = SRL::Division(team);
  const int32_t league_team = SRL::IsLeagueTeam(team);
  const uint32_t date = RosterData_GetGameDate(sim->game);
  const float game_minutes = sim->quarter_minutes * 4.0f;

  if (mode == 1 && team && GameMode_IsUserTeam(team) && SRL::services.count_team_game)
    SRL::services.count_team_game(team, 0);

  const GAMEMODE_INJURY_SERVICES& injury = GameMode_GetInjuryServices();
  for (int32_t i = 0; i < block->player_count && i < SIM_TEAM_PLAYERS; ++i) {
    SIM_PLAYER_LINE* line = &block->lines[i];
    PLAYERDATA* player = line->player;
    if (!player) continue;

    // Injuries: the days are written back even without a new injury, so
    // that healing goes on.
    const int32_t before = static_cast<int32_t>(player->word52 & 0xFFu);
    const int32_t fresh = line->injury_type != 0 && line->injury_days > 0 && line->injury_type != before ? 1 : 0;
    GameMode_SetPlayerInjury(player, line->injury_type, line->injury_days, fresh);
    if (fresh && team) {
      if (GameMode_IsCareerPlayer(player)) GameMode_SetCareerInjuredInMatch(1);
      if (!GameMode_IsPlayerAvailable(player)) RosterRecord_ClearMinutesAllotment(player);
      int32_t refill = 1;
      if (GameMode_GetOnlineFranchise()) {
        if ((team->word752 >> 31) && SRL::services.report_online_injury) SRL::services.report_online_injury(player, team);
        if (injury.sign_replacement_player) injury.sign_replacement_player(team);
      } else if (GameMode_IsUserTeam(team)) {
        GameMode_ShowInjuryDialog(player, team, process, 0);
        refill = 0;
      } else {
        GameMode_NoticeInjuredPlayer(player, team, reinterpret_cast<TEAMDATA*>(player->reference276.get()), process);
        if (injury.sign_replacement_player) injury.sign_replacement_player(team);
      }
      if (refill) {
        GameMode_FillDepthChart(team, 0, 0);
        if (SRL::services.refresh_rotation) SRL::services.refresh_rotation(team);
      }
    }

    SRL::SetPart(GameMode_IsPlayoffs() || phase == 12 || division == 11 ? 1 : 0, division == 6 || division == 7);
    if (SRL::services.add_player_fatigue && game_minutes > 0.0f)
      SRL::services.add_player_fatigue(player, line->minutes / game_minutes);

    const int32_t guard = league_team || division == 6 || division == 7 || division == 11;
    if (guard) {
      const float m = line->minutes > 0.0f ? line->minutes : 0.0f;
      if (line->minutes > 0.0f) RosterData_AddPlayerSeasonStat(player, team, 0, 1);
      RosterData_AddPlayerSeasonStat(player, team, 1, line->started ? 1 : 0);
      const int32_t whole = static_cast<int32_t>(m);
      int32_t second = SRL::RoundHalfAway(line->minutes2);
      if (second < 0) second = 0;
      if (second > whole) second = whole;
      RosterData_AddPlayerSeasonStat(player, team, 2, second);
      RosterData_AddPlayerSeasonStat(player, team, 3, whole - second);
      static constexpr int32_t kFields[15][2] = {{4, 3},   {5, 4},   {6, 7},   {7, 8},   {8, 1},
                                                 {9, 2},   {10, 13}, {11, 14}, {12, 15}, {13, 16},
                                                 {14, 17}, {15, 18}, {16, 19}, {17, 55}, {18, -1}};
      for (const auto& f : kFields) {
        const int32_t v = f[1] < 0 ? line->plus_minus : static_cast<int32_t>(GameMode_GetSimLineStat(line, f[1]));
        RosterData_AddPlayerSeasonStat(player, team, f[0], v);
      }
    }

    if (SRL::IsFranchiseOrCareer() && league_team && phase != 12) {
      const float values[RECORDBOOK_GAME_ENTRIES] = {
          GameMode_GetSimLineStat(line, 55), GameMode_GetSimLineStat(line, 3),  GameMode_GetSimLineStat(line, 7),
          GameMode_GetSimLineStat(line, 1),  GameMode_GetSimLineStat(line, 108), GameMode_GetSimLineStat(line, 18),
          GameMode_GetSimLineStat(line, 16), GameMode_GetSimLineStat(line, 15), GameMode_GetSimLineStat(line, 72),
          GameMode_GetSimLineStat(line, 19)};
      RosterData_OfferGameRecords(player, team, phase == 14 ? 1 : 0, values, date);
      if (phase != 14) {
        const int32_t finished = RosterData_GetNextGameOfTeamAfterDate(team, date) ? 0 : 1;
        RosterData_OfferSeasonRecords(player, team, finished, date);
        RosterData_OfferCareerRecords(player, team, 0, date);
      }
    }
    if (SRL::IsFranchiseOrCareer() && league_team && phase == 13) {
      int32_t v[GAMEMODE_GAME_VALUE_COUNT];
      v[GAMEMODE_GAME_POINTS] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 55));
      v[GAMEMODE_GAME_FG_MADE] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 3));
      v[GAMEMODE_GAME_FG_ATTEMPTED] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 4));
      v[GAMEMODE_GAME_STEALS] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 15));
      v[GAMEMODE_GAME_BLOCKS] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 16));
      v[GAMEMODE_GAME_THREES_ATTEMPTED] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 8));
      v[GAMEMODE_GAME_THREES_MADE] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 7));
      v[GAMEMODE_GAME_FT_ATTEMPTED] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 2));
      v[GAMEMODE_GAME_FT_MADE] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 1));
      v[GAMEMODE_GAME_OFFENSIVE_REBOUNDS] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 13));
      v[GAMEMODE_GAME_DEFENSIVE_REBOUNDS] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 14));
      v[GAMEMODE_GAME_REBOUNDS] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 108));
      v[GAMEMODE_GAME_ASSISTS] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 18));
      v[GAMEMODE_GAME_MINUTES] = static_cast<int32_t>(GameMode_GetSimLineStat(line, 72));
      GameMode_RecordPlayerHighs(player, v);
    }
    SRL::SetPart(0, 0);
  }

  if (!team || division == 9 || division == 10) return;

  // Team season statistics and the situational counters from the
  // simulator's totals.
  auto own = [&](int32_t id) { return static_cast<int32_t>(GameMode_GetSimTeamStat(block, id)); };
  auto opp = [&](int32_t id) { return static_cast<int32_t>(GameMode_GetSimTeamStat(other, id)); };
  const int32_t own_points = own(55), opp_points = opp(55);
  RosterData_AddTeamCurrentStat(team, 2, own_points);
  RosterData_AddTeamCurrentStat(team, 3, opp_points);
  static constexpr int32_t kKinds[][2] = {{5, 3},   {6, 4},   {7, 7},   {8, 8},   {9, 1},   {10, 2},
                                          {11, 13}, {12, 14}, {13, 15}, {14, 19}, {16, 16}, {17, 18}, {18, 17}};
  for (const auto& k : kKinds) RosterData_AddTeamCurrentStat(team, k[0], own(k[1]));
  RosterData_AddTeamCurrentStat(team, 15, opp(19));
  RosterData_AddTeamCurrentStat(team, 19, static_cast<int32_t>(game_minutes));

  const int32_t won = own_points > opp_points ? 1 : 0;
  const int32_t own_fga = own(4), opp_fga = opp(4);
  if (own_fga > 0 && opp_fga > 0 &&
      static_cast<float>(own(3)) / static_cast<float>(own_fga) > static_cast<float>(opp(3)) / static_cast<float>(opp_fga))
    SRL::BumpTeamByte(team, won ? 357 : 365);
  if (own(108) > opp(108)) SRL::BumpTeamByte(team, won ? 358 : 366);
  if (own(19) < opp(19)) SRL::BumpTeamByte(team, won ? 359 : 367);
}

void GameMode_FinishSimulatedGame(SCHEDULE_GAME* game, int32_t home_points, int32_t away_points, int32_t overtime) {
  if (!game) return;
  const int32_t points[2] = {home_points, away_points};
  for (int32_t side = 0; side < 2; ++side) {
    if (RosterData_GetGameScore(game, side) == points[side]) continue;
    for (int32_t q = 0; q < SIM_PERIOD_RECORDS; ++q) RosterData_SetGamePeriodScore(game, side, q, 0);
    RosterData_SetGamePeriodScore(game, side, 3, points[side]);
  }
  if (overtime > 0) RosterData_SetGameOvertimes(game, overtime);
  RosterData_SetGameStatus(game, 2);
  RosterData_AdvanceFirstUnplayed(RosterData_GetSchedule());

  TEAMDATA* home = RosterData_GetGameTeam(game, 0);
  TEAMDATA* away = RosterData_GetGameTeam(game, 1);
  TEAMDATA* winner = RosterData_GetGameWinner(game);
  TEAMDATA* loser = RosterData_GetGameLoser(game);
  const int32_t mode = GameMode_GetLeagueMode();
  if (winner && loser) {
    RosterData_AddTeamCurrentStat(winner, 0, 1);
    RosterData_AddTeamCurrentStat(loser, 1, 1);
    if (SRL::services.arena_team_step) SRL::services.arena_team_step(winner, loser);
    GameMode_RecordTeamResult(winner, loser, winner == home ? 1 : 0);
  }
  RosterData_AdvanceFirstUnplayed(RosterData_GetSchedule());

  if (mode == 1 && winner && GameMode_IsUserTeam(winner) && SRL::IsStreakNews(game, winner) &&
      SRL::services.streak_news)
    SRL::services.streak_news(winner);

  if (RosterData_GetGameKind(game) == 3) GameMode_OnBracketGameFinished(game);
  if (SRL::IsFranchiseOrCareer()) GameMode_PostGameResultNews(game);
  if (SRL::services.count_post_game) SRL::services.count_post_game();

  if (winner && loser) SRL::RecordPeriodSituations(game, winner, loser);

  void* online = GameMode_GetOnlineFranchise();
  if (mode == 1 && GameMode_GetSeasonPhase() != 12 && online && SRL::services.online_team_step) {
    // The engine's online step runs for a side only when both sides are franchise teams.
    if (home && away && GameMode_IsUserTeamEx(home) && GameMode_IsUserTeamEx(away)) {
      SRL::services.online_team_step(home);
      SRL::services.online_team_step(away);
    }
  }
  if (winner && loser && GameMode_IsGroupPairScheduledGame(game)) {
    if (SRL::services.special_game_step) SRL::services.special_game_step(winner, loser);
    if (mode == 3 && SRL::services.is_career_special && SRL::services.is_career_special() && SRL::services.career_event)
      SRL::services.career_event(22);
  }
  if (mode == 1 && SRL::services.franchise_post_game) SRL::services.franchise_post_game(home, away);
  const void* match = SRL::services.get_active_match ? SRL::services.get_active_match() : nullptr;
  const int32_t suspended = SRL::services.is_suspended ? SRL::services.is_suspended() : 0;
  if (!match && mode != 3 && !online && !suspended && SRL::services.refresh_franchise_screens)
    SRL::services.refresh_franchise_screens();
  if (mode == 3) GameMode_UpdateCareerAfterGame(game);
  if (online) {
    if (home) GameMode_RunTeamDailyStep(home, RosterData_GetGameDate(game), nullptr);
    if (away) GameMode_RunTeamDailyStep(away, RosterData_GetGameDate(game), nullptr);
  }
}
