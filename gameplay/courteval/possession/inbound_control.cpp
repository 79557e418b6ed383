#include "gameplay/courteval/possession/inbound_control.h"

#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/restarts/spot_rows.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/passes/inbound_passer.h"
#include "league/game_mode/settings/user_setup.h"

namespace inbound_control_local {

constexpr uint32_t kClearedStackFlags = 0x21u;
constexpr uint32_t kClearedAnimFlags = 0x76008u;
constexpr uint32_t kSetUpAssist = 0x2u;
constexpr float kFirstDelay = 0.2f;
constexpr float kDelayStep = 0.05f;
constexpr float kDelaySpread = 0.1f;

COURTEVAL_INBOUND_SERVICES services = {};
int32_t ready = 0;
GAME_ACTOR* inbound_receiver = nullptr;

bool Locked(const GAME_ACTOR* a) {
  const USER_SETUP* u = a->controller ? GameMode_GetUserSetup(a->controller->user_slot) : nullptr;
  return u && u->role != 0;
}
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// A computer controller of the set-up: bit 1 of its assist word set, the
// stick cleared.
void Mark(GAME_ACTOR* a) {
  ACTOR_CONTROLLER* c = a ? a->controller : nullptr;
  if (!c || c->user_slot >= 0) return;
  c->assist_flags |= kSetUpAssist;
  c->stick_magnitude = 0.0f;
  c->stick_angle = 0;
}

void ClearStacks() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (Actor_GetCourtSlot(a) <= 0) continue;
    Behavior_ClearStack(a);
    if (a->behavior_stack) a->behavior_stack->flags &= ~kClearedStackFlags;
    if (services.reset_requests) services.reset_requests(a);
    if (a->anim_state) a->anim_state->flag_word1 &= ~kClearedAnimFlags;
  }
}

void PushThrowerIn(GAME_ACTOR* t) {
  if (!t || Behavior_FindEntry(t, &BEHAVIOR_INBOUND_PASSER)) return;
  const INBOUND_SETUP* setup = Actor_GetInboundSetup();
  TeamAI_PushInboundPasser(t, {1.0f, 0.0f, 1.0f, 0.0f, 0, setup->inbound_kind != 0 ? 1 : 0, 1});
  Mark(t);
}

}  // namespace inbound_control_local

namespace ICL = inbound_control_local;

void CourtEval_SetInboundServices(const COURTEVAL_INBOUND_SERVICES* services) {
  ICL::services = services ? *services : COURTEVAL_INBOUND_SERVICES{};
}
const COURTEVAL_INBOUND_SERVICES* CourtEval_GetInboundServices() { return &ICL::services; }
int32_t CourtEval_IsInboundReady() { return ICL::ready; }
GAME_ACTOR* CourtEval_GetInboundReceiver() { return ICL::inbound_receiver; }
void CourtEval_ResetInboundSetUp() {
  ICL::ready = 0;
  ICL::inbound_receiver = nullptr;
}

void CourtEval_GiveUpControlForInbound(GAME_ACTOR* o) {
  if (!o || !o->team || ICL::Locked(o) || Behavior_IsComputerControlled(o)) return;
  if (GameType_TestRuleBit(2, 5) || Rules_IsInboundRestricted()) return;
  GAME_ACTOR* p = Actor_GetInboundSetup()->receiver;
  if (!p || p == o || p->team != o->team || !Behavior_IsComputerControlled(p)) {
    p = nullptr;
    for (GAME_ACTOR* m = o->team->first_player; m && !p; m = Actor_GetNextTeammate(m))
      if (m != o && Behavior_IsComputerControlled(m)) p = m;
  }
  if (p) TeamAI_HandOverControl(p, o);
}

void CourtEval_HandOverToInbounder() {
  GAME_ACTOR* in = Rules_GetState()->inbounder;
  if (!in || !in->team || !Behavior_IsComputerControlled(in) || ICL::Locked(in)) return;
  if (CourtEval_IsDrillFlagSet(DRILL_FLAG_NO_PLAYER_SWITCH)) return;
  for (GAME_ACTOR* m = in->team->first_player; m; m = Actor_GetNextTeammate(m))
    if (m != in && !Behavior_IsComputerControlled(m) && !ICL::Locked(m)) {
      TeamAI_HandOverControl(in, m);
      return;
    }
}

void CourtEval_SetUpInbound(TEAM_GAME_RECORD* offence) {
  RULES_STATE* rules = Rules_GetState();
  GAME_ACTOR* thrower = rules->inbounder;
  const INBOUND_SETUP* setup = Actor_GetInboundSetup();
  ICL::ClearStacks();
  if (!GameType_TestRuleBit(2, 10)) {
    CourtEval_GiveUpControlForInbound(thrower);
    CourtEval_HandOverToInbounder();
  }
  ICL::inbound_receiver = nullptr;
  if (GameType_TestRuleBit(2, 5) || Rules_IsInboundRestricted()) {
    ICL::PushThrowerIn(thrower);
    if (setup->receiver) Behavior_PushInboundReceiver(setup->receiver);
    ICL::Mark(setup->receiver);
    if (ICL::services.pair_set_up) ICL::services.pair_set_up(thrower, setup->receiver);
  } else {
    ACTOR_INBOUND_FORMATION formation{};
    if (offence) Actor_BuildInboundFormation(offence, &formation);
    if (rules->inbound_count >= 2) {
      if (ICL::services.place_line_up) ICL::services.place_line_up(offence, formation.targets[0][0] < 0.0f ? 1 : 0);
    } else {
      GAME_ACTOR* line_up[4] = {setup->receiver, setup->further[0], setup->further[1], setup->further[2]};
      float delay = -1.0f;
      for (int32_t i = 0; i < 4; ++i) {
        GAME_ACTOR* p = line_up[i];
        if (!p || p == thrower) continue;
        if (delay < 0.0f) delay = ICL::kFirstDelay * ICL::Draw();
        TeamAI_TakeSpot(p, 0);
        if (BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(p, &BEHAVIOR_WALK_TO_POINT_RELAXED);
            e && e != Behavior_GetScratchEntry()) {
          std::memcpy(e->params, formation.targets[i], sizeof(formation.targets[i]));
          Behavior_SetWord(e->params, 4, GameType_TestRuleBit(2, 5) ? 0 : 1);
          Behavior_SetWordFloat(e->params, 5, delay);
        }
        ICL::Mark(p);
        delay += ICL::kDelayStep + ICL::kDelaySpread * ICL::Draw();
        if (!ICL::inbound_receiver && ICL::services.ball_kind_test && ICL::services.ball_kind_test())
          ICL::inbound_receiver = p;
      }
    }
    if (offence && offence->opponent)
      for (GAME_ACTOR* d = offence->opponent->first_player; d; d = Actor_GetNextTeammate(d)) Actor_ResetDefenderState(d);
    ICL::PushThrowerIn(thrower);
    if (ICL::services.raise_game_event) ICL::services.raise_game_event(COURTEVAL_INBOUND_SET_UP_EVENT);
    if (rules->inbound_count == 1 && ICL::services.clear_play_flag) ICL::services.clear_play_flag();
  }
  if (ICL::services.thrower_in_set_up) ICL::services.thrower_in_set_up(thrower);
  ICL::ready = 1;
}
