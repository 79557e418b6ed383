// The game type's per-state frame steps: one row per game state that has
// a step, {state, entry, step}, looked up by the current state of the
// game-state ring. The least table holds the three states whose steps are
// built: 7 the tip-off, 8 the inbound restart (after a made basket or at a
// period start) and 10 live play, each a plain step function of the
// behaviour modules; every other state has no row and nothing runs for it.
// The game type's per-frame update runs the current state's row: its entry
// on the first frame of each new entry into the state (a new set of the
// state, even to the same id), then its step.
//
// Beside the table the game type keeps the stoppage focus, the player the
// others gather around in game state 16 (null none; no stoppage code sets
// one yet). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct GAMETYPE_STATE_STEP {
  int32_t state;
  void (*enter)();  // may be null
  void (*step)();
};
constexpr int32_t GAMETYPE_STATE_STEP_COUNT = 3;
extern const GAMETYPE_STATE_STEP GAMETYPE_STATE_STEPS[GAMETYPE_STATE_STEP_COUNT];

// The row of the state; null for a state without one.
const GAMETYPE_STATE_STEP* GameType_FindStateStep(int32_t state);
// The current state's entry (once per entry) and step.
void GameType_StepCurrentState();
// Game start: the next step counts as a new entry.
void GameType_ResetStateSteps();

GAME_ACTOR* GameType_GetStoppageFocus();
void GameType_SetStoppageFocus(GAME_ACTOR* actor);
