#include "tools/audio/ui_sound_writer.h"

#include <algorithm>

#include "tools/audio/macro_bank_writer.h"

namespace ui_sound_writer_local {
constexpr uint32_t kSetKind = 0xBB05A9C1u;
constexpr uint32_t kSampleKind = 0x76CBC6E7u;
constexpr uint32_t kNone = 0xFFFFFFFFu;

void Align(std::vector<uint8_t>* bytes) {
  while (bytes->size() % 16) bytes->push_back(0);
}
}  // namespace ui_sound_writer_local
namespace UWL = ui_sound_writer_local;

std::vector<UI_SOUND_ROW> UiSoundWriter_Rows() {
  // Distinct pitches, so that a mix read back tells the sounds apart.
  return {
      {0xCB9F3ED4u, "ui-move", 880.0f, 0.08f},       {0x140165D2u, "ui-next", 988.0f, 0.12f},
      {0x8D0324F9u, "ui-previous", 784.0f, 0.12f},   {0x6573D2D1u, "ui-action", 1047.0f, 0.25f},
      {0xEDF6663Fu, "ui-back", 659.0f, 0.18f},       {0x8B973ACAu, "ui-confirm", 1175.0f, 0.2f},
      {0xBAC173FCu, "ui-level-close", 587.0f, 0.15f}, {0x42F74623u, "ui-cascade-select", 1319.0f, 0.2f},
  };
}

std::vector<SOUND_SET_SOUND> UiSoundWriter_Sounds() {
  std::vector<SOUND_SET_SOUND> out;
  uint32_t seed = 0x51;
  for (const UI_SOUND_ROW& row : UiSoundWriter_Rows()) {
    SOUND_SET_SOUND s;
    s.name = std::string(row.sound) + "_01";
    s.synth = SOUND_SYNTH_TONE;
    s.seconds = row.seconds;
    s.pitch = row.pitch;
    s.rate = 22050;
    s.amplitude = 0.4f;
    s.seed = seed++;
    out.push_back(s);
  }
  return out;
}

uint32_t UiSoundWriter_BankName() { return SoundSetWriter_NameHash("ui-macros"); }

int UiSoundWriter_AddToPackage(PACKAGE_DESCRIPTION* package) {
  if (!package || package->blocks.empty() || package->blocks[0].data_kind != UWL::kSetKind) return 0;
  for (const PACKAGE_WRITER_BLOCK& b : package->blocks)
    if (b.data_kind == UWL::kSampleKind) return 0;
  PACKAGE_DESCRIPTION ui = SoundSetWriter_Package(UiSoundWriter_Sounds());
  std::vector<MACRO_WRITER_MACRO> macros;
  for (const UI_SOUND_ROW& row : UiSoundWriter_Rows()) {
    MACRO_WRITER_MACRO m;
    m.name_hash = row.macro_hash;
    m.layers.resize(1);
    m.layers[0].sound = row.sound;
    macros.push_back(m);
  }
  SoundSetWriter_AddMacroBank(&ui, UiSoundWriter_BankName(), MacroBankWriter_Build(macros));

  // The tones' sets follow the package's first block; their samples make a
  // block of their own at the end.
  std::vector<uint8_t>& first = package->blocks[0].data;
  UWL::Align(&first);
  const uint32_t shift = static_cast<uint32_t>(first.size());
  first.insert(first.end(), ui.blocks[0].data.begin(), ui.blocks[0].data.end());
  const size_t sample_block = package->blocks.size();
  package->blocks.push_back(ui.blocks[1]);
  for (PACKAGE_WRITER_ITEM& item : package->items) item.offsets.resize(sample_block + 1, UWL::kNone);
  for (PACKAGE_WRITER_ITEM item : ui.items) {
    std::vector<uint32_t> offsets(sample_block + 1, UWL::kNone);
    offsets[0] = item.offsets[0] == UWL::kNone ? UWL::kNone : item.offsets[0] + shift;
    offsets[sample_block] = item.offsets[1];
    item.offsets = offsets;
    package->items.push_back(item);
  }
  std::stable_sort(package->items.begin(), package->items.end(),
                   [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
  return 1;
}
