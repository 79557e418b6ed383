// Each team's control record of court-position evaluation: the team's
// control state and its matchup table. The matchup table holds, by court
// slot 1..5, the opposing player assigned to that slot and a float beside
// it; the claim slot names the team's player nearest the ball holder. The
// control states themselves come with court evaluation; the records are
// kept for real and cleared at game start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t COURTEVAL_MATCHUP_SLOTS = 6;  // index 0 unused

struct COURTEVAL_TEAM_CONTROL {
  int32_t state;
  int32_t previous_state;
  int32_t hold;
  GAME_ACTOR* matchups[COURTEVAL_MATCHUP_SLOTS];
  float matchup_values[COURTEVAL_MATCHUP_SLOTS];
  int32_t pending_switch[2];
  GAME_ACTOR* claimer;
  int32_t keep_flag;
  float state_start_time;  // elapsed game time the current state began
  float side_time_stamp;   // elapsed game time a state of row flag bit 4 ended
  // By court slot 1..5: the actor of a special assignment (a trap or a
  // switch; null for plain man-to-man) with its kind, and the slot's
  // pressure value. The schemes that write them come with court evaluation.
  GAME_ACTOR* special_assignments[COURTEVAL_MATCHUP_SLOTS];
  int32_t special_kinds[COURTEVAL_MATCHUP_SLOTS];
  float slot_pressure[COURTEVAL_MATCHUP_SLOTS];
  // The help coordinator's two help defenders: the primary one rotates
  // onto the ball, the secondary one covers behind (null none).
  GAME_ACTOR* primary_help;
  GAME_ACTOR* secondary_help;
};
constexpr int32_t COURTEVAL_STATE_DOUBLE_TEAM = 20;
constexpr uint32_t COURTEVAL_STATE_FLAG_FULL_COURT = 0x10u;

// The record of the team's side; null for a null team.
COURTEVAL_TEAM_CONTROL* CourtEval_GetTeamControl(const TEAM_GAME_RECORD* team);
void CourtEval_ResetTeamControls();

// ------------------------------------------------- control states

// A row of the team control-state table: routines of the defending or
// attacking team (null none), and the row's value (1, 2 or 3 marks a
// pressing defence).
struct COURTEVAL_CONTROL_STATE_ROW {
  uint32_t id_hash;
  uint32_t second_hash;
  void (*enter)(TEAM_GAME_RECORD* team);
  int32_t (*update)(TEAM_GAME_RECORD* team, int32_t argument);
  void (*exit)(TEAM_GAME_RECORD* team);
  void (*further)(TEAM_GAME_RECORD* team);
  int32_t word;
  int32_t value;
  uint32_t flags;
};
constexpr int32_t COURTEVAL_CONTROL_STATES = 23;  // row 0 empty

// The table's rows; null outside 0..22. The rows court evaluation has not
// filled yet are empty.
COURTEVAL_CONTROL_STATE_ROW* CourtEval_GetControlStateRow(int32_t state);
// Runs the current state's exit, keeps it as the previous state and enters
// the new one: 1, or 0 (nothing changes) for a null record or a state
// outside 0..22.
int32_t CourtEval_ChangeControlState(COURTEVAL_TEAM_CONTROL* control, int32_t state, int32_t a, int32_t b);
// Row flag bits of the state end: bit 4 stamps the side's time, bit 8
// keeps the ended state as the previous state.
constexpr uint32_t COURTEVAL_STATE_STAMPS_SIDE = 1u << 4;
constexpr uint32_t COURTEVAL_STATE_KEEPS_PREVIOUS = 1u << 8;
// Ends the current state as the machine ends one: its exit runs, the
// current state becomes 0 from the elapsed game time on. Nothing for a
// null record.
void CourtEval_EndControlState(COURTEVAL_TEAM_CONTROL* control);
// The team of a control record; null for a null record.
TEAM_GAME_RECORD* CourtEval_GetControlTeam(const COURTEVAL_TEAM_CONTROL* control);

// ------------------------------------------------- matchups

// The defender's slot entry := the attacker (the attacker's previous
// defender's entry cleared, the entry's timer cleared); the defender's help
// switch time is stamped when its attacker changes and its slot is marked
// covered. Nothing for a defender outside slots 1..5 or without a team.
void Actor_AssignMatchup(GAME_ACTOR* defender, GAME_ACTOR* attacker);
// The post-up switch: with swap set the attacker's previous defender takes
// the defender's former man, else as Actor_AssignMatchup.
void Actor_TakeMatchup(GAME_ACTOR* defender, GAME_ACTOR* attacker, int32_t swap);
// The planar distance of the two (the offsets are not applied yet).
float Actor_GetGuardGap(const GAME_ACTOR* defender, const GAME_ACTOR* attacker, float offset_a, float offset_b);
// The opposing player whose entry in its team's table is the actor; null none.
GAME_ACTOR* Player_FindMatchedOpponent(const GAME_ACTOR* actor);
// Pressure 0 and matchup class 0 until court evaluation rates players.
float CourtEval_GetPressure(const GAME_ACTOR* defender, const GAME_ACTOR* attacker, const float* distance_curve,
                            const float* angle_curve, float prediction_time);
int32_t CourtEval_GetMatchupClass(const GAME_ACTOR* defender, const GAME_ACTOR* attacker);
// Clears the trap record; the trappers of a running trap let go of their
// press.
void CourtEval_ReleaseTrap();
