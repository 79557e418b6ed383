// The update, finish and exit of both shooting states (category 0x16 and
// the airborne 0x17), the once-per-shot contact call and the scripted
// defence start that puts defenders into their reaction to a shot.
//
// Each frame the update puts defenders near the scripted shot's targets
// into their reaction, moves the shooter along the shot's path window (or
// steers him to his landing anchor), lets a pass requested during the shot
// leave the hands instead of the shot, expires the shot's contact flag,
// runs the contact call, decides a change of shot in the air (a human
// shooter by the held shot button and the stick, a computer shooter only
// against three defenders in front), keeps a pump-fake's follow-up request
// and returns the player to the default state when the shot is over.
//
// The ball's, the multi-actor layer's, the rules' and the input layer's
// parts come through a services table; a null entry answers as a world
// without them (no time to release, no scripted step, no call, nothing
// started); without a table set, the player's running script is the
// scripted step and the ball layer's step after the release takes the
// shooter on. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

// One row of the scripted shots' reach table: within [start, end) of the
// script time, a hand in reach mode reaches for its joint's world point.
struct ANIM_SHOT_REACH_ROW {
  uint32_t name_hash;
  const ANIM_CLIP* clip;  // resolved at load; null until then
  float start, end;
  int32_t first_hand;   // joint 20
  int32_t second_hand;  // joint 14
  int32_t disabled;
};
constexpr int32_t ANIM_SHOT_REACH_ROWS = 6;
ANIM_SHOT_REACH_ROW* Anim_GetShotReachRow(int32_t n);  // null outside 0..5

struct ANIM_SHOOTING_SERVICES {
  float (*Anim_GetTimeToRelease)(const GAME_ACTOR* actor);
  float (*Anim_GetTimeToEvent40)(const GAME_ACTOR* actor);
  // The clip of the scripted shot's current step; null: none.
  const ANIM_CLIP* (*Player_GetScriptStepClip)(const GAME_ACTOR* actor, float* script_time);
  int32_t (*Ball_OnShooterWithoutBall)(GAME_ACTOR* actor);
  int32_t (*Ball_UpdateScriptedShot)(GAME_ACTOR* actor);
  // The held value of the shot button (button 5) and whether the second input is active.
  float (*Input_GetShotHold)(const GAME_ACTOR* actor, int32_t* second_active);
  int32_t (*Rules_RollCall)(GAME_ACTOR* caller, int32_t kind, float probability);
  void (*Ball_ResolveShotContact)(GAME_ACTOR* partner, GAME_ACTOR* shooter, int32_t mode);
  int32_t (*MultiAnim_StartPass)(GAME_ACTOR* actor, int32_t partner_flag);
  // Picks and starts the changed shot from the launch velocity (ft/s) and
  // the height (ft); 1 when one started.
  int32_t (*Anim_PickCatchPlacement)(GAME_ACTOR* actor, const float velocity[4], float height);
  float (*Anim_GetNewShotReleaseHeight)(GAME_ACTOR* actor);
  void (*Presentation_PostChangeShotEvent)(GAME_ACTOR* actor);
  void (*Ball_OnShotChanged)(GAME_ACTOR* actor);
  void (*Anim_StartHandReach)(GAME_ACTOR* actor, int32_t hand, const float target[4]);
  // Plays the slot's clip of the group animation and solves the placement.
  void (*MultiAnim_PlayGroupSlot)(GAME_ACTOR* defender, const void* animation, int32_t slot, float start_time,
                                  float rate, int32_t turn);
  void (*Presentation_PostDunkAnmFinishedEvent)(GAME_ACTOR* actor);
  // The shot targets of the scripted step (0: none) and the predicted
  // point of target `index` at time t; 1 when it gave one.
  int32_t (*Player_GetScriptStepTargetCount)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_PredictTargetPoint)(GAME_ACTOR* actor, int32_t index, float time, float out[4]);
  // 1 while the shooter is still steered to his landing anchor.
  int32_t (*Ball_SteerToLandingAnchor)(GAME_ACTOR* actor);
};
void Anim_SetShootingServices(const ANIM_SHOOTING_SERVICES* services);  // null: the defaults
const ANIM_SHOOTING_SERVICES* Anim_GetShootingServices();

int32_t Anim_UpdateShotState(GAME_ACTOR* actor);
void Anim_CheckShotContactCall(GAME_ACTOR* actor);
void Anim_FinishShotState(GAME_ACTOR* actor, const ANIM_CLIP* animation);
void Anim_ExitShotState(GAME_ACTOR* actor);

// The scripted defence group: the shooter first, then up to two defenders.
struct ANIM_SCRIPTED_DEFENCE_GROUP {
  GAME_ACTOR* participants[3];
  int32_t slots[3];
  int32_t count;
  const void* animation;
};
const ANIM_SCRIPTED_DEFENCE_GROUP* Anim_GetScriptedDefenceGroup();
void Anim_StartScriptedDefence(GAME_ACTOR* defender, GAME_ACTOR* shooter, const void* animation, int32_t slot,
                               float start_time, int32_t turn, float offset_x, float offset_z, int32_t value,
                               int32_t first);
