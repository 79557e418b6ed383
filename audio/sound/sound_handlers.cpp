#include "audio/sound/sound_handlers.h"

#include <cstring>

#include "audio/sound/voice.h"
#include "audio/voice/voice_engine.h"
#include "engine/memory/heap.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/time/timer.h"

namespace sound_handlers_local {
KZAUDIO_RESOURCEHANDLER_INSTANCE instance;

struct STORED_SET {
  uint32_t count;
  uint32_t descriptions;  // self-relative; a window offset once bound
};

AUDIO_SAMPLE_DESC* Descriptions(uint8_t* set) {
  return static_cast<AUDIO_SAMPLE_DESC*>(Window_FromOffset(reinterpret_cast<STORED_SET*>(set)->descriptions));
}

// The item's set and its sample chunk with their extents; 0 without either.
int Find(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, uint8_t** set, uint32_t* set_size, uint8_t** samples,
         uint32_t* sample_size) {
  *set = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, set_size);
  *samples = Util_GetItemDataExtent(header, item, AUDIO_SAMPLE_BLOCK_KIND, sample_size);
  return *set && *samples;
}

// Stops every voice playing from this set: the slots' voices, then every
// other chain (the resident sounds start theirs straight from the sample
// set, and their loops never end by themselves).
void StopVoicesOf(uint8_t* set) {
  AUDIO_SOUND* head = Audio_GetActiveSlotList();
  for (AUDIO_SOUND *s = head->next, *n = s->next; s != head; s = n, n = s->next) {
    if (reinterpret_cast<const uint8_t*>(s->data) != set) continue;
    for (SOUND_VOICE_LINK *e = s->voices.next, *m = e->next; e != &s->voices; e = m, m = e->next)
      Audio_StopSoundVoice(static_cast<SOUND_VOICE*>(e));
  }
  AUDIO_VOICE* voices = Audio_GetVoices();
  const AUDIO_SAMPLE_DESC* first = Descriptions(set);
  const uint32_t count = reinterpret_cast<const STORED_SET*>(set)->count;
  if (!voices || !first) return;
  for (int32_t i = 0; i < AUDIO_VOICE_COUNT; ++i) {
    if (!voices[i].in_use || !voices[i].chain_head) continue;
    bool uses = false;
    for (AUDIO_VOICE* v = &voices[i]; v && !uses; v = v->next >= 0 ? Audio_FindVoiceByIndex(v->next) : nullptr)
      uses = v->sample >= first && v->sample < first + count;
    if (uses) Audio_ReleaseVoiceList(&voices[i]);
  }
}
}  // namespace sound_handlers_local
namespace SHL = sound_handlers_local;

int Audio_CheckSampleSet(const uint8_t* set, uint32_t set_size, uint32_t sample_size) {
  if (!set || set_size < sizeof(SHL::STORED_SET)) return 0;
  SHL::STORED_SET head;
  std::memcpy(&head, set, sizeof head);
  if (head.count == 0 || head.count > uint32_t(AUDIO_VOICE_COUNT) || head.descriptions == 0) return 0;
  const uint64_t need = uint64_t(head.count) * sizeof(AUDIO_SAMPLE_DESC);
  const uint32_t* field = reinterpret_cast<const uint32_t*>(set + 4);
  if (!Util_CheckSelfRelative(field, set, set_size, need, 4)) return 0;
  const uint8_t* first = Util_SelfRelativeTarget(field, head.descriptions);
  // The descriptions may not overlap the head they are reached from.
  if (first < set + sizeof head) return 0;
  for (uint32_t i = 0; i < head.count; ++i) {
    AUDIO_SAMPLE_DESC d;
    std::memcpy(&d, first + i * sizeof d, sizeof d);
    if (d.kind >= uint32_t(AUDIO_SAMPLE_KIND_COUNT) || d.use_count != 0) return 0;
    if (uint64_t(d.data.offset) + d.size > sample_size) return 0;
  }
  return 1;
}

void Audio_FixUpSampleSet(uint8_t* set, uint8_t* samples) {
  auto* head = reinterpret_cast<SHL::STORED_SET*>(set);
  Util_FixUpSelfRelative(&head->descriptions);
  AUDIO_SAMPLE_DESC* d = SHL::Descriptions(set);
  for (uint32_t i = 0; i < head->count; ++i) d[i].data = samples + d[i].data.offset;
}

void Audio_UnfixSampleSet(uint8_t* set, uint8_t* samples) {
  auto* head = reinterpret_cast<SHL::STORED_SET*>(set);
  AUDIO_SAMPLE_DESC* d = SHL::Descriptions(set);
  for (uint32_t i = 0; d && i < head->count; ++i)
    d[i].data.offset = uint32_t(d[i].data.get() - samples);
  Util_UndoSelfRelative(&head->descriptions);
}

KZAUDIO_RESOURCEHANDLER::KZAUDIO_RESOURCEHANDLER() : KZRESOURCEHANDLER(AUDIO_SOUND_RESOURCE_TYPE) {}

int KZAUDIO_RESOURCEHANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint8_t *set, *samples;
  uint32_t set_size, sample_size;
  if (!SHL::Find(item, header, &set, &set_size, &samples, &sample_size)) return 0;
  if (!Audio_CheckSampleSet(set, set_size, sample_size)) return 0;
  Audio_FixUpSampleSet(set, samples);
  return 1;
}

// Paused or held voices never give their buffers back by themselves: stop
// the set's voices first, run the per-frame hooks (the voice tick returns
// buffers) for at most five seconds, then count the rest as given back.
int KZAUDIO_RESOURCEHANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint8_t *set, *samples;
  uint32_t set_size, sample_size;
  if (!SHL::Find(item, header, &set, &set_size, &samples, &sample_size)) return 0;
  SHL::StopVoicesOf(set);
  auto* head = reinterpret_cast<SHL::STORED_SET*>(set);
  AUDIO_SAMPLE_DESC* d = SHL::Descriptions(set);
  const uint64_t start = Util_ReadTimer();
  for (uint32_t i = 0; d && i < head->count; ++i) {
    while (d[i].use_count != 0 && float(Util_ReadTimer() - start) * Util_SecondsPerTick < AUDIO_UNBIND_WAIT_SECONDS)
      KZLIBRARY::RunUpdateFunctions();
    d[i].use_count = 0;
  }
  Audio_UnfixSampleSet(set, samples);
  return 1;
}

KZAUDIO_STREAMBANKRESOURCEHANDLER::KZAUDIO_STREAMBANKRESOURCEHANDLER()
    : KZRESOURCEHANDLER(AUDIO_STREAMBANK_RESOURCE_TYPE) {}
int KZAUDIO_STREAMBANKRESOURCEHANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  return Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, nullptr) ? 1 : 0;
}
int KZAUDIO_STREAMBANKRESOURCEHANDLER::Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) { return 1; }

void* AUDIO_BLOCK_ALLOCATOR::Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) {
  KZHEAPINTERFACE* heap = Audio_GetMutexHeap();
  return heap ? Util_AllocFromHeap(size, heap, alignment, temporary ? KZHEAP_PLACEMENT_HIGH : KZHEAP_PLACEMENT_DEFAULT,
                                   file_hash, line)
              : nullptr;
}
int AUDIO_BLOCK_ALLOCATOR::Free(void* block) {
  KZHEAPINTERFACE* heap = Audio_GetMutexHeap();
  if (!heap || !block) return 0;
  Audio_FreeAudioMemory(block);
  return 1;
}

void KZAUDIO_RESOURCEHANDLER_INSTANCE::Init() {
  KZRESOURCE_GLOBAL& r = Util_GetResourceRegistry();
  // In front of the registry's own entries of these kinds.
  permanent.LinkFront(&r.allocators);
  temporary.LinkFront(&r.allocators);
  Util_RegisterResourceHandler(&sound);
  Util_RegisterResourceHandler(&stream_bank);
}

KZAUDIO_RESOURCEHANDLER_INSTANCE::~KZAUDIO_RESOURCEHANDLER_INSTANCE() {
  sound.Unlink();
  stream_bank.Unlink();
  permanent.Unlink();
  temporary.Unlink();
}

void Audio_RegisterResourceHandlerInstance() { KZLIBRARY::RegisterInitFunction(&SHL::instance, 0); }
KZAUDIO_RESOURCEHANDLER_INSTANCE* Audio_GetResourceHandlerInstance() { return &SHL::instance; }
