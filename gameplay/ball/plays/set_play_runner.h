// The runner of the called set play: once per frame it decides when the
// next step starts, hands it to the step's Execute and Apply, watches each
// slot until the player's part of the step is done, resolves the option
// phases (pass, pass-or-keep, pass-or-dribble) and finishes the play when
// it ends, aborts or is broken by a foreign ball holder.
//
// The play practice and its end handler, the goal pop-up and the acting
// player of the offence's situation belong to the team AI, the game mode
// and the overlay; they come in through SET_PLAY_RUNNER_SERVICES (none:
// no practice, nothing drawn, nobody exempt). Game time is the gameplay
// timer's root seconds. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/flow/play_practice.h"
#include "gameplay/ball/plays/play_state.h"

struct GAME_ACTOR;


// Step statuses of Execute.
constexpr int32_t PLAY_STEP_STARTED = 0;
constexpr int32_t PLAY_STEP_NOT_YET = 1;
constexpr int32_t PLAY_STEP_ABORT = 2;
constexpr int32_t PLAY_STEP_END_OF_PLAY = 3;

// A busy slot, a step waiting for its player's ball and an option phase
// wait at most this long before the play aborts.
constexpr float PLAY_BUSY_LIMIT = 10.0f;
// END waits at most this long for the slots to go idle.
constexpr float PLAY_END_WAIT = 5.0f;
// The keep option is taken this long after the last receiver arrived.
constexpr float PLAY_KEEP_DELAY = 0.5f;
// A player within this floor distance of his slot's target has reached it.
constexpr float PLAY_TARGET_REACH = 45.72f;

struct SET_PLAY_RUNNER_SERVICES {
  void (*end_play_practice)(float delay);       // the team AI's end handler, after the delay
  void (*Overlay_ResetGoalPopup)();  // the in-game goal pop-ups cleared when a play ends
  int32_t (*is_situation_holder)(const GAME_ACTOR* actor);  // the offence's acting player
  GAME_ACTOR* (*Actor_GetDesignatedPlayer)();  // the match's designated player
  int32_t (*team_ai_running)();  // 1 while the offence's team AI still runs the play (default: yes)
};
// The table is copied; null restores the world without them.
void Ball_SetSetPlayRunnerServices(const SET_PLAY_RUNNER_SERVICES* services);
const SET_PLAY_RUNNER_SERVICES& Ball_GetSetPlayRunnerServices();

// The one running play of the match.
SetPlayState* Ball_GetSetPlayState();
// No play running, as before the first: the game start's ball reset, so
// that the last game's play (its players, its targets) names nobody in
// this one.
void Ball_ResetSetPlayState();
// The play starter's part: the handle, the record, the five players (slot
// 0..4; the state's own array may be given) and the mirror factors, the
// block cleared and set up from the record (Ball_InitPlayState); clocks,
// word index, phase and finished 0. The starter's words (kind, start and
// last time, art, scratch) are left as they are. 0 and a finished state
// for a null record or a record without words (its spots still set up).
int32_t Ball_StartSetPlayState(SetPlayState* play, uint32_t handle, const PLAY_RECORD* record,
                               GAME_ACTOR* const players[PLAY_SLOTS], float x_scale, float z_scale);

// Once per frame while the play is not finished.
void Ball_RunSetPlay(SetPlayState* play, float dt);
// Finishes a running play that is over whoever runs it: its shot is up,
// an opponent holds the ball, or the ball went dead after the play had it
// in play. 1 when the play is (now) finished. Called by the runner and by
// the live-play step, which also runs while the offence's team AI does not
// call the runner.
int32_t Ball_EndSetPlayWhenOver(SetPlayState* play);
// 1 when the slot's player has done his part of the current step.
int32_t Ball_IsSetPlayEntryDone(const SetPlayState* play, int32_t slot);
// Phase 2: the keep branch once every receiver has arrived and 0.5 s more
// have passed while the handler still holds the ball.
void Ball_WatchPassOrKeepOption(SetPlayState* play);
// Phase 3: the first point of the screener's active path that he has
// passed (within 45.72 of him, or behind him along its segment from the
// path's previous point) goes to the resolver.
void Ball_WatchScreenOptions(SetPlayState* play);
// The screener passed the point of his active path: before its last point
// nothing changes; at it the option is taken by who holds the ball: a
// hand-off partner becomes the handler (the screener goes on along his
// stored hand-off path; option word 0), else the screener keeps it (option
// word 1).
void Ball_ResolveScreenOption(SetPlayState* play, int32_t point);
void Ball_TakeReceiverOption(SetPlayState* play, int32_t slot);
// Branch 1: the dribbler reached his dribble target; any other branch only
// ends the dribble mode.
void Ball_TakeDribbleOption(SetPlayState* play, int32_t slot, int32_t branch);
// 1 when a human team-mate who gets the ball ends the play (flag bits 9-10).
int32_t Ball_PlayYieldsToHuman(const PLAY_RECORD* record);

// 1 while the play's targets are valid and the player stands within 45.72
// of his slot's target (floor distance).
int32_t Actor_HasReachedPlayTarget(const SetPlayState* play, const GAME_ACTOR* player);
// The common ready test of a step for one player: 1 (wait) when he does not
// hold the ball; else 0 when his slot is idle, 1 while the wait since the
// step's delay is below 10 s and 2 from then on.
int32_t Ball_GetHolderStepState(const GAME_ACTOR* player, const SetPlayState* play, float start_delay);
// The busy test alone (0 idle, 1 wait, 2 abort) for the player's slot.
int32_t Ball_GetSlotStepState(const SetPlayState* play, const GAME_ACTOR* player, float start_delay);
// The player's slot among the play's players; -1 none.
int32_t Ball_FindPlaySlot(const SetPlayState* play, const GAME_ACTOR* player);
// Moves the ball slot's path cursor (its first path's point index) past
// the points its player has passed: from the cursor on, the first point
// (a segment's end, scaled) not behind him along the path's tangent there
// becomes the cursor, the path's end when every one is behind; a moved
// cursor starts its segment again. Nothing without a path or a player.
void Ball_UpdateSlotPathCursor(SetPlayState* play);
// The point and floor tangent of a slot's path at segment i (0 runs from
// the slot's old spot to the first point, i from point i - 1 to point i)
// and fraction t; a path without points gives its origin and a zero tangent.
void Ball_EvaluatePlayPath(const PLAY_PATH_REQUEST* path, int32_t segment, float t, float point[4], float tangent[4]);
// Where a path comes nearest another path's end: the record names the other
// path; its end (last segment at fraction 1) is the target. Every segment
// of the given path sampled at fractions 0, 0.1 .. 0.9; the sample with the
// smallest squared floor distance to the target (the first of equals) is
// stored with its segment and sample index. A path without points has one
// segment, which stays at its origin.
struct BALL_NEAREST_PATH_POINT {
  const PLAY_PATH_REQUEST* path;
  float point[4];
  int32_t segment;
  int32_t sample;
};
void Ball_FindNearestPathPoint(const PLAY_PATH_REQUEST* path, BALL_NEAREST_PATH_POINT* record);
// Clears the player's behaviour stack (a pinned top survives) unless he is
// exempt: the offence's acting player under computer control, or the
// designated player during a dead ball.
void Ball_ClearPlayStack(GAME_ACTOR* player);
// The practice's end, when it runs: result set and the end handler asked
// for (neither while the game waits for the restart callback).
void Ball_EndPlayPractice(int32_t result, bool only_running);
