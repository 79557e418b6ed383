/*
 * Hands out a constant table of empty rule groups and answers the rule engine's calls without
 * running a rule. The evaluate, refresh, result and step calls ignore their arguments and change
 * nothing, so their order does not matter. Clearing is the only write to the state kept here, and
 * it stores the 0 already there.
 */
#include "presentation/arena/input_rules.h"

#include "engine/input/user_input.h"

namespace input_rules_local {

constexpr USER_RULE_GROUP kEmptyGroup = {nullptr, nullptr, nullptr, 0, nullptr};
constexpr USER_RULE_GROUP kRuleTable[ARENA_INPUT_RULE_GROUPS] = {
    kEmptyGroup, kEmptyGroup, kEmptyGroup, kEmptyGroup, kEmptyGroup, kEmptyGroup, kEmptyGroup,
    kEmptyGroup, kEmptyGroup, kEmptyGroup, kEmptyGroup, kEmptyGroup, kEmptyGroup, kEmptyGroup,
};
static_assert(sizeof kRuleTable / sizeof kRuleTable[0] == ARENA_INPUT_RULE_GROUPS, "one entry per rule group");

int32_t state_first_word = 0;
int32_t pending = 0;

}  // namespace input_rules_local

const USER_RULE_GROUP* Arena_GetInputRuleTable(int32_t* group_count) {
  // The count is optional; a null pointer still gets the table.
  if (group_count) *group_count = ARENA_INPUT_RULE_GROUPS;
  return input_rules_local::kRuleTable;
}

int32_t Arena_GetInputRuleGroupCount() { return ARENA_INPUT_RULE_GROUPS; }

void Arena_EvaluateUserRules(USER_RULE_NODE* const*, int32_t, float, int32_t) {}

int32_t Arena_GetRuleStateFirstWord() { return input_rules_local::state_first_word; }
void Arena_RefreshRuleState(int32_t) {}
void Arena_SetRuleResults(int32_t) {}
int32_t Arena_IsRulePending() { return input_rules_local::pending; }
void Arena_RunPendingRuleStep() {}
void Arena_ClearRulePending() { input_rules_local::pending = 0; }
