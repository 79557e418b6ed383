#include "tools/audio/patchable_audio_writer.h"

#include <algorithm>

#include "engine/hash/name_hash.h"
#include "tools/audio/crowd_package_writer.h"
#include "tools/audio/scene_speech_writer.h"
#include "tools/audio/speech_index_writer.h"

std::vector<PATCHABLE_AUDIO_LINE> PatchableAudio_Lines() {
  std::vector<PATCHABLE_AUDIO_LINE> v;
  // The announcer: deep and slow, as a hall's speakers carry him.
  v.push_back({1, "Welcome to the arena", 30, 140});
  v.push_back({100, "Defense! Defense!", 35, 170});
  for (int32_t n = 0; n < 100; ++n)
    v.push_back({PATCHABLE_AUDIO_JERSEY_LINE + n, "Number " + std::to_string(n), 30, 150});
  return v;
}

PACKAGE_DESCRIPTION PatchableAudio_Package(const std::vector<PATCHABLE_AUDIO_LINE>& lines,
                                           const std::vector<std::vector<uint8_t>>& pcm, std::vector<uint8_t>* bank) {
  bank->clear();
  std::vector<SPEECH_BANK_ITEM_ROW> items;
  SPEECH_INDEX_RECORD b;
  b.mask = 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<uint8_t>& p = i < pcm.size() ? pcm[i] : std::vector<uint8_t>();
    items.push_back({uint32_t(bank->size()), float(p.size() / 2) / float(PATCHABLE_AUDIO_RATE)});
    bank->insert(bank->end(), p.begin(), p.end() - (p.size() & 1));
    b.keys.push_back(uint32_t(lines[i].line));
    b.bases.push_back(uint32_t(i));
    b.counts.push_back(1);
  }
  SPEECH_INDEX_DESCRIPTION index;
  index.entry_count = uint32_t(lines.size());
  index.b = {b};
  // The names lookup: each jersey call as the name of number n, variant
  // 14 (a player's name without the other variant's bits), number 0, over
  // the same bank entries.
  SPEECH_INDEX_RECORD names;
  names.mask = 1u << PATCHABLE_AUDIO_NAME_VARIANT;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].line < PATCHABLE_AUDIO_JERSEY_LINE || lines[i].line >= PATCHABLE_AUDIO_JERSEY_LINE + 100) continue;
    names.keys.push_back(uint32_t(lines[i].line));
    names.bases.push_back(uint32_t(i));
    names.lists.push_back({0});
  }
  SPEECH_INDEX_DESCRIPTION names_index;
  names_index.entry_count = uint32_t(lines.size());
  names_index.c = {names};
  PACKAGE_DESCRIPTION out;
  out.blocks.resize(1);
  std::vector<uint8_t>& data = out.blocks[0].data;
  auto add = [&](uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes) {
    while (data.size() % 16) data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = name;
    item.type_hash = type;
    item.offsets = {uint32_t(data.size())};
    data.insert(data.end(), bytes.begin(), bytes.end());
    out.items.push_back(item);
  };
  const uint32_t words[3] = {1, PATCHABLE_AUDIO_RATE, 0}, record[4] = {1, PATCHABLE_AUDIO_RATE, 0, 1};
  add(Util_HashString(PATCHABLE_AUDIO_PA_BANK, KZHASH_NO_LIMIT), 0x61DF2234u,
      SpeechWriter_Bank(PATCHABLE_AUDIO_BANK_FILE, words, record, items, uint32_t(bank->size())));
  add(Util_HashString(PATCHABLE_AUDIO_PA_INDEX, KZHASH_NO_LIMIT), 0x2AA494E0u, SpeechWriter_Index(index));
  add(Util_HashString(PATCHABLE_AUDIO_NAMES_INDEX, KZHASH_NO_LIMIT), 0x2AA494E0u, SpeechWriter_Index(names_index));
  add(SCENE_SPEECH_LIST_NAME, SCENE_SPEECH_LIST_TYPE,
      SpeechWriter_Schedule({{PATCHABLE_AUDIO_PA_BANK, PATCHABLE_AUDIO_PA_INDEX, PATCHABLE_AUDIO_PA_SLOT, 0},
                             {PATCHABLE_AUDIO_PA_BANK, PATCHABLE_AUDIO_NAMES_INDEX, PATCHABLE_AUDIO_NAMES_SLOT, 0},
                             {CROWD_PACKAGE_CUE_BANK, CROWD_PACKAGE_CUE_TABLE, PATCHABLE_AUDIO_CUE_SLOT, 3}}));
  std::sort(out.items.begin(), out.items.end(),
            [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
  return out;
}
