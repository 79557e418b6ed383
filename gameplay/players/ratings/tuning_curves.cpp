#include "gameplay/players/ratings/tuning_curves.h"

#include "engine/math/point_table.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/records/field_access.h"

namespace tuning_curves_local {

struct TABLE {
  const float* points;  // (x, y) pairs
  int32_t count;
};

constexpr float kA[] = {0, 0, 15, 0.05f, 50, 0.25f, 75, 0.45f, 99, 0.85f};
constexpr float kB[] = {-1, 1, 1, 0};
constexpr float kC[] = {-1, -100, 0, 0, 1, 100};
constexpr float kD[] = {0, 0, 50, 0.6f, 75, 0.85f, 99, 1};
constexpr float kE[] = {0, 0, 50, 0.3f, 99, 0.6f};
constexpr float kE6[] = {0, 0, 5, 0.3f, 50, 0.7f, 99, 0.99f};
constexpr float kF[] = {-1, 0, 0, 1, 1, 1.5f};
constexpr float kG[] = {0, 0, 50, 1, 99, 1.5f};
constexpr float kH[] = {0, 0.001f, 50, 0.013f, 75, 0.025f, 90, 0.05f, 100, 0.1f};
constexpr float kI[] = {0, 0.2f, 25, 0.5f, 50, 0.7f, 75, 0.8f, 90, 0.9f, 100, 1};
constexpr float kJ[] = {0, 0.7f, 25, 0.8f, 50, 0.85f, 75, 0.9f, 90, 0.95f, 100, 1};

#define TUNING_TABLE(points) {points, static_cast<int32_t>(sizeof(points) / sizeof(points[0]) / 2)}
constexpr TABLE kTables[PLAYER_TUNING_TABLES] = {
    TUNING_TABLE(kA), TUNING_TABLE(kB), TUNING_TABLE(kC), TUNING_TABLE(kD), TUNING_TABLE(kE), TUNING_TABLE(kE6),
    TUNING_TABLE(kF), TUNING_TABLE(kG), TUNING_TABLE(kH), TUNING_TABLE(kI), TUNING_TABLE(kJ),
};
#undef TUNING_TABLE

constexpr int32_t kLevelBonus[5] = {-15, 0, 10, 20, 30};

// Which slider's curve moves which attribute (RATING_INDEX).
struct CURVE {
  int32_t attribute;
  float (*apply)(int32_t side, float value);
};
constexpr CURVE kCurve108 = {108, GameMode_ApplySlider46};
constexpr CURVE kCurve109 = {109, GameMode_ApplySlider47};
constexpr CURVE kCurve114 = {114, GameMode_ApplySlider49};
constexpr CURVE kCurve115 = {115, GameMode_ApplySlider50};
constexpr int32_t kAttribute95 = 95;
constexpr int32_t kPlayTypeE6 = 6;

int32_t Side(const GAME_ACTOR* actor) { return Player_GetSliderSide(actor ? actor->team : nullptr); }

float Attribute(const GAME_ACTOR* actor, int32_t index) {
  const PLAYERDATA* row = actor ? Actor_GetPlayerRow(actor) : nullptr;
  return row ? static_cast<float>(RosterRecord_GetFieldByIndex(row, index)) : 0.0f;
}

float Curved(const GAME_ACTOR* actor, const CURVE& curve) {
  return curve.apply(Side(actor), Attribute(actor, curve.attribute));
}

// The raw slider of the actor's side, read through the side accessors.
float SideSlider(const GAME_ACTOR* actor, float (*get)()) {
  GameMode_SetSliderSide(Side(actor));
  return get();
}

float AtMostOne(float v) { return v > 1.0f ? 1.0f : v; }

}  // namespace tuning_curves_local

float Player_EvalTuningTable(int32_t table, float x) {
  if (table < 0 || table >= PLAYER_TUNING_TABLES) return 0.0f;
  const tuning_curves_local::TABLE& t = tuning_curves_local::kTables[table];
  return Util_EvalPointTable(t.points, t.count, x);
}

int32_t Player_GetTuningLevelBonus() {
  int32_t level = GameMode_GetScaleLevel();
  if (level < 0) level = 0;
  if (level > 4) level = 4;
  return tuning_curves_local::kLevelBonus[level];
}

float Player_GetCoachAdjustedAttribute95(const GAME_ACTOR* actor) {
  using namespace tuning_curves_local;
  const int32_t team = actor && actor->team ? actor->team->side_index : 0;
  return GameMode_ApplyTeamSetting57(Side(actor), team, Attribute(actor, kAttribute95));
}

float Player_GetAttribute108Chance(const GAME_ACTOR* actor) {
  return Player_EvalTuningTable(PLAYER_TUNING_A, tuning_curves_local::Curved(actor, tuning_curves_local::kCurve108));
}

float Player_GetSliderWeightB(const GAME_ACTOR* actor) {
  return Player_EvalTuningTable(PLAYER_TUNING_B, tuning_curves_local::SideSlider(actor, GameMode_GetSideSlider45));
}

float Player_AddSliderOffset(const GAME_ACTOR* actor, float x) {
  const float slider = tuning_curves_local::SideSlider(actor, GameMode_GetSideSlider45);
  const float v = x + Player_EvalTuningTable(PLAYER_TUNING_C, slider);
  return v < 0.0f ? 0.0f : (v > 99.0f ? 99.0f : v);
}

float Player_GetAttribute109Weight(const GAME_ACTOR* actor) {
  return Player_EvalTuningTable(PLAYER_TUNING_D, tuning_curves_local::Curved(actor, tuning_curves_local::kCurve109));
}

float Player_GetAttribute109WeightByMode(const GAME_ACTOR* actor) {
  const int32_t table =
      GameMode_GetPlayType() == tuning_curves_local::kPlayTypeE6 ? PLAYER_TUNING_E6 : PLAYER_TUNING_E;
  return Player_EvalTuningTable(table, tuning_curves_local::Curved(actor, tuning_curves_local::kCurve109));
}

float Player_ScaleBySlider(const GAME_ACTOR* actor, float x) {
  const float slider = tuning_curves_local::SideSlider(actor, GameMode_GetSideSlider48);
  return tuning_curves_local::AtMostOne(x * Player_EvalTuningTable(PLAYER_TUNING_F, slider));
}

float Player_ScaleByAttribute114(const GAME_ACTOR* actor, float x) {
  const float v = tuning_curves_local::Curved(actor, tuning_curves_local::kCurve114);
  return tuning_curves_local::AtMostOne(x * Player_EvalTuningTable(PLAYER_TUNING_G, v));
}

float Player_GetAttribute114Chance(const GAME_ACTOR* actor) {
  return Player_EvalTuningTable(PLAYER_TUNING_H, tuning_curves_local::Curved(actor, tuning_curves_local::kCurve114));
}

float Player_GetAttribute115WeightI(const GAME_ACTOR* actor) {
  const float v = static_cast<float>(Player_GetTuningLevelBonus()) +
                  tuning_curves_local::Curved(actor, tuning_curves_local::kCurve115);
  return Player_EvalTuningTable(PLAYER_TUNING_I, v);
}

float Player_GetAttribute115WeightJ(const GAME_ACTOR* actor) {
  const float v = static_cast<float>(Player_GetTuningLevelBonus()) +
                  tuning_curves_local::Curved(actor, tuning_curves_local::kCurve115);
  return Player_EvalTuningTable(PLAYER_TUNING_J, v);
}
