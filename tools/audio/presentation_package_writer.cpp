#include "tools/audio/presentation_package_writer.h"

#include <algorithm>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/static_context.h"
#include "engine/text/format.h"
#include "tools/audio/macro_bank_writer.h"
#include "tools/audio/sound_set_writer.h"
#include "tools/package/package_writer.h"

namespace presentation_package_writer_local {

constexpr const char* kBases[6] = {"wooo", "nooo", "yeah", "yell1", "yell2", "yell4"};

uint32_t WideHash(const std::string& text, bool upper) {
  const std::u16string wide(text.begin(), text.end());
  return upper ? Util_HashWideStringUpper(wide.c_str(), KZHASH_NO_LIMIT)
               : Util_HashWideString(wide.c_str(), KZHASH_NO_LIMIT);
}

// A set over members built from one description each: an arena per block
// as large as the largest member's block, and room for the largest header.
bool BuildSet(const std::vector<std::pair<std::string, PACKAGE_DESCRIPTION>>& members, const std::string& set_name,
              std::vector<PRESENTATION_FILE>* out) {
  std::vector<PRESENTATION_FILE> files;
  PACKAGE_DESCRIPTION set;
  set.magic = KZPACKAGE_SET_MAGIC;
  uint32_t header = 0;
  for (const auto& [file, description] : members) {
    PRESENTATION_FILE f{file, {}};
    if (!PackageWriter_Build(description, &f.bytes)) return false;
    header = std::max(header, PackageWriter_HeaderSize(f.bytes));
    if (set.blocks.size() < description.blocks.size()) set.blocks.resize(description.blocks.size());
    for (size_t b = 0; b < description.blocks.size(); ++b) {
      PACKAGE_WRITER_BLOCK& arena = set.blocks[b];
      arena.allocator_kind = description.blocks[b].allocator_kind;
      arena.data_kind = description.blocks[b].data_kind;
      arena.size_override = std::max(arena.size_override, (uint32_t(description.blocks[b].data.size()) + 15u) & ~15u);
    }
    const std::string key = file.substr(0, file.size() - 4);  // less ".iff"
    set.members.push_back({WideHash(key, false), std::u16string(file.begin(), file.end())});
    files.push_back(std::move(f));
  }
  set.member_header_size = Util_PackageHeaderArenaBytes(header, uint32_t(set.blocks.size()), 0);
  PRESENTATION_FILE s{set_name, {}};
  if (!PackageWriter_Build(set, &s.bytes)) return false;
  out->clear();
  out->push_back(std::move(s));
  for (PRESENTATION_FILE& f : files) out->push_back(std::move(f));
  return true;
}

}  // namespace presentation_package_writer_local

namespace PPW = presentation_package_writer_local;

std::vector<std::string> PresentationWriter_VocalNames() {
  std::vector<std::string> names;
  for (const char* base : PPW::kBases)
    for (const char* voice : {"_p00", "_p01"}) names.push_back(std::string(base) + voice);
  return names;
}

std::vector<PRESENTATION_FILE> PresentationWriter_AnimationAudio() {
  std::vector<std::pair<std::string, PACKAGE_DESCRIPTION>> members;
  for (int32_t m = 0; m < PRESENTATION_ANIMATION_MEMBERS; ++m) {
    std::vector<SOUND_SET_SOUND> sounds;
    std::vector<MACRO_WRITER_MACRO> macros;
    uint32_t seed = 700 + uint32_t(m) * 20;
    int32_t n = 0;
    for (const std::string& name : PresentationWriter_VocalNames()) {
      SOUND_SET_SOUND s;
      s.name = name + "_01";
      s.synth = SOUND_SYNTH_NOISE_BURST;
      s.seconds = 0.25f;
      s.pitch = 700.0f + 60.0f * float(n++) + 25.0f * float(m);
      s.amplitude = 0.4f;
      s.seed = seed++;
      sounds.push_back(s);
      MACRO_WRITER_MACRO macro;
      macro.name_hash = PPW::WideHash(name, true);
      macro.layers.resize(1);
      macro.layers[0].sound = name;
      macro.layers[0].three_d = 1;
      macros.push_back(macro);
    }
    PACKAGE_DESCRIPTION p = SoundSetWriter_Package(sounds);
    SoundSetWriter_AddMacroBank(&p, SoundSetWriter_NameHash("vocal-macros"), MacroBankWriter_Build(macros));
    char name[32];
    std::snprintf(name, sizeof name, "animaudio%03d.iff", m);
    members.push_back({name, std::move(p)});
  }
  std::vector<PRESENTATION_FILE> out;
  if (!PPW::BuildSet(members, PRESENTATION_ANIMATION_SET_FILE, &out)) out.clear();
  return out;
}

std::vector<PRESENTATION_FILE> PresentationWriter_PublicAddress() {
  SOUND_SET_SOUND chime;
  chime.name = "pa-chime_01";
  chime.synth = SOUND_SYNTH_TONE;
  chime.seconds = 0.6f;
  chime.pitch = 660.0f;
  chime.seed = 900;
  std::vector<std::pair<std::string, PACKAGE_DESCRIPTION>> members;
  members.push_back({PRESENTATION_PA_MEMBER_FILE, SoundSetWriter_Package({chime})});
  std::vector<PRESENTATION_FILE> out;
  if (!PPW::BuildSet(members, PRESENTATION_PA_SET_FILE, &out)) out.clear();
  return out;
}
