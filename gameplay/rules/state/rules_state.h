// The rules' state as gameplay reads it before possession and the rules
// exist: the state word is 0, the home team is the offence and the away
// team the defence, the timing is set up but no clock runs, the court
// corner is the court's own (762, 1432.56), no hand-over is pending and no
// player is marked. The ball holder is the current ball's holder when a
// player holds it. The fields are kept for the code that sets them.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/state/game_timer.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct PLAYERDATA;

// A team's side record, seven words; both sides lie in one 56-byte block.
struct RULES_COURT_SIDE {
  int32_t attack_direction;  // +1 or -1
  int32_t timeouts[2];       // timeouts left, short timeouts left
  int32_t period_fouls;
  int32_t late_fouls;        // in the last two minutes of the period
  int32_t possession_words[2];
};
static_assert(sizeof(RULES_COURT_SIDE) * 2 == 56, "both side records fill one 56-byte block");

// The lane clocks: entry 0 the holding count, entries 1..5 and 6..10 the
// offensive and defensive lane counts of court slots 1..5, 11..15 per player.
constexpr int32_t RULES_LANE_CLOCKS = 16;
constexpr uint32_t RULES_HEAD_BYTES = 80;

struct RULES_HANDOVER {
  GAME_ACTOR* reserved_actor;
  int32_t word;
  int32_t pending;
  int32_t reserved_user;
};

constexpr int32_t RULES_CONTEST_MEMBERS = 10;

struct RULES_STATE {
  // The head, 80 bytes the snapshot carries whole: the throw-in spot (its
  // z times a team's attack direction is negative in that team's back
  // court), the stoppage's kind (0..2) and value, the period, and the
  // flags the rules hand from frame to frame: a made basket ended the
  // play, the defence touched the ball (the backcourt phase: set by every
  // change of possession, a jump ball's and a back-court throw-in's live
  // play and a defender's touch; the backcourt rule clears it once the
  // team in possession brings the ball over the half line, and only while
  // it is clear does the ball's return to the back court count as a
  // violation), the requested throw-in spot lay in the
  // throw-in team's front half, a restart is pending (the one flag that
// opens a stoppage's substitution window), the run-the-baseline
  // permission the made-basket code grants, the inbound follows a made
  // basket, the ball is dead and nobody may act on it, and six further
  // flags of the shot-clock and dead-ball code.
  float inbound_spot[4];
  int32_t stoppage_kind;
  float stoppage_value;
  int32_t period;
  int32_t scoring_play_ended;
  int32_t defence_touched_ball;
  int32_t throw_in_in_frontcourt;
  int32_t restart_pending;
  int32_t run_baseline_allowed;
  int32_t made_basket;
  int32_t dead_ball;
  int32_t head_flags[6];
  TEAM_GAME_RECORD* offence;
  TEAM_GAME_RECORD* defence;
  float period_length;
  // The clocks: nodes of the gameplay timer tree, counting down. The game
  // clock, throw-in and possession clocks hang under the root, the others
  // under the game clock, so they stop while it is held.
  GameTimer game_clock;
  GameTimer shot_clock;
  GameTimer backcourt_clock;
  GameTimer throw_in_clock;
  GameTimer possession_clock;
  GameTimer lane_clocks[RULES_LANE_CLOCKS];
  float shot_clock_length;
  GAME_ACTOR* restart_actor;
  int32_t restart_kind;
  GAME_ACTOR* contest_actor;
  float court_corner[2];  // X, Z
  float prompt_timer;
  RULES_HANDOVER handover;
  RULES_COURT_SIDE court_sides[2];  // home, away
  TEAM_GAME_RECORD* inbound_team;   // the team that inbounds next; null none
  uint32_t flags;                   // bit 5: the inbound waits for the frontcourt
  int32_t half_court;               // 1 in a half-court game
  float shot_situation;             // the situation value of the last shot
  int32_t inbound_phase;            // counts the inbound's steps; 3 while receivers work to get open
  // restart_actor (the free-throw shooter) is kept on the floor while
  // free throws are left to shoot, unless his player is the one the rules
  // send off.
  int32_t restart_count_left;
  PLAYERDATA* exempt_player;
  GAME_ACTOR* protected_actor;      // the free-throw shooter; null none
  int32_t drill_word;               // 0 while no rules-code drill runs
  GAME_ACTOR* contest_members[RULES_CONTEST_MEMBERS];  // the active contest group
  int32_t contest_count;
  int32_t injury_handled;  // 1 once an injury stoppage was resolved
  // The restart fields the behaviour routines read, kept for the rules
  // code that stages restarts: the restart point (the court centre for a
  // jump ball, w 1 once set), one jumper per team record, the team that
  // restarts (null: the offence).
  float restart_point[4];
  GAME_ACTOR* jumpers[2];
  TEAM_GAME_RECORD* restart_team;
  GAME_ACTOR* inbounder;  // the current inbounding player; null none
  // The period-start word (1 at game start) and the end-game plan refresh
  // request (set by every reset of the shot clock to its length: a change
  // of possession, a period start, a restart).
  int32_t period_start;
  int32_t plan_refresh;
  // Set while the half line binds an inbound (game state 8): the rules'
  // back-court test then decides whether a move may end in the back court.
  int32_t backcourt_inbound;
  // The free-throw situation's two attempt counters (its shooter is
  // restart_actor).
  int32_t free_throw_attempts[2];
  // The dead-ball flow's state word (0 none) and the gameplay time it was
  // entered.
  int32_t dead_ball_state;
  float dead_ball_state_time;
  // The shot-clock rule: set while the shot clock limits play.
  int32_t shot_clock_rule;
  // The per-slot actor table that the box-out steer's slot swap writes
  // (court slots 0..5), and the inbound count that the throw-in set-up
  // raises; kept for the rules code that reads them.
  GAME_ACTOR* slot_actors[6];
  int32_t inbound_count;
  // The set-shot situation: set with its shooter when a shot starts from a
  // dead-ball game state; no dead-ball shot sets it yet.
  int32_t set_shot;
  GAME_ACTOR* set_shooter;
  // Set when a shot is released in live play; a pass, a dead ball, a change
  // of possession and the control-mode reset clear it.
  int32_t shot_attempt;
  // The second shot-attempt flag, cleared with the first by a pass and a
  // change of possession, and the pass flag a pass sets; nothing is named
  // to read either.
  int32_t shot_attempt_second;
  int32_t pass_flag;
  // Set by a change of possession outside play types 4 and 5 (and 3 with
  // option 2); its reader is the rules code to come.
  int32_t possession_change;
  // The kind of the inbound under way: 0 in live play's own restarts, 3
  // and 4 the pressed inbounds.
  int32_t inbound_kind;
  // The timing Rules_SetupClocks chooses: regulation periods (4, or 1 in
  // drills and untimed types), the short-reset value of the shot clock and
  // the least it shows after an inbound set-up.
  int32_t period_count;
  float shot_clock_reset_length;
  float inbound_shot_clock_minimum;
  // The points of a three, a two and a free throw.
  int32_t three_point_value;
  int32_t two_point_value;
  int32_t free_throw_value;
  // 1 while the shot being taken is a free throw.
  int32_t free_throw_in_flight;
  // The value stored with the pending-situation hook; no hook sets it yet.
  float pending_value;
  // The shooter of the last shot released with the current ball (the
  // situation id reads his team); null before the first.
  GAME_ACTOR* last_shooter;
  // The throw-in set-up's fields: the play phase, the pending free-throw
  // kind, the one player the half-court clearing rule lets take the ball
  // (null none), and the restart scratch block whose word 24 is the
  // check-ball actor.
  int32_t play_phase;
  int32_t free_throw_kind;
  GAME_ACTOR* ball_take_only_player;
  int32_t restart_scratch[40];
  GAME_ACTOR* check_ball_actor;  // scratch word 24
  // The start-of-play entries' words: the defence after their change and
  // the pending restart condition (its value is pending_value).
  TEAM_GAME_RECORD* last_defending_team;
  int32_t pending_condition;
  // Set when a play call's players are sent to their spots; nothing is
  // named to read it.
  int32_t play_call_started;
  // A count-down delay in seconds the restart code runs down, and whether
  // it is set; a new mark only ever lowers a set one.
  float earliest_mark;
  int32_t earliest_mark_set;
  // The root-clock time of the last change of possession; set is 0 until
  // the first change of the game.
  float possession_change_time;
  int32_t possession_change_set;
};
static_assert(offsetof(RULES_STATE, offence) == RULES_HEAD_BYTES, "the head is 80 bytes");

RULES_STATE* Rules_GetState();
// Clears the state: home on offence, away on defence; the timing set up
// (Rules_SetupClocks) and the point values (3, 2, 1; 2, 1, 1 under rule bit
// 25 of word 0); then the side records as Rules_SetupTeamSideRecords gives them,
// so the team records never point at a cleared court side.
void Rules_ResetState();
// The first side's attack direction before the venue turns it; the second
// attacks the other way.
constexpr int32_t RULES_FIRST_SIDE_DIRECTION = -1;
// Clears both side records and points each team record at its own: 6
// timeouts and 1 short timeout (none in play types 3 to 5); the first side
// attacks RULES_FIRST_SIDE_DIRECTION and the second the other way, both
// turned round in a venue with flag
// 0x20000000; the first side attacks +z in play type 3 with an option
// other than 1, both under the half-court rule set (rule bit 5 of word 2).
// Then the drill option's start.
void Rules_SetupTeamSideRecords();
// 1 while the game clock counts (neither it nor an ancestor is held).
int32_t Rules_AreClocksRunning();

// In live play 1 for inbound kind 0; at a throw-in 1 for kinds 3 and 4;
// else 0.
int32_t Rules_IsLivePlayPhase();

int32_t Rules_GetStateWord();
int32_t Rules_IsState2();
// The player (kind 1) holding the current ball, or null (also in the local
// play variant, where the rules treat the ball as out of play).
GAME_ACTOR* Rules_GetBallHolder();
// The first ball the actor carries and the gameplay time it was caught: 1,
// or 0 when it carries none.
int32_t Rules_FindBallInList(const GAME_ACTOR* actor, float* caught_time);
int32_t Rules_HasMarkedPlayer();
GAME_ACTOR* Rules_GetMarkedPlayer();
// The team's points minus its opponent's (team box lines); 0 for null.
int32_t Rules_GetScoreMargin(const TEAM_GAME_RECORD* team);

// The spot a restart referee positions by: the centre for a jump ball
// (game state 7), else the throw-in spot.
void Rules_GetTipOrThrowInSpot(float out[4]);
// The spot the dead ball is put back in play from: the throw-in spot.
void Rules_GetDeadBallSpot(float out[4]);
// Whether the rules let a defender keep his distance outside live play; no
// rule of the possession code allows it yet.
int32_t Rules_AllowsDefenceOutsidePlay(const GAME_ACTOR* actor);
