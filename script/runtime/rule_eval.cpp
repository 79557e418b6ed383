/*
 * Turns posted events into started rule instances. Events of a batch first go through each enabled
 * slot's event table, where the condition loop fills one candidate heap; only then are candidates
 * popped, gated, stamped and started. Start stamps live in the control words of the bound chunk
 * itself, so the gates, the ordering and the resets all read or write the same bits. The clock
 * must move through the per-frame update for cooldowns to expire. Work buffers belong to the slot
 * and are refilled for each event.
 */
#include "script/runtime/rule_eval.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "script/bind/script_value.h"
#include "script/runtime/rule_instances.h"
#include "script/runtime/script_dispatch.h"
#include "script/runtime/script_interpret.h"

namespace rule_eval_local {

float g_clock = 0.0f;
int32_t g_enabled = 1;
const SCRIPT_EVENT* g_current = nullptr;
// Held at 1 while a drain pass runs, so an evaluation entered from inside it skips its own drain
// and leaves further follow-ups to the outer loop.
int32_t g_draining = 0;
int32_t g_depth = 0;
// Set only by the nesting refusal and kept until the module reset; a later successful evaluation
// does not clear it.
const char* g_error = "";
uint32_t g_fired = 0;

// A condition's entries are followed at most this many times for one event:
// a hostile stream whose branches loop ends there.
constexpr uint32_t kEntrySteps = 1u << 16;

uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Rule records sit in the chunk used in place, so storing a stamp means writing through the const
// pointer.
RULE_RECORD* Writable(const RULE_RECORD* rule) { return const_cast<RULE_RECORD*>(rule); }

RANDOM_GENERATOR& GeneratorOf(const SCRIPT_EVENT* event) {
  return event && event->engine_random ? Util_GetRandomGenerator() : Util_GetGameRandomGenerator();
}

// Rounding up gives any clock above 0 a stamp of at least 1, since stamp 0 reads as not started.
int32_t CeilToInt(float value) { return static_cast<int32_t>(std::ceil(value)); }

// Expects a valid heap except at the given entry. Parent of i is (i - 1) / 2, so the best
// candidate ends at index 0.
void SiftUp(RULE_CANDIDATE_HEAP* heap, int32_t at) {
  while (at > 0) {
    const int32_t parent = (at - 1) / 2;
    if (!Script_IsBetterCandidate(heap->entries[at], heap->entries[parent])) break;
    const RULE_CANDIDATE t = heap->entries[at];
    heap->entries[at] = heap->entries[parent];
    heap->entries[parent] = t;
    at = parent;
  }
}

void SiftDown(RULE_CANDIDATE_HEAP* heap, int32_t at) {
  for (;;) {
    const int32_t l = 2 * at + 1, r = l + 1;
    int32_t best = at;
    if (l < heap->count && Script_IsBetterCandidate(heap->entries[l], heap->entries[best])) best = l;
    if (r < heap->count && Script_IsBetterCandidate(heap->entries[r], heap->entries[best])) best = r;
    if (best == at) return;
    const RULE_CANDIDATE t = heap->entries[at];
    heap->entries[at] = heap->entries[best];
    heap->entries[best] = t;
    at = best;
  }
}

// Needs a count of at least 1. The last entry replaces the root and sinks to its place; with one
// entry it is copied onto itself and the heap is empty.
RULE_CANDIDATE PopBest(RULE_CANDIDATE_HEAP* heap) {
  const RULE_CANDIDATE best = heap->entries[0];
  heap->entries[0] = heap->entries[--heap->count];
  SiftDown(heap, 0);
  return best;
}

void Drain() {
  for (int32_t pass = 0; pass < RULE_DRAIN_PASSES; ++pass) {
    g_draining = 1;
    // Instances are ended before the flush so that the follow-up events they leave are found in
    // the same pass.
    Script_EndFinishedInstances();
    const int32_t found = Script_FlushFollowUpEvents();
    g_draining = 0;
    if (!found) break;
  }
}

}  // namespace rule_eval_local

// Control word layout from bit 0: priority 8 bits, stamp 10, cooldown 10, repeat mode 2, unit 2.
// For example 0xB0280D14 holds priority 20, stamp 13, cooldown 10, mode 3, unit 2.
uint32_t Script_GetRuleCooldownUnit(const RULE_RECORD* rule) { return rule ? rule->control >> 30 : 0; }
uint32_t Script_GetRuleCooldown(const RULE_RECORD* rule) { return rule ? (rule->control >> 18) & 0x3FFu : 0; }
uint32_t Script_GetRuleStamp(const RULE_RECORD* rule) { return rule ? (rule->control >> 8) & 0x3FFu : 0; }

void Script_SetRuleStamp(const RULE_RECORD* rule, uint32_t value) {
  if (!rule || value >= 1024) return;
  RULE_RECORD* w = rule_eval_local::Writable(rule);
  w->control = (w->control & ~(0x3FFu << 8)) | (value << 8);
}

void Script_SetRulesEnabled(int32_t flag) { rule_eval_local::g_enabled = flag ? 1 : 0; }
int32_t Script_AreRulesEnabled() { return rule_eval_local::g_enabled; }
const SCRIPT_EVENT* Script_GetCurrentEvent() { return rule_eval_local::g_current; }
float Script_GetRulesClock() { return rule_eval_local::g_clock; }
const char* Script_GetRulesError() { return rule_eval_local::g_error; }
uint32_t Script_GetRulesFiredCount() { return rule_eval_local::g_fired; }

const RULE_RECORD* Script_FindRuleRecord(const RULE_DATABASE* database, uint32_t event_id, uint32_t rule_index) {
  const int32_t index = Script_GetDatabaseSlotIndex(database);
  const int32_t v1 = index >= 0 ? Script_GetDatabaseSlot(index)->v1 : 0;
  const uint32_t id = v1 ? Script_GetV1EventId(event_id) : event_id;
  return Script_GetRuleRecord(Script_GetRuleEventTable(database, v1, id), rule_index);
}

// Modes 0 and 1 are always ready, mode 2 is ready until a nonzero stamp is stored, and mode 3
// waits for a cooldown. Units 0 and 1 leave that cooldown to the game services, where an absent
// callback blocks nothing.
int32_t Script_IsRuleReady(const RULE_DATABASE* database, const RULE_RECORD* rule) {
  if (!rule) return 1;
  const uint32_t mode = Script_RuleRepeatMode(rule), unit = Script_GetRuleCooldownUnit(rule);
  const uint32_t stamp = Script_GetRuleStamp(rule);
  if (mode < 2) return 1;
  if (mode == 2) return stamp == 0;
  if (unit < 2) {
    const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
    if (s.presentation_blocked && s.presentation_blocked()) return 0;
    return !(s.is_rule_on_long_cooldown && s.is_rule_on_long_cooldown(database, rule));
  }
  // The factor 4 turns clock units into seconds. A start at clock 12.25 (49 seconds) is stamped
  // 13; with cooldown 10 the rule is ready again once the clock passes 15.5, at 62 seconds.
  return stamp == 0 ||
         4.0f * (rule_eval_local::g_clock - static_cast<float>(stamp)) > static_cast<float>(Script_GetRuleCooldown(rule));
}

// A strict order, as the heap needs: two candidates equal in all three keys are not better than
// each other. Stamp 0 sorts before any started rule of the same priority.
int32_t Script_IsBetterCandidate(const RULE_CANDIDATE& a, const RULE_CANDIDATE& b) {
  const uint32_t pa = Script_RulePriority(a.rule), pb = Script_RulePriority(b.rule);
  if (pa != pb) return pa > pb;
  const uint32_t sa = Script_GetRuleStamp(a.rule), sb = Script_GetRuleStamp(b.rule);
  if (sa != sb) return sa < sb;
  return a.tie_break > b.tie_break;
}

int32_t Script_PushCandidate(RULE_CANDIDATE_HEAP* heap, const RULE_EVENT_TABLE* table, uint32_t rule_index,
                             const SCRIPT_EVENT* event, const RULE_DATABASE* database) {
  // Several slots can lead to the same rule, so it is queued once per event and database. Another
  // event of the batch still gets its own entry. A repeat returns before the tie-break draw and
  // uses up no random number.
  for (int32_t i = 0; i < heap->count; ++i) {
    const RULE_CANDIDATE& c = heap->entries[i];
    if (c.rule_index == rule_index && c.event == event && c.database == database) return 1;
  }
  if (heap->count >= RULE_CANDIDATE_CAPACITY) return 0;
  RULE_CANDIDATE& c = heap->entries[heap->count];
  c.rule = Script_GetRuleRecord(table, rule_index);
  c.tie_break = static_cast<uint32_t>(rule_eval_local::GeneratorOf(event).Next());
  c.rule_index = static_cast<uint16_t>(rule_index);
  // Only the pointer is kept, so the event array must outlive the popping loop.
  c.event = event;
  c.database = database;
  rule_eval_local::SiftUp(heap, heap->count++);
  return 1;
}

void Script_CollectRuleCandidates(RULE_DATABASE_SLOT* slot, const RULE_DATABASE* database, const SCRIPT_EVENT* event,
                                  const RULE_EVENT_TABLE* table, RULE_CANDIDATE_HEAP* heap) {
  namespace L = rule_eval_local;
  const uint32_t c = table->condition_count, k = table->slot_count, r = table->rule_count;
  // The work buffers hold the header's maxima, which the fix-up checked.
  if (c > slot->condition_count || k > slot->slot_count) return;
  // The initial bits and the owners are copied only from inside the chunk.
  const auto inside = [&](const void* p, uint64_t n) {
    // Comparing the length with the bytes left, rather than adding it to the pointer, keeps a
    // large length from wrapping past the end.
    const auto* b = static_cast<const uint8_t*>(p);
    const auto* start = reinterpret_cast<const uint8_t*>(database);
    return b && b >= start && b <= slot->end && n <= static_cast<uint64_t>(slot->end - b);
  };
  const void* bits = Script_RulePointer(table->initial_bits);
  const void* owners = Script_RulePointer(table->owners);
  if ((c && !inside(bits, (c + 7) / 8)) || (k && !inside(owners, 2u * k))) return;
  // The table's initial state is copied because hand-overs change it: one active bit per
  // condition, and one owning condition index per slot.
  if (c) std::memcpy(slot->active, bits, (c + 7) / 8);
  if (k) std::memcpy(slot->owners, owners, 2u * k);
  const uint8_t* conditions = static_cast<const uint8_t*>(Script_RulePointer(table->conditions));
  const uint8_t* stream = static_cast<const uint8_t*>(Script_RulePointer(table->stream));
  const uint8_t* extra = static_cast<const uint8_t*>(Script_RulePointer(table->extra_rules));
  const uint64_t avail = stream && stream < slot->end ? static_cast<uint64_t>(slot->end - stream) : 0;
  const SCRIPT_STACK_HOLDER holder = {slot->stack, slot->stack_depth, slot->end};
  // Condition 0 runs no expression and compares against this 0.
  float value = 0.0f;
  uint64_t base = 0;
  for (uint32_t i = 0; i < c; ++i) {
    // Advances are summed even for inactive conditions, because each start is relative to the one
    // before. Advances 0, 12 and 8 give stream positions 0, 12 and 20.
    base += L::Load16(conditions + 4 * i + 2);
    // The bit is tested on arrival, so a hand-over from condition 2 to condition 5 takes effect in
    // this same pass. A hand-over to an index already passed fires nothing for this event.
    if (!((slot->active[i / 8] >> (i % 8)) & 1u)) continue;
    if (i > 0) {
      float result = 0.0f;
      const uint8_t* program = Script_GetRuleExpression(database, L::Load16(conditions + 4 * i));
      // A missing or failing expression skips the whole condition, so the slots it owns are
      // neither handed over nor fired.
      if (!program || !Script_Interpret(&holder, event, program, &result, slot->v1)) continue;
      value = result;
    }
    uint64_t pos = base;
    for (uint32_t step = 0; step < L::kEntrySteps; ++step) {
      RULE_CONDITION_ENTRY e;
      if (!Script_ReadConditionEntry(stream, avail, pos, c, k, &e) || e.kind == RULE_ENTRY_END) break;
      if (e.kind == RULE_ENTRY_COMPARE) {
        // With threshold 5, values 4, 5 and 7 take the less, equal and greater branch. A NaN fails
        // both tests and goes to greater.
        const uint32_t outcome = value < e.threshold ? RULE_LESS : value == e.threshold ? RULE_EQUAL : RULE_GREATER;
        if (e.next[outcome] < 0) break;
        pos = static_cast<uint64_t>(e.next[outcome]);
        continue;
      }
      for (uint32_t g = 0; g < e.range_count; ++g) {
        uint32_t first = 0, length = 0;
        if (!Script_ReadConditionRange(stream, avail, e, g, k, &first, &length)) break;
        for (uint32_t s = first; s < first + length && s < k; ++s) {
          // A slot handed over by an earlier entry no longer belongs to this condition, so a later
          // entry whose range covers it passes it by.
          if (slot->owners[s] != i) continue;
          if (e.kind == RULE_ENTRY_HANDOVER) {
            slot->owners[s] = static_cast<uint16_t>(e.target);
            slot->active[e.target / 8] |= static_cast<uint8_t>(1u << (e.target % 8));
            continue;
          }
          const uint32_t draw = static_cast<uint32_t>(L::GeneratorOf(event).Next());
          // The draw maps to 1..255, so chance 255 always passes, 0 never does, and 51 passes for
          // 51 of the 255 remainders. The number is drawn even at chance 255, which keeps the
          // random sequence moving per owned slot.
          if (draw % 255 + 1 > e.chance) continue;
          // The first R slots stand for the rules of the same index; the rest look theirs up. With
          // 3 rules and 5 slots, slot 4 reads extra entry 1.
          const uint32_t rule = s < r ? s : L::Load16(extra + 2 * (s - r));
          Script_PushCandidate(heap, table, rule, event, database);
        }
      }
      if (e.following < 0) break;
      pos = static_cast<uint64_t>(e.following);
    }
  }
}

void Script_CollectEventCandidates(const SCRIPT_EVENT* event, RULE_CANDIDATE_HEAP* heap) {
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) {
    RULE_DATABASE_SLOT* slot = Script_GetDatabaseSlot(i);
    const RULE_DATABASE* db = slot->database.load(std::memory_order_acquire);
    if (!db || !Script_IsDatabaseSlotEnabled(i)) continue;
    // Events carry the current numbering, so a V1 database needs the id translated before its
    // shorter table is indexed.
    const uint32_t id = slot->v1 ? Script_GetV1EventId(event->kind) : event->kind;
    const RULE_EVENT_TABLE* table = Script_GetRuleEventTable(db, slot->v1, id);
    if (table) Script_CollectRuleCandidates(slot, db, event, table, heap);
  }
}

int32_t Script_EvaluateEvents(const SCRIPT_EVENT* events, int32_t count) {
  namespace L = rule_eval_local;
  if (!L::g_enabled) return 0;
  if (L::g_depth >= RULE_EVALUATION_DEPTH) {
    L::g_error = "rule evaluations nest deeper than 8";
    return 0;
  }
  ++L::g_depth;
  RULE_CANDIDATE_HEAP heap;
  heap.count = 0;
  for (int32_t e = 0; events && e < count; ++e) {
    L::g_current = &events[e];
    Script_CollectEventCandidates(&events[e], &heap);
  }
  L::g_current = nullptr;
  int32_t fired = 0;
  while (heap.count > 0) {
    const RULE_CANDIDATE c = L::PopBest(&heap);
    // The gates are tested at the pop, not at collection, because each start can change the
    // answer: a better rule may have taken the channels, or the same rule may have been stamped
    // for another event.
    if (!c.rule || !Script_IsRuleReady(c.database, c.rule) || !Script_AreRuleChannelsFree(c.rule)) continue;
    fired = 1;
    ++L::g_fired;
    if (Script_RuleRepeatMode(c.rule) == 3 && Script_GetRuleCooldownUnit(c.rule) != 2) {
      const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
      if (s.start_long_cooldown) s.start_long_cooldown(c.database, c.rule);
    }
    const int32_t stamp = L::CeilToInt(L::g_clock);
    // Stamped before the instance starts, so an evaluation nested inside that start already sees
    // this rule as started. A value beyond the 10-bit field leaves the old stamp in place.
    if (stamp >= 0 && stamp < 1024) Script_SetRuleStamp(c.rule, static_cast<uint32_t>(stamp));
    Script_StartRuleInstance(c.rule, c.event, c.database);
  }
  // Runs even when nothing fired, and before the depth is lowered, so evaluations made while
  // draining count as nested in this one.
  if (!L::g_draining) L::Drain();
  --L::g_depth;
  return fired;
}

void Script_UpdateRules(float seconds) {
  // The clock advances before the instances step, so rules evaluated during the step are gated by
  // the new time.
  rule_eval_local::g_clock += seconds * 0.25f;
  Script_StepRuleInstances(seconds);
}

void Script_ClearDatabaseStamps(const RULE_DATABASE* database, int32_t v1) {
  if (!database) return;
  for (uint32_t e = 0; e < Script_GetRuleEventCount(v1); ++e) {
    const RULE_EVENT_TABLE* table = Script_GetRuleEventTable(database, v1, e);
    for (uint32_t r = 0; table && r < table->rule_count; ++r) Script_SetRuleStamp(Script_GetRuleRecord(table, r), 0);
  }
}

void Script_ResetRuleStamps() {
  // Clock and stamps go back together: an old stamp of 13 against clock 0 would give -52 seconds
  // elapsed and hold the cooldown closed.
  rule_eval_local::g_clock = 0.0f;
  Script_StopAllRuleInstances();
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) {
    const RULE_DATABASE* db = Script_GetDatabaseInSlot(i);
    if (db) Script_ClearDatabaseStamps(db, Script_GetDatabaseSlot(i)->v1);
  }
}

// Resets only this module's variables; stamps in bound databases and running instances are left as
// they are.
void Script_ResetRulesState() {
  namespace L = rule_eval_local;
  L::g_clock = 0.0f;
  L::g_enabled = 1;
  L::g_current = nullptr;
  L::g_draining = 0;
  L::g_depth = 0;
  L::g_error = "";
  L::g_fired = 0;
}
