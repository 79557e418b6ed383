// Each side's coaching profile: how far its eleven coaching settings lean
// from their neutral point (0 is neutral), and the two player-matchup words
// the coach sets. The coaching screens write it; nothing else does, so a
// side whose coach changed nothing reads all zero. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t TEAM_COACHING_LEANS = 11;

struct TEAM_COACHING_PROFILE {
  float leans[TEAM_COACHING_LEANS];
  int32_t matchups[2];
};

// Side 0 home, 1 away; null for any other side.
TEAM_COACHING_PROFILE* Player_GetCoachingProfile(int32_t side);
// Both sides back to neutral with no matchups.
void Player_ResetCoachingProfiles();
