#include "gameplay/courteval/possession/possession_steps.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/passes/inbound_passer.h"
#include "gameplay/teamai/events/restart_seams.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "league/game_mode/settings/game_settings.h"

namespace possession_steps_local {

constexpr uint32_t kHandOverFlag = 0x2000u;
constexpr uint32_t kChaseFlag = 0x1000u;
constexpr uint32_t kCrossButton = 0x4u;
constexpr int32_t kChaseMode = 2;
constexpr uint32_t kPartnerButton = 0x1000u;

GAME_ACTOR* Holder() {
  if (GameMode_IsLocalVariant2()) return nullptr;
  GAME_ACTOR* h = Rules_GetBallHolder();
  return h && Actor_GetCourtSlot(h) > 0 ? h : nullptr;
}

// A controller flag of the thrower-in set-up: set (with the stick cleared)
// only in control mode 1.
void MarkMode1(GAME_ACTOR* a, uint32_t flag) {
  ACTOR_CONTROLLER* c = a->controller;
  if (!c || c->mode != 1) return;
  c->assist_flags |= flag;
  c->stick_magnitude = 0.0f;
  c->stick_angle = 0;
}

}  // namespace possession_steps_local

namespace PST = possession_steps_local;

void CourtEval_ClearDefenceSideWords() {
  RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* d = rules->defence;
  if (!d) return;
  if (CourtEval_GetTeamControl(d)->current_scheme == CONTROL_STATE_CHASE_BALL) TeamAI_StepDefenceFrame(d);
  if (d->control)
    for (int32_t& c : d->control->timeout_counters) c = 0;
  for (TEAM_GAME_RECORD* t : {rules->offence, d})
    for (GAME_ACTOR* p = t ? t->first_player : nullptr; p; p = Actor_GetNextTeammate(p))
      if (p->anim_state) p->anim_state->flag_word1 &= ~COURTEVAL_SIDE_WORD_BIT;
}

void CourtEval_HandOverToPartner(TEAM_GAME_RECORD* team) {
  if (!team || team->side_index < 0 || team->side_index > 1) return;
  GAME_ACTOR* const* pair = CourtEval_GetPossessionRecord()->partners[team->side_index];
  GAME_ACTOR* p1 = pair[0];
  GAME_ACTOR* p2 = pair[1];
  if (!p1 || !p2 || !p1->controller || !p2->controller) return;
  if (p2->controller->user_slot != -1 || p1->controller->user_slot == -1) return;
  TeamAI_HandOverAndReset(p2, p1);
  p2->controller->buttons |= PST::kPartnerButton;
}

void CourtEval_SetUpThrowerIn(GAME_ACTOR* thrower_in) {
  GAME_ACTOR* r = thrower_in ? thrower_in : Rules_GetState()->inbounder;
  GAME_ACTOR* p = PST::Holder();
  if (!p) return;
  if (r && p != r) {
    PST::MarkMode1(p, PST::kHandOverFlag);
    Behavior_PushHandBallOver(p, r);
  }
  PST::MarkMode1(p, PST::kChaseFlag);
  if (!Rules_TryChaseLooseBall(p, Ball_GetCurrentBall(), PST::kChaseMode) && p->controller)
    p->controller->assist_flags &= ~PST::kChaseFlag;
}

void CourtEval_StartInboundPasser(GAME_ACTOR* thrower_in) {
  if (!thrower_in || Behavior_FindEntry(thrower_in, &BEHAVIOR_INBOUND_PASSER)) return;
  TeamAI_PushInboundPasser(thrower_in, {1.0f, 0.0f, 1.0f, 0.0f, 0, 0, 1});
}

void CourtEval_CountBackcourtCrossings(TEAM_GAME_RECORD* team) {
  if (!team || !team->opponent || GameMode_IsLocalVariant2()) return;
  GAME_ACTOR* h = PST::Holder();
  if (!h || h->team != team->opponent || !h->physics) return;
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
  const float d = static_cast<float>(Actor_GetAttackDirection(h->team));
  const float z = h->physics->position[2];
  const bool front = d < 0.0f ? z < 0.0f : z >= 0.0f;
  if (front) {
    for (int32_t i = 0; i < 2; ++i)
      if (c->crossing_flags[i]) {
        ++c->crossing_counts[i];
        c->crossing_flags[i] = 0;
      }
    return;
  }
  c->crossing_flags[0] = 1;
  if (h->controller && (h->controller->buttons & PST::kCrossButton)) c->crossing_flags[1] = 1;
}
