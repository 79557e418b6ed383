/*
 * Keeps one control record per side and runs the team's state machine and matchup table on it. A
 * state's behaviour comes from its row: the change and end routines call the row's enter and exit
 * around the writes to the record. Matchup writes go to the defender's own side by court slot,
 * with the shared help state updated alongside, while the search for an actor's matched opponent
 * reads the other side's table.
 */
#include "gameplay/courteval/team_control.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/get_back.h"
#include "gameplay/actors/help_defence.h"
#include "gameplay/actors/trap_defence.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/press_rows.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_elapsed.h"

namespace team_control_local {
COURTEVAL_TEAM_CONTROL controls[2] = {};

int32_t UpdateCoverageRow(TEAM_GAME_RECORD* team, int32_t) { return Actor_UpdateCoverage(team); }

constexpr COURTEVAL_CONTROL_STATE_ROW Man() { return {0, 0, Actor_EnterManCoverage, UpdateCoverageRow, nullptr, nullptr, 0, 0, 0}; }
constexpr COURTEVAL_CONTROL_STATE_ROW Zone() { return {0, 0, Actor_EnterZoneCoverage, UpdateCoverageRow, nullptr, nullptr, 0, 0, 0}; }

// Rows 2..10 are the coverage states, 20 the help state; court evaluation has
// not filled the rest yet.
COURTEVAL_CONTROL_STATE_ROW rows[COURTEVAL_CONTROL_STATES] = {
    {}, {}, Man(), Man(), Man(), Man(), Man(), Man(), Man(), Zone(), Zone(), {}, {}, {}, {}, {}, {}, {}, {}, {},
    {0, 0, Actor_EnterGetBackState, Actor_UpdateHelpState, nullptr, nullptr, 0, 0, 0}, {}, {},
};

bool ValidSlot(int32_t slot) { return slot >= 1 && slot <= 5; }
}  // namespace team_control_local

namespace TCL = team_control_local;

COURTEVAL_TEAM_CONTROL* CourtEval_GetTeamControl(const TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  // The mask folds any side index onto the two records, so the index never reaches outside the
  // array.
  return &TCL::controls[team->side_index & 1];
}

void CourtEval_ResetTeamControls() {
  for (COURTEVAL_TEAM_CONTROL& c : TCL::controls) c = COURTEVAL_TEAM_CONTROL{};
}

COURTEVAL_CONTROL_STATE_ROW* CourtEval_GetControlStateRow(int32_t state) {
  return state >= 0 && state < COURTEVAL_CONTROL_STATES ? &TCL::rows[state] : nullptr;
}

// The record is recognised by its address, so a copy of a control record yields no team.
TEAM_GAME_RECORD* CourtEval_GetControlTeam(const COURTEVAL_TEAM_CONTROL* control) {
  if (control == &TCL::controls[0]) return Player_GetTeamGameRecord(0);
  if (control == &TCL::controls[1]) return Player_GetTeamGameRecord(1);
  return nullptr;
}

int32_t CourtEval_ChangeControlState(COURTEVAL_TEAM_CONTROL* control, int32_t state, int32_t, int32_t) {
  // Both tests come before the exit runs, so a refused change leaves the current state untouched.
  // Changing to the state already current is not refused: it runs that row's exit and enter again.
  if (!control || !CourtEval_GetControlStateRow(state)) return 0;
  TEAM_GAME_RECORD* team = CourtEval_GetControlTeam(control);
  if (const COURTEVAL_CONTROL_STATE_ROW* old = CourtEval_GetControlStateRow(control->state))
    if (old->exit) old->exit(team);
  // Written between exit and enter: going from 4 to 20, row 4's exit still sees state 4, and row
  // 20's enter sees state 20 with previous 4.
  control->previous_state = control->state;
  control->state = state;
  if (const COURTEVAL_CONTROL_STATE_ROW* row = CourtEval_GetControlStateRow(state))
    if (row->enter) row->enter(team);
  return 1;
}

void CourtEval_EndControlState(COURTEVAL_TEAM_CONTROL* control) {
  if (!control) return;
  const COURTEVAL_CONTROL_STATE_ROW* row = CourtEval_GetControlStateRow(control->state);
  // Read before the exit runs, so the stamping below follows the row as it stood when the state
  // ended.
  const uint32_t flags = row ? row->flags : 0;
  if (row && row->exit) row->exit(CourtEval_GetControlTeam(control));
  const float now = Rules_GetElapsedGameTime();
  if (flags & COURTEVAL_STATE_STAMPS_SIDE) control->side_time_stamp = now;
  const int32_t ended = control->state;
  control->state = 0;
  control->state_start_time = now;
  // Without this bit previous_state keeps its older value; unlike a change, an end does not record
  // the ended state by itself.
  if (flags & COURTEVAL_STATE_KEEPS_PREVIOUS) control->previous_state = ended;
}

void Actor_AssignMatchup(GAME_ACTOR* defender, GAME_ACTOR* attacker) {
  const int32_t slot = Actor_GetCourtSlot(defender);
  COURTEVAL_TEAM_CONTROL* control = defender ? CourtEval_GetTeamControl(defender->team) : nullptr;
  if (!control || !TCL::ValidSlot(slot)) return;
  // An attacker has one defender: his previous one lets go.
  if (attacker)
    for (int32_t s = 1; s <= 5; ++s)
      if (s != slot && control->matchups[s] == attacker) control->matchups[s] = nullptr;
  HelpDefenceState* help = Actor_GetHelpDefenceState();
  // The comparison needs the old entry, so it must precede the write below. Help arrays count from
  // 0: court slot 3 uses index 2. A null attacker empties the entry but still marks the slot
  // covered.
  if (control->matchups[slot] != attacker) help->switch_time[slot - 1] = GameTimer_GetRootSeconds();
  control->matchups[slot] = attacker;
  control->matchup_values[slot] = 0.0f;
  help->covered[slot - 1] = 1;
}

void Actor_TakeMatchup(GAME_ACTOR* defender, GAME_ACTOR* attacker, int32_t swap) {
  const int32_t slot = Actor_GetCourtSlot(defender);
  COURTEVAL_TEAM_CONTROL* control = defender ? CourtEval_GetTeamControl(defender->team) : nullptr;
  if (!control || !TCL::ValidSlot(slot)) return;
  GAME_ACTOR* former = control->matchups[slot];
  GAME_ACTOR* previous = nullptr;
  // The previous defender has to be found before the assignment, which clears his entry. With slot
  // 1 on A and slot 2 on B, slot 1 taking B with swap finds slot 2 here and then leaves slot 1 on
  // B and slot 2 on A.
  for (int32_t s = 1; s <= 5 && attacker; ++s)
    if (s != slot && control->matchups[s] == attacker) previous = Player_FindBySlot(defender->team, s);
  Actor_AssignMatchup(defender, attacker);
  if (swap && previous && former && former != attacker) Actor_AssignMatchup(previous, former);
}

float Actor_GetGuardGap(const GAME_ACTOR* defender, const GAME_ACTOR* attacker, float, float) {
  if (!defender || !attacker) return 0.0f;
  return Player_GetDistanceTo(defender, attacker);
}

GAME_ACTOR* Player_FindMatchedOpponent(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->team->opponent) return nullptr;
  const TEAM_GAME_RECORD* other = actor->team->opponent;
  const COURTEVAL_TEAM_CONTROL* control = CourtEval_GetTeamControl(other);
  // Walks the players rather than the table, so an entry whose slot has no player in the list
  // gives no result.
  for (GAME_ACTOR* p = other->first_player; p; p = Actor_GetNextTeammate(p)) {
    const int32_t slot = Actor_GetCourtSlot(p);
    if (TCL::ValidSlot(slot) && control->matchups[slot] == actor) return p;
  }
  return nullptr;
}

float CourtEval_GetPressure(const GAME_ACTOR*, const GAME_ACTOR*, const float*, const float*, float) { return 0.0f; }

int32_t CourtEval_GetMatchupClass(const GAME_ACTOR*, const GAME_ACTOR*) { return 0; }

void CourtEval_ReleaseTrap() {
  // The trappers are named in the record itself, so their presses are stopped before it is
  // cleared.
  TrapState* trap = Actor_GetTrapState();
  // The trappers let go of their press.
  if (trap->active) {
    Behavior_StopPressOpponent(trap->first_trapper);
    Behavior_StopPressOpponent(trap->second_trapper);
  }
  *trap = TrapState{};
}
