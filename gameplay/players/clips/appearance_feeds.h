// What the gameplay hands the player models once per drawn frame (pose
// blocks, the appearance words and clocks, availability and the flying
// sweat that a hard stop or a jump throws), the per-actor clocks that go
// with it, the mop boys' models, and a handful of per-game services: the
// two object pools the ball code steps, the late-game drink prop of a
// winning team, the drawing of play art and prompts, the nearest venue spot
// of a court-side actor and the racking of free balls in rows. Everything
// above gameplay goes through the pose pass's services (pose_pass.h). Main
// thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"

struct GAME_ACTOR;
struct ACTOR_MATRIX;

// Built per actor and handed to the player model's per-frame update.
struct PLAYER_APPEARANCE_REQUEST {
  int32_t mode;  // 3 on the court, else 1 (3 for flag bit 2); plus 1 when visible
  const ACTOR_MATRIX* pose2;
  const ACTOR_MATRIX* pose;
  float zero;
  int32_t appearance_words[3];
  float appearance_clock;
  int32_t appearance_restarted;
  int32_t head_word;
  int32_t zero_word;
  int32_t mode_is_four;
  uint8_t channels_a[32];
  uint8_t channels_b[32];
  int32_t reduced_rate;
  int32_t ball_focus;
  int32_t sweat_kind;
  float sweat_timer;
  float sweat_point[4];
  float sweat_direction[4];
  int32_t on_court;
  int32_t availability_is1;
  int32_t availability_is2;
  int32_t flag_bit4;
};

constexpr int32_t SWEAT_JOINT = 15;
constexpr float SWEAT_REARM_TIME = 2.0f;      // seconds between bursts
constexpr float SWEAT_IMPACT_CHANGE_SQ = 6000.0f;  // squared velocity change of a hard stop

// ------------------------------------------------- object pools

constexpr int32_t LOOSE_OBJECT_POOL = 2;
constexpr int32_t LOOSE_OBJECT_KIND = 2;
constexpr int32_t SINGLE_OBJECT_KIND = 3;

// The ball's kinematic-state layout: position first, its model copy at 128.
struct OBJECT_KINEMATIC_STATE {
  float position[4];
  float words16[4];
  float orientation_a[4];  // byte 32
  float words48[8];
  float orientation_b[4];  // byte 80
  float words96[8];
  float model_position[4];  // byte 128: position x 0.01, w 1
  float words144[8];
};
static_assert(sizeof(OBJECT_KINEMATIC_STATE) == 176, "kinematic state");
static_assert(offsetof(OBJECT_KINEMATIC_STATE, orientation_a) == 32, "orientation at 32");
static_assert(offsetof(OBJECT_KINEMATIC_STATE, orientation_b) == 80, "orientation at 80");
static_assert(offsetof(OBJECT_KINEMATIC_STATE, model_position) == 128, "model copy at 128");

struct LOOSE_OBJECT {
  int32_t active;  // the ball code tests it; 0 at set-up
  int32_t one;
  int32_t index;  // within the pool
  int32_t kind;   // 2 loose objects, 3 the single object
  int32_t zero[2];
  OBJECT_KINEMATIC_STATE* kinematic;
  LOOSE_OBJECT* next;
  int32_t one_b;
  uint8_t* buffers[2];  // loose objects only: 128 bytes each
};

// Game start: clears both loose records and sets up `count` (0..2) in pool
// order, each prepended to the list (which runs from the last to the first).
void Player_AllocateLooseObjects(int32_t count);
// Game start with count 1: clears and sets up the one single object.
void Player_AllocateSingleObject(int32_t count);
LOOSE_OBJECT* Player_GetLooseObjectList();
LOOSE_OBJECT* Player_GetSingleObjectList();

// ------------------------------------------------- feeds and clocks

void Player_PoseTeamActors(int32_t visible);
void Player_PoseMopBoys();
// 1 when the bench is fed and clocked: not play type 3 with the override
// off, or play type 3 with option 1.
int32_t Player_IsBenchFed();
void Player_AdvanceAppearanceClocks(float dt);
// The step calls it only with dt > 0.
void Player_UpdateFlyingSweat(float dt);
// 1 when the player is the ball focus of the sweat and the model's rate.
int32_t Player_IsBallFocus(const GAME_ACTOR* actor);

// ------------------------------------------------- drink prop

constexpr int32_t DRINK_PROP_LEAD = 10;
constexpr float DRINK_PROP_CLOCK = 24.0f;
constexpr uint32_t DRINK_PROP_BUTTONS = (1u << 14) | (1u << 15);
constexpr uint32_t DRINK_PROP_TAG = 0xF2EC07F7u;
constexpr uint32_t DRINK_PROP_LINE = 102;
constexpr int32_t DRINK_PROP_OVERLAY_KEY = 1;

void Player_UpdateDrinkPropRequest();
int32_t Player_IsDrinkPropActive();

// ------------------------------------------------- the rest

// Play art, the dunk contest's command prompts, the contest prompt, the
// shooter meters and the HORSE aim's arc.
void Player_DrawGameplayMarkers();
// The nearest of the actor's eight venue spots (planar); -1 when none.
int32_t Player_FindNearestVenueSpot(const GAME_ACTOR* actor);

constexpr float RACK_START_X = 762.0f;
constexpr float RACK_START_Z = 100.0f;
constexpr float RACK_STEP = 91.44f;
constexpr float RACK_HEIGHT = 11.811f;  // times the ball scale
// Every free ball in rows of 17; held balls keep their place.
void Player_RackFreeBalls();
// Every ball's flags cleared first, then the racking (no play-type 4 step).
void Player_ResetAndRackFreeBalls();
