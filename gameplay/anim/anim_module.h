// Animation's remaining resources and start-up: the signature handler is
// registered under its type and binds nothing yet; there are no
// game-situation conditions to reset. The clip handlers are in anim_clip.h,
// the curve-animation handler in curve_anim.h.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t SIGNATURE_RESOURCE_TYPE = 0x449E4AC7u;

class SIGNATURE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  SIGNATURE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(SIGNATURE_RESOURCE_TYPE) {}
};

// Links its handler at the front of the registry's list.
void Anim_RegisterSignatureHandler();
void Anim_ResetSituationConditions();
