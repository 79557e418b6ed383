/*
 * Works out both user limits afresh from the match services on each call, so a changed setting or
 * variant size shows at once, with no cached state.
 */
#include "shell/match/side_limits.h"

#include "shell/match/match_services.h"

namespace side_limits_local {
int32_t Setting() { return Match_Services().match_setting(MAIN_SIDE_LIMIT_SETTING); }
}  // namespace side_limits_local

int32_t Main_GetSideLimitA() {
  const int32_t setting = side_limits_local::Setting();
  if (setting == 0) return 5;
  return setting == 1 || setting == 2 ? Match_Services().variant_size() : 0;
}

int32_t Main_GetSideLimitB() {
  const int32_t setting = side_limits_local::Setting();
  if (setting == 0) return 5;
  return setting == 1 || setting == 2 ? 4 : 0;
}
