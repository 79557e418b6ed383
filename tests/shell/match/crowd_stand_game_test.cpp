// The crowd in the program's own game on the built data set: the match's
// static items load "crowd.iff"; its start fills the arena from the
// matchup's crowd level and the venue's capacity, creates the crowd
// instance from the package's crowd data and crowd model scene and starts
// the 60 prototypes' slots; every frame advances them.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/anim_ref_types.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "engine/resource/resource_registry.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/closeup_crowd.h"
#include "presentation/arena/crowd/closeup_replay.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_instance.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/arena/crowd/vendors.h"
#include "render/resource/texture.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_records.h"
#include "render/resource/texture_handler.h"
#include "tools/crowd/crowd_writer.h"
#include "tests/support/recorded_frame.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace crowd_stand_game_test {

struct WATCH {
  int32_t frames = 0, active = 0, seats = 0, animating = 0, moved = 0;
  float fans = 0.0f, first_time = -1.0f;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    ++w->frames;
    const CROWD_INSTANCE* instance = Arena_GetCrowdInstance();
    w->active += Arena_IsCrowdActive() && instance && instance->IsReady();
    if (const CROWD_DATA_HEADER* data = Arena_GetCrowdData()) w->seats = static_cast<int32_t>(data->seat_count);
    w->animating += Arena_IsCrowdAnimationOn();
    w->fans = Arena_GetHomeFans() + Arena_GetAwayFans();
    const float t = Arena_GetCrowdSlot(0)->time;
    if (w->first_time < 0.0f) w->first_time = t;
    else if (t != w->first_time) w->moved = 1;
  }
  static int32_t Stop(void* context) { return static_cast<WATCH*>(context)->frames >= 900 ? 1 : 0; }
};

class CROWD_STAND_GAME : public program_game::PROGRAM_GAME {};

TEST_F(CROWD_STAND_GAME, TheMatchFillsTheStandsShowsThemAndAnimatesThemInEveryFrame) {
  WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.frame = &WATCH::OnFrame;
  options.stop = &WATCH::Stop;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(result.stopped, 1) << result.reason;
  EXPECT_EQ(w.frames, 900);
  EXPECT_EQ(w.active, w.frames) << "the stand shows in every frame";
  EXPECT_EQ(w.seats, 2000) << "the default stadium's seats";
  EXPECT_GT(w.fans, 1000.0f) << "the matchup's level of the venue's capacity";
  EXPECT_EQ(w.animating, w.frames) << "the 60 slots run in every frame";
  EXPECT_EQ(w.moved, 1) << "and advance once play runs";
}

// The matchup decides how full and loud the arena is: the home side's fan
// interest, hype and its id, stars and standings in the league's records.
// The default league's team 0 (interest 0.55, no stars) meets the floor,
// team 5 the id row that fills its arena; the fans and the seats shown
// follow the level.
struct MATCHUP_WATCH {
  int32_t frames = 0, threshold = -1;
  float level = -1.0f, fans = 0.0f;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<MATCHUP_WATCH*>(context);
    if (++w->frames != 30) return;
    w->level = Arena_GetCrowdLevel();
    w->fans = Arena_GetHomeFans() + Arena_GetAwayFans();
    w->threshold = Arena_GetDensityThreshold();
  }
  static int32_t Stop(void* context) { return static_cast<MATCHUP_WATCH*>(context)->frames >= 900 ? 1 : 0; }
};

TEST_F(CROWD_STAND_GAME, TheMatchupSetsHowFullTheArenaIsAndHowManySeatsShow) {
  struct CASE {
    int32_t home;
    float level, capacity;
  };
  const CASE cases[] = {{0, 0.5f, 17000.0f}, {5, 1.0f, 17500.0f}};
  for (const CASE& c : cases) {
    MATCHUP_WATCH w;
    KZMATCH_OPTIONS options;
    options.home = c.home;
    options.away = c.home == 1 ? 2 : 1;
    options.period_minutes = 1;
    options.frame = &MATCHUP_WATCH::OnFrame;
    options.stop = &MATCHUP_WATCH::Stop;
    options.context = &w;
    KZMATCH_RESULT result;
    KzMatch_PlayGame(options, &result);
    ASSERT_EQ(result.stopped, 1) << result.reason;
    SCOPED_TRACE(c.home);
    EXPECT_FLOAT_EQ(w.level, c.level);
    EXPECT_NEAR(w.fans, c.level * c.capacity, 1.0f) << "the level's share of the home arena";
    EXPECT_EQ(w.threshold, static_cast<int32_t>(c.level * 255.0f)) << "the seats shown follow it";
  }
}

// The start dresses the fans: the clothing colours the members' key colour
// map binds are remixed from the palette's shirt colours, each texel
// keeping its own shading in alpha.
TEST_F(CROWD_STAND_GAME, TheStartDressesTheFansInThePalettesColours) {
  struct DRESS_WATCH {
    int32_t frames = 0, from_palette = 0, alpha_kept = 0, texels = 0;
    static void OnFrame(int64_t, void* context) {
      auto* w = static_cast<DRESS_WATCH*>(context);
      if (++w->frames != 30) return;
      auto* t = static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, CROWD_CLOTHING_TEXTURE,
                                                            GFX_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
      uint32_t cw = 0, ch = 0, pw = 0, ph = 0, levels = 0;
      const std::vector<uint32_t> loaded = CrowdWriter_Clothing(&cw, &ch);
      const std::vector<uint32_t> palette = CrowdWriter_Palette(&pw, &ph, &levels);
      std::vector<uint32_t> texels(loaded.size());
      if (!t || !Gfx_ReadTextureRect(t, GFX_TEXTURE_RECT{0, 0, 0, 0, 0, cw, ch, 1}, texels.data(), 0, 4 * cw, 4 * cw * ch))
        return;
      w->texels = static_cast<int32_t>(texels.size());
      for (size_t i = 0; i < texels.size(); ++i) {
        w->alpha_kept += (texels[i] >> 24) == (loaded[i] >> 24);
        for (uint32_t c : palette)
          if ((c & 0xFFFFFFu) == (texels[i] & 0xFFFFFFu)) {
            ++w->from_palette;
            break;
          }
      }
    }
    static int32_t Stop(void* context) { return static_cast<DRESS_WATCH*>(context)->frames >= 900 ? 1 : 0; }
  };
  DRESS_WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.frame = &DRESS_WATCH::OnFrame;
  options.stop = &DRESS_WATCH::Stop;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(result.stopped, 1) << result.reason;
  ASSERT_EQ(w.texels, 32 * 32) << "the clothing colours load with the crowd";
  EXPECT_EQ(w.from_palette, w.texels) << "every texel a shirt colour, none of the loaded grey";
  EXPECT_EQ(w.alpha_kept, w.texels);
}

// The far rows in the program's game: the card material binds the
// instance's atlas targets; once the match world is drawn (after the
// opening presentation), every frame's pose preparation bakes every atlas
// cell before the world and the second pass draws the card rows from it.
struct ATLAS_WATCH {
  int32_t frames = 0, bound = 0, baked = 0, card_frames = 0, first_drawn = 0;
  uint32_t last_bake = 0;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<ATLAS_WATCH*>(context);
    ++w->frames;
    const CROWD_INSTANCE* instance = Arena_GetCrowdInstance();
    auto* cards = static_cast<GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, 0x80FE4F18u, CROWD_SCENE_TYPE, 0, nullptr, 0));
    if (!instance || !cards || cards->node_count < 1) return;
    int32_t both = 1;
    for (const auto& [slot, which] : {std::pair{CROWD_ATLAS_A_PARAMETER, 0}, std::pair{CROWD_ATLAS_B_PARAMETER, 1}}) {
      GFX_PARAMETER_HANDLE h{};
      const auto* s = Gfx_FindSceneTextureSlot(cards->Nodes(), slot, &h) ? static_cast<GFX_TEXTURE_SLOT*>(h.entry) : nullptr;
      const auto* binding = s ? reinterpret_cast<const GFX_TEXTURE_BINDING*>(cards->Nodes()->data.get() + s->binding_offset)
                              : nullptr;
      both &= binding && instance->AtlasTarget(which) && binding->texture.get() == instance->AtlasTarget(which);
    }
    w->bound += both;
    const CROWD_DRAW_COUNTS& bake = instance->LastBake();
    if (bake.frame != w->last_bake && bake.members == instance->CardRecordCount()) ++w->baked;
    if (bake.frame && !w->first_drawn) w->first_drawn = w->frames;
    w->last_bake = bake.frame;
    w->card_frames += instance->LastCounts().card_quads > 0;
  }
  static int32_t Stop(void* context) { return static_cast<ATLAS_WATCH*>(context)->frames >= 600 ? 1 : 0; }
};

TEST_F(CROWD_STAND_GAME, TheFarRowsAreDrawnFromTheAtlasBakedEachFrame) {
  ATLAS_WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.frame = &ATLAS_WATCH::OnFrame;
  options.stop = &ATLAS_WATCH::Stop;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(result.stopped, 1) << result.reason;
  EXPECT_EQ(w.bound, w.frames) << "the card material samples atlas A and B";
  ASSERT_GT(w.first_drawn, 0) << "the world is drawn";
  const int32_t drawn = w.frames - w.first_drawn + 1;
  EXPECT_GE(drawn, 300);
  EXPECT_EQ(w.baked, drawn) << "every cell baked anew each drawn frame";
  EXPECT_EQ(w.card_frames, drawn) << "the card rows drawn from it";
}

// Close-up fans in the program's game: groups spawned at a seat of the
// stands two seconds in play their act while the game goes on; the match
// end stops them and lets them go. The game itself is the one without them:
// the fans draw only the engine's generator.
struct CLOSEUP_WATCH {
  int32_t frames = 0, on = 0, most = 0, released_at = -1;
  int32_t spawn = 1;
  uint64_t game_draw = 0;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<CLOSEUP_WATCH*>(context);
    ++w->frames;
    w->on += Arena_IsCloseUpCrowdOn();
    const int32_t n = Arena_GetCloseUpMemberCount();
    if (n > w->most) w->most = n;
    if (w->most > 0 && n == 0 && w->released_at < 0) w->released_at = w->frames;
    if (w->spawn && w->frames == 120)
      if (const CROWD_DATA_HEADER* data = Arena_GetCrowdData()) {
        const CROWD_SEAT_RECORD& s = data->seats.get()[data->groups.get()[data->first_seat_group].first_seat];
        const float at[4] = {float(s.x), 0.0f, float(s.z), 1.0f};
        Arena_SetCloseUpDuration(1.5f);
        Arena_SpawnCloseUpGroups(5, 8, at, 1.0f);
      }
    w->game_draw = Util_GetGameRandomGenerator().last;
  }
  static int32_t Stop(void* context) { return static_cast<CLOSEUP_WATCH*>(context)->frames >= 900 ? 1 : 0; }
};

TEST_F(CROWD_STAND_GAME, CloseUpFansActWhileTheGamePlaysOnUnchanged) {
  KZMATCH_RESULT results[2];
  CLOSEUP_WATCH watches[2];
  for (int32_t with = 1; with >= 0; --with) {
    CLOSEUP_WATCH& w = watches[with];
    w.spawn = with;
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.frame = &CLOSEUP_WATCH::OnFrame;
    options.stop = &CLOSEUP_WATCH::Stop;
    options.context = &w;
    KzMatch_PlayGame(options, &results[with]);
    ASSERT_EQ(results[with].stopped, 1) << results[with].reason;
    EXPECT_EQ(Arena_IsCloseUpCrowdOn(), 0) << "the match end stops them";
    EXPECT_EQ(Arena_GetCloseUpMemberCount(), 0);
  }
  const CLOSEUP_WATCH& w = watches[1];
  EXPECT_EQ(w.on, w.frames) << "on in every frame of the match";
  EXPECT_GE(w.most, 2) << "groups of the seats' prototypes";
  // Each member goes back once its 1.5 s act is over; how long it takes
  // to meet its source slot depends on the crowd's own walk.
  EXPECT_TRUE(w.released_at < 0 || w.released_at > 120 + 90) << w.released_at;
  EXPECT_EQ(watches[0].most, 0) << "nobody spawns them in the game by itself";
  EXPECT_EQ(w.game_draw, watches[0].game_draw) << "the game's generator is where it was";
  for (int32_t t = 0; t < 2; ++t) EXPECT_EQ(results[1].teams[t].points, results[0].teams[t].points);
}

// Fans who celebrate a home basket in the program's game: the made basket
// lends spectators to close-up members at the nearest seats, each tied to
// a fan who plays one of the celebration clips; the clip's pose blends in
// over its first 0.4 s and out over its last, and when it ends the member
// lets the spectator go back, parked and untagged.
struct TIED_WATCH {
  int32_t frames = 0, most = 0, faded_in = 0, faded_out = 0, celebrating = 0, seated = 0, released = 0;
  int32_t parked = 1, done = 0;
  float last_time[CROWD_CLOSEUP_MEMBERS] = {};
  static bool Celebration(const ANIM_CLIP* clip) {
    for (int32_t r = 0; r < ACTOR_CELEBRATION_ROWS; ++r)
      for (int32_t c = 0; c < ACTOR_CELEBRATION_COLUMNS; ++c)
        if (clip && Actor_GetCelebrationEntry(r, c)->animation.get() == clip) return true;
    return false;
  }
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<TIED_WATCH*>(context);
    ++w->frames;
    const int32_t tied = Arena_GetCloseUpTiedCount();
    if (tied > w->most) w->most = tied;
    for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) {
      const CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(0, i);
      if (!m->active || !m->actor) continue;
      auto* a = static_cast<GAME_ACTOR*>(m->actor);
      const SPECTATOR_ACTOR* s = Actor_AsSpectator(a);
      if (!s || s->group != i || s->group_tag != ACTOR_CELEBRATION_TAG) continue;
      w->celebrating += Celebration(a->anim_player->layer_a->clip);
      const CROWD_SEAT_RECORD* seat = m->seats ? m->seats->seat : nullptr;
      w->seated += seat && !m->seats->next && a->physics->position[0] == float(seat->x) &&
                   a->physics->position[2] == float(seat->z);
      if (m->blend >= 1.0f) w->faded_in = 1;
      if (w->faded_in && m->blend > 0.0f && m->blend < 1.0f && a->anim_player->layer_a->time > w->last_time[i] &&
          a->anim_player->layer_a->time > 0.5f)
        w->faded_out = 1;
      w->last_time[i] = a->anim_player->layer_a->time;
    }
    if (w->most > 0 && tied == 0 && !w->released) {
      w->released = w->frames;
      for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); a; a = Actor_GetNextOfKind(a))
        w->parked &= Actor_AsSpectator(a)->group_tag == 0 && Actor_AsSpectator(a)->group == -1 &&
                     (a->flags & 3u) == 3u;
      w->done = w->faded_out;
    }
  }
  static int32_t Stop(void* context) {
    const auto* w = static_cast<TIED_WATCH*>(context);
    return w->done || w->frames >= 14400 ? 1 : 0;
  }
};

TEST_F(CROWD_STAND_GAME, AHomeBasketLendsSpectatorsToTiedFansWhoCelebrateAndGoBack) {
  TIED_WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.frame = &TIED_WATCH::OnFrame;
  options.stop = &TIED_WATCH::Stop;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(result.stopped, 1) << result.reason;
  ASSERT_GE(w.most, 1) << "a home basket near the seats lends spectators";
  EXPECT_LE(w.most, 4);
  EXPECT_GT(w.celebrating, 0) << "each plays one of the celebration clips";
  EXPECT_EQ(w.seated, w.celebrating) << "at its one seat";
  EXPECT_EQ(w.faded_in, 1) << "the fan takes the clip's pose";
  EXPECT_EQ(w.faded_out, 1) << "and gives it up before the clip ends";
  EXPECT_GT(w.released, 0);
  EXPECT_EQ(w.parked, 1) << "the spectators are back in the pool";
}

// The tied fans leave the game as it is whatever the presentation does: a
// second game of the same seed whose crowd differs as a drawn game's does
// from a headless one's (the engine's generator drawn on beside it, and
// close-up groups taking the seats nearest the ball every quarter second,
// the ones a home basket's fans would take) plays frame for frame the
// game without them: the game's generator and its score at every frame.
struct SAME_GAME_WATCH {
  int32_t frames = 0, limit = 0, stir = 0, tied_frames = 0, released = 0, most = 0;
  std::vector<uint64_t> draws;
  std::vector<int32_t> steps;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<SAME_GAME_WATCH*>(context);
    ++w->frames;
    if (w->stir) {
      for (int32_t k = 0; k < 1 + w->frames % 7; ++k) Util_GetRandomGenerator().Next();
      const GAME_BALL* ball = Ball_GetCurrentBall();
      if (ball && w->frames % 15 == 0) {
        Arena_SetCloseUpDuration(1.0f);
        Arena_SpawnCloseUpGroups(5, 6, ball->position, 1.0f);
      }
    }
    const int32_t tied = Arena_GetCloseUpTiedCount();
    w->tied_frames += tied > 0;
    if (tied > w->most) w->most = tied;
    if (w->most > 0 && tied == 0 && !w->released) w->released = w->frames;
    w->draws.push_back(Util_GetGameRandomGenerator().last);
    w->steps.push_back(GameTimer_GetStepCount());
  }
  static int32_t Stop(void* context) {
    const auto* w = static_cast<SAME_GAME_WATCH*>(context);
    if (w->limit) return w->frames >= w->limit ? 1 : 0;
    return (w->released && w->frames >= w->released + 300) || w->frames >= 14400 ? 1 : 0;
  }
};

TEST_F(CROWD_STAND_GAME, TiedFansLeaveTheGameAsItIsHoweverTheCrowdDiffers) {
  SAME_GAME_WATCH watches[2];
  KZMATCH_RESULT results[2];
  for (int32_t stir = 0; stir < 2; ++stir) {
    SAME_GAME_WATCH& w = watches[stir];
    w.stir = stir;
    w.limit = stir ? watches[0].frames : 0;
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.frame = &SAME_GAME_WATCH::OnFrame;
    options.stop = &SAME_GAME_WATCH::Stop;
    options.context = &w;
    KzMatch_PlayGame(options, &results[stir]);
    ASSERT_EQ(results[stir].stopped, 1) << results[stir].reason;
  }
  ASSERT_GT(watches[0].released, 0) << "a home basket lent fans, who went back";
  std::printf("[ fans ] tied in %d frames (at most %d) of the plain game, %d (at most %d) of the stirred one\n",
              watches[0].tied_frames, watches[0].most, watches[1].tied_frames, watches[1].most);
  ASSERT_EQ(watches[1].draws.size(), watches[0].draws.size());
  int32_t first = -1;
  for (size_t i = 0; i < watches[0].draws.size() && first < 0; ++i)
    if (watches[0].draws[i] != watches[1].draws[i] || watches[0].steps[i] != watches[1].steps[i])
      first = static_cast<int32_t>(i);
  EXPECT_EQ(first, -1) << "the games part at frame " << first;
  for (int32_t t = 0; t < 2; ++t) EXPECT_EQ(results[1].teams[t].points, results[0].teams[t].points);
}

// The concourse vendors in the program's game: the match start finds the
// default stadium's three routes and gives each a vendor, who walks it
// every frame once play runs; the short end walk's vendor is back at
// point 0 within the 20 s watched, and the match end stops them.
struct VENDOR_WATCH {
  int32_t frames = 0, three = 0, on = 0;
  int32_t last_point[3] = {0, 0, 0};
  int32_t moved[3] = {0, 0, 0};
  float first_x[3] = {}, first_z[3] = {};
  std::vector<int32_t> end_walk;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<VENDOR_WATCH*>(context);
    ++w->frames;
    w->on += Arena_IsVendorsOn();
    if (Arena_GetVendorCount() != 3) return;
    ++w->three;
    for (int32_t i = 0; i < 3; ++i) {
      const ARENA_VENDOR* v = Arena_GetVendor(i);
      if (w->three == 1) w->first_x[i] = v->anchor[0], w->first_z[i] = v->anchor[2];
      if (v->anchor[0] != w->first_x[i] || v->anchor[2] != w->first_z[i]) w->moved[i] = 1;
      if (i == 2 && v->point_index != w->last_point[i]) w->end_walk.push_back(v->point_index);
      w->last_point[i] = v->point_index;
    }
  }
  static int32_t Stop(void* context) { return static_cast<VENDOR_WATCH*>(context)->frames >= 1200 ? 1 : 0; }
};

TEST_F(CROWD_STAND_GAME, VendorsWalkTheStadiumsRoutesAndComeBackToTheirFirstPoint) {
  VENDOR_WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.frame = &VENDOR_WATCH::OnFrame;
  options.stop = &VENDOR_WATCH::Stop;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(result.stopped, 1) << result.reason;
  EXPECT_EQ(w.on, w.frames) << "on in every frame of the match";
  EXPECT_EQ(w.three, w.frames) << "one vendor a route";
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(w.moved[i], 1) << "vendor " << i << " walks";
  ASSERT_GE(w.end_walk.size(), 2u);
  EXPECT_EQ(w.end_walk[0], 1);
  EXPECT_EQ(w.end_walk[1], 0) << "and loops back to point 0";
  EXPECT_EQ(Arena_IsVendorsOn(), 0) << "the match end stops them";
}

// The match records the close-up members and the vendors every frame it
// captures: the last recorded frame's "C8", "C7" and "C6" played back
// through their channels rebuild the live members in the playback bank,
// seat for seat, and its "Cw" gives back the three vendors where they were.
struct REPLAY_WATCH {
  int32_t frames = 0, spawned_at = 0, checked = 0, members = 0, same_seats = 0, posed = 0, vendors = 0,
          same_points = 0;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<REPLAY_WATCH*>(context);
    ++w->frames;
    const CROWD_DATA_HEADER* data = Arena_GetCrowdData();
    const REPLAY_STREAM* stream = Replay_GetLiveStream();
    const int32_t recording = stream && Replay_GetFrameCount(stream) > 0;
    if (!w->spawned_at && recording && data) {
      w->spawned_at = w->frames;
      const CROWD_SEAT_RECORD& s = data->seats.get()[data->groups.get()[data->first_seat_group].first_seat];
      const float at[4] = {float(s.x), 0.0f, float(s.z), 1.0f};
      Arena_SetCloseUpDuration(30.0f);
      Arena_SpawnCloseUpGroups(5, 6, at, 1.0f);
    }
    if (w->checked || !w->spawned_at || w->frames < w->spawned_at + 60 || !Arena_GetCloseUpMemberCount()) return;
    using recorded_frame::RECORDED_FRAMES;
    const auto c8 = RECORDED_FRAMES::Find(static_cast<uint16_t>(CROWD_CLOSEUP_LINKS_CHANNEL));
    const auto c7 = RECORDED_FRAMES::Find(static_cast<uint16_t>(CROWD_CLOSEUP_MEMBERS_CHANNEL));
    const auto c6 = RECORDED_FRAMES::Find(static_cast<uint16_t>(CROWD_CLOSEUP_POSES_CHANNEL));
    const auto cw = RECORDED_FRAMES::Find(static_cast<uint16_t>(VENDOR_CHANNEL));
    if (!c8.payload || !c7.payload || !c6.payload || !cw.payload) return;
    w->checked = 1;
    const auto play = [](uint32_t id, const recorded_frame::RECORD& r) {
      Replay_FindChannel(static_cast<uint16_t>(id))->apply.state(nullptr, r.payload, r.length, 0.0f);
    };
    play(CROWD_CLOSEUP_LINKS_CHANNEL, c8);
    play(CROWD_CLOSEUP_MEMBERS_CHANNEL, c7);
    Replay_FindChannel(static_cast<uint16_t>(CROWD_CLOSEUP_POSES_CHANNEL))
        ->apply.pair(nullptr, c6.payload, c6.length, c6.payload, c6.length, 0.5f);
    for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) {
      const CROWD_CLOSEUP_MEMBER* live = Arena_GetCloseUpMember(0, i);
      const CROWD_CLOSEUP_MEMBER* back = Arena_GetCloseUpMember(1, i);
      if (!live->active) continue;
      ++w->members;
      w->posed += back->active && back->drawn;
      bool same = back->active;
      const CROWD_SEAT_LINK *a = live->seats, *b = back->seats;
      for (; same && a && b; a = a->next, b = b->next) same = a->seat == b->seat;
      w->same_seats += same && !a && !b;
    }
    Arena_UnmarkCloseUpSeats();
    play(VENDOR_CHANNEL, cw);
    ARENA_VENDOR back[VENDOR_MAX];
    w->vendors = Arena_TakeRecordedVendors(back, VENDOR_MAX);
    for (int32_t i = 0; i < w->vendors; ++i) w->same_points += back[i].point_index == Arena_GetVendor(i)->point_index;
  }
  static int32_t Stop(void* context) {
    const auto* w = static_cast<REPLAY_WATCH*>(context);
    return w->checked || w->frames >= 7200 ? 1 : 0;
  }
};

TEST_F(CROWD_STAND_GAME, TheMatchRecordsCloseUpFansAndVendorsAndTheirRecordsPlayBack) {
  REPLAY_WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.frame = &REPLAY_WATCH::OnFrame;
  options.stop = &REPLAY_WATCH::Stop;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(result.stopped, 1) << result.reason;
  ASSERT_EQ(w.checked, 1) << "the four channels recorded in the match";
  EXPECT_GE(w.members, 2);
  EXPECT_EQ(w.same_seats, w.members) << "the playback bank's members on the live members' seats";
  EXPECT_EQ(w.posed, w.members) << "and posed from the pose records";
  EXPECT_EQ(w.vendors, 3);
  EXPECT_EQ(w.same_points, 3);
}

}  // namespace crowd_stand_game_test
