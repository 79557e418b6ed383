#include "gameplay/courteval/guard_spots.h"

#include <algorithm>
#include <cmath>

#include "engine/math/point_table.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/courteval/guard_spot_steps.h"
#include "gameplay/multianim/chase_services.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/teamai/team_ai_geometry.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/team_control.h"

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
}  // namespace guard_spots_local

namespace GSL = guard_spots_local;

void CourtEval_SetSpotServices(const COURTEVAL_SPOT_SERVICES* services) {
  GSL::services = services ? *services : COURTEVAL_SPOT_SERVICES{};
}

int32_t CourtEval_GetDefenderSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent) {
  if (!spot) return 0;
  if (GSL::services.CourtEval_GetDefenderSpot) return GSL::services.CourtEval_GetDefenderSpot(spot, defender, opponent);
  if (!CourtEval_GetSchemeSpot(spot, defender, opponent)) return 0;
  // The tag names the opponent by his handle: a reference in one word.
  spot->tag = Actor_GetHandle(opponent);
  return 1;
}

int32_t CourtEval_ComputeGuardSpot(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context) {
  return GSL::services.CourtEval_ComputeGuardSpot && spot ? GSL::services.CourtEval_ComputeGuardSpot(spot, context)
                                                          : 0;
}

int32_t CourtEval_ComputeDoubleTeamSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* target,
                                        int32_t spread) {
  return GSL::services.CourtEval_ComputeDoubleTeamSpot && spot
             ? GSL::services.CourtEval_ComputeDoubleTeamSpot(spot, defender, target, spread)
             : 0;
}

int32_t CourtEval_ComputeHelpSpot(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context) {
  return GSL::services.CourtEval_ComputeHelpSpot && spot ? GSL::services.CourtEval_ComputeHelpSpot(spot, context) : 0;
}

float CourtEval_GetGuardTightness(GAME_ACTOR* defender, GAME_ACTOR* player) {
  return GSL::services.CourtEval_GetGuardTightness ? GSL::services.CourtEval_GetGuardTightness(defender, player)
                                                   : 0.0f;
}

int32_t CourtEval_ComputeSplitSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* a, GAME_ACTOR* b,
                                   int32_t type) {
  return GSL::services.CourtEval_ComputeSplitSpot && spot
             ? GSL::services.CourtEval_ComputeSplitSpot(spot, defender, a, b, type)
             : 0;
}

int32_t CourtEval_IsDefenderReady(GAME_ACTOR* player) {
  return GSL::services.CourtEval_IsDefenderReady && player ? GSL::services.CourtEval_IsDefenderReady(player) : 0;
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
  if (vel && !busy && std::hypot(vel[0], vel[2]) > 0.0f) {
    const float* p = player->physics->position;
    const float bz = static_cast<float>(Actor_GetAttackDirection(player->team)) * GSL::kBasketZ;
    const float to[2] = {-p[0], bz - p[2]};
    const float len = std::hypot(to[0], to[1]);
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
  return GSL::services.CourtEval_FindShadowEntry ? GSL::services.CourtEval_FindShadowEntry(defender, passer, receiver)
                                                 : 0;
}

int32_t CourtEval_ComputeGuardSpotMinTight(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* player) {
  return GSL::services.CourtEval_ComputeGuardSpotMinTight && spot
             ? GSL::services.CourtEval_ComputeGuardSpotMinTight(spot, defender, player)
             : 0;
}

int32_t CourtEval_IsHelpHandOver(GAME_ACTOR* defender, GAME_ACTOR* partner) {
  return GSL::services.CourtEval_IsHelpHandOver ? GSL::services.CourtEval_IsHelpHandOver(defender, partner) : 0;
}
