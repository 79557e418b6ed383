/*
 * Runs a queue-driven sequence on one overlay element: callers queue events and small messages,
 * and Overlay_UpdateRatingIndicator takes them off one at a time as the element's animations
 * finish. Each update advances the bar animator, then the main sequencer, then the message line,
 * all on one shared STATE that a start, an end or an outside close resets. The event's title and
 * detail texts read a separate displayed copy, which Overlay_ShiftRatingHistory refreshes. A
 * second part, the career objectives tracker, polls stats and objectives once a second while the
 * game clock runs and feeds the same queues.
 */
#include "presentation/overlay/panels/rating_indicator.h"

#include <climits>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "gameplay/rules/stats/player_channels.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "presentation/overlay/panels/join_prompt.h"
#include "presentation/overlay/presentation_gate.h"
#include "gameplay/rules/flow/match_clock.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_records.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"

const int32_t RATING_TRACKED_STAT[RATING_TRACKED_STATS] = {55, 108, 18, 15, 16, 17, 19, 176, 177};
const uint32_t RATING_BAR_NODE[RATING_BAR_NODES] = {0x54C89EB6u, 0x93DC5E62u, 0x31BEE9ADu, 0xA24F4215u};

namespace rating_indicator_local {

constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kSlots = 10;
constexpr float kForever = 3.4028235e38f;
constexpr uint32_t kShow = 0x923C763Fu;
constexpr uint32_t kHide = 0x04AB6415u;
constexpr uint32_t kGradeChange = 0x20743168u;
constexpr uint32_t kGradeUp = 0x51CCD83Cu;
constexpr uint32_t kGradeDown = 0x8F8917F3u;
constexpr uint32_t kGradeUpSound = 0x7519AA89u;
constexpr uint32_t kGradeDownSound = 0xEC1BEBA2u;
constexpr uint32_t kValueShown = 0xE666D608u;
constexpr uint32_t kAfterGrade = 0x95A56CD5u;
constexpr uint32_t kAfterMessage = 0xDF87724Eu;
constexpr uint32_t kRoleMessage = 0x397EE8D3u;
constexpr uint32_t kTitledMessage = 0x58FE0A9Fu;
constexpr uint32_t kMessageIn = 0x41E394F9u;
constexpr uint32_t kLineIn = 0x85E2D77Du;
constexpr uint32_t kLineOut = 0x4330D04Fu;
constexpr uint32_t kLineStateValue = 0x6252FDFFu;  // "State"
constexpr uint32_t kLineStateReady = 0xF30F27BBu;
constexpr uint32_t kGateElement = 0xB1DC04E7u;
constexpr uint32_t kVisibleValue = Util_HashNameConst("Visible");
constexpr float kBarTimeScale = 0.8333334f;
constexpr float kBarTimeBase = 1.6666666f;

// Fixed ring buffer with the oldest item at head. With N = 4, head 3 and count 2, the items lie in
// slots 3 and 0 and the next push goes to (3 + 2) % 4 = 1. All zero is a valid empty ring, so
// resetting STATE or BAR also empties it.
template <typename T, int32_t N>
struct RING {
  T items[N];
  int32_t head;
  int32_t count;
  int32_t Push(const T& v) {
    if (count >= N) return 0;
    items[(head + count) % N] = v;
    ++count;
    return 1;
  }
  const T* Front() const { return count ? &items[head] : nullptr; }
  // The ring must not be empty: an empty pop would return a stale item and take count to -1.
  // Callers test count or Front first.
  T Pop() {
    T v = items[head];
    head = (head + 1) % N;
    --count;
    return v;
  }
};

struct CURRENT {
  RATING_EVENT event;
  float score_now;
  // Lags score_now in the sequencer: a grade change moves only score_now, and this catches up when
  // the next message has come in.
  float score_shown;
  uint32_t history8;
};

struct BAR {
  RING<RATING_BAR_STEP, RATING_BAR_STEPS> steps;
  RATING_BAR_STEP current;
  int32_t active;
  float timer;
};

struct STATE {
  int32_t started;
  int32_t user_slot;
  // 0 out, 1 coming in, 2 at rest, 3 grade change playing, 4 its hold, 5 going back to rest, 6
  // message coming in, 7 its hold, 8 going out.
  int32_t state;
  float timer;
  RING<RATING_EVENT, RATING_EVENTS> events;
  RING<RATING_MESSAGE, RATING_MESSAGES> messages;
  CURRENT current;
  CURRENT displayed;
  int32_t line_state;
  RATING_MESSAGE line;
  // The stat that token type 3 names: 16 at the start, then the stat of the latest grade change
  // that had one.
  int32_t stat_override;
  int32_t hidden_by_gate;
  int32_t telemetry_pending;
  int32_t from_state;
  BAR bar;
};
STATE state;
RATING_INDICATOR_SERVICES services;
RATING_INDICATOR_TEXTURE_CALLBACK texture_callback;
constexpr uint32_t kBadgeRequest = 0x854D07AFu;
constexpr uint32_t kBadgeMaterial = 0xAD546112u;
constexpr uint32_t kShownRequest = 0x2AB3EE7Au;
constexpr uint32_t kShownMaterial = 0xC10AE26Fu;
constexpr uint32_t kNeverMaterial = 0xEB73BA35u;
constexpr uint32_t kBaseSampler = 0xB6E7AE40u;  // "BaseSampler"
int32_t role_counts = 0;
uint32_t badge_key = 0;
void* badge = nullptr;

const RATING_INDICATOR_SERVICES& S() { return services; }
bool Ask(int32_t (*f)()) { return f && f(); }
// Event words carry scores as raw bits: 1.0f travels as 0x3F800000. A numeric cast in place of the
// copy would lose the fraction.
float AsFloat(uint32_t w) {
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}
uint32_t AsWord(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

// Looked up by name each time instead of keeping a pointer, because the element can be closed from
// outside; null while it is not up.
OVERLAY_ELEMENT* Element() { return Overlay_FindElement(Overlay_GetManager(), RATING_ELEMENT, nullptr); }

// An optional service overrides the built-in test, here and in the helpers below. Without it the
// element is ready once its state is READY and its tree has a value database.
int32_t Ready(OVERLAY_ELEMENT* e) {
  if (S().IsSceneReady) return S().IsSceneReady(e);
  return e->state == OVERLAY_STATE_READY && e->ui_tree && UiElement_Database(e->ui_tree) ? 1 : 0;
}
bool Idle(OVERLAY_ELEMENT* e) {
  if (S().IsSceneIdle) return S().IsSceneIdle(e) != 0;
  return !e->scene || !Overlay_IsElementAnimating(e->scene);
}
void Play(uint32_t animation) {
  OVERLAY_ELEMENT* e = Element();
  if (!e) return;
  if (S().PlayAnimation) S().PlayAnimation(e, animation);
  else Overlay_SendElementEvent(e, animation);
}
uint32_t SceneHash(OVERLAY_ELEMENT* e, uint32_t key) {
  if (S().GetSceneHash) return S().GetSceneHash(e, key);
  uint32_t v = 0;
  if (e->ui_tree) KZUIDATABASE::GetHash(UiElement_Database(e->ui_tree), key, &v);
  return v;
}
void SetVisible(OVERLAY_ELEMENT* e, int32_t visible) {
  if (S().SetSceneVisible) {
    S().SetSceneVisible(e, visible);
    return;
  }
  KZUIDATABASE* db = e->ui_tree ? UiElement_Database(e->ui_tree) : nullptr;
  if (!db) return;
  const UI_VALUE v = UI_VALUE::Int(visible);
  db->SetValue(kVisibleValue, &v);
  VelkoMenu_SetElementFlags(e->ui_tree, KZUIELEMENT_FLAG_NO_UPDATE, visible ? 0 : 1);
}
void Sound(uint32_t hash) {
  if (S().Audio_PlayNamedSound) S().Audio_PlayNamedSound(hash);
}
float Score() {
  return S().Rules_GetPlayerPerformanceScore ? S().Rules_GetPlayerPerformanceScore(state.user_slot)
                                             : Rules_GetPlayerPerformanceScore(state.user_slot);
}
bool SlotInUse(int32_t slot) { return S().Online_IsControllerSlotFree && S().Online_IsControllerSlotFree(slot); }

// ---- the bar animator
KZUIDATABASE* BarNodeValues(OVERLAY_ELEMENT* e, uint32_t node) {
  KZUIELEMENT* n = e && e->ui_tree ? VelkoMenu_FindChildElement(e->ui_tree, node) : nullptr;
  return n ? UiElement_Database(n) : nullptr;
}
void ShowBarNodes(OVERLAY_ELEMENT* e) {
  const UI_VALUE on = UI_VALUE::Int(1);
  for (uint32_t node : RATING_BAR_NODE)
    if (KZUIDATABASE* db = BarNodeValues(e, node)) db->SetValue(KZUI_ATTR_VISIBLE, &on);
}
// Applies one step to the bar nodes. The first two are shown when the value rises or stays equal,
// the others when it falls, so 0.75 to 0.25 shows the latter; all get the same time range. A wait
// step touches no node.
void StartBarStep(OVERLAY_ELEMENT* e, const RATING_BAR_STEP& s) {
  state.bar.current = s;
  state.bar.active = 1;
  state.bar.timer = 0.0f;
  if (s.kind == RATING_BAR_WAIT) return;
  const bool rising = s.to >= s.from;
  const float factor = s.kind == RATING_BAR_RUN ? 0.5f : 1.0f;
  for (int32_t i = 0; i < RATING_BAR_NODES; ++i) {
    const bool fill = i < 2;
    Overlay_RunRatingBarNode(e, RATING_BAR_NODE[i], fill == rising, Overlay_GetRatingBarSceneTime(s.from),
                             Overlay_GetRatingBarSceneTime(s.to), factor);
  }
}
// Finishes the running step and may start the next in the same update. A wait ends by its own
// timer; the others end when the whole element is idle, so another animation on the element also
// holds the bar back.
void UpdateBarSteps(OVERLAY_ELEMENT* e, float dt) {
  BAR& b = state.bar;
  if (b.active) {
    b.timer += dt;
    const bool done = b.current.kind == RATING_BAR_WAIT ? b.timer >= b.current.duration : Idle(e);
    if (!done) return;
    b.active = 0;
  }
  if (b.steps.count) StartBarStep(e, b.steps.Pop());
}

// ---- the sequencer
bool Suppressed() {
  // Reasons to play the indicator out or not to bring it in. In states 2 and 7 Step asks only with
  // an empty event queue, so queued events are shown before the indicator leaves.
  if (!Overlay_IsScorebugVisible() || Ask(S().Replay_IsReelMakerBusy) || Overlay_IsClipboardOpen() ||
      Ask(S().Overlay_IsPresentationHeld))
    return true;
  const int32_t camera = S().Camera_GetActiveKind ? S().Camera_GetActiveKind() : 0;
  return camera == 3 || camera == 13 || camera == 21 || camera == 40;
}
// Unlike Suppressed, a holding gate makes the element invisible at once and leaves the state
// running.
bool GateHolds() {
  if (Ask(S().Replay_IsReelPlaying) || Ask(S().Replay_IsReelMakerBusy) || Overlay_IsDynamicGoalsScreenUp() ||
      Ask(S().Overlay_IsSuperSimRunning) || Overlay_IsAnyJoinPromptUp() || Overlay_IsClipboardOpen())
    return true;
  const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), kGateElement, nullptr);
  return e && (e->flags & OVERLAY_FLAG_VISIBLE);
}

void Go(int32_t s) {
  state.from_state = state.state;
  state.state = s;
  state.timer = 0.0f;
}

void Enter(int32_t s) {
  // Kept before Go overwrites the state: case 5 picks its animation by where it came from.
  const int32_t from = state.state;
  Go(s);
  switch (s) {
    case 1: {
      state.current.score_now = state.current.score_shown = Score();
      Play(kShow);
      ShowBarNodes(Element());
      const float f = Rules_GetGradeFraction(state.current.score_now);
      Overlay_QueueRatingBarChange(0, 0.0f, Overlay_GetShownGrade(state.current.score_now), f, 0);
      break;
    }
    case 3: {
      // Entered only when the front event is a grade change, so the pop has an item and words 0
      // and 1 are score bits.
      state.current.event = state.events.Pop();
      const float before = AsFloat(state.current.event.words[0]);
      const float after = AsFloat(state.current.event.words[1]);
      Play(kGradeChange);
      const int32_t g0 = Overlay_GetShownGrade(before);
      const int32_t g1 = Overlay_GetShownGrade(after);
      Overlay_QueueRatingBarChange(g0, Rules_GetGradeFraction(before), g1, Rules_GetGradeFraction(after), 1);
      if (g1 > g0) {
        Play(kGradeUp);
        Sound(kGradeUpSound);
      } else if (g1 < g0) {
        Play(kGradeDown);
        Sound(kGradeDownSound);
      }
      if (state.current.event.words[4]) Play(kValueShown);
      state.current.score_now = after;
      break;
    }
    case 5:
      // From now on token type 3 names the stat behind this grade change; stat 0 leaves the
      // earlier one.
      if (state.current.event.kind == RATING_GRADE_CHANGE && state.current.event.words[2])
        state.stat_override = static_cast<int32_t>(state.current.event.words[2]);
      Play(from == 4 ? kAfterGrade : kAfterMessage);
      break;
    case 6:
      state.current.event = state.events.Pop();
      if (state.current.event.kind == RATING_ROLE_CHANGE) {
        Play(kRoleMessage);
        state.telemetry_pending = 1;
      } else {
        Play(kTitledMessage);
      }
      Play(kMessageIn);
      break;
    case 8: Play(kHide); break;
    default: break;
  }
}

bool HeadIsGradeChange() {
  const RATING_EVENT* e = state.events.Front();
  return e && e->kind == RATING_GRADE_CHANGE;
}

// Moves the sequence on by at most one state per update. A grade change goes 2, 3, 4, 5, 2;
// another event goes 2, 6, 7, 5, 2. From 4 a further grade change returns straight to 3, and from
// 7 a further message to 6, without the rest between.
void Step(OVERLAY_ELEMENT* e) {
  switch (state.state) {
    case 0:
      if (!Suppressed()) Enter(1);
      break;
    case 2:
      if (state.timer <= 1.0f) break;
      // A grade change may start beside a message line, but the other events wait until the line
      // is free.
      if (state.events.count) {
        if (HeadIsGradeChange()) Enter(3);
        else if (state.line_state == 0) Enter(6);
      } else if (Suppressed()) {
        Enter(8);
      }
      break;
    case 3:
      if (Idle(e)) Go(4);
      break;
    case 4:
      if (state.timer <= RATING_MESSAGE_SECONDS) break;
      if (HeadIsGradeChange()) Enter(3);
      else Enter(5);
      break;
    case 6:
      if (!Idle(e)) break;
      state.current.score_shown = state.current.score_now;
      if (state.telemetry_pending) {
        ++role_counts;
        state.telemetry_pending = 0;
      }
      Go(7);
      break;
    case 7:
      if (state.timer <= RATING_MESSAGE_SECONDS) break;
      if (!state.events.count) {
        if (Suppressed()) Enter(8);
        else Enter(5);
      } else if (!HeadIsGradeChange()) {
        // No line can have started since state 6 was entered, so line_state needs no test here.
        Enter(6);
      } else {
        Enter(5);
      }
      break;
    default:  // 1, 5, 8
      if (Idle(e)) Go(state.state == 8 ? 0 : 2);
      break;
  }
}

void UpdateLineState(OVERLAY_ELEMENT* e, float dt) {
  switch (state.line_state) {
    case 0:
      // Starts only while the scene's own value reports the line ready and the main state is 2 to
      // 5, so never during a larger message (6, 7) or on the way in or out.
      if (state.messages.count && SceneHash(e, kLineStateValue) == kLineStateReady && state.state >= 2 &&
          state.state <= 5) {
        state.line = state.messages.Pop();
        Play(kLineIn);
        state.line_state = 1;
      }
      break;
    case 1:
      // The time starts counting here, not when the message was queued; waiting in the ring costs
      // none of it.
      state.line.time -= dt;
      if (state.line.time <= 0.0f) {
        Play(kLineOut);
        state.line_state = 2;
      }
      break;
    default:
      if (Idle(e)) {
        state.line = RATING_MESSAGE{};
        state.line_state = 0;
      }
      break;
  }
}

struct STAT_EVENT {
  int32_t code;
  int32_t stat;
};
// Codes of a shot (-1): by the newest shot's kind.
constexpr STAT_EVENT kStatEvents[] = {{10, -1}, {25, -1}, {35, -1}, {42, -1}, {62, -1}, {17, 16},  {19, 110},
                                      {47, 110}, {48, 110}, {49, 110}, {50, 110}, {51, 110}, {20, 14}, {31, 17},
                                      {60, 17},  {63, 17},  {52, 13},  {70, 15},  {77, 19}};
// A stat made from the user's box counters: one counter, or one divided by another. Stat 109 is
// counter 20 over counter 21, the counters behind stats 3 and 4.
struct LIVE_STAT {
  int32_t stat;
  int32_t counter;
  int32_t divisor;  // -1: a single counter
};
constexpr LIVE_STAT kLiveStats[] = {{1, 11, -1},  {2, 14, -1},  {3, 20, -1},  {4, 21, -1},   {5, 9, -1},
                                    {6, 10, -1},  {7, 7, -1},   {8, 8, -1},   {9, 12, -1},   {11, 13, -1},
                                    {13, 1, -1},  {14, 0, -1},  {15, 4, -1},  {16, 3, -1},   {17, 5, -1},
                                    {18, 2, -1},  {19, 6, -1},  {55, 18, -1}, {59, 15, -1},  {63, 16, -1},
                                    {65, 17, -1}, {108, 19, -1}, {109, 20, 21}, {110, 11, 14}, {112, 7, 8}};
constexpr uint32_t kTitles[9] = {0, 0x5625EAA4u, 0x5625EAA4u, 0x5625EAA4u, 0xB04E100Au,
                                 0xC507CAAEu, 0x598C8141u, 0xAF6CE859u, 0};

}  // namespace rating_indicator_local

namespace RIL = rating_indicator_local;

RATING_INDICATOR_SERVICES& Overlay_GetRatingServices() { return RIL::services; }

// Needs career league mode, play type 1 or 2 and neither override nor drill, unless the game
// type's rule bit lets it through, and in both cases a user slot in use on side 1 or 2. A refused
// start leaves the present state as it is.
void Overlay_StartRatingIndicator() {
  if (!Overlay_HasGameTypeRule6Bit3()) {
    const int32_t play_type = GameMode_GetPlayType();
    if (GameMode_GetLeagueMode() != RIL::kCareerLeagueMode || (play_type != 1 && play_type != 2) ||
        GameMode_IsOverrideEnabled() || RIL::Ask(RIL::S().CourtEval_IsDrillOn))
      return;
  }
  int32_t slot = INT_MAX;
  for (int32_t s = 0; s < RIL::kSlots; ++s) {
    const int32_t side = GameMode_GetUserSide(s);
    // The search goes on after a match: with slots 2 and 5 both fitting, 5 is followed.
    if (RIL::SlotInUse(s) && (side == 1 || side == 2)) slot = s;
  }
  if (slot == INT_MAX) return;
  RIL::state = RIL::STATE{};
  RIL::state.user_slot = slot;
  RIL::state.current.score_now = RIL::state.current.score_shown = RIL::Score();
  RIL::state.stat_override = 16;
  RIL::state.started = 1;
  if (UI_SYSTEM* ui = VelkoMenu_GetUiSystem())
    if (!RIL::texture_callback.IsLinked()) UI_SYSTEM::AddMaterialCallbackHandler(ui, &RIL::texture_callback);
}

void Overlay_EndRatingIndicator() {
  if (RIL::texture_callback.IsLinked()) RIL::texture_callback.Unlink();
  Overlay_ClearRatingBar();
  if (OVERLAY_ELEMENT* e = RIL::Element()) {
    // Taken off before the hide, because this callback starts the indicator again; a close that
    // follows from the hide must not do that.
    Overlay_SetCloseCallback(e, nullptr);
    if (!(e->flags & OVERLAY_FLAG_HIDDEN)) Overlay_HideElement(e);
  }
  RIL::state = RIL::STATE{};
}

// The element's close callback: an outside close drops everything queued and tests the start
// conditions and the user slot afresh. If the start succeeds, the next update shows the element
// again.
void Overlay_RestartRatingIndicator(OVERLAY_ELEMENT*) {
  Overlay_EndRatingIndicator();
  Overlay_StartRatingIndicator();
}

void Overlay_UpdateRatingIndicator(float dt) {
  RIL::STATE& s = RIL::state;
  if (!s.started) return;
  OVERLAY_ELEMENT* e = RIL::Element();
  if (!e) {
    e = Overlay_Show(Overlay_GetManager(), RATING_ELEMENT, 1);
    if (!e) return;
    // Both flags are cleared so that the sequence, not an automatic or general hide, decides when
    // the element goes.
    e->flags &= ~(OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL);
    e->anchor = 3;
    e->placement_pending = 1;
    Overlay_SetCloseCallback(e, &Overlay_RestartRatingIndicator);
  }
  // Until the scene is ready no timer runs and no event is taken; events keep collecting in the
  // ring.
  if (!RIL::Ready(e)) return;
  // A released gate gives visibility back, except in state 0, where the element stays invisible.
  if (s.hidden_by_gate && !RIL::GateHolds()) {
    RIL::SetVisible(e, s.state != 0 ? 1 : 0);
    s.hidden_by_gate = 0;
  }
  s.timer += dt;
  Overlay_UpdateRatingBar(dt);
  RIL::Step(e);
  Overlay_UpdateRatingMessage(dt);
  // Tested after Step, on the state just reached; 0 and 8 are left alone since the element is out
  // or leaving.
  if (s.state != 0 && s.state != 8 && !s.hidden_by_gate && RIL::GateHolds()) {
    RIL::SetVisible(e, 0);
    s.hidden_by_gate = 1;
  }
}

// Returns 0 when the indicator is not started or the ring is full. The wrappers below ignore that,
// so such an event is dropped without a sign.
int32_t Overlay_QueueRatingEvent(const RATING_EVENT& event) {
  if (!RIL::state.started) return 0;
  return RIL::state.events.Push(event);
}
void Overlay_QueueObjectiveEvent(uint32_t text, float value) {
  Overlay_QueueRatingEvent(RATING_EVENT{RATING_OBJECTIVE, {text, RIL::AsWord(value), 0, 0, 0}});
}
void Overlay_QueueGradeObjectiveEvent(uint32_t a, uint32_t b) {
  Overlay_QueueRatingEvent(RATING_EVENT{RATING_GRADE_OBJECTIVE, {a, b, 0, 0, 0}});
}
void Overlay_QueueTeammateEvent(uint32_t record, uint32_t value) {
  Overlay_QueueRatingEvent(RATING_EVENT{RATING_TEAMMATE, {record, value, 0, 0, 0}});
}
void Overlay_UpdateRatingBar(float dt) {
  if (OVERLAY_ELEMENT* e = RIL::Element()) RIL::UpdateBarSteps(e, dt);
}
void Overlay_UpdateRatingMessage(float dt) {
  if (OVERLAY_ELEMENT* e = RIL::Element()) RIL::UpdateLineState(e, dt);
}
void Overlay_QueueGoalEvent(uint32_t value) { Overlay_QueueRatingEvent(RATING_EVENT{RATING_GOAL, {value, 0, 0, 0, 0}}); }
void Overlay_QueueRoleChangeEvent(uint32_t player, int32_t role, int32_t flag) {
  if (RIL::Ask(RIL::S().Overlay_IsSuperSimRunning)) return;
  Overlay_QueueRatingEvent(RATING_EVENT{
      RATING_ROLE_CHANGE, {player, static_cast<uint32_t>(role), static_cast<uint32_t>(flag), 0, 0}});
}
void Overlay_QueueGradeChangeEvent(int32_t slot, float points_before, float points_after, int32_t stat_code,
                                   int32_t flag, int32_t value) {
  // Only the followed slot's changes count. The started test is needed too, because a cleared
  // state has user_slot 0, which is a real slot.
  if (!RIL::state.started || slot != RIL::state.user_slot) return;
  // Grades work on scores, so the channel points are mapped first. The words are the scores before
  // and after as bits, the stat, the flag, and a value that plays one more animation when it is
  // not zero.
  const float before = Rules_MapChannelPointsToScore(points_before);
  const float after = Rules_MapChannelPointsToScore(points_after);
  Overlay_QueueRatingEvent(RATING_EVENT{RATING_GRADE_CHANGE,
                                        {RIL::AsWord(before), RIL::AsWord(after),
                                         static_cast<uint32_t>(Overlay_MapRatingStatEvent(stat_code)),
                                         static_cast<uint32_t>(flag), static_cast<uint32_t>(value)}});
}
int32_t Overlay_QueueRatingMessage(int32_t points, uint32_t text) {
  if (!RIL::state.started) return 0;
  return RIL::state.messages.Push(RATING_MESSAGE{2, points, text, RATING_MESSAGE_SECONDS});
}

void Overlay_TakeRatingSnapshotA() { RIL::state.current.history8 = RIL::state.current.event.words[3]; }
// Reads words 0 and 1 as scores, which holds for a grade change only; other kinds keep things like
// a text or a record there.
void Overlay_TakeRatingSnapshotB() {
  RIL::state.current.score_now = RIL::AsFloat(RIL::state.current.event.words[0]);
  RIL::state.current.score_shown = RIL::AsFloat(RIL::state.current.event.words[1]);
}
// Publishes the current event to the title and detail texts. Until this runs they still show the
// previous one, even though the sequencer has popped the next.
void Overlay_ShiftRatingHistory() { RIL::state.displayed = RIL::state.current; }

int32_t Overlay_IsRatingStarted() { return RIL::state.started; }
int32_t Overlay_GetRatingState() { return RIL::state.state; }
// INT_MAX marks no slot, since 0 is a real one.
int32_t Overlay_GetRatingUserSlot() { return RIL::state.started ? RIL::state.user_slot : INT_MAX; }
int32_t Overlay_CountRatingEvents() { return RIL::state.events.count; }
int32_t Overlay_GetRatingLineState() { return RIL::state.line_state; }
uint32_t Overlay_GetRatingSnapshotA() { return RIL::state.current.history8; }
const RATING_EVENT* Overlay_GetDisplayedRatingEvent() { return &RIL::state.displayed.event; }
int32_t Overlay_GetRatingStatOverride() { return RIL::state.stat_override; }
void Overlay_SetRatingStatOverride(int32_t stat) { RIL::state.stat_override = stat; }
float Overlay_GetRatingScoreShown() { return RIL::state.current.score_shown; }
int32_t Overlay_IsRatingSuppressed() { return RIL::Suppressed() ? 1 : 0; }
int32_t Overlay_IsRatingHiddenByGate() { return RIL::state.hidden_by_gate; }

// Counts the thresholds the score has reached, equality included: reaching none is grade 0,
// reaching three is grade 3.
int32_t Overlay_GetShownGrade(float score) {
  int32_t grade = 0;
  for (float t : RULES_GRADE_THRESHOLD)
    if (score >= t) ++grade;
  return grade;
}
int32_t Overlay_GetCurrentGrade() { return Overlay_GetShownGrade(RIL::state.current.score_now); }

void Overlay_QueueRatingBarChange(int32_t old_grade, float old_fraction, int32_t new_grade, float new_fraction,
                                  int32_t animated) {
  auto add = [](int32_t kind, float from, float to, float duration = RIL::kForever) {
    RIL::state.bar.steps.Push(RATING_BAR_STEP{kind, from, to, duration});
  };
  if (!animated) {
    add(RATING_BAR_SET, 0.0f, new_fraction);
    return;
  }
  if (new_grade > old_grade) {
    add(RATING_BAR_RUN, old_fraction, 1.0f);
    add(RATING_BAR_SET, 1.0f, 0.0f);
    add(RATING_BAR_RUN, 0.0f, new_fraction);
  } else if (new_grade < old_grade) {
    add(RATING_BAR_RUN, old_fraction, 0.0f);
    add(RATING_BAR_SET, 0.0f, 1.0f);
    add(RATING_BAR_RUN, 1.0f, new_fraction);
  } else {
    add(RATING_BAR_RUN, old_fraction, new_fraction);
  }
  add(RATING_BAR_WAIT, new_fraction, new_fraction, 0.5f);
  // From equals to, which counts as rising: after a fall this brings back the first two nodes.
  add(RATING_BAR_SET, new_fraction, new_fraction);
}

// Copies the waiting steps oldest first and leaves the queue as it is; the step now running is not
// among them.
int32_t Overlay_GetRatingBarSteps(RATING_BAR_STEP* out, int32_t max) {
  const auto& ring = RIL::state.bar.steps;
  int32_t n = 0;
  for (; n < ring.count && n < max; ++n) out[n] = ring.items[(ring.head + n) % RATING_BAR_STEPS];
  return n;
}
void Overlay_ClearRatingBar() { RIL::state.bar = RIL::BAR{}; }
// Fraction 0 lies at scene time 1.667, 0.5 at 2.083 and 1 at 2.5.
float Overlay_GetRatingBarSceneTime(float fraction) { return fraction * RIL::kBarTimeScale + RIL::kBarTimeBase; }

// Sets up one node to play between two scene times. A fall plays backwards: from 2.5 to 1.667 at
// factor 0.5 gives start 1.667, end 2.5, current time 2.5 and speed -0.5, so the start never lies
// after the end.
void Overlay_RunRatingBarNode(OVERLAY_ELEMENT* element, uint32_t node, int32_t visible, float from_time,
                              float to_time, float factor) {
  KZUIDATABASE* db = RIL::BarNodeValues(element, node);
  if (!db) return;
  const bool back = to_time < from_time;
  const UI_VALUE shown = UI_VALUE::Int(visible ? 1 : 0);
  const UI_VALUE start = UI_VALUE::Float(back ? to_time : from_time);
  const UI_VALUE end = UI_VALUE::Float(back ? from_time : to_time);
  const UI_VALUE time = UI_VALUE::Float(from_time);
  const UI_VALUE rate = UI_VALUE::Float(back ? -factor : factor);
  db->SetValue(KZUI_ATTR_VISIBLE, &shown);
  db->SetValue(KZUI_ATTR_START_TIME, &start);
  db->SetValue(KZUI_ATTR_END_TIME, &end);
  db->SetValue(KZUI_ATTR_SCENE_TIME, &time);
  db->SetValue(KZUI_ATTR_PLAY_SPEED, &rate);
}

// Turns an event code into a stat number, 0 for an unknown code. Code 31 gives 17; code 10 is a
// shot and gives 109 for newest shot kind 2, 112 for kind 3, and 0 for another kind or without the
// service.
int32_t Overlay_MapRatingStatEvent(int32_t code) {
  for (const RIL::STAT_EVENT& e : RIL::kStatEvents) {
    if (e.code != code) continue;
    if (e.stat >= 0) return e.stat;
    const int32_t shot = RIL::S().Replay_GetNewestShotKind ? RIL::S().Replay_GetNewestShotKind() : 0;
    return shot == 2 ? 109 : shot == 3 ? 112 : 0;
  }
  return 0;
}

float Overlay_GetRatingLiveStat(int32_t stat) {
  if (!RIL::S().Rules_GetUserBoxCounter) return 0.0f;
  for (const RIL::LIVE_STAT& l : RIL::kLiveStats) {
    if (l.stat != stat) continue;
    const float v = RIL::S().Rules_GetUserBoxCounter(RIL::state.user_slot, l.counter);
    if (l.divisor < 0) return v;
    const float d = RIL::S().Rules_GetUserBoxCounter(RIL::state.user_slot, l.divisor);
    // A zero divisor gives 0 instead of a division by zero; counters of 3 and 4 give 0.75.
    return d != 0.0f ? v / d : 0.0f;
  }
  return 0.0f;
}

uint32_t Overlay_GetRatingTitleText(int32_t kind) {
  return kind >= 0 && kind < static_cast<int32_t>(sizeof(RIL::kTitles) / sizeof(RIL::kTitles[0])) ? RIL::kTitles[kind] : 0u;
}

void* Overlay_GetGradeTexture() {
  const uint32_t key = Overlay_GetGradeTextureKey();
  // The texture is looked up only when the key changes; until then the last result is kept, null
  // included.
  if (key != RIL::badge_key) {
    RIL::badge_key = key;
    RIL::badge = RIL::S().Resource_FindTexture ? RIL::S().Resource_FindTexture(key) : nullptr;
  }
  return RIL::badge;
}

uint32_t Overlay_GetGradeTextureKey() {
  if (GameMode_GetLeagueMode() != RIL::kCareerLeagueMode) return 0xDB9A48EDu;
  return RIL::Ask(RIL::S().Career_IsBadgeFlagSet) ? 0x359429C1u : 0xAC9D787Bu;
}

namespace rating_indicator_local {
constexpr int32_t kTokenStats[3] = {55, 108, 18};
// Role index 0..5 names the lineup positions 5, 0, 1, 2, 3, 4.
constexpr int32_t kRolePositions[6] = {5, 0, 1, 2, 3, 4};
constexpr uint32_t kRoleFlagText[2] = {0xDB7238FAu, 0x16ECA984u};

// Text 0 prints nothing, so callers can pass on an unknown title or label unchecked. The arguments
// hold addresses of the caller's variables, which must live until this returns.
void Format(KZSTRINGBUFFER* pipe, uint32_t text, FORMAT_ARGUMENT* args, int32_t count) {
  if (!pipe || !text) return;
  FORMAT_ARGUMENT_LIST list{0, count, args};
  Util_GetLocalize().FormatString(pipe, text, count ? &list : nullptr);
}

// Branches on the displayed event's kind because the words mean different things in each. The
// short form changes only the position name of a role change; other kinds print the same either
// way.
void Detail(KZSTRINGBUFFER* pipe, int32_t short_form) {
  const RATING_EVENT& e = state.displayed.event;
  switch (e.kind) {
    case 1:
    case 2: {
      const float number = AsFloat(e.words[1]);
      FORMAT_ARGUMENT a{&number, &Util_WriteArgFloat};
      Format(pipe, e.words[0], &a, 1);
      break;
    }
    case 3: {
      const uint32_t value = e.words[1];
      FORMAT_ARGUMENT a{&value, &Util_WriteArgUInt32};
      Format(pipe, e.words[0], &a, 1);
      break;
    }
    case RATING_ROLE_CHANGE: {
      const int32_t role = static_cast<int32_t>(e.words[1]);
      // The role indexes a table of six, so another value prints nothing. Role 0 names position 5,
      // role 1 position 0.
      if (role < 0 || role > 5 || !S().Overlay_GetPositionName) break;
      const uint32_t name = S().Overlay_GetPositionName(kRolePositions[role], short_form);
      FORMAT_HASH h{name};
      FORMAT_ARGUMENT a{&h, &Util_WriteArgHash};
      Format(pipe, kRoleFlagText[e.words[2] ? 1 : 0], &a, 1);
      break;
    }
    case RATING_GRADE_CHANGE: break;
    default: Format(pipe, e.words[0], nullptr, 0); break;
  }
}
}  // namespace rating_indicator_local

// Types 0 to 2 have fixed stats and 3 follows the grade changes; any other type gives 0, for which
// the callers print nothing.
int32_t Overlay_GetRatingTokenStat(int32_t type) {
  if (type >= 0 && type < 3) return RIL::kTokenStats[type];
  return type == 3 ? RIL::state.stat_override : 0;
}

void Overlay_ExpandRatingStatName(KZSTRINGBUFFER* pipe, int32_t type) {
  const int32_t stat = Overlay_GetRatingTokenStat(type);
  if (stat && RIL::S().Presentation_GetStatLabelText) RIL::Format(pipe, RIL::S().Presentation_GetStatLabelText(stat), nullptr, 0);
}

void Overlay_ExpandRatingStatValue(KZSTRINGBUFFER* pipe, int32_t type) {
  const int32_t stat = Overlay_GetRatingTokenStat(type);
  if (!pipe || !stat) return;
  float value = 0.0f;
  // The rule bit that also lets the indicator start outside career mode selects the live box
  // counters. Otherwise the career service answers, and without it nothing is printed rather than
  // 0.
  if (Overlay_HasGameTypeRule6Bit3()) value = Overlay_GetRatingLiveStat(stat);
  else if (RIL::S().Career_GetPlayerStat) value = RIL::S().Career_GetPlayerStat(stat);
  else return;
  Util_WriteArgFloat(pipe, &value, nullptr);
}

void Overlay_ExpandRatingTitle(KZSTRINGBUFFER* pipe) {
  const RATING_EVENT& e = RIL::state.displayed.event;
  const uint32_t title = Overlay_GetRatingTitleText(e.kind);
  if (e.kind == RATING_ROLE_CHANGE) {
    const int32_t role = static_cast<int32_t>(e.words[1]);
    FORMAT_ARGUMENT a{&role, &Util_WriteArgInt32};
    RIL::Format(pipe, title, &a, 1);
  } else {
    RIL::Format(pipe, title, nullptr, 0);
  }
}

void Overlay_ExpandRatingDetail(KZSTRINGBUFFER* pipe) { RIL::Detail(pipe, 0); }
void Overlay_ExpandRatingShortDetail(KZSTRINGBUFFER* pipe) { RIL::Detail(pipe, 1); }

void Overlay_ExpandRatingMessage(KZSTRINGBUFFER* pipe) {
  const RATING_MESSAGE& m = RIL::state.line;
  if (!m.text) return;
  if (m.kind == 2) {
    FORMAT_ARGUMENT a{&m.points, &Util_WriteArgInt32};
    RIL::Format(pipe, m.text, &a, 1);
  } else {
    RIL::Format(pipe, m.text, nullptr, 0);
  }
}

RATING_INDICATOR_TEXTURE_CALLBACK* Overlay_GetRatingTextureCallback() { return &RIL::texture_callback; }

// Answers 1 for the nodes it sets and 0 for everything else. A pass mask of 0 takes a node out of
// every pass, which is also how a badge without a texture is handled.
int RATING_INDICATOR_TEXTURE_CALLBACK::HandleMaterial(void* material, uint32_t request, KZUIELEMENT*, KZUIELEMENT*) {
  auto* node = static_cast<GFX_SCENE_NODE*>(material);
  if (!node) return 0;
  if (request == RIL::kBadgeRequest && node->name_hash == RIL::kBadgeMaterial) {
    GFX_TEXTURE* badge = static_cast<GFX_TEXTURE*>(Overlay_GetGradeTexture());
    if (badge) Gfx_SetSceneTexture(node, RIL::kBaseSampler, badge);
    node->pass_mask = badge ? 0xFFFFFFFFu : 0u;
    return 1;
  }
  if (request != RIL::kShownRequest) return 0;
  if (node->name_hash == RIL::kShownMaterial) {
    const int32_t s = RIL::state.state;
    // Masked out while the indicator is out or leaving (0, 8) and during a message's hold (7), but
    // not yet while the message comes in (6).
    node->pass_mask = s == 0 || s == 7 || s == 8 ? 0u : 0xFFFFFFFFu;
    return 1;
  }
  if (node->name_hash == RIL::kNeverMaterial) {
    node->pass_mask = 0u;
    return 1;
  }
  return 0;
}

namespace rating_indicator_local {
constexpr int32_t kObjectives = 2;
constexpr int32_t kCountedStat = 17;
// What the objectives tracker remembers between a start and an end; all zero means disarmed. The
// values are the last reported levels of the tracked stats, and met, grade_met and told are
// latches that let each report happen once.
struct TRACKER {
  int32_t armed;
  int32_t stored;
  float countdown;
  float values[RATING_TRACKED_STATS];
  int32_t met[kObjectives];
  int32_t grade_met;
  int32_t told;
};
TRACKER tracker;
float Stat(int32_t stat) { return S().Career_GetPlayerStat ? S().Career_GetPlayerStat(stat) : 0.0f; }
}  // namespace rating_indicator_local

void Overlay_StartCareerObjectives() {
  // Cleared before the tests, so a refused start also disarms an earlier one.
  RIL::tracker = RIL::TRACKER{};
  const int32_t play_type = GameMode_GetPlayType();
  if (GameMode_GetLeagueMode() != RIL::kCareerLeagueMode || (play_type != 1 && play_type != 2) ||
      GameMode_IsOverrideEnabled() || RIL::Ask(RIL::S().CourtEval_IsDrillOn) || Overlay_IsPresentationBlocked())
    return;
  RIL::tracker.armed = 1;
}

void Overlay_EndCareerObjectives() { RIL::tracker = RIL::TRACKER{}; }
int32_t Overlay_IsCareerObjectivesArmed() { return RIL::tracker.armed; }

// Raises the stored level of stat 17 by one, so the matching rise of the stat gives no small
// message: stored 4 becomes 5, and a new reading of 5 is not above it. Before the first update has
// stored the levels, the addition is overwritten.
void Overlay_CountTrackedEvent() {
  if (!RIL::tracker.armed) return;
  for (int32_t i = 0; i < RATING_TRACKED_STATS; ++i)
    if (RATING_TRACKED_STAT[i] == RIL::kCountedStat) RIL::tracker.values[i] += 1.0f;
}

void Overlay_UpdateCareerObjectives(float dt) {
  RIL::TRACKER& t = RIL::tracker;
  if (!t.armed) return;
  if (!t.stored) {
    // The first update after arming stores the levels, even with the clock stopped, so that totals
    // from before make no messages.
    for (int32_t i = 0; i < RATING_TRACKED_STATS; ++i) t.values[i] = RIL::Stat(RATING_TRACKED_STAT[i]);
    t.stored = 1;
    t.countdown = 1.0f;
  }
  // With the clock stopped the countdown stands still and nothing below is tested.
  if (!Rules_IsTimerRunning(Rules_GetGameClockTimer())) return;
  t.countdown -= dt;
  if (t.countdown > 0.0f) return;
  t.countdown = 1.0f;
  // (a) The game objectives, and the grade objective once the match is final.
  const bool final_test = !RIL::Ask(RIL::S().Main_IsMatchRunning) || RIL::Ask(RIL::S().Rules_IsMatchOver);
  // The final flag is set when the match is over or not running, and also when the running service
  // is missing. An objective once met is not tested again, so its event is queued once.
  for (int32_t i = 0; i < RIL::kObjectives && RIL::S().Career_TestObjective; ++i) {
    uint32_t text = 0;
    float value = 0.0f;
    if (!t.met[i] && RIL::S().Career_TestObjective(i, final_test ? 1 : 0, &text, &value)) {
      t.met[i] = 1;
      Overlay_QueueObjectiveEvent(text, value);
    }
  }
  if (final_test && !t.grade_met && RIL::S().Career_TestGradeObjective) {
    uint32_t words[2] = {};
    const float score = RIL::S().Rules_GetPlayerPerformanceScore ? RIL::S().Rules_GetPlayerPerformanceScore(0)
                                                                 : Rules_GetPlayerPerformanceScore(0);
    if (RIL::S().Career_TestGradeObjective(score, words)) {
      t.grade_met = 1;
      Overlay_QueueGradeObjectiveEvent(words[0], words[1]);
    }
  }
  if (t.met[0] && t.met[1] && !t.told) {
    t.told = 1;
    if (RIL::S().Career_SetObjectivesMet) RIL::S().Career_SetObjectivesMet();
  }
  // (b) Newly completed dynamic goals.
  uint32_t goal = 0;
  while (RIL::S().Career_TakeCompletedGoal && RIL::S().Career_TakeCompletedGoal(&goal)) Overlay_QueueGoalEvent(goal);
  // (c) Each tracked stat that rose: a small message of its points.
  for (int32_t i = 0; i < RATING_TRACKED_STATS; ++i) {
    const int32_t stat = RATING_TRACKED_STAT[i];
    const float now = RIL::Stat(stat);
    // A fall is passed over without lowering the stored level, so a stat that drops and climbs
    // back makes no second message.
    if (now <= t.values[i]) continue;
    const float weight = RIL::S().Career_GetStatPointWeight ? RIL::S().Career_GetStatPointWeight(stat) : 0.0f;
    const uint32_t text = RIL::S().Career_GetStatText ? RIL::S().Career_GetStatText(stat) : 0u;
    // The product is cut towards zero: a rise of 3 at weight 0.5 gives 1 point. Without the weight
    // service the message carries 0 points.
    Overlay_QueueRatingMessage(static_cast<int32_t>((now - t.values[i]) * weight), text);
    // Stored even when the message was refused, so the same rise is not offered again a second
    // later.
    t.values[i] = now;
  }
}
