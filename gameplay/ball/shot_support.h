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
