// Speech prebuilt caches: a package item (type 0xea308dd4) that keeps one
// take of each of its lines in memory, so those lines start at once. Each
// time a cached line is handed out its entry is marked for refill, and a
// background thread reads the entry's next take from the bank file into
// the cache's staging buffer; the main thread's per-frame update copies
// it over the resident data once nothing plays or queues that data, so the
// next request hears another recording.
//
// The item is read in place. Stored form (little-endian 32-bit words;
// "ref" is self-relative: the target's distance from the word itself, 0
// for none):
//   0 two words the loader leaves (0), 8 two list words (0),
//   16 staging buffer ref, 20 entry count, 24 bank file name ref (UTF-16,
//   terminated), 28 take offsets ref, 32 ref one past the last offset,
//   36 entries ref, 40 owner {seconds f32, channels, rate, interleave,
//   kind}, 60 three words the reader leaves (0);
//   entries of 32 bytes {first take slot, current take, resident data
//   ref, refill flag, use count, line, variant, take (-1)} sorted by line,
//   variant, take. Take slot k spans offsets[k] .. offsets[k + 1] of the
//   bank file; an entry's slots run up to the next entry's first.
// The bind checks every reference, the entry order, the take ranges
// (ascending, inside the bank file) and the room of the staging buffer and
// of every resident area, and refuses the item otherwise.
//
// Threads: the reader thread touches only the staging buffer, the file and
// (under the one cache lock) the read state; the main thread does every
// copy and list change under the same lock. Everything else: main thread.
#pragma once
#include <cstdint>
#include <memory>

#include "audio/speech/speech_lookup.h"
#include "engine/resource/resource_handler.h"
#include "engine/thread/thread.h"

constexpr uint32_t SPEECH_PREBUILT_CACHE_TYPE = 0xea308dd4u;
constexpr uint32_t SPEECH_CACHE_HEADER_BYTES = 72;
constexpr uint32_t SPEECH_CACHE_ENTRY_BYTES = 32;
// The reader's stack: file reads through the devices under the sanitizers
// need far more than 16 KiB.
constexpr uint32_t SPEECH_CACHE_THREAD_STACK = 0x40000;

enum SPEECH_CACHE_READ_STATE : int32_t {
  SPEECH_CACHE_IDLE = 0,
  SPEECH_CACHE_READING = 1,
  SPEECH_CACHE_READ_DONE = 2,
  SPEECH_CACHE_READ_FAILED = 3,
};

// An entry as stored.
struct SPEECH_CACHE_ENTRY {
  int32_t first;
  int32_t current;
  int32_t data;  // self-relative
  int32_t refill;
  int32_t use_count;
  int32_t line;
  int32_t variant;
  int32_t take;
};
static_assert(sizeof(SPEECH_CACHE_ENTRY) == SPEECH_CACHE_ENTRY_BYTES, "cache entries are 32 bytes");

// 1 when the stored item of `size` bytes is sound over a bank file of
// `file_size` bytes; else 0 with a reason (Audio_GetSpeechCacheError).
int Audio_CheckSpeechCache(const uint8_t* data, uint32_t size, uint64_t file_size);
const char* Audio_GetSpeechCacheError();
// The bank file name of an item that passed the check's header part, or null.
const char16_t* Audio_GetSpeechCacheFileName(const uint8_t* data, uint32_t size);

class SPEECH_PREBUILT_CACHE final : public SPEECH_LOOKUP {
 public:
  class THREAD final : public KZTHREAD {
   public:
    // One read for the cache in user_data; 0.
    uint32_t Run(uint32_t start_value, uintptr_t user_data) override;
  };

  // Resident references (kind 1) whose acquire and release hooks count the
  // entry's uses; marks the entry for refill.
  int32_t GetLine(int32_t line, int32_t variant, int32_t take, SPEECH_LINE_REF* out) override;
  int32_t GetCategoryLine(int32_t, int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  const AUDIO_STREAM_SOURCE* GetStreamName() override { return nullptr; }
  // Take 1 for a cached line.
  int32_t PickTake(int32_t line, int32_t variant, int32_t* take, int32_t flag, int32_t lowest,
                   int32_t highest) override;
  int32_t GetTakeList(int32_t, int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetTakes(int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetKeyValue(uint32_t) override { return 0; }
  int32_t GetCount() override { return entry_count; }
  int32_t IsPlayed(int32_t) override { return 0; }
  // data: an item that passed Audio_CheckSpeechCache (its size in `size`
  // first); bank unused. Links the cache into the global list.
  void Bind(const void* data, const SPEECH_BANK* bank) override;
  void Unbind() override;
  void BeginGame() override;
  void EndGame() override;
  // Waits for a read of this cache under way or finished; idle after.
  void DeinitGame();

  int32_t FindEntry(int32_t line, int32_t variant, int32_t take, int32_t* entry) override;
  SPEECH_CACHE_ENTRY* Entry(int32_t index) const;
  int32_t TakeCount(int32_t index) const;
  uint32_t SlotSize(int32_t slot) const;
  uint8_t* ResidentData(int32_t index) const;
  int32_t GetReadState() const;

  uint8_t* item = nullptr;
  uint32_t size = 0;
  uint8_t* staging = nullptr;
  int32_t entry_count = 0;
  const char16_t* file = nullptr;
  const uint32_t* offsets = nullptr;
  int32_t slot_count = 0;
  SPEECH_CACHE_ENTRY* entries = nullptr;
  AUDIO_BUFFER_OWNER owner = {};
  // Per entry, the owner its handed-out line points at: the stored format
  // with the length of the take the resident data holds. The stored
  // seconds word is one length for every line and take of the cache, and a
  // line walked on the frames' clock must last as long as its samples.
  std::unique_ptr<AUDIO_BUFFER_OWNER[]> take_owners;
  int32_t read_slot = 0;
  int32_t read_state = SPEECH_CACHE_IDLE;
  int32_t read_entry = 0;
  SPEECH_PREBUILT_CACHE* list_next = nullptr;
  SPEECH_PREBUILT_CACHE* list_prev = nullptr;
};

// Binds a checked item into one of the native cache objects beside it
// (eight at most); a damaged item is refused.
class SPEECHPREBUILTCACHE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  constexpr SPEECHPREBUILTCACHE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(SPEECH_PREBUILT_CACHE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

constexpr int32_t SPEECH_CACHE_OBJECTS = 8;
// The bound cache of an item's data, or null.
SPEECH_PREBUILT_CACHE* Audio_FindSpeechCache(const void* item_data);
// Binds a checked item outside a package (tests); null when all objects
// are taken or the item is refused.
SPEECH_PREBUILT_CACHE* Audio_BindSpeechCache(uint8_t* data, uint32_t size);
void Audio_UnbindSpeechCache(SPEECH_PREBUILT_CACHE* cache);

// The lock and the empty list (start-up); the per-frame step of every
// cache in the list (main loop).
void Audio_InitSpeechCaches();
int32_t Audio_AreSpeechCachesReady();
void Audio_UpdateSpeechCaches();
int32_t Audio_GetSpeechCacheCount();
