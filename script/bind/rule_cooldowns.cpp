/*
 * Remembers which rules are cooling down in a fixed table whose entries name a rule by slot key
 * and offset, never by pointer, so they can go through a save file. Adding takes a free entry, and
 * a query that finds the end reached frees the entry, so no per-frame pass is needed. Saving in a
 * match turns end times into remaining minutes, and a load puts these back as end times, which
 * fits a clock that restarts at match start. The count must always equal the used entries, because
 * lookups stop by it.
 */
#include "script/bind/rule_cooldowns.h"

#include <cmath>
#include <cstring>

#include "gameplay/anim/state/game_timer.h"
#include "script/bind/script_value.h"
#include "script/runtime/rule_database.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_slots.h"

namespace rule_cooldowns_local {

SCRIPTBIND_COOLDOWN entries[SCRIPTBIND_COOLDOWN_CAPACITY];
// Number of entries whose rule is not 0. Code that fills or frees an entry must change it in the
// same step.
int32_t count = 0;
int32_t loaded_once = 0;
const char* error = "";

bool InMatch() {
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  return s.active_match && s.active_match();
}

double Minutes() { return static_cast<double>(GameTimer_GetRootSeconds()) / 60.0; }
// Clamps before the cast, since converting a double outside the range of uint32_t is undefined.
// 119 seconds are 1.98 minutes and give 1.
uint32_t WholeMinutes() {
  const double m = std::trunc(Minutes());
  return m <= 0.0 ? 0u : m >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(m);
}

// The key of the slot that holds the database; 0 for none.
uint32_t KeyOf(const void* database) {
  const int32_t slot = Script_GetDatabaseSlotIndex(static_cast<const RULE_DATABASE*>(database));
  return slot >= 0 ? Script_GetDatabaseSlot(slot)->key : 0u;
}
// Callers first check that the rule does not lie below the database, or the difference would wrap.
// A rule at offset 0 gives 1, so it can't look like a free entry.
uint32_t Reference(const void* database, const void* rule) {
  return static_cast<uint32_t>(static_cast<const uint8_t*>(rule) - static_cast<const uint8_t*>(database)) + 1u;
}

// Call only on a used entry: freeing a free one would lower the count and make lookups stop too
// early.
void Free(SCRIPTBIND_COOLDOWN& e) {
  e = {};
  --count;
}

// The top byte is widened before its shift because a value of 128 or more would not fit a signed
// int.
uint32_t Load32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void Store32(uint8_t* p, uint32_t v) {
  for (int32_t i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace rule_cooldowns_local

namespace RCL = rule_cooldowns_local;

void ScriptBind_AddRuleCooldown(const void* database, const void* rule) {
  if (!database || !rule || rule < database || !RCL::InMatch()) return;
  const uint32_t key = RCL::KeyOf(database);
  if (!key) return;
  const auto* r = static_cast<const RULE_RECORD*>(rule);
  const double amount = static_cast<double>(Script_GetRuleCooldown(r));
  const uint32_t unit = Script_GetRuleCooldownUnit(r);
  const double minutes = unit == 0 ? amount * 60.0 : unit == 1 ? amount : amount / 60.0;
  // At minute 10.5, an amount of 2 in unit 0 is 120 minutes, so 130.5 is stored as 130.
  const double until = std::trunc(RCL::Minutes() + minutes);
  for (SCRIPTBIND_COOLDOWN& e : RCL::entries) {
    if (e.rule) continue;
    e.key = key;
    e.rule = RCL::Reference(database, rule);
    e.until = until <= 0.0 ? 0u : until >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(until);
    ++RCL::count;
    return;
  }
}

int32_t ScriptBind_IsRuleCoolingDown(const void* database, const void* rule) {
  if (!database || !rule || rule < database || !RCL::InMatch()) return 0;
  const int32_t i = ScriptBind_FindRuleCooldown(RCL::KeyOf(database), RCL::Reference(database, rule));
  if (i < 0) return 0;
  // Now keeps its fraction here: with until 130, minute 129.9 still cools down and 130.0 frees the
  // entry.
  if (RCL::Minutes() < static_cast<double>(RCL::entries[i].until)) return 1;
  RCL::Free(RCL::entries[i]);
  Script_SetRuleStamp(static_cast<const RULE_RECORD*>(rule), 0);
  return 0;
}

int32_t ScriptBind_FindRuleCooldown(uint32_t key, uint32_t rule_reference) {
  int32_t seen = 0;
  // Freed entries leave gaps, so the scan can't stop at the first free one; it ends once it has
  // seen as many used entries as the count.
  for (int32_t i = 0; i < SCRIPTBIND_COOLDOWN_CAPACITY && seen < RCL::count; ++i) {
    const SCRIPTBIND_COOLDOWN& e = RCL::entries[i];
    if (!e.rule) continue;
    ++seen;
    if (e.key == key && e.rule == rule_reference) return i;
  }
  return -1;
}

uint32_t ScriptBind_GetCooldownBlockSize() { return SCRIPTBIND_COOLDOWN_BLOCK_SIZE; }

void ScriptBind_SaveRuleCooldowns(void* buffer) {
  if (!buffer) return;
  if (RCL::InMatch()) {
    const uint32_t now = RCL::WholeMinutes();
    for (SCRIPTBIND_COOLDOWN& e : RCL::entries) {
      if (!e.rule) continue;
      // The end test comes first so that the subtraction can't wrap below 0: until 130 at minute
      // 100 leaves 30.
      if (!Script_FindDatabaseByKey(e.key) || now >= e.until) RCL::Free(e);
      else e.until -= now;
    }
  }
  auto* out = static_cast<uint8_t*>(buffer);
  RCL::Store32(out, static_cast<uint32_t>(RCL::count));
  for (int32_t i = 0; i < SCRIPTBIND_COOLDOWN_CAPACITY; ++i) {
    // Entry 2 starts at byte 4 + 24 = 28. No size is passed in, so the buffer must hold the full
    // block.
    uint8_t* p = out + 4 + 12 * i;
    RCL::Store32(p, RCL::entries[i].key);
    RCL::Store32(p + 4, RCL::entries[i].rule);
    RCL::Store32(p + 8, RCL::entries[i].until);
  }
}

int32_t ScriptBind_LoadRuleCooldowns(const void* buffer, uint32_t size) {
  if (RCL::loaded_once || !buffer) return 0;
  if (size != SCRIPTBIND_COOLDOWN_BLOCK_SIZE) {
    RCL::error = "the rule cooldown block has the wrong size";
    return 0;
  }
  const auto* in = static_cast<const uint8_t*>(buffer);
  const uint32_t n = RCL::Load32(in);
  if (n > static_cast<uint32_t>(SCRIPTBIND_COOLDOWN_CAPACITY)) {
    RCL::error = "the rule cooldown block counts more than 1024 entries";
    return 0;
  }
  uint32_t used = 0;
  // All checks finish before the table is written, which is why a refused block leaves it intact.
  for (int32_t i = 0; i < SCRIPTBIND_COOLDOWN_CAPACITY; ++i) used += RCL::Load32(in + 4 + 12 * i + 4) != 0 ? 1u : 0u;
  if (used > n) {
    RCL::error = "the rule cooldown block uses more entries than it counts";
    return 0;
  }
  for (int32_t i = 0; i < SCRIPTBIND_COOLDOWN_CAPACITY; ++i) {
    const uint8_t* p = in + 4 + 12 * i;
    RCL::entries[i] = {RCL::Load32(p), RCL::Load32(p + 4), RCL::Load32(p + 8)};
  }
  // The count is what the table holds: a larger stored count would let
  // additions run it past the table.
  RCL::count = static_cast<int32_t>(used);
  // Set only on success, so a good block can still be read after a refused one.
  RCL::loaded_once = 1;
  RCL::error = "";
  return 1;
}

const char* ScriptBind_GetCooldownError() { return RCL::error; }
int32_t ScriptBind_GetCooldownCount() { return RCL::count; }
// The pointer leads into the live table and may show a free entry, with rule 0.
const SCRIPTBIND_COOLDOWN* ScriptBind_GetCooldownEntry(int32_t index) {
  return index >= 0 && index < SCRIPTBIND_COOLDOWN_CAPACITY ? &RCL::entries[index] : nullptr;
}

void ScriptBind_ClearRuleCooldowns() {
  for (SCRIPTBIND_COOLDOWN& e : RCL::entries) e = {};
  RCL::count = 0;
  RCL::loaded_once = 0;
  RCL::error = "";
}
