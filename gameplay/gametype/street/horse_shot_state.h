// The animation state a HORSE shooter takes his shot in: the approach that
// turns him to the rim, the shot's own animation a quarter second later
// with the aim records started, and the ball released at the animation's
// release event. The module state is the HORSE shot module's. A called shot
// whose animation content does not name plays the shooter's own jump shot,
// as row 0 does. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// Category 1, index 0.
extern const ANIM_STATE_DESC HORSE_SHOT_STATE;  // 0x01000000

// The state's view of the parameter block.
struct HORSE_SHOT_WORDS {
  const ANIM_CLIP* animation;
  float blend;
  int32_t phase;  // 0 approach, 1 shot, 2 raised stance
  float movement[4];  // the shot's movement vector (called shot 54 only)
};

constexpr float HORSE_SHOT_APPROACH_BLEND = 0.2f;
constexpr float HORSE_SHOT_START_DELAY = 0.25f;  // s in the approach before the shot
constexpr float HORSE_SHOT_STANCE_BLEND = 0.4f;
constexpr int32_t HORSE_SHOT_RELEASE_EVENT = 19;
constexpr int32_t HORSE_SHOT_MOVING_ROW = 54;
constexpr uint32_t HORSE_SHOT_BALL_BIT = 1u << 28;

// What the state asks of the player and ball code; a null entry does
// nothing.
struct HORSE_SHOT_STATE_SERVICES {
  // The control record: bit 0 set at entry; at exit flag 0x20 off, 0x08
  // on and its counters 0.
  void (*set_control_bit)(GAME_ACTOR* actor);
  void (*reset_control)(GAME_ACTOR* actor);
  // The ball-carry state: flag 0x20 with a count at the shot start, ended
  // at exit.
  void (*start_carry)(GAME_ACTOR* actor, uint32_t flag, int32_t count);
  void (*end_carry)(GAME_ACTOR* actor);
  void (*restart_ai)(GAME_ACTOR* actor);
  // The held ball handed to the shot's ball handling at the shot start.
  void (*hand_to_shot)(GAME_ACTOR* actor);
};
void HorseShot_SetStateServices(const HORSE_SHOT_STATE_SERVICES* services);
const HORSE_SHOT_STATE_SERVICES& HorseShot_GetStateServices();

int32_t HorseShot_IsInShotState(const GAME_ACTOR* actor);

void HorseShot_BeginApproach(GAME_ACTOR* actor, int32_t row, const float target[4]);
void HorseShot_StartShot(GAME_ACTOR* actor, int32_t row, int32_t flag, const float target[4]);
// The shot animation a row plays: its own (the alternative with the flag)
// or, for row 0 and rows content does not name, the shooter's jump shot.
const ANIM_CLIP* HorseShot_GetShotAnimation(GAME_ACTOR* actor, int32_t row, int32_t flag);

void HorseShot_OnEnterState(GAME_ACTOR* actor);
int32_t HorseShot_UpdateState(GAME_ACTOR* actor);
void HorseShot_OnStateFinished(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void HorseShot_OnExitState(GAME_ACTOR* actor);
