// The rules' view of a shot through the shell's history services: a shot
// node's facets on hand-built histories (the shoot event not yet posted,
// results at one stamp, categories, size codes, the shot-clock bucket) and
// the rim and backboard classes of its result.
#include "script/bind/shot_event_types.h"

#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "script/bind/script_types.h"
#include "tests/shell/main/wiring/history_fixture.h"

namespace shot_event_types_test {

constexpr int32_t kShoot = 2, kMade = 3, kMissed = 4, kShotInitiated = 6, kBallSlapped = 27, kRimHit = 40,
                  kBoardHit = 41, kAudioShotType = 75;

using history_fixture::WORDS;

class ShotTypes : public history_fixture::HISTORY_TEST {
 protected:
  // A shot of the code by the home player at the stamp.
  DIRECTOR_EVENT* Shot(int32_t code, float at = 0.0f) {
    shot_.w[0] = Ref(Row(0, 0));
    shot_.w[1] = static_cast<uint32_t>(code);
    shot_.Position(14, 10.0f, 200.0f, 900.0f, 1.0f);
    return Post(kShotInitiated, at, &shot_);
  }
  DIRECTOR_EVENT* Shoot(float at, int32_t points, int32_t clock_left, int32_t clock_in_play) {
    shoot_.w[0] = Ref(Row(0, 0));
    shoot_.w[1] = Ref(Row(1, 0));
    shoot_.w[8] = static_cast<uint32_t>(clock_left);
    shoot_.w[9] = static_cast<uint32_t>(points);
    shoot_.Position(11, -300.0f, 220.0f, 800.0f, 1.0f);
    shoot_.w[15] = static_cast<uint32_t>(clock_in_play);
    return Post(kShoot, at, &shoot_);
  }
  WORDS shot_, shoot_;
};

TEST_F(ShotTypes, BeforeItsShootEventAShotFallsBackOrFails) {
  DIRECTOR_EVENT* shot = Shot(1);
  SCRIPT_VALUE out;
  EXPECT_EQ(Number(SCRIPT_TYPE_SHOT, 6, shot), -1.0f) << "the point value needs the shoot event";
  ASSERT_EQ(Read(SCRIPT_TYPE_SHOT, 12, shot, &out), 1);
  float v[4];
  Script_GetValueVector(&out, v);
  EXPECT_EQ(v[0], 10.0f) << "the shot's own position";
  EXPECT_EQ(v[2], 900.0f);
  EXPECT_EQ(out.type, 75u);
  for (uint32_t type : {SCRIPT_TYPE_SHOT_SIZE_MATCHUP, SCRIPT_TYPE_SHOT_DEFENCE, SCRIPT_TYPE_SHOT_TIMING})
    EXPECT_EQ(Read(type, 0, shot, &out), 0) << type;
  // Code 3 is a two without the shoot event; every facet holds the node.
  EXPECT_EQ(Number(SCRIPT_TYPE_SHOT, 6, Shot(3)), 2.0f);
  ASSERT_EQ(Read(SCRIPT_TYPE_SHOT, 2, shot, &out), 1);
  EXPECT_EQ(out.type, SCRIPT_TYPE_SHOT_CONTEXT);
  EXPECT_EQ(Script_GetValueObject(&out), shot);
  // Another kind is no shot.
  EXPECT_EQ(Read(SCRIPT_TYPE_SHOT, 12, Post(kMade), &out), 0);

  // Once it is posted: its point value and position.
  DIRECTOR_EVENT* later = Shot(1);
  Shoot(0.0f, 3, 10, 1);
  EXPECT_EQ(Number(SCRIPT_TYPE_SHOT, 6, later), 3.0f);
  ASSERT_EQ(Read(SCRIPT_TYPE_SHOT, 12, later, &out), 1);
  Script_GetValueVector(&out, v);
  EXPECT_EQ(v[0], -300.0f);
  // Registry B inserts the nominal value at row 7: a three under rule bit
  // 25 counts one more; A's row 7 is B's row 8.
  EXPECT_EQ(Number(SCRIPT_TYPE_SHOT, 7, later, true), 3.0f);
  const uint32_t word0 = GameType_GetRuleWord(0);
  GameType_SetRuleBit(0, 25, 1);
  EXPECT_EQ(Number(SCRIPT_TYPE_SHOT, 7, later, true), 4.0f);
  GameType_SetRuleWord(0, word0);
  ASSERT_EQ(Read(SCRIPT_TYPE_SHOT, 8, later, &out, true), 1);
  EXPECT_EQ(Script_GetValueObject(&out), nullptr) << "B row 8 is the pick collision: none";
}

TEST_F(ShotTypes, AMadeAndAMissAtOneStampGiveTheMiss) {
  DIRECTOR_EVENT* shot = Shot(1, 1.0f);
  Post(kMade, 2.0f);
  DIRECTOR_EVENT* missed = Post(kMissed, 2.0f);
  SCRIPT_VALUE out;
  ASSERT_EQ(Read(SCRIPT_TYPE_SHOT, 8, shot, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), missed);
  EXPECT_EQ(out.type, SCRIPT_TYPE_SHOT_RESULT);
  EXPECT_EQ(Number(SCRIPT_TYPE_SHOT_RESULT, 0, missed), 0.0f);
}

TEST_F(ShotTypes, TheCategoryTakesARecentAudioCodeOnly) {
  struct CASE {
    int32_t own_code;
    float audio_age;  // seconds before the shot; negative: no audio event
    int32_t audio_code;
    float category;
  } cases[] = {
      {1, 2.0f, 5, 1.0f},   // 2.0 s old: the shot's own code
      {1, 1.9f, 5, 3.0f},   // 4..14
      {1, 1.0f, 2, 6.0f},   {1, 1.0f, 24, 5.0f}, {1, 1.0f, 34, 1.0f},  // 34 falls through
      {7, 0.5f, 5, 7.0f},   // code 7 always
      {2, -1.0f, 0, 2.0f},
  };
  for (const CASE& c : cases) {
    Restart();
    WORDS audio;
    audio.w[1] = static_cast<uint32_t>(c.audio_code);
    if (c.audio_age >= 0.0f) Post(kAudioShotType, 10.0f - c.audio_age, &audio);
    EXPECT_EQ(Number(SCRIPT_TYPE_SHOT_STYLE, 0, Shot(c.own_code, 10.0f)), c.category)
        << c.own_code << " " << c.audio_age << " " << c.audio_code;
  }
}

TEST_F(ShotTypes, SizeCodesTakeTheirBoundsInclusively) {
  PLAYERDATA* shooter = Row(0, 0);
  PLAYERDATA* defender = Row(1, 0);
  const PLAYERDATA kept[2] = {*shooter, *defender};
  struct CASE {
    float height_gap, weight_gap;
    float height, weight, advantage;
  } cases[] = {
      {15.24f, 0.0f, 0, 3, 1},   {-15.24f, 0.0f, 1, 3, 1}, {0.0f, 29.9f, 6, 3, 1},
      {0.0f, 30.0f, 6, 2, 0},    {-20.0f, 40.0f, 1, 2, 1},
  };
  DIRECTOR_EVENT* shot = Shot(1);
  Shoot(0.0f, 2, 10, 1);
  for (const CASE& c : cases) {
    defender->height_cm = 200.0f, defender->weight_lb = 200.0f;
    shooter->height_cm = 200.0f + c.height_gap, shooter->weight_lb = 200.0f + c.weight_gap;
    EXPECT_EQ(Number(SCRIPT_TYPE_SHOT_SIZE_MATCHUP, 0, shot), c.height) << c.height_gap;
    EXPECT_EQ(Number(SCRIPT_TYPE_SHOT_SIZE_MATCHUP, 1, shot), c.weight) << c.weight_gap;
    EXPECT_EQ(Number(SCRIPT_TYPE_SHOT_SIZE_MATCHUP, 2, shot), c.advantage) << c.height_gap << " " << c.weight_gap;
  }
  *shooter = kept[0], *defender = kept[1];
}

TEST_F(ShotTypes, TheShotClockBucketNeedsTheClockInPlay) {
  for (const auto& [left, bucket] : {std::pair{3, 0.0f}, {4, 1.0f}, {12, 1.0f}, {13, 2.0f}}) {
    DIRECTOR_EVENT* shot = Shot(1);
    Shoot(0.0f, 2, left, 1);
    EXPECT_EQ(Number(SCRIPT_TYPE_SHOT_TIMING, 0, shot), bucket) << left;
  }
  DIRECTOR_EVENT* shot = Shot(1);
  Shoot(0.0f, 2, 8, 0);
  EXPECT_EQ(Number(SCRIPT_TYPE_SHOT_TIMING, 0, shot), -1.0f);
}

TEST_F(ShotTypes, RimClassesFollowTheContactsAfterTheShot) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  // A hit at the basket's front (z short of the rim's centre) or on a side.
  auto hit = [](float at, float x, float z) {
    static WORDS words[8];
    static int32_t next = 0;
    WORDS& w = words[next++ % 8];
    w.Position(0, x, 305.0f, z, 1.0f);
    return Post(kRimHit, at, &w);
  };
  struct CASE {
    const char* what;
    int32_t made;
    float hits[3][3];  // stamp, x, z; a stamp below 0 ends the list
    float board;       // stamp; below 0 none
    float rise;
    float result_at;
    float rim_class;
  } cases[] = {
      {"a miss touching nothing", 0, {{-1}}, -1, 0, 2.0f, 0},
      {"a make touching nothing", 1, {{-1}}, -1, 0, 2.0f, 10},
      {"one hit at the shoot's stamp, falling", 0, {{1.0f, 0, 1250}, {-1}}, -1, -1.0f, 1.5f, 12},
      {"one hit, rising: the part it touched", 0, {{1.2f, 20, 1272}, {-1}}, -1, 1.0f, 1.5f, 3},
      {"a late result", 0, {{1.2f, 0, 1250}, {-1}}, -1, 1.0f, 2.5f, 7},
      {"glass before the rim", 1, {{1.4f, 0, 1250}, {-1}}, 1.2f, 1.0f, 1.6f, 11},
      {"glass only", 0, {{-1}}, 1.2f, 0, 1.5f, 13},
      {"three hits on changing parts", 0, {{1.1f, 0, 1250}, {1.2f, 0, 1300}, {1.3f, 0, 1250}}, -1, 0, 1.5f, 8},
      {"two hits on one part", 0, {{1.1f, 0, 1250}, {1.3f, 0, 1260}, {-1}}, -1, 1.0f, 1.5f, 13},
      {"two hits, rising, a late result", 0, {{1.1f, 0, 1250}, {1.3f, 0, 1300}, {-1}}, -1, 1.0f, 1.5f, 9},
  };
  for (const CASE& c : cases) {
    Restart();
    Shot(1, 0.5f);
    Shoot(1.0f, 2, 10, 1);
    for (const auto& h : c.hits) {
      if (h[0] < 0.0f) break;
      if (c.board >= 0.0f && c.board < h[0] && !Replay_FindEvent(kBoardHit)) {
        WORDS b;
        Post(kBoardHit, c.board, &b);
      }
      hit(h[0], h[1], h[2]);
    }
    if (c.board >= 0.0f && !Replay_FindEvent(kBoardHit)) {
      WORDS b;
      Post(kBoardHit, c.board, &b);
    }
    ball->rim_impact[1][1] = c.rise;
    DIRECTOR_EVENT* result = Post(c.made ? kMade : kMissed, c.result_at);
    EXPECT_EQ(Number(SCRIPT_TYPE_SHOT_RESULT, 2, result), c.rim_class) << c.what;
  }
  EXPECT_EQ(Number(SCRIPT_TYPE_SHOT_RESULT, 2, nullptr), -1.0f);
  // A slap after the shot is class 13 whatever the rim saw.
  Restart();
  Shot(1, 0.5f);
  Shoot(1.0f, 2, 10, 1);
  hit(1.2f, 0, 1250);
  Post(kBallSlapped, 1.3f);
  EXPECT_EQ(Number(SCRIPT_TYPE_SHOT_RESULT, 2, Post(kMissed, 1.5f)), 13.0f) << "slapped";
}

TEST_F(ShotTypes, TheOutcomeFlagsOf1025AreBitsZeroAndTen) {
  SCRIPT_VALUE flags = {};
  Script_SetFloatValue(&flags, SCRIPT_TYPE_SHOT_OUTCOME_FLAGS, 1025.0f);
  for (uint32_t row = 0; row <= 10; ++row) {
    SCRIPT_VALUE out;
    ASSERT_EQ(ReadValue(row, flags, &out), 1) << row;
    EXPECT_EQ(Script_GetValueNumber(&out), row == 0 || row == 10 ? 1.0f : 0.0f) << row;
  }
  // The event node's row 0 reads the outcome's flag word as that number.
  uint32_t outcome[8] = {};
  outcome[7] = 1025;
  SCRIPT_VALUE out;
  ASSERT_EQ(Read(SCRIPT_TYPE_EVENT_NODE, 0, Post(102, 1.0f, nullptr, outcome), &out), 1);
  EXPECT_EQ(out.type, SCRIPT_TYPE_SHOT_OUTCOME_FLAGS);
  EXPECT_EQ(Script_GetValueNumber(&out), 1025.0f);
}

}  // namespace shot_event_types_test
