#include "gameplay/anim/anim_module.h"

#include "engine/resource/resource_registry.h"

namespace anim_module_local {
ANM_RESOURCE_SINGLE_ACTOR_HANDLER single_actor_handler;
ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER multiple_actor_handler;
ANM_RESOURCE_POSE_TABLE_HANDLER pose_table_handler;
CURVEANIM_RESOURCE_HANDLER curve_anim_handler;
SIGNATURE_RESOURCE_HANDLER signature_handler;
}  // namespace anim_module_local

void Anim_RegisterSingleActorHandler() { Util_RegisterResourceHandler(&anim_module_local::single_actor_handler); }
void Anim_RegisterMultipleActorHandler() { Util_RegisterResourceHandler(&anim_module_local::multiple_actor_handler); }
void Anim_RegisterPoseTableHandler() { Util_RegisterResourceHandler(&anim_module_local::pose_table_handler); }
void Anim_RegisterCurveAnimHandler() { Util_RegisterResourceHandler(&anim_module_local::curve_anim_handler); }
void Anim_RegisterSignatureHandler() { Util_RegisterResourceHandler(&anim_module_local::signature_handler); }
void Anim_ResetSituationConditions() {}
