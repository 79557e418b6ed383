#include "render/frame/device_setup.h"

#include "render/command/render_state.h"
#include "render/device/device_state.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/thread/thread.h"
#include "engine/time/timer.h"
#include "platform/window.h"
#include "render/command/command_list.h"
#include "render/frame/app_window.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/frame_timing.h"
#include "render/frame/gpu_thread.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/texture_device.h"
#include "render/frame/window_glue.h"
#include "render/model/model.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/materials/shader_cache.h"
#include "render/scene/scene_module.h"

namespace device_setup_local {

constexpr uint32_t kFileHash = "device_setup.cpp"_kzhash;

// Back-buffer format by colour + alpha bits; a row with `alpha` or
// `floating` set only matches those settings, the row after it the rest.
struct BACK_ROW {
  int32_t sum;
  int32_t alpha;     // -1 any
  int32_t floating;  // -1 any
  uint32_t format;
};
const BACK_ROW kBackRows[] = {
    {15, -1, -1, GPU_FMT_X1R5G5B5},       {16, 1, -1, GPU_FMT_A1R5G5B5},
    {16, -1, -1, GPU_FMT_R5G6B5},         {24, -1, -1, GPU_FMT_X8R8G8B8},
    {64, -1, 1, GPU_FMT_A16B16G16R16F},   {64, -1, -1, GPU_FMT_A16B16G16R16},
    {128, -1, -1, GPU_FMT_A32B32G32R32F}, {-1, 2, -1, GPU_FMT_A2R10G10B10},
    {-1, -1, -1, GPU_FMT_A8R8G8B8},
};

// Depth-stencil format by depth + stencil bits.
struct DEPTH_ROW {
  int32_t sum;
  int32_t stencil;   // -1 any, -2 any non-zero
  int32_t floating;  // -1 any
  uint32_t format;
};
const DEPTH_ROW kDepthRows[] = {
    {16, -2, -1, GPU_FMT_D15S1},         {16, -1, -1, GPU_FMT_D16},
    {32, 4, -1, GPU_FMT_D24X4S4},        {32, 8, 1, GPU_FMT_D24FS8},
    {32, 8, -1, GPU_FMT_D24S8},          {32, -1, 1, GPU_FMT_D32F_LOCKABLE},
    {32, -1, -1, GPU_FMT_D32},           {-1, -1, -1, GPU_FMT_D24X8},
};

// The inverse: bits from a format.
struct COLOUR_BITS {
  uint32_t format;
  int32_t colour, alpha, floating;
};
const COLOUR_BITS kColourBits[] = {
    {GPU_FMT_A8R8G8B8, 24, 8, 0},      {GPU_FMT_X8R8G8B8, 24, 0, 0},         {GPU_FMT_R5G6B5, 16, 0, 0},
    {GPU_FMT_X1R5G5B5, 15, 0, 0},      {GPU_FMT_A1R5G5B5, 15, 1, 0},         {GPU_FMT_A2R10G10B10, 30, 2, 0},
    {GPU_FMT_A16B16G16R16, 48, 16, 0}, {GPU_FMT_A16B16G16R16F, 48, 16, 1}, {GPU_FMT_A32B32G32R32F, 96, 32, 1},
    {GPU_FMT_UNKNOWN, 24, 8, 0},  // any other
};
const COLOUR_BITS kDepthBits[] = {
    {GPU_FMT_D32, 32, 0, 0},  {GPU_FMT_D15S1, 15, 1, 0},         {GPU_FMT_D24S8, 24, 8, 0},
    {GPU_FMT_D24X4S4, 24, 4, 0}, {GPU_FMT_D16, 16, 0, 0},        {GPU_FMT_D32F_LOCKABLE, 32, 0, 1},
    {GPU_FMT_D24FS8, 24, 8, 1}, {GPU_FMT_UNKNOWN, 24, 0, 0},  // any other
};

const uint32_t kFullscreenIntervals[5] = {GPU_PRESENT_INTERVAL_IMMEDIATE, GPU_PRESENT_INTERVAL_ONE,
                                          GPU_PRESENT_INTERVAL_TWO, GPU_PRESENT_INTERVAL_THREE,
                                          GPU_PRESENT_INTERVAL_FOUR};
const uint32_t kWindowedIntervals[5] = {GPU_PRESENT_INTERVAL_IMMEDIATE, GPU_PRESENT_INTERVAL_ONE,
                                        GPU_PRESENT_INTERVAL_ONE, GPU_PRESENT_INTERVAL_ONE, GPU_PRESENT_INTERVAL_ONE};

// Mode enumeration: display formats, then back-buffer and depth rows.
const uint32_t kDisplayFormats[] = {GPU_FMT_R5G6B5, GPU_FMT_X1R5G5B5, GPU_FMT_X8R8G8B8, GPU_FMT_A2R10G10B10};
const COLOUR_BITS kEnumBackFormats[] = {
    {GPU_FMT_A1R5G5B5, 15, 1, 0}, {GPU_FMT_R5G6B5, 16, 0, 0},   {GPU_FMT_X1R5G5B5, 15, 0, 0},
    {GPU_FMT_A8R8G8B8, 24, 8, 0}, {GPU_FMT_X8R8G8B8, 24, 0, 0}, {GPU_FMT_A2R10G10B10, 30, 2, 0},
};
struct ENUM_DEPTH {
  uint32_t format;
  int32_t depth, stencil, floating, lockable;
};
const ENUM_DEPTH kEnumDepthFormats[] = {
    {GPU_FMT_D24S8, 24, 8, 0, 0}, {GPU_FMT_D24X4S4, 24, 4, 0, 0},       {GPU_FMT_D16, 16, 0, 0, 0},
    {GPU_FMT_D16_LOCKABLE, 16, 0, 0, 1}, {GPU_FMT_D32, 24, 0, 0, 0},    {GPU_FMT_D15S1, 15, 1, 0, 0},
    {GPU_FMT_D24X8, 24, 0, 0, 0}, {GPU_FMT_D32F_LOCKABLE, 32, 0, 1, 1}, {GPU_FMT_D24FS8, 24, 8, 1, 0},
};

GFX_ADAPTER_RECORD adapters[GFX_ADAPTER_COUNT];
int32_t pipeline_window = 1;
GFX_GPU_THREAD* gpu_thread = nullptr;

// The shared quad buffer and float index stream.
uint32_t quads = 0;
uint32_t* quad_copy = nullptr;
GPU_HANDLE quad_buffer = 0;
GPU_HANDLE index_stream = 0;

// The countdown and reset-wanted words are the main thread's; the GPU
// thread reads them while it replays.
int32_t Get(int32_t& v) { return std::atomic_ref<int32_t>(v).load(); }
void Put(int32_t& v, int32_t value) { std::atomic_ref<int32_t>(v).store(value); }

GFX_GPU_THREAD* Record() { return Gfx_GetModuleData()->gpu_thread; }

void Take(GFX_GPU_THREAD* r) { Gfx_AcquireDevice(Gfx_GetModuleData(), r && r->lock_step ? 0 : 2); }
void Give() { Gfx_AcquireDevice(Gfx_GetModuleData(), GFX_ACQUIRE_RELEASE); }

void FreeModes(GFX_ADAPTER_RECORD* a) {
  while (a->modes) {
    GFX_MODE_NODE* n = a->modes;
    a->modes = n->next;
    delete n;
  }
  a->mode_count = 0;
}

void CreateQuadsCommand(void* cell) {
  Gfx_CreateQuadIndices(quads);
  if (cell) std::memcpy(cell, &quad_buffer, sizeof(quad_buffer));
}

void CreateQuadArrayCommand(void* cell) {
  Gfx_CreateQuadIndices(quads);
  const uint32_t* copy = quad_copy;
  if (cell) std::memcpy(cell, &copy, sizeof(copy));
}

void CreateStreamCommand(void* cell) {
  Gfx_CreateIndexStream(Gfx_GetModuleData()->index_stream_count);
  if (cell) std::memcpy(cell, &index_stream, sizeof(index_stream));
}

}  // namespace device_setup_local

GFX_DISPLAY_MODE Gfx_DefaultDisplaySettings() {
  GFX_DISPLAY_MODE s{};
  s.kind = 2;
  s.window_width = s.width = 1280;
  s.window_height = s.height = 720;
  s.colour_bits = 24;
  s.alpha_bits = 8;
  s.depth_bits = 24;
  s.stencil_bits = 8;
  s.back_buffer_count = 1;
  s.wide = 1;
  s.valid = 1;
  s.windowed = 1;
  s.window_x = s.window_y = GFX_WINDOW_POSITION_UNSET;
  return s;
}

const GFX_DISPLAY_MODE* Gfx_GetDisplaySettings() { return &Gfx_GetModuleData()->display_settings; }

uint32_t Gfx_BackBufferFormat(const GFX_DISPLAY_MODE* s) {
  const int32_t sum = s->colour_bits + s->alpha_bits;
  for (const auto& row : device_setup_local::kBackRows) {
    if (row.sum != -1 && row.sum != sum) continue;
    if (row.alpha != -1 && row.alpha != s->alpha_bits) continue;
    if (row.floating != -1 && row.floating != (s->float_colour ? 1 : 0)) continue;
    return row.format;
  }
  return GPU_FMT_A8R8G8B8;
}

uint32_t Gfx_DepthStencilFormat(const GFX_DISPLAY_MODE* s) {
  const int32_t sum = s->depth_bits + s->stencil_bits;
  for (const auto& row : device_setup_local::kDepthRows) {
    if (row.sum != -1 && row.sum != sum) continue;
    if (row.stencil == -2 && s->stencil_bits == 0) continue;
    if (row.stencil >= 0 && row.stencil != s->stencil_bits) continue;
    if (row.floating != -1 && row.floating != (s->float_depth ? 1 : 0)) continue;
    return row.format;
  }
  return GPU_FMT_D24X8;
}

uint32_t Gfx_PresentInterval(int32_t option, int32_t windowed) {
  const int32_t i = option < 0 ? 0 : option > 4 ? 4 : option;
  return windowed ? device_setup_local::kWindowedIntervals[i] : device_setup_local::kFullscreenIntervals[i];
}

int32_t Gfx_IsWidescreen(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  float to_narrow = aspect * 0.75f - 1.0f;
  float to_wide = aspect * 0.5625f - 1.0f;
  if (to_narrow < 0) to_narrow = -to_narrow;
  if (to_wide < 0) to_wide = -to_wide;
  return to_narrow > to_wide ? 1 : 0;
}

void Gfx_BuildPresentParameters(void* window, GPU_PRESENT_PARAMETERS* out, const GFX_DISPLAY_MODE* s) {
  if (!out || !s) return;
  *out = GPU_PRESENT_PARAMETERS{};
  out->back_buffer_width = static_cast<uint32_t>(s->width);
  out->back_buffer_height = static_cast<uint32_t>(s->height);
  out->back_buffer_format = Gfx_BackBufferFormat(s);
  out->back_buffer_count = static_cast<uint32_t>(s->back_buffer_count);
  out->swap_effect = GPU_SWAPEFFECT_DISCARD;
  out->window = window ? 1u : 0u;
  out->windowed = s->windowed;
  out->enable_auto_depth_stencil = 1;
  out->auto_depth_stencil_format = Gfx_DepthStencilFormat(s);
  out->fullscreen_refresh_rate = s->windowed ? 0 : static_cast<uint32_t>(s->refresh_rate);
  out->presentation_interval = Gfx_PresentInterval(Gfx_GetOption(GFX_OPTION_VSYNC), s->windowed);
}

void Gfx_DisplaySettingsFromMode(const GPU_PRESENT_PARAMETERS* p, GFX_DISPLAY_MODE* out) {
  namespace L = device_setup_local;
  if (!p || !out) return;
  GFX_DISPLAY_MODE s = Gfx_DefaultDisplaySettings();
  const L::COLOUR_BITS* c = L::kColourBits;
  while (c->format != GPU_FMT_UNKNOWN && c->format != p->back_buffer_format) ++c;
  s.colour_bits = c->colour;
  s.alpha_bits = c->alpha;
  s.float_colour = c->floating;
  const L::COLOUR_BITS* d = L::kDepthBits;
  while (d->format != GPU_FMT_UNKNOWN && d->format != p->auto_depth_stencil_format) ++d;
  s.depth_bits = d->colour;
  s.stencil_bits = d->alpha;
  s.float_depth = d->floating;
  s.window_width = s.width = static_cast<int32_t>(p->back_buffer_width);
  s.window_height = s.height = static_cast<int32_t>(p->back_buffer_height);
  s.refresh_rate = p->windowed ? 60 : static_cast<int32_t>(p->fullscreen_refresh_rate);
  s.back_buffer_count = static_cast<int32_t>(p->back_buffer_count);
  const int32_t larger = s.width > s.height ? s.width : s.height;
  const int32_t smaller = s.width > s.height ? s.height : s.width;
  s.wide = Gfx_IsWidescreen(larger, smaller);
  s.windowed = p->windowed;
  s.multisample_quality = static_cast<int32_t>(p->multisample_quality);
  s.adapter = 0;
  s.window_x = s.window_y = 0;
  *out = s;
}

int Gfx_EnumAdapterModes(GFX_ADAPTER_RECORD* a, int32_t adapter) {
  namespace L = device_setup_local;
  if (!a || Gfx_IsPipelineRunning()) return 0;
  L::FreeModes(a);
  a->adapter = adapter;
  GPU_DIRECT3D* d3d = Gfx_GetGraphicsModule(0)->CreateDirect3D();
  if (!d3d) return 0;
  if (adapter < 0 || static_cast<uint32_t>(adapter) >= d3d->GetAdapterCount()) {
    d3d->ReleaseObject();
    return 0;
  }
  const uint32_t ad = static_cast<uint32_t>(adapter);
  a->identifier_valid = d3d->GetAdapterIdentifier(ad, 0, &a->identifier) == GPU_OK;
  a->desktop_valid = d3d->GetAdapterDisplayMode(ad, &a->desktop) == GPU_OK;
  GFX_MODE_NODE** tail = &a->modes;
  for (int32_t windowed = 0; windowed <= 1; ++windowed) {
    for (uint32_t display : L::kDisplayFormats) {
      const uint32_t n = d3d->GetAdapterModeCount(ad, display);
      for (uint32_t i = 0; i < n; ++i) {
        GPU_DISPLAY_MODE mode;
        if (d3d->EnumAdapterModes(ad, display, i, &mode) != GPU_OK) continue;
        const int32_t desktop = a->desktop_valid && mode.width == a->desktop.width &&
                                mode.height == a->desktop.height && mode.refresh_rate == a->desktop.refresh_rate &&
                                mode.format == a->desktop.format;
        for (const auto& back : L::kEnumBackFormats) {
          if (d3d->CheckDeviceType(ad, GPU_DEVTYPE_HAL, display, back.format, windowed) != GPU_OK) continue;
          GFX_DISPLAY_MODE s = Gfx_DefaultDisplaySettings();
          s.window_width = s.width = static_cast<int32_t>(mode.width);
          s.window_height = s.height = static_cast<int32_t>(mode.height);
          s.colour_bits = back.colour;
          s.alpha_bits = back.alpha;
          s.float_colour = back.floating;
          s.refresh_rate = static_cast<int32_t>(mode.refresh_rate);
          s.windowed = windowed;
          s.adapter = adapter;
          s.desktop_mode = desktop;
          for (const auto& depth : L::kEnumDepthFormats) {
            if (d3d->CheckDeviceFormat(ad, GPU_DEVTYPE_HAL, display, GPU_USAGE_DEPTHSTENCIL, GPU_RTYPE_SURFACE,
                                       depth.format) != GPU_OK ||
                d3d->CheckDepthStencilMatch(ad, GPU_DEVTYPE_HAL, display, back.format, depth.format) != GPU_OK)
              continue;
            GFX_MODE_NODE* node = new (std::nothrow) GFX_MODE_NODE{nullptr, s};
            if (!node) continue;
            node->settings.depth_bits = depth.depth;
            node->settings.stencil_bits = depth.stencil;
            node->settings.float_depth = depth.floating;
            node->settings.lockable_depth = depth.lockable;
            node->settings.wide = Gfx_IsWidescreen(s.width, s.height);
            *tail = node;
            tail = &node->next;
            ++a->mode_count;
          }
        }
      }
    }
  }
  d3d->ReleaseObject();
  a->enumerated = 1;
  return 1;
}

GFX_ADAPTER_RECORD* Gfx_GetAdapterRecord(int32_t adapter) {
  namespace L = device_setup_local;
  if (adapter < 0 || adapter >= GFX_ADAPTER_COUNT) return nullptr;
  GFX_ADAPTER_RECORD* a = &L::adapters[adapter];
  if (!a->enumerated && !Gfx_IsPipelineRunning()) Gfx_EnumAdapterModes(a, adapter);
  return a;
}

int32_t Gfx_CountAdapters() {
  int32_t count = 0;
  for (int32_t i = 0; i < GFX_ADAPTER_COUNT; ++i) {
    GFX_ADAPTER_RECORD* a = Gfx_GetAdapterRecord(i);
    if (a && a->mode_count > 0) count = i + 1;
  }
  return count;
}

int32_t Gfx_GetAdapterModeCount(int32_t adapter) {
  GFX_ADAPTER_RECORD* a = Gfx_GetAdapterRecord(adapter);
  return a ? a->mode_count : 0;
}

int Gfx_GetAdapterMode(int32_t adapter, int32_t index, GFX_DISPLAY_MODE* out) {
  GFX_ADAPTER_RECORD* a = Gfx_GetAdapterRecord(adapter);
  if (!a || !out || index < 0 || index >= a->mode_count) return 0;
  GFX_MODE_NODE* n = a->modes;
  for (int32_t i = 0; i < index && n; ++i) n = n->next;
  if (!n) return 0;
  *out = n->settings;
  return 1;
}

void Gfx_SetPipelineWindow(int32_t flag) { device_setup_local::pipeline_window = flag ? 1 : 0; }
void Gfx_DeferredReleaseHook(const GFX_GPU_RESOURCE* resource) {
  if (GFX_GPU_THREAD* r = device_setup_local::Record()) Gfx_QueueDeferredRelease(&r->resources, resource);
}

void Gfx_WaitHook() { Gfx_FlushQueue(device_setup_local::Record()); }

int32_t Gfx_IsPipelineRunning() { return Gfx_GetModuleData()->pipeline_running; }
GFX_GPU_THREAD* Gfx_GetGpuThread() { return Gfx_GetModuleData()->gpu_thread; }

void Gfx_InitPipeline() {
  namespace L = device_setup_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->pipeline_starts++ > 0) return;
  // The record sits in the main heap: a GL driver allocates through the
  // program's operator new, so nothing of the device exists before it.
  void* memory = Main_GetMainHeap()->Alloc(sizeof(GFX_GPU_THREAD), 8, KZHEAP_PLACEMENT_DEFAULT, L::kFileHash, __LINE__);
  if (!memory) {
    m->pipeline_starts = 0;
    return;
  }
  GFX_GPU_THREAD* r = new (memory) GFX_GPU_THREAD();
  Gfx_InitModels();  // the model module registers the kind-4 and kind-5 buffer operations
  Gfx_InstallDeclarationBuilder();
  Gfx_InitDeviceState(nullptr, nullptr);
  // The shader registry lives in the boot block the main thread keeps: it
  // is made here, so the device thread, which makes shader objects as it
  // replays, only ever reads it.
  Gfx_GetShaderRegistry();
  std::atomic_ref<int32_t>(m->ownership).store(1);
  for (int32_t i = 0; i < GFX_ADAPTER_COUNT; ++i) Gfx_EnumAdapterModes(&L::adapters[i], i);
  Util_TimelineInit(Gfx_GetTimeline(), 30.0f, 1.0f);
  m->stamps[0] = m->stamps[4] = Util_ReadTimer();
  Util_TimelineSetLayout(Gfx_GetTimeline(), 1);
  Gfx_InitFrameTiming();
  m->gpu_thread = r;
  if (!Gfx_InitGpuThread(r, L::pipeline_window)) {
    r->~GFX_GPU_THREAD();
    Gfx_ReleaseModels();
    Gfx_ReleaseDeviceState();
    Main_GetMainHeap()->Free(memory, L::kFileHash, __LINE__);
    m->gpu_thread = nullptr;
    m->pipeline_starts = 0;
    return;
  }
  m->frame_hook = &Gfx_WaitGpuIdle;
  m->release_hook = &Gfx_DeferredReleaseHook;
  m->wait_hook = &Gfx_WaitHook;
  Gfx_StartSceneModule();  // texture bindings made before now take their sampler states
  Gfx_VisitSceneDefinitions();
  Gfx_InitSceneDrawing();  // the default shaders and batches, once
  Gfx_InitViewModule();  // the identity view full-screen passes make current
  Gfx_GetCurrentCommandBuffer();  // the ring, each buffer with its frame packet
  Gfx_BumpDisplayGeneration();
  m->current_buffer = nullptr;
  m->next_to_record = m->next_to_replay = &m->buffers[0];
  const GFX_DISPLAY_MODE requested = m->display_settings;
  GFX_DISPLAY_MODE windowed = requested;
  windowed.windowed = 1;
  Gfx_ApplyDisplaySettings(&windowed);
  if (!Gfx_CheckDisplayCapable()) {
    Util_GetBootModuleData()->quit_flag.store(1);
    return;
  }
  Gfx_CreateDevice();
  Util_AddCallAllFunction(&Gfx_HideWindowOnQuit, 1);
  if (!r->lock_step) Util_AddCallAllFunction(&Gfx_DrainWindowInput, 1);
  m->pipeline_running = 1;
  Gfx_SetThreadProcessor(KZTHREAD_PLATFORM::GetCurrentThreadId(), m->options[GFX_OPTION_MAIN_THREAD]);
  m->main_processor = m->options[GFX_OPTION_MAIN_THREAD];
  Gfx_SetGpuThreadProcessor(r, m->options[GFX_OPTION_GPU_THREAD]);
  m->gpu_processor = m->options[GFX_OPTION_GPU_THREAD];
  if (!requested.windowed) Gfx_ApplyDisplaySettings(&requested);
}

void Gfx_ShutdownPipeline() {
  namespace L = device_setup_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  GFX_GPU_THREAD* r = m->gpu_thread;
  if (!r) return;
  Gfx_WaitGpuIdle();
  Gfx_ReleaseModels();
  Gfx_ReleaseDeviceState();
  Gfx_ReleaseCaptureTargets();
  Gfx_StopGpuThread(r);
  Util_RemoveCallAllFunction(&Gfx_HideWindowOnQuit);
  Util_RemoveCallAllFunction(&Gfx_DrainWindowInput);
  Gfx_ForgetQuadIndices();
  Gfx_ReleaseDynamicVertices();
  Gfx_SetVertexDeclarationBuilder(nullptr);
  m->gpu_thread = nullptr;
  m->pipeline_running = 0;
  m->pipeline_starts = 0;
  m->device_creations = 0;
  L::Put(m->countdown, 0);
  L::Put(m->reset_wanted, 0);
  std::atomic_ref<int32_t>(m->device_lost).store(0);
  std::atomic_ref<int32_t>(m->quit_seen).store(0);
  r->~GFX_GPU_THREAD();
  Main_GetMainHeap()->Free(r, L::kFileHash, __LINE__);
}

int Gfx_ApplyDisplaySettings(const GFX_DISPLAY_MODE* s) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!s) return 0;
  if (m->pipeline_running && s->adapter != m->display_settings.adapter) return 0;
  if (m->pipeline_running) Gfx_FlushDeferred(m->gpu_thread);
  m->display_settings = *s;
  Gfx_SetBackBufferSize(s->width, s->height);
  if (m->pipeline_running) Gfx_FlushDeferred(m->gpu_thread);
  device_setup_local::Put(m->reset_wanted, 1);
  device_setup_local::Put(m->countdown, 3);
  return 1;
}

void Gfx_CheckDeviceAtFrameStart(int32_t allow) {
  namespace L = device_setup_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!m->pipeline_running) {
    // Without a device the change has nothing to reset: the display
    // generation moves at once.
    if (allow && m->countdown > 0 && m->reset_wanted) {
      L::Put(m->countdown, 0);
      L::Put(m->reset_wanted, 0);
      Gfx_BumpDisplayGeneration();
    }
    return;
  }
  const int immediate = allow && m->countdown == 3 && m->reset_wanted;
  const int counting = allow && m->countdown > 0;
  if (Gfx_IsDeviceLost() || immediate) {
    Gfx_ResetDevice();
    if (!Gfx_IsDeviceLost() && immediate) {
      Gfx_ReleaseCaptureTargets();
      Gfx_CreateCaptureTargets();
      Gfx_RunDisplayResetHooks();
      L::Put(m->countdown, m->countdown - 1);
    }
  } else if (counting) {
    Gfx_WaitGpuIdle();
    Gfx_BumpDisplayGeneration();
    L::Put(m->countdown, m->countdown - 1);
    if (m->countdown > 0) L::Put(m->reset_wanted, 0);
  }
}

void Gfx_ResetDevice() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  GFX_GPU_THREAD* r = m->gpu_thread;
  if (!r) return;
  Gfx_WaitGpuIdle();
  Gfx_FlushDeferred(r);
  // Default-pool objects do not survive a reset: made again on next use.
  Gfx_ReinitDefaultPoolTextures();
  Gfx_SendPacket(r, GFX_PACKET_SERVICE);
  Gfx_SendPacket(r, GFX_PACKET_RESET_DEVICE);
  Gfx_SendPacket(r, GFX_PACKET_SERVICE);
  if (Gfx_IsDeviceLost())
    KZTHREAD_PLATFORM::Sleep(16000);
  else
    Gfx_BumpDisplayGeneration();
}

void Gfx_CreateDevice() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->device_creations++ > 0) return;
  Gfx_SendPacket(m->gpu_thread, GFX_PACKET_CREATE_DEVICE);
  Gfx_SendPacket(m->gpu_thread, GFX_PACKET_RESET_DEVICE);
  Gfx_CreateCaptureTargets();
}

int Gfx_CheckDisplayCapable() {
  namespace L = device_setup_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  if (!L::pipeline_window) return 1;  // no window is wanted
  if (!boot->game_window) {
    Gfx_SendPacket(m->gpu_thread, GFX_PACKET_CREATE_WINDOW);
    boot->game_window = m->gpu_thread ? m->gpu_thread->window : nullptr;
  }
  if (!boot->game_window) return 0;
  // A palette display (8 bits a pixel) cannot show the game.
  const int32_t bits = PlatformWindow_GetDesktopBitsPerPixel();
  return bits == 0 || bits > 8 ? 1 : 0;
}

void Gfx_CreateDevicePacket(GFX_GPU_THREAD* r) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  std::atomic_ref<int32_t>(m->ownership).store(1);
  m->shared_d3d = m->borrow_d3d = m->gpu_d3d = nullptr;
  m->shared_device = m->borrow_device = m->gpu_device = nullptr;
  m->shared_d3d = r->module->CreateDirect3D();
  device_setup_local::Take(r);
  GPU_DIRECT3D* d3d = Gfx_GetThreadDirect3D();
  const uint32_t adapter = static_cast<uint32_t>(m->display_settings.adapter);
  r->device_type = GPU_DEVTYPE_HAL;
  if (!d3d || d3d->GetDeviceCaps(adapter, r->device_type, &m->caps) != GPU_OK ||
      d3d->GetAdapterIdentifier(adapter, 0, &r->adapter_identifier) != GPU_OK) {
    device_setup_local::Give();
    return;
  }
  m->palette_textures = d3d->CheckDeviceFormat(adapter, r->device_type, GPU_FMT_A8R8G8B8, 0, 3, GPU_FMT_P8) == GPU_OK;
  if (Gfx_SupportsVertexShader2()) {
    r->behaviour_flags = GPU_CREATE_HARDWARE_VERTEXPROCESSING;
  } else {
    r->behaviour_flags = GPU_CREATE_SOFTWARE_VERTEXPROCESSING;
    m->caps.decl_types = 0xFFFFFFFFu;
  }
  GPU_DEVICE* device = r->module->CreateDevice(&r->present_parameters);
  if (!device) {
    r->module->ReleaseDirect3D();
    m->shared_d3d = m->borrow_d3d = m->gpu_d3d = nullptr;
    device_setup_local::Give();
    return;
  }
  m->shared_device = device;
  if (std::atomic_ref<int32_t>(m->ownership).load() == 0)
    m->borrow_device = device;
  else
    m->gpu_device = device;
  Gfx_CreateFrameQueries(r);
  device_setup_local::Give();
}

void Gfx_ResetDevicePacket(GFX_GPU_THREAD* r) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  device_setup_local::Take(r);
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (!device) {
    device_setup_local::Give();
    return;
  }
  r->module->Spare();
  Gfx_ReleaseFrameQueries(r);
  device->SetDepthStencilSurface(0);
  if (Gfx_IsDisplayChangePending()) Gfx_BuildPresentParameters(r->window, &r->present_parameters, &m->display_settings);
  r->module->ApplyWindowMode();
  int32_t mode[3] = {0, 0, r->present_parameters.windowed};
  Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_MODE, mode);
  if (device->TestCooperativeLevel() != GPU_DEVICELOST) {
    GPU_PRESENT_PARAMETERS copy = r->present_parameters;
    // Any other failure leaves the device unusable: it then reads as lost,
    // so frames run their callbacks without drawing until a reset works.
    if (device->Reset(&copy) != GPU_OK) std::atomic_ref<int32_t>(m->device_lost).store(1);
  }
  Gfx_CreateFrameQueries(r);
  if (!r->lock_step) Gfx_PumpWindowMessages();
  GPU_DISPLAY_MODE shown;
  if (device->GetDisplayMode(0, &shown) == GPU_OK) m->display_settings.refresh_rate = static_cast<int32_t>(shown.refresh_rate);
  device_setup_local::Give();
}

void Gfx_ReleaseDevicePacket(GFX_GPU_THREAD* r) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  device_setup_local::Take(r);
  Gfx_ReleaseFrameQueries(r);
  Gfx_ForgetShaderObjects();  // they go with the device
  Gfx_ForgetVertexDeclarations();
  r->module->ReleaseDevice();
  r->module->ReleaseDirect3D();
  m->shared_d3d = m->borrow_d3d = m->gpu_d3d = nullptr;
  m->shared_device = m->borrow_device = m->gpu_device = nullptr;
  device_setup_local::Give();
}

void Gfx_CreateCaptureTargets() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->capture_targets) return;
  // Device access is given back at the end unless the thread held it.
  const int began = !Gfx_HoldsDevice() && Gfx_BeginDeviceAccess();
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (device) {
    const GFX_DISPLAY_MODE& s = m->display_settings;
    const uint32_t w = static_cast<uint32_t>(s.width) > m->min_depth_width ? static_cast<uint32_t>(s.width) : m->min_depth_width;
    const uint32_t h = static_cast<uint32_t>(s.height) > m->min_depth_height ? static_cast<uint32_t>(s.height) : m->min_depth_height;
    device->CreateDepthStencilSurface(w, h, Gfx_DepthStencilFormat(&s), 0, 0, 0, &m->capture_depth);
    device->CreateTexture(w, h, 1, GPU_USAGE_RENDERTARGET, Gfx_BackBufferFormat(&s), GPU_POOL_DEFAULT, &m->capture_colour);
    m->capture_targets = 1;
  }
  if (began) Gfx_EndDeviceAccess();
}

void Gfx_ReleaseCaptureTargets() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!m->capture_targets) return;
  // Released by the device's holder once no frame in flight can use them.
  if (m->gpu_thread) {
    Gfx_DeferGpuRelease(2, m->capture_depth);
    Gfx_DeferGpuRelease(2, m->capture_colour);
  }
  m->capture_depth = m->capture_colour = 0;
  m->capture_targets = 0;
}

int Gfx_SupportsShaderModel3() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  return !m->pipeline_running || (m->caps.pixel_shader_version & 0xFFFF) >= 0x300 ? 1 : 0;
}

int Gfx_SupportsVertexShader2() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  return (m->caps.vertex_shader_version & 0xFFFF) >= 0x200 && m->caps.max_vertex_shader_constants >= 256 ? 1 : 0;
}

void Gfx_SetVertexShaderCached(GPU_HANDLE shader) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->shader_cache[1] == shader) return;
  m->shader_cache[1] = shader;
  if (GPU_DEVICE* d = Gfx_GetThreadDevice()) d->SetVertexShader(shader);
}

void Gfx_SetPixelShaderCached(GPU_HANDLE shader) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->shader_cache[2] == shader) return;
  m->shader_cache[2] = shader;
  if (GPU_DEVICE* d = Gfx_GetThreadDevice()) d->SetPixelShader(shader);
}

void Gfx_ForgetQuadIndices() {
  namespace L = device_setup_local;
  delete[] L::quad_copy;
  L::quad_copy = nullptr;
  L::quads = 0;
  L::quad_buffer = L::index_stream = 0;
}

void Gfx_SetQuadCapacity(uint32_t n) {
  Gfx_GetModuleData()->quad_capacity = 2 * n > 256 ? 2 * n : 256;
}

uint32_t Gfx_GetQuadIndexCount() { return 6 * device_setup_local::quads; }

GPU_HANDLE Gfx_GetQuadIndexBuffer(GFX_COMMAND_WRITER* writer, GPU_HANDLE** cell) {
  namespace L = device_setup_local;
  if (cell) *cell = nullptr;
  if (L::quad_buffer) return L::quad_buffer;
  if (!L::quads) L::quads = Gfx_GetModuleData()->quad_capacity;
  uint8_t* payload = writer ? Gfx_RecordCallback(writer, &L::CreateQuadsCommand, nullptr) : nullptr;
  if (payload) {
    // The callback's argument is the cell it writes into.
    uint8_t* argument = payload + GFX_CMD_POINTER_BYTES;
    Gfx_PutCommandPointer(argument, argument);
    if (cell) *cell = reinterpret_cast<GPU_HANDLE*>(argument);
  }
  return 0;
}

const uint32_t* Gfx_GetQuadIndexArray(GFX_COMMAND_WRITER* writer, const uint32_t*** cell) {
  namespace L = device_setup_local;
  if (cell) *cell = nullptr;
  if (L::quad_copy) return L::quad_copy;
  if (!L::quads) L::quads = Gfx_GetModuleData()->quad_capacity;
  uint8_t* payload = writer ? Gfx_RecordCallback(writer, &L::CreateQuadArrayCommand, nullptr) : nullptr;
  if (payload) {
    uint8_t* argument = payload + GFX_CMD_POINTER_BYTES;
    Gfx_PutCommandPointer(argument, argument);
    if (cell) *cell = reinterpret_cast<const uint32_t**>(argument);
  }
  return nullptr;
}

void Gfx_CreateQuadIndices(uint32_t n) {
  namespace L = device_setup_local;
  if (L::quad_buffer && L::quad_copy) return;
  if (!n) n = Gfx_GetModuleData()->quad_capacity;
  delete[] L::quad_copy;
  L::quads = n;
  L::quad_copy = new (std::nothrow) uint32_t[size_t{6} * n];
  if (!L::quad_copy) return;
  for (uint32_t q = 0; q < n; ++q) {
    uint32_t* i = L::quad_copy + size_t{6} * q;
    i[0] = 4 * q, i[1] = 4 * q + 1, i[2] = 4 * q + 2, i[3] = 4 * q, i[4] = 4 * q + 2, i[5] = 4 * q + 3;
  }
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  const uint32_t bytes = 6 * n * 4;
  GPU_HANDLE buffer = 0;
  void* at = nullptr;
  if (!d || d->CreateIndexBuffer(bytes, 0, GPU_FMT_INDEX32, GPU_POOL_MANAGED, &buffer) != GPU_OK) return;
  if (d->Lock(buffer, 0, bytes, &at, 0) != GPU_OK) {
    d->Release(buffer);
    return;
  }
  std::memcpy(at, L::quad_copy, bytes);
  d->Unlock(buffer);
  L::quad_buffer = buffer;
}

void Gfx_SetIndexStreamCapacity(uint32_t n) {
  Gfx_GetModuleData()->index_stream_count = 2 * n > 256 ? 2 * n : 256;
}

GPU_HANDLE Gfx_GetIndexStream(GFX_COMMAND_WRITER* writer, uint32_t n, GPU_HANDLE** cell) {
  namespace L = device_setup_local;
  if (cell) *cell = nullptr;
  if (L::index_stream) return L::index_stream;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!m->index_stream_count) m->index_stream_count = 2 * n > 256 ? 2 * n : 256;
  uint8_t* payload = writer ? Gfx_RecordCallback(writer, &L::CreateStreamCommand, nullptr) : nullptr;
  if (payload) {
    uint8_t* argument = payload + GFX_CMD_POINTER_BYTES;
    Gfx_PutCommandPointer(argument, argument);
    if (cell) *cell = reinterpret_cast<GPU_HANDLE*>(argument);
  }
  return 0;
}

void Gfx_CreateIndexStream(uint32_t count) {
  namespace L = device_setup_local;
  if (L::index_stream || !count) return;
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  GPU_HANDLE buffer = 0;
  void* at = nullptr;
  if (!d || d->CreateVertexBuffer(count * 4, 0, 0, GPU_POOL_MANAGED, &buffer) != GPU_OK) return;
  if (d->Lock(buffer, 0, count * 4, &at, 0) != GPU_OK) {
    d->Release(buffer);
    return;
  }
  float* f = static_cast<float*>(at);
  for (uint32_t i = 0; i < count; ++i) f[i] = static_cast<float>(i);
  d->Unlock(buffer);
  L::index_stream = buffer;
}

int32_t Gfx_IsDisplayChangePending() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  return device_setup_local::Get(m->reset_wanted) && device_setup_local::Get(m->countdown) > 0 ? 1 : 0;
}
