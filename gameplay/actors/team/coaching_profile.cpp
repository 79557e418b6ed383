#include "gameplay/actors/team/coaching_profile.h"

namespace coaching_profile_local {
TEAM_COACHING_PROFILE profiles[2] = {};
}  // namespace coaching_profile_local

TEAM_COACHING_PROFILE* Player_GetCoachingProfile(int32_t side) {
  return side == 0 || side == 1 ? &coaching_profile_local::profiles[side] : nullptr;
}

void Player_ResetCoachingProfiles() {
  for (TEAM_COACHING_PROFILE& p : coaching_profile_local::profiles) p = TEAM_COACHING_PROFILE{};
}
