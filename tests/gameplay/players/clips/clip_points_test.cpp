/*
 * Builds small clips in memory and checks what the clip point queries read from them: jump
 * velocity, the ball's place in the hands, events run ahead of an entry time, joint and foot
 * points, and the offset between two parts of a multi-clip. A test describes its motion first,
 * builds the clip from the finished description, then queries it at times whose answers follow by
 * hand from a root moving at a steady 240 cm/s. The jump tests also need an actor tied to player
 * records, which JUMPER sets up around the clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/clips/clip_points.h"
#include "gameplay/players/scripts/script_records.h"
#include "tests/support/clip_fixture.h"

namespace clip_points_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// One second at 30 keys per second, the root moving 8 cm a key along x
// (240 cm/s), with the events given.
CLIP_DESCRIPTION Moving(std::vector<CLIP_WRITER_EVENT> events, uint32_t joints = 0) {
  // 31 keys bound 30 intervals, so at 30 keys per second the clip lasts exactly one second and key
  // 30 stands at x = 240.
  CLIP_DESCRIPTION d = Plain(31, joints);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].x = 8.0f * static_cast<float>(k);
  d.events = std::move(events);
  return d;
}

// A player of pool index 0 (its named-script record is the pool's first).
struct JUMPER {
  PLAYER_ACTOR actor{};
  ANIM_PLAYER_RECORDS records{};
  // records has to be declared ahead of player: members are initialised in declaration order, and
  // this initialiser passes the address of records.
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  explicit JUMPER(const ANIM_CLIP* clip, float time, int32_t heading = 0) {
    // Tests pass just &actor, so the clip, its time and the heading must be reachable through
    // actor.anim_player.
    actor.kind = ACTOR_KIND_PLAYER;
    actor.anim_player = &player;
    player.layer_a->clip = clip;
    player.layer_a->time = time;
    player.heading = heading;
  }
};

TEST(ClipPoints, JumpVelocityFromTakeOffAndLanding) {
  WINDOW_CLIP c(Moving({{40, 0.2f, {}}, {41, 0.8f, {}}}));
  const float g = -32.0f;
  // The root's 240 cm/s is expected back divided by 30.48, about 7.874.
  const float speed = 240.0f / 30.48f;
  struct CASE {
    float time;
    // 16384 is a quarter turn, which brings the clip's motion along x out along -z.
    int32_t heading;
    float x, y, z, elapsed;
  };
  // At or before take-off the rise is -g L / 2; half-way up it is 0.
  const CASE cases[] = {{0.1f, 0, speed, 9.6f, 0, 0},
                        {0.2f, 0, speed, 9.6f, 0, 0},
                        {0.5f, 0, speed, 0.0f, 0, 0.3f},
                        {0.1f, 16384, 0, 9.6f, -speed, 0}};
  // Events at 0.2 and 0.8 make L = 0.6, so the rise at take-off is 32 * 0.6 / 2 = 9.6. At 0.5 the
  // flight is 0.3 s old and 9.6 - 32 * 0.3 = 0. At 0.1 the elapsed time is held at 0 instead of
  // becoming -0.1.
  for (const CASE& k : cases) {
    JUMPER j(c.Clip(), k.time, k.heading);
    KZVECTOR4 v;
    // No case expects -1, so a matching result proves that the call wrote both outputs.
    float elapsed = -1, duration = -1;
    ASSERT_EQ(Player_GetJumpVelocity(&j.actor, &v, g, &elapsed, &duration), 1) << k.time;
    EXPECT_NEAR(v.x, k.x, 1e-3f) << k.time;
    EXPECT_NEAR(v.y, k.y, 1e-4f) << k.time;
    EXPECT_NEAR(v.z, k.z, 1e-3f) << k.time;
    EXPECT_NEAR(elapsed, k.elapsed, 1e-6f) << k.time;
    EXPECT_NEAR(duration, 0.6f, 1e-6f) << k.time;
  }
  // Both time outputs are optional: null pointers are accepted and the call still succeeds.
  JUMPER j(c.Clip(), 0.1f);
  KZVECTOR4 v;
  EXPECT_EQ(Player_GetJumpVelocity(&j.actor, &v, g, nullptr, nullptr), 1);

  // Without a landing event there is no jump to time.
  WINDOW_CLIP open(Moving({{40, 0.2f, {}}}));
  JUMPER k(open.Clip(), 0.1f);
  EXPECT_EQ(Player_GetJumpVelocity(&k.actor, &v, g, nullptr, nullptr), 0);
  // v still held a rise of 9.6 from the successful call above, so reading 0 here shows that the
  // refusing call clears it.
  EXPECT_EQ(v.y, 0.0f);
}

// A named script's flight carries the player: its velocity, flight time and
// duration are the jump's, ahead of the clip; a flight without a duration
// or without a velocity leaves the clip's.
TEST(ClipPoints, AScriptFlightIsTheJumpVelocity) {
  WINDOW_CLIP c(Moving({{40, 0.2f, {}}, {41, 0.8f, {}}}));
  // At 0.5 the clip alone would give a rise of 0, 0.3 s elapsed and a duration of 0.6, all
  // different from the script's numbers, so each result tells which source was used.
  JUMPER j(c.Clip(), 0.5f);
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(&j.actor);
  ASSERT_NE(r, nullptr);
  // The record belongs to the pool and not to j, so it outlives this test; its contents are kept
  // here and written back after the loop.
  const NAMED_SCRIPT_RECORD saved = *r;
  const struct {
    float duration, vx, vy;
    bool scripted;
  } cases[] = {{1.2f, 3.0f, -4.0f, true}, {0.0f, 3.0f, -4.0f, false}, {1.2f, 0.0f, 0.0f, false}};
  for (const auto& k : cases) {
    r->flight_duration = k.duration;
    r->flight_time = 0.4f;
    r->velocity[0] = k.vx;
    r->velocity[1] = k.vy;
    r->velocity[2] = r->velocity[3] = 0.0f;
    KZVECTOR4 v;
    float elapsed = -1, duration = -1;
    ASSERT_EQ(Player_GetJumpVelocity(&j.actor, &v, -32.0f, &elapsed, &duration), 1);
    // The script's velocity comes back as stored: 3 is not divided by 30.48, and -4 is not changed
    // by gravity over the 0.4 s already flown.
    EXPECT_FLOAT_EQ(v.x, k.scripted ? 3.0f : 240.0f / 30.48f) << k.duration << " " << k.vx;
    EXPECT_FLOAT_EQ(v.y, k.scripted ? -4.0f : 0.0f);
    EXPECT_FLOAT_EQ(elapsed, k.scripted ? 0.4f : 0.3f);
    EXPECT_FLOAT_EQ(duration, k.scripted ? 1.2f : 0.6f);
  }
  *r = saved;
}

TEST(ClipPoints, HandBallTransformByHandCode) {
  KZMATRIX joints[PLAYER_CLIP_JOINTS] = {};
  // Identity matrices make the joints unrotated, so a hand's offset adds straight onto the joint's
  // position in row 3.
  for (KZMATRIX& m : joints)
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  joints[14].m[3][0] = 10.0f;
  joints[14].m[3][1] = 20.0f;
  joints[14].m[3][2] = 30.0f;
  joints[20].m[3][0] = -10.0f;

  PLAYER_HAND_TRANSFORM t;
  // Codes that select no hand give the origin with an identity rotation, not a stale or partly
  // filled transform.
  for (int32_t code : {0, 1, 5}) {
    Player_GetHandBallTransform(&t, joints, code, 2.0f);
    EXPECT_EQ(t.position.x, 0.0f);
    EXPECT_EQ(t.position.y, 0.0f);
    EXPECT_EQ(t.position.z, 0.0f);
    EXPECT_EQ(t.position.w, 1.0f);
    EXPECT_EQ(t.rotation.w, 1.0f);
    EXPECT_EQ(t.rotation.x, 0.0f);
  }
  // The offset is divided by the model's scale.
  Player_GetHandBallTransform(&t, joints, PLAYER_HAND_RIGHT, 2.0f);
  EXPECT_NEAR(t.position.x, 10.4f, 1e-5f);
  EXPECT_NEAR(t.position.y, 12.1f, 1e-5f);
  EXPECT_NEAR(t.position.z, 31.85f, 1e-5f);
  EXPECT_NEAR(t.rotation.w, 1.0f, 1e-6f);
  // The left hand hangs from joint 20 and mirrors the offset in x: -10 - 0.8 = -10.8.
  Player_GetHandBallTransform(&t, joints, PLAYER_HAND_LEFT, 1.0f);
  EXPECT_NEAR(t.position.x, -10.8f, 1e-5f);
  // Both hands give the midpoint of the two single-hand points at scale 1: (10.8, 4.2, 33.7) and
  // (-10.8, -15.8, 3.7) average to (0, -5.8, 18.7).
  Player_GetHandBallTransform(&t, joints, PLAYER_HAND_BOTH, 1.0f);
  EXPECT_NEAR(t.position.x, 0.0f, 1e-5f);
  EXPECT_NEAR(t.position.y, -5.8f, 1e-5f);
  EXPECT_NEAR(t.position.z, 18.7f, 1e-5f);

  // A quarter turn takes x to -z and turns the rotation with it.
  t.position = {1.0f, 2.0f, 0.0f, 1.0f};
  t.rotation = {1.0f, 0.0f, 0.0f, 0.0f};
  Player_RotateTransformY(&t, 16384);
  EXPECT_NEAR(t.position.x, 0.0f, 1e-5f);
  EXPECT_NEAR(t.position.y, 2.0f, 1e-6f);
  EXPECT_NEAR(t.position.z, -1.0f, 1e-5f);
  // A quarter turn has a half angle of 45 degrees, so w and y both have the size sqrt(0.5). The
  // absolute values accept either sign, since q and -q are the same rotation.
  EXPECT_NEAR(std::fabs(t.rotation.w), std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(std::fabs(t.rotation.y), std::sqrt(0.5f), 1e-4f);
}

// The callback is a plain function without a user data argument, so the ids it sees go to a global
// that must be cleared before each run.
std::vector<int32_t> g_ran;
void Record(const ANIM_EVENT* event, const ANIM_CLIP*, GAME_ACTOR*) { g_ran.push_back(event->id); }

TEST(ClipPoints, EventsBeforeEntryTime) {
  WINDOW_CLIP c(Moving({{27, 0.0f, {}},
                        {46, 0.05f, {}},
                        {23, 0.1f, {}},
                        {5, 0.2f, {}},
                        {57, 0.3f, {}},
                        {24, 0.5f, {}},
                        {160, 0.6f, {}},
                        {25, 0.7f, {}}}));
  GAME_ACTOR actor{};
  ANIM_STATE state{};
  actor.anim_state = &state;
  struct CASE {
    float t;
    std::vector<int32_t> ran;
  };
  // Event 5 at 0.2 is missing from every expected list, even for t = 2, which lies past the end of
  // the clip: being early enough is not sufficient for an event to run.
  const CASE cases[] = {
      {0.0f, {23}},                     // nothing lies before 0: the first plant only
      {0.08f, {27, 46, 23}},            // no plant before: the next one
      {0.55f, {27, 46, 23, 57, 24}},    // plants ran: nothing more
      {2.0f, {27, 46, 23, 57, 24, 160, 25}},
  };
  for (const CASE& k : cases) {
    g_ran.clear();
    // Starting with all eight low bits set shows that just 0x10 is cleared (0xFF becomes 0xEF) and
    // its neighbours survive.
    state.flag_word2 = 0xFFu;
    Player_RunEventsBeforeBy(&actor, c.Clip(), k.t, &Record);
    EXPECT_EQ(g_ran, k.ran) << k.t;
    EXPECT_EQ(state.flag_word2, 0xEFu) << k.t;
  }
  // Through the event-kind table nothing observable runs yet; the bit still clears.
  state.flag_word2 = 0x10u;
  Player_RunEventsBefore(&actor, c.Clip(), 0.55f);
  EXPECT_EQ(state.flag_word2, 0u);
}

TEST(ClipPoints, JointPointFromAnEarlierTimeAddsTheRootDisplacement) {
  CLIP_DESCRIPTION d = Moving({}, PLAYER_CLIP_JOINTS);
  // Bit 5 marks joint 5 as having translation keys. The mask and the keys are set before the clip
  // is built from the description.
  d.translation_mask = 1u << 5;
  for (auto& key : d.keys) key[5].translation = {10.0f, 4.0f, -2.0f, 1.0f};
  WINDOW_CLIP c(d);
  KZVECTOR4 at, from, start;
  ASSERT_EQ(Player_GetClipJointPoint(c.Clip(), 5, 0.5f, &at), 1);
  ASSERT_EQ(Player_GetClipJointPointFrom(c.Clip(), 5, 0.1f, 0.5f, &from), 1);
  ASSERT_EQ(Player_GetClipJointPointFromStart(c.Clip(), 5, 0.5f, &start), 1);
  // Between 0.1 and 0.5 the root covers 0.4 * 240 = 96 cm; from the start it covers 0.5 * 240 =
  // 120 cm. The joint's own translation is constant and drops out of the difference.
  EXPECT_NEAR(from.x - at.x, 96.0f, 1e-3f);
  EXPECT_NEAR(from.y - at.y, 0.0f, 1e-5f);
  EXPECT_NEAR(from.z - at.z, 0.0f, 1e-5f);
  EXPECT_NEAR(start.x - at.x, 120.0f, 1e-3f);
  EXPECT_EQ(from.w, 0.0f);
  // Joint 21 is outside the range and a null clip is refused with 0, not dereferenced.
  EXPECT_EQ(Player_GetClipJointPoint(c.Clip(), 21, 0.5f, &at), 0);
  EXPECT_EQ(Player_GetClipJointPoint(nullptr, 5, 0.5f, &at), 0);

  KZVECTOR4 feet[4];
  EXPECT_EQ(Player_GetClipFootPoints(c.Clip(), feet, 0.5f), 1);
  // Four foot points are filled, so 3 is the last index and 4 is refused.
  EXPECT_EQ(Player_GetClipFootPoint(c.Clip(), 4, 0.5f, &feet[0]), 0);
}

TEST(ClipPoints, PartOffsetAgainstPartZero) {
  CLIP_DESCRIPTION lead = Moving({});
  CLIP_DESCRIPTION other = Plain(16);  // half a second, standing
  std::vector<uint8_t> bytes;
  ASSERT_EQ(ClipWriter_BuildMulti({lead, other}, &bytes), 1);
  void* pages = Window_AllocPages(bytes.size(), 1);
  // The clip is used from the page copy: it is checked there first, then fixed up, and its entries
  // are fetched after that.
  std::memcpy(pages, bytes.data(), bytes.size());
  ASSERT_EQ(Anim_CheckMultiClip(pages, bytes.size()), 1);
  auto* multi = static_cast<ANIM_MULTI_CLIP*>(pages);
  Anim_FixUpMultiRecord(multi);
  ANIM_MULTI_ACTOR_ENTRY* entries = Anim_MultiClipEntries(multi);
  const float rx = 50.0f, rz = -20.0f;
  // The entry's words are integers, so the floats are stored by their bits; an assignment would
  // convert 50.0f to the integer 50. The heading in word 2 is a true integer.
  std::memcpy(&entries[1].words[0], &rx, 4);
  std::memcpy(&entries[1].words[1], &rz, 4);
  entries[1].words[2] = 8192;

  KZVECTOR4 offset;
  int32_t heading = -1;
  // t is held to the shorter part: part 0 has moved 120 cm by 0.5 s.
  ASSERT_EQ(Player_GetPartOffset(multi, 1, 0.9f, &offset, &heading), 1);
  // Part 1 lasts 15 intervals, or 0.5 s, so t = 0.9 is read as 0.5. Part 0 has then moved 240 *
  // 0.5 = 120 cm, leaving 50 - 120 = -70.
  EXPECT_NEAR(offset.x, 50.0f - 120.0f, 1e-3f);
  EXPECT_NEAR(offset.z, -20.0f, 1e-3f);
  EXPECT_EQ(offset.y, 0.0f);
  EXPECT_EQ(heading, 8192);
  // The multi-clip has two parts, so index 2 is the first one out of range.
  EXPECT_EQ(Player_GetPartOffset(multi, 2, 0.1f, &offset, &heading), 0);
  Window_FreePages(pages, bytes.size());
}

}  // namespace clip_points_test
