/*
 * Runs one overlay movie held in a single static record, whose state number gates starting and
 * drawing. Opening first stops whatever was there, builds a player in heap memory and enters state
 * 1; the player's ready notice moves it to 2, and starting allocates the playback buffer and moves
 * it to 3. Other notices reset the state to 0 but leave the memory in place, which the next stop
 * or open releases.
 */
#include "presentation/overlay/movie.h"

#include <algorithm>
#include <new>
#include <string>

#include "audio/movie/movie_draw.h"
#include "audio/movie/movie_player.h"
#include "audio/system/audio_system.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "render/effects/fullscreen_effects.h"

namespace movie_local {

struct OVERLAY_MOVIE {
  KZHEAPINTERFACE* heap;
  int32_t state;
  int32_t draw_slot;
  int32_t fit_to_display;
  float volume = 1.0f;
  // On the heap: its texture record must lie in the address window.
  MOVIE_PLAYER* player;
  void* buffer;
};

OVERLAY_MOVIE movie;

// Allocation and release both go through this choice, so the movie heap must not change while a
// player or buffer is held: Release would hand the memory to a different heap.
KZHEAPINTERFACE* Heap() { return movie.heap ? movie.heap : Main_GetMainHeap(); }

// The player is stopped and closed before its destructor runs, and the buffer it was started with
// is freed after it. Both pointers are cleared, so a second call does nothing.
void Release() {
  if (movie.player) {
    if (movie.player->decoder) {
      if (movie.player->state == MOVIE_PLAYER_PLAYING) movie.player->Stop();
      movie.player->Close();
    }
    movie.player->~MOVIE_PLAYER();
    Heap()->Free(movie.player, 0, __LINE__);
    movie.player = nullptr;
  }
  if (movie.buffer) Heap()->Free(movie.buffer, 0, __LINE__);
  movie.buffer = nullptr;
}

// Code 2: prepared. Codes 3 and 4 come from a player already closed.
void OnState(MOVIE_PLAYER*, int32_t code, uint32_t) {
  if (code == MOVIE_CODE_READY) {
    // A ready notice counts only while preparing; in another state it changes nothing.
    if (movie.state == 1) movie.state = 2;
    return;
  }
  movie.state = 0;
}

}  // namespace movie_local

void Overlay_SetMovieHeap(KZHEAPINTERFACE* heap) { movie_local::movie.heap = heap; }
KZHEAPINTERFACE* Overlay_GetMovieHeap() { return movie_local::movie.heap; }

int Overlay_OpenMovie(const char* file_name, int32_t, int32_t, int32_t, int32_t) {
  namespace L = movie_local;
  Overlay_StopMovie();
  // Without the movie system's update nothing could play or even report
  // a missing file: a caller waiting on the movie would wait for ever.
  if (!file_name || Audio_GetMovieSystemCount() == 0) return 0;
  const std::u16string path(file_name, file_name + std::char_traits<char>::length(file_name));
  void* memory = L::Heap()->Alloc(sizeof(MOVIE_PLAYER), 16, 4, 0, __LINE__);
  if (!memory) return 0;
  L::movie.player = new (memory) MOVIE_PLAYER;
  // Set before OpenFile, because OnState accepts a ready notice given during that call only in
  // state 1.
  L::movie.state = 1;
  L::movie.player->OpenFile(path.c_str(), &L::OnState, 0, 0, L::movie.heap);
  // A file that cannot be opened fails here, leaving nothing behind.
  if (L::movie.player->decoder->reader.GetState() == MOVIE_READER_OPEN_FAILED) {
    Overlay_StopMovie();
    return 0;
  }
  return 1;
}

void Overlay_SetMovieDrawSlot(int32_t slot) { movie_local::movie.draw_slot = slot; }
int32_t Overlay_GetMovieDrawSlot() { return movie_local::movie.draw_slot; }
void Overlay_SetMovieFitToDisplay() { movie_local::movie.fit_to_display = 1; }
int Overlay_IsMovieOpen() { return movie_local::movie.state != 0 ? 1 : 0; }
int Overlay_IsMovieReady() { return movie_local::movie.state == 2 ? 1 : 0; }

int Overlay_StartMovie() {
  namespace L = movie_local;
  if (L::movie.state != 2 || !L::movie.player) return 0;
  L::movie.buffer = L::Heap()->Alloc(L::movie.player->BufferSize(), 128, 4, 0, __LINE__);
  // The state stays 2 here, so a later start can try again.
  if (!L::movie.buffer) return 0;
  L::movie.player->Start(L::movie.buffer, nullptr, 0);
  L::movie.player->SetVolume(L::movie.volume);
  L::movie.state = 3;
  return 1;
}

int Overlay_IsMoviePlaying() {
  namespace L = movie_local;
  return L::movie.state == 3 && L::movie.player && L::movie.player->state == MOVIE_PLAYER_PLAYING ? 1 : 0;
}

void Overlay_StopMovie() {
  movie_local::Release();
  movie_local::movie.state = 0;
  movie_local::movie.fit_to_display = 0;
}

// The level is kept even with no movie open and is applied when the next one starts.
void Overlay_SetMovieVolume(float level) {
  movie_local::movie.volume = level;
  if (movie_local::movie.player && movie_local::movie.player->decoder) movie_local::movie.player->SetVolume(level);
}
float Overlay_GetMovieVolume() { return movie_local::movie.volume; }

// The playing movie's newest frame over the back buffer, or fitted inside
// it with the picture's aspect ratio.
void Overlay_DrawMovie(int32_t draw_slot) {
  namespace L = movie_local;
  MOVIE_PLAYER* p = L::movie.player;
  if (L::movie.state != 3 || draw_slot != L::movie.draw_slot || !p || p->GetState() != MOVIE_PLAYER_PLAYING) return;
  const float W = float(Gfx_GetBackBufferWidth()), H = float(Gfx_GetBackBufferHeight());
  float x = 0, y = 0, w = W, h = H;
  if (L::movie.fit_to_display && p->width > 0 && p->height > 0 && W > 0 && H > 0) {
    // The smaller ratio keeps the whole picture inside: a 1280x720 movie on a 1920x1200 buffer
    // gives min(1.5, 1.667) = 1.5, so it is drawn 1920x1080 at x 0, y 60.
    const float scale = std::min(W / float(p->width), H / float(p->height));
    w = float(p->width) * scale;
    h = float(p->height) * scale;
    x = (W - w) * 0.5f;
    y = (H - h) * 0.5f;
  }
  Movie_DrawPlayer(p, x, y, w, h);
}
