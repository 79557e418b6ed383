/*
 * Takes plays from the tool writer's bytes through to what the game reads from them. The writer
 * lays out a header, records sorted by key and a run of words for each play; the bytes are then
 * bound directly or loaded from a package through registered handlers. Handles carry a record
 * index from the bound data to the play state, the play books and a player's play list. The bound
 * data is one global, so tests that bind rows clear them or unload their package before they end.
 * Handlers have to be registered before a load, and the channel weights are looked up after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "engine/resource/static_context.h"
#include "gameplay/ball/plays/play_book.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/play_steps.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/stats/player_channels.h"
#include "presentation/replay/replay_init.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/roster/history/arena_records.h"
#include "tests/league/small_roster_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/play_table_rows.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"
#include "tools/play/channel_weights_writer.h"
#include "tools/play/play_data_writer.h"

namespace play_data_test {

namespace {

// Builds the smallest useful play: spots at (-100 * i, 50), so slot 3 starts at (-300, 50), then a
// one-point move for slot 1 and an END. That makes four words: step head, path count, point, END.
// The byte offsets used by the refusal cases depend on this layout, so a change to the words here
// moves them.
PLAY_WRITER_PLAY Play(uint32_t key, int32_t category, int32_t first = 1, int32_t handler = 0) {
  PLAY_WRITER_PLAY p;
  p.key = key;
  p.flags = PlayWriter_Flags(first, 2, handler, 0, category);
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) p.spots[i][0] = static_cast<int16_t>(-100 * i), p.spots[i][1] = 50;
  PlayWriter_Move(&p.words, 1, 0.0f, {{10, 20}});
  PlayWriter_End(&p.words, 0.0f);
  return p;
}

// Offsets are in bytes. Copying with memcpy avoids reading or writing a uint32_t through a pointer
// into a byte buffer.
void PutWord(std::vector<uint8_t>* b, size_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }
uint32_t GetWord(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The records follow the header directly, so this is also the offset of the first record's key.
constexpr size_t kRecords = sizeof(PLAY_DATA);
// Holds for a blob of exactly two plays, where the words of the lowest key come right after both
// records.
constexpr size_t kWordsOfFirst = kRecords + 2 * sizeof(PLAY_RECORD);

}  // namespace

TEST(PlayData, AHandlesBitsRoundTrip) {
  uint32_t h = Ball_MakePlayHandle(0x1234);
  // The three slot fields are three bits wide and start at bits 20, 23 and 26, above the index.
  h = Ball_SetPlayHandleSlot(h, 20, 3);
  h = Ball_SetPlayHandleSlot(h, 23, 5);
  h = Ball_SetPlayHandleSlot(h, 26, 2);
  EXPECT_EQ(Ball_PlayHandleKind(h), PLAY_HANDLE_DATA);
  EXPECT_EQ(Ball_PlayHandleIndex(h), 0x1234u);
  EXPECT_EQ((h >> 20) & 7u, 3u);
  EXPECT_EQ((h >> 23) & 7u, 5u);
  EXPECT_EQ((h >> 26) & 7u, 2u);
  // Both sides mask out bits 23-25, so a write that spilled into a neighbouring field or the index
  // would show as a difference.
  EXPECT_EQ(Ball_SetPlayHandleSlot(h, 23, 1) & ~(7u << 23), h & ~(7u << 23)) << "one field changes";
  // The kind is a signed field in the low four bits: 0xF reads as 15 - 16 = -1, while 0x3 stays 3.
  EXPECT_EQ(Ball_PlayHandleKind(0xFu), -1);
  EXPECT_EQ(Ball_PlayHandleKind(0x3u), 3);
}

// The record fields the play books and the set-up read, through the
// writer's bytes.
TEST(PlayData, TheWritersRecordsBindSortedAndSetUpAPlay) {
  // The keys are given in descending order on purpose. After the build, key 10 has to be record 0
  // and key 30 record 1, the order that a lookup by key relies on.
  std::vector<PLAY_WRITER_PLAY> plays = {Play(30, 2), Play(10, 7, 4, 3)};
  uint8_t* bytes = PlayTableRows_SetBytes(PlayWriter_Build(plays));
  ASSERT_NE(bytes, nullptr) << Ball_GetPlayDataError();
  ASSERT_EQ(Ball_GetPlayRecordCount(), 2);
  EXPECT_EQ(Ball_FindPlayIndex(10), 0);
  EXPECT_EQ(Ball_FindPlayIndex(30), 1);
  // A key between two present ones and the key 0 both miss with -1, which cannot be confused with
  // index 0.
  EXPECT_EQ(Ball_FindPlayIndex(20), -1);
  EXPECT_EQ(Ball_FindPlayIndex(0), -1);
  const PLAY_RECORD* r = Ball_GetPlayRecord(0);
  EXPECT_EQ(Ball_PlayCategory(r), 7);
  EXPECT_EQ(Ball_PlayFirstSlot(r), 4);
  EXPECT_EQ(Ball_PlayHandlerSlot(r), 3);
  // Word 0 is the move's head and word 1 its path count, so the first point is word 2.
  EXPECT_EQ(Ball_GetPlayWords(r)[2], PlayWriter_Point(10, 20));
  EXPECT_EQ(Ball_ResolvePlayHandle(Ball_MakePlayHandle(1)), Ball_GetPlayRecord(1));
  EXPECT_EQ(Ball_ResolvePlayHandle(Ball_MakePlayHandle(2)), nullptr) << "past N";
  EXPECT_EQ(Ball_ResolvePlayHandle(3u | 1u << 4), nullptr) << "another kind";
  PLAY_STATE s;
  // Filling the state with a nonzero pattern shows any checked field that the set-up fails to
  // write; on zeroed memory the checks for 0 would pass by themselves.
  std::memset(&s, 0x5A, sizeof s);
  // The scales mirror x and double z: the spot of slot 3, (-300, 50), becomes the target (300,
  // 100).
  Ball_InitPlayState(&s, r, -1.0f, 2.0f);
  // The ball starts with the handler slot, 3, and not with the first slot, which is 4 in this
  // play.
  EXPECT_EQ(s.ball_slot, 3);
  EXPECT_EQ(s.option_phase, 0);
  EXPECT_EQ(s.targets_valid, 1);
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) {
    EXPECT_FLOAT_EQ(s.slots[i].target[0], 100.0f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(s.slots[i].target[2], 100.0f) << i;
    EXPECT_EQ(s.slots[i].screener_slot, PLAY_NO_SLOT);
    EXPECT_EQ(s.slots[i].role_state, 0);
    EXPECT_EQ(s.branch[i], 0);
  }
  // The shipped plays check too.
  ASSERT_NE(PlayTableRows_SetBytes(PlayWriter_Build(PlayWriter_DefaultPlays())), nullptr) << Ball_GetPlayDataError();
  EXPECT_GE(Ball_GetPlayRecordCount(), 12);
  PlayTableRows_Set(nullptr, 0);
}

// Every refusal keeps the current data and leaves the bytes as loaded.
TEST(PlayData, ABadResourceIsRefusedWholeAndTheCurrentDataKept) {
  std::vector<PLAY_WRITER_PLAY> plays = {Play(10, 1), Play(20, 1)};
  const std::vector<uint8_t> good = PlayWriter_Build(plays);
  // The stored value is read back so that adding 1 gives a reference that is still inside the item
  // but no longer on a word boundary.
  const uint32_t first_words = GetWord(good, kRecords + offsetof(PLAY_RECORD, words));
  const size_t words_field = kRecords + offsetof(PLAY_RECORD, words);
  // A case overwrites one 32-bit word of a good blob. The header has the count at byte 0 and the
  // records reference at byte 4. Key 99 in the first record breaks the order because the second is
  // 20. The kind is the low six bits of a step's first word, signed, so 0x3F is -1. Byte 12 of the
  // first play's words is its END, and byte 4 its path count, here raised to 1023 points.
  const struct {
    const char* name;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"negative count", 0, 0xFFFFFFFFu},
      {"records past the item", 0, 1000},
      {"records pointer outside", 4, 0x10000u},
      {"unsorted keys", kRecords, 99},
      {"words outside the item", words_field, 0x7FFFFFF0u},
      {"words unaligned", words_field, first_words + 1},
      {"kind 14", kWordsOfFirst, 14},
      {"kind -1", kWordsOfFirst, 0x3F},
      {"no END before the item ends", kWordsOfFirst + 12, PlayWriter_Head(PLAY_KIND_SHOOT, 0, 0, 0, 0)},
      {"path count past the item", kWordsOfFirst + 4, 0x3FF},
      {"six options", kWordsOfFirst, PlayWriter_Head(PLAY_KIND_PASS_OPTION, 0, 0, 0, 6)},
  };
  // The current data lives apart from the blob the bad bytes go into.
  const std::vector<uint8_t> other = PlayWriter_Build({Play(3, 1)});
  uint8_t* current = static_cast<uint8_t*>(Window_AllocPages(other.size(), 1));
  std::memcpy(current, other.data(), other.size());
  ASSERT_EQ(Ball_SetPlayData(current, other.size()), 1);
  for (const auto& c : cases) {
    std::vector<uint8_t> bad = good;
    PutWord(&bad, c.at, c.value);
    // Without an END the first play runs on into the second, whose END goes too.
    if (c.at == kWordsOfFirst + 12) PutWord(&bad, bad.size() - 4, c.value);
    // The bytes are placed without the helper binding them, so that the result of Ball_SetPlayData
    // can be checked below.
    uint8_t* copy = PlayTableRows_SetBytes(bad, false);
    EXPECT_EQ(Ball_SetPlayData(copy, bad.size()), 0) << c.name;
    EXPECT_EQ(Ball_GetPlayData(), reinterpret_cast<const PLAY_DATA*>(current)) << c.name;
    // The comparison is with the damaged bytes, not the good ones: a refused bind may not leave
    // some references already rewritten.
    EXPECT_EQ(std::memcmp(copy, bad.data(), bad.size()), 0) << c.name << ": the bytes stay as loaded";
  }
  // A branch target past the words is walked like any start.
  std::vector<PLAY_WRITER_PLAY> option = {Play(5, 7)};
  // The replacement stream has three words: the option's head, one option word and the END. Its
  // option sends slot 1 to branch 40, far past them.
  option[0].words.clear();
  PlayWriter_PassOption(&option[0].words, 0, 0.0f, {{1, 40, 0, 0}});
  PlayWriter_End(&option[0].words, 0.0f);
  std::vector<uint8_t> branch = PlayWriter_Build(option);
  uint8_t* copy = PlayTableRows_SetBytes(branch, false);
  EXPECT_EQ(Ball_SetPlayData(copy, branch.size()), 0) << "branch 40 of 3 words";
  EXPECT_EQ(Ball_GetPlayData(), reinterpret_cast<const PLAY_DATA*>(current));
  // The pages are still the current data here, so they are unbound before being freed; the other
  // order would leave the global pointing at released memory.
  Ball_SetPlayData(nullptr, 0);
  Window_FreePages(current, other.size());
  PlayTableRows_Set(nullptr, 0);
}

// A play-data item of the private name is bound but never current; the
// bound bytes keep their stored offsets, so unbinding changes nothing and
// a second load binds again.
TEST(PlayData, ThePackageBindsThroughTheHandlerAndUnbindsClean) {
  std::vector<uint8_t> shared = PlayWriter_Build({Play(10, 1), Play(20, 2)});
  std::vector<uint8_t> privy = PlayWriter_Build({Play(77, 3)});
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (const auto& [name, bytes] : {std::pair{PLAYDATA_PRIVATE_NAME, &privy}, std::pair{0u, &shared}}) {
    // Rounds the block up to a multiple of 16 before an item is added: a size of 100 gives (100 +
    // 15) & ~15 = 112, and 0 stays 0. The offset stored below is taken after the padding, so it
    // matches where the bytes land.
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = name;
    item.type_hash = PLAYDATA_RESOURCE_TYPE;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    d.items.push_back(item);
    block.data.insert(block.data.end(), bytes->begin(), bytes->end());
  }
  d.blocks.push_back(std::move(block));
  std::vector<uint8_t> file;
  ASSERT_EQ(PackageWriter_Build(d, &file), 1);
  // The registry is emptied first so that the load finds just the handler registered next.
  test_support::ResetResourceRegistry();
  Ball_RegisterPlayDataHandler();
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  files.Add("playdata.iff", file);
  std::vector<uint8_t> work(64 * 1024);
  // The second pass loads the same package again with a new context, which works only if the first
  // unload released the binding.
  for (int32_t load = 0; load < 2; ++load) {
    KZSTATICCONTEXT context;
    ASSERT_EQ(Util_LoadContext(&context, 0, u"pkgmem:playdata.iff", 0, &heap.list, nullptr, work.data(),
                               static_cast<uint32_t>(work.size()), 0, package_test::kTag, __LINE__),
              1)
        << load;
    ASSERT_EQ(Ball_GetPlayRecordCount(), 2) << "the private item is not current";
    EXPECT_EQ(Ball_GetPlayRecord(1)->key, 20u);
    const uint8_t* bound = reinterpret_cast<const uint8_t*>(Ball_GetPlayData());
    EXPECT_EQ(std::memcmp(bound, shared.data(), shared.size()), 0) << "bind leaves the bytes as loaded";
    context.Unload();
    EXPECT_EQ(Ball_GetPlayData(), nullptr);
  }
  // Takes the handler off the registry so that later tests do not find it there.
  Ball_GetPlayDataHandler().Unlink();
}

namespace {

// The small roster's play books (ids 40 and 41) over plays of the
// categories given; a player whose preferred categories are the four given.
class PlayBooks : public small_roster_fixture::SMALL_ROSTER {
 protected:
  // The play rows are cleared before the base fixture takes the roster down.
  void TearDown() override {
    PlayTableRows_Set(nullptr, 0);
    SMALL_ROSTER::TearDown();
  }
  // Row 1 is the book with id 41, the one the tests query; id 40 stays untouched and stands for
  // another team.
  static PLAYBOOKDATA* Book() { return Row<PLAYBOOKDATA>(ROSTER_TABLE_PLAYBOOKS, 1); }
  // Binds the plays, empties the whole book, then puts the key of plays[i] into book slot i. Slots
  // keep the order given, while handle indices follow the sorted keys, so the two agree only when
  // the plays are passed in ascending key order.
  void Install(const std::vector<PLAY_WRITER_PLAY>& plays) {
    ASSERT_NE(PlayTableRows_SetBytes(PlayWriter_Build(plays)), nullptr) << Ball_GetPlayDataError();
    for (int32_t s = 0; s < PLAY_BOOK_SLOTS; ++s) Book()->values[s] = 0;
    for (size_t i = 0; i < plays.size() && i < PLAY_BOOK_SLOTS; ++i)
      Book()->values[i] = static_cast<int32_t>(plays[i].key);
  }
  // Packs the categories into the record's raw words: the first from bit 25 of the word at byte
  // 172, the other three as four-bit fields from bit 0 of the word at byte 176, with `any` as bit
  // 14. For {4, 1, 5, 6} the second word is 1 | 5 << 4 | 6 << 8 = 0x651. The result points at the
  // fixture's one player, so the next call overwrites it.
  PLAYERDATA* Player(const int32_t categories[4], bool any = false) {
    std::memset(&player_, 0, sizeof player_);
    const uint32_t first = static_cast<uint32_t>(categories[0]) << 25;
    uint32_t second = any ? 1u << 14 : 0u;
    for (int32_t n = 0; n < 3; ++n) second |= static_cast<uint32_t>(categories[1 + n]) << (4 * n);
    std::memcpy(reinterpret_cast<uint8_t*>(&player_) + 172, &first, 4);
    std::memcpy(reinterpret_cast<uint8_t*>(&player_) + 176, &second, 4);
    RosterRecord_StoreField(&player_, PLAYERDATA_POSITION, 2);
    return &player_;
  }
  PLAYERDATA player_;
};

}  // namespace

TEST_F(PlayBooks, AnEmptyDataOrCursorFiftyFindsNothing) {
  Install({});
  int32_t cursor = 0;
  EXPECT_EQ(Ball_GetPlayData() != nullptr, true) << "N = 0 binds";
  EXPECT_EQ(Ball_GetPlayRecordCount(), 0);
  // The book names key 10, but no record has it. The lookup has to give 0 and not a handle to a
  // missing record.
  Book()->values[0] = 10;
  EXPECT_EQ(Ball_FindPlayBookPlay(41, 0), 0u);
  EXPECT_EQ(Ball_NextPlayBookPlay(&cursor, 41, ~0u, -1, 1), 0u);
  // A search that finds nothing leaves the cursor at 50, the end of the book, so a repeated call
  // has nothing left to visit.
  EXPECT_EQ(cursor, 50);
  uint32_t list[PLAY_LIST_CAPACITY];
  const int32_t cats[4] = {1, 2, 3, 4};
  EXPECT_EQ(Ball_BuildPlayerPlayList(list, PLAY_LIST_CAPACITY, 41, Player(cats, true), 1), 0);
  Install({Play(10, 1)});
  cursor = 50;
  EXPECT_EQ(Ball_NextPlayBookPlay(&cursor, 41, ~0u, -1, 1), 0u);
  EXPECT_EQ(cursor, 50);
  EXPECT_EQ(Ball_FindPlayBookPlay(41, 0), Ball_MakePlayHandle(0));
  EXPECT_EQ(Ball_FindPlayBookPlay(40, 0), 0u) << "another team's book";
  EXPECT_EQ(Ball_FindPlayBookPlay(41, 50), 0u);
}

TEST_F(PlayBooks, TheNextPlayTestsCategoryAndFeaturedSlots) {
  // Slots: 0 category 1 with first featured 0 = handler 0; 1 category 1
  // with first 1; 2 category 9 (masked out); 3 category 1, first 1.
  Install({Play(10, 1, 0, 0), Play(11, 1, 1, 0), Play(12, 9, 1, 0), Play(13, 1, 1, 0)});
  // The mask 0x2 in the call below admits category 1, which removes slot 2 in all cases. Slot 0
  // has the same first and handler slot and is dropped only for category 0 with `any` off; setting
  // `any`, or passing -1 or 1, keeps it.
  const struct {
    int32_t category, any;
    std::vector<uint32_t> slots;
  } cases[] = {{0, 0, {1, 3}}, {0, 1, {0, 1, 3}}, {-1, 0, {0, 1, 3}}, {1, 0, {0, 1, 3}}};
  for (const auto& c : cases) {
    // The cursor starts at 0 and is advanced by the call itself, so one search spans the whole
    // loop. A returned 0 can end it because even the handle of index 0 has nonzero kind bits.
    int32_t cursor = 0;
    std::vector<uint32_t> found;
    while (const uint32_t h = Ball_NextPlayBookPlay(&cursor, 41, 0x2u, c.category, c.any))
      found.push_back(Ball_PlayHandleIndex(h));
    // Comparing handle indices with slot numbers works since the four keys ascend in slot order.
    EXPECT_EQ(found, c.slots) << c.category << " " << c.any;
    EXPECT_EQ(cursor, 50);
  }
}

TEST_F(PlayBooks, ThePlayerListRoundRobinsOverHisCategories) {
  // Category 1 (mask 0x2) rich, 4 (mask 0x40 = category 6) two plays,
  // 5 and 6 none.
  std::vector<PLAY_WRITER_PLAY> plays;
  for (uint32_t k = 0; k < 30; ++k) plays.push_back(Play(100 + k, 1));
  plays.push_back(Play(200, 6));
  plays.push_back(Play(201, 6));
  Install(plays);
  // These are the player's categories, not the plays': his 4 selects plays of category 6 and his 1
  // selects plays of category 1.
  const int32_t cats[4] = {4, 1, 5, 6};
  uint32_t list[PLAY_LIST_CAPACITY];
  const int32_t n = Ball_BuildPlayerPlayList(list, PLAY_LIST_CAPACITY, 41, Player(cats), 3);
  ASSERT_EQ(n, PLAY_LIST_CAPACITY);
  std::vector<uint32_t> keys;
  for (int32_t i = 0; i < n; ++i) {
    keys.push_back(Ball_ResolvePlayHandle(list[i])->key);
    // The court slot passed as the last argument is written into bits 20-22 of the handles.
    EXPECT_EQ((list[i] >> 20) & 7u, 3u) << i;
  }
  // The turns alternate while both categories have plays: 200, 100, 201, 101. Then category 6 is
  // used up and the rest comes from category 1 in book order.
  EXPECT_EQ(keys[0], 200u);
  EXPECT_EQ(keys[1], 100u);
  EXPECT_EQ(keys[2], 201u);
  EXPECT_EQ(keys[3], 101u);
  // By index 4 two plays of category 1 are taken, so entry 4 is key 102 = 98 + 4, and the keys
  // rise by one from there.
  for (int32_t i = 4; i < n; ++i) EXPECT_EQ(keys[i], 98u + static_cast<uint32_t>(i)) << i;
  // Four categories without plays: nothing after one round.
  const int32_t none[4] = {5, 7, 8, 0};
  EXPECT_EQ(Ball_BuildPlayerPlayList(list, PLAY_LIST_CAPACITY, 41, Player(none), 3), 0);
  // Categories 9..15, which the four-bit fields can hold, name no plays.
  for (int32_t c = 9; c <= 15; ++c) EXPECT_EQ(Ball_GetCategoryMask(c, Player(cats)), 0u) << c;
  const int32_t high[4] = {9, 12, 15, 15};
  EXPECT_EQ(Ball_BuildPlayerPlayList(list, PLAY_LIST_CAPACITY, 41, Player(high), 3), 0);
  // Category 3 writes the court slot into bits 23-25.
  Install({Play(300, 4, 1, 0)});
  const int32_t three[4] = {3, 0, 0, 0};
  ASSERT_EQ(Ball_BuildPlayerPlayList(list, PLAY_LIST_CAPACITY, 41, Player(three), 4), 0)
      << "category 4's bit comes with the first play attribute at 40";
}

TEST_F(PlayBooks, StoringAPlayWritesItsKeyOrZero) {
  Install({Play(10, 1), Play(20, 1)});
  // Handle index 1 is the second record in key order, so the book stores 20: it keeps keys, not
  // indices or handles.
  Ball_SetPlayBookPlay(41, 7, Ball_MakePlayHandle(1));
  EXPECT_EQ(Book()->values[7], 20);
  // A handle that names no play record overwrites the 20 with 0 instead of leaving the earlier
  // play in the slot.
  Ball_SetPlayBookPlay(41, 7, 3u | 1u << 4);
  EXPECT_EQ(Book()->values[7], 0) << "another handle kind";
  Ball_SetPlayBookPlay(41, 8, Ball_MakePlayHandle(5));
  EXPECT_EQ(Book()->values[8], 0) << "past the data";
}


// The made-up plays start their handler, wings and corner beyond the
// three-point line by at least the 0.3 m a walker to a spot may stop
// short, so that a catch on a spot is a three (the handler's spot up top
// once stood 5.1 m from the basket, the wings' and corner's within 0.2 m
// of the line), and their post beside the lane. The baseline inbound
// starts under the basket.
TEST(PlayData, TheDefaultPlaysStartTheirPerimeterBeyondTheArc) {
  constexpr uint32_t kBaselineInbound = 0x1005;
  // In centimetres, like the spots: 30.48 is the 0.3 m named above.
  constexpr float kShortfall = 30.48f, kLaneHalfWidth = 243.84f;
  for (const PLAY_WRITER_PLAY& p : PlayWriter_DefaultPlays()) {
    if (p.key == kBaselineInbound) continue;
    for (int32_t slot = 0; slot < PLAY_SLOTS; ++slot) {
      // A spot stores x and z as integers, while the distance check takes a four-part position, so
      // the height is set to 0 and the last part to 1.
      const float at[4] = {static_cast<float>(p.spots[slot][0]), 0.0f, static_cast<float>(p.spots[slot][1]), 1.0f};
      // Slots 0 to 3 are the perimeter and have to lie outside the line; slot 4 is the post,
      // accepted on either side of the lane through the absolute value of x.
      if (slot < 4)
        EXPECT_GE(Rules_GetThreePointLineDistance(at, 1.0f), kShortfall) << std::hex << p.key << " slot " << slot;
      else
        EXPECT_GT(std::fabs(at[0]), kLaneHalfWidth) << std::hex << p.key << ": the post waits beside the lane";
    }
  }
}

// The match package the program loads carries the plays and the channel
// weight table; both bind (the table through the one raw-data handler),
// the game start finds the table, and a table whose rows its size does not
// hold is left unread. A reference outside the item fails its bind.
TEST(PlayData, TheMatchPackageCarriesTheChannelWeights) {
  const std::vector<uint8_t> plays = PlayWriter_Build(PlayWriter_DefaultPlays());
  // Round 0 uses an intact table, round 1 a size one byte too small and round 2 a reference
  // outside the item. Rounds 0 and 1 load; round 2 makes the load return 0.
  for (const int broken : {0, 1, 2}) {
    std::vector<uint8_t> weights = PlayWriter_BuildChannelWeights(PlayWriter_DefaultChannelWeightRow());
    if (broken == 1) {
      const uint32_t short_size = RULES_CHANNEL_WEIGHTS_BYTES - 1;
      std::memcpy(weights.data(), &short_size, 4);
    } else if (broken == 2) {
      const uint32_t outside = 0x7FFFFFF0u;
      std::memcpy(weights.data() + 4, &outside, 4);
    }
    std::vector<uint8_t> file;
    ASSERT_EQ(PlayWriter_BuildMatchPackage(plays, weights, &file), 1);
    // Emptied in each round, since both handlers are registered anew below.
    test_support::ResetResourceRegistry();
    Ball_RegisterPlayDataHandler();
    Replay_RegisterRawDataHandler();
    package_test::PACKAGE_FILES files;
    package_test::TEST_HEAP heap;
    files.Add(PLAY_DATA_PACKAGE_FILE, file);
    std::vector<uint8_t> work(64 * 1024);
    KZSTATICCONTEXT context;
    EXPECT_EQ(Util_LoadContext(&context, 0, u"pkgmem:playdata.iff", 0, &heap.list, nullptr, work.data(),
                               static_cast<uint32_t>(work.size()), 0, package_test::kTag, __LINE__),
              broken == 2 ? 0 : 1);
    // Has to follow the load, because this is the step that looks for the bound table. In both
    // broken rounds it finds nothing usable and the weights read 0.
    Rules_StartPlayerChannels();
    EXPECT_FLOAT_EQ(Rules_GetChannelWeight(1, 40), broken ? 0.0f : 2.0f) << broken;
    EXPECT_FLOAT_EQ(Rules_GetChannelWeight(7, 50), broken ? 0.0f : -1.0f) << broken;
    // Holds in round 2 as well: the failed bind of the weights does not take the plays with it.
    EXPECT_GT(Ball_GetPlayRecordCount(), 0) << "the plays bind beside it";
    context.Unload();
    // Rules_StartPlayerChannels is not called again, so the unload itself has to drop the table; a
    // kept pointer would refer to the package's released memory.
    EXPECT_EQ(Rules_GetChannelWeight(1, 40), 0.0f) << "unloaded with its package";
  }
  // Removes the handlers of the last round so that other tests start with an empty registry.
  test_support::ResetResourceRegistry();
}

}  // namespace play_data_test
