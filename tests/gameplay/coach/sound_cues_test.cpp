// The gameplay sound cues: the animation codes and who plays them, the
// limit of ten event voices, the bounce volumes and the script entries,
// over a started match's actors.
#include <gtest/gtest.h>

#include <vector>

#include "engine/hash/name_hash.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/sound_cues.h"
#include "tests/support/match_fixture.h"

namespace sound_cues_test {

struct PLAYED {
  uint32_t hash;
  const GAME_ACTOR* actor;
  const GAME_BALL* ball;
  float volume;
};
struct SEEN {
  std::vector<PLAYED> played;
  std::vector<std::pair<GAMETYPE_SOUND_END, void*>> ends;
};
SEEN& Seen() {
  static SEEN seen;
  return seen;
}

class SOUND_CUES_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Seen() = SEEN{};
    GameType_ResetEventVoices();
    GameType_GetSoundServices().play = [](uint32_t hash, const GAME_ACTOR* a, const GAME_BALL* b, float volume,
                                          GAMETYPE_SOUND_END end, void* arg) -> int32_t {
      Seen().played.push_back({hash, a, b, volume});
      Seen().ends.emplace_back(end, arg);
      return 1;
    };
    Start();
  }
  void TearDown() override {
    GameType_ResetSoundServices();
    GameType_ResetEventVoices();
    MATCH_TEST::TearDown();
  }
  static GAME_ACTOR* ActorOfId(int32_t id) {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->id == id) return a;
    return nullptr;
  }
};

// Codes 65..67 and 118..135 play; 68..117 and codes outside are silent;
// so is any actor with an id of 10 or more (off the court).
TEST_F(SOUND_CUES_TEST, AnimationCodesPlayOnlyForTheOnCourtPlayers) {
  GAME_ACTOR* player = ActorOfId(3);
  GAME_ACTOR* bench = ActorOfId(12);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(bench, nullptr);
  struct CASE {
    int32_t code;
    GAME_ACTOR* actor;
    uint32_t hash;  // 0: silent
  } cases[] = {{65, player, 0xa150dedbu}, {67, player, 0x38d83a94u}, {68, player, 0},      {117, player, 0},
               {119, player, 0xb09f6b0au}, {135, player, 0x13bfb0aeu}, {136, player, 0}, {64, player, 0},
               {65, bench, 0},             {132, player, 0}};
  for (const CASE& c : cases) {
    Seen().played.clear();
    GameType_PlayAnimEventSound(c.actor, c.code);
    if (!c.hash) {
      EXPECT_TRUE(Seen().played.empty()) << c.code;
      continue;
    }
    ASSERT_EQ(Seen().played.size(), 1u) << c.code;
    EXPECT_EQ(Seen().played[0].hash, c.hash) << c.code;
    EXPECT_EQ(Seen().played[0].actor, c.actor) << c.code;
  }
  GameType_GetSoundServices().camera_subject = [] { return static_cast<const GAME_ACTOR*>(ActorOfId(3)); };
  Seen().played.clear();
  GameType_PlayAnimEventSound(player, 132);
  EXPECT_EQ(Seen().played.size(), 1u) << "code 132 for the actor the view follows";
}

// Ten limited sounds play at once; the eleventh waits until one ends.
TEST_F(SOUND_CUES_TEST, AnEleventhLimitedSoundWaitsForOneOfTenToEnd) {
  GAME_ACTOR* player = ActorOfId(1);
  for (int32_t i = 0; i < 10; ++i) GameType_PlayAnimEventSound(player, 124 + i % 2);
  EXPECT_EQ(GameType_GetEventVoiceCount(), 10);
  GameType_PlayAnimEventSound(player, 124);
  EXPECT_EQ(Seen().played.size(), 10u);
  Seen().ends[0].first(0, Seen().ends[0].second);
  EXPECT_EQ(GameType_GetEventVoiceCount(), 9);
  GameType_PlayAnimEventSound(player, 125);
  EXPECT_EQ(Seen().played.size(), 11u);
  EXPECT_EQ(GameType_GetEventVoiceCount(), 10);
}

// A loose ball: the first two bounces lose a tenth each, then halves down
// to 1/2^18 from the 20th on; a held ball's bounce and a frozen ball.
TEST_F(SOUND_CUES_TEST, BounceVolumesFallByTheCount) {
  struct CASE {
    int32_t n;
    float volume;
    uint32_t hash;
  } cases[] = {{0, 1.0f, 0xa4a4b2a1u},        {1, 0.9f, 0xa4a4b2a1u},           {2, 0.8f, 0x1a3b8804u},
               {5, 1.0f / 8.0f, 0x1a3b8804u}, {20, 1.0f / 262144.0f, 0x1a3b8804u}, {40, 1.0f / 262144.0f, 0x1a3b8804u}};
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->holder = nullptr;
  for (const CASE& c : cases) {
    Seen().played.clear();
    ball->flags = 0;
    ball->floor_bounces = c.n;
    GameType_PlayBallBounce(ball);
    ASSERT_EQ(Seen().played.size(), 1u) << c.n;
    EXPECT_FLOAT_EQ(Seen().played[0].volume, c.volume) << c.n;
    EXPECT_EQ(Seen().played[0].hash, c.hash) << c.n;
    EXPECT_EQ(Seen().played[0].ball, ball) << c.n;
  }
  Seen().played.clear();
  ball->flags = 0x1000u;
  GameType_PlayBallBounce(ball);
  EXPECT_TRUE(Seen().played.empty()) << "flag 0x1000 silences the ball";
  ball->flags = 0;
  Ball_AttachToActor(ball, ActorOfId(2));
  GameType_PlayBallBounce(ball);
  ASSERT_EQ(Seen().played.size(), 1u);
  EXPECT_EQ(Seen().played[0].hash, 0x1a3b8804u);
  EXPECT_GE(Seen().played[0].volume, 0.7f);
  EXPECT_LE(Seen().played[0].volume, 1.0f);
}

// The scripts' entries: a named sound by its upper-case hash; a sound bank
// only when its "_01" resource exists.
TEST_F(SOUND_CUES_TEST, TheScriptEntriesHashTheNames) {
  GameType_PlayNamedSound(u"crowd_cheer");
  ASSERT_EQ(Seen().played.size(), 1u);
  EXPECT_EQ(Seen().played[0].hash, Util_HashNameConst("CROWD_CHEER"));
  EXPECT_EQ(Seen().played[0].actor, nullptr);
  EXPECT_EQ(GameType_FindSoundBank(u"arena"), 0u) << "no bank resource is loaded";
  GameType_GetSoundServices().find_bank_resource = [](uint32_t hash) {
    return hash == Util_HashNameConst("arena_01") ? 7u : 0u;
  };
  EXPECT_EQ(GameType_FindSoundBank(u"arena"), 7u);
  EXPECT_EQ(GameType_FindSoundBank(nullptr), 0u);
}

}  // namespace sound_cues_test
