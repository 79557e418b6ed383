#include "gameplay/players/ratings/rating_terms.h"

#include <array>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/slider_side.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/settings/slider_terms.h"
#include "league/records/ratings/rating_scheme.h"

namespace rating_terms_local {

constexpr int32_t N = PLAYER_RATING_TERM_ROWS;
using ROW = PLAYER_RATING_TERM_TABLE;

struct RANGE_VALUE {
  int32_t first, last;
  float value;
};

template <size_t K>
constexpr ROW Rows(const RANGE_VALUE (&ranges)[K]) {
  ROW r{};
  for (const RANGE_VALUE& g : ranges)
    for (int32_t i = g.first; i <= g.last; ++i) r[static_cast<size_t>(i)] = g.value;
  return r;
}

// Energy fractions. Rows not given here are tuning left at 0; indices 11,
// 24, 25, 28, 30..35, 40, 43 and 63..67 are 0 in all three by design.
constexpr RANGE_VALUE kExhausted[] = {{0, 4, -0.6f},   {5, 5, -0.3f},    {7, 7, -0.9f},  {12, 12, -0.8f},
                                      {26, 26, -0.75f}, {39, 39, -0.7f}, {44, 62, -0.5f}};
constexpr RANGE_VALUE kTired[] = {{0, 4, -0.25f},  {5, 5, -0.08f},   {7, 7, -0.5f},  {12, 12, -0.5f},
                                  {26, 26, -0.25f}, {39, 39, -0.25f}, {44, 62, -0.25f}};
constexpr RANGE_VALUE kWeary[] = {{0, 4, -0.1f},   {5, 5, -0.03f},   {7, 7, -0.3f},  {12, 12, -0.2f},
                                  {26, 26, -0.17f}, {39, 39, -0.15f}, {44, 62, -0.1f}};

struct BONUS_RANGE {
  int32_t first, last;
  float levels[PLAYER_PLAY_TYPE_LEVELS];
};
using BONUS_TABLE = PLAYER_PLAY_TYPE_BONUS_TABLE;
// Play-type bonus by level 1..5; every other row is 0.
constexpr BONUS_RANGE kBonus[] = {
    {0, 4, {5, 5, 5, 5, 5}},          {6, 6, {10, 10, 10, 10, 10}},      {7, 7, {15, 15, 15, 15, 15}},
    {8, 8, {10, 10, 10, 10, 10}},     {10, 10, {20, 20, 20, 20, 20}},    {12, 12, {5, 5, 5, 5, 5}},
    {13, 14, {10, 10, 10, 10, 10}},   {26, 28, {5, 5, 5, 5, 5}},         {32, 32, {-15, -8, -6, -4, -2}},
    {33, 33, {-30, -20, -15, -10, -5}}, {34, 35, {25, 20, 15, 10, 5}},   {36, 39, {10, 10, 10, 10, 10}},
    {40, 40, {20, 20, 20, 20, 20}},   {41, 42, {10, 10, 10, 10, 10}},
};
constexpr BONUS_TABLE BonusTable() {
  BONUS_TABLE t{};
  for (const BONUS_RANGE& g : kBonus)
    for (int32_t i = g.first; i <= g.last; ++i)
      for (int32_t l = 0; l < PLAYER_PLAY_TYPE_LEVELS; ++l) t[static_cast<size_t>(i)][static_cast<size_t>(l)] = g.levels[l];
  return t;
}

struct PENALTY_RANGE {
  int32_t first, last;
  PLAYER_INJURY_PENALTY pair;
};
using PENALTY_TABLE = PLAYER_INJURY_PENALTY_TABLE;
template <size_t K>
constexpr PENALTY_TABLE Penalties(const PENALTY_RANGE (&ranges)[K]) {
  PENALTY_TABLE t{};
  for (const PENALTY_RANGE& g : ranges)
    for (int32_t i = g.first; i <= g.last; ++i) t[static_cast<size_t>(i)] = g.pair;
  return t;
}
// Injury penalties (state 1, state 3). Rows not given here are tuning left
// at 0.
constexpr PENALTY_RANGE kKind1[] = {{10, 11, {-0.4f, -0.4f}}, {15, 18, {-0.1f, -0.1f}}};
constexpr PENALTY_RANGE kKind2[] = {{15, 19, {-0.4f, -0.5f}}, {24, 25, {0.0f, -1.0f}}, {29, 29, {0.0f, -1.0f}}};
constexpr PENALTY_RANGE kKind3[] = {{0, 2, {-0.25f, -0.1f}},  {6, 7, {-0.4f, -0.15f}},  {26, 27, {-0.3f, -0.2f}},
                                    {30, 35, {-0.2f, -0.2f}}, {44, 62, {-0.4f, -0.15f}}};

// Injury types by weight and kind. Types not listed here (and any type
// outside the league's table) are tuning left at weight 1.0, kind 3.
struct INJURY_TYPE_VALUE {
  int32_t type;
  PLAYER_INJURY_RATING_ROW row;
};
constexpr PLAYER_INJURY_RATING_ROW kDefaultInjuryRow = {1.0f, 3};
constexpr INJURY_TYPE_VALUE kInjuryTypes[] = {
    {0, {1.0f, 3}}, {1, {0.3f, 2}}, {7, {0.15f, 2}}, {15, {0.8f, 1}},
};
using INJURY_TABLE = std::array<PLAYER_INJURY_RATING_ROW, INJURY_TYPE_COUNT>;
constexpr INJURY_TABLE InjuryTable() {
  INJURY_TABLE t{};
  for (PLAYER_INJURY_RATING_ROW& r : t) r = kDefaultInjuryRow;
  for (const INJURY_TYPE_VALUE& v : kInjuryTypes) t[static_cast<size_t>(v.type)] = v.row;
  return t;
}
constexpr INJURY_TABLE kInjuryTable = InjuryTable();

bool ValidIndex(int32_t i) { return i >= 0 && i < N; }

// From a to b as t goes from 0 to 1, kept between a and b.
float Blend(float a, float b, float t) {
  float f = a + (b - a) * t;
  const float lo = a < b ? a : b, hi = a < b ? b : a;
  if (f < lo) f = lo;
  if (f > hi) f = hi;
  return f;
}

constexpr int32_t kFatigueRuleWord = 2;
constexpr int32_t kFatigueRuleBit = 4;
constexpr int32_t kLevelPlayType = 4;
constexpr int32_t kLevelRuleWord = 4;
constexpr int32_t kDrillRating = 7;
constexpr float kDrillFloor = 35.0f;
constexpr float kDrillBonus = 15.0f;
// The attribute blended with a rating: byte 59 of the attribute block.
constexpr int32_t kBlendAttribute = 59;
constexpr float kBlendMultiplier = -99.0f * 0.013513514f;

float Round(float v) { return static_cast<float>(static_cast<int32_t>(v >= 0.0f ? v + 0.5f : v - 0.5f)); }

}  // namespace rating_terms_local

namespace RTL = rating_terms_local;

const PLAYER_RATING_TERM_TABLE Player_ExhaustedRatingTable = RTL::Rows(RTL::kExhausted);
const PLAYER_RATING_TERM_TABLE Player_TiredRatingTable = RTL::Rows(RTL::kTired);
const PLAYER_RATING_TERM_TABLE Player_WearyRatingTable = RTL::Rows(RTL::kWeary);
const PLAYER_PLAY_TYPE_BONUS_TABLE Player_PlayTypeBonusTable = RTL::BonusTable();
const PLAYER_INJURY_PENALTY_TABLE Player_InjuryPenaltyTables[3] = {RTL::Penalties(RTL::kKind1), RTL::Penalties(RTL::kKind2),
                                                                   RTL::Penalties(RTL::kKind3)};

PLAYER_INJURY_RATING_ROW Player_GetInjuryRatingRow(int32_t type) {
  if (type < 0 || type >= INJURY_TYPE_COUNT) return RTL::kDefaultInjuryRow;
  return RTL::kInjuryTable[static_cast<size_t>(type)];
}

float Player_GetEnergyRatingTerm(float energy, float value, int32_t index) {
  if (!RTL::ValidIndex(index) || !GameType_TestRuleBit(RTL::kFatigueRuleWord, RTL::kFatigueRuleBit)) return 0.0f;
  const size_t i = static_cast<size_t>(index);
  const float exhausted = Player_ExhaustedRatingTable[i];
  const float tired = Player_TiredRatingTable[i];
  const float weary = Player_WearyRatingTable[i];
  float f;
  if (energy < 0.25f)
    f = exhausted;
  else if (energy < 0.55f)
    f = RTL::Blend(exhausted, tired, (energy - 0.25f) * 3.3333333f);
  else if (energy < 0.65f)
    f = RTL::Blend(tired, weary, (energy - 0.55f) * 10.000004f);
  else if (energy < 0.75f)
    f = RTL::Blend(weary, 0.0f, (energy - 0.65f) * 9.999998f);
  else
    f = 0.0f;  // also a NaN energy
  return f * value;
}

float Player_GetPlayTypeRatingBonus(int32_t index, float value) {
  if (!RTL::ValidIndex(index)) return 0.0f;
  const int32_t drill = GameType_IsDrillRunning();
  if (GameMode_GetPlayType() == RTL::kLevelPlayType && !drill) {
    int32_t level = static_cast<int32_t>(GameType_GetRuleWord(RTL::kLevelRuleWord));
    if (level < 1) level = 1;
    if (level > PLAYER_PLAY_TYPE_LEVELS) level = PLAYER_PLAY_TYPE_LEVELS;
    const float bonus = Player_PlayTypeBonusTable[static_cast<size_t>(index)][static_cast<size_t>(level - 1)];
    return static_cast<float>(static_cast<int32_t>(bonus));
  }
  if (drill && index == RTL::kDrillRating)
    return value <= RTL::kDrillFloor ? -static_cast<float>(static_cast<int32_t>(value)) : RTL::kDrillBonus;
  return 0.0f;
}

float Player_ComputeInjuryRatingFactor(PLAYER_INJURY_RATING_ROW row, float slider, int32_t injury_state,
                                       int32_t index) {
  if (injury_state == 0) return 1.0f;
  float h = slider + 1.0f;
  if (!(h > 0.0f)) h = 0.0f;  // a NaN slider counts as its minimum
  if (h > 2.0f) h = 2.0f;
  if (row.kind <= 0 || row.kind >= PLAYER_INJURY_KINDS) return 0.0f;
  // Only the two penalty states take anything off; a player in another
  // state keeps his rating (weight x h alone would raise it).
  if ((injury_state != 1 && injury_state != 3) || !RTL::ValidIndex(index)) return 1.0f;
  const PLAYER_INJURY_PENALTY& p = Player_InjuryPenaltyTables[row.kind - 1][static_cast<size_t>(index)];
  float r = row.weight * h;
  r = r * (injury_state == 1 ? p.state1 : p.state3);
  if (r < -1.0f) r = -1.0f;
  return r + 1.0f;
}

float Player_GetInjuryRatingFactor(int32_t side, const PLAYER_GAME_STATE* state, int32_t index) {
  if (!state || state->injury_state == 0) return 1.0f;
  return Player_ComputeInjuryRatingFactor(Player_GetInjuryRatingRow(state->injury_type), GameMode_GetInjurySlider(side),
                                          state->injury_state, index);
}

int32_t Player_BlendAttributeWithRating(PLAYER_PAIR pair, int32_t rating) {
  if (!pair.player) return 0;
  float x = static_cast<float>(RosterRecord_GetAttribute(pair.player, RTL::kBlendAttribute));
  if (pair.actor) x = GameMode_ApplySlider02(Player_GetSliderSide(pair.actor->team), x);
  float y = (static_cast<float>(rating) - 25.0f) * RTL::kBlendMultiplier + 99.0f;
  if (y < 0.0f) y = 0.0f;
  if (y > 99.0f) y = 99.0f;
  return static_cast<int32_t>(RTL::Round((x + y) * 0.5f));
}
