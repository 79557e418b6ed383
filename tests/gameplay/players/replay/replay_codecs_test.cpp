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

TEST(ReplayCodecs, TheKindTableChoosesTheJointLayout) {
  // A mop-boy record with his two further joints behind it.
  const ACTOR_POSE_RECORD in = Sample(ACTOR_KIND_MOP_BOY, 3);
  ACTOR_RECORD r;
  uint8_t tail[24];
  Player_PackActorRecord(&in, &r, tail);
  struct CASE {
    int32_t kind, layout_joints, decoded_joints;
  } const cases[] = {{ACTOR_KIND_MOP_BOY, 25, 25}, {ACTOR_KIND_SPECTATOR, 24, 23}, {ACTOR_KIND_REFEREE, 23, 23},
                     {ACTOR_KIND_PLAYER, 23, 23},  {19, 23, 23},                   {20, 23, 23},
                     {-1, 23, 23}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(Player_GetReplayJointLayout(c.kind)->joints, c.layout_joints);
    ACTOR_POSE_RECORD out;
    EXPECT_EQ(Player_DecodeByKindTable(&out, c.kind, &r, tail), &r + 1);
    EXPECT_EQ(out.joint_count, c.decoded_joints);
    EXPECT_EQ(out.kind, ACTOR_KIND_MOP_BOY);  // the stored kind, whatever the layout
  }
  EXPECT_EQ(Player_GetReplayJointLayout(ACTOR_KIND_MOP_BOY)->blend_mask, 0x1FFFFFFu);
  EXPECT_EQ(Player_GetReplayJointLayout(ACTOR_KIND_SPECTATOR)->blend_mask, 0xFFFFFFu);
  EXPECT_EQ(Player_GetReplayJointLayout(ACTOR_KIND_PLAYER)->blend_mask, 0x7FFFFFu);
}

TEST(ReplayCodecs, PlayerDataBlendsFieldByField) {
  struct CASE {
    float look_a, look_b, factor, look;
  } const cases[] = {{0.2f, 0.6f, 0.5f, 0.4f}, {0.2f, 0.6f, 0.0f, 0.2f}, {0.6f, 0.2f, 0.5f, 0.6f}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.factor);
    PLAYER_REPLAY_EXTRA ea{}, eb{};
    ea.contact_word = 0x155u | (0x2AAu << 10) | PLAYER_REPLAY_LOOK_FLAG;
    eb.contact_word = 0x3u | PLAYER_REPLAY_SLOT_FLAG;
    ea.look_blend = c.look_a;
    eb.look_blend = c.look_b;
    ea.look[1][2] = -7;
    eb.look[1][2] = 9;
    std::memset(ea.look_at.bytes, 1, 20);
    std::memset(eb.look_at.bytes, 2, 20);
    uint8_t ba[48], bb[48];
    std::memcpy(ba + 8, &ea, sizeof ea);
    std::memcpy(bb + 8, &eb, sizeof eb);
    REPLAY_CURSOR a{ba, 8}, b{bb, 8};
    ACTOR_POSE_RECORD r{};
    REPLAY_ACTOR_POSE pose{};
    Player_BlendPlayerExtra(&a, &b, c.factor, &r, &pose);
    EXPECT_EQ(a.offset, 48);
    EXPECT_EQ(b.offset, 48);
    // Side-contact words and the look flag from a, the slot flag from b.
    EXPECT_EQ(pose.contact_word, 0x155u | (0x2AAu << 10) | PLAYER_REPLAY_LOOK_FLAG | PLAYER_REPLAY_SLOT_FLAG);
    EXPECT_FLOAT_EQ(r.look_scalar, c.look);
    EXPECT_FLOAT_EQ(r.look[1][2], -7.0f);
    if (c.factor == 0.0f) {
      EXPECT_EQ(pose.look_at.bytes[0], 1);
    }
  }
}

TEST(ReplayCodecs, TheAttachmentFollowsTheBlendTime) {
  // Ball 2 is current; between the frames it reaches its previous place
  // at 0.4 of the step, and doubles in scale.
  auto entry = [](int32_t id, float x, float previous_x, float time, float scale, uint8_t flags) {
    REPLAY_BALL_ENTRY e{};
    e.ball_id = id;
    e.position[0] = x;
    e.position[3] = 1.0f;
    e.previous_position[0] = previous_x;
    e.attachment_time = time;
    e.scale = scale;
    e.flags = flags;
    ANIM_JOINT identity{};
    identity.rotation.w = 1.0f;
    Anim_PackJoint(&identity, &e.rotation, 0);
    return e;
  };
  auto list = [](std::vector<REPLAY_BALL_ENTRY> entries) {
    std::vector<uint8_t> f(4 + entries.size() * sizeof(REPLAY_BALL_ENTRY));
    const int32_t n = static_cast<int32_t>(entries.size());
    std::memcpy(f.data(), &n, 4);
    for (size_t i = 0; i < entries.size(); ++i) std::memcpy(f.data() + 4 + i * sizeof entries[i], &entries[i], sizeof entries[i]);
    return f;
  };
  const std::vector<uint8_t> a = list({entry(1, 500.0f, 500.0f, 0.0f, 1.0f, BALL_ENTRY_VISIBLE),
                                       entry(2, 0.0f, 0.0f, 0.0f, 1.0f, BALL_ENTRY_VISIBLE | BALL_ENTRY_CURRENT)});
  const std::vector<uint8_t> b = list({entry(2, 100.0f, 40.0f, 0.4f, 2.0f, BALL_ENTRY_VISIBLE | BALL_ENTRY_CURRENT)});
  struct CASE {
    float factor;
    int32_t paused;
    float x, scale;
  } const cases[] = {{0.2f, 0, 20.0f, 1.2f}, {0.4f, 0, 40.0f, 1.4f}, {0.7f, 0, 70.0f, 1.7f}, {0.7f, 1, 0.0f, 1.0f}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.factor);
    const REPLAY_FRAME_PAIR pair{a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()),
                                 c.factor, c.paused};
    KZMATRIX m;
    float point[4];
    int32_t ball = -1;
    float scale = 0.0f;
    ASSERT_EQ(Player_SampleReplayAttachments(&pair, &m, point, &ball, &scale), 1);
    EXPECT_EQ(ball, 2);
    EXPECT_NEAR(point[0], c.x, 1e-4f);
    EXPECT_NEAR(scale, c.scale, 1e-6f);
    EXPECT_NEAR(m.m[3][0], c.x, 1e-4f);
    EXPECT_NEAR(m.m[0][0], c.scale, 1e-5f);
  }
  // No current ball, the holder gone from the next frame, or a list that
  // does not fit: nothing.
  const std::vector<uint8_t> none = list({entry(2, 0.0f, 0.0f, 0.0f, 1.0f, BALL_ENTRY_VISIBLE)});
  const std::vector<uint8_t> other = list({entry(3, 0.0f, 0.0f, 0.0f, 1.0f, BALL_ENTRY_CURRENT)});
  const int32_t na = static_cast<int32_t>(a.size());
  for (const REPLAY_FRAME_PAIR& pair :
       {REPLAY_FRAME_PAIR{none.data(), static_cast<int32_t>(none.size()), b.data(), static_cast<int32_t>(b.size()), 0.5f, 0},
        REPLAY_FRAME_PAIR{a.data(), na, other.data(), static_cast<int32_t>(other.size()), 0.5f, 0},
        REPLAY_FRAME_PAIR{a.data(), na - 1, b.data(), static_cast<int32_t>(b.size()), 0.5f, 0}}) {
    int32_t ball = -1;
    EXPECT_EQ(Player_SampleReplayAttachments(&pair, nullptr, nullptr, &ball, nullptr), 0);
    EXPECT_EQ(ball, -1);
    EXPECT_EQ(Player_ApplyReplayBallAttachment(&pair), 0);
  }
  // Applied, the arena's ball holding gets the attachment.
  static int32_t held = -1;
  PLAYER_REPLAY_SERVICES s{};
  s.apply_ball_holding = [](int32_t id, const KZMATRIX*, const float*, float) { held = id; };
  Player_SetReplayServices(&s);
  const REPLAY_FRAME_PAIR pair{a.data(), na, b.data(), static_cast<int32_t>(b.size()), 0.5f, 0};
  EXPECT_EQ(Player_ApplyReplayBallAttachment(&pair), 1);
  EXPECT_EQ(held, 2);
  Player_SetReplayServices(nullptr);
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
    EXPECT_EQ(Player_GetReplayChannels()[i].id, tags[i]);
    if (i < 4) EXPECT_NE(Player_GetReplayChannels()[i].apply.pair, nullptr);
    else EXPECT_NE(Player_GetReplayChannels()[i].apply.event, nullptr);
    EXPECT_EQ(Player_GetReplayChannels()[i].unfix != nullptr, i == 0);
  }
  EXPECT_NE(Player_FindReplayChannel(0x7061)->fix, nullptr);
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
  // A replay start unbinds every slot: the same assets blend in again.
  EXPECT_FLOAT_EQ(Player_BindReplayModelSlot(4, 7, 9), 0.0f);
  Player_ResetReplayModelSlots();
  EXPECT_EQ(Player_GetReplayModelSlot(4)->bound[0], 0u);
  EXPECT_FLOAT_EQ(Player_BindReplayModelSlot(4, 7, 9), 0.3f);
  Player_OnReplayCut();
  EXPECT_FLOAT_EQ(Player_GetReplayModelBlendTime(), 0.0f);
  EXPECT_EQ(Player_GetReplayModelSlot(4)->dirty, 1);
  Player_FreeReplayModelSlots();
  EXPECT_EQ(Player_GetReplayModelSlot(0), nullptr);
  Player_SetReplayServices(nullptr);
}

}  // namespace replay_codecs_test
