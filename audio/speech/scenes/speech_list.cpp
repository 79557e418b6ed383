/*
 * Reads a packaged speech list into rows of name hashes, checking each offset against the item's
 * size before following it. Audio_FindSpeechList locates the item and passes it to
 * Audio_ReadSpeechList, which leaves the reason for a refusal in one shared error text.
 */
#include "audio/speech/scenes/speech_list.h"

#include <cstring>

#include "audio/speech/scenes/scene_speech.h"
#include "engine/hash/name_hash.h"

namespace speech_list_local {

const char* error = "";

// Copied bytewise, since the data need not be aligned for a 32-bit read.
uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// The hash of the text a reference at `field` names; false when damaged.
bool Name(const uint8_t* data, uint32_t size, uint32_t field, uint32_t* hash) {
  const uint32_t relative = Word(data + field);
  *hash = 0;
  if (relative == 0) return true;
  // Summed in 64 bits so a huge reference cannot wrap back into the item. Field 4 with reference
  // 32 puts the text at byte 36.
  const uint64_t at = uint64_t(field) + relative;
  if (at >= size) {
    error = "a name reference leaves the list";
    return false;
  }
  char16_t text[SPEECH_LIST_NAME_CHARACTERS + 1];
  for (int32_t n = 0;; ++n) {
    const uint64_t c = at + uint64_t(n) * 2;
    if (c + 2 > size) {
      error = "a name runs past the list";
      return false;
    }
    // 256 characters and their NUL just fit the buffer; a 257th character is refused on the next
    // pass, before it would write outside.
    if (n > SPEECH_LIST_NAME_CHARACTERS) {
      error = "a name is too long";
      return false;
    }
    std::memcpy(&text[n], data + c, 2);
    if (text[n] == 0) break;
  }
  *hash = Util_HashWideString(text, KZHASH_NO_LIMIT);
  return true;
}

}  // namespace speech_list_local

namespace SPLIST = speech_list_local;

int32_t Audio_ReadSpeechList(const uint8_t* data, uint32_t size, SPEECH_LIST_ROW* rows, int32_t capacity) {
  SPLIST::error = "";
  if (!data || size < 4) {
    SPLIST::error = "the list is shorter than its count";
    return -1;
  }
  const uint32_t count = SPLIST::Word(data);
  // The size check above keeps size - 4 from wrapping. Two rows need 36 bytes in all.
  if (count > uint32_t(SPEECH_LIST_MAX_ROWS) || uint64_t(count) * SPEECH_LIST_ROW_BYTES > size - 4) {
    SPLIST::error = "the list counts more rows than it holds";
    return -1;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t row = 4 + i * SPEECH_LIST_ROW_BYTES;
    SPEECH_LIST_ROW r{};
    if (!SPLIST::Name(data, size, row, &r.bank_hash) || !SPLIST::Name(data, size, row + 4, &r.lookup_hash)) return -1;
    r.unused = SPLIST::Word(data + row + 8);
    r.kind = SPLIST::Word(data + row + 12);
    // The same item is the arena's speech-bank schedule: its word is a
    // lookup slot 0..20 and its kind 0..3.
    if (r.unused > 20 || r.kind > 3) {
      SPLIST::error = r.kind > 3 ? "an entry's kind is above 3" : "an entry's slot is above 20";
      return -1;
    }
    // Rows beyond the capacity are still checked and counted, so the result can exceed what was
    // stored. After a -1, rows before the bad one may already be filled.
    if (rows && int32_t(i) < capacity) rows[i] = r;
  }
  return int32_t(count);
}

const char* Audio_GetSpeechListError() { return SPLIST::error; }

int32_t Audio_FindSpeechList(SPEECH_LIST_ROW* rows) {
  uint32_t size = 0;
  const uint8_t* data = Audio_FindSceneSpeechItem(SPEECH_LIST_NAME, SPEECH_LIST_TYPE, &size, true);
  if (!data) return 0;
  return Audio_ReadSpeechList(data, size, rows, SPEECH_LIST_MAX_ROWS);
}

int32_t Audio_GetSpeechPhraseKind(uint32_t bank_hash) {
  constexpr uint32_t kKinds[4] = {0x487608B9u, 0xDE873B85u, 0xFA20E90Eu, 0x9E4C2C0Au};
  for (int32_t k = 0; k < 4; ++k)
    if (kKinds[k] == bank_hash) return k;
  return -1;
}
