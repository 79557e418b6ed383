// The per-user input rule table and its rule engine, as the input layer
// builds and runs it. The table has its 14 groups; until the arena's
// rules exist each group is empty (no operations, no transitions), so a
// user's rule lists hold 14 nodes that do nothing when evaluated and no
// move is ever requested. The rule state's words start at 0 and no step is
// pending. Main thread only.
#pragma once
#include <cstdint>

struct USER_RULE_GROUP;
struct USER_RULE_NODE;

constexpr int32_t ARENA_INPUT_RULE_GROUPS = 14;

const USER_RULE_GROUP* Arena_GetInputRuleTable(int32_t* group_count);
int32_t Arena_GetInputRuleGroupCount();

// The rule engine proper comes with the arena's rules; the nodes built
// from the empty groups have nothing to enter, update or leave, so one
// frame's evaluation runs nothing and requests no move.
void Arena_EvaluateUserRules(USER_RULE_NODE* const* heads, int32_t user, float dt, int32_t switched);

int32_t Arena_GetRuleStateFirstWord();
void Arena_RefreshRuleState(int32_t user);
void Arena_SetRuleResults(int32_t user);
int32_t Arena_IsRulePending();
void Arena_RunPendingRuleStep();
void Arena_ClearRulePending();
