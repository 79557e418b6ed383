// The graphics pipeline started on the headless device without a window,
// and stopped again, so that tests of one process can each have their own.
// PIPELINE does it for a fixture of another kind; PIPELINE_TEST and
// LOCKSTEP_PIPELINE_TEST are fixtures of their own (threaded and lock-step
// modules).
#pragma once
#include <gtest/gtest.h>

#include "render/command/module_data.h"
#include "render/device/headless_gpu.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"

namespace pipeline_fixture {

class PIPELINE {
 public:
  // module: 0 threaded, 1 lock-step; maker: the Direct3D object to use
  // (the headless one when null). With a maker the device may be missing
  // (`device` null) when the machine cannot make one.
  void SetUpPipeline(int32_t module = 0, GPU_DIRECT3D* (*maker)() = nullptr) {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept_settings_ = m->display_settings;
    kept_options_[0] = m->options[GFX_OPTION_MAIN_THREAD];
    kept_options_[1] = m->options[GFX_OPTION_GPU_THREAD];
    // No processor: the test's threads stay where the system puts them.
    m->options[GFX_OPTION_MAIN_THREAD] = m->options[GFX_OPTION_GPU_THREAD] = -1;
    m->main_processor = m->gpu_processor = -1;
    m->options[GFX_OPTION_VSYNC] = 0;  // presents do not wait for a blank
    Gfx_SetPipelineWindow(0);
    Gfx_SetGraphicsModuleIndex(module);
    Gfx_SetDirect3DMaker(maker);
    Gfx_InitPipeline();
    ASSERT_EQ(Gfx_IsPipelineRunning(), 1);
    device = maker ? m->shared_device : GpuHeadless_GetLastDevice();
    if (maker && !device) return;
    ASSERT_NE(device, nullptr);
    // The start's display change settles in three frames.
    for (int i = 0; i < 3; ++i) Frame();
    Gfx_WaitGpuIdle();
  }

  void TearDownPipeline() {
    Gfx_ShutdownPipeline();
    Gfx_SetDirect3DMaker(nullptr);
    Gfx_SetGraphicsModuleIndex(0);
    Gfx_SetPipelineWindow(1);
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    m->options[GFX_OPTION_MAIN_THREAD] = kept_options_[0];
    m->options[GFX_OPTION_GPU_THREAD] = kept_options_[1];
    m->options[GFX_OPTION_VSYNC] = 1;
    m->options[GFX_OPTION_FLIP_QUEUE_LENGTH] = 2;
    m->display_settings = kept_settings_;
    Gfx_SetBackBufferSize(kept_settings_.width, kept_settings_.height);
    m->countdown = m->reset_wanted = 0;
  }

  static void Frame() {
    Gfx_BeginFrame();
    Gfx_EndFrame();
  }

  GPU_DEVICE* device = nullptr;

 private:
  int32_t kept_options_[2] = {};
  GFX_DISPLAY_MODE kept_settings_{};
};

class PIPELINE_TEST : public ::testing::Test, public PIPELINE {
 protected:
  virtual int32_t Module() { return 0; }
  void SetUp() override { SetUpPipeline(Module()); }
  void TearDown() override { TearDownPipeline(); }
};

class LOCKSTEP_PIPELINE_TEST : public PIPELINE_TEST {
 protected:
  int32_t Module() override { return 1; }
};

}  // namespace pipeline_fixture
