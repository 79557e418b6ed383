/*
 * Runs the eighties bar and the bar shared by the sixties and seventies. Both are small state
 * machines, 1 for out and 2 for in, that Update moves according to visibility and the game state.
 * Notifications are posted into a single pending entry, and a later Update starts them, counts
 * them down and sends the flash events, so posting alone changes nothing on screen. Banners run
 * beside them on two timers. The element's parameters are released once no notification or banner
 * needs them. The eighties bar also steps a shot clock countdown.
 */
#include "presentation/overlay/scorebug/era_scorebugs.h"

#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "ui/scene/ui_element.h"

namespace era_scorebugs_local {

constexpr uint32_t kClearFlags = OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL;

SCOREBUG_EIGHTIES eighties;
SCOREBUG_SIXTIES sixties;

const SCOREBUG_SERVICES& S() { return Overlay_GetScorebugServices(); }
// A service that is not set answers 0, so callers need no null check.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
// An open clipboard blocks posts, except while a timeout is being chosen.
int32_t ClipboardBlocksPosts() {
  return Ask(S().Overlay_IsClipboardOpen) && !Ask(S().Overlay_IsChoosingTimeout) ? 1 : 0;
}
// Game states 1 and 3 keep every era bar out.
int32_t Wanted(SCOREBUG_BASE* scorebug) {
  const int32_t game_state = GameType_GetCurrentStateId();
  return scorebug->IsVisible() && game_state != 1 && game_state != 3 ? 1 : 0;
}
void SendTo(uint32_t scene, uint32_t event) {
  if (!S().Overlay_SendElementEvent) return;
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), scene, nullptr)) S().Overlay_SendElementEvent(e, event);
}
void SetLayout(uint32_t scene, int32_t value) {
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), scene, nullptr); e && S().Overlay_SetSceneIntValue)
    S().Overlay_SetSceneIntValue(e, SCOREBUG_LAYOUT_VALUE, value);
}
// Reaches just an element that exists now; the bars also keep the value in their priority field,
// which Update passes on for an element shown later.
void SetElementPriority(uint32_t scene, int32_t value) {
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), scene, nullptr)) {
    e->draw_priority = value;
    e->placement_pending = 1;
  }
}

}  // namespace era_scorebugs_local

namespace ESL = era_scorebugs_local;

int32_t Overlay_GetEightiesArgumentLook(int32_t argument) {
  // Arguments 1 to 25 map to looks 32 to 56; others give -1, which callers take as leaving the
  // look alone.
  return argument >= 1 && argument <= 25 ? 31 + argument : -1;
}
int32_t Overlay_GetSixtiesLook(int32_t look_index, int32_t second_look) {
  if (look_index < 1 || look_index > 3) return -1;
  // Index 2 gives look 58, or 61 with the second look; the two sets, 57 to 59 and 60 to 62, do not
  // overlap.
  return (second_look ? 59 : 56) + look_index;
}

SCOREBUG_BASE* Overlay_GetEightiesScorebug() { return &ESL::eighties; }
SCOREBUG_BASE* Overlay_GetSixtiesScorebug() { return &ESL::sixties; }
SCOREBUG_EIGHTIES* Overlay_GetEighties() {
  return static_cast<SCOREBUG_EIGHTIES*>(Overlay_GetScorebugOfKind(SCOREBUG_KIND_EIGHTIES));
}
// One object serves two kinds, so both are tried; with neither running the result is null.
SCOREBUG_SIXTIES* Overlay_GetSixties() {
  SCOREBUG_BASE* s = Overlay_GetScorebugOfKind(SCOREBUG_KIND_SIXTIES);
  if (!s) s = Overlay_GetScorebugOfKind(SCOREBUG_KIND_SEVENTIES);
  return static_cast<SCOREBUG_SIXTIES*>(s);
}

// ---- the eighties bar ----

OVERLAY_ELEMENT* SCOREBUG_EIGHTIES::Element() const {
  return Overlay_FindElement(Overlay_GetManager(), SCOREBUG_EIGHTIES_SCENE, nullptr);
}
// Events go out only while this object is the running eighties scorebug, so a late call cannot
// drive the scene for another kind.
void SCOREBUG_EIGHTIES::Send(uint32_t event) const {
  if (Overlay_GetScorebugOfKind(SCOREBUG_KIND_EIGHTIES) == this) ESL::SendTo(SCOREBUG_EIGHTIES_SCENE, event);
}
// Ends the timer but leaves the shown word set. Until ClearFinishedChannels drops it,
// IsNotificationActive answers 1, the channel refuses posts and Update starts no other
// notification. Channel 0 has no flash to end.
void SCOREBUG_EIGHTIES::EndChannel(int32_t c) {
  channels[c].timer = 0.0f;
  if (c >= 1) Send(SCOREBUG_EVENT_FLASH_END);
}

void SCOREBUG_EIGHTIES::Reset() {
  SCOREBUG_BASE::Reset();
  ResetState();
}
// A pending channel of 0 stands for no post waiting, and the threshold of 8 with armed set is the
// start of a fresh shot clock countdown.
void SCOREBUG_EIGHTIES::ResetState() {
  state = 1;
  threshold = 8.0f;
  armed = 1;
  flash_model = nullptr;
  for (CHANNEL& c : channels) c = {};
  pending_channel = pending_argument = 0;
  pending_duration = 0.0f;
  banner_first = banner_second = 0.0f;
  priority = 9;
}
void SCOREBUG_EIGHTIES::SetLayoutValue(int32_t value) { ESL::SetLayout(SCOREBUG_EIGHTIES_SCENE, value); }
void SCOREBUG_EIGHTIES::SetPriority(int32_t value) {
  priority = value;
  ESL::SetElementPriority(SCOREBUG_EIGHTIES_SCENE, value);
}

// A post counts as active from the moment it waits, before Update has shown it.
int32_t SCOREBUG_EIGHTIES::IsNotificationActive() const {
  if (pending_channel != 0 && pending_duration > 0.0f) return 1;
  for (const CHANNEL& c : channels)
    if (c.shown) return 1;
  return 0;
}

// Refused for a channel out of range or still shown, an argument above 25, a blocking clipboard or
// any running timer. There is one pending entry, so a second post made before Update takes the
// first replaces it.
void SCOREBUG_EIGHTIES::PostNotification(int32_t c, int32_t argument, float duration) {
  if (c < 0 || c >= SCOREBUG_EIGHTIES_CHANNELS || argument > 25 || channels[c].shown || ESL::ClipboardBlocksPosts())
    return;
  // Unlike the main game's, no channel takes over one that runs.
  for (const CHANNEL& running : channels)
    if (running.timer > 0.0f) return;
  pending_channel = c;
  pending_argument = argument;
  pending_duration = duration;
}

// A call while a banner runs overwrites both times and sends the show event again.
void SCOREBUG_EIGHTIES::ShowBanner(float first, float second) {
  banner_first = first;
  banner_second = second;
  Send(SCOREBUG_EVENT_BANNER_SHOW);
}
void SCOREBUG_EIGHTIES::CuePeriod() { Send(SCOREBUG_EVENT_PERIOD_CUE); }
void SCOREBUG_EIGHTIES::ClearFinishedChannels() {
  for (CHANNEL& c : channels)
    if (c.timer <= 0.0f) c.shown = 0;
}

void SCOREBUG_EIGHTIES::ShowNotification(OVERLAY_ELEMENT* e) {
  const int32_t c = pending_channel;
  channels[c].shown = 1;
  channels[c].timer = pending_duration;
  if (c >= 1) {
    Overlay_SetElementValue(&e->parameters, SCOREBUG_EIGHTIES_SWITCH_VALUE, 0u);
    const int32_t look = Overlay_GetEightiesArgumentLook(pending_argument);
    // An argument below 1 passes the post's check but has no look, so the node keeps its value and
    // the flash still runs.
    if (look > 0) Overlay_SetElementValue(&e->parameters, SCOREBUG_EIGHTIES_LOOK_NODE, static_cast<uint32_t>(look));
    Send(SCOREBUG_EVENT_FLASH_START);
  }
  // Emptied last, since the look above is worked out from the pending argument.
  pending_channel = pending_argument = 0;
  pending_duration = 0.0f;
}

void SCOREBUG_EIGHTIES::Tick(float dt) {
  for (int32_t i = 0; i < SCOREBUG_EIGHTIES_CHANNELS; ++i) {
    // Skipping finished channels makes the end event go out once, in the update where the timer
    // crosses 0.
    if (channels[i].timer <= 0.0f) continue;
    channels[i].timer -= dt;
    if (channels[i].timer <= 0.0f) EndChannel(i);
  }
  if (const uint32_t banner = Scorebug_StepBanner(&banner_first, &banner_second, dt)) Send(banner);
}

void SCOREBUG_EIGHTIES::StepShotClock() {
  const SCOREBUG_SERVICES& s = ESL::S();
  const float shot = s.Rules_GetShotClock ? s.Rules_GetShotClock() : 0.0f;
  const float game = s.Rules_GetGameClock ? s.Rules_GetGameClock() : 0.0f;
  // A held game clock stops the countdown, but an armed one whose shot clock has reached 0 still
  // gets through, so the last step is not lost.
  if (ESL::Ask(s.Rules_IsGameClockHeld) && !(armed && shot <= 0.0f)) return;
  // The countdown's step at every whole second under the threshold, the
  // last at 0; after it the threshold has gone below the clock.
  if (shot <= game && shot <= threshold) {
    // With the clock running down from 8.0 the steps fall at 8, 7 and so on to 0, nine in all, and
    // leave the threshold at -1. One call sends one step, so a clock that jumps down is caught up
    // over several updates.
    Send(SCOREBUG_EVENT_SHOT_CLOCK_STEP);
    if (shot <= 0.0f) armed = 0;
    threshold -= 1.0f;
  } else if (shot - threshold > 1.0f) {
    // The margin of more than 1 keeps an ordinary countdown from arming again: after the step at
    // 8.0 the threshold is 7 and the gap just 1.0. A clock put back to 24 after the end has a gap
    // of 25 and starts afresh.
    threshold = 8.0f;
    armed = 1;
  }
}

void SCOREBUG_EIGHTIES::Update(float dt) {
  const int32_t wanted = ESL::Wanted(this);
  OVERLAY_ELEMENT* e = Scorebug_FindOrShowElement(SCOREBUG_EIGHTIES_SCENE, ESL::kClearFlags, 0.0f, priority);
  if (!Scorebug_IsElementLive(e)) return;
  // Asked again on each update until the resource is found, then kept until ResetState.
  if (!flash_model && ESL::S().VelkoMenu_FindUiResource)
    flash_model = ESL::S().VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, SCOREBUG_EIGHTIES_FLASH_MODEL, KZUISCENE_TYPE);
  if (state == 1) {
    if (wanted) {
      state = 2;
      Send(SCOREBUG_EVENT_IN);
    }
    return;
  }
  // Running flashes and banners are ended before the out event. A post still waiting is not
  // cleared and can start after the bar is back in.
  if (!wanted) {
    state = 1;
    for (int32_t i = 0; i < SCOREBUG_EIGHTIES_CHANNELS; ++i)
      if (channels[i].timer > 0.0f) EndChannel(i);
    if (const uint32_t banner = Scorebug_EndBanner(&banner_first, &banner_second)) Send(banner);
    Send(SCOREBUG_EVENT_OUT);
    return;
  }
  if (pending_channel != 0 && pending_duration > 0.0f) {
    // A new notification waits until no channel is marked shown, even if their timers have run
    // out.
    int32_t any_shown = 0;
    for (const CHANNEL& c : channels) any_shown |= c.shown;
    if (!any_shown) ShowNotification(e);
  }
  // Runs after the start above, so a new notification loses this update's time at once.
  Tick(dt);
  // The parameters carry the look of a flash, so they are kept while one waits or is marked shown,
  // or while a banner time is left.
  if (!IsNotificationActive() && banner_first <= 0.0f && banner_second <= 0.0f) Overlay_FreeParameters(&e->parameters);
  if (GameType_TestRuleBit(0, 0)) StepShotClock();
}

// ---- the sixties bar ----

OVERLAY_ELEMENT* SCOREBUG_SIXTIES::Element() const { return Overlay_FindElement(Overlay_GetManager(), Scene(), nullptr); }
// Compared through Overlay_GetSixties so that the bar may send under either of its two kinds.
void SCOREBUG_SIXTIES::Send(uint32_t event) const {
  if (Overlay_GetSixties() == this) ESL::SendTo(Scene(), event);
}

void SCOREBUG_SIXTIES::Reset() {
  SCOREBUG_BASE::Reset();
  ResetState();
  // Read here and not in Update, so the scorebug kind must already be set when Reset is called.
  second_look = Overlay_GetScorebugKind() == SCOREBUG_KIND_SEVENTIES ? 1 : 0;
}
void SCOREBUG_SIXTIES::ResetState() {
  state = 1;
  notification_active = 0;
  notification_timer = 0.0f;
  pending_look = 0;
  pending_duration = 0.0f;
  banner_first = banner_second = 0.0f;
  priority = 9;
}
void SCOREBUG_SIXTIES::SetLayoutValue(int32_t value) { ESL::SetLayout(Scene(), value); }
void SCOREBUG_SIXTIES::SetPriority(int32_t value) {
  priority = value;
  ESL::SetElementPriority(Scene(), value);
}

void SCOREBUG_SIXTIES::ShowBanner(float first, float second) {
  banner_first = first;
  banner_second = second;
  Send(SCOREBUG_EVENT_BANNER_SHOW);
}

// Takes no post while one is showing. One that has not started yet is replaced by the next.
void SCOREBUG_SIXTIES::PostNotification(int32_t look_index, float duration) {
  if (notification_active || ESL::ClipboardBlocksPosts() || notification_timer > 0.0f) return;
  // Keeps the low 16 bits as a signed number: 0x10002 becomes 2 and 0xFFFF becomes -1, which
  // selects no look.
  pending_look = static_cast<int16_t>(look_index & 0xFFFF);
  pending_duration = duration;
}

void SCOREBUG_SIXTIES::Update(float dt) {
  const int32_t wanted = ESL::Wanted(this);
  OVERLAY_ELEMENT* e = Scorebug_FindOrShowElement(Scene(), ESL::kClearFlags, 0.0f, priority);
  if (!Scorebug_IsElementLive(e)) return;
  if (state == 1) {
    if (wanted) {
      state = 2;
      Send(SCOREBUG_EVENT_IN);
    }
    return;
  }
  if (!wanted) {
    state = 1;
    // The active word and the timer are cleared together, so the flash end is sent once and the
    // bar comes back with no flash running.
    if (notification_active) {
      notification_active = 0;
      notification_timer = 0.0f;
      Send(SCOREBUG_EVENT_FLASH_END);
    }
    if (const uint32_t banner = Scorebug_EndBanner(&banner_first, &banner_second)) Send(banner);
    Send(SCOREBUG_EVENT_OUT);
    return;
  }
  if (pending_duration > 0.0f && !notification_active) {
    notification_active = 1;
    notification_timer = pending_duration;
    // A look index outside 1..3 changes no look; the timer and events run.
    const int32_t look = Overlay_GetSixtiesLook(pending_look, second_look);
    if (look > 0)
      Overlay_SetElementValue(&e->parameters, second_look ? SCOREBUG_SEVENTIES_LOOK_NODE : SCOREBUG_SIXTIES_LOOK_NODE,
                              static_cast<uint32_t>(look));
    Send(SCOREBUG_EVENT_FLASH_START);
    // Clearing the duration is what marks the post as taken; left set, it would start the same
    // flash again when this one ends.
    pending_look = 0;
    pending_duration = 0.0f;
  }
  if (notification_timer > 0.0f) {
    notification_timer -= dt;
    if (notification_timer <= 0.0f) {
      notification_timer = 0.0f;
      // Here the timer itself clears the active word, so a new post is accepted as soon as the
      // flash has ended.
      notification_active = 0;
      Send(SCOREBUG_EVENT_FLASH_END);
    }
  }
  if (const uint32_t banner = Scorebug_StepBanner(&banner_first, &banner_second, dt)) Send(banner);
  if (!notification_active && pending_duration <= 0.0f && banner_first <= 0.0f && banner_second <= 0.0f)
    Overlay_FreeParameters(&e->parameters);
}

// Does nothing while neither the sixties nor the seventies scorebug runs.
void Overlay_ScriptPostSixtiesNotification(int32_t look_index, float duration) {
  if (SCOREBUG_SIXTIES* s = Overlay_GetSixties()) s->PostNotification(look_index, duration);
}
