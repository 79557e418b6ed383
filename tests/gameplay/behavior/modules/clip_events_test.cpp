#include "gameplay/behavior/modules/clip_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/gametype/street/dunk_contest_step.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace clip_events_test {
namespace {

// A clip whose events are the given ones (ids and payloads), at 0.1 s
// apart from 0.1 s; mirrored when asked.
CLIP_DESCRIPTION EventClip(const std::vector<CLIP_WRITER_EVENT>& events, bool mirrored = false) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  if (mirrored) d.flags |= ANIM_CLIP_MIRRORED;
  float t = 0.1f;
  for (CLIP_WRITER_EVENT e : events) {
    e.time = t;
    t += 0.1f;
    d.events.push_back(e);
  }
  return d;
}

// Every event of the clip through the kind table, on the actor.
void Fire(const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e))
    Anim_GetEventKind(e->id)->handler(e, clip, actor);
}

class ClipEvents : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
};

TEST_F(ClipEvents, EveryRowIsTheKindTablesEntryWithItsCallMode) {
  for (const PLAYER_EVENT_ROW& r : BEHAVIOR_EVENT_ROWS) {
    const ANIM_EVENT_KIND* k = Anim_GetEventKind(r.id);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->handler, r.handler) << r.id;
    EXPECT_EQ(k->flags & ANIM_EVENT_TAIL_SKIPPABLE, r.event_class) << r.id;
    EXPECT_EQ(Behavior_GetEventPayloadWords(r.id), r.payload_words) << r.id;
  }
}

TEST_F(ClipEvents, AMirroredClipWritesTheOtherSidesHandWord) {
  GAME_ACTOR* a = Slot(Home(), 1);
  struct {
    int32_t id;
    bool mirrored;
    int32_t side;
  } const cases[] = {{83, false, 0}, {83, true, 1}, {84, false, 1}, {84, true, 0}};
  for (const auto& c : cases) {
    a->anim_state->side_hand[0] = a->anim_state->side_hand[1] = 0;
    clip_fixture::WINDOW_CLIP clip(EventClip({{c.id, 0.0f, {}}}, c.mirrored));
    Fire(clip.Clip(), a);
    EXPECT_EQ(a->anim_state->side_hand[c.side], BEHAVIOR_SIDE_HAND_MARK) << c.id << c.mirrored;
    EXPECT_EQ(a->anim_state->side_hand[1 - c.side], 0) << c.id << c.mirrored;
  }
}

TEST_F(ClipEvents, TheSideValueTakesItsTableRowAndSideAndIgnoresRowsBeyond) {
  GAME_ACTOR* a = Slot(Home(), 1);
  struct {
    uint32_t index, side;
    bool mirrored;
    int32_t first, second;  // -1: untouched
  } const cases[] = {
      {3, 0, false, 3, -1},
      {3, 1, false, -1, 3},
      {5, 7, false, -1, 5},  // any other side is the second word
      {3, 0, true, -1, 3},   // mirrored: side 0 maps to 1
      {6, 1, true, 6, -1},
      {ANIM_SIDE_VALUE_COUNT, 0, false, -1, -1},
      {0xFFFFFFFFu, 1, false, -1, -1},
  };
  for (const auto& c : cases) {
    a->anim_state->side_value[0] = a->anim_state->side_value[1] = -1;
    clip_fixture::WINDOW_CLIP clip(EventClip({{98, 0.0f, {c.index, c.side}}}, c.mirrored));
    Fire(clip.Clip(), a);
    EXPECT_EQ(a->anim_state->side_value[0], c.first) << c.index << " " << c.side;
    EXPECT_EQ(a->anim_state->side_value[1], c.second) << c.index << " " << c.side;
  }
}

TEST_F(ClipEvents, TimerAndPromptEventsActOnlyForOnCourtPlayers) {
  clip_fixture::WINDOW_CLIP clip(EventClip({{106, 0.0f, {}}, {108, 0.0f, {}}}));
  clip_fixture::WINDOW_CLIP reset(EventClip({{107, 0.0f, {}}}));
  GAME_ACTOR* player = Slot(Home(), 2);
  Fire(clip.Clip(), player);
  EXPECT_EQ(Actor_AsPlayer(player)->event_timers[0], BEHAVIOR_EVENT_TIMER_SET);
  EXPECT_EQ(Actor_AsPlayer(player)->event_timers[1], BEHAVIOR_EVENT_TIMER_SET);
  Fire(reset.Clip(), player);
  EXPECT_EQ(Actor_AsPlayer(player)->event_timers[0], 0.0f);
  EXPECT_EQ(Actor_AsPlayer(player)->event_timers[1], BEHAVIOR_EVENT_TIMER_SET);
  // A bench player has no timers and nothing of his changes.
  GAME_ACTOR* bench = Home()->first_bench;
  ASSERT_NE(bench, nullptr);
  const ANIM_STATE before = *bench->anim_state;
  Fire(clip.Clip(), bench);
  EXPECT_EQ(std::memcmp(&before, bench->anim_state, sizeof before), 0);
}

TEST_F(ClipEvents, TheStateBitsSlotWordAimAndScriptEvent) {
  static std::vector<int32_t> raised;
  raised.clear();
  BEHAVIOR_MODULE_SERVICES s{};
  s.ScriptBind_RaiseGameEventEx = [](int32_t e) { raised.push_back(e); };
  Behavior_SetModuleServices(&s);
  GAME_ACTOR* a = Slot(Away(), 3);
  a->anim_state->flag_word1 = 0;
  a->anim_state->flag_word2 = 0;
  clip_fixture::WINDOW_CLIP on(EventClip({{71, 0.0f, {}}, {153, 0.0f, {}}, {3, 0.0f, {77u}}, {163, 0.0f, {}}}));
  Fire(on.Clip(), a);
  EXPECT_EQ(a->anim_state->flag_word1, 1u << 13);
  EXPECT_EQ(a->anim_state->flag_word2, 1u << 6);
  EXPECT_EQ(GameType_GetHorseAim(), 77);
  EXPECT_EQ(raised, std::vector<int32_t>{BEHAVIOR_SCRIPT_EVENT_CLIP_STEP});
  clip_fixture::WINDOW_CLIP off(EventClip({{152, 0.0f, {}}}));
  Fire(off.Clip(), a);
  EXPECT_EQ(a->anim_state->flag_word2, 0u);
  for (const auto& c : {std::pair<uint32_t, int32_t>{0u, 0}, {1u, 4}, {2u, 5}, {0x80000000u, 5}}) {
    clip_fixture::WINDOW_CLIP slot(EventClip({{151, 0.0f, {c.first}}}));
    Fire(slot.Clip(), a);
    EXPECT_EQ(a->slot_word, c.second) << c.first;
  }
  Behavior_SetModuleServices(nullptr);
  GameType_SetHorseAim(0);
}

TEST_F(ClipEvents, ACrowdCueStartsOnlyForTheFirstTeamsPlayers) {
  static int32_t value = 0, cue = 0, second = 0, starts = 0;
  static float at[4];
  value = cue = second = starts = 0;
  BEHAVIOR_MODULE_SERVICES s{};
  s.Crowd_SetCueValue = [](int32_t v) { value = v; };
  s.Crowd_StartCue = [](int32_t zero, int32_t c, const float p[4], int32_t c2) {
    EXPECT_EQ(zero, 0);
    cue = c, second = c2, ++starts;
    for (int32_t i = 0; i < 4; ++i) at[i] = p[i];
  };
  Behavior_SetModuleServices(&s);
  clip_fixture::WINDOW_CLIP clip(EventClip({{156, 0.0f, {11u, 22u, 33u}}}));
  GAME_ACTOR* home = Slot(Home(), 4);
  Place(home, 120.0f, -340.0f);
  Fire(clip.Clip(), Slot(Away(), 4));
  EXPECT_EQ(starts, 0);
  Fire(clip.Clip(), home);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(value, 11);
  EXPECT_EQ(cue, 22);
  EXPECT_EQ(second, 33);
  EXPECT_EQ(at[0], 120.0f);
  EXPECT_EQ(at[2], -340.0f);
  Behavior_SetModuleServices(nullptr);
}

// In a started match: a clip the player plays fires events 97 and 151 as the
// frame advances it, and the behaviours read what they wrote.
using ClipEventsInAMatch = match_fixture::GAME_START_TEST;

TEST_F(ClipEventsInAMatch, AClipFiringEvents97And151ChangesTheWordsTheBehavioursRead) {
  Player_StartGame(1);
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  ASSERT_NE(p, nullptr);
  clip_fixture::WINDOW_CLIP clip(EventClip({{97, 0.0f, {2u}}, {151, 0.0f, {1u}}}));
  ASSERT_EQ(p->anim_state->event_mark, 0);
  ASSERT_EQ(p->slot_word, 0);
  Anim_PlayOnActorSimple(p, clip.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  for (int32_t f = 0; f < 20; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(p->anim_state->event_mark, 2);
  EXPECT_EQ(p->slot_word, 4);
  // Event mark 2 holds the state roll off, whatever the draw.
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Behavior_RollByState(p), 0);
}

}  // namespace
}  // namespace clip_events_test
