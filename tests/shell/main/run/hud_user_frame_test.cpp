// The control mat in the program's own frames, drawn through OpenGL in a
// window on an Xvfb server of the test's own (skipped with a message
// without a server or a context): a virtual game pad's A leaves the title
// page, picks play and confirms the set-up, which puts the pad's user on
// the home side; the game's start gives him a home player (no away player
// is a user's), the indicator shows under him, and the read-back frame,
// seconds into live play, has the mat in his colour about his feet and his
// turbo and fatigue bars filled by his levels. The pad's slot is this
// machine's, so his markers take his court colour.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "camera/core/camera_system.h"
#include "engine/math/matrix.h"
#include "frontend/menus/front_end_menu.h"
#include "frontend/menus/game_setup.h"
#include "frontend/menus/main_menu.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "online/input/controller_slots.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/hud/hud_component_services.h"
#include "presentation/hud/hud_components.h"
#include "presentation/hud/player_indicator.h"
#include "render/view/view.h"
#include "shell/main/run/screen_calls.h"
#include "shell/match/match_screen.h"
#include "tests/support/program_window.h"
#include "tools/hud/hud_writer.h"

namespace hud_user_frame_test {

using program_window::kHeight;
using program_window::kWidth;

bool Near(uint32_t got, uint32_t want) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((got >> shift) & 255) - static_cast<int>((want >> shift) & 255)) > 2) return false;
  return true;
}

class HUD_USER_GAME : public program_window::PROGRAM_WINDOW {
 protected:
  void A(bool down) { SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, down ? 1 : 0); }
  void Confirm() {
    for (bool down : {true, false}) {
      A(down);
      Frames(3);
    }
  }
  void OpenPad() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.vendor_id = 0x1234;
    d.product_id = 0x0002;
    d.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  }
  SDL_Joystick* pad_ = nullptr;
};

// A world point's pixel of the read-back picture: projected through the
// view, then from its viewport (the frame's targets are the display's
// size) onto the window's back buffer.
bool PicturePixel(GFX_VIEW* view, const KZVECTOR4& p, float* x, float* y) {
  KZVECTOR4 s{};
  view->Project(&p, &s);
  GFX_DEVICE_VIEWPORT vp{};
  view->GetDeviceViewport(&vp);
  if (!(s.w > 0.0f) || vp.width <= 0 || vp.height <= 0) return false;
  *x = (s.x - static_cast<float>(vp.x)) * kWidth / static_cast<float>(vp.width);
  *y = (s.y - static_cast<float>(vp.y)) * kHeight / static_cast<float>(vp.height);
  return true;
}

// The home player the pad's user controls, null when none.
GAME_ACTOR* UsersHomePlayer() {
  TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(0);
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a && a->team == team; a = Actor_GetNextTeammate(a))
    if (a->controller && a->controller->user_slot != -1) return a;
  return nullptr;
}

TEST_F(HUD_USER_GAME, APadsUserTakesAHomePlayerAndHisMatShowsUnderHimInHisColour) {
  OpenPad();
  GameMode_SetQuarterMinutes(1);
  // A seeded game, so every run reads the same frame: unseeded, the user
  // stands elsewhere from run to run, at times behind the centre-hung boards.
  struct SEEDED {
    SEEDED() { Main_SetMatchSeed(230); }
    ~SEEDED() { Main_ClearMatchSeed(); }
  } seeded;
  ToTitle();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());
  Confirm();
  Frames(60);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  Confirm();
  Frames(120);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu());
  Confirm();
  for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << "within the loader's frames";
  // The broadcast's segments skipped as a user does, to live play with the
  // user's player in the picture and his indicator shown.
  bool down = false;
  GAME_ACTOR* user = nullptr;
  int32_t frame = 0, live = 0;
  for (; frame < 60 * 60 * 4; ++frame) {
    if (Overlay_IsPresentationFlowRunning() || down) {
      down = !down;
      A(down);
    }
    Frame();
    if (!Main_GetActiveMatch() || GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    user = UsersHomePlayer();
    // His from the tip-off on, and nobody's on the other side.
    if (live++ == 0) {
      ASSERT_NE(user, nullptr) << "the game's start gave the pad's user a home player";
      TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
      for (GAME_ACTOR* a = away->first_player; a && a->team == away; a = Actor_GetNextTeammate(a))
        EXPECT_EQ(a->controller->user_slot, -1) << "an away player is the computer's";
    }
    ASSERT_NE(user, nullptr) << "he keeps a home player in live play";
    const int32_t slot = Presentation_GetHudSlot(user);
    // Three seconds into live play, once the picture has settled.
    if (live < 180 || slot < 0 || Presentation_GetPlayerIndicatorComponent().GetRecord(slot).state != 2) continue;
    KZVECTOR4 anchor{};
    Presentation_GetHudAnchor(user, &anchor);
    GFX_VIEW* view = Camera_GetCurrentView();
    float x = 0.0f, y = 0.0f;
    if (view && PicturePixel(view, anchor, &x, &y) && x > 80.0f && x < kWidth - 80.0f && y > 60.0f &&
        y < kHeight - 60.0f)
      break;
  }
  if (down) A(false);
  ASSERT_GT(live, 0) << "live play within four minutes";
  ASSERT_LT(frame, 60 * 60 * 4) << "his indicator shows with him in the picture";
  // The name plate prints over the floor in front of him: this frame has
  // plates off (it is read below).
  const HUD_COMPONENT_SERVICES kept = Presentation_GetHudComponentServices();
  HUD_COMPONENT_SERVICES plates = kept;
  plates.GameMode_GetPlayerNameMode = [] { return 3; };
  Presentation_SetHudComponentServices(plates);
  const std::vector<uint32_t> pixels = ReadFrame();
  Presentation_SetHudComponentServices(kept);
  ASSERT_EQ(Presentation_GetPlayerIndicatorComponent().GetRecord(Presentation_GetHudSlot(user)).state, 2);
  GFX_VIEW* view = Camera_GetCurrentView();
  ASSERT_NE(view, nullptr);
  KZVECTOR4 anchor{};
  Presentation_GetHudAnchor(user, &anchor);
  const int32_t u = Presentation_GetHudUserIndex(user);
  anchor.y += Presentation_GetMarkerHeight(u);
  const uint32_t colour = Presentation_GetHudColour(user, u, 255);
  // Points of the mat (radius 40) about his feet, all round: those his
  // body does not hide are in his colour.
  int32_t coloured = 0;
  std::string seen;
  for (int32_t k = 0; k < 16; ++k) {
    const float a = 0.3926991f * static_cast<float>(k);
    const KZVECTOR4 p{anchor.x + 30.0f * std::cos(a), anchor.y, anchor.z + 30.0f * std::sin(a), 1.0f};
    float fx = 0.0f, fy = 0.0f;
    if (!PicturePixel(view, p, &fx, &fy)) continue;
    const int32_t x = static_cast<int32_t>(fx), y = static_cast<int32_t>(fy);
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
    const uint32_t got = pixels[static_cast<size_t>(y) * kWidth + x];
    coloured += Near(got, colour);
    char text[32];
    std::snprintf(text, sizeof text, " %08x", got);
    seen += text;
  }
  EXPECT_GE(coloured, 4) << "want " << std::hex << colour << ", seen" << seen;

  // His turbo and fatigue bars by the mat, turned with it, filled by his two
  // levels (most of each, this early in the game): their filled colours
  // show about his feet.
  const HUD_COMPONENT_SERVICES& services = Presentation_GetHudComponentServices();
  const float levels[2] = {services.Player_GetTurboLevel(user), services.Player_GetFatigueLevel(user)};
  int32_t x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
  for (int32_t k = 0; k < 16; ++k) {
    const float a = 0.3926991f * static_cast<float>(k);
    const KZVECTOR4 p{anchor.x + 60.0f * std::cos(a), anchor.y, anchor.z + 60.0f * std::sin(a), 1.0f};
    float fx = 0.0f, fy = 0.0f;
    if (!PicturePixel(view, p, &fx, &fy)) continue;
    x0 = std::min(x0, static_cast<int32_t>(fx)), x1 = std::max(x1, static_cast<int32_t>(fx));
    y0 = std::min(y0, static_cast<int32_t>(fy)), y1 = std::max(y1, static_cast<int32_t>(fy));
  }
  int32_t filled[2] = {};
  for (int32_t y = std::max(y0, 0); y <= std::min(y1, kHeight - 1); ++y)
    for (int32_t x = std::max(x0, 0); x <= std::min(x1, kWidth - 1); ++x) {
      const uint32_t got = pixels[static_cast<size_t>(y) * kWidth + x];
      filled[0] += Near(got, HUD_WRITER_TURBO_COLOUR);
      filled[1] += Near(got, HUD_WRITER_FATIGUE_COLOUR);
    }
  ASSERT_GT(levels[0], 0.5f);
  ASSERT_GT(levels[1], 0.5f);
  // A few pixels each at this distance, some behind his legs.
  EXPECT_GE(filled[0] + filled[1], 4) << "turbo " << filled[0] << ", fatigue " << filled[1];

  // The pad's slot is this machine's, so his markers take his court slot's
  // colour rather than a remote user's grey.
  const int32_t pad_slot = user->controller->user_slot;
  EXPECT_EQ(Online_IsLocalController(pad_slot), 1) << "slot " << pad_slot;
  EXPECT_NE(Presentation_GetSlotColour(user, pad_slot), PRESENTATION_HUD_GREY);

  // His name plate, brought up afresh after the frame with plates off: its
  // text prints his name in the program's font between his feet and the
  // camera, and a frame with plates off again lacks the glyphs there.
  const std::vector<uint32_t> named = ReadFrame();
  const PlayerNameComponent::RECORD& plate =
      Presentation_GetPlayerNameComponent().GetRecord(Presentation_GetHudSlot(user));
  EXPECT_EQ(plate.shown, 1);
  EXPECT_NE(plate.width_factor, 0.0f) << "the plate's text row printed";
  Presentation_SetHudComponentServices(plates);
  const std::vector<uint32_t> unnamed = ReadFrame();
  Presentation_SetHudComponentServices(kept);
  const KZVECTOR4* eye = Camera_GetEyePosition();
  ASSERT_NE(eye, nullptr);
  Presentation_GetHudAnchor(user, &anchor);
  const float dx = eye->x - anchor.x, dz = eye->z - anchor.z, len = std::sqrt(dx * dx + dz * dz);
  const KZVECTOR4 at{anchor.x + dx / len * 80.0f, anchor.y, anchor.z + dz / len * 80.0f, 1.0f};
  float tx = 0.0f, ty = 0.0f;
  ASSERT_TRUE(PicturePixel(Camera_GetCurrentView(), at, &tx, &ty));
  // Glyphs about the text point: grey pixels (the text's white, dimmed by
  // the plate's fade and the filtering at the glyphs' edges) brighter than
  // in the frame with plates off. Only these are counted: what else the
  // second frame draws brighter there does not hide them.
  const auto c = [](uint32_t p, int32_t shift) { return static_cast<int32_t>((p >> shift) & 255); };
  int32_t glyphs = 0;
  for (int32_t y = std::max(static_cast<int32_t>(ty) - 12, 0); y <= std::min(static_cast<int32_t>(ty) + 12, kHeight - 1); ++y)
    for (int32_t x = std::max(static_cast<int32_t>(tx) - 80, 0); x <= std::min(static_cast<int32_t>(tx) + 80, kWidth - 1); ++x) {
      const uint32_t p = named[static_cast<size_t>(y) * kWidth + x], q = unnamed[static_cast<size_t>(y) * kWidth + x];
      const bool grey = std::abs(c(p, 16) - c(p, 8)) <= 8 && std::abs(c(p, 8) - c(p, 0)) <= 8;
      glyphs += grey && c(p, 16) > c(q, 16) + 40 && c(p, 8) > c(q, 8) + 40 && c(p, 0) > c(q, 0) + 40;
    }
  EXPECT_GT(glyphs, 20) << "about " << tx << ", " << ty;
}

}  // namespace hud_user_frame_test
