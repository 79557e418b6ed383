// Animation states the ball and rules code puts players into around the
// ball, and the happenings it posts into their reaction slots.
//
// The queued-animation states (0x3c, 0x3d) play up to two animations one
// after the other; the watch-the-play state (0x23) holds a player of
// either side until the play is shot or he is on the defence. The
// happening posters fill a record of the pool of 30 ({position, other,
// subject, time, flag, value}, BALL_HAPPENING) and post it into one slot of
// one player, a team or all players. The pass release's records are such
// happenings: a pass for the defence's slot 2, a defender's fake bite and
// intercept in his own, whose row waits his turn toward the pass; the
// interception step reads the intercept once the pass flies. A
// happening that reaches nobody goes back to the pool at the rules'
// per-frame release.
//
// What other modules answer goes through BALL_SIDE_STATE_SEAMS. Null: no
// queued hook, no given top behaviour, no turn toward the basket started,
// no play type option or override (posting allowed), no attached partner,
// no AI timer due. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct HAPPENING_RECORD;

struct BALL_SIDE_STATE_SEAMS {
  // The queued state's own per-frame hook while its animation plays.
  void (*Ball_QueuedStateHook)(GAME_ACTOR* actor);
  // 1 when the actor's top behaviour is the one the queued state waits for.
  int32_t (*Behavior_IsQueuedLeaveBehaviour)(GAME_ACTOR* actor);
  // The watch state's turn of a computer player (request other than 2).
  int32_t (*Ball_StartTurnToBasket)(GAME_ACTOR* actor);
  int32_t (*GameMode_IsLocalVariant2)();
  int32_t (*GameMode_GetPlayType)();
  int32_t (*GameMode_GetPlayTypeOption)();
  // 1 while the override holds, with its flag word.
  int32_t (*GameMode_GetOverrideFlags)(uint32_t* flags);
  int32_t (*GameType_GetTutorialStepMode)();
  int32_t (*Anim_IsLayerReady)(const GAME_ACTOR* actor);
  // The scripted slide's attached partner; null none.
  GAME_ACTOR* (*Ball_GetAttachedPartner)(const GAME_ACTOR* actor);
  // The actor's AI timer when due: its pending hook, the standard hook pair
  // installed and its first operation run at once.
  void (*TeamAI_ResumeDueTimer)(GAME_ACTOR* actor);
};
void Ball_SetSideStateSeams(const BALL_SIDE_STATE_SEAMS* seams);
const BALL_SIDE_STATE_SEAMS& Ball_GetSideStateSeams();

// ------------------------------------------------------------ queued states

extern const ANIM_STATE_DESC BALL_STATE_QUEUED_A;  // 0x3c000000
extern const ANIM_STATE_DESC BALL_STATE_QUEUED_B;  // 0x3d000000
struct BALL_QUEUED_WORDS {
  const ANIM_CLIP* animations[2];  // null: none queued there
  int32_t headings[2];             // offsets, 16-bit
  int32_t playing;                 // index of the one playing
};
BALL_QUEUED_WORDS* Ball_GetQueuedWords(GAME_ACTOR* actor);
// Switches into the state and plays the first animation (blend 1/3,
// heading offset relative to the facing); 0 with nothing to play.
int32_t Ball_StartQueuedAnimations(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, const ANIM_CLIP* first,
                                   int32_t first_heading, const ANIM_CLIP* second, int32_t second_heading);
int32_t Ball_UpdateQueuedState(GAME_ACTOR* actor);
void Ball_FinishQueuedState(GAME_ACTOR* actor, const ANIM_CLIP* ended);

// ------------------------------------------------------- watch-the-play state

extern const ANIM_STATE_DESC BALL_STATE_WATCH;  // 0x23000000
struct BALL_WATCH_WORDS {
  int32_t done;
  int32_t reaction;
  int32_t turn_request;  // 0 none, 2 toward the attacked basket, other a turn start
  int32_t turning;
  float turn_rate;  // 16-bit units per second
  float window_start, window_end;
  float speed_scale;
  int32_t stored_facing;
  int32_t idle_words[2];
  int32_t reaction_option;  // the stick's reactions allowed
  int32_t stored_direction;  // 16-bit, the reactions' reference
  // The last reaction's end point (x, z) and end facing.
  float end_point[2];
  int32_t end_facing;
};
// The watch state's clips (ship unnamed): the computer's turn pair toward
// the attacked basket, the pair of move 96 and reactions 1, 2 and 3.
constexpr int32_t BALL_WATCH_CLIPS = 7;
void Ball_SetWatchAnimationNames(const uint32_t names[BALL_WATCH_CLIPS]);
// Plays the reaction and keeps its end point (the whole root displacement
// turned by the facing, from the position) and end facing.
void Ball_PlayWatchReaction(GAME_ACTOR* actor, const ANIM_CLIP* clip, int32_t heading_offset);
BALL_WATCH_WORDS* Ball_GetWatchWords(GAME_ACTOR* actor);
// 1 while the state stays; 0 after it left for the default state.
int32_t Ball_UpdateWatchState(GAME_ACTOR* actor);
void Ball_FinishWatchState(GAME_ACTOR* actor, const ANIM_CLIP* ended);

// ------------------------------------------------------------------ slides

// The slide data of the sliding states: each update moves the actor by the
// change of the distance curve (x, y point pairs, Util_EvalPointTable) at
// the slide time along the direction. No curve: the actor stays.
struct BALL_SLIDE_WORDS {
  float time;
  const float* curve;
  int32_t curve_points;
  float direction[2];  // x, z
  float last;
};
BALL_SLIDE_WORDS* Ball_GetSlideWords(GAME_ACTOR* actor);
void Ball_StepSlide(GAME_ACTOR* actor, float dt);
extern const ANIM_STATE_DESC BALL_STATE_REACH;       // 0x52000000
extern const ANIM_STATE_DESC BALL_STATE_SLIDE_PLAY;  // 0x34000000
// State 0x34 (entered with no curve) slides only while the playback is
// past the slide time and runs forward; 0 (done) otherwise.
int32_t Ball_UpdateSlideWhilePlaying(GAME_ACTOR* actor);

struct BALL_SPOT_RECORD;
// Unless locked: into the reach state, locked, the slide data cleared, the
// record's animation (its mirrored one with use_second) played with blend
// 0.25 and the heading offset. 1 when started.
int32_t Ball_StartReachState(int32_t key, GAME_ACTOR* actor, const BALL_SPOT_RECORD* record, int32_t use_second,
                             int32_t heading_offset);
// Key 4 for an actor faster than 304.8 cm/s with bit 6 of the state's
// first flag word clear, else key 3: the key's spot records on the side of
// the player's handedness (1 plain, 0 mirrored) that fit the movement
// heading; the choice favours later ones (count c; a fit adds 1 and takes
// the choice on a draw divisible by c, a choice adds 1 more). 0 while the
// tutorial step mode is set or nothing fits.
int32_t Ball_StartReachFromTable(GAME_ACTOR* actor);

// The scripted slide (0x0d) with its 10 s lock record: a record older than
// 10 s clears; with it clear a requested move 110..117 (not 113, 116)
// takes over through the step, and a missing partner (or one out of the
// category-0x30 state) leaves for the default state; else it slides.
extern const ANIM_STATE_DESC BALL_STATE_SCRIPTED_SLIDE;  // 0x0d000000
struct BALL_SCRIPTED_SLIDE_WORDS {
  BALL_SLIDE_WORDS slide;
  int32_t lock_flag;
  float lock_stamp;  // game seconds; +infinity when clear
  // What the starter keeps: its two values, whether the state is the
  // scripted slide (0x0d) itself, the partner and the point (zero none).
  float values[2];
  int32_t first_state;
  GAME_ACTOR* partner;
  float point[4];
};
BALL_SCRIPTED_SLIDE_WORDS* Ball_GetScriptedSlideWords(GAME_ACTOR* actor);
int32_t Ball_UpdateScriptedSlide(GAME_ACTOR* actor);
// Unless the actor is locked, switches it in place into the given slide
// state, locked, its collision body moving by priority (flag 0x20) at
// priority 890, the words above filled and the slide data empty (the
// caller gives the curve). The lock record keeps the switch's fill, so the
// slide runs until its clip ends. 1 when started, 0 for none or a lock.
int32_t Ball_StartScriptedSlide(GAME_ACTOR* actor, int32_t argument, const ANIM_STATE_DESC* state,
                                const float point[4], float value, float second_value, GAME_ACTOR* partner);

// The sliding record of category 1 (0x01000000): it slides and leaves for
// the default state once the blend of the actor's player is over. Its
// enter starts the slide data empty; the caller fills it.
extern const ANIM_STATE_DESC BALL_STATE_SLIDE_MOVE;
// The in-place switch into it; 0 and nothing while the lock is set, else 1.
int32_t Ball_SwitchToSlideState(GAME_ACTOR* actor, int32_t argument);

// ------------------------------------------------------ turn to the basket

extern const ANIM_STATE_DESC BALL_STATE_TURN_TO_BASKET;  // 0x4c000000
// The two pairs of turn animations; null restores the shipped ones, the
// default clip set's turns on the spot.
void Ball_SetTurnToBasketNames(const uint32_t names[4]);
// Into the turn state, locked: one pair by a random bit, its first clip
// when the offence's basket lies at or left of the reference angle (the
// holder's to his basket, else the actor's to the offence's), played from
// 0 turned toward the actor's own basket. 1.
int32_t Ball_StartTurnToBasket(GAME_ACTOR* actor);
// The turn state's stored facing: the direction to the actor's own basket
// the turn was started toward.
struct BALL_TURN_WORDS {
  int32_t stored_facing;
};
BALL_TURN_WORDS* Ball_GetTurnWords(GAME_ACTOR* actor);
// Nothing for a computer player; a user is turned toward the stored
// facing, less what the clip's root still turns to its end, at 0x4000
// units a second. 1.
int32_t Ball_UpdateTurnToBasket(GAME_ACTOR* actor);
// Without controller flag 0x200, a stick past 0.75 within 9102 of the
// direction to the basket in live play starts the turn (1). Otherwise a
// running watch state gets its reaction flag and a due AI timer resumes
// (0).
int32_t Ball_TryTurnToBasket(GAME_ACTOR* actor, int32_t argument);

// ---------------------------------------------------------- jump to a height

extern const ANIM_STATE_DESC BALL_STATE_JUMP_TO_HEIGHT;  // 0x09000000, its update the rules'
// 0 for a ball holder, a falling actor or a layer that is not ready (the
// animation layer's ready flag is the animation code's: a null seam
// answers ready); else the multi-actor switch into the jump, 1.
int32_t Ball_StartJumpToHeight(GAME_ACTOR* actor);
// One of the two jump rows by a random bit: the vertical bookkeeping
// cleared, the velocity kept (upward at most 60.96 cm/s), the acceleration
// fitted onto the row's landing height (not below -1219.2), the lock and
// its 10 s record set, the animation from its take-off time.
void Ball_EnterJumpToHeight(GAME_ACTOR* actor);

// ------------------------------------------------------------------ happenings

// The payload view of a happening record, in the words the reaction rows
// read (rules/state/reaction_slot_rules.h): the subject is the target word, the
// other player parameter 1, the value parameter 2 and the position
// parameters 3 to 6; actors as behaviour actor words, 0 none. The time is
// the gameplay time the slot expiry compares. Intercept happenings carry
// the pass after the position.
struct BALL_HAPPENING {
  int32_t kind;
  uint32_t subject;
  int32_t flag;
  float time;
  uint32_t other;
  int32_t value;
  float position[4];
  float pass_vector[4];
  float pass_start[4];
  float pass_speed;
  int32_t pass_kind;
};
BALL_HAPPENING* Ball_GetHappening(HAPPENING_RECORD* record);
int32_t Ball_ActorRef(const GAME_ACTOR* actor);  // its id, -1 none

void Ball_PostToSlot10(GAME_ACTOR* subject);
void Ball_PostToSlot3(GAME_ACTOR* other, GAME_ACTOR* subject, const float position[4]);
void Ball_PostToSlot2ForDefence(GAME_ACTOR* other, GAME_ACTOR* subject, const float position[4], int32_t value);
void Ball_PostToSlot2(GAME_ACTOR* player, GAME_ACTOR* other, GAME_ACTOR* subject, const float position[4]);
// The defender's intercept of a pass: a slot-2 happening as Ball_PostToSlot2
// (other the passer, subject the receiver, position the target) with the
// pass vector, start, speed and kind, in place of what his slot 2 held. 1
// when posted.
int32_t Ball_QueueInterceptReaction(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                    const float vector[4], const float start[4], const float target[4], float speed,
                                    int32_t pass_kind);
// 1 for a defender's intercept happening (its flag 1 and a pass speed).
int32_t Ball_IsInterceptHappening(HAPPENING_RECORD* record);
// The interception step's read of the intercept happenings: once the pass
// flies to the receiver a defender's happening names, he is asked whether
// he goes for it (CourtEval_ReactToPass; a user's player is not) and the
// happening is spent. Who went chases the ball while that pass flies or
// lies loose; once it is held (by him too) or another pass flies, his
// collect row and what it pushed are popped. Returns how many went for it
// this frame.
int32_t Ball_UpdateInterceptReactions();
// Game start: nobody is going for a pass.
void Ball_ResetInterceptChases();
void Ball_PostToSlot12(GAME_ACTOR* player, int32_t a, int32_t b);
void Ball_PostToSlot11(GAME_ACTOR* player, int32_t a);
void Ball_PostToSlot20(GAME_ACTOR* player);
// The last subject a defender took from his slot 2 when the defence was
// posted to; -1 none. The table is the module's until cleared.
int32_t Ball_GetLastSlot2Subject(const GAME_ACTOR* defender);
void Ball_ClearLastSlot2Subjects();
