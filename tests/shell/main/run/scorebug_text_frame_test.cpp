// The match's overlay text in the program's own game, drawn through OpenGL
// in a window on an Xvfb server of the test's own (skipped with a message
// without a server or a context), input only as key events: the front end's
// packages go at the match's start, yet the shared menu text keeps its font
// and glyph tables (they ship with the language set); in live play the
// main-game scorebug's bar prints its scores, clock and period (pixels a
// frame without the bar lacks), after a basket the scored side's digits
// change, and a caption shown by name prints too. Every wait is on the
// game's states and frames, with room for a loaded machine's slow loads.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "frontend/menus/game_setup.h"
#include "frontend/menus/main_menu.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_script.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "render/view/view.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "tests/support/program_window.h"
#include "tools/overlay/overlay_writer.h"
#include "ui/menu/ui_view.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"

namespace scorebug_text_frame_test {

using program_window::kHeight;
using program_window::kWidth;
using overlay_writer::kScorebugHeight;
using overlay_writer::kScorebugLeft;
using overlay_writer::kScorebugTop;
using overlay_writer::kScorebugWidth;

// A canvas box's pixels in the window (the canvas fills it).
struct BOX {
  int32_t x0, y0, x1, y1;
};
BOX CanvasBox(float left, float top, float right, float bottom) {
  const float half_w = VelkoMenu_IsWidescreen() ? 640.0f : 320.0f, half_h = VelkoMenu_IsWidescreen() ? 360.0f : 240.0f;
  const auto px = [&](float x) { return static_cast<int32_t>((x + half_w) * kWidth / (2.0f * half_w)); };
  const auto py = [&](float y) { return static_cast<int32_t>((half_h - y) * kHeight / (2.0f * half_h)); };
  return {px(left), py(top), px(right), py(bottom)};
}
// The bar's whole box and a part of it (fractions of its width).
BOX BarBox(float from = 0.0f, float to = 1.0f) {
  const float w = static_cast<float>(kScorebugWidth);
  return CanvasBox(kScorebugLeft + w * from, kScorebugTop, kScorebugLeft + w * to,
                   kScorebugTop - static_cast<float>(kScorebugHeight));
}
// Two pixels apart: a channel differs by more than 24.
bool Apart(uint32_t p, uint32_t q) {
  for (int32_t c = 0; c < 24; c += 8)
    if (std::abs(static_cast<int32_t>((p >> c) & 255) - static_cast<int32_t>((q >> c) & 255)) > 24) return true;
  return false;
}
// Pixels in the box apart from b's.
int32_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const BOX& box) {
  int32_t n = 0;
  for (int32_t y = box.y0; y < box.y1; ++y)
    for (int32_t x = box.x0; x < box.x1; ++x)
      n += Apart(a[static_cast<size_t>(y * kWidth + x)], b[static_cast<size_t>(y * kWidth + x)]);
  return n;
}
// The pixels where the bar drew: its frame apart from the bare one (1), or 0.
std::vector<uint32_t> Glyphs(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& bare) {
  std::vector<uint32_t> g(shown.size());
  for (size_t i = 0; i < shown.size() && i < bare.size(); ++i) g[i] = Apart(shown[i], bare[i]) ? 0xFFu : 0u;
  return g;
}

bool BarShown() {
  const SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame();
  const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_MAIN_SCENE, nullptr);
  return s && s->state == 2 && e && e->state == OVERLAY_STATE_READY && e->layout && (e->flags & OVERLAY_FLAG_VISIBLE) &&
         !(e->flags & OVERLAY_FLAG_HIDDEN);
}

class SCOREBUG_TEXT_GAME : public program_window::PROGRAM_WINDOW {
 protected:
  // Frames of the match until done() (or the limit), the broadcast's
  // skippable segments skipped as a user does.
  template <typename DONE>
  void PlayUntil(DONE done, int32_t limit) {
    bool skip_down = false;
    for (int32_t frame = 0; frame < limit && !done(); ++frame) {
      if (Overlay_IsPresentationFlowRunning() || skip_down) {
        skip_down = !skip_down;
        Key(SDL_SCANCODE_SPACE, skip_down);
      }
      Frame();
    }
    if (skip_down) {
      Key(SDL_SCANCODE_SPACE, false);
      Frame();
    }
  }
  // The pixels an overlay element draws: the next frame apart from the one
  // after it with the element switched off. The camera moves between the
  // two, and with it the venue's stands behind the bar, whose edges would
  // count as the bar's: both frames are read with the arena kept from
  // drawing (as a player-model override view keeps it).
  std::vector<uint32_t> DrawnBy(uint32_t element) {
    const ARENA_SCENE_SERVICES kept = Arena_GetSceneServices();
    ARENA_SCENE_SERVICES still = kept;
    still.PlayerModel_GetOverrideView = [] {
      static GFX_VIEW view;
      return static_cast<const GFX_VIEW*>(&view);
    };
    Arena_SetSceneServices(&still);
    const std::vector<uint32_t> shown = ReadFrame();
    OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), element, nullptr);
    EXPECT_NE(e, nullptr);
    std::vector<uint32_t> bare(shown.size(), 0u);
    if (e) {
      e->flags |= OVERLAY_FLAG_HIDDEN;
      bare = ReadFrame();
      e->flags &= ~OVERLAY_FLAG_HIDDEN;
    }
    Arena_SetSceneServices(&kept);
    return e ? Glyphs(shown, bare) : bare;
  }
  // Frames until the menu is on top (a front-end screen then given its
  // settling frames): a loaded machine's loads take more frames, never
  // fewer.
  bool ReachMenu(const MENU_DEFINITION* menu, bool settle = true) {
    for (int32_t frame = 0; frame < kLoadFrames && VelkoMenu_GetCurrentMenu(process) != menu; ++frame) Frame();
    if (settle) Frames(60);
    return VelkoMenu_GetCurrentMenu(process) == menu;
  }
  static constexpr int32_t kLoadFrames = 60 * 60 * 5;
  // The bar held up for n frames the match played (a frame paused for a
  // commentary line shows the last played frame's bar): its in event run.
  bool HoldShown(int32_t n) {
    int32_t held = 0;
    PlayUntil([&] { return (held = BarShown() ? held + !Main_WasMatchPausedForSpeech() : 0) >= n; }, 60 * 60 * 4);
    return held >= n;
  }
  // Frames until one the match played, so the next one read is current.
  void ToPlayedFrame() {
    for (int32_t frame = 0; frame < 60 * 60 && Main_WasMatchPausedForSpeech(); ++frame) Frame();
  }
};

TEST_F(SCOREBUG_TEXT_GAME, TheBarPrintsInLivePlayABasketChangesTheScoredSidesDigitsAndACaptionPrints) {
  GameMode_SetQuarterMinutes(1);
  ToTitle();
  ASSERT_GT(GameText_GetMenuText()->font_count, 0u) << "the front end prints";
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(ReachMenu(FrontEnd_GetMainMenu())) << "the title's press opens the main menu";
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(ReachMenu(FrontEnd_GetGameSetupMenu())) << "the main menu's first row opens the set-up";
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(ReachMenu(&MATCH_SCREEN, false)) << "within the loader's frames";
  PlayUntil([] { return GameType_GetCurrentStateId() == GAME_STATE_LIVE; }, 60 * 60 * 5);
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE) << "the tip-off is played";
  GAMETEXT* text = GameText_GetMenuText();
  EXPECT_GT(text->font_count, 0u) << "the tables outlive the front end's packages";
  EXPECT_EQ(GameText_AreGlyphTablesResident(), 1);
  text->ResetStyle();
  EXPECT_EQ(text->SelectFont(), 1) << "the default font is there in the match";

  ASSERT_TRUE(HoldShown(90)) << "the bar comes in with live play";
  const int32_t home = Overlay_GetScoreSnapshot(0), away = Overlay_GetScoreSnapshot(1);
  // The away score, the home score, the clock and the period print (the
  // names' token writes nothing yet).
  const BOX away_score = BarBox(0.3f, 0.4f), home_score = BarBox(0.7f, 0.8f);
  const BOX parts[] = {away_score, home_score, BarBox(0.8f, 0.92f), BarBox(0.92f, 1.0f)};
  const std::vector<uint32_t> none(static_cast<size_t>(kWidth) * kHeight, 0u);
  // The bar's glyph pixels once every box given prints: a cue may keep a
  // part out for some seconds, so the bar is read again a few frames on.
  // While the ball holder stands behind the bar it draws dimmed (a fifth of
  // its alpha), its glyphs hardly apart from the bare picture: not read.
  const auto printed = [&](std::initializer_list<BOX> boxes) {
    std::vector<uint32_t> g;
    for (int32_t tries = 0; tries < 150; ++tries) {
      ToPlayedFrame();
      if (const SCOREBUG_MAIN_GAME* bar = Overlay_GetMainGame(); bar && bar->dimmed) {
        Frames(4);
        continue;
      }
      // Read twice a few frames apart, the pixels drawn in both kept: a
      // player who moved behind the bar between a read's two frames counts
      // in one read only, the digits in both.
      g = DrawnBy(SCOREBUG_MAIN_SCENE);
      Frames(3);
      ToPlayedFrame();
      const std::vector<uint32_t> again = DrawnBy(SCOREBUG_MAIN_SCENE);
      for (size_t i = 0; i < g.size() && i < again.size(); ++i) g[i] &= again[i];
      bool all = true;
      for (const BOX& b : boxes) all = all && Differing(g, none, b) > 5;
      if (all) break;
      Frames(4);
    }
    return g;
  };
  const std::vector<uint32_t> glyphs_before = printed({parts[0], parts[1], parts[2], parts[3]});
  for (const BOX& part : parts)
    EXPECT_GT(Differing(glyphs_before, none, part), 5) << "a part of the bar prints at x " << part.x0;

  // Until a basket's score shows, then the bar back up with it.
  PlayUntil([&] { return Overlay_GetScoreSnapshot(0) != home || Overlay_GetScoreSnapshot(1) != away; }, 60 * 60 * 4);
  const bool home_scored = Overlay_GetScoreSnapshot(0) != home;
  ASSERT_TRUE(home_scored || Overlay_GetScoreSnapshot(1) != away) << "a basket within four minutes";
  ASSERT_TRUE(HoldShown(30)) << "the bar is back after the basket";
  // The digits alone: each frame's glyph pixels against its own bare picture.
  const BOX& scored = home_scored ? home_score : away_score;
  const BOX& other = home_scored ? away_score : home_score;
  const std::vector<uint32_t> glyphs_after = printed({scored});
  EXPECT_GT(Differing(glyphs_after, none, scored), 5) << "the score prints";
  const int32_t changed = Differing(glyphs_before, glyphs_after, scored);
  EXPECT_GT(changed, 5) << "the scored side's digits changed";
  // Play goes on while the bar is read again: when the other side has
  // scored too by then, its digits changed as well.
  if (Overlay_GetScoreSnapshot(home_scored ? 1 : 0) == (home_scored ? away : home))
    EXPECT_LT(Differing(glyphs_before, glyphs_after, other), changed) << "more than the other side's";
  else
    EXPECT_GT(Differing(glyphs_before, glyphs_after, other), 5) << "both sides scored: both sides' digits changed";

  // A caption: the lower third shown by name at place 9, the picture's
  // lower right, prints its title and line ("TONIGHT", "Live from the arena").
  // The broadcast hides every element at a period's end and before some
  // of its own panels; a caption it hid while loading is shown again, as
  // a script would.
  constexpr uint32_t kLowerThird = Util_HashNameConst("OverlayLowerThird");
  const auto show = [] { return Overlay_ScriptShow(u"OverlayLowerThird", 0, -1.0f, -1, 0.0f, 0.0f, 1, 9, 1); };
  ASSERT_NE(show(), nullptr);
  int32_t held = 0;
  PlayUntil(
      [&] {
        const OVERLAY_ELEMENT* l = Overlay_FindElement(Overlay_GetManager(), kLowerThird, nullptr);
        if (!l || (l->flags & OVERLAY_FLAG_HIDDEN)) l = show();
        return (held = l && l->state == OVERLAY_STATE_READY && l->layout ? held + 1 : 0) >= 60;
      },
      kLoadFrames);
  ASSERT_GE(held, 60) << "the lower third loads and shows";
  EXPECT_GT(Differing(DrawnBy(kLowerThird), none, CanvasBox(160.0f, -240.0f, 400.0f, -330.0f)), 40)
      << "the caption prints";
}

}  // namespace scorebug_text_frame_test
