// The speech list of the draft room and the trophy ceremony: a package
// item (name 0x41347e2e, type 0xff882772) of a 32-bit row count and rows of
// four words {bank name, lookup data name, unused, lookup kind}, the names
// stored as self-relative references (the text lies that many bytes on
// from the field, 0 none) to NUL-terminated wide texts inside the item.
// Outside bytes: every row, reference and text is checked against the
// item's size before anything is read. Main thread.
#pragma once
#include <cstdint>

constexpr uint32_t SPEECH_LIST_NAME = 0x41347E2Eu;
constexpr uint32_t SPEECH_LIST_TYPE = 0xFF882772u;
constexpr uint32_t SPEECH_LIST_ROW_BYTES = 16;
constexpr int32_t SPEECH_LIST_NAME_CHARACTERS = 256;
constexpr int32_t SPEECH_LIST_MAX_ROWS = 64;

// A row as read: the name hashes of its two texts (0 for none).
struct SPEECH_LIST_ROW {
  uint32_t bank_hash;
  uint32_t lookup_hash;
  uint32_t unused;
  uint32_t kind;  // 0 speech index, 1 mapping table
};

// The row count with up to `capacity` rows filled, or -1 (the reason in
// Audio_GetSpeechListError) when the item is short, counts more rows than
// it holds or than SPEECH_LIST_MAX_ROWS, or a reference leaves it, or a
// text has no end inside it or is longer than SPEECH_LIST_NAME_CHARACTERS,
// or a row's third word (its lookup slot) is above 20 or its kind above 3.
int32_t Audio_ReadSpeechList(const uint8_t* data, uint32_t size, SPEECH_LIST_ROW* rows, int32_t capacity);
const char* Audio_GetSpeechListError();
// The list of the loaded packages, read whole into rows (at most
// SPEECH_LIST_MAX_ROWS); 0 rows when it is absent, -1 when damaged.
int32_t Audio_FindSpeechList(SPEECH_LIST_ROW* rows);
// The phrase kind 0..3 of a bank name hash, -1 for any other name.
int32_t Audio_GetSpeechPhraseKind(uint32_t bank_hash);
