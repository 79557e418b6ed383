// The small ball services other gameplay code calls when a player touches,
// deflects or steals the ball, or hands it out: the touch bookkeeping with
// the goaltending and block checks, the directed and the random
// deflection, the two steals by the marking defender, the hand-over to an
// actor without a ball and a defender stepping into a lob pass. What they
// tell the rules, the court evaluation and the multi-actor code not yet in
// the program goes through the named entries of BALL_FRAME_SEAMS. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// The random deflection: velocity and spin x 0.85, 76.2 cm/s upward, x
// jitter 30.48 cm/s; after a bank shot (flag 0x100) 0.8 and jitter 60.96.
struct BALL_DEFLECTION_TUNING {
  float factor;
  float upward;
  float jitter;
  float bank_factor;
  float bank_upward;
};
const BALL_DEFLECTION_TUNING& Ball_GetDeflectionTuning();
constexpr uint32_t BALL_FLAG_BANK_SHOT = 0x100u;

// The goaltending cylinder: a falling ball 289.56..313.944 cm high within
// 11.22 cm of the attacked basket's centre is not goaltending.
constexpr float BALL_GOALTEND_LOW = 289.56f;
constexpr float BALL_GOALTEND_HIGH = 313.944f;
constexpr float BALL_GOALTEND_RADIUS = 11.22f;

// A player's touch: a shot (state 3 or 4) stops the forecast and clears
// the pick-up time; a shot in flight touched by a defender with
// interference is goaltending outside the cylinder (unless the ball is out
// of play or the dunker finishes), else with allowBlock a block is
// recorded; any other ball touched with allowBlock (not a state-5 throw)
// becomes a shot when held, otherwise loose (state 7). The toucher becomes
// the shooter (and the last player toucher) and the rules hear of it.
void Ball_OnPlayerTouch(GAME_ACTOR* toucher, GAME_BALL* ball, int32_t allow_block, int32_t falling,
                        int32_t interference, int32_t was_state5, int32_t directed, const float new_velocity[4]);
// A touch handing the free ball a velocity change (cm/s): its motion
// takes it (half its spin kept) and a shot's forecast and decided outcome
// are forgotten. A held ball is not touched here.
void Ball_ApplyTouch(GAME_BALL* ball, const float velocity[4]);
// The directed deflection: the multi-actor deflection solve (the
// deflection launch with the kind flags a and the default speed b) gives the
// velocity and spin, then the touch runs and the decided outcome clears.
// The solve's touch kind (1 usable, 0 not).
int32_t Ball_DeflectToward(GAME_ACTOR* toucher, GAME_BALL* ball, uint32_t a, float b);
void Ball_DeflectRandomly(GAME_ACTOR* toucher, GAME_BALL* ball);
// In live play or a stoppage (states 10, 18), outside the local variant,
// when the current ball's holder is a player and the defender marks him or
// names him his contact partner (a help defender's two-player reach-in).
// 1 when the steal (or the shooting foul) happened.
int32_t Ball_StealFromHolder(GAME_ACTOR* defender, GAME_ACTOR* holder);
// The same check (also in state 2): the steal action starts and its sound plays.
int32_t Ball_StealFromShooter(GAME_ACTOR* defender, GAME_ACTOR* shooter);
constexpr uint32_t BALL_STEAL_SOUND = 0x966a8dd9u;
// Nothing when the actor holds a ball; else the current ball leaves its
// holder (state 8), is given to him by kind, his hand flags (bits 5..9 and
// 31) clear, and *out_receiver names him.
void Ball_GiveToActorWithoutBall(GAME_ACTOR** out_receiver, GAME_ACTOR* actor);
// The defender best placed in a low lob pass's corridor (121.92 cm wide at
// the ball 0.15 s ahead, 152.4 cm at its arrival) starts his interception
// when the ball reaches him in 0.2..0.5 s. 1 when one started.
int32_t Ball_TryInterceptLobPass();
