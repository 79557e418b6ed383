#include "stats/trackers/stat_trackers.h"

#include <cmath>
#include <cstring>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/text/format.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/stat_hooks.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "stats/matchup/matchup_counters.h"

namespace stat_trackers_local {

constexpr float kNotCounting = 3.4028235e38f;
constexpr float kStandingSpeed = 4.4704f;
constexpr float kStandingRate = 1.5f, kAwayRate = 4.0f;
constexpr float kForwardRate[] = {4.4704f, 2.0f, 268.224f, 1.0f};
constexpr float kAssistChance[] = {2.5f, 1.0f, 3.0f, 0.8f, 4.0f, 0.0f};
constexpr float kCatchWindow = 1.0f;
constexpr float kApproachFar = 304.8f, kApproachNear = 228.6f;
constexpr float kPairWindow = 3.5f;
constexpr float kMoveWindow = 1.5f;
constexpr float kReferenceAssistRate = 58.4f;
constexpr float kBasketZ = 1274.445f;
constexpr int32_t kTextSize = 512;
constexpr uint32_t kThreeAttempt = 0x400u;
constexpr int32_t kHeldCategory = 0x50;
constexpr uint32_t kMoveState = 0x27000000u;
constexpr int32_t kLiveState = 10, kRestartState = 8;

STATS_TRACKER_SERVICES services = {};

struct LAST_ASSIST {
  PLAYERDATA* assister;
  float credit, hold_time, probability;
  int32_t assisted;
};
// What the debug text shows, with copies of its names: the text is
// formatted again only when one of them changed.
constexpr int32_t kKeptName = 64;
struct DEBUG_TEXT_INPUTS {
  int32_t ast[2], fgm[2];
  char16_t team_names[2][kKeptName];
  const PLAYERDATA* assister;
  char16_t assister_name[kKeptName];
  int32_t number;
  uint32_t credit_bits, probability_bits;
  int32_t assisted;
};
struct ASSIST_STATE {
  int32_t enabled;
  GAME_ACTOR* passer;
  GAME_ACTOR* receiver;
  float credit, hold_time;
  float position[4];
  int32_t display;
  char16_t text[kTextSize];
  LAST_ASSIST last;
  int32_t text_built;  // text holds what text_inputs say
  DEBUG_TEXT_INPUTS text_inputs;
};
struct CATCH_STATE {
  GAME_ACTOR* passer;
  GAME_ACTOR* receiver;
  float held;
};
struct APPROACH_STATE {
  GAME_ACTOR* player;
  float largest;
};
struct PAIR_STATE {
  GAME_ACTOR* first;
  GAME_ACTOR* second;
  float stamp;
};
struct MOVE_STATE {
  GAME_ACTOR* holder;
  float window_end;
  GAME_ACTOR* marked;
};

ASSIST_STATE assist = {};
CATCH_STATE catcher = {};
APPROACH_STATE approach = {};
PAIR_STATE pair = {nullptr, nullptr, -1.0f};
MOVE_STATE move = {nullptr, -kNotCounting, nullptr};

float Now() { return GameTimer_GetRootSeconds(); }
int32_t State() { return GameType_GetCurrentStateId(); }

bool PassQualifies(const GAME_ACTOR* passer, const GAME_ACTOR* receiver) {
  const int32_t state = State();
  return passer && receiver && passer->team && passer->team == receiver->team &&
         (state == kRestartState || state == kLiveState);
}

LAST_ASSIST NoAssist() { return {nullptr, kNotCounting, kNotCounting, 0.0f, 0}; }
void ClearPending() {
  assist.passer = assist.receiver = nullptr;
  assist.credit = assist.hold_time = kNotCounting;
  assist.position[0] = assist.position[1] = assist.position[2] = 0.0f;
  assist.position[3] = 1.0f;
}
void ClearAssist(int32_t enabled) {
  assist = ASSIST_STATE{};
  assist.enabled = enabled;
  ClearPending();
  assist.last = NoAssist();
}
void ClearCatch() { catcher = {nullptr, nullptr, kNotCounting}; }

bool HoldsBall(const GAME_ACTOR* actor) { return Rules_FindBallInList(actor, nullptr) != 0; }
// No credit while the holder is in a contact-taking state or category 0x50.
bool HoldPaused(const GAME_ACTOR* actor) {
  const int32_t category = Anim_GetStateCategory(actor);
  return MultiAnim_TestActorStateCategory(category) || category == kHeldCategory;
}

// The shot's points: the three-point value for a three-point attempt.
int32_t ShotPoints(const GAME_BALL* ball) {
  return ball && (ball->flags & kThreeAttempt) ? Rules_GetThreePointValue() : Rules_GetTwoPointValue();
}

void MarkShotKind(int32_t kind) {
  if (services.Presentation_MarkShotKind) services.Presentation_MarkShotKind(kind);
}

// A credit goes to the period's row (at most 5) and to the whole match's.
template <typename F>
void Credit(BoxScoreBlock* line, int32_t period, F&& add) {
  if (!line || period < 0) return;
  const int32_t row = period < 5 ? period : 5;
  add(row);
  if (row != 0) add(0);
}

TEAMDATA* SideTeam(int32_t away) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  const auto get = away ? s.get_away_game_team : s.get_home_game_team;
  return get ? get() : nullptr;
}

uint32_t FloatBits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Copies a name; 0 when it is too long to keep.
bool KeepName(char16_t (&kept)[kKeptName], const char16_t* name) {
  for (int32_t i = 0; i < kKeptName; ++i)
    if ((kept[i] = name[i]) == 0) return true;
  return false;
}

bool SameInputs(const DEBUG_TEXT_INPUTS& a, const DEBUG_TEXT_INPUTS& b) {
  const auto same_name = [](const char16_t* x, const char16_t* y) {
    for (int32_t i = 0; i < kKeptName; ++i) {
      if (x[i] != y[i]) return false;
      if (x[i] == 0) return true;
    }
    return false;
  };
  for (int32_t side = 0; side < 2; ++side)
    if (a.ast[side] != b.ast[side] || a.fgm[side] != b.fgm[side] || !same_name(a.team_names[side], b.team_names[side]))
      return false;
  if (a.assister != b.assister) return false;
  return !a.assister || (same_name(a.assister_name, b.assister_name) && a.number == b.number &&
                         a.credit_bits == b.credit_bits && a.probability_bits == b.probability_bits &&
                         a.assisted == b.assisted);
}

void RebuildDebugText() {
  // The inputs first: formatting is the cost, and most frames change none.
  DEBUG_TEXT_INPUTS in{};
  const char16_t* team_names[2];
  bool keepable = true;
  for (int32_t away = 1; away >= 0; --away) {
    const TEAM_GAME_RECORD* record = Player_GetTeamGameRecord(away);
    const BoxScoreBlock* line = record ? record->box_score : nullptr;
    in.ast[away] = line ? line->period_groups[0][4] : 0;
    in.fgm[away] = line ? line->period_rows[0][4] + line->period_rows[0][6] : 0;
    const TEAMDATA* team = SideTeam(away);
    team_names[away] = team && team->name ? team->name.get() : u"";
    keepable = KeepName(in.team_names[away], team_names[away]) && keepable;
  }
  const PLAYERDATA* p = assist.last.assister;
  const char16_t* assister_name = p && p->first_name ? p->first_name.get() : u"";
  if (p) {
    in.assister = p;
    keepable = KeepName(in.assister_name, assister_name) && keepable;
    in.number = RosterRecord_GetPlayerNumber(p);
    in.credit_bits = FloatBits(assist.last.credit);
    in.probability_bits = FloatBits(assist.last.probability);
    in.assisted = assist.last.assisted;
  }
  if (assist.text_built && keepable && SameInputs(in, assist.text_inputs)) return;
  assist.text_built = keepable ? 1 : 0;
  assist.text_inputs = in;

  char16_t* text = assist.text;
  text[0] = 0;
  for (int32_t away = 1; away >= 0; --away) {
    const int32_t ast = in.ast[away];
    const int32_t fgm = in.fgm[away];
    const char16_t* name = team_names[away];
    if (fgm == 0) {
      Util_FormatAppend(text, kTextSize, u"%s: N/A (%.2f%%) AST: %d FGM: %d \n", name, kReferenceAssistRate, ast, fgm);
    } else {
      const float rate = static_cast<float>(ast) / static_cast<float>(fgm) * 100.0f;
      Util_FormatAppend(text, kTextSize, u"%s: %.2f%% (%.2f%%) AST: %d FGM: %d \n", name, rate, kReferenceAssistRate,
                        ast, fgm);
    }
  }
  if (p)
    Util_FormatAppend(text, kTextSize, u"Last Possible Assist: %s #%d, %.2f (%.2f) %s \n", assister_name, in.number,
                      assist.last.credit, assist.last.probability, assist.last.assisted ? u"Y" : u"N");
}

float DistanceToAttackedBasket(const GAME_ACTOR* actor) {
  return std::sqrt(Rules_GetBasketDistanceSquared(actor, 1));
}

GAME_ACTOR* OnCourt(GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER ? a : nullptr; }

void ClearPair() { pair = {nullptr, nullptr, -1.0f}; }

void StepMove() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  const bool variant2 = GameMode_IsLocalVariant2() != 0;
  const int32_t ball_state = variant2 ? 8 : (ball ? ball->state : -1);
  if (move.marked && !(State() == kLiveState && ball_state == 3)) move.marked = nullptr;
  GAME_ACTOR* holder = variant2 || !ball ? nullptr : OnCourt(ball->holder);
  if (holder != move.holder) {
    move.holder = holder;
    move.window_end = -kNotCounting;
  }
  if (holder) {
    const int32_t category = Anim_GetStateCategory(holder);
    if (category == 36 || category == 37) move.window_end = Now() + kMoveWindow;
  }
}

}  // namespace stat_trackers_local

namespace STKL = stat_trackers_local;

void Stats_SetTrackerServices(const STATS_TRACKER_SERVICES* services) {
  STKL::services = services ? *services : STATS_TRACKER_SERVICES{};
}
const STATS_TRACKER_SERVICES& Stats_GetTrackerServices() { return STKL::services; }

void Stats_FillRulesHooks(RULES_STAT_HOOKS* hooks) {
  if (!hooks) return;
  *hooks = RULES_STAT_HOOKS{};
  hooks->Stats_OnAssistPass = Stats_OnAssistPass;
  hooks->Stats_OnAssistCatch = Stats_OnAssistCatch;
  hooks->Stats_CancelAssist = Stats_CancelAssist;
  hooks->Stats_CancelAssistOnMiss = Stats_CancelAssistOnMiss;
  hooks->Stats_DecideAssist = Stats_DecideAssist;
  hooks->Stats_OnCatchPass = Stats_OnCatchPass;
  hooks->Stats_OnCatchHolder = Stats_OnCatchHolder;
  hooks->Stats_OnCatchShotMissed = Stats_OnCatchShotMissed;
  hooks->Stats_OnCatchShotMade = Stats_OnCatchShotMade;
  hooks->Stats_StartApproachTracking = Stats_StartApproachTracking;
  hooks->Stats_IsApproachShot = Stats_IsApproachShot;
  hooks->Stats_StartPairTracking = Stats_StartPairTracking;
  hooks->Stats_IsPairShot = Stats_IsPairShot;
  hooks->Stats_ClearPairTracking = Stats_ClearPairTracking;
  hooks->Stats_IsMoveShot = Stats_IsMoveShot;
  hooks->Stats_CountMatchupShot = Stats_CountMatchupShot;
  hooks->Stats_CountMatchupMake = Stats_CountMatchupMake;
  hooks->Stats_AddMatchupPoints = Stats_AddMatchupPoints;
  hooks->Stats_InitMatchupCounters = Stats_InitMatchupCounters;
  hooks->Stats_ClearMatchupCounters = Stats_ClearMatchupCounters;
  hooks->begin = Stats_BeginTrackers;
  hooks->end = Stats_EndTrackers;
  hooks->update = Stats_UpdateTrackers;
  hooks->refresh = Stats_RefreshTrackers;
}

// ------------------------------------------------------------ the list

namespace stat_trackers_local {
void Nothing() {}
constexpr STAT_TRACKER kTrackers[STATS_TRACKER_COUNT] = {
    {Stats_BeginAssistTracker, Stats_EndAssistTracker, Stats_UpdateAssistTracker, Stats_DrawAssistDebugText, Nothing},
    {Stats_BeginCatchTracker, Stats_EndCatchTracker, Stats_UpdateCatchTracker, nullptr, Nothing},
    {Stats_BeginApproachTracker, Stats_EndApproachTracker, Stats_UpdateApproachTracker, nullptr, nullptr},
    {Stats_BeginPairTracker, Stats_EndPairTracker, Stats_UpdatePairTracker, nullptr, nullptr},
    {Stats_BeginMoveTracker, Stats_EndMoveTracker, Stats_UpdateMoveTracker, nullptr, Stats_RefreshMoveTracker},
};
template <typename F>
void Each(F&& f) {
  for (const STAT_TRACKER& t : kTrackers) f(t);
}
}  // namespace stat_trackers_local

const STAT_TRACKER* Stats_GetTrackerList() { return STKL::kTrackers; }
void Stats_BeginTrackers() {
  STKL::Each([](const STAT_TRACKER& t) { if (t.Begin) t.Begin(); });
}
void Stats_EndTrackers() {
  STKL::Each([](const STAT_TRACKER& t) { if (t.End) t.End(); });
}
void Stats_UpdateTrackers(float dt) {
  STKL::Each([dt](const STAT_TRACKER& t) { if (t.Update) t.Update(dt); });
}
void Stats_DrawTrackers() {
  STKL::Each([](const STAT_TRACKER& t) { if (t.Draw) t.Draw(); });
}
void Stats_RefreshTrackers() {
  STKL::Each([](const STAT_TRACKER& t) { if (t.Refresh) t.Refresh(); });
}

// ------------------------------------------------------------ assists

void Stats_BeginAssistTracker() { STKL::ClearAssist(1); }
void Stats_EndAssistTracker() { STKL::ClearAssist(0); }

void Stats_UpdateAssistTracker(float dt) {
  if (STKL::assist.receiver && STKL::assist.credit != STKL::kNotCounting) {
    STKL::assist.credit += Stats_GetAssistHoldCredit(STKL::assist.receiver, dt);
    STKL::assist.hold_time += dt;
  }
  STKL::RebuildDebugText();
}

void Stats_DrawAssistDebugText() {
  if (!STKL::assist.display || !STKL::services.draw_debug_text) return;
  STKL::services.draw_debug_text(STKL::assist.text, 128.0f, 520.0f, 0x80ffffffu, 1.0f);
}

void Stats_OnAssistPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  STKL::ClearPending();
  if (!STKL::PassQualifies(passer, receiver)) return;
  STKL::assist.passer = passer;
  STKL::assist.receiver = receiver;
}

void Stats_OnAssistCatch(GAME_ACTOR* actor) {
  if (!STKL::assist.passer || !actor || actor != STKL::assist.receiver) {
    STKL::ClearPending();
    return;
  }
  STKL::assist.credit = STKL::assist.hold_time = 0.0f;
  Player_GetPosition(actor, STKL::assist.position);
}

void Stats_CancelAssist() { STKL::ClearPending(); }

void Stats_CancelAssistOnMiss() {
  STKL::assist.last = STKL::NoAssist();
  STKL::ClearPending();
}

float Stats_GetAssistHoldCredit(GAME_ACTOR* receiver, float dt) {
  float previous[4];
  for (int32_t i = 0; i < 4; ++i) previous[i] = STKL::assist.position[i];
  if (!receiver) return 0.0f;
  Player_GetPosition(receiver, STKL::assist.position);
  if (!STKL::HoldsBall(receiver) || STKL::HoldPaused(receiver) || dt <= 0.0f) return 0.0f;
  float ux = 0.0f, uz = 0.0f;
  if (receiver->team && receiver->team->court_side) {
    const float basket_z = static_cast<float>(receiver->team->court_side->attack_direction) * STKL::kBasketZ;
    ux = -STKL::assist.position[0];
    uz = basket_z - STKL::assist.position[2];
    const float length = std::sqrt(ux * ux + uz * uz);
    if (length > 0.0f) ux /= length, uz /= length;
  }
  const float s = ((STKL::assist.position[0] - previous[0]) * ux + (STKL::assist.position[2] - previous[2]) * uz) / dt;
  if (std::fabs(s) < STKL::kStandingSpeed) return STKL::kStandingRate * dt;
  if (s > 0.0f) return Util_EvalPointTable(STKL::kForwardRate, 2, s) * dt;
  return STKL::kAwayRate * dt;
}

void Stats_DecideAssist(GAME_ACTOR* shooter, GAME_BALL* ball) {
  STKL::ASSIST_STATE& a = STKL::assist;
  if (Rules_ShotStartedInState14() || !a.passer || !shooter || shooter != a.receiver) {
    a.last = STKL::NoAssist();
    STKL::ClearPending();
    return;
  }
  const float p = Util_EvalPointTable(STKL::kAssistChance, 3, a.credit);
  const int32_t assisted = Util_RandomChance(p);
  if (assisted) {
    const int32_t period = Rules_GetCurrentPeriod();
    BoxScoreBlock* passer_line = Rules_GetPlayerGameRecord(a.passer);
    if (Rules_IsStatRecordingOn() && passer_line) {
      Stats_AddAssist(passer_line, period);
      Stats_AddAssistedPoints(Rules_GetPlayerGameRecord(shooter), STKL::ShotPoints(ball), period);
      STKL::MarkShotKind(6);
      const int32_t counter = Rules_GetControllingUserSlot(a.passer);
      if (counter >= 0) Rules_AddUserAssists(counter, 1);
    }
    if (STKL::services.TeamAI_OnAssist) STKL::services.TeamAI_OnAssist(a.passer, ball);
  }
  a.last = {Actor_GetPlayerRow(a.passer), a.credit, a.hold_time, p, assisted};
  STKL::ClearPending();
}

int32_t Stats_WasLastShotAssisted() { return STKL::assist.enabled && STKL::assist.last.assisted ? 1 : 0; }
int32_t Stats_WasLastAssistQuick() {
  return STKL::assist.enabled && STKL::assist.last.assisted && STKL::assist.last.hold_time < 1.0f ? 1 : 0;
}
PLAYERDATA* Stats_GetLastAssister() { return STKL::assist.enabled ? STKL::assist.last.assister : nullptr; }
void Stats_GetLastAssistRecord(float* credit, float* hold_time, float* probability) {
  if (credit) *credit = STKL::assist.last.credit;
  if (hold_time) *hold_time = STKL::assist.last.hold_time;
  if (probability) *probability = STKL::assist.last.probability;
}
const char16_t* Stats_GetAssistDebugText() { return STKL::assist.text; }
void Stats_SetAssistDebugDisplay(int32_t on) { STKL::assist.display = on ? 1 : 0; }

// ------------------------------------------------------------ catch and shoot

void Stats_BeginCatchTracker() { STKL::ClearCatch(); }
void Stats_EndCatchTracker() { STKL::ClearCatch(); }

void Stats_UpdateCatchTracker(float dt) {
  if (STKL::catcher.receiver && STKL::catcher.held != STKL::kNotCounting)
    STKL::catcher.held += Stats_GetCatchHoldTime(STKL::catcher.receiver, dt);
}

float Stats_GetCatchHoldTime(GAME_ACTOR* receiver, float dt) {
  if (!receiver) return 0.0f;
  // A hand-flag state stops the count for good.
  if (receiver->anim_state && (receiver->anim_state->flag_word1 & 0x60u)) return STKL::kNotCounting;
  if (!STKL::HoldsBall(receiver) || STKL::HoldPaused(receiver)) return 0.0f;
  return dt;
}

void Stats_OnCatchPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  STKL::ClearCatch();
  if (!STKL::PassQualifies(passer, receiver)) return;
  STKL::catcher.passer = passer;
  STKL::catcher.receiver = receiver;
}

void Stats_OnCatchHolder(GAME_ACTOR* actor) {
  if (STKL::catcher.passer && actor && actor == STKL::catcher.receiver)
    STKL::catcher.held = 0.0f;
  else
    STKL::ClearCatch();
}

namespace stat_trackers_local {
// The shot's end: credits only a shot of the pending receiver within the
// catch window, outside free throws.
void CatchShotEnded(const GAME_BALL* ball, bool made) {
  GAME_ACTOR* shooter = Rules_CurrentShooter();
  if (!Rules_ShotStartedInState14() && catcher.passer && shooter && shooter == catcher.receiver &&
      catcher.held < kCatchWindow && Rules_IsStatRecordingOn()) {
    BoxScoreBlock* line = Rules_GetPlayerGameRecord(shooter);
    const int32_t period = Rules_GetCurrentPeriod();
    Stats_AddCatchShotAttempt(line, period);
    if (made) {
      Stats_AddCatchShotMade(line, period);
      Stats_AddCatchShotPoints(line, ShotPoints(ball), period);
    }
    MarkShotKind(5);
  }
  ClearCatch();
}
}  // namespace stat_trackers_local

void Stats_OnCatchShotMissed() { STKL::CatchShotEnded(nullptr, false); }
void Stats_OnCatchShotMade(GAME_BALL* ball) { STKL::CatchShotEnded(ball, true); }

// ------------------------------------------------------------ approach

void Stats_BeginApproachTracker() { STKL::approach = {}; }
void Stats_EndApproachTracker() { STKL::approach = {}; }

void Stats_StartApproachTracking(GAME_ACTOR* actor) {
  STKL::approach.player = actor;
  STKL::approach.largest = actor ? STKL::DistanceToAttackedBasket(actor) : 0.0f;
}

void Stats_UpdateApproachTracker(float) {
  GAME_ACTOR* p = STKL::approach.player;
  if (p && STKL::HoldsBall(p)) STKL::approach.largest = std::fmax(STKL::approach.largest, STKL::DistanceToAttackedBasket(p));
}

int32_t Stats_IsApproachShot(GAME_ACTOR* shooter, int32_t exclude) {
  return shooter && shooter == STKL::approach.player && STKL::approach.largest > STKL::kApproachFar &&
                 STKL::DistanceToAttackedBasket(shooter) < STKL::kApproachNear && exclude == 0
             ? 1
             : 0;
}

// ------------------------------------------------------------ pair

void Stats_BeginPairTracker() { STKL::ClearPair(); }
void Stats_EndPairTracker() { STKL::ClearPair(); }
void Stats_ClearPairTracking() { STKL::ClearPair(); }

void Stats_StartPairTracking(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* second = nullptr;
  if (!GameMode_IsLocalVariant2() && ball) {
    second = STKL::OnCourt(ball->holder);
    if (!second) second = STKL::OnCourt(ball->last_holder);
  }
  STKL::pair = {actor, second, STKL::Now()};
  if (!actor || !second || !actor->team || actor->team != second->team) STKL::ClearPair();
}

void Stats_UpdatePairTracker(float) {
  if (STKL::pair.stamp == -1.0f) return;
  if (STKL::State() != STKL::kLiveState) {
    STKL::ClearPair();
    return;
  }
  const bool variant2 = GameMode_IsLocalVariant2() != 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = ball ? STKL::OnCourt(ball->holder) : nullptr;
  if (!variant2 && holder && holder != STKL::pair.first && holder != STKL::pair.second) {
    STKL::ClearPair();
    return;
  }
  const int32_t state = variant2 ? 8 : (ball ? ball->state : 0);
  if (!(state == 1 || state == 3 || state == 5 || state == 6)) STKL::ClearPair();
}

int32_t Stats_IsPairShot(GAME_ACTOR* shooter) {
  return shooter && (shooter == STKL::pair.first || shooter == STKL::pair.second) &&
                 STKL::pair.stamp + STKL::kPairWindow >= STKL::Now()
             ? 1
             : 0;
}

// ------------------------------------------------------------ move

void Stats_BeginMoveTracker() { STKL::move = {nullptr, -STKL::kNotCounting, nullptr}; }
void Stats_EndMoveTracker() { STKL::move = {nullptr, -STKL::kNotCounting, nullptr}; }
void Stats_UpdateMoveTracker(float) { STKL::StepMove(); }
void Stats_RefreshMoveTracker() { Stats_UpdateMoveTracker(0.0f); }

int32_t Stats_IsMoveShot(GAME_ACTOR* shooter) {
  if (!shooter) return 0;
  const ANIM_STATE* s = shooter->anim_state;
  if (s && s->desc && s->desc->id == STKL::kMoveState && s->move_index != 7) STKL::move.marked = shooter;
  if (STKL::move.marked) return shooter == STKL::move.marked ? 1 : 0;
  if (STKL::move.holder && STKL::move.window_end >= STKL::Now()) {
    STKL::move.marked = shooter;
    return 1;
  }
  return 0;
}

// ------------------------------------------------------------ line credits

void Stats_AddAssist(BoxScoreBlock* line, int32_t period) {
  STKL::Credit(line, period, [line](int32_t row) { ++line->period_groups[row][4]; });
}
void Stats_AddAssistedPoints(BoxScoreBlock* line, int32_t points, int32_t period) {
  STKL::Credit(line, period, [line, points](int32_t row) { line->period_groups[row][3] += static_cast<uint16_t>(points); });
}
void Stats_AddCatchShotAttempt(BoxScoreBlock* line, int32_t period) {
  STKL::Credit(line, period, [line](int32_t row) { ++line->period_rows[row][26]; });
}
void Stats_AddCatchShotMade(BoxScoreBlock* line, int32_t period) {
  STKL::Credit(line, period, [line](int32_t row) { ++line->period_rows[row][27]; });
}
void Stats_AddCatchShotPoints(BoxScoreBlock* line, int32_t points, int32_t period) {
  STKL::Credit(line, period, [line, points](int32_t row) { line->period_rows[row][28] += static_cast<uint16_t>(points); });
}
