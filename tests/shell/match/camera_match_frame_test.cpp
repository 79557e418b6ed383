// The camera system in the shell's match frames: the match start turns it
// on with two sets of four cameras, every frame's update runs the current
// cameras, the frame's world is drawn through the current camera's view,
// the camera's replay record is written when the camera updates outside
// the match update (the menus' backdrop), and the match end turns it off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "camera/core/camera_module.h"
#include "camera/core/camera_requests.h"
#include "camera/core/scene_hooks.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/gameplay/gameplay_selection.h"
#include "presentation/arena/arena_shared_word.h"
#include "render/effects/effect_slots.h"
#include "render/view/view.h"
#include "shell/main/run/camera_services.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "camera/core/occlusion.h"
#include "camera/core/subject_points.h"
#include "camera/gameplay/gameplay_presets.h"
#include "camera/gameplay/gameplay_solvers.h"
#include "camera/gameplay/gameplay_records.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_participants.h"
#include "gameplay/players/court/player_queries.h"
#include "camera/core/camera_object.h"
#include "camera/core/context_objects.h"
#include "gameplay/rules/flow/match_clock.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

namespace camera_match_frame_test {

uint8_t record[40];
int32_t asked = 0;

class CameraMatchFrame : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    asked = 0;
    std::memset(record, 0, sizeof record);
    world = Match_EmptyWorld();
    Match_SetServices(&world);
    kept = Camera_GetServices();
    Main_InstallCameraServices();
    CAMERA_SERVICES s = Camera_GetServices();
    s.Replay_LinkCameraClip = [] { return 1; };
    s.Replay_FindCaptureEntry = [](int32_t size) -> uint8_t* {
      ++asked;
      return size == 40 ? record : nullptr;
    };
    Camera_SetServices(&s);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    Main_EndMatch();
    Camera_SetServices(&kept);
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    GAME_START_TEST::TearDown();
  }
  MATCH_SERVICES world{};
  CAMERA_SERVICES kept{};
  MENU_PROCESS* process = nullptr;
};

bool Finite(const KZMATRIX& m) {
  for (const auto& row : m.m)
    for (float v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

TEST_F(CameraMatchFrame, TheMatchRunsItsCamerasAndDrawsThroughTheCurrentView) {
  ASSERT_EQ(Camera_GetSystemState().on, 0);
  Main_StartMatch(1);
  ASSERT_EQ(Camera_GetSystemState().on, 1) << "the match start runs Camera_Init";
  EXPECT_EQ(Camera_GetSystemState().set_count, 2);
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  ASSERT_NE(camera, nullptr);
  // A courtside shot: the eye at the side line looking at mid-court, a
  // 45 mm lens, and (once the cut has ended every move) a slow dolly along
  // the side line.
  const KZVECTOR4 eye{0.0f, 400.0f, 1600.0f, 1.0f}, focus{0.0f, 100.0f, 0.0f, 1.0f};
  Camera_SetPositionPoint(&camera->position, &eye, camera);
  Camera_SetFocusPoint(&camera->focus, &focus);
  // The match starts on the gameplay camera: the shot takes a fixed lens.
  camera->lens.source = 0;
  camera->lens.focal_length = 45.0f;
  Camera_RequestCut();
  const float time_before = camera->time;
  asked = 0;  // the start's own update, outside the match update, wrote one

  for (int32_t frame = 0; frame < 120; ++frame) {
    Main_UpdateMatch(process);
    Main_OnMatchScreenDraw();
    const GFX_VIEW& drawn = Main_GetMatchView();
    const CAMERA_OBJECT* current = Camera_GetCurrentCamera();
    ASSERT_EQ(current, camera) << frame;
    ASSERT_TRUE(Finite(drawn.camera_to_world)) << frame;
    ASSERT_TRUE(Finite(drawn.projection)) << frame;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(drawn.camera_to_world.m[r][c], current->view.camera_to_world.m[r][c]) << frame;
    EXPECT_FLOAT_EQ(drawn.camera_to_world.m[3][0], current->pipeline.running.eye.x) << frame;
    EXPECT_FLOAT_EQ(drawn.projection.m[0][0], current->pipeline.running.focal_length / 18.0f) << frame;
    if (frame == 0) {
      // The cut's effect: the crowd's cut time and render effect slot 3 at
      // level 2, the gameplay camera not being active.
      EXPECT_EQ(Arena_GetCrowdCameraCutTime(), 500);
      EXPECT_EQ(Gfx_GetEffectSlotLevel(3), 2);
    }
    if (frame == 0) camera->position_animator.channels[0] = {1, {60.0f, 0.0f, 0.0f, 0.0f}, 0.0f, 3.4e38f, 0.0f, 0.0f};
  }
  EXPECT_FLOAT_EQ(camera->pipeline.running.focal_length, 45.0f);
  EXPECT_NEAR(camera->time - time_before, 2.0f, 1e-3f) << "120 frames of 1/60 s";
  EXPECT_NEAR(camera->pipeline.running.eye.x, 119.0f, 0.05f) << "the dolly moved 60 cm/s for 119 frames";
  EXPECT_NEAR(Main_GetMatchView().camera_to_world.m[3][0], camera->pipeline.running.eye.x, 1e-4f);
  EXPECT_EQ(asked, 0) << "nothing is captured while the match updates";

  // Menus over the match update the camera outside the match update: the
  // record of that frame is written.
  Main_UpdateMatchBackdrop(process);
  ASSERT_EQ(asked, 1);
  CAMERA_CAPTURE_RECORD r;
  std::memcpy(&r, record, sizeof r);
  EXPECT_EQ(r.focal_and_cut & 1u, 0u);
  const double focal = static_cast<double>(r.focal_and_cut & ~1u) * 99997.0 / 2147483648.0 + 2.0;
  EXPECT_NEAR(focal, 45.0, 0.01);
  EXPECT_EQ(r.focus[0], camera->pipeline.running.focus.x);
  EXPECT_EQ(r.focus[1], 100.0f);
  EXPECT_EQ(r.eye[0], camera->pipeline.running.eye.x);
  EXPECT_EQ(r.eye[1], 400.0f);
  EXPECT_EQ(r.up[1], camera->rolled_up.y);

  Main_EndMatch();
  EXPECT_EQ(Camera_GetSystemState().on, 0) << "the match end runs Camera_Shutdown";
  EXPECT_EQ(Camera_GetCurrentView(), nullptr);
  EXPECT_EQ(Gfx_GetEffectSlotLevel(3), 1);
}

// A hooked scene runs once a drawn frame, after the world and through the
// match camera's view.
int32_t g_hook_runs = 0;
int32_t g_hook_view_matches = 0;
void MatchViewHook() {
  ++g_hook_runs;
  const GFX_VIEW* v = Gfx_GetCurrentView();
  g_hook_view_matches += v && Camera_GetSceneHookView() &&
                         std::memcmp(&v->camera_to_world, &Main_GetMatchView().camera_to_world, sizeof(KZMATRIX)) == 0;
}

TEST_F(CameraMatchFrame, AHookedSceneRunsEachDrawnFrameThroughTheMatchView) {
  Main_StartMatch(1);
  g_hook_runs = g_hook_view_matches = 0;
  ASSERT_EQ(Camera_AddSceneHook(&MatchViewHook, 1), 1);
  for (int32_t frame = 0; frame < 3; ++frame) {
    Main_UpdateMatch(process);
    Main_OnMatchScreenDraw();
  }
  EXPECT_EQ(g_hook_runs, 3);
  EXPECT_EQ(g_hook_view_matches, 3);
  Camera_RemoveSceneHook(&MatchViewHook);
  Main_UpdateMatch(process);
  Main_OnMatchScreenDraw();
  EXPECT_EQ(g_hook_runs, 3) << "unhooked";
}

// A computer game with no controller: back on the gameplay camera, every
// set runs the spectator preset of context 1.
TEST_F(CameraMatchFrame, TheGameplayCameraRunsTheSpectatorPresetOfAComputerGame) {
  Main_StartMatch(1);
  ASSERT_EQ(Camera_GetSystemState().on, 1);
  ASSERT_EQ(Main_IsNoControllerActive(), 1);
  EXPECT_EQ(Camera_GetGameplayContext(), 1);
  Camera_ResetRequests(1);
  for (int32_t set = 0; set < 2; ++set) {
    const CAMERA_SET* s = Camera_GetSet(set);
    const CAMERA_OBJECT& c = s->cameras[s->active];
    EXPECT_EQ(c.focus.targets[0].kind, 2) << set;
    EXPECT_EQ(c.position.source, CAMERA_POSITION_GAMEPLAY) << set;
    EXPECT_EQ(c.lens.source, 3) << set;
    EXPECT_EQ(c.position.gameplay.preset, Camera_GetSelectedPreset()) << set;
  }
  EXPECT_EQ(Camera_GetSelectedPreset(), 0);
  for (int32_t frame = 0; frame < 120; ++frame) {
    Main_UpdateMatch(process);
    Main_OnMatchScreenDraw();
    ASSERT_EQ(Camera_IsGameplayCameraActive(), 1) << frame;
    ASSERT_TRUE(Finite(Main_GetMatchView().camera_to_world)) << frame;
  }
  Main_EndMatch();
  EXPECT_EQ(Camera_GetSystemState().on, 0);
}

}  // namespace camera_match_frame_test

namespace camera_match_frame_test {

// A default game watched through the camera's own view: the broadcast
// preset of a computer game follows the ball holder.
class GameplayCameraMatch : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    kept = Camera_GetServices();
    Main_InstallCameraServices();
  }
  void TearDown() override {
    Camera_Shutdown();
    Camera_SetServices(&kept);
    GAME_START_TEST::TearDown();
  }
  CAMERA_SERVICES kept{};
};

float Dot(const float* row, KZVECTOR4 v) { return row[0] * v.x + row[1] * v.y + row[2] * v.z; }

// The point in normalised device units of the camera's view: rows of the
// camera matrix are right, up, back and the eye.
bool InMiddle(const GFX_VIEW& view, KZVECTOR4 p, float part) {
  const KZMATRIX& m = view.camera_to_world;
  const KZVECTOR4 d{p.x - m.m[3][0], p.y - m.m[3][1], p.z - m.m[3][2], 0.0f};
  const float ahead = -Dot(m.m[2], d);
  if (ahead <= 1.0f) return false;
  const float x = Dot(m.m[0], d) * view.projection.m[0][0] / ahead;
  const float y = Dot(m.m[1], d) * view.projection.m[1][1] / ahead;
  return std::fabs(x) <= part && std::fabs(y) <= part;
}

TEST_F(GameplayCameraMatch, TheBroadcastCameraFollowsTheBallHolderThroughLivePlay) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(9);
  Camera_Init(2, 1);
  ASSERT_EQ(Camera_GetGameplayContext(), 1);
  ASSERT_EQ(Camera_GetSelectedPreset(), 0);
  const GameplayRigCompound* broadcast = static_cast<const GameplayRigCompound*>(Camera_GetPresetRecord(0, 0));
  const CAMERA_CLAMP_BOX& box = broadcast->working.clamp;
  int32_t sampled = 0, inside = 0, settled = 0, near = 0, turns = 0, turned = 0;
  const GAME_ACTOR* holder = nullptr;
  float held = 0.0f;
  int32_t offence = Rules_GetOffenceDirection(), since_change = -1;
  for (int32_t frame = 0; frame < 1800; ++frame) {
    default_match::DEFAULT_MATCH::Step();
    Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
    ASSERT_EQ(Camera_IsGameplayCameraActive(), 1) << frame;
    const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
    ASSERT_EQ(c->position.gameplay.preset, 0) << frame;
    const KZVECTOR4 eye = c->position.gameplay.eye;
    ASSERT_TRUE(eye.x >= box.x_min - 1.0f && eye.x <= box.x_max + 1.0f && eye.y >= box.y_min - 1.0f &&
                eye.y <= box.y_max + 1.0f && eye.z >= box.z_min - 1.0f && eye.z <= box.z_max + 1.0f)
        << frame << ": eye " << eye.x << ", " << eye.y << ", " << eye.z;
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const GAME_ACTOR* h = ball->state == 1 ? ball->holder : nullptr;
    held = h && h == holder ? held + 1.0f / 60.0f : 0.0f;
    holder = h;
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && h && Actor_GetCourtSlot(h) > 0) {
      float at[4];
      Player_GetPosition(h, at);
      ++sampled;
      inside += InMiddle(c->view, {at[0], at[1] + 100.0f, at[2], 1.0f}, 0.8f);
      if (held >= 1.0f) {
        ++settled;
        const KZVECTOR4& f = c->pipeline.running.focus;
        near += std::hypot(f.x - at[0], f.z - at[2]) <= 100.0f;
      }
    }
    // A change of possession turns the camera's attack direction within
    // two seconds.
    if (Rules_GetOffenceDirection() != offence) {
      offence = Rules_GetOffenceDirection();
      since_change = 0;
      ++turns;
    } else if (since_change >= 0 && ++since_change == 120) {
      turned += c->position.gameplay.attack_direction == offence ||
                c->position.gameplay.accepted_direction == offence;
      since_change = -1;
    }
  }
  ASSERT_GT(sampled, 300) << "live frames with an on-court holder";
  EXPECT_GE(inside * 10, sampled * 9) << inside << " of " << sampled;
  ASSERT_GT(settled, 60);
  EXPECT_GE(near * 10, settled * 9) << near << " of " << settled;
  ASSERT_GT(turns, 0) << "the game changed possession";
  EXPECT_EQ(turned, turns);
}

// The opening jump ball: the broadcast camera's focus target is the spot
// the jump is staged at (the fixed free-throw point in game state 7), so
// the ten players lined up around it are all in the picture; once play is
// live the free-throw point is the offence's line again. (At the offence's
// line, 853 cm from the jump, half the players stood beyond the frame.)
TEST_F(GameplayCameraMatch, AtTheJumpBallTheBroadcastCameraFramesTheTenAroundItsSpot) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  Camera_Init(2, 1);
  int32_t jump_frames = 0;
  for (int32_t frame = 0; frame < 900 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++frame) {
    default_match::DEFAULT_MATCH::Step();
    Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
    if (GameType_GetCurrentStateId() != GAME_STATE_JUMP_BALL) continue;
    ++jump_frames;
    CAMERA_OBJECT* c = Camera_GetCurrentCamera();
    ASSERT_EQ(c->position.gameplay.situation, 4) << frame;
    ASSERT_EQ(c->position.gameplay.attack_direction, 0) << frame;
    KZVECTOR4 p{}, v{};
    Camera_GetGameplayFocusTarget(&c->position.gameplay, &p, &v);
    const float* spot = Rules_GetState()->restart_point;
    ASSERT_EQ(p.x, spot[0]) << frame;
    ASSERT_EQ(p.z, spot[2]) << frame;
    KZVECTOR4 subject{};
    Camera_GetSubjectPoint(nullptr, 13, &subject);
    ASSERT_EQ(subject.z, spot[2]) << frame;
    // The first frames show the walk-on's places and the camera settling.
    if (jump_frames <= 30) continue;
    int32_t players = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (Actor_GetCourtSlot(a) <= 0) continue;
      ++players;
      float at[4];
      Player_GetPosition(a, at);
      EXPECT_TRUE(InMiddle(c->view, {at[0], at[1] + 100.0f, at[2], 1.0f}, 1.0f))
          << frame << ": the player at " << at[0] << ", " << at[2] << " is outside the picture";
    }
    ASSERT_EQ(players, 10);
  }
  ASSERT_GT(jump_frames, 30);
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  KZVECTOR4 line{};
  Camera_GetSubjectPoint(nullptr, 13, &line);
  EXPECT_EQ(line.z, 853.44f * static_cast<float>(Rules_GetOffenceDirection()));
}

}  // namespace camera_match_frame_test

namespace camera_match_frame_test {

// Cuts mark the actors the player models draw in full detail: the gameplay
// camera marks the ten on the court and unmarks the bench; a director shot
// marks the twelve players and bench actors nearest its focus. Only a newly
// marked actor gets its detail requests.
TEST_F(GameplayCameraMatch, CutsMarkThePlayersShownForFullDetail) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  Camera_Init(2, 1);
  std::vector<GAME_ACTOR*> actors;
  for (GAME_ACTOR* first : {Actor_GetFirstPlayer(), Actor_GetFirstBench()})
    for (GAME_ACTOR* a = first; a; a = Actor_GetNextOfKind(a)) actors.push_back(a);
  const auto requests = [](GAME_ACTOR* a) -> int32_t* {
    if (PLAYER_ACTOR* p = Actor_AsPlayer(a)) return p->detail_requests;
    return Actor_AsBench(a)->detail_requests;
  };
  const auto marked = [](const GAME_ACTOR* a) { return (a->draw_detail & ACTOR_DETAIL_FULL) != 0; };
  ASSERT_GT(actors.size(), 12u) << "players and a bench";
  for (GAME_ACTOR* a : actors) a->draw_detail |= a->kind == ACTOR_KIND_BENCH ? ACTOR_DETAIL_FULL : 0;
  ASSERT_EQ(Camera_IsGameplayCameraActive(), 1);
  Camera_OnCutRequests();
  for (GAME_ACTOR* a : actors) {
    EXPECT_EQ(marked(a), a->kind == ACTOR_KIND_PLAYER) << a->id;
    EXPECT_EQ(requests(a)[0], a->kind == ACTOR_KIND_PLAYER ? 1 : 0) << a->id;
    EXPECT_EQ(requests(a)[1], requests(a)[0]) << a->id;
    requests(a)[0] = requests(a)[1] = 0;  // the player models took them
  }
  // The nearest to a point off the bench's side of the court, through a
  // director shot there.
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  const KZVECTOR4 eye{0.0f, 400.0f, 1600.0f, 1.0f}, focus{800.0f, 100.0f, 300.0f, 1.0f};
  Camera_SetPositionPoint(&camera->position, &eye, camera);
  Camera_SetFocusPoint(&camera->focus, &focus);
  Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
  ASSERT_EQ(Camera_IsGameplayCameraActive(), 0);
  const KZVECTOR4 at = *Camera_GetFocusStagePoint();
  Camera_OnCutRequests();
  const auto distance = [&at](const GAME_ACTOR* a) {
    float p[4];
    Player_GetPosition(a, p);
    return (p[0] - at.x) * (p[0] - at.x) + (p[1] - at.y) * (p[1] - at.y) + (p[2] - at.z) * (p[2] - at.z);
  };
  int32_t count = 0, bench = 0;
  float farthest_marked = 0.0f, nearest_unmarked = 3.4e38f;
  for (GAME_ACTOR* a : actors) {
    if (!marked(a)) {
      nearest_unmarked = std::fmin(nearest_unmarked, distance(a));
      continue;
    }
    ++count;
    farthest_marked = std::fmax(farthest_marked, distance(a));
    // Players kept their mark: no new request; bench actors are new.
    EXPECT_EQ(requests(a)[0], a->kind == ACTOR_KIND_BENCH ? 1 : 0) << a->id;
    bench += a->kind == ACTOR_KIND_BENCH;
  }
  EXPECT_EQ(count, 12);
  EXPECT_GT(bench, 0) << "the bench is near that point";
  EXPECT_LE(farthest_marked, nearest_unmarked);
}

// The players of a started game block the view to a point only within
// 182.88 of it (horizontally) and nearer than the eye.
TEST_F(GameplayCameraMatch, PlayersBlockTheViewWithin182Point88OfThePoint) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  GAME_ACTOR* first = Actor_GetFirstPlayer();
  ASSERT_NE(first, nullptr);
  for (GAME_ACTOR* a = first; a; a = Actor_GetNextOfKind(a)) {
    ASSERT_NE(a->physics, nullptr);
    a->physics->position[2] = 5000.0f;  // far from the point
  }
  const KZVECTOR4 point{0.0f, 0.0f, 0.0f, 1.0f}, eye{1000.0f, 300.0f, 0.0f, 1.0f};
  EXPECT_EQ(Camera_IsPointBlockedByPlayers(&point, &eye), 0);
  struct CASE {
    float x, z;
    int32_t blocked;
  } cases[] = {
      {182.88f, 0.0f, 1},    {182.9f, 0.0f, 0},  // the reach
      {100.0f, 30.0f, 1},    // 17 degrees off the line
      {100.0f, 60.0f, 0},    // 31 degrees, beyond 60.96
      {20.0f, 40.0f, 1},     // 63 degrees within 60.96
      {-100.0f, 0.0f, 0},    // behind the point
  };
  for (const CASE& c : cases) {
    first->physics->position[0] = c.x;
    first->physics->position[2] = c.z;
    EXPECT_EQ(Camera_IsPointBlockedByPlayers(&point, &eye), c.blocked) << c.x << ", " << c.z;
  }
  // An eye nearer the point than the player sees past him.
  first->physics->position[0] = 150.0f;
  first->physics->position[2] = 0.0f;
  const KZVECTOR4 near{120.0f, 300.0f, 0.0f, 1.0f};
  EXPECT_EQ(Camera_IsPointBlockedByPlayers(&point, &near), 0);
}

// The basket of the play follows the offence at once; the ball's point is
// predicted ahead within 0.01..1 second.
TEST_F(GameplayCameraMatch, SubjectPointsFollowTheOffenceAndTheBall) {
  default_match::DEFAULT_MATCH match;
  GAME_ACTOR* holder = default_match::DEFAULT_MATCH::ToLiveHolder(7);
  ASSERT_NE(holder, nullptr);
  KZVECTOR4 basket{};
  Camera_GetSubjectPoint(nullptr, 7, &basket);
  EXPECT_EQ(basket.z, 1274.445f * static_cast<float>(Rules_GetOffenceDirection()));
  RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* offence = rules->offence;
  rules->offence = rules->defence;
  Camera_GetSubjectPoint(nullptr, 7, &basket);
  EXPECT_EQ(basket.z, 1274.445f * static_cast<float>(Rules_GetOffenceDirection()));
  rules->offence = offence;
  KZVECTOR4 untouched{1.0f, 2.0f, 3.0f, 1.0f};
  for (int32_t id : {4, 21, 2037, 2064}) {
    Camera_GetSubjectPoint(nullptr, id, &untouched);
    EXPECT_EQ(untouched.x, 1.0f) << id;
  }
  // A ball in flight: look-aheads outside 0.01..1 s predict at the ends.
  GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t state = ball->state;
  ball->state = 3;
  ASSERT_NE(ball->kinematic, nullptr);
  ball->kinematic->velocity[0] = 300.0f;
  ball->kinematic->velocity[1] = ball->kinematic->velocity[2] = 0.0f;
  Ball_SyncFromCentimetres(ball->kinematic);
  Ball_MirrorIntoRecord(ball);
  KZVECTOR4 a{}, b{};
  Camera_PredictBallPoint(&a, -1.0f);
  Camera_PredictBallPoint(&b, 0.01f);
  EXPECT_FLOAT_EQ(a.x, b.x);
  Camera_PredictBallPoint(&a, 5.0f);
  Camera_PredictBallPoint(&b, 1.0f);
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_NEAR(b.x - ball->position[0], 300.0f, 1.0f);
  // The look-ahead is the ball's own flight, stepped without contacts.
  float ahead[4], flight[4];
  ASSERT_EQ(Ball_PredictPosition(ahead, 0.4f), 1);
  Ball_PredictState(ball, flight, 0.4f);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(ahead[i], flight[i], 0.5f) << i;
  ball->state = state;
  // The holder before the current one is the last holder.
  EXPECT_EQ(Ball_GetLastHolder(), ball->last_holder);
  GAME_ACTOR* other = Actor_GetNextOfKind(holder);
  ASSERT_NE(other, nullptr);
  Ball_AttachToActor(ball, other);
  EXPECT_EQ(Ball_GetLastHolder(), holder);
}

}  // namespace camera_match_frame_test

namespace camera_match_frame_test {

// The orbit camera (preset 6) of a computer game circles the first on-court
// player; with him holding the ball it looks at the attacked rim, and in
// the lane it keeps the lane distance whatever the zoom.
TEST_F(GameplayCameraMatch, TheOrbitCameraCirclesTheFirstOnCourtPlayer) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  GAME_ACTOR* first = Actor_GetFirstPlayer();
  while (first && Actor_GetCourtSlot(first) == 0) first = Actor_GetNextOfKind(first);
  ASSERT_NE(first, nullptr);
  Ball_AttachToActor(Ball_GetCurrentBall(), first);
  CAMERA_GAMEPLAY g;
  g.SetPreset(6);
  ASSERT_EQ(g.kind, 2);
  KZVECTOR4 p{}, v{};
  g.GetFocusTarget(&p, &v);
  EXPECT_EQ(g.scratch.look_mode, 1);
  EXPECT_FLOAT_EQ(p.y, 304.8f);
  EXPECT_FLOAT_EQ(p.z, 1324.445f * static_cast<float>(Rules_GetOffenceDirection()));
  GameplayCameraSettings* live = Camera_GetPresetSettings(6);
  const GameplayCameraSettings kept = *live;
  CAMERA_STATE in{};
  in.focus = p;
  float distances[2][2];
  for (int32_t lane = 0; lane < 2; ++lane) {
    for (int32_t i = 0; i < 2; ++i) {
      live->zoom = i == 0 ? 1 : 10;
      g.lane = lane;
      g.scratch.own_snap = 1;
      Camera_GetGameplaySolver(2)->solve(&g, &in, 1.0f / 60.0f);
      distances[lane][i] = g.scratch.distance.position;
    }
  }
  EXPECT_NE(distances[0][0], distances[0][1]) << "out of the lane the zoom moves the camera";
  EXPECT_FLOAT_EQ(distances[1][0], 600.0f);
  EXPECT_FLOAT_EQ(distances[1][1], 600.0f);
  *live = kept;
}

// The player lock (preset 7) finds no user-controlled player in a computer
// game: its solve leaves the outputs and its focus target is the shared one.
TEST_F(GameplayCameraMatch, ThePlayerLockWithoutAUsersPlayerFollowsTheSharedTarget) {
  default_match::DEFAULT_MATCH match;
  ASSERT_NE(default_match::DEFAULT_MATCH::ToLiveHolder(7), nullptr);
  CAMERA_GAMEPLAY g;
  g.SetPreset(7);
  ASSERT_EQ(g.kind, 4);
  KZVECTOR4 lock{}, lock_v{}, shared{}, shared_v{};
  g.GetFocusTarget(&lock, &lock_v);
  Camera_GetGameplayFocusTarget(&g, &shared, &shared_v);
  const GameplayRigRecord* r = static_cast<const GameplayRigRecord*>(Camera_GetPresetRecord(7, 0));
  EXPECT_FLOAT_EQ(lock.x, shared.x);
  EXPECT_NEAR(lock.z, shared.z + r->look_ahead * shared_v.z, 1e-3f);
  const KZVECTOR4 eye = g.eye;
  CAMERA_STATE in{};
  g.snap = 0;
  Camera_GetGameplaySolver(4)->solve(&g, &in, 1.0f / 60.0f);
  EXPECT_EQ(g.eye.x, eye.x) << "no player: the solve writes nothing";
}

// A user on slot 0, this machine's first controller, takes a player off
// the ball: the player lock's target is his, not the shared one, and the
// orbit camera looks at him rather than at the first on-court player.
TEST_F(GameplayCameraMatch, AUserOnSlotZeroIsThePlayerLockAndOrbitSubject) {
  default_match::DEFAULT_MATCH match;
  GAME_ACTOR* holder = default_match::DEFAULT_MATCH::ToLiveHolder(7);
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* first = Actor_GetFirstPlayer();
  while (first && Actor_GetCourtSlot(first) == 0) first = Actor_GetNextOfKind(first);
  GAME_ACTOR* user = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !user; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) > 0 && a != first && a != holder) user = a;
  ASSERT_NE(user, nullptr);
  Actor_AssignToUser(user, 0);
  ASSERT_EQ(user->controller->user_slot, 0);
  float at[4];
  Player_GetPosition(user, at);

  CAMERA_GAMEPLAY lock;
  lock.SetPreset(7);
  CAMERA_STATE in{};
  KZVECTOR4 shared{}, shared_v{}, p{}, v{};
  Camera_GetGameplayFocusTarget(&lock, &shared, &shared_v);
  Camera_GetGameplaySolver(4)->solve(&lock, &in, 1.0f / 60.0f);
  lock.GetFocusTarget(&p, &v);
  const GameplayRigRecord* r = static_cast<const GameplayRigRecord*>(Camera_GetPresetRecord(7, 0));
  EXPECT_NEAR(p.x, at[0] + r->look_ahead * v.x, 1e-3f) << "the lock follows the user's player";
  EXPECT_NE(p.x, shared.x);

  CAMERA_GAMEPLAY orbit;
  orbit.SetPreset(6);
  orbit.GetFocusTarget(&p, &v);
  in.focus = p;
  orbit.scratch.own_snap = 1;
  Camera_GetGameplaySolver(2)->solve(&orbit, &in, 1.0f / 60.0f);
  EXPECT_EQ(orbit.look_spring.target.x, at[0]);
  EXPECT_EQ(orbit.look_spring.target.z, at[2]);
  Actor_AssignToUser(user, -1);
}

// In live play the camera's focus partners 21 and 22 of a player in a
// multi-actor animation are the members of its ring after him, through the
// shell's participant entry; once the group ends he has none.
TEST_F(GameplayCameraMatch, FocusPartnersOfAPlayerInAGroupAnimationAreItsRing) {
  default_match::DEFAULT_MATCH match;
  ASSERT_NE(default_match::DEFAULT_MATCH::ToLiveHolder(7), nullptr);
  clip_fixture::WINDOW_MULTI clip(std::vector<CLIP_DESCRIPTION>(3, clip_fixture::Plain(121)));
  MULTI_ANIM_CANDIDATE candidate{};
  MULTI_ANIM_MATCH m{};
  m.candidate = &candidate;
  m.list.resource = clip.Multi();
  m.list.count = 3;
  m.list.rate = 1.0f;
  m.alignment.scale = 1.0f;
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && n < 3; a = Actor_GetNextOfKind(a)) {
    if (Actor_GetCourtSlot(a) == 0 || a == Ball_GetCurrentBall()->holder) continue;
    m.list.actors[n] = a;
    candidate.participants[n] = {n + 1, 0, 1.0f, 1.0f};
    ++n;
  }
  ASSERT_EQ(n, 3);
  ASSERT_EQ(MultiAnim_StartMatch(nullptr, &m, nullptr, nullptr), 1);
  default_match::DEFAULT_MATCH::Step();
  CAMERA_OBJECT camera;
  const auto Resolve = [&camera](const GAME_ACTOR* a, int32_t id) {
    camera.focus.targets[0].object = reinterpret_cast<const CAMERA_GAME_OBJECT*>(a);
    return reinterpret_cast<const GAME_ACTOR*>(Camera_ResolveContextObject(&camera, id));
  };
  GAME_ACTOR* const* group = m.list.actors;
  EXPECT_EQ(Resolve(group[0], 21), group[1]);
  EXPECT_EQ(Resolve(group[0], 22), group[2]);
  EXPECT_EQ(Resolve(group[2], 21), group[0]) << "counted round the ring";
  MultiAnim_EndGroup(nullptr, group[1], 0);
  default_match::DEFAULT_MATCH::Step();
  EXPECT_EQ(Resolve(group[0], 21), nullptr) << "the group ended";
}

// The frame position of the broadcast camera's view: the look-at is the
// centre, a point behind the eye lies beyond the frame.
TEST_F(GameplayCameraMatch, FramePositionsAreZeroAtTheCentreAndBeyondOneBehindTheEye) {
  default_match::DEFAULT_MATCH match;
  ASSERT_NE(default_match::DEFAULT_MATCH::ToLiveHolder(7), nullptr);
  Camera_Init(2, 1);
  for (int32_t f = 0; f < 30; ++f) Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  const KZVECTOR4 focus = c->pipeline.running.focus, eye = c->pipeline.running.eye;
  EXPECT_NEAR(Camera_GetFramePosition(&focus, 0.2f), 0.0f, 1e-3f);
  const KZVECTOR4 behind{2.0f * eye.x - focus.x, eye.y, 2.0f * eye.z - focus.z, 1.0f};
  EXPECT_GT(Camera_GetFramePosition(&behind, 0.2f), 1.0f);
  const KZVECTOR4 aside{focus.x, focus.y, focus.z + 5000.0f, 1.0f};
  EXPECT_GT(Camera_GetFramePosition(&aside, 0.2f), 1.0f) << "50 m along the court is out of the frame";
}

// The HORSE spots' subject ids (2047 on) are the points where the shooter
// stands on each spot; an id past the seventeen spots keeps the point.
TEST_F(GameplayCameraMatch, TheHorseSpotSubjectsAreWhereTheShooterStands) {
  for (int32_t spot : {0, 1, 5, 16}) {
    KZVECTOR4 p{};
    Camera_GetSubjectPoint(nullptr, 2047 + spot, &p);
    float stand[4];
    HorseShot_GetSpotPosition(spot, 1, stand);
    EXPECT_EQ(p.x, stand[0]) << spot;
    EXPECT_EQ(p.y, stand[1]) << spot;
    EXPECT_EQ(p.z, stand[2]) << spot;
  }
  float raised[4];
  HorseShot_GetSpotPosition(1, 1, raised);
  EXPECT_EQ(raised[1], 2370.0f) << "spot 1 stands on the raised ledge";
}

}  // namespace camera_match_frame_test
