// The director as its rules read it back, over the real director: the shot
// stack's ids, a firing reel marker against the clock marker, the current
// replay's teams found from its first player's side, the candidate counts
// by class with the switches, the focus requests and the handle whose
// field never has a value.
#include <gtest/gtest.h>

#include <cstdint>

#include "camera/core/camera_system.h"
#include "camera/director/director.h"
#include "camera/director/director_stories.h"
#include "script/bind/director_types.h"
#include "script/bind/enum_constants.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"
#include "tests/support/director_services.h"

namespace director_types_test {

struct READ {
  int32_t ok;
  SCRIPT_VALUE out;
};
READ Read(uint32_t type, uint32_t field) {
  SCRIPT_VALUE object{};
  object.type = type;
  READ r{0, {}};
  r.ok = Script_CallMemberField(nullptr, field, &object, 0, &r.out);
  return r;
}
float N(const READ& r) { return Script_GetValueNumber(&r.out); }

int home_team = 0, away_team = 0;

class DirectorTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    CAMERA_SERVICES s = director_services::WithDirector();
    s.Overlay_GetObjectTeam = [](const CAMERA_GAME_OBJECT*) -> const void* { return &away_team; };
    s.Overlay_GetOpponentTeam = [](const void* t) -> const void* { return t == &away_team ? &home_team : &away_team; };
    services_ = s;
    Camera_SetServices(&services_);
    Camera_Init(2, 7);
  }
  void TearDown() override {
    Camera_Shutdown();
    Camera_SetServices(nullptr);
  }
  static CAMERA_DIRECTOR& D() { return Camera_GetDirector(); }
  CAMERA_SERVICES services_{};
};

TEST_F(DirectorTypes, TheShotStackTheMarkersAndTheNoValueHandle) {
  Camera_PushShot(11);
  Camera_PushShot(22);
  EXPECT_EQ(N(Read(SCRIPT_TYPE_DIRECTOR, 0)), 1.0f);
  EXPECT_EQ(N(Read(SCRIPT_TYPE_DIRECTOR, 1)), 22.0f);
  READ below = Read(SCRIPT_TYPE_DIRECTOR, 2);
  EXPECT_EQ(below.ok, 1);
  EXPECT_EQ(N(below), 11.0f);
  Camera_PopShot();
  EXPECT_EQ(N(Read(SCRIPT_TYPE_DIRECTOR, 1)), 11.0f);
  EXPECT_EQ(Read(SCRIPT_TYPE_DIRECTOR, 2).ok, 0) << "no shot below the bottom one";
  // Variables and slots read their low bytes.
  Camera_GetTopShot()->registers.registers[2] = 0x1FF;
  Camera_GetTopShot()->registers.value_slots[8] = 0x180;
  EXPECT_EQ(N(Read(SCRIPT_TYPE_DIRECTOR, 9)), 255.0f);
  EXPECT_EQ(N(Read(SCRIPT_TYPE_SHOT_SLOTS, 7)), 128.0f);
  // A reel marker firing with tag 7: the clock marker's tag has no value
  // while its other rows read 0.
  EXPECT_EQ(N(Read(SCRIPT_TYPE_REEL_MARKER, 0)), 0.0f);
  CAMERA_CUE& cue = D().reel_cues[3];
  cue.used = 1, cue.firing = 1, cue.kind = 7, cue.event_kind = 9, cue.offset = 1.5f, cue.count = 2;
  EXPECT_EQ(N(Read(SCRIPT_TYPE_REEL_MARKER, 0)), 7.0f);
  EXPECT_EQ(N(Read(SCRIPT_TYPE_REEL_MARKER, 2)), 1.5f);
  EXPECT_EQ(N(Read(SCRIPT_TYPE_REEL_MARKER, 3)), 2.0f);
  EXPECT_EQ(Read(SCRIPT_TYPE_CLOCK_MARKER, 0).ok, 0);
  const READ clock = Read(SCRIPT_TYPE_CLOCK_MARKER, 1);
  EXPECT_EQ(clock.ok, 1);
  EXPECT_EQ(N(clock), 0.0f);
  Camera_GetTopShot()->last_fired = 24;
  EXPECT_EQ(Read(SCRIPT_TYPE_CLOCK_MARKER, 0).ok, 1) << "after the clock watcher fired";
  // Row 18's handle and its one field.
  const READ handle = Read(SCRIPT_TYPE_DIRECTOR, 18);
  ASSERT_EQ(handle.ok, 1);
  EXPECT_EQ(handle.out.type, SCRIPT_TYPE_NO_VALUE_HANDLE);
  EXPECT_EQ(Read(SCRIPT_TYPE_NO_VALUE_HANDLE, 0).ok, 0);
  EXPECT_EQ(Read(SCRIPT_TYPE_DIRECTOR, 17).out.type, SCRIPT_TYPE_CANDIDATE_COUNTS_HANDLE);
  EXPECT_EQ(Read(SCRIPT_TYPE_CANDIDATE_COUNTS_HANDLE, 0).out.type, SCRIPT_TYPE_REPLAY_CANDIDATE_COUNTS);
}

TEST_F(DirectorTypes, TheReplayTheCandidatesAndTheFocusRequests) {
  static int first = 0;
  // A replay of kind 3 with an away first player and no teams.
  D().selection.kind = 3;
  D().selection.subject_a = reinterpret_cast<const CAMERA_GAME_OBJECT*>(&first);
  EXPECT_EQ(N(Read(SCRIPT_TYPE_DIRECTOR_REPLAY, 1)), 3.0f);
  EXPECT_EQ(N(Read(SCRIPT_TYPE_DIRECTOR_REPLAY, 0)), static_cast<float>(CAMERA_STORY_KIND_TABLE[3].category));
  const READ team = Read(SCRIPT_TYPE_DIRECTOR_REPLAY, 4), other = Read(SCRIPT_TYPE_DIRECTOR_REPLAY, 5);
  EXPECT_EQ(Script_GetValueObject(&team.out), &away_team);
  EXPECT_EQ(Script_GetValueObject(&other.out), &home_team);
  const READ second = Read(SCRIPT_TYPE_DIRECTOR_REPLAY, 3);
  EXPECT_EQ(second.ok, 0) << "no second player";
  EXPECT_EQ(second.out.type, 138u) << "the output still carries the row's type";
  // Candidates by class; a switched-off kind or class is not counted.
  int32_t realtime = -1, highlight = -1;
  for (int32_t k = 0; k < CAMERA_STORY_KINDS; ++k) {
    if (CAMERA_STORY_KIND_TABLE[k].category == 2 && realtime < 0) realtime = k;
    if (CAMERA_STORY_KIND_TABLE[k].category == 3 && highlight < 0) highlight = k;
  }
  ASSERT_TRUE(realtime >= 0 && highlight >= 0);
  D().candidates[0].used = 1, D().candidates[0].kind = realtime;
  D().candidates[1].used = 1, D().candidates[1].kind = realtime;
  D().candidates[2].used = 1, D().candidates[2].kind = highlight;
  D().candidates[3].kind = highlight;  // not in use
  EXPECT_EQ(N(Read(SCRIPT_TYPE_REPLAY_CANDIDATE_COUNTS, 0)), 2.0f);
  EXPECT_EQ(N(Read(SCRIPT_TYPE_REPLAY_CANDIDATE_COUNTS, 1)), 0.0f);
  EXPECT_EQ(N(Read(SCRIPT_TYPE_REPLAY_CANDIDATE_COUNTS, 2)), 1.0f);
  D().kind_excluded[realtime] = 1;
  EXPECT_EQ(N(Read(SCRIPT_TYPE_REPLAY_CANDIDATE_COUNTS, 0)), 0.0f);
  D().category_excluded[3] = 1;
  EXPECT_EQ(N(Read(SCRIPT_TYPE_REPLAY_CANDIDATE_COUNTS, 2)), 0.0f);
  // Focus requests count while time remains.
  D().slots[0].remaining = 2.0f, D().slots[1].weight = 1.0f, D().slots[2].remaining = 0.5f;
  EXPECT_EQ(N(Read(SCRIPT_TYPE_FOCUS_REQUESTS, 0)), 2.0f);
}

}  // namespace director_types_test
