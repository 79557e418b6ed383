#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/game_type_save.h"
#include "gameplay/gametype/core/gametype_game_order.h"
#include "gameplay/gametype/normal/normal_game.h"
#include "league/game_mode/settings/general_options.h"
#include "tests/support/game_type_fixture.h"

namespace game_type_object_test {

// A kind with a field of its own that its reset sets.
class COUNTING_KIND final : public GAMETYPE_BASE {
 public:
  int32_t GetKind() const override { return 7; }
  int32_t Reset() override {
    own = 99;
    return GAMETYPE_BASE::Reset();
  }
  void OnStateChange(int32_t to, int32_t from) override { heard.push_back({to, from}); }
  int32_t own = 0;
  std::vector<std::pair<int32_t, int32_t>> heard;
};

class GAME_TYPE_OBJECT_TEST : public ::testing::Test {
 protected:
  // The timer tree is reset whole: a root only re-initialised would leave
  // the nodes other tests attached marked live but out of the tree.
  void SetUp() override {
    GameType_DestroyCurrent();
    GameTimer_ResetTree();
    GameMode_SetLocalOptionB(1);
  }
  void TearDown() override {
    GameMode_SetLocalOptionB(0);
    GameType_DestroyCurrent();
    GameTimer_ResetTree();
  }
  static std::vector<uint8_t> Exported() {
    std::vector<uint8_t> b(GAMETYPE_SNAPSHOT_SIZE);
    GameType_ExportSnapshot(b.data());
    return b;
  }
};

TEST_F(GAME_TYPE_OBJECT_TEST, ConstructionStartsTheRingAtStateOneAndEverySetMovesIt) {
  GAMETYPE_NORMAL* type = GameType_InstallNormalGame(nullptr);
  EXPECT_EQ(GameType_GetCurrentStateId(), 1);
  EXPECT_EQ(GameType_GetStateTime(), 0.0f);
  EXPECT_EQ(GameType_GetPreviousStateId(), 0);
  GameTimer_StepRoot(0.25f);
  type->GAMETYPE_BASE::Update();  // the time alone, without the game flow
  EXPECT_FLOAT_EQ(GameType_GetStateTime(), 0.25f) << "the update adds the frame time";
  GameType_SetState(10);
  GameTimer_StepRoot(0.5f);
  type->GAMETYPE_BASE::Update();
  const int32_t stamp = GameTimer_GetStepCount();
  GameType_SetState(10);  // the same state again
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
  EXPECT_EQ(GameType_GetStateTime(), 0.0f);
  const GAMETYPE_STATE_ENTRY* previous = GameType_GetPreviousStateEntry();
  EXPECT_EQ(previous->id, 10);
  EXPECT_FLOAT_EQ(previous->seconds, 0.5f) << "its old time";
  EXPECT_EQ(previous->leave_stamp, stamp);
  EXPECT_EQ(GameType_GetCurrentStateEntry()->leave_stamp, 0);
  type->Reset();
  EXPECT_EQ(GameType_GetCurrentStateId(), 1);
  EXPECT_EQ(GameType_GetPreviousStateId(), 0);
}

TEST_F(GAME_TYPE_OBJECT_TEST, StateChangeIsHeardBeforeTheRingMoves) {
  COUNTING_KIND kind;
  GameType_SetCurrent(&kind);
  GameType_SetState(7);
  GameType_SetState(10);
  ASSERT_EQ(kind.heard.size(), 2u);
  EXPECT_EQ(kind.heard[0], (std::pair<int32_t, int32_t>{7, 1}));
  EXPECT_EQ(kind.heard[1], (std::pair<int32_t, int32_t>{10, 7}));
  GameType_SetCurrent(nullptr);
}

TEST_F(GAME_TYPE_OBJECT_TEST, RuleWordsDefaultsAndBitsTakenModulo32) {
  GameTypeRules r;
  GameType_InitRules(&r);
  const uint32_t want[8] = {0xFDFFFFFFu, 6, 0x58, 2, 5, 0, 2, 0};
  for (int32_t w = 0; w < 8; ++w) EXPECT_EQ(r.words[w], want[w]) << w;
  uint32_t settings[2] = {1, 1};
  GameType_InitSettingsRules(settings);
  EXPECT_EQ(settings[0], 0xFDFFFFFFu);
  EXPECT_EQ(settings[1], 6u);

  game_type_fixture::Install();
  GameType_SetRuleWord(2, 1u);
  EXPECT_EQ(GameType_TestRuleBit(2, 32), 1) << "bit 32 is bit 0";
  EXPECT_EQ(GameType_TestRuleBit(2, 33), 0);
  GameType_SetRuleBit(2, 37, 1);
  EXPECT_EQ(GameType_GetRuleWord(2), 0x21u);
  EXPECT_EQ(GameType_TestRuleBit(8, 0), 0) << "no word 8";
  GameType_SetRuleWord(6, 0x3u);
  EXPECT_EQ(GameType_TestNextRuleBit(5, 0), 1) << "word 6 through the word before it";
  EXPECT_EQ(GameType_TestNextRuleBit(5, 33), 1);
  EXPECT_EQ(GameType_TestNextRuleBit(5, 2), 0);
  EXPECT_EQ(GameType_TestNextRuleBit(6, 0), 0) << "word 7 is clear";
  EXPECT_EQ(GameType_TestNextRuleBit(7, 0), 0) << "no word 8";
  EXPECT_EQ(*GameType_GetMenuRules(), 0u);
}

// Without a game type the rules are null and every query answers 0; setting
// a state, a word or updating does nothing (and never dereferences null).
TEST_F(GAME_TYPE_OBJECT_TEST, WithoutAGameTypeEveryAnswerIsZero) {
  EXPECT_EQ(GameType_GetRules(), nullptr);
  EXPECT_EQ(GameType_GetMenuRules(), nullptr);
  GameType_SetRuleWord(0, 1u);
  GameType_SetState(10);
  GameType_Update();
  GameType_ResetCurrent();
  GameType_SaveSnapshot();
  EXPECT_EQ(GameType_TestRuleBit(0, 0), 0);
  EXPECT_EQ(GameType_TestNextRuleBit(5, 0), 0);
  EXPECT_EQ(GameType_GetRuleWord(4), 0u);
  EXPECT_EQ(GameType_GetCurrentStateId(), 0);
  EXPECT_EQ(GameType_GetPreviousStateId(), 0);
  EXPECT_EQ(GameType_GetStateTime(), 0.0f);
  EXPECT_EQ(GameType_GetCurrentKind(), 0);
  EXPECT_EQ(GameType_RestoreSnapshot(), 0);
}

// Installing the current object again keeps it as it is; destroying clears
// the started flag.
TEST_F(GAME_TYPE_OBJECT_TEST, InstallingTheCurrentObjectAgainKeepsIt) {
  GAMETYPE_NORMAL* type = GameType_InstallNormalGame(nullptr);
  GameType_SetState(10);
  GameType_SetCurrent(type);
  ASSERT_EQ(GameType_GetCurrent(), type);
  EXPECT_EQ(GameType_GetCurrentKind(), 4);
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
  EXPECT_EQ(GameType_GetObjectStorage(1), static_cast<void*>(type));
  GameType_StartAndRestore();
  EXPECT_EQ(GameType_IsStarted(), 1);
  GameType_DestroyCurrent();
  EXPECT_EQ(GameType_GetCurrent(), nullptr);
  EXPECT_EQ(GameType_IsStarted(), 0);
}

TEST_F(GAME_TYPE_OBJECT_TEST, TheDefaultSnapshotRoundTripsByteForByte) {
  GameType_InstallNormalGame(nullptr);
  GameType_SaveSnapshot();
  const std::vector<uint8_t> b = Exported();
  const uint8_t head[] = {0xFF, 0xFF, 0xFF, 0xFD, 6, 0, 0, 0, 0x58, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0};
  EXPECT_EQ(std::memcmp(b.data(), head, sizeof head), 0);
  int32_t ids[2];
  std::memcpy(&ids[0], b.data() + 32, 4);
  std::memcpy(&ids[1], b.data() + 44, 4);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 0);
  for (size_t i = 56; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << i;
  ASSERT_EQ(GameType_ImportSnapshot(b.data()), 1);
  ASSERT_EQ(GameType_RestoreSnapshot(), 1);
  GameType_SaveSnapshot();
  EXPECT_EQ(Exported(), b);
  EXPECT_EQ(GameType_GetSnapshotSize(), 512u);
}

// A snapshot of one match read into another class: the rules and the two
// entries only; the class's own field keeps what its reset gave it.
TEST_F(GAME_TYPE_OBJECT_TEST, ASnapshotReadIntoAnotherClassRestoresOnlyRulesAndEntries) {
  GameType_InstallNormalGame(nullptr);
  GameType_SetRuleWord(3, 1);
  GameType_SetState(8);
  GameTimer_StepRoot(2.0f);
  GameType_GetCurrent()->GAMETYPE_BASE::Update();
  GameType_SaveSnapshot();
  GameType_DestroyCurrent();

  COUNTING_KIND kind;
  GameType_SetCurrent(&kind);
  GameType_ResetCurrent();  // the game start: reset, then the restore
  EXPECT_EQ(kind.own, 99);
  EXPECT_EQ(kind.rules.words[3], 1u);
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_FLOAT_EQ(GameType_GetStateTime(), 2.0f);
  EXPECT_EQ(GameType_GetPreviousStateId(), 1);
  EXPECT_EQ(GameType_GetCurrentKind(), 7);
  GameMode_SetLocalOptionB(0);
  GameType_SetState(10);
  GameType_ResetCurrent();
  EXPECT_EQ(GameType_GetCurrentStateId(), 1) << "no restore without the option";
  GameType_SetCurrent(nullptr);
}

// A damaged block from a league save is refused whole: nothing reaches the
// buffer, and the game type keeps its reset state.
TEST_F(GAME_TYPE_OBJECT_TEST, ImportRefusesADamagedBlockWhole) {
  GameType_InstallNormalGame(nullptr);
  GameType_SaveSnapshot();
  const std::vector<uint8_t> good = Exported();
  auto put = [](std::vector<uint8_t>& b, size_t at, auto v) { std::memcpy(b.data() + at, &v, sizeof v); };
  struct CASE {
    const char* what;
    size_t at;
    int32_t word;
    float seconds;
    bool is_float;
  } cases[] = {
      {"current id 21", 32, 21, 0, false},
      {"previous id -1", 44, -1, 0, false},
      {"negative seconds", 36, 0, -1.0f, true},
      {"seconds not a number", 48, 0, std::numeric_limits<float>::quiet_NaN(), true},
      {"infinite seconds", 36, 0, std::numeric_limits<float>::infinity(), true},
      {"no players per side", 16, 0, 0, false},
      {"six players per side", 16, 6, 0, false},
      {"presentation style 13", 20, 13, 0, false},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = good;
    if (c.is_float) put(bad, c.at, c.seconds);
    else put(bad, c.at, c.word);
    EXPECT_EQ(GameType_ImportSnapshot(bad.data()), 0) << c.what;
    EXPECT_EQ(Exported(), good) << c.what;
  }
  EXPECT_EQ(GameType_ImportSnapshot(nullptr), 0);
  std::vector<uint8_t> edge = good;
  put(edge, 20, 12);                 // style 12
  put(edge, 16, 1);                  // one a side
  put(edge, 32, 20);                 // state 20
  EXPECT_EQ(GameType_ImportSnapshot(edge.data()), 1);
  GameType_SetState(10);
  EXPECT_EQ(GameType_RestoreSnapshot(), 1);
  EXPECT_EQ(GameType_GetCurrentStateId(), 20);
}

}  // namespace game_type_object_test
