#include "gameplay/courteval/inbound_control.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/inbound_setup.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/restart_rules.h"
#include "gameplay/teamai/control_handover.h"
#include "league/game_mode/settings/user_setup.h"

namespace inbound_control_local {

bool Locked(const GAME_ACTOR* a) {
  const USER_SETUP* u = a->controller ? GameMode_GetUserSetup(a->controller->user_slot) : nullptr;
  return u && u->role != 0;
}

}  // namespace inbound_control_local

void CourtEval_GiveUpControlForInbound(GAME_ACTOR* o) {
  if (!o || !o->team || inbound_control_local::Locked(o) || Behavior_IsComputerControlled(o)) return;
  if (GameType_TestRuleBit(2, 5) || Rules_IsInboundRestricted()) return;
  GAME_ACTOR* p = Actor_GetInboundSetup()->receiver;
  if (!p || p == o || p->team != o->team || !Behavior_IsComputerControlled(p)) {
    p = nullptr;
    for (GAME_ACTOR* m = o->team->first_player; m && !p; m = Actor_GetNextTeammate(m))
      if (m != o && Behavior_IsComputerControlled(m)) p = m;
  }
  if (p) TeamAI_HandOverControl(p, o);
}
