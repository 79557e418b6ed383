// The rule cooldown block of a save file on hostile bytes: the whole
// 12,292-byte block, or (offset, value) word pairs written over a valid
// three-entry one. A refused block leaves the table as it was; an accepted
// one is written back byte for byte outside a match.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "script/bind/rule_cooldowns.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tools/script/cooldown_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base =
      CooldownWriter_Build({{0x46d12559u, 41, 3}, {0x81687d62u, 977, 120}, {0x2773ae52u, 9, 1}}, 3);
  const std::vector<uint8_t> bytes = Fuzz_PatchedBlock(base, data, size);
  ScriptBind_ClearRuleCooldowns();
  std::vector<uint8_t> before(SCRIPTBIND_COOLDOWN_BLOCK_SIZE);
  ScriptBind_SaveRuleCooldowns(before.data());
  const int32_t loaded =
      ScriptBind_LoadRuleCooldowns(bytes.empty() ? nullptr : bytes.data(), static_cast<uint32_t>(bytes.size()));
  std::vector<uint8_t> after(SCRIPTBIND_COOLDOWN_BLOCK_SIZE);
  ScriptBind_SaveRuleCooldowns(after.data());
  if (!loaded) {
    if (after != before) abort();  // a refusal changes nothing
    return 0;
  }
  if (ScriptBind_GetCooldownCount() < 0 || ScriptBind_GetCooldownCount() > SCRIPTBIND_COOLDOWN_CAPACITY) abort();
  // Written back: the entries as read, the count of the used ones.
  if (std::memcmp(after.data() + 4, bytes.data() + 4, SCRIPTBIND_COOLDOWN_BLOCK_SIZE - 4) != 0) abort();
  if (ScriptBind_LoadRuleCooldowns(after.data(), SCRIPTBIND_COOLDOWN_BLOCK_SIZE) != 0) abort();  // once a process
  return 0;
}
