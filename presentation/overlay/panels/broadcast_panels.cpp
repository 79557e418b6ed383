/*
 * Runs the controller hints, the clock glow, the play-call card and the reel watch as independent
 * panels, each with its own state in the local namespace and its own update. An update looks its
 * overlay element up by hash, makes it if the panel needs one, and then mostly switches the
 * visible flag. The clock glow has two paths: its update stores which clock is low and starts or
 * stops the glow scene, while the camera's scene hook reads that stored value and draws. Game
 * systems are reached through a table of function pointers that are tested before use, so a
 * missing one turns its feature off or gives a default. The clipboard opener and the user-colour
 * callback at the end keep no state here.
 */
#include "presentation/overlay/panels/broadcast_panels.h"

#include "engine/hash/name_hash.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/arena/court/baskets.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_materials.h"
#include "presentation/overlay/presentation_subjects.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_records.h"
#include "ui/layout/layout.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/scorebug/scorebug.h"

namespace broadcast_panels_local {

constexpr int32_t kCareerLeagueMode = 3;
constexpr uint32_t kShow = 0x923C763Fu;
constexpr uint32_t kHide = 0x04AB6415u;
constexpr uint32_t kTitle = Util_HashNameConst("TITLE");
constexpr int32_t kPlayNameFormat = 230;
constexpr float kLowClockSeconds = 5.0f;
// The clipboard's entry that lets the user choose his timeout.
constexpr int32_t kChooseTimeout = 4;

const OVERLAY_PANEL_SERVICES& S() { return Overlay_GetPanelServices(); }
// A service that is not set answers no, so callers need no null test of their own.
bool Ask(int32_t (*f)()) { return f && f(); }
// A slot is in use when it is this machine's.
bool SlotInUse(int32_t slot) { return S().Online_IsControllerSlotFree && S().Online_IsControllerSlotFree(slot); }

OVERLAY_ELEMENT* Find(uint32_t hash) { return Overlay_FindElement(Overlay_GetManager(), hash, nullptr); }
// An element that already exists is returned as it stands. The flags in clear are removed, and the
// display time made endless, only on the call that creates it, so later changes to its flags
// survive. Null means the overlay manager could not show it.
OVERLAY_ELEMENT* FindOrShow(uint32_t hash, uint32_t clear) {
  if (OVERLAY_ELEMENT* e = Find(hash)) return e;
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), hash, 1);
  if (!e) return nullptr;
  e->flags &= ~clear;
  e->display_time_left = OVERLAY_FOREVER;
  return e;
}
void Play(OVERLAY_ELEMENT* e, uint32_t animation) {
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, 0.0f, animation, 0, nullptr, nullptr);
}

// ---- controller hints
struct HINTS {
  // Seconds left for each slot; 0 means no hint is running there.
  float timer[HINT_SLOTS];
  // 1 while the show animation of a newly started hint is still to be queued by the update.
  int32_t fresh[HINT_SLOTS];
  uint32_t element;
};
HINTS hints;

// ---- clock glow
struct VENUE_ROW {
  int32_t first, last, code;
};
// Ranges include both ends, and the first row that holds the id wins. Id 570 falls in 569 to 572
// and gives code 4; id 573 is in no row and gets the default code. The rows are not sorted by id,
// so the search cannot stop early.
constexpr VENUE_ROW kVenueRows[] = {
    {4, 4, 7},     {9, 9, 7},     {12, 12, 1},   {14, 14, 1},   {13, 13, 0},   {19, 19, 5},   {21, 21, 5},
    {27, 27, 5},   {29, 29, 5},   {551, 555, 2}, {558, 558, 2}, {560, 560, 2}, {562, 562, 2}, {564, 564, 2},
    {575, 576, 2}, {585, 586, 2}, {588, 589, 2}, {592, 592, 2}, {556, 557, 3}, {559, 559, 3}, {583, 583, 3},
    {591, 591, 3}, {569, 572, 4}, {574, 574, 4}, {590, 590, 5}, {593, 593, 0},
};
// Also used as an index into the colour tables when a code is out of range, so it must stay below
// kVenueCodes.
constexpr int32_t kVenueDefault = 6;
constexpr int32_t kVenueCodes = 8;
// The glow colour of each venue code; made up, the venue records are data.
constexpr uint32_t kVenueGlowColours[kVenueCodes] = {0xFFFF3020u, 0xFF2060FFu, 0xFFFFB000u, 0xFF20C040u,
                                                     0xFFC020FFu, 0xFFFF6010u, 0xFFFF2828u, 0xFF30D0FFu};
constexpr float kGlowReflection = 0.35f;
constexpr int32_t kGlowRenderMode = 2;

struct GLOW {
  int32_t armed;
  // Set only when the scene hook was really added, so that unhooking does not remove a hook that
  // was never there.
  int32_t hooked;
  int32_t venue_code;
  // The result of Overlay_GetLowClock at the last update; the draw hook relies on it and does not
  // read the clocks again.
  int32_t low_clock;
  int32_t running;
};
GLOW glow;

// The glow scene and its lighting: a colour record a venue code, the game
// clock's and the shot clock's colour, in the widescreen set and the
// other; made up, the venue records are data.
struct GLOW_RECORD {
  uint32_t game_clock, shot_clock;
};
constexpr GLOW_RECORD kGlowRecords[2][kVenueCodes] = {
    {{0xFFFF3020u, 0xFFC02818u}, {0xFF2060FFu, 0xFF1848C0u}, {0xFFFFB000u, 0xFFC08400u}, {0xFF20C040u, 0xFF189030u},
     {0xFFC020FFu, 0xFF9018C0u}, {0xFFFF6010u, 0xFFC0480Cu}, {0xFFFF2828u, 0xFFC01E1Eu}, {0xFF30D0FFu, 0xFF249CC0u}},
    {{0xFFE02818u, 0xFFA82012u}, {0xFF1850E0u, 0xFF123CA8u}, {0xFFE09C00u, 0xFFA87400u}, {0xFF18A838u, 0xFF127E2Au},
     {0xFFA818E0u, 0xFF7E12A8u}, {0xFFE0540Cu, 0xFFA83F09u}, {0xFFE02020u, 0xFFA81818u}, {0xFF28B8E0u, 0xFF1E8AA8u}},
};
struct GLOW_SCENE {
  void* scene;
  // Says that the scene was started, not that it was found: scene can be null while this is 1.
  int32_t running;
  uint32_t colour;
  float intensity;
};
GLOW_SCENE glow_scene;

// Sets the parameter on each node of the scene, so it need not know which node uses the colour. A
// missing scene or one without nodes is left alone.
void WriteGlowColour(void* scene, uint32_t colour) {
  auto* s = static_cast<GFX_SCENE_INSTANCE*>(scene);
  if (!s || !s->nodes) return;
  GFX_SCENE_NODE* nodes = s->Nodes();
  for (int32_t i = 0; i < s->node_count; ++i) Gfx_SetSceneParameter(&nodes[i], CLOCK_GLOW_COLOUR_PARAMETER, colour);
}

// ---- play-call card and reel watch
int32_t play_call_armed = 0;
// 0 idle, 1 the reel is to be restarted at the next update, 2 restarted and waiting for the reel
// to stop.
int32_t reel_watch = 0;

}  // namespace broadcast_panels_local

namespace BPL = broadcast_panels_local;

// ------------------------------------------------------------ controller hints

void Overlay_ResetControllerHints() {
  // Needed before the first update: the static record starts zeroed, so until this runs its
  // element hash is 0 and not the hint element's.
  BPL::hints = BPL::HINTS{};
  BPL::hints.element = HINT_ELEMENT;
}

// Several slots of this machine share one timer. With slots 1 and 3 in use, a hint for slot 3 runs
// on the timer of slot 1; a slot not in use keeps its own.
void Overlay_StartControllerHint(int32_t slot, float seconds) {
  if (slot < 0 || slot >= HINT_SLOTS) return;
  // A slot in use stands for the first slot at or below it in use.
  if (BPL::SlotInUse(slot))
    for (int32_t s = 0; s <= slot; ++s)
      if (BPL::SlotInUse(s)) {
        slot = s;
        break;
      }
  // Only a timer that had run out asks for the show animation. Restarting a running hint replaces
  // its time without playing the animation again.
  if (BPL::hints.timer[slot] <= 0.0f) BPL::hints.fresh[slot] = 1;
  BPL::hints.timer[slot] = seconds;
}

// Without the game type's rule bit nothing is touched, so running timers stand still until it is
// set again.
void Overlay_UpdateControllerHints(float dt) {
  if (!Overlay_HasGameTypeRule6Bit3()) return;
  bool drop = BPL::S().Replay_GetReelPhase && BPL::S().Replay_GetReelPhase() == 6;
  // In career league mode the camera test is skipped, and only reel phase 6 drops the hints. In
  // other modes one slot in use that may cycle its camera preset drops the hints of all slots.
  if (!drop && GameMode_GetLeagueMode() != BPL::kCareerLeagueMode && BPL::S().Camera_MayCycleControllerPreset)
    for (int32_t s = 0; s < HINT_SLOTS && !drop; ++s)
      drop = BPL::SlotInUse(s) && BPL::S().Camera_MayCycleControllerPreset(s);
  OVERLAY_ELEMENT* e = BPL::Find(BPL::hints.element);
  if (drop) {
    // The hide animation is queued only if a timer was still running. The timers are cleared right
    // after, so further steps in the dropped state do not queue it again.
    bool running = false;
    for (float t : BPL::hints.timer) running = running || t > 0.0f;
    if (running && e) BPL::Play(e, BPL::kHide);
    for (int32_t s = 0; s < HINT_SLOTS; ++s) BPL::hints.timer[s] = 0.0f, BPL::hints.fresh[s] = 0;
    if (e) e->flags &= ~OVERLAY_FLAG_VISIBLE;
    return;
  }
  // The element is made even when no hint runs; the visible flag at the end of the step decides
  // whether it shows. Position and anchor are written only at creation.
  if (!e) {
    e = BPL::FindOrShow(BPL::hints.element, OVERLAY_FLAG_AUTO_HIDE);
    if (!e) return;
    e->offset_x = 0.0f;
    e->offset_y = -0.125f;
    e->anchor = 3;
    e->placement_pending = 1;
  }
  if (BPL::S().Camera_GetGameplayStyleText)
    Overlay_SetElementValue(&e->parameters, BPL::kTitle, BPL::S().Camera_GetGameplayStyleText());
  bool any = false;
  for (int32_t s = 0; s < HINT_SLOTS; ++s) {
    float& t = BPL::hints.timer[s];
    if (t <= 0.0f) continue;
    if (BPL::hints.fresh[s]) {
      BPL::Play(e, BPL::kShow);
      BPL::hints.fresh[s] = 0;
    }
    // A timer of 0.01 s with a step of 0.016 s falls below zero, is set to exactly 0 and queues
    // the hide animation once, since the next step skips it.
    t -= dt;
    if (t <= 0.0f) {
      t = 0.0f;
      BPL::Play(e, BPL::kHide);
    } else {
      any = true;
    }
  }
  if (any) e->flags |= OVERLAY_FLAG_VISIBLE;
  else e->flags &= ~OVERLAY_FLAG_VISIBLE;
}

float Overlay_GetControllerHintTimer(int32_t slot) { return slot >= 0 && slot < HINT_SLOTS ? BPL::hints.timer[slot] : 0.0f; }

// ------------------------------------------------------------------ clock glow

int32_t Overlay_GetClockGlowVenueCode(int32_t venue_id) {
  // The mask also takes care of a missing venue: -1 becomes 2047, which no row holds, so the
  // default code 6 results.
  const int32_t id = venue_id & 0x7FF;
  for (const BPL::VENUE_ROW& r : BPL::kVenueRows)
    if (id >= r.first && id <= r.last) return r.code;
  return BPL::kVenueDefault;
}

// The state is cleared first, so each early return leaves the glow disarmed and its update idle.
// Arming comes last and does not depend on the hook: without the hook service the update still
// runs the element and the scene.
void Overlay_StartClockGlow() {
  BPL::glow = BPL::GLOW{};
  if (!BPL::Ask(BPL::S().Camera_HasSceneHooks)) return;
  const int32_t matchup = BPL::S().GameMode_GetMatchupIndex ? BPL::S().GameMode_GetMatchupIndex() : 0;
  if (GameMode_GetPlayType() == 8 && matchup == 10) return;
  BPL::glow.venue_code =
      Overlay_GetClockGlowVenueCode(BPL::S().GameMode_GetNextVenueId ? BPL::S().GameMode_GetNextVenueId() : -1);
  if (BPL::S().Camera_AddSceneHook) {
    BPL::S().Camera_AddSceneHook(&Overlay_OnClockGlowFrame, 1);
    BPL::glow.hooked = 1;
  }
  BPL::glow.armed = 1;
}

int32_t Overlay_IsClockGlowHooked() { return BPL::glow.hooked; }
void Overlay_UnhookClockGlow() {
  if (BPL::glow.hooked && BPL::S().Camera_RemoveSceneHook) BPL::S().Camera_RemoveSceneHook(&Overlay_OnClockGlowFrame);
  BPL::glow = BPL::GLOW{};
  Overlay_StopGlowScene();
}

// The game clock comes before the shot clock: with both running at 4.2 s and 3.0 s the answer is
// 2. A stopped clock never counts, nor does one at exactly 5.0 s.
int32_t Overlay_GetLowClock() {
  if (Rules_IsTimerRunning(Rules_GetGameClockTimer()) && Rules_GetGameClock() < BPL::kLowClockSeconds) return 2;
  if (Rules_IsTimerRunning(Rules_GetShotClockTimer()) && Rules_GetShotClock() < BPL::kLowClockSeconds) return 1;
  return 0;
}

// The last test uses the low clock stored by the update and not a new reading, so the update has
// to store it before asking here.
int32_t Overlay_CanShowClockGlow() {
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 4 || play_type == 5 || GameMode_IsOverrideEnabled() || BPL::Ask(BPL::S().CourtEval_IsDrillRunning))
    return 0;
  if (!GameType_TestRuleBit(2, 4) || BPL::Ask(BPL::S().Rules_HasHintTable) || BPL::Ask(BPL::S().Overlay_IsClipboardBlocked))
    return 0;
  return BPL::glow.low_clock != 0 ? 1 : 0;
}

void Overlay_UpdateClockGlow(float) {
  if (!BPL::glow.armed) return;
  BPL::glow.low_clock = Overlay_GetLowClock();
  const bool may = Overlay_CanShowClockGlow() != 0;
  if (may && !BPL::glow.running) {
    // The scene must be started before the lighting is set, because Overlay_SetClockGlowLighting
    // does nothing while the scene is not running. Both happen only on the step on which the glow
    // starts.
    Overlay_StartGlowScene();
    BPL::glow.running = 1;
    Overlay_SetClockGlowLighting(BPL::glow.venue_code, BPL::glow.low_clock,
                                 BPL::Ask(BPL::S().VelkoMenu_IsWidescreen) ? 1 : 0);
    // The glow counts as running even if the element cannot be made; scene and lighting do not
    // need it.
    if (OVERLAY_ELEMENT* e = BPL::FindOrShow(CLOCK_GLOW_ELEMENT, OVERLAY_FLAG_AUTO_HIDE)) {
      e->anchor = 2;
      e->placement_pending = 1;
      e->flags |= OVERLAY_FLAG_VISIBLE;
    }
  } else if (!may && BPL::glow.running) {
    Overlay_Hide(Overlay_GetManager(), CLOCK_GLOW_ELEMENT);
    Overlay_StopGlowScene();
    BPL::glow.running = 0;
  }
}

// Called by the camera through the scene hook. It repeats the show test because the rules and
// menus it asks about can change between an update and the draw.
void Overlay_OnClockGlowFrame() {
  if (Overlay_CanShowClockGlow() && BPL::S().Camera_RenderGlowScene)
    BPL::S().Camera_RenderGlowScene(&Overlay_DrawClockGlowScene);
}

// The baskets are lit by the venue code alone, while the model carries the colour written by
// Overlay_SetClockGlowLighting. Without a scene resource the baskets are still drawn and only the
// model is left out.
void Overlay_DrawClockGlowScene() {
  if (!BPL::glow.armed) return;
  const int32_t code = BPL::glow.venue_code >= 0 && BPL::glow.venue_code < BPL::kVenueCodes ? BPL::glow.venue_code
                                                                                          : BPL::kVenueDefault;
  // The glow lights only its own pass.
  Arena_SetBasketGlow(BPL::kVenueGlowColours[code], BPL::kGlowReflection);
  Arena_DrawBaskets(BPL::kGlowRenderMode);
  if (BPL::glow_scene.running && BPL::glow_scene.scene && BPL::S().Overlay_DrawGlowModel)
    for (int32_t side = 0; side < 2; ++side) BPL::S().Overlay_DrawGlowModel(BPL::glow_scene.scene, side);
  Arena_SetBasketGlow(0u, 0.0f);
}

void Overlay_StartGlowScene() {
  BPL::glow_scene = BPL::GLOW_SCENE{};
  if (BPL::S().VelkoMenu_FindUiResource)
    BPL::glow_scene.scene = BPL::S().VelkoMenu_FindUiResource(CLOCK_GLOW_SCENE, GFX_SCENE_RESOURCE_TYPE);
  // A found scene begins at time 0 on each start, whatever time it held before.
  if (auto* s = static_cast<GFX_SCENE_INSTANCE*>(BPL::glow_scene.scene)) s->time = 0.0f;
  // Set even when no scene was found, so that the lighting still picks a colour and an intensity
  // for the getters.
  BPL::glow_scene.running = 1;
}

void Overlay_StopGlowScene() { BPL::glow_scene = BPL::GLOW_SCENE{}; }

void Overlay_SetClockGlowLighting(int32_t venue_code, int32_t low_clock, int32_t widescreen) {
  if (!BPL::glow_scene.running) return;
  const int32_t code = venue_code >= 0 && venue_code < BPL::kVenueCodes ? venue_code : BPL::kVenueDefault;
  // Venue code 1 with the game clock low in widescreen gives 0xFF2060FF; the same venue with the
  // shot clock low outside widescreen gives 0xFF123CA8.
  const BPL::GLOW_RECORD& r = BPL::kGlowRecords[widescreen ? 0 : 1][code];
  BPL::glow_scene.colour = low_clock == 2 ? r.game_clock : r.shot_clock;
  BPL::glow_scene.intensity = 1.0f;
  BPL::WriteGlowColour(BPL::glow_scene.scene, BPL::glow_scene.colour);
}

uint32_t Overlay_GetClockGlowColour() { return BPL::glow_scene.colour; }
float Overlay_GetClockGlowIntensity() { return BPL::glow_scene.intensity; }
void* Overlay_GetClockGlowScene() { return BPL::glow_scene.scene; }

int32_t Overlay_IsClockGlowShown() { return BPL::glow.running; }

// ------------------------------------------------------------ team clipboards

void Overlay_OpenTeamClipboards() {
  if (!Overlay_IsClipboardReady() || !Overlay_IsClipboardAllowedHere()) return;
  for (int32_t side = 0; side < 2; ++side)
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (!a->team || a->team->side_index != side) continue;
      // The coaching record belongs to the team, so the first player found on the side settles the
      // matter and the search for that side ends.
      if (!a->team->control || !(a->team->control->flags & TEAM_COACH_FLAG_USER)) break;
      const int32_t user = a->controller ? a->controller->user_slot : -1;
      // A player without a user in use is passed over, and the next one of the same side is tried.
      // The break after opening keeps it to one clipboard a side.
      if (user < 0 || !BPL::SlotInUse(user)) continue;
      Overlay_OpenClipboard(side, BPL::kChooseTimeout, 0, 1);
      break;
    }
}

// -------------------------------------------------------------- play-call card

void Overlay_StartPlayCallCard() { BPL::play_call_armed = BPL::Ask(BPL::S().SetPlay_HasPlayCall) ? 1 : 0; }
void Overlay_EndPlayCallCard() { BPL::play_call_armed = 0; }

void Overlay_UpdatePlayCallCard(float) {
  if (!BPL::play_call_armed) return;
  OVERLAY_ELEMENT* e = BPL::Find(PLAY_CALL_CARD_ELEMENT);
  if (!e) {
    e = BPL::FindOrShow(PLAY_CALL_CARD_ELEMENT, OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL | OVERLAY_FLAG_RESTRICTED);
    if (!e) return;
    e->flags |= OVERLAY_FLAG_VISIBLE;
    Overlay_SetElementValue(&e->parameters, BPL::kTitle, PLAY_CALL_DEFAULT_TITLE);
  }
  // An open clipboard takes precedence: the card is hidden and its title is left as it was until
  // the clipboard closes.
  if (Overlay_IsClipboardOpen()) {
    e->flags &= ~OVERLAY_FLAG_VISIBLE;
    return;
  }
  if (BPL::Ask(BPL::S().SetPlay_IsCallShown)) e->flags |= OVERLAY_FLAG_VISIBLE;
  else e->flags &= ~OVERLAY_FLAG_VISIBLE;
  // The title is built anew on each step that gets here. Freeing first removes what the last step
  // set, whether that was a play name or the default title.
  Overlay_FreeParameters(&e->parameters);
  const void* name = BPL::S().SetPlay_GetCallName ? BPL::S().SetPlay_GetCallName() : nullptr;
  if (name) {
    Overlay_SetTextParameter(&e->parameters, BPL::kTitle, name, BPL::kPlayNameFormat);
  } else {
    Overlay_SetElementValue(&e->parameters, BPL::kTitle, PLAY_CALL_DEFAULT_TITLE);
  }
}

// ---------------------------------------------------------- highlight-reel watch

void Overlay_ResetReelWatch() { BPL::reel_watch = 0; }

void Overlay_UpdateReelWatch(float) {
  if (BPL::reel_watch == 1) {
    // Without the service the state reads 7, which fails the test below and ends the watch.
    const int32_t state = BPL::S().Replay_GetReelState ? BPL::S().Replay_GetReelState() : 7;
    // The flag matters only in state 6: states below 6 restart the reel whatever the flag says.
    const bool flagged = state == 6 && BPL::Ask(BPL::S().Replay_GetReelFlag);
    if (BPL::Find(REEL_WATCH_ELEMENT) && state < 7 && !flagged) {
      if (BPL::S().Replay_RestartReel) BPL::S().Replay_RestartReel();
      // A scorebug step of zero seconds brings it up to date after the restart without moving its
      // time on.
      Overlay_UpdateScorebug(0.0f);
      BPL::reel_watch = 2;
    } else {
      Overlay_Hide(Overlay_GetManager(), REEL_WATCH_ELEMENT);
      BPL::reel_watch = 0;
    }
  } else if (BPL::reel_watch == 2 && BPL::Ask(BPL::S().Replay_IsReelStopped)) {
    Overlay_Hide(Overlay_GetManager(), REEL_WATCH_ELEMENT);
    BPL::reel_watch = 0;
  }
}

int32_t Overlay_GetReelWatchState() { return BPL::reel_watch; }

// ------------------------------------------------------ binding callbacks

void Overlay_GetSubjectUserColour(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->node) return;
  const auto* argument = static_cast<const uint32_t*>(c->parameter);
  int32_t slot = -1;
  // A missing argument or an id above 1315 leaves the slot at -1, which ends in the cleared pass
  // mask below. The range is tested before the id is used for a lookup.
  if (argument && *argument <= 1315u) {
    const int32_t id = static_cast<int32_t>(*argument);
    const int32_t kind = Overlay_GetSubjectKind(id);
    // Only subjects of kinds 0 and 1 have their object compared with the players; for others the
    // pointer stays null and the actor loop does not start.
    const void* player = kind == 0 || kind == 1 ? Overlay_GetSubjectObject(id) : nullptr;
    for (GAME_ACTOR* a = player ? Actor_GetFirstPlayer() : nullptr; a && slot < 0; a = Actor_GetNextOfKind(a))
      if (static_cast<PLAYER_ACTOR*>(a)->player == player && a->controller && a->controller->user_slot >= 0 &&
          BPL::SlotInUse(a->controller->user_slot))
        slot = a->controller->user_slot;
  }
  if (slot < 0 || !BPL::S().Overlay_GetUserColour) {
    c->node->pass_mask = 0u;
    return;
  }
  Overlay_SetMaterialColor(c->node, BPL::S().Overlay_GetUserColour(slot), 0, 0);
  // Has to be written on success too, since an earlier call for the same node may have set the
  // mask to 0.
  c->node->pass_mask = 0xFFFFFFFFu;
}
