// The overlay movie: one movie at a time over the picture as a textured
// quad (the start-up movie, the halftime blimp and studio movies, the
// lower-corner advertisement), with an optional alpha movie of the same size
// decoded in step and drawn with it through one material.
//
// Two static slots, colour and alpha, each with a movie player and the data
// buffer the player plays from (from the data heap, 4-byte aligned). Slot
// states: 0 idle, 1 loading, 2 loaded, 3 playing, 4 paused, 5 stopping,
// 6 stopped or failed. A finished movie returns both slots to idle; a failed
// load leaves 6 until the next start. Failures are silent: the movie ends
// stopped or idle with nothing drawn, and an alpha movie that fails or falls
// out of step is dropped while the colour movie plays alone.
//
// The players are the movie system's (MOVIE_PLAYER), reached through
// OVERLAY_MOVIE_SERVICES (null entries: MOVIE_PLAYER's own operations), as
// is the match frame's update flag, which the shell hands down.
//
// Main thread.
#pragma once
#include <cstdint>

#include "audio/movie/movie_player.h"
#include "render/view/view.h"

class KZHEAPINTERFACE;
struct GFX_TEXTURE;
struct GFX_EFFECT_MATERIAL;

enum : int32_t {
  OVERLAY_MOVIE_IDLE = 0,
  OVERLAY_MOVIE_LOADING = 1,
  OVERLAY_MOVIE_LOADED = 2,
  OVERLAY_MOVIE_PLAYING = 3,
  OVERLAY_MOVIE_PAUSED = 4,
  OVERLAY_MOVIE_STOPPING = 5,
  OVERLAY_MOVIE_STOPPED = 6,
};

constexpr uint32_t OVERLAY_MOVIE_COLOUR_TEXTURE = 0xCC20A9E9u;
constexpr uint32_t OVERLAY_MOVIE_ALPHA_TEXTURE = 0x454F2716u;
// 1.0 when the bound alpha frame has the colour frame's size (it is drawn
// as the colour's transparency), 0.0 otherwise (the colour drawn opaque).
constexpr uint32_t OVERLAY_MOVIE_ALPHA_WEIGHT = 0x617D97FAu;
constexpr float OVERLAY_MOVIE_DEPTH = 150.0f;
constexpr float OVERLAY_MOVIE_LOAD_LIMIT = 10.0f;  // seconds
constexpr const char* OVERLAY_CORNER_AD_COLOUR = "LowerCornerAd_Sample_Q80_Color-368x160.mov";
constexpr const char* OVERLAY_CORNER_AD_ALPHA = "LowerCornerAd_Sample_Q80_Alpha-368x160.mov";

struct OVERLAY_MOVIE_SLOT {
  int32_t state;
  float time;  // seconds in the state
  uint32_t data_size;
  void* data;  // the buffer the player plays from
  uint32_t second_size;  // never grown: the player needs none
  void* second;
  KZHEAPINTERFACE* data_heap;  // the heap the buffer came from
  int32_t started;  // the player was started from this buffer
  MOVIE_PLAYER* player;  // made once in the main heap (its texture record lies in the address window)
};

struct OVERLAY_MOVIE_VERTEX {
  float x, y, z, w, u, v;
};
static_assert(sizeof(OVERLAY_MOVIE_VERTEX) == 24, "the movie quad's vertex");

struct OVERLAY_MOVIE_STATE {
  int32_t initialised;
  KZHEAPINTERFACE* data_heap;  // null: the default heap
  KZHEAPINTERFACE* work_heap;
  int32_t has_alpha;
  int32_t fit_to_view;
  int32_t draw_pass;
  int32_t keep_playing;
  int32_t paused_by_match;
  int32_t autoplay;
  int32_t load_option;
  char alpha_path[128];
  float rectangle[4];  // width, height, centre x, centre y in view units
  float corners[4][4];  // bottom-left, bottom-right, top-left, top-right: {x, y, 150, 1}
  GFX_TEXTURE* colour_texture;
  GFX_TEXTURE* alpha_texture;
  float texture_rectangle[4];  // u0, v0, u1, v1
  float volume;
  GFX_VIEW view;
};

struct OVERLAY_MOVIE_SERVICES {
  // 1 while the match frame update runs.
  int32_t (*Main_IsMatchUpdating)() = nullptr;
  // Loads in the background and calls back with 2 when loaded, another
  // code on failure; 0 when the request is refused.
  int (*Load)(MOVIE_PLAYER* player, const char* path, MOVIE_PLAYER_CALLBACK callback, int32_t option) = nullptr;
  uint32_t (*BufferSize)(MOVIE_PLAYER* player) = nullptr;
  // The callback hears 4 when the player stops.
  int (*Start)(MOVIE_PLAYER* player, void* buffer, void* second, MOVIE_PLAYER_CALLBACK callback) = nullptr;
  int (*Stop)(MOVIE_PLAYER* player) = nullptr;
  int (*Pause)(MOVIE_PLAYER* player) = nullptr;
  int (*Resume)(MOVIE_PLAYER* player) = nullptr;
  int (*SetVolume)(MOVIE_PLAYER* player, float volume) = nullptr;
  GFX_TEXTURE* (*GetFrameTexture)(MOVIE_PLAYER* player, float* u0, float* v0, float* u1, float* v1) = nullptr;
  // 0 before the first frame, 1 playing, 4 stopped.
  int32_t (*GetState)(MOVIE_PLAYER* player) = nullptr;
  // Safe on a player already closed.
  void (*Close)(MOVIE_PLAYER* player) = nullptr;
};
// Copied; null restores MOVIE_PLAYER's own operations.
void Overlay_SetMovieServices(const OVERLAY_MOVIE_SERVICES* services);
const OVERLAY_MOVIE_SERVICES& Overlay_GetMovieServices();

// Once: heaps cleared, volume 1, the screen view made for the back buffer
// with the identity orientation.
void Overlay_InitMovie();
// 1 when the colour movie's load began; 0 while another movie is active or
// when the load is refused (the colour slot then 6). The alpha path may be
// null or empty. The value word has no use here.
int32_t Overlay_StartMovie(const char* colour_path, const char* alpha_path, int32_t autoplay, int32_t load_option,
                           int32_t value, int32_t keep_playing);
int32_t Overlay_PlayMovie(const char* path, int32_t autoplay, int32_t load_option, int32_t value,
                          int32_t keep_playing);
// The sample advertisement; the rectangle becomes 480 x 160 at (200, -280)
// whether it started or not.
void Overlay_PlayCornerAd();
void Overlay_SetMovieDataHeap(KZHEAPINTERFACE* heap);
KZHEAPINTERFACE* Overlay_GetMovieDataHeap();
void Overlay_FitMovieToView();
// The pass Overlay_DrawMovie must be given.
void Overlay_SetMovieScreenMode(int32_t pass);
void Overlay_SetMovieVolume(float volume);
float Overlay_GetMovieVolume();
int32_t Overlay_IsMoviePlaying();   // the colour slot is neither 0 nor 6
int32_t Overlay_IsMovieReady();     // loaded, and the alpha movie too when there is one
int32_t Overlay_IsMovieRunning();   // the colour slot is playing (3)
int32_t Overlay_IsMovieFinished();  // the colour slot is stopped (6)
// Starts the colour slot and, with an alpha movie, the alpha slot.
int32_t Overlay_StartMoviePlayback();
void Overlay_PauseMovie();
void Overlay_ResumeMovie();
// Both slots stopped, their buffers released, everything back to idle.
void Overlay_StopMovie();
// Per frame from the main loop: load limits, the match's pause, autoplay,
// the frame textures and the end.
void Overlay_UpdateMovie(float dt);
// The quad, when the pass is the movie's and the colour movie shows a frame.
void Overlay_DrawMovie(int32_t pass);
void Overlay_ClearMovieTextures();

// For the tests: a slot (0 colour, 1 alpha) and the movie's state.
const OVERLAY_MOVIE_SLOT* Overlay_GetMovieSlot(int32_t index);
const OVERLAY_MOVIE_STATE& Overlay_GetMovieState();
// The drawing material; null before the first initialisation.
GFX_EFFECT_MATERIAL* Overlay_GetMovieMaterial();
