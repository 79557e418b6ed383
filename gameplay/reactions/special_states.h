// The special animation states that contests, celebrations, the intro
// poses and the ball rack switch actors into, and the pose behaviour that
// holds a posing actor in place: its start, its per-frame height and its
// exit, and the walk that brings a poser to his spot (greeting a team-mate
// on the way when one is at hand).
//
// States whose table leaves a step to the court evaluation take the common
// one here (the state exit), as no court-evaluation state code exists.
// The celebration list ships three rows over the default clip set (the
// line course's touch moves 0-2); an entry that does not resolve starts
// nothing. The pose behaviour's game-state
// mode word is kept per actor here. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;
struct INTRO_POSE_ROW;

// Category 0x40: the held scripted move (its exit stops the move), the
// celebration wait, the timed hold, the celebration move and the state
// whose exit is the actor's plain exit.
extern const ANIM_STATE_DESC GAMETYPE_SCRIPTED_HOLD_STATE;     // 0x40000000
extern const ANIM_STATE_DESC GAMETYPE_CELEBRATION_WAIT_STATE;  // 0x40000000
extern const ANIM_STATE_DESC GAMETYPE_TIMED_HOLD_STATE;        // 0x40000000
extern const ANIM_STATE_DESC GAMETYPE_CELEBRATION_MOVE_STATE;  // 0x40000000
extern const ANIM_STATE_DESC GAMETYPE_PLAIN_EXIT_STATE;        // 0x40000000
// The player AI table's row state: plays the row's animation.
extern const ANIM_STATE_DESC GAMETYPE_ROW_ANIMATION_STATE;  // 0x01000000
extern const ANIM_STATE_DESC GAMETYPE_MOVE_TO_SPOT_STATE;   // 0x43000000
extern const ANIM_STATE_DESC GAMETYPE_LIST_ANIMATION_STATE;  // 0x4a000000
// The ball rack's turn in place toward a point.
extern const ANIM_STATE_DESC GAMETYPE_RACK_TURN_STATE;  // 0x3b000000

// The row the player AI table gives the row state: {count, reach, margin,
// two angles, a last word}.
struct GAMETYPE_ROW_STATE_PARAMS {
  int32_t count;
  float reach;
  float margin;
  int32_t angle_a;
  int32_t angle_b;
  int32_t last;
};
extern const GAMETYPE_ROW_STATE_PARAMS GAMETYPE_ROW_STATE_ROW;

// The states' views of the parameter block.
struct GAMETYPE_ROW_ANIMATION_WORDS {
  const ANIM_CLIP* animation;
};
struct GAMETYPE_MOVE_TO_SPOT_WORDS {
  float point[4];
  float speed;
  float tolerance;
};
struct GAMETYPE_LIST_ANIMATION_WORDS {
  int32_t index;
  const ANIM_CLIP* follow_up;
};
struct GAMETYPE_TIMED_HOLD_WORDS {
  float until;  // animation time
};
struct GAMETYPE_CELEBRATION_MOVE_WORDS {
  const ANIM_CLIP* animation;
  float speed;
  float blend;
  float target[4];
  int32_t turn;
  int32_t flag;
  int32_t ball_taken;
  GAME_BALL* ball;  // the current ball at the start, taken at the animation's event 21
};
struct GAMETYPE_RACK_TURN_WORDS {
  float point[4];
};

// The celebration list: {animation, follow-up}; the shipped rows unless
// replaced (restore puts them back).
struct GAMETYPE_LIST_ENTRY {
  ANIM_REF animation;
  ANIM_REF follow_up;
};
struct GAMETYPE_LIST_TABLE {
  GAMETYPE_LIST_ENTRY* entries;
  int32_t count;
};
GAMETYPE_LIST_TABLE* GameType_GetCelebrationList();
void GameType_RestoreCelebrationList();

// What these states and the pose behaviour ask outside the built code.
// Null entries: no turned side, the rules never let a holder break off a
// celebration, no user button, no pose code. By default (and after a null
// set) the pose code is the court evaluation's (CourtEval_StartPoses,
// courteval/presentation/intro_pose_start.h); the others are null.
struct SPECIAL_STATE_SERVICES {
  // 0 no side is turned; 1 the facing becomes minus itself, 2 0x8000 minus it.
  int32_t (*GameMode_GetTurnedFacing)(const GAME_ACTOR* actor);
  int32_t (*Rules_MayBreakOffCelebration)(GAME_ACTOR* holder);
  int32_t (*Input_IsButtonPressed)(const GAME_ACTOR* actor);
  // The court evaluation's pose code: the side's actors and the row.
  void (*CourtEval_StartPoses)(GAME_ACTOR* const* actors, int32_t count, const INTRO_POSE_ROW* row, int32_t argument);
};
void GameType_SetSpecialStateServices(const SPECIAL_STATE_SERVICES* services);
const SPECIAL_STATE_SERVICES& GameType_GetSpecialStateServices();

// 1 when the state was entered.
int32_t GameType_StartListAnimation(GAME_ACTOR* actor, int32_t index);
// A negative blend is 0.33333334.
int32_t GameType_StartCelebrationMove(GAME_ACTOR* actor, const ANIM_CLIP* animation, float speed, float blend);
int32_t GameType_StartDunkPartnerMove(GAME_ACTOR* actor, const ANIM_CLIP* animation, float speed,
                                      const float target[4], int32_t turn, int32_t flag);
// The dunk partner's made or missed clip (the default set's fist pump or
// shrug; null when not loaded): the animation code plays it as the
// dunk-partner move. The reaction toward the dunker then points that move
// at him: its target is his position and the partner faces him (nothing
// when the partner is not in the move).
const ANIM_CLIP* GameType_GetDunkPartnerClip(int32_t made);
void GameType_StartDunkPartnerReaction(GAME_ACTOR* partner, GAME_ACTOR* actor);
int32_t GameType_IsInCelebrationWait(const GAME_ACTOR* actor);
int32_t GameType_IsInCelebrationMove(const GAME_ACTOR* actor);
// The turn animations of the rack turn (the default clip set's quarter
// turns): left for a positive angle to the point.
constexpr uint32_t GAMETYPE_RACK_TURN_LEFT = 676400484u;
constexpr uint32_t GAMETYPE_RACK_TURN_RIGHT = 1237235751u;
constexpr uint32_t GAMETYPE_RACK_TURN_KIND = 0xD78FAEF8u;

// ------------------------------------------------------------ pose behaviour

extern const BEHAVIOR_DESC GAMETYPE_POSE_BEHAVIOUR;
constexpr uint32_t GAMETYPE_POSE_HOLD_BIT = 1u << 26;  // in the controller's assist flags
constexpr uint32_t GAMETYPE_POSE_PLAYBACK_BITS = (1u << 0) | (1u << 2) | (1u << 7);
struct GAMETYPE_POSE_BEHAVIOUR_WORDS {
  float height;
};
void GameType_StartPoseBehaviour(GAME_ACTOR* actor, const ANIM_CLIP* animation, int32_t facing, float argument,
                                 const float position[4]);
void GameType_UpdatePoseBehaviour(GAME_ACTOR* actor, float height);
void GameType_ExitPoseBehaviour(GAME_ACTOR* actor);
// The game-state mode word and its companion (3 and 0 while posing).
int32_t GameType_GetPoseModeWord(const GAME_ACTOR* actor, int32_t* companion = nullptr);
// Game start (with the reaction flags): every mode word 0.
void GameType_ResetPoseModes();

// The walk of a poser to his spot.
struct GAMETYPE_POSE_WALK {
  float target[4];
  int32_t facing;
  int32_t move_started;
  int32_t greeting_started;
  float band_min;
  float band_max;
  int32_t move_kind;
  float tolerance;
};
// 0 the walk goes on, 1 it is done.
int32_t GameType_DecidePoseWalk(GAME_ACTOR* actor, GAMETYPE_POSE_WALK* pose);
// The pose behaviour's decision as a behaviour of its own: the poser walks
// to his spot (GameType_DecidePoseWalk, greeting a team-mate on the way),
// then takes the pose behaviour there with his clip, facing the walk's
// facing. The start clears his stack; the walk's band is 0..91.44 cm
// (within it the approach move takes him onto the spot), its tolerance
// 30.48 cm, move kind 0.
extern const BEHAVIOR_DESC GAMETYPE_POSE_WALK_BEHAVIOUR;
struct GAMETYPE_POSE_WALK_WORDS {
  GAMETYPE_POSE_WALK walk;
  const ANIM_CLIP* animation;
  float height;
};
void GameType_StartPoseWalk(GAME_ACTOR* actor, const ANIM_CLIP* animation, const float target[4], int32_t facing,
                            float height);
// The side's on-court actors (up to ten) to the pose code.
void GameType_StartSidePose(const TEAM_GAME_RECORD* side, const INTRO_POSE_ROW* row, int32_t argument);
