#include "tools/audio/macro_bank_writer.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "tools/audio/sound_set_writer.h"

namespace {
void MacroPut(std::vector<uint8_t>& out, size_t at, const void* v, size_t n) { std::memcpy(out.data() + at, v, n); }
void MacroPut32(std::vector<uint8_t>& out, size_t at, uint32_t v) { MacroPut(out, at, &v, 4); }
void MacroPutF(std::vector<uint8_t>& out, size_t at, float v) { MacroPut(out, at, &v, 4); }
// Self-relative: target = field + v - 1.
void MacroLink(std::vector<uint8_t>& out, size_t field, size_t target) { MacroPut32(out, field, uint32_t(target - field + 1)); }
}  // namespace

std::vector<uint8_t> MacroBankWriter_Build(const std::vector<MACRO_WRITER_MACRO>& input) {
  std::vector<MACRO_WRITER_MACRO> macros = input;
  std::sort(macros.begin(), macros.end(),
            [](const MACRO_WRITER_MACRO& a, const MACRO_WRITER_MACRO& b) { return a.name_hash < b.name_hash; });
  size_t layer_count = 0;
  std::map<std::string, size_t> records;
  for (const MACRO_WRITER_MACRO& m : macros)
    for (const MACRO_WRITER_LAYER& l : m.layers) {
      ++layer_count;
      records.emplace(l.sound, 0);
    }
  const size_t entries = 12, layers = entries + 12 * macros.size(), variation = layers + 188 * layer_count;
  std::vector<uint8_t> out(variation + 8 * records.size(), 0);
  size_t r = variation;
  for (auto& [name, at] : records) {
    at = r;
    MacroPut32(out, r + 4, SoundSetWriter_NameHash(name));
    r += 8;
  }
  MacroPut32(out, 0, uint32_t(macros.size()));
  if (!macros.empty()) MacroLink(out, 4, entries);
  size_t l_at = layers;
  for (size_t i = 0; i < macros.size(); ++i) {
    const size_t e = entries + 12 * i;
    MacroPut32(out, e, macros[i].name_hash);
    MacroPut32(out, e + 4, uint32_t(macros[i].layers.size()));
    if (!macros[i].layers.empty()) MacroLink(out, e + 8, l_at);
    for (const MACRO_WRITER_LAYER& l : macros[i].layers) {
      MacroLink(out, l_at, records[l.sound]);
      MacroPutF(out, l_at + 4, l.delay_low);
      MacroPutF(out, l_at + 8, l.delay_high);
      MacroPutF(out, l_at + 24, l.volume);
      MacroPutF(out, l_at + 52, l.pitch);
      MacroPutF(out, l_at + 120, l.left);
      MacroPutF(out, l_at + 124, l.right);
      for (int k = 0; k < 6; ++k) MacroPutF(out, l_at + 128 + 4 * k, l.speakers[k]);
      MacroPut32(out, l_at + 156, uint32_t(l.split_stereo));
      MacroPut32(out, l_at + 160, uint32_t(l.three_d));
      MacroPut32(out, l_at + 168, uint32_t(l.category));
      MacroPut32(out, l_at + 172, uint32_t(l.recordable));
      l_at += 188;
    }
  }
  return out;
}
