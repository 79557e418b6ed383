#include "gameplay/gametype/normal/rating_sliders.h"

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/slider_terms.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

namespace rating_sliders_local {

using ROW = GAMETYPE_RATING_SLIDER_ROW;

// Computer-team level adjustments by scale level 0..4.
#define KZ_LEVELS_A {-10, -2, 5, 8, 12}
#define KZ_LEVELS_B {-10, -3, 10, 20, 30}
#define KZ_LEVELS_C {-10, -3, 15, 25, 30}
#define KZ_LEVELS_D {-40, -3, 10, 20, 30}
#define KZ_LEVELS_E {-40, -3, 15, 25, 30}
#define KZ_NONE {0, 0, 0, 0, 0}

constexpr ROW Offset(float (*slider)(int32_t), const int8_t (&levels)[5]) {
  return {slider, nullptr, nullptr, {levels[0], levels[1], levels[2], levels[3], levels[4]}, KZ_NONE, 0};
}
constexpr int8_t kA[5] = KZ_LEVELS_A, kB[5] = KZ_LEVELS_B, kC[5] = KZ_LEVELS_C, kD[5] = KZ_LEVELS_D,
                 kE[5] = KZ_LEVELS_E, kZ[5] = KZ_NONE;
constexpr ROW kEmpty = {};
constexpr ROW Team(float (*term)(int32_t, int32_t, float)) { return {nullptr, term, nullptr, KZ_NONE, KZ_NONE, 1}; }
constexpr ROW Curve(float (*term)(int32_t, float)) { return {nullptr, nullptr, term, KZ_NONE, KZ_NONE, 1}; }

#undef KZ_LEVELS_A
#undef KZ_LEVELS_B
#undef KZ_LEVELS_C
#undef KZ_LEVELS_D
#undef KZ_LEVELS_E
#undef KZ_NONE

constexpr float kLateGameClock = 120.0f;
constexpr float kLastSecondsClock = 3.75f;
constexpr int32_t kLatePeriod = 4;
constexpr int32_t kClutchRatingA = 15;
constexpr int32_t kClutchRatingB = 16;
// Weights by situation (last two minutes, last seconds, shot clock out).
constexpr float kWeightsA[3] = {15.0f, 10.0f, 0.0f};
constexpr float kWeightsB[3] = {20.0f, 10.0f, 0.0f};

// 1 for group A (rating 15), 2 for group B (rating 16), 3 for index 5
// (half of group A), 0 for an index without a late-game weight.
int32_t LateGroup(int32_t i) {
  if ((i >= 0 && i <= 4) || (i >= 16 && i <= 18) || i == 22 || i == 24 || (i >= 44 && i <= 51) ||
      (i >= 53 && i <= 55))
    return 1;
  if ((i >= 12 && i <= 14) || i == 19 || i == 23 || i == 25) return 2;
  if (i == 5) return 3;
  return 0;
}

// 0, 1 or 2; -1 outside a late-game situation.
int32_t LateSituation() {
  const RULES_STATE* r = Rules_GetState();
  if (r->period >= kLatePeriod && Rules_GetGameClock() < kLateGameClock) return 0;
  if (Rules_GetGameClock() < kLastSecondsClock) return 1;
  const float shot_clock = GameType_TestRuleBit(0, 0) ? Rules_GetShotClock() : r->shot_clock_length;
  if (shot_clock < 0.0f) return 2;
  return -1;
}

const TEAM_GAME_RECORD* TeamOf(const PLAYERDATA* player) {
  constexpr uint32_t kAwayBits = 0x400u | 0x800u;
  return Player_GetTeamGameRecord(player && (player->word116 & kAwayBits) ? 1 : 0);
}

GAMETYPE_COACHING_BOOST boosts[2] = {{GAMETYPE_BOOST_NONE, 0.0f, 2, {}}, {GAMETYPE_BOOST_NONE, 0.0f, 2, {}}};

// Kind 2 weighs the shooting and passing types among 12..25.
float BoostFactor(int32_t kind, int32_t i) {
  switch (kind) {
    case 0:
      return i == 9 || i == 11 ? 0.15f : 0.0f;
    case 1:
      return i == 22 || i == 23 ? 0.17f : 0.0f;
    case 2:
      return (i >= 12 && i <= 14) || i == 19 || i == 25 ? 0.1f : 0.0f;
    case 3:
      return i == 24 ? 0.15f : 0.0f;
    default:
      return 0.0f;
  }
}

float CoachLevel(int32_t level) { return static_cast<float>(level & 7); }

}  // namespace rating_sliders_local

namespace RSL = rating_sliders_local;

// Rows 30..34 restart from the team-setting curves of sliders 52..56, row
// 35 from the curve of slider 44; the offset rows add their slider's
// rating points. Rows without a slider, function or level stay empty.
const GAMETYPE_RATING_SLIDER_ROW GameType_RatingSliderTable[GAMETYPE_RATING_ROWS] = {
    RSL::kEmpty,                                 // 0
    RSL::kEmpty,                                 // 1
    RSL::kEmpty,                                 // 2
    RSL::kEmpty,                                 // 3
    RSL::kEmpty,                                 // 4
    RSL::kEmpty,                                 // 5
    RSL::kEmpty,                                 // 6
    RSL::Offset(GameMode_GetSlider04, RSL::kA),  // 7
    RSL::Offset(GameMode_GetSlider03, RSL::kA),  // 8
    RSL::Offset(GameMode_GetSlider03, RSL::kB),  // 9
    RSL::kEmpty,                                 // 10
    RSL::Offset(nullptr, RSL::kC),               // 11
    RSL::Offset(GameMode_GetSlider17, RSL::kA),  // 12
    RSL::Offset(GameMode_GetSlider01, RSL::kA),  // 13
    RSL::Offset(GameMode_GetSlider00, RSL::kD),  // 14
    RSL::kEmpty,                                 // 15
    RSL::kEmpty,                                 // 16
    RSL::kEmpty,                                 // 17
    RSL::kEmpty,                                 // 18
    RSL::kEmpty,                                 // 19
    RSL::kEmpty,                                 // 20
    RSL::kEmpty,                                 // 21
    RSL::Offset(GameMode_GetSlider07, RSL::kB),  // 22
    RSL::Offset(GameMode_GetSlider08, RSL::kB),  // 23
    RSL::Offset(GameMode_GetSlider05, RSL::kC),  // 24
    RSL::Offset(GameMode_GetSlider06, RSL::kE),  // 25
    RSL::Offset(GameMode_GetSlider02, RSL::kA),  // 26
    RSL::Offset(GameMode_GetSlider10, RSL::kA),  // 27
    RSL::Offset(GameMode_GetSlider14, RSL::kZ),  // 28
    RSL::Offset(GameMode_GetSlider13, RSL::kZ),  // 29
    RSL::Team(GameMode_ApplyTeamSetting52),      // 30
    RSL::Team(GameMode_ApplyTeamSetting53),      // 31
    RSL::Team(GameMode_ApplyTeamSetting54),      // 32
    RSL::Team(GameMode_ApplyTeamSetting55),      // 33
    RSL::Team(GameMode_ApplyTeamSetting56),      // 34
    RSL::Curve(GameMode_ApplySlider44),          // 35
    RSL::Offset(nullptr, RSL::kA),               // 36
    RSL::Offset(nullptr, RSL::kA),               // 37
    RSL::Offset(nullptr, RSL::kA),               // 38
    RSL::Offset(GameMode_GetSlider16, RSL::kA),  // 39
    RSL::Offset(GameMode_GetSlider15, RSL::kB),  // 40
    RSL::Offset(GameMode_GetSlider09, RSL::kA),  // 41
    RSL::Offset(GameMode_GetSlider11, RSL::kA),  // 42
    RSL::Offset(GameMode_GetSlider12, RSL::kZ),  // 43
    RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty,  // 44..51
    RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty,  // 52..59
    RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty, RSL::kEmpty,  // 60..67
};

void GameType_ApplyRatingModifiers(float* value, int32_t index, int32_t side, int32_t team_side, int32_t computer) {
  if (!value || index < 0 || index >= GAMETYPE_RATING_ROWS) return;
  const GAMETYPE_RATING_SLIDER_ROW& row = GameType_RatingSliderTable[index];
  const float original = *value;
  float v = row.replace ? 0.0f : original;
  if (row.team_term) v += row.team_term(side, team_side, original);
  if (row.curve_term) v += row.curve_term(side, original);
  int32_t level = GameMode_GetScaleLevel();
  if (level < 0) level = 0;
  if (level >= GAMETYPE_RATING_LEVELS) level = GAMETYPE_RATING_LEVELS - 1;
  v += static_cast<float>(computer ? row.computer_levels[level] : row.human_levels[level]);
  if (row.slider) v += row.slider(side);
  *value = v;
}

float GameType_GetCrunchTerm(const PLAYER_GAME_STATE* state, int32_t index) {
  if (!state || !state->player || !GameMode_IsLateGameRatingOn()) return 0.0f;
  const int32_t group = RSL::LateGroup(index);
  if (group == 0) return 0.0f;
  const int32_t situation = RSL::LateSituation();
  if (situation < 0) return 0.0f;
  float f = group == 2 ? RSL::kWeightsB[situation] : RSL::kWeightsA[situation];
  if (group == 3) f *= 0.5f;
  const int32_t source = group == 2 ? RSL::kClutchRatingB : RSL::kClutchRatingA;
  const float e = static_cast<float>(RosterRecord_GetRating(state->player, source));
  float t = (e - 25.0f) * f / 74.0f;
  const float lo = f < 0.0f ? f : 0.0f, hi = f > 0.0f ? f : 0.0f;
  if (t < lo) t = lo;
  if (t > hi) t = hi;
  const int32_t side = Player_GetSliderSide(RSL::TeamOf(state->player));
  return (GameMode_GetSlider38(side) + 1.0f) * t;
}

GAMETYPE_COACHING_BOOST* GameType_GetCoachingBoostRecord(int32_t side) {
  return side == 0 || side == 1 ? &RSL::boosts[side] : nullptr;
}

void GameType_StartCoachingBoosts(int32_t period_start_kind) {
  for (GAMETYPE_COACHING_BOOST& b : RSL::boosts) {
    b.kind = GAMETYPE_BOOST_NONE;
    b.seconds_left = 0.0f;
    b.level = period_start_kind < 5 ? 2 : 1;
  }
}

void GameType_StepCoachingBoosts(float frame_time) {
  const int32_t type = GameMode_GetPlayType();
  if (type == 4 || type == 5 || GameType_IsGameplayHeld()) return;
  for (GAMETYPE_COACHING_BOOST& b : RSL::boosts) {
    if (b.kind == GAMETYPE_BOOST_NONE) continue;
    b.seconds_left -= frame_time;
    if (b.seconds_left <= 0.0f) {
      b.seconds_left = 0.0f;
      b.kind = GAMETYPE_BOOST_NONE;
    }
  }
}

int32_t GameType_GetBoostKind(int32_t side) {
  const GAMETYPE_COACHING_BOOST* b = GameType_GetCoachingBoostRecord(side);
  return b ? b->kind : GAMETYPE_BOOST_NONE;
}

int32_t GameType_GetBoostLevel(int32_t side) {
  const GAMETYPE_COACHING_BOOST* b = GameType_GetCoachingBoostRecord(side);
  return b ? b->level : 0;
}

float GameType_GetCoachingBoost(const TEAM_GAME_RECORD* team, int32_t index, float value) {
  if (!team) return 0.0f;
  const GAMETYPE_COACHING_BOOST* b = GameType_GetCoachingBoostRecord(team->side_index);
  if (!b || !(b->seconds_left > 0.0f) || Rules_GetElapsedGameTime() == 0.0f || b->kind == GAMETYPE_BOOST_NONE)
    return 0.0f;
  const float f = RSL::BoostFactor(b->kind, index);
  if (f == 0.0f) return 0.0f;
  float l = 1.0f;
  if (GameMode_GetPlayType() != 0) {
    const int32_t* c = b->coach_levels;
    if (b->kind == 1)
      l = (RSL::CoachLevel(c[0]) + RSL::CoachLevel(c[1]) + RSL::CoachLevel(c[2])) / 15.0f;
    else
      l = RSL::CoachLevel(b->kind == 2 ? c[1] : c[0]) * 0.2f;
  }
  return l * f * value;
}

int32_t GameType_GetRating35(PLAYER_GAME_STATE* state) { return Player_GetRating(state, 35); }
