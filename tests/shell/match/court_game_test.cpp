// The court in the match: the match draw calls the kinds, the ball queue
// and the baskets in their order, every ball of the game is queued and
// drawn in the main and mirror passes and the queue is empty after; in the
// program's own game, over the shipped hoop, ball and indicator scenes, the
// baskets run, the balls draw, the ring and arrow are found, a made shot
// bends a rim, the nets' cloth steps and takes the ball, and the stanchion
// digits and the shipped stadium's scoreboard part follow the rules' clocks
// and score; a user's ball holder has his nearest team-mates ringed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "presentation/arena/court/arena_scoreboard.h"
#include "presentation/arena/court/ball_queue.h"
#include "presentation/arena/court/baskets.h"
#include "presentation/arena/court/court_indicators.h"
#include "presentation/arena/court/stanchion_clocks.h"
#include "presentation/hud/hud_components.h"
#include "presentation/replay/highlight_reel.h"
#include "render/model/model.h"
#include "render/playermodel/cloth/scene_cloth.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/shell/match/program_game.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

namespace court_game_test {

using scene_fixture::BOUND_SCENE;
using scene_fixture::WINDOW_BLOCK;

// A bound scene with one part of its own (no model: its draws submit
// nothing, but the queue's passes reach it).
struct ONE_PART_SCENE {
  BOUND_SCENE scene;
  WINDOW_BLOCK parts{1024};
  explicit ONE_PART_SCENE(std::u16string name, float end = 0.0f) : scene(Make(std::move(name), end)) {
    if (!scene.bound || !parts.bytes) return;
    scene->parts = Window_ToOffset(parts.bytes);
    scene->part_count = 1;
  }
  ~ONE_PART_SCENE() {
    if (scene.bound) scene->parts = 0, scene->part_count = 0;
  }
  static scene_writer::SCENE Make(std::u16string name, float end) {
    scene_writer::SCENE s;
    s.name = std::move(name);
    s.end_time = end;
    return s;
  }
  GFX_SCENE_INSTANCE* Get() const { return scene.block.Scene(); }
};

std::vector<std::string> g_trace;

class COURT_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    services = Match_EmptyWorld();
    Match_SetServices(&services);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
    g_trace.clear();
  }
  void TearDown() override {
    Match_SetTrace(nullptr);
    Main_EndMatch();
    // The screen's enter prepared the session: its content (and the match
    // cache's reference) goes with it.
    Main_UnloadMatchContent();
    GameType_DestroyCurrent();
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    // The ended match's session would make the next test's match records
    // stale.
    Main_ResetMatchSession();
    GAME_START_TEST::TearDown();
  }
  static size_t Find(const std::vector<std::string>& t, const std::string& name, size_t from = 0) {
    for (size_t i = from; i < t.size(); ++i)
      if (t[i] == name) return i;
    return std::string::npos;
  }
  MATCH_SERVICES services{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(COURT_MATCH, EveryFrameQueuesEachBallDrawsItInTheCourtPassesInOrderAndEmptiesTheQueue) {
  Main_OnMatchScreenEnter(process);
  ASSERT_EQ(Main_GetActiveMatch(), 1);
  ONE_PART_SCENE ball(u"ball");
  ASSERT_TRUE(ball.scene.bound);
  GFX_SCENE_INSTANCE* scenes[2] = {ball.Get(), nullptr};
  Arena_SetUpBallModels(scenes, nullptr);
  ASSERT_GT(Ball_GetBallCount(), 0);

  const char* const* order = nullptr;
  const int32_t n = Main_GetCourtDrawOrder(&order);
  ASSERT_EQ(n, 7);
  Match_SetTrace([](const char* name) { g_trace.emplace_back(name); });
  for (int32_t f = 0; f < 30; ++f) {
    Main_OnMatchScreenUpdate(process);
    g_trace.clear();
    Main_OnMatchScreenDraw();
    // The live draw without the floor reflection: the court's rows but the
    // reflection's, in order, after the kinds' pass 0 and pass 3.
    size_t at = 0;
    for (int32_t i = 0; i < n; ++i) {
      const std::string row = order[i];
      if (row == "Arena_DrawQueuedBalls(0)" || row == "Arena_DrawBaskets(0)") {
        EXPECT_EQ(Find(g_trace, row), std::string::npos) << row;
        continue;
      }
      const size_t next = Find(g_trace, row, at);
      ASSERT_NE(next, std::string::npos) << row << " frame " << f;
      at = next;
    }
    EXPECT_LT(Find(g_trace, "Arena_DrawMascot(0)"), Find(g_trace, "Arena_DrawQueuedBalls(1)"));
    EXPECT_LT(Find(g_trace, "Arena_DrawMascot(3)"), Find(g_trace, "Arena_DrawQueuedBalls(1)"));
    // Every ball of the game was queued and drawn in the main pass; the
    // mirror drew those behind the glass on the camera's side; the queue is
    // empty after the frame.
    const ARENA_BALL_QUEUE& q = Arena_GetBallQueue();
    EXPECT_EQ(q.drawn[1], std::min(Ball_GetBallCount(), ARENA_BALL_STATIC_ENTRIES)) << f;
    float c = 0.0f;
    if (GFX_VIEW* view = Gfx_GetCurrentView()) c = view->camera_to_world.m[3][2];
    int32_t behind = 0;
    for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
      KZMATRIX m, out;
      Arena_BuildBallMatrix(b, &m);
      behind += Arena_MirrorBallMatrix(&m, c, &out);
    }
    EXPECT_EQ(q.drawn[2], behind) << f;
    EXPECT_EQ(q.count, 0);
  }
  // The reflection's pass: the kinds' pass 1, then its balls and baskets.
  g_trace.clear();
  Arena_QueueGameBalls();
  Main_DrawMatchReflection();
  const size_t kinds = Find(g_trace, "Arena_DrawMascot(1)");
  const size_t balls = Find(g_trace, "Arena_DrawQueuedBalls(0)");
  const size_t baskets = Find(g_trace, "Arena_DrawBaskets(0)");
  ASSERT_NE(baskets, std::string::npos);
  EXPECT_LT(kinds, balls);
  EXPECT_LT(balls, baskets);
  EXPECT_EQ(Arena_GetBallQueue().drawn[0], std::min(Ball_GetBallCount(), ARENA_BALL_STATIC_ENTRIES));
  Arena_ResetBallQueue();
}

// ------------------------------------------------------------ the program

struct WATCH {
  int64_t frames = 0;
  int32_t score[2] = {0, 0};
  int32_t baskets = 0, bent_before_basket = 0;
  int64_t last_bend = -1000;
  int64_t clock_frames = 0, clock_mismatch = 0, board_frames = 0, board_mismatch = 0, indicators = 0, first_mismatch = 0;
  int64_t segment_mismatch = 0;
  // The shipped scenes: frames with the baskets running on the hoop, with
  // both sides swinging and netted, with every clock material bound, with
  // the basket frames off their default, and with balls drawn.
  int64_t running = 0, whole_sides = 0, clocks_bound = 0, moved_frames = 0, balls_drawn = 0, shadowed = 0;
  int64_t rim_turned = 0;  // frames with a rim bone turned off the level
  // The nets' cloth: frames in which both stepped, frames with a ball in a
  // net's sphere, frames whose solved particles were all finite, and frames
  // that drew a net.
  int64_t nets_stepped = 0, ball_in_net = 0, nets_finite = 0, nets_drawn = 0;
  int32_t last_steps[2] = {0, 0};

  static int32_t CellDigit(float u, float v) {
    for (int32_t d = 0; d <= ARENA_CLOCK_BLANK; ++d) {
      float du, dv;
      Arena_GetDigitCell(d, &du, &dv);
      if (du == u && dv == v) return d;
    }
    return -1;
  }
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    const int64_t frame = ++w->frames;
    const ARENA_BASKET_STATE& b = Arena_GetBasketState();
    if (b.active && b.hoop) {
      ++w->running;
      w->whole_sides += b.sides[0].swings && b.sides[1].swings && b.sides[0].has_net && b.sides[1].has_net;
      int32_t bound = 1;
      for (const ARENA_CLOCK_SLOT& slot : Arena_GetClockState().slots) bound &= slot.materials[0] && slot.materials[1];
      for (GFX_SCENE_NODE* light : Arena_GetClockState().lights) bound &= light != nullptr;
      w->clocks_bound += bound;
      // Dunks and hangs are placed by these frames: a bent rim leaves them.
      for (int32_t side = 0; side < 2; ++side) {
        if (b.sides[side].bones) w->rim_turned += b.sides[side].bones[2].m[1][1] < 0.9999f;
        KZMATRIX m;
        Arena_GetBasketTransform(side, &m);
        KZMATRIX d{};
        for (int32_t i = 0; i < 4; ++i) d.m[i][i] = 1.0f;
        d.m[3][1] = ARENA_BASKET_Y;
        d.m[3][2] = side ? ARENA_BASKET_Z : -ARENA_BASKET_Z;
        w->moved_frames += std::memcmp(&m, &d, sizeof m) != 0;
      }
      int32_t stepped = 1, finite = 1;
      for (int32_t side = 0; side < 2; ++side) {
        const PLAYERMODEL_SCENE_CLOTH* cloth = PlayerModel_GetSceneCloth(b.sides[side].net_cloth);
        const int32_t steps = cloth ? cloth->steps : 0;
        stepped &= steps > w->last_steps[side];
        w->last_steps[side] = steps;
        const CLOTH_INSTANCE* net = b.sides[side].net_instance;
        if (!net) continue;
        w->ball_in_net += net->capsules.get()[0].radius[0] > 0.0f;
        const float* x = net->positions.get();
        for (uint32_t i = 0; i < 4 * Cloth_ParticleCount(net->counts); ++i) finite &= std::isfinite(x[i]) ? 1 : 0;
      }
      w->nets_stepped += stepped;
      w->nets_finite += finite;
      int32_t drawn = 0;
      for (int32_t k = 0; k < b.draw_count; ++k) drawn |= b.draws[k].part == 4;
      w->nets_drawn += drawn;
    }
    w->indicators += Arena_GetIndicatorState().ring && Arena_GetIndicatorState().arrow;
    const ARENA_BALL_QUEUE& q = Arena_GetBallQueue();
    w->balls_drawn += q.drawn[1] > 0;
    w->shadowed += q.models[0].shadow_caster != nullptr;
    if (Arena_GetRimState(-1) || Arena_GetRimState(1)) w->last_bend = frame;
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t s = side ? Rules_GetTeamTwoScore() : Rules_GetTeamOneScore();
      if (s > w->score[side]) {
        ++w->baskets;
        w->bent_before_basket += frame - w->last_bend <= 180;
      }
      w->score[side] = s;
    }
    // The stanchions: the game clock's minutes and seconds units while a
    // minute or more is left (the ceiling of the seconds).
    const float g = Rules_GetGameClock();
    // In live play (the presentation's scenes before it show zeros) and
    // outside reel playback, as for the scoreboard below.
    if (frame > 1 && g >= 60.0f && Arena_GetBasketState().active && GameType_GetCurrentStateId() == GAME_STATE_LIVE &&
        !Replay_IsReelPlaying()) {
      ++w->clock_frames;
      const int32_t n = static_cast<int32_t>(std::ceil(g));
      const ARENA_CLOCK_SLOT& slot = Arena_GetClockState().slots[1];
      const ARENA_CLOCK_SLOT& seconds = Arena_GetClockState().slots[3];
      const int32_t bad = CellDigit(slot.record[2], slot.record[3]) != (n / 60) % 10 ||
                          CellDigit(seconds.record[2], seconds.record[3]) != n % 60 % 10;
      if (bad && !w->first_mismatch) w->first_mismatch = frame;
      w->clock_mismatch += bad;
    }
    // The scoreboard's home score's units, outside the action replays (a
    // replay plays the board back as it stood).
    // The shipped stadium's scoreboard part carries the digits.
    const ARENA_SCOREBOARD_STATE& board = Arena_GetScoreboardState();
    if (frame > 1 && !Replay_IsReelPlaying() && board.bound && board.part_count == 1 &&
        board.channel_counts[0] == ARENA_SCOREBOARD_CHANNELS) {
      ++w->board_frames;
      const auto* channels = reinterpret_cast<const float*>(board.parts[0]->parameter_values.get());
      const int32_t home = std::min(Rules_GetTeamOneScore(), 999), away = std::min(Rules_GetTeamTwoScore(), 999);
      w->board_mismatch += static_cast<int32_t>(channels[61]) != home % 10 || static_cast<int32_t>(channels[64]) != away % 10;
      // The board's face lights those units' segments.
      for (const auto& [channel, units] : {std::pair{61, home % 10}, std::pair{64, away % 10}}) {
        uint32_t lit = 0;
        for (int32_t k = 0; board.segments[0] && k < ARENA_SCOREBOARD_SEGMENTS; ++k)
          lit |= static_cast<uint32_t>(Gfx_IsScenePartSwitchOn(
                     board.parts[0], &board.segments[0][channel * ARENA_SCOREBOARD_SEGMENTS + k]))
                 << k;
        w->segment_mismatch += lit != ARENA_SCOREBOARD_DIGIT_SEGMENTS[units];
      }
    }
  }
};

class COURT_GAME : public program_game::PROGRAM_GAME {};

TEST_F(COURT_GAME, AMadeShotBendsARimAndTheStanchionsAndScoreboardFollowTheClocksAndScore) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 3;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_GT(watch.frames, 600) << result.reason;
  ASSERT_GT(watch.baskets, 3);
  EXPECT_GT(watch.bent_before_basket, 0) << "no made shot of " << watch.baskets << " touched a rim";
  EXPECT_GT(watch.clock_frames, 600);
  EXPECT_EQ(watch.clock_mismatch, 0) << "first at frame " << watch.first_mismatch;
  EXPECT_GT(watch.board_frames, watch.frames / 2);
  EXPECT_EQ(watch.board_mismatch, 0);
  EXPECT_EQ(watch.segment_mismatch, 0);
  // The shipped hoop, nets and ball: the baskets run from the match start,
  // both sides swing with their nets, and the balls draw with a shadow.
  EXPECT_GT(watch.running, watch.frames - 10);
  EXPECT_EQ(watch.whole_sides, watch.running);
  EXPECT_EQ(watch.clocks_bound, watch.running);
  EXPECT_GT(watch.rim_turned, 0);
  EXPECT_EQ(watch.moved_frames, 0);
  EXPECT_GT(watch.balls_drawn, watch.frames / 2);
  EXPECT_GT(watch.shadowed, 0);
  // The nets' cloth steps every drawn frame, made baskets pass through it.
  EXPECT_GT(watch.nets_stepped, watch.running * 9 / 10);
  EXPECT_GT(watch.ball_in_net, 0);
  EXPECT_EQ(watch.nets_finite, watch.running);
  EXPECT_GT(watch.nets_drawn, watch.running / 4);
  // The court indicators find the shipped ring and arrow.
  EXPECT_GT(watch.indicators, watch.frames - 10);
  Arena_ReleaseBaskets();
}

// A user on controller slot 0, this machine's first controller, takes the
// offence's holder in live play: his nearest team-mates are ringed at their
// feet in the drawn frames, until he loses the ball, and his markers take
// his court slot's colour, not the grey of another machine's user.
struct RING_WATCH {
  GAME_ACTOR* user = nullptr;
  int64_t frames = 0, held = 0, ringed = 0, placed = 0, coloured = 0;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<RING_WATCH*>(context);
    ++w->frames;
    GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
    const int32_t live = GameType_GetCurrentStateId() == GAME_STATE_LIVE;
    if (!w->user && live && h && h->team == Rules_GetState()->offence && Actor_GetCourtSlot(h) > 0) {
      w->user = h;
      GameMode_SetUserSide(0, h->team == Player_GetTeamRecord(0) ? 1 : 2);
      Actor_AssignToUser(h, 0);
      return;
    }
    if (!w->user || h != w->user || !live || Replay_IsReelPlaying()) return;
    ++w->held;
    w->coloured += Presentation_GetSlotColour(h, h->controller->user_slot) != PRESENTATION_HUD_GREY;
    const ARENA_INDICATOR_STATE& s = Arena_GetIndicatorState();
    if (!s.ring || !s.rings_drawn) return;
    ++w->ringed;
    // The last ring drawn stands at the feet of the highest ringed slot.
    for (int32_t slot = 9; slot >= 0; --slot) {
      GAME_ACTOR* p = Arena_GetIndicatorPlayer(slot);
      if (!p || !s.entries[0][slot].state || s.entries[0][slot].paired != w->user) continue;
      const float* f = p->pose[ANIM_JOINT_FOOT_A].m[3];
      const float* g = p->pose[ANIM_JOINT_FOOT_B].m[3];
      const auto* part = reinterpret_cast<const GFX_SCENE_PART*>(s.ring->Parts());
      w->placed += part->local.m[3][0] == (f[0] + g[0]) * 0.5f && part->local.m[3][2] == (f[2] + g[2]) * 0.5f;
      break;
    }
  }
  static int32_t Stop(void* context) {
    const auto* w = static_cast<const RING_WATCH*>(context);
    return w->held >= 240 || w->frames > 20000;
  }
};

TEST_F(COURT_GAME, AUsersBallHolderSeesRingsUnderHisNearestTeamMates) {
  RING_WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 3;
  options.frame = &RING_WATCH::OnFrame;
  options.stop = &RING_WATCH::Stop;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_NE(watch.user, nullptr) << result.reason;
  ASSERT_GT(watch.held, 60) << "frames with the user holding the ball";
  EXPECT_GT(watch.ringed, watch.held / 2);
  EXPECT_EQ(watch.placed, watch.ringed);
  EXPECT_EQ(watch.coloured, watch.held);
  GameMode_ResetUserSetups();
}

}  // namespace court_game_test
