#include "gameplay/behavior/modules/module_tests.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/spacing_kinds.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/launchers/pending_module_routines.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"

namespace spots_and_rolls_local {

constexpr float kBasketZ = 1274.445f;
constexpr float kOpenRadius = 876.3f;

float Now() { return GameTimer_GetRootSeconds(); }
uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float Random() { return Util_RandomBitsToFloat(Draw()); }

int32_t Rating(const GAME_ACTOR* actor, int32_t index) {
  return Player_GetRating(Player_GetActorGameState(actor), index);
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

void PutFloat(uint32_t* words, int32_t n, float v) { std::memcpy(&words[n], &v, sizeof v); }

// The shooting categories a multi-actor shot pair can hold.
int32_t IsShotCategory(int32_t c) { return c == 10 || c == 22 || c == 23 || c == 38 || c == 39; }
int32_t InShotPairOfKind45(GAME_ACTOR* actor) {
  if (!IsShotCategory(Anim_GetStateCategory(actor))) return 0;
  const int32_t kind = MultiAnim_GetShotPairKind(actor);
  return kind == 4 || kind == 5 ? 1 : 0;
}

// Seconds from the clip's current time to the event, at the layer's rate;
// -FLT_MAX when the clip has none.
float TimeUntilEvent(const ANIM_LAYER* layer, int32_t id) {
  if (!layer || !layer->clip) return -FLT_MAX;
  const ANIM_EVENT* e = Anim_FindEvent(layer->clip, id);
  if (!e) return -FLT_MAX;
  const float rate = layer->rate != 0.0f ? layer->rate : 1.0f;
  return (e->time - layer->time) / rate;
}

constexpr float kBallTakeQuickC[] = {25.0f, 0.3f, 50.0f, 0.25f, 75.0f, 0.2f, 99.0f, 0.1f};
constexpr float kBallTakeQuickD[] = {25.0f, 0.2f, 50.0f, 0.1f, 75.0f, 0.0f, 99.0f, -0.2f};
constexpr float kBallTakeEarly[] = {25.0f, 0.4f, 50.0f, 0.33f, 75.0f, 0.25f, 99.0f, 0.05f};
constexpr float kBallTakeC[] = {25.0f, 0.2f, 50.0f, 0.15f, 75.0f, 0.1f, 99.0f, 0.05f};
constexpr float kBallTakeD[] = {25.0f, 0.1f, 50.0f, 0.0f, 75.0f, -0.05f, 99.0f, -0.1f};
constexpr float kShotKindP1[] = {25.0f, 0.0f, 50.0f, 0.2f, 75.0f, 0.75f, 99.0f, 1.0f};
constexpr float kShotKindP2[] = {40.0f, 0.0f, 50.0f, 0.1f, 75.0f, 0.5f, 99.0f, 1.0f};
constexpr int32_t kCurvePoints = 4;

constexpr BEHAVIOR_REBOUND_CURVES kReboundCurvesAtLoad = {
    {{35.0f, 0.3f, 50.0f, 0.25f, 75.0f, 0.15f, 99.0f, 0.0f}, BEHAVIOR_REBOUND_CURVE_POINTS},
    {{25.0f, 0.5f, 50.0f, 0.25f, 75.0f, 0.05f, 99.0f, -0.5f}, BEHAVIOR_REBOUND_CURVE_POINTS},
    {{35.0f, 0.3f, 50.0f, 0.25f, 75.0f, 0.15f, 99.0f, 0.0f}, BEHAVIOR_REBOUND_CURVE_POINTS},
    {{25.0f, 0.3f, 50.0f, 0.15f, 75.0f, 0.0f, 99.0f, -0.6f}, BEHAVIOR_REBOUND_CURVE_POINTS},
};
BEHAVIOR_REBOUND_CURVES rebound_curves = kReboundCurvesAtLoad;

constexpr uint32_t kBallRollsDone = 1u << 11;
constexpr uint32_t kLanePairFirst = 1u << 27;
constexpr int32_t kBoxOutCategory = 0x33;

// The first player of a lane pair who is boxing out or won his position
// less than 2 s ago.
int32_t IsBoxingOut(const GAME_ACTOR* player) {
  const ANIM_STATE* s = player ? player->anim_state : nullptr;
  if (!s || !(s->flag_word1 & kLanePairFirst)) return 0;
  if (Anim_GetStateCategory(player) == kBoxOutCategory) return 1;
  return Now() - Anim_GetPairStamp(player) < 2.0f ? 1 : 0;
}

float RollDelay(const GAME_ACTOR* player, const GAME_BALL* ball, int32_t rating, int32_t box_out_drop,
                const BEHAVIOR_REBOUND_CURVE& done, const BEHAVIOR_REBOUND_CURVE& open, float spread) {
  float r = static_cast<float>(Rating(player, rating));
  if (IsBoxingOut(player)) r = std::fmax(r - static_cast<float>(box_out_drop), 25.0f);
  if (ball && (ball->flags & kBallRollsDone))
    return Util_EvalPointTable(done.points, done.count, r + 0.2f * (2.0f * Random() - 1.0f));
  return Util_EvalPointTable(open.points, open.count, r + spread * (2.0f * Random() - 1.0f));
}

float RatingCurve(const GAME_ACTOR* actor, float distance, int32_t first) {
  const float points[] = {152.4f,  static_cast<float>(Rating(actor, first)),
                          365.76f, static_cast<float>(Rating(actor, first + 1)),
                          579.12f, static_cast<float>(Rating(actor, first + 2)),
                          762.0f,  static_cast<float>(Rating(actor, first + 3)),
                          792.48f, static_cast<float>(Rating(actor, first + 3))};
  return Util_EvalPointTable(points, 5, distance);
}

}  // namespace spots_and_rolls_local

namespace SAR = spots_and_rolls_local;

int32_t Behavior_ComputeOpenSpot(const GAME_ACTOR* actor, float out[4]) {
  const int32_t dir = Actor_GetAttackDirection(Rules_GetState()->offence);
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(dir) * SAR::kBasketZ, 1.0f};
  const float* p = player_geometry_inline::Position(actor);
  const int32_t to_basket = player_geometry_inline::AngleTo(p, basket);
  const uint32_t bearing = static_cast<uint32_t>(to_basket - 0x8000) & 0xFFFFu;
  int32_t a;
  // Toward +z the line to mid-court is the bearing 0x8000, toward -z it is 0.
  if (dir > 0) {
    a = static_cast<int32_t>(bearing);
    a = a < 26396 ? 26396 : (a > 39140 ? 39140 : a);
  } else {
    a = static_cast<int16_t>(static_cast<uint16_t>(bearing));
    a = a < -6372 ? -6372 : (a > 6372 ? 6372 : a);
  }
  float s, c;
  Util_AngleSinCos(a, &s, &c);
  out[0] = SAR::Clamp(SAR::kOpenRadius * s, -731.52f, 731.52f);
  out[1] = 0.0f;
  out[2] = SAR::Clamp(static_cast<float>(dir) * SAR::kBasketZ + SAR::kOpenRadius * c, -762.0f, 762.0f);
  out[3] = 1.0f;
  return a;
}

int32_t Behavior_ComputeSpacingSpot(const GAME_ACTOR* actor, float out[4]) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float* b = ball ? ball->position : kOrigin;
  const float bx = SAR::Clamp(b[0], -640.08f, 640.08f);
  const float bz = SAR::Clamp(b[2], -1310.64f, 1310.64f);
  const float s = bx > 0.0f ? 1.0f : -1.0f;
  const float d = actor && actor->team ? static_cast<float>(Actor_GetAttackDirection(actor->team)) : 1.0f;
  const int32_t k = Actor_GetActorSpacingKind(actor);
  float x, z, y = b[1];
  switch (k) {
    case 1: x = bx + 304.8f * s, z = bz + 335.28f * d; break;
    case 2: x = bx - 274.32f * s, z = bz + 396.24f * d; break;
    case 3: x = 548.64f * s, z = bz + 426.72f * d, y = 0.0f; break;
    case 4: x = 152.4f * s, z = bz + 121.92f * d, y = 0.0f; break;
    default: {
      // 182.88 from the ball toward the actor; standing on the ball, the ball.
      const float* p = player_geometry_inline::Position(actor);
      const float vx = p[0] - b[0], vz = p[2] - b[2];
      const float len = std::sqrt(vx * vx + vz * vz);
      x = b[0], z = b[2];
      if (len > 0.0f) x += vx / len * 182.88f, z += vz / len * 182.88f;
      break;
    }
  }
  out[0] = SAR::Clamp(x, -640.08f, 640.08f);
  out[1] = y;
  out[2] = SAR::Clamp(z, -1310.64f, 1310.64f);
  out[3] = 1.0f;
  return k >= 1 && k <= 4 ? k : 0;
}

void Behavior_InitShotChoice(GAME_ACTOR* actor, uint32_t block[BEHAVIOR_SHOT_CHOICE_WORDS]) {
  static constexpr int32_t kLeadInMoves[5] = {0, 9, 19, 86, 89};
  std::memset(block, 0, BEHAVIOR_SHOT_CHOICE_WORDS * sizeof(uint32_t));
  SAR::PutFloat(block, BEHAVIOR_SHOT_WORD_NOT_BEFORE, SAR::Now() + 0.4f * SAR::Random() + 0.4f);
  const float* p = player_geometry_inline::Position(actor);
  for (int32_t i = 0; i < 4; ++i) SAR::PutFloat(block, i, p[i]);
  const float distance = Player_GetDistanceToAttackBasket(actor);
  block[BEHAVIOR_SHOT_WORD_FAR] = distance > 1097.28f ? 1u : 0u;
  block[BEHAVIOR_SHOT_WORD_MID] = distance > 640.08f ? 1u : 0u;
  block[BEHAVIOR_SHOT_WORD_ARMED] = 1u;
  block[BEHAVIOR_SHOT_WORD_OPEN_SIDE] = 1u;
  if (std::fabs(p[2]) > 1127.76f) {
    // Near a baseline the side the actor's step favours (bit 22) is closed.
    const float product = p[0] * p[2];
    const int32_t step_bit = actor && actor->anim_state && (actor->anim_state->flag_word1 & (1u << 22)) ? 1 : 0;
    if ((step_bit && product > 0.0f) || (!step_bit && product < 0.0f)) block[BEHAVIOR_SHOT_WORD_OPEN_SIDE] = 0u;
  }
  if (distance < 914.4f) block[BEHAVIOR_SHOT_WORD_LEAD_IN] = static_cast<uint32_t>(kLeadInMoves[SAR::Draw() % 5u]);
}

float Behavior_BlendShotRating(const GAME_ACTOR* actor, float distance) {
  const float r25 = static_cast<float>(SAR::Rating(actor, 25));
  const float f = (static_cast<float>(SAR::Rating(actor, 13)) + 2.0f * r25) / 3.0f;
  const float g = (static_cast<float>(SAR::Rating(actor, 12)) + 2.0f * r25) / 3.0f;
  const float v = f + (g - f) * (distance - 243.84f) * 0.00410105f;
  return SAR::Clamp(v, std::fmin(f, g), std::fmax(f, g));
}

float Behavior_RollBallTakeDelay(const GAME_ACTOR* defender, GAME_ACTOR* target) {
  const float now = SAR::Now();
  ANIM_STATE* ts = target ? target->anim_state : nullptr;
  float e, d;
  if (Anim_ReadHoldMark(ts)) {
    e = ts->hold_mark_time - now;
    d = -FLT_MAX;
  } else {
    const ANIM_LAYER* layer = target && target->anim_player ? target->anim_player->layer_a : nullptr;
    e = SAR::TimeUntilEvent(layer, 40);
    if (e == -FLT_MAX) e = SAR::TimeUntilEvent(layer, 20);
    if (e == -FLT_MAX) e = 0.25f;
    const float to93 = SAR::TimeUntilEvent(layer, 93);
    d = to93 == -FLT_MAX ? -FLT_MAX : to93 - e;
  }
  const float h = Behavior_BlendShotRating(defender, Player_GetDistanceToAttackBasket(target));
  float c;
  const int32_t category = Anim_GetStateCategory(target);
  if (category == 0x27) {
    c = Util_EvalPointTable(SAR::kBallTakeQuickC, SAR::kCurvePoints, h);
    d = std::fmax(d, Util_EvalPointTable(SAR::kBallTakeQuickD, SAR::kCurvePoints, h));
  } else if (e > 0.3f && !SAR::InShotPairOfKind45(target) &&
             Util_RandomChance(Util_EvalPointTable(SAR::kBallTakeEarly, SAR::kCurvePoints, h))) {
    d = -0.5f, c = -0.3f;  // the defender goes early
  } else {
    c = Util_EvalPointTable(SAR::kBallTakeC, SAR::kCurvePoints, h);
    d = Util_EvalPointTable(SAR::kBallTakeD, SAR::kCurvePoints, h);
  }
  // No state keeps a float for its clip that shortens the lead, so the
  // lead is the event time itself.
  const float l = e;
  float m = l + c;
  if (category == 0x17 && !SAR::InShotPairOfKind45(target) && Player_GetDistanceToAttackBasket(defender) <= 182.88f)
    m = std::fmin(m, Behavior_TimeToHandEvent(target) - 0.5f);
  m = std::fmax(m, 0.05f);
  const float lo = std::fmax(0.0f, l + d);
  const float hi = std::fmax(m, lo);
  return lo + SAR::Random() * (hi - lo);
}

int32_t Behavior_RollShotKind(const GAME_ACTOR* actor, int32_t requested) {
  const int32_t r31 = SAR::Rating(actor, 31);
  const int32_t r32 = SAR::Rating(actor, 32);
  const int32_t r33 = SAR::Rating(actor, 33);
  const int32_t far_kind = r33 > r32 ? 3 : 2;
  if (requested == 1) return 1;
  if (requested == 2) return far_kind;
  const int32_t m = r32 > r33 ? r32 : r33;
  const float p1 = Util_EvalPointTable(SAR::kShotKindP1, SAR::kCurvePoints, static_cast<float>(r31));
  const float p2 = Util_EvalPointTable(SAR::kShotKindP2, SAR::kCurvePoints, static_cast<float>(m));
  const int32_t sum = r31 + m > 1 ? r31 + m : 1;
  const float q = static_cast<float>(r31) / static_cast<float>(sum);
  if (SAR::Random() < q) {
    if (SAR::Random() < p1) return 1;
    return Util_RandomChance(p2) ? far_kind : 1;
  }
  return SAR::Random() < p2 ? far_kind : 1;
}

float Behavior_RollReboundDelay(const GAME_ACTOR* player, const GAME_BALL* ball) {
  const BEHAVIOR_REBOUND_CURVES& c = SAR::rebound_curves;
  return SAR::RollDelay(player, ball, 22, 50, c.offence_rolls_done, c.offence, 0.3f);
}

float Behavior_RollDefensiveReboundDelay(const GAME_ACTOR* player, const GAME_BALL* ball) {
  const BEHAVIOR_REBOUND_CURVES& c = SAR::rebound_curves;
  return SAR::RollDelay(player, ball, 23, 35, c.defence_rolls_done, c.defence, 0.15f);
}

BEHAVIOR_REBOUND_CURVES* Behavior_GetReboundCurves() { return &SAR::rebound_curves; }
void Behavior_ResetReboundCurves() { SAR::rebound_curves = SAR::kReboundCurvesAtLoad; }

float Behavior_GetRatedRange(const GAME_ACTOR* actor) { return SAR::Rating(actor, 8) < 65 ? 518.16f : 1036.32f; }
float Behavior_GetShotRatingCurve(const GAME_ACTOR* actor, float distance) {
  return SAR::RatingCurve(actor, distance, 30);
}
float Behavior_GetShotTendencyCurve(const GAME_ACTOR* actor, float distance) {
  return SAR::RatingCurve(actor, distance, 0);
}

int32_t Behavior_SetPinnedShotKind(GAME_ACTOR* actor, int32_t requested) {
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &Behavior_PinnedEntry);
  if (!e) return 0;
  if (Behavior_GetWord(e->params, 18) == requested) return Behavior_GetWord(e->params, 17);
  Behavior_SetWord(e->params, 18, requested);
  const int32_t kind = Behavior_RollShotKind(actor, requested);
  Behavior_SetWord(e->params, 17, kind);
  return kind;
}

void Behavior_SetAllReboundDelays(const GAME_BALL* ball) {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!p->behavior_stack) continue;
    p->behavior_stack->rebound_delay = p->team && p->team == offence ? Behavior_RollReboundDelay(p, ball)
                                                                     : Behavior_RollDefensiveReboundDelay(p, ball);
  }
}

int32_t Behavior_IsTopStepSpotWithin(GAME_ACTOR* actor, float radius) {
  if (!Behavior_IsTopRow(actor, &Behavior_MultiStepPinnedPush)) return 0;
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  float point[4];
  for (int32_t i = 0; i < 4; ++i) point[i] = Behavior_GetWordFloat(top->params, i);
  return Player_GetDistanceToPoint(actor, point) < radius ? 1 : 0;
}
