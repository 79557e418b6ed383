#include "gameplay/anim/courtside/side_actor_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/anim/courtside/court_side_zones.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/obstacle_fit.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/collision_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/obstacle_row_writer.h"

namespace side_actor_probe_test {

using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kStand = {0x02000000u};
const ANIM_STATE_DESC kStateOf50 = {0x50000000u};

struct TABLE_ROWS {
  PLAYER_OBSTACLE_ROW* rows;
  int32_t count;
};
const TABLE_ROWS kTables[] = {{OBSTACLE_ROWS_BENCH, 2}, {OBSTACLE_ROWS_K8_PLAYER, 5}, {OBSTACLE_ROWS_K8, 4},
                              {OBSTACLE_ROWS_K9, 4},    {OBSTACLE_ROWS_K11, 2},       {OBSTACLE_ROWS_K12, 2}};

class SideActorProbe : public MATCH_TEST {
 protected:
  clip_fixture::WINDOW_CLIP avoid{clip_fixture::Plain(16)};
  GAME_ACTOR* player = nullptr;
  GAME_ACTOR* relabelled[2] = {};

  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    player = Slot(Home(), 1);
    // No game type allocates kinds 11 and 12 yet: two cheerleaders stand in.
    relabelled[0] = OfKind(ACTOR_KIND_CHEERLEADER, 0);
    relabelled[1] = OfKind(ACTOR_KIND_CHEERLEADER, 1);
    relabelled[0]->kind = ACTOR_KIND_GAME_TYPE_A;
    relabelled[1]->kind = ACTOR_KIND_GAME_TYPE_B;
    // Every actor but the on-court players stands far off, each apart.
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind != ACTOR_KIND_PLAYER && a->physics) Place(a, 5000.0f + 1000.0f * static_cast<float>(i++), 5000.0f);
    GameTimer_SetRootSeconds(30.0f);
    GameType_SetState(GAME_STATE_LIVE);
    Free(player);
    Run(0.0f, 0.0f, 400.0f);
  }
  void TearDown() override {
    for (const TABLE_ROWS& t : kTables)
      for (int32_t r = 0; r < t.count; ++r) t.rows[r] = PLAYER_OBSTACLE_ROW{};
    Anim_SetSideProbeServices(nullptr);
    for (GAME_ACTOR* a : relabelled)
      if (a) a->kind = ACTOR_KIND_CHEERLEADER;
    MATCH_TEST::TearDown();
  }
  static void Free(GAME_ACTOR* p) {
    p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(p, &kStand);
  }
  // The player at (x, z), facing and running along +z.
  void Run(float x, float z, float speed) {
    Place(player, x, z);
    player->physics->facing = 0;
    player->physics->velocity[0] = 0.0f;
    player->physics->velocity[2] = speed;
  }
  // The first actor of the kind in the all-actor list.
  static GAME_ACTOR* OfKind(int32_t kind, int32_t skip = 0) {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind == kind && skip-- == 0) return a;
    return nullptr;
  }
  // Row 0 of the table: the avoid clip, meeting the other `ahead` cm in front.
  void FillRow(PLAYER_OBSTACLE_ROW* rows, float ahead) {
    rows[0] = PLAYER_OBSTACLE_ROW{};
    rows[0].plain.animation = avoid.Clip();
    rows[0].offset[1] = ahead;
  }
  int32_t Avoiding() const { return player->anim_state->desc == &ANIM_STATE_OBSTACLE_AVOID ? 1 : 0; }
};

TEST_F(SideActorProbe, TheProbeIsTheCappedVelocityCarriedOneAndAHalfSeconds) {
  // A kind-12 actor (circle 90 cm) straight ahead: the probe meets it when
  // its length reaches the circle's edge.
  GAME_ACTOR* k12 = OfKind(ACTOR_KIND_GAME_TYPE_B);
  ASSERT_NE(k12, nullptr);
  struct CASE {
    float speed;
    float edge;  // distance from the player to the circle's near edge
    int32_t answer;
  } cases[] = {
      {400.0f, 227.6f, 1}, {400.0f, 229.6f, 0},  // capped at 152.4: 228.6 cm
      {100.0f, 149.0f, 1}, {100.0f, 151.0f, 0},  // 150 cm
      {152.4f, 227.6f, 1}, {0.0f, 1.0f, 0},      // standing still probes nothing
  };
  for (const CASE& c : cases) {
    Free(player);
    Run(0.0f, 0.0f, c.speed);
    Place(k12, 0.0f, c.edge + ANIM_SIDE_RADIUS_KIND12);
    FillRow(OBSTACLE_ROWS_K12, c.edge + ANIM_SIDE_RADIUS_KIND12);
    ANIM_OBSTACLE_CONTACT record{};
    EXPECT_EQ(Anim_RespondToObstacle(player, &record), c.answer) << c.speed << " " << c.edge;
    EXPECT_EQ(Avoiding(), c.answer);
  }
}

TEST_F(SideActorProbe, WhoIsAnObstacleAndHowWide) {
  const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f}, end[4] = {0.0f, 0.0f, 600.0f, 1.0f};
  struct CASE {
    int32_t kind;
    int32_t seat;
    float edge_x;  // sideways distance at which the circle just misses the path
  } cases[] = {
      {ACTOR_KIND_BENCH, 1, ANIM_SIDE_RADIUS_BENCH}, {ACTOR_KIND_BENCH, 2, ANIM_SIDE_RADIUS_BENCH},
      {ACTOR_KIND_BENCH, 8, ANIM_SIDE_RADIUS_BENCH}, {ACTOR_KIND_BENCH, 0, 0.0f},
      {ACTOR_KIND_BENCH, 7, 0.0f},  // standing: seat states 0 and 7
      {ACTOR_KIND_CAMERA_OPERATOR, 0, ANIM_SIDE_RADIUS_STAFF}, {ACTOR_KIND_MOP_BOY, 0, ANIM_SIDE_RADIUS_STAFF},
      {ACTOR_KIND_GAME_TYPE_A, 0, ANIM_SIDE_RADIUS_STAFF},     {ACTOR_KIND_GAME_TYPE_B, 0, ANIM_SIDE_RADIUS_KIND12},
      {ACTOR_KIND_REFEREE, 0, 0.0f},  {ACTOR_KIND_SPECTATOR, 0, 0.0f}, {ACTOR_KIND_CHEERLEADER, 0, 0.0f},
      {ACTOR_KIND_COACH, 0, 0.0f},
  };
  for (const CASE& c : cases) {
    GAME_ACTOR* a = OfKind(c.kind);
    ASSERT_NE(a, nullptr) << c.kind;
    const float saved[2] = {a->physics->position[0], a->physics->position[2]};
    a->anim_state->seat_state = c.seat;
    a->physics->position[1] = 55.0f;  // its height is not the path's
    GAME_ACTOR* found = nullptr;
    Place(a, 0.0f, 300.0f);
    EXPECT_EQ(Anim_FindSideActorOnPath(start, end, &found), c.edge_x > 0.0f ? 1 : 0) << c.kind << " " << c.seat;
    if (c.edge_x > 0.0f) {
      EXPECT_EQ(found, a);
      Place(a, c.edge_x - 0.5f, 300.0f);
      EXPECT_EQ(Anim_FindSideActorOnPath(start, end, &found), 1) << c.kind;
      Place(a, c.edge_x + 0.5f, 300.0f);
      EXPECT_EQ(Anim_FindSideActorOnPath(start, end, &found), 0) << c.kind;
      // A skipped actor is none.
      Place(a, 0.0f, 300.0f);
      a->flags |= ACTOR_FLAG_SKIP;
      EXPECT_EQ(Anim_FindSideActorOnPath(start, end, &found), 0) << c.kind;
      a->flags &= ~ACTOR_FLAG_SKIP;
    }
    a->anim_state->seat_state = 0;
    Place(a, saved[0], saved[1]);
  }
}

TEST_F(SideActorProbe, TheFirstActorInListOrderWinsNotTheNearest) {
  const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f}, end[4] = {0.0f, 0.0f, 600.0f, 1.0f};
  GAME_ACTOR* earlier = nullptr;
  GAME_ACTOR* later = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && !later; a = a->next_actor) {
    if (a->kind != ACTOR_KIND_CAMERA_OPERATOR && a->kind != ACTOR_KIND_MOP_BOY) continue;
    (earlier ? later : earlier) = a;
  }
  ASSERT_NE(later, nullptr);
  Place(earlier, 0.0f, 450.0f);
  Place(later, 0.0f, 200.0f);
  GAME_ACTOR* found = nullptr;
  ASSERT_EQ(Anim_FindSideActorOnPath(start, end, &found), 1);
  EXPECT_EQ(found, earlier);
  // A path that starts inside a circle does not enter it: the next one is found.
  Place(earlier, 0.0f, 50.0f);
  ASSERT_EQ(Anim_FindSideActorOnPath(start, end, &found), 1);
  EXPECT_EQ(found, later);
  // Nothing in a refusing game state.
  for (int32_t state : {1, 3, 7, 19}) {
    GameType_SetState(state);
    EXPECT_EQ(Anim_FindSideActorOnPath(start, end, &found), 0) << state;
  }
  for (int32_t state : {0, 2, 8, 18, 20}) {
    GameType_SetState(state);
    EXPECT_EQ(Anim_FindSideActorOnPath(start, end, &found), 1) << state;
  }
}

TEST_F(SideActorProbe, EachKindStartsItsClipOnlyWithinItsFitLimit) {
  struct CASE {
    int32_t kind;
    PLAYER_OBSTACLE_ROW* rows;
    float limit;
  } cases[] = {
      {ACTOR_KIND_BENCH, OBSTACLE_ROWS_BENCH, 80.0f},        {ACTOR_KIND_CAMERA_OPERATOR, OBSTACLE_ROWS_K8, 100.0f},
      {ACTOR_KIND_MOP_BOY, OBSTACLE_ROWS_K9, 100.0f},        {ACTOR_KIND_GAME_TYPE_A, OBSTACLE_ROWS_K11, 30.0f},
      {ACTOR_KIND_GAME_TYPE_B, OBSTACLE_ROWS_K12, 80.0f},
  };
  for (const CASE& c : cases) {
    GAME_ACTOR* other = OfKind(c.kind);
    ASSERT_NE(other, nullptr);
    FillRow(c.rows, 100.0f);
    for (float miss : {c.limit, c.limit + 1.0f}) {  // kind 11 at 31 is refused
      Free(player);
      Place(other, 0.0f, 100.0f + miss);
      const int32_t expect = miss <= c.limit ? 1 : 0;
      EXPECT_EQ(Anim_FindObstacleAnimation(player, other), expect) << c.kind << " " << miss;
      EXPECT_EQ(Avoiding(), expect);
      if (expect) {
        EXPECT_NE(player->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
      }
    }
    *c.rows = PLAYER_OBSTACLE_ROW{};
  }
  // A kind 8 actor with a player row searches the other table; kinds
  // without rows answer 0, and so do tables whose rows name no clip.
  EXPECT_EQ(Anim_GetObstacleTable(OfKind(ACTOR_KIND_CAMERA_OPERATOR))->count, 4);
  EXPECT_EQ(Anim_GetObstacleTable(OfKind(ACTOR_KIND_REFEREE)), nullptr);
  EXPECT_EQ(Anim_GetObstacleTable(OfKind(ACTOR_KIND_SPECTATOR)), nullptr);
  Free(player);
  GAME_ACTOR* k11 = OfKind(ACTOR_KIND_GAME_TYPE_A);
  Place(k11, 0.0f, 100.0f);
  EXPECT_EQ(Anim_FindObstacleAnimation(player, k11), 0) << "shipped rows are empty";
  // The clip's end hands the player back to his requested move, unlocked.
  FillRow(OBSTACLE_ROWS_K11, 100.0f);
  ASSERT_EQ(Anim_FindObstacleAnimation(player, k11), 1);
  EXPECT_EQ(player->anim_player->layer_a->clip, avoid.Clip());
  player->controller->requested_move = 0;
  Anim_OnAnimationEnd(player, avoid.Clip());
  EXPECT_EQ(Avoiding(), 0);
  EXPECT_EQ(player->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  // A locked player is not switched.
  Free(player);
  player->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Anim_FindObstacleAnimation(player, k11), 0);
  EXPECT_EQ(Avoiding(), 0);
}

TEST_F(SideActorProbe, TheFitTakesTheNearestPlaceAndTheMirroredClipForTheOtherSide) {
  clip_fixture::WINDOW_CLIP mirrored{clip_fixture::Plain(12)};
  PLAYER_OBSTACLE_ROW rows[3] = {};
  rows[0].offset[0] = 40.0f;  // no clip: never fits
  rows[0].offset[1] = 100.0f;
  rows[1].plain.animation = avoid.Clip();
  rows[1].mirrored.animation = mirrored.Clip();
  rows[1].offset[0] = 40.0f;  // to the player's right
  rows[1].offset[1] = 100.0f;
  rows[2].plain.animation = avoid.Clip();
  rows[2].offset[1] = 100.0f;
  GAME_ACTOR* other = OfKind(ACTOR_KIND_MOP_BOY);
  PLAYER_OBSTACLE_SEARCH s{};
  // Facing +x (0x4000): ahead is +x, the player's right is -z.
  player->physics->facing = 0x4000;
  Place(other, 100.0f, -40.0f);
  EXPECT_NEAR(Player_FitObstacleRows(player, other, rows, 3, &s), 0.0f, 1e-3f);
  EXPECT_EQ(s.row, &rows[1]);
  EXPECT_EQ(s.mirrored, 0);
  Place(other, 100.0f, 30.0f);  // 30 to the left: the mirrored clip, 10 off
  EXPECT_NEAR(Player_FitObstacleRows(player, other, rows, 3, &s), 10.0f, 1e-3f);
  EXPECT_EQ(s.row, &rows[1]);
  EXPECT_EQ(s.mirrored, 1);
  Place(other, 100.0f, 0.0f);  // straight ahead: row 2
  EXPECT_NEAR(Player_FitObstacleRows(player, other, rows, 3, &s), 0.0f, 1e-3f);
  EXPECT_EQ(s.row, &rows[2]);
  EXPECT_EQ(Player_FitObstacleRows(player, other, rows, 1, &s), PLAYER_OBSTACLE_NO_FIT);
  EXPECT_EQ(s.row, nullptr);
}

TEST_F(SideActorProbe, TheResponseRefusesBusyPlayersAndTakenContacts) {
  GAME_ACTOR* k12 = OfKind(ACTOR_KIND_GAME_TYPE_B);
  Place(k12, 0.0f, 200.0f);
  FillRow(OBSTACLE_ROWS_K12, 200.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ACTOR_ATTACHMENT held{ACTOR_ATTACHMENT_BALL, nullptr, ball};
  GAME_ACTOR* mate = Slot(Home(), 2);
  COLLISION_BODY body{};
  COLLISION_BODY* saved_body = player->body;
  player->body = &body;
  enum { kNone, kBall, kPartner, kState5, kCategory50, kApproachJump, kTaken };
  for (int32_t refusal = kNone; refusal <= kTaken; ++refusal) {
    Free(player);
    ANIM_OBSTACLE_CONTACT record{};
    switch (refusal) {
      case kBall: player->attachments = &held; break;
      case kPartner: player->body->linked_actor = mate; break;
      case kState5: GameType_SetState(5); break;
      case kCategory50: player->anim_state->desc = &kStateOf50; break;
      case kApproachJump: player->anim_state->desc = &ANIM_STATE_APPROACH_JUMP; break;
      case kTaken: record.result = 1; break;
      default: break;
    }
    EXPECT_EQ(Anim_RespondToObstacle(player, &record), refusal == kNone ? 1 : 0) << refusal;
    player->attachments = nullptr;
    player->body->linked_actor = nullptr;
    if (refusal == kCategory50 || refusal == kApproachJump) player->anim_state->desc = &kStand;
    GameType_SetState(GAME_STATE_LIVE);
  }
  player->body = saved_body;
}

TEST_F(SideActorProbe, ASideZoneRunStopsWithTheContactRowsBeforeAnyActor) {
  using collision_fixture::P;
  SHAPE_SET_DESCRIPTION d;
  d.shapes = {ShapeSetWriter_Box(1, P(-100, 0, 1300), P(100, 50, 1500))};
  collision_fixture::WINDOW_SET set(d);
  KZMATRIX owner{};
  ASSERT_EQ(Actor_RegisterShapeSet(set.Set(), &owner), 0);
  Anim_CacheCourtZones();
  static CONTACT_EVENT_ROW rows[ANIM_SIDE_ZONE_STOP_CONTACT_ROWS];
  static struct {
    GAME_ACTOR* actor;
    CONTACT_EVENT_ROW* rows;
    int32_t count;
    int32_t answer;
  } seen;
  seen = {nullptr, nullptr, 0, 1};
  ANIM_SIDE_PROBE_SERVICES sv{};
  sv.Anim_StartSideZoneStop = [](GAME_ACTOR* a, CONTACT_EVENT_ROW* r, int32_t n) {
    seen.actor = a;
    seen.rows = r;
    seen.count = n;
    return seen.answer;
  };
  sv.side_zone_stop_rows_contact = rows;
  Anim_SetSideProbeServices(&sv);
  // The far edge is 200 cm off: within the probe's 1.5 s at the capped 152.4.
  Run(0.0f, 1300.0f, 400.0f);
  GAME_ACTOR* k12 = OfKind(ACTOR_KIND_GAME_TYPE_B);
  Place(k12, 0.0f, 1400.0f);
  FillRow(OBSTACLE_ROWS_K12, 100.0f);
  ANIM_OBSTACLE_CONTACT record{};
  EXPECT_EQ(Anim_RespondToObstacle(player, &record), 1);
  EXPECT_EQ(seen.actor, player);
  EXPECT_EQ(seen.rows, rows);
  EXPECT_EQ(seen.count, 5);
  EXPECT_EQ(Avoiding(), 0);
  // The stop's refusal is the answer: the actor on the path is not tried.
  seen.answer = 0;
  EXPECT_EQ(Anim_RespondToObstacle(player, &record), 0);
  EXPECT_EQ(Avoiding(), 0);
  // Without the stop's entry nothing starts either.
  const ANIM_SIDE_PROBE_SERVICES none{};
  Anim_SetSideProbeServices(&none);
  EXPECT_EQ(Anim_RespondToObstacle(player, &record), 0);
  // Out of the zone's reach the actor is met.
  seen.actor = nullptr;
  Anim_SetSideProbeServices(&sv);
  Run(0.0f, 1100.0f, 400.0f);
  Place(k12, 0.0f, 1200.0f);
  EXPECT_EQ(Anim_RespondToObstacle(player, &record), 1);
  EXPECT_EQ(seen.actor, nullptr);
  EXPECT_EQ(Avoiding(), 1);
  Actor_ClearCollisionWorld();
  Anim_CacheCourtZones();
}

TEST_F(SideActorProbe, AfterAStopTheContactMarksAreSetBeforeTheResponse) {
  ANIM_STATE* s = player->anim_state;
  GAME_ACTOR* k12 = OfKind(ACTOR_KIND_GAME_TYPE_B);
  Place(k12, 0.0f, 200.0f);
  FillRow(OBSTACLE_ROWS_K12, 200.0f);
  s->contact_count = 0;
  s->flag_word2 = 0;
  s->contact_flag = 1;
  s->contact_flag_stamp = 25.0f;
  ANIM_OBSTACLE_CONTACT record{};
  EXPECT_EQ(Anim_RespondToObstacleAfterStop(player, &record), 1);
  EXPECT_EQ(s->contact_count, 1);
  EXPECT_EQ(s->flag_word2 & 1u, 1u);
  EXPECT_EQ(s->contact_flag, 0);
  EXPECT_EQ(s->contact_flag_stamp, 3.4028235e38f);
  // A count already running is kept, and a refused response still marks.
  Free(player);
  s->contact_count = 3;
  s->flag_word2 = 0;
  record.result = 1;
  EXPECT_EQ(Anim_RespondToObstacleAfterStop(player, &record), 0);
  EXPECT_EQ(s->contact_count, 3);
  EXPECT_EQ(s->flag_word2 & 1u, 1u);
}

TEST(ObstacleRowFile, TheShippedFileInstallsEmptyRowsAndEachRowLandsInItsKindsTable) {
  OBSTACLE_ROW_FILE file;
  ObstacleRowWriter_FillFile(&file);
  const std::vector<uint8_t> shipped = ObstacleRowWriter_Build();
  ASSERT_EQ(shipped.size(), sizeof file);
  OBSTACLE_ROWS_K9[1].plain.name_hash = 0x99u;  // left over: the install clears it
  ASSERT_EQ(Anim_InstallObstacleRows(shipped.data(), static_cast<uint32_t>(shipped.size())), 1);
  EXPECT_STREQ(Anim_GetObstacleRowError(), "");
  EXPECT_EQ(OBSTACLE_ROWS_K9[1].plain.name_hash, 0u);
  struct CASE {
    int32_t file_row;
    PLAYER_OBSTACLE_ROW* row;
  } cases[] = {{0, &OBSTACLE_ROWS_BENCH[0]}, {2, &OBSTACLE_ROWS_K8_PLAYER[0]}, {10, &OBSTACLE_ROWS_K8[3]},
               {11, &OBSTACLE_ROWS_K9[0]},   {16, &OBSTACLE_ROWS_K11[1]},      {18, &OBSTACLE_ROWS_K12[1]}};
  for (const CASE& c : cases) {
    file.rows[c.file_row] = {0x1000u + static_cast<uint32_t>(c.file_row), 0x2000u, {-30.0f, 95.0f}, 0.25f};
  }
  ASSERT_EQ(Anim_InstallObstacleRows(&file, sizeof file), 1);
  for (const CASE& c : cases) {
    EXPECT_EQ(c.row->plain.name_hash, 0x1000u + static_cast<uint32_t>(c.file_row)) << c.file_row;
    EXPECT_EQ(c.row->mirrored.name_hash, 0x2000u);
    EXPECT_EQ(c.row->offset[0], -30.0f);
    EXPECT_EQ(c.row->offset[1], 95.0f);
    EXPECT_EQ(c.row->blend, 0.25f);
  }
  Anim_ResetObstacleRows();
  EXPECT_EQ(OBSTACLE_ROWS_K12[1].plain.name_hash, 0u);
}

TEST(ObstacleRowFile, ADamagedFileIsRefusedWholeAndTheRowsStay) {
  OBSTACLE_ROW_FILE good;
  ObstacleRowWriter_FillFile(&good);
  good.rows[15] = {0x77u, 0u, {0.0f, 100.0f}, 0.2f};
  ASSERT_EQ(Anim_InstallObstacleRows(&good, sizeof good), 1);
  struct CASE {
    const char* what;
    void (*damage)(OBSTACLE_ROW_FILE*);
    uint32_t size_cut;
  } cases[] = {
      {"short", [](OBSTACLE_ROW_FILE*) {}, 4},
      {"magic", [](OBSTACLE_ROW_FILE* f) { f->magic ^= 1u; }, 0},
      {"version", [](OBSTACLE_ROW_FILE* f) { f->version = 2; }, 0},
      {"count", [](OBSTACLE_ROW_FILE* f) { f->row_count = 18; }, 0},
      {"nan", [](OBSTACLE_ROW_FILE* f) { f->rows[18].offset[1] = std::nanf(""); }, 0},
      {"infinite blend", [](OBSTACLE_ROW_FILE* f) { f->rows[3].blend = INFINITY; }, 0},
      {"far", [](OBSTACLE_ROW_FILE* f) { f->rows[0].offset[0] = -1000.5f; }, 0},
      {"negative blend", [](OBSTACLE_ROW_FILE* f) { f->rows[7].blend = -0.1f; }, 0},
      {"long blend", [](OBSTACLE_ROW_FILE* f) { f->rows[7].blend = 5.5f; }, 0},
  };
  for (const CASE& c : cases) {
    OBSTACLE_ROW_FILE bad = good;
    bad.rows[2].plain_hash = 0x55u;  // a row that must not land
    c.damage(&bad);
    EXPECT_EQ(Anim_InstallObstacleRows(&bad, sizeof bad - c.size_cut), 0) << c.what;
    EXPECT_STRNE(Anim_GetObstacleRowError(), "") << c.what;
    EXPECT_EQ(OBSTACLE_ROWS_K11[0].plain.name_hash, 0x77u) << c.what;
    EXPECT_EQ(OBSTACLE_ROWS_K8_PLAYER[0].plain.name_hash, 0u) << c.what;
  }
  EXPECT_EQ(Anim_InstallObstacleRows(nullptr, sizeof good), 0);
  Anim_ResetObstacleRows();
}

}  // namespace side_actor_probe_test
