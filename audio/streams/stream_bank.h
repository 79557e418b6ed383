// The stream description a stream-bank item holds: the bank file, the
// three format words sequences lock to, the format record the stream
// takes, and the table of entry offsets (entry i runs from offset i to
// offset i + 1). Stored bytes are outside bytes: they are checked whole
// before anything is taken from them.
#pragma once
#include <cstdint>

#include "audio/streams/stream_sequence.h"

constexpr int32_t AUDIO_STREAM_BANK_FILE_CHARS = 32;
// file (32 wide characters), format words (3), format record (4), entry count.
constexpr uint32_t AUDIO_STREAM_BANK_HEADER_BYTES = AUDIO_STREAM_BANK_FILE_CHARS * 2 + 8 * 4;

// A checked description.
struct AUDIO_STREAM_BANK {
  char16_t file[AUDIO_STREAM_BANK_FILE_CHARS];
  AUDIO_STREAM_SOURCE source;  // source.file points at file
  uint32_t entry_count;
  const uint8_t* offsets;  // entry_count + 1 little-endian words, not decreasing
};

// 1 with the bank filled; 0 with a reason (Audio_GetStreamBankError) for a
// description that is short, has no terminated file name, a format out of
// range, an entry table that does not fit or offsets that fall back.
int Audio_ReadStreamBank(const uint8_t* bytes, uint32_t size, AUDIO_STREAM_BANK* bank);
const char* Audio_GetStreamBankError();
// The byte range of an entry; an index past the table gives 0 (empty).
int Audio_GetStreamBankRange(const AUDIO_STREAM_BANK* bank, uint32_t index, uint32_t* start, uint32_t* end);
// The format record a sequence stream accepts.
int Audio_IsStreamFormatValid(const AUDIO_STREAM_FORMAT* format);
