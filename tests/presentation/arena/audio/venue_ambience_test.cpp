/*
 * Checks which ambience bank and entry a venue word leads to, which games play ambience at all,
 * and that the written sound set can supply both default banks. The fixture's services read one
 * shared world, so a test changes its fields and then starts the ambience or asks for the choice.
 * The content test needs no services: it reads the banks out of the generated package and compares
 * their ranges with the generated stream file.
 */
#include <gtest/gtest.h>

#include "presentation/arena/audio/venue_ambience.h"

#include "audio/streams/stream_bank.h"
#include "tools/audio/sound_set_writer.h"

namespace venue_ambience_test {
namespace {

struct WORLD {
  // Play type 4 is one that plays ambience, so a test starts from a game where it is heard.
  int32_t play_type = 4;
  int32_t league_mode = 0;
  uint32_t venue = 0;
  int32_t venue_entries = 3;  // -1: not loaded
};
WORLD world;

// Packs a venue word: six bits of index from bit 11, the kind from bit 22. Venue(2, 1) is 0x1000 |
// 0x400000 = 0x401000. The mask keeps a negative index out of the kind: -1 becomes 63.
uint32_t Venue(int32_t index, uint32_t kind) { return (uint32_t(index & 0x3F) << 11) | (kind << 22); }

class VenueAmbience : public ::testing::Test {
 protected:
  void SetUp() override {
    world = WORLD{};
    VENUE_AMBIENCE_SERVICES s;
    s.play_type = [] { return world.play_type; };
    s.league_mode = [] { return world.league_mode; };
    s.venue_word = [](uint32_t* w) {
      *w = world.venue;
      return 1;
    };
    // Both default banks are loaded with four entries.
    s.bank_entry_count = [](uint32_t bank) { return bank == ARENA_VENUE_AMBIENCE_BANK ? world.venue_entries : 4; };
    Arena_SetVenueAmbienceServices(&s);
  }
  void TearDown() override {
    // Stops while the services are still set, so no ambience carries over into the next test.
    Arena_StopAmbience();
    Arena_SetVenueAmbienceServices(nullptr);
  }
};

TEST_F(VenueAmbience, TheVenuesIndexPicksItsEntryAndAnythingElseTheDefaultBanksFirstEntry) {
  struct CASE {
    // The kind matters only once the index fails: 1 and 2 then lead to the default bank, 4 and 5
    // to the street bank.
    uint32_t venue;
    uint32_t bank;
    int32_t entry;
  } cases[] = {
      {Venue(2, 1), ARENA_VENUE_AMBIENCE_BANK, 2},
      {Venue(3, 1), ARENA_DEFAULT_AMBIENCE_BANK, 0},  // beyond the bank's three entries
      {Venue(3, 4), ARENA_STREET_AMBIENCE_BANK, 0},   // a street venue's default
      {Venue(-1, 5), ARENA_STREET_AMBIENCE_BANK, 0},  // all six bits: no index
      {Venue(-1, 2), ARENA_DEFAULT_AMBIENCE_BANK, 0},
  };
  for (const CASE& c : cases) {
    world.venue = c.venue;
    Arena_StartAmbience();
    EXPECT_EQ(Arena_IsAmbienceActive(), 1);
    EXPECT_EQ(Arena_GetAmbienceChoice().bank, c.bank) << std::hex << c.venue;
    EXPECT_EQ(Arena_GetAmbienceChoice().entry, c.entry) << std::hex << c.venue;
    Arena_StopAmbience();
    EXPECT_EQ(Arena_IsAmbienceActive(), 0);
  }
  world.venue_entries = -1;  // the venue bank is not loaded
  // Index 1 would be valid in a loaded bank of three, so only the missing bank can cause the
  // fallback.
  world.venue = Venue(1, 1);
  EXPECT_EQ(Arena_ChooseAmbience(world.venue).bank, ARENA_DEFAULT_AMBIENCE_BANK);
  // The six bits are read as signed: -2 is stored as 62 and comes back as -2.
  EXPECT_EQ(Arena_GetVenueAmbienceIndex(Venue(-2, 0)), -2);
}

TEST_F(VenueAmbience, CareerGamesAndOtherPlayTypesPlayNoAmbience) {
  world.venue = Venue(1, 1);
  world.league_mode = 3;
  Arena_StartAmbience();
  EXPECT_EQ(Arena_IsAmbienceActive(), 0);
  world.league_mode = 0;
  for (int32_t p : {0, 1, 3, 6}) {
    world.play_type = p;
    Arena_StartAmbience();
    EXPECT_EQ(Arena_IsAmbienceActive(), 0) << p;
    // Update and stop are also called with nothing started, and must leave the ambience inactive.
    Arena_UpdateAmbience();
    Arena_StopAmbience();
    EXPECT_EQ(Arena_IsAmbienceActive(), 0) << p;
  }
  world.play_type = 5;
  Arena_StartAmbience();
  EXPECT_EQ(Arena_IsAmbienceActive(), 1);
}

// The shipped sound set holds both default banks, each one looping entry
// of its own in the bank file.
TEST(VenueAmbienceContent, TheSoundSetHoldsTheDefaultAndStreetBanksEachWithItsOwnLoop) {
  static_assert(SOUND_SET_DEFAULT_AMBIENCE_BANK == ARENA_DEFAULT_AMBIENCE_BANK);
  static_assert(SOUND_SET_STREET_AMBIENCE_BANK == ARENA_STREET_AMBIENCE_BANK);
  const PACKAGE_DESCRIPTION p = SoundSetWriter_DefaultPackage();
  std::vector<uint32_t> offsets;
  // This call also fills offsets, which the loop below needs for its lower bound.
  const uint32_t file_size = uint32_t(SoundSetWriter_StreamBankFile(&offsets).size());
  uint32_t starts[2] = {};
  int32_t i = 0;
  for (uint32_t name : {ARENA_DEFAULT_AMBIENCE_BANK, ARENA_STREET_AMBIENCE_BANK}) {
    const PACKAGE_WRITER_ITEM* item = nullptr;
    for (const PACKAGE_WRITER_ITEM& it : p.items)
      if (it.name_hash == name && it.type_hash == 0x61DF2234u) item = &it;
    ASSERT_NE(item, nullptr) << std::hex << name;
    const std::vector<uint8_t>& block = p.blocks[0].data;
    AUDIO_STREAM_BANK bank{};
    // The size passed is what remains of the block after the item's offset, an upper limit rather
    // than the bank's own length.
    ASSERT_TRUE(Audio_ReadStreamBank(block.data() + item->offsets[0], uint32_t(block.size() - item->offsets[0]), &bank));
    EXPECT_EQ(bank.entry_count, 1u);
    uint32_t start = 0, end = 0;
    ASSERT_TRUE(Audio_GetStreamBankRange(&bank, 0, &start, &end));
    EXPECT_GE(start, offsets.back()) << "after the crowd's entries";
    EXPECT_GT(end - start, 22050u * 2) << "a second of sound at least";
    EXPECT_LE(end, file_size);
    starts[i++] = start;
  }
  // Equal starts would mean that both banks play the same stretch of the file.
  EXPECT_NE(starts[0], starts[1]);
}

}  // namespace
}  // namespace venue_ambience_test
