#include "gameplay/reactions/tracker_table.h"

#include <initializer_list>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/reactions/tracker_common.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/stats/player_channels.h"

const SITUATION_TRACKER_DESC* const GAMETYPE_TRACKER_TABLE[GAMETYPE_TRACKER_ROWS] = {
    &TRACKER_HELP_POSITION,    &TRACKER_CROWDING,           &TRACKER_BALL_HOLD,       &TRACKER_ROLE_SPOT,
    &TRACKER_SHOT_CREATION,    &TRACKER_STOP_CREDIT,        &TRACKER_INTERCEPT_GAMBLE, &TRACKER_SHOT_RHYTHM,
    &TRACKER_SCREEN_ASSIST,    &TRACKER_MATCHUPS,           &TRACKER_TRANSITION_STOPPER, &TRACKER_SECOND_ASSIST,
    &TRACKER_RESTART_PASS,     &TRACKER_LATE_CLOCK_OPEN,    &TRACKER_LOST_BALL,       &TRACKER_OUTLET,
    &TRACKER_OUTNUMBERED_STOP, &TRACKER_TRANSITION_BACK,    &TRACKER_TRANSITION_SPACING, &TRACKER_SCREEN_CONTACT,
    &TRACKER_LOOSE_PASS,       &TRACKER_MOVE_PASS,          &TRACKER_BOX_OUT,         &TRACKER_BLOCK_JUMP,
    &TRACKER_DEFERRED_A,       &TRACKER_BALL_MOVEMENT,      &TRACKER_PRESSURE,        &TRACKER_DEFERRED_B,
};
static_assert(GAMETYPE_TRACKER_ROWS <= GAMETYPE_TRACKER_RUN_LIST, "the rules' run list holds the table");

namespace tracker_table_local {
constexpr int32_t kSlotsPerTracker = 3;
struct DEFERRED {
  int32_t channels[kSlotsPerTracker];
  TRACKER_DEFERRED_SLOT slots[kSlotsPerTracker];
};
constexpr TRACKER_DEFERRED_SLOT kEmpty = {-1, 0.0f, 0.0f, 0};
DEFERRED a = {{17, 68, 40}, {kEmpty, kEmpty, kEmpty}};
DEFERRED b = {{52, 53, 20}, {kEmpty, kEmpty, kEmpty}};

TRACKER_DEFERRED_SLOT* Find(int32_t channel) {
  for (DEFERRED* d : {&a, &b})
    for (int32_t i = 0; i < kSlotsPerTracker; ++i)
      if (d->channels[i] == channel) return &d->slots[i];
  return nullptr;
}
void Clear(DEFERRED& d) {
  for (TRACKER_DEFERRED_SLOT& s : d.slots) s = kEmpty;
}
void Flush(DEFERRED& d, int32_t i) {
  TRACKER_DEFERRED_SLOT& s = d.slots[i];
  if (s.index < 0 || s.flushed) return;
  const int32_t ch = d.channels[i];
  Rules_AddPlayerChannelPoints(s.index, ch, ch == 40 ? GAMETYPE_DEFER_FLAG : 0u, s.amount);
  s.flushed = 1;
}
void FlushAll(DEFERRED& d) {
  for (int32_t i = 0; i < kSlotsPerTracker; ++i) Flush(d, i);
}
void FlushDue(DEFERRED& d) {
  const float now = GameTimer_GetRootSeconds();
  for (int32_t i = 0; i < kSlotsPerTracker; ++i)
    if (d.slots[i].index >= 0 && now > d.slots[i].due) Flush(d, i);
}
// Empties the slot; a flushed amount is taken back from the channel.
void Cancel(int32_t channel) {
  TRACKER_DEFERRED_SLOT* s = Find(channel);
  if (!s || s->index < 0) return;
  if (s->flushed) Rules_WithdrawChannelPoints(s->index, channel, s->amount);
  *s = kEmpty;
}
bool Holds(int32_t channel, int32_t index) {
  const TRACKER_DEFERRED_SLOT* s = Find(channel);
  return s && s->index >= 0 && s->index == index;
}

void InitA() { Clear(a); }
void InitB() { Clear(b); }
void UpdateA(uint32_t, float) { FlushDue(a); }
void UpdateB(uint32_t flags, float) {
  if (flags & TRACKER_FLAG_SHOT_RELEASED)
    FlushAll(b);
  else
    FlushDue(b);
}
void BreakA(uint32_t) { FlushAll(a); }
void BreakB(uint32_t) { FlushAll(b); }
}  // namespace tracker_table_local

namespace TTL = tracker_table_local;

const SITUATION_TRACKER_DESC TRACKER_DEFERRED_A = {&TTL::InitA, &TTL::InitA, &TTL::UpdateA, &TTL::BreakA};
const SITUATION_TRACKER_DESC TRACKER_DEFERRED_B = {&TTL::InitB, &TTL::InitB, &TTL::UpdateB, &TTL::BreakB};

int32_t GameType_IsDeferredChannel(int32_t channel) { return TTL::Find(channel) ? 1 : 0; }

void GameType_DeferChannelAward(int32_t channel, int32_t index, float amount) {
  TRACKER_DEFERRED_SLOT* s = TTL::Find(channel);
  if (!s) return;
  *s = TRACKER_DEFERRED_SLOT{index, amount, GameTimer_GetRootSeconds() + GAMETYPE_DEFER_TIME, 0};
}

void GameType_CancelDeferredAwards(int32_t kind, int32_t, int32_t counter, int32_t, GAME_ACTOR* actor) {
  constexpr int32_t kTakenBack = 2;
  if (kind != kTakenBack) return;
  const int32_t index = actor ? Rules_GetPlayerChannelIndex(actor) : -1;
  switch (counter) {
    case RULES_COUNTER_STEALS: {
      if (TTL::Holds(17, index)) TTL::Cancel(17);
      const auto other = tracker_common::Sv().Rules_GetPossessionRecordPlayer;
      GAME_ACTOR* party = other ? other() : nullptr;
      if (party && TTL::Holds(68, Rules_GetPlayerChannelIndex(party))) TTL::Cancel(68);
      if (TTL::Holds(40, index))
        TTL::Cancel(40);
      else if (TRACKER_DEFERRED_SLOT* s = TTL::Find(40))
        *s = TTL::kEmpty;
      return;
    }
    case RULES_COUNTER_OFFENSIVE_REBOUNDS:
      if (TTL::Holds(52, index)) TTL::Cancel(52);
      TTL::Cancel(53);
      return;
    case RULES_COUNTER_DEFENSIVE_REBOUNDS:
      if (TTL::Holds(20, index)) TTL::Cancel(20);
      return;
    default: return;
  }
}

void GameType_FlushDeferredAwardsB() { TTL::FlushAll(TTL::b); }

const TRACKER_DEFERRED_SLOT* GameType_GetDeferredSlot(int32_t channel) { return TTL::Find(channel); }
