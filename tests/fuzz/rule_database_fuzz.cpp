// A rule database chunk as a package would carry it: the first byte picks
// the registry (bit 0 set: V1), the rest is the chunk. The fix-up must
// refuse it whole or accept it; an accepted chunk's expressions run
// against a recording host, its condition streams are walked and its
// action streams decoded, every read inside the chunk. Then it is bound
// into a slot: 50 events drawn from its bytes are evaluated and its
// instances are stepped for 200 frames, with a recording native in row 2
// that raises an event at once (so a self-raising database nests), every
// read inside the chunk and no nesting past the cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_database.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_instances.h"
#include "script/runtime/rule_slots.h"
#include "script/runtime/script_interpret.h"
#include "shell/main/run/camera_services.h"

namespace {

uint32_t g_calls = 0;

int32_t Global(const SCRIPT_EVENT*, uint32_t global, uint8_t argument, SCRIPT_VALUE* out) {
  ++g_calls;
  if ((global + argument) % 7 == 3) return 0;
  out->type = global & 0xFF;
  Script_PutValueNumber(out, 0, static_cast<float>(global) - 100.0f);
  return 1;
}
int32_t Field(const SCRIPT_EVENT*, uint32_t field, const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* out) {
  ++g_calls;
  if (field % 5 == 4) return 0;
  *out = *object;
  Script_PutValueNumber(out, 0, Script_GetValueNumber(object) * 0.5f + static_cast<float>(field));
  return 1;
}

uint32_t g_natives = 0;
uint32_t g_raise = 0;
void Recording() {
  ++g_natives;
  SCRIPT_EVENT e = {};
  e.kind = g_raise;
  e.engine_random = 1;
  if (g_natives % 3 == 0) Script_EvaluateEvents(&e, 1);
}

void RunBound(const RULE_DATABASE* db, uint32_t size, int32_t v1, const uint8_t* data, size_t n) {
  static const bool started = [] {
    Script_InitModule();
    // The director's operations take the rules' literals: every index they
    // are given is checked.
    Main_InstallDirectorNatives();
    return true;
  }();
  (void)started;
  Script_ResetRuleInstances();
  Script_SetNativeRow(0, 2, &Recording, nullptr);
  Script_SetNativeRow(1, 2, &Recording, nullptr);
  Script_BindDatabase(db, size, v1 ? RULE_V1_DATABASE_KEYS[0] : 0x5eedu, 0);
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ data[i]) * 16777619u;
  for (int32_t i = 0; i < 50; ++i) {
    h = h * 1664525u + 1013904223u;
    SCRIPT_EVENT e = {};
    e.kind = (h >> 8) % 349;
    e.possession = h & 0xFF;
    e.engine_random = 1;
    g_raise = (h >> 16) % 349;
    Script_EvaluateEvents(&e, 1);
  }
  for (int32_t f = 0; f < 200; ++f) Script_UpdateRules(1.0f / 60.0f);
  Script_ResetRuleStamps();
  Script_FlushFollowUpEvents();
  Script_ResetRuleInstances();
  Script_RemoveDatabaseSlot(db);
  if (Script_GetDatabaseSlotIndex(db) >= 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const int32_t v1 = data[0] & 1;
  const uint32_t n = static_cast<uint32_t>(size - 1);
  uint8_t* chunk = static_cast<uint8_t*>(Window_AllocPages(n ? n : 1, 1));
  if (!chunk) return 0;
  if (n) std::memcpy(chunk, data + 1, n);
  const std::vector<uint8_t> before(chunk, chunk + n);
  if (!Script_FixUpRuleDatabase(chunk, n, v1)) {
    if (n && std::memcmp(chunk, before.data(), n) != 0) std::abort();  // a refused chunk is left whole
    Window_FreePages(chunk, n ? n : 1);
    return 0;
  }
  const RULE_DATABASE* db = reinterpret_cast<const RULE_DATABASE*>(chunk);
  const uint8_t* end = chunk + n;
  std::vector<SCRIPT_VALUE> stack(db->max_stack);
  const SCRIPT_STACK_HOLDER holder = {stack.data(), db->max_stack, end};
  const SCRIPT_INTERPRET_HOST host = {Global, Field};
  const SCRIPT_EVENT context = {};
  for (uint32_t x = 0; x < db->expression_count; ++x) {
    float result = 0;
    Script_InterpretWith(host, &holder, &context, Script_GetRuleExpression(db, x), &result);
  }
  for (uint32_t e = 0; e < Script_GetRuleEventCount(v1); ++e) {
    const RULE_EVENT_TABLE* t = Script_GetRuleEventTable(db, v1, e);
    if (!t) continue;
    const uint8_t* stream = static_cast<const uint8_t*>(Script_RulePointer(t->stream));
    const uint8_t* conds = static_cast<const uint8_t*>(Script_RulePointer(t->conditions));
    uint64_t pos = 0;
    for (uint32_t c = 0; c < t->condition_count; ++c) {
      uint16_t advance;
      std::memcpy(&advance, conds + 4 * c + 2, 2);
      pos += advance;
      // The first outcome of every comparison, to the condition's end.
      uint64_t at = pos;
      for (int steps = 0; steps < 4096; ++steps) {
        RULE_CONDITION_ENTRY entry;
        if (!Script_ReadConditionEntry(stream, static_cast<uint64_t>(end - stream), at, t->condition_count,
                                       t->slot_count, &entry))
          std::abort();  // the check walked every reachable entry
        int64_t next = -1;
        if (entry.kind == RULE_ENTRY_COMPARE) {
          for (int64_t o : entry.next) {
            if (o >= 0) next = o;
          }
        } else if (entry.kind != RULE_ENTRY_END) {
          next = entry.following;
        }
        if (next < 0) break;
        at = static_cast<uint64_t>(next);
      }
    }
    for (uint32_t r = 0; r < t->rule_count; ++r) {
      SCRIPT_BIT_CURSOR cursor = {Script_GetRuleActions(Script_GetRuleRecord(t, r)), 0, db, end};
      for (int calls = 0; calls < 4096; ++calls) {
        SCRIPT_BIT_CURSOR probe = cursor;
        uint32_t index = 0;
        if (!Script_ReadNativeIndex(&probe, &index) || index == 0) break;
        if (v1)
          Script_CallNative(&cursor, 0, 1);
        else
          Script_CallNativeB(&cursor, 0, 1);
      }
    }
  }
  RunBound(db, n, v1, data, size);
  Window_FreePages(chunk, n ? n : 1);
  return 0;
}
