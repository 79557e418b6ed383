// Rule databases for the runtime's tests: compiled from the rule compiler's
// text, placed in the address window, fixed up and bound into a slot under
// a key; unbound and freed at the end. The runtime is started fresh for
// each test (slots, clock, instances, this module's natives), and native
// row 2 (no arguments, no status) counts its calls and may run a hook.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "script/bind/script_value.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_instances.h"
#include "script/runtime/rule_slots.h"
#include "tools/script/rule_text.h"
#include "tools/script/rule_writer.h"

namespace rule_fixture {

// Native rows of both tables: 2 counts (no status), 4 fails (its empty
// status native), 27 waits, 29 and 30 set the follow-ups, 31 raises later.
constexpr uint32_t kCount = 2, kFail = 4;

inline int32_t g_count = 0;
inline void (*g_hook)() = nullptr;
inline void Counted() {
  ++g_count;
  if (g_hook) g_hook();
}

struct BOUND {
  uint8_t* p = nullptr;
  size_t n = 0;
  const RULE_DATABASE* db = nullptr;
  BOUND(const std::string& text, uint32_t key) {
    RULE_WRITER_DATABASE m;
    std::string error;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(RuleText_Parse(text, &m, &error)) << error;
    EXPECT_TRUE(RuleWriter_Build(m, &bytes, &error)) << error;
    n = bytes.size();
    p = static_cast<uint8_t*>(Window_AllocPages(n, 1));
    std::memcpy(p, bytes.data(), n);
    EXPECT_EQ(Script_FixUpRuleDatabase(p, static_cast<uint32_t>(n), m.v1), 1) << Script_GetRuleDatabaseError();
    db = reinterpret_cast<const RULE_DATABASE*>(p);
    Script_BindDatabase(db, static_cast<uint32_t>(n), key, 0);
  }
  // Rules must not run when their database goes.
  ~BOUND() {
    Script_StopAllRuleInstances();
    Script_RemoveDatabaseSlot(db);
    Window_FreePages(p, n);
  }
  BOUND(const BOUND&) = delete;
  BOUND& operator=(const BOUND&) = delete;
  const RULE_RECORD* Rule(uint32_t event, uint32_t index) const { return Script_FindRuleRecord(db, event, index); }
};

// One event table whose condition 0 fires every slot, one rule per slot.
inline std::string OneTable(uint32_t event, const std::vector<std::string>& rules, const char* version = "v2") {
  std::string s = std::string("database ") + version + " identity 1 stack 2 spare 0\nexpression push 1\n";
  s += "event " + std::to_string(event) + " slots " + std::to_string(rules.size()) + " bits 0x01\n";
  s += "  condition 0 at 0\n  fire 0x80 0 r0+" + std::to_string(rules.size()) + "\n";
  s += "  owners";
  for (size_t i = 0; i < rules.size(); ++i) s += " 0";
  s += "\n  extra\n";
  for (const std::string& r : rules) s += "  " + r + "\n";
  return s + "end\n";
}

inline SCRIPT_EVENT Event(uint32_t kind, uint32_t engine_random = 1) {
  SCRIPT_EVENT e = {};
  e.kind = kind;
  e.possession = 7;
  e.clock = 12.5f;
  e.engine_random = engine_random;
  return e;
}

class RuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Script_SetGameServices(nullptr);
    Script_ResetNativeRows();
    Script_InitModule();
    Script_SetNativeRow(0, kCount, &Counted, nullptr);
    Script_SetNativeRow(1, kCount, &Counted, nullptr);
    g_count = 0;
    g_hook = nullptr;
    Util_SeedRandom(7);
    Util_GetGameRandomGenerator().Seed(11);
  }
  void TearDown() override {
    Script_StopAllRuleInstances();
    Script_ResetRuleInstances();
    Script_ResetNativeRows();
    Script_SetGameServices(nullptr);
  }
};

}  // namespace rule_fixture
