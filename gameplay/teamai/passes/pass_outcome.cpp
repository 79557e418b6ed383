#include "gameplay/teamai/passes/pass_outcome.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/human_control.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"

namespace pass_outcome_local {

uint32_t g_option_word = 0;

constexpr float kBasketZ = 1274.445f;

// A table of chances over (pass distance, passing rating): three distance
// rows, each three (rating, chance) points.
struct GRADE_TABLE {
  float distance[3];
  float points[3][6];
};
float EvalGrade(const GRADE_TABLE& t, float d, float q) {
  const float v0 = Util_EvalPointTable(t.points[0], 3, q), v1 = Util_EvalPointTable(t.points[1], 3, q),
              v2 = Util_EvalPointTable(t.points[2], 3, q);
  if (d <= t.distance[0]) return v0;
  if (d >= t.distance[2]) return v2;
  if (d < t.distance[1]) return v0 + (v1 - v0) * (d - t.distance[0]) / (t.distance[1] - t.distance[0]);
  return v1 + (v2 - v1) * (d - t.distance[1]) / (t.distance[2] - t.distance[1]);
}
// Chances of grades 0, 1 and 2 (grade 3 takes the rest).
struct CLASS_OUTCOME {
  GRADE_TABLE grade[3];
};
// Made-up tuning: a good passer over a short pass mostly grades 0; a long
// pass or a low rating shifts the chances toward the bad grades.
constexpr GRADE_TABLE Grade(float g0near, float g0far, float spread) {
  return GRADE_TABLE{{300.0f, 900.0f, 1500.0f},
                     {{0.0f, g0near - spread, 50.0f, g0near, 100.0f, g0near + spread * 0.5f},
                      {0.0f, (g0near + g0far) * 0.5f - spread, 50.0f, (g0near + g0far) * 0.5f, 100.0f,
                       (g0near + g0far) * 0.5f + spread * 0.5f},
                      {0.0f, g0far - spread, 50.0f, g0far, 100.0f, g0far + spread * 0.5f}}};
}
constexpr CLASS_OUTCOME Outcome(float g0near, float g0far, float g1, float g2) {
  return CLASS_OUTCOME{{Grade(g0near, g0far, 0.1f), Grade(g1, g1, 0.0f), Grade(g2, g2, 0.0f)}};
}
// Class 0 has no row; the rows are made up around the classes' meaning.
const CLASS_OUTCOME kOutcome[TEAMAI_PASS_CLASSES] = {
    {},  // 0: no row
    Outcome(0.80f, 0.60f, 0.12f, 0.06f),   // 1 special play
    Outcome(0.90f, 0.80f, 0.06f, 0.03f),   // 2
    Outcome(0.85f, 0.75f, 0.08f, 0.04f),   // 3
    Outcome(0.70f, 0.55f, 0.15f, 0.08f),   // 4
    Outcome(0.75f, 0.60f, 0.13f, 0.07f),   // 5
    Outcome(0.72f, 0.58f, 0.14f, 0.08f),   // 6
    Outcome(0.85f, 0.70f, 0.09f, 0.04f),   // 7
    Outcome(0.78f, 0.62f, 0.12f, 0.06f),   // 8
    Outcome(0.74f, 0.60f, 0.14f, 0.07f),   // 9
    Outcome(0.65f, 0.50f, 0.18f, 0.10f),   // 10
    Outcome(0.70f, 0.55f, 0.16f, 0.08f),   // 11
    Outcome(0.76f, 0.62f, 0.13f, 0.06f),   // 12
    Outcome(0.60f, 0.40f, 0.20f, 0.12f),   // 13 long
    Outcome(0.80f, 0.66f, 0.11f, 0.05f),   // 14
    Outcome(0.68f, 0.54f, 0.17f, 0.09f),   // 15
    Outcome(0.86f, 0.74f, 0.08f, 0.04f),   // 16
    Outcome(0.62f, 0.48f, 0.19f, 0.11f),   // 17 denied
};
// Both sides human: only class 15 has a row (made up: a little kinder).
const CLASS_OUTCOME kHumanClass15 = Outcome(0.75f, 0.62f, 0.14f, 0.07f);

// Factor tables over the option's target cover.
struct FACTOR_TABLE {
  const float* points;
  int32_t count;
};
constexpr float kF1[] = {0.0f, 1.0f, 0.5f, 0.3f, 0.9f, 0.0f};
constexpr float kF45[] = {0.0f, 1.0f, 1.0f, 0.5f};
constexpr float kF10[] = {0.0f, 1.5f, 0.4f, 0.5f, 0.7f, 0.15f, 1.0f, 0.0f};
constexpr float kF13[] = {0.0f, 1.0f, 1.0f, 0.0f};
// Made up: a covered target (low cover value) makes a bad roll likelier.
constexpr float kFMadeUp[] = {0.0f, 1.2f, 0.5f, 0.8f, 1.0f, 0.6f};
constexpr float kF13League[] = {0.0f, 1.2f, 1.0f, 0.1f};  // made up
constexpr float kF13Human[] = {0.0f, 1.1f, 1.0f, 0.05f};  // made up
constexpr FACTOR_TABLE F(const float* p, int32_t n) { return FACTOR_TABLE{p, n / 2}; }
const FACTOR_TABLE kFactors[TEAMAI_PASS_CLASSES] = {
    {},  {kF1, 3},  {}, {}, {kF45, 2}, {kF45, 2}, {kFMadeUp, 3}, {kFMadeUp, 3}, {}, {kFMadeUp, 3},
    {kF10, 4}, {}, {kFMadeUp, 3}, {kF13, 2}, {kFMadeUp, 3}, {}, {kFMadeUp, 3}, {}};
constexpr float kAngleFactor[] = {90.0f, 1.0f, 180.0f, 2.0f};

// Chances of variant kinds 0, 1, 2 over the pass distance (made up: short
// passes go wrong behind or ahead, long ones to the side).
constexpr float kVariant0[] = {300.0f, 0.4f, 1200.0f, 0.3f};
constexpr float kVariant1[] = {300.0f, 0.4f, 1200.0f, 0.3f};
constexpr float kVariant2[] = {300.0f, 0.2f, 1200.0f, 0.4f};

constexpr TUNING_CURVE3 kMissLow = {304.8f, 914.4f, 2133.6f, 15.24f, 21.336f, 27.432f};
constexpr TUNING_CURVE3 kMissHigh = {304.8f, 914.4f, 2133.6f, 18.288f, 24.384f, 30.48f};

// Speed tables (distance, cm/s).
constexpr float kLobSpeed[] = {0.0f, 274.32f, 213.36f, 670.56f, 1219.2f, 1158.24f, 2999.23f, 1402.08f};
constexpr float kShortSpeed[] = {0.0f, 304.8f, 213.36f, 457.2f, 304.8f, 609.6f};
constexpr float kKind0[] = {0.0f, 338.33f, 213.36f, 1005.84f, 1219.2f, 1402.08f, 2999.23f, 1584.96f};
constexpr float kKind1[] = {0.0f, 304.8f, 213.36f, 609.6f, 457.2f, 944.88f, 914.4f, 1371.6f};
constexpr float kKind2[] = {0.0f, 368.81f, 213.36f, 908.3f, 1219.2f, 1371.6f, 2999.23f, 1584.96f};
constexpr float kKind34[] = {0.0f, 320.04f, 1219.2f, 1097.28f, 2999.23f, 1402.08f};
constexpr float kFast0[] = {0.0f, 399.29f, 213.36f, 1197.86f, 914.4f, 1402.08f, 1219.2f, 1463.04f, 2999.23f, 1584.96f};
constexpr float kFast2[] = {0.0f, 411.48f, 213.36f, 975.36f, 914.4f, 1310.64f, 1219.2f, 1402.08f, 2999.23f, 1554.48f};
constexpr float kKind2Flag1[] = {0.0f, 426.72f, 213.36f, 1005.84f, 1219.2f, 1371.6f, 2999.23f, 1584.96f};
constexpr float kOptionCap[] = {0.0f, 396.24f, 213.36f, 944.88f, 1219.2f, 1310.64f, 2999.23f, 1524.0f};
constexpr float kSlowSpeed[] = {0.0f, 304.8f, 213.36f, 762.0f, 914.4f, 1280.16f};
template <size_t N>
float Table(const float (&t)[N], float x) {
  return Util_EvalPointTable(t, static_cast<int32_t>(N / 2), x);
}

float Random01() {
  return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
}

const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
float Dir(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)); }
void Basket(const GAME_ACTOR* a, float out[4]) { Actor_GetBasketPoint(out, Actor_GetAttackDirection(a->team)); }
float Distance(const MOVE_DECISION* s) { return Planar(s->predicted_point, s->target_point); }
int32_t Heading(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }

bool InDenyClass3(const GAME_ACTOR* r) {
  return r->kind == ACTOR_KIND_PLAYER && Anim_GetStateCategory(r) == 0x4b && Anim_GetDenyKind(r) == 1;
}

// Class 15: an opponent of R within 152.4 cm of the target and 91.44 cm of
// the pass segment, its nearest point strictly inside.
bool SegmentCrowded(const MOVE_DECISION* s, const GAME_ACTOR* r) {
  if (!r->team || !r->team->opponent) return false;
  const KZVECTOR4 a = {s->predicted_point[0], 0.0f, s->predicted_point[2], 0.0f};
  const KZVECTOR4 b = {s->target_point[0], 0.0f, s->target_point[2], 0.0f};
  for (GAME_ACTOR* o = r->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    if (!o->physics || Planar(Pos(o), s->target_point) >= 152.4f) continue;
    const KZVECTOR4 p = {Pos(o)[0], 0.0f, Pos(o)[2], 0.0f};
    KZVECTOR4 n;
    if (TeamAI_NearestPointOnSegment(&n, &p, &a, &b) && Util_Hypot(n.x - p.x, n.z - p.z) < 91.44f) return true;
  }
  return false;
}

int32_t SliderSide(const GAME_ACTOR* passer) { return Player_GetSliderSide(passer ? passer->team : nullptr); }
}  // namespace pass_outcome_local

namespace POL = pass_outcome_local;

uint32_t TeamAI_GetGameplayOptionWord() { return POL::g_option_word; }
void TeamAI_SetGameplayOptionWord(uint32_t word) { POL::g_option_word = word; }

int32_t TeamAI_PickGrade(const float c[3], float x) {
  const float t1 = std::nextafter(c[0], INFINITY), t2 = std::nextafter(c[0] + c[1], INFINITY),
              t3 = std::nextafter(c[0] + c[1] + c[2], INFINITY);
  return x > t3 ? 3 : x > t2 ? 2 : x > t1 ? 1 : 0;
}

int32_t TeamAI_GetPassClass(const MOVE_DECISION* s, const GAME_ACTOR* passer, const GAME_ACTOR* r,
                            const uint32_t pass_flags[2]) {
  if (!s || !passer || !r || !r->physics) return TEAMAI_PASS_CLASS_NONE;
  const uint32_t pf = pass_flags ? pass_flags[0] : 0u;
  const float d = POL::Distance(s);
  const MOVE_OPTION* opt = MoveDecision_GetCurrentOption(s);
  const float lane = opt ? opt->lane_value : 1.0f;
  float basket[4];
  POL::Basket(passer, basket);
  const float target_to_basket = POL::Planar(s->target_point, basket);
  const float origin_to_basket = POL::Planar(s->predicted_point, basket);
  const float dir = POL::Dir(passer);
  if ((s->flags & SITUATION_FLAG_SPECIAL_PLAY) && passer->team == r->team) return 1;
  if (d * d > 2322576.0f) return 13;
  if (pf & TEAMAI_PASS_FLAG_CLASS3) return 3;
  if (s->flags & 0xC0u) return (s->flags & 0x100u) ? 4 : 5;
  if ((s->flags & SITUATION_FLAG_REQUEST_4000) && lane < 0.75f) return 6;
  if (pf & TEAMAI_PASS_FLAG_CLASS7) return 7;
  if ((s->flags & SITUATION_FLAG_V_MOVE_13) && target_to_basket <= 365.76f) return 8;
  if (lane <= 0.25f && dir * s->predicted_point[2] >= 0.0f && d >= 243.84f && target_to_basket <= 365.76f &&
      origin_to_basket >= 609.6f)
    return 10;
  if (s->flags & SITUATION_FLAG_FAST_RUN) {
    float rb[4];
    POL::Basket(r, rb);
    const float* rp = POL::Pos(r);
    const float dot = (rb[0] - rp[0]) * (s->target_point[0] - rp[0]) + (rb[2] - rp[2]) * (s->target_point[2] - rp[2]);
    if (POL::Planar(s->target_point, rp) >= 30.48f && dot >= 0.0f) return 12;
  }
  if (CourtEval_IsFinishApproachOpen(s, r)) return 9;
  if (POL::InDenyClass3(r)) return 17;
  if ((s->flags & SITUATION_FLAG_REQUEST_400) ||
      (target_to_basket >= 609.6f && origin_to_basket <= 365.76f && lane < 0.0f))
    return 11;
  if (d * d >= 1138062.4f) return 13;
  if (s->flags & SITUATION_FLAG_STATE_4C) return 14;
  if (origin_to_basket >= 609.6f && origin_to_basket <= 975.36f && target_to_basket >= 609.6f &&
      target_to_basket <= 975.36f)
    return POL::SegmentCrowded(s, r) ? 15 : 16;
  if (pf & TEAMAI_PASS_FLAG_CLASS2) return 2;
  return 0;
}

void TeamAI_GradePass(MOVE_DECISION* s, GAME_ACTOR* passer, GAME_ACTOR* r, const uint32_t pass_flags[2]) {
  if (!s) return;
  s->grade = 0;
  s->variant = 0;
  if (!passer || !r || !passer->physics || !r->physics) return;
  float q = static_cast<float>(Player_GetRating(Player_GetActorGameState(passer), 10));
  if (!passer->controller || passer->controller->user_slot < 0)
    q = std::clamp(0.66f * q + 0.34f * static_cast<float>(Player_GetRating(Player_GetActorGameState(passer), 24)),
                   0.0f, 100.0f);
  const int32_t c = TeamAI_GetPassClass(s, passer, r, pass_flags);
  if (c == TEAMAI_PASS_CLASS_NONE) return;
  const POL::CLASS_OUTCOME* row = (TeamAI_BothSidesHuman && c == 15) ? &POL::kHumanClass15 : &POL::kOutcome[c];
  const float d = POL::Distance(s);
  const float g0 = POL::EvalGrade(row->grade[0], d, q), g1 = POL::EvalGrade(row->grade[1], d, q),
              g2 = POL::EvalGrade(row->grade[2], d, q);
  const MOVE_OPTION* opt = MoveDecision_GetCurrentOption(s);
  const float cover = opt ? opt->target_cover : 1.0f;
  POL::FACTOR_TABLE ft = POL::kFactors[c];
  if (c == 13) {
    const bool locked = r->controller && r->controller->user_slot >= 0 && GameMode_GetUserRole(r->controller->user_slot);
    if (TeamAI_BothSidesHuman)
      ft = {POL::kF13Human, 2};
    else if (GameMode_GetLeagueMode() == 3 || locked)
      ft = {POL::kF13League, 2};
  }
  const float f1 = ft.points ? Util_EvalPointTable(ft.points, ft.count, cover) : 1.0f;
  float f2 = 1.0f;
  if (c == 4 || c == 5) {
    const int32_t pass = POL::Heading(s->predicted_point, s->target_point);
    const float deg = std::fabs(static_cast<float>(POL::Diff16(pass, Anim_GetRootMotionFacing(passer)))) * 360.0f / 65536.0f;
    f2 = Util_EvalPointTable(POL::kAngleFactor, 2, deg);
  }
  float basket[4];
  POL::Basket(passer, basket);
  const float f3 = (std::fabs(s->target_point[0]) > 518.16f && POL::Planar(s->target_point, basket) > 914.4f) ? 0.95f : 1.0f;
  float x = std::clamp(POL::Random01() * f1 * f2 * f3, 0.0f, 1.0f);
  const bool defaults = CourtEval_IsDrillMode() && CourtEval_IsDrillFlagSet(DRILL_FLAG_DEFAULT_SETTINGS);
  if (!defaults) x -= GameMode_GetSlider28(POL::SliderSide(passer));
  const float chances[3] = {g0, g1, g2};
  s->grade = TeamAI_PickGrade(chances, x);
  if (s->grade == 0) return;
  if (opt && opt->pass_kind == 3 && c != 17)
    s->grade = 1;
  else if (s->approach == 2 && s->grade == 3 && d < 457.2f)
    s->grade = 2;
  const float r2 = POL::Random01();
  float w = 1.0f;
  int32_t k = 2;
  const float* tables[3] = {POL::kVariant0, POL::kVariant1, POL::kVariant2};
  for (int32_t i = 0; i < 3; ++i) {
    w -= Util_EvalPointTable(tables[i], 2, d);
    if (r2 >= w) {
      k = i;
      break;
    }
  }
  if (k < 2) {
    s->variant = k + 1;
    return;
  }
  const int32_t reference =
      s->approach == 0 ? POL::Heading(s->target_point, s->predicted_point) : s->move_heading;
  s->variant = POL::Diff16(POL::Heading(s->target_point, basket), reference) > 0 ? 4 : 3;
}

int32_t TeamAI_RollPassOutcome(GAME_ACTOR* passer, GAME_ACTOR* r, MOVE_DECISION* s, const uint32_t pass_flags[2]) {
  if (!s) return 0;
  const MOVE_OPTION* opt = MoveDecision_GetCurrentOption(s);
  const bool kind4 = opt && opt->pass_kind == 4;
  const bool option_play = GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() != 1;
  const bool drill = CourtEval_IsDrillMode() && !CourtEval_IsDrillFlagSet(DRILL_FLAG_FULL_GAME) &&
                     GameType_GetDrillKind() != 0x13;
  if (!kind4 && !option_play && !drill) {
    TeamAI_GradePass(s, passer, r, pass_flags);
    const auto any_variant = [] {
      return 1 + static_cast<int32_t>(Util_GetGameRandomGenerator().Next() & 3u);
    };
    if (s->grade != 3) {
      if (s->request_flags & SITUATION_REQUEST_SURE_MISS) {
        s->grade = 3;
        s->variant = any_variant();
      }
      const RULES_STATE* rs = Rules_GetState();
      const int32_t play = GameMode_GetPlayType();
      if (s->grade != 3 && GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && rs->restart_kind == 3 &&
          play != 4 && play != 5 && r && Anim_GetStateCategory(r) != 0x4b && passer) {
        float basket[4];
        POL::Basket(passer, basket);
        const float dx = s->target_point[0] - basket[0], dz = s->target_point[2] - basket[2];
        const float along = rs->inbound_spot[2] * POL::Dir(passer);
        const float limit = along > 1432.56f ? 152.4f : 243.84f;
        if (dx * dx + dz * dz < limit * limit && Util_RandomChance(0.1f)) {
          s->grade = 3;
          s->variant = any_variant();
        }
      }
    }
  }
  if (s->grade == 3) {
    const float d = POL::Distance(s);
    const float a = TeamAI_EvalCurve3(&POL::kMissLow, d), b = TeamAI_EvalCurve3(&POL::kMissHigh, d);
    s->miss_distance = a + (b - a) * POL::Random01();
    s->flags |= SITUATION_FLAG_PASS_MISSED;
    if (s->miss_distance > 213.36f) s->flags2 |= SITUATION_FLAG2_LONG_MISS;
  }
  return s->grade == 3 ? 1 : 0;
}

float TeamAI_GetKindPassSpeed(int32_t k, float d, uint32_t kind_flags) {
  float v;
  if ((k == 0 || k == 2) && (kind_flags & SITUATION_FLAG_FAST_RUN))
    v = k == 0 ? POL::Table(POL::kFast0, d) : POL::Table(POL::kFast2, d);
  else if (k == 0)
    v = POL::Table(POL::kKind0, d);
  else if (k == 1)
    v = POL::Table(POL::kKind1, d);
  else if (k == 2)
    v = POL::Table(POL::kKind2, d);
  else
    v = POL::Table(POL::kKind34, d);
  if ((k == 0 || k == 2 || k == 3) && (POL::g_option_word & 0x10u)) v = std::min(v, POL::Table(POL::kOptionCap, d));
  return v;
}

float TeamAI_GetPassSpeed(int32_t k, float d, uint32_t pf, uint32_t kind_flags, int32_t reduced, uint32_t cap_flags) {
  float v;
  if (pf & TEAMAI_PASS_FLAG_LOB)
    v = POL::Table(POL::kLobSpeed, d);
  else if (pf & TEAMAI_PASS_FLAG_SHORT)
    v = POL::Table(POL::kShortSpeed, d);
  else if (pf & TEAMAI_PASS_FLAG_500)
    v = 500.0f;
  else if (pf & TEAMAI_PASS_FLAG_650)
    v = 650.0f;
  else
    v = k == 0 ? POL::Table(POL::kKind0, d)
        : k == 1 ? POL::Table(POL::kKind1, d)
        : k == 2 ? POL::Table(POL::kKind2, d)
                 : POL::Table(POL::kKind34, d);
  if (k == 0 || k == 2) {
    if (kind_flags & SITUATION_FLAG_FAST_RUN)
      v = k == 0 ? POL::Table(POL::kFast0, d) : POL::Table(POL::kFast2, d);
    else if (k == 2 && (pf & TEAMAI_PASS_FLAG_FAST_KIND2))
      v = POL::Table(POL::kKind2Flag1, d);
  }
  if ((k == 0 || k == 2 || k == 3) && (POL::g_option_word & 0x10u)) v = std::min(v, POL::Table(POL::kOptionCap, d));
  if (k == 2 && reduced) v *= 0.9f;
  if (pf & TEAMAI_PASS_FLAG_SLOW) v = POL::Table(POL::kSlowSpeed, d);
  if (cap_flags & SITUATION_REQUEST_4000)
    v = std::min(v, 1371.6f);
  else if (cap_flags & SITUATION_REQUEST_CAP_1066)
    v = std::min(v, 1066.8f);
  return v;
}
