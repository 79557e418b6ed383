#include "league/game_mode/season/player_progression.h"

#include <array>

#include "engine/math/random.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace player_progression_local {

GAMEMODE_PROGRESSION_SERVICES services = {};

constexpr int32_t kRatings = 35;
constexpr int32_t kFirstLevel = 35;
constexpr int32_t kTeamListMax = 20;

constexpr float kStepLower[PROGRESSION_STAGE_COUNT] = {-0.45f, -0.45f, -0.15f};
constexpr float kStepUpper[PROGRESSION_STAGE_COUNT] = {0.95f, 0.45f, 0.75f};

using STAGE_FACTORS = std::array<std::array<float, PROGRESSION_STAGE_COUNT>, kRatings>;
using ARCHETYPE_FACTORS = std::array<std::array<float, PROGRESSION_ARCHETYPE_COUNT>, kRatings>;
constexpr STAGE_FACTORS MakeStageFactors() {
  STAGE_FACTORS t{};
  for (auto& row : t) row = {1.0f, 0.2f, -0.9f};
  return t;
}
constexpr ARCHETYPE_FACTORS MakeArchetypeFactors() {
  ARCHETYPE_FACTORS t{};
  for (auto& row : t)
    for (float& f : row) f = 1.0f;
  return t;
}
constexpr STAGE_FACTORS kStageFactor = MakeStageFactors();
constexpr ARCHETYPE_FACTORS kArchetypeFactor = MakeArchetypeFactors();

// Rise probability by current level 0..3 of each group.
constexpr float kRiseGroups[4][4] = {
    {0.4f, 0.2f, 0.1f, 0.0f},  // H
    {0.2f, 0.1f, 0.0f, 0.0f},  // M
    {0.1f, 0.0f, 0.0f, 0.0f},  // L
    {0.0f, 0.0f, 0.0f, 0.0f},  // N
};
// The group of each level (RATING_INDEX 35..56) for archetypes 0..30.
constexpr char kRiseGroupOf[PROGRESSION_LEVEL_COUNT][PROGRESSION_ARCHETYPE_COUNT + 1] = {
    "LHLHMMHMHHHHHMHHHHHNLLHNLNLLHNL",  // 35
    "LHLHMMHMHHHHHMHHHHHNNNMNLNNNMNN",  // 36
    "LHLHHHHMHHHHHMHHHHHNLNLNLNLNLNL",  // 37
    "LHLHHHHMHHHHHMHHHHHNLNMNLNNNMNN",  // 38
    "HHHMHHHMMMMMHMHMMHHNNNLNLNNNLNL",  // 39
    "LMLLMLMMLMMMHMLHHMHLMHLLLLMHLLL",  // 40
    "LMLLMLMMLMMMHMLHHMHNLHLLLNLHLLL",  // 41
    "LMLLLLMMLLMMHMLHHMHNLHLLLNLHLLL",  // 42
    "LMLLMMMMLLMMHMLHHMHNLMLLLNLMLLL",  // 43
    "LMLLMMMMLLMMHMLHHMHNLMLLLNLMLLL",  // 44
    "NLNLNLLMLLMMMMLMMMMLLMLLLLLMLLL",  // 45
    "NLNLNLLMLLMMMMLMMMMLLMLLLLLMLLL",  // 46
    "HHHHHHHHMHHHHHMHHHHNLNLNLNLNLNL",  // 47
    "HHHMHHHHMHHHHHMHHHHNLLLNLNLLNNL",  // 48
    "HHHMHHHHMHHHHHMHHHHNLNNNLNLNNNL",  // 49
    "HHHHHHHMMHHHHMMMHHHNNNLNLNNNLNL",  // 50
    "HHHHHHHMMHHHHMMMHHHNNNLNLNNNLNL",  // 51
    "HHHHHHHMMHHHHMMMMHMNLLLLLNLLLNL",  // 52
    "HHHHHHHMMHHHHMMMMHMNNNLNNNNNLNN",  // 53
    "HHHHHHHMMHHHHMMMMHMNLNLNLNNNLNL",  // 54
    "HHHHHHHMMHHHHMMMMHMNNNNNNNNNNNN",  // 55
    "HHHHHHHMMHHHHMMMMHMNNNLNNNNNLNN",  // 56
};
constexpr int32_t GroupOf(char c) { return c == 'H' ? 0 : c == 'M' ? 1 : c == 'L' ? 2 : c == 'N' ? 3 : -1; }
constexpr bool RiseTableIsWhole() {
  for (const auto& row : kRiseGroupOf) {
    for (int32_t a = 0; a < PROGRESSION_ARCHETYPE_COUNT; ++a)
      if (GroupOf(row[a]) < 0) return false;
    if (row[PROGRESSION_ARCHETYPE_COUNT] != '\0') return false;
  }
  return true;
}
static_assert(RiseTableIsWhole(), "every level has a group for each of the 31 archetypes");

// Attributes that follow the overall down, and up.
constexpr int32_t kShrinkList[] = {57, 89, 62, 88, 108, 110, 115};
constexpr int32_t kGrowList[] = {57, 89, 61, 86, 87, 111};

float Clamp(float x, float lo, float hi) { return x < lo ? lo : x > hi ? hi : x; }
int32_t Round(float x) { return static_cast<int32_t>(x >= 0.0f ? x + 0.5f : x - 0.5f); }

// Truncated toward zero; below one minute (or no number) reads 0, past the
// int range the largest float below it.
int32_t TruncateMinutes(float minutes) {
  if (!(minutes >= 1.0f)) return 0;
  return minutes < 2147483520.0f ? static_cast<int32_t>(minutes) : 2147483520;
}

float DrawUniform() {
  return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
}

int32_t FloorToInt(float x) {
  if (services.floor_to_int) return services.floor_to_int(x);
  const int32_t t = static_cast<int32_t>(x);
  return static_cast<float>(t) > x ? t - 1 : t;
}

float* ValueRow(const PLAYERDATA* player) {
  if (!services.get_value_row) return nullptr;
  const int32_t index = RosterData_GetPlayerIndex(player);
  return index < 0 ? nullptr : services.get_value_row(index);
}

void Progress(TEAMDATA* team) {
  const int32_t count = team->player_count < kTeamListMax ? team->player_count : kTeamListMax;
  for (int32_t i = 0; i < count; ++i) {
    PLAYERDATA* player = team->players[i].get();
    if (player && !GameMode_IsCareerPlayer(player)) GameMode_ProgressPlayer(player);
  }
}

}  // namespace player_progression_local

namespace PPL = player_progression_local;

void GameMode_SetProgressionServices(const GAMEMODE_PROGRESSION_SERVICES* services) {
  PPL::services = services ? *services : GAMEMODE_PROGRESSION_SERVICES{};
}
const GAMEMODE_PROGRESSION_SERVICES& GameMode_GetProgressionServices() { return PPL::services; }

int32_t GameMode_GetProgressionStage(int32_t a, int32_t e, int32_t d, float x, float v, float* out_pace) {
  float p;
  int32_t stage;
  if (a > d) {
    stage = 2;
    // With d = e the quotient is unbounded above (a > d): its clamp is 2.0.
    float u = 2.0f;
    if (d != e) {
      const float q = static_cast<float>(a - e) / static_cast<float>(d - e);
      u = PPL::Clamp((q - 1.0f) * 1.4f + 0.6f, 0.6f, 2.0f);
    }
    const float b = static_cast<float>(a - 35) * 2.0f * 0.2f;
    p = PPL::Clamp(b, 0.0f, 2.0f) + u;
  } else {
    const float u = (x - v) / 3.0f;
    if (a > e) {
      stage = 1;
      p = PPL::Clamp(u, 0.0f, 0.9f);
    } else {
      stage = 0;
      p = PPL::Clamp(u, 0.1f, 2.8f);
    }
  }
  if (out_pace) *out_pace = p;
  return stage;
}

int32_t GameMode_GetProgressionArchetype(const PLAYERDATA* player) {
  const int32_t archetype = RosterRecord_ReadField(player, PLAYERDATA_ROLE);
  return archetype < PROGRESSION_ARCHETYPE_COUNT ? archetype : PROGRESSION_ARCHETYPE_COUNT - 1;
}

float GameMode_CapRatingStep(int32_t v, float w) {
  if (!(w > 0.0f) || static_cast<float>(v) + w <= 85.0f) return w;
  const float room = static_cast<float>(99 - v);
  // No room left (v at or past 99) keeps nothing: the clamped quotient
  // times a room of 0 or less, without dividing by 0.
  if (room <= 0.0f) return 0.0f;
  return room * PPL::Clamp(w / room, 0.0f, 0.3f);
}

float GameMode_ScaleStepByMinutes(const PLAYERDATA* player, float w) {
  const TEAMDATA* team = player->team.get();
  if (!team) return 0.8f * w;
  const float team_minutes = PPL::services.get_team_stat
                                 ? PPL::services.get_team_stat(team, PROGRESSION_MINUTES_STAT,
                                                               PROGRESSION_TEAM_MINUTES_SCOPE, 0)
                                 : 0.0f;
  const int32_t t = PPL::TruncateMinutes(team_minutes);
  if (t < 1) return w * 0.8f;
  const float own = PPL::services.get_player_stat
                        ? PPL::services.get_player_stat(player, PROGRESSION_MINUTES_STAT,
                                                        PROGRESSION_PLAYER_MINUTES_SCOPE, 0)
                        : 0.0f;
  const float q = own / static_cast<float>(t);
  if (q >= 0.5f) return w;
  if (q >= 0.3f) return 0.9f * w;
  if (q >= 0.15f) return 0.8f * w;
  return 0.7f * w;
}

int32_t GameMode_GetProgressedRatingByte(int32_t v, float w) {
  const float n = PPL::Clamp(static_cast<float>(v) + w, 0.0f, 99.49f);
  return PPL::Round((n - 25.0f) * 3.0f);
}

float GameMode_GetLevelRiseProbability(int32_t level_index, int32_t archetype, int32_t current) {
  const int32_t level = level_index - PPL::kFirstLevel;
  if (level < 0 || level >= PROGRESSION_LEVEL_COUNT || archetype < 0 || current < 0 || current > 3) return 0.0f;
  if (archetype >= PROGRESSION_ARCHETYPE_COUNT) archetype = PROGRESSION_ARCHETYPE_COUNT - 1;
  return PPL::kRiseGroups[PPL::GroupOf(PPL::kRiseGroupOf[level][archetype])][current];
}

float GameMode_GetAttributeFollowFactor(float before, float after) {
  return PPL::Clamp(((after - before) / before + 0.1f) * 0.5f * 5.0f - 0.25f, -0.25f, 0.25f);
}

void GameMode_ProgressPlayer(PLAYERDATA* player) {
  if (!player) return;
  if (RosterRecord_IsWritable(player) == 1) RosterRecord_StorePlayerField(player, PLAYERDATA_PROGRESSION_MARK, 0);

  const int32_t archetype = GameMode_GetProgressionArchetype(player);
  const float v_overall = RosterRecord_GetOverallFraction(player) * 100.0f;
  const float m0 = RosterRecord_GetMaskedOverall(player);
  const float x = static_cast<float>(RosterRecord_GetFieldByIndex(player, 33));
  const int32_t e = RosterRecord_ReadField(player, PLAYERDATA_GROWTH_END_AGE);
  const int32_t d = RosterRecord_ReadField(player, PLAYERDATA_DECLINE_AGE);
  const int32_t a = PPL::FloorToInt(static_cast<float>(RosterRecord_GetAge(player)));

  float pace = 0.0f;
  const int32_t stage = GameMode_GetProgressionStage(a, e, d, x, v_overall, &pace);

  float* row = PPL::ValueRow(player);
  if (row) row[0] = v_overall / 100.0f;

  for (int32_t i = 0; i < PPL::kRatings; ++i) {
    const int32_t v = RosterRecord_GetRawFieldByIndex(player, i) / 3 + 25;
    if (row) row[1 + i] = static_cast<float>(RosterRecord_GetFieldByIndex(player, i));
    const float lower = PPL::kStepLower[stage];
    const float upper = PPL::kStepUpper[stage];
    float w = (lower + PPL::DrawUniform() * (upper - lower) + pace) * PPL::kStageFactor[i][stage] *
              PPL::kArchetypeFactor[i][archetype];
    // No step, or no number (the pace of a damaged record): the rating stays.
    if (!(w > 0.0f || w < 0.0f)) continue;
    w = GameMode_CapRatingStep(v, w);
    w = GameMode_ScaleStepByMinutes(player, w);
    RosterRecord_SetRawFieldByIndex(player, i, GameMode_GetProgressedRatingByte(v, w));
  }

  for (int32_t j = PPL::kFirstLevel; j < PPL::kFirstLevel + PROGRESSION_LEVEL_COUNT; ++j) {
    float factor;
    if (a < e) {
      factor = 1.0f;
    } else if (a > d) {
      break;  // a declining player's levels never rise
    } else {
      factor = 0.6f;
    }
    if (row) row[1 + j] = static_cast<float>(RosterRecord_GetFieldByIndex(player, j));
    const int32_t level = RosterRecord_GetRawFieldByIndex(player, j);
    const float chance = GameMode_GetLevelRiseProbability(j, archetype, level) * factor;
    if (PPL::DrawUniform() < chance) RosterRecord_SetRawFieldByIndex(player, j, level + 1);
  }

  const float m1 = RosterRecord_GetMaskedOverall(player);
  const float f = GameMode_GetAttributeFollowFactor(m0, m1);
  if (f < 0.0f) {
    for (const int32_t index : PPL::kShrinkList) {
      const float value = static_cast<float>(RosterRecord_GetFieldByIndex(player, index));
      RosterRecord_SetFieldByIndex(player, index, PPL::Round(value + f * value));
    }
  } else {
    for (const int32_t index : PPL::kGrowList) {
      const float room = static_cast<float>(99 - RosterRecord_GetFieldByIndex(player, index));
      RosterRecord_SetFieldByIndex(player, index, PPL::Round(99.0f - (room - f * room)));
    }
  }
  RosterRecord_UpdateCachedOverall(player);
}

void GameMode_ProgressLeague() {
  const int32_t slots = GameMode_GetLeagueTeamCount();
  for (int32_t slot = 0; slot < slots; ++slot) {
    TEAMDATA* team = GameMode_GetTeamBySlot(slot);
    if (!team) continue;
    if (RosterRecord_ReadField(team, TEAMDATA_DIVISION) <= 7 || RosterRecord_ReadField(team, TEAMDATA_GROUP) == 4)
      PPL::Progress(team);
  }
  const int32_t count = RosterData_GetPlayerListCount();
  for (int32_t i = 0; i < count; ++i) {
    PLAYERDATA* player = RosterData_GetPlayerListEntry(i);
    if (player && !player->team.get() && !GameMode_IsCareerPlayer(player)) GameMode_ProgressPlayer(player);
  }
}
