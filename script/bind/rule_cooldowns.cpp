#include "script/bind/rule_cooldowns.h"

#include <cmath>

#include "gameplay/anim/state/game_timer.h"
#include "script/bind/script_value.h"
#include "script/runtime/rule_database.h"
#include "script/runtime/rule_eval.h"

namespace rule_cooldowns_local {

struct ENTRY {
  uint32_t identity;
  uint32_t rule_offset;  // 0: free
  uint32_t expiry;       // gameplay minutes
};
ENTRY entries[SCRIPT_LONG_COOLDOWN_CAPACITY];
int32_t count = 0;

bool InMatch() {
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  return s.active_match && s.active_match();
}

double GameplayMinutes() { return static_cast<double>(GameTimer_GetRootSeconds()) / 60.0; }

uint32_t Offset(const void* database, const void* rule) {
  const auto* d = static_cast<const uint8_t*>(database);
  const auto* r = static_cast<const uint8_t*>(rule);
  return static_cast<uint32_t>(r - d) + 1u;
}

}  // namespace rule_cooldowns_local

int32_t ScriptBind_IsRuleOnLongCooldown(const void* database, const void* rule) {
  namespace L = rule_cooldowns_local;
  if (!database || !rule || rule < database || !L::InMatch()) return 0;
  const uint32_t identity = static_cast<const RULE_DATABASE*>(database)->identity;
  const uint32_t offset = L::Offset(database, rule);
  for (L::ENTRY& e : L::entries) {
    if (e.rule_offset != offset || e.identity != identity) continue;
    if (L::GameplayMinutes() < static_cast<double>(e.expiry)) return 1;
    e = L::ENTRY{};
    Script_SetRuleStamp(static_cast<const RULE_RECORD*>(rule), 0);
    --L::count;
    return 0;
  }
  return 0;
}

void ScriptBind_StartLongCooldown(const void* database, const void* rule) {
  namespace L = rule_cooldowns_local;
  if (!database || !rule || rule < database || !L::InMatch()) return;
  const auto* r = static_cast<const RULE_RECORD*>(rule);
  const double cooldown = static_cast<double>(Script_GetRuleCooldown(r));
  const uint32_t unit = Script_GetRuleCooldownUnit(r);
  const double scaled = unit == 0 ? cooldown * 60.0 : unit == 1 ? cooldown : cooldown / 60.0;
  const double expiry = std::trunc(L::GameplayMinutes() + scaled);
  for (L::ENTRY& e : L::entries) {
    if (e.rule_offset) continue;
    e.identity = static_cast<const RULE_DATABASE*>(database)->identity;
    e.rule_offset = L::Offset(database, rule);
    e.expiry = expiry <= 0.0 ? 0u : expiry >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(expiry);
    ++L::count;
    return;
  }
}

int32_t ScriptBind_GetLongCooldownCount() { return rule_cooldowns_local::count; }

void ScriptBind_ClearLongCooldowns() {
  for (auto& e : rule_cooldowns_local::entries) e = {};
  rule_cooldowns_local::count = 0;
}
