// The play-guide record: a guide mode (0 none, 1 to 3), a featured player
// and two mark words the behaviours set for the guide to show. No guide
// runs yet: the mode stays 0 until the code that guides a user sets it.
// Cleared at game start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct PLAYER_PLAY_GUIDE {
  int32_t mode;
  GAME_ACTOR* featured;
  uint32_t mark_a;
  uint32_t mark_b;
};

PLAYER_PLAY_GUIDE* Player_GetPlayGuide();
void Player_ResetPlayGuide();
// 1 when the actor is the featured player and the guide mode is 3.
int32_t PlayGuide_IsFeaturedInMode3(const GAME_ACTOR* actor);
