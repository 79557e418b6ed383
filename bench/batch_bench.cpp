// The main thread's cost of immediate-mode drawing: 5,000 single-part
// quads through the default 2-D shader's primitive batches, recorded into
// the frame's command buffer (which the OpenGL device then replays),
// against the same quads issued straight to the device (its shaders set
// and one buffer upload and draw each), the two alternated in one
// benchmark. OpenGL on EGL when the machine has it, else the headless
// device. Goal: recording at most 0.8 of the time of issuing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_ratio.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/writer_group.h"
#include "render/device/headless_gpu.h"
#include "render/frame/frame_cycle.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/materials/shader_cache.h"

namespace {

constexpr int kQuads = 5000;

struct VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

struct SCENE {
  GPU_DIRECT3D* d3d = nullptr;
  GPU_DEVICE* device = nullptr;
  const char* kind = "headless";
  GFX_SCENE_NODE* node = nullptr;
  GFX_COMMAND_BUFFER* buffer = nullptr;
  GPU_HANDLE vertex_shader = 0, pixel_shader = 0;
  uint32_t frame = 1;
  VERTEX quads[kQuads][4];

  SCENE() {
    GPU_PRESENT_PARAMETERS p{};
    p.back_buffer_width = p.back_buffer_height = 256;
    p.back_buffer_format = GPU_FMT_A8R8G8B8;
    p.enable_auto_depth_stencil = 1;
    p.auto_depth_stencil_format = GPU_FMT_D24S8;
    p.windowed = 1;
    p.presentation_interval = GPU_PRESENT_INTERVAL_IMMEDIATE;
    d3d = PlatformGl_CreateDirect3D(0);
    if (d3d && d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, 0, &p, &device) == GPU_OK) {
      kind = "OpenGL";
    } else {
      if (d3d) d3d->ReleaseObject();
      d3d = GpuHeadless_CreateDirect3D(nullptr);
      if (!d3d || d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, 0, &p, &device) != GPU_OK) std::abort();
    }
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    device->GetDeviceCaps(&m->caps);
    m->shared_device = device;
    if (Gfx_BeginDeviceAccess() != 1) std::abort();
    Gfx_InitSceneDrawing();
    GFX_MATERIAL_DESC d{};
    d.flags = GFX_DESC_ALL_PASSES | 15u << 1;
    d.colour0 = 0xffffffffu;
    d.alpha_function = 8;
    d.blend_operation = 1;
    d.source_blend = 5;
    d.destination_blend = 6;
    node = Gfx_SelectDefaultShader(&d, 0);
    if (!node) std::abort();
    // The reference draws with the same two shaders.
    const GFX_MATERIAL_PART* part = node->definition->materials->parts.get();
    vertex_shader = Gfx_GetShaderObject(Gfx_ScenePtr<GFX_SHADER_PROGRAM>(part->vertex_shader->program));
    pixel_shader = Gfx_GetShaderObject(Gfx_ScenePtr<GFX_SHADER_PROGRAM>(part->pixel_shader->program));
    for (int q = 0; q < kQuads; ++q)
      for (int i = 0; i < 4; ++i)
        quads[q][i] = VERTEX{static_cast<float>(q % 200 + (i & 1)), static_cast<float>(q / 200 + (i >> 1)), 0,
                             0xff000000u | static_cast<uint32_t>(q), static_cast<float>(i & 1), static_cast<float>(i >> 1)};
    buffer = Gfx_GetCurrentCommandBuffer();
  }
};

void Record();

SCENE& Scene() {
  static SCENE scene;
  return scene;
}

void Record() {
  SCENE& s = Scene();
  for (int q = 0; q < kQuads; ++q) {
    auto* v = reinterpret_cast<VERTEX*>(Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), s.node, nullptr));
    if (!v) std::abort();
    for (int i = 0; i < 4; ++i) v[i] = s.quads[q][i];
    Gfx_EndPrimitives(4);
  }
}

void BM_Batches(benchmark::State& state) {
  SCENE& s = Scene();
  // One recording replayed on the device first (the shaders and state made
  // there); the timed passes are the main thread's recording, whose replay
  // is "pusher"'s work.
  Gfx_ResetCommandBuffer(s.buffer, ++s.frame);
  Record();
  Gfx_FinishAndReplayCommandList(s.buffer->writers);
  bench_ratio::Alternate(state, {{"record",
                                  [] {
                                    SCENE& sc = Scene();
                                    Gfx_ResetCommandBuffer(sc.buffer, ++sc.frame);
                                    Record();
                                    benchmark::DoNotOptimize(sc.buffer->writers->cur);
                                  }},
                                 {"issue", [] {
                                    SCENE& sc = Scene();
                                    for (int q = 0; q < kQuads; ++q) {
                                      sc.device->SetVertexShader(sc.vertex_shader);
                                      sc.device->SetPixelShader(sc.pixel_shader);
                                      sc.device->DrawPrimitiveUP(GPU_PT_TRIANGLESTRIP, 2, sc.quads[q], sizeof(VERTEX));
                                    }
                                  }}});
  state.SetLabel(s.kind);
}
BENCHMARK(BM_Batches);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio of recording quads through primitive batches to issuing them (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.1f us and %.1f us for %d", reporter.PassTime("BM_Batches", "record") / 1000,
                reporter.PassTime("BM_Batches", "issue") / 1000, kQuads);
  bench_ratio::PrintRatio(reporter, "5,000 single-part quads through batches vs direct device draws", "BM_Batches",
                          "record", "issue", bench_ratio::RATIO_TIME, "<= 0.8", note);
  benchmark::Shutdown();
  return 0;
}
