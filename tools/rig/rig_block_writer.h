// The on-court player's rig constant block, made up: the body template's
// values of the floor model (the jersey's rig data) at the places the main
// program reads them, and a face at rest: every driver term yields 0 at
// inputs 0, so every driver sum stands at its rest value.
#pragma once
#include <cstdint>
#include <vector>

// RIG_FLOOR_BLOCK_FLOATS floats.
std::vector<float> RigBlockWriter_FloorMain();
// The block as stored: little-endian floats, RIG_FLOOR_BLOCK_BYTES bytes.
// 1 on success.
int RigBlockWriter_BuildFloorMain(std::vector<uint8_t>* out);
// "floor_main_rig.iff": the scene item "floor_main_rig", a scene with no
// nodes whose math-node constants are the block (the form a head scene
// carries it in). 1 on success.
int RigBlockWriter_BuildPackage(std::vector<uint8_t>* out);
