// The current command buffer's writer recorded and replayed on the calling
// thread against a headless device of the test's own (as the device of a
// thread without the pipeline), with the device's call log read back.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_group.h"
#include "render/device/device_state.h"
#include "render/device/headless_gpu.h"
#include "render/frame/device_setup.h"
#include "render/scene/materials/shader_cache.h"

namespace replay_device_fixture {

class REPLAY_DEVICE_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    m = Gfx_GetModuleData();
    kept_caps = m->caps;
    kept_device = m->shared_device;
    d3d = MakeDirect3D();
    if (!d3d && SkipWithoutDevice()) GTEST_SKIP() << "no device: " << WhyNoDevice();
    ASSERT_NE(d3d, nullptr);
    GPU_PRESENT_PARAMETERS p{};
    p.back_buffer_format = GPU_FMT_A8R8G8B8;
    p.enable_auto_depth_stencil = 1;
    p.auto_depth_stencil_format = GPU_FMT_D24S8;
    p.back_buffer_width = p.back_buffer_height = Size();
    p.presentation_interval = GPU_PRESENT_INTERVAL_IMMEDIATE;
    p.windowed = 1;
    if (d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, 0, &p, &device) != GPU_OK) {
      device = nullptr;
      if (SkipWithoutDevice()) GTEST_SKIP() << "no device: " << WhyNoDevice();
      FAIL() << "no headless device";
    }
    device->GetDeviceCaps(&m->caps);
    m->shared_device = device;
    kept_size[0] = m->back_buffer.width;
    kept_size[1] = m->back_buffer.height;
    Gfx_SetBackBufferSize(static_cast<int32_t>(Size()), static_cast<int32_t>(Size()));
    m->screen_view_stamp = 0;  // the screen view is built anew for this size
    Gfx_SetReplayError("");
    buffer = Gfx_GetCurrentCommandBuffer();
    ASSERT_NE(buffer, nullptr);
    NewFrame();
  }
  void TearDown() override {
    if (!device) {
      if (d3d) d3d->ReleaseObject();
      return;
    }
    if (writer) Gfx_EmptyCommandWriter(writer);
    HandBackFrame();
    // Objects made on the test's device go with it.
    Gfx_ForgetShaderObjects();
    Gfx_ForgetQuadIndices();
    Gfx_ForgetVertexDeclarations();
    Gfx_ReleaseDynamicVertices();
    m->shared_device = kept_device;
    m->caps = kept_caps;
    Gfx_SetBackBufferSize(kept_size[0], kept_size[1]);
    Gfx_ResetDeviceState(nullptr);
    if (device) device->ReleaseDevice();
    if (d3d) d3d->ReleaseObject();
  }

  // The device the test replays on: headless unless a test says otherwise.
  virtual GPU_DIRECT3D* MakeDirect3D() { return GpuHeadless_CreateDirect3D(nullptr); }
  virtual int32_t SkipWithoutDevice() { return 0; }
  virtual const char* WhyNoDevice() { return ""; }
  virtual uint32_t Size() { return 64; }

  // Rewinds the buffer's writers for a new frame and empties the log.
  void NewFrame() {
    Gfx_ResetCommandBuffer(buffer, ++frame);
    writer = buffer->writers;
    GpuHeadless_ClearCalls(device);
  }
  // The frame is done, as the replaying thread marks it: its number no
  // longer counts as in flight, so waits on what it used return.
  void HandBackFrame() {
    if (buffer) std::atomic_ref<uint32_t>(buffer->frame_number).store(0);
  }
  // Closes and replays the first writer on this thread.
  void Replay() {
    GpuHeadless_ClearCalls(device);
    Gfx_FinishAndReplayCommandList(writer);
  }

  const GPU_HEADLESS_STATE& State() const { return *GpuHeadless_GetState(device); }
  std::vector<GPU_HEADLESS_CALL> Calls(uint32_t method) const {
    std::vector<GPU_HEADLESS_CALL> out;
    for (uint32_t i = 0; i < GpuHeadless_GetCallCount(device); ++i)
      if (GpuHeadless_GetCall(device, i)->method == method) out.push_back(*GpuHeadless_GetCall(device, i));
    return out;
  }
  std::vector<uint32_t> Methods() const {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < GpuHeadless_GetCallCount(device); ++i) out.push_back(GpuHeadless_GetCall(device, i)->method);
    return out;
  }
  // The kinds of the records between two write positions.
  static std::vector<int32_t> Kinds(const uint8_t* from, const uint8_t* to) {
    std::vector<int32_t> out;
    while (from < to) {
      const uint32_t h = Gfx_ReadCommandWord(from);
      out.push_back(Gfx_CommandKind(h));
      from += 4 + Gfx_CommandPayloadSize(h);
    }
    return out;
  }

  GFX_MODULE_DATA* m = nullptr;
  GPU_CAPS kept_caps{};
  int32_t kept_size[2] = {};
  GPU_DEVICE* kept_device = nullptr;
  GPU_DIRECT3D* d3d = nullptr;
  GPU_DEVICE* device = nullptr;
  GFX_COMMAND_BUFFER* buffer = nullptr;
  GFX_COMMAND_WRITER* writer = nullptr;
  uint32_t frame = 1000;
};

inline uint32_t Bits(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}

}  // namespace replay_device_fixture
