// Handlers the ball actions give their animation states: exits that undo
// what the action set up before the common exit, and the pending contact
// timer of the action words that several states and actions test (a timer
// started more than 10 s ago counts as not pending and is reset). The
// states themselves are the animation code's. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

// Services of the action states that are not in the program (null:
// nothing, a null query 0): the arena's toss target let go by a standing
// scene participant, the animated participant's clean-up, the turn
// state's behaviour, online and statistics notices, the back-down's
// end hook and script event, and the standing state's playback hook.
struct BALL_ACTION_STATE_SEAMS {
  void (*Arena_ReleaseTossTarget)(GAME_ACTOR* actor);
  void (*MultiAnim_CleanUpSceneParticipant)(GAME_ACTOR* actor);
  void (*Behavior_OnTurnStateEntered)(GAME_ACTOR* actor);
  void (*Online_OnTurnStateEntered)(GAME_ACTOR* actor);
  void (*Stats_OnTurnStateEntered)(GAME_ACTOR* actor);
  void (*GameType_OnBackDownEnd)(GAME_ACTOR* actor);
  void (*ScriptBind_RaiseBackDownEvent)(GAME_ACTOR* actor, int32_t value);
  void (*Anim_OnStandingPlaybackEnd)(GAME_ACTOR* actor);
  // Nonzero when the game type takes the bump's follow-up move over.
  int32_t (*GameType_TakeBumpFollowUp)(GAME_ACTOR* actor, int32_t move, int32_t argument);
};
void Ball_SetActionStateSeams(const BALL_ACTION_STATE_SEAMS* seams);  // copied; null: all empty
const BALL_ACTION_STATE_SEAMS& Ball_GetActionStateSeams();

// The introduction's hand contact: a row names a bone of another
// participant; the weight runs linearly from weight_near at near (cm) to
// weight_far at far.
struct BALL_INTRO_HAND_ROW {
  int32_t bone;
  float near_distance, weight_near, far_distance, weight_far;
};
constexpr int32_t BALL_INTRO_HAND_ROWS = 5;
extern const BALL_INTRO_HAND_ROW BALL_INTRO_HAND_TABLE[BALL_INTRO_HAND_ROWS];
// The reaching hands: {hand channel, bone}.
constexpr int32_t BALL_INTRO_HANDS[2][2] = {{0, 14}, {1, 20}};

constexpr float BALL_CONTACT_TIMER_LIFE = 10.0f;  // s

// 1 while the actor's contact timer is pending; an older one is reset.
int32_t Ball_IsContactTimerPending(GAME_ACTOR* actor);
void Ball_StartContactTimer(GAME_ACTOR* actor);
void Ball_ClearContactTimer(GAME_ACTOR* actor);

// Category 0x27 (the shot state), exit: the shot's release window in the
// named-script record and the two routine words cleared, the partner chain
// unlinked, the AI record let go (bit 3 set, the action bit 0x20, its timer
// and its contact partner cleared), the contact radius refreshed, the
// common exit, the model scale restored and the radius refreshed again,
// and the behaviour stack's bit 0 set (a free-throw set-up clears it).
void Ball_ExitShotState(GAME_ACTOR* actor);
// Category 0x28: the replay capture record of channel 11 closed, then the
// common exit (an actor kind without a capture kind closes nothing).
void Ball_ExitCaptureState(GAME_ACTOR* actor);
// Category 0x0d and the others of that row: the contact state restored
// (Anim_RestoreContactState), then the common exit.
void Ball_ExitContactState(GAME_ACTOR* actor);
// Category 0x4f, the two scene participant states: the standing one lets
// the arena's toss target go when it fed it (role bit 2) and closes its
// replay capture record of channel 1 when its fill marked it; the animated
// one runs its clean-up instead; both then leave through the scene's
// common exit (MultiAnim_LeaveSceneState).
void Ball_ExitSceneStandingState(GAME_ACTOR* actor);
void Ball_ExitSceneAnimatedState(GAME_ACTOR* actor);
// Category 0x4c (turn to the basket), enter: bit 1 of the second flag
// word set, then the behaviour notice, the network game's notice (only in
// a network game) and the statistics notice.
void Ball_EnterCategory4C(GAME_ACTOR* actor);
// Category 0x09: the pending timer cleared, then the common exit.
void Ball_ExitCategory09(GAME_ACTOR* actor);
// Category 0x29 (slap): the body's hold marked released (bit 3), the
// contact record's two callbacks the enter armed cleared, the pending timer
// cleared, then the common exit (which finishes the root correction).
void Ball_ExitSlapState(GAME_ACTOR* actor);
// Category 0x2a (steal reach): the AI record back on its idle routine,
// the body's hold marked released, the steal disarmed and the contact
// record's mask and two callbacks cleared, then the common exit: a player
// who no longer reaches takes the ball with no touch and knocks it from
// nobody's hands by a body contact.
void Ball_ExitStealState(GAME_ACTOR* actor);
// Category 0x2c (stumble and bump): the contact radius the bump doubled
// restored, the AI record marked let go (bit 3) and its action bit (0x20)
// and timer cleared, the contact record's two callbacks cleared, the named
// script stopped, the common exit, then the replay capture record of
// channel 12 (the bump's cue) closed.
void Ball_ExitBumpState(GAME_ACTOR* actor);
// Category 0x2c, finish: a pending follow-up move (taken off the state)
// clears the lock and is the game type's when it takes it over, else it
// starts through the multi-actor switch with the block filled with 0x4e
// and the move in its second word; without one the requested move's state.
void Ball_FinishBumpState(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// Category 0x34 (rebound tip): bit 25 of every ball the actor holds
// cleared, the body's hold and the AI record marked let go (bit 3) and
// unlinked from its partners, the contact state restored, then the common
// exit. The jumper's state (jumper set), whose enter armed the contact
// record and the AI action, also clears the two callbacks and the action
// timer, the pending timer and the blend channel.
void Ball_ExitTipState(GAME_ACTOR* actor, int32_t jumper);
// Category 0x3e (move to a point, and the after-box-out hold): the AI
// record's action bit (0x20) and action timer cleared, the physics
// record's blend weighting restarted (both weights and the mode word 1,
// the word after it 0, started now), then the common exit.
void Ball_ExitMoveToPoint(GAME_ACTOR* actor);
// Category 0x30 (standing with the ball), enter: the hold flags cleared
// (Anim_ClearHoldFlags); with neither step-hand bit (22, 23) of the first
// flag word set, the hand preference's bit 2 or 3 picks one (both: the
// toggle alternates, 22 first); the controller's requested move and
// argument cleared and its move-changed hook told 0.
extern uint32_t g_ball_hand_preference;  // writable; bits 2 and 3
void Ball_EnterCategory30(GAME_ACTOR* actor);
// The game start puts the toggle back on its first hand.
void Ball_ResetHandToggle();
// Category 0x30, exit: the playback hook, the AI record's action bit and
// timer cleared, the contact state restored while the state's anchor is
// set, then the common exit.
void Ball_ExitCategory30(GAME_ACTOR* actor);
// Category 0x52 (reach): the AI record's action timer cleared, the contact
// state restored, then the common exit.
void Ball_ExitReachState(GAME_ACTOR* actor);
// Category 0x23 (move to spot): the AI record's action timer and the
// state's active word cleared, then the common exit.
void Ball_ExitMoveToSpot(GAME_ACTOR* actor);

// Category 0x51 (arena introduction), update: the group's leader
// (participant slot 0) reaches for the others' hands; the others return at
// once. Nothing without the introduction's participant record.
void Ball_UpdateIntroState(GAME_ACTOR* actor);
// Category 0x51, finish: the introduction's strategy object made sure of,
// an on-court player's two routine words cleared, then the switch to the
// requested move.
void Ball_FinishIntroState(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// The leader's two hands: for each the best-weighted bone of the others
// (the first of equal weights stays), its height raised by the mean of the
// two actors' height offsets; a hand whose best weight is above 0 gets it
// times the leader's blend factor through the hand solver (unless the
// leader is the rim-hang player). Returns the mask of the hands set.
uint32_t Ball_ReachIntroHands(GAME_ACTOR* leader, GAME_ACTOR* const* others, int32_t count);

// The default state's enter (descriptor id 0, move 95's): the facing it
// picks is the stick's above magnitude 0.75, else the current one; the
// nearest opponent within 45 degrees of it is faced instead, aimed at the
// point 100.584 cm from him toward the actor. The pick becomes the facing
// target and the lock bit is cleared.
constexpr float BALL_DEFAULT_FACE_STICK = 0.75f;
constexpr int32_t BALL_DEFAULT_FACE_CONE = 0x2000;
constexpr float BALL_DEFAULT_FACE_OFFSET = 100.584f;
void Ball_EnterDefaultState(GAME_ACTOR* actor);
