#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/replay_fixture.h"

namespace replay_frames_test {

using replay_fixture::REPLAY_TEST;
using replay_fixture::Stream;

namespace {

// What the kind models were handed, in play order.
struct POSED {
  ACTOR_POSE_RECORD record;
  REPLAY_ACTOR_POSE pose;
  KZMATRIX root;
  const PLAYERDATA* player;
};
std::vector<POSED>& Posed() {
  static std::vector<POSED> p;
  return p;
}
void Keep(const ACTOR_POSE_RECORD* r, const REPLAY_ACTOR_POSE* pose, const PLAYERDATA* player = nullptr) {
  Posed().push_back({*r, *pose, pose->matrices[0], player});
}

// Every model present; a look-at record is its actor's id in every byte.
PLAYER_REPLAY_SERVICES ModelServices() {
  PLAYER_REPLAY_SERVICES s = replay_fixture::StreamServices();
  s.pose_actor = [](const ACTOR_POSE_RECORD* r, const REPLAY_ACTOR_POSE* p) { Keep(r, p); };
  s.pose_camera_operator = [](const ACTOR_POSE_RECORD* r, const REPLAY_ACTOR_POSE* p) { Keep(r, p); };
  s.pose_player = [](const PLAYERDATA* player, const ACTOR_POSE_RECORD* r, const REPLAY_ACTOR_POSE* p) {
    Keep(r, p, player);
  };
  s.encode_look_at = [](const GAME_ACTOR* a, REPLAY_LOOK_AT* out) {
    std::memset(out->bytes, a->id & 0x7F, sizeof out->bytes);
  };
  return s;
}

// The actors of a group in write order.
std::vector<const GAME_ACTOR*> GroupActors(int32_t group) {
  std::vector<const GAME_ACTOR*> list;
  if (group == 0) {
    for (GAME_ACTOR* a = Player_FirstReplayPlayer(); a; a = Player_NextReplayPlayer(a)) list.push_back(a);
    return list;
  }
  const int32_t kind = Player_GetReplayGroups()[group].kind;
  for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a))
    if (a->kind == kind) list.push_back(a);
  return list;
}

// The stored root position of an actor: centimetres, truncated.
std::vector<float> StoredRoot(const GAME_ACTOR* a) {
  std::vector<float> p(3, 0.0f);
  if (a->physics)
    for (int32_t k = 0; k < 3; ++k) p[k] = static_cast<float>(Player_SaturateInt16(a->physics->position[k]));
  return p;
}

std::vector<std::vector<float>> Decoded(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, float factor) {
  static float out[REPLAY_GROUPS * REPLAY_GROUP_MAX_RECORDS][4];
  const int32_t n = Player_DecodeActorFrame(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                            static_cast<int32_t>(b.size()), factor, out, REPLAY_GROUPS * 64);
  std::vector<std::vector<float>> v;
  for (int32_t i = 0; i < n; ++i) v.push_back({out[i][0], out[i][1], out[i][2], out[i][3]});
  return v;
}

}  // namespace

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

TEST_F(REPLAY_TEST, AMatchFrameDecodedBackPosesEachKindAsRecorded) {
  match_fixture::MATCH_COUNTS counts;
  counts.kind11 = 2;
  counts.kind12 = 2;
  counts.kind13 = 2;
  StartReplayMatch(counts);
  const PLAYER_REPLAY_SERVICES s = ModelServices();
  Player_SetReplayServices(&s);
  const std::vector<uint8_t> f = Frame();
  const int32_t size = static_cast<int32_t>(f.size());
  Posed().clear();
  ASSERT_EQ(Player_PlayActorFrame(f.data(), size, f.data(), size, 0.0f), 1);
  struct KIND_CASE {
    int32_t group, joints, look_at;
  };
  const KIND_CASE cases[] = {{0, 21, 1},  {2, 21, 1},  {3, 21, 0},  {4, 21, 0},  {5, 21, 0},  {6, 21, 0},
                             {7, 21, 1},  {8, 21, 0},  {9, 23, 0},  {10, 21, 0}, {11, 21, 0}, {12, 21, 0}};
  int32_t groups_seen = 0;
  for (const KIND_CASE& c : cases) {
    SCOPED_TRACE(c.group);
    std::vector<const GAME_ACTOR*> shown;
    for (const GAME_ACTOR* a : GroupActors(c.group))
      if (!(a->flags & 1u)) shown.push_back(a);
    std::vector<POSED> got;
    for (const POSED& p : Posed())
      if (p.pose.group == c.group) got.push_back(p);
    ASSERT_EQ(got.size(), shown.size());
    groups_seen += shown.empty() ? 0 : 1;
    for (size_t i = 0; i < got.size(); ++i) {
      const POSED& p = got[i];
      const GAME_ACTOR* a = shown[i];
      EXPECT_EQ(p.record.kind, a->kind);
      EXPECT_EQ(p.record.identifier, Player_GetReplayActorId(a));
      EXPECT_EQ(p.pose.joint_count, c.joints);
      EXPECT_FLOAT_EQ(p.pose.weight, 1.0f);
      const std::vector<float> root = StoredRoot(a);
      for (int32_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(p.root.m[3][k], root[k]);
      EXPECT_EQ(p.pose.look_at.bytes[7], c.look_at ? (a->id & 0x7F) : 0);
      if (c.group == 0) {
        EXPECT_EQ(p.player, Actor_GetPlayerRow(a));
      }
      if (c.group == 9) {
        EXPECT_FLOAT_EQ(p.pose.values[0], p.record.physics[0]);
      }
      if (c.group == 11) {
        const uint32_t id = p.record.identifier;
        EXPECT_EQ((p.pose.group_values[0] * 8 + p.pose.group_values[1]) * 8 + p.pose.group_values[2],
                  static_cast<int32_t>(id & 0x1FFu));
      }
    }
  }
  EXPECT_GE(groups_seen, 9);
  // Bench players go to the bench poses, each at his stored place.
  const std::vector<const GAME_ACTOR*> bench = GroupActors(1);
  ASSERT_FALSE(bench.empty());
  for (size_t i = 0; i < bench.size() && i < static_cast<size_t>(REPLAY_BENCH_POSES); ++i) {
    if (bench[i]->flags & 1u) continue;
    const std::vector<float> root = StoredRoot(bench[i]);
    for (int32_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(Player_GetReplayBenchPose(static_cast<int32_t>(i))->matrices[0].m[3][k], root[k]);
  }
  // The frame decode gives every played record's place, in play order.
  const std::vector<std::vector<float>> places = Decoded(f, f, 0.0f);
  ASSERT_EQ(static_cast<int32_t>(places.size()), Player_GetPlayedRecordCount());
  for (int32_t i = 0; i < Player_GetPlayedRecordCount(); ++i) {
    for (int32_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(places[i][k], Player_GetPlayedRecord(i)->position[k]);
    EXPECT_FLOAT_EQ(places[i][3], 1.0f);
  }
  // A group without its model adds nothing, and its records are stepped over.
  PLAYER_REPLAY_SERVICES no_operators = s;
  no_operators.pose_camera_operator = nullptr;
  Player_SetReplayServices(&no_operators);
  EXPECT_EQ(Decoded(f, f, 0.0f).size(), places.size() - static_cast<size_t>(Count(f, 8)));
}

TEST_F(REPLAY_TEST, WalkingTheGroupsLandsOnEachFrameEnd) {
  match_fixture::MATCH_COUNTS counts;
  counts.kind12 = 2;
  StartReplayMatch(counts);
  const std::vector<uint8_t> full = Frame();
  const std::vector<uint8_t> empty(56, 0);
  const std::vector<uint8_t>* pairs[][2] = {{&full, &full}, {&full, &empty}, {&empty, &full}};
  for (auto& pair : pairs) {
    REPLAY_CURSOR a{pair[0]->data(), 0}, b{pair[1]->data(), 0};
    for (int32_t g = 0; g < REPLAY_GROUPS; ++g) Player_WalkActorRecords(&a, &b, Player_GetReplayGroups()[g].skip);
    EXPECT_EQ(a.offset, static_cast<int32_t>(pair[0]->size()));
    EXPECT_EQ(b.offset, static_cast<int32_t>(pair[1]->size()));
  }
  // Played against a frame without records, every record plays alone.
  const PLAYER_REPLAY_SERVICES s = ModelServices();
  Player_SetReplayServices(&s);
  EXPECT_EQ(Decoded(full, empty, 0.5f), Decoded(full, full, 0.0f));
}

TEST_F(REPLAY_TEST, TwoFramesBlendAtTheFactor) {
  StartReplayMatch();
  const PLAYER_REPLAY_SERVICES s = ModelServices();
  Player_SetReplayServices(&s);
  const std::vector<uint8_t> a = Frame();
  for (GAME_ACTOR* actor = Actor_GetFirstActor(); actor; actor = actor->next_actor)
    if (actor->physics) {
      actor->physics->position[0] += 100.0f;
      actor->physics->position[2] -= 40.0f;
    }
  const std::vector<uint8_t> b = Frame();
  const std::vector<std::vector<float>> pa = Decoded(a, a, 0.0f), pb = Decoded(b, b, 0.0f);
  ASSERT_EQ(pa.size(), pb.size());
  ASSERT_FALSE(pa.empty());
  EXPECT_NE(pa[0][0], pb[0][0]);
  for (float factor : {0.0f, 0.25f, 0.5f, 1.0f}) {
    SCOPED_TRACE(factor);
    const std::vector<std::vector<float>> p = Decoded(a, b, factor);
    ASSERT_EQ(p.size(), pa.size());
    for (size_t i = 0; i < p.size(); ++i)
      for (int32_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(p[i][k], pa[i][k] + (pb[i][k] - pa[i][k]) * factor);
  }
  // One player's pose, found by his row in both frames.
  const PLAYERDATA* player = Actor_GetPlayerRow(Actor_GetFirstPlayer());
  const REPLAY_FRAME_PAIR pair{a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()),
                               0.5f, 0};
  ACTOR_POSE_RECORD ra, rb, r;
  ASSERT_GE(Player_FindActorRecord(a.data(), static_cast<int32_t>(a.size()), 0, Player_GetReplayPlayerId(player), &ra), 0);
  ASSERT_GE(Player_FindActorRecord(b.data(), static_cast<int32_t>(b.size()), 0, Player_GetReplayPlayerId(player), &rb), 0);
  REPLAY_ACTOR_POSE pose;
  ASSERT_EQ(Player_DecodeReplayPlayerPose(&pair, Player_GetReplayPlayerId(player), &r, &pose), 1);
  EXPECT_FLOAT_EQ(r.position[0], ra.position[0] + (rb.position[0] - ra.position[0]) * 0.5f);
  Posed().clear();
  ASSERT_EQ(Player_ReplayPlayerPose(&pair, player), 1);
  ASSERT_EQ(Posed().size(), 1u);
  EXPECT_EQ(Posed()[0].player, player);
  EXPECT_FLOAT_EQ(Posed()[0].root.m[3][0], r.position[0]);
  // Paused, the clip holds the earlier frame whatever its factor.
  REPLAY_CLIP_FRAMES clip{};
  clip.actors = pair;
  clip.actors.paused = 1;
  float out[REPLAY_GROUPS * REPLAY_GROUP_MAX_RECORDS][4];
  const int32_t n = Player_SampleReplayPoses(&clip, out, REPLAY_GROUPS * 64, REPLAY_SAMPLE_ACTORS);
  ASSERT_EQ(n, static_cast<int32_t>(pa.size()));
  for (int32_t i = 0; i < n; ++i) EXPECT_FLOAT_EQ(out[i][0], pa[i][0]);
}

TEST_F(REPLAY_TEST, FramesThatDoNotFitAreRefused) {
  StartReplayMatch();
  const PLAYER_REPLAY_SERVICES s = ModelServices();
  Player_SetReplayServices(&s);
  const std::vector<uint8_t> good = Frame();
  const int32_t size = static_cast<int32_t>(good.size());
  const uint32_t player = Player_GetReplayPlayerId(Actor_GetPlayerRow(Actor_GetFirstPlayer()));
  auto refused = [&](std::vector<uint8_t> f, int32_t n) {
    float out[4][4] = {{-1.0f}};
    REPLAY_CLIP_FRAMES clip{};
    clip.actors = {good.data(), size, f.data(), n, 0.5f, 0};
    ACTOR_POSE_RECORD r;
    REPLAY_ACTOR_POSE pose;
    Posed().clear();
    return Player_CheckActorFrame(f.data(), n) == 0 && Player_PlayActorFrame(f.data(), n, good.data(), size, 0.5f) == 0 &&
           Player_ActorRefsToCodes(f.data(), n) == 0 &&
           Player_DecodeActorFrame(good.data(), size, f.data(), n, 0.5f, out, 4) == 0 &&
           Player_SampleReplayPoses(&clip, out, 4, REPLAY_SAMPLE_ACTORS) == 0 &&
           Player_DecodeReplayPlayerPose(&clip.actors, player, &r, &pose) == 0 &&
           Player_ReplayPlayerPose(&clip.actors, Actor_GetPlayerRow(Actor_GetFirstPlayer())) == 0 && out[0][0] == -1.0f &&
           Posed().empty();
  };
  ASSERT_FALSE(refused(good, size));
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
