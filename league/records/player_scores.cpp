#include "league/records/player_scores.h"

#include <cstring>

#include "engine/math/random.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/game_mode_lines.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/record_utils.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "league/season/stats_link.h"

namespace player_scores_local {

// Career stat kind -> weight of the standing score; the rest weigh 0.
constexpr float kStandingWeights[PLAYERSTAT_KIND_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.001f, 0.001f, 0, 0, 0, 0.001f, 0, 0.002f, 0, 0, 2, 1, 1, 0, 5, 3, 1, 1, 1,
    1, 0.5f, 3, 3, 0, 0};
static_assert(sizeof(kStandingWeights) / sizeof(kStandingWeights[0]) == PLAYERSTAT_KIND_COUNT);

// Attribute 0 spans low..high by role (PLAYERDATA +188 bits 0-4).
constexpr int32_t kRoleCount = 31;
constexpr int32_t kAttributeLow[kRoleCount] = {30, 45, 35, 40, 45, 55, 40, 35, 45, 40, 40, 45, 45, 20, 35, 40,
                                               40, 50, 35, 35, 25, 50, 30, 10, 45, 10, 20, 20, 40, 10, 45};
constexpr int32_t kAttributeHigh[kRoleCount] = {65, 85, 45, 70, 65, 85, 85, 55, 70, 75, 65, 85, 85, 45, 70, 70,
                                                70, 80, 85, 50, 70, 85, 85, 40, 85, 45, 65, 80, 70, 45, 80};

uint64_t Draw() { return Util_GetRandomGenerator().Next(); }

// Nearest integer, halves away from zero.
int32_t Round(float x) { return static_cast<int32_t>(x < 0.0f ? x - 0.5f : x + 0.5f); }

float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

// (x - 50) x 75 / 30 in integers, into 0..75.
int32_t Scale(int32_t x) {
  const int32_t t = (x - 50) * 75 / 30;
  return t < 0 ? 0 : (t > 75 ? 75 : t);
}

// t x (0.8 + 0.4 u) with one draw, to the nearest integer.
int32_t Noise(float t) {
  const float u = Util_RandomBitsToFloat(static_cast<uint32_t>(Draw()));
  return Round(t * (0.8f + 0.4f * u));
}

int32_t R(const PLAYERDATA* p, int32_t index) { return RosterRecord_GetRating(p, index); }

float CurrentStat(const PLAYERDATA* p, int32_t kind) {
  return static_cast<float>(RosterData_GetPlayerCurrentSeasonStat(p, kind));
}

// q10 and q5 of the contract kinds, from the first amount.
int32_t Percent(int32_t amount, float percent) { return Round(static_cast<float>(amount) * percent * 0.01f); }

}  // namespace player_scores_local
namespace PSC = player_scores_local;

float RosterRecord_GetMinutesRatio(float minutes_per_game) {
  float base = 36.0f;
  if (GameMode_GetLeagueMode() == 3) base = GameMode_IsCareerFlagSet() ? 26.0f : 29.0f;
  float m = minutes_per_game < 1.0f ? 1.0f : minutes_per_game;
  if (m > base) m = base;
  return base / m;
}

float RosterRecord_GetStandingScore(const PLAYERDATA* player, int32_t use_rating33) {
  float s = 0.0f;
  if (use_rating33) {
    const float r = static_cast<float>((RosterRecord_GetRating(player, 33) - 70) * 50) * 0.03448276f;
    s = PSC::Clamp(r, 0.0f, 50.0f);
  }
  s += player->value120 * 5.0f;
  for (int32_t kind = 0; kind < PLAYERSTAT_KIND_COUNT; ++kind) {
    const float w = PSC::kStandingWeights[kind];
    if (w > 0.0f) s += w * static_cast<float>(RosterData_GetPlayerSeasonStat(player, kind));
  }
  return s;
}

void RosterRecord_UpdateStanding(PLAYERDATA* player) {
  const float v = PSC::Clamp(RosterRecord_GetStandingScore(player, 1) * 0.006666667f, 0.0f, 1.0f);
  int32_t bits;
  std::memcpy(&bits, &v, 4);
  RosterRecord_StorePlayerField(player, RECORD_FIELD{124, 0, 32, 0}, bits);
}

float RosterRecord_GetSeasonValue(PLAYERDATA* player, int32_t season, float limit_factor, int32_t part) {
  if (limit_factor == -1.0f) limit_factor = 0.8f;
  const TEAMDATA* team = player->team.get();
  if (!team) return 0.0f;
  const float ratio = RosterRecord_GetMinutesRatio(season != 0 ? RosterRecord_GetSeasonStatPerGame(team)
                                                               : GameMode_GetTeamCurrentStatPerGame(team));
  const int32_t played = RosterData_GetTeamSeasonStatAt(team, 22, season, part);
  const int32_t saved = RosterData_GetSeasonStatPart();
  int32_t back = season;
  if (part == 1) {
    RosterData_SetSeasonStatPart(1);
    back = 0;
  } else {
    RosterData_SetSeasonStatPart(0);
  }
  auto S = [player, back](int32_t kind) { return RosterData_GetPlayerSeasonStatAt(player, kind, back); };
  const float v = RosterRecord_ComputeSeasonValue(S(17), S(10), S(11), S(15), S(12), S(13), S(0), played,
                                                  static_cast<float>(played) * limit_factor, ratio);
  RosterData_SetSeasonStatPart(saved);
  return v;
}

int32_t RosterRecord_GetSeasonContribution(const PLAYERDATA* player) {
  const TEAMDATA* team = player->team.get();
  if (!team) return 0;
  const float ratio = RosterRecord_GetMinutesRatio(GameMode_GetTeamCurrentStatPerGame(team));
  const float g = RosterData_StatsTeamValue(team, 70, 23);
  const int32_t p = RosterData_GetPlayerCurrentSeasonStat(player, 0);
  if (g * 0.8f > static_cast<float>(p) || p <= 0) return 0;
  const float r = g / static_cast<float>(p);
  const float sum = PSC::CurrentStat(player, 10) * r * 0.8f + PSC::CurrentStat(player, 11) * r * 0.8f +
                    PSC::CurrentStat(player, 12) * r * 3.0f + PSC::CurrentStat(player, 13) * r * 3.0f;
  return static_cast<int32_t>(sum * ratio);
}

int32_t RosterRecord_GetAverageGameValue(const PLAYERDATA* player, const TEAMDATA* team, uint32_t first_key,
                                         uint32_t last_date) {
  if (!RosterData_HasSchedule() || !team) return 0;
  const float ratio = RosterRecord_GetMinutesRatio(GameMode_GetTeamCurrentStatPerGame(team));
  float sum = 0.0f;
  int32_t counted = 0;
  for (const SCHEDULE_GAME* game = RosterData_GetNextGameOfTeamAfterDate(team, first_key); game;
       game = RosterData_GetNextGameOfTeam(game, team)) {
    if (RosterData_GetGameDate(game) > last_date || RosterData_IsGameKind3(game)) break;
    if (!RosterData_IsGamePlayed(game) || !RosterData_GameHasTally(game)) continue;
    const BOX_LINE* line = RosterData_FindPlayerLine(&game->lines, player);
    if (!line) continue;
    auto S = [line](int32_t id) { return static_cast<int32_t>(RosterData_GetBoxLineStat(line, id)); };
    sum += RosterRecord_ComputeSeasonValue(S(55), S(13), S(14), S(18), S(15), S(16), 1, 1, 1.0f, ratio);
    ++counted;
  }
  return counted == 0 ? 0 : static_cast<int32_t>(sum / static_cast<float>(counted));
}

int32_t RosterRecord_GetSeasonWorth(const PLAYERDATA* player) {
  const float ov = RosterRecord_GetOverallFraction(player);
  float s = 1.1f * PSC::CurrentStat(player, 17);
  s += 2.0f * PSC::CurrentStat(player, 15);
  s += 1.3f * PSC::CurrentStat(player, 10);
  s += 1.3f * PSC::CurrentStat(player, 11);
  s += 1.5f * PSC::CurrentStat(player, 13);
  s += 1.5f * PSC::CurrentStat(player, 12);
  const int32_t length = GameMode_GetSeasonLength();
  if (length <= 0) return 0;
  const float e = static_cast<float>(RosterRecord_GetPlayerValue116Bits14(player));
  const float w = (e * 0.05f + 3.0f) * (ov * ov * ov) * (82.0f / static_cast<float>(length) * s) * 300.0f;
  return static_cast<int32_t>(w);
}

void RosterRecord_SetRandomBirthDate(PLAYERDATA* player, int32_t age) {
  const int32_t mode = GameMode_GetLeagueMode();
  const LEAGUE_DATE reference =
      mode == 1 || mode == 3 ? GameMode_GetLeagueDate() : RosterData_MakeDate(2011, 0, 1, 0, 0);
  const int32_t year = RosterData_GetDateYear(reference) - age;
  // A 19-year-old is born before August of his draft year.
  const int32_t month = static_cast<int32_t>(PSC::Draw() % (age == 19 ? 7u : 12u));
  const int32_t days = RosterData_GetDaysInMonth(year, month);
  const int32_t day = static_cast<int32_t>(PSC::Draw() % static_cast<uint64_t>(days > 0 ? days : 1)) + 1;
  RosterRecord_SetPlayerBirthYear(player, year);
  RosterRecord_SetPlayerBirthMonth(player, month + 1);
  RosterRecord_SetPlayerBirthDay(player, day);
}

int32_t RosterRecord_ProjectContractAmount(int32_t amount, int32_t years, const PLAYERDATA* player, int32_t kind) {
  switch (kind) {
    case 0:
      return RosterRecord_GetContractSalary(player, years);
    case 1:
      return amount + years * PSC::Percent(amount, 10.0f);
    case 2:
      return amount + years * PSC::Percent(amount, 5.0f);
    case 4:
      return amount - years * PSC::Percent(amount, 5.0f);
    default:
      return amount;
  }
}

void RosterRecord_SetContractSalary(PLAYERDATA* player, int32_t year, int32_t amount) {
  if (year < 0 || year > 6) return;
  RosterRecord_SetPlayerContract(player, year, amount);
}

void RosterRecord_SetContractSeries(PLAYERDATA* player, int32_t kind, int32_t count, int32_t amount,
                                    int32_t first_year) {
  int32_t step = 0;
  if (kind == 1) step = PSC::Percent(amount, 10.0f);
  if (kind == 2) step = PSC::Percent(amount, 5.0f);
  if (kind == 4) step = -PSC::Percent(amount, 5.0f);
  for (int32_t y = first_year; y < first_year + count; ++y) {
    if (y <= 6) RosterRecord_SetContractSalary(player, y, amount);
    amount += step;
  }
}

void RosterRecord_UpdatePlayerKey(PLAYERDATA* player) {
  const int32_t id = player->unique_id;
  int32_t key = id < 32767 ? id + 32767 : id;
  if (key > 65535) key = 65535;
  RosterRecord_SetPlayerIdKey(player, key);
}

void RosterRecord_RegenerateAttributes(PLAYERDATA* player) {
  using PSC::Noise;
  using PSC::R;
  using PSC::Scale;
  auto put = [player](int32_t attribute, int32_t value) { RosterRecord_SetAttribute(player, attribute, value); };
  put(1, Noise(static_cast<float>(Scale(R(player, 0)))));
  put(2, Noise(static_cast<float>(Scale(R(player, 1)))));
  put(3, Noise(static_cast<float>(Scale(R(player, 2)))));
  put(4, Noise(static_cast<float>(Scale(R(player, 3)))));
  put(31, Noise(static_cast<float>(Scale(R(player, 7)))));
  const float levels = (static_cast<float>(R(player, 40) + R(player, 41)) * 0.5f - 50.0f) * 75.0f * 0.033333335f;
  put(38, Noise(PSC::Clamp(levels, 0.0f, 75.0f)));
  put(51, Noise(static_cast<float>(Scale((R(player, 1) + R(player, 25)) / 2))));
  put(52, Noise(static_cast<float>(Scale(R(player, 14)))));
  put(59, static_cast<int32_t>(PSC::Draw() % 98u));
  put(55, Noise(static_cast<float>(Scale(R(player, 19)))));
  put(58, Noise(static_cast<float>(Scale(R(player, 17)))));
  const int32_t c = PSC::Round(static_cast<float>(R(player, 21) + RosterRecord_GetCompositeRating(player)) * 0.5f);
  put(5, Noise(static_cast<float>(Scale(c))));

  const int32_t role = RosterRecord_GetPlayerRole(player);
  if (role >= PSC::kRoleCount) return;
  const float ov = RosterRecord_GetOverallFraction(player);
  const float lo = static_cast<float>(PSC::kAttributeLow[role]);
  const float hi = static_cast<float>(PSC::kAttributeHigh[role]);
  float y = lo + (hi - lo) * (ov - 0.5f) * 3.3333333f;
  y = PSC::Clamp(y, lo < hi ? lo : hi, lo < hi ? hi : lo);
  const float z = y + static_cast<float>(static_cast<int32_t>(PSC::Draw() % 7u)) - 3.0f;
  put(0, z < 10.0f ? 10 : PSC::Round(z));
}

void RosterRecord_ClearPlayer(PLAYERDATA* player) {
  const int32_t position = RosterRecord_GetPlayerPosition(player);
  const int32_t slot = player->player_slot;
  const int32_t unique_id = player->unique_id;
  const uint32_t head = player->head.offset;
  GameMode_SetPlayerInjury(player, 0, 0, 0);
  RosterData_SetSeasonStatPart(1);
  RosterData_ReleasePlayerSeasonStats(player);
  RosterData_SetSeasonStatPart(0);
  RosterData_ReleasePlayerSeasonStats(player);
  // The whole-row fill obeys the write lock like every field store.
  if (RosterRecord_IsWritable(player)) std::memset(player, 0, sizeof(PLAYERDATA));
  RosterRecord_SetPlayerActive(player, 0);
  RosterRecord_SetPlayerPosition(player, position);
  RosterRecord_SetPlayerUniqueId(player, unique_id);
  RosterRecord_StorePlayerField(player, RECORD_FIELD{44, 0, 32, 0}, static_cast<int32_t>(head));
  RosterRecord_SetPlayerPlayerSlot(player, slot);
}
