// The ball records as gameplay reads them: each free (no holder) and at
// rest at centre court until game code hands it to an actor; its kinematic
// state (ball_physics.h) comes with the game start's physics reset. Before the first game start the current ball is
// the first static record; the game start's allocation of the match's
// balls (ball_game_order.h) makes the list head current. Holding the ball
// is an attachment of kind 1 in the holder's attachment list, kept in step
// with the holder word. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/game_actor.h"

struct BALL_KINEMATIC_STATE;

struct GAME_BALL {
  GAME_ACTOR* holder;  // null when free
  BALL_KINEMATIC_STATE* kinematic;  // from the physics set-up on
  int32_t handler_word;  // written by every state handler of the ball step
  float position[4];   // x, y, z, 1
  GAME_BALL* next;
  int32_t state;  // 0 dead, 1 held, 3 shot in flight, ...
  GAME_ACTOR* last_holder;
  uint32_t flags;
  GAME_ACTOR* shooter;
  int32_t number;
  ACTOR_ATTACHMENT attachment;  // the node in the holder's list
  // The flight words the catch-point prediction reads and writes.
  float velocity[4];       // centimetres per second
  GAME_ACTOR* target;      // the actor a pass (state 5) names: its receiver
  int32_t pass_kind;       // 0..4, set by the pass launch
  int32_t rebound_gate;    // 0 lets a dead ball or a counted shot end in catch state 1
  int32_t shot_word;       // set while a shot in flight counts
  int32_t catch_state;     // 1 or 2
  int32_t touch_mark;      // 1 once a player's touch of it was handled
  float catch_point[4];
  float catch_time;
  float arrival_time;
  float state_time;  // the gameplay time the ball entered its state
  int32_t capture_flag;  // the arena captures the ball's state while set
  // The drawing and settling words of the pose pass.
  float model_position[4];  // position x 0.01, w 1: the model-space copy
  float rotation[4];        // w, x, y, z; identity after a clear
  float spin[4];            // radians per second about each axis
  float render_time_offset;  // seconds the drawing runs ahead of the state
  float last_valid[4];       // the last position inside the court limits
  float settle_time;         // gameplay time an out-of-play ball settles
  // flights: where the holder's hands hold the ball (first and second
  // hand, w 1), and the flight parameters a launch from the hands gives.
  float hand_targets[2][4];
  float mass;          // kg
  float inverse_mass;
  float inertia;       // kg cm²
  float physics_step;  // seconds
  // catches: the state the ball left when it was last given to an actor
  // (3 shot, 5 pass, 7 loose), the spin word reset with the spin, and the
  // actor a hand-over names (credited with a steal in the receiver's place).
  int32_t previous_state;
  int32_t spin_word;
  GAME_ACTOR* hand_over_actor;
  // moments: a contest dunk's hold on the ball, at least 30 while staged,
  // and the game time it lasts until.
  float contest_hold_value;
  float contest_hold_until;
  // seconds; a throw-in passed from behind the end line keeps it at 1.5 or
  // more, a loose ball sets it to the greatest float.
  float timer;
  // The ball's kind word the switch pickers and the loose-ball event read
  // (3: the best-placed team-mate takes a switch, 1: a loose ball's updates
  // run); the ball code that writes it is not written yet, so it stays 0.
  int32_t kind;
  // Written only by a release: the state it put the ball in and the
  // gameplay time; and the held-ball code's move tracker (a deadline, a
  // count and a latch), zeroed by every release.
  int32_t release_state;
  float release_time;
  float held_move_deadline;
  int32_t held_move_count;
  int32_t held_move_latch;
};

constexpr uint32_t BALL_FLAG_HIDDEN = 1u << 12;        // not drawn
constexpr uint32_t BALL_FLAG_RACKED = 0x3000u;         // play type 4: racked and out of the game
constexpr uint32_t BALL_FLAG_SETTLE_PENDING = 1u << 23;
constexpr uint32_t BALL_FLAG_OUT_OF_PLAY = 1u << 24;
constexpr uint32_t BALL_FLAG_NO_CHASE = 1u << 22;     // nobody is sent after it
constexpr uint32_t BALL_FLAG_HOLDER_LOOSE = 1u << 26;  // held, but the holder's opponent goes for it

GAME_BALL* Ball_GetCurrentBall();
// Moves the ball's attachment to the actor (null frees the ball); the old
// holder becomes the last holder and the gameplay time the catch time.
void Ball_SetHolder(GAME_BALL* ball, GAME_ACTOR* actor);
// The release into a state the caller chooses: the holder becomes the
// shooter (the last thrower) and the last holder; a player holder letting
// go into state 4 ends the shot first (Rules_OnShotEnded); into state 8 the
// ball leaves at 609.6 cm/s at most, its direction kept. The ball leaves
// the holder's list, names no pass target, flags 0x6000000 clear, and the
// former holder's control state is reset. Every release stamps the release
// state and time (and the state's start) and zeroes the held-move tracker;
// a free ball changes only those.
constexpr float BALL_RELEASE_SPEED_LIMIT = 609.6f;
void Ball_ReleaseFromHolder(GAME_BALL* ball, int32_t state);
// The current ball loose at the point (cm, w 1) with its model-space copy
// refreshed; a held ball leaves its holder first (state 7), except in the
// local-variant mode. Nothing without a current ball or a point.
void Ball_PlaceLooseAt(const float point[4]);
constexpr uint32_t BALL_FLAG_ATTACH_CLEARED = 0x6000000u;
// The ball leaves its holder (state 7), then the actor holds it (state 1),
// flags 0x6000000 cleared and the state time stamped. Nothing for a null
// ball; a null actor leaves the ball loose.
void Ball_AttachToActor(GAME_BALL* ball, GAME_ACTOR* actor);
// Frees the current ball and clears it to its start state; it keeps its
// number and its place in the ball list.
void Ball_ResetCurrentBall();
// Clears the ball's velocities and spins.
void Ball_StopMotion(GAME_BALL* ball);
// The ball module's drawing scale: 0.95 from the ball set-up on.
float Ball_GetBallScale();
// The ball's side tracking; with no possession rules reading it yet the
// ball keeps no side record.
void Ball_UpdateSideTracking(GAME_BALL* ball);
// 1 when the actor's attachment list holds a ball.
int32_t Actor_IsHoldingBall(const GAME_ACTOR* actor);
// The actor's planar velocity (x and z of its physics record, y and w 0)
// into out, and its length; 0 and a null vector without a physics record.
float Ball_GetActorPhysicsTarget(float out[4], const GAME_ACTOR* actor);
// The actor's position moved ahead by its velocity x min(time, 1), height 0;
// the origin without a physics record.
void Ball_PredictGroundPosition(float out[4], const GAME_ACTOR* actor, float time);
// The gameplay time the ball's holder took it (0 after the reset); 0 for null.
float Ball_GetCaughtTime(const GAME_BALL* ball);
// The ball code's screen query: for a state of category 0x23 the state's
// set word, for the screen descriptor its record's test. No screen state
// keeps a set word or a record yet, so 0.
int32_t Ball_GetScreenState(const GAME_ACTOR* actor);
