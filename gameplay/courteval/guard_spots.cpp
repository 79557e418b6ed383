#include "gameplay/courteval/guard_spots.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/team_control.h"

namespace guard_spots_local {
COURTEVAL_SPOT_SERVICES services = {};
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

int32_t CourtEval_ChoosePickupLevel(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t scheme_value) {
  return GSL::services.CourtEval_ChoosePickupLevel
             ? GSL::services.CourtEval_ChoosePickupLevel(defender, opponent, scheme_value)
             : 0;
}

void CourtEval_BuildGuardContext(COURTEVAL_GUARD_CONTEXT* context, GAME_ACTOR* defender, GAME_ACTOR* opponent,
                                 int32_t pickup_level) {
  if (!context) return;
  *context = COURTEVAL_GUARD_CONTEXT{};
  context->pickup_level = pickup_level;
  if (GSL::services.CourtEval_BuildGuardContext)
    GSL::services.CourtEval_BuildGuardContext(context, defender, opponent, pickup_level);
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
  return GSL::services.CourtEval_GetBallHandlerThreat && player ? GSL::services.CourtEval_GetBallHandlerThreat(player)
                                                               : 0.0f;
}

float CourtEval_GetHelpSpreadFactor(float threat) {
  return GSL::services.CourtEval_GetHelpSpreadFactor ? GSL::services.CourtEval_GetHelpSpreadFactor(threat) : 1.0f;
}

float CourtEval_GetGuardGap(GAME_ACTOR* defender, GAME_ACTOR* player) {
  return GSL::services.CourtEval_GetGuardGap ? GSL::services.CourtEval_GetGuardGap(defender, player) : 0.0f;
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
