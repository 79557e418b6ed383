// The voice layer: the engine and its mastering voice, up to 32 submix
// buses and a fixed pool of 128 voices. Owners take voices as a chain (one
// voice per sample of a sound), set the chain's parameters and request play
// or stop; the voice service (Audio_VoiceTick, at most 70 times a second
// from the call-all update) turns requests into source-voice work, keeps
// each voice's 8-buffer ring full, applies pitch, filter and routing, and
// releases voices whose data has run out. Without a device voices carry the
// no-device marker and their buffers end by elapsed time, so owners see the
// same lifecycle.
//
// Chain operations only write fields. Everything runs on the main thread
// except Audio_OnVoiceBufferEnd, which the mixing thread calls; sample use
// counts change only under the sample lock.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "platform/audio/audio_device.h"

class KZHEAPINTERFACE;

constexpr int32_t AUDIO_VOICE_COUNT = 128;
constexpr int32_t AUDIO_SUBMIX_BUS_COUNT = 32;
constexpr int32_t AUDIO_VOICE_RING = 8;
constexpr uint32_t AUDIO_MEMORY_BYTES = 19169280;  // 0x1248000
constexpr float AUDIO_MAX_DISTANCE = 3.4028235e38f;
constexpr float AUDIO_HELD_PITCH = -1.0f;  // octaves: the voice is held

// The source-voice field's value when there is no device.
inline IXAudio2SourceVoice* const AUDIO_NO_DEVICE_VOICE = reinterpret_cast<IXAudio2SourceVoice*>(uintptr_t{1});

// Callback codes.
constexpr int32_t AUDIO_VOICE_STOLEN = 2;
constexpr int32_t AUDIO_VOICE_RELEASED = 3;

// Requests.
constexpr int32_t AUDIO_REQUEST_NONE = 0;
constexpr int32_t AUDIO_REQUEST_STOP = 1;
constexpr int32_t AUDIO_REQUEST_PLAY = 2;

// Positioning modes.
constexpr int32_t AUDIO_POSITION_PAN = 0;
constexpr int32_t AUDIO_POSITION_3D = 1;
constexpr int32_t AUDIO_POSITION_MATRIX = 2;

// Format hashes of the sample kinds and their synonyms.
constexpr uint32_t AUDIO_FORMAT_PCM8 = 0xF5406AF1u;
constexpr uint32_t AUDIO_FORMAT_PCM16 = 0x063543BDu;
constexpr uint32_t AUDIO_FORMAT_XMA = 0xD9E2E654u;
constexpr uint32_t AUDIO_FORMAT_XMA_STEREO = 0x7BDB05A5u;
constexpr uint32_t AUDIO_FORMAT_XMA_SIX = 0xFACF39D1u;
constexpr uint32_t AUDIO_FORMAT_XWMA = 0xD2BEA169u;

// One sample as a sound's data or a stream describes it; lives in the
// address window with the data it points at.
struct AUDIO_SAMPLE_DESC {
  uint32_t kind;  // 0..10, AUDIO_SAMPLE_KINDS
  uint32_t length;  // frames
  uint32_t sample_rate;
  KZPTR32<uint8_t> data;
  uint32_t size;  // bytes
  uint16_t block_align;
  uint16_t use_count;  // buffers queued from it; under the sample lock
  uint32_t loop_start;  // frames
  uint32_t loop_end;
  uint32_t reserved;
};
static_assert(sizeof(AUDIO_SAMPLE_DESC) == 36, "sample description is 36 bytes");

// A sample set: a count and that many descriptions.
struct AUDIO_SAMPLE_SET {
  uint32_t count;
  AUDIO_SAMPLE_DESC* samples;
};

struct AUDIO_SAMPLE_KIND {
  uint32_t format_hash;
  uint32_t channels;
  uint32_t bits;  // 8 or 16 for PCM, 0 for compressed kinds
  const char* name;
};
constexpr int32_t AUDIO_SAMPLE_KIND_COUNT = 11;
extern const AUDIO_SAMPLE_KIND AUDIO_SAMPLE_KINDS[AUDIO_SAMPLE_KIND_COUNT];

// A format as the source-voice factory takes it; every xWMA chunk begins
// with one.
struct AUDIO_FORMAT_HEADER {
  uint32_t format_hash;
  uint32_t channels;
  uint32_t block_align;  // xWMA chunk: packet size
  uint32_t frame_factor;  // xWMA chunk: packet count
  uint32_t sample_rate;
  uint32_t rate_divisor;
  uint32_t unused6[2];
  uint32_t end_of_stream;
  uint32_t same_format;
  uint32_t unused10[3];
  uint32_t avg_bytes_per_sec;
};
static_assert(sizeof(AUDIO_FORMAT_HEADER) == 56, "format header is 56 bytes");

// A buffer handed to the engine (its context).
struct AUDIO_VOICE_BUFFER {
  int32_t done;  // set on the mixing thread: atomic loads and stores
  IXAudio2SourceVoice* next_voice;  // started when this buffer ends
  IXAudio2SourceVoice* voice;  // submitted to, or the no-device marker
  uint32_t same_format;
  uint32_t bytes;
  float time_left;  // seconds, no-device marker only
  AUDIO_SAMPLE_DESC* sample;
  AUDIO_FORMAT_HEADER header;  // xWMA only
};

struct AUDIO_VOICE;
using AUDIO_VOICE_CALLBACK = void (*)(AUDIO_VOICE* voice, int32_t code, uint32_t user_data);

struct AUDIO_VOICE_ROUTING {
  IXAudio2SourceVoice* source_voice;
  float volume;
  float master_volume;
  int32_t mode;
  uint8_t send_enabled[AUDIO_SUBMIX_BUS_COUNT];
  uint8_t send_scaled[AUDIO_SUBMIX_BUS_COUNT];
  float send_level[AUDIO_SUBMIX_BUS_COUNT];
  float pan;
  float balance;
  float min_distance;
  float max_distance;
  float position[4];
  float velocity[4];
  float matrix[6][6];
};

struct AUDIO_VOICE {
  int32_t index;
  int32_t next;  // -1 at the end of the chain
  int32_t chain_head;
  int32_t in_use;
  int32_t protected_flag;
  int32_t playing;
  int32_t paused;
  int32_t looping;
  float send_level[AUDIO_SUBMIX_BUS_COUNT];
  uint8_t send_scaled[AUDIO_SUBMIX_BUS_COUNT];
  uint8_t send_enabled[AUDIO_SUBMIX_BUS_COUNT];
  float filter_cutoff;  // Hz; 0 means no filter
  float filter_resonance;
  int32_t filter_type;
  int32_t request;
  int32_t positioning;
  float matrix[8][8];  // [destination][source]
  float volume;
  float pan;
  float balance;
  float pitch;  // octaves
  int32_t priority;
  const uint8_t* data_start;
  const uint8_t* data_end;
  uint32_t sample_rate;
  uint32_t kind;
  AUDIO_VOICE_CALLBACK callback;
  uint32_t user_data;
  float min_distance;
  float max_distance;
  float position[4];
  float velocity[4];
  uint32_t consumed;  // bytes played, modulo the data size
  AUDIO_SAMPLE_DESC* sample;
  const uint8_t* read_cursor;
  int32_t streaming;
  int32_t stream_bytes;
  int32_t write_index;
  int32_t buffer_count;
  uint32_t chunk_size;
  AUDIO_VOICE_BUFFER* last_submitted;
  AUDIO_VOICE_BUFFER ring[AUDIO_VOICE_RING];
  AUDIO_VOICE_ROUTING routing;
  float sent_pitch;
  float sent_cutoff;
  float sent_resonance;
  int32_t sent_type;
  IXAudio2SourceVoice* source_voice;
  int32_t stalled;
  uint64_t last_submit_time;
  uint32_t wma_chunk_size;
  AUDIO_FORMAT_HEADER last_header;
};

// A submix bus's definition, handed over by Audio_DefineReverbBuses.
struct AUDIO_SUBMIX_BUS_DEF {
  XAUDIO2_EFFECT_CHAIN effects;
  const void* parameters;
  uint32_t parameter_bytes;
  uint32_t input_channels;
  uint32_t output_channels;
};

struct AUDIO_SUBMIX_BUS {
  float position[4];
  float velocity[4];
  XAUDIO2_SEND_DESCRIPTOR send_list[AUDIO_SUBMIX_BUS_COUNT + 1];
  XAUDIO2_VOICE_SENDS sends;
  AUDIO_SUBMIX_BUS_DEF def;
  IXAudio2SubmixVoice* voice;
  uint32_t input_channels;
  uint32_t output_channels;
  float send_level[AUDIO_SUBMIX_BUS_COUNT];
  uint8_t send_flag[AUDIO_SUBMIX_BUS_COUNT];
  int32_t positioning;
  float min_distance;
  float max_distance;
  float balance;
  float pan;
  float matrix[6][8];
  float filter_cutoff;
  float filter_resonance;
  int32_t filter_type;
  float sent_cutoff;
  float sent_resonance;
  int32_t sent_type;
};

// ---- set-up ----
// Every record is reset here, so a caller still holding a voice list from
// before a restart (an open stream) holds free records; the restart hook
// runs last so that such holders take new ones.
void Audio_InitVoiceSystem();
void Audio_SetVoiceRestartHook(void (*hook)());
void Audio_CreateEngine();
void Audio_CreateSubmixBuses();
void Audio_CreateSubmixBus(int32_t bus, uint32_t stage);
void Audio_SetSubmixBusCount(int32_t count);
int32_t Audio_GetSubmixBusCount();
void Audio_SetSubmixBusDef(int32_t index, const AUDIO_SUBMIX_BUS_DEF* definition);
void Audio_DestroySubmixBuses();
void Audio_SetMasterVolume(float volume);
float Audio_GetMasterVolume();
float Audio_GetSampleSetDuration(const AUDIO_SAMPLE_SET* set);
KZHEAPINTERFACE* Audio_GetMutexHeap();
void* Audio_AllocAudioMemory(uint32_t size, uint32_t placement);
void Audio_FreeAudioMemory(void* block);
// Retires the buffers still queued from sample records, then clears them
// under the sample lock.
void Audio_ClearSampleRecords(AUDIO_SAMPLE_DESC* records, size_t count);

// ---- the pool and chains ----
AUDIO_VOICE* Audio_FindVoiceByIndex(int32_t index);
int32_t Audio_FindVoice(int32_t start, int32_t priority);
AUDIO_VOICE* Audio_AllocVoices(int32_t count, int32_t priority);
// Null (with the last error set) for a refused sample or no voices.
AUDIO_VOICE* Audio_CreateVoiceList(const AUDIO_SAMPLE_SET* samples, int32_t priority, int32_t bus, int32_t looping);
// The text of the last refusal.
const char* Audio_GetLastError();
// 1 when a sample of this kind can be played (compressed kinds need a
// decoding voice factory); otherwise 0 and the last error names the kind.
int Audio_IsSampleKindPlayable(uint32_t kind);

void Audio_PlayVoices(AUDIO_VOICE* head);
void Audio_StopVoices(AUDIO_VOICE* head);
void Audio_ReleaseVoiceList(AUDIO_VOICE* head);
void Audio_FreeVoiceList(AUDIO_VOICE* head);
void Audio_PauseVoices(AUDIO_VOICE* head);
void Audio_ResumeVoices(AUDIO_VOICE* head);
void Audio_ProtectVoices(AUDIO_VOICE* head);
void Audio_UnprotectVoices(AUDIO_VOICE* head);
void Audio_SetVoiceVolume(AUDIO_VOICE* head, float volume);
void Audio_SetVoicePitch(AUDIO_VOICE* head, float octaves);
float Audio_GetVoicePitch(const AUDIO_VOICE* head);
void Audio_SetVoicePan(AUDIO_VOICE* head, float pan);
void Audio_SetHeadVoicePan(AUDIO_VOICE* head, float pan);
void Audio_SetVoiceBalance(AUDIO_VOICE* head, float balance);
void Audio_SetVoiceSendLevel(AUDIO_VOICE* head, int32_t bus, float level);
void Audio_SetVoiceSendScaled(AUDIO_VOICE* head, int32_t bus, int32_t flag);
void Audio_SetVoiceFilter(AUDIO_VOICE* head, int32_t type, float cutoff, float resonance);
void Audio_SetVoicePositioning(AUDIO_VOICE* head, int32_t mode);
void Audio_SetVoiceMatrixRow(AUDIO_VOICE* head, int32_t row, float gain);
void Audio_SetHeadVoiceMatrixRow(AUDIO_VOICE* head, int32_t row, float gain);
void Audio_SetVoicePosition(AUDIO_VOICE* head, const float* vector);
void Audio_SetVoiceVelocity(AUDIO_VOICE* head, const float* vector);
void Audio_SetVoiceMinDistance(AUDIO_VOICE* head, float distance);
void Audio_SetVoiceMaxDistance(AUDIO_VOICE* head, float distance);
void Audio_SetVoiceCallback(AUDIO_VOICE* head, AUDIO_VOICE_CALLBACK callback, uint32_t user_data);
int32_t Audio_CountVoices(const AUDIO_VOICE* head);
AUDIO_VOICE* Audio_GetSecondVoice(AUDIO_VOICE* head);
uint32_t Audio_GetVoicePlayPosition(const AUDIO_VOICE* head, int32_t k);
void Audio_SetVoiceStreaming(AUDIO_VOICE* head, int32_t flag);
void Audio_AddStreamBytes(AUDIO_VOICE* head, int32_t bytes);
void Audio_ClearStreamBytes(AUDIO_VOICE* head);
void Audio_SetVoiceChunkSize(AUDIO_VOICE* head, uint32_t bytes);
int32_t Audio_IsVoiceStalled(const AUDIO_VOICE* head);
void Audio_PauseAllVoices();
void Audio_ResumeAllVoices();
void Audio_ReleaseAllVoices();
// The audio debug switch: off at start, and nothing in the program turns
// it on.
void Audio_SetVoiceDebug(int32_t on);
int32_t Audio_GetVoiceDebug();

// ---- debug overlay (voice_debug.cpp) ----
// While the debug switch is on, one row per voice in screen pixels of the
// back buffer under the current view: a free voice a small blue mark, a
// voice in use a bar as long as its data (clamped to the screen) with a
// white mark at its consumed position. Drawn as quads of one batch.
constexpr float AUDIO_DEBUG_LEFT = 16.0f;
constexpr float AUDIO_DEBUG_TOP = 16.0f;
constexpr float AUDIO_DEBUG_ROW = 4.0f;
constexpr float AUDIO_DEBUG_MARK_WIDTH = 2.0f;
constexpr float AUDIO_DEBUG_BYTES_PER_PIXEL = 256.0f;
constexpr uint32_t AUDIO_DEBUG_FREE_COLOUR = 0xFF0000FFu;
constexpr uint32_t AUDIO_DEBUG_BAR_COLOUR = 0xFF00A000u;
constexpr uint32_t AUDIO_DEBUG_MARK_COLOUR = 0xFFFFFFFFu;
void Audio_DrawVoiceDebug();

// ---- service (voice_service.cpp) ----
void Audio_VoiceTick();
void Audio_ServiceVoices();
void Audio_ServiceVoice(AUDIO_VOICE* voice, float dt);
void Audio_ApplyVoiceRequest(AUDIO_VOICE* voice);
void Audio_ResetVoice(AUDIO_VOICE* voice);
// Every voice that still has buffers queued from one of these records (a
// chain stopped or released but not yet serviced) is reset at once, so the
// records can be described anew or freed: no late buffer end lowers their
// use counts afterwards.
void Audio_RetireSampleBuffers(const AUDIO_SAMPLE_DESC* records, size_t count);
int Audio_SubmitVoiceBuffer(AUDIO_VOICE* voice);
void Audio_SwitchSourceVoice(AUDIO_VOICE* voice, IXAudio2SourceVoice* next);
IXAudio2SourceVoice* Audio_CreateSourceVoice(const AUDIO_FORMAT_HEADER* header, int32_t filter_type, float cutoff,
                                             float resonance, const uint8_t* send_enabled, int32_t bus_count);
void Audio_OnVoiceBufferEnd(AUDIO_VOICE_BUFFER* buffer);
// Checks an xWMA chunk of `bytes` bytes before anything is submitted from
// it: packet size and count non-zero, the table and packets inside, the
// table's counts rising. 1 when sound.
int Audio_CheckWmaChunk(const uint8_t* chunk, uint32_t bytes);

// ---- routing (voice_routing.cpp) ----
void Audio_SetListenerPosition(const float* vector);
void Audio_SetListenerFront(const float* vector);
void Audio_SetListenerVelocity(const float* vector);
void Audio_RouteVoice(AUDIO_VOICE* voice);
int Audio_IsVoiceRoutingChanged(const AUDIO_VOICE* voice);
void Audio_StoreVoiceRouting(AUDIO_VOICE* voice);
void Audio_SetVoiceOutputMatrix(AUDIO_VOICE* record, uint32_t source_channels, uint32_t destination_channels,
                                float volume, IXAudio2Voice* destination);
void Audio_ServiceSubmixBus(int32_t index);
// The filter rule shared by voices and buses.
XAUDIO2_FILTER_PARAMETERS Audio_FilterParameters(int32_t type, float cutoff, float resonance, float rate);

// ---- state for the service, routing and tests ----
AUDIO_VOICE* Audio_GetVoices();
AUDIO_SUBMIX_BUS* Audio_GetSubmixBus(int32_t index);
float* Audio_GetBusOutputGains();
IXAudio2* Audio_GetEngine();
IXAudio2MasteringVoice* Audio_GetMasteringVoice();
// Tears the engine down and returns the layer to its state before the first
// Audio_InitVoiceSystem (tests).
void Audio_ShutdownVoiceSystem();
