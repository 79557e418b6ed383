#include "audio/voice/voice_engine.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "audio/system/audio_core.h"
#include "audio/voice/voice_local.h"
#include "engine/core/hooks.h"
#include "engine/core/system.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/time/timer.h"


const AUDIO_SAMPLE_KIND AUDIO_SAMPLE_KINDS[AUDIO_SAMPLE_KIND_COUNT] = {
    {AUDIO_FORMAT_PCM8, 1, 8, "PCM 8-bit mono"},
    {AUDIO_FORMAT_PCM16, 1, 16, "PCM 16-bit mono"},
    {AUDIO_FORMAT_XMA, 1, 0, "XMA"},
    {AUDIO_FORMAT_PCM8, 2, 8, "PCM 8-bit stereo"},
    {AUDIO_FORMAT_PCM16, 2, 16, "PCM 16-bit stereo"},
    {AUDIO_FORMAT_XMA_STEREO, 2, 0, "XMA stereo"},
    {AUDIO_FORMAT_PCM8, 6, 8, "PCM 8-bit six channels"},
    {AUDIO_FORMAT_PCM16, 6, 16, "PCM 16-bit six channels"},
    {AUDIO_FORMAT_XMA_SIX, 6, 0, "XMA six channels"},
    {AUDIO_FORMAT_XWMA, 1, 0, "xWMA mono"},
    {AUDIO_FORMAT_XWMA, 2, 0, "xWMA stereo"},
};

namespace voice_local {
constexpr uint32_t kFileHash = "voice_engine"_kzhash;
constexpr uint32_t kAlignment = 2048;
constexpr uint32_t kHeapRecords = 256;
void (*restart_hook)() = nullptr;

void ResetRecord(AUDIO_VOICE& v, int32_t index);

// Never destroyed: the device's mixing thread may still call back while
// the process exits. The voices start as free records, so a walk over them
// before the engine starts (a package unloaded first) reads no garbage.
GLOBALS& G() {
  static GLOBALS* g = [] {
    GLOBALS* made = new GLOBALS();
    for (int32_t i = 0; i < AUDIO_VOICE_COUNT; ++i) ResetRecord(made->voices[i], i);
    return made;
  }();
  return *g;
}

VOICE_CALLBACK* Callback() {
  static VOICE_CALLBACK* callback = new VOICE_CALLBACK;
  return callback;
}

uint32_t SourceChannels(uint32_t kind) { return kind < AUDIO_SAMPLE_KIND_COUNT ? AUDIO_SAMPLE_KINDS[kind].channels : 1; }

void SetLastError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(G().last_error, sizeof G().last_error, format, args);
  va_end(args);
}

void DestroySourceVoice(IXAudio2SourceVoice* v) {
  if (!IsRealVoice(v)) return;
  v->Stop(0, 0);
  v->FlushSourceBuffers();
  v->DestroyVoice();
}

void ReleaseUse(AUDIO_SAMPLE_DESC* sample) {
  if (!sample) return;
  G().sample_lock.Enter();
  if (sample->use_count) --sample->use_count;
  G().sample_lock.Leave();
}

void ResetRecord(AUDIO_VOICE& v, int32_t index) {
  std::memset(&v, 0, sizeof v);
  v.index = index;
  v.next = -1;
  v.chain_head = 1;
  v.request = AUDIO_REQUEST_STOP;
  v.balance = 1.0f;
  v.max_distance = AUDIO_MAX_DISTANCE;
  v.min_distance = 1.0f;
}

void DefaultHeader(AUDIO_FORMAT_HEADER& h) {
  std::memset(&h, 0, sizeof h);
  h.format_hash = AUDIO_FORMAT_PCM8;
  h.sample_rate = 44100;
}

// The sample checks of a description from a package.
int CheckSample(const AUDIO_SAMPLE_DESC& s) {
  if (s.kind >= AUDIO_SAMPLE_KIND_COUNT) {
    SetLastError("sample kind %u is not a kind", s.kind);
    return 0;
  }
  if (!Audio_IsSampleKindPlayable(s.kind)) return 0;
  if (s.sample_rate == 0) {
    SetLastError("sample rate 0");
    return 0;
  }
  const uint8_t* data = s.data.get();
  if (!data || s.size == 0 || !Window_Contains(data, s.size)) {
    SetLastError("sample data outside its block");
    return 0;
  }
  const AUDIO_SAMPLE_KIND& k = AUDIO_SAMPLE_KINDS[s.kind];
  if (k.bits) {
    const uint32_t frame = k.channels * k.bits / 8;
    const uint64_t frames = s.size / frame;
    if (s.size % frame != 0) {
      SetLastError("sample data is not whole frames");
      return 0;
    }
    if (s.loop_end > frames || s.loop_start > s.loop_end) {
      SetLastError("loop end %u past the length", s.loop_end);
      return 0;
    }
  }
  return 1;
}

template <typename F>
void ForChain(AUDIO_VOICE* head, F f) {
  AUDIO_VOICE* v = G().voices;
  for (AUDIO_VOICE* p = head; p;) {
    f(*p);
    p = (p->next >= 0 && p->next < AUDIO_VOICE_COUNT) ? &v[p->next] : nullptr;
  }
}
}  // namespace voice_local

namespace VL = voice_local;

int Audio_IsSampleKindPlayable(uint32_t kind) {
  if (kind >= AUDIO_SAMPLE_KIND_COUNT) {
    VL::SetLastError("sample kind %u is not a kind", kind);
    return 0;
  }
  if (AUDIO_SAMPLE_KINDS[kind].bits == 0 && !PlatformAudio_HasVoiceFactory()) {
    VL::SetLastError("sample kind %u (%s) has no decoder", kind, AUDIO_SAMPLE_KINDS[kind].name);
    return 0;
  }
  return 1;
}

const char* Audio_GetLastError() { return VL::G().last_error; }

// ---- set-up ------------------------------------------------------------------

void Audio_InitVoiceSystem() {
  VL::GLOBALS& g = VL::G();
  if (g.init_count++ > 0) return;
  Util_StartCallAll();
  Util_AddCallAllFunction(&Audio_VoiceTick, 1);
  const float position[4] = {0, 0, 0, 1}, front[4] = {0, 0, -1, 0}, zero[4] = {0, 0, 0, 0};
  Audio_SetListenerPosition(position);
  Audio_SetListenerFront(front);
  Audio_SetListenerVelocity(zero);
  for (int32_t i = 0; i < AUDIO_VOICE_COUNT; ++i) VL::ResetRecord(g.voices[i], i);
  Audio_CreateEngine();
  if (g.memory && !g.heap_ready) {
    KZHEAPINTERFACE* main = Main_GetMainHeap();
    g.heap_records = static_cast<KZEXTERNALHEAP_RANGE*>(
        main->Alloc(VL::kHeapRecords * sizeof(KZEXTERNALHEAP_RANGE), 4, 0, VL::kFileHash, 354));
    if (g.heap_records && g.external_heap.AddDescriptors(g.heap_records, VL::kHeapRecords) &&
        g.external_heap.AddRegion(g.memory, g.memory_size, VL::kFileHash, 359)) {
      g.external_heap.SetDefaultAlignment(VL::kAlignment);
      if (!g.heap_lock.initialised) g.heap_lock.Init();
      g.heap.Bind(&g.heap_lock, &g.external_heap, 0);
      g.heap.SetDefaultAlignment(VL::kAlignment);
      g.heap_ready = 1;
    }
  }
  if (VL::restart_hook) VL::restart_hook();
}

void Audio_SetVoiceRestartHook(void (*hook)()) { VL::restart_hook = hook; }

void Audio_CreateEngine() {
  VL::GLOBALS& g = VL::G();
  if (!g.sample_lock.initialised) g.sample_lock.Init();
  if (!g.memory) {
    g.memory = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(g.memory_size, VL::kAlignment, 4, VL::kFileHash, 1948));
    g.memory_owned = g.memory ? 1 : 0;
  }
  g.engine = PlatformAudio_CreateEngine();
  if (!g.engine) return;
  if (!g.engine->CreateMasteringVoice(&g.master, 0, 0, 0, 0, nullptr)) {
    g.engine->StopEngine();
    g.engine->Release();
    g.engine = nullptr;
    g.master = nullptr;
    return;
  }
  // The speaker mode the mix-bus tuning reads is the device's layout.
  Util_GetSystem()->platform_words[1] = PlatformAudio_GetDeviceChannels(g.engine) >= 4 ? 2 : 1;
  std::memset(g.buses, 0, sizeof g.buses);
  std::memset(g.bus_gains, 0, sizeof g.bus_gains);
  X3DAudioInitialize(PLATFORM_AUDIO_CHANNEL_MASK, 340.29f, &g.x3d);
  Audio_CreateSubmixBuses();
}

void Audio_CreateSubmixBuses() {
  Audio_DestroySubmixBuses();
  Audio_DefineReverbBuses();
  const int32_t count = VL::G().bus_count;
  for (int32_t i = 0; i < count; ++i) Audio_CreateSubmixBus(i, uint32_t(count - i));
}

void Audio_CreateSubmixBus(int32_t index, uint32_t stage) {
  VL::GLOBALS& g = VL::G();
  if (index < 0 || index >= AUDIO_SUBMIX_BUS_COUNT) return;
  AUDIO_SUBMIX_BUS& b = g.buses[index];
  if (b.voice || !g.engine) return;
  uint32_t n = 0;
  b.send_list[n++] = {0, g.master};
  for (int32_t j = 0; j < g.bus_count; ++j)
    if (b.send_level[j] != 0.0f && g.buses[j].voice) {
      b.send_flag[j] = 1;
      b.send_list[n++] = {0, g.buses[j].voice};
    }
  b.sends = {n, b.send_list};
  b.input_channels = b.def.input_channels;
  b.output_channels = b.def.output_channels;
  const uint32_t flags = b.filter_cutoff > 0.0f ? XAUDIO2_VOICE_USEFILTER : 0;
  if (!g.engine->CreateSubmixVoice(&b.voice, b.input_channels, PLATFORM_AUDIO_MIX_RATE, flags, stage,
                                   n > 1 ? &b.sends : nullptr, b.def.effects.effect_count ? &b.def.effects : nullptr)) {
    b.voice = nullptr;
    return;
  }
  b.sent_cutoff = b.filter_cutoff;
  b.sent_resonance = b.filter_resonance;
  b.sent_type = b.filter_type;
  if (flags) {
    const float cutoff = b.filter_cutoff < 8000.0f ? b.filter_cutoff : 8000.0f;
    XAUDIO2_FILTER_PARAMETERS p = Audio_FilterParameters(b.filter_type, cutoff, b.filter_resonance, 48000.0f);
    b.voice->SetFilterParameters(&p, 0);
  }
  if (b.def.parameters) b.voice->SetEffectParameters(0, b.def.parameters, b.def.parameter_bytes, 0);
}

void Audio_SetSubmixBusCount(int32_t count) {
  VL::G().bus_count = count < 0 ? 0 : count > AUDIO_SUBMIX_BUS_COUNT ? AUDIO_SUBMIX_BUS_COUNT : count;
}
int32_t Audio_GetSubmixBusCount() { return VL::G().bus_count; }

void Audio_SetSubmixBusDef(int32_t index, const AUDIO_SUBMIX_BUS_DEF* definition) {
  if (index < 0 || index >= AUDIO_SUBMIX_BUS_COUNT || !definition) return;
  VL::G().buses[index].def = *definition;
}

void Audio_DestroySubmixBuses() {
  VL::GLOBALS& g = VL::G();
  for (int32_t i = 0; i < g.bus_count; ++i) {
    if (g.buses[i].voice) g.buses[i].voice->DestroyVoice();
    g.buses[i].voice = nullptr;
  }
}

void Audio_SetMasterVolume(float volume) { VL::G().master_volume = volume; }
float Audio_GetMasterVolume() { return VL::G().master_volume; }

float Audio_GetSampleSetDuration(const AUDIO_SAMPLE_SET* set) {
  if (!set || !set->count || !set->samples || set->samples[0].sample_rate == 0) return 0.0f;
  return float(set->samples[0].length) / float(set->samples[0].sample_rate);
}

KZHEAPINTERFACE* Audio_GetMutexHeap() { return VL::G().heap_ready ? &VL::G().heap : nullptr; }

void* Audio_AllocAudioMemory(uint32_t size, uint32_t placement) {
  KZHEAPINTERFACE* h = Audio_GetMutexHeap();
  return h ? h->Alloc(size, VL::kAlignment, placement, VL::kFileHash, 2042) : nullptr;
}

void Audio_ClearSampleRecords(AUDIO_SAMPLE_DESC* records, size_t count) {
  if (!records || !count) return;
  Audio_RetireSampleBuffers(records, count);
  UTIL_LOCK& lock = voice_local::G().sample_lock;
  if (!lock.initialised) lock.Init();
  lock.Enter();
  std::memset(static_cast<void*>(records), 0, count * sizeof *records);
  lock.Leave();
}

void Audio_FreeAudioMemory(void* block) {
  KZHEAPINTERFACE* h = Audio_GetMutexHeap();
  if (h && block) h->Free(block, VL::kFileHash, 2050);
}

// ---- allocation -----------------------------------------------------------------

AUDIO_VOICE* Audio_FindVoiceByIndex(int32_t index) {
  return index >= 0 && index < AUDIO_VOICE_COUNT ? &VL::G().voices[index] : nullptr;
}

int32_t Audio_FindVoice(int32_t start, int32_t priority) {
  AUDIO_VOICE* v = VL::G().voices;
  int32_t best = -1, best_count = 0;
  for (int32_t i = start < 0 ? 0 : start; i < AUDIO_VOICE_COUNT; ++i) {
    if (!v[i].in_use) return i;
    if (!v[i].chain_head || v[i].protected_flag || v[i].priority > priority) continue;
    const int32_t n = Audio_CountVoices(&v[i]);
    if (best < 0 || v[i].priority < v[best].priority || (v[i].priority == v[best].priority && n < best_count)) {
      best = i;
      best_count = n;
    }
  }
  return best;
}

AUDIO_VOICE* Audio_AllocVoices(int32_t count, int32_t priority) {
  AUDIO_VOICE* v = VL::G().voices;
  if (count <= 0 || count > AUDIO_VOICE_COUNT) return nullptr;
  int32_t taken[AUDIO_VOICE_COUNT], victims[AUDIO_VOICE_COUNT];
  uint8_t is_taken[AUDIO_VOICE_COUNT] = {};
  int32_t n = 0, victim_count = 0, start = 0;
  while (n < count) {
    if (start >= AUDIO_VOICE_COUNT) return nullptr;
    // A voice already taken from an earlier victim's chain is never found
    // again: it is in use (its old chain) but counted as taken.
    int32_t found = -1;
    for (int32_t s = start; s < AUDIO_VOICE_COUNT;) {
      int32_t f = Audio_FindVoice(s, priority);
      if (f < 0) break;
      if (!is_taken[f]) {
        found = f;
        break;
      }
      s = f + 1;
    }
    if (found < 0) return nullptr;
    victims[victim_count++] = found;
    start = found + 1;
    if (!v[found].in_use) {
      taken[n++] = found;
      is_taken[found] = 1;
      continue;
    }
    for (int32_t p = found; p >= 0 && p < AUDIO_VOICE_COUNT && n < count; p = v[p].next) {
      if (is_taken[p]) break;
      taken[n++] = p;
      is_taken[p] = 1;
    }
  }
  for (int32_t k = 0; k < victim_count; ++k) {
    AUDIO_VOICE& victim = v[victims[k]];
    if (!victim.in_use) continue;
    if (victim.callback) victim.callback(&victim, AUDIO_VOICE_STOLEN, victim.user_data);
    VL::ForChain(&victim, [](AUDIO_VOICE& x) { x.callback = nullptr; });
    if (victim.playing)
      Audio_ReleaseVoiceList(&victim);
    else
      Audio_FreeVoiceList(&victim);
  }
  for (int32_t k = 0; k < n; ++k) {
    AUDIO_VOICE& x = v[taken[k]];
    x.in_use = 1;
    x.chain_head = k == 0 ? 1 : 0;
    x.next = k + 1 < n ? taken[k + 1] : -1;
  }
  return &v[taken[0]];
}

AUDIO_VOICE* Audio_CreateVoiceList(const AUDIO_SAMPLE_SET* samples, int32_t priority, int32_t bus, int32_t looping) {
  if (!samples || samples->count == 0 || !samples->samples) {
    VL::SetLastError("empty sample set");
    return nullptr;
  }
  if (samples->count > uint32_t(AUDIO_VOICE_COUNT)) {
    VL::SetLastError("%u samples, more than there are voices", samples->count);
    return nullptr;
  }
  for (uint32_t i = 0; i < samples->count; ++i)
    if (!VL::CheckSample(samples->samples[i])) return nullptr;
  AUDIO_VOICE* head = Audio_AllocVoices(int32_t(samples->count), priority);
  if (!head) {
    VL::SetLastError("no voice free or stealable at priority %d", priority);
    return nullptr;
  }
  uint32_t i = 0;
  VL::ForChain(head, [&](AUDIO_VOICE& v) {
    AUDIO_SAMPLE_DESC& s = samples->samples[i++];
    std::memset(v.send_level, 0, sizeof v.send_level);
    if (bus >= 0 && bus < AUDIO_SUBMIX_BUS_COUNT) v.send_level[bus] = 1.0f;
    v.looping = looping == 1 ? 1 : 0;
    v.data_start = s.data.get();
    v.data_end = v.data_start + s.size;
    v.sample_rate = s.sample_rate;
    v.kind = s.kind;
    v.sample = &s;
    v.priority = priority;
    v.filter_type = 0;
    v.filter_cutoff = 0.0f;
    v.filter_resonance = 0.0f;
    v.callback = nullptr;
    v.user_data = 0;
    v.positioning = AUDIO_POSITION_PAN;
    v.consumed = 0;
    v.pan = 0.0f;
    v.balance = 1.0f;
    v.pitch = 0.0f;
    v.min_distance = 1.0f;
    v.max_distance = AUDIO_MAX_DISTANCE;
    const float position[4] = {0, 0, 0, 1};
    std::memcpy(v.position, position, sizeof position);
    std::memset(v.velocity, 0, sizeof v.velocity);
    for (auto& row : v.matrix)
      for (float& x : row) x = 1.0f;
    VL::DefaultHeader(v.last_header);
  });
  return head;
}

// ---- chain operations ---------------------------------------------------------------

void Audio_PlayVoices(AUDIO_VOICE* head) {
  VL::ForChain(head, [](AUDIO_VOICE& v) {
    v.playing = 1;
    v.request = AUDIO_REQUEST_PLAY;
    v.consumed = 0;
  });
}

void Audio_StopVoices(AUDIO_VOICE* head) {
  VL::ForChain(head, [](AUDIO_VOICE& v) {
    v.playing = 0;
    v.request = AUDIO_REQUEST_STOP;
    v.consumed = 0;
  });
}

void Audio_ReleaseVoiceList(AUDIO_VOICE* head) {
  if (!head) return;
  if (head->callback) head->callback(head, AUDIO_VOICE_RELEASED, head->user_data);
  VL::ForChain(head, [](AUDIO_VOICE& v) {
    v.playing = 0;
    v.request = AUDIO_REQUEST_STOP;
  });
  Audio_FreeVoiceList(head);
}

void Audio_FreeVoiceList(AUDIO_VOICE* head) {
  AUDIO_VOICE* v = VL::G().voices;
  if (!head) return;
  // A voice freed from inside its chain (a later sample ending before the
  // first) is cut off it first: the voices before it keep a chain of their
  // own, and no chain links a free voice another chain may take.
  if (!head->chain_head)
    for (int32_t i = 0; i < AUDIO_VOICE_COUNT; ++i)
      if (v[i].in_use && v[i].next == head->index) {
        v[i].next = -1;
        break;
      }
  for (AUDIO_VOICE* p = head; p;) {
    const int32_t next = p->next;
    p->in_use = 0;
    p->next = -1;
    p->looping = 0;
    p->paused = 0;
    p->chain_head = 1;
    p->request = AUDIO_REQUEST_STOP;
    p->callback = nullptr;
    p = (next >= 0 && next < AUDIO_VOICE_COUNT) ? &v[next] : nullptr;
  }
}

void Audio_PauseVoices(AUDIO_VOICE* head) { VL::ForChain(head, [](AUDIO_VOICE& v) { v.paused = 1; }); }
void Audio_ResumeVoices(AUDIO_VOICE* head) { VL::ForChain(head, [](AUDIO_VOICE& v) { v.paused = 0; }); }
void Audio_ProtectVoices(AUDIO_VOICE* head) { VL::ForChain(head, [](AUDIO_VOICE& v) { v.protected_flag = 1; }); }
void Audio_UnprotectVoices(AUDIO_VOICE* head) { VL::ForChain(head, [](AUDIO_VOICE& v) { v.protected_flag = 0; }); }
void Audio_SetVoiceVolume(AUDIO_VOICE* head, float volume) {
  VL::ForChain(head, [volume](AUDIO_VOICE& v) { v.volume = volume; });
}
void Audio_SetVoicePitch(AUDIO_VOICE* head, float octaves) {
  VL::ForChain(head, [octaves](AUDIO_VOICE& v) { v.pitch = octaves; });
}
float Audio_GetVoicePitch(const AUDIO_VOICE* head) { return head ? head->pitch : 0.0f; }
void Audio_SetVoicePan(AUDIO_VOICE* head, float pan) {
  VL::ForChain(head, [pan](AUDIO_VOICE& v) { v.pan = pan; });
}
void Audio_SetHeadVoicePan(AUDIO_VOICE* head, float pan) {
  if (head) head->pan = pan;
}
void Audio_SetVoiceBalance(AUDIO_VOICE* head, float balance) {
  VL::ForChain(head, [balance](AUDIO_VOICE& v) { v.balance = balance; });
}
void Audio_SetVoiceSendLevel(AUDIO_VOICE* head, int32_t bus, float level) {
  if (bus < 0 || bus >= AUDIO_SUBMIX_BUS_COUNT) return;
  VL::ForChain(head, [bus, level](AUDIO_VOICE& v) { v.send_level[bus] = level; });
}
void Audio_SetVoiceSendScaled(AUDIO_VOICE* head, int32_t bus, int32_t flag) {
  if (bus < 0 || bus >= AUDIO_SUBMIX_BUS_COUNT) return;
  VL::ForChain(head, [bus, flag](AUDIO_VOICE& v) { v.send_scaled[bus] = flag ? 1 : 0; });
}
void Audio_SetVoiceFilter(AUDIO_VOICE* head, int32_t type, float cutoff, float resonance) {
  VL::ForChain(head, [=](AUDIO_VOICE& v) {
    v.filter_type = type;
    v.filter_cutoff = cutoff;
    v.filter_resonance = resonance;
  });
}
void Audio_SetVoicePositioning(AUDIO_VOICE* head, int32_t mode) {
  VL::ForChain(head, [mode](AUDIO_VOICE& v) { v.positioning = mode; });
}
void Audio_SetVoiceMatrixRow(AUDIO_VOICE* head, int32_t row, float gain) {
  if (row < 0 || row >= 8) return;
  VL::ForChain(head, [row, gain](AUDIO_VOICE& v) {
    for (float& x : v.matrix[row]) x = gain;
  });
}
void Audio_SetHeadVoiceMatrixRow(AUDIO_VOICE* head, int32_t row, float gain) {
  if (!head || row < 0 || row >= 8) return;
  for (float& x : head->matrix[row]) x = gain;
}
void Audio_SetVoicePosition(AUDIO_VOICE* head, const float* vector) {
  if (!vector) return;
  VL::ForChain(head, [vector](AUDIO_VOICE& v) { std::memcpy(v.position, vector, 16); });
}
void Audio_SetVoiceVelocity(AUDIO_VOICE* head, const float* vector) {
  if (!vector) return;
  VL::ForChain(head, [vector](AUDIO_VOICE& v) { std::memcpy(v.velocity, vector, 16); });
}
void Audio_SetVoiceMinDistance(AUDIO_VOICE* head, float distance) {
  VL::ForChain(head, [distance](AUDIO_VOICE& v) { v.min_distance = distance; });
}
void Audio_SetVoiceMaxDistance(AUDIO_VOICE* head, float distance) {
  VL::ForChain(head, [distance](AUDIO_VOICE& v) { v.max_distance = distance; });
}
void Audio_SetVoiceCallback(AUDIO_VOICE* head, AUDIO_VOICE_CALLBACK callback, uint32_t user_data) {
  VL::ForChain(head, [=](AUDIO_VOICE& v) {
    v.callback = callback;
    v.user_data = user_data;
  });
}

int32_t Audio_CountVoices(const AUDIO_VOICE* head) {
  int32_t n = 0;
  VL::ForChain(const_cast<AUDIO_VOICE*>(head), [&n](AUDIO_VOICE&) { ++n; });
  return n;
}

AUDIO_VOICE* Audio_GetSecondVoice(AUDIO_VOICE* head) { return head ? Audio_FindVoiceByIndex(head->next) : nullptr; }

uint32_t Audio_GetVoicePlayPosition(const AUDIO_VOICE* head, int32_t k) {
  const AUDIO_VOICE* v = head;
  for (int32_t i = 0; v && i < k; ++i) v = Audio_FindVoiceByIndex(v->next);
  return v ? v->consumed : 0;
}

void Audio_SetVoiceStreaming(AUDIO_VOICE* head, int32_t flag) {
  if (head) head->streaming = flag;
}
void Audio_AddStreamBytes(AUDIO_VOICE* head, int32_t bytes) {
  if (head) head->stream_bytes += bytes;
}
void Audio_ClearStreamBytes(AUDIO_VOICE* head) {
  if (head) head->stream_bytes = 0;
}
void Audio_SetVoiceChunkSize(AUDIO_VOICE* head, uint32_t bytes) {
  if (head) head->wma_chunk_size = bytes;
}
int32_t Audio_IsVoiceStalled(const AUDIO_VOICE* head) { return head ? head->stalled : 0; }

void Audio_PauseAllVoices() {
  for (AUDIO_VOICE& v : VL::G().voices)
    if (v.in_use && v.chain_head) Audio_PauseVoices(&v);
}

void Audio_ResumeAllVoices() {
  for (AUDIO_VOICE& v : VL::G().voices)
    if (v.in_use && v.chain_head) Audio_ResumeVoices(&v);
}

void Audio_ReleaseAllVoices() {
  for (AUDIO_VOICE& v : VL::G().voices)
    if (v.in_use && v.chain_head) Audio_ReleaseVoiceList(&v);
}

void Audio_SetVoiceDebug(int32_t on) { VL::G().debug = on; }
int32_t Audio_GetVoiceDebug() { return VL::G().debug; }

// ---- state ------------------------------------------------------------------------

AUDIO_VOICE* Audio_GetVoices() { return VL::G().voices; }
AUDIO_SUBMIX_BUS* Audio_GetSubmixBus(int32_t index) {
  return index >= 0 && index < AUDIO_SUBMIX_BUS_COUNT ? &VL::G().buses[index] : nullptr;
}
float* Audio_GetBusOutputGains() { return VL::G().bus_gains; }
IXAudio2* Audio_GetEngine() { return VL::G().engine; }
IXAudio2MasteringVoice* Audio_GetMasteringVoice() { return VL::G().master; }

void Audio_ShutdownVoiceSystem() {
  VL::GLOBALS& g = VL::G();
  // Destroyed without flushing: no buffer-end callback reaches samples
  // their owners may have unloaded.
  IXAudio2SourceVoice* alive[AUDIO_VOICE_COUNT * (1 + 2 * AUDIO_VOICE_RING)];
  int32_t n = 0;
  auto keep = [&](IXAudio2SourceVoice* s) {
    if (!VL::IsRealVoice(s)) return;
    for (int32_t i = 0; i < n; ++i)
      if (alive[i] == s) return;
    alive[n++] = s;
  };
  for (AUDIO_VOICE& v : g.voices) {
    keep(v.source_voice);
    for (AUDIO_VOICE_BUFFER& b : v.ring) {
      keep(b.voice);
      keep(b.next_voice);
    }
  }
  for (int32_t i = 0; i < n; ++i) alive[i]->DestroyVoice();
  Audio_DestroySubmixBuses();
  if (g.engine) g.engine->Release();
  g.engine = nullptr;
  g.master = nullptr;
  if (g.init_count > 0) {
    Util_RemoveCallAllFunction(&Audio_VoiceTick);
    Util_StopCallAll();
  }
  if (g.heap_ready) g.heap.Bind(nullptr, nullptr, 0);
  KZHEAPINTERFACE* main = Main_GetMainHeap();
  if (g.heap_records) main->Free(g.heap_records, VL::kFileHash, __LINE__);
  if (g.memory && g.memory_owned) main->Free(g.memory, VL::kFileHash, __LINE__);
  g.heap_records = nullptr;
  g.memory = nullptr;
  g.memory_owned = 0;
  g.heap_ready = 0;
  g.external_heap.~KZEXTERNALHEAP();
  new (&g.external_heap) KZEXTERNALHEAP();
  g.init_count = 0;
  g.bus_count = 0;
  std::memset(g.buses, 0, sizeof g.buses);
  std::memset(g.bus_gains, 0, sizeof g.bus_gains);
  g.master_volume = 1.0f;
  g.last_pass = g.last_tick = 0;
  for (int32_t i = 0; i < AUDIO_VOICE_COUNT; ++i) VL::ResetRecord(g.voices[i], i);
}
