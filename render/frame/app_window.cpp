#include "render/frame/app_window.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/boot.h"
#include "engine/thread/thread.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/frame/window_glue.h"

namespace app_window_local {

char class_name[256] = "";
int32_t class_name_ready = 0;
char title[256] = "";
int32_t title_set = 0;
int32_t window_flag = 1;
// A pump pass on "pusher" that the main thread's listeners are still to hear.
std::atomic<int32_t> pumped_for_main{0};

void Wait10() { KZTHREAD_PLATFORM::Sleep(10000); }

// The process command line as one text, the program path quoted.
void ReadCommandLine(char* out, size_t size) {
  out[0] = 0;
  FILE* f = std::fopen("/proc/self/cmdline", "rb");
  if (!f) return;
  char raw[4096];
  size_t n = std::fread(raw, 1, sizeof(raw) - 1, f);
  std::fclose(f);
  raw[n] = 0;
  size_t at = 0;
  const size_t first = std::strlen(raw);
  at += static_cast<size_t>(std::snprintf(out, size, "\"%s\"", raw));
  for (size_t i = first + 1; i < n && at + 1 < size; i += std::strlen(raw + i) + 1)
    at += static_cast<size_t>(std::snprintf(out + at, size - at, " %s", raw + i));
}

}  // namespace app_window_local

void Gfx_ClassNameFromCommandLine(const char* line, char* out) {
  const char* path = line ? line : "";
  const char* end;
  if (*path == '"') {
    ++path;
    end = std::strchr(path, '"');
    if (!end) end = path + std::strlen(path);
  } else {
    end = path;
    while (*end && *end != ' ' && *end != '\t') ++end;
  }
  const char* start = path;
  for (const char* p = path; p < end; ++p)
    if (*p == ':' || *p == '/' || *p == '\\') start = p + 1;
  const char* stop = end;
  for (const char* p = start; p < end; ++p)
    if (*p == '.') stop = p;
  size_t length = static_cast<size_t>(stop - start);
  if (length > 255) length = 255;
  std::memcpy(out, start, length);
  out[length] = 0;
  if (length == 0) std::strcpy(out, "test");
}

const char* Gfx_GetWindowClassName() {
  namespace L = app_window_local;
  if (!L::class_name_ready) {
    char line[4096];
    L::ReadCommandLine(line, sizeof(line));
    Gfx_ClassNameFromCommandLine(line, L::class_name);
    L::class_name_ready = 1;
  }
  return L::class_name;
}

void Gfx_SetWindowIcon(void* icon) { Gfx_GetModuleData()->window_icon = icon; }

void Gfx_SetWindowTitle(const char* title) {
  namespace L = app_window_local;
  std::snprintf(L::title, sizeof(L::title), "%s", title ? title : "");
  L::title_set = title != nullptr;
  Gfx_GetModuleData()->window_title = L::title_set ? L::title : nullptr;
}

const char* Gfx_GetWindowTitle() { return app_window_local::title_set ? app_window_local::title : Gfx_GetWindowClassName(); }

void Gfx_CreateAppWindow(GFX_GPU_THREAD* r, int32_t x, int32_t y) {
  if (!r) return;
  GPU_PRESENT_PARAMETERS p;
  Gfx_BuildPresentParameters(nullptr, &p, Gfx_GetDisplaySettings());
  PlatformWindow_SetClassName(Gfx_GetWindowClassName());
  if (!PlatformWindow_Create(Gfx_GetWindowTitle(), x, y, static_cast<int32_t>(p.back_buffer_width),
                             static_cast<int32_t>(p.back_buffer_height), 1)) {
    std::fprintf(stderr, "%s: the window could not open: %s\n", Gfx_GetWindowTitle(), PlatformWindow_GetError());
    r->window = nullptr;
    return;
  }
  r->window = PlatformWindow_GetHandle();
  r->present_parameters.windowed = p.windowed;
  r->present_parameters.back_buffer_width = p.back_buffer_width;
  r->present_parameters.back_buffer_height = p.back_buffer_height;
  Gfx_ApplyWindowMode(r, 1);
}

void Gfx_DestroyAppWindow(GFX_GPU_THREAD* r) {
  if (!r || !r->window) return;
  PlatformWindow_Destroy();
  r->window = nullptr;
  Util_GetBootModuleData()->game_window = nullptr;
}

void Gfx_ApplyWindowMode(GFX_GPU_THREAD* r, int32_t show) {
  namespace L = app_window_local;
  if (!r || !r->window) return;
  Gfx_PumpWindowMessages();
  const int32_t fullscreen = r->present_parameters.windowed ? 0 : 1;
  if (fullscreen != r->fullscreen) {
    r->fullscreen = fullscreen;
    PlatformWindow_SetFullscreen(fullscreen);
    L::Wait10();
    Gfx_PumpWindowMessages();
  }
  PlatformWindow_SetClientSize(static_cast<int32_t>(r->present_parameters.back_buffer_width),
                               static_cast<int32_t>(r->present_parameters.back_buffer_height));
  Gfx_PumpWindowMessages();
  if (show) {
    PlatformWindow_Show();
    Gfx_PumpWindowMessages();
  }
}

void Gfx_CreateWindowPacket(GFX_GPU_THREAD* r) {
  const GFX_DISPLAY_MODE* s = Gfx_GetDisplaySettings();
  r->fullscreen = 0;
  r->module->CreateWindow(s->window_x, s->window_y);
  r->window = r->module->GetWindow();
  Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_CREATED, nullptr);
  r->module->ApplyWindowMode();
  int32_t mode[3] = {0, 0, r->present_parameters.windowed};
  Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_MODE, mode);
}

void Gfx_PumpMessages(GFX_GPU_THREAD* r) {
  PLATFORM_MESSAGE message;
  while (PlatformWindow_PeekMessage(&message)) {
    if (message.kind == PLATFORM_MESSAGE_QUIT) {
      if (r) {
        r->exit_code = message.code;
        std::atomic_ref<int32_t>(r->quit).store(1);
      } else {
        // No GPU side to see it at its next frame: the quit takes effect
        // here as that frame would make it.
        if (Gfx_GetTerminateOnQuit()) {
          Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_DESTROYING, nullptr);
          PlatformWindow_Destroy();
          std::fflush(nullptr);
          std::_Exit(message.code);
        }
        Util_GetBootModuleData()->exit_code = message.code;
        Util_GetBootModuleData()->quit_flag.store(1);
      }
    }
    Gfx_WindowProc(r, message);
  }
}

void Gfx_PumpWindowMessages() {
  if (!app_window_local::window_flag) return;
  GFX_GPU_THREAD* r = Gfx_GetGpuThread();
  if (r && r->module)
    r->module->PumpMessages();
  else
    Gfx_PumpMessages(nullptr);
  // The listeners (the keyboard among them) keep main-thread state: a pass
  // on "pusher" is told to them where the main thread drains the input.
  if (r && r->started && !r->lock_step && Gfx_IsGpuThread())
    app_window_local::pumped_for_main.store(1);
  else
    Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_PUMPED, nullptr);
}

void Gfx_SetWindowFlag(int32_t flag) {
  app_window_local::window_flag = flag ? 1 : 0;
  PlatformWindow_SetInputForwarding(0);
}

void Gfx_DrainWindowInput() {
  GFX_GPU_THREAD* r = Gfx_GetGpuThread();
  PlatformWindow_SetInputForwarding(r && !r->lock_step && r->started ? 1 : 0);
  PlatformWindow_DrainInput();
  if (app_window_local::pumped_for_main.exchange(0)) Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_PUMPED, nullptr);
}

int32_t Gfx_WindowProc(GFX_GPU_THREAD*, const PLATFORM_MESSAGE& message) {
  switch (message.kind) {
    case PLATFORM_MESSAGE_CLOSE:
      PlatformWindow_PostQuit(0);
      return 1;
    case PLATFORM_MESSAGE_RAISE:
      PlatformWindow_Raise();
      return 1;
    case PLATFORM_MESSAGE_QUIT_REQUEST:
      // A terminal signal asks the main loop to end, as a close does.
      Util_GetBootModuleData()->quit_flag.store(1);
      return 1;
    default:
      return 0;
  }
}

void Gfx_ApplyCursor(GFX_GPU_THREAD* r) {
  if (!r || !r->window) return;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  std::atomic_ref<int32_t> shown(m->cursor_shown);
  const int32_t requested = std::atomic_ref<int32_t>(m->cursor_requested).load();
  const int32_t inside = PlatformWindow_IsPointerInClient();
  if (requested && !shown.load()) {
    PlatformWindow_ShowCursor(1);
    shown.store(1);
  } else if (!requested && shown.load() && inside) {
    PlatformWindow_ShowCursor(0);
    shown.store(0);
  } else if (!shown.load() && !inside) {
    // Over the frame or outside the window the pointer is seen again.
    PlatformWindow_ShowCursor(1);
    shown.store(1);
  }
}

void Gfx_HideWindowOnQuit() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!std::atomic_ref<int32_t>(m->quit_seen).load()) return;
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  boot->quit_flag.store(1);
  if (boot->game_window) PlatformWindow_RequestHide();
}
