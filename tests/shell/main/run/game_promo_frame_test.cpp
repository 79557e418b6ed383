// The game promo in the program's own frames, drawn through OpenGL in a
// window on an Xvfb server of the test's own (skipped with a message
// without a server or a context), over the shipped data set: a promo asked
// for in the match loads its two sides' players and its poses from
// "animations_promo_crawl.iff", shows its element (the shipped card's
// layout) whose nodes are drawn, reaches its show, and closes on its
// element's end releasing what it loaded; the posed players stand drawn in
// its frames and the two large logos, streamed in, on its card (the league
// segments' logos come in the same way). Kind 1 runs under its own menu
// with its music.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/music/event_response_music.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/audio_services.h"
#include "tests/support/disk_audio.h"

#include "gameplay/anim/clip/anim_multi_clip.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "presentation/hud/league_data.h"
#include "presentation/overlay/menus/shot_chart.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/posed/game_promo.h"
#include "presentation/overlay/posed/game_promo_element.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "shell/match/match_screen.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tools/ui/logo_writer.h"
#include "tests/support/program_window.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"

namespace game_promo_frame_test {

// Pixels alike in both frames drawn with something and unlike the frame
// between without it.
int32_t CountDrawn(const std::vector<uint32_t>& with_a, const std::vector<uint32_t>& without,
                   const std::vector<uint32_t>& with_b) {
  if (with_a.size() != without.size() || with_b.size() != without.size()) return -1;
  int32_t n = 0;
  for (size_t i = 0; i < without.size(); ++i) n += with_a[i] == with_b[i] && with_a[i] != without[i];
  return n;
}

// The colour of a pixel read back near an 0xAARRGGBB colour (either byte
// order of the read).
bool Near(uint32_t pixel, uint32_t argb) {
  const int32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  const int32_t p0 = pixel & 0xFF, p1 = (pixel >> 8) & 0xFF, p2 = (pixel >> 16) & 0xFF;
  auto close = [](int32_t x, int32_t y) { return x - y < 24 && y - x < 24; };
  return close(p1, g) && ((close(p0, r) && close(p2, b)) || (close(p0, b) && close(p2, r)));
}

// The colours of a team's logo as the data set's writer made them.
logo_writer::LOGO_TEAM LogoColours(const TEAMDATA* team) {
  const std::vector<logo_writer::LOGO_TEAM> teams = logo_writer::LogoWriter_DefaultTeams();
  const std::vector<uint16_t> ids = logo_writer::LogoWriter_DefaultTeamIds();
  for (size_t i = 0; team && i < ids.size() && i < teams.size(); ++i)
    if (ids[i] == team->team_id) return teams[i];
  return {};
}

class GAME_PROMO_FRAME : public program_window::PROGRAM_WINDOW {
 protected:
  void ToMatch() {
    ToTitle();
    VelkoMenu_SetEventController(process, 0);
    ASSERT_EQ(VelkoMenu_PushMenuByName(process, FEATURED_GAME_MENU), 1);
    for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << "the match loaded";
    // The match's shared player scenes ("gamedata.iff") come in a few frames
    // after its screen: the promo's models are made over them.
    for (int32_t f = 0; f < 600 && !Util_FindContext(&Util_GetResourceRegistry().contexts, 0x3df16510u); ++f) Frame();
    ASSERT_NE(Util_FindContext(&Util_GetResourceRegistry().contexts, 0x3df16510u), nullptr);
    Frames(10);
  }
};

TEST_F(GAME_PROMO_FRAME, APromoInTheMatchLoadsItsSidesAndPosesReachesItsShowAndClosesOnItsFinish) {
  ToMatch();
  if (HasFatalFailure()) return;

  // No promoted game: the sides are teams 17 and 10.
  ASSERT_NE(RosterData_FindTeamById(17, nullptr), nullptr);
  ASSERT_NE(RosterData_FindTeamById(10, nullptr), nullptr);
  ASSERT_EQ(Overlay_IsGamePromoIdle(), 1);
  Overlay_RequestGamePromo(nullptr, 0);
  const PROMO_STATE& promo = Overlay_GetGamePromo();
  int32_t frames = 0, loading_frames = 0;
  while (frames < 1200 && !Overlay_IsGamePromoShowing()) {
    Frame();
    loading_frames += promo.state == PROMO_LOADING;
    ++frames;
  }
  ASSERT_EQ(promo.state, PROMO_SHOWING) << "the show reached, stuck in state " << promo.state;
  EXPECT_GT(loading_frames, 0) << "it waited for its loads";
  ASSERT_GE(promo.layout, 0);
  EXPECT_EQ(promo.sides[0].team, RosterData_FindTeamById(17, nullptr));
  EXPECT_EQ(promo.sides[1].team, RosterData_FindTeamById(10, nullptr));
  for (int32_t side = 0; side < 2; ++side) {
    ASSERT_NE(promo.sides[side].player, nullptr);
    EXPECT_NE(promo.sides[side].record.loader, nullptr) << "side " << side << " dressed by its loader";
    const uint32_t pose = Overlay_GetPromoLayout(promo.layout).placements[side].animation;
    const auto* group = static_cast<const ANIM_MULTI_CLIP*>(
        Util_FindResource(ANIM_CLIP_DATA_KIND, 0, pose, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
    ASSERT_NE(group, nullptr) << "the layout's pose in the promo's package";
    EXPECT_EQ(promo.sides[side].model.primary.animation, Anim_GetMultiClipActorClip(group, 0));
  }
  Frames(30);
  EXPECT_EQ(promo.state, PROMO_SHOWING);

  // Once the players animate both sides have their draw models, posed.
  for (int32_t f = 0; f < 600 && !promo.animating; ++f) Frame();
  ASSERT_EQ(promo.animating, 1) << "the players animate";
  Frames(5);
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_NE(promo.sides[side].record.draw_node, nullptr) << "side " << side << " has its draw model";
    EXPECT_EQ(promo.sides[side].model.valid, 1) << "side " << side << " posed";
  }
  // Their pixels: in both frames with the sides' draw, and not in the one
  // between without it.
  const OVERLAY_PROMO_SERVICES drawing = Overlay_GetPromoServices();
  const std::vector<uint32_t> with_a = ReadFrame();
  OVERLAY_PROMO_SERVICES undrawn = drawing;
  undrawn.Promo_DrawSide = nullptr;
  Overlay_SetPromoServices(&undrawn);
  const std::vector<uint32_t> without = ReadFrame();
  Overlay_SetPromoServices(&drawing);
  const std::vector<uint32_t> with_b = ReadFrame();
  EXPECT_GT(CountDrawn(with_a, without, with_b), 200) << "the posed players' pixels";

  // The element: the card's layout, shown on the top layer once its start
  // plays, its nodes drawn in the overlay pass; the late banner comes at
  // the layout's time.
  OVERLAY_ELEMENT* card = Promo_GetElement(promo.element);
  ASSERT_NE(card, nullptr) << "the element shown";
  EXPECT_EQ(card->name_hash, Overlay_GetPromoKind(0).scene);
  ASSERT_NE(card->layout, nullptr) << "its layout found in the shipped overlays";
  int32_t layer = -1;
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), card->name_hash, &layer), card);
  EXPECT_EQ(layer, OVERLAY_PROMO_LAYER);
  EXPECT_EQ(Promo_AreLogosHeld(), 1) << "the large logos asked for";
  for (int32_t f = 0; f < 600 && !(card->flags & OVERLAY_FLAG_VISIBLE); ++f) Frame();
  ASSERT_NE(card->flags & OVERLAY_FLAG_VISIBLE, 0u) << "its start made it visible";
  const std::vector<uint32_t> card_a = ReadFrame();
  Promo_SetElementVisible(promo.element, 0);
  const std::vector<uint32_t> no_card = ReadFrame();
  Promo_SetElementVisible(promo.element, 1);
  const std::vector<uint32_t> card_b = ReadFrame();
  ASSERT_EQ(promo.state, PROMO_SHOWING);
  EXPECT_GT(CountDrawn(card_a, no_card, card_b), 2000) << "the card's nodes' pixels";

  // The two large logos, read streamed into their slots, drawn on the
  // card's logo plates: pixels of the logo plates in the frames with them,
  // a good share of them the home team's logo colours.
  for (int32_t f = 0; f < 120 && !(Overlay_FindGamePromoLogo(0) && Overlay_FindGamePromoLogo(1)); ++f) Frame();
  ASSERT_NE(Overlay_FindGamePromoLogo(0), nullptr) << "the home logo read in";
  ASSERT_NE(Overlay_FindGamePromoLogo(1), nullptr) << "the away logo read in";
  EXPECT_NE(Overlay_FindGamePromoLogo(0), Overlay_FindGamePromoLogo(1));
  Frames(2);
  const std::vector<uint32_t> logos_a = ReadFrame();
  for (uint32_t item : OVERLAY_PROMO_LOGO_ITEMS) VelkoMenu_SetItemVisibleByHash(card->layout, item, 0);
  const std::vector<uint32_t> no_logos = ReadFrame();
  for (uint32_t item : OVERLAY_PROMO_LOGO_ITEMS) VelkoMenu_SetItemVisibleByHash(card->layout, item, 1);
  const std::vector<uint32_t> logos_b = ReadFrame();
  ASSERT_EQ(promo.state, PROMO_SHOWING);
  const logo_writer::LOGO_TEAM home = LogoColours(promo.sides[0].team);
  ASSERT_NE(home.primary, 0u) << "the home team's logo colours";
  int32_t logo_pixels = 0, home_coloured = 0;
  for (size_t i = 0; i < logos_a.size() && logos_a.size() == no_logos.size() && logos_b.size() == no_logos.size(); ++i) {
    if (logos_a[i] != logos_b[i] || logos_a[i] == no_logos[i]) continue;
    ++logo_pixels;
    home_coloured += Near(logos_a[i], home.primary) || Near(logos_a[i], home.secondary);
  }
  EXPECT_GT(logo_pixels, 400) << "the logo plates' pixels";
  EXPECT_GT(home_coloured, 100) << "the home logo's colours among them";
  const MENU_SCENE_ITEM* late = VelkoMenu_FindItem(card->layout, Overlay_GetPromoKind(0).late_node);
  ASSERT_NE(late, nullptr);
  const float late_time = Overlay_GetPromoLayout(promo.layout).late_time;
  // A node drawn apart between the players: the late banner, still out of
  // the overlay pass, drawn by the element's node draw in its frames only.
  ASSERT_LT(promo.timer, late_time - 0.2f);
  OVERLAY_PROMO_SERVICES apart = drawing;
  apart.Promo_DrawElementNodes = [](int32_t element, const uint32_t*) {
    const uint32_t banner[2] = {Overlay_GetPromoKind(0).late_node, 0u};
    Promo_DrawElementNodes(element, banner);
  };
  Overlay_SetPromoServices(&apart);
  const std::vector<uint32_t> apart_a = ReadFrame();
  Overlay_SetPromoServices(&drawing);
  const std::vector<uint32_t> no_apart = ReadFrame();
  Overlay_SetPromoServices(&apart);
  const std::vector<uint32_t> apart_b = ReadFrame();
  Overlay_SetPromoServices(&drawing);
  EXPECT_EQ(late->flags & MENU_ITEM_VISIBLE, 0u) << "put back out of the pass";
  EXPECT_GT(CountDrawn(apart_a, no_apart, apart_b), 2000) << "the banner's pixels drawn apart";
  for (int32_t f = 0; f < 900 && promo.timer < late_time; ++f) {
    EXPECT_EQ(late->flags & MENU_ITEM_VISIBLE, 0u) << "the late node hidden before its time";
    Frame();
  }
  Frames(2);
  EXPECT_NE(late->flags & MENU_ITEM_VISIBLE, 0u) << "the late node shown after " << late_time << " s";

  // Its end closes the promo by itself (kind 0 closes at once).
  for (int32_t f = 0; f < 1800 && !Overlay_IsGamePromoIdle(); ++f) Frame();
  EXPECT_EQ(Overlay_IsGamePromoIdle(), 1) << "closed on its element's end";
  EXPECT_EQ(promo.shown_count, 1);
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), Overlay_GetPromoKind(0).scene, nullptr), nullptr)
      << "the element removed";
  EXPECT_EQ(Promo_AreLogosHeld(), 0) << "the logos given back";
  EXPECT_EQ(promo.sides[0].record.loader, nullptr) << "released";
  EXPECT_EQ(promo.sides[1].record.loader, nullptr);
  EXPECT_EQ(promo.sides[0].record.draw_node, nullptr) << "the draw models ended";
  EXPECT_EQ(promo.sides[1].record.draw_node, nullptr);

  // The league segments' large logos come the same streamed way, under
  // their own key: the package in, then a team's logo read on its ask.
  const LEAGUE_DATA_SERVICES& league = Presentation_GetLeagueDataServices();
  ASSERT_NE(league.AcquireLogos, nullptr);
  static int32_t league_loaded = 0;
  league_loaded = 0;
  ASSERT_EQ(league.AcquireLogos([] { league_loaded = 1; }), 1);
  for (int32_t f = 0; f < 300 && !league_loaded; ++f) Frame();
  ASSERT_EQ(league_loaded, 1) << "the league segments' logos came in";
  const uint32_t logo17 = Util_HashWideString(u"logo017", KZHASH_NO_LIMIT);
  GFX_TEXTURE* logo = nullptr;
  for (int32_t f = 0; f < 120 && !(logo = league.FindLogoTexture(logo17)); ++f) Frame();
  EXPECT_NE(logo, nullptr) << "team 17's logo read into a slot";
  league.ReleaseLogos();
}

// Kind 1 in the program: its request for a game pushes the game promo's
// menu over the match; each side shows its team's best-rated starter; the
// menu's frames step it to its show, and its draw shows the card. Its music
// (event 404, held on the soundtrack's stream since the show began) starts
// with the element's play and is heard on SDL's disk driver; after two
// seconds a key the menu gets ends it, it closes over its second and the
// menu pops itself. The user's soundtrack volume is 0 (the arena's music is
// heard in its place) and the crowd, speech and effects are silent, so the
// music is what the file holds.
TEST_F(GAME_PROMO_FRAME, AKindOnePromoRunsUnderItsMenuPlaysItsMusicAndEndsOnAKey) {
  struct RESTORE {
    const AUDIO_SERVICES* original = &Audio_GetServices();
    ~RESTORE() {
      Audio_SetServices(original);
      Audio_ApplyVolumeSettings();
    }
  } restore;
  AUDIO_SERVICES services = Audio_GetServices();
  services.GameMode_GetAudioVolume = [](int32_t index) { return index == 1 ? 1.0f : 0.0f; };
  Audio_SetServices(&services);
  ToMatch();
  if (HasFatalFailure()) return;
  ASSERT_EQ(Audio_GetEventMusic().started, 1) << "the match started the arena music";
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  Audio_ApplyVolumeSettings();
  auto written = [&] {
    std::error_code ec;
    const auto size = std::filesystem::file_size(disk.File(), ec);
    return ec ? size_t(0) : size_t(size) / sizeof(float);
  };

  // A promoted game of the season between teams 17 (home) and 10.
  ASSERT_EQ(RosterData_HasSchedule(), 0) << "an exhibition";
  SCHEDULE* season = RosterData_AllocSchedule(nullptr, {8, 4, 4, 0, 0});
  ASSERT_NE(season, nullptr);
  RosterData_SetSchedule(season);
  struct NO_SEASON_AFTER {
    SCHEDULE* season;
    ~NO_SEASON_AFTER() {
      RosterData_ClearSchedule(nullptr);
      RosterData_FreeSchedule(season);
    }
  } no_season_after{season};
  SCHEDULE_GAME* game = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 4, 19, 30));
  ASSERT_NE(game, nullptr);
  RosterData_SetGameTeam0(game, RosterData_FindTeamById(17, nullptr));
  RosterData_SetGameTeam1(game, RosterData_FindTeamById(10, nullptr));
  ASSERT_EQ(Overlay_IsGamePromoIdle(), 1);
  Overlay_RequestGamePromo(game, 1);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetGamePromoMenu()) << "the promo's menu pushed";
  const PROMO_STATE& promo = Overlay_GetGamePromo();
  EVENTRESPONSE_MUSIC& music = Audio_GetEventMusic();
  int32_t held_frames = 0;
  for (int32_t f = 0; f < 1200 && !Overlay_IsGamePromoShowing(); ++f) {
    Frame();
    held_frames += promo.state == PROMO_LOADING_SCENE && music.secondary && music.secondary->held;
    usleep(5000);
  }
  ASSERT_EQ(promo.state, PROMO_SHOWING) << "the show reached, stuck in state " << promo.state;
  EXPECT_EQ(promo.kind, 1);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetGamePromoMenu());
  // Each side shows its team's best-rated starter.
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* team = RosterData_FindTeamById(side == 0 ? 17 : 10, nullptr);
    ASSERT_EQ(promo.sides[side].team, team);
    const PLAYERDATA* shown = promo.sides[side].player;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, Team_GetPresentationPlayer(team));
    bool starter = false;
    for (const auto& s : team->starters) starter |= s.get() == shown;
    EXPECT_TRUE(starter) << "side " << side << " shows a starter";
    for (const auto& s : team->starters) {
      if (!s) continue;
      EXPECT_LE(RosterRecord_GetOverallFraction(s.get()), RosterRecord_GetOverallFraction(shown));
    }
  }
  ASSERT_NE(music.secondary, nullptr) << "event 404 took the soundtrack's stream";
  EXPECT_EQ(music.last_event, MUSIC_EVENT_SGP_MUSIC);
  EXPECT_GT(held_frames, 0) << "held from the show until the element played";
  EXPECT_EQ(music.secondary->held, 0) << "started with the element's play";
  const size_t started_at = written();
  // Real time while the music plays, so that the device mixes it.
  int32_t playing_frames = 0;
  for (int32_t f = 0; f < 90; ++f) {
    Frame();
    playing_frames += music.secondary && SEQUENCE_STREAM::IsBusy(music.secondary);
    usleep(16667);
  }
  EXPECT_GT(playing_frames, 30) << "the music played";
  EXPECT_EQ(promo.state, PROMO_SHOWING) << "nothing ended it yet";
  // The menu's draw is the overlay pass: the card's backdrop in the frames
  // with it and not in the one between.
  OVERLAY_ELEMENT* card = Promo_GetElement(promo.element);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->flags & OVERLAY_FLAG_VISIBLE, 0u) << "its play made it visible";
  const std::vector<uint32_t> card_a = ReadFrame();
  Promo_SetElementVisible(promo.element, 0);
  const std::vector<uint32_t> no_card = ReadFrame();
  Promo_SetElementVisible(promo.element, 1);
  const std::vector<uint32_t> card_b = ReadFrame();
  EXPECT_GT(CountDrawn(card_a, no_card, card_b), 2000) << "the card drawn under the promo's menu";

  // The menu's key, once past two seconds of the show, ends the promo.
  while (promo.timer <= 2.0f && promo.state == PROMO_SHOWING) Frame();
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(promo.finish_requested, 1) << "the key reached the promo";
  EXPECT_FLOAT_EQ(Audio_GetScriptMusicLevel(), 0.5f) << "kind 1's music event level";
  int32_t closing_frames = 0;
  for (int32_t f = 0; f < 300 && !Overlay_IsGamePromoIdle(); ++f) {
    closing_frames += promo.state == PROMO_CLOSING;
    Frame();
  }
  EXPECT_EQ(Overlay_IsGamePromoIdle(), 1) << "closed";
  EXPECT_GT(closing_frames, 40) << "kind 1 closes over its second";
  Frames(3);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << "the menu popped itself";
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), Overlay_GetPromoKind(1).scene, nullptr), nullptr);
  const std::vector<float> mix = disk.Close();

  // The music's stretch of the file is louder than what came before it.
  ASSERT_GT(mix.size(), started_at + 2 * 48000 / 2);
  auto energy = [&](size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to && i < mix.size(); ++i) sum += double(mix[i]) * mix[i];
    return to > from ? sum / double(to - from) : 0.0;
  };
  const size_t span = 2 * 48000 / 2;  // half a second of stereo frames
  const double before = energy(started_at > span ? started_at - span : 0, started_at);
  const double after = energy(started_at, started_at + 2 * span);
  EXPECT_GT(after, 1e-5) << "the promo's music heard";
  EXPECT_GT(after, 4.0 * before) << "louder than before it started";
}

}  // namespace game_promo_frame_test
