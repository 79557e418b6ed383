// Animation's remaining resources and start-up: the curve-animation
// handler is registered under its type and binds nothing yet; there are no
// game-situation conditions to reset. The clip handlers are in
// anim_clip.h, the signature handler in signature_styles.h.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t CURVEANIM_RESOURCE_TYPE = 0xF4257702u;

class CURVEANIM_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CURVEANIM_RESOURCE_HANDLER() : KZRESOURCEHANDLER(CURVEANIM_RESOURCE_TYPE) {}
};

// Links its handler at the front of the registry's list.
void Anim_RegisterCurveAnimHandler();
void Anim_ResetSituationConditions();
