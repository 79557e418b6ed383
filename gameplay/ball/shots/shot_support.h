// The shot support around a player's shot state: the shot's signature
// choice kept for the state's tail, the shot animation taken from it into
// the player's shot layer, the tail that plays it, and the heading offset
// that aims a shot clip at the basket. Main thread only, deterministic.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;
struct MULTIANIM_SIGNATURE_PICK;
struct NAMED_SCRIPT_RECORD;

// The upper-body bones a shot layer blends.
constexpr uint32_t BALL_SHOT_LAYER_MASK = 0x7ffc00u;

// One per player of the pool and one for the proxy actor: the shot's
// signature choice (as the shot start gave it) and the shot layer.
struct BALL_SHOT_LAYER {
  int32_t has_choice;
  const ANIM_CLIP* choice_animation;  // the choice's two hand entries
  const ANIM_CLIP* choice_mirrored;
  int32_t choice_mirrored_taken;  // the pick took the other hand's entry
  float choice_speed;
  const ANIM_CLIP* animation;  // the shot layer's clip; null none
  float time, elapsed;         // the layer's timers
  uint32_t bone_mask;
};

// Null for an actor that is neither a pooled player nor the proxy.
BALL_SHOT_LAYER* Ball_GetShotLayer(const GAME_ACTOR* player);
// Game start: every layer and choice cleared.
void Ball_ResetShotLayers();

// Keeps the shot start's signature choice for the state's tail; a null
// pick forgets it.
void Ball_SetShotSignature(GAME_ACTOR* player, const MULTIANIM_SIGNATURE_PICK* pick);

// The choice's animation for the player's hand (its second hand entry when
// the pick took the other hand's side and that entry exists), else the
// given animation; stored in the player's script record and shot layer
// with zero timers and BALL_SHOT_LAYER_MASK. Returns the clip (null: none,
// nothing stored).
const ANIM_CLIP* Ball_PickShotAnimation(NAMED_SCRIPT_RECORD* record, GAME_ACTOR* player, const ANIM_CLIP* animation,
                                        const MULTIANIM_SIGNATURE_PICK* choice);

// The shot state's tail: the shot animation of the kept choice starts on
// the player from its beginning, turned by the state's heading offset, at
// the choice's speed. Without a choice or a clip nothing plays.
void Ball_FinishShotStateStart(GAME_ACTOR* player);

// The 16-bit heading (start heading + offset) that aims the clip's root at
// its release event (its end without one) toward the attacked basket: the
// error at offset 0 gives a first estimate, and the offset is the linear
// interpolation between the two errors (factor held to 0..1).
int32_t Ball_GetShotHeadingOffset(GAME_ACTOR* player, const ANIM_CLIP* animation, int32_t start_heading,
                                  float start_time);

// Near the attacked basket: within 243.84 cm across and from 15.24 cm
// behind to 167.64 cm in front of the rim's line, or a distance under 5 ft.
int32_t Ball_IsNearBasket(const GAME_ACTOR* player, float distance_ft);
// The same at the player's own distance to the basket (feet, over his scale).
int32_t Ball_IsNearBasketFeet(const GAME_ACTOR* player);

// 1 while a named script plays for the player (script flag 1 or 2), he is
// in a shot state and bit 2 of that state's flag word is set.
int32_t Ball_IsScriptShotActive(const GAME_ACTOR* player);
// 1 while a named script runs for the actor (script flag 1), he is in a
// shot state and bit 2 of that state's option word (shot word 32) is set:
// a contact call against such a scripted shot is made at a quarter of its
// strength.
int32_t Ball_IsScriptedShotMarked(const GAME_ACTOR* actor);

// The tutorial steps' module word: 0 in normal play.
int32_t Ball_GetTutorialStepMode();
void Ball_SetTutorialStepMode(int32_t mode);
// While the step mode is 0: one draw against (100 - rating 9) / 100 x 0,
// so the ball's loose-handle flag (0x2000000) is never set, but the draw
// is made.
void Ball_TryLooseHandleFlag(GAME_ACTOR* player);

// In a shot state: 1 when the nearer foot stands 0 < g < 30.48 cm behind
// the three-point line (91.44 cm when wide); out (may be null) is 30.48
// minus the body's distance beyond the line.
int32_t Ball_ShotFootOnLine(GAME_ACTOR* player, int32_t wide, float* out_distance);

// The ball's point in the shooting hand at the release: each clip sampled
// 1/24 s before its release event (at `time` without one), the second clip
// blended in by `blend`; the hand's release offset in its bone's frame
// (bone 20 for a non-zero handedness, else 14), scaled by the model scale,
// turned by the facing and moved to the position. 0 (out zero) without a
// player, physics record or clip.
int32_t Ball_GetReleasePoint(const GAME_ACTOR* player, const ANIM_CLIP* animation, float out[4],
                             const ANIM_CLIP* second, float blend, float time);
// The shot target point a shooting state (categories 0x0a, 0x16, 0x17,
// 0x26, 0x27) keeps for a blocker: the ball at his clip's timing event (19,
// else 29 or 30, else 31; Anim_FindTimingEvent) still ahead, between the
// hands, or in the raised one when the hands stand more than 30.48 cm
// apart then (a one-handed release), moved from where that hand (or the
// point between them) is now by the clip's own motion (root travel and
// jump included). 0
// outside those states, without a pose, a clip or a release ahead.
// The signed 16-bit turn from the body's facing now (joint 15's third
// axis, taken relative to the actor's facing) to its facing in the
// animation's pose at the time; 0 without a pose or an animation.
int32_t Ball_GetPoseFacingOffset(const GAME_ACTOR* player, const ANIM_CLIP* animation, float time);
int32_t Ball_GetShotTarget(const GAME_ACTOR* shooter, float out[4]);
// The shot's flight from its release point toward the offence's hoop at
// the jump-shot launch angle: 1 with the launch velocity (cm/s); 0 when
// the release lies at the hoop.
int32_t Ball_SolveShotFlightFrom(const float release[4], float out_velocity[4]);
