// Long cooldowns of rules: a rule of repeat mode 3 whose cooldown counts
// hours or minutes is kept from firing until its end, in whole minutes of
// gameplay time (the gameplay timer tree's root, which restarts at every
// match start). The table of 1024 entries {database slot key, the rule's
// offset from its database's start plus 1 (0: free), until} and its count
// outlive matches; the save files carry them as a 12292-byte block
// {count, then 1024 x {key, rule reference, remaining minutes}}, all
// 32-bit little-endian, read once per process.
//
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t SCRIPTBIND_COOLDOWN_CAPACITY = 1024;
constexpr uint32_t SCRIPTBIND_COOLDOWN_BLOCK_SIZE = 4 + 12 * SCRIPTBIND_COOLDOWN_CAPACITY;

struct SCRIPTBIND_COOLDOWN {
  uint32_t key;
  uint32_t rule;   // 0: free
  uint32_t until;  // whole gameplay minutes; remaining minutes in a block
};

// In a match, records the rule in the first free entry (a full table or a
// database in no slot records nothing): until = truncate(now + the rule's
// amount scaled by its unit: x 60 for unit 0, x 1 for unit 1, / 60 for
// units 2 and 3).
void ScriptBind_AddRuleCooldown(const void* database, const void* rule);
// 0 outside a match and for a rule with no entry; 1 while now (minutes,
// not truncated) is below until. Once it is not, the entry is freed, the
// rule's start stamp cleared and the answer is 0.
int32_t ScriptBind_IsRuleCoolingDown(const void* database, const void* rule);
// The index of the entry among the first count used ones, else -1.
int32_t ScriptBind_FindRuleCooldown(uint32_t key, uint32_t rule_reference);
uint32_t ScriptBind_GetCooldownBlockSize();
// In a match the table is first normalised to remaining minutes (entries
// of databases no slot holds and ended ones freed); then the block.
void ScriptBind_SaveRuleCooldowns(void* buffer);
// The first good block of the process replaces the table (1); later calls,
// a null buffer and a refused block change nothing (0). A block is refused
// when its size is not the block's, its count is above 1024 or more
// entries are used than it counts; the last error says why.
int32_t ScriptBind_LoadRuleCooldowns(const void* buffer, uint32_t size);
const char* ScriptBind_GetCooldownError();
int32_t ScriptBind_GetCooldownCount();
const SCRIPTBIND_COOLDOWN* ScriptBind_GetCooldownEntry(int32_t index);
// Tests: an empty table, the loaded-once flag cleared.
void ScriptBind_ClearRuleCooldowns();
