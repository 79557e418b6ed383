// Each side's coach record: 53 words behind the control reference of its
// team record. It carries the offence phase and its play, the timeout and
// coaching words the rules keep, the substitution request and its pairs,
// and the words the team AI plans with. Fields go by meaning: where two
// readers use one word for different things, each meaning has its own
// field. Not a stored layout: the snapshot writes the substitution fields
// one by one (behavior/modules/module_routines.h). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct ACTOR_LATE_PLAN_ENTRY;
struct ACTOR_LATE_PLAN_RESULT;

constexpr uint32_t TEAM_COACH_FLAG_USER = 1u << 0;
constexpr uint32_t TEAM_COACH_FLAG_SECOND_USER = 1u << 1;
constexpr uint32_t TEAM_COACH_FLAG_TURNOVER_START = 1u << 2;

// The substitution flags: a request waits for its pairs, then for one
// frame, then executes; done closes the busy mark.
constexpr uint32_t TEAM_COACH_SUB_REQUEST = 1u << 0;
constexpr uint32_t TEAM_COACH_SUB_EXECUTE = 1u << 1;
constexpr uint32_t TEAM_COACH_SUB_WAITING = 1u << 2;
constexpr uint32_t TEAM_COACH_SUB_DONE = 1u << 3;

// The offence phases other code tests.
constexpr int32_t TEAM_COACH_PHASE_FAST_BREAK = 2;
constexpr int32_t TEAM_COACH_PHASE_SET_PLAY = 3;
constexpr int32_t TEAM_COACH_PHASE_FREE = 4;
constexpr int32_t TEAM_COACH_PHASE_BROKEN = 6;

// An on-court actor that leaves and the player who comes in for him.
struct TEAM_COACH_PAIR {
  GAME_ACTOR* leaving;
  PLAYERDATA* entering;
};

struct TeamCoachRecord {
  uint32_t flags;  // bit 0: a player of the team has a user; bit 1: second user test; bit 2: transition from a steal or rebound
  // The offence phase, the side's play state 0..6: 2 fast break, 3 set
  // play, 4 free offence, 5 a play that ends with the handler's move, 6
  // free play (a play broken or ended).
  int32_t phase;
  float phase_time;  // game time of the last phase change (or of the current play step)
  GAME_ACTOR* weighted_pick;
  int32_t play_step;  // the play stage: 0 choose a play, 1 start it, 2 running
  int32_t chooser_argument;  // handed to the play chooser, cleared when a play starts
  // The packed play word of the half court (bits 0-3 kind: 1 a play-data
  // row, 3 a scripted play; bits 4-19 row; bits 20-28 slots), 0 none. The
  // running play's kind 0..5 that other code tests is not this word's kind:
  // it is the late-game plan entry's code (Actor_GetTeamPlayRecordWord).
  uint32_t play;
  int32_t words6_7[2];
  int32_t play_value;  // passed with the side to the play-art permission test
  int32_t play_hold;   // a scripted offence: a called play ends at once
  int32_t play_word9;  // cleared with the play
  // The follow-up flag: set when a set play or the free offence ends
  // (Rules_EndTeamPlayState), cleared with the play and by every phase switch but
  // the one to the fast break.
  int32_t follow_up;
  // The running play's done mark (Rules_MarkTeamPlayDone); while set a stalled
  // half court may restart. Cleared on every phase switch.
  int32_t play_done;
  int32_t play_end;  // the running play must end (late clock); cleared with the play
  int32_t words13_14[2];
  int32_t first_half_counter;  // cleared in game state 11
  int32_t play_clock;          // 1 for play kinds 0, 1 and 3; cleared with the period counters
  // The offence's end-game plan: a row of the late-game rule table (code
  // 0..5, the plan's phase; value, its progress), or none. The team AI's
  // plan readers and the possession logic read this one word.
  const ACTOR_LATE_PLAN_ENTRY* late_game_plan_entry;
  const void* late_game_record;      // a plan row's result: kind (word 0, 0..4), a float (word 2)
  int32_t period_counters19_20[2];
  int32_t words21_22[2];
  int32_t period_counter23;
  int32_t word24;
  uint32_t substitution_flags;  // TEAM_COACH_SUB_* bits
  float wait_timer;             // seconds since the request was confirmed
  PLAYERDATA* requested[5];     // the player wanted at court slot 1..5
  int32_t request_count;
  int32_t notify_all;  // the next pairing reports every requested slot
  TEAM_COACH_PAIR pairs[5];
  int32_t pair_count;
  float trailing_value;  // 150 or more: trailing big
  float last_substitution_time;   // elapsed game seconds at the end of the last execution
  float last_rest_timeout_time;   // elapsed game seconds of the computer coach's last rest timeout
  float interval_reference_time;  // the coach's minimum interval counts from here
  int32_t interval_hold;          // the next execution moves the reference time
  int32_t timeout_counters[3];
  float coach_value;
  // The team AI's planning words.
  int32_t called_play;  // 0 none
  int32_t call_flag;    // a computer holder follows the team's call
  int32_t screen_hold;  // 3 with kind 5 keeps a marked screen up
  float last_touch_time;  // the team's last touch of the ball (gameplay time)
  GAME_ACTOR* designated;
  const ACTOR_LATE_PLAN_RESULT* defence_plan;  // a row of the late-game plan table, or none
  int32_t restart_flag;  // set when the team takes the ball as the throw-in team
};

// Clears the whole record, then the interval reference time to the lowest
// float and the coach value to 0.5.
void Actor_ResetTeamSideRecord(TeamCoachRecord* record);
