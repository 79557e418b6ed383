#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/records/teams/team_data.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/actions/group_animation.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "league/game_mode/teams/injury_types.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace injuries_test {

int32_t injury_events = 0;
int32_t ended_events = 0;

class Injuries : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    std::memcpy(saved_groups_, Player_GetInjuryGroups(), sizeof saved_groups_);
    for (const std::vector<PLAYERDATA>& side : match_fixture::Rows().rows)
      for (const PLAYERDATA& p : side) saved_words_.push_back(p.word52);
    Start();
    // The home bench sits out injured: nobody can replace the victim, so
    // every injury below hits the one player in court slot 3.
    for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b))
      if (PLAYER_GAME_STATE* s = Player_GetActorGameState(b)) s->injury_state = 4;
    Player_ResetInjuryRecord();
    match_fixture::SetClock(1, 600.0f);
    injury_events = ended_events = 0;
    PLAYER_INJURY_SERVICES services{};
    services.post_injury_event = [](GAME_ACTOR*) { ++injury_events; };
    services.post_injury_animation_ended_event = [] { ++ended_events; };
    Player_SetInjuryServices(&services);
    Util_GetGameRandomGenerator().Seed(7);
  }
  void TearDown() override {
    Player_SetInjuryServices(nullptr);
    Player_ClearInjuryRecord();
    std::memcpy(Player_GetInjuryGroups(), saved_groups_, sizeof saved_groups_);
    Rules_ResetState();
    MATCH_TEST::TearDown();
    size_t i = 0;
    for (std::vector<PLAYERDATA>& side : match_fixture::Rows().rows)
      for (PLAYERDATA& p : side) p.word52 = saved_words_[i++];
  }
  static void SetGroup(int32_t group, int32_t first, int32_t second) {
    PLAYER_INJURY_GROUP& row = Player_GetInjuryGroups()[group];
    row.types[0] = first;
    row.types[1] = second;
  }
  static GAME_ACTOR* Victim() { return Slot(Home(), 3); }
  static PLAYER_GAME_STATE* VictimState() { return Player_GetActorGameState(Victim()); }

  PLAYER_INJURY_GROUP saved_groups_[PLAYER_INJURY_GROUPS];
  std::vector<uint32_t> saved_words_;
};

// The shipped rows name no type: every injury is refused and nothing
// changes, nor is anything drawn.
TEST_F(Injuries, TheShippedGroupsRefuseEveryInjury) {
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  for (int32_t group = 0; group <= PLAYER_INJURY_GROUPS; ++group)
    EXPECT_EQ(Player_InjureInGame(Victim(), group, 0), 0) << group;
  EXPECT_EQ(Player_IsInjuryPending(), 0);
  EXPECT_EQ(VictimState()->injury_state, 0);
  EXPECT_EQ(injury_events, 0);
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), RANDOM_GENERATOR(before).Next());
  for (int32_t group = 1; group < PLAYER_INJURY_GROUPS; ++group)
    EXPECT_EQ(Player_GetInjuryGroups()[group].animations[1].name_hash, ANIM_NO_ANIMATION_HASH);
}

TEST_F(Injuries, TheTypeComesFromTheGroupByWeight) {
  struct CASE {
    int32_t first, second;
    bool picks_first, picks_second;
  };
  // Types 1 and 2 weigh 150 and 50.
  const CASE cases[] = {{1, 0, true, false}, {0, 2, false, true}, {1, 2, true, true}};
  for (const CASE& c : cases) {
    SetGroup(5, c.first, c.second);
    bool first = false, second = false;
    for (int32_t run = 0; run < 64; ++run) {
      Player_ClearInjuryRecord();
      VictimState()->injury_type = 0;
      ASSERT_EQ(Player_InjureInGame(Victim(), 5, 0), 1);
      first |= VictimState()->injury_type == c.first;
      second |= VictimState()->injury_type == c.second;
    }
    EXPECT_EQ(first, c.picks_first) << c.first << " " << c.second;
    EXPECT_EQ(second, c.picks_second) << c.first << " " << c.second;
  }
  const PLAYER_INJURY_RECORD* r = Player_GetInjuryRecord();
  EXPECT_EQ(r->pending, 1);
  EXPECT_EQ(r->actor, Victim());
  EXPECT_EQ(r->player, VictimState()->player);
  EXPECT_EQ(Player_GetInjuryGroup(), 5);
  EXPECT_EQ(r->caller, GameType_GetCurrentStateId());
  EXPECT_EQ(VictimState()->injury_state, 1);
  EXPECT_EQ(static_cast<int32_t>(VictimState()->player->word52 & 0xFFu), VictimState()->injury_type);
  EXPECT_EQ(injury_events, 3 * 64);
}

// The examination: 60..180 s for an injury he cannot play with, 30..60 s
// for types 28 and 31, none for other types.
TEST_F(Injuries, ResolvingSchedulesTheExamination) {
  int32_t out = 0;
  for (int32_t t = 1; t < INJURY_TYPE_COUNT && !out; ++t)
    if (!INJURY_TYPE_TABLE[t].playable && INJURY_TYPE_TABLE[t].pick_weight) out = t;
  ASSERT_TRUE(out && INJURY_TYPE_TABLE[28].playable && INJURY_TYPE_TABLE[1].playable);
  struct CASE {
    int32_t type;
    int32_t state;
    float low, high;
  };
  const CASE cases[] = {{out, 2, 60.0f, 180.0f}, {28, 2, 30.0f, 60.0f}, {31, 2, 30.0f, 60.0f}, {1, 1, 0.0f, 0.0f}};
  for (const CASE& c : cases) {
    SetGroup(2, c.type, 0);
    float lowest = 1e9f, highest = -1e9f;
    for (int32_t run = 0; run < 200; ++run) {
      VictimState()->injury_check_time = -1.0f;
      ASSERT_EQ(Player_InjureInGame(Victim(), 2, 1), 1);
      Player_ResolveInjury(GAME_STATE_LIVE);
      ASSERT_EQ(VictimState()->injury_state, c.state) << c.type;
      if (c.state != 2) continue;
      const float wait = VictimState()->injury_check_time - Rules_GetElapsedGameTime();
      lowest = wait < lowest ? wait : lowest;
      highest = wait > highest ? wait : highest;
    }
    if (c.state != 2) continue;
    EXPECT_GE(lowest, c.low) << c.type;
    EXPECT_LE(highest, c.high) << c.type;
    EXPECT_LT(lowest, c.low + 10.0f) << c.type;
    EXPECT_GT(highest, c.high - 10.0f) << c.type;
  }
  EXPECT_EQ(Player_IsInjuryPending(), 0);
  EXPECT_EQ(Rules_GetState()->injury_handled, 1);
  EXPECT_EQ(ended_events, 4 * 200);
}

// After an injury in play the inbound is at the sideline nearer the ball
// (867, kept within the floor's side at 841.248), level with it but never
// deeper than 1341.12; state 17 and the dead-ball sequence restart their
// own way.
TEST_F(Injuries, TheRestartFollowsTheInterruptedState) {
  SetGroup(1, 1, 0);
  struct CASE {
    float bx, bz;
    float x, z;
  };
  const CASE cases[] = {{100.0f, 2000.0f, 841.248f, 1341.12f},
                        {-5.0f, -100.0f, -841.248f, -100.0f},
                        {0.0f, -1500.0f, -841.248f, -1341.12f},
                        {867.5f, 1341.12f, 841.248f, 1341.12f}};
  for (const CASE& c : cases) {
    GameType_SetState(GAME_STATE_LIVE);
    ASSERT_EQ(Player_InjureInGame(Victim(), 1, 0), 1);
    Ball_GetCurrentBall()->position[0] = c.bx;
    Ball_GetCurrentBall()->position[2] = c.bz;
    Player_ResolveInjury(Player_GetInjuryRecord()->caller);
    const RULES_STATE* r = Rules_GetState();
    EXPECT_FLOAT_EQ(r->inbound_spot[0], c.x) << c.bx;
    EXPECT_EQ(r->inbound_spot[1], 0.0f);
    EXPECT_EQ(r->inbound_spot[2], c.z) << c.bz;
    EXPECT_EQ(r->inbound_team, r->offence);
    EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  }
  Rules_GetState()->inbound_spot[0] = 5.0f;
  GameType_SetState(PLAYER_INJURY_STOPPAGE_STATE);
  Player_ResolveInjury(PLAYER_INJURY_RESUME_STATE);
  EXPECT_EQ(GameType_GetCurrentStateId(), PLAYER_INJURY_RESUME_STATE);
  Player_ResolveInjury(PLAYER_INJURY_DEAD_BALL_STATE);
  EXPECT_EQ(GameType_GetCurrentStateId(), PLAYER_INJURY_RESUME_STATE);
  EXPECT_EQ(Rules_GetState()->inbound_spot[0], 5.0f);
}

// Outside the stoppage state nothing happens; in it, an injured player
// whose injury animation is not playing ends the stoppage at once.
TEST_F(Injuries, TheStoppageEndsWithTheAnimation) {
  SetGroup(1, 1, 0);
  GameType_SetState(GAME_STATE_LIVE);
  ASSERT_EQ(Player_InjureInGame(Victim(), 1, 0), 1);
  Player_UpdateInjuryStoppage();
  EXPECT_EQ(Player_IsInjuryPending(), 1);
  GameType_SetState(PLAYER_INJURY_STOPPAGE_STATE);
  Player_UpdateInjuryStoppage();
  EXPECT_EQ(Player_IsInjuryPending(), 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  EXPECT_EQ(ended_events, 1);
}

// With an animation in the group the injured player plays it in the
// scripted state (category 0x4e) with the group's mode word, and the
// stoppage lasts until he leaves it.
TEST_F(Injuries, TheInjuryAnimationHoldsTheStoppage) {
  clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(16));
  SetGroup(1, 1, 0);
  PLAYER_INJURY_GROUP& row = Player_GetInjuryGroups()[1];
  row.animations[0] = {1u, const_cast<ANIM_CLIP*>(clip.Clip())};
  row.mode = 9;
  GameType_SetState(GAME_STATE_LIVE);
  ASSERT_EQ(Player_InjureInGame(Victim(), 1, 0), 1);
  EXPECT_EQ(Anim_GetStateCategory(Victim()), PLAYER_INJURY_ANIM_CATEGORY);
  ASSERT_NE(Ball_GetScriptedAnimWords(Victim()), nullptr);
  EXPECT_EQ(Ball_GetScriptedAnimWords(Victim())->value, 9);
  EXPECT_EQ(Victim()->anim_player->layer_a->clip, clip.Clip());
  GameType_SetState(PLAYER_INJURY_STOPPAGE_STATE);
  Player_UpdateInjuryStoppage();
  EXPECT_EQ(Player_IsInjuryPending(), 1) << "the animation still plays";
  Ball_RestoreActorDefaultAnim(Victim());  // the clip's end
  Player_UpdateInjuryStoppage();
  EXPECT_EQ(Player_IsInjuryPending(), 0);
}


// The draws, in number: the injury one float per non-zero type and one
// for the days; the resolution one for an examination; the roll one
// float, and none when the gate or the group stops it.
TEST_F(Injuries, DrawsComeInTheirNumber) {
  auto draws_of = [](auto op) {
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    op();
    RANDOM_GENERATOR copy = before;
    for (int32_t n = 0; n < 8; ++n) {
      if (std::memcmp(&copy, &Util_GetGameRandomGenerator(), sizeof copy) == 0) return n;
      copy.Next();
    }
    return -1;
  };
  int32_t out = 0;
  for (int32_t t = 1; t < INJURY_TYPE_COUNT && !out; ++t)
    if (!INJURY_TYPE_TABLE[t].playable && INJURY_TYPE_TABLE[t].pick_weight) out = t;
  SetGroup(1, out, 0);
  SetGroup(2, 1, 2);
  EXPECT_EQ(draws_of([] { Player_InjureInGame(Victim(), 1, 0); }), 2);
  EXPECT_EQ(draws_of([] { Player_ResolveInjury(GAME_STATE_LIVE); }), 1);
  EXPECT_EQ(draws_of([] { Player_InjureInGame(Victim(), 2, 0); }), 3);
  EXPECT_EQ(draws_of([] { Player_ResolveInjury(GAME_STATE_LIVE); }), 0);  // type 1 or 2: he plays on
  const int32_t payload[2] = {1, 0};
  EXPECT_EQ(draws_of([&] { Player_RollContactInjury(Victim(), 0, payload); }), 0);  // rule bit 6 clear
  GameType_SetRuleWord(2, 1u << 6);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  const float slider = GameMode_GetSliderBlock()->values[39][0];
  GameMode_GetSliderBlock()->values[39][0] = -1.0f;
  EXPECT_EQ(draws_of([&] { Player_RollContactInjury(Victim(), 0, payload); }), 1);
  GameMode_GetSliderBlock()->values[39][0] = slider;
  const int32_t none[2] = {0, 1};
  EXPECT_EQ(draws_of([&] { Player_RollContactInjury(Victim(), 0, none); }), 0);
}

uint32_t pressed_slot_bits[10] = {};
std::vector<int32_t> consumed, marked;

// While the injury animation plays, a skip press ends the stoppage once
// the stoppage has lasted more than a second; every pressing slot has its
// press consumed and its row marked.
TEST_F(Injuries, ASkipPressEndsTheStoppageAfterASecond) {
  PLAYER_INJURY_SERVICES services{};
  services.input_pressed = [](int32_t slot) { return pressed_slot_bits[slot]; };
  services.consume_input = [](int32_t slot, uint32_t mask) {
    consumed.push_back(slot);
    pressed_slot_bits[slot] &= ~mask;
  };
  services.mark_slot_row = [](int32_t slot) { marked.push_back(slot); };
  Player_SetInjuryServices(&services);
  consumed.clear();
  marked.clear();
  SetGroup(1, 1, 0);
  GameType_SetState(GAME_STATE_LIVE);
  ASSERT_EQ(Player_InjureInGame(Victim(), 1, 0), 1);
  static const ANIM_STATE_DESC injured = {static_cast<uint32_t>(PLAYER_INJURY_ANIM_CATEGORY) << 24};
  const ANIM_STATE_DESC* kept = Victim()->anim_state->desc;
  Victim()->anim_state->desc = &injured;
  GameType_SetState(PLAYER_INJURY_STOPPAGE_STATE);
  GameTimer_InitRoot();
  GameTimer_SetRootSeconds(10.0f);
  Player_UpdateInjuryStoppage();  // the stoppage starts being timed
  EXPECT_EQ(Player_IsInjuryPending(), 1);
  pressed_slot_bits[3] = PLAYER_INJURY_SKIP_BUTTON | 1u;
  pressed_slot_bits[7] = 1u;  // another button: no skip
  GameTimer_SetRootSeconds(10.5f);
  Player_UpdateInjuryStoppage();
  EXPECT_EQ(Player_IsInjuryPending(), 1);  // too early, but the press is taken
  EXPECT_EQ(consumed, std::vector<int32_t>{3});
  EXPECT_EQ(marked, std::vector<int32_t>{3});
  EXPECT_EQ(pressed_slot_bits[3], 1u);
  GameTimer_SetRootSeconds(11.25f);
  Player_UpdateInjuryStoppage();
  EXPECT_EQ(Player_IsInjuryPending(), 1);  // no press
  pressed_slot_bits[9] = PLAYER_INJURY_SKIP_BUTTON;
  Player_UpdateInjuryStoppage();
  EXPECT_EQ(Player_IsInjuryPending(), 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  Victim()->anim_state->desc = kept;
  for (uint32_t& bits : pressed_slot_bits) bits = 0;
}

// A contact of group 1 in a dead ball with the gate open: chance curve x
// slider curve x trainer factor; one draw per roll that passes the gate.
class ContactInjuries : public Injuries {
 protected:
  void SetUp() override {
    Injuries::SetUp();
    saved_slider_ = GameMode_GetSliderBlock()->values[39][0];
    GameType_SetRuleWord(2, 1u << 6);
    GameType_SetState(GAME_STATE_DEAD_BALL);
    SetGroup(1, 1, 0);
  }
  void TearDown() override {
    GameMode_GetSliderBlock()->values[39][0] = saved_slider_;
    Injuries::TearDown();
  }
  // Injuries in n rolls, each resolved before the next.
  static int32_t Roll(int32_t n) {
    const int32_t payload[2] = {1, 0};
    int32_t injured = 0;
    for (int32_t i = 0; i < n; ++i) {
      GameType_SetState(GAME_STATE_DEAD_BALL);
      if (Player_RollContactInjury(Victim(), 0, payload)) {
        ++injured;
        Player_ClearInjuryRecord();
        VictimState()->injury_state = 0;
      }
    }
    return injured;
  }
  float saved_slider_ = 0.0f;
};

TEST_F(ContactInjuries, TheSliderAtItsMinimumNeverInjures) {
  EXPECT_GT(Roll(400), 0);
  GameMode_GetSliderBlock()->values[39][0] = -1.0f;
  EXPECT_EQ(Roll(400), 0);
  // A payload without a group injures nobody either.
  GameMode_GetSliderBlock()->values[39][0] = 1.0f;
  const int32_t none[2] = {0, 0};
  EXPECT_EQ(Player_RollContactInjury(Victim(), 0, none), 0);
  EXPECT_EQ(Roll(20), 20);  // a hundredfold chance is certain
}

TEST_F(ContactInjuries, NoInjuryLateInThePeriodOrWhilePending) {
  GameMode_GetSliderBlock()->values[39][0] = 1.0f;
  Rules_GetState()->game_clock.value = 25.0f;
  EXPECT_EQ(Roll(50), 0);
  Rules_GetState()->game_clock.value = 25.5f;
  const int32_t payload[2] = {1, 0};
  ASSERT_EQ(Player_RollContactInjury(Victim(), 0, payload), 1);
  EXPECT_EQ(Player_RollContactInjury(Slot(Home(), 4), 0, payload), 0);  // one at a time
}

// Three injured players in the team's roster shut the gate.
TEST_F(ContactInjuries, NoInjuryWithThreePlayersOfTheTeamHurt) {
  GameMode_GetSliderBlock()->values[39][0] = 1.0f;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  ASSERT_NE(heap, nullptr);
  struct TEAM_BLOCK {
    TEAMDATA team;
    PLAYERDATA players[3];
  };
  void* block = heap->Alloc(sizeof(TEAM_BLOCK), 16, KZHEAP_PLACEMENT_DEFAULT, 0, __LINE__);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0, sizeof(TEAM_BLOCK));
  static TEAM_BLOCK* roster = nullptr;
  roster = static_cast<TEAM_BLOCK*>(block);
  GAMEPLAY_MATCH_TEAMS teams = match_fixture::Teams();
  teams.home_team = [] { return &roster->team; };
  Player_SetMatchTeams(&teams);
  for (int32_t hurt = 0; hurt <= 3; ++hurt) {
    roster->team.player_count = static_cast<uint8_t>(hurt);
    for (int32_t i = 0; i < hurt; ++i) {
      roster->team.players[i] = &roster->players[i];
      roster->players[i].word52 = 1;  // injury type 1
    }
    EXPECT_EQ(Roll(10), hurt < 3 ? 10 : 0) << hurt;
  }
  Player_SetMatchTeams(nullptr);
  heap->Free(block, 0, __LINE__);
}

}  // namespace injuries_test
