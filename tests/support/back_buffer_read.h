// The back buffer read back on the thread that replays the frame, after
// every earlier draw of it: add `BACK_BUFFER_READ::Callback` with the
// record as a draw callback (Gfx_AddDrawCallback) in the frame to read.
// Pixels are 0xAARRGGBB, the top row first.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gpu/gpu_device.h"
#include "render/command/command_frame.h"
#include "render/frame/frame_cycle.h"

namespace back_buffer_read {

struct BACK_BUFFER_READ {
  int32_t width, height;
  std::vector<uint32_t> pixels;
  int32_t done = 0;
  BACK_BUFFER_READ(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)]; }
  static void Callback(GFX_REPLAY_CONTEXT*, void* data) {
    auto* r = static_cast<BACK_BUFFER_READ*>(data);
    GPU_DEVICE* d = Gfx_GetThreadDevice();
    GPU_HANDLE back = 0;
    if (!d || d->GetBackBuffer(0, 0, &back) != GPU_OK) return;
    r->done = d->GetRenderTargetData(back, r->pixels.data(), static_cast<uint32_t>(r->width) * 4) == GPU_OK;
    d->Release(back);
  }
};

}  // namespace back_buffer_read
