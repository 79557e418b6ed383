// A hand-made scene instance for the player model tests: one part on a
// mesh of a given bone count with named float parameters, in window pages
// (the records name each other by window offsets), with the main rig's
// constant block when given.
#pragma once
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/memory/window.h"
#include "render/math/math_node.h"
#include "render/model/model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace part_scene {

// `floats` parameters named 0x1000 + i.
class PART_SCENE {
 public:
  static constexpr uint64_t kBytes = 2 * KZWINDOW_GRANULE;

  PART_SCENE(uint32_t bones, uint32_t floats, const std::vector<float>* block) {
    memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    std::memset(memory, 0, kBytes);
    instance = reinterpret_cast<GFX_SCENE_INSTANCE*>(memory);
    part = reinterpret_cast<GFX_SCENE_PART*>(memory + 256);
    mesh = reinterpret_cast<GFX_MODEL*>(memory + 512);
    values = reinterpret_cast<float*>(memory + 1024);
    auto* morphs = reinterpret_cast<GFX_MODEL_MORPH*>(memory + 1280);
    auto* data = reinterpret_cast<GFX_MATHNODE_DATA*>(memory + 2048);
    auto* joints = reinterpret_cast<GFX_MODEL_JOINT*>(memory + 4096);
    palette = reinterpret_cast<float*>(memory + 16384);
    auto* constants = reinterpret_cast<float*>(memory + 32768);
    for (uint32_t k = 0; k < bones; ++k) {
      joints[k].bind_position[0] = 0.5f * static_cast<float>(k % 11);
      joints[k].bind_position[1] = 1.0f * static_cast<float>(k % 7);
      joints[k].bind_position[2] = -0.25f * static_cast<float>(k % 5);
      joints[k].parent = static_cast<int16_t>(k == 0 ? -1 : 0);
    }
    for (uint32_t i = 0; i < floats; ++i) morphs[i].name_hash = 0x1000u + i;
    mesh->joint_count = bones;
    mesh->joints = joints;
    mesh->morph_count = floats;
    mesh->morphs = morphs;
    part->model = mesh;
    part->world_matrices = reinterpret_cast<KZMATRIX*>(palette);
    part->parameter_values = reinterpret_cast<const uint8_t*>(values);
    instance->part_count = 1;
    instance->parts = Window_ToOffset(part);
    instance->skeleton_count = 1;
    instance->skeletons = Window_ToOffset(mesh);
    if (block) {
      std::memcpy(constants, block->data(), 4 * block->size());
      data->constants = reinterpret_cast<const KZVECTOR4*>(constants);
      instance->mathnode = Window_ToOffset(data);
    }
  }
  // Scene nodes of those names (at most 25).
  void AddNodes(std::initializer_list<uint32_t> names) {
    auto* nodes = reinterpret_cast<GFX_SCENE_NODE*>(memory + 3072);
    int32_t n = 0;
    for (uint32_t name : names) nodes[n++].name_hash = name;
    instance->node_count = n;
    instance->nodes = Window_ToOffset(nodes);
  }
  ~PART_SCENE() { Window_FreePages(memory, kBytes); }
  PART_SCENE(const PART_SCENE&) = delete;
  PART_SCENE& operator=(const PART_SCENE&) = delete;

  uint8_t* memory;
  GFX_SCENE_INSTANCE* instance;
  GFX_SCENE_PART* part;
  GFX_MODEL* mesh;
  float* values;
  float* palette;
};

}  // namespace part_scene
