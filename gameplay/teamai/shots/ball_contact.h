// Which on-court player touches the ball in a ball step, and the release
// of a shot: whether contact strips the ball before it leaves the hands,
// otherwise the release with the shooter recorded and the defensive
// contest stored in his state. Players touch through their contact
// records (reach box, flags, callback, lock), each owned by the player's
// AI record unless the seams answer one. Without an installed contact test
// the program's own tests the ball's path against the joints of the
// player's current pose (keeping his reach box their floor bounds), with
// the ball's radius unless a size tuning is installed; without an installed
// deflection filter its own keeps a pass to hand touches. The behaviours'
// touch handler, the launch path, the contact
// slider and the rules' release notice are code not in the program and
// come through TEAMAI_BALL_CONTACT_SEAMS: without the handler a default
// touch only marks the ball. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct BALL_KINEMATIC_STATE;

constexpr uint32_t TEAMAI_CONTACT_FREE_BALL = 0x8;
constexpr uint32_t TEAMAI_CONTACT_HELD_BALL = 0x10;
// The contact bits of both hands and forearms (parts 13, 14, 19, 20).
constexpr uint32_t TEAMAI_CONTACT_HANDS = 0x6000u | 0x180000u;

// A touch as the contact test reports it: the contact flags, the touched
// part (0..23; 14 and 20 the hands), the lock mask a blocker takes and the
// ball velocity the touch hands on.
struct TEAMAI_TOUCH_RECORD {
  uint32_t contact;
  int32_t part;
  uint32_t lock_mask;
  float velocity[4];
};
// The answer of a touch callback: 0 handled, 1 default touch, other refused.
using TEAMAI_TOUCH_CALLBACK = int32_t (*)(GAME_ACTOR* player, GAME_BALL* ball, float time, int32_t request,
                                          const TEAMAI_TOUCH_RECORD* touch);
struct TEAMAI_CONTACT_RECORD {
  float reach_box[4];  // x min, z min, x max, z max
  uint32_t flags;
  // The catch-hand flags: the contacts (one bit a part) the callback hears.
  uint32_t catch_hands;
  TEAMAI_TOUCH_CALLBACK callback;
  int32_t lock_count;
  float lock_end_time;
  uint32_t lock_mask;
  uint32_t ball_mask;  // one bit per ball number
  // A jump block's set-up: the animation's contact handler, the priority
  // and the two reach values.
  TEAMAI_TOUCH_CALLBACK contact_callback;
  int32_t priority;
  float reach[2];
  // The handler of a body touch by another player that the player's state
  // arms (an alley-oop receiver's, a reach's, a bump's, a tip's): the
  // contact pass calls it as his body's handler while the body has none;
  // nonzero cancels the push.
  int32_t (*pair_callback)(GAME_ACTOR* touched, GAME_ACTOR* toucher);
};

struct TEAMAI_BALL_CONTACT_SEAMS {
  TEAMAI_CONTACT_RECORD* (*Actor_GetContactRecord)(const GAME_ACTOR* player);
  // The touch of the reach box against the ball's path; contact 0 none.
  void (*Actor_TestContact)(const float box[4], const float position[4], const float previous[4], float time,
                            float radius, TEAMAI_TOUCH_RECORD* out);
  int32_t (*Actor_AcceptDeflection)(uint32_t contact);
  void (*Behavior_OnBallTouch)(GAME_ACTOR* player, GAME_BALL* ball, float time, int32_t request,
                               const TEAMAI_TOUCH_RECORD* touch);
  float (*Ball_GetSizeTuning)();
  float (*GameMode_GetContactSlider)(int32_t side);
  // 1 and a valid path within its length (cm).
  int32_t (*MultiAnim_ComputeLaunchPath)(const void* launch, float* length);
  GAME_ACTOR* (*MultiAnim_GetLaunchShooter)(const void* launch, GAME_BALL** ball);
  void (*Rules_OnShotRelease)(GAME_ACTOR* shooter, GAME_BALL* ball);
};
// The table is copied; null restores the empty world.
void TeamAI_SetBallContactSeams(const TEAMAI_BALL_CONTACT_SEAMS* seams);
const TEAMAI_BALL_CONTACT_SEAMS& TeamAI_GetBallContactSeams();
// The player's contact record (the installed answer, else his AI
// record's); null without one.
TEAMAI_CONTACT_RECORD* TeamAI_GetContactRecord(const GAME_ACTOR* player);
// The program's own deflection filter, used unless the seams answer one: a
// pass in flight is touched only by a hand or forearm, never by the body
// it flies past.
int32_t Actor_AcceptDeflection(uint32_t contact);

// The shot code's words: a strip happened this shot, stripping blocked,
// stripping disabled, a release pending.
struct TEAMAI_RELEASE_FLAGS {
  int32_t stripped;
  int32_t strip_blocked;
  int32_t strip_disabled;
  int32_t release_pending;
};
TEAMAI_RELEASE_FLAGS* TeamAI_GetReleaseFlags();
void TeamAI_ResetReleaseFlags();

float TeamAI_ResolveBallContact(GAME_BALL* ball, const float position[4], float time, int32_t request);
// The ball physics' offer of one sub-step's path (previous to next) to the
// players near it: the contact resolution at the new position; the ball's
// contactTestDone is set when a player's callback handled a touch, and the
// time to consume (dt, or the earlier contact time) is returned. A touch
// mark the ball carried in stays set.
float TeamAI_OfferBallToPlayers(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float dt,
                                const BALL_KINEMATIC_STATE* previous);
int32_t TeamAI_ReleaseShot(GAME_ACTOR* shooter, GAME_BALL* ball);
// Consumes event word 0 (returns 0) when the shot is released, else 1.
int32_t TeamAI_OnReleaseEvent(GAME_ACTOR* shooter, int32_t event_word, GAME_BALL* ball);
void TeamAI_CheckLaunchAndRelease(const void* launch);
float TeamAI_GetStripChance(int32_t category, GAME_ACTOR* shooter, int32_t contact_count);
float TeamAI_GetContactSliderFactor(const GAME_ACTOR* shooter);
