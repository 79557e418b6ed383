// The rules' questions about the ball that gameplay code asks: does an
// actor hold a ball, the current ball's state and last holder, a team's
// player at a court slot, and the planar headings ball and player code
// share. The presentation's replays play nothing back yet, so the state is
// the ball's own (out of play in the local play variant). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct GAME_BALL;
struct TEAM_GAME_RECORD;

// 1 when players may touch the ball now: flag 0x8000 (BALL_FLAG_NO_COOLDOWN) clear, its contact
// cool-down (step_stamp) not in the future, the state neither 5 nor 6, and
// no holder, or a holder outside the local play variant. The holder's own
// protection mark and animation-state contact flag have no fields yet, so a
// holder is never protected and his contact flag reads clear. 0 for null.
int32_t Rules_IsBallContactAllowed(const GAME_BALL* ball);
// 1 when the actor's attachment list holds a ball; 0 for a null actor.
int32_t Rules_ActorHasBall(const GAME_ACTOR* actor);
// The state of the current ball; 0 (dead) without one; 8 (out of play)
// in the local play variant.
constexpr int32_t RULES_BALL_OUT_OF_PLAY = 8;
int32_t Rules_GetBallState();
// The current ball's last holder of any kind, and the same only when it is
// an on-court player; null without one and in the local play variant.
GAME_ACTOR* Rules_GetLastBallHolder();
GAME_ACTOR* Rules_GetLastBallHolderPlayer();
// The team's player at the court slot clamped to 1..n (n the game type's
// players a side, rule word 4, 5 when unset); null none.
GAME_ACTOR* Rules_GetTeamPlayerAtSlot(int32_t slot, const TEAM_GAME_RECORD* team);
// When the current ball is held by an on-court player of the team and the
// team has a player at the slot: the team's pass function is asked for a
// pass to him, with the side and its pass-request record.
void Rules_RequestPassToSlot(TEAM_GAME_RECORD* team, int32_t slot);
// The same, the slot player not the holder: {holder, slot player, team,
// current game-state id, kind 2, slot} into the side's record.
constexpr int32_t RULES_PASS_REQUEST_KIND = 2;
void Rules_StorePassRequest(TEAM_GAME_RECORD* team, int32_t slot);
// The 16-bit heading of a vector's planar part (x, z), of to - from, and
// the planar vector (sin a, 0, cos a, 0) x length of a heading.
int32_t Rules_GetVectorAngle(const float vector[4]);
int32_t Rules_GetHeadingBetween(const float from[4], const float to[4]);
void Rules_VectorFromAngle(int32_t angle, float out[4], float length);
// Where the ball comes down: the ball's stored landing point (height 0),
// or the ball predicted 1/15 s ahead at height 0 once the stored one is
// due within that time.
constexpr float RULES_LANDING_LOOK_AHEAD = 1.0f / 15.0f;
void Rules_GetBallLandingPoint(const GAME_BALL* ball, float out[4]);
// The same for the current ball, where a foul test looks for it: 1, or 0
// with the origin written when there is no current ball.
int32_t Rules_PredictCurrentBall(float out[4]);
