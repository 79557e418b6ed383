/*
 * Exercises the save registry, its dirty marks, the autosave queue and the pending image against
 * fake services. A test sets the league state in the global world, records files in entries, then
 * marks or queues them and reads the outcome back; the services answer from world and log their
 * calls there. Registry state is global, so the fixture resets it on both sides of a test. The
 * settings snapshot block is the exception: it is made once per process and can outlast the test
 * that made it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/autosave/save_registry.h"

namespace save_registry_test {

// Null becomes an empty string, as a string cannot be built from null. The two look alike
// afterwards, so tests that care about null compare the pointer itself.
std::u16string Name(const char16_t* s) { return s ? std::u16string(s) : std::u16string(); }

// The league state the registry asks, set per test.
struct WORLD {
  int32_t league_mode = 0;
  // At 0, the settings and roster saves are refused, while the home data is still accepted.
  int32_t option_a = 1;
  int32_t online_game = 0;
  int32_t franchise_option0 = 0;
  int32_t online_franchise = 0;
  int32_t career_flag = 0;
  // A nonzero value is handed back by Main_MarkSaveDirty in place of its usual 0 or 1.
  int32_t hold = 0;
  int32_t snapshot_writes = 0;
  // Starts at -1, which shows that no state has been set.
  int32_t match_state = -1;
  // Names are copied into strings, so a note remains readable after its entry is changed or
  // cleared.
  std::vector<std::pair<int32_t, std::u16string>> recent;  // kind, file
};
// Global because the service lambdas below capture nothing and must find their answers here.
WORLD world;

// Filled by position, so the order must match the members of AUTOSAVE_SERVICES. Several have the
// same signature, and swapping two of those would compile and quietly answer the wrong question.
const AUTOSAVE_SERVICES kServices = {
    [] { return world.online_game; },
    [] { return world.franchise_option0; },
    [] { return world.online_franchise; },
    [] { return uint32_t{30}; },
    [](void* dest) {
      // Writes exactly the 30 bytes that the size service above reports; the two must change
      // together or the block would be overrun or partly unfilled.
      std::memset(dest, 0x5A, 30);
      ++world.snapshot_writes;
    },
    [] { return world.league_mode; },
    [] { return world.option_a; },
    [] { return world.career_flag; },
    [] { return world.hold; },
    [](int32_t kind, const SAVE_ENTRY_INFO* info) { world.recent.emplace_back(kind, Name(info->file_name)); },
    [](int32_t state) { world.match_state = state; },
};

struct Registry : ::testing::Test {
  void SetUp() override {
    // Starts from the default answers, so nothing a previous test put in world carries over.
    world = WORLD{};
    Autosave_SetServices(&kServices);
    Main_ResetSaveRegistry();
    Autosave_ResetRunState();
  }
  // Also puts back what SetUp does not touch: the snapshot switch, the extra save, the save target
  // and the flow object. The last two can point at a local variable of the test that set them.
  void TearDown() override {
    Autosave_SetServices(nullptr);
    Main_ResetSaveRegistry();
    Autosave_ResetRunState();
    Main_SetSnapshotOnQueue(1);
    Main_SetExtraSave(nullptr);
    Main_SetSaveTarget(nullptr, 0);
    Main_SetSaveFlowObject(nullptr);
  }
  // Makes a valid, unflagged entry: owner id and second id 0, the file doubling as display name,
  // and a final flag of 0.
  static void Record(int32_t entry, const char16_t* file) { Main_SetSaveEntry(entry, 0, 0, file, file, 0); }
};

TEST_F(Registry, EntriesOfTypesAndUserSlots) {
  struct Case {
    // Type 2 alone uses the slot: slots 0 to 7 map to entries 7 to 14, so slot 7 gives 7 + 7 = 14.
    // Slots -1 and 8 fall outside and give 26, the none entry, as do types that have no entry.
    int32_t type, slot, entry;
  } cases[] = {{1, 0, 0},   {5, 0, 1},   {8, 0, 2},   {11, 0, 3},  {7, 0, 4},   {17, 0, 5},  {28, 0, 6},
               {2, 0, 7},   {2, 7, 14},  {2, 8, 26},  {2, -1, 26}, {14, 0, 15}, {15, 0, 16}, {24, 0, 17},
               {3, 0, 18},  {12, 0, 19}, {25, 0, 20}, {26, 0, 21}, {29, 0, 22}, {9, 0, 23},  {30, 0, 24},
               {31, 0, 25}, {0, 0, 26},  {13, 0, 26}, {19, 0, 26}, {27, 0, 26}};
  for (const Case& c : cases) {
    EXPECT_EQ(Main_FindSaveEntryByType(c.type, c.slot), c.entry) << c.type << "/" << c.slot;
    // The way back from entry to type is checked only for real entries, since several types share
    // the none entry.
    if (c.entry != AUTOSAVE_NO_ENTRY) EXPECT_EQ(Main_GetSaveEntryType(c.entry), c.type);
  }
  // Profile slots use the same range: 7 + 3 = 10.
  EXPECT_EQ(Main_GetProfileSaveEntry(3), 10);
  EXPECT_EQ(Main_GetProfileSaveEntry(8), AUTOSAVE_NO_ENTRY);
  EXPECT_EQ(Main_GetProfileSaveEntry(-1), AUTOSAVE_NO_ENTRY);
}

// Valid needs both ids and a file; flags, the info record's null names, the
// recent-save notes of the league entries, and the none entry refusing.
TEST_F(Registry, EntriesValidityInfoAndRecentSaves) {
  EXPECT_FALSE(Main_IsSaveEntryValid(1));
  EXPECT_EQ(Main_GetSaveEntryFlag(1), 1);  // not valid
  Main_SetSaveEntry(1, 0, 5, u"Roster.ROS", u"Roster", 0);
  ASSERT_TRUE(Main_IsSaveEntryValid(1));
  EXPECT_TRUE(Main_IsSaveEntryUnflagged(1));
  EXPECT_EQ(Main_GetSaveEntryFlag(1), 0);
  const SAVE_ENTRY_INFO* e = Main_GetSaveEntryInfo(1);
  EXPECT_EQ(Name(e->file_name), u"Roster.ROS");
  EXPECT_EQ(Name(e->display_name), u"Roster");
  EXPECT_EQ(e->second_id, 5);
  Main_SetSaveEntry(16, -1, 0, u"Sliders.SLD", nullptr, 1);
  EXPECT_FALSE(Main_IsSaveEntryValid(16));  // owner id -1
  // The pointer is compared directly: a missing display name is reported as null, not as an empty
  // string.
  EXPECT_EQ(Main_GetSaveEntryInfo(16)->display_name, nullptr);
  Main_ClearSaveEntry(1);
  EXPECT_FALSE(Main_IsSaveEntryValid(1));
  EXPECT_EQ(Main_GetSaveEntryInfo(1)->file_name, nullptr);
  // Clearing sets the owner id to -1, which by itself makes an entry invalid.
  EXPECT_EQ(Main_GetSaveEntryInfo(1)->owner_id, -1);

  const SAVE_ENTRY_INFO from = {1, 2, 3, u"F.FXG", u"F"};
  Main_SetSaveEntryFrom(AUTOSAVE_ENTRY_FRANCHISE, &from);
  Record(AUTOSAVE_ENTRY_PLAYOFF, u"P.PMG");
  Record(AUTOSAVE_ENTRY_ONLINE_FRANCHISE, u"O.OFG");
  Record(AUTOSAVE_ENTRY_ROSTER, u"R.ROS");  // not a league entry: no note
  // The notes appear in call order, and the kinds are not entry numbers: the franchise entry is
  // noted as 1, the playoff entry as 6.
  EXPECT_EQ(world.recent, (std::vector<std::pair<int32_t, std::u16string>>{{1, u"F.FXG"}, {6, u"P.PMG"}, {5, u"O.OFG"}}));
  EXPECT_EQ(Main_GetSaveEntryFlag(AUTOSAVE_ENTRY_FRANCHISE), 1);

  // Storing into the none entry or a negative one is ignored. The none entry can still be read and
  // looks empty, while 27, one past it, has no info at all.
  Main_SetSaveEntry(AUTOSAVE_NO_ENTRY, 0, 0, u"X.ROS", u"X", 0);
  Main_SetSaveEntry(-3, 0, 0, u"X.ROS", u"X", 0);
  EXPECT_FALSE(Main_IsSaveEntryValid(AUTOSAVE_NO_ENTRY));
  EXPECT_EQ(Main_GetSaveEntryFlag(AUTOSAVE_NO_ENTRY), 1);
  EXPECT_EQ(Main_GetSaveEntryInfo(AUTOSAVE_NO_ENTRY)->file_name, nullptr);
  EXPECT_EQ(Main_GetSaveEntryInfo(27), nullptr);

  // A long name is cut, never written past its buffer.
  std::u16string long_name(100, u'a');
  Main_SetSaveEntry(0, 0, 0, long_name.c_str(), long_name.c_str(), 0);
  // One place of the buffer is kept for the terminator, so 100 characters are cut to one fewer
  // than the buffer holds.
  EXPECT_EQ(Name(Main_GetSaveEntryInfo(0)->file_name).size(), size_t(AUTOSAVE_NAME_CHARS - 1));
}

TEST_F(Registry, RemovingNeedsTheIdsAndTheNameForgettingOnlyTheName) {
  Main_SetSaveEntry(AUTOSAVE_ENTRY_FRANCHISE, 4, 0, u"A.FXG", u"A", 0);
  Main_SetSaveEntry(AUTOSAVE_ENTRY_SEASON, 4, 0, u"B.RFG", u"B", 0);
  Main_RemoveSaveEntry(4, 0, u"B.RFG");  // passes over entry 2 (ids match, name differs)
  EXPECT_TRUE(Main_IsSaveEntryValid(AUTOSAVE_ENTRY_FRANCHISE));
  EXPECT_FALSE(Main_IsSaveEntryValid(AUTOSAVE_ENTRY_SEASON));
  // Removing a league entry is noted as well, with no file name, so the recent save does not keep
  // naming a removed file.
  EXPECT_EQ(world.recent.back(), (std::pair<int32_t, std::u16string>{2, u""}));
  Main_RemoveSaveEntry(5, 0, u"A.FXG");  // other ids
  EXPECT_TRUE(Main_IsSaveEntryValid(AUTOSAVE_ENTRY_FRANCHISE));

  Record(1, u"Roster.ROS");
  Record(16, u"Sliders.SLD");
  Main_QueueAutosave(1);
  Main_QueueAutosave(16);
  Autosave_ForgetFile(u"roster.ROS");  // names compare exactly
  EXPECT_TRUE(Main_IsSaveEntryValid(1));
  Autosave_ForgetFile(u"Roster.ROS");
  EXPECT_FALSE(Main_IsSaveEntryValid(1));
  // Forgetting the file also took its entry out of the queue, and entry 16 moved up to the front.
  ASSERT_EQ(Main_GetAutosaveQueueCount(), 1);
  EXPECT_EQ(Main_GetAutosaveQueueEntry(0), 16);
  // Settle drops an entry that lost its file some other way.
  Main_ClearSaveEntry(16);
  Autosave_Settle();
  EXPECT_EQ(Main_GetAutosaveQueueCount(), 0);
}

// Permissions, refusals, the queue's order and info, flagged saves.
TEST_F(Registry, QueueNeedsPermissionAValidEntryAndNoOnlineGame) {
  Record(1, u"Roster.ROS");
  Record(AUTOSAVE_ENTRY_HOME, u"Home.LND");
  EXPECT_EQ(Main_QueueAutosave(0), 0);  // names no file
  EXPECT_EQ(Main_QueueAutosave(AUTOSAVE_NO_ENTRY), 0);
  world.option_a = 0;
  EXPECT_EQ(Main_QueueAutosave(1), 0);                     // entry 1: permission 0
  // Queued while entry 1 was refused, which is why the home entry stands first in the queue below.
  EXPECT_EQ(Main_QueueAutosave(AUTOSAVE_ENTRY_HOME), 1);   // entry 24: 1
  world.option_a = 1;
  world.online_game = 1;
  EXPECT_EQ(Main_QueueAutosave(1), 0);
  world.online_game = 0;
  EXPECT_EQ(Main_QueueAutosave(1), 1);
  // An entry already waiting is refused and the count stays at 2.
  EXPECT_EQ(Main_QueueAutosave(1), 0);  // once only
  EXPECT_EQ(Main_GetAutosaveQueueCount(), 2);
  EXPECT_TRUE(Main_IsAutosaveQueued(1));
  EXPECT_EQ(Main_GetAutosaveQueueEntry(1), 1);
  // Past the end, the entry getter answers the none entry, whereas the info getter below answers
  // null.
  EXPECT_EQ(Main_GetAutosaveQueueEntry(2), AUTOSAVE_NO_ENTRY);
  EXPECT_EQ(Name(Main_GetAutosaveQueueInfo(0)->file_name), u"Home.LND");
  EXPECT_EQ(Main_GetAutosaveQueueInfo(2), nullptr);
  EXPECT_EQ(Main_IsSavePending(), 1);
  Main_ClearAutosaveQueue();
  EXPECT_EQ(Main_IsSavePending(), 0);

  Main_SetSaveEntry(16, 0, 0, u"S.SLD", u"S", 1);
  Main_SetSaveEntry(20, 0, 0, u"T.TPT", u"T", 1);
  Main_SetSaveEntry(17, -1, 0, u"O.ORG", u"O", 1);  // flagged but invalid
  // Takes entries that are both flagged and valid: of the three flagged above, 17 has owner id -1
  // and is passed over.
  Main_QueueFlaggedSaves();
  ASSERT_EQ(Main_GetAutosaveQueueCount(), 2);
  EXPECT_EQ(Main_GetAutosaveQueueEntry(0), 16);
  EXPECT_EQ(Main_GetAutosaveQueueEntry(1), 20);
}

// The Part's first two cases: a franchise's categories become the franchise
// entry; with the local option 0 the settings are refused and the home
// data stored.
TEST_F(Registry, DirtyMarksRemapByLeagueModeAndFlushIntoTheQueue) {
  world.league_mode = 1;
  Record(AUTOSAVE_ENTRY_FRANCHISE, u"F.FXG");
  Record(AUTOSAVE_ENTRY_RECORDS, u"R.REC");
  EXPECT_EQ(Main_MarkSaveDirty(5, 1), 1);
  // In a franchise, category 5 is stored as a mark on category 2. The flush therefore queues the
  // franchise entry and not the records entry, although that one names a file too.
  EXPECT_EQ(Main_GetSaveDirtyFlag(2), 1);
  EXPECT_EQ(Main_GetSaveDirtyFlag(5), 1);  // read through the same remapping
  Main_FlushSaveDirtyFlags();
  ASSERT_EQ(Main_GetAutosaveQueueCount(), 1);
  EXPECT_EQ(Main_GetAutosaveQueueEntry(0), AUTOSAVE_ENTRY_FRANCHISE);
  EXPECT_EQ(Main_IsSavePending(), 1);  // the queue
  Main_ClearSaveDirtyFlags();
  // Clearing the marks also ends the pending state that the queued entry was keeping up.
  EXPECT_EQ(Main_IsSavePending(), 0);

  world = WORLD{};
  world.option_a = 0;
  EXPECT_EQ(Main_MarkSaveDirty(0, 1), 0);
  EXPECT_EQ(Main_GetSaveDirtyFlag(0), 0);
  EXPECT_EQ(Main_MarkSaveDirty(7, 1), 1);
  EXPECT_EQ(Main_GetSaveDirtyFlag(7), 1);

  // The franchise rules: the screens' hold answers its value; an online
  // franchise takes only category 7 and keeps categories apart.
  world = WORLD{};
  world.league_mode = 1;
  world.hold = 3;
  // The hold's own value comes back, so callers cannot count on the answer being just 0 or 1.
  EXPECT_EQ(Main_MarkSaveDirty(7, 1), 3);
  world.hold = 0;
  world.online_franchise = 1;
  // Offline, this category was folded into the franchise mark; online it is refused.
  EXPECT_EQ(Main_MarkSaveDirty(5, 1), 0);
  EXPECT_EQ(Main_MarkSaveDirty(7, 1), 1);
  EXPECT_EQ(Main_GetCategorySaveEntry(2), AUTOSAVE_ENTRY_ONLINE_FRANCHISE);
}

TEST_F(Registry, CategoryAndModeEntriesByLeagueMode) {
  struct Case {
    int32_t mode, option0, online, career;
    // Indexed by category. The first four follow the league mode, and the other five stay at 17,
    // 15, 20, 24 and 25 in each row. Within mode 1, option0 picks entry 3 and an online franchise
    // picks 23; in mode 3 the career flag moves 5 to 6. Mode 4 gives the same entries as mode 0.
    int32_t entries[SAVE_CATEGORY_COUNT];
  } cases[] = {
      {0, 0, 0, 0, {0, 1, 26, 16, 17, 15, 20, 24, 25}},
      {1, 0, 0, 0, {2, 2, 2, 2, 17, 15, 20, 24, 25}},
      {1, 1, 0, 0, {3, 3, 3, 3, 17, 15, 20, 24, 25}},
      {1, 0, 1, 0, {23, 23, 23, 23, 17, 15, 20, 24, 25}},
      {2, 0, 0, 0, {4, 4, 4, 4, 17, 15, 20, 24, 25}},
      {3, 0, 0, 0, {5, 5, 5, 5, 17, 15, 20, 24, 25}},
      {3, 0, 0, 1, {6, 6, 6, 6, 17, 15, 20, 24, 25}},
      {4, 0, 0, 1, {0, 1, 26, 16, 17, 15, 20, 24, 25}},
  };
  for (const Case& c : cases) {
    world.league_mode = c.mode;
    world.franchise_option0 = c.option0;
    world.online_franchise = c.online;
    world.career_flag = c.career;
    for (int32_t i = 0; i < SAVE_CATEGORY_COUNT; ++i)
      EXPECT_EQ(Main_GetCategorySaveEntry(i), c.entries[i]) << "mode " << c.mode << " category " << i;
  }
  world = WORLD{};
  world.league_mode = 3;
  EXPECT_EQ(Main_GetModeSaveEntry(), AUTOSAVE_ENTRY_CAREER);
  world.league_mode = 0;
  world.franchise_option0 = 1;
  // Outside a league, option0 does not alter this answer, although in mode 1 it moves the first
  // four categories to entry 3.
  EXPECT_EQ(Main_GetModeSaveEntry(), AUTOSAVE_ENTRY_FRANCHISE);
}

// The snapshot: created once, refreshed by a settings mark and by queueing
// the settings unless the switch is off; extra record, target and flow.
TEST_F(Registry, SnapshotExtraSaveAndTarget) {
  // Created once per process: an earlier test of the run may have made it.
  const bool made_here = Main_GetSettingsSnapshot() == nullptr;
  Main_CreateSettingsSnapshot();
  const void* snapshot = Main_GetSettingsSnapshot();
  ASSERT_NE(snapshot, nullptr);
  Main_CreateSettingsSnapshot();
  EXPECT_EQ(Main_GetSettingsSnapshot(), snapshot);
  EXPECT_EQ(world.snapshot_writes, made_here ? 1 : 0);
  // Set to a known count, so the checks below hold whether or not this test made the block.
  world.snapshot_writes = 1;
  Main_MarkSaveDirty(0, 1);
  EXPECT_EQ(world.snapshot_writes, 2);
  // Byte 29 is the last of the 30, so the whole snapshot was written.
  EXPECT_EQ(static_cast<const uint8_t*>(snapshot)[29], 0x5A);
  Record(0, u"Settings.STG");
  Main_SetSnapshotOnQueue(0);
  Main_QueueAutosave(0);
  EXPECT_EQ(world.snapshot_writes, 2);
  // Without this the second attempt would be refused as a duplicate and could not show the
  // switch's effect.
  Main_ClearAutosaveQueue();
  Main_SetSnapshotOnQueue(1);
  Main_QueueAutosave(0);
  EXPECT_EQ(world.snapshot_writes, 3);

  SAVE_EXTRA_RECORD extra = {{1, 2, 3, 4, 5, 6}, u"Extra"};
  Main_SetExtraSave(&extra);
  // Changing the source afterwards shows that the registry keeps its own copy.
  extra.words[0] = 99;
  ASSERT_NE(Main_GetExtraSave(), nullptr);
  EXPECT_EQ(Main_GetExtraSave()->words[0], 1);
  EXPECT_EQ(Name(Main_GetExtraSave()->name), u"Extra");
  Main_SetExtraSave(nullptr);
  EXPECT_EQ(Main_GetExtraSave(), nullptr);

  int32_t object = 0;
  Main_SetSaveTarget(&object, 7);
  EXPECT_EQ(Main_GetSaveTargetValue(), 7);
  EXPECT_EQ(world.match_state, -1);
  // A null target drops the value passed with it, storing 0 instead of 7, and sets the match
  // state, which a real target left at -1.
  Main_SetSaveTarget(nullptr, 7);
  EXPECT_EQ(Main_GetSaveTargetValue(), 0);
  EXPECT_EQ(world.match_state, 5);
  Main_SetSaveFlowObject(&object);
  EXPECT_EQ(Main_GetSaveFlowObject(), &object);
}

TEST_F(Registry, PendingImageHoldsTheSnapshotOnceArmed) {
  Autosave_SetServices(nullptr);
  Autosave_InitPendingImage();  // no snapshot yet: no image
  Record(0, u"Settings.STG");
  // Entry 0 names a file, but arming still fails because there is no image to hold.
  EXPECT_EQ(Autosave_ArmPendingImage(0), 0);
  EXPECT_EQ(Autosave_GetPendingImage(), nullptr);

  Autosave_SetServices(&kServices);
  Autosave_InitPendingImage();
  Autosave_RefreshPendingImage();
  EXPECT_EQ(Autosave_ArmPendingImage(AUTOSAVE_NO_ENTRY), 0);
  ASSERT_EQ(Autosave_ArmPendingImage(0), 1);
  const AUTOSAVE_PENDING_IMAGE* p = Autosave_GetPendingImage();
  ASSERT_NE(p, nullptr);
  // The 30 snapshot bytes and the 8-byte head make 38, rounded up to a multiple of 32: 64. The
  // snapshot fills bytes 8 to 37, and the byte after it is zero.
  EXPECT_EQ(p->size, 64u);  // R(30 + 8)
  EXPECT_EQ(p->entry, 0);
  EXPECT_EQ(p->image[8], 0x5A);
  EXPECT_EQ(p->image[37], 0x5A);
  EXPECT_EQ(p->image[38], 0);
  Autosave_DisarmPendingImage();
  EXPECT_EQ(Autosave_GetPendingImage(), nullptr);
}

// The image and the snapshot block are taken once, but the snapshot's size
// follows the services in use: one that has grown since gets a new block
// rather than overrunning the old one.
TEST_F(Registry, PendingImageFollowsASnapshotThatGrewSinceItWasTaken) {
  // Static, so that the lambdas below can use it without a capture and still convert to function
  // pointers.
  static uint32_t snapshot_size = 30;
  static const AUTOSAVE_SERVICES kGrowing = [] {
    AUTOSAVE_SERVICES s = kServices;
    s.get_settings_snapshot_size = [] { return snapshot_size; };
    s.write_settings_snapshot = [](void* dest) { std::memset(dest, 0x6B, snapshot_size); };
    return s;
  }();
  Autosave_SetServices(&kGrowing);
  Autosave_InitPendingImage();
  Record(0, u"Settings.STG");
  ASSERT_EQ(Autosave_ArmPendingImage(0), 1);
  const uint32_t taken = Autosave_GetPendingImage()->size;
  // If 64 bytes were taken, the snapshot is now 64 and needs 72 with the head, which rounds up to
  // 96.
  snapshot_size = taken;  // no longer fits behind the 8-byte head
  Autosave_RefreshPendingImage();
  // Fetched again after the refresh, because growing replaces the block and an older pointer would
  // not follow it.
  const AUTOSAVE_PENDING_IMAGE* p = Autosave_GetPendingImage();
  ASSERT_NE(p, nullptr);
  EXPECT_GE(p->size, snapshot_size + 8);
  EXPECT_EQ(p->size % 32, 0u);
  EXPECT_EQ(p->entry, 0);  // still armed for its entry
  EXPECT_EQ(p->image[8 + snapshot_size - 1], 0x6B);

  // So does the settings snapshot block, made once per process.
  Main_CreateSettingsSnapshot();
  snapshot_size = 4096;
  Main_RefreshSettingsSnapshot();
  const uint8_t* block = static_cast<const uint8_t*>(Main_GetSettingsSnapshot());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[snapshot_size - 1], 0x6B);
  // The static outlives the test, so it is put back for a repeated run in the same process.
  snapshot_size = 30;
}

TEST_F(Registry, ResetsEmptyWhatTheyName) {
  Record(1, u"Roster.ROS");
  Main_QueueAutosave(1);
  Main_MarkSaveDirty(7, 1);
  // Clears the entries and the queue but not the dirty marks; only the full reset below drops
  // those as well.
  Main_ClearSaveRegistry();
  EXPECT_FALSE(Main_IsSaveEntryValid(1));
  EXPECT_EQ(Main_GetAutosaveQueueCount(), 0);
  EXPECT_EQ(Main_GetSaveDirtyFlag(7), 1);  // marks stay
  Main_ResetSaveRegistry();
  EXPECT_EQ(Main_GetSaveDirtyFlag(7), 0);

  Autosave_SetInGameSaveRunning(5, 0, 1);
  Autosave_SetCompletionCallback([](void*) {});
  Autosave_ResetRunState();
  EXPECT_EQ(Autosave_IsInGameSaveRunning(), 0);
  EXPECT_EQ(Autosave_GetCompletionCallback(), nullptr);
}

}  // namespace save_registry_test
