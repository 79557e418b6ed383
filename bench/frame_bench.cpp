// The main thread's cost of a frame's device work: 2,000 state changes and
// draws recorded into a command writer (what the main thread does while
// "pusher" replays) against the same 2,000 issued straight to the graphics
// device (OpenGL on EGL when the machine has it, else the headless device),
// the two alternated in one benchmark. Goal: recording at most half the
// time of issuing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_ratio.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_list.h"
#include "render/device/headless_gpu.h"

namespace {

constexpr int kDraws = 2000;
constexpr uint32_t kWriterBytes = 1u << 20;

struct SCENE {
  GPU_DIRECT3D* d3d = nullptr;
  GPU_DEVICE* device = nullptr;
  GPU_HANDLE shaders[2][2] = {};  // two vertex and pixel pairs, alternated
  const char* kind = "headless";
  float triangle[3][3] = {{-0.5f, -0.5f, 0.5f}, {0.0f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}};
  float matrices[kDraws][4][4];
  std::vector<uint8_t> memory = std::vector<uint8_t>(kWriterBytes);
  GFX_COMMAND_WRITER writer;

  SCENE() {
    GPU_PRESENT_PARAMETERS p{};
    p.back_buffer_width = 256;
    p.back_buffer_height = 256;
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
    const char* vs[2] = {"in vec3 kz_position;\nvoid main() { gl_Position = vec4(kz_position, 1.0); }\n",
                         "in vec3 kz_position;\nvoid main() { gl_Position = vec4(kz_position * 0.5, 1.0); }\n"};
    const char* ps[2] = {"out vec4 c;\nvoid main() { c = vec4(1.0); }\n", "out vec4 c;\nvoid main() { c = vec4(0.5); }\n"};
    for (int i = 0; i < 2; ++i)
      if (device->CreateVertexShader(vs[i], &shaders[i][0]) != GPU_OK ||
          device->CreatePixelShader(ps[i], &shaders[i][1]) != GPU_OK)
        std::abort();
    for (int i = 0; i < kDraws; ++i)
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrices[i][r][c] = r == c ? 1.0f + 0.001f * static_cast<float>(i) : 0.0f;
    Gfx_InitCommandWriter(&writer, 0xF873B100u, memory.data(), kWriterBytes);
  }
};

void Draw(void* device, void* vertices) {
  static_cast<GPU_DEVICE*>(device)->DrawPrimitiveUP(GPU_PT_TRIANGLELIST, 1, vertices, 12);
}

void BM_FrameCommands(benchmark::State& state) {
  static SCENE scene;
  bench_ratio::Alternate(
      state, {{"record",
               [] {
                 Gfx_EmptyCommandWriter(&scene.writer);
                 for (int i = 0; i < kDraws; ++i) {
                   uint8_t* p = Gfx_AppendCommand(&scene.writer, GFX_CMD_SET_TRANSFORM, 4 + GFX_CMD_POINTER_BYTES);
                   Gfx_PutCommandPointer(Gfx_PutCommandWord(p, GFX_TRANSFORM_WORLD), scene.matrices[i]);
                   Gfx_RecordCallback2(&scene.writer, &Draw, scene.device, scene.triangle);
                 }
                 benchmark::DoNotOptimize(scene.writer.cur);
               }},
              {"issue", [] {
                 for (int i = 0; i < kDraws; ++i) {
                   scene.device->SetVertexShader(scene.shaders[i & 1][0]);
                   scene.device->SetPixelShader(scene.shaders[i & 1][1]);
                   scene.device->DrawPrimitiveUP(GPU_PT_TRIANGLELIST, 1, scene.triangle, 12);
                 }
               }}});
  state.SetLabel(scene.kind);
}
BENCHMARK(BM_FrameCommands);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio of recording a frame's commands to issuing them to the device (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.1f us and %.1f us for %d", reporter.PassTime("BM_FrameCommands", "record") / 1000,
                reporter.PassTime("BM_FrameCommands", "issue") / 1000, kDraws);
  bench_ratio::PrintRatio(reporter, "2,000 recorded state-and-draw commands vs issued to the device", "BM_FrameCommands",
                          "record", "issue", bench_ratio::RATIO_TIME, "<= 0.5", note);
  benchmark::Shutdown();
  return 0;
}
