// What the game start and the gameplay frame step ask of the game types
// before any game type, drill or contest exists. The calls reach the
// current game type (game_type_current.h) where it has an operation for
// them: its reset and its per-frame update. Everything else answers as
// game types with nothing in them: the actor counts keep the play type's
// row, and no side limit, local option, contest flow, drill or drill prop
// is set up or stepped. The dead-ball input clean-up zeroes the on-court
// players' input while the rules phase is 2 or 5 and never takes the frame
// (0), so the human-control pass runs every frame. Main thread only.
#pragma once
#include <cstdint>

// The columns of an actor-count row (18 counts) that the game type reads.
constexpr int32_t GAMETYPE_COUNT_COLUMNS = 18;
constexpr int32_t GAMETYPE_COUNT_HOME_COURT = 0;
constexpr int32_t GAMETYPE_COUNT_HOME_BENCH = 1;
constexpr int32_t GAMETYPE_COUNT_AWAY_COURT = 2;
constexpr int32_t GAMETYPE_COUNT_AWAY_BENCH = 3;

// The row's on-court columns take the two counts; no game type adjusts
// the others yet. Negative counts read as 0; a null row is left alone.
void GameType_AdjustActorCounts(int32_t row[GAMETYPE_COUNT_COLUMNS], int32_t home_court, int32_t away_court);
void GameType_InitSideLimits();
void GameType_ApplyLocalOption();
void GameType_ResetContestFlow();
// The current game type's reset, then the snapshot read back when the
// restore option asks for it; nothing without a game type.
void GameType_ResetCurrent();

// Zeroes every on-court player's stick magnitude, requested move (its
// move-changed hook hears 0) and move argument while the rules phase is 2
// or 5. Always 0.
int32_t GameType_ClearInputsInDeadBall();
void GameType_UpdateDrillProps();
// The current game type's per-frame operation (the normal game's runs the
// game flow); nothing without one.
void GameType_Update();
void GameType_UpdateDrills(float dt);
