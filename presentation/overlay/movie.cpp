#include "presentation/overlay/movie.h"

namespace movie_local {

struct MOVIE_PLAYER {
  KZHEAPINTERFACE* heap;
  int32_t state;
  int32_t draw_slot;
  int32_t fit_to_display;
  float volume = 1.0f;
};

MOVIE_PLAYER player;

}  // namespace movie_local

void Overlay_SetMovieHeap(KZHEAPINTERFACE* heap) { movie_local::player.heap = heap; }
KZHEAPINTERFACE* Overlay_GetMovieHeap() { return movie_local::player.heap; }

// Without a codec nothing can be prepared: the player stays closed.
int Overlay_OpenMovie(const char*, int32_t, int32_t, int32_t, int32_t) {
  movie_local::player.state = 0;
  return 0;
}

void Overlay_SetMovieDrawSlot(int32_t slot) { movie_local::player.draw_slot = slot; }
int32_t Overlay_GetMovieDrawSlot() { return movie_local::player.draw_slot; }
void Overlay_SetMovieFitToDisplay() { movie_local::player.fit_to_display = 1; }
int Overlay_IsMovieOpen() { return movie_local::player.state != 0 ? 1 : 0; }
int Overlay_IsMovieReady() { return movie_local::player.state == 2 ? 1 : 0; }

int Overlay_StartMovie() {
  if (movie_local::player.state != 2) return 0;
  movie_local::player.state = 3;
  return 1;
}

int Overlay_IsMoviePlaying() { return movie_local::player.state == 3 ? 1 : 0; }

void Overlay_StopMovie() {
  movie_local::player.state = 0;
  movie_local::player.fit_to_display = 0;
}

void Overlay_SetMovieVolume(float level) { movie_local::player.volume = level; }
float Overlay_GetMovieVolume() { return movie_local::player.volume; }

// Only a playing movie has a frame to show, and none can play yet.
void Overlay_DrawMovie(int32_t) {}
