// The start of an injury's stoppage focus: the rule scripts' global 60
// cleared, no restart pending, the interrupted game state kept in the
// injury record, the injured player marked as the stoppage's focus and the
// game in state 16. The director's injury-focus event and the user's injury
// prompt have no owner built: neither is raised. Nothing without a pending
// injury. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t RULES_INJURY_FOCUS_GLOBAL = 60;
constexpr int32_t RULES_INJURY_FOCUS_STATE = 16;

// 1 when the focus started.
int32_t Rules_StartInjuryFocus();
