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

}  // namespace bound_model
