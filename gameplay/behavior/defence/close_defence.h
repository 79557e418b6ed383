// The defence's short reactions that end in a requested move: the close-out
// on a ball holder, the close on a driver, the stand in a driver's path,
// with the move-trigger record they fire through, the shared finish of a
// defence behaviour and its 0.15 s recovery; and the help split of a help
// defender between two players.
//
// A move-trigger record is four words of a parameter block: done (the move
// was requested), latched (the test has fired since), the test routine (an
// index into a constant table) and the requested move. The one test
// routine fires while the record's move was requested and the defender's
// animation state carries the move lock, so a trigger latches once the
// animation layer takes the move up and reports its end when the lock
// goes.
//
// No skeleton record exists, so the close-out's aim point (the midpoint of
// two points of the holder's skeleton) is his position; no blocking
// animation is told apart, and no game type allows a repeat of the drive
// path's move. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct ANIM_STATE;
struct GAME_ACTOR;

struct BEHAVIOR_MOVE_TRIGGER {
  int32_t done;
  int32_t latched;
  int32_t test;  // index into the test table; 0 never fires
  int32_t move;
};
static_assert(sizeof(BEHAVIOR_MOVE_TRIGGER) == 16, "four words");
constexpr int32_t BEHAVIOR_MOVE_TEST_NONE = 0;
constexpr int32_t BEHAVIOR_MOVE_TEST_UNDERWAY = 1;
// The record's test with the defender's state; 0 for an index outside the
// table or a null state.
int32_t Behavior_TestMoveTrigger(const ANIM_STATE* state, const BEHAVIOR_MOVE_TRIGGER* record);
// Calls the test and latches a firing; 1 with code 0 while it fires, 1 with
// code 3 once it fired earlier and stopped, 0 otherwise.
int32_t Behavior_PollMoveTrigger(GAME_ACTOR* actor, BEHAVIOR_MOVE_TRIGGER* record, int32_t* code);
// Requests the record's move once (with the move-changed hook), then copies
// bits 0x6 of the value into the buttons.
void Behavior_FireMoveTrigger(GAME_ACTOR* actor, BEHAVIOR_MOVE_TRIGGER* record, uint32_t value);
// The record at word n of a block.
BEHAVIOR_MOVE_TRIGGER* Behavior_GetMoveTrigger(void* params, int32_t word);

// The shared finish of a defence behaviour whose block is params: the
// stick goes to 0, the stack is popped to below its entry unless the top is
// pinned, and the recovery row is pushed for 0.15 s. Returns 0 (stay).
int32_t Behavior_FinishDefence(GAME_ACTOR* actor, void* params);
constexpr float BEHAVIOR_RECOVERY_TIME = 0.15f;
// The recovery row's update: words 0 and 1 the start and end times; it
// holds the stick at 0 until the end, then pops.
int32_t Behavior_UpdateDefenceRecovery(GAME_ACTOR* actor, void* params);
// Its row, a defence row, so the man guard waits for its end.
extern const BEHAVIOR_DESC BEHAVIOR_DEFENCE_RECOVERY;

// BEHAVIOR_CLOSE_ON_BALL_HOLDER's update. Words: 0 the out distance, 1-4
// the trigger (move 110), 5 the start time, 6 the target, 7 the move
// argument. Only in live play; it runs at the holder, fires the close-out
// once near, and without a firing gives up 0.8 s after its start or once
// the target loses the ball.
int32_t Behavior_UpdateCloseOnHolder(GAME_ACTOR* defender, void* params);
constexpr float BEHAVIOR_CLOSE_OUT_GIVE_UP = 0.8f;
// BEHAVIOR_STAND_IN_DRIVE_PATH's update. Words: 0 the target, 1 the out
// distance, 2-5 the trigger (move 115), 6 the time limit. It steps to the
// nearest point of the target's line to his basket and fires within
// 106.68 cm.
int32_t Behavior_UpdateStandInDrivePath(GAME_ACTOR* defender, void* params);

// BEHAVIOR_CLOSE_ON_DRIVER's update. Words: 0-3 the intercept point, 4 the
// target, 5 the out distance, 6-9 the trigger (move 110), 10 the value. On
// defence, while the ball is passed, loose with the target catching or
// dribbled hard (a dribble), or while its holder is in a drive state, the
// defender runs at the intercept point. With a dribble his place along the
// dribble path decides: before its end he asks for the close-out move and
// fires once it is accepted; a fifth to three tenths along he fires
// within 304.8 cm of the target. While the move fires he runs full toward
// his assignment.
//
// A place below 1 includes the early window, so the early test is asked
// only when the move request is refused; the target's "special state" of
// the special ball kind is the drive states.
int32_t Behavior_UpdateCloseOnDriver(GAME_ACTOR* defender, void* params);

// The share of help the defender gives toward b against a, 0..1, by b's
// help setting: 2 none, 3 all, 0 by the guard tightness tb / (ta + tb)
// (0.5 when equal), any other 0.5.
float Behavior_GetHelpSplit(GAME_ACTOR* defender, GAME_ACTOR* a, GAME_ACTOR* b);
// The split of the defender's help-behind entry (its second actor, its ball
// handler); 0 without one.
float Behavior_GetHelpBehindSplit(GAME_ACTOR* defender);
