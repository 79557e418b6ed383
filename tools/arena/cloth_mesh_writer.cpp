/*
 * Packs cloth vertices, triangles and joints into a model with a single draw. Positions and frames
 * go into a first stream with the stride of CLOTH_RENDER_VERTEX, and the skinning into a second,
 * static one, so the first can be replaced without touching the weights.
 */
#include "tools/arena/cloth_mesh_writer.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "render/model/model.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/scene/debug_views.h"

namespace cloth_mesh_writer_local {

void PutFloat(std::vector<uint8_t>& data, float v) {
  uint8_t bytes[4];
  std::memcpy(bytes, &v, 4);
  data.insert(data.end(), bytes, bytes + 4);
}

// A unit vector as three signed 16-bit units and a 0.
void PutUnit(std::vector<uint8_t>& data, const std::array<float, 3>& v) {
  // Scales by 32767, so 1.0 becomes 0x7FFF, stored as FF 7F, and -1.0 becomes -32767. Components
  // must stay within -1 to 1, as the cast does not clamp.
  for (int k = 0; k < 4; ++k) {
    const auto s = static_cast<int16_t>(k < 3 ? std::lround(static_cast<double>(v[k] * 32767.0f)) : 0);
    data.push_back(static_cast<uint8_t>(s & 0xFF));
    data.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
  }
}

}  // namespace cloth_mesh_writer_local

model_writer::MODEL ClothMeshWriter_Model(const char16_t* name, std::vector<model_writer::JOINT> joints,
                                          const std::vector<CLOTH_MESH_VERTEX>& vertices,
                                          std::vector<uint32_t> indices, std::array<float, 3> centre, float radius) {
  namespace L = cloth_mesh_writer_local;
  model_writer::MODEL m;
  m.name = name;
  m.radius = radius;
  m.centre = centre;
  m.joints = std::move(joints);
  m.groups = {{u"all", 0, 0x1}};
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 2, 0},
      {GFX_USAGE_TANGENT, 0, 1, 0, 12, 10, 1},
      {GFX_USAGE_NORMAL, 0, 1, 0, 20, 10, 1},
      {GFX_USAGE_BINORMAL, 0, 1, 0, 28, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  // Positions in the element list above: 0 is the position and 2 the normal, because the tangent
  // comes between them.
  m.element_indices = {0, 2, -1, -1};
  std::vector<uint8_t> data, blends;
  for (const CLOTH_MESH_VERTEX& v : vertices) {
    for (float c : v.position) L::PutFloat(data, c);
    // This order must match the element offsets 12, 20 and 28: a 12-byte position and three 8-byte
    // vectors make 36 bytes.
    for (const std::array<float, 3>* f : {&v.tangent, &v.normal, &v.bitangent}) L::PutUnit(data, *f);
    blends.insert(blends.end(), {0, 0, 0, 0, 255, 0, 0, 0});
  }
  const auto count = static_cast<uint32_t>(vertices.size());
  model_writer::SET set;
  set.streams = {model_writer::STREAM{0, 1, sizeof(CLOTH_RENDER_VERTEX), 0, data, 0},
                 model_writer::STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  set.pieces = {model_writer::PIECE{0, count, 0, 0, {}}};
  m.sets = {set};
  m.indices = std::move(indices);
  model_writer::DRAW draw;
  draw.first_index = 0;
  // Counted from the model's own list, since the parameter has been moved from by now.
  draw.index_count = static_cast<uint32_t>(m.indices.size());
  draw.primitive_count = draw.index_count / 3;
  draw.vertex_range = count;
  draw.bit = 0x1;
  draw.node = 0;
  m.draws.push_back(draw);
  return m;
}
