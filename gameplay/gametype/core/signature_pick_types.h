// The signature pick's answer, read by the game types' shot states; the
// pick itself is the multi-actor animations' (gameplay/multianim/ball/shot_start.h).
#pragma once
#include <cstdint>

struct ANIM_CLIP;

// What a signature pick answers.
struct MULTIANIM_SIGNATURE_PICK {
  const ANIM_CLIP* animation;
  const ANIM_CLIP* mirrored_animation;
  int32_t mirrored;
  int32_t sub_kind_index;  // 0..4
  float angles_deg[2];
  float speed;
  uint32_t flags;        // bit 5: the entry carries its own heading signature
  float turn_deg;        // the jump shot's signature turn and its base angle
  int32_t base_angle;    // 16-bit
  const void* entry;
};
