// Animation's resources and start-up before animation exists: the five
// handlers are registered under their types and bind nothing yet; there
// are no game-situation conditions to reset.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t ANM_SINGLE_ACTOR_RESOURCE_TYPE = 0x60900D71u;
constexpr uint32_t ANM_MULTIPLE_ACTOR_RESOURCE_TYPE = 0x39F61D57u;
constexpr uint32_t ANM_POSE_TABLE_RESOURCE_TYPE = 0x217FA807u;
constexpr uint32_t CURVEANIM_RESOURCE_TYPE = 0xF4257702u;
constexpr uint32_t SIGNATURE_RESOURCE_TYPE = 0x449E4AC7u;

class ANM_RESOURCE_SINGLE_ACTOR_HANDLER final : public KZRESOURCEHANDLER {
 public:
  ANM_RESOURCE_SINGLE_ACTOR_HANDLER() : KZRESOURCEHANDLER(ANM_SINGLE_ACTOR_RESOURCE_TYPE) {}
};
class ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER final : public KZRESOURCEHANDLER {
 public:
  ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER() : KZRESOURCEHANDLER(ANM_MULTIPLE_ACTOR_RESOURCE_TYPE) {}
};
class ANM_RESOURCE_POSE_TABLE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  ANM_RESOURCE_POSE_TABLE_HANDLER() : KZRESOURCEHANDLER(ANM_POSE_TABLE_RESOURCE_TYPE) {}
};
class CURVEANIM_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CURVEANIM_RESOURCE_HANDLER() : KZRESOURCEHANDLER(CURVEANIM_RESOURCE_TYPE) {}
};
class SIGNATURE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  SIGNATURE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(SIGNATURE_RESOURCE_TYPE) {}
};

// Each links its handler at the front of the registry's list.
void Anim_RegisterSingleActorHandler();
void Anim_RegisterMultipleActorHandler();
void Anim_RegisterPoseTableHandler();
void Anim_RegisterCurveAnimHandler();
void Anim_RegisterSignatureHandler();
void Anim_ResetSituationConditions();
