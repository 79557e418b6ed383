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

// A contact pose the renderer blends toward: weight 0 means empty.
struct BALL_CONTACT_BLEND {
  float position[4];
  float orientation[4];
  float weight;
};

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

  // The frame step's words: the hoop-pass timer that skips the rim and
  // board tests while positive, the player-contact cool-down, the time not
  // yet simulated, the stuck-ball nudge, the contact offer done this frame,
  // the contact counts, the flight clock, the shape touched last, the pose
  // shown for the frame and the two contact blend slots the renderer reads.
  float rim_pass_timer;
  float contact_cooldown_until;
  float time_carry;
  int32_t nudged;
  int32_t contact_test_done;
  int32_t rim_contacts;
  int32_t backboard_contacts;
  int32_t floor_bounces;
  int32_t player_contacts;
  float flight_clock;
  const struct COLLISION_SHAPE* last_contact_shape;
  float display_position[4];
  float display_orientation[4];
  int32_t display_pose_taken;
  BALL_CONTACT_BLEND early_contact;
  BALL_CONTACT_BLEND late_contact;
  // The state handlers' words: when the holder took it, a catch pending,
  // whose shot this is (his attack direction names the target basket), the
  // last player who touched it, the shot correction still to apply, the
  // first and last rim and board contact times (flight clock + dt) and the
  // first rim impact (velocity before, after, position; metres).
  float held_since;
  int32_t catch_pending;
  GAME_ACTOR* basket_shooter;
  GAME_ACTOR* last_player_toucher;
  float shot_correction_pending[4];
  float shot_correction_rate[4];
  float shot_correction_time;
  int32_t shot_correction_off;
  float first_rim_time;
  float last_rim_time;
  float first_backboard_time;
  float last_backboard_time;
  float rim_impact[3][4];
  // The held ball's pose relative to the holder's root and facing.
  float hand_pose_position[4];
  int32_t hand_pose_valid;
  // The position and velocity the step last copied into this record: a
  // record that differs from them was written by gameplay code since, and
  // the next step takes it over into the kinematic state.
  float synced_position[4];
  float synced_velocity[4];
  // The shot launch's words: the decided outcome (1 made), a word cleared
  // at launch and the three values the shot record hands the ball.
  int32_t decided_made;
  int32_t launch_word;
  int32_t shot_values[3];
};

constexpr uint32_t BALL_FLAG_HIDDEN = 1u << 12;        // not drawn
constexpr uint32_t BALL_FLAG_RISING = 1u << 0;
constexpr uint32_t BALL_FLAG_RIM = 0x2u;
constexpr uint32_t BALL_FLAG_RIM_CLEARED = 0x8u;  // cleared by a rim contact
constexpr uint32_t BALL_FLAG_BOARD = 0x20u;
constexpr uint32_t BALL_FLAG_RIM_THIS_STEP = 0x40u;
constexpr uint32_t BALL_FLAG_FROZEN = 0x2000u;
constexpr uint32_t BALL_FLAG_NO_COOLDOWN = 0x8000u;
constexpr uint32_t BALL_FLAG_OUT_OF_BOUNDS = 0x10000u;
constexpr uint32_t BALL_FLAG_BOARD_EDGE = 0x100000u;
constexpr uint32_t BALL_FLAG_NO_CHANNEL_POSE = 0x10000000u;
constexpr uint32_t BALL_FLAG_LOOSE_ON_BOUNCE = 0x20000000u;
constexpr uint32_t BALL_FLAG_RACKED = 0x3000u;         // play type 4: racked and out of the game
constexpr uint32_t BALL_FLAG_SETTLE_PENDING = 1u << 23;
constexpr uint32_t BALL_FLAG_OUT_OF_PLAY = 1u << 24;
constexpr uint32_t BALL_FLAG_NO_CHASE = 1u << 22;     // nobody is sent after it
constexpr uint32_t BALL_FLAG_HOLDER_LOOSE = 1u << 26;  // held, but the holder's opponent goes for it

GAME_BALL* Ball_GetCurrentBall();
// Moves the ball's attachment to the actor (null frees the ball); the old
// holder becomes the last holder and the gameplay time the catch time.
void Ball_SetHolder(GAME_BALL* ball, GAME_ACTOR* actor);
// Detaches the ball from its holder (who becomes the last holder) and puts
// it in the state, stamping the state's start time. A free ball only
// changes state.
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
