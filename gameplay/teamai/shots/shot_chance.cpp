#include "gameplay/teamai/shots/shot_chance.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/offence/shot_zone.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_init.h"

const TUNING_CURVE3 TEAMAI_SHOT_DISTANCE_WEIGHT = {30.48f, 182.88f, 304.8f, 0.3f, 0.3f, 0.6f};
const TUNING_CURVE3 TEAMAI_COMPOSURE_CURVE = {25.0f, 62.0f, 99.0f, 1.15f, 1.0f, 0.85f};
const TUNING_CURVE3 TEAMAI_CLOSE_SHOT_CURVES[TEAMAI_CLOSE_SHOT_BANDS][3] = {
    {{50, 75, 99, 0.5f, 0.7f, 0.8f}, {50, 75, 99, 0.35f, 0.45f, 0.55f}, {50, 75, 99, 0.2f, 0.25f, 0.3f}},
    {{50, 75, 99, 0.45f, 0.5f, 0.55f}, {50, 75, 99, 0.35f, 0.4f, 0.45f}, {50, 75, 99, 0.15f, 0.25f, 0.35f}},
    {{35, 67, 99, 0.35f, 0.45f, 0.5f}, {35, 67, 99, 0.2f, 0.3f, 0.4f}, {35, 67, 99, 0.1f, 0.15f, 0.2f}},
    {{25, 62, 99, 0.01f, 0.2f, 0.25f}, {25, 62, 99, 0.01f, 0.1f, 0.15f}, {25, 62, 99, 0.01f, 0.03f, 0.05f}},
    {{25, 62, 99, 0, 0, 0}, {25, 62, 99, 0, 0, 0}, {25, 62, 99, 0, 0, 0}},
    {{25, 62, 99, 0, 0, 0}, {25, 62, 99, 0, 0, 0}, {25, 62, 99, 0, 0, 0}},
    {{25, 62, 99, 0, 0, 0}, {25, 62, 99, 0, 0, 0}, {25, 62, 99, 0, 0, 0}},
};

namespace shot_chance_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kRimHeight = 288.96f;
constexpr float kArc = 723.9f;
constexpr float kLying = 30.48f;
constexpr float kContestWeights[5] = {1.0f, 0.75f, 0.7f, 0.65f, 0.6f};
constexpr int32_t kContestBones[5] = {20, 14, 19, 13, 15};
constexpr int32_t kMaxDefenders = 16;

// By mode: {near, far}, {cut near, cut far}.
struct REACH {
  float near_, far_, cut_near, cut_far;
};
constexpr REACH kComputerReach[3] = {
    {76.2f, 137.16f, 121.92f, 259.08f}, {60.96f, 106.68f, 91.44f, 228.6f}, {30.48f, 91.44f, 60.96f, 137.16f}};
constexpr REACH kHumanReach[3] = {
    {106.68f, 167.64f, 167.64f, 289.56f}, {91.44f, 137.16f, 121.92f, 259.08f}, {76.2f, 121.92f, 91.44f, 167.64f}};
// By mode: near edge {at 121.92, at 365.76}, far edge {at 121.92, at 365.76}.
constexpr float kPathBands[3][4] = {
    {60.96f, 30.48f, 198.12f, 152.4f}, {30.48f, 30.48f, 152.4f, 152.4f}, {22.86f, 19.812f, 60.96f, 53.34f}};
constexpr float kFacingMode2[] = {2731, 1.1f, 16384, 1.0f, 23666, 0.7f, 30037, 0.3f};
constexpr float kFacingOther[] = {4551, 1.0f, 10012, 0.85f, 18204, 0.6f, 30037, 0.0f};
constexpr float kStrongHeight[] = {-45.72f, 0.6f, 0.0f, 1.0f, 45.72f, 1.4f};
constexpr float kWeakHeight[] = {-45.72f, 0.95f, 0.0f, 1.0f, 45.72f, 1.05f};
constexpr TUNING_CURVE3 kContestRating = {25.0f, 75.0f, 99.0f, 0.9f, 1.0f, 1.1f};
constexpr float kHumanLevel[5] = {1.15f, 1.0f, 0.97f, 0.95f, 0.93f};
constexpr float kComputerLevel[5] = {0.9f, 0.95f, 1.0f, 1.05f, 1.1f};

TEAMAI_SHOT_SEAMS seams = {};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
// Linear in x from (x0, y0) to (x1, y1), held beyond the ends.
float Blend(float x, float x0, float x1, float y0, float y1) {
  const float t = Clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
  return y0 + (y1 - y0) * t;
}
float Planar(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dz * dz);
}
int32_t Rating(const GAME_ACTOR* a, int32_t n) { return Player_GetRating(Player_GetActorGameState(a), n); }
bool Human(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
void Basket(const GAME_ACTOR* a, float out[4]) { Actor_GetBasketPoint(out, Actor_GetAttackDirection(a->team)); }
void OffenceBasket(float out[4]) {
  Actor_GetBasketPoint(out, Actor_GetAttackDirection(Rules_GetState()->offence));
}
bool TeamHasHuman(const TEAM_GAME_RECORD* team) {
  if (!team) return false;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
    if (Human(p)) return true;
  return false;
}
const REACH& Reach(const GAME_ACTOR* defender, int32_t mode) {
  const int32_t m = mode < 0 ? 0 : mode > 2 ? 2 : mode;
  return Human(defender) ? kHumanReach[m] : kComputerReach[m];
}

struct DEFENDER_CONTEST {
  GAME_ACTOR* defender;
  float contest;
};
int32_t StrongerLater(const void* later, const void* earlier) {
  return static_cast<const DEFENDER_CONTEST*>(later)->contest > static_cast<const DEFENDER_CONTEST*>(earlier)->contest;
}

// The close-shot moves' categories.
constexpr int32_t kMoveCategories[7] = {6, 9, 7, 8, 0, 0, 0};
// Shot types 1..5.
constexpr int32_t kTypeCategories[6] = {0, 1, 5, 2, 3, 4};
}  // namespace shot_chance_local

namespace SHC = shot_chance_local;

void TeamAI_SetShotSeams(const TEAMAI_SHOT_SEAMS* seams) {
  SHC::seams = seams ? *seams : TEAMAI_SHOT_SEAMS{};
}

const TEAMAI_SHOT_SEAMS* TeamAI_GetShotSeams() { return &SHC::seams; }

float TeamAI_GetTimeToNextAction(const GAME_ACTOR* actor, float seconds) {
  float next = 0.0f;
  if (!actor || !SHC::seams.Anim_GetNextActionTime || !SHC::seams.Anim_GetNextActionTime(actor, &next)) return 0.0f;
  return SHC::Clamp(next - GameTimer_GetRootSeconds(), 0.0f, seconds);
}

GAME_BALL* TeamAI_GetShooterBall(const GAME_ACTOR* shooter) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b && shooter; b = b->next)
    if (b->holder == shooter) return b;
  return Ball_GetCurrentBall();
}

float TeamAI_EvalCategoryModifier(int32_t c, int32_t rating, float d) {
  if (c < 1 || c > 12) return 0.0f;
  struct ROW {
    float near_[3], far_[3];
  };
  static constexpr ROW kRows[5] = {{{-0.1f, 0.0f, 0.1f}, {-0.2f, -0.1f, -0.08f}},
                                   {{-0.1f, 0.0f, 0.1f}, {-0.2f, -0.1f, -0.05f}},
                                   {{-0.1f, 0.0f, 0.1f}, {-0.2f, 0.0f, 0.0f}},
                                   {{-0.1f, 0.0f, 0.1f}, {-0.2f, 0.0f, 0.05f}},
                                   {{-0.08f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}};
  const ROW& r = kRows[c == 1 ? 0 : c <= 5 ? 1 : c <= 8 ? 2 : c == 9 ? 3 : 4];
  const TUNING_CURVE3 n = {40, 70, 95, r.near_[0], r.near_[1], r.near_[2]};
  const TUNING_CURVE3 f = {40, 70, 95, r.far_[0], r.far_[1], r.far_[2]};
  const float vn = TeamAI_EvalCurve3(&n, static_cast<float>(rating));
  const float vf = TeamAI_EvalCurve3(&f, static_cast<float>(rating));
  return SHC::Blend(d, 457.2f, 731.52f, vn, vf);
}

float TeamAI_GetShotCategoryModifier(const GAME_ACTOR* shooter, int32_t category, float distance) {
  if (!shooter || category < 1 || category > 12) return 0.0f;
  return TeamAI_EvalCategoryModifier(category, SHC::Rating(shooter, 43 + category), distance);
}

namespace shot_chance_local {
// What a defender's contest reads that no point pair changes.
struct CONTEST_CONTEXT {
  const GAME_ACTOR* defender;
  int32_t mode;
  const REACH* reach;
  float basket[4];
  float rating19, rating12;
};

CONTEST_CONTEXT Context(const GAME_ACTOR* q, int32_t mode) {
  CONTEST_CONTEXT c{};
  c.defender = q;
  c.mode = mode < 0 ? 0 : mode > 2 ? 2 : mode;
  c.reach = &Reach(q, c.mode);
  // The basket the defender's opponents attack.
  const TEAM_GAME_RECORD* attackers = q->team && q->team->opponent ? q->team->opponent : Rules_GetState()->offence;
  c.basket[1] = kRimHeight;
  c.basket[2] = static_cast<float>(Actor_GetAttackDirection(attackers)) * kBasketZ;
  c.basket[3] = 1.0f;
  c.rating19 = static_cast<float>(Rating(q, 19));
  c.rating12 = static_cast<float>(Rating(q, 12));
  return c;
}

float PairContest(const CONTEST_CONTEXT& cx, const float p[4], const float s[4], float a) {
  const int32_t m = cx.mode;
  const REACH& reach = *cx.reach;
  const float* basket = cx.basket;
  const float f = Planar(p, s);
  if (f > reach.cut_far) return 0.0f;
  // Distance: full inside r1, none beyond r2, both growing with the range.
  const float r1 = Clamp(reach.near_ + a * (reach.far_ - reach.near_) / kArc, reach.near_, reach.far_);
  const float r2 = Clamp(reach.cut_near + a * (reach.cut_far - reach.cut_near) / kArc, reach.cut_near, reach.cut_far);
  const float n = r2 > r1 ? Clamp(1.0f - (f - r1) / (r2 - r1), 0.0f, 1.0f) : (f <= r1 ? 1.0f : 0.0f);
  if (n <= 0.0f) return 0.0f;
  // Path: how far the defender's point lies off the shooter's way to the basket.
  const float* band = kPathBands[m];
  const float e1 = Blend(a, 121.92f, 365.76f, band[0], band[1]);
  const float e2 = Blend(a, 121.92f, 365.76f, band[2], band[3]);
  float l = 0.0f;
  if (m == 2) {
    const float bx = basket[0] - s[0], bz = basket[2] - s[2];
    const float px = p[0] - s[0], pz = p[2] - s[2];
    const float len2 = bx * bx + bz * bz;
    const float t = len2 > 0.0f ? (px * bx + pz * bz) / len2 : 0.0f;
    if (t > 0.0f && t < 1.0f) {
      const float ox = px - t * bx, oz = pz - t * bz;
      l = Clamp(1.0f - (std::sqrt(ox * ox + oz * oz) - e1) / (e2 - e1), 0.0f, 1.0f);
    }
  } else {
    l = Clamp(1.0f - (f + Planar(p, basket) - a - e1) / (e2 - e1), 0.0f, 1.0f);
  }
  if (l <= 0.0f) return 0.0f;
  // Facing: the defender turned toward the shooter, mattering less up close.
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(s[0] - p[0], s[2] - p[2]));
  int32_t diff = static_cast<int16_t>(cx.defender->physics->facing - toward);
  if (diff < 0) diff = -diff;
  const float face = Util_EvalPointTable(m == 2 ? kFacingMode2 : kFacingOther, 4, static_cast<float>(diff));
  const float faded = 1.0f + f * (face - 1.0f) / 121.92f;
  const float fp = face < 1.0f ? Clamp(faded, face, 1.0f) : Clamp(faded, 1.0f, face);
  // Height over the shooter's point.
  const float offset = m == 2 ? Blend(f, 45.72f, 76.2f, 0.0f, 30.48f) : 0.0f;
  const float h = (p[1] - s[1]) - offset;
  const float strong = Util_EvalPointTable(kStrongHeight, 3, h);
  const float weak = Util_EvalPointTable(kWeakHeight, 3, h);
  const float hf = Blend(a, 121.92f, 457.2f, strong, weak);
  // Rating: the close contest rating near, the far one out by the arc.
  const float rf = TeamAI_EvalCurve3(&kContestRating, Blend(a, 243.84f, 487.68f, cx.rating19, cx.rating12));
  return Clamp(rf * n * l * fp * hf, 0.0f, 1.0f);
}

// The best pair's contest (points into pd and ps); plain positions beyond
// the far reach or without a skeleton.
float BestPair(GAME_ACTOR* shooter, int32_t mode, GAME_ACTOR* q, float pd[4], float ps[4]) {
  for (int32_t i = 0; i < 4; ++i) {
    pd[i] = q->physics->position[i];
    ps[i] = shooter->physics->position[i];
  }
  const CONTEST_CONTEXT cx = Context(q, mode);
  float basket[4];
  OffenceBasket(basket);
  const float* a = shooter->physics->position;
  const float* b = q->physics->position;
  const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  float bones[5][4];
  int32_t bone_count = 0;
  if (dx * dx + dy * dy + dz * dz <= (cx.reach->cut_far + 91.44f) * (cx.reach->cut_far + 91.44f))
    for (int32_t bone : kContestBones)
      if (seams.Anim_GetBonePoint && seams.Anim_GetBonePoint(q, bone, bones[bone_count])) ++bone_count;
  if (!bone_count) return PairContest(cx, pd, ps, Planar(ps, basket));
  // The ball hand raised a little, then the ball pushed out from the basket.
  float refs[2][4];
  int32_t ref_count = 0;
  if (seams.Anim_GetBallHandPoint && seams.Anim_GetBallHandPoint(shooter, refs[0])) {
    refs[0][1] += 20.32f;
    ++ref_count;
  }
  if (const GAME_BALL* ball = TeamAI_GetShooterBall(shooter)) {
    float* r = refs[ref_count++];
    for (int32_t i = 0; i < 4; ++i) r[i] = ball->position[i];
    const float tuning = seams.Behavior_GetContestTuning ? seams.Behavior_GetContestTuning() : 0.0f;
    const float push = tuning * 11.811f - 2.54f;
    const float lx = r[0] - basket[0], lz = r[2] - basket[2];
    const float len = std::sqrt(lx * lx + lz * lz);
    if (len > 0.0f) {
      r[0] += lx / len * push;
      r[2] += lz / len * push;
    }
  }
  float best = -1.0f;
  for (int32_t s = 0; s < ref_count; ++s) {
    const float dist = Planar(refs[s], basket);
    for (int32_t k = 0; k < bone_count; ++k) {
      const float c = PairContest(cx, bones[k], refs[s], dist);
      if (c > best) {
        best = c;
        for (int32_t i = 0; i < 4; ++i) {
          pd[i] = bones[k][i];
          ps[i] = refs[s][i];
        }
      }
    }
  }
  return best < 0.0f ? 0.0f : best;
}
}  // namespace shot_chance_local

float TeamAI_ComputeDefenderContest(const float p[4], const GAME_ACTOR* q, const float s[4], float a, int32_t mode) {
  if (!p || !q || !s || !q->physics) return 0.0f;
  return SHC::PairContest(SHC::Context(q, mode), p, s, a);
}

void TeamAI_FindContestPoints(GAME_ACTOR* shooter, int32_t mode, GAME_ACTOR* q, float pd[4], float ps[4]) {
  if (!shooter || !q || !shooter->physics || !q->physics || !pd || !ps) return;
  SHC::BestPair(shooter, mode, q, pd, ps);
}

void TeamAI_EvaluateContest(GAME_ACTOR* shooter, TEAMAI_CONTEST_RESULT* result, int32_t mode) {
  if (!result) return;
  *result = TEAMAI_CONTEST_RESULT{};
  if (!shooter || !shooter->physics || !shooter->team || !shooter->team->opponent) return;
  SHC::DEFENDER_CONTEST list[SHC::kMaxDefenders];
  int32_t n = 0;
  float basket[4];
  SHC::OffenceBasket(basket);
  for (GAME_ACTOR* q = shooter->team->opponent->first_player; q && n < SHC::kMaxDefenders;
       q = Actor_GetNextTeammate(q)) {
    float c = 0.0f;
    float body[4];
    const bool lying = SHC::seams.Anim_GetBodyPoint && SHC::seams.Anim_GetBodyPoint(q, body) && body[1] < SHC::kLying;
    if (q->physics && !(q->flags & 0x3u) && !lying) {
      float pd[4], ps[4];
      if (mode == 0) {
        for (int32_t i = 0; i < 4; ++i) {
          pd[i] = q->physics->position[i];
          ps[i] = shooter->physics->position[i];
        }
        pd[1] = Player_GetHeight(q);
        ps[1] = Player_GetHeight(shooter);
        c = TeamAI_ComputeDefenderContest(pd, q, ps, SHC::Planar(ps, basket), mode);
      } else {
        c = SHC::BestPair(shooter, mode, q, pd, ps);
      }
    }
    list[n++] = {q, c};
  }
  TeamAI_SortRecords(list, n, static_cast<int32_t>(sizeof list[0]), SHC::StrongerLater);
  float total = 0.0f;
  for (int32_t i = 0; i < n && i < 5; ++i) total += list[i].contest * SHC::kContestWeights[i];
  if (n) *result = {list[0].defender, std::min(list[0].contest, 1.0f), std::min(total, 1.0f)};
}

float TeamAI_ComputeShotChance(TEAMAI_CONTEST_RESULT* result, GAME_ACTOR* shooter, float a, float b,
                               int32_t category, float quality, int32_t kind, int32_t reduced) {
  TEAMAI_CONTEST_RESULT local{};
  if (!result) result = &local;
  *result = TEAMAI_CONTEST_RESULT{};
  if (!shooter || !shooter->physics || !shooter->team) return 0.0f;
  PLAYER_GAME_STATE* state = Player_GetActorGameState(shooter);
  if (!state) return 0.0f;
  float basket[4];
  SHC::Basket(shooter, basket);
  const float d = SHC::Planar(shooter->physics->position, basket);
  const float w = TeamAI_EvalCurve3(&TEAMAI_SHOT_DISTANCE_WEIGHT, d);
  if (kind == 4) quality = std::min(quality, 0.5f);
  TeamAI_EvaluateContest(shooter, result, 2);
  const float c = result->total;
  const float q = w * quality + (1.0f - w) * c;
  const float g = TeamAI_EvalCurve3(&TEAMAI_COMPOSURE_CURVE, static_cast<float>(Player_GetRating(state, 36)));
  const float faded = g + (d - 121.92f) * (1.0f - g) / 426.72f;
  const float gp = g < 1.0f ? SHC::Clamp(faded, g, 1.0f) : SHC::Clamp(faded, 1.0f, g);
  const float v = gp * q;
  const float m = kind == 2 ? SHC::Clamp(c, 0.0f, 1.0f) : 1.0f;
  const int32_t level = v < 1.0f ? 0 : 1;
  const float frac = level == 0 ? SHC::Clamp(v, 0.0f, 1.0f) : SHC::Clamp((v - 1.0f) / 0.5f, 0.0f, 1.0f);
  // Range bands from the ball's distance to the offence's basket.
  float obasket[4];
  SHC::OffenceBasket(obasket);
  const GAME_BALL* ball = TeamAI_GetShooterBall(shooter);
  const float bd = SHC::Planar(ball ? ball->position : shooter->physics->position, obasket);
  int32_t k = 0;
  float t = 0.0f;
  TeamAI_FindRangeBand(bd, &k, &t);
  const int32_t side = Player_GetSliderSide(shooter->team);
  float pk[2];
  for (int32_t j = 0; j < 2; ++j) {
    const int32_t band = k + j;
    const float r = static_cast<float>(Player_GetRating(state, band < 3 ? band : 3));
    const TUNING_CURVE3* curves = kind == 4 ? TEAMAI_CLOSE_SHOT_CURVES[std::min(band, TEAMAI_CLOSE_SHOT_BANDS - 1)]
                                            : TEAMAI_BAND_PERCENT_CURVES[std::min(band, TEAMAI_PERCENT_BANDS - 1)];
    const float lo = TeamAI_EvalCurve3(&curves[level], r);
    const float hi = TeamAI_EvalCurve3(&curves[level + 1], r);
    float offset = 0.0f;
    if (kind == 2)
      offset = SHC::seams.GameMode_GetShotSlider ? SHC::seams.GameMode_GetShotSlider(side) : 0.0f;
    else if (band <= 3)
      offset = SHC::seams.GameMode_GetRangeSlider ? SHC::seams.GameMode_GetRangeSlider(side, band) : 0.0f;
    offset = std::max(offset, offset * m);
    pk[j] = SHC::Clamp(lo + (hi - lo) * frac + offset, 0.0f, 1.0f);
  }
  const float p = pk[0] + (pk[1] - pk[0]) * t;
  const float e = TeamAI_GetShotCategoryModifier(shooter, category, d);
  float ab = a * b;
  if (reduced) ab *= 0.45f;
  int32_t lv = GameMode_GetScaleLevel();
  lv = lv < 0 ? 0 : lv > 4 ? 4 : lv;
  const bool mode2 = SHC::seams.TeamAI_GetControlMode && SHC::seams.TeamAI_GetControlMode(shooter->team) == 2;
  const float dl = !mode2 && SHC::TeamHasHuman(shooter->team) ? SHC::kHumanLevel[lv] : SHC::kComputerLevel[lv];
  const float dp = std::max(dl, 1.0f - (1.0f - dl) * m);
  const float recency = TeamAI_GetTimeToNextAction(shooter, 0.5f);
  return SHC::Clamp(CourtEval_GetZoneTendencyBonus(shooter) + p * ab * dp - recency / 30.0f + e, 0.0f, 1.0f);
}

float TeamAI_GetShotChanceByType(TEAMAI_CONTEST_RESULT* result, GAME_ACTOR* shooter, int32_t type, float a,
                                 float b, float quality, int32_t reduced) {
  const int32_t category = type >= 1 && type <= 5 ? SHC::kTypeCategories[type] : 0;
  if (type >= 6 && type <= 10 && shooter && shooter->physics && shooter->team) {
    const float f = SHC::Clamp(0.6f + (SHC::Rating(shooter, 45) - 25) * 0.4f / 74.0f, 0.6f, 1.0f);
    float basket[4];
    SHC::Basket(shooter, basket);
    const float dist = SHC::Planar(shooter->physics->position, basket);
    quality *= SHC::Clamp(1.0f + (dist - 457.2f) * (f - 1.0f) * 0.003645377f, std::min(f, 1.0f), 1.0f);
  }
  return TeamAI_ComputeShotChance(result, shooter, a, b, category, quality, 3, reduced);
}

float TeamAI_GetShotChanceByFlags(TEAMAI_CONTEST_RESULT* result, GAME_ACTOR* shooter, uint32_t flags, float a,
                                  float b, float quality) {
  const int32_t category = flags & (1u << 7)                ? 12
                           : flags & ((1u << 8) | (1u << 9)) ? 10
                           : flags & (1u << 11)             ? 11
                                                            : 0;
  return TeamAI_ComputeShotChance(result, shooter, a, b, category, quality, 2, 0);
}

float TeamAI_GetShotChanceByMove(TEAMAI_CONTEST_RESULT* result, GAME_ACTOR* shooter, int32_t move, float a,
                                 float b, float quality, int32_t reduced) {
  const int32_t category = move >= 0 && move <= 6 ? SHC::kMoveCategories[move] : 0;
  return TeamAI_ComputeShotChance(result, shooter, a, b, category, quality, 4, reduced);
}

float TeamAI_DunkValue(GAME_ACTOR* actor, float timing, float weight) {
  return TeamAI_GetShotChanceByMove(nullptr, actor, 0, timing, weight, 1.0f, 0);
}
