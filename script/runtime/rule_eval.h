// Rule evaluation: for each posted event, every bound and enabled database
// runs the event's rule table. Each active condition runs its expression
// once; its comparisons route the outcome, and its hand-over and fire
// entries pass rule slots on to later conditions or fire the rules. Fired
// rules become candidates of one heap for the whole batch, started best
// first (priority, then the older start stamp, then a random tie-break)
// when their repeat and cooldown gate allows and their channels are free.
// Then the follow-up events that finished instances leave are evaluated the
// same way until none remain, at most 1001 passes.
//
// Main thread only. A native run by a starting instance may raise an event
// at once, which nests an evaluation; nesting deeper than 8 is refused.
#pragma once
#include <cstdint>

#include "script/runtime/rule_database.h"
#include "script/runtime/rule_slots.h"
#include "script/runtime/script_registry.h"

constexpr int32_t RULE_CANDIDATE_CAPACITY = 256;
constexpr int32_t RULE_DRAIN_PASSES = 1001;
constexpr int32_t RULE_EVALUATION_DEPTH = 8;

// Fields of a rule's control word.
inline uint32_t Script_RulePriority(const RULE_RECORD* r) { return r ? r->control & 0xFFu : 0; }
inline uint32_t Script_RuleRepeatMode(const RULE_RECORD* r) { return r ? (r->control >> 28) & 3u : 0; }
uint32_t Script_GetRuleCooldownUnit(const RULE_RECORD* rule);
uint32_t Script_GetRuleCooldown(const RULE_RECORD* rule);
uint32_t Script_GetRuleStamp(const RULE_RECORD* rule);
// Stores a value below 1024 into the start stamp; larger values and a null
// rule are ignored.
void Script_SetRuleStamp(const RULE_RECORD* rule, uint32_t value);

struct RULE_CANDIDATE {
  const RULE_RECORD* rule;
  uint32_t tie_break;
  uint16_t rule_index;
  const SCRIPT_EVENT* event;
  const RULE_DATABASE* database;
};

struct RULE_CANDIDATE_HEAP {
  int32_t count;
  RULE_CANDIDATE entries[RULE_CANDIDATE_CAPACITY];
};

// 1 when at least one rule passed its gates. Nothing while rules are
// disabled or when the nesting is too deep (the last error says so).
int32_t Script_EvaluateEvents(const SCRIPT_EVENT* events, int32_t count);
void Script_SetRulesEnabled(int32_t flag);
int32_t Script_AreRulesEnabled();
// The event whose candidates are being collected, else null.
const SCRIPT_EVENT* Script_GetCurrentEvent();
// The rule of a database's table for an event in the current numbering
// (translated for a V1 database's slot); null for none.
const RULE_RECORD* Script_FindRuleRecord(const RULE_DATABASE* database, uint32_t event_id, uint32_t rule_index);
int32_t Script_IsRuleReady(const RULE_DATABASE* database, const RULE_RECORD* rule);

void Script_CollectEventCandidates(const SCRIPT_EVENT* event, RULE_CANDIDATE_HEAP* heap);
void Script_CollectRuleCandidates(RULE_DATABASE_SLOT* slot, const RULE_DATABASE* database, const SCRIPT_EVENT* event,
                                  const RULE_EVENT_TABLE* table, RULE_CANDIDATE_HEAP* heap);
// 0 when the heap is full (the candidate dropped); 1 when added or already in.
int32_t Script_PushCandidate(RULE_CANDIDATE_HEAP* heap, const RULE_EVENT_TABLE* table, uint32_t rule_index,
                             const SCRIPT_EVENT* event, const RULE_DATABASE* database);
int32_t Script_IsBetterCandidate(const RULE_CANDIDATE& a, const RULE_CANDIDATE& b);

// The rules clock, in 4-second units; each frame adds a quarter of its
// seconds, then steps the running instances.
void Script_UpdateRules(float seconds);
float Script_GetRulesClock();
// Match start and end: the clock to 0, every instance stopped, every start
// stamp of every bound database cleared.
void Script_ResetRuleStamps();
void Script_ClearDatabaseStamps(const RULE_DATABASE* database, int32_t v1);
// Module start: clock 0, no current event, evaluation enabled, no nesting.
void Script_ResetRulesState();

// Why the last refused evaluation was refused ("" when none was).
const char* Script_GetRulesError();
// Rules started since the module start (a running program's diagnostics).
uint32_t Script_GetRulesFiredCount();
