#include "gameplay/rules/history/play_recorder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/situation_tallies.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/tendencies/tendency_counters.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/history/situation_steps.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/rating_scheme.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/anim/state/anim_state.h"

namespace play_recorder_local {
RULES_PLAY_RECORDER recorder = {};

bool Live() { return Rules_GetGameState() == GAME_STATE_LIVE; }
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
TEAM_GAME_RECORD* Offence() { return Rules_GetState()->offence; }
TEAM_GAME_RECORD* Defence() { return Rules_GetState()->defence; }
float Dt() { return GameTimer_GetLastStep(); }
TEAM_HISTORY_RECORD* Recording(const GAME_ACTOR* a) { return a ? Rules_GetRecordingHistory(a->team) : nullptr; }
// A recording team that is not the defence.
bool RecordsOnOffence(const GAME_ACTOR* a) { return a && a->team != Defence() && Recording(a); }
int32_t Seconds() { return Rules_GetClockLeftWholeSeconds(); }
bool Clean(const GAME_ACTOR* a) { return a && (!a->anim_state || Anim_IsStateNotBusy(a->anim_state)); }
int32_t Category(const GAME_ACTOR* a) { return a ? Anim_GetStateCategory(a) : -1; }
bool InHoldCategory(const GAME_ACTOR* a) {
  const int32_t c = Category(a);
  return c == 10 || c == 22 || c == 23 || c == 38 || c == 39 || c == 48;
}
void BasketPoint(float out[4]) {
  out[0] = out[1] = 0.0f;
  out[2] = static_cast<float>(Actor_GetAttackDirection(Offence())) * 1274.445f;
  out[3] = 1.0f;
}
bool StickToBasket(const GAME_ACTOR* a, int32_t angle) {
  float b[4];
  BasketPoint(b);
  return Ball_TestStickPass(a, b, angle) != 0;
}
int32_t Feet(float cm) { return static_cast<int32_t>(std::lround(cm * 0.0328084f)); }

uint32_t Field(uint32_t word, int32_t at, int32_t bits) { return (word >> at) & ((1u << bits) - 1u); }
void SetField(uint32_t& word, int32_t at, int32_t bits, uint32_t value) {
  const uint32_t mask = ((1u << bits) - 1u) << at;
  word = (word & ~mask) | ((value << at) & mask);
}
uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
void PutWord(uint8_t* p, uint32_t w) { std::memcpy(p, &w, 4); }

// A byte counter with a companion: both halve before the counter passes 255.
void CountByte(uint8_t& counter, uint8_t* companion) {
  if (counter == 255) {
    counter = static_cast<uint8_t>(counter / 2);
    if (companion) *companion = static_cast<uint8_t>(*companion / 2);
  }
  ++counter;
}
void CountWord(uint32_t& count, uint32_t* companion) {
  if (count >= static_cast<uint32_t>(INT_MAX) - 1) {
    count /= 2;
    if (companion) *companion /= 2;
  }
  ++count;
}

bool Free(const uint8_t* action) { return action[0] == 0 && action[1] == 0; }

bool PassActive(const RULES_PLAY_RECORDER& r) { return Field(r.pass.scratch[1], 14, 6) != 0; }
bool ScreenActive(const RULES_PLAY_RECORDER& r) { return Field(r.screen.scratch[1], 14, 6) != 0; }
bool DriveActive(const RULES_PLAY_RECORDER& r) { return Field(r.drive.scratch[0], 25, 6) != 0; }
uint16_t HandlerWord(const RULES_PLAY_RECORDER& r) {
  uint16_t w;
  std::memcpy(&w, r.handler.scratch + 4, 2);
  return w;
}
bool HandlerActive(const RULES_PLAY_RECORDER& r) { return (HandlerWord(r) >> 10) != 0; }
void ClearHandler(RULES_PLAY_RECORDER& r) { r.handler = RULES_HANDLER_BLOCK{}; }
void FreeDrive(RULES_PLAY_RECORDER& r) {
  r.drive = RULES_DRIVE_BLOCK{};
  r.drive.pre_stamp = -1.0f;
  r.drive_started = 0;
}

// The 8-byte scratch record of a block with the spot in its first bytes.
void SpotScratch(uint32_t scratch[2], const int8_t spot[2]) {
  uint8_t* b = reinterpret_cast<uint8_t*>(scratch);
  b[0] = static_cast<uint8_t>(spot[0]);
  b[1] = static_cast<uint8_t>(spot[1]);
}

void MarkBucket(RULES_PLAY_RECORDER& r, int32_t b) {
  if (b == r.last_bucket) return;
  r.last_bucket = b;
  uint8_t* e = Rules_GetCurrentPossessionEntry(Rules_GetRecordingHistory(r.team));
  if (!e) return;
  PutWord(e, Word(e) | (1u << b));
  for (int32_t w = 1; w <= 3; ++w)
    if (e[w * 4 + b] == 255) e[w * 4 + b] = 0;
}







// A remembered shot spot is in use once its seconds word reaches 1024.
bool IsSpotInUse(const uint8_t* s) {
  uint16_t w;
  std::memcpy(&w, s + 4, 2);
  return w >= 1024;
}
}  // namespace play_recorder_local

namespace PRL = play_recorder_local;

void Rules_NoteRatingRange(const GAME_ACTOR* actor, int32_t* high, int32_t* low) {
  if (!actor || !high || !low) return;
  const int32_t v = Rules_GetRatingPercent(actor);
  *high = std::max(*high, v);
  *low = std::min(*low, v);
}

void Rules_BeginPendingAction(GAME_ACTOR* actor, GAME_ACTOR* other, RULES_PENDING_HEADER* block) {
  using namespace play_recorder_local;
  if (!actor || !block) return;
  RULES_PENDING_HEADER& h = *block;
  h.rating_high = 0;
  h.rating_low = 100;
  Rules_NoteRatingRange(actor, &h.rating_high, &h.rating_low);
  h.actor = actor;
  h.other = other;
  h.start_time = h.last_time = Rules_Now();
  h.timers[0] = h.timers[1] = 0.0f;
  h.ready = MultiAnim_CountReadyTeamMates(actor);
  h.seconds_left = Seconds();
  MultiAnim_GetCourtFeet(actor, h.spot);
}

void Rules_CountPlayerShotCategory(const GAME_ACTOR* actor, TEAM_HISTORY_RECORD* h) {
  using namespace play_recorder_local;
  if (!actor || !h) return;
  const int32_t c = Category(actor);
  if (c != 22 && c != 23) return;
  uint8_t* e = h->shot_categories[Rules_GetPlayerCode(actor)];
  CountByte(e[3], &e[2]);
}

void Rules_CountPlayerFinishCategory(const GAME_ACTOR* actor, TEAM_HISTORY_RECORD* h) {
  using namespace play_recorder_local;
  if (!actor || !h) return;
  const int32_t c = Category(actor);
  if (c != 23 && c != 39) return;
  uint8_t* e = h->finish_categories[Rules_GetPlayerCode(actor)][c == 39 ? 0 : 1];
  CountByte(e[4], &e[3]);
}

void Rules_CheckPassBlock(GAME_ACTOR* holder) {
  using namespace play_recorder_local;
  RULES_PLAY_RECORDER& r = recorder;
  RULES_PASS_BLOCK& p = r.pass;
  if (!PassActive(r)) {
    p.head.actor = nullptr;
    return;
  }
  const float now = Rules_Now();
  const int32_t s = GameMode_IsLocalVariant2() ? 8 : (Ball_GetCurrentBall() ? Ball_GetCurrentBall()->state : 0);
  bool refresh = !Live() || s == 7;
  if (!refresh) {
    if (p.head.actor == holder || !p.head.actor || p.head.actor->team != Offence()) {
      refresh = true;
    } else if (Category(holder) == 0x24 || DriveActive(r) || s == 3) {
      return Rules_RecordPassAction(p.head.actor, p.head.other);
    } else if (s == 5) {
      p.head.last_time = now;
      return;
    } else if (s == 1 && now - p.hold_time < 5.0f) {
      p.head.last_time = now;
      return;
    } else {
      refresh = true;
    }
  }
  if (p.head.actor == holder) p.hold_time = now;
  Rules_NoteRatingRange(holder, &p.head.rating_high, &p.head.rating_low);
  if (p.head.actor == holder && InHoldCategory(holder)) return;
  if (now - p.head.last_time <= 4.0f && p.head.actor == holder) return;
  if (Category(p.head.actor) == 0x24) {
    p.head.last_time = now - 4.0f + 0.25f;
    return;
  }
  Rules_RecordPassAction(p.head.actor, p.head.other);
}

void Rules_CheckScreenBlock(GAME_ACTOR* holder) {
  using namespace play_recorder_local;
  RULES_PLAY_RECORDER& r = recorder;
  RULES_SCREEN_BLOCK& b = r.screen;
  if (!ScreenActive(r)) {
    b.head.actor = nullptr;
    return;
  }
  Rules_NoteRatingRange(holder, &b.head.rating_high, &b.head.rating_low);
  const bool s = StickToBasket(b.head.actor, 20025);
  if (s) b.head.timers[1] += Dt();
  if (holder == b.head.actor && (s || Rules_Now() - b.head.last_time <= 4.0f)) return;
  Rules_RecordScreenRingAction(b.head.actor);
}

void Rules_CheckDriveBlock(GAME_ACTOR* holder) {
  using namespace play_recorder_local;
  RULES_PLAY_RECORDER& r = recorder;
  RULES_DRIVE_BLOCK& d = r.drive;
  if (!d.head.actor || !DriveActive(r)) return;
  Rules_NoteRatingRange(holder, &d.head.rating_high, &d.head.rating_low);
  if (PassActive(r)) {
    Rules_RecordDriveTendency(d.head.actor, 1, 0);
    return;
  }
  if (holder == d.head.actor) {
    const ANIM_STATE* st = holder->anim_state;
    if (st && st->time_in_state > 2.5f) Rules_RecordDriveTendency(holder, d.count_e <= 1 ? 1 : 0, 0);
    return;
  }
  Rules_RecordDriveTendency(d.head.actor, 0, 0);
}

void Rules_UpdateHandlerBlock(TEAM_GAME_RECORD* team, GAME_ACTOR* holder, int32_t active) {
  using namespace play_recorder_local;
  RULES_PLAY_RECORDER& r = recorder;
  RULES_HANDLER_BLOCK& b = r.handler;
  if (b.head.actor && b.head.actor->team != team) ClearHandler(r);
  const bool clean = holder && Clean(holder);
  if (active && !clean) {
    if (holder && holder == b.head.actor) Rules_RecordScreenAction(b.head.actor, 0, 4);
    else ClearHandler(r);
    return;
  }
  if (GAME_ACTOR* a = b.head.actor) {
    if (MultiAnim_IsPastFrontLine(a)) Rules_NoteRatingRange(a, &b.head.rating_high, &b.head.rating_low);
    const bool ball_shot = !GameMode_IsLocalVariant2() && Ball_GetCurrentBall() && Ball_GetCurrentBall()->state == 3;
    if (a != holder) {
      if (!ball_shot) Rules_RecordScreenAction(a, 0, 4);
    } else if (!MultiAnim_IsPastFrontLine(a)) {
      Rules_RecordScreenAction(a, 0, 4);
    }
  }
  if (!r.tracked_handler && !b.head.actor && holder && MultiAnim_IsPastFrontLine(holder)) {
    r.front_entry_time = Rules_Now();
    Rules_StartHandlerBlock(holder);
  }
}

int32_t Rules_WatchPassStick(GAME_ACTOR* actor, TEAM_GAME_RECORD* team) {
  using namespace play_recorder_local;
  RULES_PLAY_RECORDER& r = recorder;
  if (!actor || actor->team != team || !actor->controller) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  float b[4];
  BasketPoint(b);
  const int32_t to_basket = player_geometry_inline::AngleTo(Actor_GetPositionOrOrigin(actor), b);
  const bool held = !(c->buttons & 4u) && Category(actor) == 0x24 && c->stick_magnitude > 0.25f &&
                    std::abs(static_cast<int32_t>(static_cast<int16_t>(c->stick_angle - to_basket))) <= 10923;
  if (held) r.pass.stick_time += Dt();
  bool started = false;
  if (r.pass.stick_time > 0.3333f && !PassActive(r) && held) {
    Rules_StartPassBlock(actor, nullptr);
    started = true;
  }
  if (PassActive(r) && r.drive.head.actor) Rules_RecordDriveTendency(r.drive.head.actor, 1, 0);
  return started ? 1 : 0;
}

int32_t Rules_WatchDriveStart(TEAM_GAME_RECORD* team, GAME_ACTOR* actor) {
  using namespace play_recorder_local;
  RULES_PLAY_RECORDER& r = recorder;
  if (!actor || actor->team != team || Category(actor) == 0x24 || !Live() || r.post_mark || r.screen.head.actor ||
      PassActive(r) || !actor->anim_state || Anim_IsStateNotBusy(actor->anim_state))
    return 0;
  const bool s = StickToBasket(actor, 20025);
  RULES_DRIVE_BLOCK& d = r.drive;
  if (!d.head.actor) {
    if (MultiAnim_IsInMidRange(actor) && s) {
      if (d.pre_stamp <= 0.0f) {
        d.spot_value = Behavior_EvaluateOwnSpot(actor);
        d.pre_stamp = Rules_Now();
        MultiAnim_GetCourtFeet(actor, d.pre_spot);
        d.pre_ready = MultiAnim_CountReadyTeamMates(actor);
        float at[4];
        std::memcpy(at, Actor_GetPositionOrOrigin(actor), sizeof at);
        GAME_ACTOR* m = Player_FindNearestOnTeam(team, actor, at);
        d.nearest_distance = m ? Player_GetDistanceTo(actor, m) : 3048.0f;
        d.time_a = d.time_b = 0.0f;
        d.count_e = d.count_d = 0;
      }
      if (Rules_Now() - d.pre_stamp > 0.5f) Rules_StartDriveBlock(actor, d.pre_spot);
    } else if (!InHoldCategory(actor)) {
      d.pre_stamp = -1.0f;
    }
    return d.head.actor ? 1 : 0;
  }
  if (!MultiAnim_IsPastFrontLine(d.head.actor)) return 1;
  Rules_NoteRatingRange(d.head.actor, &d.head.rating_high, &d.head.rating_low);
  if (s) {
    if (StickToBasket(actor, 11833)) d.time_a += Dt();
    if (actor->controller && (actor->controller->buttons & 4u)) d.time_b += Dt();
  }
  return 1;
}

RULES_PLAY_RECORDER* Rules_GetPlayRecorder() { return &PRL::recorder; }

void Rules_ClearPlayRecorder() {
  PRL::recorder = RULES_PLAY_RECORDER{};
  PRL::recorder.last_bucket = -1;
  PRL::recorder.drive.pre_stamp = -1.0f;
  PRL::recorder.screen_used_time = -1.0f;
}

int32_t Rules_GetRatingPercent(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  return static_cast<int32_t>(std::lround(TeamAI_InterpolateRating(actor, 0, Player_GetDistanceToPoint(actor, basket)) * 100.0f));
}

uint8_t* Rules_GetCurrentPossessionEntry(TEAM_HISTORY_RECORD* h) {
  if (!h) return nullptr;
  RULES_POSSESSION_BANK& b = h->banks[Rules_GetMarginClass(PRL::recorder.margin)];
  return b.entries[b.write_index % RULES_BANK_ENTRIES];
}

void Rules_StartPossessionRecord(TEAM_GAME_RECORD* team) {
  TEAM_HISTORY_RECORD* h = Rules_GetRecordingHistory(team);
  if (!h) return;
  RULES_PLAY_RECORDER& r = PRL::recorder;
  const RULES_PLAY_RECORDER kept = r;
  Rules_ClearPlayRecorder();
  Rules_GetFirstTouchTracker()->counted = 0;
  r.pressure_stamp = kept.pressure_stamp;
  r.catch_stamp = kept.catch_stamp;
  r.action_stamps[0] = kept.action_stamps[0];
  r.action_stamps[1] = kept.action_stamps[1];
  r.state_stamp = kept.state_stamp;
  r.team = team;
  r.game_clock = Rules_GetGameClock();
  r.time_left = Actor_GetClockTimeLeft();
  r.margin = Rules_GetScoreMargin(team);
  uint8_t* e = Rules_GetCurrentPossessionEntry(h);
  std::memset(e, 0, RULES_ENTRY_BYTES);
  const int32_t margin = std::clamp(r.margin, -31, 31);
  const uint32_t word0 = ((static_cast<uint32_t>(Rules_GetMarginClass(r.margin)) << 6) | (static_cast<uint32_t>(margin) & 0x3fu)) << 3;
  PRL::PutWord(e, word0);
  for (int32_t w = 1; w <= 3; ++w) PRL::PutWord(e + 4 * w, 0x00ffffffu);
}

int32_t Rules_RecordPossessionAction(TEAM_HISTORY_RECORD* h, const GAME_ACTOR* actor, int32_t kind, uint32_t flags,
                                     int32_t parameter) {
  uint8_t* e = Rules_GetCurrentPossessionEntry(h);
  if (!e || !actor) return 0;
  for (int32_t k = 0; k < RULES_ENTRY_ACTIONS; ++k) {
    uint8_t* a = e + RULES_ACTIONS_AT + k * RULES_ACTION_BYTES;
    if (!PRL::Free(a)) continue;
    std::memset(a, 0, RULES_ACTION_BYTES);
    a[0] = static_cast<uint8_t>(kind & 0x3f);
    a[1] = static_cast<uint8_t>(std::min(PRL::Seconds(), 63));
    a[2] = static_cast<uint8_t>((parameter & 0xf) << 3);
    a[3] = static_cast<uint8_t>(Rules_GetPlayerCode(actor) & 0xf);
    const uint16_t f = static_cast<uint16_t>(flags & 0x3ffu);
    std::memcpy(a + 6, &f, 2);
    int8_t spot[2];
    MultiAnim_GetCourtFeet(actor, spot);
    a[8] = static_cast<uint8_t>(spot[0]);
    a[9] = static_cast<uint8_t>(spot[1]);
    return k * 5 + 10;
  }
  return 0;
}

void Rules_RecordScreenAction(GAME_ACTOR* actor, int32_t finished, int32_t kind) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  if (!actor || actor->team != PRL::Offence()) return;
  const RULES_HANDLER_BLOCK& b = r.handler;
  const bool marked = b.marks[0] || b.marks[1] || b.marks[2];
  // A fresh, unmarked stay is not worth a record; the block goes either way.
  if (Rules_Now() - b.head.start_time >= 60.96f || marked || finished) {
    const uint32_t flags = (b.marks[0] ? 4u : 0u) | (b.marks[1] ? 8u : 0u) | (b.marks[2] ? 0x200u : 0u);
    Rules_RecordPossessionAction(PRL::Recording(actor), actor, kind, flags, kind);
  }
  PRL::ClearHandler(r);
}

void Rules_RecordPassAction(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  TEAM_HISTORY_RECORD* h = PRL::Recording(passer);
  RULES_PASS_BLOCK& p = r.pass;
  if (!h || passer->team != PRL::Offence()) return;
  if (passer == r.recorded_passer && receiver == r.recorded_receiver) return;
  const float since = Rules_Now() - p.head.start_time;
  const bool caught = receiver && Rules_GetBallHolder() == receiver;
  if (since < 1.25f && !caught) return;
  uint8_t* e = h->pass_ring[h->pass_ring_index % RULES_RING_ENTRIES];
  uint32_t words[2] = {p.scratch[0], p.scratch[1]};
  PRL::SetField(words[1], 9, 5, static_cast<uint32_t>(std::clamp(static_cast<int32_t>(since), 0, 24)));
  PRL::SetField(words[1], 0, 4, 2);
  int32_t diff = 0;
  if (receiver) {
    const PLAYERDATA* a = Actor_GetPlayerRow(passer);
    const PLAYERDATA* b = Actor_GetPlayerRow(receiver);
    diff = std::clamp(RosterRecord_GetCompositeRating(a) - RosterRecord_GetCompositeRating(b), -20, 20);
  }
  PRL::SetField(words[1], 4, 5, static_cast<uint32_t>(diff));
  std::memcpy(e, words, 8);
  Rules_RecordPossessionAction(h, passer, 2, 0, 2);
  h->pass_ring_index = (h->pass_ring_index + 1) % RULES_RING_ENTRIES;
  r.recorded_passer = passer;
  r.recorded_receiver = receiver;
  p = RULES_PASS_BLOCK{};
}

void Rules_RecordScreenRingAction(GAME_ACTOR* screener) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  TEAM_HISTORY_RECORD* h = PRL::Recording(screener);
  if (!h || screener->team != PRL::Offence()) return;
  RULES_SCREEN_BLOCK& b = r.screen;
  uint8_t* e = h->screen_ring[h->screen_ring_index % RULES_RING_ENTRIES];
  uint32_t words[2] = {b.scratch[0], b.scratch[1]};
  const float since = Rules_Now() - b.head.start_time;
  PRL::SetField(words[1], 9, 5, static_cast<uint32_t>(std::clamp(static_cast<int32_t>(since), 0, 24)));
  PRL::SetField(words[1], 4, 5, 0);
  words[1] |= static_cast<uint32_t>(Rules_GetScreenUseFlag(screener)) & 0x110u;
  std::memcpy(e, words, 8);
  Rules_RecordPossessionAction(h, screener, 3, static_cast<uint32_t>(Rules_GetScreenUseFlag(screener)), 3);
  h->screen_ring_index = (h->screen_ring_index + 1) % RULES_RING_ENTRIES;
  b = RULES_SCREEN_BLOCK{};
  r.screen_used_time = -1.0f;
}

int32_t Rules_GetScreenUseFlag(const GAME_ACTOR* actor) {
  const RULES_PLAY_RECORDER& r = PRL::recorder;
  if (!actor || r.screen_used_time < 0.0f) return 0;
  return Rules_Now() - r.screen_used_time < 1.25f ? 16 : 256;
}

void Rules_CopyPlayMemory(TEAM_HISTORY_RECORD* to, const TEAM_HISTORY_RECORD* from) {
  if (!to || !from || to == from) return;
  std::memcpy(to->banks, from->banks, sizeof to->banks);
  std::memcpy(to->pass_ring, from->pass_ring, sizeof to->pass_ring);
  std::memcpy(to->screen_ring, from->screen_ring, sizeof to->screen_ring);
  to->pass_ring_index = from->pass_ring_index;
  to->screen_ring_index = from->screen_ring_index;
  Rules_ClampTeamHistory(to);
}

int32_t Rules_PickRememberedSpot(const TEAM_HISTORY_RECORD* h, uint8_t out[12], int32_t family, int32_t slot) {
  if (!h || !out || family < 0 || family > 3) return 0;
  const uint8_t* choice = nullptr;
  size_t bytes = 0;
  int32_t matches = 0;
  auto consider = [&](const uint8_t* e, size_t n, bool used, int32_t code) {
    if (!used || code != slot) return;
    ++matches;
    if (PRL::Draw() < 1.0f / static_cast<float>(matches)) choice = e, bytes = n;
  };
  if (family == 0) {
    for (const uint8_t* e : h->shot_spots) consider(e, 10, PRL::IsSpotInUse(e), e[6] & 0xf);
  } else if (family == 1) {
    for (const uint8_t* e : h->drive_spots) {
      const uint32_t w0 = PRL::Word(e), w1 = PRL::Word(e + 4);
      consider(e, 12, PRL::Field(w1, 0, 6) != 0, static_cast<int32_t>(PRL::Field(w0, 0, 4)));
    }
  } else {
    for (const uint8_t* e : h->screen_spots[family - 2]) {
      const uint32_t w1 = PRL::Word(e + 4);
      consider(e, 8, PRL::Field(w1, 14, 6) != 0, static_cast<int32_t>(PRL::Field(w1, 0, 4)));
    }
  }
  if (!choice) return 0;
  std::memset(out, 0, 12);
  std::memcpy(out, choice, bytes);
  return 1;
}

int32_t Rules_WeighPassTargets(const RULES_TEAM_TENDENCIES* t, const GAME_ACTOR* passer, RULES_PASS_TARGET out[6]) {
  if (!t || !passer || !passer->team || !out) return 0;
  int32_t n = 0;
  float distance[6] = {};
  for (GAME_ACTOR* m = passer->team->first_player; m && n < 6; m = Actor_GetNextTeammate(m)) {
    if (m == passer) continue;
    float d = Player_GetDistanceTo(passer, m);
    if (d > 3048.0f) continue;
    out[n] = {m, 0.0f};
    distance[n++] = std::max(d, 304.8f);
  }
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i; j > 0 && distance[j] < distance[j - 1]; --j) {
      std::swap(distance[j], distance[j - 1]);
      std::swap(out[j], out[j - 1]);
    }
  const int32_t from = std::clamp(Rules_GetPlayerCode(passer), 0, RULES_SPOT_CODES - 1);
  float total = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t to = std::clamp(Rules_GetPlayerCode(out[i].player), 0, 5);
    out[i].weight = distance[i] * t->spot_pair_weights[from][to];
    total += out[i].weight;
  }
  for (int32_t i = 0; i < n; ++i) out[i].weight = total - out[i].weight;
  const float divisor = std::max(total, 1.0f);
  for (int32_t i = 0; i < n; ++i) out[i].weight /= divisor;
  return n;
}

int32_t Rules_GetCourtRegion(const float p[4]) {
  static constexpr float kPoints[13][2] = {{275, 1100}, {-275, 1100}, {275, 750}, {-275, 750}, {550, 650},
                                           {-550, 650}, {710, 1300}, {-710, 1300}, {350, 1300}, {-350, 1300},
                                           {0, 750},    {0, 500},    {0, 0}};
  if (!p) return 12;
  if (p[2] > 929.64f && std::fabs(p[0]) < 167.64f) return 12;
  int32_t best = 0;
  float best_d = 0.0f;
  for (int32_t k = 0; k < 13; ++k) {
    const float dx = p[0] - kPoints[k][0], dz = p[2] - kPoints[k][1];
    const float d = dx * dx + dz * dz;
    if (k == 0 || d < best_d) best = k, best_d = d;
  }
  return best;
}

uint32_t Rules_GetCourtRegionText(int32_t region) {
  static constexpr std::array<uint32_t, 13> kTexts = [] {
    std::array<uint32_t, 13> out{};
    for (int32_t i = 0; i < 13; ++i) {
      char name[] = "COURT_REGION_00";
      name[13] = static_cast<char>('0' + i / 10);
      name[14] = static_cast<char>('0' + i % 10);
      out[i] = Util_HashNameConst(name);
    }
    return out;
  }();
  return region >= 0 && region < 13 ? kTexts[region] : 0u;
}

uint32_t Rules_GetFavouriteSpotText(const TEAM_GAME_RECORD* team) {
  constexpr float kFavouriteWeight = 0.1f;
  constexpr uint32_t kManySpots = 4;
  const RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(team);
  const int32_t n = std::clamp(t->spot_count, 0, RULES_TEAM_SPOTS);
  if (n == 0) return 0;
  uint32_t heavy = 0;
  const RULES_TEAM_SPOT* chosen = nullptr;
  for (int32_t i = 0; i < n; ++i) {
    if (!(t->spots[i].probability >= kFavouriteWeight)) continue;
    ++heavy;
    if (!chosen) chosen = &t->spots[i];
  }
  if (heavy >= kManySpots) return Util_HashNameConst("COURT_REGION_MANY");
  if (!chosen) chosen = &t->spots[0];
  const float point[4] = {chosen->spot[0] * 30.48f, 0.0f, chosen->spot[1] * 30.48f, 1.0f};
  return Rules_GetCourtRegionText(Rules_GetCourtRegion(point));
}

void Rules_CountActionsByBucket(RULES_TEAM_TENDENCIES* t, const TEAM_HISTORY_RECORD* h, int32_t bank,
                                int32_t out[3]) {
  for (int32_t b = 0; b < 3; ++b) out[b] = 0;
  if (!t || !h || bank < 0 || bank >= RULES_BANKS) return;
  for (const uint8_t* e : h->banks[bank].entries) {
    bool counted[3] = {};
    for (int32_t k = 0; k < RULES_ENTRY_ACTIONS; ++k) {
      const uint8_t* a = e + RULES_ACTIONS_AT + k * RULES_ACTION_BYTES;
      if (PRL::Free(a)) continue;
      const int32_t kind = a[0] & 0x3f;
      const float depth = static_cast<int8_t>(a[9]) * 30.48f, x = static_cast<int8_t>(a[8]) * 30.48f;
      if ((kind & 0xf) == 0 && depth > 807.72f && std::fabs(x) < 289.56f) continue;
      const int32_t seconds = a[1] & 0x3f;
      const int32_t b = seconds <= 8 ? 0 : (seconds <= 16 ? 1 : 2);
      if (!counted[b]) counted[b] = true, ++out[b];
      const int32_t slot = std::min(a[3] & 0xf, RULES_PLAYER_CODES - 1);
      t->action_counts[bank][b][slot][std::min(kind, RULES_ACTION_VALUES - 1)] += 1.0f;
      t->bucket_totals[bank][b] += 1.0f;
    }
  }
}

// ------------------------------------------------------------ recorder

void Rules_NotifyWhistle(TEAM_GAME_RECORD* team) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  r.team = nullptr;
  TEAM_HISTORY_RECORD* h = Rules_GetRecordingHistory(team);
  if (!h) return;
  Rules_CheckPendingActions(Rules_GetLiveHolder());
  const float lasted = r.game_clock - Rules_GetGameClock();
  if (std::lround(lasted) > 0) {
    RULES_POSSESSION_BANK& b = h->banks[Rules_GetMarginClass(r.margin)];
    b.write_index = (b.write_index + 1) % RULES_BANK_ENTRIES;
    Rules_ClearPlayRecorder();
  }
}

void Rules_EnsurePossessionRecord(GAME_ACTOR* actor) {
  TEAM_HISTORY_RECORD* h = PRL::Recording(actor);
  uint8_t* e = Rules_GetCurrentPossessionEntry(h);
  if (!e) return;
  for (int32_t k = 0; k < RULES_ENTRY_ACTIONS; ++k)
    if (PRL::Free(e + RULES_ACTIONS_AT + k * RULES_ACTION_BYTES)) return;
  Rules_NotifyWhistle(PRL::recorder.team ? PRL::recorder.team : actor->team);
  Rules_StartPossessionRecord(actor->team);
}

void Rules_StartHandlerBlock(GAME_ACTOR* actor) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  if (!actor) return;
  if (PRL::HandlerActive(r)) Rules_RecordScreenAction(actor, 0, 4);
  else Rules_EnsurePossessionRecord(actor);
  Rules_BeginPendingAction(actor, nullptr, &r.handler.head);
  if (!PRL::RecordsOnOffence(actor)) return;
  uint8_t* s = r.handler.scratch;
  s[0] = static_cast<uint8_t>(r.handler.head.spot[0]);
  s[1] = static_cast<uint8_t>(r.handler.head.spot[1]);
  uint16_t w2;
  std::memcpy(&w2, s + 2, 2);
  w2 = static_cast<uint16_t>((w2 & 0xf800u) | (static_cast<uint16_t>(r.handler.head.rating_high) & 0xffu) |
                             ((static_cast<uint16_t>(std::min(r.handler.head.ready, 7)) & 7u) << 8));
  std::memcpy(s + 2, &w2, 2);
  uint16_t w4 = PRL::HandlerWord(r);
  w4 = static_cast<uint16_t>((w4 & 0x3ffu) | ((static_cast<uint16_t>(std::min(r.handler.head.seconds_left, 63)) & 0x3fu) << 10));
  std::memcpy(s + 4, &w4, 2);
}

void Rules_StartPassBlock(GAME_ACTOR* actor, GAME_ACTOR* receiver) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  if (!actor || !actor->controller || actor->controller->user_slot == -1 || actor->controller->requested_move != 53) return;
  RULES_PASS_BLOCK& p = r.pass;
  if (PRL::PassActive(r)) {
    if (p.head.actor == actor || Rules_Now() - p.head.start_time < 4.0f) {
      p.head.last_time = Rules_Now();
      p.head.other = receiver;
      return;
    }
    Rules_RecordPassAction(p.head.actor, p.head.other);
  } else {
    if (r.drive.head.actor) Rules_RecordDriveTendency(r.drive.head.actor, 1, 0);
    Rules_EnsurePossessionRecord(actor);
  }
  Rules_BeginPendingAction(actor, receiver, &p.head);
  p.shot_after_pass = 0;
  if (!PRL::RecordsOnOffence(actor)) return;
  p.scratch[0] = p.scratch[1] = 0;
  PRL::SpotScratch(p.scratch, p.head.spot);
  PRL::SetField(p.scratch[1], 14, 6, static_cast<uint32_t>(std::min(PRL::Seconds(), 63)));
  PRL::SetField(p.scratch[1], 20, 3, static_cast<uint32_t>(std::min(p.head.ready, 7)));
}

void Rules_StartScreenBlock(GAME_ACTOR* actor) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  if (!PRL::RecordsOnOffence(actor)) return;
  RULES_SCREEN_BLOCK& b = r.screen;
  if (PRL::ScreenActive(r)) {
    if (Rules_Now() - b.head.last_time < 4.0f) {
      b.head.last_time = Rules_Now();
      return;
    }
    Rules_RecordScreenRingAction(actor);
  } else {
    Rules_EnsurePossessionRecord(actor);
  }
  Rules_BeginPendingAction(actor, nullptr, &b.head);
  b.scratch[0] = b.scratch[1] = 0;
  PRL::SpotScratch(b.scratch, b.head.spot);
  PRL::SetField(b.scratch[1], 0, 4, static_cast<uint32_t>(Rules_GetPlayerCode(actor)));
  PRL::SetField(b.scratch[1], 14, 6, static_cast<uint32_t>(std::min(PRL::Seconds(), 63)));
  PRL::SetField(b.scratch[1], 20, 3, static_cast<uint32_t>(std::min(b.head.ready, 7)));
}

void Rules_StartDriveBlock(GAME_ACTOR* actor, const int8_t pre_spot[2]) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  RULES_DRIVE_BLOCK& d = r.drive;
  if (!actor || (PRL::DriveActive(r) && d.head.actor == actor)) return;
  Rules_EnsurePossessionRecord(actor);
  GAME_ACTOR* defender = Ball_FindNearestInFrontOfBasket(actor);
  const int32_t feet = defender ? std::min(PRL::Feet(Player_GetDistanceTo(actor, defender)), 15) : 15;
  if (!PRL::RecordsOnOffence(actor)) return;
  Rules_BeginPendingAction(actor, defender, &d.head);
  d.head.ready = d.pre_ready;
  PRL::SetField(d.scratch[1], 17, 4, 0);
  PRL::SetField(d.scratch[0], 17, 8, static_cast<uint32_t>(d.head.rating_high));
  d.count_d = 0;
  const int32_t since_front = std::min(static_cast<int32_t>(std::lround(Rules_Now() - r.front_entry_time)), 15);
  PRL::SetField(d.scratch[1], 21, 4, static_cast<uint32_t>(std::max(since_front, 0)));
  PRL::SetField(d.scratch[0], 25, 6, static_cast<uint32_t>(std::min(PRL::Seconds(), 63)));
  PRL::SetField(d.scratch[1], 14, 3, static_cast<uint32_t>(std::min(d.pre_ready, 7)));
  uint8_t* b = reinterpret_cast<uint8_t*>(d.scratch);
  b[8] = static_cast<uint8_t>(pre_spot ? pre_spot[0] : 0);
  b[9] = static_cast<uint8_t>(pre_spot ? pre_spot[1] : 0);
  d.drive_stamp = Rules_Now();
  r.move_code = 0;
  PRL::SetField(d.scratch[0], 9, 4, static_cast<uint32_t>(feet));
  r.move_distance = Rules_GetDistanceToBasket(actor);
  r.move_marker = -1;
  int32_t diff = 0;
  if (defender)
    diff = std::clamp(RosterRecord_GetCompositeRating(Actor_GetPlayerRow(actor)) -
                          RosterRecord_GetRating31(Actor_GetPlayerRow(defender)),
                      -20, 20);
  PRL::SetField(d.scratch[0], 4, 5, static_cast<uint32_t>(diff));
}

int32_t Rules_CheckPendingActions(GAME_ACTOR* holder) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  Rules_CheckPassBlock(holder);
  Rules_CheckScreenBlock(holder);
  Rules_CheckDriveBlock(holder);
  return PRL::PassActive(r) || PRL::ScreenActive(r) || PRL::DriveActive(r) ? 1 : 0;
}

void Rules_UpdatePlayRecorder() {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  TEAM_GAME_RECORD* offence = PRL::Offence();
  if (!Rules_GetRecordingHistory(offence)) {
    if (r.team && r.team != offence && PRL::Live()) Rules_NotifyWhistle(r.team);
    return;
  }
  GAME_ACTOR* h = Rules_GetLiveHolder();
  if (h || Actor_GetBallHandler()) {
    if (r.team != offence && PRL::Live()) {
      if (r.team) Rules_NotifyWhistle(r.team);
      Rules_StartPossessionRecord(offence);
    }
    if (h) {
      Rules_TrackPostMark(h, offence);
      Rules_WatchPassStick(h, offence);
      Rules_WatchDriveStart(offence, h);
      Rules_CountFirstTouchKind(h);
    }
  }
  Rules_TrackHandlerSpot();
  Rules_TrackOffBallSpot();
  const int32_t active = Rules_CheckPendingActions(h);
  PRL::MarkBucket(r, Rules_GetClockBucket(Actor_GetClockTimeLeft()));
  Rules_UpdateHandlerBlock(offence, h, active);
}

void Rules_TrackPostMark(GAME_ACTOR* actor, TEAM_GAME_RECORD* team) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  if (!actor || actor->team != team || r.screen.head.actor) return;
  if (r.post_mark) {
    if (r.post_actor != actor) {
      r.post_mark = 0;
      r.post_actor = nullptr;
    } else if (PRL::StickToBasket(actor, 20025)) {
      r.post_time += PRL::Dt();
    }
    return;
  }
  if (Rules_GetTeamTendencies(team)->mode != 5 || !Ball_FindNearestSpotMover(actor)) return;
  r.post_mark = 1;
  r.post_actor = actor;
  if (TEAM_HISTORY_RECORD* hist = Rules_GetRecordingHistory(team)) {
    uint8_t* e = hist->post_entries[Rules_GetPlayerCode(actor)];
    if (e[0] == 255)
      for (int32_t k = 0; k < 3; ++k) e[k] = static_cast<uint8_t>(e[k] / 2);
    ++e[0];
  }
}

void Rules_NoteHandlerMove(GAME_ACTOR* actor, int32_t kind) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  if (!actor || kind < 0 || kind > 7 || !PRL::Recording(actor) || !PRL::Live()) return;
  const bool clean = PRL::Clean(actor);
  if (clean && actor == r.handler.head.actor) r.handler.marks[2] = 1;
  // The team's move counters by kind (kind 2 counts none); a clean kind 7
  // is a finish, counted for the team and the mover.
  static constexpr int32_t kTeamMove[8] = {0, 2, -1, 4, 3, 1, 1, -1};
  if (kTeamMove[kind] >= 0) MultiAnim_CountGroup5(actor->team, kTeamMove[kind]);
  if (kind == 7 && clean) MultiAnim_CountGroup4(actor->team, 3, actor);
  if (Rules_GetTeamTendencies(actor->team)->mode == 2) return;
  if (r.pass.head.actor && r.pass.head.actor != actor && PRL::PassActive(r))
    Rules_RecordPassAction(r.pass.head.actor, r.pass.head.other);
  int32_t counted = 0;
  if (!MultiAnim_IsPastFrontLine(actor)) Rules_CountRatingClassEvent(actor, kind, -1);
  if (actor == r.drive.head.actor) counted = Rules_CountRatingClassKind(actor, kind);
  const float now = Rules_Now();
  // The pressure tally takes the time since the drive stamp before this move.
  const float since_stamp = r.drive.drive_stamp > 0.0f ? now - r.drive.drive_stamp : 0.0f;
  static constexpr int32_t kClass[8] = {3, 5, 0, 4, 0, 0, 0, 5};
  static constexpr int32_t kCode[8] = {1, 4, 2, 5, 2, 6, 7, 1};
  r.last_move_time = now;
  r.drive.drive_stamp = now;
  r.move_class = kClass[kind];
  r.move_counted = 0;
  if (!clean) ++r.drive.count_e;
  if (counted && r.drive.time_a <= 0.25f) {
    ++r.drive.count_d;
    r.move_counted = 1;
  }
  if (kind == 7) r.last_kind7_time = now;
  if (!r.post_mark && !r.screen.head.actor && !PRL::DriveActive(r) && MultiAnim_IsInMidRange(actor)) {
    Rules_EnsurePossessionRecord(actor);
    int8_t spot[2];
    if (r.drive.pre_stamp > 0.0f) {
      spot[0] = r.drive.pre_spot[0];
      spot[1] = r.drive.pre_spot[1];
    } else {
      MultiAnim_GetCourtFeet(actor, spot);
      r.drive.pre_stamp = 0.0f;
    }
    r.drive_started = 0;
    Rules_StartDriveBlock(actor, spot);
    if (counted) r.drive.count_d = 1;
  } else if (!PRL::DriveActive(r) && !MultiAnim_IsInMidRange(actor)) {
    return;
  }
  r.move_code = kCode[kind];
  r.move_distance = Rules_GetDistanceToBasket(actor);
  r.move_marker = 0;
  if (kind == 5 || kind == 6 || r.move_counted) return;
  Rules_TallyMovePressure(actor, kind, since_stamp);
}

int32_t Rules_RecordDriveTendency(GAME_ACTOR* actor, int32_t drop, int32_t no_check) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  const RULES_DRIVE_BLOCK d = r.drive;
  PRL::FreeDrive(r);
  if (drop || !actor) return 0;
  if (!no_check && actor == r.handler.head.actor && PRL::Clean(actor)) return 0;
  if (actor->team == PRL::Defence()) return 0;
  TEAM_HISTORY_RECORD* h = PRL::Recording(actor);
  if (!h || (d.time_a <= 0.5f && d.count_e < 2)) return 0;
  if (d.spot_value >= 0.6f) return 0;
  uint32_t words[3] = {d.scratch[0], d.scratch[1], d.scratch[2]};
  PRL::SetField(words[0], 0, 4, static_cast<uint32_t>(Rules_GetPlayerCode(actor)));
  PRL::SetField(words[1], 0, 6, static_cast<uint32_t>(std::min(PRL::Seconds(), 63)));
  PRL::SetField(words[0], 17, 8, static_cast<uint32_t>(d.head.rating_high));
  PRL::SetField(words[1], 25, 1, d.time_a > 0.0f && d.time_b / d.time_a >= 0.5f ? 1u : 0u);
  PRL::SetField(words[1], 17, 4, static_cast<uint32_t>(std::min(d.count_d, 10)));
  GAME_ACTOR* defender = Ball_FindNearestInFrontOfBasket(actor);
  const int32_t feet = defender ? std::min(PRL::Feet(Player_GetDistanceTo(actor, defender)), 15) : 15;
  PRL::SetField(words[0], 13, 4, static_cast<uint32_t>(feet));
  std::memcpy(h->drive_spots[h->drive_spot_index % RULES_DRIVE_SPOTS], words, 12);
  Rules_RecordPossessionAction(h, actor, 1, 0, 1);
  h->drive_spot_index = (h->drive_spot_index + 1) % RULES_DRIVE_SPOTS;
  return 1;
}

void Rules_RecordShotAttempt(GAME_ACTOR* shooter, int32_t shot_kind, float value, int32_t count_only, int32_t sub_code) {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  if (!shooter || !MultiAnim_IsPastFrontLine(shooter)) return;
  TEAM_HISTORY_RECORD* h = PRL::Recording(shooter);
  if (h) PRL::CountByte(h->front_shots[0], &h->front_shots[1]);
  if (TEAM_HISTORY_RECORD* o = shooter->team ? Rules_GetRecordingHistory(shooter->team->opponent) : nullptr)
    PRL::CountByte(o->front_shots[0], &o->front_shots[1]);
  if (!h) return;
  if (PRL::Category(shooter) != 0x2f) {
    Rules_CountPlayerShotCategory(shooter, h);
    Rules_CountPlayerFinishCategory(shooter, h);
  }
  if (count_only) {
    if (++h->unrecorded_shots[0] > 2147483645u) {
      h->unrecorded_shots[0] /= 2;
      h->unrecorded_shots[1] /= 2;
    }
    return;
  }
  if (!PRL::Live()) return;
  const float now = Rules_Now();
  uint8_t* s = h->shot_spots[h->shot_spot_index % RULES_SHOT_SPOTS];
  std::memset(s, 0, 10);
  s[2] = static_cast<uint8_t>(std::clamp(static_cast<int32_t>(std::lround(value * 100.0f)), 0, 255));
  s[3] = static_cast<uint8_t>(std::min(MultiAnim_CountReadyTeamMates(shooter), 7));
  uint32_t flags = r.contested_spot ? 0x80u : 0u;
  const bool caught_soon = now - r.catch_stamp < 2.0f;
  if (MultiAnim_IsPastFrontLine(shooter)) {
    if (now - r.pressure_stamp < 2.0f) flags |= 4u;
    if (now - r.last_move_time < 2.0f) flags |= 2u;
    if (caught_soon) flags |= 8u;
  }
  if (flags & 8u) {
    if (now - r.action_stamps[0] < 3.0f) flags |= 0x40u;
    if (now - r.action_stamps[1] < 3.0f) flags |= 0x20u;
  }
  flags |= static_cast<uint32_t>(Rules_GetScreenUseFlag(shooter));
  const uint16_t word = static_cast<uint16_t>((flags & 0x3ffu) | (static_cast<uint32_t>(std::min(PRL::Seconds(), 63)) << 10));
  std::memcpy(s + 4, &word, 2);
  s[6] = static_cast<uint8_t>(Rules_GetPlayerCode(shooter) & 0xf);
  if (now - r.state_stamp < 2.0f) PRL::CountWord(h->soon_shots, nullptr);
  if ((flags & 8u) && now - r.state_stamp < 4.0f) PRL::CountWord(h->soon_shots, nullptr);
  if ((flags & 8u) && r.tally.used == 0 && now - r.action_stamps[0] < 3.0f) {
    uint8_t* t = h->tally_ring[h->tally_ring_index % RULES_TALLY_RING];
    std::memset(t, 0, 12);
    std::memcpy(t, r.tally.words, 4);
    uint32_t w1 = 0, w2 = 0;
    PRL::SetField(w1, 0, 4, static_cast<uint32_t>(Rules_GetPlayerCode(shooter)));
    PRL::SetField(w1, 12, 2, static_cast<uint32_t>(Rules_GetClockBucket(Actor_GetClockTimeLeft())));
    PRL::SetField(w1, 16, 1, r.tally.flag ? 1u : 0u);
    PRL::SetField(w1, 19, 7, static_cast<uint32_t>(std::clamp(static_cast<int32_t>(r.tally.time), 0, 127)));
    PRL::SetField(w2, 14, 3, static_cast<uint32_t>(r.tally.code));
    PRL::PutWord(t + 4, w1);
    PRL::PutWord(t + 8, w2);
    h->tally_ring_index = (h->tally_ring_index + 1) % RULES_TALLY_RING;
  }
  bool after_post = false;
  const int32_t use = Rules_GetScreenUseFlag(shooter);
  if (r.post_mark && (use & 0x110)) {
    uint8_t* p = h->post_entries[Rules_GetPlayerCode(shooter)];
    uint8_t& c = (use & 0x10) ? p[2] : p[1];
    if (c == 255)
      for (int32_t k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(p[k] / 2);
    ++c;
    after_post = true;
  }
  bool drive_written = false;
  if (shooter == r.drive.head.actor)
    drive_written = Rules_RecordDriveTendency(shooter, r.drive.count_e <= 1 && r.drive.time_a < 0.6f ? 1 : 0, 1) != 0;
  int32_t source = 0;
  if (after_post || shooter == r.screen.head.actor) source = 96;
  else if (drive_written) source = 32;
  else if (shooter == r.pass.head.actor) source = 64, r.pass.shot_after_pass = 1;
  s[7] = static_cast<uint8_t>((Rules_GetTendencyShotCode(shooter, shot_kind) & 0x1f) + source);
  s[8] = static_cast<uint8_t>(shooter->controller && shooter->controller->user_slot == -1 ? 3 : (sub_code & 7));
  MultiAnim_GetCourtFeet(shooter, reinterpret_cast<int8_t*>(s));
  if (source == 0) {
    if (!(PRL::HandlerActive(r) && r.handler.head.actor == shooter)) Rules_StartHandlerBlock(shooter);
    Rules_RecordScreenAction(shooter, 1, 0);
  }
  PRL::ClearHandler(r);
  h->shot_spot_index = (h->shot_spot_index + 1) % RULES_SHOT_SPOTS;
  Rules_NotifyWhistle(r.team ? r.team : shooter->team);
}

void Rules_TallyMovePressure(GAME_ACTOR* actor, int32_t kind, float time) {
  TEAM_HISTORY_RECORD* h = PRL::Recording(actor);
  uint32_t mask = 0;
  if (!h || kind < 0 || kind >= RULES_MOVE_KINDS || !Ball_GetPressureBits(actor, &mask)) return;
  RULES_CHOICE_TABLE& t = h->move_choice[Rules_GetPlayerCode(actor)];
  uint8_t& c = t.cells[mask & 63u][kind];
  c = c == 254 ? 0 : static_cast<uint8_t>(c + 1);
  if (time > 0.0f) {
    const float n = static_cast<float>(t.count);
    t.mean = (n * t.mean + time) / (n + 1.0f);
    ++t.count;
  }
}

// ------------------------------------------------- pressure and guarding

int32_t Rules_GetDefenderClass(const GAME_ACTOR* defender) {
  // The defensive rating is read as the composite rating, as the tallies'
  // defender bands read it.
  const int32_t r = RosterRecord_GetCompositeRating(Actor_GetPlayerRow(defender));
  return r >= 90 ? 0 : (r >= 80 ? 1 : (r >= 70 ? 2 : 3));
}

int32_t Rules_GetAssistRatingClass(const GAME_ACTOR* player) {
  const float r = static_cast<float>(RosterRecord_GetRating(Actor_GetPlayerRow(player), 65)) / 100.0f;
  return r >= 0.9f ? 0 : (r >= 0.8f ? 1 : (r >= 0.7f ? 2 : 3));
}

namespace play_recorder_local {
bool HoldsBall(const GAME_ACTOR* a) { return a && Rules_GetLiveHolder() == a; }
RULES_MATCHUP_TALLY* Matchup(TEAM_HISTORY_RECORD* h, const GAME_ACTOR* defender, const GAME_ACTOR* attacker) {
  const int32_t m = Rules_GetMarginClass(Rules_GetScoreMargin(defender->team));
  const int32_t a = Rules_GetRatingClass(RosterRecord_GetCompositeRating(Actor_GetPlayerRow(attacker)));
  return &h->matchups[m][a + 4 * Rules_GetDefenderClass(defender)];
}
bool UserControlled(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot != -1; }
bool GuardConditions(TEAM_HISTORY_RECORD** out) {
  TEAM_GAME_RECORD* defence = Defence();
  TEAM_HISTORY_RECORD* h = Rules_GetRecordingHistory(defence);
  if (!h || GameMode_IsLocalVariant2() || !Live() || Rules_GetTeamTendencies(defence)->mode == 2) return false;
  *out = h;
  return true;
}
}  // namespace play_recorder_local

void Rules_RecordMatchupPressure(const GAME_ACTOR* defender) {
  if (!defender || defender->team != PRL::Defence() || !PRL::Live()) return;
  TEAM_HISTORY_RECORD* h = PRL::Recording(defender);
  const GAME_ACTOR* opponent = Actor_GetOpponent(defender);
  if (!h || !PRL::HoldsBall(opponent) || opponent == Rules_GetState()->protected_actor) return;
  RULES_MATCHUP_TALLY* t = PRL::Matchup(h, defender, opponent);
  if (t->count >= static_cast<uint32_t>(INT_MAX)) {
    t->count /= 2;
    t->sum /= 2.0f;
  }
  ++t->count;
}

namespace play_recorder_local {
RULES_TEAM_AI_BLOCK team_ai_blocks[2]{};
}  // namespace play_recorder_local

RULES_TEAM_AI_BLOCK* Rules_GetTeamAiBlock(const TEAM_GAME_RECORD* team) {
  if (!team || team->side_index < 0 || team->side_index > 1) return nullptr;
  return &PRL::team_ai_blocks[team->side_index];
}

void Rules_ResetTeamAiBlock(TEAM_GAME_RECORD* team) {
  if (RULES_TEAM_AI_BLOCK* b = Rules_GetTeamAiBlock(team)) {
    *b = RULES_TEAM_AI_BLOCK{};
    b->first_word = RULES_TEAM_AI_BLOCK_RESET_WORD;
    b->value = -1.0f;
  }
  Rules_AccumulatePressureTime(team);
}

void Rules_AccumulatePressureTime(TEAM_GAME_RECORD* team) {
  if (!team || !Rules_GetRecordingHistory(team) || !PRL::Live()) return;
  RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(team);
  for (GAME_ACTOR* d = team->first_player; d; d = Actor_GetNextTeammate(d)) {
    const GAME_ACTOR* o = Actor_GetOpponent(d);
    if (!PRL::HoldsBall(o) || !MultiAnim_IsPastFrontLine(o) || Player_GetDistanceTo(d, o) >= 365.76f) continue;
    const int32_t m = Rules_GetMarginClass(Rules_GetScoreMargin(team));
    const int32_t a = Rules_GetRatingClass(RosterRecord_GetCompositeRating(Actor_GetPlayerRow(o)));
    t->pressure_time[m][Rules_GetDefenderClass(d)][a] += PRL::Dt();
  }
}

void Rules_AccumulateUserGuardTime() {
  TEAM_HISTORY_RECORD* h = nullptr;
  if (!PRL::GuardConditions(&h)) return;
  float caught = 0.0f;
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  if (!holder || !Rules_FindBallInList(holder, &caught) || Rules_Now() - caught < 1.5f) return;
  for (GAME_ACTOR* d = PRL::Defence()->first_player; d; d = Actor_GetNextTeammate(d)) {
    if (!PRL::UserControlled(d) || !MultiAnim_IsPastFrontLine(d)) continue;
    const GAME_ACTOR* o = Actor_GetOpponent(d);
    if (o && !MultiAnim_IsPastFrontLine(o)) continue;
    h->guard_time += PRL::Dt();
    if (o && PRL::HoldsBall(o)) {
      h->on_ball_time += PRL::Dt();
    } else {
      const int32_t slot = std::clamp(Actor_GetCourtSlot(d), 1, 5);
      h->off_ball_time[slot - 1] += PRL::Dt();
    }
    return;
  }
}

void Rules_AccumulateUserMatchupTime() {
  TEAM_HISTORY_RECORD* h = nullptr;
  if (!PRL::GuardConditions(&h)) return;
  for (GAME_ACTOR* d = PRL::Defence()->first_player; d; d = Actor_GetNextTeammate(d)) {
    const GAME_ACTOR* o = Actor_GetOpponent(d);
    if (!PRL::UserControlled(d) || !PRL::HoldsBall(o)) continue;
    if ((d->anim_state && (d->anim_state->flag_word1 & 1u)) || (o->anim_state && (o->anim_state->flag_word1 & 1u))) continue;
    if (!MultiAnim_IsPastFrontLine(o) || Player_GetDistanceTo(d, o) >= 365.76f) continue;
    RULES_MATCHUP_TALLY* t = PRL::Matchup(h, d, o);
    if (t->sum + PRL::Dt() >= std::numeric_limits<float>::max()) {
      t->sum /= 2.0f;
      t->count /= 2;
    }
    t->sum += PRL::Dt();
  }
}

void Rules_NotePassLaunchValues(const GAME_ACTOR* passer, const GAME_ACTOR* receiver, float value) {
  if (!Rules_IsOnCourtPlayer(passer) || !Rules_IsOnCourtPlayer(receiver) || !PRL::Live() ||
      Rules_GetTeamTendencies(passer->team)->mode == 2)
    return;
  float basket[4];
  Player_GetTeamAttackBasket(basket, receiver);
  float* v = PRL::recorder.launch_values;
  v[0] = TeamAI_InterpolateRating(receiver, 0, Player_GetDistanceToPoint(receiver, basket));
  v[1] = Rules_IsPointBeyondArc(Actor_GetPositionOrOrigin(receiver), -152.4f) ? 1.0f : 0.0f;
  v[2] = Behavior_EvaluateOwnSpot(receiver);
  v[3] = value;
}

void Rules_TallyDefensivePressure(const GAME_ACTOR* actor) {
  if (!actor || actor->team != PRL::Defence() || !PRL::Live()) return;
  TEAM_HISTORY_RECORD* h = PRL::Recording(actor);
  if (!h || Rules_GetTeamTendencies(PRL::Offence())->mode == 2) return;
  const int32_t m = Rules_GetMarginClass(Rules_GetScoreMargin(actor->team));
  uint32_t* c = h->defence_triples[m * 4 + Rules_GetAssistRatingClass(actor)];
  if (c[0] >= static_cast<uint32_t>(INT_MAX))
    for (int32_t k = 0; k < 3; ++k) c[k] /= 2;
  ++c[0];
  const ACTOR_ZONE_TEST zone{actor, 1};
  if (Rules_IsPointInLane(Actor_GetPositionOrOrigin(actor), 60.96f)) ++c[1];
  else if (Actor_IsInCourtZone(&zone)) ++c[2];
}

int32_t Rules_CountRememberedActions(const TEAM_HISTORY_RECORD* h, int32_t type) {
  if (!h) return 0;
  int32_t n = 0;
  for (const uint8_t* s : h->shot_spots)
    if (PRL::IsSpotInUse(s) && (s[7] & 0x1f) == type) ++n;
  return n;
}

float Rules_GetTendencyAverage(const TEAM_HISTORY_RECORD* h, int32_t type) {
  if (!h) return 0.0f;
  int32_t used = 0;
  for (const uint8_t* s : h->shot_spots)
    if (PRL::IsSpotInUse(s)) ++used;
  return static_cast<float>(Rules_CountRememberedActions(h, type)) / static_cast<float>(used ? used : 1);
}

namespace play_recorder_local {
// Saturating: all ten counters halve once one would pass 253.
void CountHandler(uint8_t counters[10], int32_t index) {
  if (counters[index] >= 253)
    for (int32_t k = 0; k < 10; ++k) counters[k] = static_cast<uint8_t>(counters[k] / 2);
  ++counters[index];
}

// One frame of a tracker: returns 1 while the player stays tracked.
bool TrackSpot(GAME_ACTOR* p, int32_t ring) {
  if (!p || p->kind != ACTOR_KIND_PLAYER || !p->physics || !p->team) return false;
  TEAM_HISTORY_RECORD* h = Rules_GetRecordingHistory(p->team);
  if (!h) return false;
  const float* pos = p->physics->position;
  const float dir = static_cast<float>(Actor_GetAttackDirection(p->team));
  const PLAYERDATA* row = Actor_GetPlayerRow(p);
  const int32_t rating_class = Rules_GetRatingClass(row ? RosterRecord_GetCompositeRating(row) : 0);
  if (dir * pos[2] <= RULES_TRACK_DEPTH) {
    CountHandler(h->handler_counters, rating_class);
    return true;
  }
  const float dz = dir * 1274.445f - pos[2];
  const float to_basket = std::sqrt(pos[0] * pos[0] + dz * dz);
  if (ring == 0 && p->team == Offence() && Actor_GetBallHandler() == p &&
      to_basket > (std::fabs(pos[0]) > RULES_TRACK_ARC_X ? RULES_TRACK_ARC_WIDE : RULES_TRACK_ARC))
    return true;
  if (ring == 1 && Rules_GetLiveHolder() == p && to_basket <= RULES_TRACK_NEAR_BASKET) return true;
  uint32_t& index = h->handler_ring_index[ring];
  if (index >= RULES_HANDLER_RING) index = 0;
  uint8_t* e = h->handler_rings[ring][index];
  std::memset(e, 0, 8);
  int8_t feet[2];
  MultiAnim_GetCourtFeet(p, feet);
  e[0] = static_cast<uint8_t>(feet[0]);
  e[1] = static_cast<uint8_t>(feet[1]);
  e[2] = static_cast<uint8_t>(rating_class + 1);
  if (p->controller && p->controller->requested_move) e[2] |= RULES_TRACK_PENDING_FLAG;
  index = (index + 1) % RULES_HANDLER_RING;
  return false;
}

// The ball changing hands to an on-court player starts the trackers.
void NoteHolder(RULES_PLAY_RECORDER& r) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (holder == r.spot_holder) return;
  GAME_ACTOR* before = r.spot_holder;
  r.spot_holder = holder;
  if (!holder || holder->kind != ACTOR_KIND_PLAYER) return;
  r.tracked_handler = holder;
  if (before && before != holder && before->kind == ACTOR_KIND_PLAYER && before->team == holder->team)
    r.tracked_off_ball = before;
}
}  // namespace play_recorder_local

void Rules_TrackHandlerSpot() {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  PRL::NoteHolder(r);
  if (!PRL::TrackSpot(r.tracked_handler, 0)) r.tracked_handler = nullptr;
}

void Rules_TrackOffBallSpot() {
  RULES_PLAY_RECORDER& r = PRL::recorder;
  PRL::NoteHolder(r);
  if (!PRL::TrackSpot(r.tracked_off_ball, 1)) r.tracked_off_ball = nullptr;
}
