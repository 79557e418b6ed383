// The states in which a ball carrier waits for his next input share one
// rule: a requested move that arrives while the state cannot act on it is
// kept as the state's pending move and applied when the state ends. Here
// are that capture, the ball-hold state (held for a time or until another
// state takes over) and the move to a spot. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// What a state keeps of the controller's requested move: moves 1..16 in
// every state; the catch state move 53 too; the post-move state move 53
// while its post flag is clear, and 42, 43 and 53..72 while it is set.
enum BALL_CAPTURE_MODE { BALL_CAPTURE_PLAIN = 0, BALL_CAPTURE_CATCH = 1, BALL_CAPTURE_POST_MOVE = 2 };
// 1 when the move is kept by that mode (post_flag for the post-move mode).
int32_t Ball_KeepsPendingMove(int32_t mode, int32_t move, int32_t post_flag);
// The capture: the request noted, a kept move (with the controller's
// argument) made the state's pending move. 1 when it was kept.
int32_t Ball_CapturePendingMove(GAME_ACTOR* actor, int32_t mode, int32_t post_flag);

// The hold state (descriptor id 0): its words are the time the hold ends,
// -1 for a hold until another state takes over.
struct BALL_TIMED_HOLD_WORDS {
  float until;
};
extern const ANIM_STATE_DESC BALL_HOLD_STATE;
// Unless already holding: a pending move applied ends it there; otherwise
// the actor switches into the hold state (the lock cleared first). Then
// the lock bit is set and the hold ends after the seconds (-1 never).
void Ball_HoldBallFor(GAME_ACTOR* actor, float seconds);
// The hold state's update: a timed hold over, the lock bit is cleared and
// the state finishes (the default finish).
int32_t Ball_UpdateHold(GAME_ACTOR* actor);

// The move-to-spot state (category 0x23) and its words: the spot, the
// target kind, the spot code, the whole cycles of the animation in the
// choice's time, the animation's length twice, the play rate (planar
// distance / (choice speed x model scale)) and the active word.
struct BALL_SPOT_WORDS {
  float spot[4];
  int32_t kind;
  int32_t code;
  int32_t frames;
  float length[2];
  float rate;
  int32_t active;
  int32_t spare[3];
};
extern const ANIM_STATE_DESC BALL_MOVE_TO_SPOT_STATE;
constexpr float BALL_SPOT_REACH_MARGIN = 30.48f;
constexpr float BALL_SPOT_NEAR = 213.36f;
// 1 when the move to the spot started: a choice must exist, and a computer
// player whose choice has flag bit 0 must stand within its reach + 30.48
// cm of the spot (planar).
int32_t Ball_MoveToSpot(GAME_ACTOR* actor, const float spot[4], int32_t kind, int32_t code_index);
// The same, only while unlocked and within 213.36 cm of the spot.
int32_t Ball_MoveToSpotIfNear(GAME_ACTOR* actor, const float spot[4], int32_t kind, int32_t code_index);

// The finish of the first catch state (category 0x1d): a pending pass
// move (1..16) applied; else, with bit 0x20 of the catch word, the post-up
// after the catch; when neither starts anything, a player's pending pair
// is cleared and the requested move's state follows.
void Ball_FinishCatchA(GAME_ACTOR* actor, const ANIM_CLIP* ended);
