#include <cmath>
#include <cstring>

#include "audio/voice/voice_engine.h"
#include "audio/voice/voice_local.h"
#include "engine/time/timer.h"

namespace voice_service_local {

namespace VL = voice_local;

constexpr float kTickSeconds = 0.014285714f;  // 1/70 s
constexpr float kStallSeconds = 15.0f;
constexpr uint32_t kStreamChunk = 2048;

struct FORMAT_SYNONYM {
  uint32_t hash;
  uint16_t tag;
  uint16_t bits;
};
// Format hashes with the format they name.
constexpr FORMAT_SYNONYM kFormats[] = {
    {AUDIO_FORMAT_PCM16, PLATFORM_WAVE_FORMAT_PCM, 16}, {0x329182BAu, PLATFORM_WAVE_FORMAT_PCM, 16},
    {0x56ADC3DBu, PLATFORM_WAVE_FORMAT_PCM, 16},        {AUDIO_FORMAT_PCM8, PLATFORM_WAVE_FORMAT_PCM, 8},
    {0x3F589198u, PLATFORM_WAVE_FORMAT_PCM, 8},         {0x68B13081u, PLATFORM_WAVE_FORMAT_PCM, 8},
    {AUDIO_FORMAT_XWMA, PLATFORM_WAVE_FORMAT_WMAUDIO2, 16}, {0x70874298u, PLATFORM_WAVE_FORMAT_WMAUDIO2, 16},
};

struct XMA_FORMAT {
  uint32_t hash;
  uint16_t streams;
  uint32_t mask;
};
constexpr XMA_FORMAT kXma[] = {
    {AUDIO_FORMAT_XMA, 1, 0x1}, {AUDIO_FORMAT_XMA_STEREO, 1, 0x3}, {AUDIO_FORMAT_XMA_SIX, 3, 0x3F}};

float Seconds(uint64_t ticks) { return float(double(ticks) * double(Util_SecondsPerTick)); }

int IsWma(uint32_t kind) { return kind == 9 || kind == 10; }
int IsHeld(const AUDIO_VOICE& v) { return v.pitch == AUDIO_HELD_PITCH; }

// The done flag is set on the mixing thread and read on the main thread.
int IsDone(const AUDIO_VOICE_BUFFER& b) { return __atomic_load_n(&b.done, __ATOMIC_ACQUIRE); }
void SetDone(AUDIO_VOICE_BUFFER& b) { __atomic_store_n(&b.done, 1, __ATOMIC_RELEASE); }

void ClearBuffer(AUDIO_VOICE_BUFFER& b) { std::memset(&b, 0, sizeof b); }

// Every ring field naming `dead` is cleared.
void ForgetVoice(AUDIO_VOICE& v, IXAudio2SourceVoice* dead) {
  if (!dead) return;
  if (v.source_voice == dead) v.source_voice = nullptr;
  for (AUDIO_VOICE_BUFFER& b : v.ring) {
    if (b.next_voice == dead) b.next_voice = nullptr;
    if (b.voice == dead) b.voice = nullptr;
  }
  if (v.routing.source_voice == dead) v.routing.source_voice = nullptr;
}

void DestroyAndForget(AUDIO_VOICE& v, IXAudio2SourceVoice* s) {
  if (!VL::IsRealVoice(s)) return;
  VL::DestroySourceVoice(s);
  ForgetVoice(v, s);
}

// The next voice is named on the main thread and started on either.
void StartNext(AUDIO_VOICE_BUFFER& b) {
  IXAudio2SourceVoice* next = __atomic_load_n(&b.next_voice, __ATOMIC_ACQUIRE);
  if (VL::G().engine && VL::IsRealVoice(next)) next->Start(0, 0);
}

// The buffer at the oldest ring slot.
AUDIO_VOICE_BUFFER& Oldest(AUDIO_VOICE& v) {
  return v.ring[(v.write_index - v.buffer_count + AUDIO_VOICE_RING) % AUDIO_VOICE_RING];
}

void Advance(AUDIO_VOICE& v, uint32_t bytes) {
  const uint32_t size = uint32_t(v.data_end - v.data_start);
  v.consumed = size ? uint32_t((uint64_t(v.consumed) + bytes) % size) : 0;
}

void BuildHeader(const AUDIO_VOICE& v, AUDIO_FORMAT_HEADER& h) {
  std::memset(&h, 0, sizeof h);
  const AUDIO_SAMPLE_KIND& k = AUDIO_SAMPLE_KINDS[v.kind < AUDIO_SAMPLE_KIND_COUNT ? v.kind : 0];
  h.format_hash = k.format_hash;
  h.channels = k.channels;
  h.sample_rate = v.sample_rate;
  h.block_align = k.channels == 2 ? 1485 : 1487;
  h.avg_bytes_per_sec = 4000;
}

}  // namespace voice_service_local

namespace VSL = voice_service_local;
namespace VL = voice_local;

void Audio_VoiceTick() {
  VL::GLOBALS& g = VL::G();
  const uint64_t span = Util_SecondsToTicks(VSL::kTickSeconds);
  const uint64_t now = Util_ReadTimer();
  if (now - g.last_tick < span) return;
  g.last_tick = now;
  Audio_ServiceVoices();
}

void Audio_ServiceVoices() {
  VL::GLOBALS& g = VL::G();
  const uint64_t now = Util_ReadTimer();
  const float dt = g.last_pass ? VSL::Seconds(now - g.last_pass) : 0.0f;
  g.last_pass = now;
  for (AUDIO_VOICE& v : g.voices) Audio_ServiceVoice(&v, dt);
  for (int32_t i = 0; i < g.bus_count; ++i) Audio_ServiceSubmixBus(i);
}

void Audio_ServiceVoice(AUDIO_VOICE* voice, float dt) {
  if (!voice) return;
  AUDIO_VOICE& v = *voice;
  VL::GLOBALS& g = VL::G();
  Audio_ApplyVoiceRequest(&v);
  if (!v.source_voice) return;
  // Retire finished buffers, oldest first.
  while (v.buffer_count > 0) {
    AUDIO_VOICE_BUFFER& b = VSL::Oldest(v);
    if (b.voice == AUDIO_NO_DEVICE_VOICE && !VSL::IsDone(b) && !VSL::IsHeld(v) && !v.paused) {
      b.time_left -= dt;
      if (b.time_left <= 0.0f) {
        VSL::SetDone(b);
        VL::ReleaseUse(b.sample);
        VSL::StartNext(b);
      }
    }
    if (!VSL::IsDone(b)) break;
    if (b.next_voice) {
      IXAudio2SourceVoice* next = b.next_voice;
      IXAudio2SourceVoice* old = v.source_voice;
      b.next_voice = nullptr;
      if (VL::IsRealVoice(old) && old != next) VSL::DestroyAndForget(v, old);
      v.source_voice = next;
      if (VL::IsRealVoice(next)) next->Start(0, 0);
    }
    const uint32_t bytes = b.bytes;
    IXAudio2SourceVoice* submitted = b.voice;
    const int32_t keep = &b == v.last_submitted;
    VSL::ClearBuffer(b);
    if (keep) b.voice = submitted;
    --v.buffer_count;
    VSL::Advance(v, bytes);
  }
  const uint64_t now = Util_ReadTimer();
  if (v.streaming) {
    if (v.paused || VSL::IsHeld(v)) {
      v.last_submit_time = now;
    } else if (v.buffer_count == AUDIO_VOICE_RING && VSL::Seconds(now - v.last_submit_time) > VSL::kStallSeconds) {
      v.stalled = 1;
    }
  }
  while (v.buffer_count < AUDIO_VOICE_RING) {
    if (!Audio_SubmitVoiceBuffer(&v)) break;
    v.stalled = 0;
    v.last_submit_time = now;
  }
  if (v.buffer_count == 0 && !v.streaming) {
    Audio_ReleaseVoiceList(&v);
    Audio_ApplyVoiceRequest(&v);
    return;
  }
  if (v.source_voice == AUDIO_NO_DEVICE_VOICE || !v.source_voice) return;
  if (VSL::IsHeld(v) || v.paused) {
    v.source_voice->Stop(0, 0);
  } else {
    v.source_voice->Start(0, 0);
    if (v.pitch != v.sent_pitch) {
      v.source_voice->SetFrequencyRatio(std::exp2(v.pitch), 0);
      v.sent_pitch = v.pitch;
    }
  }
  Audio_RouteVoice(&v);
  if ((v.filter_cutoff != v.sent_cutoff || v.filter_resonance != v.sent_resonance ||
       v.filter_type != v.sent_type) &&
      v.sent_cutoff > 0.0f) {
    v.sent_cutoff = v.filter_cutoff;
    v.sent_resonance = v.filter_resonance;
    v.sent_type = v.filter_type;
    XAUDIO2_FILTER_PARAMETERS p =
        Audio_FilterParameters(v.filter_type, v.filter_cutoff, v.filter_resonance, float(v.sample_rate));
    v.source_voice->SetFilterParameters(&p, 0);
  }
  (void)g;
}

void Audio_ApplyVoiceRequest(AUDIO_VOICE* voice) {
  AUDIO_VOICE& v = *voice;
  if (v.request == AUDIO_REQUEST_STOP) {
    Audio_ResetVoice(&v);
    v.request = AUDIO_REQUEST_NONE;
    v.streaming = 0;
    return;
  }
  if (v.request != AUDIO_REQUEST_PLAY) return;
  const uint32_t size = uint32_t(v.data_end - v.data_start);
  v.chunk_size = !v.streaming ? size : VSL::IsWma(v.kind) ? v.wma_chunk_size : VSL::kStreamChunk;
  Audio_ResetVoice(&v);
  AUDIO_FORMAT_HEADER h;
  VSL::BuildHeader(v, h);
  for (int32_t j = 0; j < AUDIO_SUBMIX_BUS_COUNT; ++j) v.send_enabled[j] = v.send_level[j] != 0.0f ? 1 : 0;
  IXAudio2SourceVoice* s = Audio_CreateSourceVoice(&h, v.filter_type, v.filter_cutoff, v.filter_resonance,
                                                   v.send_enabled, AUDIO_SUBMIX_BUS_COUNT);
  if (!s) return;  // tried again next pass
  v.source_voice = s;
  v.last_header = h;
  v.read_cursor = v.data_start;
  v.buffer_count = 0;
  v.write_index = 0;
  v.last_submitted = nullptr;
  for (AUDIO_VOICE_BUFFER& b : v.ring) VSL::ClearBuffer(b);
  std::memset(&v.routing, 0, sizeof v.routing);
  v.sent_cutoff = v.filter_cutoff;
  v.sent_resonance = v.filter_resonance;
  v.sent_type = v.filter_type;
  v.sent_pitch = 0.0f;
  v.request = AUDIO_REQUEST_NONE;
  if (s != AUDIO_NO_DEVICE_VOICE) {
    Audio_RouteVoice(&v);
    s->Start(0, 0);
  }
}

void Audio_ResetVoice(AUDIO_VOICE* voice) {
  AUDIO_VOICE& v = *voice;
  v.stalled = 0;
  VSL::DestroyAndForget(v, v.source_voice);
  for (AUDIO_VOICE_BUFFER& b : v.ring) {
    VSL::DestroyAndForget(v, b.next_voice);
    VSL::DestroyAndForget(v, b.voice);
  }
  v.source_voice = nullptr;
  while (v.buffer_count > 0) {
    AUDIO_VOICE_BUFFER& b = VSL::Oldest(v);
    --v.buffer_count;
    VSL::Advance(v, b.bytes);
    if (!VSL::IsDone(b)) VL::ReleaseUse(b.sample);
  }
  v.read_cursor = v.data_start;
  v.buffer_count = 0;
  v.write_index = 0;
  v.last_submitted = nullptr;
  for (AUDIO_VOICE_BUFFER& b : v.ring) VSL::ClearBuffer(b);
}

void Audio_RetireSampleBuffers(const AUDIO_SAMPLE_DESC* records, size_t count) {
  if (!records || !count) return;
  const uintptr_t first = reinterpret_cast<uintptr_t>(records);
  const uintptr_t end = reinterpret_cast<uintptr_t>(records + count);
  for (AUDIO_VOICE& v : VL::G().voices) {
    for (int32_t k = 0; k < v.buffer_count; ++k) {
      const AUDIO_VOICE_BUFFER& b =
          v.ring[(v.write_index - v.buffer_count + k + AUDIO_VOICE_RING) % AUDIO_VOICE_RING];
      const uintptr_t at = reinterpret_cast<uintptr_t>(b.sample);
      if (at < first || at >= end) continue;
      // The source voices are destroyed first: once gone, no buffer end of
      // theirs can come from the mixing thread.
      Audio_ResetVoice(&v);
      break;
    }
  }
}

void Audio_SwitchSourceVoice(AUDIO_VOICE* voice, IXAudio2SourceVoice* next) {
  AUDIO_VOICE& v = *voice;
  IXAudio2SourceVoice* old = v.source_voice;
  if (old != next) VSL::DestroyAndForget(v, old);
  v.source_voice = next;
  if (VL::IsRealVoice(next)) next->Start(0, 0);
}

int Audio_CheckWmaChunk(const uint8_t* chunk, uint32_t bytes) {
  if (!chunk || bytes < sizeof(AUDIO_FORMAT_HEADER)) return 0;
  AUDIO_FORMAT_HEADER h;
  std::memcpy(&h, chunk, sizeof h);
  const uint32_t packet = h.block_align, count = h.frame_factor;
  if (packet == 0 || count == 0 || h.channels == 0 || h.sample_rate == 0) return 0;
  const uint64_t table = uint64_t(count) * 4;
  const uint64_t need = sizeof h + table + uint64_t(count) * packet;
  if (need > bytes) return 0;
  uint32_t previous = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t c;
    std::memcpy(&c, chunk + sizeof h + i * 4, 4);
    if (c < previous) return 0;
    previous = c;
  }
  return 1;
}

int Audio_SubmitVoiceBuffer(AUDIO_VOICE* voice) {
  AUDIO_VOICE& v = *voice;
  if (v.buffer_count >= AUDIO_VOICE_RING) return 0;
  if (v.read_cursor >= v.data_end) {
    if (!v.looping) return 0;
    v.read_cursor = v.data_start;
  }
  if (v.streaming && v.stream_bytes <= 0) return 0;
  AUDIO_VOICE_BUFFER& b = v.ring[v.write_index];
  VSL::ClearBuffer(b);
  XAUDIO2_BUFFER x{};
  XAUDIO2_BUFFER_WMA wma{};
  const XAUDIO2_BUFFER_WMA* wma_p = nullptr;
  const uint32_t left = uint32_t(v.data_end - v.read_cursor);
  uint32_t chunk = v.chunk_size < left ? v.chunk_size : left;
  x.audio_bytes = chunk;
  x.audio_data = v.read_cursor;
  x.context = &b;
  if (v.looping && !v.streaming && v.sample) {
    x.loop_begin = v.sample->loop_start;
    x.loop_length = v.sample->loop_end - v.sample->loop_start;
    x.loop_count = XAUDIO2_LOOP_INFINITE;
  }
  b.voice = v.source_voice;
  b.bytes = chunk;
  if (VSL::IsWma(v.kind)) {
    if (v.streaming) chunk = v.wma_chunk_size;
    if (chunk == 0 || chunk > left || !Audio_CheckWmaChunk(v.read_cursor, chunk)) return 0;
    AUDIO_FORMAT_HEADER h;
    std::memcpy(&h, v.read_cursor, sizeof h);
    AUDIO_VOICE_BUFFER* last = v.last_submitted;
    if (last) b.header = last->header;
    else b.header = v.last_header;
    b.voice = last ? last->voice : v.source_voice;
    wma.decoded_packet_cumulative_bytes = reinterpret_cast<const uint32_t*>(v.read_cursor + sizeof h);
    wma.packet_count = h.frame_factor;
    wma_p = &wma;
    x.audio_bytes = h.frame_factor * h.block_align;
    x.audio_data = v.read_cursor + sizeof h + size_t(h.frame_factor) * 4;
    x.loop_begin = x.loop_length = x.loop_count = 0;
    if (h.end_of_stream) x.flags |= XAUDIO2_END_OF_STREAM;
    b.same_format = h.same_format;
    b.bytes = chunk;
    const int same = h.same_format && h.format_hash == b.header.format_hash && h.channels == b.header.channels &&
                     h.block_align == b.header.block_align && h.sample_rate == b.header.sample_rate;
    if (same && b.voice) {
      b.voice = v.source_voice;
    } else {
      b.header = h;
      IXAudio2SourceVoice* s = Audio_CreateSourceVoice(&h, v.filter_type, v.filter_cutoff, v.filter_resonance,
                                                       v.send_enabled, AUDIO_SUBMIX_BUS_COUNT);
      if (!s) return 0;
      b.voice = s;
      v.last_header = h;
      if (last && !VSL::IsDone(*last)) {
        __atomic_store_n(&last->next_voice, s, __ATOMIC_RELEASE);
      } else {
        Audio_SwitchSourceVoice(&v, s);
      }
      if (s != AUDIO_NO_DEVICE_VOICE && v.routing.source_voice) std::memset(&v.routing, 0, sizeof v.routing);
    }
  }
  b.sample = v.sample;
  VL::G().sample_lock.Enter();
  if (v.sample) ++v.sample->use_count;
  VL::G().sample_lock.Leave();
  if (b.voice == AUDIO_NO_DEVICE_VOICE || !b.voice) {
    b.voice = AUDIO_NO_DEVICE_VOICE;
    // Its true play time: bytes over (rate x bytes per frame).
    const AUDIO_SAMPLE_KIND& k = AUDIO_SAMPLE_KINDS[v.kind < AUDIO_SAMPLE_KIND_COUNT ? v.kind : 0];
    const double frame_bytes = k.bits ? double(k.channels * k.bits / 8) : 0.0;
    const double rate = v.sample_rate ? double(v.sample_rate) : 1.0;
    b.time_left = frame_bytes > 0.0 ? float(double(b.bytes) / (rate * frame_bytes))
                                    : float(double(b.bytes) / double(b.header.avg_bytes_per_sec ? b.header.avg_bytes_per_sec : 4000));
  } else if (!b.voice->SubmitSourceBuffer(&x, wma_p)) {
    VSL::SetDone(b);
    VL::ReleaseUse(b.sample);
    return 0;
  }
  v.last_submitted = &b;
  if (v.streaming) v.stream_bytes -= int32_t(b.bytes);
  ++v.buffer_count;
  v.write_index = (v.write_index + 1) % AUDIO_VOICE_RING;
  v.read_cursor += chunk;
  return 1;
}

IXAudio2SourceVoice* Audio_CreateSourceVoice(const AUDIO_FORMAT_HEADER* header, int32_t filter_type, float cutoff,
                                             float resonance, const uint8_t* send_enabled, int32_t bus_count) {
  VL::GLOBALS& g = VL::G();
  if (!g.engine) return AUDIO_NO_DEVICE_VOICE;
  XAUDIO2_SEND_DESCRIPTOR list[AUDIO_SUBMIX_BUS_COUNT + 1];
  uint32_t n = 0;
  list[n++] = {0, g.master};
  for (int32_t j = 0; j < bus_count && j < g.bus_count; ++j)
    if (send_enabled && send_enabled[j] && g.buses[j].voice) list[n++] = {0, g.buses[j].voice};
  XAUDIO2_VOICE_SENDS sends{n, list};
  PLATFORM_WAVE_FORMAT f{};
  f.channels = uint16_t(header->channels);
  f.samples_per_sec = header->sample_rate;
  int known = 0;
  for (const auto& k : VSL::kFormats) {
    if (k.hash != header->format_hash) continue;
    known = 1;
    f.format_tag = k.tag;
    f.bits_per_sample = k.bits;
    if (k.tag == PLATFORM_WAVE_FORMAT_PCM) {
      if (f.samples_per_sec == 48000) f.samples_per_sec = 44100;
      f.block_align = uint16_t(f.channels * k.bits / 8);
      f.avg_bytes_per_sec = f.block_align * f.samples_per_sec;
    } else {
      f.block_align = uint16_t(header->block_align);
      f.avg_bytes_per_sec = header->avg_bytes_per_sec;
    }
  }
  for (const auto& x : VSL::kXma) {
    if (x.hash != header->format_hash) continue;
    known = 1;
    f.format_tag = PLATFORM_WAVE_FORMAT_XMA2;
    f.block_align = uint16_t(f.channels * 2);
    f.bits_per_sample = 16;
    f.extra_size = 34;
    f.stream_count = x.streams;
    f.channel_mask = x.mask;
    f.bytes_per_block = 2048;
    f.encoder_version = 4;
    f.block_count = 1;
  }
  if (!known) {
    f.format_tag = 0;
    f.block_align = uint16_t(header->block_align);
    const double divisor = header->sample_rate ? double(header->rate_divisor) / double(header->sample_rate) : 0.0;
    // The header comes from package bytes: a rate past 32 bits is held at
    // the largest, never converted out of range.
    const double avg = divisor != 0.0 ? std::round(double(header->frame_factor) * header->block_align / divisor) : 0.0;
    f.avg_bytes_per_sec = avg >= 4294967295.0 ? 0xffffffffu : avg > 0.0 ? uint32_t(avg) : 0u;
  }
  const uint32_t flags = cutoff > 0.0f ? XAUDIO2_VOICE_USEFILTER : 0;
  IXAudio2SourceVoice* s = nullptr;
  if (!g.engine->CreateSourceVoice(&s, &f, flags, 2.0f, VL::Callback(), n > 1 ? &sends : nullptr, nullptr)) return nullptr;
  if (flags) {
    XAUDIO2_FILTER_PARAMETERS p = Audio_FilterParameters(filter_type, cutoff, resonance, float(f.samples_per_sec));
    s->SetFilterParameters(&p, 0);
  }
  return s;
}

void Audio_OnVoiceBufferEnd(AUDIO_VOICE_BUFFER* buffer) {
  if (!buffer) return;
  // The done flag comes last: once it is seen the main thread clears and
  // reuses the buffer. A next voice named after the start below is started
  // by the main thread when it retires the buffer.
  VSL::StartNext(*buffer);
  VL::ReleaseUse(buffer->sample);
  VSL::SetDone(*buffer);
}
