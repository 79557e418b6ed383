// A started match whose ten players each earn channels as a user (home
// slot s is user s - 1, away slot s user 4 + s), every channel weighing 1
// for every player type, the trackers started, live play at 100 s with
// the home side on offence (spread out at z 600) and the away side
// defending, each defender's matchup the attacker with his slot.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/reactions/tracker_services.h"
#include "gameplay/reactions/tracker_table.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "tests/support/match_fixture.h"

namespace tracker_fixture {

constexpr float kFrame = 1.0f / 60.0f;

// A weight table block: every channel of every player type weighs 1.
inline std::vector<uint8_t> Weights() {
  std::vector<uint8_t> out(8 + RULES_CHANNEL_WEIGHTS_BYTES, 0);
  // The rows' reference is self-relative: 4 bytes past its field, plus one.
  const uint32_t declared = static_cast<uint32_t>(out.size()), offset = 5;
  std::memcpy(out.data(), &declared, 4);
  std::memcpy(out.data() + 4, &offset, 4);
  const float w = 1.0f;
  for (int32_t i = 0; i < RULES_CHANNEL_TYPES * RULES_CHANNELS; ++i) std::memcpy(out.data() + 8 + 4 * i, &w, 4);
  return out;
}

class TRACKER_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    weights_ = Weights();
    const uint32_t declared = static_cast<uint32_t>(weights_.size());
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(100.0f);
    GameType_SetState(GAME_STATE_LIVE);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t s = 1; s <= 5; ++s)
        if (GAME_ACTOR* a = Slot(Player_GetTeamGameRecord(side), s); a && a->controller)
          a->controller->user_slot = side * 5 + s - 1;
    Rules_StartPlayerChannels();
    ASSERT_EQ(Rules_SetChannelWeights(weights_.data(), declared), 1);
    Rules_SetUserPlayerTypes();
    // The attackers 200 cm apart at z 600 toward the basket they attack,
    // each defender 100 cm goal-side of his man.
    const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
    for (int32_t s = 1; s <= 5; ++s) {
      Place(H(s), -600.0f + 200.0f * static_cast<float>(s), d * 600.0f);
      Place(A(s), -600.0f + 200.0f * static_cast<float>(s), d * 700.0f);
    }
    // Each defender's assigned opponent is the attacker with his slot.
    for (int32_t side = 0; side < 2; ++side)
      if (TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Player_GetTeamGameRecord(side)))
        for (int32_t s = 1; s <= 5; ++s) c->assigned_opponents[s] = Slot(Player_GetTeamGameRecord(1 - side), s);
  }
  void TearDown() override {
    Rules_ResetChannels();
    Rules_SetChannelWeights(nullptr, 0);
    GameType_SetTrackerServices(nullptr);
    Rules_ResetTrackerState();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (a->controller) a->controller->user_slot = -1;
    }
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) it->first->anim_state->desc = it->second;
    for (int32_t w = 0; w < 8; ++w) GameType_SetRuleWord(w, 0);
    GameTimer_SetRootSeconds(0.0f);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  static GAME_ACTOR* H(int32_t slot) { return Slot(Home(), slot); }
  static GAME_ACTOR* A(int32_t slot) { return Slot(Away(), slot); }
  static int32_t User(const GAME_ACTOR* a) { return Rules_GetPlayerChannelIndex(a); }
  // The channel's points and award count of the player (0 untouched).
  static float Points(const GAME_ACTOR* a, int32_t channel) {
    float sum = 0.0f;
    return Rules_GetChannelEntry(User(a), channel, &sum, nullptr, nullptr) ? sum : 0.0f;
  }
  static int32_t Count(const GAME_ACTOR* a, int32_t channel) {
    int32_t n = 0;
    return Rules_GetChannelEntry(User(a), channel, nullptr, &n, nullptr) ? n : 0;
  }
  static float Distance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
    return std::hypot(a->physics->position[0] - b->physics->position[0],
                      a->physics->position[2] - b->physics->position[2]);
  }
  // The flags of the player's newest display of the channel (0 none).
  static uint32_t DisplayFlags(const GAME_ACTOR* a, int32_t channel) {
    uint32_t f = 0;
    for (const RULES_CHANNEL_DISPLAY& d : Rules_GetPlayerChannelState()->displays[User(a)])
      if (d.time_left > 0.0f && d.channel == channel) f = d.flags;
    return f;
  }
  // Frames of the rules' tracker update and possession time, in the
  // frame's order, with the gameplay timer moving.
  static void Run(float seconds, float dt = kFrame) {
    for (float t = 0.0f; t + 0.5f * dt < seconds; t += dt) {
      GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + dt);
      Rules_UpdateChannelTracking(dt);
      Rules_StepPossessionTime(dt);
    }
  }
  // One update that starts a possession (the offence as the rules have it).
  static void NewPossession() {
    Rules_GetPlayerChannelState()->offence_changed = 1;
    Rules_UpdateChannelTracking(0.0f);
  }
  // The actor in an animation state of the category.
  void SetCategory(GAME_ACTOR* a, int32_t category, int32_t which = 0) {
    category_[which].id = static_cast<uint32_t>(category) << 24;
    saved_.emplace_back(a, a->anim_state->desc);
    a->anim_state->desc = &category_[which];
  }
  ANIM_STATE_DESC category_[3] = {};
  std::vector<std::pair<GAME_ACTOR*, const ANIM_STATE_DESC*>> saved_;
  std::vector<uint8_t> weights_;
};

}  // namespace tracker_fixture
