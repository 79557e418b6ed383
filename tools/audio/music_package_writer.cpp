#include "tools/audio/music_package_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "audio/music/event_response_music.h"
#include "audio/system/response_resources.h"
#include "tools/audio/crowd_package_writer.h"
#include "tools/audio/sound_set_writer.h"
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

// An arena piece: an organ riff of short square-ish notes (even index) or
// a two-beat chant of filtered noise (odd index).
std::vector<uint8_t> ArenaPiece(int32_t index) {
  const uint32_t frames = uint32_t(MUSIC_PACKAGE_ARENA_SECONDS * MUSIC_PACKAGE_RATE);
  std::vector<uint8_t> pcm(frames * 2);
  static const float kRiff[6] = {1.0f, 1.25f, 1.5f, 2.0f, 1.5f, 1.25f};
  const float root = 261.6f * std::pow(2.0f, float(index) / 12.0f);
  double phase = 0, low = 0;
  uint32_t noise = 12345u + uint32_t(index) * 977u;
  const uint32_t note_frames = frames / 6;
  for (uint32_t i = 0; i < frames; ++i) {
    const float t = float(i % note_frames) / float(MUSIC_PACKAGE_RATE);
    const float envelope = std::min(1.0f, t * 300.0f) * std::exp(-t * 6.0f);
    double v;
    if (index % 2 == 0) {
      phase += 2.0 * 3.14159265358979 * root * kRiff[i / note_frames % 6] / MUSIC_PACKAGE_RATE;
      v = 0.35 * envelope * (std::sin(phase) + 0.33 * std::sin(3 * phase) + 0.2 * std::sin(5 * phase));
    } else {
      noise = noise * 1103515245u + 12345u;
      const double white = double(int32_t(noise >> 8) % 2001 - 1000) / 1000.0;
      low += (white - low) * 0.15;
      v = 0.9 * envelope * low;
    }
    v *= std::min(1.0, double(frames - i) / 441.0);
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
  for (int32_t i = 0; i < MUSIC_PACKAGE_ARENA_PIECES; ++i) {
    const std::vector<uint8_t> pcm = MPW::ArenaPiece(i);
    file.insert(file.end(), pcm.begin(), pcm.end());
    offsets->push_back(uint32_t(file.size()));
  }
  return file;
}

std::vector<uint16_t> MusicPackageWriter_ArenaItems(int32_t event) {
  if (event == MUSIC_EVENT_TEAM_CHANT || event == 11) return {1, 3};
  return {uint16_t(event % MUSIC_PACKAGE_ARENA_PIECES)};
}

std::vector<uint8_t> MusicPackageWriter_ArenaTable() {
  std::vector<EVENT_RESPONSE_WRITER_ROW> rows;
  std::vector<int32_t> events;
  for (int32_t e = 0; e <= 17; ++e) events.push_back(e);
  events.push_back(MUSIC_EVENT_MUSIC_ONLY);
  events.push_back(MUSIC_EVENT_SGP_MUSIC);
  for (int32_t e : events) {
    // Value 0 passes every draw of 0..100; value 6 is the event.
    rows.push_back({Audio_GetMusicEventKey(e), MusicPackageWriter_ArenaItems(e), {100, 0, 0, 0, 0, 0, e, -1}});
  }
  std::sort(rows.begin(), rows.end(),
            [](const EVENT_RESPONSE_WRITER_ROW& a, const EVENT_RESPONSE_WRITER_ROW& b) { return a.key < b.key; });
  return CrowdPackageWriter_EventResponseTable(rows, 0, {});
}

PACKAGE_DESCRIPTION MusicPackageWriter_DefaultPackage() {
  std::vector<uint32_t> offsets;
  MusicPackageWriter_BankFile(&offsets);
  std::vector<SPEECH_BANK_ITEM_ROW> items;
  auto seconds = [&](size_t i) { return float(offsets[i + 1] - offsets[i]) / (2.0f * MUSIC_PACKAGE_RATE); };
  for (int32_t i = 0; i < MUSIC_PACKAGE_PIECES; ++i) items.push_back({offsets[size_t(i)], seconds(size_t(i))});
  const uint32_t words[3] = {1, MUSIC_PACKAGE_RATE, 0}, record[4] = {1, MUSIC_PACKAGE_RATE, 0, 1};
  std::u16string file;
  for (const char* c = MUSIC_PACKAGE_BANK_FILE; *c; ++c) file.push_back(char16_t(*c));
  const std::vector<uint8_t> bank = SpeechWriter_Bank(file, words, record, items, offsets[MUSIC_PACKAGE_PIECES]);
  std::vector<SPEECH_BANK_ITEM_ROW> arena_items;
  for (int32_t i = 0; i < MUSIC_PACKAGE_ARENA_PIECES; ++i) {
    const size_t at = size_t(MUSIC_PACKAGE_PIECES + i);
    arena_items.push_back({offsets[at], seconds(at)});
  }
  const std::vector<uint8_t> arena = SpeechWriter_Bank(file, words, record, arena_items, offsets.back());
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
  std::vector<uint8_t>& data = p.blocks[0].data;
  auto add = [&](uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes) {
    while (data.size() % 16) data.push_back(0);
    PACKAGE_WRITER_ITEM i;
    i.name_hash = name;
    i.type_hash = type;
    i.offsets = {uint32_t(data.size())};
    data.insert(data.end(), bytes.begin(), bytes.end());
    p.items.push_back(i);
  };
  add(SoundSetWriter_NameHash(MUSIC_PACKAGE_ARENA_BANK), MPW::kStreamBankType, arena);
  add(SoundSetWriter_NameHash(MUSIC_PACKAGE_ARENA_TABLE), EVENTRESPONSE_RESOURCE_TYPE, MusicPackageWriter_ArenaTable());
  std::sort(p.items.begin(), p.items.end(),
            [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
  return p;
}
