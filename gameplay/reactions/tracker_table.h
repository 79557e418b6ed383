// The game-situation trackers: each watches the live game for one kind of
// situation and awards performance channels through the rules' award path.
// A tracker is a constant record of four operations (any may be null); the
// table fixes their run order. The rules copy the table into their run
// list at game start (Init), run Update in the dead-ball and live states
// every frame, OnBreak when play breaks and Shutdown at game end.
//
// Two deferred trackers hold the awards of channels 17, 68, 40 (flag 0x40)
// and 52, 53, 20 for 1.5 s of gameplay time, so that a box-score
// correction (a steal or rebound taken back) can cancel them; a flushed
// award keeps its slot so that a later correction still revokes it.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct SITUATION_TRACKER_DESC {
  void (*Init)();
  void (*Shutdown)();
  void (*Update)(uint32_t flags, float dt);
  void (*OnBreak)(uint32_t flags);
};

// Update flags.
constexpr uint32_t TRACKER_FLAG_NEW_POSSESSION = 1u;
constexpr uint32_t TRACKER_FLAG_SHOT_RELEASED = 2u;
constexpr uint32_t TRACKER_FLAG_FIRST_POSSESSION = 4u;
constexpr uint32_t TRACKER_FLAG_FOUL = 8u;
// OnBreak's flags: 1, or 5 before the first possession was seen.
constexpr uint32_t TRACKER_BREAK_FLAGS = 1u;
constexpr uint32_t TRACKER_BREAK_FIRST_FLAGS = 5u;

constexpr int32_t GAMETYPE_TRACKER_ROWS = 28;
constexpr int32_t GAMETYPE_TRACKER_RUN_LIST = 30;

extern const SITUATION_TRACKER_DESC TRACKER_HELP_POSITION, TRACKER_CROWDING, TRACKER_BALL_HOLD, TRACKER_ROLE_SPOT,
    TRACKER_SHOT_CREATION, TRACKER_STOP_CREDIT, TRACKER_INTERCEPT_GAMBLE, TRACKER_SHOT_RHYTHM, TRACKER_SCREEN_ASSIST,
    TRACKER_MATCHUPS, TRACKER_TRANSITION_STOPPER, TRACKER_SECOND_ASSIST, TRACKER_RESTART_PASS,
    TRACKER_LATE_CLOCK_OPEN, TRACKER_LOST_BALL, TRACKER_OUTLET, TRACKER_OUTNUMBERED_STOP, TRACKER_TRANSITION_BACK,
    TRACKER_TRANSITION_SPACING, TRACKER_SCREEN_CONTACT, TRACKER_LOOSE_PASS, TRACKER_MOVE_PASS, TRACKER_BOX_OUT,
    TRACKER_BLOCK_JUMP, TRACKER_DEFERRED_A, TRACKER_BALL_MOVEMENT, TRACKER_PRESSURE, TRACKER_DEFERRED_B;

// The table in run order.
extern const SITUATION_TRACKER_DESC* const GAMETYPE_TRACKER_TABLE[GAMETYPE_TRACKER_ROWS];

// ------------------------------------------------------------ deferred awards

constexpr float GAMETYPE_DEFER_TIME = 1.5f;
constexpr uint32_t GAMETYPE_DEFER_FLAG = 0x40u;

struct TRACKER_DEFERRED_SLOT {
  int32_t index;  // the player channel index; -1 empty
  float amount;   // already weighted
  float due;      // gameplay seconds
  int32_t flushed;
};
// 1 for channels 17, 68, 40, 52, 53 and 20.
int32_t GameType_IsDeferredChannel(int32_t channel);
// The channel's slot: index, amount, due = gameplay time + 1.5, not
// flushed; a newer deferral replaces an unflushed older one. Other
// channels: nothing.
void GameType_DeferChannelAward(int32_t channel, int32_t index, float amount);
// The box-score listener's part (kind 2, a counter taken back): the steals
// counter empties channel 17's slot for the actor, channel 68's for the
// possession record's other party and channel 40's; the offensive-rebound
// counter 52's for the actor and 53's when occupied; the defensive-rebound
// counter 20's for the actor. A flushed slot's amount is revoked.
void GameType_CancelDeferredAwards(int32_t kind, int32_t record, int32_t counter, int32_t amount, GAME_ACTOR* actor);
// Flushes every occupied, unflushed slot of channels 52, 53 and 20 (fouls).
void GameType_FlushDeferredAwardsB();
// The slot of a deferred channel; null for another channel.
const TRACKER_DEFERRED_SLOT* GameType_GetDeferredSlot(int32_t channel);
