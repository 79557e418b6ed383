// The sound item's and the stream bank's resource handlers, and the
// start-up object that registers them with the audio heap's two block
// kinds. A sound item holds a sample set (data kind 0xBB05A9C1: a count and
// a self-relative pointer to its 36-byte descriptions) and a sample-data
// chunk (block kind 0x76CBC6E7) whose offsets the descriptions' data words
// hold. Binding checks everything first and refuses a damaged set (bind 0,
// nothing written); unbinding stops the voices of the set, waits for their
// buffers and restores the stored bytes.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/resource/resource_handler.h"

constexpr uint32_t AUDIO_STREAMBANK_RESOURCE_TYPE = 0x61DF2234u;
constexpr uint32_t AUDIO_SAMPLE_BLOCK_KIND = 0x76CBC6E7u;
constexpr uint32_t AUDIO_TEMPORARY_BLOCK_KIND = 0xB7F8743Eu;
constexpr float AUDIO_UNBIND_WAIT_SECONDS = 5.0f;

class KZAUDIO_RESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  KZAUDIO_RESOURCEHANDLER();
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

class KZAUDIO_STREAMBANKRESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  KZAUDIO_STREAMBANKRESOURCEHANDLER();
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

// Blocks of one kind from the audio heap, asked for at allocation time
// (the heap exists once the voice layer has started).
class AUDIO_BLOCK_ALLOCATOR final : public KZRESOURCEALLOCATOR {
 public:
  AUDIO_BLOCK_ALLOCATOR(uint32_t kind, uint32_t temporary) : KZRESOURCEALLOCATOR(kind, temporary) {}
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) override;
  int Free(void* block) override;
};

class KZAUDIO_RESOURCEHANDLER_INSTANCE final : public KZLIBRARY::INIT_FUNCTION {
 public:
  void Init() override;
  ~KZAUDIO_RESOURCEHANDLER_INSTANCE() override;

  KZAUDIO_RESOURCEHANDLER sound;
  KZAUDIO_STREAMBANKRESOURCEHANDLER stream_bank;
  AUDIO_BLOCK_ALLOCATOR permanent{AUDIO_SAMPLE_BLOCK_KIND, 0};
  AUDIO_BLOCK_ALLOCATOR temporary{AUDIO_TEMPORARY_BLOCK_KIND, 1};
};

// The static-hook slot's function: links the start-up object.
void Audio_RegisterResourceHandlerInstance();
KZAUDIO_RESOURCEHANDLER_INSTANCE* Audio_GetResourceHandlerInstance();

// 1 when a stored sample set of set_size bytes and its descriptions lie
// inside the set, count 1..128, every description's data inside the
// sample chunk of sample_size bytes, its kind known and no buffer counted.
int Audio_CheckSampleSet(const uint8_t* set, uint32_t set_size, uint32_t sample_size);
// The fix-up and its undoing over a checked set and its sample chunk.
void Audio_FixUpSampleSet(uint8_t* set, uint8_t* samples);
void Audio_UnfixSampleSet(uint8_t* set, uint8_t* samples);
