// Speech indexes: the map from (line, variant, take) to the item of a
// recording in its speech bank, as the package handlers bind it, and the
// lookup that answers from one index over one bank, remembering which
// recordings were played in the current game so that takes do not repeat.
//
// Current format (type 0x2aa494e0), header of 28 bytes: word 0 (the entry
// count, or 0xff << 24 | the position of the word holding it, behind the
// key remap table), self-relative pointers to sections A, B, C and the 16-bit
// arrays D and E, the three 8-bit section record counts and the flags (low 4
// bits: decimal digits of the variant inside a composite key). Section A
// records (16 bytes) hold single takes, B (20) takes 1..n, C (20) explicit
// take lists in D. Stored bytes are outside bytes: checked whole before any
// pointer is fixed. Bound data holds window offsets; unbinding restores the
// stored form byte for byte. Main thread only.
#pragma once
#include <cstdint>

#include "audio/speech/speech_lookup.h"
#include "engine/resource/resource_handler.h"

constexpr uint32_t SPEECH_INDEX_HEADER_BYTES = 28;
constexpr uint32_t SPEECH_INDEX_A_RECORD_BYTES = 16;
constexpr uint32_t SPEECH_INDEX_BC_RECORD_BYTES = 20;
constexpr uint32_t SPEECH_OLD_INDEX_HEADER_BYTES = 23;
constexpr uint32_t SPEECH_OLD_INDEX_A_RECORD_BYTES = 12;
constexpr uint32_t SPEECH_OLD_INDEX_BC_RECORD_BYTES = 16;

// 1 when a stored current-format index is whole: every pointer inside the
// blob, the variants per key equal to the mask's bits, key lists sorted,
// D and E indices inside their arrays, the remap table inside the header's
// bounds and sorted, and every entry below the index's entry count.
int Audio_CheckSpeechIndex(const uint8_t* data, uint32_t size);
const char* Audio_GetSpeechIndexError();
// Stored form to bound form and back (the check must have passed).
void Audio_FixUpSpeechIndex(uint8_t* data);
void Audio_UndoSpeechIndex(uint8_t* data);
// The older format: its pointers only.
int Audio_CheckOldSpeechIndex(const uint8_t* data, uint32_t size);
void Audio_FixUpOldSpeechIndex(uint8_t* data);
void Audio_UndoOldSpeechIndex(uint8_t* data);

// Over bound data.
uint32_t Audio_GetSpeechIndexEntryCount(const uint8_t* index);
int32_t Audio_RemapSpeechKey(const uint8_t* index, int64_t key);
int32_t Audio_FindSpeechEntry(const uint8_t* index, int32_t line, int32_t variant, int32_t take, int32_t* entry);
int32_t Audio_FindSpeechTakes(const uint8_t* index, int32_t line, int32_t variant, SPEECH_TAKE_RECORD* out);
// A remapped key's search.
int32_t Audio_FindSpeechKeyEntry(const uint8_t* index, int32_t key, int32_t variant, int32_t take, int32_t* entry);
int32_t Audio_FindSpeechKeyTakes(const uint8_t* index, int32_t key, int32_t variant, SPEECH_TAKE_RECORD* out);

class SPEECH_STREAM_INDEX final : public SPEECH_LOOKUP {
 public:
  ~SPEECH_STREAM_INDEX() override { EndGame(); }
  int32_t GetSubLine(int32_t line, int32_t sub_id, int32_t variant, int32_t take, SPEECH_LINE_REF* out) override;
  int32_t FindEntry(int32_t line, int32_t variant, int32_t take, int32_t* entry) override;
  int32_t GetLine(int32_t line, int32_t variant, int32_t take, SPEECH_LINE_REF* out) override;
  int32_t GetCategoryLine(int32_t, int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  const AUDIO_STREAM_SOURCE* GetStreamName() override { return bank ? &bank->source : nullptr; }
  int32_t PickTake(int32_t line, int32_t variant, int32_t* take, int32_t flag, int32_t lowest,
                   int32_t highest) override;
  int32_t GetTakeList(int32_t line, int32_t sub_id, int32_t variant, SPEECH_TAKE_RECORD* out) override;
  int32_t GetTakes(int32_t line, int32_t variant, SPEECH_TAKE_RECORD* out) override;
  int32_t GetKeyValue(uint32_t) override { return -1; }
  int32_t GetCount() override { return index ? int32_t(Audio_GetSpeechIndexEntryCount(index)) : 0; }
  int32_t IsPlayed(int32_t entry) override;
  void MarkPlayed(int32_t entry) override;
  void ClearPlayed(int32_t entry) override;
  // Bound index data over the bank; refused (left empty) when the index
  // numbers more entries than the bank has items.
  void Bind(const void* data, const SPEECH_BANK* bank) override;
  void Unbind() override;
  // Played marks for the game (main heap), and their release.
  void BeginGame() override;
  void EndGame() override;

  const uint8_t* index = nullptr;
  const SPEECH_BANK* bank = nullptr;
  uint32_t* played = nullptr;
  uint32_t played_words = 0;

 private:
  void Fill(int32_t entry, SPEECH_LINE_REF* out);
};

// The package handlers: they check the item's data, fix it in place on
// bind and turn it back to its stored form on unbind.
class SPEECHINDEX_NEW_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  constexpr SPEECHINDEX_NEW_RESOURCE_HANDLER() : KZRESOURCEHANDLER(0x2AA494E0u) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
class SPEECHINDEX_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  constexpr SPEECHINDEX_RESOURCE_HANDLER() : KZRESOURCEHANDLER(0x4014B412u) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
