#include "engine/resource/resource_lookup.h"
#include "audio/speech/commentary_speech.h"

#include "audio/speech/speech_cache.h"
#include "audio/speech/speech_index.h"
#include "audio/system/response_resources.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/static_context.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"

namespace commentary_speech_local {

SPEECH_BANK bank{};
SPEECH_STREAM_INDEX index;
// A lookup has one link, so each slot gets its own table over the data.
SPEECH_MAPPING_TABLE tables[4];
SPEECH_PREBUILT_CACHE* cache = nullptr;
int32_t attached = 0;
KZSTATICCONTEXT match_speech;
constexpr int32_t kTableSlots[] = {1, 2, 8, 9};

// An item's data; with `bound` only when its handler bound it (the
// index's handler fixes what it checked, and refused data stays stored).
uint8_t* Item(uint32_t context_hash, const char* name, uint32_t type, uint32_t* size, bool bound) {
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(context_hash, Util_HashString(name, KZHASH_NO_LIMIT), type, &context);
  if (!item || !context || !context->header) return nullptr;
  if (bound && !Util_IsResourceItemBound(context, item)) return nullptr;
  return Util_GetItemDataExtent(context->header, item, KZRESOURCE_DATA_KIND, size);
}

// Detaches from one aggregate: the children but this module's stay.
void Remove(SPEECH_AGGREGATE_LOOKUP* slot, SPEECH_LOOKUP* child) {
  SPEECH_LOOKUP** at = &slot->children;
  while (*at) {
    if (*at == child) {
      *at = child->next;
      child->next = nullptr;
      return;
    }
    at = &(*at)->next;
  }
}

}  // namespace commentary_speech_local

namespace CSL = commentary_speech_local;

int Audio_AttachCommentarySpeech(uint32_t context_hash) {
  Audio_DetachCommentarySpeech();
  uint32_t bank_size = 0, index_size = 0, table_size = 0;
  const uint8_t* bank = CSL::Item(context_hash, "commentary-bank", 0x61DF2234u, &bank_size, false);
  const uint8_t* index = CSL::Item(context_hash, "commentary-index", 0x2AA494E0u, &index_size, true);
  // The table is raw data: its reference bound by the raw-data handler, the
  // rows it points at checked here.
  const uint8_t* raw = CSL::Item(context_hash, "commentary-table", RAWDATA_RESOURCE_TYPE, &table_size, true);
  const uint8_t* table = Audio_GetRawDataTarget(raw, table_size, &table_size);
  if (!bank || !index || !table || !Audio_ReadSpeechBank(bank, bank_size, &CSL::bank)) return 0;
  if (Audio_GetSpeechIndexEntryCount(index) > CSL::bank.item_count ||
      !Audio_CheckSpeechMappingTable(table, table_size, CSL::bank.item_count))
    return 0;
  CSL::index.Bind(index, &CSL::bank);
  Audio_GetOwnSpeechLookup(0)->AddChild(&CSL::index);
  // The package's prebuilt cache, when its handler bound it, answers first.
  uint32_t cache_size = 0;
  if (uint8_t* cached = CSL::Item(context_hash, "commentary-cache", SPEECH_PREBUILT_CACHE_TYPE, &cache_size, true))
    CSL::cache = Audio_FindSpeechCache(cached);
  if (CSL::cache) Audio_GetOwnSpeechLookup(0)->AddChild(CSL::cache);
  for (int32_t i = 0; i < 4; ++i) {
    CSL::tables[i].Bind(table, &CSL::bank);
    Audio_GetOwnSpeechLookup(CSL::kTableSlots[i])->AddChild(&CSL::tables[i]);
  }
  CSL::attached = 1;
  return 1;
}

void Audio_DetachCommentarySpeech() {
  if (!CSL::attached) return;
  CSL::Remove(Audio_GetOwnSpeechLookup(0), &CSL::index);
  if (CSL::cache) CSL::Remove(Audio_GetOwnSpeechLookup(0), CSL::cache);
  CSL::cache = nullptr;
  for (int32_t i = 0; i < 4; ++i) {
    CSL::Remove(Audio_GetOwnSpeechLookup(CSL::kTableSlots[i]), &CSL::tables[i]);
    CSL::tables[i].Unbind();
  }
  CSL::index.Unbind();
  CSL::attached = 0;
}

int32_t Audio_IsCommentarySpeechAttached() { return CSL::attached; }

uint32_t Audio_GetMatchSpeechContextHash() { return Util_HashString("commentary.iff", KZHASH_NO_LIMIT); }

void Audio_LoadMatchSpeech() {
  if (CSL::match_speech.InUse()) return;
  // Posted and waited for, as the preparation waits for its loads: the
  // match start attaches it a few steps on.
  if (Loading_GetService().LoadStaticContext(&CSL::match_speech, Audio_GetMatchSpeechContextHash(),
                                             u"commentary.iff", nullptr, nullptr, nullptr, nullptr, 0, 0, 0,
                                             __LINE__))
    Loading_GetService().WaitForAll();
}
