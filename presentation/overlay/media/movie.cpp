/*
 * Runs a small state machine that loads, plays and draws one colour movie, with an optional alpha
 * movie as its transparency. Overlay_StartMovie requests the colour load; OnLoadFinished then
 * finds a buffer, settles the rectangle and requests the alpha load, so the two loads follow one
 * another. Overlay_UpdateMovie starts playback when autoplay is set, drops an alpha movie that is
 * late or out of step, fetches the frame textures and cleans up at the end. Overlay_DrawMovie
 * draws the textures the last update fetched. These steps share one static state, two slots and
 * one material, and call the players through the service wrappers.
 */
#include "presentation/overlay/media/movie.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "audio/system/audio_system.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "render/command/draw_recording.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/render_targets.h"
#include "render/effects/effect_material.h"
#include "render/effects/fullscreen_effects.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/texture.h"
#include "render/resource/vertex_elements.h"
#include "render/scene/scene_module.h"

namespace movie_local {

constexpr uint32_t kTechnique = "OverlayMovie"_kzhash;
constexpr uint32_t kTriangleStrip = 5;
constexpr uint32_t kPositionUsage = 0x801f78b9u, kTexcoordUsage = 0x1c7ee841u;

OVERLAY_MOVIE_STATE movie;
OVERLAY_MOVIE_SLOT slots[2];
OVERLAY_MOVIE_SERVICES services;
GFX_EFFECT_MATERIAL material;
int32_t material_built = 0;
GFX_VERTEX_LAYOUT* layout = nullptr;

OVERLAY_MOVIE_SLOT& Colour() { return slots[0]; }
OVERLAY_MOVIE_SLOT& Alpha() { return slots[1]; }

KZHEAPINTERFACE* DataHeap() { return movie.data_heap ? movie.data_heap : Main_GetMainHeap(); }

// MOVIE_PLAYER's own operations behind the services' null entries.
int OwnLoad(MOVIE_PLAYER* p, const char* path, MOVIE_PLAYER_CALLBACK callback, int32_t) {
  // Without the movie system's update nothing would load or even report a
  // missing file: the slot would wait out its load limit for nothing.
  if (!path || !*path || Audio_GetMovieSystemCount() == 0) return 0;
  // Each byte becomes one UTF-16 unit with no decoding, so the path must be plain ASCII.
  const std::u16string wide(path, path + std::strlen(path));
  p->OpenFile(wide.c_str(), callback, 0, 0, nullptr);
  // The result of the open shows in the reader's state. An open that has failed by now is closed
  // and refused with 0, so the caller need not wait for the load limit.
  if (p->decoder && p->decoder->reader.GetState() == MOVIE_READER_OPEN_FAILED) {
    p->Close();
    return 0;
  }
  return 1;
}
uint32_t OwnBufferSize(MOVIE_PLAYER* p) { return p->BufferSize(); }
// Without a decoder no file is open, and the start is refused with 0. The second buffer that the
// service signature carries is not used here.
int OwnStart(MOVIE_PLAYER* p, void* buffer, void*, MOVIE_PLAYER_CALLBACK callback) {
  return p->decoder ? p->Start(buffer, callback, 0) : 0;
}
int OwnStop(MOVIE_PLAYER* p) { return p->decoder ? p->Stop() : 0; }
int OwnPause(MOVIE_PLAYER* p) { return p->Pause(); }
int OwnResume(MOVIE_PLAYER* p) { return p->Resume(); }
int OwnSetVolume(MOVIE_PLAYER* p, float v) { return p->SetVolume(v); }
GFX_TEXTURE* OwnFrameTexture(MOVIE_PLAYER* p, float* u0, float* v0, float* u1, float* v1) {
  return p->decoder ? p->GetTexture(u0, v0, u1, v1) : nullptr;
}
int32_t OwnState(MOVIE_PLAYER* p) { return p->GetState(); }
void OwnClose(MOVIE_PLAYER* p) {
  if (p->decoder) p->Close();
}

// This wrapper and those below pick the service entry or the player's own operation at the moment
// of the call, so a table set by Overlay_SetMovieServices applies from the next call on. Player
// operations elsewhere should go through these wrappers, or a replaced service would be bypassed.
int Load(MOVIE_PLAYER* p, const char* path, MOVIE_PLAYER_CALLBACK cb, int32_t option) {
  return (services.Load ? services.Load : &OwnLoad)(p, path, cb, option);
}
uint32_t BufferSize(MOVIE_PLAYER* p) { return (services.BufferSize ? services.BufferSize : &OwnBufferSize)(p); }
int Start(MOVIE_PLAYER* p, void* b, void* s, MOVIE_PLAYER_CALLBACK cb) {
  return (services.Start ? services.Start : &OwnStart)(p, b, s, cb);
}
int Stop(MOVIE_PLAYER* p) { return (services.Stop ? services.Stop : &OwnStop)(p); }
int Pause(MOVIE_PLAYER* p) { return (services.Pause ? services.Pause : &OwnPause)(p); }
int Resume(MOVIE_PLAYER* p) { return (services.Resume ? services.Resume : &OwnResume)(p); }
int SetVolume(MOVIE_PLAYER* p, float v) { return (services.SetVolume ? services.SetVolume : &OwnSetVolume)(p, v); }
GFX_TEXTURE* FrameTexture(MOVIE_PLAYER* p, float* u0, float* v0, float* u1, float* v1) {
  return (services.GetFrameTexture ? services.GetFrameTexture : &OwnFrameTexture)(p, u0, v0, u1, v1);
}
int32_t PlayerState(MOVIE_PLAYER* p) { return (services.GetState ? services.GetState : &OwnState)(p); }
void Close(MOVIE_PLAYER* p) { (services.Close ? services.Close : &OwnClose)(p); }
// With no service given the answer is 0, so the update never pauses the movie for a match.
int32_t MatchUpdating() { return services.Main_IsMatchUpdating ? services.Main_IsMatchUpdating() : 0; }

// A started player that has not reported its end.
bool PlayerPlays(OVERLAY_MOVIE_SLOT& s) {
  if (!s.player || !s.started) return false;
  const int32_t state = PlayerState(s.player);
  // Opened counts as playing because a started player reports it until its first frame is there.
  return state == MOVIE_PLAYER_OPENED || state == MOVIE_PLAYER_PLAYING;
}

void FreeBuffer(OVERLAY_MOVIE_SLOT& s) {
  // The buffer goes back to the heap recorded with it, not to the current data heap, which
  // Overlay_SetMovieDataHeap may have changed since the allocation.
  if (s.data) (s.data_heap ? s.data_heap : Main_GetMainHeap())->Free(s.data, 0, __LINE__);
  s.data = nullptr;
  s.data_size = 0;
  s.data_heap = nullptr;
}

// A buffer of the player's need from the data heap, the old one given back
// when it is smaller.
bool PrepareBuffer(OVERLAY_MOVIE_SLOT& s) {
  const uint32_t need = BufferSize(s.player);
  // A buffer that is large enough is kept: with 3 MB held, a need of 2 MB reuses it, while a need
  // of 4 MB frees it and allocates anew.
  if (s.data && s.data_size >= need) return true;
  // Freed before the new allocation, so the heap never has to hold both. If the allocation then
  // fails, the slot is left with no buffer and size 0.
  FreeBuffer(s);
  KZHEAPINTERFACE* heap = DataHeap();
  s.data = heap->Alloc(need, 4, 0, 0, __LINE__);
  if (!s.data) return false;
  s.data_size = need;
  s.data_heap = heap;
  return true;
}

// The player's stop report closes it.
void OnPlayerState(MOVIE_PLAYER* player, int32_t code, uint32_t) {
  // The slot's state is not touched here. The update notices the stopped player and does the rest,
  // and StopSlot may close the player a second time, which the Close service has to allow.
  if (code == MOVIE_CODE_ENDED && player) Close(player);
}

// Turns the rectangle's size and centre into corners, in the order the triangle strip needs. For
// 480 x 160 at (200, -280) the halves are 240 and 80, so x runs from -40 to 440 and y from -360 to
// -200. StartSlot is the one caller, so a rectangle changed during playback does not move the
// quad.
void SetCorners() {
  const float* r = movie.rectangle;
  const float hw = r[0] / 2, hh = r[1] / 2;
  const float xy[4][2] = {{r[2] - hw, r[3] - hh}, {r[2] + hw, r[3] - hh}, {r[2] - hw, r[3] + hh}, {r[2] + hw, r[3] + hh}};
  for (int i = 0; i < 4; ++i) {
    movie.corners[i][0] = xy[i][0];
    movie.corners[i][1] = xy[i][1];
    movie.corners[i][2] = OVERLAY_MOVIE_DEPTH;
    movie.corners[i][3] = 1.0f;
  }
}

// Takes a slot from loaded to playing. In another state, or without a buffer or player, it returns
// 0 and changes nothing; when the player refuses, the slot stays loaded and the caller must clean
// up.
int32_t StartSlot(OVERLAY_MOVIE_SLOT& s) {
  if (s.state != OVERLAY_MOVIE_LOADED || !s.data || !s.player) return 0;
  if (!Start(s.player, s.data, s.second, &OnPlayerState)) {
    s.second_size = 0;
    return 0;
  }
  s.started = 1;
  SetCorners();
  s.state = OVERLAY_MOVIE_PLAYING;
  return 1;
}

void StopSlot(OVERLAY_MOVIE_SLOT& s) {
  // A slot already in the stopped state returns here with its buffer untouched, which is why
  // Overlay_StopMovie closes the player and frees the buffer itself after this call.
  if (s.state == OVERLAY_MOVIE_STOPPED) return;
  if (s.player) {
    if (PlayerPlays(s)) {
      Stop(s.player);
    } else if (!s.started && s.data && s.state == OVERLAY_MOVIE_LOADED) {
      // Loaded but never started: started and stopped at once.
      if (Start(s.player, s.data, s.second, &OnPlayerState)) Stop(s.player);
    }
    // A load still running (or a stop report that did not come) is closed
    // here, before its buffer goes.
    Close(s.player);
  }
  s.started = 0;
  FreeBuffer(s);
  s.state = OVERLAY_MOVIE_STOPPED;
  s.time = 0.0f;
}

// Resets the fields of the current movie but releases nothing, so the slots must be stopped and
// their buffers freed first. Volume, data heap, autoplay and the keep-playing flag stay as they
// were.
void ReturnToIdle() {
  movie.has_alpha = 0;
  movie.fit_to_view = 0;
  movie.draw_pass = 0;
  movie.paused_by_match = 0;
  for (OVERLAY_MOVIE_SLOT& s : slots) {
    s.state = OVERLAY_MOVIE_IDLE;
    s.time = 0.0f;
  }
  std::memset(movie.rectangle, 0, sizeof movie.rectangle);
  movie.colour_texture = movie.alpha_texture = nullptr;
}

// Serves both loads and ignores which player reports. While the colour slot is loading, the report
// is taken as the colour movie's, otherwise as the alpha movie's. This works because the alpha
// load is requested only after the colour slot has left the loading state.
void OnLoadFinished(MOVIE_PLAYER*, int32_t code, uint32_t) {
  OVERLAY_MOVIE_SLOT& colour = Colour();
  OVERLAY_MOVIE_SLOT& alpha = Alpha();
  if (code != MOVIE_CODE_READY) {
    if (colour.state == OVERLAY_MOVIE_LOADING) {
      colour.state = OVERLAY_MOVIE_STOPPED;
    } else {
      colour.state = alpha.state = OVERLAY_MOVIE_STOPPED;
    }
    return;
  }
  if (colour.state == OVERLAY_MOVIE_LOADING) {
    colour.state = PrepareBuffer(colour) ? OVERLAY_MOVIE_LOADED : OVERLAY_MOVIE_STOPPED;
    const float mw = float(colour.player->width), mh = float(colour.player->height);
    if (movie.fit_to_view) {
      // The view is centred on the screen, so twice the clip box's far edge is the full width or
      // height in view units.
      const float w = 2.0f * std::fabs(movie.view.clip_box.second[0]);
      const float h = 2.0f * std::fabs(movie.view.clip_box.second[1]);
      const float bw = float(Gfx_GetBackBufferWidth()), bh = float(Gfx_GetBackBufferHeight());
      const float back = bh > 0 ? bw / bh : 0.0f;
      const float rect = movie.rectangle[1] > 0 ? movie.rectangle[0] / movie.rectangle[1] : 0.0f;
      // A 0 x 0 rectangle counts as not exceeded.
      if (movie.rectangle[1] > 0 && back > rect && mw > 0) {
        // The tests for a positive width here and a positive height below keep the divisions away
        // from zero. A movie reporting neither leaves the rectangle as it is.
        movie.rectangle[0] = w;
        movie.rectangle[1] = w * mh / mw;
      } else if (mh > 0) {
        movie.rectangle[1] = h;
        movie.rectangle[0] = h * mw / mh;
      }
    } else if (colour.state == OVERLAY_MOVIE_LOADED && movie.rectangle[0] == 0 && movie.rectangle[1] == 0) {
      // With no rectangle set, one movie pixel becomes one view unit. A rectangle set between the
      // start and this report is kept.
      movie.rectangle[0] = mw;
      movie.rectangle[1] = mh;
    }
    if (movie.has_alpha && colour.state == OVERLAY_MOVIE_LOADED) {
      // Set before the request, because the report may come from inside Load. The time is cleared
      // so that the alpha movie gets a full load limit of its own, not what the colour movie left
      // over.
      alpha.state = OVERLAY_MOVIE_LOADING;
      alpha.time = 0.0f;
      // A refused alpha load does not fail the colour movie: the next update finds the alpha slot
      // stopped and clears has_alpha.
      if (!Load(alpha.player, movie.alpha_path, &OnLoadFinished, movie.load_option)) alpha.state = OVERLAY_MOVIE_STOPPED;
    }
    return;
  }
  if (movie.has_alpha && alpha.state == OVERLAY_MOVIE_LOADING)
    alpha.state = PrepareBuffer(alpha) ? OVERLAY_MOVIE_LOADED : OVERLAY_MOVIE_STOPPED;
}

// Both players once, in the main heap's address window.
bool MakePlayers() {
  // Players are kept from movie to movie. If the second allocation fails, the first player stays
  // and a later call makes only the missing one.
  for (OVERLAY_MOVIE_SLOT& s : slots) {
    if (s.player) continue;
    void* memory = Main_GetMainHeap()->Alloc(sizeof(MOVIE_PLAYER), 16, 4, 0, __LINE__);
    if (!memory) return false;
    s.player = new (memory) MOVIE_PLAYER;
  }
  return true;
}

void BuildMaterial() {
  // Built once and then kept; Overlay_InitMovie and Overlay_DrawMovie may both call this.
  if (material_built) return;
  static const uint32_t kTechniques[] = {kTechnique};
  static const GFX_EFFECT_PARAMETER_DEF kParameters[] = {{OVERLAY_MOVIE_COLOUR_TEXTURE, GFX_EFFECT_TEXTURE, 0},
                                                         {OVERLAY_MOVIE_ALPHA_TEXTURE, GFX_EFFECT_TEXTURE, 0},
                                                         {OVERLAY_MOVIE_ALPHA_WEIGHT, GFX_EFFECT_VECTOR, 1}};
  static const GFX_EFFECT_PROGRAM_DEF kPrograms[] = {{0, "overlay_movie.vs", "overlay_movie.ps"}};
  Gfx_InitEffectMaterial(&material, kTechnique, kTechniques, 1, kParameters, 3);
  Gfx_SelectEffectTechnique(&material, kTechnique);
  Gfx_SetEffectPrograms(&material, kPrograms, 1);
  // No depth test or writes, no culling, blended by the picture's alpha
  // (source alpha, inverse source alpha), every channel written.
  static const uint32_t kStates[][2] = {{0, 0}, {3, 0}, {8, 1}, {13, 1}, {6, 5}, {7, 6}, {65, 15}};
  for (const auto& s : kStates) Gfx_SetEffectState(&material, s[0], s[1]);
  material_built = 1;
}

// The back buffer's screen view turned to the identity orientation: view
// units centred on the screen, y up.
void PrepareView() {
  // Run again at each start, since the view is derived from the back buffer's current size.
  Gfx_InitScreenView(&movie.view, nullptr);
  const KZVECTOR4 origin{0, 0, 0, 1}, forward{0, 0, 1, 0}, up{0, 1, 0, 0}, right{1, 0, 0, 0};
  movie.view.SetOrientation(&origin, &forward, &up, &right);
}

// Position (four floats) and texture coordinate (two), one stream.
const GFX_VERTEX_LAYOUT* Layout() {
  // Made at the first draw and kept. When an allocation fails nothing is remembered, so the caller
  // skips its draw and the next call tries again.
  if (layout) return layout;
  auto* made = static_cast<GFX_VERTEX_LAYOUT*>(Gfx_AllocStaticSceneMemory(sizeof(GFX_VERTEX_LAYOUT), 16));
  auto* elements = static_cast<GFX_DATA_FORMAT*>(Gfx_AllocStaticSceneMemory(2 * sizeof(GFX_DATA_FORMAT), 16));
  if (!made || !elements) return nullptr;
  Gfx_BuildVertexElement(&elements[0], 0, kPositionUsage, 0, 36, 0, 0, 0);
  Gfx_BuildVertexElement(&elements[1], 0, kTexcoordUsage, 0, 34, 0, 0, 0);
  // Both elements are built at offset 0. The texture coordinate is moved to byte 16, behind four
  // floats of 4 bytes, where OVERLAY_MOVIE_VERTEX has u.
  elements[1].flags = (elements[1].flags & ~GFX_FORMAT_OFFSET_MASK) | 16u << GFX_FORMAT_OFFSET_SHIFT;
  Gfx_BuildVertexLayout(made, elements, 2, 0);
  layout = made;
  return layout;
}

}  // namespace movie_local

namespace ML = movie_local;

void Overlay_SetMovieServices(const OVERLAY_MOVIE_SERVICES* services) {
  ML::services = services ? *services : OVERLAY_MOVIE_SERVICES{};
}
const OVERLAY_MOVIE_SERVICES& Overlay_GetMovieServices() { return ML::services; }

void Overlay_InitMovie() {
  OVERLAY_MOVIE_STATE& m = ML::movie;
  // The first call clears the data heap and sets the volume to 1, so a heap or volume set earlier
  // is lost. Call this before those setters; later calls keep their values.
  if (m.initialised) return;
  m.initialised = 1;
  m.data_heap = m.work_heap = nullptr;
  m.volume = 1.0f;
  ML::PrepareView();
  ML::BuildMaterial();
}

int32_t Overlay_StartMovie(const char* colour_path, const char* alpha_path, int32_t autoplay, int32_t load_option,
                           int32_t, int32_t keep_playing) {
  OVERLAY_MOVIE_STATE& m = ML::movie;
  OVERLAY_MOVIE_SLOT& colour = ML::Colour();
  // A slot in the stopped state may be started again. It can still hold the buffer of a failed
  // movie, which PrepareBuffer then reuses or replaces.
  if (colour.state != OVERLAY_MOVIE_IDLE && colour.state != OVERLAY_MOVIE_STOPPED) return 0;
  Overlay_InitMovie();
  // The back buffer may have changed size since the last movie.
  ML::PrepareView();
  // A zero rectangle tells OnLoadFinished to use the movie's own size, so a caller's rectangle has
  // to be written after this call.
  std::memset(m.rectangle, 0, sizeof m.rectangle);
  m.autoplay = autoplay;
  m.load_option = load_option;
  m.keep_playing = keep_playing;
  m.alpha_path[0] = 0;
  if (alpha_path) {
    // Copied because the alpha load begins only after the colour load has finished, when the
    // caller's string may be gone. At most 127 characters are kept, followed by the terminator.
    std::strncpy(m.alpha_path, alpha_path, sizeof m.alpha_path - 1);
    m.alpha_path[sizeof m.alpha_path - 1] = 0;
  }
  // Cleared at each start, so Overlay_FitMovieToView and Overlay_SetMovieScreenMode must be called
  // after the start to have an effect on this movie.
  m.has_alpha = m.fit_to_view = m.draw_pass = 0;
  m.paused_by_match = 0;
  for (OVERLAY_MOVIE_SLOT& s : ML::slots) {
    s.state = OVERLAY_MOVIE_IDLE;
    s.time = 0.0f;
  }
  Audio_SetMovieHeap(ML::DataHeap());
  // Loading before the request: a loader may report at once.
  m.has_alpha = m.alpha_path[0] ? 1 : 0;
  colour.state = OVERLAY_MOVIE_LOADING;
  // On refusal the slot goes to stopped, not idle. Overlay_IsMovieFinished then gives 1, and a new
  // start is allowed.
  if (!ML::MakePlayers() || !ML::Load(colour.player, colour_path, &ML::OnLoadFinished, load_option)) {
    m.has_alpha = 0;
    colour.state = OVERLAY_MOVIE_STOPPED;
    return 0;
  }
  return 1;
}

int32_t Overlay_PlayMovie(const char* path, int32_t autoplay, int32_t load_option, int32_t value,
                          int32_t keep_playing) {
  return Overlay_StartMovie(path, nullptr, autoplay, load_option, value, keep_playing);
}

void Overlay_PlayCornerAd() {
  Overlay_StartMovie(OVERLAY_CORNER_AD_COLOUR, OVERLAY_CORNER_AD_ALPHA, 1, 1, 1, 0);
  const float rect[4] = {480.0f, 160.0f, 200.0f, -280.0f};
  // Written after the start, which clears the rectangle. Playback begins at a later update at the
  // earliest, so SetCorners still finds these values.
  std::memcpy(ML::movie.rectangle, rect, sizeof rect);
}

void Overlay_SetMovieDataHeap(KZHEAPINTERFACE* heap) { ML::movie.data_heap = heap; }
KZHEAPINTERFACE* Overlay_GetMovieDataHeap() { return ML::movie.data_heap; }
void Overlay_FitMovieToView() { ML::movie.fit_to_view = 1; }
void Overlay_SetMovieScreenMode(int32_t pass) { ML::movie.draw_pass = pass; }
void Overlay_SetMovieVolume(float volume) { ML::movie.volume = volume; }
float Overlay_GetMovieVolume() { return ML::movie.initialised ? ML::movie.volume : 1.0f; }

int32_t Overlay_IsMoviePlaying() {
  const int32_t s = ML::Colour().state;
  return s != OVERLAY_MOVIE_IDLE && s != OVERLAY_MOVIE_STOPPED ? 1 : 0;
}

int32_t Overlay_IsMovieReady() {
  if (ML::Colour().state != OVERLAY_MOVIE_LOADED) return 0;
  // Once the update has dropped a failed or late alpha movie, has_alpha is 0 and the colour movie
  // alone is enough.
  return !ML::movie.has_alpha || ML::Alpha().state == OVERLAY_MOVIE_LOADED ? 1 : 0;
}

int32_t Overlay_IsMovieRunning() { return ML::Colour().state == OVERLAY_MOVIE_PLAYING ? 1 : 0; }
int32_t Overlay_IsMovieFinished() { return ML::Colour().state == OVERLAY_MOVIE_STOPPED ? 1 : 0; }

int32_t Overlay_StartMoviePlayback() {
  if (!ML::StartSlot(ML::Colour())) return 0;
  // The colour movie is already playing when the alpha start fails. The caller has to act on the
  // 0; the update does so with Overlay_StopMovie.
  if (ML::movie.has_alpha && !ML::StartSlot(ML::Alpha())) return 0;
  return 1;
}

// Slots that are loading or loaded are left alone. A pause made here by another caller than the
// update leaves paused_by_match at 0, so the end of a match update does not resume it.
void Overlay_PauseMovie() {
  for (OVERLAY_MOVIE_SLOT& s : ML::slots)
    if (s.state == OVERLAY_MOVIE_PLAYING && s.player) {
      ML::Pause(s.player);
      s.state = OVERLAY_MOVIE_PAUSED;
    }
}

void Overlay_ResumeMovie() {
  for (OVERLAY_MOVIE_SLOT& s : ML::slots)
    if (s.state == OVERLAY_MOVIE_PAUSED && s.player) {
      ML::Resume(s.player);
      s.state = OVERLAY_MOVIE_PLAYING;
    }
}

void Overlay_StopMovie() {
  for (OVERLAY_MOVIE_SLOT& s : ML::slots) {
    // Every slot is stopped, not only those whose player plays: a load
    // still running or a loaded buffer is released too.
    if (s.state == OVERLAY_MOVIE_IDLE && !s.data && !s.started) continue;
    if (ML::PlayerPlays(s)) s.state = OVERLAY_MOVIE_STOPPING;
    ML::StopSlot(s);
    // A failed slot (6) kept its buffer and maybe its player's load.
    if (s.player) ML::Close(s.player);
    ML::FreeBuffer(s);
  }
  // Comes last, since it sets the slots to idle and would hide from the loop what still had to be
  // released.
  ML::ReturnToIdle();
}

void Overlay_UpdateMovie(float dt) {
  OVERLAY_MOVIE_STATE& m = ML::movie;
  if (!m.initialised) return;
  OVERLAY_MOVIE_SLOT& colour = ML::Colour();
  OVERLAY_MOVIE_SLOT& alpha = ML::Alpha();
  for (OVERLAY_MOVIE_SLOT& s : ML::slots) s.time += dt;
  // With the colour movie loaded, the alpha movie may keep it waiting only while it is loading and
  // within its limit of 10 seconds. At 10.5 seconds it is dropped, and with autoplay the colour
  // movie starts alone in this same update.
  if (m.has_alpha && colour.state == OVERLAY_MOVIE_LOADED && alpha.state != OVERLAY_MOVIE_LOADED &&
      !(alpha.state == OVERLAY_MOVIE_LOADING && alpha.time <= OVERLAY_MOVIE_LOAD_LIMIT)) {
    m.has_alpha = 0;
    ML::StopSlot(alpha);
  }
  if (!m.keep_playing) {
    const int32_t updating = ML::MatchUpdating();
    // Only a pause made for the match is undone here. A movie started with keep_playing skips this
    // block and runs on through the match.
    if (m.paused_by_match && !updating) {
      Overlay_ResumeMovie();
      m.paused_by_match = 0;
    } else if (updating && colour.state == OVERLAY_MOVIE_PLAYING) {
      Overlay_PauseMovie();
      m.paused_by_match = 1;
    }
  }
  switch (colour.state) {
    case OVERLAY_MOVIE_LOADING:
      // The colour slot's time starts from 0 in Overlay_StartMovie. Past the limit the player is
      // closed and the slots go back to idle.
      if (colour.time > OVERLAY_MOVIE_LOAD_LIMIT) Overlay_StopMovie();
      break;
    case OVERLAY_MOVIE_LOADED:
      if (m.autoplay && Overlay_IsMovieReady() && !Overlay_StartMoviePlayback()) Overlay_StopMovie();
      break;
    case OVERLAY_MOVIE_PLAYING: {
      const int32_t cs = ML::PlayerState(colour.player);
      // The two players must report the same state to stay in step; on a difference the alpha
      // movie is dropped for the rest of this movie. A stopped colour player is left out, because
      // its end is handled below.
      if (m.has_alpha && cs != MOVIE_PLAYER_STOPPED && ML::PlayerState(alpha.player) != cs) {
        m.has_alpha = 0;
        ML::StopSlot(alpha);
        m.alpha_texture = nullptr;
      }
      if (cs == MOVIE_PLAYER_PLAYING) {
        float* r = m.texture_rectangle;
        // The texture rectangle is taken from the colour frame alone. The quad has one set of
        // coordinates, so the alpha frame is sampled with the same ones.
        m.colour_texture = ML::FrameTexture(colour.player, &r[0], &r[1], &r[2], &r[3]);
        m.alpha_texture = m.has_alpha ? ML::FrameTexture(alpha.player, nullptr, nullptr, nullptr, nullptr) : nullptr;
      } else if (cs == MOVIE_PLAYER_STOPPED) {
        colour.state = OVERLAY_MOVIE_STOPPING;
        ML::StopSlot(colour);
        // The colour movie decides the end: an alpha movie still running is stopped and its buffer
        // freed before the state is reset.
        if (alpha.state != OVERLAY_MOVIE_IDLE && alpha.state != OVERLAY_MOVIE_STOPPED) {
          if (ML::PlayerPlays(alpha)) ML::Stop(alpha.player);
          alpha.state = OVERLAY_MOVIE_STOPPING;
          ML::StopSlot(alpha);
        }
        ML::ReturnToIdle();
      }
      // Sent with each update in this state, so a new volume is heard from the next update on.
      if (colour.player) ML::SetVolume(colour.player, m.volume);
      break;
    }
    case OVERLAY_MOVIE_PAUSED:
    case OVERLAY_MOVIE_STOPPING:
    case OVERLAY_MOVIE_STOPPED:
      Overlay_ClearMovieTextures();
      break;
    default:
      break;
  }
}

// Draws nothing unless the pass matches and a colour frame is playing, so a paused movie is not
// shown. The caller's current view is saved and put back afterwards.
void Overlay_DrawMovie(int32_t pass) {
  OVERLAY_MOVIE_STATE& m = ML::movie;
  OVERLAY_MOVIE_SLOT& colour = ML::Colour();
  if (!m.initialised || pass != m.draw_pass || colour.state != OVERLAY_MOVIE_PLAYING || !m.colour_texture ||
      !colour.player || ML::PlayerState(colour.player) != MOVIE_PLAYER_PLAYING)
    return;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  const GFX_VERTEX_LAYOUT* layout = ML::Layout();
  if (!w || !layout) return;
  ML::BuildMaterial();
  GFX_VIEW kept;
  const int32_t had_view = Gfx_CopyCurrentView(&kept);
  Gfx_SetView(&m.view);
  Gfx_SelectEffectTechnique(&ML::material, ML::kTechnique);
  Gfx_SetEffectTexture(&ML::material, OVERLAY_MOVIE_COLOUR_TEXTURE, m.colour_texture);
  GFX_TEXTURE* alpha = m.has_alpha ? m.alpha_texture : nullptr;
  if (alpha) Gfx_SetEffectTexture(&ML::material, OVERLAY_MOVIE_ALPHA_TEXTURE, alpha);
  const bool weighted = alpha && alpha->width == m.colour_texture->width && alpha->height == m.colour_texture->height;
  Gfx_SetEffectFloat(&ML::material, OVERLAY_MOVIE_ALPHA_WEIGHT, weighted ? 1.0f : 0.0f);
  Gfx_BindEffectMaterial(w, &ML::material);
  Gfx_SetWantedGeometry(w, layout, nullptr, nullptr);
  Gfx_FlushLazyState(w, 0);
  const float* r = m.texture_rectangle;
  // Bottom corners take v1 and top corners v0, because view y runs up while texture v runs down.
  // For a full frame of 0, 0, 1, 1 the bottom-left corner gets (0, 1) and the top-left (0, 0). The
  // order must match that of SetCorners.
  const float uv[4][2] = {{r[0], r[3]}, {r[2], r[3]}, {r[0], r[1]}, {r[2], r[1]}};
  OVERLAY_MOVIE_VERTEX strip[4];
  for (int i = 0; i < 4; ++i)
    strip[i] = {m.corners[i][0], m.corners[i][1], m.corners[i][2], m.corners[i][3], uv[i][0], uv[i][1]};
  Gfx_DrawPrimitives(w, ML::kTriangleStrip, 4, strip, sizeof strip[0], 0);
  Gfx_ResetWriterGeometry(w);
  Gfx_SetView(had_view ? &kept : nullptr);
}

void Overlay_ClearMovieTextures() {
  if (!ML::material_built) return;
  // Only the material lets go of the frame; movie.colour_texture keeps its value, and
  // Overlay_DrawMovie binds it again before it draws.
  Gfx_SetEffectTexture(&ML::material, OVERLAY_MOVIE_COLOUR_TEXTURE, nullptr);
  if (ML::movie.has_alpha) Gfx_SetEffectTexture(&ML::material, OVERLAY_MOVIE_ALPHA_TEXTURE, nullptr);
}

const OVERLAY_MOVIE_SLOT* Overlay_GetMovieSlot(int32_t index) {
  return index >= 0 && index < 2 ? &ML::slots[index] : nullptr;
}
const OVERLAY_MOVIE_STATE& Overlay_GetMovieState() { return ML::movie; }
GFX_EFFECT_MATERIAL* Overlay_GetMovieMaterial() { return ML::material_built ? &ML::material : nullptr; }
