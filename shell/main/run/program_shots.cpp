#include "shell/main/run/program_shots.h"

#include <png.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/loading/loading_thread.h"
#include "frontend/menus/front_end_menu.h"
#include "frontend/menus/game_setup.h"
#include "frontend/menus/main_menu.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "platform/gpu/gpu_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/resource/texture.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/match/match_screen.h"
#include "ui/menu/menu_process.h"

namespace program_shots_local {

struct READ_BACK {
  std::vector<uint32_t> pixels;
  int32_t width = 0, height = 0;
  std::string name;
  int32_t asked = 0;
  // Set on the thread that replays the frame once its read is over, the
  // pixels before it.
  std::atomic<int32_t> finished{0};
  int32_t done = 0;
};

std::string folder;
READ_BACK pending;
std::set<std::string> taken;
std::vector<std::string> written;
const MENU_DEFINITION* last_menu = nullptr;
int32_t frames_on_menu = 0;
int32_t live_frames = 0;

// On the thread that replays the frame, after the frame's draws.
void ReadBack(GFX_REPLAY_CONTEXT*, void* data) {
  auto* r = static_cast<READ_BACK*>(data);
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  GPU_HANDLE back = 0;
  if (d && d->GetBackBuffer(0, 0, &back) == GPU_OK) {
    r->done = d->GetRenderTargetData(back, r->pixels.data(), static_cast<uint32_t>(r->width) * 4) == GPU_OK;
    d->Release(back);
  }
  r->finished.store(1, std::memory_order_release);
}

// The picture this frame is, or empty: a screen of the way to a game that
// has stood for a moment with nothing loading, or the match once live play
// has run a moment.
std::string Moment() {
  MENU_PROCESS* process = Main_GetMainProcess();
  const MENU_DEFINITION* menu = process ? VelkoMenu_GetCurrentMenu(process) : nullptr;
  if (menu != last_menu) {
    last_menu = menu;
    frames_on_menu = 0;
    live_frames = 0;
  }
  // A screen stands once nothing more is loading for it.
  frames_on_menu = Loading_GetService().IsIdle() ? frames_on_menu + 1 : 0;
  if (!menu) return {};
  if (menu == &MATCH_SCREEN) {
    if (!Main_GetActiveMatch() || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return {};
    return ++live_frames == MAIN_SHOTS_SETTLE_FRAMES ? "match.png" : std::string();
  }
  if (frames_on_menu != MAIN_SHOTS_SETTLE_FRAMES) return {};
  if (menu == FrontEnd_GetFrontEndMenu()) return "title.png";
  if (menu == FrontEnd_GetMainMenu()) return "menu.png";
  if (menu == FrontEnd_GetGameSetupMenu()) return "setup.png";
  return {};
}

void Write() {
  std::string error;
  if (!pending.done) Main_Report("--shots: the frame for %s could not be read back", pending.name.c_str());
  else if (!Main_WritePng(folder + "/" + pending.name, pending.width, pending.height, pending.pixels.data(), &error))
    Main_Report("--shots: %s", error.c_str());
  else written.push_back(pending.name);
}

// At the end of each frame, while it is still open: the picture read back
// in an earlier frame is written once its read is over, then this frame's
// is asked for.
void FrameEnd() {
  if (pending.asked && pending.finished.load(std::memory_order_acquire)) {
    pending.asked = 0;
    Write();
  }
  std::string name = Moment();
  if (pending.asked || name.empty() || !taken.insert(name).second) return;
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  if (!back || back->width <= 0 || back->height <= 0) return;
  pending.width = back->width;
  pending.height = back->height;
  pending.pixels.assign(static_cast<size_t>(back->width) * back->height, 0);
  pending.name = name;
  pending.done = 0;
  pending.finished.store(0, std::memory_order_relaxed);
  pending.asked = Gfx_AddDrawCallback(nullptr, &ReadBack, &pending);
}

}  // namespace program_shots_local

std::string Main_GetShotsFolder(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] && argv[i + 1] && std::strcmp(argv[i], "--shots") == 0) return argv[i + 1];
  return {};
}

int32_t Main_StartProgramShots(const std::string& folder) {
  namespace L = program_shots_local;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string probe = folder + "/.kzgame_probe";
  FILE* f = std::fopen(probe.c_str(), "wb");
  if (!f) {
    Main_Report("--shots: cannot write pictures into '%s'", folder.substr(0, 200).c_str());
    return 0;
  }
  std::fclose(f);
  std::remove(probe.c_str());
  L::folder = folder;
  L::taken.clear();
  L::written.clear();
  L::last_menu = nullptr;
  L::frames_on_menu = L::live_frames = 0;
  return Gfx_AddFrameEndHook(&L::FrameEnd, 1) ? 1 : 0;
}

void Main_StopProgramShots() {
  namespace L = program_shots_local;
  Gfx_RemoveFrameEndHook(&L::FrameEnd);
  if (L::pending.asked) Gfx_WaitGpuIdle();
  L::pending.asked = 0;
}

const std::vector<std::string>& Main_GetProgramShots() { return program_shots_local::written; }

int32_t Main_WritePng(const std::string& path, int32_t width, int32_t height, const uint32_t* pixels,
                      std::string* error) {
  const auto fail = [&](const char* why) {
    if (error) *error = path.substr(0, 200) + ": " + why;
    return 0;
  };
  if (width <= 0 || height <= 0 || !pixels) return fail("no picture");
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail("cannot be written");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  // libpng reports its errors by a long jump back here.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    std::remove(path.c_str());
    return fail("the PNG could not be written");
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* in = pixels + static_cast<size_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) {
      row[static_cast<size_t>(x) * 3 + 0] = static_cast<uint8_t>(in[x] >> 16);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(in[x] >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(in[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  const bool closed = std::fclose(f) == 0;
  if (!closed) {
    std::remove(path.c_str());
    return fail("the PNG could not be written");
  }
  return 1;
}
