/*
 * Builds one lookup for each usable row of the speech list and groups the lookups by phrase kind,
 * so that a caller can ask a kind's aggregate without knowing which bank holds a line. Loading
 * releases the previous sets first, and release undoes the links before it deletes what they point
 * to.
 */
#include "audio/speech/scenes/phrase_sets.h"

#include "audio/speech/scenes/scene_speech.h"
#include "audio/speech/speech_index.h"
#include "audio/system/response_resources.h"

namespace phrase_sets_local {

// Null means a missing or mismatched item or an unknown row kind; the caller then keeps the bank
// without a lookup. On success the caller owns the result.
SPEECH_LOOKUP* MakeLookup(const SPEECH_LIST_ROW& row, const SPEECH_BANK* bank) {
  if (row.kind == 0) {
    uint32_t size = 0;
    const uint8_t* index = Audio_FindSceneSpeechItem(row.lookup_hash, SCENE_SPEECH_INDEX_TYPE, &size, true);
    if (!index || Audio_GetSpeechIndexEntryCount(index) > bank->item_count) return nullptr;
    auto* lookup = new SPEECH_STREAM_INDEX;
    lookup->Bind(index, bank);
    return lookup;
  }
  if (row.kind == 1) {
    uint32_t size = 0, table_size = 0;
    const uint8_t* raw = Audio_FindSceneSpeechItem(row.lookup_hash, RAWDATA_RESOURCE_TYPE, &size, true);
    const uint8_t* table = Audio_GetRawDataTarget(raw, size, &table_size);
    if (!table || !Audio_CheckSpeechMappingTable(table, table_size, bank->item_count)) return nullptr;
    auto* lookup = new SPEECH_MAPPING_TABLE;
    lookup->Bind(table, bank);
    return lookup;
  }
  return nullptr;
}

}  // namespace phrase_sets_local

int32_t Audio_LoadPhraseSets(SCENE_PHRASE_SETS* sets) {
  Audio_ReleasePhraseSets(sets);
  SPEECH_LIST_ROW rows[SPEECH_LIST_MAX_ROWS];
  const int32_t count = Audio_FindSpeechList(rows);
  if (count <= 0) return 0;
  // The parentheses zero the entries, so skipped rows hold null pointers that the release can pass
  // over.
  sets->entries = new SCENE_PHRASE_ENTRY[size_t(count)]();
  sets->entry_count = count;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t kind = Audio_GetSpeechPhraseKind(rows[i].bank_hash);
    if (kind < 0) continue;
    uint32_t size = 0;
    const uint8_t* record = Audio_FindSceneSpeechItem(rows[i].bank_hash, SCENE_SPEECH_BANK_TYPE, &size, false);
    if (!record) continue;
    auto* bank = new SPEECH_BANK{};
    if (!Audio_ReadSpeechBank(record, size, bank)) {
      delete bank;
      continue;
    }
    SCENE_PHRASE_ENTRY& e = sets->entries[i];
    e.bank = bank;
    if (!sets->first_source) sets->first_source = &bank->source;
    // Counts banks, not lookups: with four banks read and one index refused, the result is 4
    // although three lookups joined the aggregates.
    ++sets->loaded;
    e.lookup = phrase_sets_local::MakeLookup(rows[i], bank);
    if (!e.lookup) continue;
    e.lookup->BeginGame();
    sets->kinds[kind].AddChild(e.lookup);
  }
  return sets->loaded;
}

void Audio_ReleasePhraseSets(SCENE_PHRASE_SETS* sets) {
  // The aggregates go first, since they refer to lookups deleted below; each lookup in turn goes
  // before the bank it is bound to.
  for (SPEECH_AGGREGATE_LOOKUP& k : sets->kinds) k.UnlinkAll();
  for (int32_t i = 0; i < sets->entry_count; ++i) {
    SCENE_PHRASE_ENTRY& e = sets->entries[i];
    if (e.lookup) {
      e.lookup->EndGame();
      e.lookup->Unbind();
      delete e.lookup;
    }
    delete e.bank;
  }
  delete[] sets->entries;
  sets->entries = nullptr;
  sets->entry_count = 0;
  sets->loaded = 0;
  // Pointed into a bank that has just been deleted.
  sets->first_source = nullptr;
}
