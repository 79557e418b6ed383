#include "gameplay/reactions/tracker_screens.h"

#include <algorithm>
#include <cfloat>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/tracker_common.h"
#include "gameplay/reactions/tracker_defence.h"
#include "gameplay/reactions/tracker_table.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/stats/player_channels.h"

namespace tracker_screens_local {
namespace TC = tracker_common;
constexpr int32_t kRecords = 5;
constexpr int32_t kList = 5;
constexpr float kScreenWindow = 8.0f;

struct SCREEN {
  GAME_ACTOR* screener;
  GAME_ACTOR* beneficiary;
  int32_t caught;
  float timer;
};
SCREEN screens[kRecords] = {};
struct LIST {
  GAME_ACTOR* who[kList];
  int32_t count;
};
LIST on_ball = {}, off_ball = {};
struct BOX_ENTRY {
  GAME_ACTOR* player;
  float value;
};
BOX_ENTRY box[TC::kSlots] = {};
struct {
  GAME_ACTOR* big;
  float reach;
  float wait;
} outlet = {};
struct {
  int32_t active;
  GAME_ACTOR* player;
} restart = {};
struct {
  float times[RULES_CHANNEL_USERS][5];
  float not_before[RULES_CHANNEL_USERS];
} rhythm = {};

// ------------------------------------------------------------ screen assist
void ClearScreens() { std::fill(screens, screens + kRecords, SCREEN{}); }
void UpdateScreens(uint32_t flags, float dt) {
  if (flags & TRACKER_FLAG_NEW_POSSESSION) return ClearScreens();
  const int32_t ball = TC::BallState();
  for (SCREEN& r : screens) {
    if (!r.screener || !r.beneficiary) continue;
    if (ball != 3) r.timer -= dt;
    if (r.timer <= 0.0f || ((ball == 5 || ball == 6) && r.caught && Rules_GetLastPasser() == r.beneficiary))
      r = SCREEN{};
  }
}
void BreakScreens(uint32_t) { ClearScreens(); }

// ------------------------------------------------------------ screen contact
void ClearContacts() { on_ball = off_ball = {}; }
void RemoveAt(LIST& l, int32_t i) {
  l.who[i] = l.who[--l.count];
  l.who[l.count] = nullptr;
}
void SettleContacts(bool all) {
  for (auto [list, channel] : {std::pair{&on_ball, 66}, std::pair{&off_ball, 65}})
    for (int32_t i = 0; i < list->count;) {
      GAME_ACTOR* s = list->who[i];
      if (all || TC::Category(s) != 45) {
        TC::Award(s, channel);
        RemoveAt(*list, i);
      } else {
        ++i;
      }
    }
}
void UpdateContacts(uint32_t, float) { SettleContacts(false); }
void BreakContacts(uint32_t) { SettleContacts(true); }

// ------------------------------------------------------------ box-out
void ClearBox() { std::fill(std::begin(box), std::end(box), BOX_ENTRY{}); }
void FlushBox() {
  for (auto& e : box)
    if (e.player) TC::Award(e.player, 72);
  ClearBox();
}
void UpdateBox(uint32_t flags, float) {
  if (flags & TRACKER_FLAG_NEW_POSSESSION) FlushBox();
}
void BreakBox(uint32_t) { ClearBox(); }

// ------------------------------------------------------------ outlet
void ClearOutlet() { outlet = {}; }
// Knots 457.2, 609.6, 762 with values 1, 0.7, 0.
float OutletCurve(float d) {
  if (d <= 457.2f) return 1.0f;
  if (d <= 609.6f) return 1.0f - 0.3f * (d - 457.2f) / 152.4f;
  if (d <= 762.0f) return 0.7f - 0.7f * (d - 609.6f) / 152.4f;
  return 0.0f;
}
void UpdateOutlet(uint32_t, float dt) {
  if (!outlet.big) return;
  if (!TC::Live() || TC::Holder() != outlet.big) return ClearOutlet();
  GAME_ACTOR* guard = TC::BySlot(outlet.big->team, 1);
  if (guard) {
    const float d = TC::Distance(guard, outlet.big);
    if (d <= 457.2f) return ClearOutlet();
    outlet.reach -= OutletCurve(d) * dt;
    if (outlet.reach <= 0.0f) return ClearOutlet();
  }
  outlet.wait -= dt;
  if (outlet.wait <= 0.0f) {
    TC::Award(guard, 55);
    ClearOutlet();
  }
}
void BreakOutlet(uint32_t) { ClearOutlet(); }

// ------------------------------------------------------------ restart pass
void InitRestart() { restart = {1, nullptr}; }
void ClearRestart() { restart = {}; }
void UpdateRestart(uint32_t, float) {
  if (!TC::Live()) restart.player = nullptr;
}
void BreakRestart(uint32_t) { restart.player = nullptr; }
void Gained(GAME_ACTOR* gainer) {
  GAME_ACTOR* r = restart.player;
  if (!r) return;
  if (TC::IsPlayer(gainer) && gainer->team == r->team) TC::Award(r, 78);
  restart.player = nullptr;
}

// ------------------------------------------------------------ shot rhythm
void ClearRhythm() {
  for (auto& list : rhythm.times) std::fill(list, list + 5, -FLT_MAX);
  std::fill(rhythm.not_before, rhythm.not_before + RULES_CHANNEL_USERS, 0.0f);
}
}  // namespace tracker_screens_local

namespace TSCL = tracker_screens_local;

const SITUATION_TRACKER_DESC TRACKER_SCREEN_ASSIST = {&TSCL::ClearScreens, &TSCL::ClearScreens, &TSCL::UpdateScreens,
                                                      &TSCL::BreakScreens};
const SITUATION_TRACKER_DESC TRACKER_SCREEN_CONTACT = {&TSCL::ClearContacts, &TSCL::ClearContacts,
                                                       &TSCL::UpdateContacts, &TSCL::BreakContacts};
const SITUATION_TRACKER_DESC TRACKER_BOX_OUT = {&TSCL::ClearBox, &TSCL::ClearBox, &TSCL::UpdateBox, &TSCL::BreakBox};
const SITUATION_TRACKER_DESC TRACKER_OUTLET = {&TSCL::ClearOutlet, &TSCL::ClearOutlet, &TSCL::UpdateOutlet,
                                               &TSCL::BreakOutlet};
const SITUATION_TRACKER_DESC TRACKER_RESTART_PASS = {&TSCL::InitRestart, &TSCL::ClearRestart, &TSCL::UpdateRestart,
                                                     &TSCL::BreakRestart};
const SITUATION_TRACKER_DESC TRACKER_SHOT_RHYTHM = {&TSCL::ClearRhythm, &TSCL::ClearRhythm, nullptr, nullptr};

namespace TC = tracker_common;

void GameType_OnScreenContactAssist(GAME_ACTOR* screener, GAME_ACTOR* defender) {
  GAME_ACTOR* beneficiary = defender ? Actor_GetOpponent(defender) : nullptr;
  if (!beneficiary || !screener) return;
  for (TSCL::SCREEN& r : TSCL::screens)
    if (r.beneficiary == beneficiary) {
      r = {screener, beneficiary, 0, TSCL::kScreenWindow};
      return;
    }
  for (TSCL::SCREEN& r : TSCL::screens)
    if (!r.beneficiary) {
      r = {screener, beneficiary, 0, TSCL::kScreenWindow};
      return;
    }
}
void GameType_OnScreenAssistCatch(GAME_ACTOR* catcher) {
  if (!TC::IsPlayer(catcher)) return;
  for (TSCL::SCREEN& r : TSCL::screens)
    if (r.beneficiary == catcher) r.caught = 1;
}
void GameType_OnScreenAssistScored(GAME_ACTOR* scorer) {
  for (TSCL::SCREEN& r : TSCL::screens)
    if (scorer && r.beneficiary == scorer && r.screener) TC::Award(r.screener, 67);
  TSCL::ClearScreens();
}

void GameType_OnScreenContact(GAME_ACTOR* screener, GAME_ACTOR* defender) {
  if (!screener || !defender || TC::ContestMode()) return;
  GAME_ACTOR* h = TC::Holder();
  GAME_ACTOR* man = Actor_GetOpponent(defender);
  if (h && h == man) {
    const auto zone = TC::Sv().Rules_IsInScreenZone;
    if (zone && zone(screener))
      TC::Award(screener, 64);
    else if (TSCL::on_ball.count < TSCL::kList)
      TSCL::on_ball.who[TSCL::on_ball.count++] = screener;
    return;
  }
  if (TSCL::off_ball.count <= 4 && screener != man) TSCL::off_ball.who[TSCL::off_ball.count++] = screener;
}
void GameType_OnScreenFoul(GAME_ACTOR* screener) {
  for (TSCL::LIST* l : {&TSCL::on_ball, &TSCL::off_ball})
    for (int32_t i = 0; i < l->count;)
      if (l->who[i] == screener)
        TSCL::RemoveAt(*l, i);
      else
        ++i;
}
int32_t GameType_GetScreenContactCount(int32_t on) { return on ? TSCL::on_ball.count : TSCL::off_ball.count; }

void GameType_OnBoxOut(GAME_ACTOR* player, float value) {
  const int32_t s = TC::Slot(player);
  if (s && player->team == TC::Defence()) TSCL::box[s - 1] = {player, value};
}
void GameType_OnBoxOutRebound(GAME_ACTOR* rebounder) {
  GAME_ACTOR* main = nullptr;
  if (rebounder && rebounder->team == TC::Offence() && GameType_GetMainDefender(rebounder, &main))
    if (const int32_t s = TC::Slot(main)) TSCL::box[s - 1] = {};
  TSCL::FlushBox();
}
void GameType_OnBoxOutScored(GAME_ACTOR*) { TSCL::FlushBox(); }
void GameType_OnBoxOutFoul(int32_t kind) {
  if (kind == 8) TSCL::FlushBox();
}
void GameType_OnFoulBoxOut() { TSCL::FlushBox(); }

void GameType_OnOutletRebound(GAME_ACTOR* rebounder) {
  const int32_t s = TC::Slot(rebounder);
  if ((s != 4 && s != 5) || rebounder->team != TC::Defence()) return;
  if (TC::Rating(rebounder, 8) > 60 || TC::Rating(rebounder, 9) > 60) return;
  TSCL::outlet = {rebounder, 5.0f, 5.0f};
}

void GameType_RememberRestartPlayer(GAME_ACTOR* player) { TSCL::restart.player = player; }
void GameType_OnRestartCatch(GAME_ACTOR* catcher) { TSCL::Gained(catcher); }
void GameType_OnRestartBallGained(GAME_ACTOR* player) {
  if (TSCL::restart.active) TSCL::Gained(player);
}
GAME_ACTOR* GameType_GetRestartPlayer() { return TSCL::restart.player; }

void GameType_OnPlayerEvaluated(GAME_ACTOR* player) {
  const int32_t state = TC::GameState();
  const auto dead_ball = TC::Sv().Rules_IsDeadBallEvaluation;
  if (state != TC::kLive && !(state == TC::kDeadBall && dead_ball && dead_ball())) return;
  const int32_t index = Rules_GetPlayerChannelIndex(player);
  if (index < 0 || index >= RULES_CHANNEL_USERS) return;
  float* list = TSCL::rhythm.times[index];
  const float now = GameTimer_GetRootSeconds();
  list[0] = now;
  std::sort(list, list + 5, [](float a, float b) { return a > b; });
  if (now >= TSCL::rhythm.not_before[index]) {
    TC::Award(player, 23);
    TSCL::rhythm.not_before[index] = now + 6.0f;
    list[0] = list[1] = -FLT_MAX;
  }
}
