// The game type's two operations on a ball release and a ball catch, run
// by those animation events outside game states 1 to 4. No game type has
// them yet; the game types (or a test) install them. Main thread only.
#pragma once

struct GAME_ACTOR;

struct GAMETYPE_BALL_EVENTS {
  void (*on_release)(GAME_ACTOR* actor);
  void (*on_catch)(GAME_ACTOR* actor);
};
// The table is copied; null restores the world without them.
void GameType_SetBallEvents(const GAMETYPE_BALL_EVENTS* events);
const GAMETYPE_BALL_EVENTS& GameType_GetBallEvents();

void GameType_OnBallReleaseEvent(GAME_ACTOR* actor);
void GameType_OnBallCatchEvent(GAME_ACTOR* actor);
