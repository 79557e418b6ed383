/*
 * Runs movie players from open to close and connects each decoder to a texture and a sound stream.
 * Open links the player into a ring around a sentinel, and Audio_UpdateMovies ticks every linked
 * player that has a decoder and is waiting or started. The first streaming tick reports READY; the
 * caller then sizes a buffer with BufferSize and hands it to Start. Decoder callbacks know only
 * their decoder, so they search the ring for its player. Sound starts paused and is released by
 * the first audio data or the first frame.
 */
#include "audio/movie/movie_player.h"

#include <cstring>
#include <new>

#include "engine/diag/assert.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/time/timer.h"
#include "render/command/module_data.h"
#include "render/resource/gpu_resource.h"

namespace movie_player_local {

KZHEAPINTERFACE* default_heap = nullptr;
uint64_t time_base = 0;
// Head of the circular list and not a real player; built on first use, when its constructor links
// it to itself.
MOVIE_PLAYER* Sentinel() {
  static MOVIE_PLAYER sentinel;
  return &sentinel;
}

MOVIE_PLAYER* Find(MOVIE_DECODER* decoder) {
  MOVIE_PLAYER* s = Sentinel();
  for (MOVIE_PLAYER* p = s->next; p && p != s; p = p->next)
    if (p->decoder == decoder) return p;
  return nullptr;
}

int Movie_OnVideoFormat(int32_t width, int32_t height, int32_t, MOVIE_DECODER* decoder) {
  MOVIE_PLAYER* p = Find(decoder);
  if (!p) return 0;
  p->width = width;
  p->height = height;
  // Four bytes per pixel: 640x480 needs 1228800.
  p->pixel_size = uint32_t(width) * uint32_t(height) * 4;
  return 1;
}

int Movie_OnAudioFormat(int32_t channels, int32_t rate, int32_t bytes_per_sample, int32_t tag, int32_t alignment,
                  MOVIE_DECODER* decoder) {
  MOVIE_PLAYER* p = Find(decoder);
  if (!p) return 0;
  p->channels = channels;
  p->sample_rate = rate;
  p->bytes_per_sample = bytes_per_sample;
  p->format_tag = tag;
  p->block_alignment = alignment;
  return 1;
}

void StartSound(MOVIE_PLAYER* p) {
  if (!p->stream.paused) return;
  // Applies a volume that was set before the voices played, ahead of the first sound.
  Audio_SetVoiceVolume(Audio_GetStreamVoices(&p->stream), p->volume);
  Audio_ResumeStream(&p->stream);
}

int Movie_OnAudioData(const uint8_t* data, uint32_t bytes, MOVIE_DECODER* decoder) {
  MOVIE_PLAYER* p = Find(decoder);
  // The ring exists only after Start; audio that comes earlier is refused.
  if (!p || !p->ring || !p->ring_size) return 0;
  while (bytes) {
    // A chunk ends at the ring's end and the rest wraps to the front. With a 1000-byte ring and
    // ring_write 900, 250 bytes go in as 100 and 150, leaving ring_write at 150.
    const uint32_t n = bytes < p->ring_size - p->ring_write ? bytes : p->ring_size - p->ring_write;
    uint8_t* at = p->ring + p->ring_write;
    std::memcpy(at, data, n);
    // The stream is given the address inside the ring, not the caller's data, so the ring must
    // outlive playback. A full queue is only logged, and the write position still advances.
    if (!Audio_QueueStreamData(&p->stream, at, n, nullptr)) Util_DebugPrintA(0, "Audio overrun\n");
    p->ring_write = (p->ring_write + n) % p->ring_size;
    data += n;
    bytes -= n;
  }
  StartSound(p);
  return 1;
}

int Movie_OnFirstFrame(MOVIE_DECODER* decoder) {
  MOVIE_PLAYER* p = Find(decoder);
  if (!p) return 0;
  StartSound(p);
  return 1;
}

void Unlink(MOVIE_PLAYER* p) {
  if (p->previous && p->next) {
    p->previous->next = p->next;
    p->next->previous = p->previous;
  }
  // Linked to itself, so a second Unlink changes nothing.
  p->previous = p->next = p;
}

uint32_t Read32(const uint8_t* b) {
  uint32_t v;
  std::memcpy(&v, b, 4);
  return v;
}

}  // namespace movie_player_local

namespace P = movie_player_local;

MOVIE_PLAYER::MOVIE_PLAYER() { Reset(); }

MOVIE_PLAYER::~MOVIE_PLAYER() {
  // The sentinel has no decoder and is never closed.
  if (decoder) Close();
}

void MOVIE_PLAYER::Reset() {
  state_callback = stop_callback = nullptr;
  state_user_data = stop_user_data = 0;
  state = 0;
  heap = nullptr;
  width = height = 0;
  channels = sample_rate = bytes_per_sample = format_tag = block_alignment = 0;
  flags = 0;
  decoder = nullptr;
  std::memset(static_cast<void*>(&texture), 0, sizeof(texture));
  volume = 1.0f;
  pixels = nullptr;
  pixel_size = work_size = 0;
  channel_memory = read_buffer = nullptr;
  channel_memory_size = read_buffer_size = 0;
  ring = nullptr;
  ring_size = ring_write = 0;
  // Drops the links without telling the neighbours, so a linked player must be unlinked first;
  // Open does this through Close.
  previous = next = this;
}

void Audio_SetMovieHeap(KZHEAPINTERFACE* heap) { P::default_heap = heap; }
KZHEAPINTERFACE* Audio_GetMovieHeap() { return P::default_heap; }

void Audio_ResetMovieList(uint64_t time_base) {
  if (!P::default_heap) P::default_heap = Main_GetMainHeap();
  P::time_base = time_base;
  MOVIE_PLAYER* s = P::Sentinel();
  // Empties the ring without closing the players in it.
  s->previous = s->next = s;
}

MOVIE_PLAYER* Audio_FirstMovie() {
  MOVIE_PLAYER* s = P::Sentinel();
  return s->next == s ? nullptr : s->next;
}

int MOVIE_PLAYER::OpenFile(const char16_t* path, MOVIE_PLAYER_CALLBACK callback, uint32_t user_data, int loop,
                           KZHEAPINTERFACE* h) {
  MOVIE_OPEN_PARAMS params;
  params.path = path;
  params.heap = h;
  return Open(params, callback, user_data, loop);
}

// Returns 1 whatever the decoder's open call gives; a failure arrives later through the callback
// from Audio_UpdateMovies.
int MOVIE_PLAYER::Open(const MOVIE_OPEN_PARAMS& params, MOVIE_PLAYER_CALLBACK callback, uint32_t user_data,
                       int loop) {
  if (decoder) Close();
  Reset();
  // Kept in the player because Close must free the decoder to the same heap.
  heap = params.heap ? params.heap : (P::default_heap ? P::default_heap : Main_GetMainHeap());
  void* memory = heap->Alloc(sizeof(MOVIE_DECODER), 8, 4, 0, __LINE__);
  decoder = new (memory) MOVIE_DECODER(heap);
  decoder->SetOutputFormat(MOVIE_OUTPUT_AUYV);
  decoder->on_video_format = &P::Movie_OnVideoFormat;
  if (params.audio) {
    decoder->on_first_frame = &P::Movie_OnFirstFrame;
    flags |= MOVIE_FLAG_MEMORY_AUDIO;
    // The caller's sound is played in place, so it must stay valid while the stream runs. Nothing
    // writes to it, as the audio data callback is not set on this path.
    ring = const_cast<uint8_t*>(params.audio);
    ring_size = params.audio_size;
  } else {
    decoder->on_audio_format = &P::Movie_OnAudioFormat;
    decoder->on_audio_data = &P::Movie_OnAudioData;
  }
  decoder->loop = loop;
  state_callback = callback;
  state_user_data = user_data;
  state = MOVIE_PLAYER_OPENED;
  // The pending flag is what gets the player ticked before Start.
  flags = (flags | MOVIE_FLAG_READY_PENDING) & ~MOVIE_FLAG_STARTED;
  // Linked before the decoder opens, so its callbacks find this player.
  MOVIE_PLAYER* s = P::Sentinel();
  // Covers a list used before Audio_ResetMovieList has run.
  if (!s->next) s->previous = s->next = s;
  previous = s->previous;
  next = s;
  s->previous->next = this;
  s->previous = this;
  // A path takes precedence over a memory image.
  if (params.path) decoder->OpenFile(params.path);
  else decoder->OpenMemory(params.image, params.image_size);
  return 1;
}

uint32_t MOVIE_PLAYER::BufferSize() const {
  // Space for the work area, the pixels rounded up to 128, and 128 more because Start aligns the
  // pixels inside the buffer. The sizes come from the decoder while it reads the header, so the
  // result holds from READY on.
  uint32_t bytes = ((pixel_size + 127) & ~127u) + 128 + work_size;
  if (sample_rate) bytes += kMovieAudioRingBytes;
  return bytes;
}

// The buffer remains the caller's and is split into work area, aligned pixels and audio ring. It
// must stay valid until the movie has stopped and let go of it.
int MOVIE_PLAYER::Start(void* buffer, MOVIE_PLAYER_CALLBACK stop, uint32_t stop_user) {
  stop_callback = stop;
  stop_user_data = stop_user;
  auto* base = static_cast<uint8_t*>(buffer);
  decoder->SetWorkArea(base);
  pixels = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(base + work_size) + 127) & ~uintptr_t(127));
  Gfx_CreateTexture(&texture, 21, uint32_t(width), uint32_t(height), 1, 1, 1, pixels, 0, 0, nullptr, 0);
  // The device object is made and filled where the device lives.
  Gfx_RequestGpuObject(&texture.device, 0, nullptr);
  const bool memory_audio = (flags & MOVIE_FLAG_MEMORY_AUDIO) != 0;
  if (sample_rate || memory_audio) {
    channel_memory = Audio_AllocStreamMemory(kMovieStreamBytes);
    channel_memory_size = channel_memory ? kMovieStreamBytes : 0;
    read_buffer = Audio_StreamHeapAlloc(kMovieStreamBytes);
    read_buffer_size = read_buffer ? kMovieStreamBytes : 0;
    // All ones marks an unknown kind, for which Audio_SetStreamKind is not called.
    uint32_t kind = 0xFFFFFFFFu, rate = uint32_t(sample_rate);
    if (memory_audio) {
      // In-memory sound has a 20-byte header, with the rate at offset 4 and the kind at 12;
      // samples follow it.
      if (ring_size >= 20) {
        kind = P::Read32(ring + 12);
        rate = P::Read32(ring + 4);
      }
    } else {
      ring = pixels + pixel_size;
      const uint32_t alignment = block_alignment > 0 ? uint32_t(block_alignment) : 1u;
      // Cut to whole sample blocks, so wrapping does not split one: 1000 bytes with alignment 3
      // would become 999.
      ring_size = kMovieAudioRingBytes - kMovieAudioRingBytes % alignment;
      ring_write = 0;
      if (format_tag == 1) {
        if (bytes_per_sample == 2) kind = channels == 2 ? 4 : 1;
        else if (bytes_per_sample == 1) kind = channels == 2 ? 3 : 0;
      }
    }
    Audio_ResetStream(&stream);
    Audio_SetStreamChannels(&stream, 1);
    if (kind != 0xFFFFFFFFu) Audio_SetStreamKind(&stream, kind);
    Audio_SetStreamRate(&stream, rate);
    Audio_SetStreamChannelMemory(&stream, static_cast<uint8_t*>(channel_memory), channel_memory_size);
    Audio_SetStreamReadBuffer(&stream, static_cast<uint8_t*>(read_buffer), read_buffer_size);
    Audio_StartStream(&stream);
    // Held until StartSound, so that sound does not run ahead of the movie.
    Audio_PauseStream(&stream);
    if (memory_audio &&
        (ring_size < 20 || !Audio_QueueStreamData(&stream, ring + 20, ring_size - 20, nullptr)))
      Util_DebugPrintA(0, "Problem starting in-memory audio stream\n");
  }
  flags |= MOVIE_FLAG_STARTED;
  state = MOVIE_PLAYER_PLAYING;
  return 1;
}

void MOVIE_PLAYER::EndSound() {
  if (!sample_rate && !(flags & MOVIE_FLAG_MEMORY_AUDIO)) return;
  // The buffers show that Start set up a stream. They are cleared below, so a second call does
  // nothing.
  if (channel_memory || read_buffer) {
    // The stream uses both buffers and has to end before they are freed.
    Audio_DestroyStream(&stream);
    Audio_CloseStream(&stream);
  }
  if (channel_memory) Audio_FreeStreamMemory(channel_memory);
  if (read_buffer) Audio_StreamHeapFree(read_buffer);
  channel_memory = read_buffer = nullptr;
  channel_memory_size = read_buffer_size = 0;
}

// Ends playback but keeps the decoder, texture and list entry until Close. The state is set before
// the callback, which therefore sees a stopped player; a repeated Stop calls it again.
int MOVIE_PLAYER::Stop() {
  if (decoder) decoder->Stop();
  state = MOVIE_PLAYER_STOPPED;
  EndSound();
  if (stop_callback) stop_callback(this, MOVIE_CODE_ENDED, stop_user_data);
  return 1;
}

int MOVIE_PLAYER::Pause() {
  if (!decoder || (flags & MOVIE_FLAG_PAUSED)) return 0;
  // Clock and sound are held together, so picture and audio resume from the same point.
  decoder->clock_paused = 1;
  Audio_PauseStream(&stream);
  flags |= MOVIE_FLAG_PAUSED;
  return 1;
}

int MOVIE_PLAYER::Resume() {
  if (!decoder || !(flags & MOVIE_FLAG_PAUSED)) return 0;
  decoder->clock_paused = 0;
  Audio_ResumeStream(&stream);
  flags &= ~MOVIE_FLAG_PAUSED;
  return 1;
}

int MOVIE_PLAYER::SetVolume(float level) {
  // Always stored; before Start it reaches the voices later, through StartSound.
  volume = level;
  if ((flags & MOVIE_FLAG_STARTED) && channel_memory)
    if (AUDIO_VOICE* voices = Audio_GetStreamVoices(&stream)) Audio_SetVoiceVolume(voices, level);
  return 1;
}

GFX_TEXTURE* MOVIE_PLAYER::GetTexture(float* left, float* top, float* right, float* bottom) {
  if (left) *left = 0.0f;
  if (top) *top = 0.0f;
  if (right) *right = 1.0f;
  if (bottom) *bottom = 1.0f;
  return &texture;
}

int32_t MOVIE_PLAYER::GetState() const {
  if (!decoder) return MOVIE_PLAYER_STOPPED;
  // While playing, reports 0 until a first frame is on show, so a caller can tell when the texture
  // has a picture.
  if (state == MOVIE_PLAYER_PLAYING && !decoder->first_frame_shown) return 0;
  return state;
}

void MOVIE_PLAYER::Close() {
  Gfx_CallFrameHook();
  // Needs a player that was started and then stopped. Close does not end the sound itself, so Stop
  // or EndSound comes first.
  if (state == MOVIE_PLAYER_STOPPED && (flags & MOVIE_FLAG_STARTED)) Gfx_ReleaseTexture(&texture);
  if (decoder) {
    // The decoder was built with placement new in heap memory, so it is destroyed by hand and then
    // freed.
    decoder->~MOVIE_DECODER();
    heap->Free(decoder, 0, __LINE__);
    decoder = nullptr;
  }
  P::Unlink(this);
}

void Audio_UpdateMovies() {
  const uint64_t now = Util_ReadTimer();
  uint64_t per_ms = Util_TimerFrequency / 1000;
  // Avoids dividing by zero with a timer slower than 1000 ticks a second.
  if (!per_ms) per_ms = 1;
  // Rounds down to a whole millisecond and leaves the rest for the next call. With 10 ticks per ms
  // and base 1000, now = 1057 gives 5 ms and base 1050; now = 1063 then gives 1 ms, so no time is
  // lost.
  const uint64_t rounded = now - now % per_ms;
  const uint32_t elapsed = uint32_t((rounded - P::time_base) / per_ms);
  P::time_base = rounded;
  MOVIE_PLAYER* s = P::Sentinel();
  if (!s->next) return;
  // The next player is fetched first, because the body may close p, whose next would then point to
  // itself.
  for (MOVIE_PLAYER* p = s->next, *following = p->next; p != s; p = following, following = p->next) {
    if (!p->decoder || !(p->flags & (MOVIE_FLAG_READY_PENDING | MOVIE_FLAG_STARTED))) continue;
    int32_t ready = 0;
    const int32_t r = p->decoder->Tick(elapsed, p->pixels, p->width * 4, &ready);
    switch (r) {
      case MOVIE_READER_HEADER_READ:
        // Stored before READY is reported, since BufferSize and Start depend on it.
        if (p->decoder->GetWorkSize()) p->work_size = p->decoder->GetWorkSize();
        break;
      case MOVIE_READER_STREAMING:
        if (p->flags & MOVIE_FLAG_READY_PENDING) {
          // Cleared before the callback, so READY comes once per open, and a callback that reopens
          // the player keeps the flag Open sets.
          p->flags &= ~MOVIE_FLAG_READY_PENDING;
          if (p->state_callback) p->state_callback(p, MOVIE_CODE_READY, p->state_user_data);
        }
        // The pixels are written straight into the texture's memory, so it must be told when they
        // change.
        if (ready) Gfx_NotifyTextureDataChanged(&p->texture);
        break;
      case MOVIE_READER_END:
        p->Stop();
        break;
      case MOVIE_READER_OPEN_FAILED:
      case MOVIE_READER_ERROR: {
        // A movie that fails after Start is stopped first, so that its
        // sound and texture let go of the caller's buffer.
        if (p->flags & MOVIE_FLAG_STARTED && p->state != MOVIE_PLAYER_STOPPED) {
          p->decoder->Stop();
          p->EndSound();
          p->state = MOVIE_PLAYER_STOPPED;
        }
        // Closed before the callback, which may then open the player again. Close leaves the
        // callback fields alone; a failed open is reported as ENDED, a later error as FAILED.
        p->Close();
        if (p->state_callback)
          p->state_callback(p, r == MOVIE_READER_ERROR ? MOVIE_CODE_FAILED : MOVIE_CODE_ENDED, p->state_user_data);
        break;
      }
      default:
        break;
    }
  }
}
