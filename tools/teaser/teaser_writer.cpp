#include "tools/teaser/teaser_writer.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/teaser/teaser.h"
#include "presentation/teaser/teaser_anims.h"
#include "presentation/teaser/teaser_exterior.h"
#include "presentation/teaser/teaser_script.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "presentation/teaser/teaser_moments.h"
#include "tools/anim/default_clips.h"
#include "tools/audio/sound_set_writer.h"
#include "tools/package/package_writer.h"
#include "tools/ui/layout_writer.h"
#include "tools/ui/logo_writer.h"
#include "render/scene/scene_handlers.h"

namespace teaser_writer {

namespace {

void Put32(std::vector<uint8_t>& t, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) t[at + size_t(i)] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Bits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, 4);
  return u;
}

// The four layout effects and the teaser's own layout: each one timed
// scene of its own.
struct NAMED_SCENE {
  uint32_t layout;
  const char16_t* scene;
  float seconds;
};
constexpr NAMED_SCENE kLayouts[] = {
    {TEASER_LAYOUT_NAME, u"teaser_frame", 8.0f},
    {0x4D2B2C75u, u"teaser_fx_bars", 4.0f},
    {0x05509388u, u"teaser_fx_flash", 2.0f},
    {0xBCE761A2u, u"teaser_fx_names", 4.0f},
    {0xE63706C9u, u"teaser_fx_logo", 3.0f},
};

}  // namespace

std::vector<uint8_t> TeaserWriter_BuildScript(const SCRIPT& s) {
  std::vector<uint8_t> out(sizeof(TEASER_SCRIPT), 0);
  Put32(out, offsetof(TEASER_SCRIPT, weight), static_cast<uint32_t>(s.weight));
  size_t units = s.music.size() < TEASER_MUSIC_NAME_UNITS ? s.music.size() : TEASER_MUSIC_NAME_UNITS;
  if (s.terminate_music && units == TEASER_MUSIC_NAME_UNITS) units = TEASER_MUSIC_NAME_UNITS - 1;
  for (size_t u = 0; u < units; ++u) {
    out[offsetof(TEASER_SCRIPT, music) + 2 * u] = static_cast<uint8_t>(s.music[u] & 0xFF);
    out[offsetof(TEASER_SCRIPT, music) + 2 * u + 1] = static_cast<uint8_t>(s.music[u] >> 8);
  }
  if (!s.terminate_music)
    for (size_t u = units; u < TEASER_MUSIC_NAME_UNITS; ++u) out[offsetof(TEASER_SCRIPT, music) + 2 * u] = 'x';
  for (int i = 0; i < 3; ++i) Put32(out, offsetof(TEASER_SCRIPT, values) + 4 * size_t(i), static_cast<uint32_t>(s.values[i]));
  for (size_t i = 0; i < s.slots.size() && i < TEASER_MAX_SLOTS; ++i) {
    const SLOT& slot = s.slots[i];
    const size_t at = offsetof(TEASER_SCRIPT, slots) + i * sizeof(TEASER_SCRIPT_SLOT);
    Put32(out, at + 0, static_cast<uint32_t>(slot.kind));
    Put32(out, at + 4, Bits(slot.start));
    Put32(out, at + 8, Bits(slot.end));
    Put32(out, at + 12, static_cast<uint32_t>(slot.subject));
    Put32(out, at + 16, static_cast<uint32_t>(slot.transition));
    Put32(out, at + 20, Bits(slot.transition_time));
    Put32(out, at + 24, static_cast<uint32_t>(slot.layout_effect));
  }
  const int32_t count = s.slot_count != -1 ? s.slot_count : static_cast<int32_t>(s.slots.size());
  Put32(out, offsetof(TEASER_SCRIPT, slot_count), static_cast<uint32_t>(count));
  return out;
}

std::vector<SCRIPT> TeaserWriter_DefaultScripts() {
  // Made-up openings over the moments the default set can fill: the
  // opening slot (kind 0) of the arena's exterior, with a layout over it.
  SCRIPT a;
  a.weight = 3;
  a.music = u"teasermusic_opening_a.iff";
  a.values[0] = 1;
  a.slots = {{0, 0.0f, 4.0f, 0, 3, 0.0f, 2}};
  SCRIPT b;
  b.weight = 1;
  b.music = u"teasermusic_opening_b.iff";
  b.values[0] = 2;
  // The opening, then the featured player's dunk on the empty court
  // (slot kind 12) and his jump shot against a defender (slot kind 13).
  b.slots = {{0, 0.0f, 3.0f, 1, 1, 0.0f, 4}, {12, 3.0f, 6.0f, 1, 3, 0.0f, 0}, {13, 6.0f, 9.0f, 1, 3, 0.0f, 0}};
  // The opening, then the team's huddle in the hallway (slot kind 10).
  SCRIPT c;
  c.weight = 1;
  c.music = u"teasermusic_opening_c.iff";
  c.values[0] = 3;
  c.slots = {{0, 0.0f, 4.0f, 0, 1, 0.5f, 2}, {10, 4.0f, 9.0f, 1, 3, 0.0f, 0}};
  return {a, b, c};
}

int TeaserWriter_BuildTeaserPackage(const std::vector<SCRIPT>& scripts, std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (const SCRIPT& s : scripts) {
    while (block.data.size() % 16) block.data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = Util_HashWideString(s.music.c_str(), KZHASH_NO_LIMIT) ^ static_cast<uint32_t>(s.weight);
    item.type_hash = TEASEREDIT_RESOURCE_TYPE;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    const std::vector<uint8_t> bytes = TeaserWriter_BuildScript(s);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
    d.items.push_back(item);
  }
  if (block.data.empty()) block.data.resize(16, 0);
  d.blocks.push_back(block);
  std::vector<layout_writer::NAMED_LAYOUT> layouts;
  std::vector<std::pair<std::u16string, float>> scenes;
  for (const NAMED_SCENE& n : kLayouts) {
    layout_writer::LAYOUT l;
    l.name_hash = n.layout;
    l.items.push_back(layout_writer::Scene(Util_HashString("BACKDROP", KZHASH_NO_LIMIT), n.scene, 1, 0.0f, n.seconds));
    layouts.push_back({n.scene, l});
    scenes.emplace_back(n.scene, n.seconds);
  }
  if (!layout_writer::LayoutWriter_AddLayouts(&d, layouts, scenes)) return 0;
  // Every item names an entry (or none) in every block.
  for (PACKAGE_WRITER_ITEM& item : d.items) item.offsets.resize(d.blocks.size(), KZPACKAGE_NO_OFFSET);
  return PackageWriter_Build(d, out);
}

int TeaserWriter_BuildScenePackage(std::vector<uint8_t>* out) { return TeaserWriter_BuildSceneSet(8, out); }

std::string TeaserWriter_SceneSetName(int32_t index) {
  char name[16];
  std::snprintf(name, sizeof name, "pg%03d.iff", index - 1);
  return name;
}

int TeaserWriter_BuildSceneSet(int32_t index, std::vector<uint8_t>* out) {
  if (index < 1 || index > 9) return 0;
  // The teaser's own set keeps its context's name; the others are named
  // by their scene and last a little longer than the longest window.
  const bool own = index == 8;
  std::u16string scene = u"teaser_set";
  if (!own) scene += static_cast<char16_t>(u'0' + index);
  const float seconds = own ? 6.0f : 20.0f;
  PACKAGE_DESCRIPTION d;
  layout_writer::LAYOUT l;
  l.name_hash = own ? TEASER_SCENE_CONTEXT : Util_HashWideString(scene.c_str(), KZHASH_NO_LIMIT);
  l.items.push_back(layout_writer::Scene(Util_HashString("SET", KZHASH_NO_LIMIT), scene.c_str(), 1, 0.0f, seconds));
  // A staged scene's set and camera path: timed scenes of their own under
  // the items the scene looks for.
  const std::u16string set = scene + u"_set", path = scene + u"_path";
  std::vector<std::pair<std::u16string, float>> scenes{{scene, seconds}};
  if (!own) scenes.insert(scenes.end(), {{set, seconds}, {path, seconds}});
  if (!layout_writer::LayoutWriter_AddLayouts(&d, {{scene, l}}, scenes)) return 0;
  for (PACKAGE_WRITER_ITEM& item : d.items) {
    if (own || item.type_hash != GFX_SCENE_RESOURCE_TYPE) continue;
    if (item.name_hash == Util_HashWideString(set.c_str(), KZHASH_NO_LIMIT)) item.name_hash = TEASER_SET_ITEM;
    if (item.name_hash == Util_HashWideString(path.c_str(), KZHASH_NO_LIMIT)) item.name_hash = TEASER_CAMERA_PATH_ITEM;
  }
  return PackageWriter_Build(d, out);
}

std::vector<TEASER_ANIMATION> TeaserWriter_SceneAnimations() {
  // As many actors as the scene's cast roles (the ring ceremony's rows
  // name ten animations).
  return {{u"AMB_INT_GRG_BUS_01", 6},     {u"AMB_INT_GRG_CARS_01", 5},
          {u"AMB_INT_HALL_WALK_01", 5},   {u"AMB_INT_HALL_HUDDLE_01", 10},
          {u"AMB_INT_LOCKER_CCH_01", 10}, {u"AMB_INT_LOCKER_STAR_01_100506_GUmPRo_01", 2},
          {u"AMB_INT_RING_CEREMONY", 10}};
}

std::string TeaserWriter_AnimationPackageName(const char16_t* name) {
  char16_t path[128];
  Presentation_FormatTeaserAnimPath(name, path, 128);
  std::string narrow;
  for (const char16_t* c = path; *c; ++c) narrow += static_cast<char>(*c);
  return narrow;
}

int TeaserWriter_BuildAnimationPackage(const TEASER_ANIMATION& animation, std::vector<uint8_t>* out) {
  if (animation.actors < 1 || animation.actors > TEASER_MAX_CAST) return 0;
  const CLIP_DESCRIPTION* stand = nullptr;
  const std::vector<DEFAULT_CLIP> set = DefaultClips_Describe();
  for (const DEFAULT_CLIP& c : set)
    if (!c.alias_of && std::strcmp(c.name, "kz_idle_shift") == 0) stand = &c.description;
  if (!stand) return 0;
  // The actors in a row a metre apart, alternately turned a little in. In
  // a staged scene they stroll forward through the whole set's time (a
  // scene's cast starts at its window on the set's clock); the ceremony's
  // rows stand.
  const bool strolls = std::u16string_view(animation.name) != u"AMB_INT_RING_CEREMONY";
  std::vector<CLIP_DESCRIPTION> actors;
  for (int32_t i = 0; i < animation.actors; ++i) {
    CLIP_DESCRIPTION a = *stand;
    a.flags &= ~ANIM_CLIP_LOOPS;
    a.events.clear();
    if (strolls && !stand->keys.empty()) {
      constexpr uint32_t kSeconds = 20;
      a.keys.assign(kSeconds + 1, stand->keys[0]);
      a.gaps.assign(kSeconds, static_cast<uint8_t>(a.key_rate - 1));
      a.root_keys.assign(kSeconds + 1, {});
      for (uint32_t k = 0; k <= kSeconds; ++k) a.root_keys[k].z = 20.0f * static_cast<float>(k);
      a.named.clear();
      a.curves.clear();
      a.duration = static_cast<float>(kSeconds);
    }
    const float x = 100.0f * static_cast<float>(i) - 50.0f * static_cast<float>(animation.actors - 1), z = 0.0f;
    std::memcpy(&a.actor_words[0], &x, 4);
    std::memcpy(&a.actor_words[1], &z, 4);
    a.actor_words[2] = static_cast<uint32_t>(i % 2 ? 2730 : -2730) & 0xFFFFu;
    actors.push_back(a);
  }
  std::vector<uint8_t> bytes;
  if (!ClipWriter_BuildMulti(actors, &bytes)) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data = bytes;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = TEASER_MULTI_ANIM_ITEM;
  item.type_hash = ANM_MULTIPLE_ACTOR_RESOURCE_TYPE;
  item.offsets = {0};
  d.items.push_back(item);
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}

namespace {
const CLIP_DESCRIPTION* StandingClip(const std::vector<DEFAULT_CLIP>& set) {
  for (const DEFAULT_CLIP& c : set)
    if (!c.alias_of && std::strcmp(c.name, "kz_idle_shift") == 0) return &c.description;
  return nullptr;
}

// A made-up hype clip: the standing pose held for 20 s (longer than any
// row's window), a short step in that arrives at event 95 and the catch at
// event 21.
CLIP_DESCRIPTION HypeClip(const CLIP_DESCRIPTION& stand) {
  constexpr uint32_t kSeconds = 20;
  CLIP_DESCRIPTION a = stand;
  a.flags &= ~ANIM_CLIP_LOOPS;
  a.events.clear();
  a.named.clear();
  a.curves.clear();
  if (!stand.keys.empty()) {
    a.keys.assign(kSeconds + 1, stand.keys[0]);
    a.gaps.assign(kSeconds, static_cast<uint8_t>(a.key_rate - 1));
    a.root_keys.assign(kSeconds + 1, {});
    a.root_keys[1].z = 60.0f;
    for (uint32_t k = 2; k <= kSeconds; ++k) a.root_keys[k].z = 60.0f;
  }
  a.duration = static_cast<float>(kSeconds);
  a.events = {{TEASER_EVENT_ARRIVE, 1.0f, {}}, {TEASER_EVENT_CATCH, 1.5f, {}}};
  return a;
}
}  // namespace

int TeaserWriter_BuildHypePackage(std::vector<uint8_t>* out) {
  const std::vector<DEFAULT_CLIP> defaults = DefaultClips_Describe();
  const CLIP_DESCRIPTION* stand = StandingClip(defaults);
  if (!stand) return 0;
  const CLIP_DESCRIPTION clip = HypeClip(*stand);
  std::vector<uint8_t> single;
  if (!ClipWriter_Build(clip, &single)) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  std::vector<uint32_t> named;
  auto append = [&](uint32_t name_hash, uint32_t type_hash, const std::vector<uint8_t>& bytes) {
    for (uint32_t n : named)
      if (n == (name_hash ^ type_hash)) return;
    named.push_back(name_hash ^ type_hash);
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = name_hash;
    item.type_hash = type_hash;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    d.items.push_back(item);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
  };
  const TEASER_SINGLE_ANIM* table = Presentation_GetTeaserSingleTable();
  for (int32_t i = 0; i < TEASER_SINGLE_ANIMS; ++i)
    if (table[i].kind == TEASER_ANIM_BOUND || table[i].kind == TEASER_ANIM_LOOKED_UP)
      append(table[i].name_hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE, single);
  const TEASER_ANIM_SET* sets = Presentation_GetTeaserSetTable();
  for (int32_t i = 0; i < TEASER_ANIM_SETS; ++i) {
    int32_t actors = 0;
    for (const TEASER_ROLE_ENTRY& r : sets[i].roles) {
      if (r.role >= 0 && r.role < TEASER_SET_ROLES && r.role + 1 > actors) actors = r.role + 1;
      if (r.role != TEASER_ROLE_EMPTY && r.name_hash &&
          (r.kind == TEASER_ANIM_BOUND || r.kind == TEASER_ANIM_LOOKED_UP))
        append(r.name_hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE, single);
    }
    const TEASER_SET_DESC* desc = sets[i].desc;
    if (!desc || !desc->name_hash) continue;
    if (desc->kind == TEASER_ANIM_BOUND) append(desc->name_hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE, single);
    if (desc->kind != TEASER_ANIM_MULTI_BOUND && desc->kind != TEASER_ANIM_SET_LOOKED_UP) continue;
    // The roles stand in a row a metre apart, facing the set's heading.
    std::vector<CLIP_DESCRIPTION> channels;
    for (int32_t a = 0; a < (actors ? actors : 1); ++a) {
      CLIP_DESCRIPTION c = clip;
      const float x = 100.0f * static_cast<float>(a) - 50.0f * static_cast<float>(actors - 1), z = 0.0f;
      std::memcpy(&c.actor_words[0], &x, 4);
      std::memcpy(&c.actor_words[1], &z, 4);
      c.actor_words[2] = 0;
      channels.push_back(c);
    }
    std::vector<uint8_t> bytes;
    if (!ClipWriter_BuildMulti(channels, &bytes)) return 0;
    append(desc->name_hash, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, bytes);
  }
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}

int32_t TeaserWriter_DefaultVenue() { return EXTERIOR_VENUE_TABLE[0].venue; }

int TeaserWriter_BuildExteriorPackage(char set, std::vector<uint8_t>* out) {
  // A made-up picture: a disc over a sky by day, a dimmer one by night.
  const logo_writer::LOGO_TEAM picture{set == 'n' ? u"exterior_night" : u"exterior_day",
                                       set == 'n' ? 0xFF1A2440u : 0xFF8FB8E0u, set == 'n' ? 0xFFE0C060u : 0xFF606870u};
  return logo_writer::LogoWriter_BuildPackage(64, {picture}, out, nullptr, nullptr);
}

std::vector<uint8_t> TeaserWriter_BeatTable(float seconds, float beats_per_second) {
  std::vector<uint8_t> out(8, 0);
  int32_t value = 0;
  for (float t = 0.5f / beats_per_second; t < seconds; t += 1.0f / beats_per_second, ++value) {
    out.resize(out.size() + 8);
    Put32(out, out.size() - 8, Bits(t));
    Put32(out, out.size() - 4, static_cast<uint32_t>(value % 4));
  }
  Put32(out, 0, static_cast<uint32_t>((out.size() - 8) / 8));
  Put32(out, 4, 8 - 4 + 1);  // the rows, self-relative
  return out;
}

int TeaserWriter_BuildMusic(const SCRIPT& script, MUSIC* out) {
  if (script.music.size() < 5) return 0;
  out->package_name = script.music;
  out->bank_name = script.music.substr(0, script.music.size() - 4) + u".bnk";
  float seconds = 0.0f;
  for (const SLOT& s : script.slots) seconds = s.end > seconds ? s.end : seconds;
  seconds += 2.0f;
  // A made-up tone track: two decaying tones a beat, at two beats a second.
  out->bank.clear();
  std::vector<uint32_t> offsets{0};
  for (float t = 0.0f; t < seconds; t += 0.5f) {
    SOUND_SET_SOUND tone;
    tone.name = "teaser-beat";
    tone.synth = SOUND_SYNTH_TONE;
    tone.seconds = 0.5f;
    tone.pitch = (static_cast<int32_t>(t * 2.0f) % 4 == 0) ? 330.0f : 220.0f;
    tone.amplitude = 0.4f;
    tone.seed = 2700u + static_cast<uint32_t>(t * 2.0f);
    const std::vector<uint8_t> pcm = SoundSetWriter_Synthesize(tone);
    out->bank.insert(out->bank.end(), pcm.begin(), pcm.end());
  }
  offsets.push_back(static_cast<uint32_t>(out->bank.size()));
  PACKAGE_DESCRIPTION p;
  p.blocks.resize(1);
  const uint32_t words[3] = {1, 22050, 0}, record[4] = {1, 22050, 0, 1};
  SoundSetWriter_AddStreamBank(&p, TEASER_MUSIC_CONTEXT,
                               SoundSetWriter_StreamDescription(out->bank_name, words, record, offsets));
  for (PACKAGE_WRITER_ITEM& item : p.items) item.offsets.resize(1);
  std::vector<uint8_t>& data = p.blocks[0].data;
  while (data.size() % 16) data.push_back(0);
  PACKAGE_WRITER_ITEM beats;
  beats.name_hash = Util_HashWideString(script.music.c_str(), KZHASH_NO_LIMIT);
  beats.type_hash = TEASER_BEAT_TABLE_TYPE;
  beats.offsets = {static_cast<uint32_t>(data.size())};
  const std::vector<uint8_t> table = TeaserWriter_BeatTable(seconds, 2.0f);
  data.insert(data.end(), table.begin(), table.end());
  p.items.push_back(beats);
  return PackageWriter_Build(p, &out->package);
}

}  // namespace teaser_writer
