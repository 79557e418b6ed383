// The game's restart words that the stoppage, throw-in, tip-off and live
// play routines of the behaviour modules share and that no rules or game
// flow code keeps yet: the jump-ball attempt count, the tip-off counter and
// the restart word, the throw-in mode and its ready flag, the inbound
// readiness and the inbound pass word, the restart's five named actors and
// places, the next offence, the restart stamp and counters, and the flags
// that shape a restart placement (no walk-in, scatter, immediate throw).
// Everything is 0 (null) at game start and stays so until a routine or the
// code that stages a restart sets it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t BEHAVIOR_RESTART_NAMED = 5;

struct BEHAVIOR_RESTART_RECORD {
  int32_t jump_ball_attempts;  // raised by the jump-ball flow; 0 once the tip jump is requested
  int32_t tip_off_count;       // tip-off set-ups this game
  int32_t restart_word;        // 3 once the tip-off is set up
  int32_t throw_in_mode;       // the throw-in mode word (2 for an immediate throw-in)
  int32_t throw_in_mode_word2;
  int32_t throw_in_ready;      // set once per throw-in when the thrower-in is ready
  int32_t throw_in_pending;    // the pending restart hook is the throw-in hook
  int32_t restart_sub_kind;
  int32_t inbound_readiness;   // 0..3: 2 once the thrower-in faces the court
  int32_t inbound_pass_started;  // the rules' pass word: the inbound pass is under way (the ball at
                                 // the thrower-in), cleared as each inbound restart begins
  int32_t immediate_throw;     // the game's immediate-throw flag
  int32_t no_walk_in;          // restarts place nobody and draw no delays
  int32_t scatter;             // restarts scatter the players at random
  int32_t restart_flag;
  float restart_time;
  int32_t restart_counters[2];
  int32_t play_flag;           // the game's play flag (the inbound play step runs)
  int32_t restart_running;     // the restart-running global of the live-play start
  int32_t restart_repair;      // the restart-repair global
  int32_t hold;                // the hold global
  int32_t baseline_inbound;    // the rules' baseline inbound mode
  TEAM_GAME_RECORD* next_offence;  // the side the game names for the next possession; null none
  GAME_ACTOR* named[BEHAVIOR_RESTART_NAMED];   // the restart record's five named actors
  float places[BEHAVIOR_RESTART_NAMED][4];     // and their places
  int32_t named_count;
};

BEHAVIOR_RESTART_RECORD* Behavior_GetRestartRecord();
// Game start: every word 0, every actor null.
void Behavior_ResetRestartRecord();
