/*
 * Builds small inputs for two stream parsers, some well formed and some with one property off. The
 * xWMA items are a slot-size byte followed by records made here, while the stream-bank items come
 * from the sound set writer's own description builder. Everything is computed from constants, so
 * each run gives the same bytes.
 */
#include "tools/audio/stream_fuzz_seeds.h"

#include <cstring>

#include "tools/audio/sound_set_writer.h"

namespace {

void Put(std::vector<uint8_t>* b, uint32_t v) {
  const size_t at = b->size();
  b->resize(at + 4);
  std::memcpy(b->data() + at, &v, 4);
}

// Slot sizes are 256 << (first byte % 4).
std::vector<uint8_t> Item(uint8_t slot, const std::vector<std::vector<uint8_t>>& records) {
  std::vector<uint8_t> b{slot};
  for (const std::vector<uint8_t>& r : records) b.insert(b.end(), r.begin(), r.end());
  return b;
}

// Cumulative values starting at one step, not at zero: Rising(3, 4096) is 4096, 8192, 12288.
std::vector<uint32_t> Rising(uint32_t count, uint32_t step) {
  std::vector<uint32_t> t;
  for (uint32_t i = 1; i <= count; ++i) t.push_back(i * step);
  return t;
}

}  // namespace

std::vector<uint8_t> StreamSeeds_XwmaRecord(uint32_t channels, uint32_t packet, uint32_t count,
                                            const std::vector<uint32_t>& table) {
  // The format header's words: kind, channels, packet size, packet count,
  // rate, then zeros up to the average byte rate at offset 52.
  std::vector<uint8_t> b;
  for (uint32_t w : {0xD2BEA169u, channels, packet, count, 44100u}) Put(&b, w);
  b.resize(52, 0);
  Put(&b, 4000);
  // The table always gets one word per packet, starting at offset 56; a shorter table is filled up
  // with zeros.
  for (uint32_t i = 0; i < count; ++i) Put(&b, i < table.size() ? table[i] : 0);
  // The product is taken in 64 bits so that it cannot wrap; the bytes are a fixed pattern, not
  // encoded audio.
  for (uint64_t i = 0; i < uint64_t(count) * packet; ++i) b.push_back(uint8_t(i * 37 + 11));
  if (b.size() % 2) b.push_back(0);
  return b;
}

// A record takes 56 bytes, 4 per packet and the packets. The first is 56 + 4 + 150 = 210 bytes and
// fits its 256-byte slot; the oversized one is 56 + 16 + 800 = 872.
std::vector<STREAM_FUZZ_SEED> StreamSeeds_Xwma() {
  return {
      {"one_record_256", Item(0, {StreamSeeds_XwmaRecord(1, 150, 1, {4096})})},
      {"two_records_1k", Item(2, {StreamSeeds_XwmaRecord(1, 200, 2, Rising(2, 4096)),
                                  StreamSeeds_XwmaRecord(1, 200, 2, Rising(2, 4096))})},
      {"format_change", Item(3, {StreamSeeds_XwmaRecord(1, 500, 3, Rising(3, 4096)),
                                 StreamSeeds_XwmaRecord(2, 250, 6, Rising(6, 2048))})},
      {"falling_table", Item(1, {StreamSeeds_XwmaRecord(1, 100, 3, {8192, 4096, 12288})})},
      {"oversized_record", Item(0, {StreamSeeds_XwmaRecord(1, 200, 4, Rising(4, 4096))})},
      {"zero_packet_size", Item(1, {StreamSeeds_XwmaRecord(1, 0, 2, Rising(2, 4096))})},
  };
}

std::vector<STREAM_FUZZ_SEED> StreamSeeds_StreamBank() {
  std::vector<uint32_t> offsets;
  // Called for the offsets alone; the bank's bytes are not needed here.
  SoundSetWriter_StreamBankFile(&offsets);
  const uint32_t mono_words[3] = {1, 22050, 0}, mono_record[4] = {1, 22050, 0, 1};
  const uint32_t stereo_words[3] = {2, 44100, 4096}, stereo_record[4] = {2, 44100, 4096, 1};
  std::vector<uint8_t> short_table = SoundSetWriter_StreamDescription(u"x.bnk", mono_words, mono_record, {0, 500});
  short_table.resize(short_table.size() - 8);  // the count without its offsets
  return {
      {"crowd_bank", SoundSetWriter_StreamDescription(u"crowd.bnk", mono_words, mono_record, offsets)},
      {"stereo_bank", SoundSetWriter_StreamDescription(u"music.bnk", stereo_words, stereo_record, {8192, 16384})},
      {"falling_offsets", SoundSetWriter_StreamDescription(u"x.bnk", mono_words, mono_record, {500, 100})},
      {"short_table", short_table},
  };
}
