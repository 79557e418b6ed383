// The ambient moment browser: counting by actor type and ambient kind,
// the three levels and going back, paging by 81 cells, finding, playing and
// previewing a moment.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "presentation/overlay/pressbook/moment_browser.h"

namespace moment_browser_test {

// Each test lays out possessions in a GAME, and the browser reads them through service lambdas
// that also log what it asks for: calls, list level and seek time. SetUp must point game at the
// fixture's own g before the browser uses a service. TearDown releases the browser while that
// pointer and those services are still in place, and only then restores the saved services.
// Moments reach the browser as raw bytes, so the layout of MOMENT is part of the contract: header
// at byte 0, time at byte 12, 24 bytes in all.
struct MOMENT {
  uint32_t header = 0;
  uint8_t pad[8] = {};
  float time = 0.0f;
  uint8_t pad2[8] = {};
};
MOMENT Moment(uint32_t header) {
  MOMENT m;
  m.header = header;
  return m;
}

struct GAME {
  std::vector<std::vector<MOMENT>> possessions;
  std::vector<int32_t> calls;  // ends (1), resumes (2), reels (76), messages (3)
  int32_t level = -1;
  int32_t load_ok = 1;
  float seek = -1.0f;
  int32_t left = 0;
};
// The service lambdas capture nothing, so they reach the running test's data through this pointer.
GAME* game = nullptr;

// The type fills bits 0 to 3 and the kind bits 4 to 11, so Header(1, 12) is 0xC1.
uint32_t Header(int32_t type, int32_t kind) {
  return (static_cast<uint32_t>(type) & 0xfu) | (static_cast<uint32_t>(kind) & 0xffu) << 4;
}

class MomentBrowser : public ::testing::Test {
 public:
  void SetUp() override {
    // Copied before s is cleared, because the getter returns a reference to the one global table.
    saved = Overlay_GetMomentBrowserServices();
    game = &g;
    MOMENT_BROWSER_SERVICES& s = Overlay_GetMomentBrowserServices();
    s = {};
    s.Replay_GetPossessionCount = [] { return static_cast<int32_t>(game->possessions.size()); };
    s.Replay_IsPossessionValid = [](int32_t p) { return p != 1 ? 1 : 0; };  // possession 1 is stale
    s.Replay_GetMomentCount = [](int32_t p) { return static_cast<int32_t>(game->possessions[p].size()); };
    s.Replay_GetMoment = [](int32_t p, int32_t m) {
      // This address points into a vector, so a possession must not grow once the browser may hold
      // it.
      return reinterpret_cast<const uint8_t*>(&game->possessions[p][m]);
    };
    s.Replay_EndCapture = [] { game->calls.push_back(1); };
    s.Replay_ResumeCapture = [] { game->calls.push_back(2); };
    s.Replay_LoadPossession = [](int32_t) { return game->load_ok; };
    s.Replay_SeekView = [](float t) { game->seek = t; };
    s.Replay_StartReel = [](int32_t kind) { game->calls.push_back(kind); };
    // An unexpected text is logged as -1, so a wrong message cannot pass for the 3 a test looks
    // for.
    s.Menu_ShowMessage = [](uint32_t text) { game->calls.push_back(text == MOMENT_LOAD_FAILED_TEXT ? 3 : -1); };
    s.Menu_SetListLevel = [](int32_t level) { game->level = level; };
    s.Menu_Leave = [] { game->left = 1; };
    Overlay_ResetMomentBrowser();
  }
  void TearDown() override {
    // Releasing can call Replay_ResumeCapture, which writes through game, so it has to come before
    // the pointer is cleared.
    Overlay_ReleaseMomentBrowser();
    Overlay_GetMomentBrowserServices() = saved;
    game = nullptr;
  }
  GAME g;
  MOMENT_BROWSER_SERVICES saved;
};

std::u16string Text(const char16_t* t) { return t; }

TEST_F(MomentBrowser, OnlyStumblesListOnePlayerTypeAndOneKind) {
  g.possessions = {{Moment(Header(1, 12)), Moment(Header(1, 12))}, {Moment(Header(3, 0))}, {Moment(Header(1, 12))}};
  Overlay_BuildMomentCounts();
  EXPECT_EQ(g.calls, std::vector<int32_t>{1});
  EXPECT_EQ(Overlay_CountListedMomentTypes(), 1);
  EXPECT_EQ(Overlay_CountListedMomentKinds(), 1);
  EXPECT_EQ(Text(Overlay_GetListedTypeName(0)), u"PLAYER");
  EXPECT_EQ(Text(Overlay_GetListedKindName(0)), u"STUMBLE");
  EXPECT_EQ(Overlay_GetListedKindCountText(0).value, 3);  // the stale possession is not counted
  EXPECT_EQ(Overlay_GetListedTypeCountText(0).text, MOMENT_COUNT_TEXT);
  // Built once per opening; released, capture resumes.
  Overlay_BuildMomentCounts();
  EXPECT_EQ(g.calls, std::vector<int32_t>{1});
  Overlay_ReleaseMomentBrowser();
  EXPECT_EQ(g.calls, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Overlay_GetMomentBrowserState().built, 0);
}

TEST_F(MomentBrowser, HeaderFieldsAreSignedAndNegativeTypesCountNowhere) {
  EXPECT_EQ(Overlay_GetMomentType(0xfu), -1);
  EXPECT_EQ(Overlay_GetMomentType(0x7u), 7);
  EXPECT_EQ(Overlay_GetMomentKind(0xff0u), -1);
  EXPECT_EQ(Overlay_GetMomentKind(Header(1, 21)), 21);
  // The types are -1, 1 and 5. The player moment has kind -1, which gets no row, and the kind 3 of
  // the type 5 moment is not listed as a player's.
  g.possessions = {{Moment(0xfu), Moment(Header(1, 0xff)), Moment(Header(5, 3))}};
  Overlay_BuildMomentCounts();
  const MOMENT_BROWSER_STATE& s = Overlay_GetMomentBrowserState();
  EXPECT_EQ(s.type_counts[1], 1);
  EXPECT_EQ(s.type_counts[5], 1);
  EXPECT_EQ(Overlay_CountListedMomentKinds(), 0);
  // Index 1 is a position among the listed types, here 1 and 5, and not a type number.
  EXPECT_EQ(Text(Overlay_GetListedTypeName(1)), u"CHEERLEADER");
}

TEST_F(MomentBrowser, ANonPlayerTypeGoesStraightToTheMomentsAndBackToTheTypes) {
  g.possessions = {{Moment(Header(1, 4)), Moment(Header(4, 0)), Moment(Header(1, 7))}};
  Overlay_BuildMomentCounts();
  Overlay_SelectMomentLevel(0, 0, 1);  // the second listed type: MASCOT
  EXPECT_EQ(Overlay_GetMomentBrowserState().selected_type, 4);
  // Types 1 and 4 are present, so row 1 is type 4; it skips level 1, the kinds, and opens level 2,
  // the moments.
  EXPECT_EQ(g.level, 2);
  EXPECT_EQ(Overlay_BackMomentBrowser(), 0);
  EXPECT_EQ(g.level, 0);
  // A player walks through the kinds; back goes to the kinds, then the types, then out.
  Overlay_SelectMomentLevel(0, 0, 0);
  EXPECT_EQ(g.level, 1);
  Overlay_SelectMomentLevel(0, 0, 1);  // JOG, BALL_SAVE: the second
  EXPECT_EQ(Overlay_GetMomentBrowserState().selected_kind, 7);
  EXPECT_EQ(g.level, 2);
  Overlay_BackMomentBrowser();
  EXPECT_EQ(g.level, 1);
  Overlay_BackMomentBrowser();
  EXPECT_EQ(g.level, 0);
  EXPECT_EQ(g.left, 0);
  EXPECT_EQ(Overlay_BackMomentBrowser(), 1);
  EXPECT_EQ(g.left, 1);
}

TEST_F(MomentBrowser, TwoHundredMomentsShowPagesOf81AndPlayTheRightOne) {
  g.possessions.assign(4, {});
  for (int i = 0; i < 200; ++i) {
    MOMENT m = Moment(Header(3, 0));
    m.time = i == 0 ? -2.0f : static_cast<float>(i);
    // Possession 0 takes the moments meant for 1 as well: it gets 100, possessions 2 and 3 get 50
    // each.
    g.possessions[i % 4 == 1 ? 0 : i % 4].push_back(m);  // none in the stale possession
  }
  Overlay_BuildMomentCounts();
  Overlay_SelectMomentLevel(0, 0, 0);
  EXPECT_EQ(Overlay_CountMomentCells(), 81);
  // Page 2, cell 5 is moment 2 * 81 + 5 = 167. The last page holds 200 - 162 = 38 moments, so its
  // cells from 38 on are empty.
  const MOMENT_CELL cell = Overlay_GetMomentCell(2, 5);
  EXPECT_EQ(cell.texts[0].text, 0xa7c7618bu);
  EXPECT_EQ(cell.texts[0].value, 167);
  EXPECT_EQ(cell.texts[1].text, MOMENT_SECOND_TEXT);
  EXPECT_EQ(cell.value, 1);
  EXPECT_EQ(Overlay_GetMomentCell(2, 40).texts[0].text, MOMENT_COUNT_TEXT);  // 202: missing
  int32_t p = -1, m = -1;
  ASSERT_EQ(Overlay_FindMoment(3, 0, 167, &p, &m), 1);
  EXPECT_EQ(Overlay_PlayMoment(0, 2, 5), 1);
  EXPECT_EQ(Overlay_GetSelectedMomentPossession(), p);
  EXPECT_EQ(Overlay_GetSelectedMomentIndex(), m);
  EXPECT_FLOAT_EQ(g.seek, g.possessions[p][m].time);
  EXPECT_EQ(Overlay_PlayMoment(0, 0, 0), 1);
  EXPECT_EQ(g.seek, 0.0f);  // a negative capture time plays from 0
  EXPECT_EQ(Overlay_FindMoment(3, 0, 200, &p, &m), 0);
  // A possession that cannot be loaded: the message, and the selection stays.
  g.load_ok = 0;
  EXPECT_EQ(Overlay_PlayMoment(0, 1, 0), 0);
  EXPECT_EQ(g.calls.back(), 3);
  // The 0 is left from playing the first cell; the failed try was for moment 81.
  EXPECT_EQ(Overlay_GetSelectedMomentIndex(), 0);
  Overlay_PreviewMoment();
  EXPECT_EQ(g.calls.back(), MOMENT_REEL_KIND);
}

}  // namespace moment_browser_test
