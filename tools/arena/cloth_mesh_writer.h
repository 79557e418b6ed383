// The scene model of a cloth drawn through the cloth draw: its first stream
// holds the cloth's 36-byte render vertices (position, then tangent, normal
// and bitangent as signed 16-bit units), here at rest, which the solver's
// output replaces each frame; every vertex is skinned wholly to joint 0.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "tools/model/model_writer.h"

struct CLOTH_MESH_VERTEX {
  std::array<float, 3> position, tangent, normal, bitangent;
};

// One draw of the triangles on node 0.
model_writer::MODEL ClothMeshWriter_Model(const char16_t* name, std::vector<model_writer::JOINT> joints,
                                          const std::vector<CLOTH_MESH_VERTEX>& vertices,
                                          std::vector<uint32_t> indices, std::array<float, 3> centre, float radius);
