// The inbound plan a coach hands the rules for the restart after a
// timeout: who receives, who inbounds (court slots 1..5) and the play kind
// the inbound runs (rows 1, 2, 3, 4 of the coach's list are kinds 9, 10, 12
// and 11; any other row the plain kind 6). A later plan replaces it; it
// waits until cleared. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t RULES_INBOUND_PLAIN_PLAY = 6;

struct RULES_INBOUND_PLAN {
  int32_t set;  // 1 while a plan waits
  int32_t receiver_slot;
  int32_t inbounder_slot;
  int32_t play_kind;
};

void Rules_SetInboundPlan(int32_t receiver_slot, int32_t inbounder_slot, int32_t play_row);
// The waiting plan; null when none.
const RULES_INBOUND_PLAN* Rules_GetInboundPlan();
void Rules_ClearInboundPlan();
// The play kind of a coach's play row.
int32_t Rules_GetInboundPlayKind(int32_t play_row);
