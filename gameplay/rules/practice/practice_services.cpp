#include "gameplay/rules/practice/practice_services.h"

namespace practice_services_local {
RULES_PRACTICE_SERVICES services = {};
}  // namespace practice_services_local

void Rules_SetPracticeServices(const RULES_PRACTICE_SERVICES* services) {
  practice_services_local::services = services ? *services : RULES_PRACTICE_SERVICES{};
}
const RULES_PRACTICE_SERVICES& Rules_GetPracticeServices() { return practice_services_local::services; }
int32_t* Rules_GetPracticeBlock() {
  const RULES_PRACTICE_SERVICES& s = practice_services_local::services;
  return s.VelkoMenu_GetFirstUserSlot ? s.VelkoMenu_GetFirstUserSlot() : nullptr;
}
