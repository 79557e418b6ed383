// The package reel and the menu reel: the package hooks and the override
// around a reel's clips, the highlight state gone with the package reel's
// stop, the shown-clip log's ring of 256, the menu reel's element, its
// menu and the front end's abort notice, and the DVD menu reel's player.
#include <gtest/gtest.h>

#include <vector>

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/reel_transitions.h"
#include "tests/support/capture_fixture.h"

namespace highlight_package_reel_test {

// Runs the package reel, the highlight queue, the shown-clip log and the DVD menu reels against
// stub services, with no stream behind them. The services are plain function pointers, so the
// stubs cannot capture a test; they write into the one WORLD that g names. The fixture sets g
// before installing the stubs and clears it after taking them out. The tests then set reel fields
// such as clip_count and phase by hand, call the reel's hooks directly and compare the order and
// number of logged calls.
struct WORLD {
  std::vector<int32_t> calls;  // what the reel told, in order
  int32_t menu_current = 1;
  // The first four count calls. notices is instead a position: one more than the number of calls
  // logged when the notice came, so 0 means none.
  int32_t pushes = 0, pops = 0, shows = 0, hides = 0, notices = 0;
  float shown_value = 0.0f;
};
WORLD* g = nullptr;

TEAMDATA g_home{}, g_away{};
// Indexed by side, then slot: row 0 is the home team, row 1 the away team, with slots 0 to 12.
PLAYERDATA g_players[2][13];

class MENU_REELS : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &world_;
    REPLAY_REEL_SERVICES s{};
    s.VelkoMenu_PushReelMenu = [](MENU_PROCESS*) { ++g->pushes; };
    s.VelkoMenu_IsReelMenuCurrent = [](MENU_PROCESS*) { return g->menu_current; };
    s.VelkoMenu_PopReelMenu = [](MENU_PROCESS*) { ++g->pops; };
    s.Overlay_ShowReelElement = [](uint32_t, float value) {
      ++g->shows;
      g->shown_value = value;
      return 1;
    };
    s.Overlay_HideReelElement = [](uint32_t) { ++g->hides; };
    s.FrontEndPage_NotifyReelAbort = [] { g->notices = static_cast<int32_t>(g->calls.size()) + 1; };
    s.GameMode_GetHomeTeam = [] { return static_cast<const TEAMDATA*>(&g_home); };
    s.GameMode_GetAwayTeam = [] { return static_cast<const TEAMDATA*>(&g_away); };
    // A team is told apart by address alone, so whatever is not g_home reads row 1. The slot is
    // not checked here, so the caller has to keep it within 0 to 12.
    s.Player_GetTeamSlotPlayer = [](const TEAMDATA* team, int32_t slot) {
      return &g_players[team == &g_home ? 0 : 1][slot];
    };
    Replay_SetReelServices(&s);
    Replay_ResetReelTransitions();
    Replay_ResetReels();
    Replay_ResetHighlights();
  }
  // The reels and highlights are reset while the stubs and g are still in place, because a stub or
  // hook called during the reset would write through g.
  void TearDown() override {
    Replay_ResetReels();
    Replay_ResetHighlights();
    Replay_SetPackageHooks(nullptr, nullptr, nullptr);
    Replay_SetReelServices(nullptr);
    g = nullptr;
  }
  WORLD world_;
};

// The hooks add 100 for a clip started, 200 for a clip done and 300 for the next one chosen, so
// one list shows both kind and clip. Starting clip 0, choosing 1, then finishing 0 and 1 gives
// 100, 301, 200, 201.
TEST_F(MENU_REELS, APackageReelTellsItsHooksClearsTheOverrideAtTheLastClipAndItsStopEmptiesTheQueue) {
  Replay_SetPackageHooks([](int32_t i) { g->calls.push_back(100 + i); }, [](int32_t i) { g->calls.push_back(200 + i); },
                         [](int32_t i) { g->calls.push_back(300 + i); });
  HIGHLIGHT_PACKAGE_REEL* reel = Replay_GetPackageReel(0);
  ASSERT_NE(reel, nullptr);
  EXPECT_EQ(Replay_GetPackageReel(2), nullptr);
  reel->Start();
  EXPECT_EQ(Replay_GetCurrentReel(), reel);
  reel->clip_count = 2;
  Replay_SetPackageOverride(3, 0.5f);
  reel->current_clip = 0;
  reel->OnClipStarted(0);
  int32_t next = 1;
  reel->OnNextChosen(&next);
  reel->OnClipDone(0);
  EXPECT_EQ(Replay_IsPackageOverrideSet(), 1) << "not yet the last clip";
  // With clip_count 2, clip 1 is the last, so its end is the one that clears the override.
  reel->current_clip = 1;
  reel->OnClipDone(1);
  EXPECT_EQ(Replay_IsPackageOverrideSet(), 0);
  EXPECT_EQ(g->calls, (std::vector<int32_t>{100, 301, 200, 201}));

  // A queued package is gone with the reel's stop.
  REPLAY_CAPTURE_PLAY clip = capture_fixture::Play(7, 1.0f, 1.0f, nullptr, &g_home);
  ASSERT_EQ(Replay_QueueHighlightClip(&clip), 1);
  ASSERT_EQ(Replay_GetQueueCount(), 1);
  Replay_GoReel();
  EXPECT_EQ(reel->go, 1);
  EXPECT_EQ(Replay_GetShownLog().total, 0) << "no moment row logs its clips";
  // The package side's settings reach the current reel.
  Replay_SetReelSpeed(0.5f, 0.0f);
  EXPECT_EQ(Replay_GetReelTargetSpeed(), 0.5f);
  Replay_QueueReelFade(0.6f, 0.2f);
  EXPECT_EQ(reel->transition, &Replay_GetFade(1));
  EXPECT_EQ(Replay_GetFade(1).colour, 0xff000000u);
  EXPECT_EQ(Replay_GetMomentName(14), 0x7bc16e61u);
  EXPECT_EQ(Replay_GetMomentName(86), 0u);
  reel->Stop();
  EXPECT_EQ(Replay_GetQueueCount(), 0);
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr);
}

// Covers the queue's limit, its sort, the signed fields of its presentation block and what it
// falls back on when a player or team is not given.
TEST_F(MENU_REELS, TheQueueHoldsEighteenItemsSortsByPlaceInTheGameAndReadsItsBlockSigned) {
  PLAYERDATA own{}, given{};
  TEAMDATA own_team{};
  capture_fixture::ACTORS<1> actor;
  actor.Bind(&own);
  std::vector<REPLAY_CAPTURE_PLAY> clips;
  // Built nearly backwards: the times fall from 100 while the periods cycle 4, 3, 2, 1, so neither
  // the order of queueing nor the time alone gives the sorted order.
  for (int32_t i = 0; i < 19; ++i)
    clips.push_back(capture_fixture::Play(7, static_cast<float>(100 - i), 1.0f, actor[0], &own_team, 4 - i % 4));
  for (int32_t i = 0; i < 18; ++i) ASSERT_EQ(Replay_QueueHighlightClip(&clips[i]), 1) << i;
  EXPECT_EQ(Replay_QueueHighlightClip(&clips[18]), 0) << "the 19th";
  EXPECT_EQ(Replay_GetQueueCount(), 18);
  Replay_SortQueueByTime();
  for (int32_t i = 1; i < 18; ++i) {
    const REPLAY_CAPTURE* a = Replay_GetQueueClip(i - 1);
    const REPLAY_CAPTURE* b = Replay_GetQueueClip(i);
    ASSERT_TRUE(a->period < b->period || (a->period == b->period && Replay_GetClipTime(a) <= Replay_GetClipTime(b)))
        << i;
  }
  EXPECT_EQ(Replay_GetQueueClip(0)->period, 1) << "a first-period clip before the third's";
  EXPECT_EQ(Replay_GetQueuePlayer(0), &own) << "the clip's own player";

  Replay_ClearHighlightQueue();
  // The given player differs from the clip's own, so the later checks show which one wins. The
  // team is left null and falls back to the clip's.
  ASSERT_EQ(Replay_QueueHighlightClipWithRoles(&clips[0], 3, 6, &given, nullptr, nullptr), 1);
  EXPECT_EQ(Replay_GetQueueKind(0), 7);
  REPLAY_MOMENT block{};
  // The word is 0xfef: the low four bits, all set, read as -1, and the eight bits above them,
  // 0xfe, read as -2.
  block.word = 0xfu | (0xfeu << 4);  // end rule -1, value -2
  block.rating = 0x1234;
  // Flag set; fields 1-4 = -3, 5-10 = 17, 11-16 = -32.
  block.details = 1u | (0xDu << 1) | (17u << 5) | (0x20u << 11);
  Replay_SetQueuePresentation(0, &block);
  EXPECT_EQ(Replay_GetQueueKind(0), 0) << "setting the block clears the kind";
  EXPECT_EQ(Replay_GetQueueEndRule(0), -1);
  EXPECT_EQ(Replay_GetQueueEndValue(0), -2);
  EXPECT_EQ(Replay_GetQueueValue16(0), 0x1234);
  // An index past the queue answers -1 here but 0 from the field getters, so the two cannot share
  // one test for an absent item.
  EXPECT_EQ(Replay_GetQueueValue16(1), -1) << "no such item";
  EXPECT_EQ(Replay_GetQueueFlag(0), 1);
  EXPECT_EQ(Replay_GetQueueField1(0), -3);
  EXPECT_EQ(Replay_GetQueueField2(0), 17);
  EXPECT_EQ(Replay_GetQueueField3(0), -32);
  EXPECT_EQ(Replay_GetQueueField2(1), 0) << "no such item";
  EXPECT_EQ(Replay_GetQueueRoleA(0), 3);
  EXPECT_EQ(Replay_GetQueueRoleB(0), 6);
  EXPECT_EQ(Replay_GetQueuePlayer(0), &given);
  EXPECT_EQ(Replay_GetQueueTeam(0), &own_team) << "the clip's own team";
  REPLAY_QUEUE_ITEM copy{};
  EXPECT_EQ(Replay_CopyQueueItem(1, &copy), 0);
  ASSERT_EQ(Replay_CopyQueueItem(0, &copy), 1);
  EXPECT_EQ(Replay_QueueHighlightItem(nullptr), 0);
  // A copied item can be queued again and brings its roles with it; a null item is refused.
  ASSERT_EQ(Replay_QueueHighlightItem(&copy), 1);
  EXPECT_EQ(Replay_GetQueueRoleB(1), 6);
  Replay_MoveQueueItem(1, 0);
  EXPECT_EQ(Replay_GetQueueCount(), 2);
}

TEST_F(MENU_REELS, PlayingAQueueOfFiveStartsThePackageReelWithThoseClipsInOrderUnlessAReelShows) {
  EXPECT_EQ(Replay_PlayQueuedClips(0), 0) << "an empty queue";
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr);
  std::vector<REPLAY_CAPTURE_PLAY> clips;
  // The queue and the reel keep the addresses of these clips, so the vector is filled completely
  // before the first one is queued; growing it later would move them.
  for (int32_t i = 0; i < 5; ++i) clips.push_back(capture_fixture::Play(7 + i % 2, 10.0f * i, 1.0f, nullptr, &g_home));
  for (int32_t i = 4; i >= 0; --i) ASSERT_EQ(Replay_QueueHighlightClip(&clips[i]), 1);
  EXPECT_NE(Replay_PlayQueuedClips(0), 0);
  HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  ASSERT_EQ(reel, Replay_GetPackageReel(0));
  ASSERT_EQ(reel->clip_count, 5);
  // The clips were queued from 4 down to 0, so the reel has to follow the queue's order and not
  // the clips' times.
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(reel->clips[i], &clips[4 - i]) << i;
  // While the reel shows, a second call changes nothing.
  reel->phase = 5;
  EXPECT_NE(Replay_PlayQueuedClips(0), 0);
  EXPECT_EQ(reel->clip_count, 5);
  // Kept: the current reel takes the queue as it stands.
  reel->phase = 4;
  // Phase 4 comes before the reel shows, so clips are still accepted. Playing does not empty the
  // queue, and its five clips are added to the five already there.
  EXPECT_NE(Replay_PlayQueuedClips(1), 0);
  EXPECT_EQ(reel->clip_count, 10);
  reel->Stop();
}

TEST_F(MENU_REELS, AClipLoggedForAMomentIsShownUntil256LaterEntriesHaveOverwrittenIt) {
  // The values are never set: the log knows a clip by its address.
  int32_t clips[300];
  Replay_LogShownClip(20, &clips[0]);
  for (int32_t i = 1; i <= 255; ++i) Replay_LogShownClip(21, &clips[i]);
  // The answer is 0 while the moment and clip are found in the log and 1 when they are not. The
  // first entry plus 255 more exactly fill the ring of 256.
  EXPECT_EQ(Replay_WasClipShown(20, &clips[0]), 0) << "after 255 further entries";
  EXPECT_EQ(Replay_WasClipShown(21, &clips[0]), 1) << "another moment";
  Replay_LogShownClip(21, &clips[256]);
  EXPECT_EQ(Replay_WasClipShown(20, &clips[0]), 1) << "the 257th entry overwrote the first";
  EXPECT_EQ(Replay_GetShownLog().total, 257);
  // total keeps counting past the ring's size, while the write index wraps: 257 entries leave it
  // at 257 - 256 = 1.
  EXPECT_EQ(Replay_GetShownLog().write_index, 1);
  Replay_ReleaseHighlights();
  EXPECT_EQ(Replay_WasClipShown(21, &clips[256]), 1);
}

TEST_F(MENU_REELS, TheElementShowsOnlyForANonzeroValueAndTheStopPopsOnlyTheCurrentMenu) {
  struct CASE {
    float value;
    int32_t menu_current;
    int32_t shows, pops;
  } cases[] = {{0.0f, 1, 0, 1}, {2.5f, 1, 1, 1}, {2.5f, 0, 1, 0}};
  for (const CASE& c : cases) {
    world_ = WORLD{};
    HIGHLIGHT_REEL_DVD_MENU* reel = Replay_GetMenuReel(1);
    reel->StartWithElement(nullptr, 0x1234u, c.value);
    EXPECT_EQ(g->pushes, 1);
    EXPECT_EQ(reel->transition, &Replay_GetFade(2));
    EXPECT_EQ(Replay_GetFade(2).duration, 1.0f);
    EXPECT_EQ(Replay_GetFade(2).hold, 0.4f);
    // Three frames, yet one show is expected: the element is put up once, not on every update.
    for (int32_t f = 0; f < 3; ++f) reel->Update(1.0f / 60.0f);
    EXPECT_EQ(g->shows, c.shows) << c.value;
    if (c.shows) {
      EXPECT_EQ(g->shown_value, c.value);
    }
    // Changed just before the stop, so that it decides whether the stop pops the menu.
    g->menu_current = c.menu_current;
    reel->Stop();
    EXPECT_EQ(g->pops, c.pops) << "menu current " << c.menu_current;
    EXPECT_EQ(g->hides, c.shows);
    EXPECT_EQ(reel->frame_callback, nullptr);
  }
}

TEST_F(MENU_REELS, AnAbortByTheUserTellsTheFrontEndFirstAndTheCallbacksComeBeforeThePackagesOwn) {
  HIGHLIGHT_REEL_DVD_MENU* reel = Replay_GetMenuReel(2);
  reel->StartForMenu(nullptr, 0, 1);
  EXPECT_EQ(g->pushes, 0);
  Replay_SetMenuReelClipStartedCallback(reel, [](HIGHLIGHT_REEL_DVD_MENU*, int32_t i) { g->calls.push_back(10 + i); });
  Replay_SetPackageHooks([](int32_t i) { g->calls.push_back(100 + i); }, nullptr, nullptr);
  reel->clip_count = 1;
  reel->OnClipStarted(0);
  EXPECT_EQ(g->calls, (std::vector<int32_t>{10, 100}));
  reel->Abort(0);
  EXPECT_EQ(g->notices, 0);
  reel->Stop();
  // The second argument decides whether a menu is pushed: 0 left the count at 0 above, 1 raises it
  // to 1.
  reel->StartForMenu(nullptr, 1, 1);
  EXPECT_EQ(g->pushes, 1);
  reel->Abort(1);
  EXPECT_GT(g->notices, 0);
  EXPECT_EQ(reel->phase, 9);
}

TEST_F(MENU_REELS, TheDvdMenuPlayerIsTheSlotOfTheReelsClipOnItsFocusTeamsSide) {
  HIGHLIGHT_REEL_DVD_MENU* reel = Replay_GetDvdMenuReel();
  EXPECT_EQ(reel, Replay_GetMenuReel(0));
  reel->StartForMenu(nullptr, 0, 0);
  EXPECT_EQ(Replay_GetDvdMenuPlayer(), nullptr) << "no focus team";
  reel->focus_team = &g_away;
  // Fourteen clips make clip 13 a valid one, so the null answer at the end comes from the limit of
  // slot 12 and not from the clip count.
  reel->clip_count = 14;
  reel->current_clip = 4;
  EXPECT_EQ(Replay_GetDvdMenuPlayer(), &g_players[1][4]);
  reel->focus_team = &g_home;
  EXPECT_EQ(Replay_GetDvdMenuPlayer(), &g_players[0][4]);
  reel->current_clip = 13;
  EXPECT_EQ(Replay_GetDvdMenuPlayer(), nullptr) << "above slot 12";
  reel->Stop();
}

}  // namespace highlight_package_reel_test
