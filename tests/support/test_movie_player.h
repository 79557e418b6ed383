// A movie player of the tests' own behind the overlay movie's services: it
// knows made-up movies by path (a size and a few frames of 0xFFUUYYVV
// words, as the movie decoder writes them, bottom row first), finishes a
// load when the test pumps it (or never, for a held path), decodes frame 0
// into the start buffer and the next frame on each Advance, and stops
// itself after its last frame as the real player does. Presentation tests
// only (the header needs the presentation and render areas).
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "audio/movie/movie_player.h"
#include "presentation/overlay/media/movie.h"
#include "render/effects/effect_material.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"

namespace test_movie {

// A word of the decoder's layout from a colour: Y, U and V of the studio
// range with the player shader's coefficients.
inline uint32_t Yuv(int32_t r, int32_t g, int32_t b) {
  const double y = 16.0 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0;
  const double u = 128.0 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0;
  const double v = 128.0 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0;
  auto c = [](double x) { return uint32_t(x < 0 ? 0 : x > 255 ? 255 : x + 0.5); };
  return 0xFF000000u | c(u) << 16 | c(y) << 8 | c(v);
}

struct MOVIE {
  int32_t width = 0, height = 0;
  std::vector<std::vector<uint32_t>> frames;  // width x height words each
  int32_t hold = 0;  // the load never finishes
};

// A movie of one colour per frame.
inline MOVIE Solid(int32_t width, int32_t height, std::initializer_list<uint32_t> words) {
  MOVIE m;
  m.width = width;
  m.height = height;
  for (uint32_t w : words) m.frames.emplace_back(size_t(width) * size_t(height), w);
  return m;
}

struct PLAYER_RECORD {
  std::string path;
  MOVIE_PLAYER_CALLBACK load_callback = nullptr;
  MOVIE_PLAYER_CALLBACK state_callback = nullptr;
  int32_t pending = 0;
  int32_t state = MOVIE_PLAYER_STOPPED;  // 4 until started
  int32_t frame = 0;
  int32_t paused = 0;
  float volume = 0.0f;
  uint32_t* pixels = nullptr;
  GFX_TEXTURE* texture = nullptr;
  int32_t created = 0;
};

struct TEST_MOVIE_PLAYER {
  std::map<std::string, MOVIE> movies;
  std::map<MOVIE_PLAYER*, PLAYER_RECORD> players;
  std::vector<std::string> loads;  // every path asked, in order
  std::vector<int32_t> options;

  static TEST_MOVIE_PLAYER*& Current() {
    static TEST_MOVIE_PLAYER* current = nullptr;
    return current;
  }
  void Install() {
    Current() = this;
    OVERLAY_MOVIE_SERVICES s = Overlay_GetMovieServices();
    s.Load = &Load;
    s.BufferSize = &BufferSize;
    s.Start = &Start;
    s.Stop = &Stop;
    s.Pause = &Pause;
    s.Resume = &Resume;
    s.SetVolume = &SetVolume;
    s.GetFrameTexture = &GetFrameTexture;
    s.GetState = &GetState;
    s.Close = &Close;
    Overlay_SetMovieServices(&s);
  }
  void Uninstall() {
    Overlay_StopMovie();
    Overlay_SetMovieServices(nullptr);
    for (auto& [p, r] : players) Release(r);
    Current() = nullptr;
  }
  // Finishes every load not held (the callback with 2, loaded). Loads
  // asked during a pump (the alpha movie's) finish at the next one.
  void Pump() {
    std::vector<MOVIE_PLAYER*> due;
    for (auto& [player, r] : players)
      if (r.pending && !movies[r.path].hold) due.push_back(player);
    for (MOVIE_PLAYER* player : due) {
      PLAYER_RECORD& r = players[player];
      r.pending = 0;
      const MOVIE& m = movies[r.path];
      player->width = m.width;
      player->height = m.height;
      r.load_callback(player, MOVIE_CODE_READY, 0);
    }
  }
  // The next frame of every playing, unpaused player; after the last one
  // the player stops and reports it.
  void Advance() {
    for (auto& [player, r] : players) {
      if (r.state != MOVIE_PLAYER_PLAYING || r.paused) continue;
      const MOVIE& m = movies[r.path];
      if (r.frame + 1 >= int32_t(m.frames.size())) {
        r.state = MOVIE_PLAYER_STOPPED;
        if (r.state_callback) r.state_callback(player, MOVIE_CODE_ENDED, 0);
        continue;
      }
      Decode(r, ++r.frame);
    }
  }
  PLAYER_RECORD* Of(int32_t slot) {
    const OVERLAY_MOVIE_SLOT* s = Overlay_GetMovieSlot(slot);
    auto it = s ? players.find(s->player) : players.end();
    return it == players.end() ? nullptr : &it->second;
  }

  void Decode(PLAYER_RECORD& r, int32_t index) {
    const MOVIE& m = movies[r.path];
    std::memcpy(r.pixels, m.frames[size_t(index)].data(), m.frames[size_t(index)].size() * 4);
    if (r.texture) Gfx_NotifyTextureDataChanged(r.texture);
  }
  void Release(PLAYER_RECORD& r) {
    if (r.texture && r.created) Gfx_ReleaseTexture(r.texture);
    r.created = 0;
    r.pixels = nullptr;
  }

  static PLAYER_RECORD& R(MOVIE_PLAYER* p) { return Current()->players[p]; }
  static int Load(MOVIE_PLAYER* p, const char* path, MOVIE_PLAYER_CALLBACK cb, int32_t option) {
    TEST_MOVIE_PLAYER* t = Current();
    t->loads.push_back(path ? path : "");
    t->options.push_back(option);
    if (!path || !t->movies.count(path)) return 0;
    PLAYER_RECORD& r = R(p);
    t->Release(r);
    GFX_TEXTURE* texture = r.texture;
    r = PLAYER_RECORD{};
    r.texture = texture;
    r.path = path;
    r.load_callback = cb;
    r.pending = 1;
    return 1;
  }
  static uint32_t BufferSize(MOVIE_PLAYER* p) {
    const MOVIE& m = Current()->movies[R(p).path];
    return uint32_t(m.width) * uint32_t(m.height) * 4;
  }
  static int Start(MOVIE_PLAYER* p, void* buffer, void*, MOVIE_PLAYER_CALLBACK cb) {
    PLAYER_RECORD& r = R(p);
    const MOVIE& m = Current()->movies[r.path];
    if (!buffer || m.frames.empty()) return 0;
    if (!r.texture) r.texture = Gfx_AllocEffectTextureRecords(1);
    if (!r.texture) return 0;
    r.pixels = static_cast<uint32_t*>(buffer);
    r.state_callback = cb;
    Gfx_CreateTexture(r.texture, 21, uint32_t(m.width), uint32_t(m.height), 1, 1, 1, buffer, 0, 0, nullptr, 0);
    r.created = 1;
    // The device object is made and filled where the device lives.
    Gfx_RequestGpuObject(&r.texture->device, 0, nullptr);
    r.state = MOVIE_PLAYER_PLAYING;
    r.frame = 0;
    Current()->Decode(r, 0);
    return 1;
  }
  static int Stop(MOVIE_PLAYER* p) {
    PLAYER_RECORD& r = R(p);
    r.state = MOVIE_PLAYER_STOPPED;
    if (r.state_callback) r.state_callback(p, MOVIE_CODE_ENDED, 0);
    return 1;
  }
  static int Pause(MOVIE_PLAYER* p) { return R(p).paused = 1; }
  static int Resume(MOVIE_PLAYER* p) {
    R(p).paused = 0;
    return 1;
  }
  static int SetVolume(MOVIE_PLAYER* p, float v) {
    R(p).volume = v;
    return 1;
  }
  static GFX_TEXTURE* GetFrameTexture(MOVIE_PLAYER* p, float* u0, float* v0, float* u1, float* v1) {
    if (u0) *u0 = 0.0f;
    if (v0) *v0 = 0.0f;
    if (u1) *u1 = 1.0f;
    if (v1) *v1 = 1.0f;
    return R(p).texture;
  }
  static int32_t GetState(MOVIE_PLAYER* p) { return R(p).state; }
  static void Close(MOVIE_PLAYER* p) {
    PLAYER_RECORD& r = R(p);
    r.pending = 0;
    r.state = MOVIE_PLAYER_STOPPED;
    Current()->Release(r);
  }
};

}  // namespace test_movie
