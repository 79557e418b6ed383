// The routines with which computer defenders decide whom to guard, where to
// step when helping, whether to check the ball, how wide their marking
// distances are, whether a foul can be given and how transition defenders
// pick up attackers. Only the transition pick-up keeps state: one attacker
// per court slot of the defence and the time of its next pass, zeroed at
// the game start; the others read the shared team records and write only
// what they say. B is the attacked basket (0, 0, d x 1274.445), d the
// offence's attack direction. Draws come from the game generator. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The defender's man: his slot's assigned mark, else the doubled handler
// of his double team, else his opponent; a user-controlled defender whose
// stick asks for it switches onto a nearby holder. Writes the slot's
// on-ball flag; none for an actor not of the defence.
GAME_ACTOR* Behavior_ComputeMatchup(GAME_ACTOR* defender);
// 1 when the defender goes for the holder's ball: a draw against a chance
// from his shot-blending rating, the holder's shot curves, their distance
// and the holder's distance to the basket, scaled by the holder's five-level
// value and the attempt count (none from the fourth on). 0 beyond 838.2
// from the basket without a draw.
int32_t Behavior_RollBallTake(GAME_ACTOR* holder, GAME_ACTOR* defender, int32_t attempts);
// The defender's help step: 91.44 across the line to the reference actor
// (turned about when the guarded player's own defender screens on that
// side; toward the basket when he guards the guarded player), inside the
// court.
void Behavior_GetHelpStepSpot(const GAME_ACTOR* defender, const GAME_ACTOR* guarded, const GAME_ACTOR* reference,
                              float out[4]);
// Both defenders help near the handler (mark 0); the help record names a
// as the doubling defender and the handler as doubled (its mode is the
// caller's).
void Behavior_StartDoubleTeam(GAME_ACTOR* a, GAME_ACTOR* handler, GAME_ACTOR* c);
// The velocity of b (four floats, to out when given) and its length over
// all four components.
float Behavior_GetActorVelocity(float out[4], const GAME_ACTOR* a, const GAME_ACTOR* b);
// p's planar velocity along his ways to the basket and to q; +infinity
// without q.
float Behavior_GetApproachAlignment(const GAME_ACTOR* p, const GAME_ACTOR* q);
// lo + s x lane clearance x (hi - lo) with s the other's basket distance /
// 457.2: (1.0, 2.5) wide, else (0.9, 1.75).
float Behavior_GetLaneMarkFactor(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t wide);
// The six mark distances of the calling behaviour's block for the marking
// actor: the base distances scaled by the situation, his ratings, the
// game's level and the team setting.
constexpr int32_t BEHAVIOR_MARK_DISTANCES = 6;
extern const float BEHAVIOR_MARK_BASE_DISTANCES[BEHAVIOR_MARK_DISTANCES];
void Behavior_FillMarkDistances(const void* block, const GAME_ACTOR* actor, int32_t flag, float out[6]);
// 4 (a contact call) or 0 by a draw against the player's rating 14 and the
// other's state value; 0 for kind 3 without a draw.
int32_t Behavior_RollContactCall4(const GAME_ACTOR* player, const GAME_ACTOR* other, int32_t kind);
int32_t Behavior_HasFoulToGive(const GAME_ACTOR* player);
// In a post state of a sub-kind other than 17, 18, 20, 21 and 23: the
// multi-actor code writes the post stick; 1.
int32_t Behavior_SetPostStateStick(GAME_ACTOR* actor);
// 1 when the defender may check the ball of b against the reference a.
int32_t Behavior_MayCheckBall(GAME_ACTOR* defender, GAME_ACTOR* b, GAME_ACTOR* a);

// The transition pick-ups: at most twice a second the box-out partners and
// designated pairs are assigned, then the attackers nearest the basket
// first each get the free defender with the best pick-up score.
void Behavior_AssignTransitionMarks();
// The attacker the defender of the court slot (1..5) has picked up; none.
GAME_ACTOR* Behavior_GetTransitionMark(int32_t court_slot);
// The actor leaves every entry of the table: a rebounder drops a box-out
// target that drifted away, and an actor leaving the match is removed.
void Behavior_DropBoxOut(const GAME_ACTOR* actor);
void Behavior_ResetTransitionMarks();
