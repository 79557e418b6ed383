// The current game type. Until game types exist none is current (null), so
// its kind reads 0; the code that creates a game type (and tests) makes it
// current. The base's operations in order: destruction, kind, reset (run
// at game start), per-frame update; a type without work for the last two
// keeps the empty ones. The scoring operations answer whether the type
// takes a made basket, a miss or a goaltended basket over; the base takes
// nothing over (0).
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

class GAMETYPE_BASE {
 public:
  virtual ~GAMETYPE_BASE() = default;   // 0
  virtual int32_t GetKind() const = 0;  // 1
  virtual void Reset() {}               // 2
  virtual void Update() {}
  virtual int32_t OnBasketMade(GAME_BALL*, GAME_ACTOR*) { return 0; }
  virtual int32_t OnShotMissed(GAME_BALL*, GAME_ACTOR*) { return 0; }
  virtual int32_t OnFieldGoalScored(GAME_ACTOR*, GAME_BALL*) { return 0; }
};

GAMETYPE_BASE* GameType_GetCurrent();
// Makes the game type current (null: none); the caller keeps it alive.
void GameType_SetCurrent(GAMETYPE_BASE* type);
// The current game type's kind, 0 when there is none.
int32_t GameType_GetCurrentKind();
