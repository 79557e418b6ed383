// Gameplay events and the reactions of the players not in the play. Code
// raises a small event number (0..24) on one actor or on a team's bench
// and second coach; a constant table of 25 events x 4 columns names the
// reaction routine (the game-event reactions of
// gameplay/behavior/courtside/bench_reactions.h, the substitution walks of
// gameplay/players/sideline/sideline_behaviours.h). Bench players (kind 2)
// of a team read their team's bench column, every other actor column 1. The mood weights of the
// routines that one broadcast called add up to the side's bench mood
// level 0..3, which stays until the side's next broadcast.
//
// The game start's reset clears the state, lays out the six court-side
// spots the substitution walk uses and broadcasts event 20 to the home,
// then the away team. Events outside 0..24 and null actors or teams do
// nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t PLAYER_EVENT_HOOK_EVENTS = 25;
constexpr int32_t PLAYER_EVENT_HOOK_COLUMNS = 4;
constexpr int32_t PLAYER_EVENT_GAME_START = 20;
constexpr int32_t PLAYER_EVENT_RESET_POSITIONS = 24;  // everybody back to his place
constexpr int32_t PLAYER_COURTSIDE_SPOTS = 6;
constexpr int32_t PLAYER_COURTSIDE_SLOTS = 5;  // per side
// The x of the five substitution spots without a kind-3 venue shape.
constexpr float PLAYER_COURTSIDE_DEFAULT_X = 838.2f;
// Bench flag bits: bit 1 just sent to the bench, bit 2 benched.
constexpr uint32_t PLAYER_BENCH_FLAG_JUST_BENCHED = 1u << 1;
constexpr uint32_t PLAYER_BENCH_FLAG_BENCHED = 1u << 2;

// One reaction routine and what it adds to the mood sum.
struct PLAYER_HOOK_ROUTINE {
  void (*routine)(GAME_ACTOR* actor, int32_t argument);
  int32_t mood_weight;
};

struct PLAYER_EVENT_HOOK_STATE {
  int32_t hook_mood_count;     // the mood sum of the running broadcast
  int32_t bench_mood_level[2];  // home, away: 0..3
  float courtside_spots[PLAYER_COURTSIDE_SPOTS][4];
  GAME_ACTOR* courtside_spot_owner[2 * PLAYER_COURTSIDE_SLOTS];  // per side five slots
  int32_t cleared_word;
};

// The table entry (null when empty or out of range).
const PLAYER_HOOK_ROUTINE* Player_GetEventHookEntry(int32_t event, int32_t column);
PLAYER_EVENT_HOOK_STATE* Player_GetEventHookState();

void Player_DispatchEventHook(GAME_ACTOR* actor, int32_t event, int32_t argument);
void Player_BroadcastEventHook(TEAM_GAME_RECORD* team, int32_t event, int32_t argument);
// Every frame: each team's bench column from its bench level; every bench
// actor just sent to the bench becomes benched.
void Player_UpdateBenchColumns();
// Game start. The first spot is (775, 0, 774, 1); the other five lie at
// x = s and z = 121.92 .. 548.64 in steps of 106.68, s the smallest world
// x of the solid bounds' minimum corner (through the owner's transform)
// among the world's kind-3 shapes with faces, else 838.2.
void Player_ResetEventHookState();

// The trace (null: off) hears every dispatch that reaches the table, with
// the column read, before the routine runs.
void Player_SetEventHookTrace(void (*trace)(const GAME_ACTOR* actor, int32_t event, int32_t column));
