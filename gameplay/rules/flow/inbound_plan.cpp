/*
 * Keeps one coach's plan between the timeout and the next throw-in, then spends it.
 * Rules_AssignInboundRolesByPlan lends the plan's play word to the set-play run while the roles
 * are assigned, and remembers that it did so the following throw-in can be made plain again.
 */
#include "gameplay/rules/flow/inbound_plan.h"

#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/rules/flow/rules_game_flow.h"

namespace inbound_plan_local {
RULES_INBOUND_PLAN plan = {};
// The last throw-in was the plan's: the next one without a plan is plain.
int32_t applied = 0;
// Rows 3 and 4 map crosswise, to 12 and 11. Entry 0 is never reached through the lookup, which
// answers rows outside 1 to 4 itself.
constexpr int32_t kKindOfRow[5] = {RULES_INBOUND_PLAIN_PLAY, 9, 10, 12, 11};
constexpr int32_t kReceiverShift = 20, kInbounderShift = 26;
}  // namespace inbound_plan_local

namespace IPL = inbound_plan_local;

int32_t Rules_GetInboundPlayKind(int32_t row) {
  return row >= 1 && row <= 4 ? IPL::kKindOfRow[row] : RULES_INBOUND_PLAIN_PLAY;
}

void Rules_SetInboundPlan(int32_t receiver_slot, int32_t inbounder_slot, int32_t play_row) {
  // The clipboard closes in the frame the rules end the timeout, after
  // they have let go of its team.
  const RULES_GAME_FLOW* f = Rules_GetGameFlow();
  TEAM_GAME_RECORD* team = f->timeout_team ? f->timeout_team : f->last_timeout_team;
  IPL::plan = RULES_INBOUND_PLAN{1, receiver_slot, inbounder_slot, Rules_GetInboundPlayKind(play_row), team};
}

const RULES_INBOUND_PLAN* Rules_GetInboundPlan() { return IPL::plan.set ? &IPL::plan : nullptr; }

void Rules_ClearInboundPlan() {
  IPL::plan = {};
  IPL::applied = 0;
}

uint32_t Rules_GetInboundPlanWord(const RULES_INBOUND_PLAN* p) {
  if (!p) return 0;
  // The mask keeps the kind inside its four bits, so it can't spill into the slot fields.
  uint32_t w = static_cast<uint32_t>(p->play_kind) & 0xFu;
  w = Ball_SetPlayHandleSlot(w, IPL::kReceiverShift, p->receiver_slot);
  return Ball_SetPlayHandleSlot(w, IPL::kInbounderShift, p->inbounder_slot);
}

int32_t Rules_AssignInboundRolesByPlan(TEAM_GAME_RECORD* team) {
  INBOUND_SETUP* setup = Actor_GetInboundSetup();
  // The reset comes before the plan is looked at, so it also happens when a new plan follows
  // directly.
  if (IPL::applied) {
    setup->inbound_kind = 0;
    IPL::applied = 0;
  }
  const RULES_INBOUND_PLAN* plan = Rules_GetInboundPlan();
  if (!plan || !team || (plan->team && plan->team != team)) {
    if (plan && team) Rules_ClearInboundPlan();  // the restart went to the other team
    Actor_AssignInboundRoles(team);
    return 0;
  }
  SetPlayState* run = Ball_GetSetPlayState();
  const uint32_t kept = run->play;
  run->play = Rules_GetInboundPlanWord(plan);
  setup->inbound_kind = RULES_INBOUND_CALLED_PLAY;
  Actor_AssignInboundRoles(team);
  run->play = kept;
  Rules_ClearInboundPlan();
  // Clearing the plan also zeroes this mark, so it must be set afterwards; the other way round the
  // called kind would stay for the next throw-in.
  IPL::applied = 1;
  return 1;
}
