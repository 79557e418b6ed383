// Whether a shot counts by game state and clock, and the team fouls a foul
// adds around the last two minutes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/support/match_fixture.h"

namespace rule_tests_test {

using match_fixture::MATCH_TEST;

class RULE_TESTS : public MATCH_TEST {};

TEST_F(RULE_TESTS, ShotCountsByStateAndClock) {
  Start();
  GAME_ACTOR* shooter = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Home(), 2);
  RULES_STATE* r = Rules_GetState();
  r->restart_actor = shooter;
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    int32_t state;
    float clock;
    const GAME_ACTOR* who;
    bool counts;
  };
  for (const CASE& c : {CASE{GAME_STATE_LIVE, 0.0f, shooter, false}, CASE{GAME_STATE_LIVE, 0.1f, shooter, true},
                        CASE{16, 5.0f, shooter, true}, CASE{14, 5.0f, shooter, true}, CASE{14, 5.0f, other, false},
                        CASE{GAME_STATE_DEAD_BALL, 5.0f, shooter, false}}) {
    SCOPED_TRACE(c.state);
    GameType_SetState(c.state);
    r->game_clock.value = c.clock;
    ball->flags = c.counts ? 0u : RULES_BALL_SHOT_COUNTS;  // start from the other answer
    Rules_MarkShotCounts(c.who, ball);
    EXPECT_EQ((ball->flags & RULES_BALL_SHOT_COUNTS) != 0, c.counts) << c.clock;
  }
  EXPECT_EQ(r->free_throw_in_flight, 1);
}

int g_possession_hooks = 0;
TEST(RULE_TESTS_RECORDS, APossessionResetClearsTheAiRecordKeepsTheValueAndRunsTheHook) {
  RULES_AI_POSSESSION_RECORD* r = Rules_GetAiPossessionRecord();
  *r = RULES_AI_POSSESSION_RECORD{{1, 2, 3, 4, 5}, 6, 7};
  Rules_ResetPossessionAiRecord(9);  // without a hook
  for (int32_t w : r->words) EXPECT_EQ(w, 0);
  EXPECT_EQ(r->value, 9);
  EXPECT_EQ(r->last_word, 0);
  g_possession_hooks = 0;
  Rules_SetPossessionResetHook([] { ++g_possession_hooks; });
  r->words[4] = r->last_word = 3;
  Rules_ResetPossessionAiRecord(-2);
  EXPECT_EQ(g_possession_hooks, 1);
  EXPECT_EQ(r->words[4] | r->last_word, 0);
  EXPECT_EQ(r->value, -2);
  Rules_SetPossessionResetHook(nullptr);
  *r = RULES_AI_POSSESSION_RECORD{};
}

TEST_F(RULE_TESTS, LateFoulsStartUnderTwoMinutes) {
  Start();
  GAME_ACTOR* fouler = Slot(Away(), 3);
  RULES_COURT_SIDE* side = Away()->court_side;
  ASSERT_NE(side, nullptr);
  struct CASE {
    float clock;
    int32_t counts, period_fouls, late_fouls;
  };
  for (const CASE& c : {CASE{119.9f, 1, 1, 1}, CASE{120.0f, 1, 1, 0}, CASE{30.0f, 0, 0, 0}}) {
    side->period_fouls = side->late_fouls = 0;
    Rules_GetState()->game_clock.value = c.clock;
    Rules_CountTeamFoul(fouler, c.counts);
    EXPECT_EQ(side->period_fouls, c.period_fouls) << c.clock;
    EXPECT_EQ(side->late_fouls, c.late_fouls) << c.clock;
  }
  EXPECT_EQ(Home()->court_side->period_fouls, 0);
}

// The court is settled unless a player is still busy with a shot, an
// offensive post step, a category 16/56/57 move or a held control, or a
// replay reel (other than kind 7) or the injury or timeout state runs; the
// period start's readiness waits for it as well.
TEST_F(RULE_TESTS, TheCourtSettlesOnceNobodyIsBusy) {
  Start();
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  GameType_SetState(GAME_STATE_DEAD_BALL);
  static int32_t reel = -1;
  const RULES_SCORING_SERVICES saved = *Rules_GetScoringServices();
  RULES_SCORING_SERVICES sv = saved;
  sv.Replay_GetPlayingReelKind = [] { return reel; };
  Rules_SetScoringServices(&sv);
  EXPECT_EQ(Rules_IsCourtSettled(), 1);
  EXPECT_EQ(Rules_IsRestartReady(), 1);
  struct CASE {
    const char* name;
    uint32_t id;
    int32_t step;
    bool defender;
    uint32_t assist;
    bool settled;
  };
  const CASE cases[] = {
      {"shooting", 0x0a000000u, 0, false, 0, false},    {"post step 4", 0x50000000u, 4, false, 0, false},
      {"post step 5", 0x50000000u, 5, false, 0, true},  {"defender's post step", 0x50000000u, 0, true, 0, true},
      {"category 16", 0x10000000u, 0, true, 0, false},  {"category 57", 0x39000000u, 0, false, 0, false},
      {"assist 0x800", 0x01000000u, 0, false, 0x800u, false}, {"assist 0x200", 0x01000000u, 0, false, 0x200u, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    GAME_ACTOR* a = Slot(c.defender ? Away() : Home(), 2);
    const ANIM_STATE_DESC desc = {c.id, nullptr, nullptr, nullptr, nullptr};
    const ANIM_STATE_DESC* before = a->anim_state->desc;
    const int32_t step = a->anim_state->step_word;
    a->anim_state->desc = &desc;
    a->anim_state->step_word = c.step;
    a->controller->assist_flags |= c.assist;
    EXPECT_EQ(Rules_IsCourtSettled(), c.settled ? 1 : 0);
    EXPECT_EQ(Rules_IsRestartReady(), c.settled ? 1 : 0);
    a->controller->assist_flags &= ~c.assist;
    a->anim_state->desc = before;
    a->anim_state->step_word = step;
  }
  for (const int32_t kind : {0, 7}) {
    reel = kind;
    EXPECT_EQ(Rules_IsCourtSettled(), kind == 7 ? 1 : 0) << kind;
  }
  reel = -1;
  for (const int32_t state : {16, 17}) {
    GameType_SetState(state);
    EXPECT_EQ(Rules_IsCourtSettled(), 0) << state;
  }
  Rules_SetScoringServices(&saved);
}

// A player is in a shot state in the five shot categories and the
// ball-holding shot category, and as an attacker in the first five steps of
// a category-0x50 state; not as a defender there, nor in other states.
TEST_F(RULE_TESTS, ShotStatesByCategoryStepAndSide) {
  Start();
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  struct CASE {
    uint32_t id;
    int32_t step;
    bool defender;
    int32_t in_shot;
  };
  const CASE cases[] = {
      {0x0a000000u, 0, false, 1}, {0x16000000u, 0, true, 1}, {0x17000000u, 0, false, 1}, {0x26000000u, 0, false, 1},
      {0x27000000u, 0, false, 1}, {0x30000000u, 0, false, 1}, {0x50000000u, 0, false, 1}, {0x50000000u, 4, false, 1},
      {0x50000000u, 5, false, 0}, {0x50000000u, 2, true, 0},  {0x01000000u, 0, false, 0}, {0x2f000000u, 0, false, 0},
  };
  for (const CASE& c : cases) {
    GAME_ACTOR* a = Slot(c.defender ? Away() : Home(), 2);
    const ANIM_STATE_DESC desc = {c.id, nullptr, nullptr, nullptr, nullptr};
    const ANIM_STATE_DESC* before = a->anim_state->desc;
    const int32_t step = a->anim_state->step_word;
    a->anim_state->desc = &desc;
    a->anim_state->step_word = c.step;
    EXPECT_EQ(Rules_IsInShotState(a), c.in_shot) << std::hex << c.id << " step " << c.step << " defender " << c.defender;
    a->anim_state->desc = before;
    a->anim_state->step_word = step;
  }
  EXPECT_EQ(Rules_IsInShotState(nullptr), 0);
}

// The game-state tests over the states and restart kinds they tell apart.
TEST_F(RULE_TESTS, GameStateTestsByStateAndRestartKind) {
  Start();
  RULES_STATE* r = Rules_GetState();
  struct CASE {
    int32_t state, phase;
    int32_t pregame, outside_3_4, phase4_restart, phase3;
  };
  for (const CASE& c : {CASE{1, 0, 1, 1, 0, 0}, CASE{3, 0, 1, 0, 0, 0}, CASE{4, 3, 1, 0, 0, 1}, CASE{5, 0, 0, 1, 0, 0},
                        CASE{GAME_STATE_DEAD_BALL, 4, 0, 1, 1, 0}, CASE{GAME_STATE_DEAD_BALL, 3, 0, 1, 0, 1},
                        CASE{GAME_STATE_LIVE, 4, 0, 1, 0, 0}, CASE{GAME_STATE_LIVE, 3, 0, 1, 0, 1}}) {
    GameType_SetState(c.state);
    r->play_phase = c.phase;
    EXPECT_EQ(Rules_GetGameState(), c.state);
    EXPECT_EQ(Rules_IsPregameState(), c.pregame) << c.state;
    EXPECT_EQ(Rules_IsOutsideStates3And4(), c.outside_3_4) << c.state;
    EXPECT_EQ(Rules_IsPhase4Restart(), c.phase4_restart) << c.state << " " << c.phase;
    EXPECT_EQ(Rules_IsPhase3(), c.phase3) << c.state << " " << c.phase;
  }
  r->play_phase = 0;
}

// A throw-in in the offence's back court, or any throw-in late in the
// fourth period or overtime.
TEST_F(RULE_TESTS, BackcourtOrLateThrowIn) {
  Start();
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  struct CASE {
    float depth;
    int32_t period;
    float clock;
    int32_t answer;
  };
  for (const CASE& c : {CASE{-300.0f, 1, 500.0f, 1}, CASE{300.0f, 1, 500.0f, 0}, CASE{300.0f, 3, 60.0f, 0},
                        CASE{300.0f, 4, 119.9f, 1}, CASE{300.0f, 4, 120.0f, 0}, CASE{300.0f, 5, 10.0f, 1}}) {
    r->inbound_spot[2] = d * c.depth;
    r->period = c.period;
    r->game_clock.value = c.clock;
    EXPECT_EQ(Rules_IsBackcourtOrLateThrowIn(), c.answer) << c.depth << " " << c.period << " " << c.clock;
  }
}

// The two hook conditions: the time-up test waits for the due time and for
// nobody shooting; the clear test for nobody in categories 20, 21, 49, 50.
TEST_F(RULE_TESTS, RestartHookConditions) {
  Start();
  Rules_ClearPendingHook();
  GAME_ACTOR* player = Slot(Home(), 3);
  GAME_ACTOR* second = Slot(Away(), 3);
  GameTimer_SetRootSeconds(10.0f);
  const RULES_RESTART_RECORD record{player, second, 10.0f, 12.0f};
  ASSERT_EQ(Player_ScheduleRestartCallback(Rules_IsRestartTimeUp, [] {}, &record, 0.0f), 1);
  EXPECT_EQ(Rules_GetPendingActor(), player);
  EXPECT_EQ(Rules_GetPendingSecond(), second);
  EXPECT_EQ(Rules_IsRestartTimeUp(), 0);
  GameTimer_SetRootSeconds(12.0f);
  EXPECT_EQ(Rules_IsRestartTimeUp(), 1);
  const ANIM_STATE_DESC* before = player->anim_state->desc;
  const ANIM_STATE_DESC shooting = {0x0a000000u, nullptr, nullptr, nullptr, nullptr};
  player->anim_state->desc = &shooting;
  EXPECT_EQ(Rules_IsRestartTimeUp(), 0) << "a shooter keeps the restart waiting";
  EXPECT_EQ(Rules_IsRestartClear(), 1);
  for (const uint32_t category : {20u, 21u, 49u, 50u, 22u}) {
    const ANIM_STATE_DESC desc = {category << 24, nullptr, nullptr, nullptr, nullptr};
    player->anim_state->desc = &desc;
    EXPECT_EQ(Rules_IsRestartClear(), category == 22u ? 1 : 0) << category;
  }
  player->anim_state->desc = before;
  Rules_ClearPendingHook();
}

// The referees are there in a full game; the play-type variant leaves them
// out of the half-court types.
TEST_F(RULE_TESTS, RefereesPresentByPlayType) {
  Start();
  const int32_t type = GameMode_GetPlayType();
  const int32_t option = GameMode_GetPlayTypeOption();
  const int32_t any = Rules_IsAnyKind3ActorFirst();
  EXPECT_EQ(any, Actor_GetKindHead(ACTOR_KIND_REFEREE) ? 1 : 0);
  struct CASE {
    int32_t type, option, present;
  };
  for (const CASE& c : {CASE{0, 0, any}, CASE{3, 2, 0}, CASE{3, 1, any}, CASE{4, 0, 0}, CASE{5, 0, 0}}) {
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    EXPECT_EQ(Rules_IsKind3ActorPresentForPlay(), c.present) << c.type << " " << c.option;
  }
  GameMode_SetPlayType(type);
  GameMode_SetPlayTypeOption(option);
}

TEST(RuleTests, SumMaskedPairLeavesOutMaskedWords) {
  const int32_t record[3] = {100, 7, 5};
  EXPECT_EQ(Rules_SumMaskedPair(record, 0u), 12);
  EXPECT_EQ(Rules_SumMaskedPair(record, 1u), 7);
  EXPECT_EQ(Rules_SumMaskedPair(record, 2u), 5);
  EXPECT_EQ(Rules_SumMaskedPair(record, 3u), 0);
  EXPECT_EQ(Rules_SumMaskedPair(nullptr, 0u), 0);
}

// The career story game needs the career league mode and the career
// option; the local variant's start needs play type 4 with the override,
// option C and the play variant all off.
TEST_F(RULE_TESTS, CareerStoryAndLocalVariantStart) {
  Start();
  const int32_t mode = GameMode_GetLeagueMode(), career = GameMode_GetCareerOption();
  for (const auto& [league, option, story] : {std::tuple{3, 1, 1}, std::tuple{3, 0, 0}, std::tuple{1, 1, 0}}) {
    GameMode_SetLeagueMode(league);
    GameMode_SetCareerOption(option);
    EXPECT_EQ(Rules_IsCareerStoryGame(), story) << league << " " << option;
  }
  GameMode_SetLeagueMode(mode);
  GameMode_SetCareerOption(career);
  const int32_t type = GameMode_GetPlayType(), variant = GameMode_GetPlayVariant();
  const int32_t override_on = GameMode_IsOverrideEnabled(), option_c = GameMode_GetLocalOptionC();
  struct CASE {
    int32_t type, override_on, option_c, variant, start;
  };
  for (const CASE& c : {CASE{4, 0, 0, 0, 1}, CASE{3, 0, 0, 0, 0}, CASE{4, 1, 0, 0, 0}, CASE{4, 0, 1, 0, 0},
                        CASE{4, 0, 0, 1, 0}}) {
    GameMode_SetPlayType(c.type);
    GameMode_SetOverrideEnabled(c.override_on);
    GameMode_SetLocalOptionC(c.option_c);
    GameMode_SetPlayVariant(c.variant);
    EXPECT_EQ(Rules_IsLocalVariantStart(), c.start) << c.type << c.override_on << c.option_c << c.variant;
  }
  GameMode_SetPlayType(type);
  GameMode_SetPlayVariant(variant);
  GameMode_SetOverrideEnabled(override_on);
  GameMode_SetLocalOptionC(option_c);
}

// The clock-held stoppage: the game clock held, no reel playing and the
// game coming out of an injury stoppage, a timeout or a restart wait.
TEST_F(RULE_TESTS, ClockHeldStoppageByHoldReelAndPreviousState) {
  Start();
  static int32_t reel = -1;
  const RULES_SCORING_SERVICES saved = *Rules_GetScoringServices();
  RULES_SCORING_SERVICES sv = saved;
  sv.Replay_GetPlayingReelKind = [] { return reel; };
  Rules_SetScoringServices(&sv);
  GameTimer* clock = Rules_GetGameClockTimer();
  struct CASE {
    int32_t previous;
    bool held;
    int32_t reel_kind;
    int32_t answer;
  };
  for (const CASE& c : {CASE{16, true, -1, 1}, CASE{17, true, -1, 1}, CASE{18, true, -1, 1}, CASE{15, true, -1, 0},
                        CASE{GAME_STATE_LIVE, true, -1, 0}, CASE{17, false, -1, 0}, CASE{17, true, 7, 0}}) {
    GameType_SetState(c.previous);
    GameType_SetState(GAME_STATE_DEAD_BALL);
    ASSERT_EQ(GameType_GetPreviousStateId(), c.previous);
    if (c.held) GameTimer_Hold(clock);
    else GameTimer_Release(clock);
    reel = c.reel_kind;
    EXPECT_EQ(Rules_IsClockHeldStoppage(), c.answer) << c.previous << " " << c.held << " " << c.reel_kind;
  }
  reel = -1;
  GameTimer_Hold(clock);
  Rules_SetScoringServices(&saved);
}

// The timed AI flag goes only once more than 0.1 s has passed.
// The override's bit 30 plays the rules at level 1; without it, or with
// the override switch off, the game mode's scale level holds.
TEST_F(RULE_TESTS, TheEffectiveScaleLevel) {
  static uint32_t flags = 0;
  const BALL_FRAME_SEAMS saved = *Ball_GetFrameSeams();
  BALL_FRAME_SEAMS seams = saved;
  seams.GameMode_GetOverrideFlags = [] { return flags; };
  Ball_SetFrameSeams(&seams);
  const int32_t saved_level = GameMode_GetScaleLevel();
  GameMode_SetScaleLevel(0, 0, 3);
  const struct {
    int32_t override_on;
    uint32_t flags;
    int32_t level;
  } cases[] = {{0, 1u << 30, 3}, {1, 1u << 30, 1}, {1, 1u << 29, 3}, {1, 0, 3}};
  for (const auto& c : cases) {
    GameMode_SetOverrideEnabled(c.override_on);
    flags = c.flags;
    EXPECT_EQ(Rules_GetEffectiveScaleLevel(), c.level) << c.override_on << " " << c.flags;
  }
  GameMode_SetOverrideEnabled(0);
  GameMode_SetScaleLevel(0, 0, saved_level);
  Ball_SetFrameSeams(&saved);
}

TEST_F(RULE_TESTS, TimedFlagClearsAfterATenthOfASecond) {
  Start();
  GAME_ACTOR* player = Slot(Home(), 2);
  ActorAiRecord* before = player->ai_record;
  ActorReactionRecord* reaction = player->reaction_record;
  ActorAiRecord record{};
  Actor_SetAiRecords(player, &record, reaction);
  ActorAiRecord* ai = &record;
  GameTimer_SetRootSeconds(20.0f);
  ai->ai_flags |= 0x21u;
  EXPECT_EQ(Rules_ClearTimedFlag(player, 19.95f), 0);
  EXPECT_EQ(ai->ai_flags & 0x20u, 0x20u);
  EXPECT_EQ(Rules_ClearTimedFlag(player, 19.85f), 1);
  EXPECT_EQ(ai->ai_flags, 0x1u);
  EXPECT_EQ(Rules_ClearTimedFlag(nullptr, 0.0f), 0);
  Actor_SetAiRecords(player, before, reaction);
  EXPECT_EQ(Rules_ClearTimedFlag(player, 0.0f), before ? 1 : 0);
}

// The user's player is the first user-controlled player on the floor, and
// only when he is that user's; players without user control are passed.
TEST_F(RULE_TESTS, FindUserPlayerLooksAtTheFirstUserControlledPlayer) {
  Start();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->user_slot = -1;
  GAME_ACTOR* first = Actor_GetNextOfKind(Actor_GetFirstPlayer());
  GAME_ACTOR* later = Actor_GetNextOfKind(first);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(Rules_FindUserPlayer(0), nullptr);
  first->controller->user_slot = 3;
  later->controller->user_slot = 2;
  EXPECT_EQ(Rules_FindUserPlayer(3), first);
  EXPECT_EQ(Rules_FindUserPlayer(2), nullptr) << "the search ends at the first user-controlled player";
  first->controller->assist_flags |= 0x8000u;
  EXPECT_EQ(Rules_FindUserPlayer(2), later) << "a player the user does not steer is passed";
  first->controller->assist_flags &= ~0x8000u;
  first->controller->user_slot = later->controller->user_slot = -1;
}

// Rule bit 16 of word 0 holds except in the contests' play types and in
// play type 3's option 4.
TEST_F(RULE_TESTS, RuleBit16HoldsOutsideTheContestsAndPracticeOption4) {
  Start();
  const uint32_t word = GameType_GetRuleWord(0);
  const int32_t type = GameMode_GetPlayType(), option = GameMode_GetPlayTypeOption();
  struct CASE {
    bool bit;
    int32_t type, option, effective;
  };
  for (const CASE& c : {CASE{true, 0, 0, 1}, CASE{false, 0, 0, 0}, CASE{true, 4, 0, 0}, CASE{true, 5, 0, 0},
                        CASE{true, 3, 4, 0}, CASE{true, 3, 1, 1}, CASE{false, 3, 1, 0}}) {
    GameType_SetRuleWord(0, c.bit ? word | (1u << 16) : word & ~(1u << 16));
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    EXPECT_EQ(Rules_IsRuleBit16Effective(), c.effective) << c.bit << " type " << c.type << " option " << c.option;
  }
  GameType_SetRuleWord(0, word);
  GameMode_SetPlayType(type);
  GameMode_SetPlayTypeOption(option);
}

float g_practice_delay = -1.0f;

// The immediate mark arms an unset mark at 0 and leaves a set one; drill
// flag 0x100 stops it; the practice run ends only in play type 3 option 4.
TEST_F(RULE_TESTS, TheImmediateMarkArmsAnUnsetMarkAndEndsThePracticeRun) {
  Start();
  const RULES_SCORING_SERVICES saved = *Rules_GetScoringServices();
  RULES_SCORING_SERVICES sv = saved;
  sv.TeamAI_EndPlayPractice = [](float delay) { g_practice_delay = delay; };
  Rules_SetScoringServices(&sv);
  const int32_t type = GameMode_GetPlayType(), option = GameMode_GetPlayTypeOption();
  struct CASE {
    bool drill_100, set;
    int32_t type, option;
    bool armed;
    float mark, practice;
  };
  for (const CASE& c : {CASE{false, false, 0, 0, true, 0.0f, -1.0f}, CASE{false, true, 0, 0, true, 0.75f, -1.0f},
                        CASE{true, false, 0, 0, false, 9.0f, -1.0f}, CASE{false, false, 3, 4, true, 0.0f, 0.5f},
                        CASE{false, true, 3, 4, true, 0.75f, 0.5f}, CASE{false, false, 3, 1, true, 0.0f, -1.0f}}) {
    RULES_STATE* r = Rules_GetState();
    r->earliest_mark_set = c.set ? 1 : 0;
    r->earliest_mark = c.set ? 0.75f : 9.0f;
    GameMode_SetOverrideEnabled(c.drill_100 ? 1 : 0);
    CourtEval_GetDrillBlock()->flags = c.drill_100 ? 0x100u : 0u;
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    g_practice_delay = -1.0f;
    Rules_ArmImmediateMark();
    const std::string at = std::to_string(c.drill_100) + std::to_string(c.set) + " type " + std::to_string(c.type) +
                           " option " + std::to_string(c.option);
    EXPECT_EQ(r->earliest_mark_set != 0, c.armed) << at;
    EXPECT_FLOAT_EQ(r->earliest_mark, c.mark) << at;
    EXPECT_FLOAT_EQ(g_practice_delay, c.practice) << at;
  }
  CourtEval_GetDrillBlock()->flags = 0;
  GameMode_SetOverrideEnabled(0);
  GameMode_SetPlayType(type);
  GameMode_SetPlayTypeOption(option);
  Rules_SetScoringServices(&saved);
}

}  // namespace rule_tests_test
