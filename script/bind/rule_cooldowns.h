// Long cooldowns of rules: a rule that repeats once per cooldown counted in
// hours or minutes is kept out of evaluation until its expiry, in whole
// gameplay minutes, across evaluations of the same database. A table of
// 1024 entries, each the database's identity word, the rule's offset in the
// database plus one and the expiry; nothing is kept outside a match.
//
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t SCRIPT_LONG_COOLDOWN_CAPACITY = 1024;

// 0 outside a match and for a rule with no entry; 1 while the gameplay time
// in minutes is below the entry's expiry. Once it is not, the entry is
// cleared, the rule's start stamp set to 0 and the answer is 0.
int32_t ScriptBind_IsRuleOnLongCooldown(const void* database, const void* rule);
// In a match, records the rule in the first free entry (a full table
// records nothing): expiry = the gameplay minutes plus the rule's cooldown
// scaled by its unit (x 60 for unit 0, x 1 for unit 1, / 60 for units 2
// and 3), truncated.
void ScriptBind_StartLongCooldown(const void* database, const void* rule);
int32_t ScriptBind_GetLongCooldownCount();
void ScriptBind_ClearLongCooldowns();
