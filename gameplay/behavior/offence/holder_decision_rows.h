// The ball holder's decision rows: the offence default that moves to a
// shooting spot and hands over to the shot attempt, the shot attempt's
// request of move 54, the wait before a shot, the pass to a named receiver,
// the option-driven handler, the handler's attack chain, the back-off from
// the lane, the drive to a rated depth, the pull-up and the outlet to the
// nearest mate.
// Each update reads the words its launcher writes (offence_launchers.h);
// the rows live in behavior_rows.h. Main thread only; draws come from the
// game's generator.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The offence default: w1 the last frame it steered (its exit releases the
// controls unless that is now); the shot-choice block from word 8. A holder
// steers to his play spot, or without one into his rated range on the line
// to the basket, and pushes the shot attempt once a shot may be taken and
// the block's not-before time has passed (open on the catch, where he
// caught the ball: Behavior_IsOpenOnTheCatch); behind the basket line only once
// he has stood there 1.5 s (w26 set while he does, since w25): he walks
// out in front first. A player without the ball steers to his play spot,
// or in live play steps back inside from a line, leaves the lane, comes up
// from the backcourt to a shooting spot within his rated range beside the
// lane (w7 set while he comes up, cleared on arrival) and otherwise stands;
// he holds still while a team-mate passes or a pass flies to him.
int32_t Behavior_UpdateSpotThenMove54(GAME_ACTOR* actor, void* params);
// 1 within BEHAVIOR_CATCH_SHOT_WINDOW of the holder's catch, out of a post
// back-down (state category 0x24), while he stands within his rated range as open as a player of his ratings needs at that
// range (the shot openness above 0): such a catch is shot where it is
// caught, not walked on to his drawn range or out to the arc while the
// defence closes.
constexpr float BEHAVIOR_CATCH_SHOT_WINDOW = 1.0f;
int32_t Behavior_IsOpenOnTheCatch(const GAME_ACTOR* actor);
// Words 0..15 the shot-choice block, w16 set once move 54 was requested.
// Pops when the shot may no longer be taken; once the ball has left after
// the request, pops and pushes the follow-up.
int32_t Behavior_UpdateShotAttempt(GAME_ACTOR* actor, void* params);
// The follow-up keeps its place while the ball is away (its steering and
// screen use are not built). A shooter who holds the ball again, his own
// rebound, is past the shot it follows: it pops, so the holder's rows
// under it decide (kept on, he stood with the ball to the game's end).
int32_t Behavior_UpdateShotFollowUp(GAME_ACTOR* actor, void* params);
// w6 the wait in seconds, w4 set once the wait started at w5; w1 the last
// frame it ran (the exit's stamp). Stands, then pops.
int32_t Behavior_UpdateWaitParamTime(GAME_ACTOR* actor, void* params);
// w0 the receiver, w1 the ball: pops unless the actor holds that ball and
// the receiver is someone else; turns toward him while the facing is off
// by more than 0x1555, then requests the pass (move 122).
int32_t Behavior_UpdatePassToReceiver(GAME_ACTOR* actor, void* params);
// The option choice with nothing excluded; a choice pops the row and starts
// the option, none stands. Pops without the ball.
int32_t Behavior_UpdateHandlerOptions(GAME_ACTOR* actor, void* params);
// w0 the current option, w1 the next, w2 the chain count: the first option
// by the attack pick, the next by the follow-up pick once the current one
// is no longer running and its reaction delay (w3 the wake-up time, w4 set
// while it runs) has passed. Options 0..4 turn off the basket (the pushed turn),
// request move 19, 86 or 87/89, 82..84 and 81.
int32_t Behavior_UpdateBallHandlerAttack(GAME_ACTOR* actor, void* params);
// w1 the drive's depth: drives toward the basket he attacks until that far
// from it, then pops (as without the ball).
int32_t Behavior_UpdateRatingDrive(GAME_ACTOR* actor, void* params);
// w6 the cone flag: hands over to the pass to the nearest team-mate (in the
// cone); pops without one or without the ball.
int32_t Behavior_UpdateTeammateConePass(GAME_ACTOR* actor, void* params);
// v(0) the pull-up spot, w4..w12 a route record, w14 the time of the first
// request (-1 before): runs to the spot, then requests move 54 while a shot
// may be taken, else gives way to the court evaluation's decision along the
// route. Pops without the ball.
int32_t Behavior_UpdateStopThenMove54(GAME_ACTOR* actor, void* params);
// Backs away (the launcher's stick) while in the lane, then chooses again;
// pops when nothing is chosen or without the ball.
int32_t Behavior_UpdateHandlerBackOff(GAME_ACTOR* actor, void* params);
// The end-of-clock row: the end-of-clock decision once (the value its
// entry time), then a shoot decision becomes the shot attempt, a hold stays
// until its delay has run, and past the basket line or after the hold the
// row pops so the holder's default decides again. A player without the
// ball pops it.
int32_t Behavior_UpdateClockEnd(GAME_ACTOR* actor, void* params);

// Steers a ball holder toward the point (Rules_SteerActorTo with mode 1) and
// returns its answer. A carrier runs his facing's way while he turns, so
// one whose way lies more than a quarter turn off his facing turns where
// he stands first (the stick toward the way at full deflection, the turn
// button held) until he faces it within 0x1555; caught by a line with his back to the court he would
// otherwise run over it. Only in live play. Any other steer lets the
// button go; a player without the ball is steered as Rules_SteerActorTo
// steers him.
int32_t Behavior_SteerHolderTo(GAME_ACTOR* actor, const float point[4], float speed, float tolerance);
// The same turn for a holder whose row has just written his stick; the turn
// button as it stood before the row let it go says whether he was turning.
void Behavior_TurnHolderBack(GAME_ACTOR* actor, int32_t was_turning);

// The requested moves of the attack options 1..4.
int32_t Behavior_GetAttackOptionMove(int32_t option);
