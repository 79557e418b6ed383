// Small services the rules module carries for the animation and actor
// code: the nine-word parameter block clear, the contact test a bump state
// installs as its second contact callback, and the game start's reset of
// the per-game transform entries. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// A record's nine-word parameter block.
struct RULES_PARAM_BLOCK {
  int32_t words[9];
};
static_assert(sizeof(RULES_PARAM_BLOCK) == 36, "nine words");
// All nine words cleared, then the value stored as word 0.
void Rules_ClearParamBlock(RULES_PARAM_BLOCK* record, int32_t value);

// AI action bits of the other actor that let a touch through.
constexpr uint32_t RULES_DEFLECT_TOUCH_ACTIONS = 0x20u | 0x40u;
constexpr float RULES_DEFLECT_TOUCH_WINDOW = 0.1f;  // s in the actor's state
// 1 when the other actor's AI record has action bit 0x20 or 0x40, this
// actor's action timer is below the other's and this actor entered its
// animation state less than 0.1 s ago; 0 otherwise, also when either actor
// lacks an AI record or the actor lacks a state.
int32_t Anim_OnDeflectTouch(GAME_ACTOR* actor, GAME_ACTOR* other);

// One per-game transform entry: identity orientation (w, x, y, z), scale 1
// and its own index after a reset.
struct RULES_TRANSFORM_ENTRY {
  float orientation[4];
  float scale;
  int32_t index;
};
constexpr int32_t RULES_TRANSFORM_ENTRIES = 4;
// Null outside 0..3.
RULES_TRANSFORM_ENTRY* Rules_GetTransformEntry(int32_t index);
// The game start's reset of the four transform entries.
void Actor_ResetExtraBlocks();
