// The game type a gameplay test runs under: a normal game in the storage
// block with rule words 0-3 and 5-7 all 0 (a test sets what it needs) and
// five players per side in word 4 (0 would empty every on-court loop), in
// game state 1. Install it before setting states or rule words; Remove
// leaves no game type behind.
#pragma once
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/normal/normal_game.h"

namespace game_type_fixture {

inline GameTypeRules TestRules() {
  GameTypeRules r{};
  r.words[4] = 5;
  return r;
}
inline GAMETYPE_NORMAL* Install() {
  GameType_DestroyCurrent();
  const GameTypeRules r = TestRules();
  GAMETYPE_NORMAL* type = GameType_InstallNormalGame(&r);
  GameType_ResetStates();
  return type;
}
inline void Remove() { GameType_DestroyCurrent(); }
// Seconds in the current state as frames of the game type's update would
// add them (a test that steps the timer tree alone adds none).
inline void AddStateTime(float seconds) {
  if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->states[type->current].seconds += seconds;
}

// A test's scope under the normal game.
struct NORMAL_GAME {
  NORMAL_GAME() { Install(); }
  ~NORMAL_GAME() { Remove(); }
  NORMAL_GAME(const NORMAL_GAME&) = delete;
  NORMAL_GAME& operator=(const NORMAL_GAME&) = delete;
};

}  // namespace game_type_fixture
