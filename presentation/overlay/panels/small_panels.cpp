/*
 * Keeps the state behind several small broadcast displays and passes changes on to overlay
 * elements, the main scorebug and the message queue. Outside facts come through the panel
 * services, which are optional: one that is not set counts as a zero score, a no or a skipped
 * step. The parts are mostly independent, but a made basket joins two of them: the basket is
 * marked first, starting the score-change timer then adds its points, and the milestone test needs
 * both.
 */
#include "presentation/overlay/panels/small_panels.h"

#include "engine/hash/name_hash.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"

namespace small_panels_local {

constexpr int32_t kCareerLeagueMode = 3;
constexpr uint32_t kShow = 0x923C763Fu;
constexpr uint32_t kTitle = Util_HashNameConst("TITLE");
constexpr int32_t kMainGameKind = 1;
constexpr int32_t kNoticeStateKind = 11;

const OVERLAY_PANEL_SERVICES& S() { return Overlay_GetPanelServices(); }

// ---- score-change timers
struct SCORE_STATE {
  int32_t snapshot[2];
  // Below 1.0 the team's timer is running; at 1.0 or above it is idle.
  float timer[2];
  int32_t key;
};
SCORE_STATE score;

int32_t Score(int32_t team) { return S().Stat_GetTeamScore ? static_cast<int32_t>(S().Stat_GetTeamScore(team)) : 0; }

// ---- counters
struct COUNTER_STATE {
  int32_t counts[OVERLAY_COUNTERS];
  int32_t pending;
  int32_t armed;
};
COUNTER_STATE counters;

// The total is optional, the subtotal is not. Kinds 2 to 5 are their own index into the counts, 0
// adds no kind and the others go to OTHER: kind 7 with the total raises TOTAL, SUBTOTAL and OTHER
// by one each. The pending kind is used up, so a second count without a new kind raises no kind
// counter.
void Count(bool with_total) {
  const int32_t kind = counters.pending;
  if (with_total) ++counters.counts[OVERLAY_COUNT_TOTAL];
  ++counters.counts[OVERLAY_COUNT_SUBTOTAL];
  if (kind >= 2 && kind <= 5) ++counters.counts[kind];
  else if (kind != 0) ++counters.counts[OVERLAY_COUNT_OTHER];
  counters.pending = 0;
}

// ---- team notices
struct NOTICE_STATE {
  int32_t state[2];
  uint32_t text[2];
};
NOTICE_STATE notices;
// Kept outside the notice state, so resetting the notices leaves the listener registered.
void (*notice_listener)(int32_t side) = nullptr;

constexpr uint32_t kCards[2] = {OVERLAY_NOTICE_HOME, OVERLAY_NOTICE_AWAY};
constexpr int32_t kCardAnchors[2] = {3, 1};

int32_t CardTeam(const OVERLAY_ELEMENT* e) { return e && e->name_hash == OVERLAY_NOTICE_AWAY ? 1 : 0; }
// These close callbacks return the state to idle when a card goes before its out animation has
// ended; a state left at 1 would keep later notices from playing.
void ResetHome(OVERLAY_ELEMENT*) { notices.state[0] = 0; }
void ResetAway(OVERLAY_ELEMENT*) { notices.state[1] = 0; }
void InStart(OVERLAY_ELEMENT* e) {
  const int32_t t = CardTeam(e);
  // The text is read when the animation starts, not when it is queued, so the latest text stored
  // for the side by then is used.
  Overlay_SetElementValue(&e->parameters, kTitle, notices.text[t]);
  notices.state[t] = 1;
}
void InEnd(OVERLAY_ELEMENT* e) { notices.state[CardTeam(e)] = 2; }
void OutStart(OVERLAY_ELEMENT* e) { notices.state[CardTeam(e)] = 3; }
void OutEnd(OVERLAY_ELEMENT* e) { notices.state[CardTeam(e)] = 0; }

// The previous entry is tested too, so a kind still counts just after the game has moved on from
// it.
bool StateRingHolds(int32_t kind) {
  const GAMETYPE_STATE_ENTRY* a = GameType_GetCurrentStateEntry();
  const GAMETYPE_STATE_ENTRY* b = GameType_GetPreviousStateEntry();
  return (a && a->id == kind) || (b && b->id == kind);
}

}  // namespace small_panels_local

namespace small_panels_local {
constexpr int32_t kMilestoneMessage = 79;
constexpr int32_t kReboundMessage = 80;
constexpr int32_t kMessage81 = 81;
struct MESSAGES {
  int32_t basket_made;
  int32_t team;
  int32_t score;   // the team's score after the basket
  int32_t points;  // the basket's points, from its score-change timer
};
MESSAGES messages;
bool MessagesOff() {
  const int32_t play_type = GameMode_GetPlayType();
  return play_type == 4 || play_type == 5 || GameMode_IsOverrideEnabled();
}
void Post(int32_t message) {
  if (S().Stats_PostMessage) S().Stats_PostMessage(message);
}
void ExpireAll() {
  if (S().Stats_ExpireAllMessages) S().Stats_ExpireAllMessages();
}
}  // namespace small_panels_local

namespace SPL = small_panels_local;

// ---------------------------------------------------------------- scores

void Overlay_ResetScoreSnapshots() {
  for (int32_t t = 0; t < 2; ++t) {
    SPL::score.snapshot[t] = SPL::Score(t);
    // Zero means running, so a basket within the first second keeps the snapshot just taken.
    SPL::score.timer[t] = 0.0f;
  }
}

void Overlay_ResetScoreChangeState() {
  Overlay_ResetScoreSnapshots();
  SPL::score.key = 0;
}

// The team's score must already include the points. From 10, a basket of 2 gives a snapshot of 12
// - 2 = 10; a 3 half a second later leaves it at 10 and restarts the timer, so the cue is 15 - 10
// = 5.
void Overlay_StartScoreChangeTimer(int32_t points, int32_t team) {
  if (team < 0 || team > 1) return;
  // A timer still running keeps its older snapshot: the cue then carries
  // both baskets (setting it from this basket alone would drop the first).
  if (SPL::score.timer[team] >= 1.0f) SPL::score.snapshot[team] = SPL::Score(team) - points;
  SPL::score.timer[team] = 0.0f;
  if (SPL::messages.basket_made && SPL::messages.team == team) SPL::messages.points = points;
}

void Overlay_UpdateScoreChangeTimers(float dt) {
  for (int32_t t = 0; t < 2; ++t) {
    if (SPL::score.timer[t] >= 1.0f) continue;
    SPL::score.timer[t] += dt;
    if (SPL::score.timer[t] < 1.0f) continue;
    const int32_t now = SPL::Score(t);
    if (Overlay_GetScorebugOfKind(SPL::kMainGameKind))
      if (SCOREBUG_MAIN_GAME* bug = Overlay_GetMainGame()) bug->CueScoreChange(now - SPL::score.snapshot[t], t == 0 ? 1 : 0);
    // Taken over even when no main scorebug is up, so a change that was not cued is not added to a
    // later cue.
    SPL::score.snapshot[t] = now;
  }
}

float Overlay_GetScoreChangeTimer(int32_t team) { return team == 0 || team == 1 ? SPL::score.timer[team] : 0.0f; }
int32_t Overlay_GetScoreSnapshot(int32_t team) { return team == 0 || team == 1 ? SPL::score.snapshot[team] : 0; }

// -------------------------------------------------------------- counters

void Overlay_ResetCountCounters() {
  // Only the counts are cleared; the pending kind and the armed flag stay as they were.
  for (int32_t& c : SPL::counters.counts) c = 0;
}

void Overlay_StartCounters() {
  Overlay_ResetCountCounters();
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), OVERLAY_COUNTER_ELEMENT, nullptr);
  if (!e) e = Overlay_Show(Overlay_GetManager(), OVERLAY_COUNTER_ELEMENT, 1);
  if (!e) return;
  e->flags &= ~OVERLAY_FLAG_AUTO_HIDE;
  e->anchor = 8;
  e->placement_pending = 1;
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, 0.0f, SPL::kShow, 0, nullptr, nullptr);
}

void Overlay_SetPendingCountKind(int32_t kind) { SPL::counters.pending = kind; }
void Overlay_CountPendingKind() { SPL::Count(true); }
void Overlay_ArmPendingKindCount() { SPL::counters.armed = 1; }
// One arming allows one count, and this path leaves TOTAL alone.
void Overlay_CountPendingKindIfArmed() {
  if (!SPL::counters.armed) return;
  SPL::counters.armed = 0;
  SPL::Count(false);
}
int32_t Overlay_GetCount(int32_t counter) {
  return counter >= 0 && counter < OVERLAY_COUNTERS ? SPL::counters.counts[counter] : 0;
}

// --------------------------------------------------------------- notices

void Overlay_ResetTeamNotices() { SPL::notices = {}; }

int32_t Overlay_IsSidePromptable(int32_t side) {
  if (side < 0 || side > 1) return 0;
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 3 || play_type == 8 || GameMode_GetLeagueMode() == SPL::kCareerLeagueMode) return 0;
  return SPL::S().Overlay_GetSideCoachingFlags && (SPL::S().Overlay_GetSideCoachingFlags(side) & 1u) ? 1 : 0;
}

void Overlay_SetNoticeSideListener(void (*listener)(int32_t side)) { SPL::notice_listener = listener; }

// The card is found or created and its text stored even when the notice must not be seen; the card
// is then made invisible and no animation is queued.
void Overlay_ShowTeamNotice(int32_t team, uint32_t text, int32_t a, int32_t b, int32_t c, int32_t d) {
  if (team < 0 || team > 1) return;
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 4 || play_type == 5 || play_type == 6) return;
  if (SPL::StateRingHolds(SPL::kNoticeStateKind)) return;
  if (play_type == 3 && GameMode_GetPlayTypeOption() == 4) return;
  const bool other = SPL::S().Rules_CheckOtherSide && SPL::S().Rules_CheckOtherSide(team);
  // Needs a to be 0 and the side to be promptable, plus one of three reasons: d set, b outside 0
  // and 1, or c together with the other-side rule. With a 0, b 1, c 1 and d 0 it therefore shows
  // only if that rule says yes.
  const bool shows = a == 0 && (d != 0 || (b != 0 && b != 1) || (other && c)) && Overlay_IsSidePromptable(team);
  if (shows) {
    if (SPL::notice_listener) SPL::notice_listener(team);
    Overlay_Hide(Overlay_GetManager(), OVERLAY_NOTICE_BLOCKED_ELEMENT);
  }
  OVERLAY_MANAGER* m = Overlay_GetManager();
  OVERLAY_ELEMENT* e = Overlay_FindElement(m, SPL::kCards[team], nullptr);
  if (!e) {
    e = Overlay_Show(m, SPL::kCards[team], 1);
    if (!e) return;
    e->anchor = SPL::kCardAnchors[team];
    e->placement_pending = 1;
    Overlay_SetCloseCallback(e, team == 0 ? &SPL::ResetHome : &SPL::ResetAway);
  }
  e->flags |= OVERLAY_FLAG_AUTO_HIDE;
  if (shows) e->flags |= OVERLAY_FLAG_VISIBLE;
  else e->flags &= ~OVERLAY_FLAG_VISIBLE;
  SPL::notices.text[team] = text;
  // State 1 means the card is still coming in, so the running sequence is left to finish and no
  // second one is queued.
  if (!shows || SPL::notices.state[team] == 1) return;
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, 0.0f, OVERLAY_NOTICE_IN, 0, &SPL::InStart, &SPL::InEnd);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_WAIT, 1.0f, 0, 0, nullptr, nullptr);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, 0.0f, OVERLAY_NOTICE_OUT, 0, &SPL::OutStart, &SPL::OutEnd);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_HIDE, 0.0f, 0, 0, nullptr, nullptr);
}

// Touches only cards that exist; the next notice sets the flag again from its own test.
void Overlay_SetTeamNoticeHidden(int32_t hidden) {
  for (uint32_t card : SPL::kCards)
    if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), card, nullptr)) {
      if (hidden) e->flags &= ~OVERLAY_FLAG_VISIBLE;
      else e->flags |= OVERLAY_FLAG_VISIBLE;
    }
}

int32_t Overlay_GetTeamNoticeState(int32_t team) { return team == 0 || team == 1 ? SPL::notices.state[team] : 0; }

// ------------------------------------------------------ broadcast messages


void Overlay_MarkBasketMade(int32_t team) {
  if (SPL::MessagesOff() || team < 0 || team > 1) return;
  SPL::messages.basket_made = 1;
  SPL::messages.team = team;
  SPL::messages.score = SPL::Score(team);
  // The points are filled in when the score-change timer is started, so the mark has to come
  // before that. With 0 points the scores before and after are equal and no threshold is crossed.
  SPL::messages.points = 0;
}

int32_t Overlay_IsScoreMilestone() {
  if (SPL::MessagesOff() || !SPL::messages.basket_made || GameMode_GetLeagueMode() == SPL::kCareerLeagueMode) return 0;
  if (!SPL::S().GameMode_GetMilestonePoints || !SPL::S().GameMode_GetMilestoneLead) return 0;
  const int32_t t = SPL::messages.team;
  const int32_t score = SPL::messages.score;
  const int32_t threshold = SPL::S().GameMode_GetMilestonePoints();
  // Just reached: the basket's points crossed the threshold.
  const int32_t before = score - SPL::messages.points;
  // With a threshold of 20 and a lead of 10, a 3 that makes 21 gives 18 before, so it crosses, and
  // the other team may have at most 11. The next basket starts from 21 and does not cross again.
  return before < threshold && score >= threshold && score - SPL::Score(1 - t) >= SPL::S().GameMode_GetMilestoneLead()
             ? 1
             : 0;
}

// The basket mark stays set here, so a later full posting still sees the same basket.
void Overlay_OnScoreMilestoneCheck() {
  if (SPL::MessagesOff()) return;
  SPL::ExpireAll();
  if (Overlay_IsScoreMilestone()) SPL::Post(SPL::kMilestoneMessage);
}

int32_t Overlay_IsReboundMessageDue() {
  if (SPL::MessagesOff() || !GameType_TestRuleBit(2, 5)) return 0;
  // A missing variant or contest service lets the test go on, while a missing rebound service
  // means nothing is due.
  if (SPL::S().GameMode_IsLocalVariant && SPL::S().GameMode_IsLocalVariant(2)) return 0;
  if (SPL::S().GameType_IsDunkContest && SPL::S().GameType_IsDunkContest()) return 0;
  return SPL::S().Rules_IsUserReboundHeld && SPL::S().Rules_IsUserReboundHeld() ? 1 : 0;
}

void Overlay_PostBroadcastMessages() {
  if (SPL::MessagesOff()) return;
  // Expiring comes first, or it would take the messages posted below with it.
  SPL::ExpireAll();
  const int32_t milestone = Overlay_IsScoreMilestone();
  if (milestone) SPL::Post(SPL::kMilestoneMessage);
  if (SPL::S().Overlay_HandScorebugMilestone) SPL::S().Overlay_HandScorebugMilestone(milestone);
  if (Overlay_IsReboundMessageDue()) SPL::Post(SPL::kReboundMessage);
  // Cleared only after the milestone test, which reads it.
  SPL::messages.basket_made = 0;
}

void Overlay_PostMessage81() {
  if (!SPL::MessagesOff()) SPL::Post(SPL::kMessage81);
}

void Overlay_ExpireMessagesOnScore() {
  if (!SPL::MessagesOff() && SPL::S().Stats_ExpireDueMessages) SPL::S().Stats_ExpireDueMessages();
}
