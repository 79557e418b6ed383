#include "gameplay/courteval/defence/scheme_hooks.h"

#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/trap_defence.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/defence/press_rows.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_help.h"
#include "gameplay/courteval/defence/guard_spot_zone.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace scheme_hooks_local {
constexpr float kInterval = 0.1f;
constexpr float kSwapMargin = 91.44f;
COURTEVAL_MAN_PACING pacing = {0.0f, kInterval};
int32_t swap_roles[2] = {0, 0};

int32_t GameState() { return GameType_GetCurrentStateId(); }

GAME_ACTOR* PlayerOfSlot(TEAM_GAME_RECORD* team, int32_t slot) {
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p))
    if (Actor_GetCourtSlot(p) == slot) return p;
  return nullptr;
}
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
}  // namespace scheme_hooks_local

namespace SHL = scheme_hooks_local;

COURTEVAL_MAN_PACING* CourtEval_GetManPacing() { return &SHL::pacing; }

void CourtEval_ResetSchemeHooks() {
  SHL::pacing = COURTEVAL_MAN_PACING{0.0f, SHL::kInterval};
  SHL::swap_roles[0] = SHL::swap_roles[1] = 0;
}

void Actor_UpdateManToMan(TEAM_GAME_RECORD* team) {
  const float now = GameTimer_GetRootSeconds();
  if (!(now > SHL::pacing.next_update)) return;
  SHL::pacing.next_update = now + SHL::pacing.interval;
  if (SHL::GameState() != GAME_STATE_LIVE) return;
  Actor_SwitchOnScreen();
  Actor_ReassignMatchups(team, SHL::pacing.interval);
}

void CourtEval_UpdateTrapScheme(TEAM_GAME_RECORD* team) {
  Actor_UpdateManToMan(team);
  const int32_t state = SHL::GameState();
  if (state == GAME_STATE_LIVE || (state == GAME_STATE_DEAD_BALL && Rules_IsLivePlayPhase()))
    Actor_UpdateTrap(team);
}

void CourtEval_EnterTrapScheme(TEAM_GAME_RECORD* team, int32_t value) {
  Actor_CheckManMatchups(team, value);
  TrapState* trap = Actor_GetTrapState();
  trap->zone = 0;
  trap->first_trapper = trap->second_trapper = nullptr;
  trap->mirrored = 0;
}

void CourtEval_ExitTrapScheme(TEAM_GAME_RECORD*, int32_t) { CourtEval_EndTrap(); }

GAME_ACTOR* CourtEval_EndTrap() {
  TrapState* trap = Actor_GetTrapState();
  if (!trap->active) return nullptr;
  GAME_ACTOR* trapper = trap->first_trapper;
  // The trappers let go of their press unless it holds on by itself.
  Behavior_StopPressOpponent(trap->first_trapper);
  Behavior_StopPressOpponent(trap->second_trapper);
  *trap = TrapState{};
  return trapper;
}

void Actor_UpdateZone(TEAM_GAME_RECORD* team) { Actor_UpdateCoverage(team); }

void CourtEval_ClearZone(TEAM_GAME_RECORD* team, int32_t) {
  if (DEFENCE_COVERAGE* zone = Actor_GetDefenceCoverage(team)) *zone = DEFENCE_COVERAGE{};
}

int32_t* CourtEval_GetZoneSwapRoles() { return SHL::swap_roles; }

void CourtEval_ZonePassSwap(GAME_ACTOR* passer, GAME_ACTOR*, const float target[4]) {
  TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  if (!passer || !target || !defence || passer->team == defence) return;
  GAME_ACTOR* x = SHL::PlayerOfSlot(defence, SHL::swap_roles[0] + 1);
  GAME_ACTOR* y = SHL::PlayerOfSlot(defence, SHL::swap_roles[1] + 1);
  if (!x || !y || !x->physics || !y->physics) return;
  // Strict: a target exactly the margin nearer to the second role's
  // defender keeps the roles.
  if (!(SHL::Planar(target, x->physics->position) > SHL::Planar(target, y->physics->position) + SHL::kSwapMargin))
    return;
  if (COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(x)) r->swap = 1;
  if (COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(y)) r->swap = 0;
  SHL::swap_roles[0] = Actor_GetCourtSlot(y) - 1;
  SHL::swap_roles[1] = Actor_GetCourtSlot(x) - 1;
}

int32_t CourtEval_GetManToManSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent) {
  if (!spot || !defender || !opponent) return 0;
  // The inbound pressure spot comes first.
  COURTEVAL_GUARD_SPOT pressed{};
  if (CourtEval_GetInboundPressureSpot(&pressed, defender, opponent)) {
    *spot = pressed;
    spot->tag = Actor_GetHandle(opponent);
    return 1;
  }
  const COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(defender));
  COURTEVAL_GUARD_CONTEXT context;
  COURTEVAL_GUARD_SPOT made{};
  int32_t found = 0;
  if (slot && slot->ball_target == opponent) {
    const int32_t level = CourtEval_ChoosePickupLevel(defender, opponent, CourtEval_CurrentValue());
    CourtEval_BuildGuardContext(&context, defender, opponent, level);
    found = CourtEval_ComputeGuardSpot(&made, &context);
  } else {
    CourtEval_BuildGuardContext(&context, defender, opponent, CourtEval_CurrentValue());
    found = CourtEval_ComputeHelpDenySpot(&made, &context);
  }
  if (!found) return 0;
  *spot = made;
  spot->tag = Actor_GetHandle(opponent);
  return 1;
}
