// The coach's clipboard in the program's own game with one human
// controller (user 0 on the home side): its substitution menu, opened with
// the 0x800 input, cycles the player of its position and its time-out
// queues him as the team's pending substitute for that court slot; a
// timeout the home team calls opens the clipboard, which closes in the
// frame the rules' timeout ends; while it is open the user pages to the
// coach settings and raises setting 2 with ten presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "gameplay/coach/coach_settings.h"
#include "presentation/overlay/clipboard/clipboard_text.h"
#include "presentation/overlay/clipboard/coach_settings_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/clipboard/substitution_board.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace clipboard_game_test {

struct SEEN {
  int32_t step = 0;  // 0 wait, 1 menu asked, 2 cycled, 3 timing out, 4 timeout, 5 done
  uint32_t press = 0;
  int32_t position = -1;
  PLAYERDATA* chosen = nullptr;
  PLAYERDATA* queued = nullptr;
  int64_t timeout_frame = -1, rules_end = -1, closed = -1, open_frames = 0;
  int32_t opened = 0;
  // The open clipboard driven to the coach settings: 4 page, 2 row and 10
  // column presses, one every other frame; setting 2 before and after.
  int32_t drive = 0, before = -1, after = -1, changed = 0, linked = 0;
};
constexpr uint32_t kDrive[16] = {0x200u, 0x200u, 0x200u, 0x200u, 0x800u, 0x800u, 0x1000u, 0x1000u,
                                 0x1000u, 0x1000u, 0x1000u, 0x1000u, 0x1000u, 0x1000u, 0x1000u, 0x1000u};
SEEN* g_seen = nullptr;

class CLIPBOARD_GAME : public program_game::PROGRAM_GAME {};

TEST_F(CLIPBOARD_GAME, TheSubstitutionMenuQueuesItsChoiceAndACalledTimeoutOpensAndClosesTheClipboard) {
  SEEN seen;
  g_seen = &seen;
  OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  const OVERLAY_CLIPBOARD_SERVICES saved = s;
  // The human's presses, one frame each, in place of the pad.
  s.Online_GetInputPressed = [](int32_t c) { return c == 0 && g_seen ? g_seen->press : 0u; };
  GameMode_SetUserSide(0, 1);
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 5;
  options.context = &seen;
  options.frame = [](int64_t frame, void* context) {
    SEEN& v = *static_cast<SEEN*>(context);
    v.press = 0;
    TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
    switch (v.step) {
      case 0:
        if (Overlay_IsClipboardReady() && Overlay_CanUseClipboard(0) && Overlay_GetClipboardState() == 0)
          v.press = 0x800u, v.step = 1;
        break;
      case 1:
        if (Overlay_GetQuickMenuKind(0) != QUICK_MENU_SUBSTITUTION) {
          v.step = 0;
        } else {
          // Entry 0: the next substitute of position 0, court slot 1.
          v.position = 0;
          v.press = 0x4u;
          v.step = 2;
        }
        break;
      case 2:
        v.chosen = Overlay_GetShownPlayer(0, v.position);
        v.step = 3;
        break;
      case 3:
        if (!Overlay_IsQuickMenuOpen(0)) {
          v.queued = home->control->requested[v.position];
          v.step = 4;
        }
        break;
      case 4:
        if (home->court_side && Rules_CanCallTimeout(home)) {
          home->court_side->timeouts[1] = 1;
          if (Rules_CallTimeout(home, 0, 0)) {
            v.timeout_frame = frame;
            v.opened = Overlay_GetClipboardState() == CLIPBOARD_OPEN ? 1 : 0;
            v.step = 5;
          }
        }
        break;
      case 5:
        if (v.drive == 0 && Overlay_IsPanelSlotEngaged(10)) {
          v.drive = 1;
          v.before = GameType_GetCoachSetting(0, 2);
          v.linked = Overlay_IsClipboardTextHandlerLinked();
        } else if (v.drive >= 1 && v.drive <= 16 && (frame & 1)) {
          v.press = kDrive[v.drive - 1];
          ++v.drive;
        } else if (v.drive == 17) {
          v.after = GameType_GetCoachSetting(0, 2);
          v.changed = Overlay_HaveSideCoachSettingsChanged(0);
          v.drive = 18;
        }
        if (Overlay_GetClipboardState() == CLIPBOARD_OPEN) ++v.open_frames;
        if (v.rules_end < 0 && GameType_GetCurrentStateId() != 17) v.rules_end = frame;
        if (v.closed < 0 && Overlay_GetClipboardState() == CLIPBOARD_LIVE) v.closed = frame, v.step = 6;
        break;
      default: break;
    }
  };
  options.stop = [](void* context) { return static_cast<SEEN*>(context)->step >= 6 ? 1 : 0; };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  s = saved;
  g_seen = nullptr;
  std::printf("[ game ] step %d, position %d, timeout at %lld, rules' end %lld, closed %lld, open %lld frames\n",
              seen.step, seen.position, static_cast<long long>(seen.timeout_frame),
              static_cast<long long>(seen.rules_end), static_cast<long long>(seen.closed),
              static_cast<long long>(seen.open_frames));
  ASSERT_GE(seen.step, 4) << "the menu opened, cycled and timed out";
  EXPECT_NE(seen.chosen, nullptr);
  EXPECT_EQ(seen.queued, seen.chosen) << "the cycled player queued for the position's court slot";
  ASSERT_EQ(seen.step, 6) << "a timeout was called and the clipboard closed";
  EXPECT_EQ(seen.opened, 1) << "the call opened the clipboard";
  EXPECT_EQ(seen.closed, seen.rules_end) << "closed in the frame the rules' timeout ended";
  EXPECT_GT(seen.open_frames, 60 * 15);
  std::printf("[ game ] coach setting 2: %d -> %d\n", seen.before, seen.after);
  EXPECT_EQ(seen.linked, 1) << "the clipboard's text handler is linked while it runs";
  ASSERT_EQ(seen.drive, 18) << "the user reached the coach settings and raised setting 2";
  EXPECT_EQ(seen.after, std::min(seen.before + 10, 100)) << "one per press at 60 frames per second";
  EXPECT_EQ(seen.changed, seen.before < 100 ? 1 : 0);
  EXPECT_EQ(Overlay_IsClipboardTextHandlerLinked(), 0) << "unlinked when the match's clipboard stopped";
}

}  // namespace clipboard_game_test
