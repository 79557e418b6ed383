/*
 * Turns game happenings into SCRIPT_EVENT records and passes them to the script rules, at once or
 * through a fixed queue that ScriptBind_FlushEventQueue empties later. The raise functions build a
 * record and most go through Raise, which first updates the milestone counters for some kinds;
 * ScriptBind_DispatchEvents then raises any star commentary the record calls for before evaluating
 * or queueing it. The queue, the current star sub-kind and object, and the milestone slots are
 * shared file state. ScriptBind_InitGameEvents resets all of it, and milestones are counted only
 * after ScriptBind_BindMilestonePlayers has filled the slots.
 */
#include "script/bind/script_bind.h"

#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/players/order/game_state.h"
#include "script/bind/script_value.h"
#include "script/director/career_database.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_instances.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_live.h"

namespace script_bind_local {

constexpr uint32_t kShotInitiated = 6;
constexpr uint32_t kAssist = 7;
constexpr uint32_t kFoul = 11;
constexpr uint32_t kChangeOfPossession = 33;
constexpr uint32_t kFastBreak = 56;
// ScriptBind_DispatchEvents uses this and kFreeThrowColour as the ends of its range test, so a new
// colour kind handled in RaiseStars must lie between 117 and 139 or the test must change too.
constexpr uint32_t kMadeShotColour = 117;
constexpr uint32_t kFoulColour = 120;
constexpr uint32_t kBlockColour = 121;
constexpr uint32_t kOutOfBoundsColour = 122;
constexpr uint32_t kFreeThrowColour = 139;
constexpr float kFastBreakWindow = 7.0f;

// Only the first g_queued entries are valid; resetting the count empties the queue without
// clearing the records.
SCRIPT_EVENT g_queue[SCRIPTBIND_EVENT_QUEUE] = {};
int32_t g_queued = 0;
int32_t g_star_sub_kind = 0;
const void* g_star_object = nullptr;

// A null player marks a free slot. Each counter holds the highest milestone already posted, not
// the current statistic.
struct MILESTONE_SLOT {
  const PLAYERDATA* player;
  uint16_t counters[SCRIPTBIND_MILESTONE_COUNTERS];
};
MILESTONE_SLOT g_slots[SCRIPTBIND_MILESTONE_SLOTS] = {};

// Each service pointer may be null, so the wrappers below test it and fall back to a neutral
// value: 0, null, or -1 for a possession.
const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }

float Now() { return S().event_clock ? S().event_clock() : 0.0f; }
int32_t CurrentPossession() { return S().Replay_GetPossessionIndex ? S().Replay_GetPossessionIndex() : -1; }
int32_t NodeId(const void* node) { return node && S().Replay_GetEventId ? S().Replay_GetEventId(node) : 0; }
float NodeStamp(const void* node) { return node && S().Replay_GetEventStamp ? S().Replay_GetEventStamp(node) : 0.0f; }
int32_t NodePossession(const void* node) {
  return node && S().Replay_GetPossessionOfEvent ? S().Replay_GetPossessionOfEvent(node) : -1;
}
const void* Part(const void* node, int32_t part) {
  return node && S().Replay_GetEventPart ? S().Replay_GetEventPart(node, part) : nullptr;
}
// Reads the 32-bit word at index word, so word 6 is at byte 24. The copy avoids any demand on
// alignment, and a null part reads as 0.
uint32_t PartWord(const void* part, int32_t word) {
  uint32_t w = 0;
  if (part) std::memcpy(&w, static_cast<const uint8_t*>(part) + 4 * word, 4);
  return w;
}
// Payload words naming a record hold its window offset.
const void* WordObject(uint32_t word) { return word ? Window_FromOffset(word) : nullptr; }
const void* EventPlayer(const void* node) {
  return node && S().Presentation_GetEventPlayer ? S().Presentation_GetEventPlayer(node) : nullptr;
}
const void* Older(const void* node, uint32_t id) {
  return node && S().Replay_FindOlderEvent ? S().Replay_FindOlderEvent(node, static_cast<int32_t>(id)) : nullptr;
}

SCRIPT_EVENT Record(uint32_t kind, int32_t possession, const void* node, float stamp) {
  SCRIPT_EVENT e = {};
  e.kind = kind;
  // An unknown possession of -1 is stored as 0xFFFFFFFF, since the field is unsigned.
  e.possession = static_cast<uint32_t>(possession);
  e.node = node;
  e.clock = stamp;
  e.engine_random = 1;
  return e;
}
// Takes possession and time from the node, so an event raised late still carries the moment it
// describes.
SCRIPT_EVENT NodeRecord(uint32_t kind, const void* node) {
  return Record(kind, NodePossession(node), node, NodeStamp(node));
}

// The kinds after which statistics are recounted: kFoul, 11, is among them, kAssist, 7, is not.
bool CountsMilestones(int32_t kind) { return kind == 3 || (kind >= 8 && kind <= 12); }

// The newest fast break with an advantage: attackers a > 0, defenders
// d < a and d < 3.
const void* AdvantageFastBreak() {
  const void* fb = S().Replay_FindEvent ? S().Replay_FindEvent(static_cast<int32_t>(kFastBreak)) : nullptr;
  for (; fb; fb = Older(fb, kFastBreak)) {
    const void* p = Part(fb, 1);
    const uint32_t a = PartWord(p, 0), d = PartWord(p, 1);
    // Three attackers on two defenders qualify; two on two fails d < a, and four on three fails d
    // < 3. An event without part 1 is skipped and the search goes on to older ones.
    if (p && a != 0 && d < a && d < 3) return fb;
  }
  return nullptr;
}

// One basket can raise up to three commentaries, evaluated one after another: the fast break, the
// assist, then the plain basket. Each overwrites the shared sub-kind and object, so 0 and the
// scorer are what remain afterwards.
void RaiseMadeShotStars(const void* node) {
  const void* fb = AdvantageFastBreak();
  // The age is measured from the present clock, not from the shot's own stamp. A break stamped 100
  // still counts at 107 but not at 107.5.
  if (fb && Now() - NodeStamp(fb) <= kFastBreakWindow) {
    if (const void* change = Older(node, kChangeOfPossession)) {
      const uint32_t cause = PartWord(Part(change, 1), 1);
      if (cause == 1) ScriptBind_RaiseStarCommentary(3, EventPlayer(node), node);
      else if (cause == 7) ScriptBind_RaiseStarCommentary(2, EventPlayer(node), node);
    }
  }
  if (const void* shot = Older(node, kShotInitiated)) {
    // Searches forward from the shot's start and within its possession, so an assist of an earlier
    // basket is not credited here.
    const void* assist = S().Replay_FindNewerEventInPossession
                             ? S().Replay_FindNewerEventInPossession(shot, static_cast<int32_t>(kAssist))
                             : nullptr;
    if (assist) ScriptBind_RaiseStarCommentary(1, WordObject(PartWord(Part(assist, 0), 0)), node);
  }
  ScriptBind_RaiseStarCommentary(0, EventPlayer(node), node);
}

void RaiseStars(const SCRIPT_EVENT& r) {
  const void* node = r.node;
  switch (r.kind) {
    case kMadeShotColour: RaiseMadeShotStars(node); break;
    case kFoulColour: ScriptBind_RaiseStarCommentary(5, WordObject(PartWord(Part(node, 1), 0)), node); break;
    case kBlockColour:
    case kOutOfBoundsColour: {
      // The foul is looked up in the node's own possession. Without one, the null passes through
      // Part and no commentary is raised.
      const void* foul = S().Replay_FindNewestEventInPossession
                             ? S().Replay_FindNewestEventInPossession(static_cast<int32_t>(kFoul), NodePossession(node))
                             : nullptr;
      const void* p = Part(foul, 1);
      if (p && PartWord(p, 6) == 4) ScriptBind_RaiseStarCommentary(4, EventPlayer(node), node);
      break;
    }
    case kFreeThrowColour: ScriptBind_RaiseStarCommentary(7, EventPlayer(node), node); break;
    default: break;
  }
}

int32_t Raise(const SCRIPT_EVENT& e, int32_t defer) {
  // Runs before the dispatch, so milestones reached through this event are posted ahead of its own
  // rules.
  if (CountsMilestones(static_cast<int32_t>(e.kind))) ScriptBind_UpdateMilestones();
  return ScriptBind_DispatchEvents(&e, 1, defer);
}

uint16_t Count(const PLAYERDATA* p, int32_t stat, int32_t scope) {
  const float v = Stats_GetLivePlayerValue(p, stat, scope);
  // Clamps before the cast, as converting a float outside the range of uint16_t is undefined.
  // Fractions are cut off, so 9.9 counts as 9.
  return v <= 0.0f ? 0 : v >= 65535.0f ? 65535 : static_cast<uint16_t>(v);
}
uint16_t Rebounds(const PLAYERDATA* p, int32_t scope) {
  return static_cast<uint16_t>(Count(p, STAT_OFFENSIVE_REBOUNDS, scope) + Count(p, STAT_DEFENSIVE_REBOUNDS, scope));
}
uint16_t Points(const PLAYERDATA* p, int32_t s) { return Count(p, STAT_POINTS, s); }
uint16_t Assists(const PLAYERDATA* p, int32_t s) { return Count(p, STAT_ASSISTS, s); }
uint16_t Blocks(const PLAYERDATA* p, int32_t s) { return Count(p, STAT_BLOCKS, s); }
uint16_t Steals(const PLAYERDATA* p, int32_t s) { return Count(p, STAT_STEALS, s); }

// The step is the distance between two milestones and must not be 0, because
// ScriptBind_UpdateMilestones divides by it.
struct MILESTONE_ROW {
  uint32_t counter;
  uint16_t step;
  uint16_t (*getter)(const PLAYERDATA* player, int32_t scope);
};
// The double-digit count has step 1, so each further category reaching ten is a milestone of its
// own; the others post at 10, 20, 30 and so on.
constexpr MILESTONE_ROW kMilestones[SCRIPTBIND_MILESTONE_COUNTERS] = {
    {0, 10, &Points}, {1, 10, &Assists}, {2, 10, &Rebounds},
    {3, 10, &Blocks}, {4, 1, &ScriptBind_CountDoubleDigitStats}, {5, 10, &Steals},
};

void PostMilestone(const PLAYERDATA* player, uint32_t counter, uint16_t value) {
  if (!S().Presentation_PostDirectorEvent) return;
  // The second word packs the counter above the value: counter 2 with value 20 gives 0x00020014. A
  // player outside the window is sent as offset 0, which WordObject reads back as null.
  const uint32_t part1[2] = {Window_Contains(player) ? Window_ToOffset(player) : 0u, (counter << 16) | value};
  S().Presentation_PostDirectorEvent(static_cast<int32_t>(DIRECTOR_EVENT_MILESTONE), nullptr, part1);
}

}  // namespace script_bind_local

namespace SBL = script_bind_local;

void ScriptBind_InitGameEvents() {
  SBL::g_queued = 0;
  ScriptBind_ClearStarCommentary();
  ScriptBind_ClearMilestonePlayers();
}

int32_t ScriptBind_QueryValue(int32_t, int32_t, float out[5]) {
  if (out)
    for (int32_t i = 0; i < 5; ++i) out[i] = 0.0f;
  return 0;
}

// Has no node, so such an event never raises star commentary in ScriptBind_DispatchEvents.
SCRIPT_EVENT ScriptBind_MakeGameEvent(int32_t event_id) {
  return SBL::Record(static_cast<uint32_t>(event_id), SBL::CurrentPossession(), nullptr, SBL::Now());
}

int32_t ScriptBind_RaiseGameEvent(int32_t event_id) { return SBL::Raise(ScriptBind_MakeGameEvent(event_id), 0); }
void ScriptBind_RaiseGameEventEx(int32_t event_id) { SBL::Raise(ScriptBind_MakeGameEvent(event_id), 1); }

int32_t ScriptBind_RaiseEventForNode(int32_t event_id, const void* node) {
  return SBL::Raise(SBL::NodeRecord(static_cast<uint32_t>(event_id), node), 0);
}
void ScriptBind_RaiseEventForNodeEx(int32_t event_id, const void* node) {
  SBL::Raise(SBL::NodeRecord(static_cast<uint32_t>(event_id), node), 1);
}

// The kind is the node's own event id and the time its stamp, but the possession is the current
// one. It goes straight to the dispatch, so milestones are not updated, and immediate is the
// reverse of defer.
int32_t ScriptBind_RaiseHistoryEvent(const void* node, int32_t immediate) {
  if (!node) return 0;
  const SCRIPT_EVENT e = SBL::Record(static_cast<uint32_t>(SBL::NodeId(node)), SBL::CurrentPossession(), node,
                                     SBL::NodeStamp(node));
  return ScriptBind_DispatchEvents(&e, 1, immediate ? 0 : 1);
}

void ScriptBind_RaiseCoachProfileChanged() {
  const auto set = SBL::S().coach_profile_set;
  // One event covers both sides: side 1 is asked only if side 0 has no profile set, and the event
  // does not say which side it was.
  if (set && (set(0) || set(1))) ScriptBind_RaiseGameEventEx(static_cast<int32_t>(DIRECTOR_EVENT_COACH_PROFILE_CHANGED));
}
void ScriptBind_RaiseCoachMatchupsChanged() {
  const auto set = SBL::S().coach_matchups_set;
  if (set && (set(0) || set(1)))
    ScriptBind_RaiseGameEventEx(static_cast<int32_t>(DIRECTOR_EVENT_COACH_PLAYER_MATCHUPS_CHANGED));
}

int32_t ScriptBind_DispatchEvents(const SCRIPT_EVENT* records, int32_t count, int32_t defer) {
  if (!records || count <= 0) return 0;
  // Star commentary is evaluated here at once, even when the records themselves are deferred. It
  // comes back into this function, so its own kind must not be one that RaiseStars handles, or the
  // calls would not end.
  for (int32_t i = 0; i < count; ++i)
    if (records[i].node && records[i].kind >= SBL::kMadeShotColour && records[i].kind <= SBL::kFreeThrowColour)
      SBL::RaiseStars(records[i]);
  if (!defer) return Script_EvaluateEvents(records, count);
  // A batch is queued whole or not at all: with one place left, two records are both dropped. The
  // return value is 0 either way.
  if (SBL::g_queued + count > SCRIPTBIND_EVENT_QUEUE) return 0;
  for (int32_t i = 0; i < count; ++i) SBL::g_queue[SBL::g_queued++] = records[i];
  return 0;
}

int32_t ScriptBind_RaiseStarCommentary(int32_t sub_kind, const void* object, const void* node) {
  // Set before the dispatch because the rules are evaluated inside it and can read these through
  // the getters. They keep their values until the next commentary or a clear.
  SBL::g_star_sub_kind = sub_kind;
  SBL::g_star_object = object;
  const SCRIPT_EVENT e = SBL::NodeRecord(DIRECTOR_EVENT_STAR_COMMENTARY, node);
  return ScriptBind_DispatchEvents(&e, 1, 0);
}
int32_t ScriptBind_GetStarSubKind() { return SBL::g_star_sub_kind; }
const void* ScriptBind_GetStarObject() { return SBL::g_star_object; }
void ScriptBind_ClearStarCommentary() {
  SBL::g_star_sub_kind = 0;
  SBL::g_star_object = nullptr;
}

int32_t ScriptBind_FlushEventQueue() {
  if (SBL::g_queued == 0) return 0;
  const int32_t match = SBL::S().active_match && SBL::S().active_match();
  // The events stay queued for a later flush when there is neither an active match nor a ready
  // career database.
  if (!match && !Script_IsCareerDatabaseReady()) return 0;
  SCRIPT_EVENT batch[SCRIPTBIND_EVENT_QUEUE];
  const int32_t count = SBL::g_queued;
  // The records are copied and the count reset before evaluation, so events deferred by the rules
  // themselves enter an empty queue and wait for the next flush.
  std::memcpy(batch, SBL::g_queue, sizeof(SCRIPT_EVENT) * static_cast<size_t>(count));
  SBL::g_queued = 0;
  return Script_EvaluateEvents(batch, count);
}

void ScriptBind_DiscardEventQueue() { SBL::g_queued = 0; }
int32_t ScriptBind_GetQueuedEventCount() { return SBL::g_queued; }
const SCRIPT_EVENT* ScriptBind_GetQueuedEvents() { return SBL::g_queue; }

// Clearing first sets the counters back to 0, so the next update posts again every milestone a
// player has already passed: with 23 points, both 10 and 20. Players are packed from slot 0, and
// those beyond the last slot are not tracked.
void ScriptBind_BindMilestonePlayers() {
  ScriptBind_ClearMilestonePlayers();
  const PLAYER_GAME_STATE* states = Player_GetGameStates();
  int32_t n = 0;
  for (int32_t i = 0; states && i < PLAYER_GAME_STATES && n < SCRIPTBIND_MILESTONE_SLOTS; ++i)
    if (states[i].player) SBL::g_slots[n++].player = states[i].player;
}

void ScriptBind_ClearMilestonePlayers() {
  for (SBL::MILESTONE_SLOT& s : SBL::g_slots) s = {};
}

void ScriptBind_UpdateMilestones() {
  for (SBL::MILESTONE_SLOT& s : SBL::g_slots) {
    if (!s.player) continue;
    for (const SBL::MILESTONE_ROW& row : SBL::kMilestones) {
      const uint16_t v = row.getter(s.player, 0);
      // Rounds down to a whole step: 27 points give 20. From a counter of 0 the loop posts 10 and
      // then 20, so a jump over several steps skips none. A statistic that falls posts nothing and
      // leaves the counter alone.
      const uint32_t threshold = v - v % row.step;
      uint32_t c = s.counters[row.counter];
      while (c < threshold) {
        c += row.step;
        SBL::PostMilestone(s.player, row.counter, static_cast<uint16_t>(c));
      }
      s.counters[row.counter] = static_cast<uint16_t>(c);
    }
  }
}

uint16_t ScriptBind_CountDoubleDigitStats(const PLAYERDATA* player, int32_t scope) {
  if (!player || !Player_GetGameState(player)) return 0;
  // Scopes above 5 are read as 5. With 12 points, 10 assists and 9 rebounds the result is 2, since
  // ten itself counts.
  const int32_t s = scope > 5 ? 5 : scope;
  const uint16_t values[5] = {SBL::Points(player, s), SBL::Assists(player, s), SBL::Rebounds(player, s),
                              SBL::Blocks(player, s), SBL::Steals(player, s)};
  uint16_t n = 0;
  for (uint16_t v : values) n = static_cast<uint16_t>(n + (v >= 10 ? 1 : 0));
  return n;
}

// Null means either a slot out of range or one without a player.
const PLAYERDATA* ScriptBind_GetMilestonePlayer(int32_t slot) {
  return slot >= 0 && slot < SCRIPTBIND_MILESTONE_SLOTS ? SBL::g_slots[slot].player : nullptr;
}
uint16_t ScriptBind_GetMilestoneCounter(int32_t slot, int32_t counter) {
  if (slot < 0 || slot >= SCRIPTBIND_MILESTONE_SLOTS || counter < 0 || counter >= SCRIPTBIND_MILESTONE_COUNTERS)
    return 0;
  return SBL::g_slots[slot].counters[counter];
}

const void* ScriptBind_GetContextEvent() {
  const SCRIPT_EVENT* e = Script_GetCurrentTriggerEvent();
  // The current event is used only when there is no trigger event. A trigger event without a node
  // leads to the newest event instead, not to the current event's node.
  if (!e) e = Script_GetCurrentEvent();
  if (e && e->node) return e->node;
  return SBL::S().newest_event ? SBL::S().newest_event() : nullptr;
}

// Queues the event without asking the services, unlike ScriptBind_RaiseCoachMatchupsChanged, which
// needs matchups set on a side.
void ScriptBind_PostLineupChangeEvent() {
  ScriptBind_RaiseGameEventEx(static_cast<int32_t>(DIRECTOR_EVENT_COACH_PLAYER_MATCHUPS_CHANGED));
}

void ScriptBind_ClearActorMarks() {}
