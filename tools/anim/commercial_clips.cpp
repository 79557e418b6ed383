/*
 * Builds one package in memory from three sources: altered copies of default clips, a layout and a
 * synthesized sound. The clip records share one data block, filled through the append helper,
 * which also registers an item for each. The layout writer then adds to the same description, and
 * the sound's separately built package is merged in behind it. The description goes to the package
 * writer last, and only that call receives out, so an earlier failure returns 0 and leaves out
 * untouched.
 */
#include "tools/anim/commercial_clips.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "tools/anim/default_clips.h"
#include "tools/audio/sound_set_writer.h"
#include "tools/package/package_writer.h"
#include "tools/ui/layout_writer.h"

namespace commercial_clips_local {

struct STEP {
  uint32_t name_hash;
  const char* source;  // a standing clip of the default set
  int32_t event;       // 0 none
  float at;            // fraction of the clip
};
// Groups 0, 2..7 in table order; group 2 releases its pass, 3..5 catch and
// release, 6 scores, 7 is the long closing pose.
const STEP kSteps[] = {
    {0x5e2ee003u, "kz_idle_look", 0, 0.0f},      {0xb8ec2ac6u, "kz_idle_shift", 18, 0.5f},
    {0x59de9feau, "kz_idle_shift", 21, 0.3f},    {0xc0d7ce50u, "kz_idle_shift", 21, 0.3f},
    {0xb7d0fec6u, "kz_idle_shift", 21, 0.3f},    {0x0340aa1du, "kz_idle_look", 31, 0.6f},
    {0x6f5296d3u, "kz_idle_stretch", 0, 0.0f},
};
constexpr uint32_t kSharedStep = 0x887dab05u;
constexpr uint32_t kClosingMenu = 0x178d1e0du;
constexpr uint32_t kMusic = 0x68bff6afu;

}  // namespace commercial_clips_local

int ShoeCommercialClips_BuildPackage(std::vector<uint8_t>* out) {
  using namespace commercial_clips_local;
  const std::vector<DEFAULT_CLIP> set = DefaultClips_Describe();
  // Aliases are skipped, so a name that exists only as an alias counts as not found. The returned
  // pointer leads into set.
  auto find = [&](const char* name) -> const CLIP_DESCRIPTION* {
    for (const DEFAULT_CLIP& c : set)
      if (!c.alias_of && std::string(c.name) == name) return &c.description;
    return nullptr;
  };
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  auto append = [&](uint32_t name_hash, uint32_t type_hash, const std::vector<uint8_t>& bytes) {
    // Rounds the start up to a multiple of 16 with zero fill: after a 20-byte record the next
    // begins at 32. The item's offset must be read after this and before the bytes go in.
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = name_hash;
    item.type_hash = type_hash;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    d.items.push_back(item);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
  };
  for (const STEP& s : kSteps) {
    const CLIP_DESCRIPTION* source = find(s.source);
    if (!source) return 0;
    // Edits go to a copy, because several steps start from the same default clip.
    CLIP_DESCRIPTION c = *source;
    c.flags &= ~ANIM_CLIP_LOOPS;
    c.events.clear();
    if (s.event) {
      CLIP_WRITER_EVENT e;
      e.id = s.event;
      // Scales with the source: 0.3 of a 2 s clip puts the event at 0.6 s.
      e.time = c.duration * s.at;
      if (s.event == 31) e.payload = {1u};
      c.events.push_back(e);
    }
    std::vector<uint8_t> bytes;
    if (!ClipWriter_Build(c, &bytes)) return 0;
    append(s.name_hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE, bytes);
  }
  // Group 1: three stars side by side, a metre apart, the outer two turned in.
  const CLIP_DESCRIPTION* stand = find("kz_idle_shift");
  if (!stand) return 0;
  std::vector<CLIP_DESCRIPTION> actors;
  const float xs[3] = {0.0f, 100.0f, -100.0f};
  const int32_t turns[3] = {0, -2730, 2730};  // about 15 degrees
  for (int32_t i = 0; i < 3; ++i) {
    CLIP_DESCRIPTION a = *stand;
    a.flags &= ~ANIM_CLIP_LOOPS;
    a.events.clear();
    const float z = 0.0f;
    // Copies the float's bits; a cast would store 100.0 as the integer 100 instead of 0x42C80000.
    std::memcpy(&a.actor_words[0], &xs[i], 4);
    std::memcpy(&a.actor_words[1], &z, 4);
    // Keeps the low 16 bits of the signed angle: -2730 becomes 62806, the same turn modulo 65536.
    a.actor_words[2] = static_cast<uint32_t>(turns[i]) & 0xffffu;
    actors.push_back(a);
  }
  std::vector<uint8_t> bytes;
  if (!ClipWriter_BuildMulti(actors, &bytes)) return 0;
  append(kSharedStep, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, bytes);
  // Has to be the first block, since each clip item carries a single offset, which stands for
  // block 0. The move empties block, so append must not be used after it.
  d.blocks.push_back(std::move(block));
  // The closing menu: a prompt scene over the arena and its answer box.
  layout_writer::LAYOUT menu;
  menu.name_hash = kClosingMenu;
  menu.items.push_back(layout_writer::Scene(Util_HashString("PROMPT", KZHASH_NO_LIMIT), u"shoecommercial_prompt", 1,
                                            0.0f, 2.0f));
  menu.items.push_back(layout_writer::Rectangle(Util_HashString("ANSWER", KZHASH_NO_LIMIT), 220.0f, 360.0f, 200, 48, 0));
  if (!layout_writer::LayoutWriter_AddLayouts(&d, {{u"shoecommercial_menu", menu}}, {{u"shoecommercial_prompt", 2.0f}}))
    return 0;
  // The music: a short made-up tone phrase under the commercial's name.
  SOUND_SET_SOUND tone;
  tone.name = "shoecommercial_music";
  tone.synth = SOUND_SYNTH_TONE;
  tone.seconds = 2.0f;
  tone.pitch = 330.0f;
  tone.amplitude = 0.4f;
  tone.seed = 29;
  PACKAGE_DESCRIPTION sound = SoundSetWriter_Package({tone});
  // Taken after the layouts are in, so it counts every block that will precede the sound's.
  // Offsets go by block position: with two blocks ahead, an item's {0} becomes {none, none, 0}.
  const uint32_t first = static_cast<uint32_t>(d.blocks.size());
  for (PACKAGE_WRITER_ITEM item : sound.items) {
    std::vector<uint32_t> offsets(first, KZPACKAGE_NO_OFFSET);
    offsets.insert(offsets.end(), item.offsets.begin(), item.offsets.end());
    item.offsets = offsets;
    item.name_hash = kMusic;
    d.items.push_back(item);
  }
  for (PACKAGE_WRITER_BLOCK& b : sound.blocks) d.blocks.push_back(std::move(b));
  // Runs once all items are in. Offsets travel inside each item, so the blocks keep their places.
  std::sort(d.items.begin(), d.items.end(),
            [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
  return PackageWriter_Build(d, out);
}
