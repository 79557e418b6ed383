// The idle activities of court-side actors that no behaviour of their own
// keeps busy, and the choice of which idle moves they draw from: the
// activity id, picked from the game state, the dead-ball sequence, the
// ball, the primary clip's word and the actor's side.
//
// Each actor of the all-actor list gets an activity record at game start
// (null past the pool). A running activity may not be replaced before its
// lock time (gameplay time). The selection keeps the running activity for
// an equal id and within the two families 22-25 and 27-30; any other id
// restarts the idle activity, unless the lock holds, in which case only
// the id is stored. The inbounder is the rules state's restart actor.
// The idle move lists and the loose-ball moves come with animation content
// (the default clip set), which is not in the program yet: entering an
// activity plays nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_STATE_DESC;

struct ACTIVITY_DESC {
  void (*enter)(GAME_ACTOR* actor);
  void (*update)(GAME_ACTOR* actor);
  void (*exit)(GAME_ACTOR* actor);
};

struct ACTIVITY_RECORD {
  const ACTIVITY_DESC* activity;  // running; null none
  float activity_word;            // the activity's own; 0 at every start
  float lock_until;               // gameplay time
  const ANIM_STATE_DESC* seen_state_desc;
  int32_t activity_id;
};

constexpr int32_t TEAMAI_ACTIVITY_POOL = 128;

// Enter plays an idle move of the list of the record's id and notes the
// actor's animation-state descriptor; no exit.
extern const ACTIVITY_DESC IdleActivity;
// Enter plays a loose-ball move; no exit.
extern const ACTIVITY_DESC LooseBallActivity;

// Ids the selection picks.
enum TEAMAI_ACTIVITY_ID : int32_t {
  TEAMAI_ACTIVITY_INBOUND_WAIT = 7,
  TEAMAI_ACTIVITY_INBOUNDER = 8,
  TEAMAI_ACTIVITY_INBOUNDER_BALL = 9,
  TEAMAI_ACTIVITY_OFFENCE = 19,
  TEAMAI_ACTIVITY_DEFENCE = 20,
  TEAMAI_ACTIVITY_HOLDER = 21,
  TEAMAI_ACTIVITY_IDLE = 22,  // family 22-25
  TEAMAI_ACTIVITY_IDLE_1 = 23,
  TEAMAI_ACTIVITY_IDLE_2 = 24,
  TEAMAI_ACTIVITY_IDLE_TIRED = 25,
  TEAMAI_ACTIVITY_BIT6_LIVE = 26,
  TEAMAI_ACTIVITY_BIT6 = 27,  // family 27-30
  TEAMAI_ACTIVITY_BIT6_1 = 28,
  TEAMAI_ACTIVITY_BIT6_2 = 29,
  TEAMAI_ACTIVITY_BIT6_TIRED = 30,
  TEAMAI_ACTIVITY_STATE3 = 31,
  TEAMAI_ACTIVITY_BIT7 = 32,
  TEAMAI_ACTIVITY_BIT8 = 33,
  TEAMAI_ACTIVITY_BIT9 = 34,
};

// 1 when a running id keeps its activity for the target: equal ids, or
// both in 22-25, or both in 27-30.
int32_t TeamAI_KeepsActivity(int32_t target, int32_t running);

// Gives every actor of the all-actor list a cleared record, in list order.
void TeamAI_AttachActivityRecords();
ACTIVITY_RECORD* TeamAI_GetActivityRecord(const GAME_ACTOR* actor);

// Outside game state 10 and in the local variant 2: 0. Else 1 when the
// current ball's state is 4 or 7, or 3 (a shot) for an actor that is
// neither the shooter nor the rules state's inbounder.
int32_t TeamAI_IsBallLooseFor(const GAME_ACTOR* actor);
// Unless the lock holds: the old activity's exit, the new descriptor, its
// word cleared and its enter.
void TeamAI_SwitchActivity(GAME_ACTOR* actor, const ACTIVITY_DESC* desc);
// A null actor or one without a record is ignored. The force flag clears
// the lock first.
void TeamAI_SelectIdleActivity(GAME_ACTOR* actor, int32_t force);

// What the actor's current activity adds to a capture priority: 10 for the
// loose-ball activity and for the idle of a ball holder in live play (21),
// 5 for a thrower-in with the ball (9), else 0 (also without a record or
// an activity).
int32_t TeamAI_GetCaptureBonus(const GAME_ACTOR* actor);
