// The broadcast panels in the program's own game on the built data set:
// the per-kind counter the match start raises comes up from the resident
// layout of the shipped overlay package (its box, its "Show" entry played
// out, bound with its set-up row's texts, its share and total) and stays
// up, visible, until the match ends with it. The floor rings: in live play
// the offence's players the HUD shows (the ball holder among them) are
// ringed with the shipped ring model of the game data, drawn in their
// colours. In a drill the drills HUD's start loads the shipped
// "drillschallenge.iff" through the loading service and waits for it; its
// end unloads it. The training-camp tutorial stays off in an exhibition
// (though the default league ships the camp's team) and starts when the
// overlay starts for a training-camp game; its text panel comes up with
// its texts; the career-stat cut-in shows its element, fills its title and
// goes through its states to its removal.
#include <gtest/gtest.h>

#include "frontend/pages/ingame_pages.h"

#include <string>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/game_actor.h"
#include "camera/core/scene_hooks.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/exit_request.h"
#include "engine/text/format.h"
#include "engine/text/pipe.h"
#include "ui/text/game_text_parameters.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/overlay_setups.h"
#include "presentation/overlay/panels/broadcast_panels.h"
#include "presentation/overlay/panels/career_cut_ins.h"
#include "gameplay/drills/training_camp.h"
#include "frontend/pages/ladder_records.h"
#include "gameplay/gametype/street/ladder_battle.h"
#include "presentation/overlay/panels/legends_overlays.h"
#include "presentation/overlay/ranking_rows.h"
#include "script/bind/presentation_variables.h"
#include "stats/ranking/leader_tables.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "presentation/overlay/panels/training_camp_tutorial.h"
#include "presentation/overlay/panels/player_rings.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/teaser/teaser.h"
#include "shell/main/run/main_run.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "engine/input/match_input.h"
#include "ui/menu/menu_process.h"
#include "render/scene/scene_instance.h"
#include "script/natives/native_call.h"
#include "render/scene/scene_node.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"

namespace panels_game_test {

constexpr int64_t kFrames = 90;

struct WATCH {
  int64_t frames = 0, laid_out = 0, first = -1, visible = 0;
  uint32_t context_hash = 0, layout_name = 0;
  int32_t finished = 0, bound = 0;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    if (w->frames >= kFrames || Presentation_IsTeaserActive()) return;
    ++w->frames;
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), OVERLAY_COUNTER_ELEMENT, nullptr);
    if (e && e->state == OVERLAY_STATE_READY && e->layout) {
      if (w->first < 0) w->first = w->frames;
      ++w->laid_out;
      w->context_hash = e->context_hash;
      w->layout_name = e->layout->name_hash;
      w->visible += (e->flags & OVERLAY_FLAG_VISIBLE) && !(e->flags & OVERLAY_FLAG_HIDDEN) ? 1 : 0;
      w->finished = VelkoMenu_IsLayoutFinished(e->layout);
      const VELKO_LAYOUT_BINDINGS* b = VelkoMenu_GetLayoutBindings(e->layout);
      w->bound += b && b == Overlay_FindLayoutSetup(OVERLAY_COUNTER_ELEMENT) && b->text_count == 2 ? 1 : 0;
    }
    if (w->frames == kFrames) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
};

class PANELS_GAME : public program_game::PROGRAM_GAME {};

TEST_F(PANELS_GAME, TheMatchStartsCounterIsLaidOutFromTheShippedLayoutAndStaysUp) {
  WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &WATCH::OnFrame;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  std::printf("[ game ] frames %lld, counter laid out from %lld for %lld frames, visible %lld, finished %d\n",
              static_cast<long long>(w.frames), static_cast<long long>(w.first), static_cast<long long>(w.laid_out),
              static_cast<long long>(w.visible), w.finished);
  ASSERT_EQ(w.frames, kFrames) << result.reason;
  ASSERT_GE(w.first, 1) << "the counter came up";
  EXPECT_LE(w.first, 3) << "within the first frames of the match";
  EXPECT_EQ(w.laid_out, kFrames - w.first + 1) << "up every frame since";
  EXPECT_EQ(w.visible, w.laid_out);
  EXPECT_EQ(w.context_hash, OVERLAY_LOADED_CONTEXT) << "the resident package's layout";
  EXPECT_EQ(w.layout_name, OVERLAY_COUNTER_ELEMENT);
  EXPECT_EQ(w.finished, 1) << "its entry played out and held";
  EXPECT_EQ(w.bound, w.laid_out) << "its texts print through the counter's set-up row";
  EXPECT_EQ(Overlay_GetManager()->active, 0) << "shut down with the match";
}

// Each frame (its update, then its draw) in live play: the rings the
// update made, whether one is the ball holder's, and the colour the draw
// left in the model's first colour parameter against the last ring's.
struct RING_WATCH {
  int64_t frames = 0, ringed = 0, holder = 0, off_offence = 0, drawn = 0, colour_kept = 0;
  GFX_SCENE_INSTANCE* model = nullptr;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<RING_WATCH*>(context);
    if (Presentation_IsTeaserActive()) return;
    if (++w->frames >= 1200 || w->colour_kept >= 30) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
    if (!w->model)
      w->model = static_cast<GFX_SCENE_INSTANCE*>(Util_FindResource(KZRESOURCE_DATA_KIND, PLAYER_RING_CONTEXT,
                                                                    PLAYER_RING_MODEL, 0xE26C9B5Du, 0, nullptr, 0));
    const int32_t n = Overlay_CountPlayerRings();
    if (n == 0) return;
    ++w->ringed;
    const RULES_STATE* rules = Rules_GetState();
    const GAME_ACTOR* holder = Rules_GetBallHolder();
    for (int32_t i = 0; i < n; ++i) {
      const PLAYER_RING* r = Overlay_GetPlayerRing(i);
      w->holder += r->player == holder ? 1 : 0;
      w->off_offence += rules && r->player->team != rules->offence ? 1 : 0;
    }
    GFX_SCENE_NODE* node = w->model && w->model->nodes ? w->model->Nodes() : nullptr;
    GFX_PARAMETER_HANDLE h{};
    uint32_t colour = 0;
    if (node && Gfx_FindSceneParameter(node, PLAYER_RING_COLOUR_A, &h) && Gfx_ReadSceneParameter(h, &colour)) {
      ++w->drawn;
      w->colour_kept += colour == Overlay_GetPlayerRing(n - 1)->colour ? 1 : 0;
    }
  }
};

TEST_F(PANELS_GAME, InLivePlayTheOffencesShownPlayersAreRingedWithTheShippedModelInTheirColours) {
  RING_WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &RING_WATCH::OnFrame;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  std::printf("[ game ] frames %lld, ringed %lld, holder's rings %lld, off the offence %lld, colour kept %lld of %lld\n",
              static_cast<long long>(w.frames), static_cast<long long>(w.ringed), static_cast<long long>(w.holder),
              static_cast<long long>(w.off_offence), static_cast<long long>(w.colour_kept),
              static_cast<long long>(w.drawn));
  ASSERT_NE(w.model, nullptr) << "the ring model ships in the game data";
  ASSERT_GT(w.ringed, 0) << "live play rings someone";
  EXPECT_GT(w.holder, 0) << "the ball holder is shown and ringed";
  EXPECT_EQ(w.off_offence, 0) << "never a defender";
  EXPECT_EQ(w.drawn, w.ringed);
  EXPECT_EQ(w.colour_kept, w.drawn) << "the draw writes the ring's colour";
  EXPECT_EQ(Overlay_CountPlayerRings(), 0) << "cleared with the match";
}

// The last seconds of a period: the clock glow, hooked on the camera's
// scene list with the match, finds its shipped scene and lights it with
// the venue's colour, which its node keeps after the frame's draw.
struct GLOW_WATCH {
  int64_t frames = 0, shown = 0, colour_kept = 0;
  int32_t hooked = 0;
  void* scene = nullptr;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<GLOW_WATCH*>(context);
    if (Presentation_IsTeaserActive()) return;
    if (++w->frames == 5) {
      w->hooked = Camera_IsSceneHooked(&Overlay_OnClockGlowFrame);
      GameType_SetRuleBit(2, 4, 1);
      Rules_SetGameClock(4.0f);
      Rules_StartGameClock();
    }
    if (w->frames >= 40) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
    if (w->frames <= 5 || !Overlay_IsClockGlowShown()) return;
    ++w->shown;
    auto* scene = static_cast<GFX_SCENE_INSTANCE*>(Overlay_GetClockGlowScene());
    w->scene = scene;
    GFX_SCENE_NODE* node = scene && scene->nodes ? scene->Nodes() : nullptr;
    GFX_PARAMETER_HANDLE h{};
    uint32_t colour = 0;
    if (node && Gfx_FindSceneParameter(node, CLOCK_GLOW_COLOUR_PARAMETER, &h) && Gfx_ReadSceneParameter(h, &colour))
      w->colour_kept += colour == Overlay_GetClockGlowColour() && colour != 0 ? 1 : 0;
  }
};

TEST_F(PANELS_GAME, UnderFiveSecondsTheClockGlowLightsItsShippedSceneThroughTheCamerasHook) {
  GLOW_WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &GLOW_WATCH::OnFrame;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  std::printf("[ game ] frames %lld, glow shown %lld, colour kept %lld\n", static_cast<long long>(w.frames),
              static_cast<long long>(w.shown), static_cast<long long>(w.colour_kept));
  EXPECT_EQ(w.hooked, 1) << "the presentation's start hooks the glow";
  ASSERT_GT(w.shown, 0);
  EXPECT_NE(w.scene, nullptr) << "the glow scene ships in the overlay package";
  EXPECT_EQ(w.colour_kept, w.shown);
  EXPECT_EQ(Camera_IsSceneHooked(&Overlay_OnClockGlowFrame), 0) << "unhooked with the presentation";
}

TEST_F(PANELS_GAME, ADrillsHudStartLoadsTheShippedPackageAndItsEndUnloadsIt) {
  constexpr uint32_t kTextureType = 0x5C369069u, kModelType = 0xE26C9B5Du;
  auto find = [](uint32_t name, uint32_t type) {
    return Util_FindResource(KZRESOURCE_DATA_KIND, DRILLS_CONTEXT, name, type, 0, nullptr, 0);
  };
  ASSERT_EQ(find(DRILLS_CARD_TEXTURE, kTextureType), nullptr);
  GameType_SetDrillRunning(1);
  Overlay_StartDrillsChallengeHud();
  EXPECT_EQ(Overlay_IsDrillsHudLoaded(), 1);
  EXPECT_NE(find(DRILLS_CARD_TEXTURE, kTextureType), nullptr) << "loaded before the start returns";
  EXPECT_NE(find(DRILLS_INTRO_MODEL, kModelType), nullptr);
  EXPECT_NE(find(DRILLS_RING_MODEL, kModelType), nullptr);
  Overlay_EndDrillsChallengeHud();
  GameType_SetDrillRunning(0);
  EXPECT_EQ(Overlay_IsDrillsHudLoaded(), 0);
  EXPECT_EQ(find(DRILLS_CARD_TEXTURE, kTextureType), nullptr) << "unloaded by the end";
}

// Between two frames of the running game (outside the match update, as
// the tutorial's and the cut-ins' own menus run them).
struct CAMP_WATCH {
  int64_t frames = 0;
  int32_t done = 0, updating = 1, exhibition_tutorial = -1, tutorial_active = 0, step_after = 0, text_priority = 0, text_layer = -1,
          cut_in_layer = -1, states[4] = {-1, -1, -1, -1}, removed = 0;
  // The cut-in's menu over the match while it plays, with the holds it sets.
  int32_t camp_done = -1, camp_total = 0;
  std::u16string lesson_title, next_move;
  int32_t natives_bound = 0, menu_covers = 0, input_hold = 0, menu_gone = 0, input_hold_after = -1;
  uint32_t menu_word = 0, menu_word_after = 1;
  uint32_t scorebug_hold = 0;
  uint32_t title = 0, text_value = 0, second_value = 0;
  std::u16string text_printed, title_printed;
  // A token text printed with the game's handlers as the element's draw
  // prints it.
  static std::u16string Print(const OVERLAY_ELEMENT* e, const char16_t* token) {
    Overlay_InstallTextHandler();
    OVERLAY_ELEMENT* before = Overlay_GetTextHandler()->element;
    Overlay_SetTextHandlerElement(const_cast<OVERLAY_ELEMENT*>(e));
    char16_t out[128];
    KZSTRINGBUFFER pipe(out, 128);
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &argument};
    pipe.Format(token, &list);
    Overlay_SetTextHandlerElement(before);
    Overlay_RemoveTextHandler();
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  static uint32_t Value(const OVERLAY_ELEMENT* e, uint32_t name) {
    const OVERLAY_PARAMETER* p = e ? Overlay_FindParameter(e->parameters, name) : nullptr;
    return p && p->kind == 4 ? p->words[0] : 0;
  }
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<CAMP_WATCH*>(context);
    if (w->done || Presentation_IsTeaserActive() || ++w->frames < 10) return;
    w->done = 1;
    OVERLAY_MANAGER* m = Overlay_GetManager();
    w->updating = Main_IsMatchUpdating();
    w->exhibition_tutorial = Overlay_GetTutorialState()->active;
    // The set-up turned to a training-camp game and the overlay started
    // again, as a lesson's match starts it.
    const int32_t play_type = GameMode_GetPlayType(), option = GameMode_GetPlayTypeOption();
    GameMode_SetPlayType(3);
    GameMode_SetPlayTypeOption(6);
    Overlay_EndDataPanels();
    Overlay_StartDataPanels();
    GameMode_SetPlayType(play_type);
    GameMode_SetPlayTypeOption(option);
    w->tutorial_active = Overlay_GetTutorialState()->active;
    // The camp's shipped drills: their moves and the lesson's texts.
    Overlay_CountTutorialItems(&w->camp_done, &w->camp_total);
    w->lesson_title = Print(nullptr, u"{0:OVERLAY:CAMP_ATQCZ0Q:MOVES:TITLE}");
    w->next_move = Print(nullptr, u"{0:OVERLAY:CAMP_ATQCZ0Q:MOVES:MOVE:NEXT_MOVE}");
    // The data set ships no scenes for the camp's panels: step 1 waits.
    Overlay_UpdateTutorial(1.0f / 60.0f);
    w->step_after = Overlay_GetTutorialState()->step;
    Overlay_ShowTutorialFeedback();
    const OVERLAY_ELEMENT* text = Overlay_FindElement(m, TUTORIAL_TEXT_PANEL, &w->text_layer);
    w->text_value = Value(text, OVERLAY_TEXT_PARAMETER);
    w->second_value = Value(text, TUTORIAL_TEXT_SECOND_VALUE);
    w->text_printed = Print(text, u"{0:OVERLAY:PARAMETER_ARYFEPN:TEXT}");
    w->text_priority = text ? text->draw_priority : 0;

    // The rules start and continue the cut-in through its natives.
    const SCRIPT_NATIVE_ROW* natives = Script_GetNativesTable(1, nullptr);
    // The historic intro's start and close: rows only the V2 table has.
    const SCRIPT_NATIVE_ROW* v2 = Script_GetNativesTable(0, nullptr);
    w->natives_bound = natives[1485].native && natives[1486].native && v2[1449].native && v2[1450].native ? 1 : 0;
    if (!w->natives_bound) return GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
    natives[1485].native();
    Overlay_FindElement(m, CAREER_STAT_ELEMENT, &w->cut_in_layer);
    w->states[0] = Overlay_GetCareerStatCutIn().base.state;
    Overlay_UpdateCareerStatCutIn(1.0f / 60.0f);
    w->states[1] = Overlay_GetCareerStatCutIn().base.state;
    const OVERLAY_ELEMENT* cut_in = Overlay_FindShownElement(m, CAREER_STAT_ELEMENT);
    w->title = Value(cut_in, "TITLE"_kzhash);
    w->title_printed = Print(cut_in, u"{0:OVERLAY:PARAMETER_ARYFEPN:TITLE}");
    Overlay_UpdateCareerStatCutIn(1.0f / 60.0f);  // the go request
    w->states[2] = Overlay_GetCareerStatCutIn().base.state;
    MENU_PROCESS* process = Main_GetMainProcess();
    w->menu_covers = VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN ? 1 : 0;
    w->input_hold = Controller_GetInputHold();
    w->menu_word = FRONTEND_OVERLAY_MENU_WORD;
    w->scorebug_hold = Overlay_GetScorebugHold();
    natives[1486].native();
    Overlay_UpdateCareerStatCutIn(1.0f / 60.0f);
    Overlay_UpdateCareerStatCutIn(1.0f / 60.0f);
    w->states[3] = Overlay_GetCareerStatCutIn().base.state;
    w->removed = Overlay_FindShownElement(m, CAREER_STAT_ELEMENT) ? 0 : 1;
    w->menu_gone = VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN ? 1 : 0;
    w->input_hold_after = Controller_GetInputHold();
    w->menu_word_after = FRONTEND_OVERLAY_MENU_WORD;
    GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
};

TEST_F(PANELS_GAME, TheCampTutorialStartsOnlyInACampGameItsTextPanelHoldsItsTextsAndACareerCutInPlaysUnderItsMenu) {
  CAMP_WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &CAMP_WATCH::OnFrame;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  std::printf("[ game ] tutorial %d step %d, text %08X/%08X at %d on layer %d, cut-in layer %d states %d %d %d %d\n",
              w.tutorial_active, w.step_after, w.text_value, w.second_value, w.text_priority, w.text_layer,
              w.cut_in_layer, w.states[0], w.states[1], w.states[2], w.states[3]);
  ASSERT_EQ(w.done, 1) << result.reason;
  EXPECT_EQ(w.updating, 0);
  EXPECT_EQ(w.exhibition_tutorial, 0) << "an exhibition on the default league, which holds the camp's team";
  EXPECT_EQ(w.tutorial_active, 1) << "a training-camp game on it";
  int32_t moves = 0;
  for (int32_t d = 0; d < TRAINING_CAMP_DRILLS; ++d) moves += TrainingCamp_GetItemCount(d);
  EXPECT_EQ(w.camp_total, moves) << "the camp's drills' moves, none done at its start";
  EXPECT_EQ(w.camp_done, 0);
  EXPECT_EQ(w.lesson_title, u"Lesson: Ball handling");
  EXPECT_EQ(w.next_move, u"Next: Crossover");
  EXPECT_EQ(w.step_after, 1) << "its missing panels hold step 1";
  EXPECT_EQ(w.text_layer, 1);
  EXPECT_EQ(w.text_value, Overlay_GetPresentationText(TUTORIAL_TEXT_FEEDBACK));
  EXPECT_EQ(w.second_value, w.text_value);
  EXPECT_EQ(w.text_printed, u"Keep at it") << "the feedback text prints through the panel's value";
  EXPECT_EQ(w.text_priority, 9);
  ASSERT_EQ(w.natives_bound, 1) << "the program binds the cut-in's start and continue rows";
  EXPECT_EQ(w.cut_in_layer, 1);
  const int32_t expected[4] = {1, 2, 3, 0};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(w.states[i], expected[i]) << i;
  EXPECT_EQ(w.title, CAREER_TITLE_TEXTS[0]) << "the career flag is clear in an exhibition";
  EXPECT_EQ(w.title_printed, u"Career update");
  EXPECT_EQ(w.removed, 1);
  EXPECT_EQ(w.menu_covers, 1) << "the go pushes the cut-in's menu over the match";
  EXPECT_EQ(w.input_hold, 1);
  EXPECT_EQ(w.scorebug_hold, 1u);
  EXPECT_EQ(w.menu_gone, 1) << "its end pops it";
  EXPECT_EQ(w.input_hold_after, 0);
  EXPECT_EQ(w.menu_word, "CareerStatCutIn"_kzhash) << "the front end's overlay menu while it plays";
  EXPECT_EQ(w.menu_word_after, 0u);
}

// A ladder battle of three a side: the front end's record of the home
// team's players against rungs of the away team's; the legends' ladder
// wiring reads the battle; the historic intro's start and close natives
// take three subject ids; the live-season slab and tombstone natives; a
// career cut-in the rules continue leaves through its own menu's frames;
// the tutorial's stored menu closes.
struct LADDER_WATCH {
  int32_t done = 0, kind = -1, rungs = 0, side = 0, rung = -2, rung_player = 0;
  int32_t intro_kind = -1, intro_count = 0, intro_after_close = -1, slab_events = 0;
  int32_t sorted_last = 0, place = -1, cut_in_pushed = 0, cut_in_frames = 0, cut_in_state = -1, menu_gone = 0;
  int32_t stored_closed = 0;
  int64_t frames = 0;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<LADDER_WATCH*>(context);
    if (w->done || Presentation_IsTeaserActive() || ++w->frames < 10) return;
    MENU_PROCESS* process = Main_GetMainProcess();
    const LEGENDS_SERVICES& legends = Overlay_GetLegendsServices();
    // The first rung's game under way.
    if (legends.Ladder_GetCurrentRung() < 0 && w->frames < 900) return;
    w->kind = GameType_GetCurrentKind();
    w->rungs = legends.Ladder_GetTotalRungs();
    w->side = legends.Ladder_GetTeamSize();
    w->rung = legends.Ladder_GetCurrentRung();
    w->rung_player = legends.Ladder_GetRungPlayer(0, 2) != nullptr;
    const SCRIPT_NATIVE_ROW* v1 = Script_GetNativesTable(1, nullptr);
    const SCRIPT_NATIVE_ROW* v2 = Script_GetNativesTable(0, nullptr);
    // The intro of the home side's three court players.
    reinterpret_cast<void (*)(uint16_t, uint16_t, uint16_t)>(v2[1449].native)(13, 14, 15);
    w->intro_kind = Overlay_GetLegendsIntro().kind;
    w->intro_count = Overlay_GetLegendsIntro().count;
    v2[1450].native();
    w->intro_after_close = Overlay_GetLegendsIntro().active && !Overlay_GetLegendsIntro().closing;
    Overlay_EndLegendsIntro();
    // The slab's set-up for the first conference, once it is up.
    OVERLAY_MANAGER* m = Overlay_GetManager();
    Overlay_Show(m, "SlabOverlay"_kzhash, 1);
    reinterpret_cast<void (*)(uint8_t)>(v1[1488].native)(1);
    const OVERLAY_ELEMENT* slab = Overlay_FindElement(m, "SlabOverlay"_kzhash, nullptr);
    for (const OVERLAY_COMMAND* c = slab ? slab->first_command : nullptr; c; c = c->next)
      w->slab_events += c->kind == OVERLAY_COMMAND_EVENT && c->argument1 == "SetupEastern"_kzhash;
    Overlay_Hide(m, "SlabOverlay"_kzhash);
    // The tombstone's stats by the home team's place: the unranked first.
    SCRIPT_PRESENTATION_VARIABLES& v = Script_PresentationVariables();
    const SCRIPT_PRESENTATION_VARIABLES saved = v;
    const int32_t stats[SCRIPT_PRESENTATION_STATS] = {55, 9001, 9002, 9003, 9004};
    for (int32_t i = 0; i < SCRIPT_PRESENTATION_STATS; ++i) v.tombstone_stats[i] = stats[i];
    Overlay_SetTombstoneTeam(GameMode_GetHomeTeam());
    w->place = Stats_GetRankPlace(GameMode_GetHomeTeam(), STATS_RANK_TEAMS, Overlay_GetStatRankingColumn(55),
                                  Stats_FindScopeChoice(v.tombstone_scopes[0]));
    v1[1490].native();
    w->sorted_last = v.tombstone_stats[SCRIPT_PRESENTATION_STATS - 1];
    Overlay_SetTombstoneTeam(nullptr);
    v = saved;
    // The career-stat cut-in: shown and pushed, then continued by the rules.
    v1[1485].native();
    Overlay_UpdateCareerStatCutIn(1.0f / 60.0f);
    Overlay_UpdateCareerStatCutIn(1.0f / 60.0f);
    w->cut_in_pushed = VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN ? 1 : 0;
    // The program's own frames under the cut-in's menu, which runs the
    // match's updates, until the rules' continue has carried it out.
    v1[1486].native();
    for (; w->cut_in_pushed && w->cut_in_frames < 30 && Overlay_GetCareerStatCutIn().base.state != 0; ++w->cut_in_frames)
      Main_UpdateFrame(process);
    w->cut_in_state = Overlay_GetCareerStatCutIn().base.state;
    w->menu_gone = VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN ? 1 : 0;
    // The tutorial's stored menu closes with the one opened over it; a menu
    // no longer on the stack is left alone.
    static const MENU_DEFINITION kStored{}, kOver{};
    VelkoMenu_PushMenu(process, &kStored);
    VelkoMenu_PushMenu(process, &kOver);
    Overlay_GetTutorialServices().Panel_CloseMenu(const_cast<MENU_DEFINITION*>(&kStored));
    w->stored_closed = VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN ? 1 : 0;
    Overlay_GetTutorialServices().Panel_CloseMenu(const_cast<MENU_DEFINITION*>(&kStored));
    w->stored_closed += VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN ? 1 : 0;
    w->done = 1;
    GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
};

TEST_F(PANELS_GAME, ALadderBattleStartsFromTheFrontEndsRecordItsIntroAndSeasonNativesRunAndACutInLeavesThroughItsMenu) {
  LADDER_WATCH w;
  KZMATCH_OPTIONS options;
  options.street_kind = 1;
  options.seed = 5;
  options.frame = &LADDER_WATCH::OnFrame;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  std::printf("[ game ] ladder kind %d, %d rungs of %d, rung %d; intro %d of %d; place %d; cut-in %d frames\n", w.kind,
              w.rungs, w.side, w.rung, w.intro_kind, w.intro_count, w.place, w.cut_in_frames);
  ASSERT_EQ(w.done, 1) << result.reason;
  EXPECT_EQ(w.kind, 3) << "a ladder battle";
  EXPECT_GE(w.rungs, 1);
  EXPECT_LE(w.rungs, LADDER_MAX_RUNGS);
  EXPECT_EQ(w.side, 3);
  EXPECT_GE(w.rung, 0) << "a rung is being played";
  EXPECT_EQ(w.rung_player, 1) << "the first rung's third opponent";
  EXPECT_EQ(w.intro_kind, 2) << "three a side";
  EXPECT_EQ(w.intro_count, 3) << "the three subject ids' players";
  EXPECT_EQ(w.intro_after_close, 0) << "the close closes or ends it";
  EXPECT_EQ(w.slab_events, 1) << "the conference's set-up event";
  if (w.place > 0) {
    EXPECT_EQ(w.sorted_last, 55) << "a ranked stat after the unranked";
  }
  ASSERT_EQ(w.cut_in_pushed, 1);
  EXPECT_EQ(w.cut_in_state, 0) << "the menu's own frames carry the continue out";
  EXPECT_EQ(w.menu_gone, 1);
  EXPECT_EQ(w.stored_closed, 2) << "closed once, the second close left the match alone";
}

// A career-stat cut-in the rules start through their native: the program's
// match frames alone carry it from its shown element to its menu, whose own
// frames carry it, once the rules continue it, back out to the match.
struct CUT_IN_WATCH {
  int32_t started = 0, done = 0, held = -1, state_at_start = -1;
  int64_t start_frame = 0, menu_frame = 0;
  int32_t states_seen = 0;  // bit per state seen after a match frame
  int32_t menu_states = 0, menu_frames = 0, state_after = -1, menu_gone = 0;
  static void OnFrame(int64_t frame, void* context) {
    auto* w = static_cast<CUT_IN_WATCH*>(context);
    if (w->done || Presentation_IsTeaserActive() || frame < 10) return;
    MENU_PROCESS* process = Main_GetMainProcess();
    const SCRIPT_NATIVE_ROW* natives = Script_GetNativesTable(1, nullptr);
    if (!w->started) {
      w->started = 1;
      w->start_frame = frame;
      natives[1485].native();
      w->state_at_start = Overlay_GetCareerStatCutIn().base.state;
      return;
    }
    const int32_t state = Overlay_GetCareerStatCutIn().base.state;
    w->states_seen |= 1 << state;
    if (VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN) {
      if (frame - w->start_frame > 600) {
        w->done = 1;
        GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
      }
      return;
    }
    // The go has pushed the cut-in's menu: the match's loop stops here, so
    // the program's frames run on under the menu.
    w->menu_frame = frame;
    w->held = Main_IsMatchUpdating();
    natives[1486].native();
    for (; w->menu_frames < 30 && Overlay_GetCareerStatCutIn().base.state != 0; ++w->menu_frames) {
      w->menu_states |= 1 << Overlay_GetCareerStatCutIn().base.state;
      Main_UpdateFrame(process);
    }
    w->state_after = Overlay_GetCareerStatCutIn().base.state;
    w->menu_gone = VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN ? 1 : 0;
    w->done = 1;
    GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
};

TEST_F(PANELS_GAME, ACutInTheRulesStartReachesItsMenuThroughTheMatchFramesAndLeavesThroughItsOwn) {
  CUT_IN_WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &CUT_IN_WATCH::OnFrame;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  std::printf("[ game ] cut-in started at %lld, menu at %lld, states %x, menu states %x over %d frames\n",
              static_cast<long long>(w.start_frame), static_cast<long long>(w.menu_frame), w.states_seen,
              w.menu_states, w.menu_frames);
  ASSERT_EQ(w.started, 1) << result.reason;
  EXPECT_EQ(w.state_at_start, 1) << "the native shows the element and asks for the go";
  ASSERT_GT(w.menu_frame, 0) << "the match frames never pushed the cut-in's menu";
  EXPECT_LE(w.menu_frame - w.start_frame, 3) << "one match frame a state: shown, waiting, pushed";
  EXPECT_EQ(w.held, 0) << "the cut-in's menu holds the scorebug and input, not the match update";
  EXPECT_EQ(w.menu_states & (1 << 3), 1 << 3) << "its menu's frames run it from state 3";
  EXPECT_EQ(w.state_after, 0);
  EXPECT_EQ(w.menu_gone, 1) << "its end pops the menu back to the match";
}

}  // namespace panels_game_test
