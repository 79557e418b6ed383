// The venue in the program's own game: the arena record names the shipped
// stadium and board packages, the match loader loads them into their
// contexts (the stadium's form of the detail level), and every frame the
// arena is ready over the shipped bowl (every part class, the venue colour
// of its material, the camera's marker points, the fly cameras), the
// global lighting holds the package's values, the LED panels run over the
// bowl's panels and show the ad package's two ads (each panel its slice of
// the current ad, the next ad in the hidden half), the light show plays the stadium's show scene with its
// projectors, lights and focus points, the court-side figure set is built
// and every board finds its clips and its materials in the bowl, and the
// crowd's camera flashes run with their three frames from the shared game
// data, recording the "Cf" channel; in live play the arena's clock runs and
// the venue colour is the bowl's material's. Gameplay's bench queries
// answer the bowl's seats, each side's bench centre their mean; the
// bench players stand by their bench from the first frame, and the
// camera operators on their spots past the end lines. Every player model's
// draw takes the stadium floor's colour under its actor and its highlight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/figures/figure_set.h"
#include "presentation/arena/figures/media_figures.h"
#include "presentation/arena/venue/arena_locators.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/camera_flashes.h"
#include "presentation/arena/venue/led_panels.h"
#include "presentation/arena/venue/light_show.h"
#include "presentation/arena/venue/part_visibility.h"
#include "presentation/replay/replay_stream.h"
#include "league/game_mode/settings/general_options.h"
#include "presentation/flow/global_lighting.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "shell/match/game_loader.h"
#include "tests/shell/match/program_game.h"
#include "tools/arena/stadium_writer.h"
#include "tools/presentation/presentation_writer.h"

namespace venue_game_test {

constexpr uint32_t kStadiumContext = 0xD941FA55u;
constexpr uint32_t kLedBoardContext = 0xE0A0FDFDu;
constexpr uint32_t kAdContext = 0x82F9F723u;
constexpr int64_t kOpeningFrames = 300;

// The match loader's item of a context, loaded, with its file name; "" otherwise.
std::u16string LoadedFile(uint32_t context) {
  GAME_LOADER* loader = GameLoader_Get();
  for (int32_t i = 0; loader && loader->items && i < loader->count; ++i) {
    LOADER::ITEM* item = loader->GetItem(i);
    if (!item || item->GetContextHash() != context || item->LoadStatus() != LOADER_ITEM_LOADED) continue;
    const char16_t* name = item->GetFileName();
    return name ? name : u"";
  }
  return u"";
}

// The first colour word of a DXT1 pixelmap's block; 0 without its pixels.
uint32_t BlockColour(const GFX_TEXTURE* t, uint32_t bx, uint32_t by) {
  const uint8_t* data = t ? t->data.get() : nullptr;
  if (!data || bx >= t->width / 4u || by >= t->height / 4u) return 0;
  uint16_t c;
  std::memcpy(&c, data + (by * (t->width / 4u) + bx) * 8u, 2);
  return c;
}

// Every panel shows its slice of ad a in the half (the first block of
// each of the half's block rows).
bool PanelsShow(const ARENA_LED_STATE& led, int32_t ad, int32_t half) {
  for (int32_t i = 0; i < ARENA_LED_SLOTS; ++i) {
    const GFX_TEXTURE* map = led.slots[i].pixelmap;
    const uint32_t want = StadiumWriter_Dxt1Colour(StadiumWriter_AdColour(ad, static_cast<uint32_t>(i)));
    for (uint32_t by = 0; by < STADIUM_WRITER_AD_HEIGHT / 4; ++by)
      if (BlockColour(map, 0, static_cast<uint32_t>(half) * STADIUM_WRITER_AD_HEIGHT / 4 + by) != want) return false;
  }
  return true;
}

// Each side's bench: 14 seats where the bowl put them, and the team
// record's bench centre, where the bench players stand until a restart
// seats them, their mean.
bool BenchesAtTheSeats() {
  for (int32_t side = 0; side < 2; ++side) {
    if (Arena_GetBenchMarkerCount(side) != ARENA_LOCATOR_TABLE[side].count) return false;
    float sum[3] = {0.0f, 0.0f, 0.0f};
    for (int32_t n = 0; n < ARENA_LOCATOR_TABLE[side].count; ++n) {
      float p[3];
      Arena_GetBenchMarker(side, n, p);
      const std::array<float, 3> seat = StadiumWriter_BenchSeat(side, n);
      if (p[0] != seat[0] || p[1] != seat[1] || p[2] != seat[2]) return false;
      for (int k = 0; k < 3; ++k) sum[k] += p[k];
    }
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    for (int k = 0; k < 3; ++k)
      if (!team || std::fabs(team->bench_centre[k] - sum[k] / ARENA_LOCATOR_TABLE[side].count) > 0.01f) return false;
  }
  int32_t near = 0;
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    const float* c = b->team ? b->team->bench_centre : nullptr;
    const float* p = b->physics ? b->physics->position : nullptr;
    if (!c || !p || std::hypot(p[0] - c[0], p[2] - c[2]) > 250.0f) return false;
    ++near;
  }
  return near > 0;
}

// The camera operators' row answers the third scene's spots, and the
// camera operators stand on them, one on each.
bool OperatorsAtTheirSpots() {
  for (int32_t n = 0; n < STADIUM_WRITER_OPERATORS; ++n) {
    float p[4];
    uint32_t heading = 0;
    const std::array<float, 3> spot = StadiumWriter_CameraOperatorSpot(n);
    if (Arena_GetRow8Spot(n, p, &heading) != 1 || p[0] != spot[0] || p[2] != spot[2] ||
        heading != StadiumWriter_CameraOperatorHeading(n))
      return false;
  }
  uint32_t taken = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR); a; a = Actor_GetNextOfKind(a)) {
    const float* at = a->physics ? a->physics->position : nullptr;
    for (int32_t n = 0; at && n < STADIUM_WRITER_OPERATORS; ++n) {
      const std::array<float, 3> spot = StadiumWriter_CameraOperatorSpot(n);
      if (std::hypot(at[0] - spot[0], at[2] - spot[2]) <= 1.0f) taken |= 1u << n;
    }
  }
  return taken == (1u << STADIUM_WRITER_OPERATORS) - 1;
}

// The program's player-model material set-up, watched: after it the
// floor colour register holds the stadium floor's texel under the node's
// actor and the light register's last value the node's highlight.
struct PLAYER_MATERIALS {
  static inline PLAYERMODEL_MODEL_SERVICES program{};
  static inline int64_t draws = 0, floored = 0;
  static void SetUp(PLAYERMODEL_NODE* node, int32_t highlight) {
    program.setup_prop_material(node, highlight);
    ++draws;
    const float* floor = Gfx_GetCommandWriter()->shadow.pixel[GLOBALLIGHTING_REGISTER_FLOOR];
    const float* light = Gfx_GetCommandWriter()->shadow.pixel[GLOBALLIGHTING_REGISTER_LIGHT];
    // Without a matrix or a floor map: white.
    const float* at = node->world_matrices ? &node->world_matrices[0].m[3][0] : nullptr;
    const uint32_t c = at ? static_cast<uint32_t>(Presentation_SampleFloorColour(at)) : 0xFFFFFFFFu;
    int32_t same = light[3] == static_cast<float>(highlight) && floor[3] == 1.0f;
    for (int32_t k = 0; k < 3; ++k)
      same &= floor[k] == static_cast<float>((c >> (16 - 8 * k)) & 0xFFu) * (1.0f / 255.0f);
    floored += same;
  }
  // Once the program has installed its table.
  static void Watch() {
    if (program.setup_prop_material || !PlayerModel_GetModelServices().setup_prop_material) return;
    program = PlayerModel_GetModelServices();
    PLAYERMODEL_MODEL_SERVICES watched = program;
    watched.setup_prop_material = &SetUp;
    PlayerModel_SetModelServices(&watched);
  }
  static void Restore() {
    if (program.setup_prop_material) PlayerModel_SetModelServices(&program);
    program = PLAYERMODEL_MODEL_SERVICES{};
  }
};

struct WATCH {
  int64_t frames = 0, ready = 0, loaded = 0, whole_bowl = 0, markers = 0, lighting = 0, figures = 0, boards = 0;
  int64_t coloured = 0, advanced = 0, shows = 0, panels = 0, ads = 0, both_ads = 0, first_both = 0, flashes = 0;
  int64_t benches = 0, operators = 0, followed = 0;
  float last_elapsed = -1.0f;
  std::vector<std::pair<int64_t, int32_t>> featured;  // {frame, id} at each change

  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    ++w->frames;
    PLAYER_MATERIALS::Watch();
    if (!Arena_IsReady()) return;
    ++w->ready;
    const ArenaSceneState& s = Arena_GetSceneState();
    // The arena runs with the match's live frames (the opening before them
    // has its own scenes).
    const int32_t live = w->frames > kOpeningFrames;
    w->advanced += live && s.elapsed_time > w->last_elapsed;
    w->last_elapsed = s.elapsed_time;
    // The stadium's package of the detail level, and the board package.
    const int32_t low = GameMode_GetStadiumDetailLevel() != 1;
    w->loaded += LoadedFile(kStadiumContext) == (low ? u"s729_lo.iff" : u"s729.iff") &&
                 LoadedFile(kLedBoardContext) == u"boardclips.iff";
    // The LED panels run; at the low detail they are the bowl's own, each
    // over its pixelmap.
    const ARENA_LED_STATE& led = Arena_GetLedState();
    int32_t bound = led.started;
    for (const ARENA_LED_SLOT& slot : led.slots) bound &= !low || (slot.node && slot.pixelmap);
    w->panels += bound;
    // The ad package's two ads listed, the first in the shown half; once
    // the hidden half has loaded, the second there.
    const int32_t listed = LoadedFile(kAdContext) == u"dadboard729.iff" && led.count == 2 &&
                           led.list[0] == STADIUM_WRITER_ADS[0] && led.list[1] == STADIUM_WRITER_ADS[1];
    w->ads += listed && PanelsShow(led, STADIUM_WRITER_ADS[0], 0);
    if (listed && led.load[1] == ARENA_LED_IDLE && PanelsShow(led, STADIUM_WRITER_ADS[1], 1)) {
      if (!w->first_both) w->first_both = w->frames;
      ++w->both_ads;
    }
    // The bowl: every class of part once classified (the low detail has no
    // floor reflection), the fly cameras.
    uint32_t classes = 0;
    const GFX_SCENE_INSTANCE* main = s.main_scene;
    const auto* parts = main && main->parts ? Gfx_ScenePtr<GFX_SCENE_PART>(main->parts) : nullptr;
    for (int32_t i = 0; parts && i < main->part_count; ++i) classes |= parts[i].class_flags & ARENA_PART_CLASS_BITS;
    const uint32_t expected = low ? ARENA_PART_CLASS_BITS & ~ARENA_PART_REFLECTION : ARENA_PART_CLASS_BITS;
    w->whole_bowl += classes == expected && Arena_GetFlyCameraCount() == STADIUM_WRITER_FLY_CAMERAS;
    int32_t colour = 1;
    for (int k = 0; k < 4; ++k) colour &= s.venue_colour[k] == STADIUM_WRITER_VENUE_COLOUR[static_cast<size_t>(k)];
    w->coloured += live && colour;
    // The camera's marker points, where the stadium put them.
    int32_t at_markers = 1;
    for (int32_t n = 0; n < ARENA_LOCATOR_TABLE[2].count; ++n) {
      float p[4];
      const std::array<float, 3> expected = StadiumWriter_MarkerPoint(n);
      at_markers &= Arena_GetRow2Spot(n, p) == 1 && p[0] == expected[0] && p[1] == expected[1] && p[2] == expected[2];
    }
    w->markers += at_markers;
    w->benches += BenchesAtTheSeats();
    w->operators += OperatorsAtTheirSpots();
    // The stadium's global lighting.
    const presentation_writer::LIGHTING l = presentation_writer::PresentationWriter_DefaultLighting();
    int32_t lit = Presentation_IsGlobalLightingLoaded() && Presentation_GetFloorColourTexture();
    for (int32_t i = 0; i < 9; ++i) lit &= Presentation_GetGlobalLightingValue(i) == l.values[i];
    w->lighting += lit;
    // The light show over the stadium's show scene: its projectors, lights
    // and focus points, its time running in live play.
    const LightShowState& show = Arena_GetLightShowState();
    int32_t lit_show = show.ready && show.scenes[show.current] && show.lights[0] && show.lights[1] && show.focus[2];
    for (const uint8_t* projector : show.projectors) lit_show &= projector != nullptr;
    w->shows += lit_show && (!live || show.show_time > 0.0f);
    const ARENA_FIGURE_SET* set = Arena_GetMediaFiguresState().model;
    w->figures += set && set->figure_count > 0;
    // The court-side groups' levels are the targets of the crowd's
    // excitement the figures were last updated with.
    int32_t follows = set != nullptr;
    for (int32_t g = 0; set && g < ARENA_FIGURE_GROUPS; ++g) {
      int32_t t[3];
      Arena_FigureLevelTargets(set->groups[g].count, Arena_GetMediaFiguresState().level, t);
      for (int32_t k = 0; k < 3; ++k) follows &= set->groups[g].levels[k] == t[k];
    }
    w->followed += follows;
    if (w->featured.empty() || w->featured.back().second != Arena_GetBoardState().featured_id)
      w->featured.push_back({w->frames, Arena_GetBoardState().featured_id});
    // Every named clip slot found in the board package, every board's
    // material found in the bowl.
    const VideoBoardState& b = Arena_GetBoardState();
    int32_t whole = b.ready;
    for (int32_t board = 0; board < ARENA_BOARDS; ++board) {
      whole &= b.colour_scales[board].count > 0;
      for (int32_t c = 0; c < ARENA_BOARD_TABLE[board].clips; ++c)
        if (ARENA_BOARD_CLIPS[board][c].scene) whole &= b.clip_scenes[board][c] != nullptr;
    }
    w->boards += whole;
    const ARENA_FLASH_STATE& f = Arena_GetFlashState();
    w->flashes += f.started && f.textures[0] && f.textures[1] && f.textures[2] &&
                  Replay_FindChannel(Replay_ChannelId('C', 'f')) == &f.channel;
  }
};

class VENUE_GAME : public program_game::PROGRAM_GAME {};

TEST_F(VENUE_GAME, TheArenaLoadsTheStadiumItNamesAndItsScenesLightingFiguresAndBoardsHoldEveryFrame) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  options.frame_limit = 600;  // 300 live frames: the featured player changes three times
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  PLAYER_MATERIALS::Restore();
  ASSERT_GT(watch.frames, 300) << result.reason;
  std::printf("[ venue ] %lld player model draws, %lld with the floor under them\n",
              static_cast<long long>(PLAYER_MATERIALS::draws), static_cast<long long>(PLAYER_MATERIALS::floored));
  EXPECT_GT(PLAYER_MATERIALS::draws, 0) << "the player models' draws set their material up";
  EXPECT_EQ(PLAYER_MATERIALS::floored, PLAYER_MATERIALS::draws);
  // Ready from the match start, and its clock runs every frame.
  EXPECT_GT(watch.ready, watch.frames - 10);
  EXPECT_EQ(watch.advanced, watch.frames - kOpeningFrames);
  EXPECT_EQ(watch.loaded, watch.ready);
  EXPECT_EQ(watch.whole_bowl, watch.ready);
  EXPECT_EQ(watch.coloured, watch.frames - kOpeningFrames);
  EXPECT_EQ(watch.markers, watch.ready);
  EXPECT_EQ(watch.benches, watch.ready);
  EXPECT_EQ(watch.operators, watch.ready);
  EXPECT_EQ(watch.lighting, watch.ready);
  EXPECT_EQ(watch.shows, watch.ready);
  EXPECT_EQ(watch.panels, watch.ready);
  EXPECT_EQ(watch.ads, watch.ready);
  // The hidden half's ad streams in on its request and stays once copied.
  EXPECT_GT(watch.first_both, 0);
  EXPECT_EQ(watch.both_ads, watch.frames - watch.first_both + 1);
  EXPECT_EQ(watch.figures, watch.ready);
  EXPECT_EQ(watch.followed, watch.ready);
  EXPECT_EQ(watch.boards, watch.ready);
  // The boards' featured player alternates between the two roster ids
  // outside historic games, at most once every 1.5 s.
  ASSERT_GE(watch.featured.size(), 3u);
  for (size_t i = 1; i < watch.featured.size(); ++i) {
    EXPECT_EQ(watch.featured[i].second, watch.featured[i - 1].second == 1017 ? 2480 : 1017) << i;
    if (i > 1) EXPECT_GE(watch.featured[i].first - watch.featured[i - 1].first, 90) << i;
  }
  EXPECT_EQ(watch.flashes, watch.ready);
  // The match's end releases the arena.
  EXPECT_EQ(Arena_IsReady(), 0);
  EXPECT_EQ(Arena_GetLightShowState().ready, 0);
  EXPECT_EQ(Arena_GetFlashState().started, 0);
  EXPECT_EQ(Replay_FindChannel(Replay_ChannelId('C', 'f')), nullptr);
  // So are the boards' targets and blocks and the figure set.
  EXPECT_EQ(Arena_GetBoardState().ready, 0);
  for (const void* memory : Arena_GetBoardState().target_memory) EXPECT_EQ(memory, nullptr);
  EXPECT_EQ(Replay_FindChannel(ARENA_BOARD_CHANNEL_ID), nullptr);
  EXPECT_EQ(Arena_GetMediaFiguresState().model, nullptr);
  EXPECT_EQ(Replay_FindChannel(ARENA_FIGURE_CHANNEL_ID), nullptr);
}

}  // namespace venue_game_test
