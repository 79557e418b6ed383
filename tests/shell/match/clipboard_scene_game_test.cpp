// The coach's clipboard scene in the program's own game on the built data
// set, driven by the pad's inputs of the one human (user 0, home): a
// timeout his team calls opens the clipboard, whose scene the overlay
// loads from the shipped package and the UI displays and shows (one user:
// the single-side group, its board, the substitutions panel handed out);
// he pages to the coach settings and their part replaces the
// substitutions', then raises setting 2 ten times and the setting's bar
// item, bound while the scene is drawn, freezes at the setting's place;
// when the rules' timeout ends the clipboard closes, its scene hides and
// play goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/coach/coach_settings.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/clipboard/clipboard_scene.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/overlay_elements.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"

namespace clipboard_scene_game_test {

// The open clipboard driven to the coach settings: 4 page, 2 row and 10
// column presses, one every other frame.
constexpr uint32_t kDrive[16] = {0x200u, 0x200u, 0x200u, 0x200u, 0x800u, 0x800u, 0x1000u, 0x1000u,
                                 0x1000u, 0x1000u, 0x1000u, 0x1000u, 0x1000u, 0x1000u, 0x1000u, 0x1000u};
// The layout groups in the binding table's order (wide away, wide home,
// single, narrow away, narrow home), and the panel parts read here.
constexpr uint32_t kGroups[5] = {0xB01F7670u, 0x00564221u, 0x830F8A8Cu, 0xFB98DB9Cu, 0x2C11759Du};
constexpr uint32_t kBoard = 0x051909A0u, kCoachSettings = 0x953B7F3Du, kSubstitutions = 0xD26E6319u;

struct PARTS {
  int32_t board = -1, settings = -1, substitutions = -1;
};
struct WATCH {
  int32_t step = 0, drive = 0, wait = 0;
  uint32_t press = 0;
  int32_t laid_out = 0, root_open = -1, root_after = -1, group = -1;
  PARTS handed_out, paged;
  int32_t before = -1, raised = -1, state_after = -1;
  float bar_before = -1.0f, bar_raised = -1.0f;
  int64_t call_frame = -1, close_frame = -1, last_frame = -1;
};
WATCH* g_watch = nullptr;

KZUIELEMENT* Tree() {
  const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), CLIPBOARD_SCENE, nullptr);
  return e ? e->ui_tree : nullptr;
}
int32_t VisibleOf(KZUIELEMENT* e) {
  int32_t v = -1;
  KZUIDATABASE::GetInt(UiElement_Database(e), CLIPBOARD_VALUE_VISIBLE, &v);
  return v;
}
KZUIELEMENT* Group(int32_t g) { return g >= 0 ? VelkoMenu_FindChildElement(Tree(), kGroups[g]) : nullptr; }
// The layout group the game shows, -1 none.
int32_t ShownGroup() {
  for (int32_t g = 0; g < 5; ++g)
    if (VisibleOf(Group(g)) == 1) return g;
  return -1;
}
PARTS PartsOf(int32_t g) {
  KZUIELEMENT* group = Group(g);
  return PARTS{VisibleOf(VelkoMenu_FindChildElement(group, kBoard)),
               VisibleOf(VelkoMenu_FindChildElement(group, kCoachSettings)),
               VisibleOf(VelkoMenu_FindChildElement(group, kSubstitutions))};
}
// Setting 2's bar item of the group: its frozen scene time.
float BarTime(int32_t g) {
  char name[32];
  std::snprintf(name, sizeof name, "CB%d_SettingBar2", g);
  float t = -1.0f;
  KZUIDATABASE::GetFloat(UiElement_Database(VelkoMenu_FindChildElement(Group(g), Util_HashNameConst(name))),
                         CLIPBOARD_VALUE_SCENE_TIME, &t);
  return t;
}

void OnFrame(int64_t frame, void*) {
  WATCH& w = *g_watch;
  w.press = 0;
  w.last_frame = frame;
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  switch (w.step) {
    case 0:
      if (Overlay_IsClipboardReady() && Overlay_GetClipboardState() == CLIPBOARD_LIVE && home->court_side &&
          Rules_CanCallTimeout(home)) {
        home->court_side->timeouts[1] = 1;
        if (Rules_CallTimeout(home, 0, 0)) w.call_frame = frame, w.step = 1;
      }
      break;
    case 1:
      // A few frames after the hand-out, for the refresh to reach the scene.
      if (Overlay_IsPanelSlotEngaged(10) && ++w.wait == 10) {
        KZUIELEMENT* tree = Tree();
        w.laid_out = tree && UI_SYSTEM::IsDisplayed(VelkoMenu_GetUiSystem(), tree) ? 1 : 0;
        w.root_open = VisibleOf(tree);
        w.group = ShownGroup();
        w.handed_out = PartsOf(w.group);
        w.before = GameType_GetCoachSetting(0, 2);
        w.step = 2;
      }
      break;
    case 2:
      if (w.drive < 16 && (frame & 1)) {
        // The bar and the parts on the coach settings, before the first raise.
        if (w.drive == 6) w.bar_before = BarTime(w.group), w.paged = PartsOf(w.group);
        w.press = kDrive[w.drive++];
      } else if (w.drive >= 16 && ++w.drive == 20) {
        w.raised = GameType_GetCoachSetting(0, 2);
        w.bar_raised = BarTime(w.group);
        w.step = 3;
      }
      break;
    case 3:
      if (Overlay_GetClipboardState() == CLIPBOARD_LIVE) w.close_frame = frame, w.step = 4, w.wait = 0;
      break;
    case 4:
      if (++w.wait == 30) {
        w.root_after = VisibleOf(Tree());
        w.state_after = Overlay_GetClipboardState();
        w.step = 5;
      }
      break;
    default: break;
  }
}

class CLIPBOARD_SCENE_GAME : public program_game::PROGRAM_GAME {};

TEST_F(CLIPBOARD_SCENE_GAME, ACalledTimeoutLaysOutTheShippedSceneWhosePanelsAndSettingBarFollowTheUsersPresses) {
  WATCH w;
  g_watch = &w;
  OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  const OVERLAY_CLIPBOARD_SERVICES saved = s;
  // The human's presses, one frame each, in place of the pad.
  s.Online_GetInputPressed = [](int32_t c) { return c == 0 && g_watch ? g_watch->press : 0u; };
  GameMode_SetUserSide(0, 1);
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 5;
  options.frame = &OnFrame;
  options.stop = [](void*) { return g_watch && g_watch->step >= 5 ? 1 : 0; };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  s = saved;
  g_watch = nullptr;
  std::printf("[ game ] called %lld, closed %lld, last %lld; laid out %d, group %d; parts board/settings/subs "
              "%d/%d/%d handed out, %d/%d/%d paged; setting 2 %d -> %d; bar %.4f -> %.4f\n",
              static_cast<long long>(w.call_frame), static_cast<long long>(w.close_frame),
              static_cast<long long>(w.last_frame), w.laid_out, w.group, w.handed_out.board, w.handed_out.settings,
              w.handed_out.substitutions, w.paged.board, w.paged.settings, w.paged.substitutions, w.before, w.raised,
              w.bar_before, w.bar_raised);
  ASSERT_GE(w.step, 5) << "the timeout was called, the clipboard driven and closed";
  EXPECT_EQ(w.laid_out, 1) << "the shipped scene's tree is displayed";
  EXPECT_EQ(w.root_open, 1) << "shown while the clipboard is open";
  ASSERT_EQ(w.group, 2) << "one user: the single-side group is the one shown";
  EXPECT_EQ(w.handed_out.board, 1);
  EXPECT_EQ(w.handed_out.substitutions, 1) << "the substitutions panel handed out first";
  EXPECT_EQ(w.handed_out.settings, 0);
  EXPECT_EQ(w.paged.settings, 1) << "paged to the coach settings";
  EXPECT_EQ(w.paged.substitutions, 0);
  EXPECT_EQ(w.raised, std::min(w.before + 10, 100)) << "one per press at 60 frames per second";
  EXPECT_NEAR(w.bar_raised, CLIPBOARD_BAR_START + (CLIPBOARD_BAR_END - CLIPBOARD_BAR_START) * w.raised / 100.0f, 1e-4f)
      << "the bar sits at the setting";
  if (w.before < 100) {
    EXPECT_GT(w.bar_raised, w.bar_before) << "the bar moved with the setting";
  }
  EXPECT_EQ(w.state_after, CLIPBOARD_LIVE);
  EXPECT_EQ(w.root_after, 0) << "the scene hid as the clipboard closed";
  EXPECT_GT(w.last_frame, w.close_frame) << "play went on after the close";
}

}  // namespace clipboard_scene_game_test
