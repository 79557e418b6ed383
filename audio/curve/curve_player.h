// The animation curve player of the court-side figure sets. A player runs
// one state of a small state table at a time: each state plays one curve
// of a curve animation from its start to the animation's end time, and the
// curve's value is the player's output (the figure's animation time in
// seconds). At the end of the curve the player takes the requested state
// byte, when it names a state of the table, and starts that state's curve
// from its beginning; the owner only writes the requested byte.
//
// A player without a table (or a state without a curve) is a plain clock:
// its output is the time it has run. Deterministic; no allocation.
#pragma once
#include <cstdint>

struct CURVEANIM_RECORD;

struct CURVE_PLAYER_STATE {
  const CURVEANIM_RECORD* record;  // null: the state's output is its own time
  uint32_t curve;                  // the record's curve that gives the output
  float length;                    // seconds of a clock state (0: it never ends)
};

struct CURVE_PLAYER {
  const CURVE_PLAYER_STATE* states;
  int32_t state_count;
  int32_t current;
  uint8_t requested;
  float time;   // seconds into the current state
  float value;  // the output at that time
};

// Starts the player in `start` (held inside the table; 0 without one); the
// requested state becomes the start state.
void Audio_StartCurvePlayer(CURVE_PLAYER* player, const CURVE_PLAYER_STATE* states, int32_t count, int32_t start);
// Runs the player `dt` seconds on (a negative step is taken as 0).
void Audio_StepCurvePlayer(CURVE_PLAYER* player, float dt);
// The seconds the state's curve lasts: the record's end time, else the
// state's own length; 0 for a state that never ends.
float Audio_GetCurveStateLength(const CURVE_PLAYER_STATE* state);
