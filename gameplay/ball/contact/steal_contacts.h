// The ball-contact callbacks of a defender's reach: the slap (category
// 0x29) that catches or knocks the ball on, the steal (0x2a) whose hand
// touch takes the ball by the two players' ratings, and its body contact
// that knocks the ball loose after enough touches; and the direction pick
// of the stumble and bump states (category 0x2c). The callbacks live in the
// actor's contact record: the contact mask is its catch_hands (the mask
// the team AI's ball step gates the callback with), the flag word its
// flags (0x10 the steal armed), the second callback its pair_callback. What other code answers comes through BALL_STEAL_SEAMS;
// null entries do nothing, null tests answer 0. Main thread only.
#pragma once
#include <cstdint>
struct ANIM_CLIP;
struct GAME_ACTOR;
struct GAME_BALL;
struct TEAMAI_TOUCH_RECORD;

constexpr uint32_t BALL_CONTACT_ONE_HAND = 0x6000u;
constexpr uint32_t BALL_CONTACT_OTHER_HAND = 0x180000u;
constexpr uint32_t BALL_CONTACT_CATCH_JOINTS = 0x104000u;
constexpr uint32_t BALL_CONTACT_STEAL_ARMED = 0x10u;
constexpr float BALL_STEAL_CONTACT_DELAY = 0.2f;
constexpr int32_t BALL_STEAL_CONTACT_COUNT = 4;

// A stumble or bump direction: the clip reference (resolved by the bump
// state), the angle (16-bit units), the play rate, the direction code and
// the variant index (-1 the base clip).
struct BALL_BUMP_DIRECTION {
  int32_t clip;
  int32_t angle;
  float rate;
  int32_t code;
  int32_t variant;
};
extern const BALL_BUMP_DIRECTION BALL_STUMBLE_DIRECTIONS[5];
extern const BALL_BUMP_DIRECTION BALL_BUMP_DIRECTIONS[4];
// The with-ball bump's two single entries: [0] rate 1.37, [1] rate 1.1.
extern const BALL_BUMP_DIRECTION BALL_BUMP_WITH_BALL[2];
// The entry whose angle is nearest to the angle (16-bit wrapped
// difference; the earlier entry on a tie); -1 for none.
int32_t Ball_PickBumpDirection(const BALL_BUMP_DIRECTION* entries, int32_t count, int32_t angle);

struct BALL_STEAL_SEAMS {
  // The behaviour row a steal reach runs (the AI descriptor); null keeps it.
  const void* steal_row;
  // The rules' offence request of a steal (16.127).
  void (*Rules_QueueOffenceRequest)(GAME_ACTOR* stealer, GAME_ACTOR* holder, GAME_BALL* ball);
  // The impulse a stealing hand gives the ball.
  void (*Ball_ApplyStealImpulse)(GAME_ACTOR* stealer, GAME_BALL* ball, const TEAMAI_TOUCH_RECORD* touch);
  // 1 while the touched player is within the actor's reach; null: the
  // ball code's own (Ball_IsWithinReach).
  int32_t (*Ball_IsWithinReach)(GAME_ACTOR* actor, GAME_ACTOR* touched);
  // The animation's return from a contact (flag 1).
  void (*Anim_ReturnFromContact)(GAME_ACTOR* actor, int32_t flag);
  // 1 while a dribbler's state keeps body steals off.
  int32_t (*Anim_DribbleBlocksBodySteal)(const GAME_ACTOR* actor);
  // 1 when the reach state's target record has its catch word set (the
  // catch plan's record).
  int32_t (*Anim_IsTargetCaught)(const GAME_ACTOR* actor);
  // The slap's notices: the court evaluation's touch, the presentation's
  // slapped event and the shot block's stealer slot (16.121) when the
  // victim is its ball-loss player.
  void (*CourtEval_NoteBallTouch)(GAME_BALL* ball);
  void (*Presentation_PostBallSlappedEvent)(GAME_ACTOR* victim, GAME_ACTOR* slapper);
  GAME_ACTOR* (*Rules_GetBallLossPlayer)();
  void (*Rules_SetStealer)(GAME_ACTOR* stealer);
};
void Ball_SetStealSeams(const BALL_STEAL_SEAMS* seams);  // copied; null: all empty
const BALL_STEAL_SEAMS* Ball_GetStealSeams();

// Arms the steal on the actor's contact record: mask one hand with the
// hand flag, else the other; both callbacks of the steal.
void Ball_ArmStealContact(GAME_ACTOR* actor, int32_t hand);
// Touch callbacks: 0 the touch was used, 1 ignored but allowed, 2 no touch.
int32_t Ball_OnSlapContact(GAME_ACTOR* actor, GAME_BALL* ball, float time, int32_t request,
                           const TEAMAI_TOUCH_RECORD* touch);
int32_t Ball_OnStealContact(GAME_ACTOR* actor, GAME_BALL* ball, float time, int32_t request,
                            const TEAMAI_TOUCH_RECORD* touch);
// The steal's body contact of the actor with the touched player; always 0.
int32_t Ball_OnStealBodyContact(GAME_ACTOR* actor, GAME_ACTOR* touched);
// Event 14 (the move's end) of a reach (categories 0x29 and 0x2a): the
// reaching hand is out, so from here the reacher's body contact with the
// holder counts toward the knock (the reach words' contact flag, which the
// reach's start leaves clear). Nothing in other states.
void Ball_OnMoveEndEvent(GAME_ACTOR* actor);
// The rebound jump's finish: a ball holder whose pending move (or back
// down) applies keeps it; otherwise a player's pending move pair is
// cleared and the requested move follows.
// 1 when the other player's body (planar, his collision radius) comes
// within the actor's reach radius, the second of his two radii (the
// collision body's capped radius, which the dribble moves and the bump set).
int32_t Ball_IsWithinReach(const GAME_ACTOR* actor, const GAME_ACTOR* other);
void Ball_FinishReboundJump(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// The gameplay time of the last slap's touch (0 until one).
float Ball_GetLastSlapTime();
void Ball_ResetSlapTime();
