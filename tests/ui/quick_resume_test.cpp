// The quick-resume state: the recent keys, the records the keys share,
// the online franchises, the tile getters, the autosave on change and the
// stored image, read back byte for byte and refused whole when damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/autosave/save_registry.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "engine/loading/loading_thread.h"
#include "league/game_mode/career/career_state.h"
#include "league/records/teams/team_data.h"
#include "ui/scene/quick_resume.h"

namespace quick_resume_test {

// Lives at namespace scope because the service is a captureless lambda that reads it at call time.
// A test sets it before recording key 5.
int32_t franchise_id = 0;

// Gives each test a fresh state. The state, the services, the online franchise and the autosave
// queue are reached through free functions and outlive a test, so TearDown has to undo what SetUp
// or a test body put there.
class QUICK_RESUME : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears whatever an earlier user left. It also runs straight after the previous test's
    // TearDown, so destroying a state that is already gone has to be harmless.
    QuickResume_Destroy();
    QuickResume_Create();
    s = QuickResume_Get();
    ASSERT_NE(s, nullptr);
    // Set by hand, since no stored image is read here. With 0 the most recent key would always
    // come back as 0.
    s->loaded = 1;
    // Static because later calls in the test body still use the table after SetUp has returned.
    // Slots not filled in stay null.
    static const QUICK_RESUME_SERVICES services = [] {
      QUICK_RESUME_SERVICES v{};
      v.Online_GetFranchiseId = [] { return franchise_id; };
      return v;
    }();
    QuickResume_SetServices(&services);
    Main_ClearAutosaveQueue();
  }
  void TearDown() override {
    QuickResume_SetServices(nullptr);
    // The online test passes the address of a local, which is gone by the time TearDown runs, so
    // the pointer must not stay registered.
    GameMode_SetOnlineFranchise(nullptr);
    Main_ClearSaveEntry(QUICK_RESUME_SAVE_TYPE);
    Main_ClearAutosaveQueue();
    QuickResume_Destroy();
  }
  std::vector<int32_t> Recent() const { return std::vector<int32_t>(s->recent, s->recent + QUICK_RESUME_KEYS); }
  // Asks for the size first and then writes exactly that many bytes. Writing also clears the dirty
  // flag, so a test that cares about the flag must check it before calling this. EXPECT is used
  // because ASSERT cannot return from a function with a result.
  std::vector<uint8_t> Image() const {
    std::vector<uint8_t> bytes(QuickResume_GetImageSize());
    EXPECT_EQ(QuickResume_WriteImage(bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
    return bytes;
  }
  // The second value is the one that reappears as first_id in the stored record. The file string
  // is passed for both names, and the entry holds only pointers to it.
  static SAVE_ENTRY_INFO Save(const char16_t* file, int32_t id = 1) { return {0, id, id + 1, file, file}; }
  QUICK_RESUME_STATE* s = nullptr;
};

TEST_F(QUICK_RESUME, RecordingMovesTheKeyToTheFrontAndANewKeyPushesTheLastOut) {
  const int32_t start[QUICK_RESUME_KEYS] = {3, 1, 5};
  std::memcpy(s->recent, start, sizeof start);
  QuickResume_RecordSave(1, nullptr);
  EXPECT_EQ(Recent(), (std::vector<int32_t>{1, 3, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s->dirty, 1) << "a move is a change";
  // Key 0 also marks an empty slot, so the list is filled with non-zero keys to make 0 a new key.
  // The others shift down by one and the trailing 2 falls out, leaving a single 2.
  const int32_t full[QUICK_RESUME_KEYS] = {1, 2, 3, 4, 5, 6, 7, 2};
  std::memcpy(s->recent, full, sizeof full);
  QuickResume_RecordSave(0, nullptr);
  EXPECT_EQ(Recent(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7})) << "a key not in the list drops the eighth";

  // A descriptor without names moves its key but keeps the record.
  const SAVE_ENTRY_INFO nameless{0, 4, 5, nullptr, u"x"};
  QuickResume_RecordSave(2, &nameless);
  EXPECT_EQ(s->recent[0], 2);
  EXPECT_EQ(s->franchise_save.valid, 0);
  const SAVE_ENTRY_INFO save = Save(u"league.FXG", 7);
  QuickResume_RecordSave(2, &save);
  EXPECT_EQ(s->franchise_save.valid, 1);
  EXPECT_EQ(s->franchise_save.first_id, 7);
  EXPECT_EQ(std::u16string(s->franchise_save.file_name), u"league.FXG");
  // The earlier calls left the flag set. With key 2 already in front and the record equal, the
  // next call has nothing to change.
  s->dirty = 0;
  QuickResume_RecordSave(2, &save);
  EXPECT_EQ(s->dirty, 0) << "the same save again is no change";
}

TEST_F(QUICK_RESUME, CategoriesPickTheirMostRecentKeyAndForgettingResetsTheSharedRecord) {
  // The list is searched from the front. Category 0 takes the first key, category 1 passes over 3
  // to reach 5, and category 4 passes over both to reach 1. Category 9 matches nothing and gives
  // 0.
  const int32_t keys[QUICK_RESUME_KEYS] = {3, 5, 1};
  std::memcpy(s->recent, keys, sizeof keys);
  struct CASE {
    int32_t category, key;
  } cases[] = {{0, 3}, {1, 5}, {2, 3}, {3, 5}, {4, 1}, {9, 0}};
  for (const CASE& c : cases) EXPECT_EQ(QuickResume_GetMostRecentKey(c.category), c.key) << c.category;

  const SAVE_ENTRY_INFO save = Save(u"league.FXG");
  // Puts key 6 in front, giving 6, 3, 5, 1, and fills the shared record. The summary fields are
  // then set by hand so that the reset has something to clear.
  QuickResume_RecordSave(6, &save);
  s->franchise.present = 1;
  s->franchise.colours[0][0] = 9;
  // Key 2 is not listed, yet the shared record is reset all the same, while key 6 keeps its place
  // until it is forgotten itself.
  QuickResume_ForgetKey(2);
  EXPECT_EQ(s->franchise_save.valid, 0) << "keys 1, 2 and 6 share one record";
  EXPECT_EQ(s->franchise.present, 0);
  EXPECT_EQ(s->franchise.status_kind, 4) << "the franchise template";
  EXPECT_EQ(Recent()[0], 6) << "key 2 was not in the list";
  QuickResume_ForgetKey(6);
  EXPECT_EQ(Recent(), (std::vector<int32_t>{3, 5, 1, 0, 0, 0, 0, 0}));
  s->loaded = 0;
  EXPECT_EQ(QuickResume_GetMostRecentKey(0), 0) << "a state not loaded answers none";
}

TEST_F(QUICK_RESUME, AFourthOnlineFranchiseDropsTheOldestAndForgettingTheLastOneDropsKeyFive) {
  int32_t connection = 0;
  GameMode_SetOnlineFranchise(&connection);
  // Each new franchise goes in front, so the three owner slots end up in reverse order of
  // recording.
  for (int32_t id : {11, 12, 13}) {
    franchise_id = id;
    const SAVE_ENTRY_INFO save = Save(u"online.OFG", id);
    QuickResume_RecordSave(5, &save);
  }
  EXPECT_EQ((std::vector<int32_t>(s->online_owners, s->online_owners + 3)), (std::vector<int32_t>{13, 12, 11}));
  // The save descriptor carries id 1 here, yet the owner becomes 14: the owner comes from the
  // franchise id service, not from the save.
  franchise_id = 14;
  const SAVE_ENTRY_INFO nameless{0, 1, 2, nullptr, nullptr};
  QuickResume_RecordSave(5, &nameless);
  EXPECT_EQ((std::vector<int32_t>(s->online_owners, s->online_owners + 3)), (std::vector<int32_t>{14, 13, 12}))
      << "the oldest drops";
  EXPECT_EQ(s->online_saves[0].valid, 0) << "without names the new entry has no valid save";
  franchise_id = 12;
  const SAVE_ENTRY_INFO again = Save(u"online.OFG", 12);
  QuickResume_RecordSave(5, &again);
  EXPECT_EQ(s->online_owners[0], 12) << "a known franchise comes to the front";

  // The owners are now 12, 14, 13, and 14 has no valid save. Forgetting 13 leaves 12 to keep key 5
  // listed. Forgetting 12 leaves only 14, which does not count, so the key goes and the owner list
  // is emptied too.
  QuickResume_ForgetOnlineFranchise(nullptr, 13);
  EXPECT_EQ(Recent()[0], 5) << "one valid franchise is left";
  QuickResume_ForgetOnlineFranchise(nullptr, 12);
  EXPECT_EQ(Recent()[0], 0) << "none left: key 5 leaves the list";
  EXPECT_EQ(s->online_owners[0], 0);
}

TEST_F(QUICK_RESUME, TilesWithoutASummaryShowTheDefaultColours) {
  EXPECT_EQ(QuickResume_GetFranchiseColour1(), 0xFFFF0000u);
  EXPECT_EQ(QuickResume_GetFranchiseColour2(), 0xFF00FF00u);
  EXPECT_EQ(QuickResume_GetCareerColour3(), 0xFF0000FFu);
  EXPECT_EQ(QuickResume_GetCareerColour4(), 0u);
  EXPECT_EQ(QuickResume_GetFranchiseText(), nullptr);
  EXPECT_EQ(QuickResume_GetOnlineText(), nullptr);
  EXPECT_EQ(QuickResume_GetPortrait(), nullptr);
  // The present flag switches the getters from the defaults to the summary. Three colour bytes are
  // joined under a full alpha byte, so 0x12, 0x34, 0x56 becomes 0xFF123456.
  s->franchise.present = 1;
  s->franchise.colours[3][0] = 0x12;
  s->franchise.colours[3][1] = 0x34;
  s->franchise.colours[3][2] = 0x56;
  EXPECT_EQ(QuickResume_GetFranchiseColour4(), 0xFF123456u);
  EXPECT_NE(QuickResume_GetFranchiseText(), nullptr);
}

TEST_F(QUICK_RESUME, AChangeAutosavesTheStateButTheSeenVersionDoesNot) {
  Main_SetSaveEntry(QUICK_RESUME_SAVE_TYPE, 0, 0, u"home.LND", u"home", 0);
  QuickResume_SetSeenUpdateVersion(3);
  EXPECT_EQ(QuickResume_GetSeenUpdateVersion(), 3u);
  QuickResume_Update();
  EXPECT_EQ(Main_IsAutosaveQueued(QUICK_RESUME_SAVE_TYPE), 0) << "the seen version alone is no change";
  QuickResume_RecordSave(3, nullptr);
  // The change has to survive an update that is held back: no new change is made before the last
  // update, which must still queue the save.
  s->busy = 1;
  QuickResume_Update();
  EXPECT_EQ(Main_IsAutosaveQueued(QUICK_RESUME_SAVE_TYPE), 0) << "not while a resume loads";
  s->busy = 0;
  QuickResume_Update();
  EXPECT_EQ(Main_IsAutosaveQueued(QUICK_RESUME_SAVE_TYPE), 1);
  Image();
  EXPECT_EQ(s->dirty, 0) << "the write clears the change";
}

TEST_F(QUICK_RESUME, TheImageReadsBackByteForByteAndADamagedOneIsRefusedWhole) {
  // Touches different parts of the state, from the key list to a portrait byte, so that a field
  // lost or shifted in the image shows up in the comparison.
  const SAVE_ENTRY_INFO save = Save(u"career.CMG", 5);
  QuickResume_RecordSave(3, &save);
  s->career.present = 1;
  s->seen_update_version = 9;
  s->online_owners[1] = 21;
  static_cast<uint8_t*>(s->portrait_pixels)[100] = 0xAB;
  const std::vector<uint8_t> image = Image();
  // The levels hold 348160 pixels of 4 bytes, 1392640 bytes, so the whole image is 1395419 bytes.
  EXPECT_EQ(image.size(), 2779u + 4u * (512 * 512 + 256 * 256 + 128 * 128 + 64 * 64)) << "the portrait's four levels";
  // Moves the state away from the image, so that the equality below can only come from reading it
  // back.
  QuickResume_ForgetKey(3);
  s->seen_update_version = 0;
  ASSERT_EQ(QuickResume_ReadImage(image.data(), static_cast<uint32_t>(image.size())), 1);
  EXPECT_EQ(Image(), image);
  EXPECT_EQ(s->recent[0], 3);

  std::vector<uint8_t> padded = image;
  padded.resize(image.size() + 20, 0);
  EXPECT_EQ(QuickResume_ReadImage(padded.data(), static_cast<uint32_t>(padded.size())), 1) << "a file's padding";
  // With grow at 0, one byte at the given offset is replaced. Otherwise only the length changes
  // and the offset and value are ignored. The eight 4-byte keys fill bytes 0 to 31, which puts the
  // last-save flag at 32.
  struct CASE {
    const char* what;
    uint32_t at;
    uint8_t value;
    int32_t grow;
  } cases[] = {{"a key above 7", 0, 8, 0},
               {"a last-save flag of 2", 32, 2, 0},
               {"a summary present byte of 2", 846, 2, 0},
               {"a portrait flag of 2", 1120, 2, 0},
               {"padding that is not zero", 0, 0, 1},
               {"a size one short", 0, 0, -1}};
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = image;
    if (c.grow > 0) bad.push_back(1);
    else if (c.grow < 0) bad.pop_back();
    else bad[c.at] = c.value;
    EXPECT_EQ(QuickResume_ReadImage(bad.data(), static_cast<uint32_t>(bad.size())), 0) << c.what;
    // Reading must check the whole image before it stores anything: a refusal halfway through
    // would show here as a mixed state.
    EXPECT_EQ(Image(), image) << c.what << ": the state is kept";
  }
  // A file name without its terminator within 64 characters.
  std::vector<uint8_t> unterminated = image;
  // The name starts 12 bytes into the record at 578 and takes two bytes per character, low byte
  // first. The loop fills bytes 590 to 717, leaving no zero character among the 64.
  for (uint32_t i = 0; i < 64; ++i) {
    unterminated[578 + 12 + 2 * i] = 'A';
    unterminated[578 + 12 + 2 * i + 1] = 0;
  }
  EXPECT_EQ(QuickResume_ReadImage(unterminated.data(), static_cast<uint32_t>(unterminated.size())), 0);
}

TEST_F(QUICK_RESUME, TheAppearanceHashFollowsTheNamesAndTheLooks) {
  PLAYERDATA a{};
  a.height_cm = 200.0f;
  const uint32_t base = QuickResume_HashCareerAppearance(&a);
  PLAYERDATA b = a;
  b.height_cm = 201.0f;
  EXPECT_NE(QuickResume_HashCareerAppearance(&b), base);
  // Starting again from the base copy keeps the two players one field apart, so a changed hash can
  // be put down to that field.
  b = a;
  // Bit 13 of the first appearance word takes part in the hash, while bit 16 below does not.
  b.appearance[0] = 1u << 13;
  EXPECT_NE(QuickResume_HashCareerAppearance(&b), base);
  b = a;
  b.appearance[0] = 1u << 16;  // outside the hashed bits
  EXPECT_EQ(QuickResume_HashCareerAppearance(&b), base);
  EXPECT_EQ(QuickResume_HashCareerAppearance(nullptr), 0u);
}

// The career portrait: a capture into the temporary target becomes the
// portrait's top level, each lower level the mean of its four parents, and
// marks the state changed and the career's pending portrait; in a scene of
// its own the front-end model holds the player with his team while it is
// taken, and all of it is taken down after. Other keys take nothing.
std::vector<std::string> steps;
// These keep only the addresses of the test's locals, to be compared before the test returns and
// not followed later.
const PLAYERDATA* slotted = nullptr;
const TEAMDATA* acquired = nullptr;

TEST_F(QUICK_RESUME, ACapturedPortraitFillsEveryLevelInASceneOfItsOwn) {
  static const QUICK_RESUME_SERVICES services = [] {
    QUICK_RESUME_SERVICES v{};
    v.Overlay_CapturePortraitInto = [](GFX_TEXTURE* target, int32_t kind, int32_t argument) -> int32_t {
      steps.push_back("capture " + std::to_string(kind) + " " + std::to_string(argument));
      // Columns alternate 0x10 and 0x30 in every channel.
      auto* pixels = target->data.get();
      // Fills only the top level. The lower levels have to be computed by the code under test.
      for (uint32_t i = 0; i < QUICK_RESUME_PORTRAIT_SIZE * QUICK_RESUME_PORTRAIT_SIZE; ++i)
        std::memset(pixels + 4 * i, (i & 1) ? 0x30 : 0x10, 4);
      return 1;
    };
    v.Arena_RefreshPlayerModels = [] { steps.push_back("refresh"); };
    v.Ball_SetUpFrontEndBall = [] { steps.push_back("ball"); };
    v.MenuPlayer_Acquire = [](int32_t count, const TEAMDATA* team) {
      steps.push_back("acquire " + std::to_string(count));
      acquired = team;
    };
    v.MenuPlayer_SetSlot = [](int32_t slot, const PLAYERDATA* player) {
      steps.push_back("slot " + std::to_string(slot));
      slotted = player;
    };
    v.MultiAnim_ReleaseBallRecords = [] { steps.push_back("ball records"); };
    v.Arena_ClearSceneModelQueue = [] { steps.push_back("queue"); };
    v.MenuPlayer_Release = [] { steps.push_back("release"); };
    return v;
  }();
  QuickResume_SetServices(&services);
  ASSERT_NE(s->portrait_pixels, nullptr);
  PLAYERDATA player{};
  TEAMDATA team{};
  steps.clear();
  for (int32_t key : {1, 2, 5, 6}) QuickResume_CapturePortraitInScene(nullptr, key, &player, &team);
  EXPECT_TRUE(steps.empty()) << "only the career keys take a portrait";
  EXPECT_EQ(QuickResume_GetPortrait(), nullptr);

  // The pending word is not part of the state that SetUp rebuilds, so it is zeroed here and again
  // at the end.
  GameMode_SetPendingPortraitWord(0);
  QuickResume_CapturePortraitInScene(nullptr, 4, &player, &team);
  // Comparing the whole list checks the order and also that no service was called twice.
  EXPECT_EQ(steps, (std::vector<std::string>{"refresh", "ball", "acquire 1", "slot 0", "capture 5 0", "ball records",
                                             "queue", "release"}));
  EXPECT_EQ(slotted, &player);
  EXPECT_EQ(acquired, &team);
  ASSERT_EQ(QuickResume_GetPortrait(), &s->portrait);
  EXPECT_EQ(s->portrait_changed, 1);
  EXPECT_EQ(GameMode_GetPendingPortraitWord(), 1);
  const uint8_t* level = static_cast<const uint8_t*>(s->portrait_pixels);
  EXPECT_EQ(level[0], 0x10);
  EXPECT_EQ(level[4], 0x30) << "the top level as captured";
  const size_t top = size_t{QUICK_RESUME_PORTRAIT_SIZE} * QUICK_RESUME_PORTRAIT_SIZE * 4;
  const size_t second = top / 4, third = second / 4;
  // A block of four parents holds two bytes of 0x10 and two of 0x30, so the mean is (16 + 16 + 48
  // + 48) / 4 = 32, or 0x20. The offsets are the first and last byte of the second level, the
  // first of the third and the last of the fourth, byte 1392639.
  for (size_t at : {top, top + second - 1, top + second, top + second + third + third / 4 - 1})
    EXPECT_EQ(level[at], 0x20) << "a lower level's byte " << at;
  EXPECT_TRUE(Loading_GetService().IsIdle()) << "the ball's package is no longer in the loader's hands";

  // A capture that does not start leaves the portrait as it was.
  static const QUICK_RESUME_SERVICES failing = [] {
    // Only the capture is filled in, so the scene's other steps have to cope with null services.
    QUICK_RESUME_SERVICES v{};
    v.Overlay_CapturePortraitInto = [](GFX_TEXTURE*, int32_t, int32_t) -> int32_t { return 0; };
    return v;
  }();
  QuickResume_SetServices(&failing);
  // The successful capture left this at 1. Key 3 shares the portrait taken under key 4, so the
  // earlier picture must still be returned after the failure.
  s->portrait_changed = 0;
  QuickResume_CapturePortraitInScene(nullptr, 3, &player, &team);
  EXPECT_EQ(QuickResume_GetPortrait(), &s->portrait);
  EXPECT_EQ(s->portrait_changed, 0);
  EXPECT_EQ(level[4], 0x30);
  GameMode_SetPendingPortraitWord(0);
}

}  // namespace quick_resume_test
