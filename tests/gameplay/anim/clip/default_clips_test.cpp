#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/choice/locomotion_rows.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/reactions/special_states.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/actor_pass.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/clips/pose_chains.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tools/anim/default_clips.h"

namespace default_clips_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

const ANIM_STANDARD_SKELETON& K = ANIM_STANDARD_SKELETON_TABLE;

struct P3 {
  float x, y, z;
};
P3 Sub(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Length(P3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
float Planar(P3 a) { return std::sqrt(a.x * a.x + a.z * a.z); }

// The clip's skeleton at t in the clip's own frame: the root where its
// root track puts it, the joints through the standard skeleton.
struct WORLD {
  KZMATRIX m[ANIM_STANDARD_JOINTS];
  int32_t heading;
  P3 At(int32_t j) const { return {m[j].m[3][0], m[j].m[3][1], m[j].m[3][2]}; }
  // A point given in joint j's axes.
  P3 Point(int32_t j, const float p[3]) const {
    P3 out = At(j);
    out.x += p[0] * m[j].m[0][0] + p[1] * m[j].m[1][0] + p[2] * m[j].m[2][0];
    out.y += p[0] * m[j].m[0][1] + p[1] * m[j].m[1][1] + p[2] * m[j].m[2][1];
    out.z += p[0] * m[j].m[0][2] + p[1] * m[j].m[1][2] + p[2] * m[j].m[2][2];
    return out;
  }
  // Joint j relative to the pelvis, turned into the facing's frame.
  P3 Local(int32_t j) const {
    const P3 d = Sub(At(j), At(0));
    const float a = static_cast<float>(heading) * (6.2831853f / 65536.0f);
    const float s = std::sin(a), c = std::cos(a);
    return {d.x * c - d.z * s, d.y, d.z * c + d.x * s};
  }
};
WORLD WorldPose(const ANIM_CLIP* clip, float t) {
  WORLD w;
  w.heading = Anim_SampleClipWorldPose(clip, t, w.m);
  return w;
}

int32_t Mirrored(const ANIM_CLIP* c) { return (c->word_b & ANIM_CLIP_MIRRORED) ? 1 : 0; }

// -------------------------------------------------------------- skeleton

TEST(StandardSkeleton, ParentsComeFirstAndTheLimbChainsAreBonesOfIt) {
  EXPECT_EQ(K.parents[0], 0) << "the spine hangs off the root";
  for (int32_t j = 1; j < ANIM_STANDARD_JOINTS; ++j) {
    EXPECT_GE(K.parents[j - 1], 0) << j;
    EXPECT_LT(K.parents[j - 1], j) << "joint " << j << "'s parent comes before it";
    EXPECT_GT(std::sqrt(K.offsets[j].x * K.offsets[j].x + K.offsets[j].y * K.offsets[j].y +
                        K.offsets[j].z * K.offsets[j].z),
              1.0f)
        << "bone " << j;
    EXPECT_EQ(Player_GetJointParent(j), K.parents[j - 1]) << "the pose chains start from the table";
  }
  // The limb targets' chains (root, middle, end) run down the tree, from the
  // hips to the ankles and the shoulders to the hands, the collars above.
  for (int32_t slot = 0; slot < LIMB_TARGET_SLOTS; ++slot) {
    EXPECT_EQ(K.parents[LIMB_TARGET_CHAINS[slot][2] - 1], LIMB_TARGET_CHAINS[slot][1]) << slot;
    EXPECT_EQ(K.parents[LIMB_TARGET_CHAINS[slot][1] - 1], LIMB_TARGET_CHAINS[slot][0]) << slot;
  }
  EXPECT_EQ(K.parents[ANIM_FOOT_A_JOINT - 1], ANIM_JOINT_KNEE_A);
  EXPECT_EQ(K.parents[ANIM_FOOT_B_JOINT - 1], ANIM_JOINT_KNEE_B);
  EXPECT_EQ(K.parents[ANIM_JOINT_HIP_A - 1], ANIM_JOINT_PELVIS);
  EXPECT_EQ(K.parents[ANIM_JOINT_HIP_B - 1], ANIM_JOINT_PELVIS);
  // Side partners pair off with reflected bones; the middle line is its own.
  for (int32_t j = 0; j < ANIM_STANDARD_JOINTS; ++j) {
    const int32_t p = K.partners[j];
    EXPECT_EQ(K.partners[p], j) << j;
    EXPECT_EQ(K.offsets[p].x, -K.offsets[j].x) << j;
    EXPECT_EQ(K.offsets[p].y, K.offsets[j].y) << j;
    if (j > 0) EXPECT_EQ(K.parents[p - 1], K.partners[K.parents[j - 1]]) << j;
    EXPECT_EQ(Anim_GetStandardJointMap()->rows[j].mirrored_slot, p);
    EXPECT_EQ(Anim_GetStandardJointMap()->rows[j].slot, j);
  }
  // The fixed corrections are turns and their removals undo them.
  for (const auto& [c, r] : {std::pair{K.correction_a, K.removal_a}, std::pair{K.correction_b, K.removal_b}}) {
    EXPECT_NEAR(c.w * c.w + c.x * c.x + c.y * c.y + c.z * c.z, 1.0f, 1e-5f);
    KZQUATERNION q;
    Util_MultiplyQuaternions(&q, &c, &r);
    EXPECT_NEAR(q.w, 1.0f, 1e-5f);
  }
}

TEST(StandardSkeleton, TheDefaultClipStandsOnTheFloorAtItsRootHeight) {
  LOADED_CLIPS clips;
  const ANIM_CLIP* standing = clips.Clip(PLAYER_OTHER_DEFAULT_ANIMATION);
  ASSERT_NE(standing, nullptr);
  const WORLD w = WorldPose(standing, 0.0f);
  EXPECT_NEAR(w.At(0).y, Anim_SampleRootHeight(standing, 0.0f), 1e-4f) << "the pelvis at the root height";
  // The foot points the contact code reads: toes and heels on the floor.
  for (const ANIM_FOOT_SAMPLE& f : ANIM_FOOT_SAMPLE_TABLE) EXPECT_NEAR(w.Point(f.joint, f.offset).y, 0.0f, 2.0f) << f.joint;
  for (int32_t foot : {ANIM_FOOT_A_JOINT, ANIM_FOOT_B_JOINT}) EXPECT_NEAR(w.At(foot).y, K.ankle_height, 2.0f);
  EXPECT_NEAR(w.At(ANIM_JOINT_HEAD_TOP).y, 200.0f, 10.0f) << "a player about 200 cm tall";
  EXPECT_GT(w.At(ANIM_JOINT_HAND_A).x, 0.0f) << "side A at +x";
  // A default animation player samples it so.
  ANIM_PLAYER* p = Player_InitDefaultAnimPlayer(0, standing);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->root_height, Anim_SampleRootHeight(standing, 0.0f));
  for (int32_t j = 0; j < ANIM_STANDARD_JOINTS; ++j) {
    ANIM_JOINT pose[ANIM_POSE_JOINTS];
    Anim_SamplePose(standing, Anim_GetStandardJointMap(), 0.0f, ANIM_STANDARD_MASK, 0, pose);
    EXPECT_EQ(p->pose[j].rotation.w, pose[j].rotation.w) << j;
  }
  Player_ClearPlaybackRecords();
}

// ------------------------------------------------------------- the clips

// Within 2 cm of the floor (the ankle's own height) and staying put.
void ExpectPlanted(const ANIM_CLIP* clip, int32_t foot, float t, const std::string& what) {
  const WORLD now = WorldPose(clip, t), later = WorldPose(clip, std::fmin(t + 2.0f / 30.0f, clip->duration));
  EXPECT_NEAR(now.At(foot).y, K.ankle_height, 2.0f) << what;
  EXPECT_LT(Planar(Sub(later.At(foot), now.At(foot))), 2.0f) << what << ": the foot slides";
}
float Lowest(const WORLD& w) { return std::fmin(w.At(ANIM_FOOT_A_JOINT).y, w.At(ANIM_FOOT_B_JOINT).y); }

void ExpectEvent(const ANIM_CLIP* clip, const ANIM_EVENT& e, const std::string& name) {
  const std::string what = name + " event " + std::to_string(e.id) + " at " + std::to_string(e.time);
  const float D = clip->duration, step = 1.0f / 30.0f;
  EXPECT_GT(e.time, 0.0f) << what;
  EXPECT_LT(e.time, D) << what;
  const WORLD w = WorldPose(clip, e.time);
  switch (e.id) {
    case 23:
    case 24: {
      const int32_t a = (e.id == 23) != (Mirrored(clip) != 0);
      ExpectPlanted(clip, a ? ANIM_FOOT_A_JOINT : ANIM_FOOT_B_JOINT, e.time, what);
      break;
    }
    case 25:
      ExpectPlanted(clip, ANIM_FOOT_A_JOINT, e.time, what);
      ExpectPlanted(clip, ANIM_FOOT_B_JOINT, e.time, what);
      break;
    case 27:
      EXPECT_TRUE(Anim_FindEvent(clip, 23) || Anim_FindEvent(clip, 24)) << what;
      EXPECT_TRUE((Anim_FindIdAfterTime(clip, 23, e.time - 1e-4f) &&
                   std::fabs(Anim_FindIdAfterTime(clip, 23, e.time - 1e-4f)->time - e.time) < 1e-4f) ||
                  (Anim_FindIdAfterTime(clip, 24, e.time - 1e-4f) &&
                   std::fabs(Anim_FindIdAfterTime(clip, 24, e.time - 1e-4f)->time - e.time) < 1e-4f))
          << what << ": a step starts with its plant";
      break;
    case 40:
    case 41:
      if (name == "kz_gather") {
        // The gather's window brackets its contact, the feet on the floor.
        const ANIM_EVENT* contact = Anim_FindEvent(clip, 21);
        ASSERT_NE(contact, nullptr) << what;
        EXPECT_TRUE(e.id == 40 ? e.time < contact->time : e.time > contact->time) << what;
        EXPECT_LT(Lowest(w), K.ankle_height + 2.0f) << what;
        break;
      }
      if (e.id == 41) {
        EXPECT_GT(Lowest(WorldPose(clip, e.time - 2.0f * step)), K.ankle_height + 3.0f) << what << ": in the air";
        EXPECT_LT(Lowest(WorldPose(clip, e.time + step)), K.ankle_height + 2.0f) << what << ": down after";
        break;
      }
      EXPECT_LT(Lowest(WorldPose(clip, e.time - step)), K.ankle_height + 2.0f) << what << ": on the floor before";
      EXPECT_GT(Lowest(WorldPose(clip, e.time + 2.0f * step)), K.ankle_height + 3.0f) << what << ": off it after";
      break;
    case 21:  // an alley-oop's catch of the lob
    case 35: {
      const P3 a = w.Local(ANIM_JOINT_HAND_A), b = w.Local(ANIM_JOINT_HAND_B);
      EXPECT_GT(a.z, 15.0f) << what << ": hands out in front";
      EXPECT_GT(b.z, 15.0f) << what;
      EXPECT_LT(Length(Sub(a, b)), 32.0f) << what << ": together on the ball";
      // The gather takes a ball off the floor.
      if (name == "kz_gather") EXPECT_LT(std::fmax(w.At(ANIM_JOINT_HAND_A).y, w.At(ANIM_JOINT_HAND_B).y), 30.0f) << what;
      break;
    }
    case 16:  // the hand a throw lets go with, marked at the release
    case 18:  // a pass's release time, with the release
    case 19:  // a shot's release, with the release
    case 95:  // a field goal's contact, at its release
      EXPECT_TRUE(Anim_FindIdAfterTime(clip, 34, e.time - 1e-4f) &&
                  std::fabs(Anim_FindIdAfterTime(clip, 34, e.time - 1e-4f)->time - e.time) < 1e-4f)
          << what << ": at the release";
      break;
    case 29:  // a contact shot's release
    case 30:  // an alley-oop's lay-in
    case 31:  // the contest dunk's release
    case 34: {
      // The arm that lets go is stretched out.
      float reach = 0.0f;
      for (int32_t hand : {ANIM_JOINT_HAND_A, ANIM_JOINT_HAND_B})
        reach = std::fmax(reach, Length(Sub(w.At(hand), w.At(hand - 2))));
      EXPECT_GT(reach, 48.0f) << what;
      break;
    }
    case 20:  // a warm-up shot lets the ball go at the top of its jump, over the head
      EXPECT_GE(Anim_SampleRootHeight(clip, e.time) + 0.5f, Anim_SampleRootHeight(clip, e.time - step)) << what;
      EXPECT_GE(Anim_SampleRootHeight(clip, e.time) + 0.5f, Anim_SampleRootHeight(clip, e.time + step)) << what;
      EXPECT_GT(std::fmax(w.At(ANIM_JOINT_HAND_A).y, w.At(ANIM_JOINT_HAND_B).y) - w.At(0).y, 80.0f) << what;
      break;
    case 14: {  // a move end: the steal reach's, with the jab out ahead of the body
      float ahead = 0.0f;
      for (int32_t hand : {ANIM_JOINT_HAND_A, ANIM_JOINT_HAND_B}) ahead = std::fmax(ahead, w.At(hand).z - w.At(0).z);
      EXPECT_GT(ahead, 40.0f) << what;
      break;
    }
    case 57:
      break;
    case 59:     // a dunk's slam sound, at its release (the contest dunk's is 31)
    case 139: {  // and its press photo, taken at the slam
      bool at_release = false;
      for (int32_t release : {34, 31}) {
        const ANIM_EVENT* r = Anim_FindIdAfterTime(clip, release, e.time - 1e-4f);
        at_release = at_release || (r && std::fabs(r->time - e.time) < 1e-4f);
      }
      EXPECT_TRUE(at_release) << what;
      break;
    }
    case 125:  // the contest's after-dunk step, once landed
      EXPECT_LT(w.At(0).y, 120.0f) << what << ": the pelvis down, on the floor";
      break;
    case 138:  // the contest's input step, with its after-dunk step
      EXPECT_TRUE(Anim_FindIdAfterTime(clip, 125, e.time - 1e-4f) &&
                  std::fabs(Anim_FindIdAfterTime(clip, 125, e.time - 1e-4f)->time - e.time) < 1e-4f)
          << what;
      break;
    default:
      ADD_FAILURE() << what << ": an id the set does not use";
  }
}

TEST(DefaultClips, EveryClipCarriesItsEventsAtTheirTimesAndLoopsCloseAtTheirSpeed) {
  LOADED_CLIPS clips;
  const std::vector<DEFAULT_CLIP> set = DefaultClips_Describe();
  EXPECT_GE(set.size(), 30u);
  for (const DEFAULT_CLIP& c : set) {
    SCOPED_TRACE(c.name);
    const ANIM_CLIP* clip = clips.Clip(c.name_hash);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(Anim_ClipJointCount(clip), static_cast<uint32_t>(ANIM_STANDARD_JOINTS));
    EXPECT_EQ(Mirrored(clip), c.alias_of ? 1 : 0);
    if (c.alias_of) EXPECT_EQ(clip->key_poses.get(), clips.Clip(c.alias_of)->key_poses.get()) << "one copy";
    for (const ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e)) ExpectEvent(clip, *e, c.name);
    const float D = clip->duration;
    ANIM_ROOT_DELTA whole;
    Anim_SampleRootDelta(clip, 0.0f, D, &whole);
    if (!(clip->word_b & ANIM_CLIP_LOOPS)) {
      EXPECT_EQ(c.speed, 0.0f);
      continue;
    }
    // Closed: the last key is the first, moved on by the stride.
    const WORLD first = WorldPose(clip, 0.0f), last = WorldPose(clip, D);
    for (int32_t j = 0; j < ANIM_STANDARD_JOINTS; ++j) {
      const P3 a = first.Local(j), b = last.Local(j);
      EXPECT_LT(Length(Sub(a, b)), 0.2f) << "joint " << j;
    }
    EXPECT_NEAR(Anim_SampleRootHeight(clip, 0.0f), Anim_SampleRootHeight(clip, D), 0.2f);
    EXPECT_EQ(whole.heading, 0);
    // Root travel per loop at the speed its rows are built on.
    const float speed = std::sqrt(whole.dx * whole.dx + whole.dz * whole.dz) / D;
    EXPECT_NEAR(speed, c.speed, 0.05f * c.speed);
    if (c.speed > 0.0f) EXPECT_GE(Anim_ClipCycleCount(clip), 1u);
  }
}

// The pairs whose states judge a contact mark it (event 105) once, on one
// channel: the box-outs' front player as his step lands in the other man,
// the reach-in's defender at his jab, the hand out at the ball.
TEST(DefaultClips, ThePairsMarkTheirContactOnceOnOneChannel) {
  LOADED_CLIPS clips;
  struct CASE {
    uint32_t group;
    uint32_t channel;
    int32_t jab;  // 0: a step's landing
  };
  const CASE cases[] = {{ANIM_GROUP_BOX_OUT, 0, 0},
                        {ANIM_GROUP_BOX_OUT_RUN_L, 0, 0},
                        {ANIM_GROUP_BOX_OUT_RUN_R, 0, 0},
                        {ANIM_GROUP_BOX_OUT_PUSH, 0, 0},
                        {ANIM_GROUP_REACH_IN, 1, 1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.group);
    const ANIM_MULTI_CLIP* m = Anim_FindMultiActorAnim(c.group, 0, 1);
    ASSERT_NE(m, nullptr);
    for (uint32_t ch = 0; ch < m->actor_count; ++ch) {
      const ANIM_CLIP* clip = Anim_GetMultiClipActorClip(m, static_cast<int32_t>(ch));
      ASSERT_NE(clip, nullptr);
      int32_t marks = 0;
      for (const ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e)) {
        if (e->id != 105) continue;
        ++marks;
        EXPECT_GT(e->time, 0.0f);
        EXPECT_LT(e->time, clip->duration);
        if (c.jab) {
          const WORLD w = WorldPose(clip, e->time);
          EXPECT_GT(w.At(ANIM_JOINT_HAND_A).z - w.At(0).z, 40.0f) << "the hand out ahead";
          continue;
        }
        bool plant = false;
        for (int32_t id : {23, 24}) {
          const ANIM_EVENT* p = Anim_FindIdAfterTime(clip, id, e->time - 1e-4f);
          plant = plant || (p && std::fabs(p->time - e->time) < 1e-4f);
        }
        EXPECT_TRUE(plant) << "with the step's plant";
      }
      EXPECT_EQ(marks, ch == c.channel ? 1 : 0) << "channel " << ch;
    }
  }
}

// Sampled mirrored (the runtime's mirror through the standard joint map),
// every clip is its own reflection across x = 0 with the sides swapped.
TEST(DefaultClips, MirroredSamplingIsTheReflection) {
  for (const DEFAULT_CLIP& c : DefaultClips_Describe()) {
    SCOPED_TRACE(c.name);
    CLIP_DESCRIPTION flipped = c.description;
    flipped.flags ^= ANIM_CLIP_MIRRORED;
    const clip_fixture::WINDOW_CLIP plain(c.description), mirror(flipped);
    for (float u : {0.0f, 0.31f, 0.67f, 1.0f}) {
      const float t = u * plain.Clip()->duration;
      const WORLD a = WorldPose(plain.Clip(), t), b = WorldPose(mirror.Clip(), t);
      for (int32_t j = 0; j < ANIM_STANDARD_JOINTS; ++j) {
        const P3 p = a.At(j), q = b.At(K.partners[j]);
        EXPECT_NEAR(q.x, -p.x, 0.05f) << "joint " << j << " at " << t;
        EXPECT_NEAR(q.y, p.y, 0.05f) << "joint " << j << " at " << t;
        EXPECT_NEAR(q.z, p.z, 0.05f) << "joint " << j << " at " << t;
      }
    }
  }
}

TEST(DefaultClips, TurnsOnTheSpotTurnByTheirAngleWithoutTravel) {
  LOADED_CLIPS clips;
  const struct {
    uint32_t clip;
    int32_t turn;
  } kCases[] = {{ANIM_CLIP_TURN_L90, 16384},
                {ANIM_CLIP_TURN_R90, -16384},
                {ANIM_CLIP_TURN_L180, 32768},
                {ANIM_CLIP_TURN_R180, -32768},
                {GAMETYPE_RACK_TURN_LEFT, 16384},
                {GAMETYPE_RACK_TURN_RIGHT, -16384}};
  for (const auto& k : kCases) {
    const ANIM_CLIP* clip = clips.Clip(k.clip);
    ASSERT_NE(clip, nullptr);
    ANIM_ROOT_DELTA d;
    Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
    EXPECT_EQ(d.heading, k.turn);
    EXPECT_LT(std::sqrt(d.dx * d.dx + d.dz * d.dz), 1.0f);
    EXPECT_TRUE(clip->word_b & ANIM_CLIP_ROOT_FACING) << "the clip turns the actor";
  }
}

TEST(DefaultClips, ThePackageHoldsEveryNameTheRowsUseAndBuildsTheSameBytesTwice) {
  std::vector<uint8_t> a, b;
  ASSERT_EQ(DefaultClips_BuildPackage(&a), 1);
  ASSERT_EQ(DefaultClips_BuildPackage(&b), 1);
  EXPECT_EQ(a, b);
  LOADED_CLIPS clips;
  EXPECT_EQ(clips.file, a);
  for (const ANIM_CHOICE_TABLE* table : {&Anim_KindChoiceTableA, &Anim_DribbleChoiceTable, &Anim_DefenceChoiceTable})
    for (int32_t r = 0; r < table->row_count; ++r)
      for (int32_t e = 0; e < table->rows[r].entry_count; ++e) {
        const ANIM_CHOICE& entry = table->rows[r].entries[e];
        EXPECT_NE(Anim_GetChoiceClip(&entry), nullptr) << "row " << r << " entry " << e;
        EXPECT_EQ(Anim_GetChoiceClip(&entry), clips.Clip(entry.ref->name_hash));
      }
}

}  // namespace
}  // namespace default_clips_test
