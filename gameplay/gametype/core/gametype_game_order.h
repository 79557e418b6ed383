// What the game start and the gameplay frame step ask of the game types
// before any game type, drill or contest exists. The calls reach the
// current game type (game_type_current.h) where it has an operation for
// them: its reset and its per-frame update. Everything else answers as
// game types with nothing in them: no side limit, local option, contest
// flow, drill or drill prop is set up or stepped. Main thread only.
#pragma once
#include <cstdint>

void GameType_InitSideLimits();
void GameType_ApplyLocalOption();
// The current game type's reset, then the snapshot read back when the
// restore option asks for it; nothing without a game type.
void GameType_ResetCurrent();

// Per gameplay frame: the hot-zone pulse (gameplay/coach/shot_zones.h),
// then, while the rules phase (the training-camp flow state) is 2 or 5,
// every on-court player's stick magnitude, requested move (its move-
// changed hook hears 0) and move argument are zeroed.
void GameType_StepControlExtras();
void GameType_UpdateDrillProps();
// The current game type's per-frame operation (the normal game's runs the
// game flow); nothing without one.
void GameType_Update();
void GameType_UpdateDrills(float dt);
