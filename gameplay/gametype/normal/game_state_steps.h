// The normal game's per-state table: one row per game state that has work,
// {state, entry, flow, step}, looked up by the current state of the
// game-state ring. The flow is the game flow's work of the state
// (game_flow.h); the step is the state's restart step of the behaviour
// modules: 7 the tip-off, 8 the inbound restart (after a made basket or at
// a period start) and 10 live play. A state without a row does nothing.
// The game flow runs the current state's row once a frame: its entry on
// the first frame of each new entry into the state (a new set of the
// state, even to the same id), then its flow, then its step; a part that
// changes the state ends the row.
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
  void (*flow)();   // may be null
  void (*step)();   // may be null
};
constexpr int32_t GAMETYPE_STATE_STEP_COUNT = 15;
extern const GAMETYPE_STATE_STEP GAMETYPE_STATE_STEPS[GAMETYPE_STATE_STEP_COUNT];

// The row of the state; null for a state without one.
const GAMETYPE_STATE_STEP* GameType_FindStateStep(int32_t state);
// The current state's entry (once per entry), flow and step.
void GameType_StepCurrentState();
// The street games' share of the row: its entry (once per entry) and its
// step, the behaviour modules' work of the state; the flow is the game
// type's own rules calls there. A part that changes the state ends it.
void GameType_StepStateBehaviours();
// Game start: the next step counts as a new entry.
void GameType_ResetStateSteps();

GAME_ACTOR* GameType_GetStoppageFocus();
void GameType_SetStoppageFocus(GAME_ACTOR* actor);
