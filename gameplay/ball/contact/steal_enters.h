// The enters of the defensive and loose-ball action states that arm a
// ball-contact callback in the actor's contact record: the slap reach
// (category 0x29), the steal reach (0x2a, counting the actor's attempts in
// his animation state), the stumble and the bump (0x2c) and the rebound
// jump (0x34, the tip state); the rebound's contact callback with its
// tie-up; the hit reactions (0x3c, 0x3d) and the contest reactions of the
// defence's user-controlled players. What other code answers comes
// through BALL_STEAL_ENTER_SEAMS; null entries do nothing, null tests
// answer 0, a null choice finds nothing. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/ball/contact/steal_chance.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct GAME_BALL;
struct TEAMAI_TOUCH_RECORD;

constexpr float BALL_STEAL_REACH_RANGE = 91.44f;  // cm: a reach started farther restarts in place
constexpr float BALL_STEAL_RETRY_DELAY = 3.0f;    // s after the second attempt on
constexpr float BALL_REACH_ENERGY_COST = -0.0045f;
constexpr float BALL_REBOUND_ENERGY_COST = -0.001f;
constexpr float BALL_REBOUND_CONTEST_WINDOW = 0.6f;
constexpr float BALL_REBOUND_EARLY_LIMIT = 0.5f;
// The found tip blends in quickly: its hand must be where the search put it.
constexpr float BALL_REBOUND_BLEND = 1.0f / 30.0f;
constexpr float BALL_TIE_UP_PICKUP_WINDOW = 0.125f;
constexpr float BALL_TIE_UP_TIME_GAP = 0.4f;
constexpr int32_t BALL_TIE_UP_MARGIN_STRONG = 20;  // the holder's hold strong
constexpr int32_t BALL_TIE_UP_MARGIN = 10;
constexpr uint32_t BALL_CONTACT_EVERY_JOINT = 0x7fffffffu;
constexpr uint32_t BALL_AI_ACTION_RUNNING = 0x20u;

// The steal reach's choice: the reach (animation pair, mirror flag, move
// flags, heading, least rate) and the distance to the holder.
struct BALL_STEAL_REACH_CHOICE {
  BALL_REACH_CHOICE reach;
  float distance;
};
// A hit reaction's choice: its two animations, the heading and the action
// words it leaves.
struct BALL_HIT_CHOICE {
  const ANIM_CLIP* animations[2];
  int32_t alternative;  // 1 plays animations[1]
  int32_t heading;
  int32_t words[4];
};
// The hit record {kind, alternate kind, recent flag, hit time}.
struct BALL_HIT_RECORD {
  int32_t kind;
  int32_t alternate_kind;
  int32_t recent;
  float time;
};

struct BALL_STEAL_ENTER_SEAMS {
  // The slap's play: the choice's play on the state's action block with
  // the actor's reach tuning (action_tuning.h), and the court evaluation's
  // notice of a defensive action.
  void (*Anim_PlayChoiceAction)(GAME_ACTOR* actor, const BALL_REACH_CHOICE* choice, const BALL_ACTION_TUNING* tuning);
  void (*CourtEval_OnDefensiveAction)(GAME_ACTOR* actor);
  // The steal reach: its choice (1 with out filled), the pending multi-
  // actor action and recovery tests, the team AI's notice.
  int32_t (*Ball_ChooseStealReach)(GAME_ACTOR* actor, BALL_STEAL_REACH_CHOICE* out);
  int32_t (*MultiAnim_IsActionPending)(const GAME_ACTOR* actor);
  int32_t (*Anim_IsInRecovery)(const GAME_ACTOR* actor);
  void (*TeamAI_OnDefensiveAction)(GAME_ACTOR* actor);
  // The bump: the behaviour timer's recovery (its end not after now: exit,
  // the bump-recovery row, enter), the game type's deflect notice, the
  // appearance cue (code by the actor's role for the kind).
  void (*Behavior_StartBumpRecovery)(GAME_ACTOR* actor);
  void (*GameType_OnDeflect)(GAME_ACTOR* actor);
  int32_t (*Player_GetAppearanceCueCode)(const GAME_ACTOR* actor, int32_t kind);
  void (*CourtEval_PlayAppearanceCue)(int32_t code, GAME_ACTOR* actor, int32_t kind);
  // The rebound jump: the finishing-move search (1 when it started one;
  // null: the ball code's own, finishing_moves.h),
  // the loose-ball grab (1 when started), the contest state's descriptor,
  // the seconds since the slot's last jump and the team AI's notice (the
  // catch set-up is the tip seams').
  int32_t (*Ball_TryStartFinishingMove)(GAME_ACTOR* actor, int32_t flag);
  int32_t (*MultiAnim_TryLooseBallGrab)(GAME_ACTOR* actor, int32_t flag, float window);
  const ANIM_STATE_DESC* contest_state;
  float (*Anim_GetTimeSinceSlotJump)(const GAME_ACTOR* actor);
  void (*TeamAI_OnReboundJump)(GAME_ACTOR* actor);
  // The rebound contact: the jump ball's contest ball while on, the
  // court evaluation's drill option bit 0x1000000, the target record's
  // time, the two-player grab and the plain-catch test.
  const GAME_BALL* (*Ball_GetContestBall)();
  int32_t (*CourtEval_HasDrillOption)(uint32_t bit);
  float (*Anim_GetTargetTime)(const GAME_ACTOR* actor);
  void (*MultiAnim_StartBallGrab)(GAME_ACTOR* actor, GAME_BALL* ball, const TEAMAI_TOUCH_RECORD* touch);
  int32_t (*Player_AllowsDirectCatch)(const GAME_ACTOR* actor);
  // The hit reactions' choices (1 with out filled) and their state
  // descriptors (category 0x3c, 0x3d).
  int32_t (*Ball_ChooseHitReaction)(GAME_ACTOR* actor, const BALL_HIT_RECORD* hit, int32_t kind, BALL_HIT_CHOICE* out);
  int32_t (*Ball_ChooseFallbackReaction)(GAME_ACTOR* actor, int32_t kind, BALL_HIT_CHOICE* out);
  const ANIM_STATE_DESC* hit_state;       // 0x3c
  const ANIM_STATE_DESC* hit_state_kind24;  // 0x3d
  // The user defenders' contests: the guarded actor, the camera's busy
  // view, the contest spot (1 with spot and time), its kind, the two
  // presentation slot entries, the pass-after test, the block test and
  // the contest state (0x46).
  GAME_ACTOR* (*Behavior_GetGuardedActor)(const GAME_ACTOR* actor);
  int32_t (*Camera_IsUserViewBusy)(int32_t user_slot);
  int32_t (*MultiAnim_FindContestSpot)(GAME_ACTOR* target, GAME_ACTOR* player, float spot[4], float* time);
  int32_t (*MultiAnim_ContestKind)(float time, const float spot[4]);
  int32_t (*Presentation_IsUserSlotActive)(int32_t user_slot, int32_t entry);
  int32_t (*Anim_WantsPassAfterContest)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_IsContestBlocked)(GAME_ACTOR* actor, int32_t a, int32_t b);
  const ANIM_STATE_DESC* contest_reaction_state;  // 0x46
};
void Ball_SetStealEnterSeams(const BALL_STEAL_ENTER_SEAMS* seams);  // copied; null: all empty
const BALL_STEAL_ENTER_SEAMS* Ball_GetStealEnterSeams();

// The enters (the first category-0x2c state is the stumble, the second
// the bump Ball_StartBump enters).
void Ball_EnterSlapReach(GAME_ACTOR* actor);
void Ball_EnterStealReach(GAME_ACTOR* actor);
void Ball_EnterStumble(GAME_ACTOR* actor);
void Ball_EnterBump(GAME_ACTOR* actor);
void Ball_EnterReboundJump(GAME_ACTOR* actor);
extern const ANIM_STATE_DESC BALL_STUMBLE_STATE;
extern const ANIM_STATE_DESC BALL_BUMP_STATE;

// The stumble's and the bump's clips, one per direction entry: the default
// set's staggers (resolved on use; the two middle bump entries share the
// straight one, the two with-ball entries the with-ball one) unless clips
// are installed; installing none brings the defaults back. Counts checked:
// 1 when it fits (0 changes nothing).
int32_t Ball_InstallStumbleClips(const ANIM_CLIP* const* clips, int32_t count);  // 5
int32_t Ball_InstallBumpClips(const ANIM_CLIP* const* clips, int32_t count);     // 4 + the 2 with-ball entries

// The rebound jump's touch: 0 used, 1 ignored but allowed, 2 no touch.
int32_t Ball_OnReboundContact(GAME_ACTOR* actor, GAME_BALL* ball, float time, int32_t request,
                              const TEAMAI_TOUCH_RECORD* touch);

int32_t Ball_StartHitReaction(GAME_ACTOR* actor, const BALL_HIT_RECORD* hit, int32_t kind);
int32_t Ball_StartFallbackHitReaction(GAME_ACTOR* actor);
// The hit-reaction behaviour's update: 1 to pop.
int32_t Ball_UpdateHitReaction(GAME_ACTOR* actor, BALL_HIT_RECORD* hit);

void Ball_StartUserDefenderReactions();
