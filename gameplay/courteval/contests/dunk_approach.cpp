#include "gameplay/courteval/contests/dunk_approach.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/rules/court/rules_court.h"

namespace dunk_approach_local {

constexpr float kSpeed = 0.7f;
constexpr float kArrived = 60.96f;
constexpr float kPartnerReady = 121.92f;
constexpr float kPassReach = 609.6f;
constexpr uint32_t kHoldControl = 0x40000u;

float Planar(const GAME_ACTOR* a, const float p[4]) {
  return Util_Hypot(a->physics->position[0] - p[0], a->physics->position[2] - p[2]);
}

// The dunker walks to the take-off point and the partner waits on his spot
// (holding the ball when the dunk has him feed it; the dunker passes it to
// him on the way); once both are ready they pop and the contest's flow goes
// on: to the dunk (state 10) when the dunk's clip has the run-up event 1,
// else to the line prompts (state 9). The partner's entry waits.
int32_t Update(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<COURTEVAL_DUNK_APPROACH*>(params);
  if (p->is_partner || !actor->physics) return 0;
  const bool arrived = Rules_SteerActorTo(actor, p->take_off, kSpeed, kArrived) == RULES_STEER_ARRIVED;
  GAME_ACTOR* partner = p->partner;
  const bool feeds = p->row && (p->row->flags & ANIM_DUNK_ROW_PARTNER_BALL);
  bool ready = true;
  if (partner && partner->physics) {
    GAME_BALL* held = GameType_GetHeldBall(actor);
    if (feeds && held && Planar(actor, p->spot) <= kPassReach) Behavior_RequestPass(actor, partner, 0);
    ready = Planar(partner, p->spot) <= kPartnerReady && (!feeds || GameType_GetHeldBall(partner));
  }
  if (!arrived || !ready) return 0;
  if (partner && Behavior_IsTopRow(partner, &Behavior_DunkApproach)) Behavior_PopOne(partner);
  const CONTEST_FLOW_SERVICES& s = GameType_GetContestFlowServices();
  const DunkContestFlow* f = GameType_GetDunkContestFlow();
  const bool run_up = s.Anim_DunkHasRunUpEvent && s.Anim_DunkHasRunUpEvent(f->dunk, f->variant);
  Behavior_PopOne(actor);
  GameType_EnterDunkState(run_up ? DUNK_STATE_DUNK : DUNK_STATE_LINE_PROMPTS);
  return 0;
}

void Exit(GAME_ACTOR* actor, void*) {
  if (actor->controller) actor->controller->assist_flags &= ~kHoldControl;
}

void Hand(GAME_ACTOR* actor, const COURTEVAL_DUNK_APPROACH& params) {
  if (!actor) return;
  Behavior_ClearStack(actor);
  BEHAVIOR_ENTRY* entry = Behavior_Push(actor, &Behavior_DunkApproach);
  if (COURTEVAL_DUNK_APPROACH* p = Behavior_GetParams<COURTEVAL_DUNK_APPROACH>(entry)) *p = params;
}

}  // namespace dunk_approach_local

const BEHAVIOR_DESC Behavior_DunkApproach = {&dunk_approach_local::Update, &dunk_approach_local::Exit, 0,
                                             &Behavior_DunkApproach};

void CourtEval_StartDunkApproach(GAME_ACTOR* dunker, int32_t flag, const float take_off[4], const float event33[4],
                                 const float spot[4], const ANIM_SELECTABLE_DUNK* row, int32_t mirror, int32_t hang,
                                 GAME_ACTOR* partner) {
  if (!dunker || !take_off || !event33 || !spot) return;
  COURTEVAL_DUNK_APPROACH p{};
  std::memcpy(p.take_off, take_off, sizeof(p.take_off));
  std::memcpy(p.event33, event33, sizeof(p.event33));
  std::memcpy(p.spot, spot, sizeof(p.spot));
  p.row = row;
  p.dunker = dunker;
  p.partner = partner;
  p.flag = flag;
  p.mirror = mirror;
  p.hang = hang;
  dunk_approach_local::Hand(dunker, p);
  if (partner && partner != dunker) {
    p.is_partner = 1;
    dunk_approach_local::Hand(partner, p);
  }
}
