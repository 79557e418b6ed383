#include "gameplay/courteval/defence/guard_spots.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/point_table.h"
#include "engine/math/hypot.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/courteval/defence/guard_spot_help.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/multianim/services/chase_services.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/possession/court_events.h"

namespace guard_spots_local {
COURTEVAL_SPOT_SERVICES services = {};

// The ball handler's threat.
constexpr float kBasketZ = 1274.445f;
constexpr float kNearBasket = 243.84f;
constexpr uint32_t kBusyBit = 1u << 6;
constexpr uint32_t kGuardAssist = 1u << 22;
constexpr TUNING_CURVE3 kThreatByDistance = {548.64f, 762.0f, 1371.6f, 1.0f, 0.5f, 0.0f};
constexpr float kCoverDistance[] = {2, 213.36f, 1.0f, 457.2f, 0.0f};
// 15, 35, 60, 75 and 90 degrees.
constexpr float kCoverAngle[] = {5, 2731.0f, 1.2f, 6372.0f, 1.0f, 10923.0f, 0.6f, 13653.0f, 0.2f, 16384.0f, 0.0f};
constexpr float kCoverByDistance[] = {365.76f, 0.7f, 548.64f, 1.0f};
constexpr float kThreatByApproach[] = {-0.5f, -1.0f, -0.1f, -0.5f, 0.0f, -0.1f, 0.1f, 0.0f, 0.7f, 0.3f};

// The guard spot.
constexpr TUNING_CURVE3 kCloseCushion = {0.0f, 0.5f, 1.0f, 91.44f, 45.72f, 15.24f};
constexpr TUNING_CURVE3 kPoorCushion = {0.0f, 0.5f, 1.0f, 274.32f, 213.36f, 182.88f};
constexpr TUNING_CURVE3 kGoodCushion = {0.0f, 0.5f, 1.0f, 182.88f, 121.92f, 76.2f};
constexpr TUNING_CURVE3 kPoorWeight = {25.0f, 50.0f, 75.0f, 1.0f, 0.5f, 0.0f};
constexpr int32_t kContactCategory = 0x25;
constexpr int32_t kSubStateWord = 22;
constexpr int32_t kFreeSubStates[] = {17, 18, 20, 21, 23};
constexpr float kSpreadReach = 243.84f;
constexpr float kSpreadReachSq = 59457.95f;

float Direction() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
const float* Pos(const GAME_ACTOR* a) { return Actor_GetPositionOrOrigin(a); }
const float* Velocity(const GAME_ACTOR* a) {
  static constexpr float kStill[4] = {};
  return a && a->physics ? a->physics->velocity : kStill;
}
void Basket(float out[4]) {
  out[0] = out[1] = 0.0f;
  out[2] = Direction() * kBasketZ;
  out[3] = 1.0f;
}
float Planar(const float* a, const float* b) { return Util_Hypot(b[0] - a[0], b[2] - a[2]); }
void SetPoint(COURTEVAL_GUARD_SPOT* spot, const float* p) {
  spot->point[0] = p[0];
  spot->point[1] = 0.0f;
  spot->point[2] = p[2];
  spot->point[3] = 1.0f;
}
// The last step of every path: the loose flag; the spot is made (1).
int32_t MarkLoose(COURTEVAL_GUARD_SPOT* spot, const GAME_ACTOR* defender, const GAME_ACTOR* opponent) {
  if (CourtEval_IsSpotLoose(spot, defender, opponent)) spot->flags |= GUARD_SPOT_LOOSE;
  return 1;
}
bool InContactWith(const GAME_ACTOR* defender, const GAME_ACTOR* opponent) {
  const ANIM_STATE* s = defender->anim_state;
  if (!s || Anim_GetStateCategory(defender) != kContactCategory || s->pair_partner != opponent) return false;
  const int32_t sub = reinterpret_cast<const int32_t*>(s->params)[kSubStateWord];
  return std::find(std::begin(kFreeSubStates), std::end(kFreeSubStates), sub) == std::end(kFreeSubStates);
}
// Two defenders on one man keep the spread angle apart around the anchor.
void Spread(const COURTEVAL_GUARD_CONTEXT* c, const float A[4], float P[4]) {
  const TEAM_CONTROL_RECORD* control = c->defender->team ? CourtEval_GetTeamControl(c->defender->team) : nullptr;
  if (!control) return;
  const GAME_ACTOR* mate = nullptr;
  for (GAME_ACTOR* q = c->defender->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    const int32_t slot = Actor_GetCourtSlot(q);
    if (slot >= 1 && slot < COURTEVAL_MATCHUP_SLOTS && control->assigned_opponents[slot] == c->opponent) {
      mate = q;
      break;
    }
  }
  if (!mate || mate == c->defender) return;
  const float* m = Pos(mate);
  const float* o = Pos(c->opponent);
  const float mx = m[0] - o[0], mz = m[2] - o[2];
  if (!(mx * mx + mz * mz < kSpreadReachSq)) return;
  int32_t h = static_cast<int32_t>(Util_Atan2Angle16(P[0] - A[0], P[2] - A[2]));
  const int32_t a = TeamAI_GetAngleFromPointToActor(A, mate);
  const int32_t delta = static_cast<int16_t>(static_cast<uint16_t>((h - a) & 0xFFFF));
  if (delta > 0 && delta < c->spreadAngle) h = a + c->spreadAngle;
  else if (delta > -c->spreadAngle && delta <= 0) h = a - c->spreadAngle;
  const float r = std::min(Planar(A, P), kSpreadReach);
  const float rad = static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(h & 0xFFFF))) * 9.58738e-5f;
  P[0] = A[0] + r * std::sin(rad);
  P[2] = A[2] + r * std::cos(rad);
}
}  // namespace guard_spots_local

namespace GSL = guard_spots_local;

void CourtEval_SetSpotServices(const COURTEVAL_SPOT_SERVICES* services) {
  GSL::services = services ? *services : COURTEVAL_SPOT_SERVICES{};
}
const COURTEVAL_SPOT_SERVICES* CourtEval_GetSpotServices() { return &GSL::services; }

int32_t CourtEval_GetDefenderSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent) {
  if (!spot) return 0;
  if (GSL::services.CourtEval_GetDefenderSpot) return GSL::services.CourtEval_GetDefenderSpot(spot, defender, opponent);
  if (!CourtEval_GetSchemeSpot(spot, defender, opponent)) return 0;
  // The tag names the opponent by his handle: a reference in one word.
  spot->tag = Actor_GetHandle(opponent);
  return 1;
}

int32_t CourtEval_ComputeGuardSpot(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context) {
  if (!spot || !context) return 0;
  if (GSL::services.CourtEval_ComputeGuardSpot) return GSL::services.CourtEval_ComputeGuardSpot(spot, context);
  const COURTEVAL_GUARD_CONTEXT* c = context;
  GAME_ACTOR* defender = c->defender;
  GAME_ACTOR* opponent = c->opponent;
  if (!defender || !opponent) return 0;
  const int32_t state = GameType_GetCurrentStateId();
  const RULES_STATE* rules = Rules_GetState();
  const float d = GSL::Direction();
  const bool throw_in = state == GAME_STATE_DEAD_BALL;
  // 1. Deny the inbound from well behind half court.
  if (throw_in && !(CourtEval_CurrentFlags() & CONTROL_STATE_FLAG_FULL_COURT) &&
      d * rules->inbound_spot[2] <= -182.88f) {
    COURTEVAL_GUARD_CONTEXT fresh;
    CourtEval_BuildGuardContext(&fresh, defender, opponent, CourtEval_CurrentValue());
    CourtEval_ComputeHelpDenySpot(spot, &fresh);
    spot->flags |= GUARD_SPOT_DEAD_BALL;
    return GSL::MarkLoose(spot, defender, opponent);
  }
  // 2, 3. Locked with his man in a contact move: stand where he is.
  spot->flags = GUARD_SPOT_TIGHT;
  if (GSL::InContactWith(defender, opponent)) {
    const float* p = GSL::Pos(defender);
    GSL::SetPoint(spot, p);
    spot->tag = Actor_GetHandle(opponent);
    return 1;
  }
  float P[4];
  // 4. A front-court throw-in.
  if (throw_in && rules->inbound_kind == 1 && d * rules->inbound_spot[2] > 0.0f) {
    CourtEval_GetGuardAnchor(c, P);
    CourtEval_ClampGuardSpot(c, P);
    GSL::SetPoint(spot, P);
    spot->flags = 0;
    return GSL::MarkLoose(spot, defender, opponent);
  }
  // 5. A man far from the basket.
  if (c->pickupLevel >= 1 && c->opponentToBasket > 1158.24f) {
    CourtEval_ComputeFarGuardSpot(c, spot);
    std::copy(spot->point, spot->point + 4, P);
    CourtEval_RecoverTowardBasket(c, P, 15.24f, 167.64f);
    CourtEval_ClampGuardSpot(c, P);
    GSL::SetPoint(spot, P);
    spot->flags |= CourtEval_GetPressureFlag(c);
    if (throw_in) spot->flags |= GUARD_SPOT_DEAD_BALL;
    return GSL::MarkLoose(spot, defender, opponent);
  }
  // 6. The cushion.
  float A[4];
  CourtEval_GetGuardAnchor(c, A);
  const float t = c->tightness;
  const float near = TeamAI_EvalCurve3(&GSL::kCloseCushion, t);
  const float w = TeamAI_EvalCurve3(&GSL::kPoorWeight, TeamAI_InterpolateRating(opponent, 1, c->opponentToBasket));
  const float far = (1.0f - w) * TeamAI_EvalCurve3(&GSL::kGoodCushion, t) + w * TeamAI_EvalCurve3(&GSL::kPoorCushion, t);
  const uint32_t oflags = opponent->anim_state ? opponent->anim_state->flag_word1 : 0u;
  const float D = (oflags & 0x40u) && !(oflags & 0x20u) ? 91.44f : c->opponentToBasket;
  float cushion = std::clamp(near + (D - 457.2f) * (far - near) / 274.32f, std::min(near, far), std::max(near, far));
  const float e = Actor_GetPickupEdgeCushion(c);
  if (e > 0.0f) {
    spot->flags |= GUARD_SPOT_EXTRA_CUSHION;
    cushion += e;
  }
  cushion = std::max(cushion + c->bodyWidthCopy, CourtEval_GetMinimumCushion(c));
  cushion = std::min(std::max(cushion, 0.0f), std::max(c->opponentToBasket - 30.48f, 1.0f));
  float shade[4];
  CourtEval_GetLateralShade(c, shade);
  P[0] = A[0] + cushion * c->toBasket[0] + shade[0];
  P[1] = 0.0f;
  P[2] = A[2] + cushion * c->toBasket[2] + shade[2];
  P[3] = 1.0f;
  // 7.1 Keep the spread from a team-mate on the same man.
  if (c->spreadAngle != 0) GSL::Spread(c, A, P);
  // 7.2-7.5.
  const bool shaping = !(c->trapping && c->separation > 152.4f);
  if (shaping) {
    CourtEval_RecoverTowardBasket(c, P, 30.48f, 91.44f);
    CourtEval_LeadRunningOpponent(c, P);
  }
  spot->flags |= CourtEval_GetPressureFlag(c);
  if (shaping) CourtEval_ShadeBallHandler(c, P);
  CourtEval_ClampGuardSpot(c, P);
  GSL::SetPoint(spot, P);
  // 7.6, 7.7.
  if (CourtEval_IsDefenderBeaten(defender, opponent, spot)) {
    spot->flags |= GUARD_SPOT_BEATEN;
    return 1;
  }
  if (spot->flags & GUARD_SPOT_PRESSURE) return 1;
  // 9.
  return GSL::MarkLoose(spot, defender, opponent);
}

int32_t CourtEval_ComputeDoubleTeamSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* target,
                                        int32_t spread) {
  if (!spot) return 0;
  if (GSL::services.CourtEval_ComputeDoubleTeamSpot)
    return GSL::services.CourtEval_ComputeDoubleTeamSpot(spot, defender, target, spread);
  if (!defender || !target) return 0;
  // 1, 2.
  COURTEVAL_GUARD_CONTEXT c;
  CourtEval_BuildGuardContext(&c, defender, target, CourtEval_CurrentValue());
  c.spreadAngle = spread;
  CourtEval_ComputeGuardSpot(spot, &c);
  spot->flags = (spot->flags & ~GUARD_SPOT_LOOSE) | 0x205u;
  // 3. The point on his way that the defender reaches first.
  const float* o = GSL::Pos(target);
  const float* v = GSL::Velocity(target);
  const float r[4] = {o[0] + 0.3f * v[0], 0.0f, o[2] + 0.3f * v[2], 1.0f};
  const float* dp = GSL::Pos(defender);
  float basket[4];
  GSL::Basket(basket);
  float E[4];
  std::copy(spot->point, spot->point + 4, E);
  if (GSL::Planar(spot->point, basket) > 91.44f) {
    const float rl = GSL::Planar(basket, r);
    float s[4] = {basket[0], 0.0f, basket[2], 1.0f};
    if (rl > 0.0f) {
      s[0] += (r[0] - basket[0]) * 152.4f / rl;
      s[2] += (r[2] - basket[2]) * 152.4f / rl;
    }
    const KZVECTOR4 p{dp[0], 0.0f, dp[2], 1.0f}, a{spot->point[0], 0.0f, spot->point[2], 1.0f},
        sv{s[0], 0.0f, s[2], 1.0f}, rv{r[0], 0.0f, r[2], 1.0f};
    KZVECTOR4 e1{}, e2{};
    TeamAI_NearestPointOnSegment(&e1, &p, &a, &sv);
    TeamAI_NearestPointOnSegment(&e2, &p, &a, &rv);
    const float f1[4] = {e1.x, 0.0f, e1.z, 1.0f}, f2[4] = {e2.x, 0.0f, e2.z, 1.0f};
    std::copy(GSL::Planar(f1, dp) - 60.96f > GSL::Planar(f2, dp) ? f2 : f1,
              (GSL::Planar(f1, dp) - 60.96f > GSL::Planar(f2, dp) ? f2 : f1) + 4, E);
  }
  // 4. Too close to it while he is still far: halfway to where he runs.
  const float ex = E[0] - dp[0], ez = E[2] - dp[2], rx = r[0] - dp[0], rz = r[2] - dp[2];
  if (ex * ex + ez * ez < 3716.12f && rx * rx + rz * rz > 33445.1f) {
    spot->flags = (spot->flags & ~0x201u) | GUARD_SPOT_MIDPOINT;
    const float mid[4] = {(r[0] + E[0]) * 0.5f, 0.0f, (r[2] + E[2]) * 0.5f, 1.0f};
    GSL::SetPoint(spot, mid);
  } else {
    GSL::SetPoint(spot, E);
  }
  return 1;
}




int32_t CourtEval_IsDefenderReady(GAME_ACTOR* player) {
  if (!player) return 0;
  if (GSL::services.CourtEval_IsDefenderReady) return GSL::services.CourtEval_IsDefenderReady(player);
  GAME_ACTOR* defender = Player_FindMatchedOpponent(player);
  return defender && CourtEval_IsHelpReady(defender, player) ? 1 : 0;
}

float CourtEval_GetBallHandlerThreat(GAME_ACTOR* player) {
  if (!player) return 0.0f;
  if (GSL::services.CourtEval_GetBallHandlerThreat) return GSL::services.CourtEval_GetBallHandlerThreat(player);
  if (!Actor_IsHoldingBall(player)) return 0.0f;
  // 1, 2. Nearer the basket is more dangerous.
  const float L = Player_GetDistanceToAttackBasket(player);
  const float v = TeamAI_EvalCurve3(&GSL::kThreatByDistance, L);
  // 3, 4. His defender's coverage takes some of it away.
  float w = 0.0f;
  if (const GAME_ACTOR* g = Player_FindMatchedOpponent(player)) {
    w = CourtEval_GetContestValue(g, player, GSL::kCoverDistance, GSL::kCoverAngle, 0.1f) *
        Util_EvalPointTable(GSL::kCoverByDistance, 2, L);
    const int32_t pc = Anim_GetStateCategory(player);
    const int32_t gc = Anim_GetStateCategory(g);
    const bool guard_assist = g->controller && (g->controller->assist_flags & GSL::kGuardAssist);
    if (pc >= 2 && pc <= 4)
      w *= 1.5f;
    else if (!(gc >= 44 && gc <= 46) && !guard_assist)
      w *= 0.7f;
  }
  const float c = std::clamp(1.0f - w, 0.0f, 1.0f);
  // 5. Running at the basket adds, away from it takes.
  float h = 0.0f;
  const float* vel = player->physics ? player->physics->velocity : nullptr;
  const bool busy = player->anim_state && (player->anim_state->flag_word1 & GSL::kBusyBit);
  if (vel && !busy && Util_Hypot(vel[0], vel[2]) > 0.0f) {
    const float* p = player->physics->position;
    const float bz = static_cast<float>(Actor_GetAttackDirection(player->team)) * GSL::kBasketZ;
    const float to[2] = {-p[0], bz - p[2]};
    const float len = Util_Hypot(to[0], to[1]);
    const float run = MultiAnim_GetRunSpeed(player, 1.0f);
    if (len > 0.0f && run > 0.0f) {
      h = Util_EvalPointTable(GSL::kThreatByApproach, 5, (vel[0] * to[0] + vel[2] * to[1]) / len / run);
      if (L < GSL::kNearBasket && h < 0.0f) h = 0.0f;
    }
  }
  // 6. Moves that give him fewer options.
  const int32_t pc = Anim_GetStateCategory(player);
  float k = 0.0f;
  if (pc == 12 || pc == 21 || (pc >= 30 && pc <= 32)) k = -0.25f;
  else if (pc == 17 || pc == 36 || pc == 37) k = -0.15f;
  return k + h + c * v;
}

float CourtEval_GetHelpSpreadFactor(float threat) {
  return GSL::services.CourtEval_GetHelpSpreadFactor ? GSL::services.CourtEval_GetHelpSpreadFactor(threat) : 1.0f;
}

int32_t CourtEval_FindShadowEntry(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (GSL::services.CourtEval_FindShadowEntry) return GSL::services.CourtEval_FindShadowEntry(defender, passer, receiver);
  // The court events' shadow lookup for the pass's pair: its pick's entry,
  // or the one its push makes.
  return passer && receiver && CourtEval_FindShadowEntry(passer, receiver) ? 1 : 0;
}

int32_t CourtEval_ComputeGuardSpotMinTight(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* player,
                                           float min_tightness) {
  if (!spot) return 0;
  if (GSL::services.CourtEval_ComputeGuardSpotMinTight)
    return GSL::services.CourtEval_ComputeGuardSpotMinTight(spot, defender, player, min_tightness);
  if (!defender || !player) return 0;
  COURTEVAL_GUARD_CONTEXT c;
  CourtEval_BuildGuardContext(&c, defender, player, CourtEval_CurrentValue());
  c.tightness = std::max(c.tightness, min_tightness);
  CourtEval_ComputeGuardSpot(spot, &c);
  return 1;
}

int32_t CourtEval_IsHelpHandOver(GAME_ACTOR* defender, GAME_ACTOR* partner) {
  return GSL::services.CourtEval_IsHelpHandOver ? GSL::services.CourtEval_IsHelpHandOver(defender, partner) : 0;
}
