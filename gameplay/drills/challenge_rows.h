// The behaviour rows the challenge kinds give their computer players, made
// of the player AI's built steps (the drill walk, the shot attempt, the
// handler's action, the pass request, the loose-ball chase, the drill
// guards and rebound): the pass that is thrown once the passer holds the
// ball, the timed waits and holds, the delayed pass and attack, the
// waiting shooter, the play-ball and get-open rows, the walk that stays at
// its point, the long shooter of KNOCKOUT and SHOOTING, the
// TWO_MAN_REBOUND_POST post player, the screen and roll, and each code's
// own behaviour of a computer-driven trainee. The AI-active bit is the
// behaviour stack's AI mark; a ball mask is the player's contact record's.
// Draws come from the game generator. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;
struct GAME_BALL;

extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_PASS;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_WAIT;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_DELAYED_PASS;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_WAITING_SHOOTER;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_PLAY_BALL;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_GET_OPEN;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_WALK;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_LONG_SHOOTER;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_POST_DRILL;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_SCREEN_AND_ROLL;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_LINE_RUN;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_COURSE_RUN;
extern const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_PASS_OUT;

// SCREEN_AND_ROLL's row (other kinds: the player stands): the handler
// plays the ball once the screen is set or after the wait; the screener
// sets the screen beside the handler's defender, holds it, then rolls; the
// defender goes back to his start; anyone else stands.
int32_t Rules_UpdateScreenAndRoll(GAME_ACTOR* actor, void* params);

// A pass that no passer holds the ball for within this time is dropped;
// a delayed pass waits 1 to 2.5 s and gives up after 10 s.
constexpr float CHALLENGE_PASS_GIVE_UP = 3.0f;
constexpr float CHALLENGE_DELAY_MIN = 1.0f;
constexpr float CHALLENGE_DELAY_SPAN = 1.5f;
constexpr float CHALLENGE_DELAY_GIVE_UP = 10.0f;
// A ball-holding move lasts at most 1.5 s: variant v holds 0.75 v s.
constexpr float CHALLENGE_HOLD_MOVE_SECONDS = 0.75f;
// The court-position behaviour keeps x within this.
constexpr float CHALLENGE_COURT_X_LIMIT = 716.28f;
// How far the get-open row steps off its spot away from the nearest
// opponent within the near distance.
constexpr float CHALLENGE_GET_OPEN_STEP = 121.92f;
constexpr float CHALLENGE_GET_OPEN_NEAR = 182.88f;
// The long shooter's least distance (the knockout long shot), and the
// margin past it he walks out to.
constexpr float CHALLENGE_LONG_SHOT = 457.2f;
constexpr float CHALLENGE_LONG_SHOT_MARGIN = 60.96f;
// The SHOOTING shooter shoots from within this distance of the basket.
constexpr float CHALLENGE_SPOT_SHOT_RANGE = 701.04f;

// Pushes, unless it is on top, the pass of the held ball to the receiver:
// the pass request is written each frame while the passer holds a ball;
// the row pops once the ball has left him (or after the give-up time
// without a ball).
BEHAVIOR_ENTRY* GameType_PushChallengePass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
// 1 while the challenge pass (or the player AI's pass row) is on the stack.
int32_t GameType_HasChallengePassPending(const GAME_ACTOR* actor);
// A stand of the seconds; with end_on_ball it also ends once he holds a ball.
BEHAVIOR_ENTRY* GameType_PushChallengeWait(GAME_ACTOR* actor, float seconds, int32_t end_on_ball);
// A ball-holding move: variant 0 draws 1 or 2.
BEHAVIOR_ENTRY* Behavior_PushHoldMove(GAME_ACTOR* actor, int32_t variant);
// The pass to the target once he has held the ball for a random 1 to 2.5 s.
BEHAVIOR_ENTRY* GameType_PushChallengeDelayedPass(GAME_ACTOR* actor, GAME_ACTOR* target);
// Stands the seconds with the ball, then plays it (the handler's action).
void Behavior_PushDelayedAttack(GAME_ACTOR* actor, float seconds);
BEHAVIOR_ENTRY* Behavior_PushWaitingShooter(GAME_ACTOR* actor);
// Goes for a free ball and plays a held one (the handler's action).
BEHAVIOR_ENTRY* Behavior_PushPlayBall(GAME_ACTOR* actor);
// Keeps his spot, stepping away from a near opponent, within the distance
// of the ball's holder (0: any distance).
BEHAVIOR_ENTRY* GameType_PushChallengeGetOpen(GAME_ACTOR* actor, float distance);
// Walks to the point and stays there; x held within the court limit when
// asked.
BEHAVIOR_ENTRY* GameType_PushChallengeWalk(GAME_ACTOR* actor, const float point[4], int32_t hold_x);
// The court-position behaviour: unless the top entry pins it, the stack is
// cleared and the walk to the point (his own place without one) pushed.
void GameType_PushChallengeCourtPosition(GAME_ACTOR* actor, const float point[4]);
// Gets the ball (the given one, else the nearest free one), walks out past
// the long-shot distance when within it and shoots; the ball's mask bit
// goes into his ball mask.
BEHAVIOR_ENTRY* GameType_PushChallengeLongShooter(GAME_ACTOR* actor, GAME_BALL* ball, float distance);
BEHAVIOR_ENTRY* Behavior_PushPostDrill(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushScreenAndRoll(GAME_ACTOR* actor);

// KNOCKOUT's rows: the walk to his line place (user control locked), the
// walk off to the point (stack cleared, locked), the hand-over of his ball.
void Behavior_PushJoinLine(GAME_ACTOR* actor);
void Behavior_PushKnockoutShooter(GAME_ACTOR* actor, GAME_BALL* ball, int32_t first, int32_t second);
void Behavior_PushWalkOff(GAME_ACTOR* actor, const float point[4]);
void GameType_PushKnockoutHandBall(GAME_ACTOR* actor, GAME_ACTOR* receiver, int32_t flag);
// The point of a KNOCKOUT line place (0 the front).
void GameType_GetKnockoutLinePoint(int32_t place, float out[4]);

// Each code's own behaviour of a computer-driven trainee (the argument
// kept by code 3's).
void GameType_PushChallengeCodeBehavior(GAME_ACTOR* actor, int32_t code, GAME_ACTOR* argument);

// The AI-active bit (the stack's AI mark) and the ball mask of the
// player's contact record.
void GameType_SetChallengeAiActive(GAME_ACTOR* actor, int32_t active);
int32_t GameType_IsChallengeAiActive(const GAME_ACTOR* actor);
void GameType_SetChallengeBallMask(GAME_ACTOR* actor, uint32_t mask);
uint32_t GameType_GetChallengeBallMask(const GAME_ACTOR* actor);
uint32_t GameType_GetChallengeBallBit(const GAME_BALL* ball);
constexpr uint32_t CHALLENGE_BALL_MASK_TOP = 0x80000000u;
