#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/replay_fixture.h"

namespace replay_frames_test {

using replay_fixture::REPLAY_TEST;
using replay_fixture::Stream;

TEST(ReplayFrames, GroupSizes) {
  const int32_t sizes[REPLAY_GROUPS] = {336, 296, 316, 296, 296, 296, 296, 316, 296, 320, 296, 296, 296, 296};
  for (int32_t g = 0; g < REPLAY_GROUPS; ++g) EXPECT_EQ(Player_GetReplayGroupRecordSize(g), sizes[g]) << g;
  EXPECT_EQ(Player_GetReplayGroups()[13].kind, ACTOR_KIND_NONE);
}

TEST_F(REPLAY_TEST, NoActorsGiveFourteenZeroCounts) {
  match_fixture::MATCH_COUNTS none{};
  none = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  StartReplayMatch(none);
  ASSERT_EQ(Player_GetActorFrameSize(), 56);
  std::vector<uint8_t> f = Frame();
  EXPECT_EQ(f, std::vector<uint8_t>(56, 0));
  EXPECT_EQ(Player_CheckActorFrame(f.data(), 56), 1);
}

TEST_F(REPLAY_TEST, AFullMatchWritesEveryGroupButSpectators) {
  StartReplayMatch();
  const std::vector<uint8_t> f = Frame();
  // No venue: no mascot and no ball boy is ready.
  const int32_t counts[REPLAY_GROUPS] = {10, 14, 2, 2, 3, 6, 0, 0, 20, 2, 0, 0, 0, 0};
  int32_t size = 56;
  for (int32_t g = 0; g < REPLAY_GROUPS; ++g) {
    EXPECT_EQ(Count(f, g), counts[g]) << g;
    size += counts[g] * Player_GetReplayGroupRecordSize(g);
  }
  EXPECT_EQ(static_cast<int32_t>(f.size()), size);
  EXPECT_EQ(Player_CheckActorFrame(f.data(), size), 1);
  // A spectator has no record; a referee has one.
  KZMATRIX m;
  float p[3];
  GAME_ACTOR* spectator = Actor_GetKindHead(ACTOR_KIND_SPECTATOR);
  ASSERT_NE(spectator, nullptr);
  EXPECT_EQ(Player_GetReplayActorBone(f.data(), size, f.data(), size, 0.5f, spectator, 0, &m, p), 0);
  EXPECT_EQ(Player_GetReplayActorBone(f.data(), size, f.data(), size, 0.5f, Actor_GetKindHead(ACTOR_KIND_REFEREE), 0,
                                      &m, p),
            1);
  EXPECT_EQ(Player_GetReplayActorBone(f.data(), size, f.data(), size, 0.5f, Actor_GetFirstPlayer(), 3, &m, p), 1);
  // Every roster player is found, on the court or on the bench.
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t i = 0; i < match_fixture::kSideRows; ++i)
      EXPECT_EQ(Player_GetReplayPlayerBone(f.data(), size, f.data(), size, 0.0f, replay_fixture::Rows().rows[side] + i,
                                           0, &m, p),
                1);
}

TEST_F(REPLAY_TEST, BallCaptureWritesTheBallListFrame) {
  StartReplayMatch();
  Player_CaptureFrame(0.01f);
  Player_CaptureBalls();
  ASSERT_EQ(Stream().entries[REPLAY_TAG_BALLS].size(), 1u);
  const std::vector<uint8_t>& b = Stream().entries[REPLAY_TAG_BALLS][0];
  EXPECT_EQ(static_cast<int32_t>(b.size()), Player_GetBallListFrameSize());
  EXPECT_EQ(Player_CheckBallList(b.data(), static_cast<int32_t>(b.size())), 1);
}

TEST_F(REPLAY_TEST, GroupZeroOrderFollowsRuleBitTen) {
  StartReplayMatch();
  std::vector<GAME_ACTOR*> list;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->kind == ACTOR_KIND_PLAYER) list.push_back(a);
  std::vector<GAME_ACTOR*> order;
  for (GAME_ACTOR* a = Player_FirstReplayPlayer(); a; a = Player_NextReplayPlayer(a)) order.push_back(a);
  EXPECT_EQ(order, list);
  GameType_SetRuleWord(2, 1u << 10);
  order.clear();
  for (GAME_ACTOR* a = Player_FirstReplayPlayer(); a; a = Player_NextReplayPlayer(a)) order.push_back(a);
  ASSERT_EQ(order.size(), 10u);
  // Roster order: home's five first, each in his roster place.
  for (size_t i = 0; i < order.size(); ++i) {
    const PLAYERDATA* p = Actor_GetPlayerRow(order[i]);
    EXPECT_EQ(replay_fixture::Side(p), i < 5 ? 0 : 1);
    if (i % 5) {
      EXPECT_GT(p, Actor_GetPlayerRow(order[i - 1]));
    }
  }
}

TEST_F(REPLAY_TEST, AtMostFifteenActorFramesAGameSecond) {
  StartReplayMatch();
  for (float dt : {0.001f, 1.0f / 60.0f, 0.05f, 0.2f}) {
    SCOPED_TRACE(dt);
    Stream() = replay_fixture::STREAM{};
    Player_ResetReplayCapture();
    const int32_t frames = static_cast<int32_t>(1.0f / dt + 0.5f);
    for (int32_t i = 0; i < frames; ++i) Player_CaptureFrame(dt);
    const int32_t written = static_cast<int32_t>(Stream().entries[REPLAY_TAG_ACTORS].size());
    EXPECT_LE(written, 15);
    EXPECT_GE(written, std::min(frames, 10));
    EXPECT_EQ(Stream().kept[REPLAY_TAG_ACTORS], frames - written);
    EXPECT_EQ(Stream().entries[REPLAY_TAG_EFFECTS].size(), static_cast<size_t>(written));
    // What was captured is a whole, fresh frame.
    const std::vector<uint8_t>& f = Stream().entries[REPLAY_TAG_ACTORS].back();
    EXPECT_EQ(Player_CheckActorFrame(f.data(), static_cast<int32_t>(f.size())), 1);
  }
}

TEST_F(REPLAY_TEST, CutRequestsWriteTheMarkerUntilAFrameIsWritten) {
  StartReplayMatch();
  Player_SetReplayCaptureFlags(2);  // pending on the next frame
  Player_CaptureFrame(0.01f);       // writes a frame; the flag moves to bit 0
  EXPECT_EQ(Stream().markers[REPLAY_TAG_CUT], 0);
  Player_CaptureFrame(0.01f);
  EXPECT_EQ(Stream().markers[REPLAY_TAG_CUT], 1);
  Player_RequestReplayCut();
  Player_CaptureFrame(0.01f);  // no frame due: the request is carried
  Player_CaptureFrame(0.1f);   // marker and frame; the request is cleared
  Player_CaptureFrame(0.01f);
  EXPECT_EQ(Stream().markers[REPLAY_TAG_CUT], 3);
  // Without a stream nothing is written and the capture keeps trying.
  Stream().open = 0;
  Player_CaptureFrame(0.1f);
  EXPECT_EQ(Player_WasActorFrameWritten(), 1);
}

TEST_F(REPLAY_TEST, PlaybackPlaysTheLaterRecordForAnotherActor) {
  StartReplayMatch();
  std::vector<uint8_t> a = Frame();
  std::vector<uint8_t> b = a;
  const int32_t size = static_cast<int32_t>(a.size());
  // Referee 0 moves 100 cm between the frames; referee 1's slot holds another actor.
  uint8_t* ra = const_cast<uint8_t*>(Player_GetReplayGroup(b.data(), 4)) + 4;
  int16_t x;
  std::memcpy(&x, ra + 4, 2);
  const int16_t moved = static_cast<int16_t>(x + 100);
  std::memcpy(ra + 4, &moved, 2);
  uint8_t* rb = ra + 296;
  const uint32_t other = 999;
  std::memcpy(rb, &other, 4);
  std::memcpy(rb + 4, &moved, 2);
  std::vector<int32_t> posed;
  static std::vector<int32_t>* sink = nullptr;
  sink = &posed;
  PLAYER_REPLAY_SERVICES s = replay_fixture::StreamServices();
  s.pose_actor = [](const ACTOR_POSE_RECORD*, const REPLAY_ACTOR_POSE* pose) { sink->push_back(pose->group); };
  s.pose_player = [](const PLAYERDATA*, const ACTOR_POSE_RECORD*, const REPLAY_ACTOR_POSE* pose) {
    sink->push_back(pose->group);
  };
  Player_SetReplayServices(&s);
  ASSERT_EQ(Player_PlayActorFrame(a.data(), size, b.data(), size, 0.5f), 1);
  int32_t referees = 0;
  for (int32_t i = 0; i < Player_GetPlayedRecordCount(); ++i) {
    const ACTOR_POSE_RECORD* r = Player_GetPlayedRecord(i);
    if (r->kind != ACTOR_KIND_REFEREE) continue;
    if (referees == 0) {
      EXPECT_FLOAT_EQ(r->position[0], static_cast<float>(x) + 50.0f);
    }
    if (referees == 1) {
      EXPECT_EQ(r->identifier, other);
      EXPECT_FLOAT_EQ(r->position[0], static_cast<float>(moved));
    }
    ++referees;
  }
  EXPECT_EQ(referees, 3);
  // Bench players go to the bench poses, every other group to its model.
  EXPECT_EQ(std::count(posed.begin(), posed.end(), 1), 0);
  EXPECT_EQ(std::count(posed.begin(), posed.end(), 0), 10);
  EXPECT_EQ(Player_GetReplayBenchPose(0)->blend_kind, 2);
  sink = nullptr;
}

TEST_F(REPLAY_TEST, FramesThatDoNotFitAreRefused) {
  StartReplayMatch();
  const std::vector<uint8_t> good = Frame();
  const int32_t size = static_cast<int32_t>(good.size());
  auto refused = [&](std::vector<uint8_t> f, int32_t n) {
    return Player_CheckActorFrame(f.data(), n) == 0 && Player_PlayActorFrame(f.data(), n, good.data(), size, 0.5f) == 0 &&
           Player_ActorRefsToCodes(f.data(), n) == 0;
  };
  EXPECT_TRUE(refused(good, size - 1));
  std::vector<uint8_t> big = good;
  big.push_back(0);
  EXPECT_TRUE(refused(big, size + 1));
  std::vector<uint8_t> count = good;
  const int32_t huge = 0x40000000;
  std::memcpy(count.data(), &huge, 4);
  EXPECT_TRUE(refused(count, size));
  std::vector<uint8_t> kind = good;
  uint32_t flags;
  uint8_t* rec = kind.data() + 4 + 16;  // group 0, record 0
  std::memcpy(&flags, rec, 4);
  flags = (flags & ~(15u << 3)) | (14u << 3);
  std::memcpy(rec, &flags, 4);
  EXPECT_TRUE(refused(kind, size));
  std::vector<uint8_t> last = good;
  const int32_t one = 1;
  std::memcpy(last.data() + size - 4, &one, 4);  // group 13 is never written
  EXPECT_TRUE(refused(last, size));
}

TEST_F(REPLAY_TEST, BenchPosesHideInPlayTypeThree) {
  const int32_t type = GameMode_GetPlayType(), option = GameMode_GetPlayTypeOption();
  ACTOR_POSE_RECORD r{};
  for (auto& j : r.joints) j.rotation.w = 1.0f;
  r.side = 1;
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(0);
  EXPECT_EQ(Player_PoseBenchFromReplay(&r, nullptr, 2), 0);
  GameMode_SetPlayTypeOption(1);
  EXPECT_EQ(Player_PoseBenchFromReplay(&r, nullptr, 2), 1);
  EXPECT_EQ(Player_GetReplayBenchPose(2)->flags, 1u);
  EXPECT_EQ(Player_PoseBenchFromReplay(&r, nullptr, REPLAY_BENCH_POSES), 0);
  GameMode_SetPlayType(type);
  GameMode_SetPlayTypeOption(option);
}

}  // namespace replay_frames_test
