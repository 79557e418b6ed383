// The inbound plan a coach hands the rules for the restart after a
// timeout: who receives, who inbounds (court slots 1..5) and the play kind
// the inbound runs (rows 1, 2, 3, 4 of the coach's list are kinds 9, 10, 12
// and 11; any other row the plain kind 6). The plan belongs to the team
// whose timeout runs, or ended last, when it is handed over; a later plan
// replaces it. The next throw-in takes it: the team's own throw-in is a
// throw-in with a called inbound play whose packed word names the plan's
// kind and slots, any other team's throw-in drops it. Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

constexpr int32_t RULES_INBOUND_PLAIN_PLAY = 6;
// The inbound set-up's kind of a throw-in with a called inbound play.
constexpr int32_t RULES_INBOUND_CALLED_PLAY = 1;

struct RULES_INBOUND_PLAN {
  int32_t set;  // 1 while a plan waits
  int32_t receiver_slot;
  int32_t inbounder_slot;
  int32_t play_kind;
  TEAM_GAME_RECORD* team;  // whose coach made it; null: whoever throws in next
};

void Rules_SetInboundPlan(int32_t receiver_slot, int32_t inbounder_slot, int32_t play_row);
// The waiting plan; null when none.
const RULES_INBOUND_PLAN* Rules_GetInboundPlan();
void Rules_ClearInboundPlan();
// The play kind of a coach's play row.
int32_t Rules_GetInboundPlayKind(int32_t play_row);
// The packed inbound play word of a plan: the kind in bits 0-3, the
// receiver's slot in bits 20-22, the inbounder's in bits 26-28.
uint32_t Rules_GetInboundPlanWord(const RULES_INBOUND_PLAN* plan);

// The throw-in's roles for the team (the inbound set-up's assignment),
// with the waiting plan when it is the team's: the set-up's kind is then a
// called inbound play and the set-play run's word the plan's while the
// roles are chosen (the run keeps its own word afterwards). The next
// throw-in without a plan is a plain one again. 1 when the plan named the
// roles: its inbounder takes the throw-in over any designated one.
int32_t Rules_AssignInboundRolesByPlan(TEAM_GAME_RECORD* team);
