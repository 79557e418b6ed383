// The multi-actor side of the defence's reaction requests: starting a filed
// request as a multi-actor animation, cancelling an actor's pending one and
// the per-frame reset of the request pool's used count. A steal request is
// the stealer's reach-in at the holder, a save the saver's dive for the
// loose ball; a cancel has nothing to stop. The reach-ins the defence
// posted (request 12) are the defenders' reaches for the ball, the trap
// joins (request 15) their step-outs at the trapped holder, the rotations
// (request 22) their covers of the man a helper left and the shows on a
// ball screen (request 23) the screener's man's help behind it. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ACTOR_REACTION_REQUEST;

// kind 0 a steal (the reach-in, only in live play at the current ball's
// holder), 14 the ball save, 15 the contact reaction, 19 a defensive
// switch. 1 when started (the contact and switch are started by filing),
// 0 when the steal or save found nothing to play.
int32_t MultiAnim_StartReaction(GAME_ACTOR* actor, int32_t kind, ACTOR_REACTION_REQUEST* request);
void MultiAnim_CancelRequest(GAME_ACTOR* actor, int32_t reason);
// In live play each pending reach-in whose holder still holds the current
// ball is its defender's reach (Anim_TryReachForBall); the reaches started.
int32_t MultiAnim_TakeReachInRequests();
// In live play each pending join-the-trap request (15) whose trapped
// player still holds the current ball steps its defender out at him
// (Behavior_PushHelpNearBallHandler with the called flag as the mark); the
// requests taken.
int32_t MultiAnim_TakeTrapRequests();
// In live play each pending rotate request (22) that names a player of the
// other side to cover starts its defender's help rotation onto him
// (Behavior_PushMarkMatchedOpponent with the next rotator as the value and
// the request's flag); the requests taken.
int32_t MultiAnim_TakeRotateRequests();
// In live play each pending show request (23) whose ball handler still
// holds the current ball starts its defender's help behind the screen
// (Behavior_PushMarkOpponentBySlotTiming at the handler, the screener as
// the second actor); the requests taken.
int32_t MultiAnim_TakeScreenShowRequests();
// Once a frame: the reach-ins, trap joins, rotations and shows taken, then
// every record of the request pool is free again.
void MultiAnim_ResetReactionPool();
