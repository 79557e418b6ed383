// The rig programs' skeletons as models: joints only, each joint's bind
// position the rig program's output for the standard rest pose (every
// channel the identity), so that the rest pose skins to the identity.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/model/model_writer.h"

// The bench player's 32 bones in the order of its rig programs' outputs
// (render/rig/programs/bench_rig.h): root, pelvis, spine, the arms (+x
// side "a", then -x side "b"), neck, the legs (-x side first).
model_writer::MODEL RigSkeletonWriter_Bench();

// "bench_skeleton.iff": the bench skeleton's scene form as the scene item
// "bench_skeleton". 1 on success.
int RigSkeletonWriter_BuildPackage(std::vector<uint8_t>* out);
