// The ball code's reaction queue: up to 30 records of passes, fake bites
// and intercept reactions that the pass release queues for the defence to
// read, and the help calls of shot and attack starts. The ball and defence code that consumes the records (and turns a
// defender toward a pass he reacts to) is not written yet, so the queue
// keeps what was queued until the game start clears it. A full queue takes
// nothing more. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t BALL_REACTION_RECORDS = 30;

enum BALL_REACTION_KIND : int32_t {
  BALL_REACTION_PASS = 0,
  BALL_REACTION_FAKE_BITE = 1,
  BALL_REACTION_INTERCEPT = 2,
  BALL_REACTION_HELP = 8,
};

struct BALL_REACTION_RECORD {
  int32_t index;
  int32_t state;
  float point[4];
  GAME_ACTOR* passer;
  GAME_ACTOR* receiver;
  float time;
  int32_t fake;
  int32_t value;  // a pass record's flag
  int32_t kind;   // BALL_REACTION_KIND
  GAME_ACTOR* defender;  // fake bites and intercepts
  // Intercepts: the pass vector, its start, speed and kind.
  float pass_vector[4];
  float start[4];
  float speed;
  int32_t pass_kind;
};

// A pass whose receiver belongs to the offence: {index, 0, target, passer,
// receiver, now, 0, flag}. 1 when queued.
int32_t Ball_QueuePassEvent(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float target[4], int32_t flag);
// A fake bite of the defender: {index, 0, point, passer, receiver, now, 1, 0}.
int32_t Ball_QueueFakeReaction(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver, const float point[4]);
int32_t Ball_QueueInterceptReaction(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                    const float vector[4], const float start[4], const float target[4], float speed,
                                    int32_t pass_kind);
// A help call on the ball handler for the defence's primary help
// defender: {index, 0, the handler's spot, handler, null, now, 0, 0, kind
// 8, help defender}. The defender's step to the ball is the help
// coordinator's help-on-ball entry he already plays, so nothing more is
// pushed on him. Nothing under the game-mode override's flag 0x100, while
// the offence runs a play of kind 4, without a ball handler or a help
// defender, or with the queue full.
void Ball_QueueDefenceHelp();
// The game-mode override's flag word (null: none set).
void Ball_SetHelpOverrideFlagsQuery(uint32_t (*query)());
int32_t Ball_GetReactionCount();
// Null outside 0..count-1.
const BALL_REACTION_RECORD* Ball_GetReaction(int32_t index);
void Ball_ClearReactionQueue();
