// A replay re-poses the players' models: a match records itself while its
// players walk, two positions two seconds apart are applied through the
// program's posing of a replayed player, and each player's model pose is
// the one he showed live at that frame (root at his place, turned as he
// was, every joint where it stood, scaled by his height) and differs
// between the two positions as the players moved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/math/angle.h"
#include "engine/memory/main_heap.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "presentation/arena/court/ball_queue.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "render/playermodel/manager/replay_poses.h"
#include "render/playermodel/model_parts.h"
#include "tests/support/replay_fixture.h"

namespace replay_player_pose_test {

struct LIVE {
  const PLAYERDATA* row;
  std::vector<ACTOR_MATRIX> joints;
};
std::vector<const PLAYERDATA*> g_posed;

// The fixture's players carry no clips, so each frame poses them as the
// pose pass would: the root turned by the facing and scaled at the
// player's place, every joint a turned, raised offset from it (each frame
// a little differently, so the joints change).
void PoseLikeThePosePass(GAME_ACTOR* a, uint32_t frame) {
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(Anim_GetActorFacing(a), &sn, &cs);
  const float k = PlayerModel_GetHeightScale(Actor_GetPlayerRow(a));
  for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) {
    ACTOR_MATRIX& m = a->pose[j];
    m = ACTOR_MATRIX{};
    // Each joint turned a little more about the vertical than its root.
    float js = 0.0f, jc = 1.0f;
    Util_AngleSinCos(Anim_GetActorFacing(a) + 700 * j + static_cast<int32_t>(frame), &js, &jc);
    const float c = j ? jc : cs, n = j ? js : sn;
    m.m[0][0] = c * k, m.m[0][2] = -n * k;
    m.m[1][1] = k;
    m.m[2][0] = n * k, m.m[2][2] = c * k;
    const float* at = a->physics->position;
    m.m[3][0] = at[0] + (j ? 3.0f * static_cast<float>(j % 5) : 0.0f);
    m.m[3][1] = at[1] + 8.0f * static_cast<float>(j);
    m.m[3][2] = at[2] - (j ? 2.0f * static_cast<float>(j % 3) : 0.0f);
    m.m[3][3] = 1.0f;
  }
}

// The kind of a channel's record in a frame (99: none).
uint32_t ChannelKind(const REPLAY_STREAM* s, const REPLAY_FRAME* frame, uint16_t id) {
  const uint8_t* r = reinterpret_cast<const uint8_t*>(frame) + 16;
  for (;;) {
    uint32_t h;
    std::memcpy(&h, r, 4);
    if (Replay_RecordKind(h) == REPLAY_RECORD_WRAP) {
      r = static_cast<const uint8_t*>(Window_FromOffset(s->ring_start));
      continue;
    }
    if (Replay_RecordKind(h) == REPLAY_RECORD_FRAME || Replay_RecordKind(h) == REPLAY_RECORD_END) return 99;
    if (Replay_RecordChannelId(h) == id) return Replay_RecordKind(h);
    r += Replay_RecordWords(h) * 4;
  }
}

class REPLAY_PLAYER_POSE : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    // The program's entry as the shell fills it.
    PLAYER_REPLAY_SERVICES s{};
    s.record = Replay_GetRecordServices();
    s.pose_player = [](const PLAYERDATA* p, const ACTOR_POSE_RECORD*, const REPLAY_ACTOR_POSE* pose) {
      if (PlayerModel_SetReplayPose(p, pose->matrices, pose->joint_count)) g_posed.push_back(p);
    };
    s.apply_ball = &Arena_SetReplayBall;
    Player_SetReplayServices(&s);
    for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) ASSERT_EQ(Replay_LinkChannel(&Player_GetReplayChannels()[i], 0), 1);
    Replay_ClearRecorder();
    Replay_ClearCaptureHolds();
  }
  void TearDown() override {
    PlayerModel_ReleaseReplayPoses();
    for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) Replay_UnlinkChannel(&Player_GetReplayChannels()[i]);
    Replay_DestroyRecorder();
    REPLAY_TEST::TearDown();
  }
};

TEST_F(REPLAY_PLAYER_POSE, TwoReplayedPositionsPoseEachModelAsThePlayerStoodLiveAndTheyDiffer) {
  StartReplayMatch();
  Util_GetGameRandomGenerator().Seed(11);
  GameType_SetState(GAME_STATE_LIVE);
  Rules_StartGameClock();
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    Place(a, -400.0f + 90.0f * static_cast<float>(i), d * (600.0f + 25.0f * static_cast<float>(i % 5)));
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  ASSERT_EQ(Replay_CreateRecorder(REPLAY_RECORDER_SIZE, Main_GetMainHeap()), 1);
  Replay_ReleaseCapture(0);
  REPLAY_STREAM* s = Replay_GetLiveStream();
  ASSERT_NE(s, nullptr);

  constexpr float kDt = 1.0f / 60.0f;
  std::vector<std::map<uint32_t, LIVE>> live;
  for (uint32_t n = 0; n < 240; ++n) {
    ASSERT_EQ(Replay_BeginRecordedFrame(n, kDt), 1);
    int32_t j = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++j)
      Place(a, a->physics->position[0] + (j % 2 ? 3.0f : -3.0f), a->physics->position[2] + 0.5f * static_cast<float>(j % 3));
    // Posed as the frame's pose pass leaves them before the capture, the
    // ball carried along the court.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->pose && a->physics) PoseLikeThePosePass(a, n);
    Ball_GetCurrentBall()->position[0] = -300.0f + 2.0f * static_cast<float>(n);
    Ball_GetCurrentBall()->position[1] = 110.0f;
    Player_StepGameFrame(kDt);
    std::map<uint32_t, LIVE> frame;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (Actor_GetCourtSlot(a) >= 1 && a->pose)
        frame[Player_GetReplayActorId(a)] = {Actor_GetPlayerRow(a),
                                             std::vector<ACTOR_MATRIX>(a->pose, a->pose + ACTOR_POSE_JOINTS)};
    live.push_back(frame);
    ASSERT_EQ(Replay_EndRecordedFrame(), 1);
  }

  // Two keyframes two seconds apart: the first within the window's first
  // second, the second 120 frames later.
  const auto keyed_at = [&](uint32_t from) {
    for (REPLAY_FRAME* f = Replay_GetWindowFirst(s); f; f = Replay_GetNextFrame(s, f))
      if (f->value >= from && ChannelKind(s, f, REPLAY_TAG_ACTORS) == REPLAY_RECORD_KEYFRAME) {
        ASSERT_EQ(Replay_Seek(s, Replay_GetFrameTime(s, f->value) + 1e-5f), 1);
        ASSERT_EQ(Replay_GetPlayFrame(s)->value, f->value);
        return;
      }
    FAIL() << "no keyframe from " << from;
  };
  std::vector<std::map<const PLAYERDATA*, std::vector<KZMATRIX>>> shown;
  std::vector<uint32_t> at;
  std::vector<std::vector<float>> balls;
  for (uint32_t from : {40u, 160u}) {
    keyed_at(from);
    const uint32_t frame = Replay_GetPlayFrame(s)->value;
    at.push_back(frame);
    g_posed.clear();
    Replay_ApplyPosition(s);
    ASSERT_EQ(g_posed.size(), live[frame].size()) << frame;
    std::map<const PLAYERDATA*, std::vector<KZMATRIX>> poses;
    for (const auto& [id, then] : live[frame]) {
      const KZMATRIX* m = PlayerModel_GetReplayPose(then.row);
      ASSERT_NE(m, nullptr) << id;
      poses[then.row].assign(m, m + PLAYERMODEL_REPLAY_POSE_JOINTS);
      const float k = PlayerModel_GetHeightScale(then.row);
      // Each joint where he showed it: its place (16ths of a centimetre;
      // the root in whole centimetres) and its axes, scaled by his height.
      for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) {
        for (int32_t c = 0; c < 3; ++c)
          EXPECT_NEAR(m[j].m[3][c], then.joints[j].m[3][c], j == 0 ? 1.0f : 0.1f) << id << " joint " << j;
        for (int32_t r = 0; r < 3; ++r) {
          float len = 0.0f;
          for (int32_t c = 0; c < 3; ++c) len += then.joints[j].m[r][c] * then.joints[j].m[r][c];
          len = std::sqrt(len);
          ASSERT_GT(len, 0.0f);
          for (int32_t c = 0; c < 3; ++c)
            EXPECT_NEAR(m[j].m[r][c], then.joints[j].m[r][c] / len * k, 0.01f * k) << id << " joint " << j;
        }
      }
      // Joints the actor has not are the identity.
      EXPECT_EQ(m[PLAYERMODEL_REPLAY_POSE_JOINTS - 1].m[0][0], 1.0f);
      EXPECT_EQ(m[PLAYERMODEL_REPLAY_POSE_JOINTS - 1].m[3][0], 0.0f);
    }
    shown.push_back(poses);
    // The ball is drawn where the replay has it, once: the next queueing
    // draws the game ball again.
    Arena_ResetBallQueue();
    ASSERT_EQ(Arena_QueueGameBalls(), Ball_GetBallCount());
    const KZMATRIX replayed = Arena_GetBallQueue().entries[0].matrix;
    balls.push_back({replayed.m[3][0], replayed.m[3][1], replayed.m[3][2]});
    EXPECT_NEAR(replayed.m[3][1], 110.0f + 11.811f, 0.01f) << "raised by the ball's draw offset";
    Arena_ResetBallQueue();
    Arena_QueueGameBalls();
    KZMATRIX own;
    Arena_BuildBallMatrix(Ball_GetFirstBall(), &own);
    EXPECT_EQ(std::memcmp(&Arena_GetBallQueue().entries[0].matrix, &own, sizeof own), 0);
    EXPECT_NE(std::memcmp(&replayed, &own, sizeof own), 0);
    Arena_ResetBallQueue();
  }
  EXPECT_GT(std::fabs(balls[0][0] - balls[1][0]) + std::fabs(balls[0][2] - balls[1][2]), 50.0f)
      << "the replayed ball moved with its holder";
  EXPECT_GE(at[1] - at[0], 100u);
  // The two replayed positions differ as the players moved.
  for (const auto& [row, first] : shown[0]) {
    ASSERT_EQ(shown[1].count(row), 1u);
    EXPECT_GT(std::fabs(first[0].m[3][0] - shown[1].at(row)[0].m[3][0]), 100.0f);
  }
}

}  // namespace replay_player_pose_test
