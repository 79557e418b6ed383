// Each side's possession record: 53 words behind the control reference of
// its team record. The words the actor core uses have names; the others
// stay words of the coordination code that owns them.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;

constexpr uint32_t TEAM_POSSESSION_FLAG_TURNOVER_START = 1u << 2;
// The stoppage's substitution marks: the side has substitutions marked, and
// they are being carried out. Bits 0 and 1 are the user-control bits the
// ratings read, so the marks keep bits of their own.
constexpr uint32_t TEAM_POSSESSION_FLAG_SUBS_MARKED = 1u << 8;
constexpr uint32_t TEAM_POSSESSION_FLAG_SUBS_RUNNING = 1u << 9;

// An on-court actor and the player who comes in for him.
struct TEAM_POSSESSION_SWAP {
  GAME_ACTOR* actor;
  PLAYERDATA* incoming;
};

struct TEAM_POSSESSION_RECORD {
  uint32_t flags;  // bit 0: a player of the team has a user; bit 1: second user test; bit 2: transition from a steal or rebound
  int32_t phase;   // 0 waiting for a holder, 1 backcourt advance, 2 early offence, 3 half court; set plays test 3 and 4
  float phase_time;  // game time of the last phase change
  GAME_ACTOR* weighted_pick;
  int32_t play_step;
  void* play;
  int32_t words6_7[2];
  int32_t play_value;  // passed with the side to the play-art permission test
  int32_t play_words9_10[2];  // cleared with the play
  int32_t play_pending;       // while set a stalled half court may restart
  int32_t play_word12;        // cleared with the play
  int32_t words13_14[2];
  int32_t first_half_counter;  // cleared in game state 11
  int32_t word16;
  const void* late_game_plan_entry;  // code (word 0), value (float, word 1)
  const void* late_game_record;      // kind (word 0, 0..4), a float (word 2)
  int32_t period_counters19_20[2];
  int32_t words21_22[2];
  int32_t period_counter23;
  int32_t word24;
  uint32_t substitution_flags;  // bits 0-2 tested; bit 0 set when an actor joins the play
  int32_t word26;
  PLAYERDATA* pending_in[5];  // the player to bring in at court slot 1..5
  int32_t pending_count;
  int32_t report_all;  // cleared after every application of the pending players
  TEAM_POSSESSION_SWAP swaps[5];  // filed by the application, carried out by the team AI
  int32_t swap_count;
  float trailing_value;  // 150 or more: trailing big
  int32_t word46;
  float reset_low;  // -3.4028235e38 after the reset
  int32_t play_extra;
  int32_t period_counters49_51[3];
  float reset_half;  // 0.5 after the reset
};

// Clears the whole record, then word 47 to -3.4028235e38 and word 52 to 0.5.
void Actor_ResetTeamSideRecord(TEAM_POSSESSION_RECORD* record);
