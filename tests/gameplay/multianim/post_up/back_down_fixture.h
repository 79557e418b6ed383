// A post player (home slot 4, the offence) and his defender (away slot 4)
// in a started match at a distance from the attacked basket, the defender
// between him and the basket; the back-down seams recorded and emptied
// again, the module records reset. Gameplay tests of the back-down only.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/post_up/post_geometry.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace back_down_fixture {

// What the seams heard.
struct HEARD {
  struct DRILL {
    GAME_ACTOR* actor;
    GAME_ACTOR* partner;
    int32_t slot;
  };
  std::vector<DRILL> drill;
  std::vector<int32_t> slot12_kinds;
  std::vector<int32_t> reaction_levels;
  int32_t drill_active = 0;
  const void* attention = nullptr;
  std::vector<GAME_ACTOR*> backdown_ends;
};
// A writer pair clip of 1 s: the post player's channel and the defender's
// 70 cm behind him facing his back, both carrying the events given.
inline std::vector<CLIP_DESCRIPTION> PairChannels(const std::vector<float>& event_0x5e_times = {}) {
  CLIP_DESCRIPTION post = clip_fixture::Plain(31);
  for (float t : event_0x5e_times) post.events.push_back({0x5e, t, {}});
  CLIP_DESCRIPTION defender = post;
  float z = -70.0f;
  std::memcpy(&defender.actor_words[1], &z, sizeof z);
  defender.actor_words[2] = 0;
  return {post, defender};
}

inline HEARD& Heard() {
  static HEARD h;
  return h;
}

class BACK_DOWN_TEST : public match_fixture::MATCH_TEST {
 protected:
  void TearDown() override {
    MultiAnim_SetBackDownSeams(nullptr);
    Player_SetPostServices(nullptr);
    MultiAnim_ResetBackDown();
    MultiAnim_SetLastTurnLevel(0);
    GameType_SetDrillRunning(0);
    Heard() = HEARD{};
    GameTimer_DetachRoot();
    match_fixture::MATCH_TEST::TearDown();
  }
  // The pair at that distance from the basket, the defender 60 cm nearer
  // it; both computer-controlled with the stick at rest; live play.
  void StartPair(float distance) {
    StartStepped();
    TeamAI_AttachAiRecords();  // the reaction records the AI mode lives in
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    GameType_SetState(GAME_STATE_LIVE);
    post = Slot(Home(), 4);
    defender = Slot(Away(), 4);
    ASSERT_TRUE(post && defender && post->anim_state && defender->anim_state && post->controller &&
                defender->controller);
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
    PlaceAt(post, 0.0f, distance);
    PlaceAt(defender, 0.0f, distance - 60.0f);
    for (GAME_ACTOR* a : {post, defender}) {
      a->controller->stick_magnitude = 0.0f;
      a->controller->requested_move = 0;
      a->anim_state->backdown = ANIM_BACKDOWN_CONTACT{};
    }
    MultiAnim_ResetBackDown();
    MULTIANIM_BACKDOWN_SEAMS s{};
    s.GameType_IsTutorialDrillActive = [] { return Heard().drill_active; };
    s.GameType_NotifyDrillContact = [](GAME_ACTOR* a, GAME_ACTOR* p, int32_t slot) {
      Heard().drill.push_back({a, p, slot});
    };
    s.CourtEval_PrepareAttention = [](GAME_ACTOR*, int32_t) { return Heard().attention; };
    s.Ball_PostToSlot12 = [](GAME_ACTOR*, const void*, int32_t kind) { Heard().slot12_kinds.push_back(kind); };
    s.CourtEval_NotifyContactReaction = [](GAME_ACTOR*, GAME_ACTOR*, int32_t level) {
      Heard().reaction_levels.push_back(level);
    };
    s.Presentation_PostBackdownEndEvent = [](GAME_ACTOR* a) { Heard().backdown_ends.push_back(a); };
    MultiAnim_SetBackDownSeams(&s);
  }
  // At x and that distance from the attacked basket along its line.
  void PlaceAt(GAME_ACTOR* a, float x, float distance) { Place(a, x, dir * (1274.445f - distance)); }
  int32_t BasketLine() const { return MultiAnim_GetBackDownBasketAngle(post, post); }
  static void Stick(GAME_ACTOR* a, float magnitude, int32_t angle) {
    a->controller->stick_magnitude = magnitude;
    a->controller->stick_angle = angle & 0xFFFF;
  }
  static void Rate(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  static ANIM_BACKDOWN_CONTACT& C(GAME_ACTOR* a) { return a->anim_state->backdown; }

  GAME_ACTOR* post = nullptr;
  GAME_ACTOR* defender = nullptr;
  float dir = 1.0f;
};

}  // namespace back_down_fixture
