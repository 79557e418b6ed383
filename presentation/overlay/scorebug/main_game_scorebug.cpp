/*
 * Runs the main game's scorebug: the bar itself, its notification channels, the timeout panel, the
 * two-stage banner and the shot-clock cues. Update is a small state machine (1 hidden, 2 full bar,
 * 3 notification only) that loads the scene when needed and sends it events. Posts only fill one
 * pending slot; Update moves it into a channel, whose timer later sends the end event. The channel
 * stays taken until the scene reports through Overlay_RouteScorebugUiEvent that its panels have
 * finished. Closing the element resets everything, so scene and model pointers do not outlive it.
 */
#include "presentation/overlay/scorebug/main_game_scorebug.h"

#include <cmath>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/live_counters.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/telemetry.h"
#include "ui/scene/ui_element.h"

namespace main_game_scorebug_local {

constexpr uint32_t kClearFlags = OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL;
constexpr uint32_t kSuppressingElement = 0xb1dc04e7u;
constexpr uint32_t kDrillFlag2 = 0x1000u;
constexpr uint32_t kLookNode = 0x1c1c0d44u;
constexpr uint32_t kOverlapNode = 0x7a859411u;
constexpr uint32_t kAwayTeamValue = 0x81d95c11u;
constexpr uint32_t kHomeTeamValue = 0x18d00dabu;
constexpr uint32_t kCoachDunkSound = Util_HashNameConst("AMBIENT: DRINK COACH DUNK UNLOCK");
constexpr int32_t kStatePlayType = 3, kStreetPlayType = 4, kCareerLeague = 3;
constexpr int32_t kAnchorRunPoints = 8;

// Each row gives a channel's start event, end event, panel model and panel element. Row 0 is empty
// and stands for no channel. Channels 1..9 share one panel and differ in their part lists; 10 and
// 11 share another panel but have their own events.
constexpr SCOREBUG_CHANNEL_ROW kChannels[SCOREBUG_CHANNELS] = {
    {0, 0, 0, 0},
    {0xa3490293u, 0xc657fd7eu, 0x63318c35u, 0x1c1c0d44u},
    {0xa3490293u, 0xc657fd7eu, 0x63318c35u, 0x1c1c0d44u},
    {0xa3490293u, 0xc657fd7eu, 0x63318c35u, 0x1c1c0d44u},
    {0xa3490293u, 0xc657fd7eu, 0x63318c35u, 0x1c1c0d44u},
    {0xa3490293u, 0xc657fd7eu, 0x63318c35u, 0x1c1c0d44u},
    {0xa3490293u, 0xc657fd7eu, 0x63318c35u, 0x1c1c0d44u},
    {0xa3490293u, 0xc657fd7eu, 0x63318c35u, 0x1c1c0d44u},
    {0xa3490293u, 0xc657fd7eu, 0x63318c35u, 0x1c1c0d44u},
    {0xa3490293u, 0xc657fd7eu, 0x63318c35u, 0x1c1c0d44u},
    {0x848b95c2u, 0x425992f0u, 0x745ac52fu, 0xa33119c0u},
    {0xf7044f20u, 0x6960a997u, 0x745ac52fu, 0xa33119c0u},
    {0xbe340bc1u, 0x60ea8bfbu, Util_HashNameConst("timeout"), 0x393b8fa2u},
};
// Ties the compile-time hash to a known value, so a change to the hash function stops the build
// instead of silently breaking the name lookups.
static_assert(Util_HashNameConst("timeout") == 0x81417592u);

// The panel's sub-models: channels 2, 4 and 6 are 1, 3 and 5 without the
// shared part 0x1c27a595; every list opens with the bar's two parts.
constexpr uint32_t kShared = 0x1c27a595u;
// Each list ends with a zero. The last one fills all ten places with nine names and its zero, so a
// longer list needs a wider array.
constexpr uint32_t kParts[10][10] = {
    {0},
    {0x71a31550u, 0x343ba1ecu, 0x29681765u, 0xa9956ae7u, 0x239e15cdu, kShared, 0x0e98967du, 0},
    {0x71a31550u, 0x343ba1ecu, 0x29681765u, 0xa9956ae7u, 0x239e15cdu, 0x0e98967du, 0},
    {0x71a31550u, 0x343ba1ecu, Util_HashNameConst("StatLine2"), Util_HashNameConst("StatValue2"),
     Util_HashNameConst("StatLabel2"), kShared, 0},
    {0x71a31550u, 0x343ba1ecu, Util_HashNameConst("StatLine2"), Util_HashNameConst("StatValue2"),
     Util_HashNameConst("StatLabel2"), 0},
    {0x71a31550u, 0x343ba1ecu, Util_HashNameConst("PlayerLine"), Util_HashNameConst("PlayerValue"),
     Util_HashNameConst("PlayerPhoto"), Util_HashNameConst("PlayerNumber"), kShared, 0},
    {0x71a31550u, 0x343ba1ecu, Util_HashNameConst("PlayerLine"), Util_HashNameConst("PlayerValue"),
     Util_HashNameConst("PlayerPhoto"), Util_HashNameConst("PlayerNumber"), 0},
    {0x71a31550u, 0x343ba1ecu, Util_HashNameConst("TeamLine"), Util_HashNameConst("TeamValue"),
     Util_HashNameConst("TeamLogo"), Util_HashNameConst("TeamRecord"), 0},
    {0x71a31550u, 0x343ba1ecu, Util_HashNameConst("TeamLine"), Util_HashNameConst("TeamValue"),
     Util_HashNameConst("TeamLogo"), Util_HashNameConst("TeamRecord"), Util_HashNameConst("TeamStreak"), 0},
    {0x71a31550u, 0x343ba1ecu, Util_HashNameConst("GameLine"), Util_HashNameConst("GameValueA"),
     Util_HashNameConst("GameValueB"), Util_HashNameConst("GameLabel"), Util_HashNameConst("GameClock"),
     Util_HashNameConst("GamePeriod"), kShared, 0},
};
// Switched-on sub-elements of channels 5..9 (5 = 6, 7 = 8).
constexpr uint32_t kElements[10][6] = {
    {0}, {0}, {0}, {0}, {0},
    {Util_HashNameConst("PlayerSide"), Util_HashNameConst("PlayerPhotoFrame"), Util_HashNameConst("PlayerBadge"), 0},
    {Util_HashNameConst("PlayerSide"), Util_HashNameConst("PlayerPhotoFrame"), Util_HashNameConst("PlayerBadge"), 0},
    {Util_HashNameConst("TeamSide"), Util_HashNameConst("TeamLogoFrame"), Util_HashNameConst("TeamBadge"), 0},
    {Util_HashNameConst("TeamSide"), Util_HashNameConst("TeamLogoFrame"), Util_HashNameConst("TeamBadge"), 0},
    {Util_HashNameConst("GameSideA"), Util_HashNameConst("GameSideB"), Util_HashNameConst("GameClockFrame"),
     Util_HashNameConst("GamePeriodFrame"), Util_HashNameConst("GameBadge"), 0},
};
// Gives the order in which Tint places the extra models after the three channel models; the values
// are indexes into kExtraModels.
constexpr int32_t kExtraTintOrder[SCOREBUG_EXTRA_MODELS] = {2, 4, 0, 1, 3};  // extras 3, 5, 1, 2, 4
constexpr uint32_t kExtraModels[SCOREBUG_EXTRA_MODELS] = {0x95fc2ed8u, 0x25b51a89u, 0x627f39a6u, 0x8e7e82f7u,
                                                          0x62b4571eu};

SCOREBUG_MAIN_GAME object;

const SCOREBUG_SERVICES& S() { return Overlay_GetScorebugServices(); }
// A service that is not set answers 0, so every question asked through this reads as no.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
// An open clipboard holds back new notifications, except while a timeout is being chosen.
int32_t ClipboardBlocksPosts() {
  return Ask(S().Overlay_IsClipboardOpen) && !Ask(S().Overlay_IsChoosingTimeout) ? 1 : 0;
}
int32_t Whole(float seconds) { return static_cast<int32_t>(seconds); }
void* FindModel(uint32_t name) {
  return S().VelkoMenu_FindUiResource ? S().VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, name, KZUISCENE_TYPE)
                                      : nullptr;
}

}  // namespace main_game_scorebug_local

namespace MGS = main_game_scorebug_local;

// A channel number out of range gets the empty row 0, so the returned reference is valid for every
// input.
const SCOREBUG_CHANNEL_ROW& Overlay_GetScorebugChannelRow(int32_t channel) {
  return MGS::kChannels[channel >= 0 && channel < SCOREBUG_CHANNELS ? channel : 0];
}
const uint32_t* Overlay_GetScorebugPartList(int32_t channel) {
  return channel >= 1 && channel <= 9 ? MGS::kParts[channel] : nullptr;
}
const uint32_t* Overlay_GetScorebugElementList(int32_t channel) {
  return channel >= 5 && channel <= 9 ? MGS::kElements[channel] : nullptr;
}
// Arguments 1..25 become looks 7..31; ShowNotification turns the -1 of anything else into 0.
int32_t Overlay_GetScorebugArgumentLook(int32_t argument) {
  return argument >= 1 && argument <= 25 ? 6 + argument : -1;
}
// The colour is white with only the alpha varying. The 0.2 of a dimmed bar gives 51, so
// 0x33FFFFFF, and values outside 0..1 are clamped first.
uint32_t Overlay_GetScorebugTintColour(float alpha) {
  const uint32_t a = static_cast<uint32_t>(std::lround(std::fmin(std::fmax(alpha, 0.0f), 1.0f) * 255.0f));
  return (a << 24) | 0x00FFFFFFu;
}
// The point is in screen pixels, the bar in an 853 x 480 layout that covers the middle 90 percent
// of the screen. On a 1280 x 720 screen the layout's origin lands at 64, 36, and a bar at y 100
// starts at 36 + 100 x 1.35 = 171. The edges count as inside, and a screen without size gives 0.
int32_t Overlay_IsPointInsideBar(float px, float py, float x, float y, float w, float h, float screen_w,
                                 float screen_h) {
  if (screen_w <= 0.0f || screen_h <= 0.0f) return 0;
  const float sx = screen_w * 0.9f / 853.0f, sy = screen_h * 0.9f / 480.0f;
  const float x0 = screen_w * 0.05f + x * sx, y0 = screen_h * 0.05f + y * sy;
  return px >= x0 && px <= x0 + w * sx && py >= y0 && py <= y0 + h * sy ? 1 : 0;
}

SCOREBUG_BASE* Overlay_GetMainGameScorebug() { return &MGS::object; }
SCOREBUG_MAIN_GAME* Overlay_GetMainGame() {
  return static_cast<SCOREBUG_MAIN_GAME*>(Overlay_GetScorebugOfKind(SCOREBUG_KIND_MAIN_GAME));
}

OVERLAY_ELEMENT* SCOREBUG_MAIN_GAME::Element() const {
  return Overlay_FindElement(Overlay_GetManager(), SCOREBUG_MAIN_SCENE, nullptr);
}

void SCOREBUG_MAIN_GAME::Send(uint32_t event) const {
  // The object is static and outlives its turn as the current scorebug, so events are dropped
  // while another kind runs.
  if (Overlay_GetScorebugOfKind(SCOREBUG_KIND_MAIN_GAME) != this || !MGS::S().Overlay_SendElementEvent) return;
  if (OVERLAY_ELEMENT* e = Element()) MGS::S().Overlay_SendElementEvent(e, event);
}

// Stops the timer and sends the end event but leaves shown set. The channel is freed only by
// ClearFinishedChannels, which keeps a new panel from starting while the old one is still closing.
void SCOREBUG_MAIN_GAME::EndChannel(int32_t c) {
  channels[c].timer = 0.0f;
  Send(MGS::kChannels[c].end_event);
}

void SCOREBUG_MAIN_GAME::Reset() {
  SCOREBUG_BASE::Reset();
  ResetState();
}

// Puts back every starting value without sending an event, as it also runs when the element is
// closing or already gone. A priority set earlier returns to 9 here as well.
void SCOREBUG_MAIN_GAME::ResetState() {
  state = 1;
  replay_flag = dimmed = timeout_value = 0;
  threshold = 8.0f;
  armed = 1;
  for (int32_t i = 0; i < SCOREBUG_CHANNELS; ++i) {
    channels[i] = {};
    channel_models[i] = nullptr;
  }
  models_ready = reshow_request = leave_request = 0;
  pending_channel = pending_argument = 0;
  pending_duration = 0.0f;
  banner_first = banner_second = 0.0f;
  for (void*& m : extra_models) m = nullptr;
  scene = nullptr;
  priority = 9;
  team_run_value = 0.0f;
  anchored_team = nullptr;
  team_run_count = team_run_index = 0;
}

void SCOREBUG_MAIN_GAME::SetLayoutValue(int32_t value) {
  if (OVERLAY_ELEMENT* e = Element(); e && MGS::S().Overlay_SetSceneIntValue)
    MGS::S().Overlay_SetSceneIntValue(e, SCOREBUG_LAYOUT_VALUE, value);
}

// The value is kept as well as applied, so that LoadScene can give it to an element shown later.
void SCOREBUG_MAIN_GAME::SetPriority(int32_t value) {
  priority = value;
  if (OVERLAY_ELEMENT* e = Element()) {
    e->draw_priority = value;
    e->placement_pending = 1;
  }
}

// A post still waiting counts as active, and so does a channel whose time is up but whose panel
// the scene has not reported finished.
int32_t SCOREBUG_MAIN_GAME::IsNotificationActive() const {
  if (pending_channel != 0 && pending_duration > 0.0f) return 1;
  for (const CHANNEL& c : channels)
    if (c.shown) return 1;
  return 0;
}

// Each test can only veto the bar: the general visibility, game states 1 and 3, the suppressing
// element, and the drill flag when the override is on.
int32_t SCOREBUG_MAIN_GAME::Wanted() const {
  if (!const_cast<SCOREBUG_MAIN_GAME*>(this)->IsVisible()) return 0;
  const int32_t game_state = GameType_GetCurrentStateId();
  if (game_state == 1 || game_state == 3) return 0;
  if (Overlay_FindElement(Overlay_GetManager(), MGS::kSuppressingElement, nullptr)) return 0;
  if (MGS::Ask(MGS::S().GameMode_IsOverrideEnabled) && MGS::S().CourtEval_IsDrillFlag2Set &&
      MGS::S().CourtEval_IsDrillFlag2Set(MGS::kDrillFlag2))
    return 0;
  return 1;
}

// Drops the scene and model pointers when the element closes, by way of the current scorebug,
// since the callback is given only the element.
static void CloseScorebugElement(OVERLAY_ELEMENT*) {
  if (SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame()) s->ResetState();
}

// Shows the element and binds the scene. The resource lookup is tried first, then the element's
// own layout; if both give nothing, scene stays null and Update tries again on its next call.
void SCOREBUG_MAIN_GAME::LoadScene() {
  OVERLAY_ELEMENT* e = Scorebug_FindOrShowElement(SCOREBUG_MAIN_SCENE, MGS::kClearFlags, 0.0f, priority);
  if (!e) return;
  e->close_callback = &CloseScorebugElement;
  void* found = MGS::S().VelkoMenu_FindUiResource
                    ? MGS::S().VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, SCOREBUG_MAIN_SCENE, KZUIELEMENT_TYPE)
                    : nullptr;
  // The scorebug package carries the bar as a layout: the registry binds
  // it, and that instance is the scene the bar is drawn from.
  if (!found) found = e->layout;
  if (!found) return;
  scene = found;
  // The scene pointer is already set, and the out event puts the fresh scene in the state the in
  // event starts from.
  Send(SCOREBUG_EVENT_OUT);
  for (int32_t i = 0; i < SCOREBUG_CHANNELS; ++i) {
    channels[i] = {};
    channel_models[i] = nullptr;
  }
  models_ready = reshow_request = leave_request = 0;
  // A notification posted before the scene was bound is discarded here, together with the channel
  // state.
  pending_channel = pending_argument = 0;
  pending_duration = 0.0f;
  for (int32_t i = 0; i < SCOREBUG_EXTRA_MODELS; ++i) extra_models[i] = MGS::FindModel(MGS::kExtraModels[i]);
}

// Looks up only the models still missing, so it can run on every update while resources arrive.
// Rows without a model name are passed over, and models_ready becomes 1 once no lookup fails.
void SCOREBUG_MAIN_GAME::FindChannelModels() {
  int32_t ready = 1;
  for (int32_t i = 0; i < SCOREBUG_CHANNELS; ++i) {
    const uint32_t name = MGS::kChannels[i].panel_model;
    if (!name || channel_models[i]) continue;
    channel_models[i] = MGS::FindModel(name);
    if (!channel_models[i]) ready = 0;
  }
  models_ready = ready;
}

void SCOREBUG_MAIN_GAME::Update(float dt) {
  const SCOREBUG_SERVICES& s = MGS::S();
  if (!MGS::Ask(s.Overlay_IsScorebugPackageLoaded)) return;
  const int32_t wanted = Wanted();
  // An element taken away by the registry takes its bound scene with it.
  if (scene && !Element()) ResetState();
  if (!scene) LoadScene();
  OVERLAY_ELEMENT* e = Element();
  // Finding or showing the element may leave it visible, so while the bar is hidden the flag is
  // cleared on each update, before the live test can return.
  if (e && state == 1) e->flags &= ~OVERLAY_FLAG_VISIBLE;
  if (!scene || !Scorebug_IsElementLive(e)) return;
  FindChannelModels();
  const int32_t pending = pending_channel != 0 && pending_duration > 0.0f;
  switch (state) {
    case 1:
      // The full bar wins over a waiting notification, which then stays pending and is shown from
      // state 2.
      if (wanted) {
        state = 2;
        e->flags |= OVERLAY_FLAG_VISIBLE;
        Send(SCOREBUG_EVENT_IN);
      } else if (pending) {
        // Entering this state does not yet show the notification. It stays pending until the scene
        // asks for it with the reshow event.
        state = 3;
        e->flags |= OVERLAY_FLAG_VISIBLE;
        Send(SCOREBUG_EVENT_ENTER_NOTIFICATION);
      }
      break;
    case 2:
      if (!wanted) {
        state = 1;
        // Running channels and the banner get their end events before the bar's out event. A post
        // still pending is kept, and on the next update it can bring the bar back in state 3.
        for (int32_t i = 0; i < SCOREBUG_CHANNELS; ++i)
          if (channels[i].timer > 0.0f) EndChannel(i);
        if (const uint32_t banner = Scorebug_EndBanner(&banner_first, &banner_second)) Send(banner);
        Send(SCOREBUG_EVENT_OUT);
        break;
      }
      // The pending post waits for every channel to be freed, not just for the timers to run out.
      if (pending) {
        int32_t any_shown = 0;
        for (const CHANNEL& c : channels) any_shown |= c.shown;
        if (!any_shown) ShowNotification();
      }
      Tick(dt);
      // The element's parameters carry the notification's values, so they are freed only when no
      // channel, pending post or banner can still need them.
      if (!IsNotificationActive() && banner_first <= 0.0f && banner_second <= 0.0f)
        Overlay_FreeParameters(&e->parameters);
      Tint(dimmed ? 0.2f : 1.0f);
      if (ShotClockShown()) StepShotClock();
      break;
    case 3:
      // A reshow is taken before a leave; if both are set, the leave waits for the next update.
      if (reshow_request) {
        reshow_request = 0;
        ShowNotification();
        Tick(dt);
      } else if (leave_request) {
        leave_request = 0;
        // From the notification the bar either grows into the full one or goes back to hidden,
        // depending on whether it is wanted by now.
        if (wanted) {
          state = 2;
          Send(SCOREBUG_EVENT_IN);
        } else {
          state = 1;
          Send(SCOREBUG_EVENT_LEAVE_NOTIFICATION);
        }
        Tick(dt);
      }
      break;
    default: break;
  }
}

// Play type 3 with option 1 has no countdown, nor has play type 4 unless the override is on or the
// presentation is blocked. Otherwise the rule bit decides.
int32_t SCOREBUG_MAIN_GAME::ShotClockShown() const {
  const SCOREBUG_SERVICES& s = MGS::S();
  const int32_t play_type = MGS::Ask(s.GameMode_GetPlayType);
  if (play_type == MGS::kStatePlayType && MGS::Ask(s.GameMode_GetPlayTypeOption) == 1) return 0;
  if (play_type == MGS::kStreetPlayType && !MGS::Ask(s.GameMode_IsOverrideEnabled) &&
      !MGS::Ask(s.Overlay_IsPresentationBlocked))
    return 0;
  return GameType_TestRuleBit(0, 0);
}

// Sends one step as the clock passes each whole second from 8 down to 1, then the expiry cue once.
// At 7.9 the step goes out and threshold drops to 7, so the next comes at 7.0 or just below. At 0
// armed is cleared and threshold ends at -1.
void SCOREBUG_MAIN_GAME::StepShotClock() {
  const SCOREBUG_SERVICES& s = MGS::S();
  const float shot = s.Rules_GetShotClock ? s.Rules_GetShotClock() : 0.0f;
  const float game = s.Rules_GetGameClock ? s.Rules_GetGameClock() : 0.0f;
  const int32_t held = MGS::Ask(s.Rules_IsGameClockHeld);
  // While the game clock is held the only thing let through is an expiry that has not been cued
  // yet.
  if (held && !(armed && shot <= 0.0f)) return;
  uint32_t cue = 0;
  // A shot clock longer than the game clock gets no cue, as the period ends before it.
  if (shot > game) cue = 0;
  else if (shot <= 0.0f) cue = armed ? SCOREBUG_EVENT_SHOT_CLOCK_EXPIRED : 0;
  else if (shot <= threshold) cue = SCOREBUG_EVENT_SHOT_CLOCK_STEP;
  if (cue) {
    Send(cue);
    if (shot <= 0.0f) armed = 0;
    threshold -= 1.0f;
  } else if (shot - threshold > 1.0f) {
    threshold = 8.0f;
    armed = 1;
  }
}

void SCOREBUG_MAIN_GAME::Tick(float dt) {
  for (int32_t i = 0; i < SCOREBUG_CHANNELS; ++i) {
    // EndChannel sets the timer to 0, so this test also keeps the end event from being sent twice.
    if (channels[i].timer <= 0.0f) continue;
    channels[i].timer -= dt;
    if (channels[i].timer <= 0.0f) EndChannel(i);
  }
  if (const uint32_t banner = Scorebug_StepBanner(&banner_first, &banner_second, dt)) Send(banner);
}

void SCOREBUG_MAIN_GAME::Tint(float alpha) {
  const SCOREBUG_SERVICES& s = MGS::S();
  if (!s.Gfx_SetModelMaterialColour) return;
  const uint32_t colour = Overlay_GetScorebugTintColour(alpha);
  // One model stands for each shared panel: 1 for channels 1..9, 11 for 10 and 11, and 12 for
  // itself. With the five extras that fills all eight places; models not found stay null and are
  // skipped.
  void* models[8] = {channel_models[1], channel_models[11], channel_models[12]};
  for (int32_t i = 0; i < SCOREBUG_EXTRA_MODELS; ++i) models[3 + i] = extra_models[MGS::kExtraTintOrder[i]];
  for (void* m : models)
    if (m) s.Gfx_SetModelMaterialColour(m, SCOREBUG_TINT_PARAMETER, colour);
}

// Fills the pending slot if the channel may take over. Channels up to 9 give way to anything that
// is running. Channels 10 to 12 end what runs, except that a channel never replaces itself and 10
// and 11 do not replace each other: posting 10 over a running 3 ends 3, while posting 11 over a
// running 10 is ignored.
void SCOREBUG_MAIN_GAME::PostNotification(int32_t c, int32_t argument, float duration) {
  if (c < 0 || c >= SCOREBUG_CHANNELS || channels[c].shown || MGS::ClipboardBlocksPosts()) return;
  for (int32_t i = 0; i < SCOREBUG_CHANNELS; ++i) {
    if (channels[i].timer <= 0.0f) continue;
    if (i == c) return;
    if ((i == 10 && c == 11) || (i == 11 && c == 10)) return;
    if (c <= 9) return;
    EndChannel(i);
  }
  // Releases the team of the previous notification, since AnchorTeam does nothing while one is
  // set.
  anchored_team = nullptr;
  pending_channel = c;
  pending_argument = argument;
  pending_duration = duration;
  if (!Overlay_IsTelemetryRecording()) return;
  if (uint8_t* r = Overlay_GetPopupTelemetryRecord()) {
    if (c == 9) {
      // Adds the whole seconds of the duration to a one-byte total: 4.7 on top of 10 gives 14. The
      // totals wrap past 255, and they count accepted posts, whether or not the panel is shown
      // later.
      r[6] = static_cast<uint8_t>(static_cast<int32_t>(std::trunc(duration) + 0.5f + r[6]));
      ++r[2];
    } else if (c == 11) {
      ++r[8];
      r[9] = static_cast<uint8_t>(static_cast<int32_t>(std::trunc(duration) + 0.5f + r[9]));
    }
  }
}

// Moves the pending post into its channel. The look and the position are written before the start
// event, so the scene has them when the panel opens, and the pending slot is emptied last because
// the lines above read it.
void SCOREBUG_MAIN_GAME::ShowNotification() {
  const int32_t c = pending_channel;
  channels[c].shown = 1;
  channels[c].timer = pending_duration;
  OVERLAY_ELEMENT* e = Element();
  const SCOREBUG_CHANNEL_ROW& row = MGS::kChannels[c];
  if (e && row.panel_element) {
    const int32_t look = Overlay_GetScorebugArgumentLook(pending_argument);
    Overlay_SetElementValue(&e->parameters, row.panel_element, look > 0 ? static_cast<uint32_t>(look) : 0u);
    // The panel is shifted by 95 when it appears without the full bar and sits at 0 beside it.
    Overlay_SetParameterWord(&e->parameters, OVERLAY_X_VALUE, 0, state == 3 ? 95.0f : 0.0f, 0);
  }
  Send(row.start_event);
  pending_channel = pending_argument = 0;
  pending_duration = 0.0f;
}

void SCOREBUG_MAIN_GAME::ShowBanner(float first, float second) {
  banner_first = first;
  banner_second = second;
  Send(SCOREBUG_EVENT_BANNER_SHOW);
}

// Stores the value even when the panel cannot be posted, because the timeout callback reads it.
// The panel ends every lower channel and replaces any pending post. Its duration is endless, so it
// stays until it is hidden or displaced.
void SCOREBUG_MAIN_GAME::ShowTimeoutPanel(int32_t value) {
  timeout_value = value;
  const int32_t t = SCOREBUG_TIMEOUT_CHANNEL;
  if (!channels[t].shown && !MGS::ClipboardBlocksPosts()) {
    for (int32_t i = 0; i < t; ++i)
      if (channels[i].timer > 0.0f) EndChannel(i);
    if (channels[t].timer <= 0.0f) {
      anchored_team = nullptr;
      pending_channel = t;
      pending_argument = 0;
      pending_duration = SCOREBUG_FOREVER;
    }
  }
  // The teams are written again on each call, also when the panel is already up.
  if (OVERLAY_ELEMENT* e = Scorebug_FindOrShowElement(SCOREBUG_MAIN_SCENE, MGS::kClearFlags, 0.0f, priority)) {
    Overlay_SetTeamParameter(&e->parameters, MGS::kAwayTeamValue, Player_GetAwayGameTeam(), 0);
    Overlay_SetTeamParameter(&e->parameters, MGS::kHomeTeamValue, Player_GetHomeGameTeam(), 0);
  }
}

void SCOREBUG_MAIN_GAME::HideTimeoutPanel() {
  for (int32_t i = 0; i < SCOREBUG_TIMEOUT_CHANNEL; ++i) Send(MGS::kChannels[i].end_event);
  // Leaves a sliver of time instead of ending the channel here, so the next Tick runs it out and
  // sends the end event in the usual way.
  if (channels[SCOREBUG_TIMEOUT_CHANNEL].timer > 0.0f) channels[SCOREBUG_TIMEOUT_CHANNEL].timer = 0.001f;
}

void SCOREBUG_MAIN_GAME::CueScoreChange(int32_t points, int32_t first_team) {
  if (points == 0) return;
  // Three points or more use the three cue; everything else except 0, a single free throw
  // included, uses the two cue.
  const int32_t three = points >= 3;
  if (first_team) Send(three ? SCOREBUG_EVENT_FIRST_TEAM_THREE : SCOREBUG_EVENT_FIRST_TEAM_TWO);
  else Send(three ? SCOREBUG_EVENT_SECOND_TEAM_THREE : SCOREBUG_EVENT_SECOND_TEAM_TWO);
}

// The count and the sound do not depend on the bar; only the visual cue needs the full bar to be
// up.
void SCOREBUG_MAIN_GAME::CueCoachDunkUnlock() {
  if (Overlay_IsTelemetryRecording())
    if (uint8_t* r = Overlay_GetPopupTelemetryRecord()) ++r[10];
  if (MGS::S().Audio_PlayNamedSound) MGS::S().Audio_PlayNamedSound(MGS::kCoachDunkSound);
  if (state == 2) Send(SCOREBUG_EVENT_COACH_DUNK);
}

void SCOREBUG_MAIN_GAME::CueRuleA() {
  if (state == 2) Send(SCOREBUG_EVENT_RULE_CUE_A);
}
void SCOREBUG_MAIN_GAME::CueFrontEnd() { Send(SCOREBUG_EVENT_FRONT_END_CUE_B); }

// Sets dimmed, which Update turns into the tint in state 2. If the bar's size cannot be read the
// old value stays; if there is no holder, gameplay camera or screen point the bar is undimmed.
void SCOREBUG_MAIN_GAME::TestBallHolderOverlap() {
  const SCOREBUG_SERVICES& s = MGS::S();
  void* bar = extra_models[2];
  float w = 0.0f, h = 0.0f;
  if (!scene || !bar || !s.Overlay_GetSceneNodeSize || !s.Overlay_GetSceneNodeSize(bar, MGS::kOverlapNode, &w, &h))
    return;
  OVERLAY_ELEMENT* e = Element();
  float px = 0.0f, py = 0.0f, sw = 0.0f, sh = 0.0f;
  if (!e || !e->scene || !MGS::Ask(s.Camera_IsGameplayCameraActive) || !s.Rules_GetBallHolder || !s.Rules_GetBallHolder() ||
      !s.Overlay_GetHolderScreenPoint || !s.Overlay_GetHolderScreenPoint(&px, &py) || !s.Gfx_GetScreenSize) {
    dimmed = 0;
    return;
  }
  s.Gfx_GetScreenSize(&sw, &sh);
  dimmed = Overlay_IsPointInsideBar(px, py, e->offset_x, e->offset_y, w, h, sw, sh);
}

// Called when the scene reports its panels finished. Channels whose time is up become free for new
// posts, those still running stay taken, and a notification-only bar is asked to leave at the next
// update.
void SCOREBUG_MAIN_GAME::ClearFinishedChannels() {
  for (CHANNEL& c : channels)
    if (c.timer <= 0.0f) c.shown = 0;
  if (state == 3) leave_request = 1;
}

void SCOREBUG_MAIN_GAME::RequestReshow() {
  if (state == 3) reshow_request = 1;
}

void SCOREBUG_MAIN_GAME::ComputeTeamRun() {
  // Without an anchored team the last results are left as they are.
  if (!anchored_team) return;
  Rules_GetBestRun(Player_GetTeamGameRecord(anchored_side), &team_run_count, &team_run_index, &team_run_value,
                   MGS::kAnchorRunPoints);
}

// The first call after an accepted post decides the team, and later calls are ignored until
// another post clears it. Side 1 gives index 0, the home team; any other side gives index 1, the
// away team.
void SCOREBUG_MAIN_GAME::AnchorTeam(int32_t side) {
  if (anchored_team) return;
  anchored_side = side == 1 ? 0 : 1;
  anchored_team = anchored_side == 0 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
  ComputeTeamRun();
}

float SCOREBUG_MAIN_GAME::GetTeamRunValue() {
  ComputeTeamRun();
  return team_run_value;
}

// Brings the run up to date first, then gives the count for the anchored team and the index for
// any other team, null included.
int32_t SCOREBUG_MAIN_GAME::GetTeamRunCount(const TEAMDATA* team) {
  ComputeTeamRun();
  return team && team == anchored_team ? team_run_count : team_run_index;
}

void Overlay_ScriptAnchorTeam(int32_t side) {
  if (SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame()) s->AnchorTeam(side);
}

void Overlay_ScriptSetReplayFlag(int32_t value) {
  if (SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame()) s->replay_flag = value != 0;
}
void Overlay_ScriptCueRuleA() {
  if (SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame()) s->CueRuleA();
}

void Overlay_RouteScorebugUiEvent(uint32_t sub_event) {
  SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame();
  if (!s) return;
  // Neither event changes the state at once. They free channels or set a request, and Update acts
  // on it on its next call.
  if (sub_event == SCOREBUG_UI_PANELS_FINISHED) s->ClearFinishedChannels();
  else if (sub_event == SCOREBUG_UI_RESHOW) s->RequestReshow();
}

// Decides whether one of the timeout panel's sub-elements is visible. It returns 1 when it has
// written the answer and 0 for an unknown element or no main bar, leaving the caller's value
// untouched.
int32_t Overlay_ScorebugTimeoutCallback(uint32_t sub_element, int32_t* visible) {
  SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame();
  if (!s || !visible) return 0;
  const SCOREBUG_SERVICES& sv = MGS::S();
  const int32_t c = MGS::Ask(sv.Rules_IsTimeoutTeamMarked) && MGS::Ask(sv.GameMode_GetLeagueMode) != MGS::kCareerLeague &&
                    s->timeout_value == 0;
  const int32_t choice = MGS::Ask(sv.Overlay_GetTimeoutChoice);
  int32_t on = 0;
  // Three elements follow the condition and one shows its opposite, so the two sets are never up
  // together. With the condition met, choice 1 or 0 adds one of the two remaining elements; any
  // other choice adds neither.
  switch (sub_element) {
    case 0x616b8e8eu:
    case 0x166cbe18u:
    case 0xf862df34u: on = c; break;
    case 0xe16dffa5u: on = !c; break;
    case 0x69f68b6du: on = c && choice == 1; break;
    case 0xe21dd283u: on = c && choice == 0; break;
    default: return 0;
  }
  *visible = on ? -1 : 0;
  return 1;
}
