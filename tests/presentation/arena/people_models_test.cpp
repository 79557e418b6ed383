// The arena's people over the made-up content: the talking persons' slots,
// scales, draw guards and face block; the suit body's rig program; the
// light maps and talking heads; the finals props; the dance team; the
// historic venue's spectators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "audio/system/response_resources.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "engine/time/timer.h"
#include "presentation/arena/audio/lip_sync.h"
#include "presentation/arena/models/announcer_models.h"
#include "presentation/arena/models/cheerleader_models.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/arena/models/finals_props.h"
#include "presentation/arena/models/light_maps.h"
#include "presentation/arena/models/sideline_staff.h"
#include "presentation/arena/models/spectator_models.h"
#include "presentation/arena/models/talking_head.h"
#include "presentation/overlay/overlay_elements.h"
#include "render/device/headless_device.h"
#include "render/resource/texture_handler.h"
#include "render/rig/programs/announcer_rig.h"
#include "render/rig/programs/announcer_second_rig.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/arena/arena_writer.h"
#include "tools/arena/finals_writer.h"
#include "tools/arena/light_map_writer.h"
#include "tools/audio/music_package_writer.h"
#include "tools/audio/ui_sound_writer.h"

namespace people_models_test {

using namespace package_test;

// Looks the slot up in the node's material definition and reads the binding at the slot's byte
// offset into the node's data. Null means the node is missing, it has no definition, the
// definition lacks the slot, or nothing is bound there, so a non-null result proves the whole
// chain in one check.
GFX_TEXTURE* SlotTexture(GFX_SCENE_NODE* node, uint32_t slot) {
  const GFX_TEXTURE_SLOT* s = node && node->definition ? Gfx_FindTextureSlot(node->definition.get(), slot) : nullptr;
  return s ? reinterpret_cast<const GFX_TEXTURE_BINDING*>(node->data.get() + s->binding_offset)->texture.get()
           : nullptr;
}

// The offset counts bytes, not floats: 48 is float 12, the start of the fourth row of a 4 x 4
// matrix. The copy avoids reading a byte buffer through a float pointer, which would break the
// aliasing rules.
float FloatAt(const uint8_t* block, uint32_t offset) {
  float v;
  std::memcpy(&v, block + offset, 4);
  return v;
}

// -------------------------------------------------------- sideline staff

// Two match teams in the address window, each with a head coach and, when
// asked, an assistant.
struct STAFFED_TEAMS {
  // A staff record sits at side + 2 * role: 0 home head, 1 away head, 2 home assistant, 3 away
  // assistant. The first test compares &staff[slot] with Arena_GetSidelineStaff(slot), so this
  // order has to stay the slot order.
  struct BLOCK {
    TEAMDATA teams[2];
    COACHDATA staff[4];
  };
  BLOCK* b = nullptr;
  STAFFED_TEAMS() {
    // The block is built by placement new in pages from the window allocator, so it goes back
    // through Window_FreePages with the same size and never through delete. The braces initialise
    // both teams and all four records before the loops link them.
    b = new (Window_AllocPages(sizeof(BLOCK), 1)) BLOCK{};
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t role = 0; role < 2; ++role) {
        COACHDATA& c = b->staff[side + 2 * role];
        // The role is stored from bit 16 up: 0 for a head coach, 0x10000 for an assistant.
        c.word128 = static_cast<uint32_t>(role) << 16;
        b->teams[side].staff[role] = &c;
      }
  }
  ~STAFFED_TEAMS() { Window_FreePages(b, sizeof(BLOCK)); }
  // The service table takes plain function pointers, and a lambda that captures converts to none,
  // so the services reach the teams through this static. It has to be set before a service runs
  // and must not outlast the object it points to.
  static STAFFED_TEAMS* current;
};
STAFFED_TEAMS* STAFFED_TEAMS::current = nullptr;

TEST(SidelineStaff, BothTeamsNeedAHeadCoachAndAnAssistantAndAModellessCoachIs72) {
  STAFFED_TEAMS teams;
  STAFFED_TEAMS::current = &teams;
  ARENA_SIDELINE_SERVICES s{};
  s.Main_GetMatchTeam = [](int32_t side) -> const TEAMDATA* { return &STAFFED_TEAMS::current->b->teams[side]; };
  // The table is handed over again after later changes to s, so the test does not depend on
  // whether the setter keeps the address or copies the contents.
  Arena_SetSidelineServices(&s);
  EXPECT_EQ(Arena_HaveSidelineStaff(), 1);
  // Slots: home head, away head, home assistant, away assistant.
  for (int32_t slot = 0; slot < ARENA_STAFF_SLOTS; ++slot)
    EXPECT_EQ(Arena_GetSidelineStaff(slot), &teams.b->staff[slot]) << slot;
  // One past the last valid slot gives null rather than a record.
  EXPECT_EQ(Arena_GetSidelineStaff(4), nullptr);
  // Team 1, role 1 is staff record 1 + 2 * 1 = 3, so slot 3 is the one that turns null. One
  // missing person out of four is enough to make the whole staff count as absent.
  teams.b->teams[1].staff[1] = nullptr;
  EXPECT_EQ(Arena_HaveSidelineStaff(), 0) << "the away team has no assistant";
  EXPECT_EQ(Arena_GetSidelineStaff(3), nullptr);
  EXPECT_EQ(Arena_HasCoachModel(0), 0);
  EXPECT_FLOAT_EQ(Arena_GetCoachHeight(0), 72.0f) << "no model for the slot";
  // Three vectors of four floats each, x y z w. With no model the scale is the default height 72,
  // so v[1] = 2 becomes 144, while the fourth float of a vector keeps its 9.
  float v[12] = {1, 2, 3, 9, 1, 1, 1, 9, 0, 0, 1, 9};
  Arena_ScaleCoachVectors(0, v);
  EXPECT_FLOAT_EQ(v[1], 144.0f);
  EXPECT_FLOAT_EQ(v[3], 9.0f) << "w stays";
  // The draw: nothing without a model; with one, the mode by the menu
  // setting and live play, nothing under the sideline setting.
  static int32_t drawn_mode, setting, live;
  // Mode 0 marks "the draw service was not called"; the modes expected below run from 1 to 4. The
  // variables are static so that the captureless lambdas can use them.
  drawn_mode = 0;
  s.PlayerModel_DrawCoach = [](int32_t, int32_t mode, const void*, const float*, const float*, int32_t) {
    drawn_mode = mode;
  };
  s.GameMode_GetMenuSetting = [] { return setting; };
  s.Rules_IsPlayLive = [] { return live; };
  Arena_SetSidelineServices(&s);
  Arena_DrawSidelineCoach(0, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(drawn_mode, 0) << "no model";
  static PLAYERDATA coach{};
  coach.height_cm = 185.42f;
  s.PlayerModel_GetCoachModel = [](int32_t) -> const PLAYERDATA* { return &coach; };
  Arena_SetSidelineServices(&s);
  EXPECT_NEAR(Arena_GetCoachHeight(0), 0.95f, 1e-5) << "the model's height scale";
  struct CASE {
    int32_t setting, live, mode;
  };
  // Setting 2 gives modes 1 and 2, the other settings tried give 3 and 4, and live play picks the
  // higher of the pair: setting 2 with live 1 is mode 2, setting 1 with live 1 is mode 4.
  // drawn_mode is cleared before each draw so that an earlier case cannot answer for a later one.
  for (const CASE& c : {CASE{2, 0, 1}, CASE{2, 1, 2}, CASE{0, 0, 3}, CASE{1, 1, 4}}) {
    setting = c.setting;
    live = c.live;
    drawn_mode = 0;
    Arena_DrawSidelineCoach(1, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(drawn_mode, c.mode) << c.setting << " " << c.live;
  }
  // The sideline setting is read through the court boy table, not the sideline one. The coach
  // model is still in place here, so the missing draw can come only from this setting.
  ARENA_COURT_BOY_SERVICES off{};
  off.Main_GetSidelineSetting = [] { return 1; };
  Arena_SetCourtBoyServices(&off);
  drawn_mode = 0;
  Arena_DrawSidelineCoach(1, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(drawn_mode, 0) << "the sideline setting turns coaches off";
  // Both tables are locals of this test while the installed pointers are global state, so they are
  // taken out before the test returns and later tests start with none.
  Arena_SetCourtBoyServices(nullptr);
  Arena_SetSidelineServices(nullptr);
  EXPECT_EQ(Arena_HaveSidelineStaff(), 0) << "no match";
  STAFFED_TEAMS::current = nullptr;
}

// A coach's player record, bit by bit from his staff record; the rest of
// the row stays, and every write marks the row modified.
TEST(SidelineStaff, ACoachsPlayerRecordTakesHisNamesRatingsAndLooks) {
  COACHDATA staff{};
  // The two offsets are arbitrary and are not followed; the test only checks that the same values
  // arrive in the player record.
  staff.first_name = KZPTR32<char16_t>::FromOffset(0x1230u);
  staff.last_name = KZPTR32<char16_t>::FromOffset(0x4560u);
  staff.byte113 = 77;
  staff.byte114 = 44;
  staff.word124 = 5u << 4 | 0xFFFFFF0Fu;  // bits 4-6 the look, the rest set
  staff.word128 = 3u << 13 | 6u << 27;
  PLAYERDATA player{};
  // Every bit starts set, so a field the call leaves alone still reads all ones and a cleared one
  // stands out. word208 is then zeroed, because otherwise the modified mark would already be set
  // before the call and prove nothing.
  std::memset(&player, 0xFF, sizeof player);
  player.word208 = 0;  // not yet modified
  const PLAYERDATA before = player;
  Arena_FillCoachPlayer(&player, &staff);
  EXPECT_EQ(player.ratings[29], 77);
  EXPECT_EQ(player.ratings[14], 44);
  EXPECT_EQ(player.first_name.offset, 0x1230u);
  EXPECT_EQ(player.last_name.offset, 0x4560u);
  // Cleared by the call, not left over: the fill had put all ones here.
  EXPECT_EQ(player.reference48.offset, 0u);
  const uint32_t looks = player.appearance[0];
  struct BITS {
    int32_t bit, width;
    uint32_t want;
  };
  // The eight ranges cover all 32 bits of the word once: bits 8 to 15 and 26 to 28 are written,
  // while 0 to 7, 16 to 25 and 29 to 31 must still hold the ones from the fill. A write that
  // spills over a neighbouring field therefore fails one of the rows.
  for (const BITS& b : {BITS{9, 3, 5}, BITS{13, 3, 3}, BITS{26, 3, 1}, BITS{12, 1, 0}, BITS{8, 1, 0},
                        BITS{0, 8, 0xFF}, BITS{16, 10, 0x3FF}, BITS{29, 3, 7}})
    EXPECT_EQ(looks >> b.bit & ((1u << b.width) - 1u), b.want) << "appearance bits from " << b.bit;
  EXPECT_EQ(RosterRecord_ReadField(&player, PLAYERDATA_MODIFIED), 1);
  EXPECT_EQ(player.head.offset, before.head.offset) << "no portrait in the staff record";
  EXPECT_EQ(player.ratings[28], before.ratings[28]);
  // The comparison starts at the second word and runs 4 bytes short of the array's size, since the
  // first word is the one that changes.
  EXPECT_EQ(std::memcmp(&player.appearance[1], &before.appearance[1], sizeof player.appearance - 4), 0);
  // A null record on either side has to be accepted; these two calls only need to return.
  Arena_FillCoachPlayer(nullptr, &staff);
  Arena_FillCoachPlayer(&player, nullptr);
}

// ------------------------------------------------------------- face block

TEST(AnnouncerFace, EachExpressionValueLandsAtItsOffsetsAndTheFaceWordsAtTheirs) {
  // The 0xAB fill is neither 0 nor one of the test values, so a float that is expected to be zero
  // must really have been written. The values 100, 101 and so on are all different, which shows up
  // a value that lands at another's offset.
  std::vector<uint8_t> block(ARENA_ANNOUNCER_FACE_BYTES, 0xAB);
  float values[ARENA_ANNOUNCER_BODY_VALUES];
  for (int32_t k = 0; k < ARENA_ANNOUNCER_BODY_VALUES; ++k) values[k] = 100.0f + static_cast<float>(k);
  ANNOUNCER_FACE face{};
  face.pose[0] = 1.5f;
  face.pose[3] = 1.0f;
  // The jaw and blink are carried as the bit patterns of floats in integer words: 0x3f000000 is
  // 0.5 and 0x3e800000 is 0.25. Below, the jaw appears twice, at 1472 and 1476, and the blink at
  // 1480.
  face.jaw = 0x3f000000u;  // 0.5
  face.blink = 0x3e800000u;
  ANNOUNCER::WriteFaceChannels(block.data(), &face, values);
  // Value #k's offsets in the face block (0: none), and whether the words
  // beside each are zeroed.
  struct PLACE {
    uint32_t first, second;
    bool zeroed;
  };
  // The zeroed entries are the y translations of the block's matrices 4 to 15, each matrix being
  // 64 bytes: 308 = 4 * 64 + 52 and 372 = 5 * 64 + 52. Their neighbours 4 bytes either side are x
  // and z, which is why those must be zero. Offset 0 can stand for "none" because it belongs to
  // the first matrix's diagonal, checked separately below.
  const PLACE places[ARENA_ANNOUNCER_BODY_VALUES] = {
      {308, 0, true},      {1500, 0, false},    {1504, 0, false},    {1012, 0, true},     {1536, 0, false},
      {1540, 0, false},    {372, 436, true},    {500, 884, true},    {564, 756, true},    {628, 948, true},
      {692, 820, true},    {1600, 0, false},    {1620, 0, false},    {1624, 0, false},    {1572, 0, false},
      {1508, 1520, false}, {1512, 1524, false}, {1516, 1528, false}, {1548, 1552, false}, {1556, 1560, false},
      {1564, 1568, false}, {1576, 1580, false}, {1584, 1588, false}, {1592, 1596, false}, {1604, 1608, false},
      {1612, 1616, false}, {1628, 1632, false}, {1636, 0, false},    {1640, 0, false},    {1648, 0, false},
      {1656, 0, false}};
  for (int32_t k = 0; k < ARENA_ANNOUNCER_BODY_VALUES; ++k)
    for (uint32_t at : {places[k].first, places[k].second}) {
      if (!at) continue;
      EXPECT_EQ(FloatAt(block.data(), at), values[k]) << "#" << k << " at " << at;
      if (places[k].zeroed) {
        EXPECT_EQ(FloatAt(block.data(), at - 4), 0.0f) << "#" << k;
        EXPECT_EQ(FloatAt(block.data(), at + 4), 0.0f) << "#" << k;
      }
    }
  // Bytes 0, 20 and 40 are floats 0, 5 and 10, the diagonal of the first matrix, so the pose
  // vector in the fourth row comes with no turn or scale.
  EXPECT_EQ(FloatAt(block.data(), 0), 1.0f);
  EXPECT_EQ(FloatAt(block.data(), 20), 1.0f);
  EXPECT_EQ(FloatAt(block.data(), 40), 1.0f);
  EXPECT_EQ(FloatAt(block.data(), 48), 1.5f) << "the pose vector is the fourth row";
  EXPECT_EQ(FloatAt(block.data(), 1472), 0.5f);
  EXPECT_EQ(FloatAt(block.data(), 1476), 0.5f);
  EXPECT_EQ(FloatAt(block.data(), 1480), 0.25f);
  EXPECT_EQ(FloatAt(block.data(), 1484), 0.0f);
  EXPECT_EQ(FloatAt(block.data(), 1488), 0.0f) << "an open jaw";
  // The same block is written again without being refilled. Offset 308 held 100 from the first
  // call, so reading 0 there afterwards shows that a call without values clears the old ones
  // instead of leaving them.
  face.jaw = 0;
  ANNOUNCER::WriteFaceChannels(block.data(), &face, nullptr);
  EXPECT_EQ(FloatAt(block.data(), 1488), 1.0f) << "a closed jaw";
  EXPECT_EQ(FloatAt(block.data(), 308), 0.0f) << "no values: none written";
  ANNOUNCER::WriteFaceChannels(block.data(), nullptr, nullptr);
  EXPECT_EQ(FloatAt(block.data(), 48), 0.0f);
  EXPECT_EQ(FloatAt(block.data(), 60), 1.0f) << "without face data the fourth row is (0, 0, 0, 1)";
  for (uint32_t at : {1472u, 1476u, 1480u, 1484u}) EXPECT_EQ(FloatAt(block.data(), at), 0.0f) << at;
  // Byte 192 is 3 * 64, the first diagonal float of the block's fourth matrix.
  EXPECT_EQ(FloatAt(block.data(), 192), 1.0f) << "the face joints rest at the identity";
}

// ------------------------------------------------------ suit body's rig

struct ARM_POSE {
  alignas(16) float channels[ARENA_ANNOUNCER_RIG_CHANNELS * 16] = {};
  // Builds an arm pose whose angles are known exactly, given in degrees. All slots start as
  // identity matrices, then Side places three joints per arm. The right arm gets a negated x
  // direction and a negated raise but the same bend, so the rig should measure equal values on
  // both sides.
  ARM_POSE(float raise, float bend) {
    for (int32_t k = 0; k < ARENA_ANNOUNCER_RIG_CHANNELS; ++k)
      channels[16 * k] = channels[16 * k + 5] = channels[16 * k + 10] = channels[16 * k + 15] = 1.0f;
    const float r = raise * 3.14159265f / 180.0f, b = bend * 3.14159265f / 180.0f;
    // Left: shoulder at the origin, elbow 10 along x, the forearm turned by
    // the bend; the right side its mirror. Each slot's translation is the
    // wanted place less the rig's rest offset (the rig adds it back).
    Side(3, 4, 6, 1.0f, r, b);
    Side(8, 9, 10, -1.0f, -r, b);
  }
  // The wrist lies 10 units from the elbow, turned by the bend. For a bend of 100 degrees on the
  // left that is x = 10 + 10 * cos(100) = 8.26 and y = 10 * sin(100) = 9.85. The raise is a turn
  // about z written into the elbow slot alone; it touches floats 0, 1, 4 and 5 and leaves the
  // translation set by Rest untouched.
  void Side(int32_t shoulder, int32_t elbow, int32_t wrist, float sx, float raise, float bend) {
    Rest(shoulder, 0.0f, 0.0f);
    Rest(elbow, 10.0f * sx, 0.0f);
    Rest(wrist, 10.0f * sx + 10.0f * std::cos(bend) * sx, 10.0f * std::sin(bend));
    float* m = channels + 16 * elbow;
    m[0] = std::cos(raise);
    m[1] = std::sin(raise);
    m[4] = -std::sin(raise);
    m[5] = std::cos(raise);
  }
  // The slot's wanted place minus its rest offset.
  void Rest(int32_t slot, float x, float y) {
    // The rig adds its own rest offset to a slot's translation, so writing the wanted place
    // directly would shift the joint and change the measured angles. Subtracting the offset first
    // makes the two cancel.
    float at[3] = {x, y, 0.0f};
    float rest[3];
    Offset(slot, rest);
    for (int32_t k = 0; k < 3; ++k) channels[16 * slot + 12 + k] = at[k] - rest[k];
  }
  // The rest offset the rig adds: its measure of a slot at the origin.
  static void Offset(int32_t slot, float out[3]) {
    // Runs the rig on identity matrices with no translation, so a bone's place is just the slot's
    // rest offset plus the pair's correction. Taking the correction away leaves the offset. This
    // reads the offsets from the rig itself instead of repeating them in the test.
    alignas(16) float probe[ARENA_ANNOUNCER_RIG_CHANNELS * 16] = {};
    alignas(16) float outputs[RIG_SECOND_MODEL_BONES * 16];
    for (int32_t k = 0; k < ARENA_ANNOUNCER_RIG_CHANNELS; ++k)
      probe[16 * k] = probe[16 * k + 5] = probe[16 * k + 10] = probe[16 * k + 15] = 1.0f;
    Rig_AnnouncerSecondModel(probe, nullptr, outputs, nullptr, nullptr);
    // A pair whose left bone reads the slot: the bone less its correction.
    for (int32_t p = 0; p < RIG_SECOND_MODEL_PAIRS; ++p) {
      const RIG_SECOND_MODEL_PAIR& pair = RIG_SECOND_MODEL_PAIR_TABLE[p];
      const bool left = RIG_SECOND_MODEL_SLOTS[pair.left] == slot;
      if (!left && RIG_SECOND_MODEL_SLOTS[pair.right] != slot) continue;
      // Bone 0 is the root, so pair p owns bones 1 + 2p on the left and 2 + 2p on the right. Pair
      // 6, for example, has bones 13 and 14.
      const float* bone = outputs + 16 * (left ? 1 + 2 * p : 2 + 2 * p);
      // The right bone received its correction with x negated, so x is undone with the opposite
      // sign there, while y and z are undone alike on both sides.
      out[0] = bone[12] - (left ? pair.correction[0] : -pair.correction[0]);
      out[1] = bone[13] - pair.correction[1];
      out[2] = bone[14] - pair.correction[2];
      return;
    }
    // A slot that no pair reads has no bone to measure, so its offset counts as zero.
    out[0] = out[1] = out[2] = 0.0f;
  }
};

TEST(AnnouncerSecondModel, TheDrivenValuesFollowTheRaiseAndTheBendOnBothSides) {
  struct CASE {
    float raise, bend, v4, v5, v6;
  };
  // Value 5 does not simply grow with the bend: it is 0.43 at 50 degrees, 0.67 at 100 and 0 at
  // 130. Value 6 takes over what value 5 loses, the two adding up to 1 in the first and third
  // rows. The raise drives value 4 alone, from 0 at 15 degrees to 1 at 35.
  const CASE cases[] = {
      {25.0f, 100.0f, 0.51626f, 0.66669f, 0.33333f},  // inside both clamps
      {15.0f, 50.0f, 0.0f, 0.42858f, 0.0f},            // below both clamps
      {35.0f, 130.0f, 1.0f, 0.00003f, 0.99999f},        // above both
  };
  for (const CASE& c : cases) {
    ARM_POSE pose(c.raise, c.bend);
    float values[RIG_SECOND_MODEL_VALUES];
    // -7 lies outside the 0 to 1 range of the driven values, so an entry the rig does not write
    // can be told from one it sets to zero.
    for (float& v : values) v = -7.0f;
    alignas(16) float outputs[RIG_SECOND_MODEL_BONES * 16];
    Rig_AnnouncerSecondModel(pose.channels, nullptr, outputs, values, nullptr);
    EXPECT_NEAR(values[4], c.v4, 2e-4) << c.raise;
    EXPECT_NEAR(values[5], c.v5, 2e-4) << c.bend;
    EXPECT_NEAR(values[6], c.v6, 2e-4) << c.bend;
    EXPECT_NEAR(values[9], c.v4, 2e-4) << "the mirrored raise";
    EXPECT_NEAR(values[10], c.v5, 2e-4) << "the mirrored bend";
    EXPECT_NEAR(values[11], c.v6, 2e-4);
    EXPECT_NEAR(values[0], 0.0f, 1e-3) << "a mirrored pose measures alike on both sides";
    EXPECT_NEAR(values[3], 0.0f, 1e-2);
    EXPECT_EQ(values[1], -7.0f) << "value 1 is never written";
    EXPECT_EQ(values[2], -7.0f) << "value 2 is never written";
    // The runner's six-argument form passes all but the third on.
    float forwarded[RIG_SECOND_MODEL_VALUES];
    for (float& v : forwarded) v = -7.0f;
    alignas(16) float forwarded_outputs[RIG_SECOND_MODEL_BONES * 16];
    // An address that must not be read: if the forwarding form used its third argument instead of
    // dropping it, the call would most likely crash here. The byte comparison below then demands
    // the same results as the direct call, including the entries left at -7.
    const auto* bogus = reinterpret_cast<const GFX_SCENE_INSTANCE*>(uintptr_t{0x10});
    Rig_CallAnnouncerSecondModel(pose.channels, nullptr, bogus, forwarded_outputs, forwarded, nullptr);
    EXPECT_EQ(std::memcmp(forwarded, values, sizeof values), 0);
    EXPECT_EQ(std::memcmp(forwarded_outputs, outputs, sizeof outputs), 0);
  }
}

TEST(AnnouncerSecondModel, MirroredPairsTakeTheirCorrectionsWithTheSignOfXTurned) {
  ARM_POSE pose(22.0f, 70.0f);
  alignas(16) float outputs[RIG_SECOND_MODEL_BONES * 16];
  Rig_AnnouncerSecondModel(pose.channels, nullptr, outputs, nullptr, nullptr);
  // 64 bytes are one matrix, compared bit for bit because the root is passed through and not
  // recomputed.
  EXPECT_EQ(std::memcmp(outputs, pose.channels, 64), 0) << "bone 0 is the root channel";
  for (int32_t p = 0; p < RIG_SECOND_MODEL_PAIRS; ++p) {
    const RIG_SECOND_MODEL_PAIR& pair = RIG_SECOND_MODEL_PAIR_TABLE[p];
    // When both sides read one slot, the left bone is base + correction and the right one has x
    // negated, base - correction. Their x difference is therefore twice the correction and their y
    // difference is zero, whatever the pose.
    if (pair.left != pair.right) continue;
    // One input both sides: the two bones differ by the mirrored corrections.
    const float* l = outputs + 16 * (1 + 2 * p);
    const float* r = outputs + 16 * (2 + 2 * p);
    EXPECT_NEAR(l[12] - r[12], 2.0f * pair.correction[0], 1e-4) << p;
    EXPECT_NEAR(l[13] - r[13], 0.0f, 1e-4) << p;
  }
  // A turned correction on unturned shoulders: the right bone's turn is the
  // left's mirrored (x negated in its rows and columns).
  const int32_t turned = 6;
  // The mirrored turn can be tested only on a pair whose correction has a turn at all. If the
  // table is reordered, this stops the test instead of letting it compare two unturned bones.
  ASSERT_NE(RIG_SECOND_MODEL_PAIR_TABLE[turned].angles[2], 0);
  const float* l = outputs + 16 * (1 + 2 * turned);
  const float* r = outputs + 16 * (2 + 2 * turned);
  EXPECT_LT(l[0], 0.999f) << "turned";
  // Mirroring in x negates the elements where exactly one of row and column is 0. So r[1] = -l[1]
  // and r[4] = -l[4], while r[0] = l[0] and r[5] = l[5]. The index 4 * i + j skips the fourth
  // column.
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j)
      EXPECT_NEAR(r[4 * i + j], ((i == 0) != (j == 0) ? -1.0f : 1.0f) * l[4 * i + j], 1e-5) << i << j;
}

// ---------------------------------------------------------- light maps

TEST(LightMaps, TheTwoLightRigGivesOneStraightUpAndPointFourStraightDown) {
  const float up[3] = {0.0f, 1.0f, 0.0f}, down[3] = {0.0f, -1.0f, 0.0f};
  // The result packs one byte per colour channel and leaves the top byte 0. Straight down, 0.2 +
  // 0.2 = 0.4, and 0.4 * 255 = 102 = 0x66 in each channel.
  EXPECT_EQ(Arena_GenerateTwoLight(up, &ARENA_TWO_LIGHT_PARAMETERS), 0x00FFFFFFu) << "1.0 on every colour channel";
  EXPECT_EQ(Arena_GenerateTwoLight(down, &ARENA_TWO_LIGHT_PARAMETERS), 0x00666666u) << "0.2 from each light";
  // The five-light rig: straight down meets the last light head on.
  // The five-light rig's lights shine downward: a face turned up takes
  // them all (clamped to 1), one turned down none.
  EXPECT_EQ(Arena_GenerateFiveLight(up, &ARENA_FIVE_LIGHT_PARAMETERS), 0x00FFFFFFu);
  EXPECT_EQ(Arena_GenerateFiveLight(down, &ARENA_FIVE_LIGHT_PARAMETERS), 0u);
  const float side[3] = {1.0f, 0.0f, 0.0f};
  // 0.7071 to the eighth power is 1/16, and 255 / 16 = 15.94, which has to round up to 16 = 0x10;
  // cutting it off would give 0x0F.
  EXPECT_EQ(Arena_GenerateFiveLight(side, &ARENA_FIVE_LIGHT_PARAMETERS), 0x00101010u)
      << "one light at 45 degrees: 0.7071 to the eighth";
}

struct TEXTURE {
  TEXTURE(uint32_t format, uint32_t size, uint32_t faces) {
    // The check is an EXPECT because gtest's ASSERT macros return from the function and cannot be
    // used in a constructor. The byte size is asked for after creation, since it depends on the
    // format, size and face count just set.
    EXPECT_EQ(Gfx_CreateTexture(&texture, format, size, size, 1, faces, 1, nullptr, 1, 0, nullptr, 0), 1);
    memory.assign(Gfx_GetTextureByteSize(&texture), 0x5A);
    Gfx_AttachTextureMemory(&texture, memory.data());
  }
  GFX_TEXTURE texture;
  std::vector<uint8_t> memory;
};

TEST(LightMaps, ACubeFillsEveryFaceFromItsDirectionAndABlockFormatStaysAsLoaded) {
  TEXTURE cube(GFX_FORMAT_A8R8G8B8, 8, 6);
  // The cube kind is a precondition of the checks below, which count on six faces with their own
  // directions.
  ASSERT_EQ(Gfx_GetTextureKind(&cube.texture), GFX_TEXTURE_KIND_CUBE);
  ASSERT_EQ(Arena_FillLightMap(&cube.texture, &Arena_GenerateTwoLight, &ARENA_TWO_LIGHT_PARAMETERS), 1);
  // The +Y face looks up, the -Y face down: their centres' texels.
  const auto texel = [&cube](uint32_t face, uint32_t x, uint32_t y) {
    // The three extra outputs are required by the address call and not used here. The texel is
    // read as one 32-bit word, which fits the A8R8G8B8 format but would not fit a block-compressed
    // one.
    uint32_t bit = 0, row = 0, slice = 0, v = 0;
    std::memcpy(&v, Gfx_GetTexelAddress(&cube.texture, face, 0, x, y, 0, &bit, &row, &slice), 4);
    return v;
  };
  // Faces are in the usual cube order, +X -X +Y -Y +Z -Z, so 2 looks up and 3 looks down. With an
  // even size of 8 the exact centre falls between texels 3 and 4, so texel (4, 4) is slightly off
  // the axis and the downward check allows 4 steps around 0.4 * 255 = 102.
  EXPECT_EQ(texel(2, 4, 4) & 0xFFu, 0xFFu);
  // The texel beside the centre looks nearly straight down (0.4).
  EXPECT_NEAR(static_cast<double>(texel(3, 4, 4) & 0xFFu), 102.0, 4.0);
  // The corner texel of each face must have lost the fill pattern, so a fill that stopped after
  // the first face would fail here.
  for (uint32_t face = 0; face < 6; ++face) EXPECT_NE(texel(face, 0, 0), 0x5A5A5A5Au) << face;
  // A compressed block is no colour word: the map is left as it was.
  const uint32_t dxt1 = 0x31545844u;  // "DXT1"
  TEXTURE blocks(dxt1, 8, 1);
  const std::vector<uint8_t> before = blocks.memory;
  EXPECT_EQ(Arena_FillLightMap(&blocks.texture, &Arena_GenerateTwoLight, &ARENA_TWO_LIGHT_PARAMETERS), 0);
  EXPECT_EQ(blocks.memory, before);
}

class PeopleModels : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    // The base set-up may skip or fail without leaving this function, so it is checked by hand.
    // gtest still runs TearDown in that case, and the two load flags, still 0, tell it that no
    // package needs unloading.
    if (IsSkipped() || HasFatalFailure()) return;
    test_support::ResetResourceRegistry();
    // Both handlers are registered before the first load, so that the package's textures and
    // scenes have a handler to go to.
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<PLAYER_CONTENT_ITEM> items;
    ASSERT_EQ(arena_writer::ArenaWriter_AnnouncerItems(&items), 1);
    ASSERT_EQ(arena_writer::ArenaWriter_CheerleaderItems(&items), 1);
    ASSERT_EQ(arena_writer::ArenaWriter_SpectatorItems(&items), 1);
    ASSERT_EQ(arena_writer::ArenaWriter_FinalsItems(&items), 1);
    std::vector<uint8_t> file;
    ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
    files.Add("people.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("people.iff"), "people.iff", &heap, &work), 1);
    // Set only after the load succeeded: a failed ASSERT above returns early and leaves it 0.
    loaded = 1;
    // The start-up package's light maps (plain 4 x 4 stand-ins for the cubes).
    std::vector<PLAYER_CONTENT_ITEM> global = {
        PlayerContentWriter_WritableTextureItem(ARENA_LIGHT_MAP_TWO_LIGHT, 4, 4, std::vector<uint32_t>(16, 7u)),
        PlayerContentWriter_WritableTextureItem(ARENA_LIGHT_MAP_FIVE_LIGHT, 4, 4, std::vector<uint32_t>(16, 7u)),
        PlayerContentWriter_WritableTextureItem(ARENA_LIGHT_MAP_FOUND_ONLY, 4, 4, std::vector<uint32_t>(16, 7u))};
    std::vector<uint8_t> global_file;
    ASSERT_EQ(PlayerContentWriter_BuildPackage(global, &global_file), 1);
    files.Add("global.iff", global_file);
    ASSERT_EQ(LoadPackage(&global_context, ARENA_GLOBAL_PACKAGE, "global.iff", &heap, &work), 1);
    global_loaded = 1;
  }
  void TearDown() override {
    // The models, props and light maps use scenes and textures inside the packages, so they go
    // first and the packages are unloaded last. The light maps are counted by user, and a test
    // that stopped at a failed ASSERT may have left several, hence the loop rather than a single
    // release.
    Arena_DestroyAnnouncers();
    Arena_DestroyCheerleaders();
    Arena_ReleaseSpectators();
    Arena_EndFinalsState();
    while (Arena_GetLightMapUsers() > 0) Arena_ReleaseLightMaps();
    Arena_SetCourtBoyServices(nullptr);
    HandBackFrame();
    if (global_loaded) Util_UnloadContextByHash(ARENA_GLOBAL_PACKAGE);
    if (loaded) Util_UnloadContextByHash(Hash("people.iff"));
    if (loaded) {
      Gfx_GetSceneResourceHandler()->Unlink();
      Gfx_GetTextureResourceHandler()->Unlink();
    }
    REPLAY_DEVICE_TEST::TearDown();
  }
  size_t Draws() const { return Calls(27).size(); }
  // Runs the given passes in list order within one new frame. The count is read after Replay and
  // covers that frame alone, so callers can compare it directly with the number of shown
  // materials.
  size_t FrameDraws(void (*draw)(int32_t), std::initializer_list<int32_t> passes) {
    NewFrame();
    for (int32_t p : passes) draw(p);
    Replay();
    return Draws();
  }

  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 20);
  KZSTATICCONTEXT context, global_context;
  int32_t loaded = 0, global_loaded = 0;
};

struct PLACEMENT {
  alignas(16) float channels[ARENA_ANNOUNCER_RIG_CHANNELS * 16] = {};
  alignas(16) float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  explicit PLACEMENT(float x = 0.0f) {
    transform[12] = x;
    for (int32_t k = 0; k < ARENA_ANNOUNCER_RIG_CHANNELS; ++k)
      channels[16 * k] = channels[16 * k + 5] = channels[16 * k + 10] = channels[16 * k + 15] = 1.0f;
  }
};

TEST_F(PeopleModels, ThePresenterAndCommissionerTakeTheirSlotsScalesAndDrawOnlyWithAFace) {
  EXPECT_FLOAT_EQ(Arena_GetAnnouncerScale(ARENA_COMMISSIONER_SLOT), 1.0f) << "an empty slot";
  KZHEAPINTERFACE* main_heap = Main_GetMainHeap();
  // Taken before anything is created; the check near the end of the test compares against it.
  const uint32_t before = main_heap->GetAllocatedCount();
  Arena_CreatePresenter();
  Arena_CreateCommissioner();
  ASSERT_NE(Arena_GetAnnouncer(ARENA_PRESENTER_SLOT), nullptr);
  ASSERT_NE(Arena_GetAnnouncer(ARENA_COMMISSIONER_SLOT), nullptr);
  EXPECT_EQ(Arena_GetAnnouncer(0), nullptr);
  EXPECT_FLOAT_EQ(Arena_GetAnnouncerScale(ARENA_PRESENTER_SLOT), 0.95f);
  // 78 / 72 * 0.95 = 1.029, against 0.95 for the presenter, so the two slots must not share one
  // scale.
  EXPECT_FLOAT_EQ(Arena_GetAnnouncerScale(ARENA_COMMISSIONER_SLOT), 78.0f / 72.0f * 0.95f);
  ANNOUNCER* a = Arena_GetAnnouncer(ARENA_PRESENTER_SLOT);
  ASSERT_TRUE(a->IsReady());
  EXPECT_NE(a->part_word, 0u) << "the first head sets the shared face layout";
  // The dressing: the hair's base map, the suit's shared texture, the others hidden.
  GFX_SCENE_NODE* hair = Arena_FindSceneMaterial(a->head_scene, 0x1feb664fu);
  ASSERT_NE(hair, nullptr);
  EXPECT_NE(SlotTexture(hair, 0xb6e7ae40u), nullptr);
  GFX_SCENE_NODE* suit = Arena_FindSceneMaterial(a->body_scene, 0x770c253fu);
  ASSERT_NE(suit, nullptr);
  EXPECT_NE(SlotTexture(suit, 0x41430a5fu), nullptr);
  EXPECT_EQ(Arena_FindSceneMaterial(a->head_scene, 0x2b0c7d11u)->pass_mask, 0u);
  EXPECT_EQ(Arena_FindSceneMaterial(a->body_scene, 0x2b0c7d12u)->pass_mask, 0u);

  // Channels and transform without face data: nothing in any pass.
  PLACEMENT at(0.0f);
  // The person is ready and placed, so the missing face pointer is the one thing left that can
  // stop the draw.
  Arena_PlaceAnnouncer(ARENA_PRESENTER_SLOT, at.channels, at.transform, nullptr, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(FrameDraws(&Arena_DrawAnnouncers, {0, 1, 2, 3}), 0u);
  ANNOUNCER_FACE face{};
  face.pose[3] = 1.0f;
  // Kept as a lambda because a placement lasts for one frame: pass 3 sets the person's channels
  // and face back to null, so he has to be placed again before each later frame.
  const auto place = [&] {
    Arena_PlaceAnnouncer(ARENA_PRESENTER_SLOT, at.channels, at.transform, &face, 0, nullptr, nullptr, nullptr);
  };
  place();
  NewFrame();
  Arena_DrawAnnouncers(0);
  // Pass 0 fills the bone blocks, and they are inspected here before pass 3 ends the placement.
  // The first float of the face block is the first matrix's diagonal, 1.0, so it shows that the
  // face was written into the head's block.
  ASSERT_NE(a->head_bones, nullptr);
  ASSERT_NE(a->body_bones, nullptr);
  EXPECT_EQ(FloatAt(a->head_bones->data.get(), ARENA_ANNOUNCER_FACE_BLOCK), 1.0f) << "the frame block is the head's";
  Arena_DrawAnnouncers(1);
  Arena_DrawAnnouncers(2);
  Replay();
  // Counts the materials with a non-zero pass mask. Over a whole frame each of them is expected to
  // be drawn once, which gives an exact draw count instead of a minimum.
  const auto shown = [](GFX_SCENE_INSTANCE* scene) {
    size_t n = 0;
    for (int32_t i = 0; i < scene->node_count; ++i) n += scene->Nodes()[i].pass_mask != 0u;
    return n;
  };
  const size_t head_draws = shown(a->head_scene), body_draws = shown(a->body_scene);
  EXPECT_GT(head_draws, 0u);
  EXPECT_GT(body_draws, 0u);
  EXPECT_EQ(Draws(), head_draws + body_draws) << "the head and the body";
  Arena_DrawAnnouncers(3);
  EXPECT_EQ(a->channels, nullptr);
  EXPECT_EQ(a->face, nullptr);

  // No body part: the head alone is tested and drawn. No head skeleton:
  // the frame block goes into the body's block.
  place();
  // The scene belongs to the loaded package, so the part count is changed for one frame only and
  // put back. With 0 parts the body must drop out, leaving the head's draws unchanged.
  const int32_t body_parts = a->body_scene->part_count;
  a->body_scene->part_count = 0;
  EXPECT_EQ(FrameDraws(&Arena_DrawAnnouncers, {0, 2, 3}), head_draws) << "the head alone";
  a->body_scene->part_count = body_parts;
  place();
  // Also put back after the frame. Without a head skeleton head_bones stays null, and the face
  // block has to be found at the same offset in the body's block.
  const int32_t head_skeletons = a->head_scene->skeleton_count;
  a->head_scene->skeleton_count = 0;
  NewFrame();
  Arena_DrawAnnouncers(0);
  EXPECT_EQ(a->head_bones, nullptr);
  ASSERT_NE(a->body_bones, nullptr);
  EXPECT_EQ(FloatAt(a->body_bones->data.get(), ARENA_ANNOUNCER_FACE_BLOCK), 1.0f);
  Arena_DrawAnnouncers(3);
  Replay();
  a->head_scene->skeleton_count = head_skeletons;

  // The pointers are saved first because Arena_ClearAnnouncers forgets the persons without
  // destroying them; afterwards the slots no longer lead to them.
  ANNOUNCER* cleared[ARENA_ANNOUNCER_SLOTS];
  for (int32_t s = 0; s < ARENA_ANNOUNCER_SLOTS; ++s) cleared[s] = Arena_GetAnnouncer(s);
  Arena_ClearAnnouncers();
  EXPECT_EQ(Arena_GetAnnouncer(ARENA_PRESENTER_SLOT), nullptr) << "cleared, not deleted";
  Arena_CreatePresenter();
  Arena_DestroyAnnouncers();
  EXPECT_EQ(Arena_GetAnnouncer(ARENA_PRESENTER_SLOT), nullptr);
  // Only a lower bound: the cleared persons are still allocated at this point and are given back
  // in the loop below.
  EXPECT_GE(main_heap->GetAllocatedCount(), before);
  // The cleared persons are the test's to give back (their faces' uses with them).
  for (ANNOUNCER* c : cleared)
    if (c) {
      // The destructor is called by hand and the memory goes back through Arena_FreeModel, so a
      // plain delete would be the wrong pair here.
      c->~ANNOUNCER();
      Arena_FreeModel(c, 0, __LINE__);
    }
}

TEST_F(PeopleModels, LightMapsFillOnTheFirstAcquireAndStayWhileAUserHoldsThem) {
  // The package is loaded but nobody has acquired the maps, so a lookup gives null. The fixture
  // filled each map with texels of value 7, which is how the checks below tell a generated map
  // from one that was merely found.
  EXPECT_EQ(Arena_GetLightMap(0), nullptr);
  Arena_AcquireLightMaps();
  GFX_TEXTURE* two = Arena_GetLightMap(0);
  ASSERT_NE(two, nullptr);
  ASSERT_NE(Arena_GetLightMap(2), nullptr) << "found without a generator";
  uint32_t bit = 0, row = 0, slice = 0, v = 0;
  uint8_t* first = Gfx_GetTexelAddress(two, 0, 0, 0, 0, 0, &bit, &row, &slice);
  std::memcpy(&v, first, 4);
  EXPECT_NE(v, 7u) << "filled";
  uint8_t* last_map = Gfx_GetTexelAddress(Arena_GetLightMap(2), 0, 0, 0, 0, 0, &bit, &row, &slice);
  std::memcpy(&v, last_map, 4);
  EXPECT_EQ(v, 7u) << "only found";
  // A value written over the first texel by hand: if the second acquire filled the map again, the
  // mark would be gone.
  const uint32_t mark = 0x12345678u;
  std::memcpy(first, &mark, 4);
  Arena_AcquireLightMaps();
  std::memcpy(&v, first, 4);
  EXPECT_EQ(v, mark) << "a second acquire fills nothing";
  Arena_ReleaseLightMaps();
  EXPECT_EQ(Arena_GetLightMap(0), two) << "one release keeps them";
  Arena_ReleaseLightMaps();
  EXPECT_EQ(Arena_GetLightMap(0), nullptr);
  // One release more than there were acquires. The user count must stop at 0 and not go below, or
  // the next acquire would not count as the first.
  Arena_ReleaseLightMaps();
  EXPECT_EQ(Arena_GetLightMapUsers(), 0);
}

TEST_F(PeopleModels, AQueuedTrackWithoutItsResourceOrDataIsIgnored) {
  ARENA_TALKING_HEAD head{};
  Arena_InitTalkingHead(&head);
  EXPECT_EQ(Arena_QueueTalkingHeadTrack(&head, 0x0badf00du), nullptr) << "no such track";
  EXPECT_EQ(head.player.queued, 0u);
  // Updating with nothing queued has to leave the smoothed channels at exactly zero, not merely
  // close to it.
  Arena_UpdateTalkingHead(&head);
  for (uint32_t c = 0; c < ARENA_TALKING_HEAD_CHANNELS; ++c) EXPECT_EQ(head.smoothed[c], 0.0f);
  Arena_ResetTalkingHead(&head);
  EXPECT_EQ(head.player.queued, 0u);
  EXPECT_EQ(head.player.keys, ARENA_TALKING_HEAD_KEY_TABLE);
  // The comparison is strict, so it rules out duplicate codes as well as a wrong order.
  for (uint32_t k = 1; k < ARENA_TALKING_HEAD_KEYS; ++k)
    EXPECT_LT(ARENA_TALKING_HEAD_KEY_TABLE[k - 1].code, ARENA_TALKING_HEAD_KEY_TABLE[k].code) << "sorted by code";
}

// A speech track as a package stores it: the raw data's size word, its
// reference (the bytes 4 on), then the phoneme sequence.
std::vector<uint8_t> SpeechTrack(const std::vector<GFX_PHONEME>& phonemes) {
  // Builds 8 bytes of header words, then the sequence head, then the phonemes. words[0] is the
  // size of everything after the header. The reference word sits at byte 4 and the data at byte 8,
  // a distance of 4, and the word stores 5, one more than that. The sequence's duration is the sum
  // of its phonemes'. With no phonemes the size is that of the head alone and the last copy is
  // skipped.
  GFX_PHONEME_SEQUENCE head{static_cast<uint32_t>(phonemes.size()), 0};
  for (const GFX_PHONEME& p : phonemes) head.duration += p.duration;
  const uint32_t words[2] = {static_cast<uint32_t>(sizeof head + phonemes.size() * sizeof(GFX_PHONEME)), 5};
  std::vector<uint8_t> out(sizeof words + words[0]);
  std::memcpy(out.data(), words, sizeof words);
  std::memcpy(out.data() + sizeof words, &head, sizeof head);
  if (!phonemes.empty()) std::memcpy(out.data() + sizeof words + sizeof head, phonemes.data(), words[0] - sizeof head);
  return out;
}

TEST_F(PeopleModels, AQueuedTrackOpensTheMouthAndATrackWithoutPhonemesIsIgnored) {
  Util_RegisterResourceHandler(Audio_GetRawDataHandler());
  const uint32_t spoken = Hash("speech_spoken"), silent = Hash("speech_silent");
  // The third name carries the numbers 5 and 997, which is how Arena_StartLipSync(..., 5, 997)
  // finds it below. No track is made for 998, so that line serves as the missing one.
  std::vector<PLAYER_CONTENT_ITEM> items = {
      {spoken, ARENA_SPEECH_TRACK_TYPE, SpeechTrack({{0, 400, 'A', 0}, {400, 200, 'M', 0}}), {}},
      {silent, ARENA_SPEECH_TRACK_TYPE, SpeechTrack({}), {}},
      {Hash("00005lx-00997"), ARENA_SPEECH_TRACK_TYPE, SpeechTrack({{0, 300, 'O', 0}}), {}}};
  // A package keeps its items in order of name hash, and the hashes do not follow the order in
  // which the names are written above.
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.name_hash < b.name_hash; });
  std::vector<uint8_t> file;
  ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
  files.Add("speech.iff", file);
  KZSTATICCONTEXT speech;
  ASSERT_EQ(LoadPackage(&speech, Hash("speech.iff"), "speech.iff", &heap, &work), 1);
  ARENA_TALKING_HEAD head{};
  Arena_InitTalkingHead(&head);
  // The return value and the queue tell different things: a non-null result means that the
  // resource exists, while the queue count shows whether it had anything to play.
  EXPECT_NE(Arena_QueueTalkingHeadTrack(&head, silent), nullptr) << "found";
  EXPECT_EQ(head.player.queued, 0u) << "but it holds no phonemes";
  EXPECT_NE(Arena_QueueTalkingHeadTrack(&head, spoken), nullptr);
  EXPECT_EQ(head.player.queued, 1u);
  Gfx_LipSyncExtAdvance(&head.player, Util_TimerFrequency / 4);
  // The largest value over all channels is used, so the test does not depend on which channel the
  // key table gives to 'A'.
  float open = 0.0f;
  for (uint32_t c = 0; c < ARENA_TALKING_HEAD_CHANNELS; ++c) open = std::max(open, head.smoothed[c]);
  EXPECT_GT(open, 0.5f) << "'A' opens the mouth";
  Arena_ResetTalkingHead(&head);
  EXPECT_EQ(head.player.queued, 0u);
  // An announcer's line plays on his own head; a line without its track
  // leaves the head silent; a third speaker takes the older head.
  int announcers[3] = {};
  EXPECT_EQ(Arena_GetLipSyncHead(&announcers[0]), nullptr) << "has not spoken";
  Arena_StartLipSync(&announcers[0], 5, 997);
  ARENA_TALKING_HEAD* first = Arena_GetLipSyncHead(&announcers[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->player.queued, 1u);
  Arena_StartLipSync(&announcers[1], 5, 998);
  ASSERT_NE(Arena_GetLipSyncHead(&announcers[1]), nullptr);
  EXPECT_EQ(Arena_GetLipSyncHead(&announcers[1])->player.queued, 0u) << "no such track";
  EXPECT_EQ(first->player.queued, 1u) << "the other head plays on";
  Arena_StartLipSync(&announcers[0], 5, 998);
  EXPECT_EQ(first->player.queued, 0u) << "a new line replaces the one playing";
  // Announcer 0 was the last to speak, yet his head is the one taken. A new line on a head he
  // already holds does not make that head newer than announcer 1's.
  Arena_StartLipSync(&announcers[2], 5, 997);
  EXPECT_EQ(Arena_GetLipSyncHead(&announcers[2]), first) << "the older speaker's head";
  EXPECT_EQ(Arena_GetLipSyncHead(&announcers[0]), nullptr);
  // The fixture's TearDown knows nothing of this package or of the raw data handler, so both are
  // removed here, the package before its handler.
  Util_UnloadContextByHash(Hash("speech.iff"));
  Audio_GetRawDataHandler()->Unlink();
}

TEST_F(PeopleModels, TheHolderPicksWhichTrophyUpdatesAndCreatingTwiceBuildsOnce) {
  Arena_ResetFinalsState();
  Arena_CreateFinalsProps();
  FINALS_PROP* props[ARENA_FINALS_PROPS];
  for (int32_t k = 0; k < ARENA_FINALS_PROPS; ++k) {
    props[k] = Arena_GetFinalsProp(k);
    ASSERT_NE(props[k], nullptr);
    ASSERT_NE(props[k]->scene, nullptr) << k;
  }
  Arena_CreateFinalsProps();
  for (int32_t k = 0; k < ARENA_FINALS_PROPS; ++k) EXPECT_EQ(Arena_GetFinalsProp(k), props[k]) << "built once";
  EXPECT_EQ(Arena_ResetFinalsPropTransform(), 0) << "hidden";
  // The x translations are 10, 20 and 30, so a part's place tells which prop's transform it
  // received.
  for (int32_t k = 0; k < ARENA_FINALS_PROPS; ++k) {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10.0f * static_cast<float>(k + 1), 0, 0, 1};
    Arena_SetFinalsPropTransform(k, m);
  }
  // Pass 0 places a prop's part at its transform: only the updated move.
  const auto placed_x = [&](int32_t k) {
    // Reads the x translation from the first part's world matrix. It changes only when an update
    // places the prop, so an old value also shows that a prop was skipped.
    auto* part = reinterpret_cast<GFX_SCENE_PART*>(props[k]->scene->Parts());
    return part->world_matrices.get()->m[3][0];
  };
  Arena_UpdateFinalsProps(0);
  EXPECT_NE(placed_x(0), 10.0f) << "hidden: nothing updates";
  Arena_ShowFinalsProps();
  // The holder is just a non-null address here. While it is set, the held and the stage props
  // update and the resting one does not.
  int holder = 0;
  Arena_SetFinalsHolder(&holder);
  Arena_UpdateFinalsProps(0);
  EXPECT_NE(placed_x(ARENA_FINALS_RESTING), 10.0f) << "the resting trophy waits while held";
  EXPECT_EQ(placed_x(ARENA_FINALS_HELD), 20.0f);
  EXPECT_EQ(placed_x(ARENA_FINALS_STAGE), 30.0f);
  // Returns 1 now that the props are shown; the same call returned 0 while they were hidden. The
  // new transform reaches the part only through the next update, which is why one runs before the
  // check.
  EXPECT_EQ(Arena_ResetFinalsPropTransform(), 1);
  Arena_UpdateFinalsProps(0);
  EXPECT_EQ(placed_x(ARENA_FINALS_HELD), 0.0f) << "the held trophy at the identity";
  Arena_SetFinalsHolder(nullptr);
  Arena_UpdateFinalsProps(0);
  EXPECT_EQ(placed_x(ARENA_FINALS_RESTING), 10.0f) << "the resting trophy back";
  Arena_QueueFinalsSpeech(0x0badf00du);
  EXPECT_EQ(Arena_GetFinalsTalkingHead()->player.queued, 0u) << "no such track";
  Arena_EndFinalsState();
  EXPECT_EQ(Arena_GetFinalsProp(0), nullptr);
  EXPECT_EQ(Arena_AreFinalsPropsCreated(), 0);
}

TEST_F(PeopleModels, SevenCheerleadersShowTheSixLooksThenTheFirstAgain) {
  KZHEAPINTERFACE* main_heap = Main_GetMainHeap();
  const uint32_t before = main_heap->GetAllocatedCount();
  Arena_CreateCheerleaders(7);
  // What creating seven dancers adds to the heap's allocation count, compared again after they are
  // destroyed.
  const uint32_t made = main_heap->GetAllocatedCount() - before;
  ASSERT_EQ(Arena_GetCheerleaderCount(), 7);
  std::set<int32_t> first_six;
  for (int32_t i = 0; i < 6; ++i) first_six.insert(Arena_GetCheerleader(i)->look);
  // Six entries in a set means that no look repeats among the first six; the seventh wraps round
  // to the first one's.
  EXPECT_EQ(first_six.size(), 6u);
  EXPECT_EQ(Arena_GetCheerleader(6)->look, Arena_GetCheerleader(0)->look);
  // Each shows its look's body alone, with the look's texture.
  for (int32_t i = 0; i < 7; ++i) {
    CHEERLEADER* c = Arena_GetCheerleader(i);
    const CHEERLEADER_LOOK& look = ARENA_CHEERLEADER_LOOK_TABLE[c->look];
    for (uint32_t body : ARENA_CHEERLEADER_BODIES)
      EXPECT_EQ(Arena_FindSceneMaterial(c->main_scene, body)->pass_mask != 0u, body == look.body) << i;
    EXPECT_NE(SlotTexture(Arena_FindSceneMaterial(c->main_scene, look.body), 0xb6e7ae40u), nullptr);
    EXPECT_NE(SlotTexture(Arena_FindSceneMaterial(c->main_scene, ARENA_CHEERLEADER_HAIR), 0x65347cf4u), nullptr);
    EXPECT_EQ(Arena_FindSceneMaterial(c->main_scene, 0x2b0c7d13u)->pass_mask, 0u) << "an unknown part is hidden";
  }
  EXPECT_FLOAT_EQ(Arena_GetCheerleaderScale(), 0.836f);
  // Posed ones draw; an index past the count does nothing; the sideline
  // setting turns them off.
  KZMATRIX world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  EXPECT_EQ(FrameDraws(&Arena_UpdateCheerleaders, {0, 1, 2, 3}), 0u) << "unposed";
  // Valid indices are 0 to 6. Index 7, equal to the count, and -1 must both be ignored without
  // touching a neighbour.
  for (int32_t i = 0; i < 7; ++i) Arena_PoseCheerleader(i, &world, nullptr, nullptr);
  Arena_PoseCheerleader(7, &world, nullptr, nullptr);
  Arena_PoseCheerleader(-1, &world, nullptr, nullptr);
  size_t shown = 0;
  for (int32_t i = 0; i < 7; ++i)
    for (int32_t k = 0; k < Arena_GetCheerleader(i)->main_scene->node_count; ++k)
      shown += Arena_GetCheerleader(i)->main_scene->Nodes()[k].pass_mask != 0u;
  EXPECT_EQ(FrameDraws(&Arena_UpdateCheerleaders, {0, 1, 2, 3}), shown) << "every shown part of all seven";
  ARENA_COURT_BOY_SERVICES off{};
  off.Main_GetSidelineSetting = [] { return 1; };
  Arena_SetCourtBoyServices(&off);
  // Posed again, so that the zero draws below come from the setting and not from a missing pose.
  for (int32_t i = 0; i < 7; ++i) Arena_PoseCheerleader(i, &world, nullptr, nullptr);
  EXPECT_EQ(FrameDraws(&Arena_UpdateCheerleaders, {0, 1, 2, 3}), 0u);
  Arena_SetCourtBoyServices(nullptr);
  // Counted just before the destroy, so allocations made while drawing do not disturb the sum;
  // only what creation added has to come back.
  const uint32_t lived = main_heap->GetAllocatedCount();
  Arena_DestroyCheerleaders();
  EXPECT_EQ(Arena_GetCheerleaderCount(), 0);
  EXPECT_EQ(main_heap->GetAllocatedCount(), lived - made) << "the block goes back";
}

TEST_F(PeopleModels, TwentyFourSpectatorsNeverShareOutfitAndBodyAndTheirStatesSwitchMaterials) {
  EXPECT_EQ(Arena_CreateSpectators(0), 0);
  KZHEAPINTERFACE* main_heap = Main_GetMainHeap();
  const uint32_t before = main_heap->GetAllocatedCount();
  ASSERT_EQ(Arena_CreateSpectators(24), 24);
  const uint32_t made = main_heap->GetAllocatedCount() - before;
  // Outfit and body advance together but wrap at 10 and 9. Spectator 10 has outfit 0 like
  // spectator 0, but body 1 instead of body 0. The same pair would return only after 90
  // spectators, the least common multiple, so 24 must give 24 different pairs.
  std::set<std::pair<int32_t, int32_t>> pairs;
  std::set<uint32_t> outfits;
  for (int32_t u = 0; u < 24; ++u) {
    SPECTATOR* s = Arena_GetSpectator(u);
    EXPECT_EQ(s->outfit, u % 10);
    EXPECT_EQ(s->body, u % 9);
    pairs.insert({s->outfit, s->body});
    GFX_TEXTURE* cloth = SlotTexture(Arena_FindSceneMaterial(s->main_scene, 0xecf4c628u), 0x65347cf4u);
    ASSERT_NE(cloth, nullptr);
    // Outfits are told apart by the name of the texture actually bound, not just by the index
    // stored in the spectator.
    if (u < 10) outfits.insert(cloth->name_hash);
    if (u >= 10) {
      GFX_SCENE_NODE* earlier = Arena_FindSceneMaterial(Arena_GetSpectator(u - 10)->main_scene, 0xecf4c628u);
      EXPECT_EQ(cloth->name_hash, SlotTexture(earlier, 0x65347cf4u)->name_hash) << "outfits repeat every ten";
    }
    // One body key drawn, the others not; an unknown material hidden.
    int32_t keys = 0;
    for (const SPECTATOR_BODY_ROW& row : ARENA_SPECTATOR_BODY_ROWS)
      keys += Arena_FindSceneMaterial(s->main_scene, row.key)->pass_mask != 0u;
    EXPECT_EQ(keys, 1) << u;
    EXPECT_EQ(Arena_FindSceneMaterial(s->main_scene, 0x2b0c7d15u)->pass_mask, 0u);
  }
  EXPECT_EQ(pairs.size(), 24u) << "no two share both";
  EXPECT_EQ(outfits.size(), 10u) << "the ten outfits in the first ten";

  // States: never set shows the state-0 materials; each state's row.
  SPECTATOR* s = Arena_GetSpectator(3);
  KZMATRIX world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  struct CASE {
    int32_t a, b;
  };
  for (const CASE& c : {CASE{0, 0}, CASE{1, 2}, CASE{2, 1}, CASE{5, 0}}) {
    Arena_PoseSpectator(3, &world, c.a, c.b);
    NewFrame();
    Arena_UpdateSpectators(0);
    Arena_UpdateSpectators(3);
    Replay();
    // States from 2 up share the last table row: state 5 in the fourth case uses row 2. The two
    // states are limited separately, and each one switches its own four materials.
    const int32_t ra = c.a >= 2 ? 2 : c.a, rb = c.b >= 2 ? 2 : c.b;
    for (int32_t k = 0; k < 4; ++k) {
      EXPECT_EQ(Arena_FindSceneMaterial(s->main_scene, ARENA_SPECTATOR_STATE_A.materials[k])->pass_mask != 0u,
                ARENA_SPECTATOR_STATE_A.drawn[ra][k] != 0)
          << c.a << " " << k;
      EXPECT_EQ(Arena_FindSceneMaterial(s->main_scene, ARENA_SPECTATOR_STATE_B.materials[k])->pass_mask != 0u,
                ARENA_SPECTATOR_STATE_B.drawn[rb][k] != 0)
          << c.b << " " << k;
    }
  }
  // Posed ones draw; an index past the count does nothing.
  for (int32_t u = 0; u < 24; ++u) Arena_PoseSpectator(u, &world, 0, 0);
  // One past the last index, with states different from the others' so that a stray write could
  // change what is shown.
  Arena_PoseSpectator(24, &world, 1, 1);
  NewFrame();
  Arena_UpdateSpectators(0);
  size_t shown = 0;
  for (int32_t u = 0; u < 24; ++u)
    for (int32_t k = 0; k < Arena_GetSpectator(u)->main_scene->node_count; ++k)
      shown += Arena_GetSpectator(u)->main_scene->Nodes()[k].pass_mask != 0u;
  Arena_UpdateSpectators(1);
  Arena_UpdateSpectators(2);
  Arena_UpdateSpectators(3);
  Replay();
  // 24 * 3 = 72 is a floor that keeps the exact comparison below from passing with too little
  // shown.
  EXPECT_GE(shown, 24u * 3u) << "a body, its plain and cloth materials at least";
  EXPECT_EQ(Draws(), shown) << "every shown material of all 24";
  // The packed word gameplay hands over.
  const uint32_t word = (17u << 6) | (2u << 3) | 1u;
  EXPECT_EQ(Arena_SpectatorIndexOf(word), 17);
  EXPECT_EQ(Arena_SpectatorStateAOf(word), 2);
  EXPECT_EQ(Arena_SpectatorStateBOf(word), 1);
  // Sixteen different values, so a scaled element can be told from its neighbours. The scale
  // applies to the upper 3 x 3 part: m[10] goes from 11 to 10.45, while m[3] and m[12] keep 4 and
  // 13.
  float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  Arena_ShrinkPose(m);
  EXPECT_FLOAT_EQ(m[0], 0.95f);
  EXPECT_FLOAT_EQ(m[10], 11.0f * 0.95f);
  EXPECT_FLOAT_EQ(m[3], 4.0f) << "the fourth column stays";
  EXPECT_FLOAT_EQ(m[12], 13.0f) << "the translation stays";
  const uint32_t lived = main_heap->GetAllocatedCount();
  Arena_ReleaseSpectators();
  EXPECT_EQ(Arena_GetSpectatorCount(), 0);
  EXPECT_EQ(main_heap->GetAllocatedCount(), lived - made) << "the block goes back";
}

// A spectator dressed on a model that lacks its materials: each one
// missing is simply not dressed (the others are hidden).
TEST_F(PeopleModels, ASpectatorOnAModelWithoutItsMaterialsDressesNothing) {
  // A finals prop's scene serves as the foreign model, as it carries none of the materials that
  // the dressing looks for.
  GFX_SCENE_INSTANCE* other = Arena_FindScene(ARENA_FINALS_PROP_SCENES[0]);
  ASSERT_NE(other, nullptr);
  SPECTATOR s(other, nullptr, sizeof(SPECTATOR), 16, ARENA_SPECTATOR_LIST_KIND);
  Arena_DressSpectator(&s, ARENA_SPECTATOR_OUTFIT_TEXTURES[0], ARENA_SPECTATOR_BODY_CHOICES[0]);
  EXPECT_EQ(other->Nodes()[0].pass_mask, 0u);
  // The scene belongs to the loaded package and not to the spectator on the stack, so the hidden
  // material is switched on again by hand.
  other->Nodes()[0].pass_mask = 0xFFFFFFFFu;
}


// Packages the data set ships for the arena's people, on the headless
// device.
class ShippedArenaPackages : public replay_device_fixture::REPLAY_DEVICE_TEST {};

// The finals package ("kavfinals.iff", as kzarena writes it) holds the
// three props: each is built from its own scene.

TEST_F(ShippedArenaPackages, TheWrittenPackageGivesEachOfTheThreePropsItsScene) {
  if (IsSkipped() || HasFatalFailure()) return;
  test_support::ResetResourceRegistry();
  Gfx_RegisterTextureResourceHandler();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  std::vector<uint8_t> file;
  ASSERT_EQ(FinalsWriter_BuildPackage(&file), 1);
  PACKAGE_FILES files;
  files.Add("kavfinals.iff", file);
  TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 20);
  KZSTATICCONTEXT context;
  ASSERT_EQ(LoadPackage(&context, ARENA_FINALS_PACKAGE_HASH, "kavfinals.iff", &heap, &work), 1);
  Arena_ResetFinalsState();
  Arena_CreateFinalsProps();
  for (int32_t k = 0; k < ARENA_FINALS_PROPS; ++k) {
    ASSERT_NE(Arena_GetFinalsProp(k), nullptr) << k;
    EXPECT_NE(Arena_GetFinalsProp(k)->scene, nullptr) << k;
    // Compares each pair once, j running below k, so two props built from the same scene would be
    // found.
    for (int32_t j = 0; j < k; ++j) EXPECT_NE(Arena_GetFinalsProp(k)->scene, Arena_GetFinalsProp(j)->scene);
  }
  // The props use scenes from the package, so they end before the unload. The fixture class adds
  // no clean-up of its own, which is why the test also unlinks both handlers.
  Arena_EndFinalsState();
  Util_UnloadContextByHash(ARENA_FINALS_PACKAGE_HASH);
  Gfx_GetSceneResourceHandler()->Unlink();
  Gfx_GetTextureResourceHandler()->Unlink();
}


// The start-up package's light maps as the writer makes them: 32 x 32
// cubes, added after the records of the package kzsounds writes (its
// items kept in name order, its own bytes where they were); loaded, the
// first acquire fills every face of the two with a rig (straight up 1.0 a
// channel, straight down 0.4) and leaves the third as shipped.
TEST_F(ShippedArenaPackages, TheStartUpPackagesCubesFillFromTheirRigsOnTheFirstAcquire) {
  if (IsSkipped() || HasFatalFailure()) return;
  PACKAGE_DESCRIPTION shared = MusicPackageWriter_DefaultPackage();
  ASSERT_EQ(UiSoundWriter_AddToPackage(&shared), 1);
  // Copied after the sounds were added, so the differences checked below are those made by the
  // light maps alone.
  const PACKAGE_DESCRIPTION before = shared;
  ASSERT_EQ(LightMapWriter_AddToPackage(&shared), 1);
  EXPECT_EQ(shared.items.size(), before.items.size() + 3);
  // The old data must be an exact prefix of the new data: the earlier items' bytes stay at their
  // offsets and the new records follow after them.
  EXPECT_TRUE(std::equal(before.blocks[0].data.begin(), before.blocks[0].data.end(), shared.blocks[0].data.begin()));
  EXPECT_TRUE(std::is_sorted(shared.items.begin(), shared.items.end(),
                             [](const PACKAGE_WRITER_ITEM& x, const PACKAGE_WRITER_ITEM& y) { return x.name_hash < y.name_hash; }));
  PACKAGE_DESCRIPTION other;
  other.blocks.resize(1);
  other.blocks[0].data_kind = 0x76CBC6E7u;
  EXPECT_EQ(LightMapWriter_AddToPackage(&other), 0) << "no record block first";

  test_support::ResetResourceRegistry();
  Gfx_RegisterTextureResourceHandler();
  std::vector<uint8_t> file;
  // The loaded file holds the light maps alone, not the merged package checked above. It is loaded
  // under ARENA_GLOBAL_PACKAGE, the same hash it is unloaded by at the end.
  ASSERT_EQ(PlayerContentWriter_BuildPackage(LightMapWriter_Items(), &file), 1);
  PACKAGE_FILES files;
  files.Add("global.iff", file);
  TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 20);
  KZSTATICCONTEXT context;
  ASSERT_EQ(LoadPackage(&context, ARENA_GLOBAL_PACKAGE, "global.iff", &heap, &work), 1);
  Arena_AcquireLightMaps();
  const auto texel = [](GFX_TEXTURE* t, uint32_t face, uint32_t x, uint32_t y) {
    uint32_t bit = 0, row = 0, slice = 0, v = 0;
    std::memcpy(&v, Gfx_GetTexelAddress(t, face, 0, x, y, 0, &bit, &row, &slice), 4);
    return v;
  };
  for (int32_t k = 0; k < 3; ++k) {
    GFX_TEXTURE* t = Arena_GetLightMap(k);
    ASSERT_NE(t, nullptr) << k;
    EXPECT_EQ(Gfx_GetTextureKind(t), GFX_TEXTURE_KIND_CUBE) << k;
    EXPECT_EQ(t->width, LIGHT_MAP_WRITER_SIZE);
  }
  GFX_TEXTURE* two = Arena_GetLightMap(0);
  EXPECT_EQ(texel(two, 2, 16, 16) & 0xFFu, 0xFFu) << "+Y looks up";
  EXPECT_NEAR(static_cast<double>(texel(two, 3, 16, 16) & 0xFFu), 102.0, 4.0) << "-Y looks down";
  // An unfilled texel reads 0, as the third map shows below, so a non-zero corner on each face
  // means that the fill reached all six.
  for (uint32_t face = 0; face < 6; ++face) EXPECT_NE(texel(two, face, 0, 0), 0u) << face;
  // Face 0 looks sideways, where the two rigs give different light. Equal texels would mean that
  // both maps were filled by one generator.
  EXPECT_NE(texel(Arena_GetLightMap(1), 0, 16, 16), texel(two, 0, 16, 16)) << "the five-light rig's own";
  EXPECT_EQ(texel(Arena_GetLightMap(2), 2, 16, 16), 0u) << "found only: left as shipped";
  Arena_ReleaseLightMaps();
  EXPECT_EQ(Arena_GetLightMap(0), nullptr);
  Util_UnloadContextByHash(ARENA_GLOBAL_PACKAGE);
  Gfx_GetTextureResourceHandler()->Unlink();
}

}  // namespace people_models_test

namespace people_models_test {

// The game state that the badge services report, kept in statics because the service table takes
// captureless lambdas. Each step of the test sets one value and puts it back to 0, so that a
// hidden badge has a single cause.
struct BADGE_WORLD {
  static int32_t reel, state, covered;
};
int32_t BADGE_WORLD::reel = 0, BADGE_WORLD::state = 0, BADGE_WORLD::covered = 0;

TEST(VenueBadges, EachBadgeShowsByItsOwnTestsAndAReelOrStateTwelveHidesBoth) {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  Overlay_Init(m, 0, 0);
  ARENA_BADGE_SERVICES s{};
  s.Overlay_GetManager = &Overlay_GetManager;
  s.Main_IsVenueBadgeSwitchOn = [] { return 1; };
  s.GameType_GetState = [] { return BADGE_WORLD::state; };
  s.Replay_IsReelPlaying = [] { return BADGE_WORLD::reel; };
  s.Arena_IsVenueBadgeEnabled = [](int32_t k) { return k == 0 ? 1 : 0; };  // the venue enables the home badge
  s.Main_IsBadgeSideCondition = [](int32_t) { return 1; };
  s.Presentation_IsBadgeCovered = [](int32_t) { return BADGE_WORLD::covered; };
  Arena_SetBadgeServices(&s);
  // A badge counts as shown only if the element exists, has the visible flag and lacks the hidden
  // one; the hidden flag wins when both are set.
  const auto shown = [m](int32_t k) {
    OVERLAY_ELEMENT* e = Overlay_FindElement(m, ARENA_VENUE_BADGES[k], nullptr);
    return e && (e->flags & OVERLAY_FLAG_VISIBLE) && !(e->flags & OVERLAY_FLAG_HIDDEN);
  };
  Arena_UpdateVenueBadges();
  ASSERT_TRUE(shown(0));
  EXPECT_FALSE(shown(1)) << "the venue does not enable the away badge";
  OVERLAY_ELEMENT* home = Overlay_FindElement(m, ARENA_VENUE_BADGES[0], nullptr);
  EXPECT_EQ(home->anchor, 3);
  EXPECT_FLOAT_EQ(home->offset_y, -0.08f);
  Arena_UpdateVenueBadges();
  // The same pointer after a second update: the element is found again and reused, not created on
  // each update.
  EXPECT_EQ(Overlay_FindElement(m, ARENA_VENUE_BADGES[0], nullptr), home) << "made once";
  // Each flag is raised while the other is 0, so each must hide the badge by itself. The second
  // update proves that the badge comes back and is not gone for good.
  for (int32_t* hide : {&BADGE_WORLD::reel, &BADGE_WORLD::covered}) {
    *hide = 1;
    Arena_UpdateVenueBadges();
    EXPECT_FALSE(shown(0));
    *hide = 0;
    Arena_UpdateVenueBadges();
    EXPECT_TRUE(shown(0));
  }
  BADGE_WORLD::state = 12;
  Arena_UpdateVenueBadges();
  EXPECT_FALSE(shown(0)) << "the game type's state 12";
  // The statics and the installed table outlive the test, so the state is reset and the services
  // are removed before s goes out of scope.
  BADGE_WORLD::state = 0;
  Arena_SetBadgeServices(nullptr);
  Overlay_Shutdown(m);
}

}  // namespace people_models_test
