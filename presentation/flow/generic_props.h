// The four generic prop slots: scene models gameplay code creates on
// demand, places with a world matrix and draws with the arena's models.
// Slot 0 the ball and set-play code's, 1 the player state code's (its
// timeline animated), 2 the player AI's, 3 reached only by the shared
// queries. Operations on an empty slot do nothing; its getters answer 0.
// The caller passes a slot of 0..3. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/models/arena_model.h"

constexpr int32_t PRESENTATION_PROP_SLOTS = 4;
// Each slot's model (a scene resource of the arena's type in any context).
extern const uint32_t PRESENTATION_PROP_MODELS[PRESENTATION_PROP_SLOTS];

class GENERIC_PROP final : public MODEL_PROP {
 public:
  using MODEL_PROP::MODEL_PROP;
  // Freed from the main heap by its owner's destroy.
  static void operator delete(void* block);
};

// From the main heap over the slot's model (none found: a prop that draws
// nothing); the slot is active while it holds the prop. Null when the heap
// refuses.
GENERIC_PROP* Presentation_CreateGenericProp(int32_t slot);
void Presentation_DestroyGenericProp(int32_t slot);
int32_t Presentation_IsGenericPropActive(int32_t slot);
GENERIC_PROP* Presentation_GetGenericProp(int32_t slot);
// The update of every active slot with a prop, in slot order (the world
// draw calls it for passes 0, 2 and 3).
void Presentation_UpdateGenericProps(int32_t pass);
void Presentation_SetGenericPropTransform(int32_t slot, const float matrix[16]);
float Presentation_GetGenericPropTime(int32_t slot);
float Presentation_GetGenericPropStartTime(int32_t slot);
float Presentation_GetGenericPropEndTime(int32_t slot);
void Presentation_SetGenericPropTime(int32_t slot, float time);
// The four floats into the parameter of the prop's first node of that name.
void Presentation_SetGenericPropNodeVector(int32_t slot, uint32_t node_hash, const float vector[4],
                                           uint32_t parameter_hash);
