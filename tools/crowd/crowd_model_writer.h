// The crowd model scene of the default data set: five made-up models, each
// at four levels of detail, as boxes on a made-up 24-joint crowd skeleton
// (the skeleton the crowd clips animate). Skeleton item 0 holds models 1
// to 3, item 1 models 4 and 5; every model and level has its seven part
// meshes ("fingerL", "fingerR", "stick", "body", "towelR", "towelL",
// "sign") consecutive, named "crowd%02d_lod%d_%sShape", each drawn in the
// draw group (scene node) of its level with the crowd member shaders.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/model/model_writer.h"

// The skeleton item of models first..last (1..5).
model_writer::MODEL CrowdModel_Skeleton(int32_t first_model, int32_t last_model);
// The vendors' skeletons (0: three tray meshes, 1: two pack meshes),
// standing, found by their look-up words.
model_writer::MODEL CrowdModel_Vendor(int32_t which);
// The scene record (stored form, data inline).
std::vector<uint8_t> CrowdModel_BuildScene();
// The crowd's second scene: its node 0 is the card material (the atlas
// slots A and B, a colour, the density parameter), its skeleton's vertex
// layout the card vertices' (16-bit x, y, z and facing, 8 bytes).
std::vector<uint8_t> CrowdModel_BuildCardScene(const float colour[4]);
