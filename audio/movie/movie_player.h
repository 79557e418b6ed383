// The movie player: plays a ".mov" file or memory image into a texture
// that the renderer draws, with the movie's sound fed into an audio stream.
// A MOVIE_PLAYER is a plain record the caller embeds; every open player is
// on one list and is advanced once per frame by Audio_UpdateMovies (the
// call-all update). Main thread only; the reader's file thread is the
// decoder's own.
//
// Calling order: OpenFile; on code 2 BufferSize, a buffer of that size,
// Start; draw GetTexture while GetState is 1; Stop (state 1) to end early,
// then Close, then free the buffer.
#pragma once
#include <cstdint>

#include "audio/movie/movie_decoder.h"
#include "audio/streams/audio_stream.h"
#include "render/resource/texture.h"

class KZHEAPINTERFACE;
struct MOVIE_PLAYER;

// Codes: 2 ready (header read, buffer size known), 3 failed (bad or
// unreadable movie; already closed), 4 ended (not opened, already closed;
// and from Stop to the stop callback).
using MOVIE_PLAYER_CALLBACK = void (*)(MOVIE_PLAYER* player, int32_t code, uint32_t user_data);

enum : int32_t {
  MOVIE_PLAYER_OPENED = 0,
  MOVIE_PLAYER_PLAYING = 1,
  MOVIE_PLAYER_STOPPED = 4,
};
enum : int32_t { MOVIE_CODE_READY = 2, MOVIE_CODE_FAILED = 3, MOVIE_CODE_ENDED = 4 };
enum : uint32_t {
  MOVIE_FLAG_READY_PENDING = 1u << 0,
  MOVIE_FLAG_STARTED = 1u << 1,
  MOVIE_FLAG_PAUSED = 1u << 2,
  MOVIE_FLAG_MEMORY_AUDIO = 1u << 3,
};

constexpr uint32_t kMovieAudioRingBytes = 0x80000;
constexpr uint32_t kMovieStreamBytes = 65536;

struct MOVIE_OPEN_PARAMS {
  const char16_t* path = nullptr;  // non-null: the file source
  const uint8_t* image = nullptr;  // else this memory image
  uint32_t image_size = 0;
  const uint8_t* audio = nullptr;  // non-null: in-memory audio
  uint32_t audio_size = 0;
  KZHEAPINTERFACE* heap = nullptr;  // null: the movie system's default
};

struct MOVIE_PLAYER {
  MOVIE_PLAYER_CALLBACK state_callback;
  uint32_t state_user_data;
  MOVIE_PLAYER_CALLBACK stop_callback;
  uint32_t stop_user_data;
  int32_t state;
  KZHEAPINTERFACE* heap;
  int32_t width;
  int32_t height;
  int32_t channels;
  int32_t sample_rate;
  int32_t bytes_per_sample;
  int32_t format_tag;
  int32_t block_alignment;
  uint32_t flags;
  MOVIE_DECODER* decoder;
  GFX_TEXTURE texture;
  KZAUDIOSTREAM stream;
  float volume;
  uint8_t* pixels;
  uint32_t pixel_size;
  uint32_t work_size;
  void* channel_memory;
  uint32_t channel_memory_size;
  void* read_buffer;
  uint32_t read_buffer_size;
  uint8_t* ring;
  uint32_t ring_size;
  uint32_t ring_write;
  MOVIE_PLAYER* previous;
  MOVIE_PLAYER* next;

  MOVIE_PLAYER();
  ~MOVIE_PLAYER();
  MOVIE_PLAYER(const MOVIE_PLAYER&) = delete;
  MOVIE_PLAYER& operator=(const MOVIE_PLAYER&) = delete;

  int OpenFile(const char16_t* path, MOVIE_PLAYER_CALLBACK callback, uint32_t user_data, int loop,
               KZHEAPINTERFACE* heap);
  int Open(const MOVIE_OPEN_PARAMS& params, MOVIE_PLAYER_CALLBACK callback, uint32_t user_data, int loop);
  uint32_t BufferSize() const;
  int Start(void* buffer, MOVIE_PLAYER_CALLBACK stop, uint32_t stop_user);
  int Stop();
  int Pause();
  int Resume();
  int SetVolume(float level);
  GFX_TEXTURE* GetTexture(float* left, float* top, float* right, float* bottom);
  int32_t GetState() const;
  void Close();
  void Reset();
  // The stream and its buffers, when the movie has sound.
  void EndSound();
};

// The movie system starts with Audio_InitMovieSystem (audio_system.h).
void Audio_SetMovieHeap(KZHEAPINTERFACE* heap);
KZHEAPINTERFACE* Audio_GetMovieHeap();
// Empties the player list and takes the timer's reading as the time base.
void Audio_ResetMovieList(uint64_t time_base);
// The per-frame update of every open player.
void Audio_UpdateMovies();
// The players on the list, in order (tests and the overlay).
MOVIE_PLAYER* Audio_FirstMovie();
