/*
 * Runs the super-sim from the prompt to the return to the match, with one shared state block and a
 * table of optional service pointers. Starting registers the UI listeners; updates then handle the
 * prompt until a press or auto-sim sets the entry flags, and the next update starts the simulation
 * and pushes the screen. Attaching that screen sets its state to running, after which updates step
 * the simulation on a timer while the draw callbacks, database and text tokens read its results.
 * The accept event dismisses a message, finishes the simulation or leaves, depending on the state.
 */
#include "presentation/overlay/posed/super_sim.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "engine/text/format.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_records.h"
#include "render/view/view.h"
#include "ui/scene/ui_element.h"
#include "ui/text/tokens/team_tokens.h"

namespace super_sim_local {

constexpr uint32_t kShow = "Show"_kzhash, kHide = "Hide"_kzhash;
constexpr uint32_t kStatusTexts[5] = {0x46ede36au, 0x1bf8ccbau, 0x10951a55u, 0x998918cu, 0x8253a7a3u};
constexpr uint32_t kQuarterTexts[5] = {0x6aed7bcau, 0xe50d6797u, 0x40102de7u, 0x5fec0a8bu, 0x4502e3bfu};
constexpr uint32_t kEndedText = 0xdb4b3e69u, kOvertimeText = 0x24e1030cu;
constexpr uint32_t kSecondsText = 0x1aa7f33au, kMinutesText = 0xb21dddb4u;

constexpr uint32_t kQuarterToken = 0x2c174277u, kMessageToken = 0x41b24087u, kClockToken = 0x492f7c22u;
constexpr uint32_t kCareerToken = 0xd704c24du, kStatusToken = 0xdd978e5bu, kTeamToken = 0xf2754babu;
constexpr uint32_t kHomeKey = 0x4743e164u;
constexpr uint32_t kCareerText = 0xf139e012u, kOtherText = 0xf156eebbu;
constexpr uint32_t kBaseSampler = 0xB6E7AE40u;  // "BaseSampler"
constexpr uint16_t kRootBits = 0x7;

OVERLAY_SUPERSIM_SERVICES services;
OVERLAY_SUPERSIM_STATE state;
SUPERSIM_ELEMENT_HANDLER element_handler;
SUPERSIM_ELEMENT_CALLBACK_HANDLER element_callbacks;
SUPERSIM_GAME_EVENT_HANDLER game_events;
SUPERSIM_MATERIAL_CALLBACK_HANDLER materials;
SUPERSIM_PARAMETER_HANDLER parameters;

// The global database holds its entries as window offsets: the database
// lives in the window, made once.
SUPERSIM_UIDB* database = nullptr;
// The allocation is tried again on a later call if it failed, so the address returned can change
// from the static fallback to the window copy.
SUPERSIM_UIDB& Database() {
  if (!database) {
    void* run = Window_AllocPages(sizeof(SUPERSIM_UIDB), 1);
    database = run ? new (run) SUPERSIM_UIDB() : nullptr;
  }
  static SUPERSIM_UIDB outside;  // no window: answers, but is never listed
  return database ? *database : outside;
}
// Records that the entry really went into the global database, so the end removes it only then.
int32_t database_listed = 0;

// The element is the screen or one of its children.
bool OnScreen(const KZUIELEMENT* element) {
  // The depth limit ends the walk even if the parent links form a loop; the element itself counts
  // as the first of the 64.
  for (int32_t depth = 0; element && depth < 64; ++depth, element = element->Parent())
    if (element->name == OVERLAY_SUPERSIM_SCREEN) return true;
  return false;
}

// An unset service answers 0, so callers read a missing question as "no" and a missing number as
// zero.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }

// This wipes the whole block, including the started flag and any request, stop or hold set
// earlier.
void Clear() {
  std::memset(&state, 0, sizeof state);
  state.marker_scale = OVERLAY_SUPERSIM_MARKER_SCALE;
}

// The court seen from 25.5 m straight above, up along x.
void SetCamera() {
  // The view runs straight down the y axis, so y cannot serve as the up vector; x gives the
  // look-at a defined roll.
  const float eye[3] = {0.0f, 2550.0f, 0.0f}, target[3] = {0.0f, 0.0f, 0.0f}, up[3] = {1.0f, 0.0f, 0.0f};
  std::memcpy(state.camera_eye, eye, sizeof eye);
  std::memcpy(state.camera_target, target, sizeof target);
  std::memcpy(state.camera_up, up, sizeof up);
  state.camera_fov = 39.8f;
}

void Play(uint32_t event) {
  if (services.Overlay_PlayPrompt) services.Overlay_PlayPrompt(event);
}

}  // namespace super_sim_local

namespace SUSL = super_sim_local;

// The table is copied, so the caller's struct need not outlive the call. Null empties every slot.
void Overlay_SetSuperSimServices(const OVERLAY_SUPERSIM_SERVICES* services) {
  SUSL::services = services ? *services : OVERLAY_SUPERSIM_SERVICES{};
}
const OVERLAY_SUPERSIM_SERVICES& Overlay_GetSuperSimServices() { return SUSL::services; }
const OVERLAY_SUPERSIM_STATE& Overlay_GetSuperSimState() { return SUSL::state; }
SUPERSIM_UIDB& Overlay_GetSuperSimDatabase() { return SUSL::Database(); }
SUPERSIM_ELEMENT_HANDLER& Overlay_GetSuperSimElementHandler() { return SUSL::element_handler; }
SUPERSIM_ELEMENT_CALLBACK_HANDLER& Overlay_GetSuperSimElementCallbacks() { return SUSL::element_callbacks; }
SUPERSIM_GAME_EVENT_HANDLER& Overlay_GetSuperSimGameEvents() { return SUSL::game_events; }
SUPERSIM_MATERIAL_CALLBACK_HANDLER& Overlay_GetSuperSimMaterials() { return SUSL::materials; }
SUPERSIM_PARAMETER_HANDLER& Overlay_GetSuperSimParameters() { return SUSL::parameters; }

void Overlay_StartSuperSim() {
  using namespace SUSL;
  // A repeated start does nothing. Because unset services answer 0, a table without the career or
  // match-start question never gets past this test.
  if (state.started || !Ask(services.GameMode_IsCareer) || !Ask(services.Main_IsStartingMatch) ||
      Ask(services.GameMode_IsOverrideEnabled))
    return;
  Clear();
  UI_RegisterElementHandler(&element_handler);
  if (UI_SYSTEM* ui = VelkoMenu_GetUiSystem()) {
    UI_SYSTEM::AddElementCallbackHandler(ui, &element_callbacks);
    UI_SYSTEM::AddGameEventHandler(ui, &game_events);
    UI_SYSTEM::AddMaterialCallbackHandler(ui, &materials);
  }
  SUPERSIM_UIDB& db = Database();
  // Entries are stored as window offsets, so the static fallback cannot be listed.
  if (Window_Contains(&db, sizeof db)) {
    const UI_VALUE entry = UI_VALUE::Database(&db);
    database_listed = VelkoMenu_GetGlobalDatabase()->SetValue(OVERLAY_SUPERSIM_DATABASE, &entry) ? 1 : 0;
  }
  parameters.LinkFront(&KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL);
  if (services.Overlay_CreatePrompt) services.Overlay_CreatePrompt();
  // Set after Clear, which would have zeroed it.
  state.started = 1;
}

void Overlay_EndSuperSim() {
  using namespace SUSL;
  // Clear at the end of this function zeroes the flag again, so a second call returns here and a
  // later start can register everything anew.
  if (!state.started) return;
  if (database_listed) VelkoMenu_GetGlobalDatabase()->Remove(OVERLAY_SUPERSIM_DATABASE);
  database_listed = 0;
  materials.Unlink();
  game_events.Unlink();
  element_callbacks.Unlink();
  UI_UnregisterElementHandler(&element_handler);
  if (parameters.IsLinked()) parameters.Unlink();
  Play(kHide);
  state.prompt_shown = 0;
  Clear();
}

int32_t Overlay_IsSuperSimGameState() {
  using namespace SUSL;
  // While the screen is running the answer is no, whatever the match state.
  if (state.screen_state == 1 || !Ask(services.Main_IsMatchLive)) return 0;
  const int32_t code = Ask(services.GameType_GetStateCode);
  return code == 8 || code == 10 || code == 14 ? 1 : 0;
}

int32_t Overlay_CanOfferSuperSim() {
  using namespace SUSL;
  // Unset services count as not busy, so they never block the offer.
  return !Ask(services.Overlay_IsScorebugBusy) && !Ask(services.Replay_IsHighlightReelPlaying) &&
                 !Ask(services.Overlay_IsSlabUp)
             ? 1
             : 0;
}

void Overlay_BeginSuperSim() {
  using namespace SUSL;
  // Only flags are set here, and the next update does the entering. want_setup makes the setup
  // happen once, while want_enter stays set until leaving and keeps the prompt logic from running
  // meanwhile.
  state.want_enter = state.want_setup = 1;
  if (state.prompt_shown) Play(kHide);
  state.prompt_shown = 0;
}

void Overlay_UpdateSuperSimPrompt() {
  using namespace SUSL;
  if (Ask(services.Main_IsInMatchFrameUpdate)) return;
  // The prompt element may have gone since the last update, so it is made again before anything is
  // played on it.
  if (services.Overlay_HasPrompt && !services.Overlay_HasPrompt() && services.Overlay_CreatePrompt)
    services.Overlay_CreatePrompt();
  // Stop, hold and the game state bar a new prompt and the button press, but do not take down a
  // prompt already shown; that needs the request to end or another overlay to get in the way.
  const bool may = state.request && !state.stop && !state.hold && Overlay_IsSuperSimGameState();
  const bool open = Overlay_CanOfferSuperSim() != 0;
  if (may && open && services.Online_GetInputPressed)
    for (int32_t slot = 0; slot < 10; ++slot)
      if (services.Online_GetInputPressed(slot) & 0x20u) {
        Overlay_BeginSuperSim();
        return;
      }
  if (state.prompt_shown && (!state.request || !open)) {
    Play(kHide);
    state.prompt_shown = 0;
  } else if (!state.prompt_shown && may && open) {
    // With auto-sim on there is no prompt to confirm; the entry is requested directly.
    if (Ask(services.GameMode_IsAutoSimOn)) {
      Overlay_BeginSuperSim();
    } else {
      Play(kShow);
      state.prompt_shown = 1;
    }
  }
}

void Overlay_EnterSuperSim(float dt) {
  using namespace SUSL;
  // Cleared first so that the following updates do not repeat the setup while the pushed screen is
  // still waiting to attach.
  state.want_setup = 0;
  state.stop = 0;
  if (services.Overlay_ResetSubstitutionPanel) services.Overlay_ResetSubstitutionPanel();
  if (services.Overlay_HideFlaggedElements) services.Overlay_HideFlaggedElements();
  if (services.Overlay_Update) services.Overlay_Update(dt);
  if (services.Overlay_UpdateRatingIndicator) services.Overlay_UpdateRatingIndicator(0.0f);
  // The old key has to be read before it is overwritten below; leaving puts it back.
  state.saved_scorebug_key = Ask(services.Overlay_GetScorebugKey);
  if (services.Overlay_SetScorebugKey) services.Overlay_SetScorebugKey(1);
  SetCamera();
  // The first phase selects which pair of status texts will alternate: 1 with 3 under auto-sim,
  // otherwise 0 with 2.
  state.step_state = Ask(services.GameMode_IsAutoSimOn) ? 1 : 0;
  const PLAYERDATA* player = services.GameMode_GetCareerPlayer ? services.GameMode_GetCareerPlayer() : nullptr;
  const void* game = services.GameMode_GetScheduledGame ? services.GameMode_GetScheduledGame() : nullptr;
  // A simulation that cannot start still opens the screen; it ends on its
  // first step.
  if (services.LiveSim_Start) services.LiveSim_Start(game, player);
  // The first step waits a full second, longer than the usual gap between steps.
  state.step_timer = 1.0f;
  if (services.Audio_ResetCommentary) services.Audio_ResetCommentary();
  if (services.Audio_ClearPendingCommentaryLines) services.Audio_ClearPendingCommentaryLines();
  if (services.VelkoMenu_PushScreen) services.VelkoMenu_PushScreen(OVERLAY_SUPERSIM_SCREEN);
  // The binding takes away then home, and the simulation numbers home 0 and away 1, hence the
  // reversed order.
  if (services.GameText_BindTeams && services.LiveSim_GetTeam)
    services.GameText_BindTeams(services.LiveSim_GetTeam(1), services.LiveSim_GetTeam(0));
  if (services.GameText_BindPlayer) services.GameText_BindPlayer(player);
}

void Overlay_StepSuperSim() {
  using namespace SUSL;
  // An unset step service counts as a finished simulation, so the screen ends on its first step
  // instead of waiting forever.
  const int32_t going = services.LiveSim_Step ? services.LiveSim_Step() : 0;
  if (!going) {
    const float left = services.LiveSim_GetMinutesLeft ? services.LiveSim_GetMinutesLeft() : 0.0f;
    // Quarters count from 0, so index 1 with no time left is the end of the second quarter.
    // Setting stop keeps the prompt from being offered again until stop is cleared.
    if (left <= 0.0f && Ask(services.LiveSim_GetQuarter) == 1) state.stop = 1;
    state.step_state = 4;
  }
  state.step_timer = 0.0f;
}

void Overlay_FinishSuperSim() {
  using namespace SUSL;
  // Runs all the remaining steps within this one call. The guard bounds the loop if the simulation
  // never reports its end, and the state is then forced to ended anyway.
  for (int32_t guard = 0; guard < 100000 && state.step_state != 4; ++guard) Overlay_StepSuperSim();
  state.step_state = 4;
}

void Overlay_LeaveSuperSim() {
  using namespace SUSL;
  if (services.LiveSim_End) services.LiveSim_End();
  if (Ask(services.Main_IsMatchLive) && services.Overlay_RefreshScoreSnapshots) services.Overlay_RefreshScoreSnapshots();
  if (services.Overlay_SetScorebugKey) services.Overlay_SetScorebugKey(state.saved_scorebug_key);
  // With both flags and the screen state at 0, updates go back to the prompt logic.
  state.want_enter = state.want_setup = 0;
  state.screen_state = 0;
}

void Overlay_UpdateSuperSim(float dt) {
  using namespace SUSL;
  if (!state.started) return;
  if (state.screen_state == 0) {
    // After the setup and before the screen attaches, want_enter is set and want_setup is not, so
    // neither branch runs and the update just waits.
    if (!state.want_enter) Overlay_UpdateSuperSimPrompt();
    else if (state.want_setup) Overlay_EnterSuperSim(dt);
    return;
  }
  SetCamera();
  if (Ask(services.Camera_IsSceneActive)) {
    if (services.Camera_RenderScene) services.Camera_RenderScene(&Overlay_RenderSuperSimScene);
    if (services.Camera_UpdateScene) services.Camera_UpdateScene(dt);
  }
  // Once ended, the camera scene above still updates, but steps and the status timer stand still.
  if (state.step_state == 4) return;
  state.step_timer -= dt;
  if (state.step_timer < 0.0f) {
    Overlay_StepSuperSim();
    // The gap is 0.6 s, or about 1.3 s when the simulation asks for a pause after this step. The
    // timer is set afresh rather than added to, so a long frame causes one step and its overshoot
    // is dropped.
    if (state.step_state != 4)
      state.step_timer = OVERLAY_SUPERSIM_STEP + (Ask(services.LiveSim_GetPause) ? OVERLAY_SUPERSIM_PAUSE : 0.0f);
  }
  state.status_timer += dt;
}

uint32_t Overlay_GetSuperSimStatusText() {
  using namespace SUSL;
  int32_t& phase = state.step_state;
  // Reading the text is also what advances it: after two seconds the phase moves to its partner,
  // so 1 becomes 3 and later 1 again, while 0 and 2 swap likewise. Resetting the timer stops a
  // second read in the same frame from advancing it twice. Phase 4 is final.
  if (state.status_timer >= 2.0f && phase != 4) {
    phase = phase == 1 ? 3 : phase == 3 ? 1 : phase == 2 ? 0 : 2;
    state.status_timer = 0.0f;
  }
  return kStatusTexts[phase >= 0 && phase <= 4 ? phase : 0];
}

void Overlay_PlaceSuperSimMarker(float x, float z, float marker_scale, float* h, float* v) {
  // z from -1432.56 to 1432.56 maps to -215 to 210, and x from -762 to 762 maps to -19 to 93
  // below; positions outside are held at the edge. The centre (0, 0) gives u = -2.5 and vv = 37.
  const float u = std::clamp((z + 1432.56f) * 425.0f / 2865.12f - 215.0f, -215.0f, 210.0f);
  const float vv = std::clamp((x + 762.0f) * 112.0f / 1524.0f - 19.0f, -19.0f, 93.0f);
  // Imitates perspective: the width factor is 1 at vv = 93 and grows to marker_scale at vv = -19.
  // The min and max bounds keep the clamp's range valid for scales below 1 as well.
  const float w = std::clamp(1.0f + (marker_scale - 1.0f) * (vv - 93.0f) * (-1.0f / 112.0f),
                             std::min(marker_scale, 1.0f), std::max(marker_scale, 1.0f));
  // Scaling is about u = -2.5, the court's middle, so a marker there never shifts. With scale
  // 1.0929412, the corner z = 1432.56, x = -762 has u = 210 and lands at h = 229.75.
  if (h) *h = w * (u + 2.5f) - 2.5f;
  if (v) *v = vv;
}

void Overlay_DrawSuperSimCourt() {
  using namespace SUSL;
  if (state.screen_state != 1 || !services.LiveSim_GetEvent || !services.Overlay_DrawSuperSimMarker) return;
  state.marker_scale = OVERLAY_SUPERSIM_MARKER_SCALE;
  const int32_t n = Ask(services.LiveSim_GetEventCount);
  // The whole event list is walked on every draw, so markers need no storage of their own and
  // earlier shots stay visible.
  for (int32_t i = 0; i < n; ++i) {
    OVERLAY_SUPERSIM_EVENT e{};
    if (!services.LiveSim_GetEvent(i, &e) || e.kind != 1 || e.state == 4) continue;
    // Results outside these four give -1 and are skipped, so an unrecognised outcome draws no
    // marker instead of a false miss.
    const int32_t made = e.shot_result == 0 || e.shot_result == 2 ? 1 : e.shot_result == 1 || e.shot_result == 4 ? 0 : -1;
    if (made < 0) continue;
    float h = 0.0f, v = 0.0f;
    Overlay_PlaceSuperSimMarker(e.x, e.z, state.marker_scale, &h, &v);
    services.Overlay_DrawSuperSimMarker(made, h, v);
  }
}

void Overlay_SetSuperSimMessage(uint32_t title, uint32_t description) {
  using namespace SUSL;
  // The texts are stored before the refresh, so tokens expanded during it already see the new
  // message. The accept event later moves the state from 2 back to 1.
  state.message_title = title;
  state.message_description = description;
  if (services.Overlay_RefreshScreen) services.Overlay_RefreshScreen(kShow);
  state.screen_state = 2;
}

// The value is kept even when the module has not started, but a start clears the block, so a
// request has to come after it.
void Overlay_RequestSuperSim(int32_t value) { SUSL::state.request = value; }
int32_t Overlay_GetSuperSimRequest() { return SUSL::state.request; }
void Overlay_SetSuperSimStop(int32_t value) { SUSL::state.stop = value; }
void Overlay_SetSuperSimHold(int32_t value) { SUSL::state.hold = value; }
int32_t Overlay_IsSuperSimRunning() { return SUSL::state.screen_state == 1 ? 1 : 0; }
int32_t Overlay_IsSuperSimPromptShown() { return SUSL::state.prompt_shown; }

void Overlay_GetSuperSimView(GFX_VIEW* view, int32_t halve_clip) {
  using namespace SUSL;
  if (!view) return;
  Gfx_InitPerspectiveView(view, nullptr);
  const float aspect = services.Gfx_GetDisplayAspect ? services.Gfx_GetDisplayAspect() : 16.0f / 9.0f;
  GFX_VIEW_BOX clip = view->clip_box;
  // A zero half-height would collapse the view's width, so 1 stands in for it.
  const float half_height = clip.first[1] != 0.0f ? clip.first[1] : 1.0f;
  // The sides follow from the height: a half-height of 1 at 16:9 gives about -1.78 to 1.78.
  clip.first[0] = -half_height * aspect;
  clip.second[0] = half_height * aspect;
  if (halve_clip) {
    clip.first[2] *= 0.5f;
    clip.second[2] *= 0.5f;
  }
  view->SetClipRect(&clip);
  // Converts degrees to units of 65536 per turn: 39.8 becomes 7245 after truncation.
  view->SetHorizontalFov(static_cast<int32_t>(state.camera_fov * 65536.0f / 360.0f), 1);
  Overlay_LookAtWithUp(view, state.camera_eye, state.camera_target, state.camera_up);
}

// Passed as a plain callback without arguments, so the camera comes from the shared state, which
// the update fills before it requests a render.
void Overlay_RenderSuperSimScene() {
  using namespace SUSL;
  if (!services.Camera_DrawScenePass) return;
  GFX_VIEW view;
  Overlay_GetSuperSimView(&view, 1);
  services.Camera_DrawScenePass(&view);
}

void Overlay_DrawSuperSimModels() {
  using namespace SUSL;
  // The previous setting is saved and put back, so other views keep their depth of field.
  const int32_t dof = Arena_IsDofEnabled();
  Arena_SetDofEnabled(0);
  if (Ask(services.Camera_IsSceneActive) && services.Camera_RenderScene)
    services.Camera_RenderScene(&Overlay_RenderSuperSimScene);
  Arena_SetDofEnabled(dof);
}

// Pushing the screen does not by itself start the stepping; updates begin to step once this has
// moved the state off 0.
void Overlay_AttachSuperSimScreen() { SUSL::state.screen_state = 1; }
void Overlay_DetachSuperSimScreen() { SUSL::state.screen_state = 0; }

int32_t Overlay_OnSuperSimElement(uint32_t event, uint32_t screen, float frame_seconds) {
  if (screen != OVERLAY_SUPERSIM_SCREEN) return 0;
  if (event == OVERLAY_SUPERSIM_COURT_ELEMENT) {
    Overlay_DrawSuperSimCourt();
    return 1;
  }
  // Claimed without drawing on this path; the element callback handler is where the models are
  // drawn.
  if (event == OVERLAY_SUPERSIM_SCENE_ELEMENT) return 1;
  if (event == OVERLAY_SUPERSIM_UPDATE) {
    Overlay_UpdateSuperSim(frame_seconds);
    return 1;
  }
  return 0;
}

int32_t Overlay_OnSuperSimGameEvent(uint32_t event, uint32_t screen) {
  using namespace SUSL;
  if (screen != OVERLAY_SUPERSIM_SCREEN || event != OVERLAY_SUPERSIM_ACCEPT) return 0;
  // A message takes the first press, a simulation still going takes the next to jump to its end,
  // and only a press after that leaves.
  if (state.screen_state == 2) {
    state.screen_state = 1;
    return 1;
  }
  if (state.screen_state != 1) return 0;
  if (state.step_state != 4) {
    Overlay_FinishSuperSim();
    return 1;
  }
  // Quarter and time left are read before leaving, because leaving ends the simulation they come
  // from.
  const int32_t quarter = Ask(services.LiveSim_GetQuarter);
  const float minutes = services.Rules_GetQuarterMinutes ? services.Rules_GetQuarterMinutes() : 0.0f;
  const float left = services.LiveSim_GetMinutesLeft ? services.LiveSim_GetMinutesLeft() : 0.0f;
  Overlay_LeaveSuperSim();
  // Completed quarters plus the played part of the current one, in seconds: index 2 with 12-minute
  // quarters and 3 minutes left gives (24 + 12 - 3) * 60 = 1980.
  if (services.Director_AddElapsedGameTime)
    services.Director_AddElapsedGameTime((static_cast<float>(quarter) * minutes + minutes - left) * 60.0f);
  if (services.VelkoMenu_PopScreen) services.VelkoMenu_PopScreen();
  return 1;
}

// The input is in minutes: 0.755 is 45.3 seconds and gives the values 45 and 3, while 2.5 gives 2
// and 30.
OVERLAY_SUPERSIM_TEXT Overlay_FormatSuperSimClock(float t) {
  const float m = std::floor(t);
  const float s = std::floor((t - m) * 60.0f);
  const int32_t d = static_cast<int32_t>(std::lround(((t - m) * 60.0f - s) * 10.0f));
  if (t < 1.0f) return OVERLAY_SUPERSIM_TEXT{SUSL::kSecondsText, {static_cast<int32_t>(s), d}, 2};
  return OVERLAY_SUPERSIM_TEXT{SUSL::kMinutesText, {static_cast<int32_t>(m), static_cast<int32_t>(s)}, 2};
}

OVERLAY_SUPERSIM_TEXT Overlay_FormatSuperSimQuarter(int32_t quarter, int32_t ended) {
  if (ended) return OVERLAY_SUPERSIM_TEXT{SUSL::kEndedText, {}, 0};
  if (quarter >= 0 && quarter <= 4) return OVERLAY_SUPERSIM_TEXT{SUSL::kQuarterTexts[quarter], {}, 0};
  // Indexes 0 to 4 have texts of their own, so the numbered text begins at index 5 with the number
  // 2.
  return OVERLAY_SUPERSIM_TEXT{SUSL::kOvertimeText, {quarter - 3, 0}, 1};
}

int32_t SUPERSIM_UIDB::Lookup(uint32_t key, UI_VALUE* out) {
  using namespace SUSL;
  const int32_t n = Ask(services.LiveSim_GetEventCount);
  OVERLAY_SUPERSIM_EVENT last{};
  // The answer is 1 even with no event to judge by or with an unknown key; the output is then left
  // untouched, so callers should initialise it.
  if (n <= 0 || !services.LiveSim_GetEvent || !services.LiveSim_GetEvent(n - 1, &last)) return 1;
  const TEAMDATA* home = services.GameMode_GetHomeTeam ? services.GameMode_GetHomeTeam() : nullptr;
  const TEAMDATA* team = services.LiveSim_GetTeam ? services.LiveSim_GetTeam(last.team) : nullptr;
  // The two keys are complements: an event by the home team gives home 1 and away 0. A team that
  // cannot be resolved counts as away.
  const int32_t is_home = team && team == home ? 1 : 0;
  if (key == OVERLAY_SUPERSIM_HOME_KEY && out) *out = UI_VALUE::Int(is_home);
  else if (key == OVERLAY_SUPERSIM_AWAY_KEY && out) *out = UI_VALUE::Int(1 - is_home);
  return 1;
}

void SUPERSIM_UIDB::ValueAt(UI_VALUE* result, int32_t index) {
  // An index past the two keys becomes key 0, which matches neither, so the result is not written.
  if (result) Lookup(KeyAt(index), result);
}

uint32_t SUPERSIM_UIDB::KeyAt(int32_t index) {
  return index == 0 ? OVERLAY_SUPERSIM_AWAY_KEY : index == 1 ? OVERLAY_SUPERSIM_HOME_KEY : 0u;
}

void SUPERSIM_ELEMENT_HANDLER::Attach(KZUIELEMENT* root) {
  // The bits are added to whatever flags the root already has. A null root still marks the screen
  // as running.
  if (root) root->flags = static_cast<uint16_t>(root->flags | SUSL::kRootBits);
  Overlay_AttachSuperSimScreen();
}
void SUPERSIM_ELEMENT_HANDLER::Detach(KZUIELEMENT*) { Overlay_DetachSuperSimScreen(); }
int32_t SUPERSIM_ELEMENT_HANDLER::DrawBehind() {
  if (SUSL::services.Main_DrawMatchBehindScreen) SUSL::services.Main_DrawMatchBehindScreen();
  return 0;
}

int SUPERSIM_ELEMENT_CALLBACK_HANDLER::HandleCallback(uint32_t callback, KZUIELEMENT* element) {
  using namespace SUSL;
  // The listener is registered with the whole UI system, so callbacks from elements outside this
  // screen must be turned away here.
  if (!OnScreen(element)) return 0;
  if (callback == OVERLAY_SUPERSIM_COURT_ELEMENT || callback == OVERLAY_SUPERSIM_SCENE_ELEMENT) {
    if (callback == OVERLAY_SUPERSIM_COURT_ELEMENT) Overlay_DrawSuperSimCourt();
    else Overlay_DrawSuperSimModels();
    // Forwarded after this module's own drawing, for both the court and the scene element.
    if (services.Overlay_ForwardElementEvent) services.Overlay_ForwardElementEvent(callback, element);
    return 1;
  }
  if (callback == OVERLAY_SUPERSIM_UPDATE) {
    Overlay_UpdateSuperSim(services.Main_GetFrameSeconds ? services.Main_GetFrameSeconds() : 0.0f);
    return 1;
  }
  return 0;
}

int SUPERSIM_GAME_EVENT_HANDLER::HandleEvent(uint32_t event, uintptr_t, uintptr_t, uintptr_t c) {
  if (!SUSL::OnScreen(reinterpret_cast<const KZUIELEMENT*>(c))) return 0;
  // The ancestor check has already established the screen, so its constant can be passed on.
  return Overlay_OnSuperSimGameEvent(event, OVERLAY_SUPERSIM_SCREEN);
}

int SUPERSIM_MATERIAL_CALLBACK_HANDLER::HandleMaterial(void* material, uint32_t, KZUIELEMENT*, KZUIELEMENT*) {
  auto* node = static_cast<GFX_SCENE_NODE*>(material);
  if (!node || node->name_hash != OVERLAY_SUPERSIM_MATERIAL) return 0;
  GFX_TEXTURE* texture =
      SUSL::services.Camera_GetRenderTexture ? SUSL::services.Camera_GetRenderTexture() : nullptr;
  const bool bound = texture && Gfx_SetSceneTexture(node, SUSL::kBaseSampler, texture);
  // Without a bound texture the mask is cleared, leaving the material no pass to draw in; the next
  // call with a texture restores all of them. The material is claimed either way.
  node->pass_mask = bound ? 0xFFFFFFFFu : 0u;
  return 1;
}

namespace super_sim_local {
void WriteText(KZSTRINGBUFFER* pipe, const OVERLAY_SUPERSIM_TEXT& text) {
  // The format entries hold pointers to these local copies, which must therefore live until
  // FormatString returns.
  int32_t values[2] = {text.values[0], text.values[1]};
  FORMAT_ARGUMENT entries[2] = {{&values[0], &Util_WriteArgInt32}, {&values[1], &Util_WriteArgInt32}};
  FORMAT_ARGUMENT_LIST list{0, text.count, entries};
  // A text without numbers gets no argument list at all.
  Util_GetLocalize().FormatString(pipe, text.text, text.count ? &list : nullptr);
}
}  // namespace super_sim_local

intptr_t SUPERSIM_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                            const char16_t** cursor) {
  using namespace SUSL;
  if (!pipe || !cursor || !*cursor) return 0;
  // Reading a token name moves the cursor past it, so the cases that need a sub-key read again,
  // and the order of reads must match the token's layout.
  switch (Util_ReadTokenNameHash(cursor)) {
    case kQuarterToken:
      WriteText(pipe, Overlay_FormatSuperSimQuarter(Ask(services.LiveSim_GetQuarter), state.step_state == 4));
      break;
    case kMessageToken: {
      const uint32_t sub = Util_ReadTokenNameHash(cursor);
      const uint32_t text = sub == "TITLE"_kzhash         ? state.message_title
                            : sub == "DESCRIPTION"_kzhash ? state.message_description
                                                          : 0u;
      // An unknown sub-key, or a message that was never set, writes nothing.
      if (text) Util_GetLocalize().FormatString(pipe, text, nullptr);
      break;
    }
    case kClockToken:
      WriteText(pipe, Overlay_FormatSuperSimClock(services.LiveSim_GetMinutesLeft ? services.LiveSim_GetMinutesLeft()
                                                                                  : 0.0f));
      break;
    case kCareerToken:
      Util_GetLocalize().FormatString(pipe, Ask(services.GameMode_IsLeagueCareer) ? kCareerText : kOtherText, nullptr);
      break;
    // Expanding this token is what drives the status cycle, so the texts alternate only while
    // something displays it.
    case kStatusToken: Util_GetLocalize().FormatString(pipe, Overlay_GetSuperSimStatusText(), nullptr); break;
    case kTeamToken: {
      // The sub-key is read here and the rest of the token is the team's.
      const uint32_t side = Util_ReadTokenNameHash(cursor);
      // Any side key other than home selects the away team.
      const TEAMDATA* team = services.LiveSim_GetTeam ? services.LiveSim_GetTeam(side == kHomeKey ? 0 : 1) : nullptr;
      if (team) GameText_ExpandTeamToken(pipe, &team, cursor);
      break;
    }
    default: break;
  }
  return 0;
}
