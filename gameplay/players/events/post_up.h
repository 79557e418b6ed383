// The post-up start and the routines of the ball-handling states. Move 53
// is the post-up request: pressed in a ball-handling state it links the
// ball handler with the nearest suitable defender and switches both into
// the post states (the handler 0x24000000, the defender 0x25000000). A
// post never starts within 152.4 of the basket the handler attacks; beyond
// 762 it starts without a defender unless it came from a drive (move kind
// 25) outside 914.4. A request the state cannot take is kept in
// pendingPostUp and asked again when it can. Only one post runs at a time.
// The post state's descriptor runs Player_UpdatePostState and
// Player_FinishPostState; the defence state's runs the back-down
// defender's update (MultiAnim_UpdateBackDownDefence) and
// Player_FinishPostDefenceState. Both leave through the back-down exit
// (Ball_ExitBackDownState). The multi-actor, team-AI, rules and
// animation-choice routines these states hand over to are named entries
// of a services table (null entries do nothing, null tests answer 0 or
// none). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

constexpr int32_t PLAYER_POST_UP_MOVE = 53;
constexpr int32_t PLAYER_DRIVE_MOVE_KIND = 25;
constexpr float PLAYER_POST_MIN_DISTANCE = 152.4f;
constexpr float PLAYER_POST_DEFENDER_RANGE = 762.0f;
constexpr float PLAYER_POST_DRIVE_RANGE = 914.4f;
constexpr int32_t PLAYER_POST_STICK_LIMIT = 12743;  // about 70 degrees
constexpr float PLAYER_POST_STICK_MIN = 0.3f;
constexpr int32_t PLAYER_POST_TURN_WIDE = 10923;
constexpr int32_t PLAYER_POST_TURN_NARROW = 6190;
constexpr int32_t PLAYER_POST_HANDLER_PUSH = 300;
constexpr int32_t PLAYER_POST_DEFENDER_PUSH = 2000;
constexpr int32_t PLAYER_POST_CHAIN_PHASE = 17;

extern const ANIM_STATE_DESC Player_PostState;         // 0x24000000
extern const ANIM_STATE_DESC Player_PostDefenceState;  // 0x25000000
// The move table's state of moves 17 and 19..41.
extern const ANIM_STATE_DESC Player_ChainedMoveState;  // 0x16000000

// The choice the post module picks; its flags' bits 1..3 are read here.
struct MULTIANIM_POST_CHOICE {
  uint32_t flags;
};

struct PLAYER_POST_SERVICES {
  // The kind (0..28) of the state's current move choice: the dribble
  // entry's in the dribble state; -1 for none. Null: word 3 of moveEntry.
  int32_t (*Anim_GetMoveEntryKind)(GAME_ACTOR* actor);
  GAME_ACTOR* (*MultiAnim_FindPostDefender)(GAME_ACTOR* actor);
  int32_t (*MultiAnim_CanEngage)(GAME_ACTOR* defender);
  int32_t (*MultiAnim_CanTurnToBasket)(GAME_ACTOR* actor);
  const MULTIANIM_POST_CHOICE* (*MultiAnim_PickPostChoice)(GAME_ACTOR* actor, GAME_ACTOR* defender, int32_t side,
                                                           int32_t a, int32_t drive, int32_t b, int32_t turn);
  void (*MultiAnim_PlayPostChoice)(GAME_ACTOR* actor, GAME_ACTOR* defender, const MULTIANIM_POST_CHOICE* choice,
                                   int32_t side, int32_t turn, float time);
  void (*MultiAnim_AnnouncePost)(GAME_ACTOR* actor, GAME_ACTOR* defender, int32_t kind, int32_t flag);
  void (*MultiAnim_SetHandFootLock)(GAME_ACTOR* actor);
  void (*TeamAI_OnPostUp)(GAME_ACTOR* actor, GAME_ACTOR* defender);
  // The checks and steps of the ball-handling state; a check answers 1
  // when it started something.
  int32_t (*TeamAI_TryStartShotMove)(GAME_ACTOR* actor);
  int32_t (*Anim_TryStartPassMove)(GAME_ACTOR* actor);
  void (*Anim_StepLinkedMove)(GAME_ACTOR* actor, float limit);
  void (*Anim_ReleaseFromCategory247)(GAME_ACTOR* actor);
  // The post module's rule for the phase: 1 when it chose the next move.
  int32_t (*Post_RunPhaseRule)(GAME_ACTOR* actor, GAME_ACTOR* opponent, int32_t phase);
  int32_t (*MultiAnim_CanLeavePost)(GAME_ACTOR* actor);
  void (*MultiAnim_EndPost)(GAME_ACTOR* actor);
  void (*MultiAnim_ReleasePostActor)(GAME_ACTOR* actor);
  void (*MultiAnim_ChoosePostMove)(GAME_ACTOR* actor, GAME_ACTOR* opponent);
  // Contact, drive, linked and chained states.
  int32_t (*MultiAnim_ContactEnded)(GAME_ACTOR* actor);
  int32_t (*Anim_CanPostFromContact)(GAME_ACTOR* actor);
  void (*Rules_OnPostFromContact)(GAME_ACTOR* actor, int32_t a, int32_t b);
  void (*Ball_SteerActorHeading)(GAME_ACTOR* actor, int32_t angle, float rate);
  // A pending choice of the state: 1 when it reports completion.
  int32_t (*Anim_FinishPendingChoice)(GAME_ACTOR* actor, const int32_t* entry, int32_t argument);
  void (*Anim_ReturnToMove0IfCategory5)(GAME_ACTOR* actor);
  int32_t (*Anim_LinkedMoveEnded)(GAME_ACTOR* actor);
  int32_t (*MultiAnim_TryChainMove)(GAME_ACTOR* actor, int32_t flag);
  int32_t (*Rules_TryPostFromState)(GAME_ACTOR* actor, int32_t a, int32_t b);
  // The finished post step's flags and the step player.
  uint32_t (*Post_GetStepFlags)(int32_t step);
  void (*MultiAnim_PlayPostStep)(GAME_ACTOR* actor, GAME_ACTOR* opponent, int32_t step, int32_t a, int32_t b);
  void (*Presentation_PostPumpFakeEndEvent)(GAME_ACTOR* actor);
  // The post state's turn tests and the engagement of a defender.
  int32_t (*MultiAnim_CanTurnInPost)(GAME_ACTOR* actor);
  int32_t (*Rules_EngagePostDefender)(GAME_ACTOR* actor, GAME_ACTOR* defender, int32_t flag);
  // The post module's phase rules deciding the next move of the update.
  void (*Post_UpdatePhase)(GAME_ACTOR* actor, GAME_ACTOR* opponent, int32_t phase);
};
void Player_SetPostServices(const PLAYER_POST_SERVICES* services);
const PLAYER_POST_SERVICES& Player_GetPostServices();

// Cleared by the exit of the post player's state: a new post may start.
void Player_ClearPostStartedThisFrame();
int32_t Player_GetPostStartedThisFrame();
// Raised by any start of a post pair (the dribble's back-down as well).
void Player_MarkPostStarted();

// The start of a post once its choice is made (the post-up start's and
// the rules' own): both players into the post states with cleared words
// (the side, the turn flag, the start time and the drive flag stored; the
// defender's clock 10 s back), the choice's hand, the pair played and
// announced. Null choice or actor: 0; else 1.
int32_t Player_BeginPostUp(GAME_ACTOR* actor, GAME_ACTOR* defender, const MULTIANIM_POST_CHOICE* choice, int32_t side,
                           int32_t turn, int32_t turned, int32_t drive);
// mode 0 or 1 -> 1 when the post started.
int32_t Player_TryStartPostUp(int32_t mode, GAME_ACTOR* actor);
// The ball-handling checks of the dribble state's update, before its own
// per-frame dribble step: the post-up start (mode by the kind of the
// dribble entry), then the shot or the pass check. 1 when a check started
// something (the dribble step is then skipped this frame).
int32_t Player_UpdateHandlingState(GAME_ACTOR* actor);
int32_t Player_HandleLinkedMoveRequest(GAME_ACTOR* actor);
void Player_UpdateLinkedState02(GAME_ACTOR* actor);
void Player_UpdateLinkedState07(GAME_ACTOR* actor);
void Player_FinishContactState(GAME_ACTOR* actor, const ANIM_CLIP* clip);
void Player_UpdateDriveState(GAME_ACTOR* actor);
void Player_UpdateState06(GAME_ACTOR* actor);
void Player_UpdateLinkedState05(GAME_ACTOR* actor);
void Player_UpdatePostState(GAME_ACTOR* actor);
void Player_FinishPostState(GAME_ACTOR* actor, const ANIM_CLIP* clip);
void Player_FinishState30(GAME_ACTOR* actor, const ANIM_CLIP* clip);
// The number of queued post steps (0 at a start) and its setter, for the
// post module that queues them.
int32_t Player_GetPostStepCount();
void Player_SetPostStepCount(int32_t count);
int32_t Player_FinishPostPhase(GAME_ACTOR* actor, GAME_ACTOR* opponent);
void Player_FinishPostDefenceState(GAME_ACTOR* actor, const ANIM_CLIP* clip);
