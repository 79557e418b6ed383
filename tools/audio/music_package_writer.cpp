#include "tools/audio/music_package_writer.h"

#include <cmath>
#include <cstring>
#include <string>

#include "tools/audio/speech_index_writer.h"

namespace music_package_writer_local {

constexpr uint32_t kDataKind = 0xBB05A9C1u;
constexpr uint32_t kStreamBankType = 0x61DF2234u;

// A piece: a bass note under a four-note figure of a made-up scale, each
// note with a short attack and a decay, deterministic from the index.
std::vector<uint8_t> Piece(int32_t index) {
  static const float kScale[7] = {1.0f, 1.125f, 1.25f, 1.333f, 1.5f, 1.667f, 1.875f};
  const uint32_t frames = uint32_t(MUSIC_PACKAGE_PIECE_SECONDS * MUSIC_PACKAGE_RATE);
  const float root = 196.0f * std::pow(2.0f, float(index % 12) / 12.0f);
  const uint32_t note_frames = frames / 8;
  std::vector<uint8_t> pcm(frames * 2);
  double phase = 0, bass = 0;
  for (uint32_t i = 0; i < frames; ++i) {
    const uint32_t note = i / note_frames;
    const float step = kScale[(uint32_t(index) * 3 + note * (uint32_t(index) % 5 + 1)) % 7];
    const float t = float(i % note_frames) / float(MUSIC_PACKAGE_RATE);
    const float envelope = std::min(1.0f, t * 200.0f) * std::exp(-t * 4.0f);
    phase += 2.0 * 3.14159265358979 * root * step / MUSIC_PACKAGE_RATE;
    bass += 2.0 * 3.14159265358979 * root * 0.5 / MUSIC_PACKAGE_RATE;
    const double fade = std::min(1.0, double(frames - i) / 441.0);
    const double v = (0.45 * envelope * std::sin(phase) + 0.2 * std::sin(bass)) * fade;
    const int16_t sample = int16_t(std::lround(v * 32767.0));
    std::memcpy(pcm.data() + i * 2, &sample, 2);
  }
  return pcm;
}

}  // namespace music_package_writer_local

namespace MPW = music_package_writer_local;

std::vector<uint8_t> MusicPackageWriter_BankFile(std::vector<uint32_t>* offsets) {
  std::vector<uint8_t> file;
  offsets->assign(1, 0);
  for (int32_t i = 0; i < MUSIC_PACKAGE_PIECES; ++i) {
    const std::vector<uint8_t> pcm = MPW::Piece(i);
    file.insert(file.end(), pcm.begin(), pcm.end());
    offsets->push_back(uint32_t(file.size()));
  }
  return file;
}

PACKAGE_DESCRIPTION MusicPackageWriter_DefaultPackage() {
  std::vector<uint32_t> offsets;
  MusicPackageWriter_BankFile(&offsets);
  std::vector<SPEECH_BANK_ITEM_ROW> items;
  for (int32_t i = 0; i < MUSIC_PACKAGE_PIECES; ++i)
    items.push_back({offsets[size_t(i)], float(offsets[size_t(i) + 1] - offsets[size_t(i)]) / (2.0f * MUSIC_PACKAGE_RATE)});
  const uint32_t words[3] = {1, MUSIC_PACKAGE_RATE, 0}, record[4] = {1, MUSIC_PACKAGE_RATE, 0, 1};
  std::u16string file;
  for (const char* c = MUSIC_PACKAGE_BANK_FILE; *c; ++c) file.push_back(char16_t(*c));
  const std::vector<uint8_t> bank = SpeechWriter_Bank(file, words, record, items, offsets.back());
  PACKAGE_DESCRIPTION p;
  p.blocks.resize(1);
  p.blocks[0].allocator_kind = MPW::kDataKind;
  p.blocks[0].data_kind = MPW::kDataKind;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = MUSIC_PACKAGE_BANK_NAME;
  item.type_hash = MPW::kStreamBankType;
  item.offsets = {0};
  p.blocks[0].data = bank;
  p.items.push_back(item);
  return p;
}
