#include "gameplay/teamai/shots/release_timing.h"

#include <cfloat>
#include <cmath>

#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/ratings/rating_scheme.h"

namespace release_timing_local {
constexpr TEAMAI_RELEASE_WINDOWS kNormal[5] = {{{-0.8f, -0.5f, 0.5f, 0.8f}},
                                               {{-0.7f, -0.5f, 0.5f, 0.7f}},
                                               {{-0.6f, -0.4f, 0.4f, 0.6f}},
                                               {{-0.6f, -0.4f, 0.4f, 0.6f}},
                                               {{-0.5f, -0.4f, 0.4f, 0.5f}}};
constexpr TEAMAI_RELEASE_WINDOWS kRuleSet[5] = {{{-0.8f, -0.5f, 0.5f, 0.8f}},
                                                {{-0.7f, -0.5f, 0.5f, 0.7f}},
                                                {{-0.6f, -0.4f, 0.4f, 0.6f}},
                                                {{-0.6f, -0.4f, 0.4f, 0.6f}},
                                                {{-0.6f, -0.4f, 0.4f, 0.6f}}};
constexpr TEAMAI_RELEASE_WINDOWS kOverride = {{-0.8f, -0.5f, 0.5f, 0.8f}};
constexpr TEAMAI_RELEASE_WINDOWS kRelaxed = {{-0.8f, -0.5f, 0.5f, 0.8f}};
constexpr float kRatingChance[] = {35.0f, 0.8f, 45.0f, 0.87f, 50.0f, 1.0f};
constexpr uint32_t kDrillNoSliders = 0x40000000u;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
int32_t Level() {
  const int32_t l = GameMode_GetScaleLevel();
  return l < 0 ? 0 : l > 4 ? 4 : l;
}
}  // namespace release_timing_local

namespace RTL = release_timing_local;

const TEAMAI_RELEASE_WINDOWS* TeamAI_GetReleaseWindows(const GAME_ACTOR*) {
  if (CourtEval_IsDrillFlagSet(DRILL_FLAG_DRILL_TUNING)) return &RTL::kOverride;
  if (GameType_TestRuleBit(2, 12) || (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 0))
    return &RTL::kRelaxed;
  return GameType_TestRuleBit(2, 9) ? &RTL::kRuleSet[RTL::Level()] : &RTL::kNormal[RTL::Level()];
}

float TeamAI_GetShotRangeRating(const GAME_ACTOR* actor) {
  PLAYER_GAME_STATE* state = actor ? Player_GetActorGameState(actor) : nullptr;
  if (!state) return 0.0f;
  const GAME_BALL* ball = TeamAI_GetShooterBall(actor);
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(Rules_GetState()->offence));
  const float* p = ball ? ball->position : actor->physics ? actor->physics->position : basket;
  const float dx = p[0] - basket[0], dz = p[2] - basket[2];
  int32_t k = 0;
  float f = 0.0f;
  TeamAI_FindRangeBand(std::sqrt(dx * dx + dz * dz), &k, &f);
  const float a = static_cast<float>(Player_GetRating(state, k < 3 ? k : 3));
  const float b = static_cast<float>(Player_GetRating(state, k + 1 < 3 ? k + 1 : 3));
  return a + (b - a) * f;
}

float TeamAI_GetRatingScale(const GAME_ACTOR* actor) {
  return RTL::Clamp(0.5f + (TeamAI_GetShotRangeRating(actor) - 40.0f) * 0.02f, 0.5f, 1.5f);
}

int32_t TeamAI_IsTimedShotState(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const int32_t c = Anim_GetStateCategory(actor);
  if (c != 10 && c != 22 && c != 23 && c != 38 && c != 39) return 0;
  const TEAMAI_SHOT_SEAMS* s = TeamAI_GetShotSeams();
  return s->Anim_HasTimedRelease && s->Anim_HasTimedRelease(actor) ? 1 : 0;
}

int32_t TeamAI_GetReleaseGrade(const GAME_ACTOR* actor, float x) {
  if (!TeamAI_IsTimedShotState(actor)) return 0;
  const float* t = TeamAI_GetReleaseWindows(actor)->t;
  const float s = TeamAI_GetRatingScale(actor);
  if (x < t[0] * s) return 1;
  if (x < t[1] * s) return 2;
  if (x <= t[2] * s) return 3;
  if (x <= t[3] * s) return 4;
  return 5;
}

void TeamAI_GetReleaseGradeBounds(const GAME_ACTOR* actor, int32_t grade, float* lower, float* upper) {
  const float* t = TeamAI_GetReleaseWindows(actor)->t;
  const float s = TeamAI_GetRatingScale(actor);
  const float bounds[6][2] = {{-FLT_MAX, -FLT_MAX},  {-FLT_MAX, t[0] * s}, {t[0] * s, t[1] * s},
                              {t[1] * s, t[2] * s}, {t[2] * s, t[3] * s}, {t[3] * s, FLT_MAX}};
  // Any other grade reads as no timed release.
  const int32_t g = grade >= 0 && grade <= 5 ? grade : 0;
  if (lower) *lower = bounds[g][0];
  if (upper) *upper = bounds[g][1];
}

float TeamAI_GetOwnRangePercent(const GAME_ACTOR* actor, float* out_value, int32_t* out_count) {
  if (out_value) *out_value = 0.5f;
  if (out_count) *out_count = 0;
  if (!actor || !actor->physics) return 0.0f;
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(actor->team));
  const float dx = actor->physics->position[0] - basket[0], dz = actor->physics->position[2] - basket[2];
  return TeamAI_InterpolateRating(actor, 0, std::sqrt(dx * dx + dz * dz));
}

float TeamAI_GetRosterRangePercent(const PLAYERDATA* record, int32_t raw, float distance) {
  if (!record) return 0.0f;
  return TeamAI_InterpolateRangeRatings(
      [](const void* r, int32_t i) { return RosterRecord_GetRating(static_cast<const PLAYERDATA*>(r), i); }, record, raw,
      distance);
}

float TeamAI_GetRosterCategoryModifier(const PLAYERDATA* record, int32_t category, float distance) {
  if (!record || category < 1 || category > 12) return 0.0f;
  return TeamAI_EvalCategoryModifier(category, RosterRecord_GetRating(record, 43 + category), distance);
}

float TeamAI_GetReleaseChance(const GAME_ACTOR* actor, float a, float b) {
  PLAYER_GAME_STATE* state = actor ? Player_GetActorGameState(actor) : nullptr;
  if (!state) return 0.0f;
  const float r = Util_EvalPointTable(RTL::kRatingChance, 3, static_cast<float>(Player_GetRating(state, 7)));
  const float c = RTL::Clamp(r * RTL::Clamp(a, 0.0f, 1.0f) * RTL::Clamp(b, 0.0f, 1.0f), 0.65f, 1.0f);
  const TEAMAI_SHOT_SEAMS* s = TeamAI_GetShotSeams();
  float e = 0.0f;
  if (!CourtEval_IsDrillFlagSet(RTL::kDrillNoSliders) && s->GameMode_GetReleaseAdjust)
    e = s->GameMode_GetReleaseAdjust(Player_GetSliderSide(actor->team));
  const float w = TeamAI_GetTimeToNextAction(actor, 2.0f);
  return RTL::Clamp(c + e - w / 30.0f, 0.0f, 1.0f);
}
