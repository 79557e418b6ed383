/*
 * Exercises the autosave registry through its free functions: a table of entries that name files,
 * a queue of entry indices waiting to be saved, and one pending image of a snapshot. All of that
 * state sits behind the functions and outlives a test, so the fixture resets it before and after
 * the test body and starts with autosave enabled and no services. Tests that depend on online
 * play, league options or a snapshot install their own service table first. An entry has to name a
 * file before it can be queued, and the image has to be initialised with services present before
 * it can be armed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/autosave/autosave_changes.h"

namespace autosave_registry_test {

// A null name becomes an empty string, since building a std::u16string from a null pointer is
// undefined behaviour; a missing name then shows up as a failed comparison.
std::u16string Name(const char16_t* s) { return s ? std::u16string(s) : std::u16string(); }

// Queueing is refused while autosave is disabled, so SetUp enables it last, on an emptied
// registry. TearDown detaches the services before its reset, so no later test runs with a table
// left by this one.
struct Registry : ::testing::Test {
  void SetUp() override {
    Autosave_SetServices(nullptr);
    Autosave_Reset();
    Autosave_SetEnabled(1);
  }
  void TearDown() override {
    Autosave_SetEnabled(0);
    Autosave_SetServices(nullptr);
    Autosave_Reset();
  }
};

// Type 2 is the one type here whose slot matters: entry = 7 + slot for slots 0 to 7, so slot 7
// gives 14. Slots 8 and -1 fall outside and give 26, the same none entry that types without an
// entry get, such as 0 or 13.
TEST_F(Registry, EntriesOfTypesAndUserSlots) {
  struct Case {
    int32_t type, slot, entry;
  } cases[] = {{1, 0, 0},   {5, 0, 1},   {8, 0, 2},   {11, 0, 3},  {7, 0, 4},   {17, 0, 5},  {28, 0, 6},
               {2, 0, 7},   {2, 7, 14},  {2, 8, 26},  {2, -1, 26}, {14, 0, 15}, {15, 0, 16}, {24, 0, 17},
               {3, 0, 18},  {12, 0, 19}, {25, 0, 20}, {26, 0, 21}, {29, 0, 22}, {9, 0, 23},  {30, 0, 24},
               {31, 0, 25}, {0, 0, 26},  {13, 0, 26}, {19, 0, 26}, {27, 0, 26}};
  for (const Case& c : cases) {
    EXPECT_EQ(Autosave_FindEntry(c.type, c.slot), c.entry) << c.type << "/" << c.slot;
    // The way back from entry to type is checked for real entries only, because several types
    // share the none entry.
    if (c.entry != AUTOSAVE_NO_ENTRY) {
      EXPECT_EQ(Autosave_GetEntryType(c.entry), c.type);
    }
  }
  // 7 + 3 = 10, the same numbering that type 2 has in the table above.
  EXPECT_EQ(Autosave_GetUserEntry(3), 10);
  EXPECT_EQ(Autosave_GetUserEntry(-1), AUTOSAVE_NO_ENTRY);
}

TEST_F(Registry, EntryKeepsItsFileAndTheNoneEntryRefuses) {
  EXPECT_FALSE(Autosave_IsEntryValid(1));
  // The 5 is read back as value and the 9 as extra, which pins the order of the arguments.
  Autosave_SetEntry(1, 0, 5, u"Roster.ROS", u"Roster", 9);
  ASSERT_TRUE(Autosave_IsEntryValid(1));
  const AUTOSAVE_ENTRY* e = Autosave_GetEntry(1);
  EXPECT_EQ(Name(e->file_name), u"Roster.ROS");
  EXPECT_EQ(Name(e->display_name), u"Roster");
  EXPECT_EQ(e->value, 5);
  EXPECT_EQ(e->extra, 9);

  // Writes to the none entry and to a negative index must be dropped: neither has a place in the
  // table.
  Autosave_SetEntry(AUTOSAVE_NO_ENTRY, 0, 0, u"X.ROS", u"X", 0);
  Autosave_SetEntry(-3, 0, 0, u"X.ROS", u"X", 0);
  EXPECT_FALSE(Autosave_IsEntryValid(AUTOSAVE_NO_ENTRY));
  EXPECT_EQ(Autosave_GetEntry(AUTOSAVE_NO_ENTRY), nullptr);

  // A long name is cut, never written past its buffer.
  std::u16string long_name(100, u'a');
  Autosave_SetEntry(0, 0, 0, long_name.c_str(), long_name.c_str(), 0);
  // One character of the buffer stays for the terminating zero, which Name() relies on to find the
  // end.
  EXPECT_EQ(Name(Autosave_GetEntry(0)->file_name).size(), size_t(AUTOSAVE_NAME_CHARS - 1));
}

TEST_F(Registry, QueueNeedsAutosaveAFileAndNoOnlineGame) {
  Autosave_SetEntry(1, 0, 0, u"Roster.ROS", u"Roster", 0);
  EXPECT_EQ(Autosave_QueueEntry(0), 0);  // names no file
  EXPECT_EQ(Autosave_QueueEntry(AUTOSAVE_NO_ENTRY), 0);
  Autosave_SetEnabled(0);
  EXPECT_EQ(Autosave_QueueEntry(1), 0);
  Autosave_SetEnabled(1);
  // Static because a lambda without captures, the only kind that converts to a plain function
  // pointer, can't read an ordinary local.
  static int32_t online = 1;
  static const AUTOSAVE_SERVICES services = {[] { return online; }, nullptr, nullptr, nullptr, nullptr};
  Autosave_SetServices(&services);
  EXPECT_EQ(Autosave_QueueEntry(1), 0);
  online = 0;
  EXPECT_EQ(Autosave_QueueEntry(1), 1);
  // The result says that the entry is in the queue, not that it was added just now: the second
  // call returns 1 too, while the count stays at 1.
  EXPECT_EQ(Autosave_QueueEntry(1), 1);  // once only
  EXPECT_EQ(Autosave_GetQueueCount(), 1);
  EXPECT_EQ(Autosave_GetQueuedEntry(0), 1);
  EXPECT_EQ(Autosave_GetQueuedEntry(1), AUTOSAVE_NO_ENTRY);
}

TEST_F(Registry, ForgettingAFileClearsItsEntriesAndQueue) {
  Autosave_SetEntry(1, 0, 0, u"Roster.ROS", u"Roster", 0);
  Autosave_SetEntry(16, 0, 0, u"Sliders.SLD", u"Sliders", 0);
  Autosave_QueueEntry(1);
  Autosave_QueueEntry(16);
  Autosave_ForgetFile(u"roster.ROS");  // names compare exactly
  EXPECT_TRUE(Autosave_IsEntryValid(1));
  Autosave_ForgetFile(u"Roster.ROS");
  EXPECT_FALSE(Autosave_IsEntryValid(1));
  // Removing entry 1 closes the gap, so entry 16 moves from queue position 1 to position 0.
  ASSERT_EQ(Autosave_GetQueueCount(), 1);
  EXPECT_EQ(Autosave_GetQueuedEntry(0), 16);
  // Settle drops an entry that lost its file some other way.
  Autosave_SetEntry(16, 0, 0, nullptr, nullptr, 0);
  Autosave_Settle();
  EXPECT_EQ(Autosave_GetQueueCount(), 0);
}

TEST_F(Registry, MovingAProfileEntryKeepsTheTargetSlot) {
  Autosave_SetEntry(7, 0, 0, u"Ann.USR", u"Ann", 0);
  Autosave_QueueEntry(7);
  Autosave_MoveEntry(7, 9);
  EXPECT_FALSE(Autosave_IsEntryValid(7));
  // The queued request isn't carried over to entry 9; a caller that still wants the save has to
  // queue the target itself.
  EXPECT_EQ(Autosave_GetQueueCount(), 0);
  ASSERT_TRUE(Autosave_IsEntryValid(9));
  // The slot belongs to the place in the table, not to the file: 9 - 7 = 2, although the file came
  // from slot 0.
  EXPECT_EQ(Autosave_GetEntry(9)->slot, 2);
  EXPECT_EQ(Name(Autosave_GetEntry(9)->file_name), u"Ann.USR");
}

TEST_F(Registry, FranchiseEntryFollowsTheLeagueOptions) {
  EXPECT_EQ(Autosave_GetFranchiseEntry(), 2);
  static int32_t option0 = 0, online = 1;
  static const AUTOSAVE_SERVICES services = {nullptr, [] { return option0; }, [] { return online; }, nullptr,
                                             nullptr};
  Autosave_SetServices(&services);
  EXPECT_EQ(Autosave_GetFranchiseEntry(), 23);
  // Both values are 1 now, and the result changes from 23 to 3, so the option takes precedence
  // over the online state.
  option0 = 1;
  EXPECT_EQ(Autosave_GetFranchiseEntry(), 3);
}

TEST_F(Registry, PendingImageHoldsTheSnapshotOnceArmed) {
  // Without services nothing can give a snapshot size, so arming fails below even though entry 0
  // names a file.
  Autosave_InitPendingImage();  // no snapshot yet: no image
  Autosave_SetEntry(0, 0, 0, u"Settings.STG", u"Settings", 0);
  EXPECT_EQ(Autosave_ArmPendingImage(0), 0);
  EXPECT_EQ(Autosave_GetPendingImage(), nullptr);

  static const AUTOSAVE_SERVICES services = {nullptr, nullptr, nullptr, [] { return uint32_t{30}; },
                                             [](void* dest) { std::memset(dest, 0x5A, 30); }};
  Autosave_SetServices(&services);
  // Init has to run again now that the size callback exists, and the refresh copies the snapshot
  // in before the image is armed.
  Autosave_InitPendingImage();
  Autosave_RefreshPendingImage();
  EXPECT_EQ(Autosave_ArmPendingImage(AUTOSAVE_NO_ENTRY), 0);
  ASSERT_EQ(Autosave_ArmPendingImage(0), 1);
  const AUTOSAVE_PENDING_IMAGE* p = Autosave_GetPendingImage();
  ASSERT_NE(p, nullptr);
  // 30 + 8 = 38 bytes, rounded up to 64.
  EXPECT_EQ(p->size, 64u);  // R(30 + 8)
  EXPECT_EQ(p->entry, 0);
  // The snapshot lies behind the first 8 bytes, in bytes 8 to 37. Byte 38 is the first of the
  // padding and has to be zero.
  EXPECT_EQ(p->image[8], 0x5A);
  EXPECT_EQ(p->image[37], 0x5A);
  EXPECT_EQ(p->image[38], 0);
  Autosave_DisarmPendingImage();
  EXPECT_EQ(Autosave_GetPendingImage(), nullptr);
}

TEST_F(Registry, ResetEmptiesEverything) {
  // Entry, queue, change mark, running save and callback all get a non-default value first, so the
  // empty results below can only come from the reset.
  Autosave_SetEntry(1, 0, 0, u"Roster.ROS", u"Roster", 0);
  Autosave_QueueEntry(1);
  Autosave_MarkChanged(0, 1);
  Autosave_SetInGameSaveRunning(5, 0, 1);
  Autosave_SetCompletionCallback([](void*) {});
  Autosave_Reset();
  EXPECT_FALSE(Autosave_IsEntryValid(1));
  EXPECT_EQ(Autosave_GetQueueCount(), 0);
  EXPECT_EQ(Autosave_IsChanged(0), 0);
  EXPECT_EQ(Autosave_IsInGameSaveRunning(), 0);
  EXPECT_EQ(Autosave_GetCompletionCallback(), nullptr);
}

}  // namespace autosave_registry_test
