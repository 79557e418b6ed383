// Animation's remaining resources: the curve-animation and signature
// handlers are registered under their types and bind nothing yet. The clip
// handlers are in anim_clip.h; the game-situation goals' reset is
// situation_goals.h.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t CURVEANIM_RESOURCE_TYPE = 0xF4257702u;
constexpr uint32_t SIGNATURE_RESOURCE_TYPE = 0x449E4AC7u;

class CURVEANIM_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CURVEANIM_RESOURCE_HANDLER() : KZRESOURCEHANDLER(CURVEANIM_RESOURCE_TYPE) {}
};
class SIGNATURE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  SIGNATURE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(SIGNATURE_RESOURCE_TYPE) {}
};

// Each links its handler at the front of the registry's list.
void Anim_RegisterCurveAnimHandler();
void Anim_RegisterSignatureHandler();
