// The on-ball contact states of category 0x35 and the body contact they
// judge: the contact-pair state that follows a bump, the four states in
// which a defender slides with the ball handler, the contact callback that
// turns a touch between them into a charge, a blocking foul, a reach-in or
// a strip, and the post-up pair a touch in the lane may start instead.
//
// The defender's contact bookkeeping is his AI record's (BALL_DEFENDER_
// CONTACT, actor_ai_record.h). Foul draws are the referee-call draws of
// the ball frame's seams with the rules' chance curves 11, 12 and 14; the
// whistles are the contact seams'. What other code answers comes through
// BALL_DEFENDER_CONTACT_SEAMS: null entries do nothing, a null test 0.
// Draws come from the game generator in the order written. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/ball/reactions/ball_side_queries.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// Tuning.
constexpr float BALL_DEFENDER_USER_SPEED = 1.15f;      // a user-controlled defender's clip rate
constexpr float BALL_DEFENDER_SIDE_MARGIN = 51.816f;   // cm off the handler's path for a side
constexpr float BALL_DEFENDER_SIDE_RANGE = 457.2f;     // cm: farther apart has no side
constexpr float BALL_DEFENDER_PREDICT_TIME = 0.5f;     // s the handler's path is predicted ahead
constexpr float BALL_DEFENDER_PATH_LONG = 152.4f;      // cm: a longer path is measured from its start
constexpr float BALL_DEFENDER_STRIP_DRAW = 0.1f;       // the may-strip flag's chance at entry
constexpr float BALL_DEFENDER_CONTACT_SCALE = 2.0f;    // contact strength per contact kind (x 2/3)
constexpr float BALL_DEFENDER_STRENGTH_FLOOR = 2.0f;   // a contact must be stronger to count
constexpr float BALL_DEFENDER_STRIP_WINDOW = 0.2f;     // s since the defender's last contact
constexpr float BALL_DEFENDER_STRIP_VALUE = 0.2f;      // the handler's strip value must be below
constexpr float BALL_DEFENDER_HOLD_STALE = 10.0f;      // s: an older hold flag is cleared
constexpr float BALL_DEFENDER_RELEASE_FRACTION = 0.5f; // past it a shooter's basket no longer counts

// The four defender states' words: the playback slide record first (its
// update slides the actor by it), then the move kind that picks the clip
// (1..3 the fixed clips, other kinds the slide or turn chosen at entry).
struct BALL_DEFENDER_STATE_WORDS {
  BALL_PLAYBACK_WORDS playback;
  int32_t move_kind;
};

// The five category-0x35 records: [0] the contact pair (Ball_UpdateContact
// Pair), [1..4] the defender contact states (enter Ball_EnterDefender
// ContactState, the playback update and tap finish, the rules' exit);
// [1..3] are the ball side's playback states (BALL_STATE_PLAYBACK).
extern const ANIM_STATE_DESC BALL_CATEGORY35_STATES[5];

// The clip names of the three fixed move kinds and of the slides and
// turns; resolved on first use (none: nothing plays).
constexpr int32_t BALL_DEFENDER_CLIP_COUNT = 9;
enum BALL_DEFENDER_CLIP : int32_t {
  BALL_DEFENDER_CLIP_FIXED_1 = 0,
  BALL_DEFENDER_CLIP_FIXED_2 = 1,
  BALL_DEFENDER_CLIP_FIXED_3 = 2,
  BALL_DEFENDER_CLIP_SLIDE_LEFT = 3,
  BALL_DEFENDER_CLIP_SLIDE_RIGHT = 4,
  BALL_DEFENDER_CLIP_SLIDE_FORWARD = 5,
  BALL_DEFENDER_CLIP_SLIDE_BACK = 6,
  BALL_DEFENDER_CLIP_STRAIGHT = 7,
  BALL_DEFENDER_CLIP_TURN = 8,
};
// The clip the entry played last (for the tests); null none.
const ANIM_CLIP* Ball_GetDefenderClip(int32_t which);

// The post-up pair table: six rows {name hash, resolved clip, scale}.
struct BALL_POST_UP_PAIR_ROW {
  uint32_t name_hash;
  const ANIM_CLIP* clip;
  float scale;  // the widest relative angle (degrees) the row takes
};
constexpr int32_t BALL_POST_UP_PAIR_ROWS = 6;
BALL_POST_UP_PAIR_ROW* Ball_GetPostUpPairRows();

struct BALL_DEFENDER_CONTACT_SEAMS {
  // The multi-actor pair state both players of a post-up pair switch to
  // (null: no pair starts).
  const ANIM_STATE_DESC* post_up_pair_state;
  // The handler's path the given time ahead (null: straight on at his
  // velocity).
  void (*Behavior_PredictPosition)(const GAME_ACTOR* actor, float time, float out[4]);
  // 1 while the player is scripted, in a named script or in one of the
  // two other busy states.
  int32_t (*Player_IsBusy)(const GAME_ACTOR* actor);
  // The shooter's release event's passed fraction (0..1); null 0.
  float (*Anim_GetReleaseFraction)(const GAME_ACTOR* shooter);
};
void Ball_SetDefenderContactSeams(const BALL_DEFENDER_CONTACT_SEAMS* seams);  // copied; null: all empty
const BALL_DEFENDER_CONTACT_SEAMS& Ball_GetDefenderContactSeams();

// Entering one of the four defender contact states.
void Ball_EnterDefenderContactState(GAME_ACTOR* defender);
// 1 (left of the handler's path, above the margin), 0 (right, below
// minus the margin) or 2 (no side); the signed offset goes to *offset.
int32_t Ball_GetDefenderSideOfHandler(const GAME_ACTOR* defender, const GAME_ACTOR* handler, float* offset);
// 1 when the handler shields the ball from the defender: the defender
// within 60 degrees of the handler's guard angle and the handler facing
// him within 60 degrees.
int32_t Ball_IsFacingOpponent(const GAME_ACTOR* handler, const GAME_ACTOR* defender);
// The contact callback between a toucher and the touched player: 1 when
// nothing more is to be done, 0 when a reaction was started.
int32_t Ball_OnDefenderContact(GAME_ACTOR* toucher, GAME_ACTOR* touched);
// The same as a body-contact handler of the collision body (the push goes
// on).
int32_t Ball_OnDefenderBodyContact(GAME_ACTOR* self, GAME_ACTOR* other, float self_push[4], float other_push[4]);
// 1 when the defender's contact on the handler became a foul or a strip.
int32_t Ball_CheckStripOnContact(GAME_ACTOR* defender, GAME_ACTOR* handler);
// 1 when a post-up pair animation started for the two.
int32_t Ball_TryStartPostUpPair(GAME_ACTOR* mover, GAME_ACTOR* other);
// The pair row with the lowest score (the relative angle of the two) under
// its limit; null none.
const BALL_POST_UP_PAIR_ROW* Ball_PickPostUpPairAnim(const GAME_ACTOR* mover, const GAME_ACTOR* other);
