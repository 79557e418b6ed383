/*
 * Synthesises sounds from fixed parameters and packs them with macros and stream bank
 * descriptions. SoundSetWriter_Synthesize turns a SOUND_SET_SOUND into 16-bit PCM, which goes into
 * block 1 of the package while a small description goes into block 0. SoundSetWriter_Package comes
 * first, because the two Add functions append to the blocks it makes and then sort the items again
 * by name hash. Streamed audio stays outside the package: SoundSetWriter_StreamBankFile gives the
 * file's bytes and offsets, and a description in block 0 carries the offsets. Noise is drawn from
 * set seeds, so repeated calls give the same sounds.
 */
#include "tools/audio/sound_set_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "tools/audio/macro_bank_writer.h"

namespace {

constexpr uint32_t kSetKind = 0xBB05A9C1u;
constexpr uint32_t kSampleKind = 0x76CBC6E7u;
constexpr uint32_t kSoundType = 0x1AEDDA1Fu;
// SoundSetWriter_SampleSet fills the first 32 of these bytes and leaves the last 4 zero.
constexpr uint32_t kDescBytes = 36;

// Writes little-endian whatever the host's byte order. The buffer must already reach at + 4, since
// nothing grows here.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}

// A small linear-congruential generator: the same bytes on every machine.
struct NOISE {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the weakest in a generator of this kind, and maps the other 24 to -1
    // up to just under 1; a float holds these values exactly.
    return float(int32_t(state >> 8) - (1 << 23)) / float(1 << 23);
  }
};

}  // namespace

// Renders interleaved frames. The sound needs a nonzero rate, a positive length and one or two
// channels, as lp holds two filter states. s.loop is not read here: the fades come from the synth
// kind.
std::vector<uint8_t> SoundSetWriter_Synthesize(const SOUND_SET_SOUND& s) {
  // Keeps at least one frame when the product truncates to none. One second at 22050 Hz in stereo
  // gives 22050 frames and 88200 bytes.
  const uint32_t frames = std::max<uint32_t>(1, uint32_t(s.seconds * float(s.rate)));
  std::vector<uint8_t> pcm(size_t(frames) * s.channels * 2);
  // The multiplication sets neighbouring seeds far apart, so sounds numbered in sequence do not
  // start from nearly equal states.
  NOISE noise{s.seed * 2654435761u + 1};
  const double two_pi = 6.283185307179586;
  // One-pole low-pass coefficient for the noise kinds.
  const float a = float(1.0 - std::exp(-two_pi * double(s.pitch) / double(s.rate)));
  float lp[2] = {0.0f, 0.0f};
  for (uint32_t i = 0; i < frames; ++i) {
    const float t = float(i) / float(s.rate);
    for (uint32_t c = 0; c < s.channels; ++c) {
      float v = 0.0f;
      switch (s.synth) {
        case SOUND_SYNTH_NOISE_BURST:
          // Channels draw in turn from one generator and keep separate filter states, so the two
          // sides of a stereo sound differ.
          lp[c] += a * (noise.Next() - lp[c]);
          // The decay is scaled by the length, so a burst of any duration ends near e^-6, about
          // 0.25% of its starting level.
          v = lp[c] * std::exp(-6.0f * t / s.seconds);
          break;
        case SOUND_SYNTH_TONE: {
          const double ph = two_pi * double(s.pitch) * double(i) / double(s.rate);
          // Adds the octave at 0.3, and dividing by 1.3 keeps the sum within -1 to 1. The second
          // channel's octave is shifted by 0.5 radian. The decay ends near e^-4, about 2%.
          v = float((std::sin(ph) + 0.3 * std::sin(2.0 * ph + 0.5 * c)) / 1.3) * std::exp(-4.0f * t / s.seconds);
          break;
        }
        case SOUND_SYNTH_LOOP: {
          lp[c] += a * (noise.Next() - lp[c]);
          // Even level; a short fade at both ends keeps the seam quiet.
          const float edge = std::min(1.0f, std::min(t, s.seconds - t) / 0.01f);
          // The filter lowers the noise level and the factor 2 raises it again; peaks beyond full
          // scale are cut by the clamp below. edge is 0 on the first frame and reaches 1 after 10
          // ms.
          v = lp[c] * 2.0f * edge;
          break;
        }
      }
      // Clamping before scaling keeps the result within -32767 to 32767, so the cast to int16_t
      // cannot wrap.
      const int32_t q = int32_t(std::lround(std::clamp(v * s.amplitude, -1.0f, 1.0f) * 32767.0f));
      Put16(pcm, (size_t(i) * s.channels + c) * 2, uint16_t(int16_t(q)));
    }
  }
  return pcm;
}

std::vector<uint8_t> SoundSetWriter_SampleSet(const SOUND_SET_SOUND& s, uint32_t pcm_offset, uint32_t pcm_bytes) {
  std::vector<uint8_t> set(8 + kDescBytes, 0);
  // Turns bytes back into frames: 88200 bytes in stereo are 22050. The channel count must not be
  // 0.
  const uint32_t frames = pcm_bytes / (2 * s.channels);
  Put32(set, 0, 1);
  // Gives 5, counted from this word's own place plus one: 4 + 5 - 1 = 8.
  Put32(set, 4, 8 - 4 + 1);  // self-relative: the description follows
  const size_t d = 8;
  Put32(set, d + 0, s.channels == 2 ? 4 : 1);  // PCM 16-bit stereo or mono
  Put32(set, d + 4, frames);
  Put32(set, d + 8, s.rate);
  Put32(set, d + 12, pcm_offset);
  Put32(set, d + 16, pcm_bytes);
  Put16(set, d + 20, uint16_t(2 * s.channels));
  Put16(set, d + 22, 0);
  Put32(set, d + 24, 0);
  // A looping sound stores its whole frame count here, a one-shot 0.
  Put32(set, d + 28, s.loop ? frames : 0);
  return set;
}

// Widens char by char without decoding UTF-8, so names should be plain ASCII.
uint32_t SoundSetWriter_NameHash(const std::string& name) {
  std::u16string wide(name.begin(), name.end());
  return Util_HashWideString(wide.c_str(), KZHASH_NO_LIMIT);
}

PACKAGE_DESCRIPTION SoundSetWriter_Package(const std::vector<SOUND_SET_SOUND>& sounds) {
  PACKAGE_DESCRIPTION p;
  p.blocks.resize(2);
  p.blocks[0].allocator_kind = kSetKind;
  p.blocks[0].data_kind = kSetKind;
  p.blocks[1].allocator_kind = kSampleKind;
  p.blocks[1].data_kind = kSampleKind;
  // Sorts pointers, which leaves the caller's order alone and copies no sounds. Equal names are
  // not merged and would give two items.
  std::vector<const SOUND_SET_SOUND*> sorted;
  for (const SOUND_SET_SOUND& s : sounds) sorted.push_back(&s);
  std::sort(sorted.begin(), sorted.end(), [](const SOUND_SET_SOUND* a, const SOUND_SET_SOUND* b) {
    return SoundSetWriter_NameHash(a->name) < SoundSetWriter_NameHash(b->name);
  });
  for (const SOUND_SET_SOUND* s : sorted) {
    std::vector<uint8_t> pcm = SoundSetWriter_Synthesize(*s);
    std::vector<uint8_t>& sets = p.blocks[0].data;
    std::vector<uint8_t>& samples = p.blocks[1].data;
    while (sets.size() % 16) sets.push_back(0);
    while (samples.size() % 16) samples.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = SoundSetWriter_NameHash(s->name);
    item.type_hash = kSoundType;
    // Read after the padding and before the append, so both offsets point at the item's first
    // byte. Their order must match the blocks: descriptions, then samples.
    item.offsets = {uint32_t(sets.size()), uint32_t(samples.size())};
    // The PCM offset is 0 because the item's second offset already says where its samples begin.
    std::vector<uint8_t> set = SoundSetWriter_SampleSet(*s, 0, uint32_t(pcm.size()));
    sets.insert(sets.end(), set.begin(), set.end());
    samples.insert(samples.end(), pcm.begin(), pcm.end());
    p.items.push_back(item);
  }
  return p;
}

std::vector<SOUND_SET_SOUND> SoundSetWriter_DefaultSounds() {
  std::vector<SOUND_SET_SOUND> out;
  // Seeds count up in call order, 1 to 37 here, so a sound inserted in the middle changes the
  // noise of those after it.
  uint32_t seed = 1;
  auto add = [&](const char* base, SOUND_SYNTH synth, float seconds, uint32_t rate, uint32_t channels, float pitch,
                 int loop) {
    SOUND_SET_SOUND s;
    s.name = std::string(base) + "_01";
    s.synth = synth;
    s.seconds = seconds;
    s.rate = rate;
    s.channels = channels;
    s.pitch = pitch;
    s.loop = loop;
    s.seed = seed++;
    out.push_back(s);
  };
  // The crowd's eight loops, each at its own pitch: the idle murmur is the
  // one heard while nothing happens.
  const char* loops[] = {"crowd-cheer-loop", "crowd-scream-loop",    "crowd-clap-loop", "crowd-boo-loop",
                         "crowd-stomp-loop", "crowd-tstick-loop",    "crowd-lferumble-loop",
                         "crowd-idle-loop"};
  // The cutoffs climb in steps of 300, from 400 for the first loop to 2500 for the idle one.
  for (int i = 0; i < 8; ++i) add(loops[i], SOUND_SYNTH_LOOP, 1.0f, 22050, 2, 400.0f + 300.0f * float(i), 1);
  add("horn-24-second", SOUND_SYNTH_TONE, 1.2f, 22050, 1, 220.0f, 0);
  add("horn-period", SOUND_SYNTH_TONE, 1.6f, 22050, 1, 196.0f, 0);
  add("ref-whistle", SOUND_SYNTH_TONE, 0.5f, 44100, 1, 2800.0f, 0);
  add("kavwipe", SOUND_SYNTH_NOISE_BURST, 0.4f, 44100, 2, 6000.0f, 0);
  add("score-ticker", SOUND_SYNTH_TONE, 0.08f, 44100, 1, 1500.0f, 0);
  const char* effects[] = {"cwd-cheer-sml-front", "cwd-cheer-med-front", "cwd-cheer-lrg-front", "cwd-ahh-front",
                           "cwd-boo-front",       "cwd-freethrow-front", "cwd-cheer-explode",   "cwd-small-ahh-front",
                           "cwd-rmp-sml",         "cwd-rmp-med",         "cwd-rmp-lrg",         "cwd-rmp-brk-med",
                           "cwd-rmp-brk-lrg",     "cwd-rmp-cnc-med",     "cwd-rmp-cnc-lrg",     "cwd-rmp-hsc-lrg",
                           "cwd-rmp-fast",        "cwd-rmp-shoot",       "cwd-cheer-sml-rear",  "cwd-cheer-med-rear",
                           "cwd-cheer-lrg-rear",  "cwd-ahh-rear",        "cwd-boo-rear",        "cwd-freethrow-rear"};
  // The index sets the parameters. For 19, "cwd-cheer-med-rear", 19 % 5 = 4 gives 0.5 s, odd gives
  // 44100 Hz, past 17 gives stereo, and the pitch is 900 + 150 * 19 = 3750.
  for (int i = 0; i < 24; ++i)
    add(effects[i], SOUND_SYNTH_NOISE_BURST, 0.3f + 0.05f * float(i % 5), i % 2 ? 44100 : 22050, i < 18 ? 1 : 2,
        900.0f + 150.0f * float(i), 0);
  return out;
}

void SoundSetWriter_AddMacroBank(PACKAGE_DESCRIPTION* p, uint32_t name_hash, const std::vector<uint8_t>& bank) {
  std::vector<uint8_t>& sets = p->blocks[0].data;
  while (sets.size() % 16) sets.push_back(0);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name_hash;
  item.type_hash = 0x249FD2C9u;
  // Nothing is added to block 1, so its slot holds 0xFFFFFFFF in place of a position.
  item.offsets = {uint32_t(sets.size()), 0xFFFFFFFFu};
  sets.insert(sets.end(), bank.begin(), bank.end());
  p->items.push_back(item);
  // The new item sits at the back until this sort; its data stays where it was appended.
  std::sort(p->items.begin(), p->items.end(),
            [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
}

// Lays five sounds end to end, three entries and then two venue airs. offsets must not be null;
// ambience may be, when the airs' boundaries are not wanted.
std::vector<uint8_t> SoundSetWriter_StreamBankFile(std::vector<uint32_t>* offsets, std::vector<uint32_t>* ambience) {
  SOUND_SET_SOUND bed;
  bed.name = "crowd-bed";
  bed.synth = SOUND_SYNTH_LOOP;
  bed.seconds = 3.0f;
  bed.pitch = 1200.0f;
  bed.amplitude = 0.4f;
  bed.seed = 176;
  bed.loop = 1;
  // As copies of bed these keep its amplitude of 0.4. The shared seed has no effect, since tones
  // draw no noise.
  SOUND_SET_SOUND line_a = bed, line_b = bed;
  line_a.name = "line-a";
  line_a.synth = SOUND_SYNTH_TONE;
  line_a.seconds = 1.0f;
  line_a.pitch = 330.0f;
  line_a.loop = 0;
  line_b.name = "line-b";
  line_b.synth = SOUND_SYNTH_TONE;
  line_b.seconds = 1.0f;
  line_b.pitch = 262.0f;
  line_b.loop = 0;
  std::vector<uint8_t> file;
  // Starts at 0 and gains the end of each entry, so three entries have four offsets and entry i
  // runs from offsets[i] to offsets[i + 1], in bytes.
  offsets->assign(1, 0);
  for (const SOUND_SET_SOUND* s : {&bed, &line_a, &line_b}) {
    const std::vector<uint8_t> pcm = SoundSetWriter_Synthesize(*s);
    file.insert(file.end(), pcm.begin(), pcm.end());
    offsets->push_back(uint32_t(file.size()));
  }
  // The venues' air after the entries: a low hall murmur and a brighter,
  // thinner street one, each looping cleanly.
  SOUND_SET_SOUND hall = bed, street = bed;
  hall.name = "arena-air";
  hall.seconds = 2.0f;
  hall.pitch = 300.0f;
  hall.amplitude = 0.25f;
  hall.seed = 218;
  street.name = "street-air";
  street.seconds = 2.0f;
  street.pitch = 2400.0f;
  street.amplitude = 0.2f;
  street.seed = 219;
  // The airs' boundaries begin where the third entry ends. They stay out of offsets, so a
  // description made from it counts three entries.
  std::vector<uint32_t> air(1, uint32_t(file.size()));
  for (const SOUND_SET_SOUND* s : {&hall, &street}) {
    const std::vector<uint8_t> pcm = SoundSetWriter_Synthesize(*s);
    file.insert(file.end(), pcm.begin(), pcm.end());
    air.push_back(uint32_t(file.size()));
  }
  if (ambience) *ambience = air;
  return file;
}

// Writes a 64-byte file name, seven format words, the entry count and the offsets. With four
// offsets that is 64 + 28 + 4 + 16 = 112 bytes.
std::vector<uint8_t> SoundSetWriter_StreamDescription(const std::u16string& file, const uint32_t format_words[3],
                                                      const uint32_t format_record[4],
                                                      const std::vector<uint32_t>& offsets) {
  std::vector<uint8_t> d(32 * 2, 0);
  // Stops at 31 units, so the field's last two bytes stay zero and end the name; a longer name is
  // cut.
  for (size_t i = 0; i < file.size() && i < 31; ++i) {
    d[i * 2] = uint8_t(file[i] & 0xFF);
    d[i * 2 + 1] = uint8_t(file[i] >> 8);
  }
  auto word = [&](uint32_t w) {
    for (int i = 0; i < 4; ++i) d.push_back(uint8_t(w >> (8 * i)));
  };
  for (int i = 0; i < 3; ++i) word(format_words[i]);
  for (int i = 0; i < 4; ++i) word(format_record[i]);
  // The last offset is an end, so there is one entry fewer than offsets. An empty list writes 0
  // instead of wrapping below zero.
  word(offsets.empty() ? 0 : uint32_t(offsets.size() - 1));
  for (uint32_t o : offsets) word(o);
  return d;
}

// Works like SoundSetWriter_AddMacroBank under another type hash; the audio itself stays in the
// bank file.
void SoundSetWriter_AddStreamBank(PACKAGE_DESCRIPTION* p, uint32_t name_hash, const std::vector<uint8_t>& description) {
  std::vector<uint8_t>& sets = p->blocks[0].data;
  while (sets.size() % 16) sets.push_back(0);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name_hash;
  item.type_hash = 0x61DF2234u;
  item.offsets = {uint32_t(sets.size()), 0xFFFFFFFFu};
  sets.insert(sets.end(), description.begin(), description.end());
  p->items.push_back(item);
  std::sort(p->items.begin(), p->items.end(),
            [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
}

// Gathers the default and the named sounds before building, since the Add functions that follow
// put nothing into the sample block.
PACKAGE_DESCRIPTION SoundSetWriter_DefaultPackage() {
  std::vector<SOUND_SET_SOUND> sounds = SoundSetWriter_DefaultSounds();
  struct NAMED {
    uint32_t macro;  // the name hash the program plays
    const char* sound;
    SOUND_SYNTH synth;
    float seconds, pitch;
    int three_d;
  };
  const NAMED named[] = {
      {0x3bd31aabu, "challenge-tick", SOUND_SYNTH_TONE, 0.06f, 1800.0f, 0},
      {0x8368deabu, "challenge-buzzer", SOUND_SYNTH_TONE, 1.0f, 150.0f, 0},
      {0x6a8bee9cu, "dunk-choose", SOUND_SYNTH_NOISE_BURST, 0.3f, 3000.0f, 1},
      // The players' animation sounds (feet, bodies, hands) and the ball's.
      {0xb931fbb0u, "body-thud", SOUND_SYNTH_NOISE_BURST, 0.15f, 900.0f, 1},
      {0x529d6769u, "shoe-squeak", SOUND_SYNTH_TONE, 0.08f, 2400.0f, 1},
      {0xbc7f7eb3u, "shoe-scuff", SOUND_SYNTH_NOISE_BURST, 0.07f, 1800.0f, 1},
      {0x1566f99du, "dunk-slam", SOUND_SYNTH_NOISE_BURST, 0.4f, 800.0f, 1},
      {0xa4a4b2a1u, "ball-bounce", SOUND_SYNTH_TONE, 0.12f, 110.0f, 1},
      {0x1a3b8804u, "ball-bounce-loose", SOUND_SYNTH_TONE, 0.18f, 95.0f, 1},
      {0x966a8dd9u, "ball-slap", SOUND_SYNTH_NOISE_BURST, 0.1f, 2500.0f, 1},
      {0x1d77ac2cu, "rim-hit", SOUND_SYNTH_TONE, 0.35f, 620.0f, 1},
      {0x9d0c3115u, "rim-rattle", SOUND_SYNTH_TONE, 0.5f, 540.0f, 1},
      {0x59fcd713u, "backboard-hit", SOUND_SYNTH_NOISE_BURST, 0.25f, 700.0f, 1},
      {0xa150dedbu, "move-grunt-a", SOUND_SYNTH_NOISE_BURST, 0.2f, 500.0f, 1},
      {0x14a1d626u, "move-grunt-b", SOUND_SYNTH_NOISE_BURST, 0.2f, 560.0f, 1},
      {0x38d83a94u, "move-grunt-c", SOUND_SYNTH_NOISE_BURST, 0.2f, 620.0f, 1},
      {0xb09f6b0au, "move-step-hard", SOUND_SYNTH_TONE, 0.07f, 2000.0f, 1},
      {0xabcddc29u, "move-step-soft", SOUND_SYNTH_TONE, 0.07f, 1700.0f, 1},
      {0x0662f29au, "move-land", SOUND_SYNTH_NOISE_BURST, 0.16f, 400.0f, 1},
      {0x22f94644u, "move-land-hard", SOUND_SYNTH_NOISE_BURST, 0.2f, 350.0f, 1},
      {0x8154115du, "move-slide", SOUND_SYNTH_NOISE_BURST, 0.3f, 3200.0f, 1},
      {0x8b42ee46u, "move-pivot", SOUND_SYNTH_TONE, 0.09f, 2600.0f, 1},
      {0x3557a8a5u, "move-pivot-b", SOUND_SYNTH_TONE, 0.09f, 2300.0f, 1},
      {0xfc67b1f2u, "move-bump", SOUND_SYNTH_NOISE_BURST, 0.14f, 800.0f, 1},
      {0xee931812u, "move-bump-hard", SOUND_SYNTH_NOISE_BURST, 0.18f, 650.0f, 1},
      {0x6730744du, "move-clap", SOUND_SYNTH_NOISE_BURST, 0.06f, 5000.0f, 1},
      {0xd9af4ee8u, "move-catch", SOUND_SYNTH_NOISE_BURST, 0.08f, 3500.0f, 1},
      {0xc2781909u, "move-swipe", SOUND_SYNTH_NOISE_BURST, 0.1f, 4200.0f, 1},
      {0x91d7926au, "move-hang", SOUND_SYNTH_TONE, 0.25f, 480.0f, 1},
      {0xdaf38b8du, "move-release", SOUND_SYNTH_NOISE_BURST, 0.1f, 2900.0f, 1},
      {0x6c78db79u, "move-fall", SOUND_SYNTH_NOISE_BURST, 0.3f, 300.0f, 1},
      {0x13bfb0aeu, "move-breath", SOUND_SYNTH_NOISE_BURST, 0.35f, 1200.0f, 0},
  };
  // Starts above the default sounds' seeds. The 32 names with two takes use 100 to 163, short of
  // the stream sounds' 176.
  uint32_t seed = 100;
  std::vector<MACRO_WRITER_MACRO> macros;
  for (const NAMED& n : named) {
    for (int v = 1; v <= 2; ++v) {
      SOUND_SET_SOUND s;
      s.name = std::string(n.sound) + (v == 1 ? "_01" : "_02");
      s.synth = n.synth;
      s.seconds = n.seconds;
      // The second take is 12% higher and has twice the rate: "ball-bounce_01" has pitch 110,
      // "ball-bounce_02" about 123.2.
      s.pitch = n.pitch * (v == 1 ? 1.0f : 1.12f);
      s.rate = v == 1 ? 22050 : 44100;
      s.seed = seed++;
      sounds.push_back(s);
    }
    MACRO_WRITER_MACRO m;
    m.name_hash = n.macro;
    m.layers.resize(1);
    // The layer gets the base name, without the "_01" or "_02" that the sound items carry.
    m.layers[0].sound = n.sound;
    m.layers[0].three_d = n.three_d;
    macros.push_back(m);
  }
  PACKAGE_DESCRIPTION p = SoundSetWriter_Package(sounds);
  SoundSetWriter_AddMacroBank(&p, SoundSetWriter_NameHash("audio-macros"), MacroBankWriter_Build(macros));
  std::vector<uint32_t> offsets, air;
  // Called for the offsets alone, and the returned bytes are dropped. The offsets fit a bank file
  // written from another call because the synthesis repeats exactly.
  SoundSetWriter_StreamBankFile(&offsets, &air);
  const uint32_t words[3] = {1, 22050, 0}, record[4] = {1, 22050, 0, 1};
  SoundSetWriter_AddStreamBank(&p, SoundSetWriter_NameHash("crowd-streams"),
                               SoundSetWriter_StreamDescription(u"crowd.bnk", words, record, offsets));
  // The venues' ambience banks, one looping entry each: the default one
  // and the street venues'.
  SoundSetWriter_AddStreamBank(&p, SOUND_SET_DEFAULT_AMBIENCE_BANK,
                               SoundSetWriter_StreamDescription(u"crowd.bnk", words, record, {air[0], air[1]}));
  // air[1] ends the hall and begins the street, so each pair of neighbouring boundaries describes
  // a bank of one entry.
  SoundSetWriter_AddStreamBank(&p, SOUND_SET_STREET_AMBIENCE_BANK,
                               SoundSetWriter_StreamDescription(u"crowd.bnk", words, record, {air[1], air[2]}));
  return p;
}
