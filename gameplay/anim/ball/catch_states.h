// The catch states (category 0x11) and the passer's pass-lead state (0x12).
// A receiver waits with a scheduled catch until the switch time, steering
// toward the planned catch point, then plays the catch animation at a rate
// that brings his root onto the catch point when the ball arrives, and
// finally hands over to dribbling or to a move he asked for. The pass code
// fills the catch words before the wait starts.
//
// The records are told apart by identity: the wait, the pose loop (which
// waits for the switch time as well), the catching state, the catch inside
// a two-actor pass and the pass lead share ids.
//
// The two-actor playback, the catch contact callback, the catch follow-up,
// the team-AI notice and the pass take-over are the multi-actor, ball and
// team-AI code's: named entries of a services table, a null entry answering
// as a world without them (nothing played, no callback, no follow-up, no
// take-over). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct GAME_BALL;
struct MOVE_DECISION;
struct PASS_CATCH_ESTIMATE;

constexpr float ANIM_CATCH_RATE_MIN = 0.85f;
constexpr float ANIM_CATCH_RATE_MAX = 1.2f;
constexpr float ANIM_CATCH_BLEND_MAX = 0.2f;
constexpr float ANIM_CATCH_PAIR_BLEND_MAX = 0.3f;
constexpr float ANIM_CATCH_FACING_SPEED = 250.0f;  // cm/s
constexpr float ANIM_CATCH_STICK_LEAVE = 0.4f;
constexpr float ANIM_CATCH_WAIT_GRACE = 0.1f;   // s past the catch time
constexpr float ANIM_CATCH_STICK_CUT = 0.01f;   // s before the switch time
constexpr float ANIM_CATCH_LEAD = 0.2f;         // s before the catch clip's end that the hands take the ball
constexpr float ANIM_CATCH_POINT_RADIUS_SQUARED = 232.2576f;  // 15.24 cm
constexpr uint32_t ANIM_CATCH_MASK_OPEN = 0x104000u;
constexpr uint32_t ANIM_CATCH_MASK_ALL = 0x7fffffffu;
constexpr uint32_t ANIM_CATCH_RECORD_KEEPS_MASK = 1u << 28;
constexpr uint32_t ANIM_CATCH_RECORD_PHYSICS_HEADING = 1u << 3;
constexpr uint32_t ANIM_CATCH_LEAVE_FLAGS = 0x6000u;  // working flags of the switch to free movement

// What the pass code tells the catch about its animation.
struct ANIM_CATCH_RECORD {
  float duration;  // s of the catch animation
  uint32_t flags;  // ANIM_CATCH_RECORD_*
  int32_t value;   // handed to the catch follow-up
};

// The catch words of the parameter block, by 32-bit word. Word 10 is the
// ball the catch waits for, word 35 is set while the catch record is
// filled, words 38 and 39 the hand-off words, 41 the pass-lead follow word
// and 42 the catch flag (the situation tests and the pass lead read them).
struct ANIM_CATCH_WORDS {
  const ANIM_CLIP* clip;  // words 0-1: the catch animation
  int32_t mirrored;       // word 2: its mirrored choice
  int32_t word3;
  GAME_ACTOR* partner;  // words 4-5: the other actor of a two-actor catch
  float catch_time;     // word 6
  float catch_x;        // 7
  float catch_z;        // 8
  int32_t catch_heading;  // 9: 16-bit
  GAME_BALL* ball;        // words 10-11
  float root_dx;          // 12: added after the solve
  float root_dz;          // 13
  float switch_time;      // 14
  int32_t wait_flag;      // 15
  int32_t capture_flag;   // 16
  int32_t held_flag;      // 17
  int32_t held_move;      // 18
  float wait_stick;       // 19
  float catch_offset[3];  // 20-22: the hand point from the actor, in his facing frame
  int32_t words23[12];
  int32_t record_set;  // 35
  int32_t words36[2];
  int32_t hand_off_event;  // 38
  int32_t hand_off_block;  // 39
  int32_t word40;
  int32_t follow_word;  // 41: 0 lets the pass lead follow
  int32_t catch_flag;   // 42
  int32_t word43;
  ANIM_CATCH_RECORD record;  // words 44-46
};
static_assert(offsetof(ANIM_CATCH_WORDS, ball) == 40 && offsetof(ANIM_CATCH_WORDS, record_set) == 35 * 4 &&
                  offsetof(ANIM_CATCH_WORDS, hand_off_event) == 38 * 4 && offsetof(ANIM_CATCH_WORDS, follow_word) == 41 * 4 &&
                  offsetof(ANIM_CATCH_WORDS, catch_flag) == 42 * 4,
              "the words others read by number");
ANIM_CATCH_WORDS* Anim_CatchWords(GAME_ACTOR* actor);  // null without a state
// The ball the catch words name when it is one of the match's balls; null
// for none, and for a word that holds a stale pointer or a scratch fill.
GAME_BALL* Anim_CatchBall(GAME_ACTOR* actor);
// The catch words' clip when the word points at a clip inside the memory
// window, where every loaded package and its clips live; a fill or another
// state's data there is no clip (null).
const ANIM_CLIP* Anim_CatchClip(GAME_ACTOR* actor);

struct ANIM_CATCH_SERVICES {
  // Two-actor playback of the catch with the passer.
  void (*MultiAnim_StartPlayback)(GAME_ACTOR* actor, GAME_ACTOR* partner, const ANIM_CLIP* clip, int32_t count,
                                  float blend, float rate, float scale, int32_t heading);
  int32_t (*Ball_OnCatchContact)(GAME_ACTOR* self, GAME_ACTOR* other, float self_push[4], float other_push[4]);
  // 1 when it ended the update.
  int32_t (*TeamAI_CatchFollowUp)(GAME_ACTOR* actor, int32_t move, int32_t argument, int32_t value, int32_t facing);
  void (*TeamAI_OnCatchStateLeft)(GAME_ACTOR* actor);
  int32_t (*Ball_TryTakeOverPass)(GAME_ACTOR* actor);
  void (*MultiAnim_FollowPassReceiver)(GAME_ACTOR* actor);
  // The ball code's finish of the catching state; null: the catch ends
  // into the free-movement state.
  void (*Ball_FinishPostIdle)(GAME_ACTOR* actor, const ANIM_CLIP* animation);
};
void Anim_SetCatchServices(const ANIM_CATCH_SERVICES* services);  // null: every entry null
const ANIM_CATCH_SERVICES& Anim_GetCatchServices();

extern const ANIM_STATE_DESC ANIM_STATE_CATCH_WAIT;  // 0x11000001
extern const ANIM_STATE_DESC ANIM_STATE_CATCHING;    // 0x11000000
extern const ANIM_STATE_DESC ANIM_STATE_PASS_LEAD;   // 0x12000004

// Returns the collision mask given to the AI record.
uint32_t Anim_PlayCatch(GAME_ACTOR* actor);
void Anim_StepCatchWait(GAME_ACTOR* actor);
int32_t Anim_UpdateCatchWait(GAME_ACTOR* actor);
void Anim_FinishCatchWait(GAME_ACTOR* actor, const ANIM_CLIP* animation);
int32_t Anim_UpdateCatchWaitPlain(GAME_ACTOR* actor);
int32_t Anim_UpdateCatching(GAME_ACTOR* actor);
void Anim_ExitCatching(GAME_ACTOR* actor);
void Anim_ExitCatchingSecond(GAME_ACTOR* actor);
int32_t Anim_UpdatePassLead(GAME_ACTOR* actor);

// Schedules the receiver's catch of `ball` at `catch_time` (root clock) on
// `point`: fills the catch words (the default catch clip, its length as the
// record's duration, the switch time its event-21 lead before the catch, the
// heading toward the point) and switches him into the catch wait. A null or
// non-player receiver: nothing.
void Anim_ScheduleCatch(GAME_ACTOR* receiver, GAME_BALL* ball, float catch_time, const float point[4]);
// The catch estimate of a receiver whom a pass is being planned for: his
// position and the time word, the default catch clip's lead from its start
// to its hand moment (event 21): no catch of his comes sooner. 0 (the
// estimate untouched) without an on-court player with a physics record.
int32_t Anim_PredictCatch(GAME_ACTOR* receiver, PASS_CATCH_ESTIMATE* out, const MOVE_DECISION* decision);
// The receiver's catch reaction to a planned pass: the catch scheduled at
// the decision's catch time (its time to the catch from now) on its catch
// point, so that he waits for the ball there instead of catching at once
// (without a decision, on the estimate's point at its earliest time).
void Anim_StartCatchReaction(GAME_ACTOR* receiver, GAME_BALL* ball, const MOVE_DECISION* decision,
                             const PASS_CATCH_ESTIMATE* estimate);
// The catching state's finish: back to free movement, ball or not.
void Anim_FinishCatching(GAME_ACTOR* actor, const ANIM_CLIP* animation);
