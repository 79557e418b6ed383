// Close-up crowd members over the default crowd package: groups spawned at
// a point of the stands, their link pool and pose-slot stack, acts that end
// back in step with their source slot, members tied to crowd actors, the
// three replay records written and played back into the second bank, and
// the members drawn and marked around the crowd's visible pass of a live
// game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "engine/math/random.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/courtside/runoff_states.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/order/game_order.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/closeup_crowd.h"
#include "presentation/arena/crowd/closeup_replay.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_instance.h"
#include "presentation/arena/crowd/crowd_pose.h"
#include "presentation/arena/crowd/crowd_reaction.h"
#include "presentation/arena/crowd/crowd_spectators.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/hud/crowd_mood.h"
#include "render/scene/materials/default_shader.h"
#include "tests/presentation/arena/crowd_package_fixture.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/match_fixture.h"

namespace closeup_crowd_test {
namespace {

struct DEVICE : replay_device_fixture::REPLAY_DEVICE_TEST {
  void TestBody() override {}
  using REPLAY_DEVICE_TEST::HandBackFrame;
  using REPLAY_DEVICE_TEST::NewFrame;
  using REPLAY_DEVICE_TEST::Replay;
  using REPLAY_DEVICE_TEST::SetUp;
  using REPLAY_DEVICE_TEST::TearDown;
  using REPLAY_DEVICE_TEST::writer;
};

// The latest record of each channel, as the replay stream would keep it.
std::map<uint32_t, std::vector<uint8_t>> records;
uint8_t* Append(uint32_t channel, int32_t bytes) {
  std::vector<uint8_t>& r = records[channel];
  r.assign(static_cast<size_t>(bytes), 0xCD);
  return r.data();
}

// Crowd actors as the game would hand them out: four, each with an
// animation clock the test drives.
struct FAKE_ACTOR {
  int32_t taken = 0, member = -1, released = 0;
  float time = 0.0f, length = 1.2f, end = 1.2f;
};
FAKE_ACTOR actors[4];

CROWD_CLOSEUP_SERVICES Services() {
  CROWD_CLOSEUP_SERVICES s;
  s.Replay_AppendCaptureRecord = &Append;
  s.Replay_AppendBlendedCaptureRecord = &Append;
  s.Rules_TakeFreeActor = [](uint32_t) -> void* {
    for (FAKE_ACTOR& a : actors)
      if (!a.taken) {
        a.taken = 1;
        return &a;
      }
    return nullptr;
  };
  s.Rules_ReleaseActor = [](void* a) {
    static_cast<FAKE_ACTOR*>(a)->taken = 0;
    ++static_cast<FAKE_ACTOR*>(a)->released;
  };
  s.tie_actor = [](void* a, int32_t m, float, const float*, float) { static_cast<FAKE_ACTOR*>(a)->member = m; };
  s.actor_anim_times = [](void* p, float* t, float* l, float* e) {
    const auto* a = static_cast<FAKE_ACTOR*>(p);
    *t = a->time;
    *l = a->length;
    *e = a->end;
    return 1;
  };
  s.actor_pose = [](void*, ANIM_JOINT* joints, float root[3]) {
    for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) {
      joints[j] = ANIM_JOINT{};
      joints[j].rotation.w = 1.0f;
      joints[j].translation.y = j == 0 ? 90.0f : 10.0f;
      joints[j].translation.w = 1.0f;
    }
    root[0] = root[2] = 0.0f;
    root[1] = 5.0f;
    return 1;
  };
  return s;
}

class CLOSEUP_CROWD : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    device.SetUp();
    if (device.IsSkipped() || HasFatalFailure()) GTEST_SKIP() << "no headless device";
    ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
    package.Load();
    CROWD_ATTENDANCE_SERVICES a;
    a.venue_capacity = [] { return 18000.0f; };
    a.Arena_ComputeCrowdLevel = [](float out[4]) {
      out[0] = 0.8f;
      out[1] = 0.9f;
      out[2] = 0.75f;
      out[3] = 0.25f;
    };
    Arena_SetCrowdAttendanceServices(&a);
    CROWD_ANIM_SERVICES s;
    s.Arena_GetCrowdLevel = &Arena_GetCrowdLevel;
    s.Arena_ChooseCrowdReaction = &Arena_ChooseCrowdReaction;
    Arena_SetCrowdAnimServices(&s);
    records.clear();
    for (FAKE_ACTOR& f : actors) f = FAKE_ACTOR{};
    const CROWD_CLOSEUP_SERVICES c = Services();
    Arena_SetCloseUpServices(&c);
    Arena_SetCrowdLevel(0.0f);
    Arena_StartCrowd(0);
    ASSERT_EQ(Arena_IsCloseUpCrowdOn(), 1);
    data = Arena_GetCrowdData();
    ASSERT_NE(data, nullptr);
    seats = const_cast<CROWD_SEAT_RECORD*>(data->seats.get());
    // A shown seat of the stands to spawn at.
    const CROWD_GROUP& g = data->groups.get()[data->first_seat_group];
    const CROWD_SEAT_RECORD& s0 = seats[g.first_seat];
    at[0] = s0.x;
    at[1] = 0.0f;
    at[2] = s0.z;
    at[3] = 1.0f;
  }
  void TearDown() override {
    // The atlas targets go only once no frame in flight holds them.
    device.HandBackFrame();
    Arena_StopCrowd();
    Arena_SetCloseUpServices(nullptr);
    Arena_SetCrowdAttendanceServices(nullptr);
    Arena_SetCrowdAnimServices(nullptr);
    package.Unload();
    device.TearDown();
    GAME_START_TEST::TearDown();
  }

  // Every seat of the stands shows one prototype.
  void OnePrototype(uint8_t p) {
    for (uint32_t k = 0; k < data->seat_count; ++k) seats[k].pose_slot = p;
  }
  static std::vector<const CROWD_SEAT_RECORD*> SeatsOf(int32_t bank, int32_t m) {
    std::vector<const CROWD_SEAT_RECORD*> out;
    for (const CROWD_SEAT_LINK* l = Arena_GetCloseUpMember(bank, m)->seats; l; l = l->next) out.push_back(l->seat);
    return out;
  }
  static std::vector<int32_t> Active(int32_t bank) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i)
      if (Arena_GetCloseUpMember(bank, i)->active) out.push_back(i);
    return out;
  }
  // The pool and stack agree with the members.
  static void ExpectConsistent() {
    int32_t linked = 0;
    std::set<const CROWD_SEAT_LINK*> reached;
    const CROWD_SEAT_LINK* pool = Arena_GetCloseUpLinks(0);
    for (int32_t m : Active(0))
      for (const CROWD_SEAT_LINK* l = Arena_GetCloseUpMember(0, m)->seats; l; l = l->next) {
        ++linked;
        EXPECT_TRUE(reached.insert(l).second) << "a link in two chains";
        EXPECT_GE(l - pool, 0);
        EXPECT_LT(l - pool, Arena_GetCloseUpLinkCount()) << "the pool stays compact";
      }
    EXPECT_EQ(linked, Arena_GetCloseUpLinkCount());
    EXPECT_EQ(static_cast<int32_t>(Active(0).size()), Arena_GetCloseUpMemberCount());
    EXPECT_EQ(Arena_GetCloseUpStackCount(), Arena_GetCloseUpMemberCount());
    std::set<int32_t> slots;
    for (int32_t i = 0; i < CROWD_CLOSEUP_MEMBERS; ++i) slots.insert(Arena_GetCloseUpStackSlot(i));
    EXPECT_EQ(slots.size(), 50u) << "the stack holds each of 60..109 once";
    EXPECT_EQ(*slots.begin(), 60);
    EXPECT_EQ(*slots.rbegin(), 109);
    for (int32_t i = 0; i < Arena_GetCloseUpStackCount(); ++i) {
      const int32_t owner = Arena_GetCloseUpStackOwner(i);
      ASSERT_GE(owner, 0);
      EXPECT_TRUE(Arena_GetCloseUpMember(0, owner)->active);
      EXPECT_EQ(Arena_GetCloseUpMember(0, owner)->pose_stack_index, i) << "the owner points back";
    }
  }

  crowd_package_fixture::CROWD_PACKAGE package;
  DEVICE device;
  const CROWD_DATA_HEADER* data = nullptr;
  CROWD_SEAT_RECORD* seats = nullptr;
  float at[4] = {};
};

// Seats that all show one prototype: the nearest candidates (five a wanted
// group) form runs of at most 32 seats, one member a run.
TEST_F(CLOSEUP_CROWD, SeatsOfOnePrototypeFormOneMemberARunOfUpTo32) {
  OnePrototype(7);
  struct CASE {
    int32_t count;
    std::vector<size_t> runs;
  };
  for (const CASE& c : {CASE{1, {5}}, CASE{6, {30}}, CASE{10, {32, 18}}}) {
    Arena_StopCrowd();
    Arena_StartCrowd(0);
    Arena_SpawnCloseUpGroups(0, c.count, at, 1.0f);
    const std::vector<int32_t> members = Active(0);
    ASSERT_EQ(members.size(), c.runs.size()) << c.count;
    for (size_t k = 0; k < members.size(); ++k) {
      EXPECT_EQ(SeatsOf(0, members[k]).size(), c.runs[k]) << c.count;
      EXPECT_EQ(Arena_GetCloseUpMember(0, members[k])->seat_pose_slot, 7);
      EXPECT_EQ(Arena_GetCloseUpMember(0, members[k])->source_slot,
                Arena_GetCrowdSlot(Arena_GetSlotForPoseSlot(7)));
    }
    ExpectConsistent();
  }
}

// A seat a member links is never taken by a later spawn, and a nearest
// candidate is a shown seat.
TEST_F(CLOSEUP_CROWD, ALinkedSeatIsNeverTakenAgain) {
  std::set<const CROWD_SEAT_RECORD*> taken;
  for (int32_t round = 0; round < 6; ++round) {
    const std::vector<int32_t> before = Active(0);
    Arena_SpawnCloseUpGroups(0, 4, at, 1.0f);
    for (int32_t m : Active(0)) {
      if (std::find(before.begin(), before.end(), m) != before.end()) continue;
      for (const CROWD_SEAT_RECORD* s : SeatsOf(0, m)) {
        EXPECT_TRUE(taken.insert(s).second) << "round " << round;
        EXPECT_LT(s->density_threshold, Arena_GetDensityThreshold());
        EXPECT_EQ(Arena_IsSeatUsedByCloseUp(s), 1);
      }
    }
  }
  EXPECT_GT(taken.size(), 20u);
  ExpectConsistent();
}

// Random spawns, creations and releases against the members: links in use
// equal the members' seats, the stack's used entries are distinct slots
// whose owners point back, and a member the pool cannot link whole is not
// made at all.
TEST_F(CLOSEUP_CROWD, RandomSpawnsAndReleasesKeepPoolAndStackWhole) {
  std::mt19937 rng(11);
  const CROWD_GROUP& g = data->groups.get()[data->first_seat_group];
  for (int32_t step = 0; step < 400; ++step) {
    const uint32_t what = rng() % 4;
    if (what == 0) {
      const CROWD_SEAT_RECORD& s = seats[g.first_seat + rng() % g.seat_count];
      const float p[4] = {float(s.x), 0.0f, float(s.z), 1.0f};
      Arena_SpawnCloseUpGroups(static_cast<int32_t>(rng() % 6), 1 + static_cast<int32_t>(rng() % 8), p, 0.7f);
    } else if (what == 1) {
      const int32_t n = 1 + static_cast<int32_t>(rng() % 60);
      std::vector<CROWD_SEAT_RECORD*> run(static_cast<size_t>(n), &seats[rng() % data->seat_count]);
      const int32_t links = Arena_GetCloseUpLinkCount(), members = Arena_GetCloseUpMemberCount();
      const int32_t m = Arena_CreateCloseUpMember(static_cast<int32_t>(rng() % 60), n, run.data(), 0, nullptr);
      if (m < 0) {
        EXPECT_EQ(Arena_GetCloseUpLinkCount(), links);
        EXPECT_EQ(Arena_GetCloseUpMemberCount(), members);
        EXPECT_TRUE(links + n > CROWD_CLOSEUP_LINKS || members == CROWD_CLOSEUP_MEMBERS) << step;
      } else {
        EXPECT_EQ(static_cast<int32_t>(SeatsOf(0, m).size()), n);
      }
    } else {
      const std::vector<int32_t> live = Active(0);
      if (!live.empty()) Arena_ReleaseCloseUpMember(live[rng() % live.size()]);
    }
    ExpectConsistent();
    if (HasFailure()) FAIL() << "at step " << step;
  }
}

// An act-0 member with no time left goes back at once and, in step with
// its source slot from the start, is released in that same update.
TEST_F(CLOSEUP_CROWD, AnActOfNoDurationEndsInTheFirstStep) {
  Arena_SetCloseUpDuration(0.0f);
  Arena_SpawnCloseUpGroups(0, 3, at, 1.0f);
  ASSERT_GT(Arena_GetCloseUpMemberCount(), 0);
  Arena_UpdateCloseUpCrowd(1.0f / 60.0f);
  EXPECT_EQ(Arena_GetCloseUpMemberCount(), 0);
  EXPECT_EQ(Arena_GetCloseUpLinkCount(), 0);
  // A long act heads for its kind first and stays.
  Arena_SetCloseUpDuration(10.0f);
  Arena_SpawnCloseUpGroups(5, 3, at, 1.0f);
  const int32_t n = Arena_GetCloseUpMemberCount();
  ASSERT_GT(n, 0);
  for (int32_t f = 0; f < 60; ++f) Arena_UpdateCloseUpCrowd(1.0f / 60.0f);
  EXPECT_EQ(Arena_GetCloseUpMemberCount(), n);
  for (int32_t m : Active(0)) EXPECT_LT(Arena_GetCloseUpMember(0, m)->phase, 2);
}

// A member going back a fraction of a cycle off its source slot, both
// heading for the act's kind and both advancing, still meets the source and
// is released within seconds.
TEST_F(CLOSEUP_CROWD, AMemberOffItsSourceInTheActsKindStillComesBackInStep) {
  Arena_SetCloseUpDuration(0.0f);
  Arena_SpawnCloseUpGroups(0, 1, at, 1.0f);
  const std::vector<int32_t> live = Active(0);
  ASSERT_EQ(live.size(), 1u);
  CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(0, live[0]);
  ASSERT_EQ(m->slot.heading_kind, Arena_GetCloseUpActs()[0].kind) << "the crowd starts heading for kind 7";
  const float d = Arena_GetSlotStateDuration(m->source_slot);
  m->slot.time = m->source_slot->time + 0.4f * d;
  if (m->slot.time >= d) m->slot.time -= d;
  int32_t frames = 0;
  while (Arena_GetCloseUpMemberCount() > 0 && frames < 60 * 20) {
    Arena_UpdateCrowd(0, 1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(Arena_GetCloseUpMemberCount(), 0) << "released";
  EXPECT_LT(frames, 60 * 12);
}

// Four crowd actors tied to the nearest seats: the actor's pose fades in
// over 0.4 s and out over the last 0.4 s of its animation, and once the
// animation stops the member and its actor are released.
TEST_F(CLOSEUP_CROWD, TiedActorsBlendInAndOutAndAreReleasedWithTheirAnimation) {
  EXPECT_EQ(Arena_SpawnCloseUpActors(0xD2BE97FDu, 6, at, 609.6f, 1.0f), 4) << "four free actors";
  EXPECT_EQ(Arena_GetCloseUpTiedCount(), 4);
  for (const FAKE_ACTOR& a : actors) {
    ASSERT_GE(a.member, 0);
    EXPECT_EQ(SeatsOf(0, a.member).size(), 1u);
    EXPECT_EQ(Arena_GetCloseUpMember(0, a.member)->act, -1);
  }
  const float dt = 0.05f;
  float peak = 0.0f, at_02 = 0.0f;
  for (int32_t f = 0; f < 24; ++f) {
    for (FAKE_ACTOR& a : actors) a.time += dt;
    Arena_UpdateCloseUpCrowd(dt);
    const float b = Arena_GetCloseUpMember(0, actors[0].member)->blend;
    if (f == 3) at_02 = b;
    if (b > peak) peak = b;
  }
  EXPECT_NEAR(at_02, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(peak, 1.0f);
  EXPECT_NEAR(Arena_GetCloseUpMember(0, actors[0].member)->blend, 0.0f, 0.13f) << "faded out at the end";
  KZMATRIX pose[CROWD_POSE_JOINTS];
  EXPECT_EQ(Arena_EvaluateTiedMemberPose(Arena_GetCloseUpMember(0, actors[0].member), pose), 1);
  // The animation stops: the member goes back, then is released.
  Arena_UpdateCloseUpCrowd(dt);
  Arena_UpdateCloseUpCrowd(dt);
  EXPECT_EQ(Arena_GetCloseUpMemberCount(), 0);
  EXPECT_EQ(Arena_GetCloseUpTiedCount(), 0);
  for (const FAKE_ACTOR& a : actors) EXPECT_EQ(a.released, 1);
  // Without free actors nothing is made.
  Arena_SetCloseUpServices(nullptr);
  EXPECT_EQ(Arena_SpawnCloseUpActors(0xD2BE97FDu, 4, at, 609.6f, 1.0f), 0);
  EXPECT_EQ(Arena_GetCloseUpMemberCount(), 0);
}

// The pose providers: identity matrices by default, the member's source
// skeleton otherwise.
TEST_F(CLOSEUP_CROWD, TheDefaultActorPoseIsTwentyFourIdentities) {
  KZMATRIX out[CROWD_POSE_JOINTS];
  std::memset(out, 0x7F, sizeof out);
  Arena_InstallDefaultCrowdActorPose();
  ANIM_JOINT joints[ANIM_POSE_JOINTS] = {};
  Arena_GetCrowdActorPose(out, nullptr, joints, 0, 0);
  for (const KZMATRIX& m : out)
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(m.m[r][c], r == c ? 1.0f : 0.0f);
  Arena_ClearCrowdActorPoseProvider();
}

// Live members written to "C8", "C7" and "C6" and played back: the same
// members on the same seats with the same heading kinds, pose slots 60, 61,
// ... in record order, poses of the two frames at fraction 0 and 1.
TEST_F(CLOSEUP_CROWD, RecordsPlayBackTheSameMembersSeatsKindsAndPoses) {
  Arena_SetCloseUpDuration(5.0f);
  ASSERT_EQ(Arena_SpawnCloseUpActors(0xC04E2A89u, 1, at, 609.6f, 1.0f), 1);
  Arena_SpawnCloseUpGroups(0, 5, at, 1.0f);
  // The tied member's animation runs on; its pose is partly blended in.
  const auto step = [] {
    for (FAKE_ACTOR& a : actors) a.time += 1.0f / 60.0f;
    Arena_UpdateCloseUpCrowd(1.0f / 60.0f);
  };
  step();
  step();
  const std::vector<int32_t> live = Active(0);
  ASSERT_GE(live.size(), 2u);
  const std::vector<uint8_t> c8 = records[CROWD_CLOSEUP_LINKS_CHANNEL];
  const std::vector<uint8_t> c7 = records[CROWD_CLOSEUP_MEMBERS_CHANNEL];
  const std::vector<uint8_t> a = records[CROWD_CLOSEUP_POSES_CHANNEL];
  for (int32_t f = 0; f < 20; ++f) step();
  const std::vector<uint8_t> b = records[CROWD_CLOSEUP_POSES_CHANNEL];
  ASSERT_EQ(Active(0), live) << "the same members a moment later";
  EXPECT_EQ(c8.size(), 2u + 2u * static_cast<uint32_t>(Arena_GetCloseUpLinkCount()));
  EXPECT_EQ(a.size(), 4u + 4u * live.size() + static_cast<size_t>(CROWD_CLOSEUP_TIED_EXTRA));

  Arena_PlayBackCloseUpLinks(c8.data(), static_cast<int32_t>(c8.size()));
  Arena_PlayBackCloseUpMembers(c7.data(), static_cast<int32_t>(c7.size()));
  EXPECT_EQ(Arena_IsCloseUpPlaybackInUse(), 1);
  ASSERT_EQ(Active(1), live);
  for (size_t i = 0; i < live.size(); ++i) {
    const CROWD_CLOSEUP_MEMBER* p = Arena_GetCloseUpMember(1, live[i]);
    const CROWD_CLOSEUP_MEMBER* m = Arena_GetCloseUpMember(0, live[i]);
    EXPECT_EQ(SeatsOf(1, live[i]), SeatsOf(0, live[i]));
    EXPECT_EQ(p->slot.heading_kind, m->slot.heading_kind);
    EXPECT_EQ(p->seat_pose_slot, m->seat_pose_slot);
    EXPECT_EQ(p->pose_stack_index, 60 + static_cast<int32_t>(i));
  }
  // Each frame's entries decoded are the poses the playback hands over at
  // fraction 0 and 1.
  const CROWD_INSTANCE* instance = Arena_GetCrowdInstance();
  for (const float fraction : {0.0f, 1.0f}) {
    device.NewFrame();
    Arena_PlayBackCloseUpPoses(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()),
                               fraction);
    const std::vector<uint8_t>& frame = fraction == 0.0f ? a : b;
    const uint8_t* e = frame.data() + 4;
    for (size_t i = 0; i < live.size(); ++i) {
      uint32_t word;
      std::memcpy(&word, e, 4);
      const CROWD_CLOSEUP_MEMBER* p = Arena_GetCloseUpMember(1, static_cast<int32_t>(word & 63u));
      ANIM_JOINT joints[ANIM_POSE_JOINTS];
      e = Arena_DecodeMemberRecord(joints, e, static_cast<int32_t>(p->source_slot->flags & 1u));
      EXPECT_EQ(p->drawn, 1);
      const CROWD_POSE_BOUNDS& bounds = instance->Bounds()[p->pose_stack_index];
      EXPECT_NEAR(bounds.root[1], joints[0].translation.y * p->slot.scale, 1e-2f) << i << " at " << fraction;
      EXPECT_EQ(instance->SlotDraw(p->pose_stack_index)->frame_stamp, device.writer->frame_stamp);
    }
  }
  // The marks go to the playback bank's seats, then come off.
  Arena_MarkCloseUpSeats();
  for (size_t i = 0; i < live.size(); ++i)
    for (const CROWD_SEAT_RECORD* s : SeatsOf(1, live[i])) EXPECT_EQ(s->pose_slot, 60 + static_cast<int32_t>(i));
  Arena_UnmarkCloseUpSeats();
  EXPECT_EQ(Arena_IsCloseUpPlaybackInUse(), 0);
  for (int32_t m : live)
    for (const CROWD_SEAT_RECORD* s : SeatsOf(1, m)) EXPECT_LT(s->pose_slot, 60);
  // A member missing from the later frame is dropped.
  std::vector<uint8_t> one(a.begin(), a.begin() + 8);
  const uint32_t count1 = 1;
  std::memcpy(one.data(), &count1, 4);
  uint32_t first;
  std::memcpy(&first, a.data() + 4, 4);
  if (first & (1u << 9)) one.insert(one.end(), a.begin() + 8, a.begin() + 8 + CROWD_CLOSEUP_TIED_EXTRA);
  Arena_PlayBackCloseUpMembers(c7.data(), static_cast<int32_t>(c7.size()));
  Arena_PlayBackCloseUpPoses(a.data(), static_cast<int32_t>(a.size()), one.data(), static_cast<int32_t>(one.size()),
                             0.5f);
  EXPECT_EQ(Active(1).size(), 1u);
  EXPECT_EQ(Active(1)[0], static_cast<int32_t>(first & 63u));
}

// Damaged records change nothing: each case is played back over a rebuilt
// bank and the bank and its pool stay byte for byte as they were.
TEST_F(CLOSEUP_CROWD, DamagedRecordsAreIgnoredWhole) {
  ASSERT_EQ(Arena_SpawnCloseUpActors(0xC04E2A89u, 1, at, 609.6f, 1.0f), 1);
  Arena_SpawnCloseUpGroups(0, 4, at, 1.0f);
  Arena_UpdateCloseUpCrowd(1.0f / 60.0f);
  const std::vector<uint8_t> c8 = records[CROWD_CLOSEUP_LINKS_CHANNEL];
  const std::vector<uint8_t> c7 = records[CROWD_CLOSEUP_MEMBERS_CHANNEL];
  const std::vector<uint8_t> c6 = records[CROWD_CLOSEUP_POSES_CHANNEL];
  Arena_PlayBackCloseUpLinks(c8.data(), static_cast<int32_t>(c8.size()));
  Arena_PlayBackCloseUpMembers(c7.data(), static_cast<int32_t>(c7.size()));
  ASSERT_FALSE(Active(1).empty());
  struct CASE {
    const char* what;
    int32_t channel;  // 8, 7 or 6
    std::vector<uint8_t> bytes;
  };
  auto with16 = [](std::vector<uint8_t> r, size_t at, uint16_t v) {
    r[at] = static_cast<uint8_t>(v);
    r[at + 1] = static_cast<uint8_t>(v >> 8);
    return r;
  };
  auto with32 = [](std::vector<uint8_t> r, size_t at, uint32_t v) {
    std::memcpy(r.data() + at, &v, 4);
    return r;
  };
  uint16_t e0 = static_cast<uint16_t>(c7[2] | c7[3] << 8);
  uint32_t w0;
  std::memcpy(&w0, c6.data() + 4, 4);
  const std::vector<CASE> cases = {
      {"C8 count past its size", 8, with16(c8, 0, static_cast<uint16_t>(c8.size()))},
      {"C8 count past the pool", 8, with16(std::vector<uint8_t>(2 + 2 * 251, 0), 0, 251)},
      {"C8 seat past the seats", 8, with16(c8, 2, static_cast<uint16_t>(data->seat_count))},
      {"C8 cut short", 8, std::vector<uint8_t>(c8.begin(), c8.begin() + 1)},
      {"C7 count past its size", 7, with16(c7, 0, static_cast<uint16_t>(c7.size()))},
      {"C7 member above 49", 7, with16(c7, 2, static_cast<uint16_t>((e0 & ~63u) | 50u))},
      {"C7 links past the pool", 7, with16(c7, 2, static_cast<uint16_t>((e0 & ~(31u << 6)) | (31u << 6)))},
      {"C6 count past its size", 6, with32(c6, 0, 40)},
      {"C6 member above 49", 6, with32(c6, 4, (w0 & ~63u) | 63u)},
      {"C6 state past its machine", 6, with32(c6, 4, (w0 & ~(0x3FFu << 10)) | (1023u << 10))},
      {"C6 machine past the two", 6, with32(c6, 4, (w0 & ~(7u << 6)) | (5u << 6))},
      {"C6 tied entry cut short", 6, std::vector<uint8_t>(c6.begin(), c6.end() - 1)},
  };
  std::vector<uint8_t> bank(sizeof(CROWD_CLOSEUP_MEMBER) * CROWD_CLOSEUP_MEMBERS);
  std::vector<uint8_t> pool(sizeof(CROWD_SEAT_LINK) * CROWD_CLOSEUP_LINKS);
  for (const CASE& c : cases) {
    Arena_PlayBackCloseUpLinks(c8.data(), static_cast<int32_t>(c8.size()));
    Arena_PlayBackCloseUpMembers(c7.data(), static_cast<int32_t>(c7.size()));
    std::memcpy(bank.data(), Arena_GetCloseUpMember(1, 0), bank.size());
    std::memcpy(pool.data(), Arena_GetCloseUpLinks(1), pool.size());
    device.NewFrame();
    const int32_t n = static_cast<int32_t>(c.bytes.size());
    if (c.channel == 8) Arena_PlayBackCloseUpLinks(c.bytes.data(), n);
    if (c.channel == 7) Arena_PlayBackCloseUpMembers(c.bytes.data(), n);
    if (c.channel == 6) Arena_PlayBackCloseUpPoses(c.bytes.data(), n, c6.data(), static_cast<int32_t>(c6.size()), 0.5f);
    EXPECT_EQ(std::memcmp(bank.data(), Arena_GetCloseUpMember(1, 0), bank.size()), 0) << c.what;
    EXPECT_EQ(std::memcmp(pool.data(), Arena_GetCloseUpLinks(1), pool.size()), 0) << c.what;
    for (int32_t s = 60; s < 110; ++s)
      EXPECT_NE(Arena_GetCrowdInstance()->SlotDraw(s)->frame_stamp, device.writer->frame_stamp) << c.what;
  }
}

// In a live game the members are posed into their own pose slots before
// the visible pass and their seats show those slots only during it; with
// the playback bank in use the live members are neither drawn nor marked.
TEST_F(CLOSEUP_CROWD, ALiveGameDrawsTheMembersInTheirOwnPoseSlots) {
  StartLiveGame(7);
  Arena_SetCloseUpDuration(3.0f);
  Arena_SpawnCloseUpGroups(5, 6, at, 1.0f);
  const std::vector<int32_t> live = Active(0);
  ASSERT_FALSE(live.empty());
  std::vector<uint8_t> shown;
  for (int32_t m : live)
    for (const CROWD_SEAT_RECORD* s : SeatsOf(0, m)) shown.push_back(s->pose_slot);
  const CROWD_INSTANCE* instance = Arena_GetCrowdInstance();
  for (int32_t f = 0; f < 30; ++f) {
    device.NewFrame();
    Player_StepGameFrame(1.0f / 60.0f);
    Arena_UpdateCrowd(Presentation_GetCrowdMood(0), 1.0f / 60.0f);
    Arena_PrepareCrowdPoses();
    Arena_DrawCrowd(nullptr, 0);
    device.Replay();
    for (int32_t m : live) {
      const CROWD_CLOSEUP_MEMBER* mm = Arena_GetCloseUpMember(0, m);
      ASSERT_TRUE(mm->active);
      const int32_t slot = Arena_GetCloseUpStackSlot(mm->pose_stack_index);
      EXPECT_EQ(instance->SlotDraw(slot)->frame_stamp, device.writer->frame_stamp) << "posed this frame";
      EXPECT_NE(instance->SlotDraw(slot)->palette, nullptr);
      EXPECT_EQ(mm->drawn, 0) << "the marks come off after the pass";
    }
  }
  size_t k = 0;
  for (int32_t m : live)
    for (const CROWD_SEAT_RECORD* s : SeatsOf(0, m)) EXPECT_EQ(s->pose_slot, shown[k++]);
  EXPECT_FALSE(records[CROWD_CLOSEUP_POSES_CHANNEL].empty()) << "each frame is recorded";
  // During the visible pass the seats show the members' slots.
  Arena_DrawCloseUpMembers();
  Arena_MarkCloseUpSeats();
  for (int32_t m : live)
    for (const CROWD_SEAT_RECORD* s : SeatsOf(0, m))
      EXPECT_EQ(s->pose_slot, Arena_GetCloseUpStackSlot(Arena_GetCloseUpMember(0, m)->pose_stack_index));
  Arena_UnmarkCloseUpSeats();
  // The playback bank in use: the live members are neither drawn nor marked.
  Arena_SetCloseUpPlaybackInUse(1);
  Arena_DrawCloseUpMembers();
  Arena_MarkCloseUpSeats();
  for (int32_t m : live) {
    EXPECT_EQ(Arena_GetCloseUpMember(0, m)->drawn, 0);
    for (const CROWD_SEAT_RECORD* s : SeatsOf(0, m)) EXPECT_LT(s->pose_slot, 60);
  }
  Arena_UnmarkCloseUpSeats();
  // The match end lets go of them.
  device.HandBackFrame();
  Arena_StopCrowd();
  EXPECT_EQ(Arena_IsCloseUpCrowdOn(), 0);
  EXPECT_EQ(Arena_GetCloseUpMemberCount(), 0);
}

// A user's player driven into the seats in a live game: his run meets a
// shown fan of the front rows, who is lent a spectator of the game's pool;
// the player's contact clip plays against the fan's partner clip, the fan's
// member blends the spectator's pose in and out while it plays, is drawn
// in its own pose slot, and lets the spectator go when the clip ends.
TEST_F(CLOSEUP_CROWD, APlayerRunIntoTheSeatsMeetsATiedFanWhoActsAndGoesBack) {
  const ANIM_RUNOFF_SERVICES runoff = Anim_GetRunoffServices();
  const PLAYER_PASS_SERVICES passes = Player_GetPassServices();
  Arena_InstallSpectatorServices();
  StartLiveGame(7);
  ASSERT_NE(Actor_GetKindHead(ACTOR_KIND_SPECTATOR), nullptr);
  ASSERT_EQ(Actor_GetKindHead(ACTOR_KIND_SPECTATOR)->anim_player->joint_count, 24) << "on the crowd skeleton";
  // The nearest shown seat of the west stand's front row.
  const CROWD_SEAT_RECORD* seat = nullptr;
  for (uint32_t k = 0; k < data->seat_count && !seat; ++k)
    if (seats[k].y == 0 && seats[k].x == -1050 && std::abs(seats[k].z) < 800 &&
        seats[k].density_threshold < Arena_GetDensityThreshold())
      seat = &seats[k];
  ASSERT_NE(seat, nullptr);
  GAME_ACTOR* runner = Slot(Home(), 2);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->user_slot = -1;
  Place(runner, seat->x + 70.0f, seat->z);
  Anim_TurnActorTo(runner, 0xC000);  // facing -x, the seats
  ACTOR_CONTROLLER* c = runner->controller;
  c->user_slot = 0;
  c->assist_flags = 0;
  c->stick_magnitude = 1.0f;
  c->stick_angle = 0xC000;
  runner->physics->velocity[0] = -450.0f;
  runner->physics->velocity[2] = 0.0f;
  Anim_ScanTeamForLooseStarts();
  ASSERT_EQ(runner->anim_state->desc, &ANIM_STATE_COURTSIDE_COLLISION) << "the run meets the crowd";
  // The scan lends up to two; the first is the one the player meets.
  const int32_t lent = Arena_GetCloseUpTiedCount();
  EXPECT_TRUE(lent == 1 || lent == 2) << lent;
  GAME_ACTOR* fan = runner->body ? runner->body->linked_actor : nullptr;
  ASSERT_NE(fan, nullptr);
  ASSERT_EQ(fan->kind, ACTOR_KIND_SPECTATOR);
  const int32_t m = Actor_AsSpectator(fan)->group;
  ASSERT_GE(m, 0);
  const CROWD_CLOSEUP_MEMBER* member = Arena_GetCloseUpMember(0, m);
  ASSERT_TRUE(member->active);
  EXPECT_EQ(member->actor, fan);
  EXPECT_EQ(Actor_AsSpectator(fan)->group_tag, ANIM_CROWD_REACTION_HASH);
  ASSERT_NE(member->seats, nullptr);
  EXPECT_EQ(member->seats->next, nullptr) << "one seat";
  EXPECT_FLOAT_EQ(fan->physics->position[0], member->seats->seat->x) << "the spectator stands at its seat";
  EXPECT_FLOAT_EQ(fan->physics->position[2], member->seats->seat->z);
  const ANIM_CLIP* act = fan->anim_player->layer_a->clip;
  ASSERT_NE(act, nullptr) << "the fan plays the pair's partner clip";
  const float length = act->duration;
  const CROWD_INSTANCE* instance = Arena_GetCrowdInstance();
  float most = 0.0f, last = 0.0f;
  int32_t frames = 0, drawn = 0, faded_out = 0;
  while (Arena_GetCloseUpMember(0, m)->active && frames < 600) {
    ++frames;
    device.NewFrame();
    Player_StepGameFrame(1.0f / 60.0f);
    Arena_UpdateCrowd(Presentation_GetCrowdMood(0), 1.0f / 60.0f);
    if (!member->active) break;
    most = std::max(most, member->blend);
    faded_out |= most >= 1.0f && member->blend < last;
    last = member->blend;
    Arena_PrepareCrowdPoses();
    Arena_DrawCrowd(nullptr, 0);
    device.Replay();
    drawn += instance->SlotDraw(Arena_GetCloseUpStackSlot(member->pose_stack_index))->frame_stamp ==
             device.writer->frame_stamp;
  }
  EXPECT_FLOAT_EQ(most, 1.0f) << "the spectator's pose blends in";
  EXPECT_EQ(faded_out, 1) << "and out before its clip ends";
  EXPECT_GE(drawn, frames - 1) << "in the member's own pose slot";
  EXPECT_NEAR(frames / 60.0f, length, 0.2f) << "for the length of the fan's clip";
  EXPECT_FALSE(Arena_GetCloseUpMember(0, m)->active);
  EXPECT_EQ(Actor_AsSpectator(fan)->group, -1) << "the spectator is back in the pool";
  EXPECT_EQ(Actor_AsSpectator(fan)->group_tag, 0u);
  EXPECT_EQ(fan->flags & 3u, 3u);
  Anim_SetRunoffServices(&runoff);
  Player_SetPassServices(&passes);
}

}  // namespace
}  // namespace closeup_crowd_test
