// The career super-sim screen: while the career player is off the court the
// broadcast offers a prompt (or, with auto-sim on, goes at once), and the
// screen 0x289662e0 replaces the match view: a top-down court with a marker
// per simulated shot, the simulated clock and quarter, a cycling status
// text and the teams' figures, stepped every 0.6 s until the simulation
// ends; the accept button then leaves. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "ui/menu/element_handler.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_database.h"

struct GFX_TEXTURE;
struct GFX_VIEW;
struct TEAMDATA;
struct PLAYERDATA;

constexpr uint32_t OVERLAY_SUPERSIM_SCREEN = 0x289662e0u;
constexpr uint32_t OVERLAY_SUPERSIM_PROMPT_SCENE = 0x3e80ff81u;
constexpr uint32_t OVERLAY_SUPERSIM_DATABASE = 0x75d3ac33u;  // "SUPERSIM"
constexpr uint32_t OVERLAY_SUPERSIM_HOME_KEY = 0x5f0ef84u;
constexpr uint32_t OVERLAY_SUPERSIM_AWAY_KEY = 0xaa07c4e9u;
constexpr uint32_t OVERLAY_SUPERSIM_ACCEPT = 0xe3bd8deu;
constexpr uint32_t OVERLAY_SUPERSIM_COURT_ELEMENT = 0x3d9ae4eeu;
constexpr uint32_t OVERLAY_SUPERSIM_SCENE_ELEMENT = 0x5805af13u;
constexpr uint32_t OVERLAY_SUPERSIM_UPDATE = 0x9f89304eu;  // "Update"
constexpr uint32_t OVERLAY_SUPERSIM_MATERIAL = 0x862ba6d5u;
constexpr float OVERLAY_SUPERSIM_STEP = 0.6f;
constexpr float OVERLAY_SUPERSIM_PAUSE = 0.70000005f;
constexpr float OVERLAY_SUPERSIM_MARKER_SCALE = 1.0929412f;

struct OVERLAY_SUPERSIM_EVENT {
  int32_t team;
  int32_t kind;
  int32_t state;
  int32_t shot_result;
  float x, z;
};

// The match, the career, the screen's elements and the live simulation.
struct OVERLAY_SUPERSIM_SERVICES {
  int32_t (*GameMode_IsCareer)() = nullptr;
  int32_t (*Main_IsStartingMatch)() = nullptr;
  int32_t (*GameMode_IsOverrideEnabled)() = nullptr;
  int32_t (*GameMode_IsAutoSimOn)() = nullptr;
  int32_t (*GameMode_IsLeagueCareer)() = nullptr;  // the league's career flag
  int32_t (*Main_IsMatchLive)() = nullptr;
  int32_t (*GameType_GetStateCode)() = nullptr;
  int32_t (*Main_IsInMatchFrameUpdate)() = nullptr;
  int32_t (*Overlay_IsScorebugBusy)() = nullptr;   // the scorebug element of key 1
  int32_t (*Replay_IsHighlightReelPlaying)() = nullptr;
  int32_t (*Overlay_IsSlabUp)() = nullptr;         // a "SlabOverlay" element
  uint32_t (*Online_GetInputPressed)(int32_t slot) = nullptr;
  int32_t (*Overlay_CreatePrompt)() = nullptr;     // 1 when the prompt element exists afterwards
  int32_t (*Overlay_HasPrompt)() = nullptr;
  void (*Overlay_PlayPrompt)(uint32_t event) = nullptr;  // "Show" / "Hide"
  void (*Overlay_ResetSubstitutionPanel)() = nullptr;
  void (*Overlay_HideFlaggedElements)() = nullptr;
  void (*Overlay_Update)(float dt) = nullptr;
  void (*Overlay_UpdateRatingIndicator)(float dt) = nullptr;
  int32_t (*Overlay_GetScorebugKey)() = nullptr;
  void (*Overlay_SetScorebugKey)(int32_t key) = nullptr;
  void (*Overlay_RefreshScoreSnapshots)() = nullptr;
  void (*Overlay_RefreshScreen)(uint32_t event) = nullptr;
  void (*Audio_ResetCommentary)() = nullptr;
  void (*Audio_ClearPendingCommentaryLines)() = nullptr;
  void (*VelkoMenu_PushScreen)(uint32_t screen) = nullptr;
  void (*VelkoMenu_PopScreen)() = nullptr;         // the "VelkoMenu_Pop" event with 0
  void (*GameText_BindTeams)(const TEAMDATA* away, const TEAMDATA* home) = nullptr;
  void (*GameText_BindPlayer)(const PLAYERDATA* player) = nullptr;
  void (*Director_AddElapsedGameTime)(float seconds) = nullptr;
  float (*Rules_GetQuarterMinutes)() = nullptr;
  const TEAMDATA* (*GameMode_GetHomeTeam)() = nullptr;   // of the next match
  const PLAYERDATA* (*GameMode_GetCareerPlayer)() = nullptr;
  const void* (*GameMode_GetScheduledGame)() = nullptr;
  int32_t (*LiveSim_Start)(const void* game, const PLAYERDATA* player) = nullptr;
  int32_t (*LiveSim_Step)() = nullptr;  // 0 at the end
  void (*LiveSim_End)() = nullptr;
  int32_t (*LiveSim_GetQuarter)() = nullptr;
  float (*LiveSim_GetMinutesLeft)() = nullptr;
  int32_t (*LiveSim_GetPause)() = nullptr;
  int32_t (*LiveSim_GetEventCount)() = nullptr;
  int32_t (*LiveSim_GetEvent)(int32_t index, OVERLAY_SUPERSIM_EVENT* out) = nullptr;
  const TEAMDATA* (*LiveSim_GetTeam)(int32_t which) = nullptr;
  // A made (1) or missed (0) marker drawn at (h, v) on the court graphic.
  void (*Overlay_DrawSuperSimMarker)(int32_t made, float h, float v) = nullptr;
  // The match module's background draw for screens.
  void (*Main_DrawMatchBehindScreen)() = nullptr;
  // The camera module's live scene: whether it is active, its render
  // through a draw callback, its update, the texture it renders into.
  int32_t (*Camera_IsSceneActive)() = nullptr;
  void (*Camera_RenderScene)(void (*draw)()) = nullptr;
  void (*Camera_UpdateScene)(float dt) = nullptr;
  GFX_TEXTURE* (*Camera_GetRenderTexture)() = nullptr;
  // The camera module's scene pass drawn through a view.
  void (*Camera_DrawScenePass)(const GFX_VIEW* view) = nullptr;
  // The screen's element events forwarded to the overlay UI handler.
  void (*Overlay_ForwardElementEvent)(uint32_t event, KZUIELEMENT* element) = nullptr;
  float (*Main_GetFrameSeconds)() = nullptr;
  float (*Gfx_GetDisplayAspect)() = nullptr;
};
void Overlay_SetSuperSimServices(const OVERLAY_SUPERSIM_SERVICES* services);
const OVERLAY_SUPERSIM_SERVICES& Overlay_GetSuperSimServices();

struct OVERLAY_SUPERSIM_STATE {
  int32_t started;
  int32_t screen_state;  // 0 not attached, 1 running, 2 paused on a message
  int32_t step_state;    // 0..3 status phases, 4 ended
  float step_timer;
  float status_timer;
  int32_t request;
  int32_t stop;
  int32_t hold;
  int32_t want_enter, want_setup;
  int32_t prompt_shown;
  uint32_t message_title, message_description;
  int32_t saved_scorebug_key;
  float camera_eye[3], camera_target[3], camera_up[3], camera_fov;
  float marker_scale;
  uint8_t spare[1184 - 25 * 4];  // the rest of the cleared block
};
static_assert(sizeof(OVERLAY_SUPERSIM_STATE) == 1184, "the module's block");
const OVERLAY_SUPERSIM_STATE& Overlay_GetSuperSimState();

void Overlay_StartSuperSim();
void Overlay_EndSuperSim();
void Overlay_UpdateSuperSim(float dt);
void Overlay_UpdateSuperSimPrompt();
int32_t Overlay_IsSuperSimGameState();
int32_t Overlay_CanOfferSuperSim();
void Overlay_BeginSuperSim();
void Overlay_EnterSuperSim(float dt);
void Overlay_StepSuperSim();
void Overlay_FinishSuperSim();
void Overlay_LeaveSuperSim();
uint32_t Overlay_GetSuperSimStatusText();
void Overlay_DrawSuperSimCourt();
void Overlay_SetSuperSimMessage(uint32_t title, uint32_t description);
void Overlay_RequestSuperSim(int32_t value);
int32_t Overlay_GetSuperSimRequest();
void Overlay_SetSuperSimStop(int32_t value);
void Overlay_SetSuperSimHold(int32_t value);
int32_t Overlay_IsSuperSimRunning();
int32_t Overlay_IsSuperSimPromptShown();

// The screen's element handler and listeners.
void Overlay_AttachSuperSimScreen();
void Overlay_DetachSuperSimScreen();
// 1 for the screen's court, scene and update events.
int32_t Overlay_OnSuperSimElement(uint32_t event, uint32_t screen, float frame_seconds);
// 1 when the accept button of the screen was handled.
int32_t Overlay_OnSuperSimGameEvent(uint32_t event, uint32_t screen);

// A localized text and up to two numbers it formats.
struct OVERLAY_SUPERSIM_TEXT {
  uint32_t text;
  int32_t values[2];
  int32_t count;
};
// The clock: under a minute seconds and tenths, else minutes and seconds.
OVERLAY_SUPERSIM_TEXT Overlay_FormatSuperSimClock(float minutes_left);
// The quarter's text: the ended text, a quarter's own, or the overtime text
// with its number.
OVERLAY_SUPERSIM_TEXT Overlay_FormatSuperSimQuarter(int32_t quarter, int32_t ended);
// Where a shot at court (x, z) goes on the court graphic: (h, v).
void Overlay_PlaceSuperSimMarker(float x, float z, float marker_scale, float* h, float* v);

// "SUPERSIM" in the global database: from the last simulated event, 1 under
// the key of its side of the next match.
class SUPERSIM_UIDB final : public KZUIDATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
  int32_t SetValue(uint32_t, const UI_VALUE*) override { return 0; }
  int32_t Remove(uint32_t) override { return 0; }
  int32_t Count() override { return 2; }
  void ValueAt(UI_VALUE* result, int32_t index) override;
  uint32_t KeyAt(int32_t index) override;
};
SUPERSIM_UIDB& Overlay_GetSuperSimDatabase();

// The live scene drawn into the screen's element, depth of field off.
void Overlay_DrawSuperSimModels();
// The scene pass drawn through the super-sim camera with its near and far
// depths halved.
void Overlay_RenderSuperSimScene();
// The camera as a look-at perspective view; `halve_clip` halves its near
// and far depths.
void Overlay_GetSuperSimView(GFX_VIEW* view, int32_t halve_clip);

// The screen 0x289662e0: attach marks its root (bits 0x7) and runs it,
// detach stops it; the match is drawn behind it.
class SUPERSIM_ELEMENT_HANDLER final : public ELEMENT_HANDLER {
 public:
  void Attach(KZUIELEMENT* root) override;
  void Detach(KZUIELEMENT* root) override;
  int32_t Handles(uint32_t screen) const override { return screen == OVERLAY_SUPERSIM_SCREEN ? 1 : 0; }
  int32_t DrawBehind() override;
};
// The screen's court, scene and update events.
class SUPERSIM_ELEMENT_CALLBACK_HANDLER final : public KZUIELEMENTCALLBACKHANDLER {
 public:
  int HandleCallback(uint32_t callback, KZUIELEMENT* element) override;
};
// The screen's accept button (the element is the third word).
class SUPERSIM_GAME_EVENT_HANDLER final : public KZUIGAMEEVENTHANDLER {
 public:
  int HandleEvent(uint32_t event, uintptr_t a, uintptr_t b, uintptr_t c) override;
};
// The live scene's texture on the material 0x862ba6d5.
class SUPERSIM_MATERIAL_CALLBACK_HANDLER final : public KZUIMATERIALCALLBACKHANDLER {
 public:
  int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) override;
};
// The "SUPERSIM" tokens: quarter, message, clock, career, status, teams.
class SUPERSIM_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  SUPERSIM_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(OVERLAY_SUPERSIM_DATABASE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};
SUPERSIM_ELEMENT_HANDLER& Overlay_GetSuperSimElementHandler();
SUPERSIM_ELEMENT_CALLBACK_HANDLER& Overlay_GetSuperSimElementCallbacks();
SUPERSIM_GAME_EVENT_HANDLER& Overlay_GetSuperSimGameEvents();
SUPERSIM_MATERIAL_CALLBACK_HANDLER& Overlay_GetSuperSimMaterials();
SUPERSIM_PARAMETER_HANDLER& Overlay_GetSuperSimParameters();
