#include "gameplay/anim/ball/shot_queries.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_scripts.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/records/player_data.h"

namespace shot_queries_local {
ANIM_SHOT_QUERY_SERVICES services = {};
int32_t lane_box_on = 0;
float lane_box_length = 0.0f;
float lane_box_width = 0.0f;

constexpr float kBasketZ = 1274.445f;
constexpr float kInfinity = 3.4028235e38f;
constexpr uint32_t kAssistAimBit = 1u << 20;

struct KNOT {
  float x, y;
};
constexpr KNOT kContestHeight[] = {{-20.32f, 1.0f}, {0.0f, 1.0f}, {20.32f, 0.25f}};
constexpr KNOT kCountQuality[] = {{0.0f, 1.0f}, {8.0f, 0.8f}};
constexpr KNOT kRatedScale[] = {{0.0f, 0.75f}, {100.0f, 1.0f}, {150.0f, 1.25f}, {200.0f, 1.5f}};
constexpr KNOT kRatedCurve[] = {{0.0f, 0.0f}, {0.5f, 0.15f}, {1.0f, 0.5f}};
// Planar offsets (x, z) by column + 3 x row; near at 243.84 cm, far at 731.52.
constexpr float kAimNear[9][2] = {{50, 0},   {0, 5},   {-50, 0},  {65, -30}, {0, -35},
                                  {-65, -30}, {75, -80}, {0, -85}, {-75, -80}};
constexpr float kAimFar[9][2] = {{75, 20},    {0, 25},    {-75, 20},  {95, -40}, {0, -45},
                                 {-95, -40}, {110, -110}, {0, -120}, {-110, -110}};

// Piecewise linear, held flat past the end knots.
template <size_t N>
float Curve(const KNOT (&k)[N], float x) {
  if (x <= k[0].x) return k[0].y;
  for (size_t i = 1; i < N; ++i)
    if (x <= k[i].x) return k[i - 1].y + (x - k[i - 1].x) * (k[i].y - k[i - 1].y) / (k[i].x - k[i - 1].x);
  return k[N - 1].y;
}

ANIM_SHOT_WORDS* Words(const GAME_ACTOR* a) {
  return Anim_IsInShotState(a) ? Anim_ShotWords(a->anim_state) : nullptr;
}
int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
bool PlayerOrBench(const GAME_ACTOR* a) { return a && (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH); }
float PlanarToBasket(const float p[4], const GAME_ACTOR* a) {
  const float dz = p[2] - static_cast<float>(Player_GetAttackDirection(a)) * kBasketZ;
  return std::sqrt(p[0] * p[0] + dz * dz);
}
}  // namespace shot_queries_local

namespace SQL = shot_queries_local;

void Anim_SetShotQueryServices(const ANIM_SHOT_QUERY_SERVICES* services) {
  SQL::services = services ? *services : ANIM_SHOT_QUERY_SERVICES{};
}
const ANIM_SHOT_QUERY_SERVICES& Anim_GetShotQueryServices() { return SQL::services; }

int32_t Anim_IsInShotState(const GAME_ACTOR* actor) {
  const int32_t c = Anim_GetStateCategory(actor);
  return c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27 ? 1 : 0;
}

float Anim_GetTimeToEvent40(const GAME_ACTOR* actor) {
  if (!Anim_IsInShotState(actor)) return 0.0f;
  const ANIM_LAYER* l = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_CLIP* clip = l ? l->clip : nullptr;
  if (!clip) return SQL::kInfinity;
  if (const ANIM_EVENT* e = Anim_FindEvent(clip, 40)) return e->time - l->time;
  if (const ANIM_EVENT* e = Anim_FindEvent(clip, 41)) return -(e->time - l->time);
  return SQL::kInfinity;
}

int32_t Anim_GetShotValue(const GAME_ACTOR* actor) {
  const ANIM_SHOT_WORDS* w = SQL::Words(actor);
  return w ? w->value : 0;
}

int32_t Anim_IsShotKind4Or5(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const int32_t kind = actor->anim_state->shot_move;
  return kind == 4 || kind == 5 ? 1 : 0;
}

int32_t Anim_IsShotReleasing(const GAME_ACTOR* actor) {
  const ANIM_SHOT_WORDS* w = SQL::Words(actor);
  return w && (w->phase == 4 || w->phase == 5) ? 1 : 0;
}

int32_t Anim_GetShotMark(const GAME_ACTOR* actor) {
  const ANIM_SHOT_WORDS* w = SQL::Words(actor);
  return w ? w->mark : 0;
}

int32_t Anim_ClearShotMark(GAME_ACTOR* actor, int32_t, int32_t) {
  if (ANIM_SHOT_WORDS* w = SQL::Words(actor)) w->mark = 0;
  return 1;
}

int32_t Anim_HasShotDefender(const GAME_ACTOR* actor) {
  const ANIM_SHOT_WORDS* w = SQL::Words(actor);
  return w && w->defender ? 1 : 0;
}

float Anim_GetReleaseQuality(const GAME_ACTOR* actor) {
  const ANIM_SHOT_WORDS* w = SQL::Words(actor);
  if (!w || w->quality == 1.0f) return 1.0f;
  float q = std::clamp(w->quality, 0.0f, 1.0f);
  const GAME_ACTOR* d = w->defender;
  if (d && !(actor->body && actor->body->linked_actor)) {
    const float lo = 1.0f - 0.95f * (1.0f - q);
    const float hi = 1.0f - 0.5f * (1.0f - q);
    const float own = actor->anim_state->time_in_state;
    // A shooter just entered has no time to compare with: the ratio is 0.
    const float ratio = own > 0.0f && d->anim_state ? d->anim_state->time_in_state / own : 0.0f;
    const float e = std::clamp(ratio * (hi - lo) + lo, lo, hi);
    const float bonus = SQL::services.Player_GetReleaseBonus ? SQL::services.Player_GetReleaseBonus() : 0.0f;
    q = std::clamp(e + bonus, 0.0f, 1.0f);
  }
  if (d && SQL::PlayerOrBench(actor) && SQL::PlayerOrBench(d)) {
    const PLAYERDATA* a = Actor_GetPlayerRow(actor);
    const PLAYERDATA* b = Actor_GetPlayerRow(d);
    if (a && b) {
      const float f = SQL::Curve(SQL::kContestHeight, a->height_cm - b->height_cm);
      q = std::clamp(1.0f - f * (1.0f - q), 0.0f, 1.0f);
    }
  }
  return q;
}

float Anim_GetCountQuality(const GAME_ACTOR* actor) {
  const ANIM_SHOT_WORDS* w = SQL::Words(actor);
  return w ? SQL::Curve(SQL::kCountQuality, static_cast<float>(w->count)) : 1.0f;
}

int32_t Anim_IsFarFromBasket(const float position[4], const GAME_ACTOR* actor) {
  if (!position) return 0;
  const float dz = position[2] - static_cast<float>(Player_GetAttackDirection(actor)) * SQL::kBasketZ;
  return position[0] * position[0] + dz * dz >= 8361.274f ? 1 : 0;
}

void Anim_MarkShotReaction(GAME_ACTOR* actor) {
  ActorAiRecord* ai = Actor_GetAiRecord(actor);
  if (!ai) return;
  ai->reaction_mode = 8;
  ai->reaction_time = GameTimer_GetRootSeconds() + 0.1333f;
  ai->reaction_flags = 0x186000u;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->holder != actor) return;
  const float dz = ball->position[2] - static_cast<float>(Player_GetAttackDirection(actor)) * SQL::kBasketZ;
  if (ball->position[0] * ball->position[0] + dz * dz < 11380.622f) {
    ai->reaction_mode = 15;
    ai->reaction_time = 0.25f;
  }
}

float Anim_GetAimOffset(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return 0.0f;
  const ANIM_STATE* s = actor->anim_state;
  const bool assisted = actor->controller && (actor->controller->assist_flags & SQL::kAssistAimBit);
  if (!assisted && s->aim.column == 1) return 0.0f;
  const int32_t cell = std::clamp(s->aim.column, 0, 2) + 3 * std::clamp(s->aim.row, 0, 2);
  const float f = std::clamp((SQL::PlanarToBasket(actor->physics->position, actor) - 243.84f) * 0.0020505248f, 0.0f, 1.0f);
  const float x = SQL::kAimNear[cell][0] + (SQL::kAimFar[cell][0] - SQL::kAimNear[cell][0]) * f;
  return std::fabs(x) * 0.35f;
}

void Anim_ResetAimIfFar(GAME_ACTOR* actor, float distance) {
  if (!actor || !actor->anim_state || !actor->controller) return;
  if (!(actor->controller->assist_flags & SQL::kAssistAimBit)) return;
  ANIM_STATE* s = actor->anim_state;
  const float skill = std::clamp((static_cast<float>(SQL::Rating(actor, 12)) / 99.0f - 0.5f) * 2.0f, 0.0f, 1.0f);
  const float limit = static_cast<float>(s->aim.counter) * (1.0f / 120.0f) * 60.96f + 91.44f + 91.44f * skill;
  if (distance <= limit) return;
  actor->controller->assist_flags &= ~SQL::kAssistAimBit;
  s->aim = {};
  s->aim.column = 1;
  s->aim.row = 1;
}

float Anim_GetRatedChance(const GAME_ACTOR* actor, const GAME_ACTOR* other, float weight) {
  float sum = static_cast<float>(SQL::Rating(actor, 37) + SQL::Rating(other, 13));
  if (SQL::services.Rules_MapRating) sum = SQL::services.Rules_MapRating(sum);
  const float s = SQL::Curve(SQL::kRatedScale, sum);
  const float contest = SQL::services.Rules_GetContestValue ? SQL::services.Rules_GetContestValue(other) : 0.0f;
  const float c = SQL::Curve(SQL::kRatedCurve, contest) - SQL::Curve(SQL::kRatedCurve, 0.5f);
  float h = c + s * weight;
  const ANIM_SHOT_WORDS* w = SQL::Words(actor);
  if (w && (w->shot_flags & (1u << 2))) h *= 0.25f;
  return std::clamp(h, 0.0f, 1.0f);
}

int32_t Anim_GetShotFlag(const GAME_ACTOR* actor) {
  if (!Ball_IsActorScriptActive(actor)) return 0;
  const ANIM_SHOT_WORDS* w = SQL::Words(actor);
  if (!w) return 0;
  return w->defender ? 1 : (w->shot_flags & (1u << 1)) ? 1 : 0;
}

float Anim_GetRatingShare(const GAME_ACTOR* actor, int32_t rating, const GAME_ACTOR* holder) {
  float share = static_cast<float>(SQL::Rating(actor, rating)) / 99.0f;
  const ANIM_PLAYER* p = holder ? holder->anim_player : nullptr;
  if (p && (p->clip_word & ((1u << 13) | (1u << 14))) && p->layer_a && p->layer_a->clip &&
      Anim_FindEvent(p->layer_a->clip, 42))
    share *= 2.0f;
  return std::clamp(share, 0.0f, 1.0f);
}

int32_t Anim_RandomInRange(const GAME_ACTOR*, int32_t n, int32_t low, int32_t high) {
  const uint32_t draw = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
  const int64_t r = static_cast<int64_t>(draw % (static_cast<uint32_t>(n) + 1u));
  return r >= low && r <= high ? 1 : 0;
}

void Anim_SetLaneBox(int32_t on, float length, float width) {
  SQL::lane_box_on = on;
  SQL::lane_box_length = length;
  SQL::lane_box_width = width;
}

int32_t Anim_IsWithinLaneBox(const ANIM_LANE_BOX_RECORD* record, int32_t angle) {
  if (!record || !record->test_on) return 1;
  if (!SQL::lane_box_on) return 0;
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(angle, &sn, &cs);
  const float along = record->offset[1] * cs + record->offset[0] * sn;
  const float across = record->offset[0] * cs - record->offset[1] * sn;
  return std::fabs(along) <= SQL::lane_box_length && std::fabs(across) <= SQL::lane_box_width ? 1 : 0;
}
