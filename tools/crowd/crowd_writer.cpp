/*
 * Builds the crowd's content in memory and packs it into one package. The Make functions fill
 * plain descriptions, the Build functions turn a description into a stored blob, and
 * CrowdWriter_BuildPackage joins those blobs with scenes, textures and clips. Tables inside a blob
 * are reached through self-relative fields, where zero stands for an empty table. Machines and
 * clips meet only through hashed names, so both sides must take a clip's name from
 * CrowdWriter_ClipName. The data is generated from fixed seeds and index arithmetic, with no
 * random source.
 */
#include "tools/crowd/crowd_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/anim_ref_types.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/courtside/runoff_states.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/arena/crowd/vendors.h"
#include "tools/anim/crowd_clips.h"
#include "tools/anim/default_clips.h"
#include "tools/anim/vendor_clips.h"
#include "tools/crowd/crowd_model_writer.h"
#include "render/resource/texture_handler.h"
#include "tools/package/package_writer.h"
#include "tools/package/texture_record.h"

namespace crowd_writer_local {

// Overwrites four bytes already in the buffer, in the host's byte order. The vector does not grow
// here, so the caller must have sized it to at least at + 4.
void Put32(std::vector<uint8_t>* out, size_t at, uint32_t v) { std::memcpy(out->data() + at, &v, 4); }

// Rounds up to a multiple of four: 26 becomes 28, and 28 stays 28.
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// A stored self-relative field: target - field + 1.
uint32_t Relative(size_t field, size_t target) { return static_cast<uint32_t>(target - field + 1); }

// Scrambles the bits so that neighbouring inputs, such as seats k and k + 1 of a row, give
// unrelated looks. The result depends on x alone, so a rebuild gives the same crowd.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  return x ^ (x >> 16);
}

// The event the contact rows read their contact time from.
constexpr int32_t kContactEvent = 95;
constexpr float kPairDistance = 60.0f;

}  // namespace crowd_writer_local
namespace CWL = crowd_writer_local;

// Fixes the offsets of all three tables first, then allocates the blob once, zero-filled, so
// padding bytes are zero and later writes need no growth. The counts come from the vectors, but
// first_seat_group is copied as the caller set it.
std::vector<uint8_t> CrowdWriter_BuildData(const CROWD_DATA_DESC& desc) {
  const size_t groups_at = sizeof(CROWD_DATA_HEADER);
  const size_t cards_at = CWL::Align4(groups_at + desc.groups.size() * sizeof(CROWD_GROUP));
  const size_t seats_at = CWL::Align4(cards_at + desc.cards.size() * sizeof(CROWD_CARD_VERTEX));
  std::vector<uint8_t> out(seats_at + desc.seats.size() * sizeof(CROWD_SEAT_RECORD), 0);
  CROWD_DATA_HEADER h{};
  h.magic = CROWDDATA_MAGIC;
  h.seat_format = desc.seat_format;
  h.atlas_mode = desc.atlas_mode;
  h.type_count = desc.type_count;
  h.type_rows = desc.type_rows;
  h.cell_height = desc.cell_height;
  h.cell_width = desc.cell_width;
  h.group_count = static_cast<uint32_t>(desc.groups.size());
  h.first_seat_group = desc.first_seat_group;
  h.seat_count = static_cast<uint32_t>(desc.seats.size());
  // The header goes in with its table fields still zero and the fields are patched afterwards;
  // copying it later would wipe them.
  std::memcpy(out.data(), &h, sizeof h);
  const size_t f = offsetof(CROWD_DATA_HEADER, groups);
  // The three table fields are consecutive 32-bit slots: groups, cards, seats. The added 1 keeps a
  // real reference apart from the zero of an empty table: a field at 40 with its target at 64
  // stores 25.
  if (!desc.groups.empty()) CWL::Put32(&out, f, CWL::Relative(f, groups_at));
  if (!desc.cards.empty()) CWL::Put32(&out, f + 4, CWL::Relative(f + 4, cards_at));
  if (!desc.seats.empty()) CWL::Put32(&out, f + 8, CWL::Relative(f + 8, seats_at));
  // The literal record sizes 4, 8 and 16 must equal the sizeof values the offsets were computed
  // with. If a record grows, change both or the tables are cut short.
  if (!desc.groups.empty()) std::memcpy(out.data() + groups_at, desc.groups.data(), desc.groups.size() * 4);
  if (!desc.cards.empty()) std::memcpy(out.data() + cards_at, desc.cards.data(), desc.cards.size() * 8);
  if (!desc.seats.empty()) std::memcpy(out.data() + seats_at, desc.seats.data(), desc.seats.size() * 16);
  return out;
}

// Appends one group, its four card vertices and, for a positive count, its seats. Coordinates are
// rounded to whole units and must fit 16 signed bits. A group stores its first seat index in 16
// bits too, so the description must hold fewer than 65,536 seats when a row is added.
void CrowdWriter_AddRow(CROWD_DATA_DESC* desc, const float start[3], const float end[3], float height,
                        int32_t seats, uint32_t seed) {
  const float dx = end[0] - start[0], dz = end[2] - start[2];
  // Seats face the court: the row's normal towards the origin.
  float nx = -dz, nz = dx;
  const float mx = (start[0] + end[0]) * 0.5f, mz = (start[2] + end[2]) * 0.5f;
  // The dot product of the normal with the direction from the row's midpoint to the origin. A
  // negative value means the normal points away from the court, so the order of start and end does
  // not affect the facing.
  if (nx * -mx + nz * -mz < 0.0f) {
    nx = -nx;
    nz = -nz;
  }
  // A full turn is 65,536 units, with 0 along +z and 16,384 along +x. The stand on the -x side
  // gets 16,384. The one on the +z side looks along -z, and its 32,768 is stored as -32,768, the
  // same angle modulo a turn.
  const int16_t facing = static_cast<int16_t>(std::lround(std::atan2(nx, nz) * 65536.0 / (2.0 * M_PI)));
  auto v = [&](float x, float y, float z) {
    return CROWD_CARD_VERTEX{static_cast<int16_t>(std::lround(x)), static_cast<int16_t>(std::lround(y)),
                             static_cast<int16_t>(std::lround(z)), facing};
  };
  // Four vertices go in for the one group pushed below, so group i owns vertices 4i to 4i + 3.
  // Keep both pushes together or later cards shift to the wrong group.
  desc->cards.push_back(v(start[0], start[1], start[2]));
  desc->cards.push_back(v(start[0], start[1] + height, start[2]));
  desc->cards.push_back(v(end[0], end[1] + height, end[2]));
  desc->cards.push_back(v(end[0], end[1], end[2]));
  // A card row keeps only the count of members its card depicts.
  const CROWD_GROUP g = seats >= 0 ? CROWD_GROUP{static_cast<uint16_t>(desc->seats.size()), static_cast<uint16_t>(seats)}
                                   : CROWD_GROUP{0, static_cast<uint16_t>(-seats)};
  // The group was filled before the loop below adds seats, so its first index is the seat list's
  // size at that moment. For a negative count the loop does not run.
  desc->groups.push_back(g);
  for (int32_t k = 0; k < seats; ++k) {
    // Seats sit at the middle of equal slots, so none lands on a row's end: with four seats t is
    // 0.125, 0.375, 0.625 and 0.875.
    const float t = (k + 0.5f) / static_cast<float>(seats);
    const uint32_t r = CWL::Mix(seed * 2654435761u + static_cast<uint32_t>(k));
    CROWD_SEAT_RECORD s{};
    s.x = static_cast<int16_t>(std::lround(start[0] + dx * t));
    s.y = static_cast<int16_t>(std::lround(start[1] + (end[1] - start[1]) * t));
    s.z = static_cast<int16_t>(std::lround(start[2] + dz * t));
    s.facing = facing;
    // Gives tints from 96 to 159. The fields are six bits wide but only five apart, so
    // neighbouring channels share one bit.
    for (int32_t c = 0; c < 4; ++c) s.tint[c] = static_cast<uint8_t>(96 + ((r >> (c * 5)) & 63));
    s.u = static_cast<uint8_t>(r >> 8);
    s.v = static_cast<uint8_t>(r >> 16);
    s.pose_slot = static_cast<uint8_t>((r >> 4) % CROWD_SLOT_COUNT);
    s.density_threshold = static_cast<uint8_t>((r >> 20) & 0xFF);
    desc->seats.push_back(s);
  }
}

// Builds 46 rows on four sides, 184 groups in all. The card rows are 45 down to 40 (2,025 to 1,800
// cm up) and the seat rows 39 down to 0, which hold 40 * (16 + 16 + 9 + 9) = 2,000 seats.
CROWD_DATA_DESC CrowdWriter_MakeStadium() {
  CROWD_DATA_DESC d;
  // Four stands around a 1,550 x 2,900 cm floor (the court's length along
  // z): rows step back 90 cm and up 45 cm; the upper rows (cards only)
  // start above 1,000 cm.
  constexpr int32_t kCardRows = 6, kSeatRows = 40;
  constexpr float kHalfLength = 1700.0f, kHalfWidth = 1050.0f;
  uint32_t seed = 1;
  for (int32_t pass = 0; pass < 2; ++pass) {
    const int32_t rows = pass == 0 ? kCardRows : kSeatRows;
    // Taken after the card pass and before the first seat row, so it is 6 * 4 = 24. The groups
    // before it have no seats.
    if (pass == 1) d.first_seat_group = static_cast<uint32_t>(d.groups.size());
    for (int32_t i = 0; i < rows; ++i) {
      // Highest rows first: the list's heights fall group by group.
      const int32_t row = pass == 0 ? kSeatRows + kCardRows - 1 - i : kSeatRows - 1 - i;
      const float back = 90.0f * row, y = 45.0f * row;
      const float hl = kHalfLength + back, hw = kHalfWidth + back;
      const float stands[4][2][3] = {{{-hw, y, -hl}, {-hw, y, hl}},
                                     {{hw, y, hl}, {hw, y, -hl}},
                                     {{hw, y, -hl}, {-hw, y, -hl}},
                                     {{-hw, y, hl}, {hw, y, hl}}};
      for (int32_t s = 0; s < 4; ++s) {
        // The first two stands run along z and get 16 places, the two ends 9. The card pass
        // negates the count, which makes CrowdWriter_AddRow store it without adding seats.
        const int32_t seats = (s < 2 ? 16 : 9) * (pass == 0 ? -1 : 1);
        CrowdWriter_AddRow(&d, stands[s][0], stands[s][1], 180.0f, seats, seed++);
      }
    }
  }
  return d;
}

// Lays out the header, the state table, the list table and then the target arrays, padded to four
// bytes one by one. A state's list field is an index into the list table and is not checked here.
std::vector<uint8_t> CrowdWriter_BuildFsm(const CROWD_FSM_DESC& desc) {
  const size_t states_at = sizeof(CROWDANIM_FSM);
  const size_t lists_at = states_at + desc.states.size() * sizeof(CROWDANIM_FSM_STATE);
  size_t targets_at = lists_at + desc.lists.size() * sizeof(CROWDANIM_FSM_LIST);
  size_t total = targets_at;
  // Must advance exactly as the write cursor does in the list loop below, or the target copies
  // would run past the buffer. Thirteen targets take 26 bytes and are padded to 28.
  for (const auto& l : desc.lists) total = CWL::Align4(total + l.targets.size() * 2);
  std::vector<uint8_t> out(total, 0);
  CWL::Put32(&out, 0, desc.states.empty() ? 0 : CWL::Relative(0, states_at));
  CWL::Put32(&out, 4, static_cast<uint32_t>(desc.states.size()));
  CWL::Put32(&out, 8, desc.lists.empty() ? 0 : CWL::Relative(8, lists_at));
  CWL::Put32(&out, 12, static_cast<uint32_t>(desc.lists.size()));
  for (size_t i = 0; i < desc.states.size(); ++i) {
    const auto& s = desc.states[i];
    const size_t at = states_at + i * sizeof(CROWDANIM_FSM_STATE);
    CWL::Put32(&out, at, s.anim_hash);
    CWL::Put32(&out, at + 8, s.mirror_hash);
    // Identity takes bits 0 to 12, list bits 13 to 25 and kind bits 27 to 31; bit 26 stays clear.
    // Larger values are cut without notice. Identity 65, list 1 and kind 1 pack to 0x08002041.
    const uint32_t packed = (static_cast<uint32_t>(s.identity) & 0x1FFFu) |
                            ((static_cast<uint32_t>(s.list) & 0x1FFFu) << 13) |
                            ((static_cast<uint32_t>(s.kind) & 31u) << 27);
    CWL::Put32(&out, at + 16, packed);
    // Weight is cut to seven bits, but flags are not masked, so they must stay clear of bits 0 to
    // 6.
    CWL::Put32(&out, at + 20, (static_cast<uint32_t>(s.weight) & 0x7Fu) | s.flags);
  }
  size_t t = targets_at;
  for (size_t i = 0; i < desc.lists.size(); ++i) {
    const auto& l = desc.lists[i];
    const size_t at = lists_at + i * sizeof(CROWDANIM_FSM_LIST);
    std::memcpy(out.data() + at, &l.min_hold, 4);
    std::memcpy(out.data() + at + 4, &l.max_hold, 4);
    if (!l.targets.empty()) CWL::Put32(&out, at + 8, CWL::Relative(at + 8, t));
    CWL::Put32(&out, at + 12, static_cast<uint32_t>(l.targets.size()));
    if (!l.targets.empty()) std::memcpy(out.data() + t, l.targets.data(), l.targets.size() * 2);
    t = CWL::Align4(t + l.targets.size() * 2);
  }
  return out;
}

// Kind 3, variant 1, mirrored gives "crowd_k03_v1_mirror". The machines hash this text for their
// states and the package hashes it for its clips, so a change of format must reach both. A short
// buffer truncates the name, which changes the hash.
void CrowdWriter_ClipName(int32_t kind, int32_t variant, int32_t mirrored, char* out, int32_t size) {
  std::snprintf(out, static_cast<size_t>(size), "crowd_k%02d_v%d%s", kind, variant, mirrored ? "_mirror" : "");
}

uint32_t CrowdWriter_MachineName(int32_t pair, int32_t machine) { return Arena_GetCrowdMachineName(pair, machine); }

// Makes 34 states with one list per state at the same index. State 0 is the hub; kind k owns
// states 3k - 2 to 3k, so kind 6 has 16 to 18.
CROWD_FSM_DESC CrowdWriter_MakeMachine(int32_t pair, int32_t machine) {
  CROWD_FSM_DESC d;
  constexpr int32_t kKinds = 11, kPerKind = 3;
  const int32_t n = 1 + kKinds * kPerKind;
  auto state_of = [](int32_t kind, int32_t k) { return static_cast<uint16_t>(1 + (kind - 1) * kPerKind + k); };
  d.states.resize(n);
  d.lists.resize(n);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t kind = i == 0 ? 1 : 1 + (i - 1) / kPerKind;
    // Pair and machine only rotate the variants: state 4 plays variant 0 in pair 0, machine 0, and
    // variant 1 in pair 1, machine 0. The three states of a kind still play three different
    // variants.
    const int32_t variant = i == 0 ? 0 : (i - 1 + pair + machine) % kPerKind;
    char name[48];
    CrowdWriter_ClipName(kind, variant, 0, name, sizeof name);
    d.states[i].anim_hash = Util_HashString(name, KZHASH_NO_LIMIT);
    CrowdWriter_ClipName(kind, variant, 1, name, sizeof name);
    d.states[i].mirror_hash = Util_HashString(name, KZHASH_NO_LIMIT);
    // Identities run from 64 to 97 while targets are state indices from 0 to 33, so the two ranges
    // cannot meet.
    d.states[i].identity = 64 + i;  // no state lists itself
    d.states[i].list = i;
    d.states[i].kind = i == 0 ? 1 : 1 + (i - 1) / kPerKind;
    d.states[i].weight = 1 + (i * 7 + machine) % 5;
    // Calm and the mood kinds play at any crowd level.
    d.states[i].flags = d.states[i].kind <= 7 ? (1u << 28) : 0u;
    if (i % 5 == 4) d.states[i].flags |= 1u << 29;
  }
  // The hub and the calm states join every kind; every state joins its own
  // kind's states and the hub.
  for (int32_t i = 0; i < n; ++i) {
    // Kind 1 lists hold 13 targets: the three calm states and one state of each kind from 2 to 11.
    // The index i rotates which one: state 1 joins kind 6 at (1 + 6) % 3 = 1, state 17. Lists of
    // the other kinds hold four targets, ending with the hub.
    auto& targets = d.lists[i].targets;
    const int32_t kind = d.states[i].kind;
    for (int32_t k = 0; k < kPerKind; ++k) targets.push_back(state_of(kind, k));
    if (kind == 1)
      for (int32_t other = 2; other <= kKinds; ++other) targets.push_back(state_of(other, (i + other) % kPerKind));
    else
      targets.push_back(0);
    // Signs are held up for a moment.
    if (kind == 11) {
      d.lists[i].min_hold = 0.5f;
      d.lists[i].max_hold = 1.5f;
    }
  }
  return d;
}

std::vector<uint8_t> CrowdWriter_StadiumData() { return CrowdWriter_BuildData(CrowdWriter_MakeStadium()); }

std::vector<uint8_t> CrowdWriter_Machine(int32_t pair, int32_t machine) {
  return CrowdWriter_BuildFsm(CrowdWriter_MakeMachine(pair, machine));
}

std::vector<uint32_t> CrowdWriter_Clothing(uint32_t* width, uint32_t* height) {
  *width = *height = 32;
  // Cloth-grey texels; the alpha carries the shading the mix keeps.
  std::vector<uint32_t> texels(32 * 32);
  // The alpha rises along diagonal bands eight texels wide, from 160 to 255; band step 3 gives 160
  // + 285 / 7 = 200 in whole numbers.
  for (uint32_t i = 0; i < texels.size(); ++i)
    texels[i] = (static_cast<uint32_t>(160 + 95 * ((i / 32 + i % 32) % 8) / 7) << 24) | 0x808080u;
  return texels;
}

std::vector<uint32_t> CrowdWriter_Palette(uint32_t* width, uint32_t* height, uint32_t* levels) {
  // Three levels of shirt colours: bright, muted and dark casual wear.
  static constexpr uint32_t kShirts[8] = {0xFFC8102Eu, 0xFF1D428Au, 0xFFFDB927u, 0xFF007A33u,
                                          0xFFF4F4F4u, 0xFF552583u, 0xFF202020u, 0xFFE56020u};
  *width = 8;
  *height = 4;
  *levels = 3;
  std::vector<uint32_t> texels;
  // The levels are 8x4, 4x2 and 2x1 texels, stored back to back from the largest, 42 texels in
  // all.
  for (uint32_t level = 0, w = 8, h = 4; level < 3; ++level, w /= 2, h /= 2)
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        const uint32_t c = kShirts[(x * (8 / w) + y + level) % 8];
        const uint32_t shade = 4 - level;  // each level a step darker
        uint32_t out = c & 0xFF000000u;
        // Channels are scaled one at a time before shifting back, so no carry reaches a neighbour,
        // and alpha is kept. A channel of 200 becomes 200, 150 and 100 over the three levels.
        for (int32_t k = 0; k < 3; ++k) out |= (((c >> (8 * k)) & 0xFFu) * shade / 4) << (8 * k);
        texels.push_back(out);
      }
  return texels;
}

// Returns 0 as soon as a clip cannot be built or the run stop is not found. The out vector is
// handed over only in the last call, so those early returns leave it untouched.
int CrowdWriter_BuildPackage(std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block, pixels;
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  auto append = [&](uint32_t name_hash, uint32_t type_hash, const std::vector<uint8_t>& bytes) {
    // Pads to 16 bytes before the offset is read, so the item's offset points at its first byte
    // and not at the padding.
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = name_hash;
    item.type_hash = type_hash;
    item.offsets = {static_cast<uint32_t>(block.data.size()), 0xFFFFFFFFu};
    d.items.push_back(item);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
  };
  append(CROWDDATA_ITEM_NAME, CROWDDATA_RESOURCE_TYPE, CrowdWriter_StadiumData());
  append(CROWD_MODEL_SCENE_NAME, CROWD_SCENE_TYPE, CrowdModel_BuildScene());
  // The far rows' tint of the baked members, near the seated fans' shirts.
  const float card_colour[4] = {0.9f, 0.85f, 0.95f, 1.0f};
  append(0x80FE4F18u, CROWD_SCENE_TYPE, CrowdModel_BuildCardScene(card_colour));
  // The clothing colours and their palette: records here, texels in the
  // pixel block.
  auto texture = [&](uint32_t name_hash, const std::vector<uint32_t>& texels, uint32_t w, uint32_t h,
                     uint32_t levels) {
    append(name_hash, GFX_TEXTURE_RESOURCE_TYPE, TextureRecord_StoredBytes(21, w, h, levels, name_hash));
    pixels.data.resize((pixels.data.size() + 15) & ~size_t{15});
    // Offsets follow the order of the blocks, so entry 1 is the place in the pixel block. It
    // replaces the 0xFFFFFFFF that append put there, and back() is the texture only because append
    // has just run.
    d.items.back().offsets[1] = static_cast<uint32_t>(pixels.data.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(texels.data());
    pixels.data.insert(pixels.data.end(), bytes, bytes + 4 * texels.size());
  };
  uint32_t w = 0, h = 0, levels = 0;
  const std::vector<uint32_t> clothing = CrowdWriter_Clothing(&w, &h);
  texture(CROWD_CLOTHING_TEXTURE, clothing, w, h, 1);
  // Overwrites w and h, so the clothing must already be stored by then.
  const std::vector<uint32_t> palette = CrowdWriter_Palette(&w, &h, &levels);
  texture(CROWD_PALETTE_TEXTURE, palette, w, h, levels);
  for (int32_t pair = 0; pair < 3; ++pair)
    for (int32_t m = 0; m < 2; ++m)
      append(CrowdWriter_MachineName(pair, m), CROWDANIM_FSM_RESOURCE_TYPE, CrowdWriter_Machine(pair, m));
  // Covers 11 * 3 * 2 = 66 clips, the full range of names that CrowdWriter_MakeMachine hashes into
  // its states.
  for (int32_t kind = 1; kind <= 11; ++kind)
    for (int32_t variant = 0; variant < 3; ++variant)
      for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
        std::vector<uint8_t> bytes;
        if (!ClipWriter_Build(CrowdClips_Describe(kind, variant, mirrored), &bytes)) return 0;
        char name[48];
        CrowdWriter_ClipName(kind, variant, mirrored, name, sizeof name);
        append(Util_HashString(name, KZHASH_NO_LIMIT), ANM_SINGLE_ACTOR_RESOURCE_TYPE, bytes);
      }
  // The lent spectators' celebrations, under the names the game's table gives.
  for (int32_t row = 0; row < ACTOR_CELEBRATION_ROWS; ++row)
    for (int32_t column = 0; column < ACTOR_CELEBRATION_COLUMNS; ++column) {
      std::vector<uint8_t> bytes;
      if (!ClipWriter_Build(CrowdClips_DescribeCelebration(row, column), &bytes)) return 0;
      append(Actor_GetCelebrationEntry(row, column)->name_hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE, bytes);
    }
  // The pairs of a player run into the seats and the fan he meets there:
  // the player's run stop, its contact at a third of the way, and a
  // standing fan facing him 60 cm on; the second name of a row mirrors it.
  const std::vector<DEFAULT_CLIP> defaults = DefaultClips_Describe();
  // Points into defaults, which must therefore stay alive and unchanged until the pairs are built.
  // Aliases are skipped, and if several clips match, the last one wins.
  const CLIP_DESCRIPTION* stop = nullptr;
  for (const DEFAULT_CLIP& c : defaults)
    if (!c.alias_of && c.name_hash == ANIM_CLIP_RUN_STOP) stop = &c.description;
  if (!stop) return 0;
  // Keeps counting across both tables, 13 rows in all, so the fan's variant goes on rotating from
  // one table to the next.
  int32_t pair = 0;
  for (const auto& [rows, count] : {std::pair{COURTSIDE_COLLISION_ROWS_K14, 11}, std::pair{COURTSIDE_ROWS_K14_STANDING, 2}})
    for (int32_t r = 0; r < count; ++r, ++pair)
      for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
        // A fresh copy for each clip, so the contact event added below does not pile up in the
        // shared run stop.
        CLIP_DESCRIPTION player = *stop;
        player.events.push_back(CLIP_WRITER_EVENT{CWL::kContactEvent, player.duration / 3.0f, {}});
        // The contact event was added at the end, but a third of the duration can lie before
        // existing events, so time order is restored here.
        std::sort(player.events.begin(), player.events.end(),
                  [](const CLIP_WRITER_EVENT& a, const CLIP_WRITER_EVENT& b) { return a.time < b.time; });
        player.actor_words[0] = player.actor_words[1] = player.actor_words[2] = 0u;
        CLIP_DESCRIPTION fan = CrowdClips_Describe(3, pair % 3, mirrored);
        const float at[2] = {0.0f, CWL::kPairDistance};
        // Copies the float's bits, not its value converted to an integer: 60.0f is stored as
        // 0x42700000.
        std::memcpy(&fan.actor_words[0], &at[0], 4);
        std::memcpy(&fan.actor_words[1], &at[1], 4);
        fan.actor_words[2] = 0x8000u;
        std::vector<uint8_t> bytes;
        if (!ClipWriter_BuildMulti({player, fan}, &bytes)) return 0;
        append(mirrored ? rows[r].b.name_hash : rows[r].a.name_hash, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, bytes);
      }
  // The vendors' clips go by their names' hashes.
  for (int32_t i = 0; i < VENDOR_CLIP_COUNT; ++i) {
    std::vector<uint8_t> bytes;
    if (!ClipWriter_Build(VendorClips_Describe(i), &bytes)) return 0;
    append(Arena_VendorAnimNames[i], VENDOR_ANIM_TYPE, bytes);
  }
  // The general block must go first and the pixels second to match the item offsets. The lambdas
  // refer to both by reference, so nothing may be appended after these moves.
  d.blocks.push_back(std::move(block));
  d.blocks.push_back(std::move(pixels));
  return PackageWriter_Build(d, out);
}
