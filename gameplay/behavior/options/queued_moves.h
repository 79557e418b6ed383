// The moves a computer ball holder makes from his team's tendencies: one
// move behaviour per requested move (the dribble moves and the drive a
// user's controls start), the shot attempt of the offence's own shots
// (Behavior_ShotAttempt, started by Behavior_PushShotAttempt), the
// follow-up behaviour that chains a few dribble moves, and the queued-move
// behaviour that holds a chosen move until the holder is free to start it.
//
// A move behaviour's word 0 is its start time. It requests its move once
// that time has passed, stays while the move's animation holds the lock and
// then pops and runs the entry below; once the holder has no ball (before
// or after its request) it pops at once. The queued-move behaviour's words are {the move's
// catalogue index + 1, the time it was queued, two cleared words}: once the
// holder's animation is unlocked it gives its place to the move; a holder
// who loses the ball, or who stays locked for BEHAVIOR_QUEUED_MOVE_LIFE
// seconds, drops it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

struct BEHAVIOR_MOVE_ROW_WORDS {
  float start_time;  // w0
  int32_t sent;      // w1: 1 once the move was requested
};
struct BEHAVIOR_QUEUED_MOVE_WORDS {
  int32_t move;   // w0: catalogue index + 1 (0 none)
  float queued;   // w1
  int32_t words2_3[2];
};

constexpr float BEHAVIOR_QUEUED_MOVE_LIFE = 1.5f;

// The move behaviours and the requested move each one makes.
extern const BEHAVIOR_DESC BEHAVIOR_MOVE_CROSSOVER;     // 73
extern const BEHAVIOR_DESC BEHAVIOR_MOVE_SPIN;          // 75
extern const BEHAVIOR_DESC BEHAVIOR_MOVE_HESITATION;    // 77
extern const BEHAVIOR_DESC BEHAVIOR_MOVE_BEHIND_BACK;   // 78
extern const BEHAVIOR_DESC BEHAVIOR_MOVE_DRIVE;         // 82, straight at the basket
// Its update is the rules' follow-up step (Rules_UpdateFollowUpMoves).
extern const BEHAVIOR_DESC BEHAVIOR_FOLLOW_UP_MOVES;
extern const BEHAVIOR_DESC BEHAVIOR_QUEUED_MOVE;

// The move behaviours, the shot attempt and the follow-up behaviour.
constexpr int32_t BEHAVIOR_MOVE_CATALOGUE_SIZE = 7;
extern const BEHAVIOR_DESC* const BEHAVIOR_MOVE_CATALOGUE[BEHAVIOR_MOVE_CATALOGUE_SIZE];
// The row's catalogue index; -1 for any other row.
int32_t Behavior_GetMoveIndex(const BEHAVIOR_DESC* row);
// The requested move of a move behaviour; 0 for any other row.
int32_t Behavior_GetMoveOfRow(const BEHAVIOR_DESC* row);

// The move behaviour under the pinned top with its start time now + delay
// (the shot attempt as its launcher pushes it, delay unused); null for a
// row outside the catalogue or an actor without a stack.
BEHAVIOR_ENTRY* Behavior_PushMove(GAME_ACTOR* actor, const BEHAVIOR_DESC* move, float delay);
// The queued-move behaviour under the pinned top with {move, now, 0, 0};
// null as for Behavior_PushMove.
BEHAVIOR_ENTRY* Behavior_QueueMove(GAME_ACTOR* actor, const BEHAVIOR_DESC* move);

int32_t Behavior_UpdateQueuedMove(GAME_ACTOR* actor, void* params);
