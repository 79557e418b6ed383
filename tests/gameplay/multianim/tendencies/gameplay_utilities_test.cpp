#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/font/text.h"
#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/text/format.h"
#include "engine/text/pipe.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/play_table.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/multianim/tendencies/gameplay_utilities.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/services/press_breaker.h"
#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/game_order.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/roster/history/arena_records.h"
#include "tests/league/small_roster_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace gameplay_utilities_test {

TEST(GameplayUtilities, TheCourtClampHoldsEachAxisToTheCourtAndItsMargin) {
  struct CASE {
    float in[2], margin, out[2];
  };
  const CASE cases[] = {
      {{800.0f, -1500.0f}, 0.0f, {762.0f, -1432.56f}},
      {{-800.0f, 1500.0f}, 0.0f, {-762.0f, 1432.56f}},
      {{100.0f, -200.0f}, 0.0f, {100.0f, -200.0f}},
      {{800.0f, 1440.0f}, 30.0f, {792.0f, 1440.0f}},
      {{0.0f, 1500.0f}, -100.0f, {0.0f, 1332.56f}},
  };
  for (const CASE& c : cases) {
    float p[4] = {c.in[0], 7.0f, c.in[1], 1.0f};
    MultiAnim_ClampToCourt(p, c.margin);
    EXPECT_FLOAT_EQ(p[0], c.out[0]);
    EXPECT_FLOAT_EQ(p[1], 7.0f) << "the height stays";
    EXPECT_FLOAT_EQ(p[2], c.out[1]);
  }
}

// Only a pass option in which the passer may keep the ball is resolved:
// passer and receiver act again, the owner's branch runs next, the option
// ends; any other phase leaves the play as it was.
TEST(GameplayUtilities, TheKeepOptionResolvesOnlyInPhaseTwo) {
  for (int32_t phase = 0; phase <= 4; ++phase) {
    SetPlayState play{};
    PLAY_STATE& b = play.block;
    const int32_t roles[PLAY_SLOTS] = {PLAY_ROLE_PASSER, PLAY_ROLE_RECEIVER, 4, 0, PLAY_ROLE_ACTING};
    for (int32_t i = 0; i < PLAY_SLOTS; ++i) {
      b.slots[i].role_state = roles[i];
      b.slots[i].lead_target_valid = 1;
      b.branch[i] = 10 + i;
    }
    b.option_phase = phase;
    b.option_owner = 1;
    play.word_index = 3;
    const SetPlayState before = play;
    MultiAnim_ResolveKeepOption(&play);
    if (phase != PLAY_OPTION_KEEP) {
      EXPECT_EQ(std::memcmp(&play, &before, sizeof play), 0) << "phase " << phase;
      continue;
    }
    const int32_t want[PLAY_SLOTS] = {1, 1, 4, 0, 1};
    for (int32_t i = 0; i < PLAY_SLOTS; ++i) {
      EXPECT_EQ(b.slots[i].role_state, want[i]) << i;
      EXPECT_EQ(b.slots[i].lead_target_valid, roles[i] == 2 || roles[i] == 3 ? 0 : 1) << i;
      EXPECT_EQ(b.branch[i], 0) << i;
    }
    EXPECT_EQ(play.word_index, 11) << "the owner's branch";
    EXPECT_EQ(b.option_phase, 0);
  }
}

// The play attributes as the set-play calls weigh them: 03 and 04 count
// only from 40 up, 01 and 02 always.
TEST(GameplayUtilities, RatingSumsDropTheLowPlayAttributes) {
  const struct {
    int32_t a[4];
    float sum;
    int32_t third, fourth;
  } cases[] = {{{10, 20, 39, 40}, 30.0f, 0, 40}, {{0, 0, 100, 0}, 0.0f, 100, 0}, {{60, 70, 41, 39}, 130.0f, 41, 0}};
  for (const auto& c : cases) {
    PLAYERDATA p{};
    for (int32_t k = 0; k < 4; ++k) RosterRecord_SetAttribute(&p, 1 + k, c.a[k]);
    EXPECT_FLOAT_EQ(MultiAnim_SumAttributes01And02(&p), c.sum);
    EXPECT_EQ(MultiAnim_Attribute03IfSet(&p), c.third);
    EXPECT_EQ(MultiAnim_Attribute04IfSet(&p), c.fourth);
  }
  EXPECT_EQ(MultiAnim_Attribute03IfSet(nullptr), 0);
  PLAY_RECORD row{};
  for (uint32_t flags : {0u, 0x100u, 0x200u, 0x400u, 0x800u}) {
    row.flags = flags;
    EXPECT_EQ(MultiAnim_PlayStepHasFlags600(&row), flags == 0x200u || flags == 0x400u ? 1 : 0) << flags;
  }
}

// Words 2..7 are the screens' to set; 1 and 8 and anything outside stay.
TEST(GameplayUtilities, OnlyTheSettableFrontEndWordsChange) {
  for (int32_t w = -1; w <= MULTIANIM_FRONT_END_WORDS + 1; ++w) MultiAnim_SetFrontEndWord(w, 100 + w);
  for (int32_t w = -1; w <= MULTIANIM_FRONT_END_WORDS + 1; ++w)
    EXPECT_EQ(MultiAnim_GetFrontEndWord(w), w >= 2 && w <= 7 ? 100 + w : 0) << w;
  for (int32_t w = 2; w <= 7; ++w) MultiAnim_SetFrontEndWord(w, 0);
}

// Play types 3 to 7 are never free play; the others ask the presentation.
// The start sequence is done only in its last phase.
TEST(GameplayUtilities, FreePlayAndTheStartSequenceReadTheirModules) {
  static int32_t free_play = 0, phase = 0;
  MULTIANIM_SEAMS seams{};
  seams.Presentation_TestFreePlay = [] { return free_play; };
  seams.Ball_GetMatchStartPhase = [] { return phase; };
  MultiAnim_SetSeams(&seams);
  const int32_t saved = GameMode_GetPlayType();
  for (int32_t type = 0; type <= 8; ++type)
    for (free_play = 0; free_play <= 1; ++free_play) {
      GameMode_SetPlayType(type);
      EXPECT_EQ(MultiAnim_IsFreePlayType(), type >= 3 && type <= 7 ? 0 : free_play) << type << "/" << free_play;
    }
  GameMode_SetPlayType(saved);
  for (phase = 0; phase <= 2; ++phase) EXPECT_EQ(MultiAnim_IsStartSequenceDone(), phase == 2 ? 1 : 0) << phase;
  MultiAnim_SetSeams(nullptr);
  EXPECT_EQ(MultiAnim_IsStartSequenceDone(), 0) << "no start sequence runs";
}

class PlayBookKeys : public small_roster_fixture::SMALL_ROSTER {};

// Slots come from the roster: one outside the fifty keys reads none
// instead of the words that follow the record.
TEST_F(PlayBookKeys, ASlotOutsideTheFiftyKeysGivesKeyZero) {
  auto* book = Row<PLAYBOOKDATA>(ROSTER_TABLE_PLAYBOOKS, 1);
  for (int32_t s = 0; s < MULTIANIM_PLAY_BOOK_SLOTS; ++s) book->values[s] = 1000 + s;
  book->modified = 0x5555;
  const struct {
    int32_t team, slot, key;
  } cases[] = {{41, 0, 1000}, {41, 49, 1049}, {41, 50, 0}, {41, -1, 0}, {41, 1 << 30, 0}, {99, 3, 0}};
  for (const auto& c : cases) EXPECT_EQ(MultiAnim_GetPlayBookKey(c.team, c.slot), c.key) << c.team << "/" << c.slot;
}

// The line's one argument writes the team's play-book name.
TEST_F(PlayBookKeys, ThePlayBookLineNamesTheTeamsBook) {
  struct HEARD_TEXT : KZTEXT {
    uint32_t id = 0;
    std::u16string written;
    void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) override {
      id = text_id;
      char16_t out[64] = {};
      KZSTRINGBUFFER pipe(out, 64);
      FORMAT_ARGUMENT_LIST* list = *arguments;
      ASSERT_EQ(list->count, 1);
      list->entries[0].writer(&pipe, list->entries[0].value, nullptr);
      pipe.Terminate();
      written = out;
    }
  };
  const char16_t* name = Row<PLAYBOOKDATA>(ROSTER_TABLE_PLAYBOOKS, 1)->name.get();
  ASSERT_NE(name, nullptr) << "the small roster names its play books";
  HEARD_TEXT t;
  MultiAnim_PrintPlayBookText(&t, 41);
  EXPECT_EQ(t.id, MULTIANIM_PLAY_BOOK_TEXT);
  EXPECT_FALSE(t.written.empty());
  EXPECT_EQ(t.written, std::u16string(name));
  MultiAnim_PrintPlayBookText(&t, 99);
  EXPECT_EQ(t.written, u"") << "no book, no name";
}

// The camera the seams stand for: the current kind and every request.
struct FAKE_CAMERA {
  static inline int32_t kind = 0;
  static inline std::vector<std::string> heard;
  static void Install() {
    kind = 0;
    heard.clear();
    MULTIANIM_SEAMS s{};
    s.Camera_GetCurrentKind = [] { return kind; };
    s.Camera_RequestKind = [](int32_t k, int32_t, const char*, int32_t) {
      kind = k;
      heard.push_back("kind " + std::to_string(k));
    };
    s.Camera_RequestCut = [] { heard.emplace_back("cut"); };
    MultiAnim_SetSeams(&s);
  }
};

class PressBreak : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetPressBreakCamera();
    GAME_START_TEST::TearDown();
  }
};

// Through the frame step: the hold takes camera kind 20 in game state 8,
// gives the earlier kind back once released, and ends itself with a cut
// when the game moves on.
TEST_F(PressBreak, TheHoldTakesCameraKind20AndGivesTheOldKindBack) {
  StartLiveGame(5);
  FAKE_CAMERA::Install();
  FAKE_CAMERA::kind = 4;
  GameType_SetState(8);
  MultiAnim_SetPressBreakHold(1);
  Player_StepGameFrame(1.0f / 60.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(FAKE_CAMERA::heard, (std::vector<std::string>{"kind 20"})) << "requested once";
  EXPECT_EQ(MultiAnim_IsPressBreakHold(), 1);
  MultiAnim_SetPressBreakHold(0);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(FAKE_CAMERA::heard, (std::vector<std::string>{"kind 20", "kind 4"}));

  FAKE_CAMERA::heard.clear();
  MultiAnim_SetPressBreakHold(1);
  GameType_SetState(GAME_STATE_LIVE);
  MultiAnim_UpdatePressBreakCamera();
  EXPECT_EQ(FAKE_CAMERA::heard, (std::vector<std::string>{"kind 20", "cut"}));
  EXPECT_EQ(MultiAnim_IsPressBreakHold(), 0) << "live play ends the hold";
}

// The basket the offence attacks; without an offence the actor's own.
TEST_F(PressBreak, DistancesAndTheAngleGoToTheAttackedBasket) {
  StartLiveGame(5);
  GAME_ACTOR* a = Slot(Away(), 1);
  Place(a, 300.0f, 0.0f);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  const float want = 300.0f * 300.0f + 1274.445f * 1274.445f;
  EXPECT_FLOAT_EQ(MultiAnim_SquaredDistToBasket(a), want);
  EXPECT_FLOAT_EQ(MultiAnim_SquaredDistToOwnBasket(a), want) << "the other end is as far from half court";
  Place(a, 0.0f, d * 1000.0f);
  EXPECT_FLOAT_EQ(MultiAnim_SquaredDistToBasket(a), 274.445f * 274.445f);
  EXPECT_FLOAT_EQ(MultiAnim_SquaredDistToOwnBasket(a), 2274.445f * 2274.445f);
  EXPECT_EQ(MultiAnim_AngleToBasket(a) & 0xFFFF, d > 0 ? 0 : 0x8000);
  Rules_GetState()->offence = nullptr;
  EXPECT_FLOAT_EQ(MultiAnim_SquaredDistToBasket(a), 2274.445f * 2274.445f) << "the away side's own basket";
  Rules_GetState()->offence = Home();
}

TEST_F(PressBreak, TheSteerStaysUntilOverwrittenAndThePlayerIsTheOffenceUsers) {
  StartLiveGame(5);
  int32_t direction = -7;
  float amount = -1.0f;
  EXPECT_EQ(MultiAnim_GetPressBreakSteer(&direction, &amount), 0);
  EXPECT_EQ(direction, -7) << "nothing written without a command";
  MultiAnim_SetPressBreakSteer(2, 0.75f);
  EXPECT_EQ(MultiAnim_GetPressBreakSteer(&direction, nullptr), 1);
  EXPECT_EQ(MultiAnim_GetPressBreakSteer(nullptr, &amount), 1);
  EXPECT_EQ(direction, 2);
  EXPECT_FLOAT_EQ(amount, 0.75f);

  EXPECT_EQ(MultiAnim_GetPressBreakPlayer(), nullptr) << "no user on the offence side";
  GameMode_SetUserSide(3, 2);  // away
  GameMode_SetUserSide(6, 1);  // home
  GAME_ACTOR* home = Slot(Home(), 2);
  GAME_ACTOR* away = Slot(Away(), 4);
  home->controller->user_slot = 6;
  away->controller->user_slot = 3;
  EXPECT_EQ(MultiAnim_GetPressBreakPlayer(), home);
  Rules_GetState()->offence = Away();
  EXPECT_EQ(MultiAnim_GetPressBreakPlayer(), away);
}

TEST_F(PressBreak, TheHandMarkIsBit0x20OfTheFlagWord) {
  StartLiveGame(5);
  GAME_ACTOR* a = Slot(Home(), 3);
  a->anim_state->flag_word1 &= ~0x20u;
  EXPECT_EQ(MultiAnim_HasHandMark(a), 0);
  a->anim_state->flag_word1 |= 0x20u;
  EXPECT_EQ(MultiAnim_HasHandMark(a), 1);
  EXPECT_EQ(MultiAnim_HasHandMark(nullptr), 0);
}

// The basket facing: toward the own team's basket, the actor's own facing
// where a mode or game type keeps it, the other basket for an override
// kind whose flag is clear.
struct FACING_KIND_TYPE : GAMETYPE_BASE {
  int32_t GetKind() const override { return 2; }
};
TEST_F(PressBreak, TheBasketFacingFollowsModeGameTypeAndOverride) {
  StartLiveGame(7);
  static int32_t kind = 0, flags[2] = {0, 0};
  MULTIANIM_SEAMS seams{};
  seams.GameMode_GetOverrideKind = [](int32_t out[2]) {
    out[0] = flags[0], out[1] = flags[1];
    return kind;
  };
  MultiAnim_SetSeams(&seams);
  GAME_ACTOR* a = Slot(Away(), 2);  // the away team: not the offence
  Place(a, 200.0f, 300.0f);
  a->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
  a->anim_state->own_facing = 0x1234;
  const float d = static_cast<float>(Actor_GetAttackDirection(Away()));
  const int32_t own = static_cast<int32_t>(Util_Atan2Angle16(-200.0f, d * 1274.445f - 300.0f));
  const int32_t other = static_cast<int32_t>(Util_Atan2Angle16(-200.0f, -d * 1274.445f - 300.0f));
  FACING_KIND_TYPE kind2;
  GAMETYPE_NORMAL normal(game_type_fixture::TestRules());
  struct CASE {
    const char* what;
    int32_t variant2, game_type, throw_in, rule_bit, override_on, kind, flag0, flag1, expected;
  };
  const CASE cases[] = {
      {"own basket", 0, 0, 0, 0, 0, 0, 0, 0, own},
      {"local variant 2", 1, 0, 0, 0, 0, 0, 0, 0, 0x1234},
      {"game type kind 2", 0, 1, 0, 0, 0, 0, 0, 0, 0x1234},
      {"throw-in with rule bit 10", 0, 0, 1, 1, 0, 0, 0, 0, 0x1234},
      {"throw-in alone", 0, 0, 1, 0, 0, 0, 0, 0, own},
      {"live play with rule bit 10", 0, 0, 0, 1, 0, 0, 0, 0, own},
      {"override 37, first flag clear", 0, 0, 0, 0, 1, 37, 0, 1, other},
      {"override 37, first flag set", 0, 1, 0, 0, 1, 37, 1, 0, 0x1234},
      {"override 38, second flag clear", 0, 0, 0, 0, 1, 38, 1, 0, other},
      {"override 38, second flag set", 0, 0, 0, 0, 1, 38, 0, 1, own},
      {"kind 37 without the override", 0, 0, 0, 0, 0, 37, 0, 0, own},
  };
  const int32_t saved_type = GameMode_GetPlayType(), saved_variant = GameMode_GetPlayVariant();
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.variant2 ? 4 : 0);
    GameMode_SetPlayVariant(c.variant2 ? 2 : 0);
    GameType_SetCurrent(c.game_type ? &kind2 : static_cast<GAMETYPE_BASE*>(&normal));
    GameType_SetState(c.throw_in ? GAME_STATE_DEAD_BALL : GAME_STATE_LIVE);
    GameType_SetRuleWord(2, c.rule_bit ? 1u << 10 : 0u);
    GameMode_SetOverrideEnabled(c.override_on);
    kind = c.kind, flags[0] = c.flag0, flags[1] = c.flag1;
    EXPECT_EQ(MultiAnim_FacingTowardBasket(a), c.expected) << c.what;
  }
  GameMode_SetPlayType(saved_type);
  GameMode_SetPlayVariant(saved_variant);
  GameType_SetCurrent(nullptr);
  GameMode_SetOverrideEnabled(0);
  a->anim_state->state_flags &= ~ANIM_STATE_OWN_FACING;
  EXPECT_EQ(MultiAnim_FacingTowardBasket(nullptr), 0);
}

// The slide covers its displacement along the smoothstep over its window,
// half of it at mid-window, and stops moving the actor once the window is
// over.
TEST_F(PressBreak, TheSlideCoversItsDisplacementWithinItsWindow) {
  StartLiveGame(9);
  GAME_ACTOR* a = Slot(Home(), 3);
  Place(a, 10.0f, 20.0f);
  MULTIANIM_SLIDE_RECORD slide = {{120.0f, -60.0f}, 0.0f, 0.0f, 0.5f};
  for (int32_t f = 0; f < 15; ++f) {
    GameTimer_StepRoot(1.0f / 60.0f);
    MultiAnim_StepSlide(a, &slide);
  }
  EXPECT_NEAR(slide.progress, 0.5f, 1e-4f);
  EXPECT_NEAR(a->physics->position[0], 70.0f, 0.01f);
  EXPECT_NEAR(a->physics->position[2], -10.0f, 0.01f);
  for (int32_t f = 0; f < 45; ++f) {
    GameTimer_StepRoot(1.0f / 60.0f);
    MultiAnim_StepSlide(a, &slide);
  }
  EXPECT_NEAR(a->physics->position[0], 130.0f, 0.01f);
  EXPECT_NEAR(a->physics->position[2], -40.0f, 0.01f);
  EXPECT_FLOAT_EQ(slide.progress, 1.0f);
  MultiAnim_StepSlide(a, nullptr);
}

// The action button is bit 0 under computer control or assist and bit 2
// for a plain user; either modifier past its level raises the level to 2.
TEST_F(PressBreak, TheActionLevelReadsTheControllersButtonAndTheModifiers) {
  StartLiveGame(5);
  GAME_ACTOR* a = Slot(Home(), 2);
  ACTOR_CONTROLLER* c = a->controller;
  PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
  ASSERT_NE(g, nullptr);
  const ACTOR_CONTROLLER saved = *c;
  struct CASE {
    int32_t user_slot;
    uint32_t assist, buttons;
    float first, second;
    int32_t level;
  };
  const CASE cases[] = {
      {-1, 0, 0, 1.0f, 9.0f, 0},  {-1, 0, 1, 0.0f, 0.0f, 1}, {-1, 0, 4, 0.0f, 0.0f, 0},
      {-1, 0, 1, 0.1f, 0.0f, 2},  {-1, 0, 1, 0.0f, 5.0f, 1}, {-1, 0, 1, 0.0f, 5.5f, 2},
      {0, 0, 4, 0.0f, 0.0f, 1},   {0, 0, 1, 0.0f, 0.0f, 0},  {0, 2, 1, 0.0f, 0.0f, 1},
      {0, 2, 4, 0.0f, 0.0f, 0},   {0, 0, 5, 0.0f, 6.0f, 2},
  };
  for (const CASE& k : cases) {
    c->user_slot = k.user_slot;
    c->assist_flags = k.assist;
    c->buttons = k.buttons;
    g->action_modifiers[0] = k.first;
    g->action_modifiers[1] = k.second;
    EXPECT_EQ(MultiAnim_GetActionLevel(a), k.level)
        << "slot " << k.user_slot << " assist " << k.assist << " buttons " << k.buttons << " " << k.first << "/"
        << k.second;
  }
  *c = saved;
  g->action_modifiers[0] = g->action_modifiers[1] = 0.0f;
  EXPECT_EQ(MultiAnim_GetActionLevel(nullptr), 0);
}

TEST(GameplayUtilities, TheFlowWordTests) {
  static int32_t word = 0;
  MULTIANIM_SEAMS s = {};
  s.Script_GetGameFlowWord = [] { return word; };
  MultiAnim_SetSeams(&s);
  const int32_t zero[] = {1, 0, 0, 0, 0}, two_or_three[] = {0, 0, 1, 1, 0};
  for (word = 0; word < 5; ++word) {
    EXPECT_EQ(MultiAnim_IsFlowWordZero(), zero[word]) << word;
    EXPECT_EQ(MultiAnim_IsFlowWord2Or3(), two_or_three[word]) << word;
  }
  MultiAnim_SetSeams(nullptr);
  EXPECT_EQ(MultiAnim_IsFlowWordZero(), 1) << "without the scripts the word is 0";
}

// The three tracker resets: which team's words, the active word and the
// ball-watch actor.
TEST_F(PressBreak, TheTrackerResetsClearTheirTeamsWordsAndKeepOrSetTheActiveWord) {
  StartLiveGame(6);
  static std::vector<int32_t> heard;
  heard.clear();
  MultiAnim_SetTrackerReset(1, [](int32_t v) { heard.push_back(10 + v); });
  MultiAnim_SetTrackerReset(4, [](int32_t v) { heard.push_back(40 + v); });
  MultiAnim_SetTrackerReset(5, [](int32_t) { heard.push_back(-1); });  // no sixth row
  SCOUTING_BLOCK* home = MultiAnim_GetScoutingBlock(Home());
  SCOUTING_BLOCK* away = MultiAnim_GetScoutingBlock(Away());
  GAME_ACTOR* a = Slot(Away(), 1);
  auto fill = [a](SCOUTING_BLOCK* b, int32_t active) {
    b->tracked_actor = a;
    b->tracker_state = 3;
    b->tracker_reset = 1;
    b->tracker_active = active;
    b->steps[2] = {a, 8, 4};
    b->step_index = 2;
    b->step_count = 5;
    b->step_clock = 1.5f;
    b->ball_watch_actor = a;
  };
  auto cleared = [](const SCOUTING_BLOCK* b) {
    return !b->tracked_actor && !b->tracker_state && !b->tracker_reset && !b->steps[2].actor &&
           !b->steps[2].isolation_count && !b->step_index && !b->step_count && b->step_clock == 0.0f;
  };
  fill(home, 0);
  fill(away, 0);
  MultiAnim_ResetTracker(a);
  EXPECT_TRUE(cleared(away));
  EXPECT_EQ(away->tracker_active, 1);
  EXPECT_EQ(away->ball_watch_actor, a) << "the ball-watch actor is not a tracker word";
  EXPECT_EQ(home->tracker_state, 3) << "the other team's words stay";
  EXPECT_EQ(heard, (std::vector<int32_t>{10, 40}));

  fill(home, 1);
  fill(away, 0);
  MultiAnim_ClearTracker();
  EXPECT_TRUE(cleared(home) && cleared(away));
  EXPECT_EQ(home->tracker_active, 1);
  EXPECT_EQ(away->tracker_active, 0);
  EXPECT_EQ(home->ball_watch_actor, a);

  fill(home, 1);
  fill(away, 1);
  MultiAnim_ResetTrackerAll();
  for (const SCOUTING_BLOCK* b : {home, away}) {
    EXPECT_TRUE(cleared(b));
    EXPECT_EQ(b->tracker_active, 0);
    EXPECT_EQ(b->ball_watch_actor, nullptr);
  }
  EXPECT_EQ(heard.size(), 6u);
  heard.clear();
  MultiAnim_ResetTracker(nullptr);
  EXPECT_TRUE(heard.empty()) << "nothing without an actor";
  for (int32_t row = 0; row < MULTIANIM_TRACKER_ROWS; ++row) MultiAnim_SetTrackerReset(row, nullptr);
}

}  // namespace gameplay_utilities_test
