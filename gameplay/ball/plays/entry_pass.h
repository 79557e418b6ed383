// The set-play routines of a computer offence around its possession plan:
// the team-mate best placed to set a screen for a player, and the pass
// toward the player of the plan's current step (the situation walker runs
// it before the steps that move toward an entry player). Main thread only;
// the situation values come from the court evaluation and draw from the
// game generator.
#pragma once
#include <cstdint>

struct BEHAVIOR_DESC;
struct GAME_ACTOR;
struct PossessionSituation;
struct TEAM_GAME_RECORD;

// What the entry pass hands on to others: the pass watcher row the handler
// is set to, which the behaviour data names, and the defenders' reaction
// to the handler, which lies with the situation tallies (type 0, 1 or 2).
// Empty by default: no row is pushed and nobody reacts.
struct BALL_ENTRY_PASS_SEAMS {
  const BEHAVIOR_DESC* pass_watcher;
  void (*Ball_ReactToHandler)(GAME_ACTOR* handler, GAME_ACTOR* other, int32_t type);
};
void Ball_SetEntryPassSeams(const BALL_ENTRY_PASS_SEAMS* seams);  // copied; null: none
const BALL_ENTRY_PASS_SEAMS& Ball_GetEntryPassSeams();

constexpr float BALL_SCREENER_LEAST_VALUE = 0.3f;
// The team-mate with the highest situation value (the pass-target build,
// request flags 0x20100, with the player as reference); null when there is
// none or the best is below 0.3.
GAME_ACTOR* Ball_FindBestScreener(GAME_ACTOR* player);

constexpr float BALL_ENTRY_FRONT_DEPTH = 304.8f;   // from the centre line toward the attacked basket
constexpr float BALL_ENTRY_SPOT_REACH = 124.968f;  // the target's distance to the step's spot
constexpr float BALL_ENTRY_RELAY_BEYOND = 457.2f;  // a target farther off is passed to through a relay
constexpr float BALL_ENTRY_RELAY_LEAST = 243.84f;  // a relay's least distance from the handler
constexpr float BALL_ENTRY_RELAY_VALUE = 0.4f;     // both passes' least situation value
constexpr float BALL_ENTRY_PASSER_MEMORY = 3.0f;   // s: the last passer is no relay this long
// The current step's actor is the target. 0 without a current ball held
// by somebody; 1 when the holder is the target. Otherwise the holder is set
// to the pass watcher (unless it is on top already); deep in his front
// court, with the step's wait clear, the target must stand within 124.968
// of the step's spot, else 0. A target farther than 457.2 is passed to
// through the relay team-mate nearest him (not the holder or the target,
// not the last passer within 3 s of his pass, no farther from the holder
// than the target, no farther from the target than the holder, at least
// 243.84 from the holder, both passes' situation values above 0.4). The
// defenders then react to the holder and the relay (or the target); 0.
int32_t Ball_PassTowardEntryPlayer(PossessionSituation* situation, TEAM_GAME_RECORD* team);
