// The ball record (GAME_BALL) and its flag bits; the ball's operations are
// the ball code's (gameplay/ball/core/game_ball.h). The record sits here, beside
// the actor record whose attachment list holds it, because the animation
// states, the player code and the rules read it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/game_actor.h"

struct BALL_KINEMATIC_STATE;

// A contact pose the renderer blends toward: weight 0 means empty.
struct BALL_CONTACT_BLEND {
  float position[4];
  float orientation[4];
  float weight;
};

// The documented ball fields first, in their order (native layout: no
// stored file holds the record; the snapshot walks named fields), then the
// implementation's own words.
struct GAME_BALL {
  // The ball's node in its holder's attachment list.
  GAME_ACTOR* holder;  // null when free
  int32_t index;       // 0..n-1: the place in the pool; 1 << index is its ball-mask bit
  ACTOR_ATTACHMENT attachment;  // kind 1 (ball), next and previous node of the holder's list
  BALL_KINEMATIC_STATE* kinematic;  // from the physics set-up on
  GAME_BALL* next;
  int32_t state;  // 0 at rest, 1 held, 2 rolling, 3 shot, 4 knocked away, 5 pass, 6 play release, 7 loose, 8 out of play, 9 dead
  // Written only by a release: the state it put the ball in and the
  // gameplay time.
  int32_t release_state;
  float release_time;
  float take_time;  // when a player last took it
  GAME_ACTOR* last_holder;
  GAME_ACTOR* receiver;  // the player a pass (state 5) is thrown to; every release clears it
  float catch_point[4];
  float catch_time;
  int32_t catch_kind;  // 0..4, set by the pass launch
  uint32_t flags;
  // seconds; a throw-in passed from behind the end line keeps it at 1.5 or
  // more, a loose ball sets it to the greatest float.
  float countdown;
  float step_stamp;  // the player-contact cool-down: no cool-down before it
  float unstepped_time;  // frame time not yet consumed by whole sub-steps
  int32_t handler_word;  // written by every state handler of the ball step
  // The frame step's words: the hoop-pass timer that skips the rim and
  // board tests while positive, the stuck-ball nudge, the contact offer done
  // this frame, the contact counts, the flight clock, the shape touched
  // last, the pose shown for the frame and the two contact blend slots the
  // renderer reads.
  float rim_pass_timer;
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
  // The position and velocity the step last copied into this record: a
  // record that differs from them was written by gameplay code since, and
  // the next step takes it over into the kinematic state.
  float frame_start_position[4];
  float frame_start_velocity[4];
  // The rebound prediction: kind (0 none, 1 or 2 predicted), the
  // expected landing point on the floor and its time, and the time the
  // falling ball comes down to catch height.
  int32_t rebound_kind;
  float landing_point[4];
  float landing_time;
  float catch_height_time;
  GAME_ACTOR* shooter;
  GAME_ACTOR* last_toucher;  // the last on-court player that held, caught or touched it
  // Gameplay time an out-of-play ball is recovered into the court.
  float recovery_deadline;

  // The implementation's words.
  float position[4];   // x, y, z, 1
  float velocity[4];   // centimetres per second
  // The flight words the catch-point prediction reads and writes.
  int32_t rebound_gate;    // 0 lets a dead ball or a counted shot end in rebound kind 1
  int32_t shot_word;       // set while a shot in flight counts
  int32_t touch_mark;      // 1 once a player's touch of it was handled
  float state_time;  // the gameplay time the ball entered its state
  int32_t capture_flag;  // the arena captures the ball's state while set
  // The drawing and settling words of the pose pass.
  float model_position[4];  // position x 0.01, w 1: the model-space copy
  float rotation[4];        // w, x, y, z; identity after a clear
  float spin[4];            // radians per second about each axis
  float render_time_offset;  // seconds the drawing runs ahead of the state
  float last_valid[4];       // the last position inside the court limits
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
  // The ball's kind word the switch pickers and the loose-ball event read
  // (3: the best-placed team-mate takes a switch, 1: a loose ball's updates
  // run); the ball code that writes it is not written yet, so it stays 0.
  int32_t kind;
  // The state handlers' words: a catch pending, whose shot this is (his
  // attack direction names the target basket), the shot correction still to
  // apply, the first and last rim and board contact times (flight clock +
  // dt) and the first rim impact (velocity before, after, position; metres).
  int32_t catch_pending;
  GAME_ACTOR* basket_shooter;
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
  // The shot launch's words: the decided outcome (1 made), a word cleared
  // at launch and the three values the shot record hands the ball.
  int32_t decided_made;
  int32_t launch_word;
  int32_t shot_values[3];
  // The held-ball code's move tracker (a deadline, a count and a latch),
  // zeroed by every release.
  float held_move_deadline;
  int32_t held_move_count;
  int32_t held_move_latch;
  // The player credited with the last catch or pick-up, and the gameplay
  // time of the last pick-up.
  GAME_ACTOR* possession_credit;
  float pick_up_time;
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
