// A model written by the model writer and bound in window pages, with its
// GPU data block beside it (the resolver hands out offsets inside it).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "render/model/model.h"
#include "tools/model/model_writer.h"

namespace bound_model {

class BOUND_MODEL {
 public:
  static constexpr uint64_t kBytes = 4 * KZWINDOW_GRANULE;

  explicit BOUND_MODEL(const model_writer::MODEL& description) : BOUND_MODEL(model_writer::ModelWriter_Build(description)) {}
  explicit BOUND_MODEL(const model_writer::BUILT& built) {
    data = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    gpu = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    size = static_cast<uint32_t>(built.bytes.size());
    gpu_size = static_cast<uint32_t>(built.gpu_block.size());
    std::memcpy(data, built.bytes.data(), built.bytes.size());
    if (gpu_size) std::memcpy(gpu, built.gpu_block.data(), gpu_size);
  }
  ~BOUND_MODEL() {
    // No GPU thread finishes the frames a test records: the release would
    // wait for the last morphed one for ever.
    Model()->morph_frame = 0;
    if (bound) Gfx_UnbindModel(Model());
    Window_FreePages(data, kBytes);
    Window_FreePages(gpu, kBytes);
  }
  BOUND_MODEL(const BOUND_MODEL&) = delete;
  BOUND_MODEL& operator=(const BOUND_MODEL&) = delete;

  GFX_MODEL* Model() const { return reinterpret_cast<GFX_MODEL*>(data); }
  int Bind() {
    bound = Gfx_BindModel(Model(), &Resolve, this, data, size);
    return bound;
  }
  std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(data, data + size); }

  static uint8_t* Resolve(uint32_t offset, void* context, uint32_t bytes) {
    auto* self = static_cast<BOUND_MODEL*>(context);
    if (offset > self->gpu_size || bytes > self->gpu_size - offset) return nullptr;
    return self->gpu + offset;
  }

  uint8_t* data;
  uint8_t* gpu;
  uint32_t size = 0;
  uint32_t gpu_size = 0;
  int bound = 0;
};

// A model of eight quad entries over four pieces in one stream, on nodes
// 0 and 1, with merge counts that let some neighbours merge.
inline model_writer::MODEL EightEntries() {
  model_writer::MODEL d = model_writer::ModelWriter_DefaultModel();
  d.morphs[0].blocks.push_back({6, 3, 0, d.morphs[0].blocks[0].runs});
  std::vector<uint8_t> positions;
  for (int i = 0; i < 4; ++i)
    positions.insert(positions.end(), d.sets[0].streams[0].data.begin(), d.sets[0].streams[0].data.begin() + 64);
  d.indices.clear();
  d.draws.clear();
  d.groups = {{u"g0", 0, 0x1}, {u"g1", 0, 0x2}, {u"g2", 0, 0x4}, {u"g3", 0, 0x8},
              {u"g4", 0, 0x10}, {u"g5", 0, 0x20}, {u"g6", 0, 0x40}, {u"g7", 0, 0x80}};
  const uint16_t merges[8] = {2, 1, 0, 1, 0, 2, 1, 0};
  for (uint32_t e = 0; e < 8; ++e) {
    const uint32_t piece = e / 2, base = 4 * piece;
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) d.indices.push_back(base + k);
    model_writer::DRAW x;
    x.first_index = 6 * e;
    x.index_count = 6;
    x.primitive_count = 2;
    x.lowest_vertex = base;
    x.vertex_range = 4;
    x.node = static_cast<uint16_t>(e < 4 ? 0 : 1);
    x.bit = 1u << e;
    x.piece = static_cast<uint16_t>(piece);
    x.merge = merges[e];
    x.same_node = static_cast<uint16_t>(e < 4 ? 3 - e : 7 - e);
    d.draws.push_back(x);
  }
  for (auto& set : d.sets) {
    set.streams[0].data = positions;
    auto quad = set.pieces[0];
    set.pieces.clear();
    for (uint32_t p = 0; p < 4; ++p) {
      quad.offset = 64 * p;
      set.pieces.push_back(quad);
    }
    set.streams[1].data.resize(set.streams[1].data.empty() ? 0 : 128);
    set.streams[1].byte_size = 128;
  }
  return d;
}

}  // namespace bound_model
