#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "tests/support/replay_fixture.h"

namespace replay_codecs_test {

using replay_fixture::REPLAY_TEST;

// A pose record of the kind with joints turned a little each.
ACTOR_POSE_RECORD Sample(int32_t kind, uint32_t id) {
  ACTOR_POSE_RECORD r{};
  r.identifier = id;
  r.kind = kind;
  r.side = 2;
  r.variant = kind == ACTOR_KIND_MASCOT ? 5 : 0;
  r.position[0] = 123.9f;
  r.position[1] = -7.5f;
  r.position[2] = -1400.2f;
  r.physics[0] = 42.0f;
  r.physics[1] = -17.0f;
  for (int32_t j = 0; j < REPLAY_MAX_JOINTS; ++j) {
    // w stays the largest component: the packing's choice is unambiguous.
    const float a = 0.03f * static_cast<float>(j + 1);
    const float n = std::sqrt(1.0f + a * a + 0.25f * a * a);
    r.joints[j].rotation = {1.0f / n, a / n, -0.5f * a / n, 0.0f};
    r.joints[j].translation = {1.5f * static_cast<float>(j), -2.25f, 3.0f, 1.0f};
  }
  return r;
}

TEST(ReplayCodecs, EveryKindRoundTripsBitForBit) {
  for (int32_t kind = ACTOR_KIND_PLAYER; kind <= ACTOR_KIND_HEAP; ++kind) {
    SCOPED_TRACE(kind);
    const ACTOR_POSE_RECORD in = Sample(kind, 0x1000u + static_cast<uint32_t>(kind));
    ACTOR_RECORD first, second;
    uint8_t tail1[24], tail2[24];
    Player_PackActorRecord(&in, &first, tail1);
    ACTOR_POSE_RECORD decoded;
    Player_DecodeActorRecord(&decoded, &first, kind == ACTOR_KIND_MOP_BOY ? tail1 : nullptr);
    EXPECT_EQ(decoded.kind, kind);
    EXPECT_EQ(decoded.side, 2);
    EXPECT_EQ(decoded.joint_count, Player_GetReplayJointCount(kind) == 25 ? 25 : 23);
    Player_PackActorRecord(&decoded, &second, tail2);
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
    if (kind == ACTOR_KIND_MOP_BOY) {
      EXPECT_EQ(std::memcmp(tail1, tail2, sizeof tail1), 0);
    }
  }
}

TEST(ReplayCodecs, RecordIsClearedSaturatedAndHoldsValueZeroValue) {
  ACTOR_POSE_RECORD in = Sample(ACTOR_KIND_REFEREE, 7);
  in.position[0] = 1e9f;
  in.position[1] = -1e9f;
  in.position[2] = std::numeric_limits<float>::quiet_NaN();
  in.physics[0] = 40000.0f;
  in.physics[1] = -12.9f;
  in.flag = 3;  // only bit 0 is stored
  ACTOR_RECORD r;
  std::memset(&r, 0xA5, sizeof r);
  Player_PackActorRecord(&in, &r);
  EXPECT_EQ(r.position[0], 32767);
  EXPECT_EQ(r.position[1], -32768);
  EXPECT_EQ(r.position[2], 0);
  EXPECT_EQ(r.physics[0], 32767);
  EXPECT_EQ(r.physics[1], 0);
  EXPECT_EQ(r.physics[2], -12);
  EXPECT_EQ(r.flags & ~ACTOR_RECORD_WRITTEN_BITS, 0u);
  EXPECT_EQ(r.flags, 1u | (2u << 1) | (3u << 3));
  EXPECT_EQ(Player_SaturateInt16(-0.9f), 0);
}

TEST(ReplayCodecs, InterpolationBlendsOnlyTheSameActor) {
  const ACTOR_POSE_RECORD a = Sample(ACTOR_KIND_PLAYER, 10);
  ACTOR_POSE_RECORD b = Sample(ACTOR_KIND_PLAYER, 10);
  b.position[0] = a.position[0] + 100.0f;
  ACTOR_POSE_RECORD out;
  Player_InterpolateActorRecord(&a, 0.25f, &b, &out);
  EXPECT_FLOAT_EQ(out.position[0], a.position[0] + 25.0f);
  b.identifier = 11;
  Player_InterpolateActorRecord(&a, 0.25f, &b, &out);
  EXPECT_FLOAT_EQ(out.position[0], b.position[0]);
  EXPECT_EQ(out.identifier, 11u);
  EXPECT_FLOAT_EQ(out.joints[5].rotation.x, b.joints[5].rotation.x);
}

TEST_F(REPLAY_TEST, ReferencesGoToCodesAndBackForEveryPlayer) {
  StartReplayMatch();
  std::vector<uint8_t> f = Frame();
  const std::vector<uint8_t> original = f;
  ASSERT_EQ(Count(f, 0), 10);
  ASSERT_EQ(Count(f, 1), 14);
  ASSERT_EQ(Player_ActorRefsToCodes(f.data(), static_cast<int32_t>(f.size())), 1);
  // Every player's identifier is now a code of his side and roster index.
  int32_t home = 0, away = 0;
  for (int32_t g = 0; g < 2; ++g) {
    const uint8_t* at = Player_GetReplayGroup(f.data(), g) + 4;
    for (int32_t i = 0; i < Count(f, g); ++i, at += Player_GetReplayGroupRecordSize(g)) {
      uint32_t code;
      std::memcpy(&code, at, 4);
      EXPECT_EQ(code & 0x80000000u, 0x80000000u);
      EXPECT_LT(code & 0xFFu, 12u);
      ((code & 0x02000000u) ? home : away)++;
    }
  }
  EXPECT_EQ(home, 12);
  EXPECT_EQ(away, 12);
  ASSERT_EQ(Player_CodesToActorRefs(f.data(), static_cast<int32_t>(f.size())), 1);
  EXPECT_EQ(f, original);
}

TEST_F(REPLAY_TEST, CodesOffTheRosterAreRefusedWhole) {
  StartReplayMatch();
  std::vector<uint8_t> f = Frame();
  ASSERT_EQ(Player_ActorRefsToCodes(f.data(), static_cast<int32_t>(f.size())), 1);
  const uint32_t bad = 0x82000000u | 40u;  // no home player 40
  std::memcpy(f.data() + (Player_GetReplayGroup(f.data(), 1) - f.data()) + 4, &bad, 4);
  const std::vector<uint8_t> stored = f;
  EXPECT_EQ(Player_CodesToActorRefs(f.data(), static_cast<int32_t>(f.size())), 0);
  EXPECT_EQ(f, stored);
  EXPECT_EQ(Player_CodesToActorRefs(f.data(), static_cast<int32_t>(f.size()) - 1), 0);
}

TEST_F(REPLAY_TEST, APlayerOffBothRostersIsSavedAsNotFound) {
  StartReplayMatch();
  std::vector<uint8_t> f = Frame();
  uint8_t* first = f.data() + 4;  // group 0, record 0
  const uint32_t stranger = Player_GetReplayPlayerId(replay_fixture::Rows().rows[0]) + 1;
  std::memcpy(first, &stranger, 4);
  ASSERT_EQ(Player_ActorRefsToCodes(f.data(), static_cast<int32_t>(f.size())), 1);
  uint32_t code;
  std::memcpy(&code, first, 4);
  EXPECT_EQ(code, 0x800000FFu);
  ASSERT_EQ(Player_CodesToActorRefs(f.data(), static_cast<int32_t>(f.size())), 1);
  std::memcpy(&code, first, 4);
  EXPECT_EQ(code, 0u);
}

TEST(ReplayCodecs, BallInOneFrameOnlyIsNotDrawn) {
  auto frame = [](std::vector<int32_t> ids, float x) {
    std::vector<uint8_t> f(4 + ids.size() * sizeof(REPLAY_BALL_ENTRY), 0);
    const int32_t n = static_cast<int32_t>(ids.size());
    std::memcpy(f.data(), &n, 4);
    for (size_t i = 0; i < ids.size(); ++i) {
      REPLAY_BALL_ENTRY e{};
      e.ball_id = ids[i];
      e.position[0] = x;
      e.position[3] = 1.0f;
      e.flags = BALL_ENTRY_VISIBLE;
      e.scale = 1.0f;
      std::memcpy(f.data() + 4 + i * sizeof e, &e, sizeof e);
    }
    return f;
  };
  const std::vector<uint8_t> a = frame({1, 2}, 0.0f), b = frame({2, 3}, 100.0f);
  float out[4][4];
  ASSERT_EQ(Player_SampleBallList(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()),
                                  out, 4, 0.5f),
            1);  // ball 2 only
  EXPECT_FLOAT_EQ(out[0][0], 50.0f);
  EXPECT_FLOAT_EQ(out[0][3], 1.0f);
  // A count that does not match the size is refused.
  EXPECT_EQ(Player_SampleBallList(a.data(), static_cast<int32_t>(a.size()) - 1, b.data(),
                                  static_cast<int32_t>(b.size()), out, 4, 0.5f),
            0);
}

TEST_F(REPLAY_TEST, BallListEntriesKeepUnlistedBytesZero) {
  StartReplayMatch();
  const int32_t size = Player_GetBallListFrameSize();
  ASSERT_GE(size, 4 + 76);
  std::vector<uint8_t> f(static_cast<size_t>(size), 0xA5);
  ASSERT_EQ(Player_EncodeBallList(f.data(), size, 9), size);
  ASSERT_EQ(Player_CheckBallList(f.data(), size), 1);
  REPLAY_BALL_ENTRY e;
  std::memcpy(&e, f.data() + 4, sizeof e);
  EXPECT_EQ(e.pad[0] | e.pad[1] | e.pad[2], 0);
  EXPECT_EQ(e.unused, 0u);
  EXPECT_EQ(e.frame_counter, 9u);
  EXPECT_NE(e.flags & BALL_ENTRY_VISIBLE, 0);
  EXPECT_EQ(Player_EncodeBallList(f.data(), size - 1, 9), 0);
}

TEST(ReplayCodecs, EffectSlotsAndCourtProp) {
  REPLAY_EFFECT_FRAME off;
  Player_CaptureEffectSlots(&off);
  EXPECT_EQ(off.inactive_mask, 0xFu);
  PLAYER_REPLAY_SERVICES s{};
  s.effect_slot = [](int32_t slot, float p[4], float c[3]) {
    if (slot != 1) return 0;
    p[0] = 10.0f;
    p[3] = 1.0f;
    c[0] = 1.0f;
    return 1;
  };
  Player_SetReplayServices(&s);
  REPLAY_EFFECT_FRAME a, b, out;
  Player_CaptureEffectSlots(&a);
  b = a;
  b.position[1][0] = 30.0f;
  EXPECT_EQ(a.inactive_mask, 0xDu);
  EXPECT_EQ(Player_SampleEffectSlots(reinterpret_cast<uint8_t*>(&a), reinterpret_cast<uint8_t*>(&b), 116, &out, 0.5f),
            1);
  EXPECT_FLOAT_EQ(out.position[1][0], 20.0f);
  EXPECT_EQ(Player_SampleEffectSlots(reinterpret_cast<uint8_t*>(&a), reinterpret_cast<uint8_t*>(&b), 115, &out, 0.5f),
            0);
  Player_SetReplayServices(nullptr);
  REPLAY_COURT_PROP_FRAME prop;
  Player_CaptureCourtProp(&prop);
  EXPECT_EQ(prop.flags, COURT_PROP_NONE);
  REPLAY_COURT_PROP_FRAME blended;
  EXPECT_EQ(Player_SampleCourtProp(reinterpret_cast<uint8_t*>(&prop), reinterpret_cast<uint8_t*>(&prop), 32,
                                   &blended, 0.5f),
            0);
}

TEST(ReplayCodecs, ChannelTable) {
  const uint16_t tags[REPLAY_CHANNELS] = {0x7061, 0x6261, 0x6761, 0x6661, 0x6361};
  for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) {
    EXPECT_EQ(Player_GetReplayChannels()[i].tag, tags[i]);
    EXPECT_NE(Player_GetReplayChannels()[i].playback, nullptr);
    EXPECT_EQ(Player_GetReplayChannels()[i].save_fixup != nullptr, i == 0);
  }
  EXPECT_EQ(Player_FindReplayChannel(0x7061)->load_fixup, &Player_CodesToActorRefs);
  EXPECT_EQ(Player_FindReplayChannel(0x1234), nullptr);
}

TEST(ReplayCodecs, TenModelSlotsShareOneBlock) {
  Player_InitReplayModelSlots();
  EXPECT_EQ(Player_GetReplayModelSlot(0), nullptr);  // no model assets: no block
  PLAYER_REPLAY_SERVICES s{};
  s.model_asset_sizes = [](int32_t sizes[3], int32_t align[3]) {
    sizes[0] = 100, sizes[1] = 3000, sizes[2] = 7;
    align[0] = 16, align[1] = 128, align[2] = 4;
    return 1;
  };
  Player_SetReplayServices(&s);
  Player_InitReplayModelSlots();
  const uint8_t* first = static_cast<const uint8_t*>(Player_GetReplayModelSlot(0)->buffers[0]);
  const uint8_t* last = static_cast<const uint8_t*>(Player_GetReplayModelSlot(9)->buffers[2]);
  ASSERT_NE(first, nullptr);
  EXPECT_GT(last, first);
  for (int32_t i = 0; i < REPLAY_MODEL_SLOTS; ++i) {
    const REPLAY_MODEL_SLOT* slot = Player_GetReplayModelSlot(i);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(slot->buffers[1]) % 128, 0u);
    EXPECT_EQ(slot->dirty, 1);
  }
  EXPECT_EQ(Player_GetReplayModelSlot(10), nullptr);
  Player_MarkReplayModelSlots(0.3f);
  EXPECT_FLOAT_EQ(Player_BindReplayModelSlot(4, 7, 8), 0.3f);  // dirty: blends in
  EXPECT_FLOAT_EQ(Player_BindReplayModelSlot(4, 7, 8), 0.0f);  // current
  EXPECT_FLOAT_EQ(Player_BindReplayModelSlot(4, 7, 9), 0.3f);  // another asset
  EXPECT_FLOAT_EQ(Player_BindReplayModelSlot(10, 7, 9), -1.0f);
  Player_OnReplayCut();
  EXPECT_FLOAT_EQ(Player_GetReplayModelBlendTime(), 0.0f);
  EXPECT_EQ(Player_GetReplayModelSlot(4)->dirty, 1);
  Player_FreeReplayModelSlots();
  EXPECT_EQ(Player_GetReplayModelSlot(0), nullptr);
  Player_SetReplayServices(nullptr);
}

}  // namespace replay_codecs_test
