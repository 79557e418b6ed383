/*
 * Checks a stored stream description, fills a bank record from it, and then answers entry byte
 * ranges out of the checked table. The record is built in a local and copied out after the last
 * check, so a refused description leaves the caller's record as it was. The offset table stays in
 * the caller's bytes, which must outlive the bank.
 */
#include "audio/streams/stream_bank.h"

#include <cstring>

#include "audio/streams/audio_stream.h"

namespace stream_bank_local {

const char* error = "";

// Goes through memcpy because the stored words need not lie on a 4-byte boundary.
uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

int Fail(const char* why) {
  error = why;
  return 0;
}

}  // namespace stream_bank_local

namespace BL = stream_bank_local;

int Audio_IsStreamFormatValid(const AUDIO_STREAM_FORMAT* f) {
  return f && f->channels >= 1 && f->channels <= uint32_t(AUDIO_STREAM_MAX_CHANNELS) &&
         f->kind < uint32_t(AUDIO_SAMPLE_KIND_COUNT) && f->sample_rate >= 1000 && f->sample_rate <= 192000 &&
         (f->channels == 1 || f->interleave >= 1);
}

int Audio_ReadStreamBank(const uint8_t* bytes, uint32_t size, AUDIO_STREAM_BANK* bank) {
  if (!bytes || !bank) return BL::Fail("no stream description");
  if (size < AUDIO_STREAM_BANK_HEADER_BYTES) return BL::Fail("stream description shorter than its header");
  AUDIO_STREAM_BANK b{};
  int32_t n = 0;
  for (; n < AUDIO_STREAM_BANK_FILE_CHARS; ++n) {
    uint16_t c;
    std::memcpy(&c, bytes + n * 2, 2);
    b.file[n] = char16_t(c);
    if (!c) break;
  }
  // A full count of 32 means that no terminator was found.
  if (n == 0 || n == AUDIO_STREAM_BANK_FILE_CHARS) return BL::Fail("stream description without a bank file name");
  const uint8_t* w = bytes + AUDIO_STREAM_BANK_FILE_CHARS * 2;
  for (int i = 0; i < 3; ++i) b.source.format[i] = BL::Word(w + i * 4);
  AUDIO_STREAM_FORMAT& f = b.source.stream_format;
  f = {BL::Word(w + 12), BL::Word(w + 16), BL::Word(w + 20), BL::Word(w + 24)};
  if (!Audio_IsStreamFormatValid(&f)) return BL::Fail("stream description with a format out of range");
  b.entry_count = BL::Word(w + 28);
  // Widened to 64 bits so that a huge count cannot wrap: 0xFFFFFFFF entries come to 0x400000000
  // bytes and are refused, where 32-bit arithmetic would give 0.
  const uint64_t table = (uint64_t(b.entry_count) + 1) * 4;
  if (table > size - AUDIO_STREAM_BANK_HEADER_BYTES) return BL::Fail("stream bank entry table does not fit");
  b.offsets = bytes + AUDIO_STREAM_BANK_HEADER_BYTES;
  for (uint32_t i = 0; i < b.entry_count; ++i)
    if (BL::Word(b.offsets + (i + 1) * 4) < BL::Word(b.offsets + i * 4))
      return BL::Fail("stream bank entry offsets fall back");
  *bank = b;
  // Set after the copy, because the copied pointer cannot lead to the local's name; a bank copied
  // by assignment still points at this one's name.
  bank->source.file = bank->file;
  BL::error = "";
  return 1;
}

const char* Audio_GetStreamBankError() { return BL::error; }

// With offsets 0, 100, 250 there are two entries: index 1 gives 100 to 250, index 2 is refused
// with both results 0.
int Audio_GetStreamBankRange(const AUDIO_STREAM_BANK* bank, uint32_t index, uint32_t* start, uint32_t* end) {
  if (start) *start = 0;
  if (end) *end = 0;
  if (!bank || !bank->offsets || index >= bank->entry_count) return 0;
  if (start) *start = BL::Word(bank->offsets + index * 4);
  if (end) *end = BL::Word(bank->offsets + (index + 1) * 4);
  return 1;
}
