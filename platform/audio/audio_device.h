// Our own voice mixer in place of the voice engine the audio code was
// written against, with the same calls and values: an engine, one
// mastering voice (6 channels FL, FR, C, LFE, RL, RR at 48000 Hz float),
// submix voices by processing stage and source voices fed with PCM buffers.
// Source voices resample by linear interpolation (frequency ratio up to the
// voice's maximum, at most 2.0), run a state-variable filter, and mix
// through one output matrix per destination; submix voices run their
// effect chains and send on. A finished buffer calls the voice callback's
// OnBufferEnd on the mixing thread, with the engine's lock held.
//
// The mastering voice is folded to the SDL device's channels (stereo:
// FL + 0.7071 C + 0.7071 RL, likewise right; the LFE is dropped). Without a
// device the mastering voice cannot be made; in pull mode it is made
// without one and PlatformAudio_Render mixes on the calling thread.
// Compressed formats (tags 0x161 and 0x166) go to an installed source-voice
// factory; without one their creation fails.
//
// Every call takes the engine's lock, so voices may be changed from the
// main thread while the device mixes.
#pragma once
#include <cstdint>

constexpr uint32_t PLATFORM_AUDIO_MIX_RATE = 48000;
constexpr uint32_t PLATFORM_AUDIO_MIX_CHANNELS = 6;
constexpr uint32_t PLATFORM_AUDIO_CHANNEL_MASK = 0x3F;
constexpr uint32_t PLATFORM_AUDIO_MAX_CHANNELS = 8;

constexpr uint32_t XAUDIO2_VOICE_USEFILTER = 0x0008;
constexpr uint32_t XAUDIO2_END_OF_STREAM = 0x0040;
constexpr uint32_t XAUDIO2_LOOP_INFINITE = 255;
constexpr uint32_t XAUDIO2_MAX_QUEUED_BUFFERS = 64;
constexpr uint16_t PLATFORM_WAVE_FORMAT_PCM = 1;
constexpr uint16_t PLATFORM_WAVE_FORMAT_WMAUDIO2 = 0x161;
constexpr uint16_t PLATFORM_WAVE_FORMAT_XMA2 = 0x166;

// A wave format with the extension of the six-channel compressed format.
struct PLATFORM_WAVE_FORMAT {
  uint16_t format_tag;
  uint16_t channels;
  uint32_t samples_per_sec;
  uint32_t avg_bytes_per_sec;
  uint16_t block_align;
  uint16_t bits_per_sample;
  uint16_t extra_size;
  uint16_t stream_count;
  uint32_t channel_mask;
  uint32_t bytes_per_block;
  uint16_t encoder_version;
  uint32_t block_count;
};

struct XAUDIO2_BUFFER {
  uint32_t flags;
  uint32_t audio_bytes;
  const uint8_t* audio_data;
  uint32_t play_begin;
  uint32_t play_length;
  uint32_t loop_begin;   // frames
  uint32_t loop_length;  // frames; 0 with loop count 0
  uint32_t loop_count;   // XAUDIO2_LOOP_INFINITE never ends
  void* context;
};

struct XAUDIO2_BUFFER_WMA {
  const uint32_t* decoded_packet_cumulative_bytes;
  uint32_t packet_count;
};

// type 0 low-pass, 1 band-pass, 2 high-pass, 3 notch.
struct XAUDIO2_FILTER_PARAMETERS {
  int32_t type;
  float frequency;   // 2 sin(pi f / rate), at most 1.0
  float one_over_q;  // at most 1.5
};

class IXAudio2Voice;

struct XAUDIO2_SEND_DESCRIPTOR {
  uint32_t flags;
  IXAudio2Voice* output_voice;
};

struct XAUDIO2_VOICE_SENDS {
  uint32_t send_count;
  XAUDIO2_SEND_DESCRIPTOR* sends;
};

// An effect processes a submix voice's frames in place (interleaved, the
// voice's channel count). Released by the voice that holds it.
class PLATFORM_AUDIO_EFFECT {
 public:
  virtual ~PLATFORM_AUDIO_EFFECT() = default;
  // 1 when the block is of the effect's size and taken.
  virtual int SetParameters(const void* parameters, uint32_t size) = 0;
  virtual void Process(float* frames, uint32_t channels, uint32_t count) = 0;
  int32_t references = 1;
  void AddRef() { ++references; }
  void Release() {
    if (--references == 0) delete this;
  }
};

struct XAUDIO2_EFFECT_DESCRIPTOR {
  PLATFORM_AUDIO_EFFECT* effect;
  int32_t initial_state;  // 1 enabled
  uint32_t output_channels;
};

struct XAUDIO2_EFFECT_CHAIN {
  uint32_t effect_count;
  XAUDIO2_EFFECT_DESCRIPTOR* descriptors;
};

class IXAudio2VoiceCallback {
 public:
  virtual ~IXAudio2VoiceCallback() = default;
  virtual void OnVoiceProcessingPassStart(uint32_t) {}
  virtual void OnVoiceProcessingPassEnd() {}
  virtual void OnStreamEnd() {}
  virtual void OnBufferStart(void*) {}
  virtual void OnBufferEnd(void* context) = 0;
  virtual void OnLoopEnd(void*) {}
  virtual void OnVoiceError(void*, int32_t) {}
};

// Results are 1 for success and 0 for failure.
class IXAudio2Voice {
 public:
  virtual ~IXAudio2Voice() = default;
  // Gain from source channel s to destination channel d at d * S + s.
  virtual int SetOutputMatrix(IXAudio2Voice* destination, uint32_t source_channels,
                              uint32_t destination_channels, const float* matrix, uint32_t operation) = 0;
  // 0 for a voice made without the filter flag.
  virtual int SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS* parameters, uint32_t operation) = 0;
  virtual int SetEffectParameters(uint32_t effect, const void* parameters, uint32_t size, uint32_t operation) = 0;
  virtual void DestroyVoice() = 0;
};

class IXAudio2SourceVoice : public IXAudio2Voice {
 public:
  virtual int Start(uint32_t flags, uint32_t operation) = 0;
  virtual int Stop(uint32_t flags, uint32_t operation) = 0;
  // 0 for a full queue, data that is not whole frames or a loop outside it.
  virtual int SubmitSourceBuffer(const XAUDIO2_BUFFER* buffer, const XAUDIO2_BUFFER_WMA* wma) = 0;
  // Drops every queued buffer; each still calls OnBufferEnd.
  virtual int FlushSourceBuffers() = 0;
  virtual int SetFrequencyRatio(float ratio, uint32_t operation) = 0;
};

class IXAudio2SubmixVoice : public IXAudio2Voice {};
class IXAudio2MasteringVoice : public IXAudio2Voice {};

class IXAudio2 {
 public:
  virtual ~IXAudio2() = default;
  virtual int CreateSourceVoice(IXAudio2SourceVoice** voice, const PLATFORM_WAVE_FORMAT* format, uint32_t flags,
                                float max_frequency_ratio, IXAudio2VoiceCallback* callback,
                                const XAUDIO2_VOICE_SENDS* sends, const XAUDIO2_EFFECT_CHAIN* effects) = 0;
  virtual int CreateSubmixVoice(IXAudio2SubmixVoice** voice, uint32_t channels, uint32_t rate, uint32_t flags,
                                uint32_t stage, const XAUDIO2_VOICE_SENDS* sends,
                                const XAUDIO2_EFFECT_CHAIN* effects) = 0;
  // Channels and rate 0 take the mix's own; 0 when no device opens.
  virtual int CreateMasteringVoice(IXAudio2MasteringVoice** voice, uint32_t channels, uint32_t rate,
                                   uint32_t flags, uint32_t device, const XAUDIO2_EFFECT_CHAIN* effects) = 0;
  virtual void StopEngine() = 0;
  // Destroys the engine and every voice still alive.
  virtual void Release() = 0;
};

// A factory for voices of compressed formats; it returns 1 and the voice,
// or 0. Such voices are the factory's: the mixer does not mix them.
using PLATFORM_AUDIO_VOICE_FACTORY = int (*)(IXAudio2SourceVoice** voice, const PLATFORM_WAVE_FORMAT* format,
                                             uint32_t flags, IXAudio2VoiceCallback* callback,
                                             const XAUDIO2_VOICE_SENDS* sends);

enum PLATFORM_AUDIO_MODE : int32_t {
  PLATFORM_AUDIO_MODE_DEVICE = 0,  // the SDL device
  PLATFORM_AUDIO_MODE_NONE = 1,    // no device: mastering voices fail
  PLATFORM_AUDIO_MODE_PULL = 2,    // no device; PlatformAudio_Render mixes
};

// Null only when the engine cannot be made.
IXAudio2* PlatformAudio_CreateEngine();
// For engines made after the call; pull mode folds to `channels` (1, 2, 4,
// 6 or more).
void PlatformAudio_SetMode(PLATFORM_AUDIO_MODE mode, uint32_t channels);
// Mixes `frames` frames of the device's channels into `out` (interleaved
// floats); 0 without a mastering voice or outside pull mode.
int PlatformAudio_Render(IXAudio2* engine, float* out, uint32_t frames);
// The channels the mastering voice is folded to; 0 without one.
uint32_t PlatformAudio_GetDeviceChannels(IXAudio2* engine);
void PlatformAudio_SetVoiceFactory(PLATFORM_AUDIO_VOICE_FACTORY factory);
int PlatformAudio_HasVoiceFactory();

// Frames a source voice has played from its current buffers, for tests.
uint64_t PlatformAudio_GetSamplesPlayed(IXAudio2SourceVoice* voice);
// The format a mixed source voice was made with; null for others.
const PLATFORM_WAVE_FORMAT* PlatformAudio_GetVoiceFormat(IXAudio2SourceVoice* voice);

// Our feedback-delay reverb over the 52-byte reverb parameter record.
struct PLATFORM_REVERB_PARAMETERS {
  float wet_dry_mix;  // percent
  uint32_t reflections_delay;  // ms
  uint8_t reverb_delay;        // ms
  uint8_t rear_delay;
  uint8_t position_left;
  uint8_t position_right;
  uint8_t position_matrix_left;
  uint8_t position_matrix_right;
  uint8_t early_diffusion;
  uint8_t late_diffusion;
  uint8_t low_eq_gain;
  uint8_t low_eq_cutoff;
  uint8_t high_eq_gain;
  uint8_t high_eq_cutoff;
  float room_filter_freq;
  float room_filter_main;  // dB
  float room_filter_hf;    // dB
  float reflections_gain;  // dB
  float reverb_gain;       // dB
  float decay_time;        // s
  float density;           // percent
  float room_size;         // feet
};
static_assert(sizeof(PLATFORM_REVERB_PARAMETERS) == 52, "reverb parameter record is 52 bytes");

PLATFORM_AUDIO_EFFECT* PlatformAudio_CreateReverb();
