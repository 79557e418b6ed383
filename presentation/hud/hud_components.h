// The HUD player components: the markers drawn over and around the ten
// court players (control ring, name plates, shot meter, button icons,
// play-call icons, pass targets, badges, off-screen arrows). Each kind is
// one static object of a class derived from PlayerIconComponent; the
// registry creates, updates and draws the twelve in a fixed order, entries
// 0-6 in the world pass and 7-11 in the screen pass. The match start
// creates them, every match frame updates them, the match draw runs both
// passes and the match end releases them. Also the helpers every component
// shares: a player's HUD slot and floor anchor, the off-screen test, the
// two visibility gates and the marker colours. Main thread only; nothing
// here draws from the gameplay random generator.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GFX_TEXTURE;
struct GFX_VIEW;
struct KZVECTOR4;
struct TEAM_GAME_RECORD;

class PlayerIconComponent {
 public:
  virtual ~PlayerIconComponent() = default;
  // Clears the per-player records and looks the resources up.
  virtual void Create() = 0;
  // Clears the records and drops the resource handles.
  virtual void Release() = 0;
  // Advances the per-player show and hide states and timers.
  virtual void Update(float dt) = 0;
  // Draws the component for every player in the shown state.
  virtual void Draw() = 0;
  virtual int32_t IsVisible(GAME_ACTOR* actor);
  // Answered only by the name plate.
  virtual float GetShownTime(GAME_ACTOR* actor);
  virtual float GetScale(GAME_ACTOR* actor);
};

// The play-call icons (entry 10), with a ninth operation,
// IsPlayCallTarget (button_icons.h).
class PlayCallComponent;

enum PRESENTATION_HUD_ENTRY : int32_t {
  HUD_ENTRY_OFFSCREEN_ARROW = 0,
  HUD_ENTRY_PLAYER_INDICATOR = 1,
  HUD_ENTRY_SHOT_FEEDBACK = 2,
  HUD_ENTRY_PLAYER_NAME = 3,
  HUD_ENTRY_PASS_TARGET = 4,
  HUD_ENTRY_SHOT_METER = 5,
  HUD_ENTRY_OFFBALL_PLAY_CALLER = 6,
  HUD_ENTRY_PASS_ICON = 7,
  HUD_ENTRY_SWAP_ICON = 8,
  HUD_ENTRY_GIVE_AND_GO_ICON = 9,
  HUD_ENTRY_PLAY_CALL = 10,
  HUD_ENTRY_PLAYER_ABILITY = 11,
};
constexpr int32_t PRESENTATION_HUD_ENTRIES = 12;
constexpr int32_t PRESENTATION_HUD_WORLD_ENTRIES = 7;  // 0..6; 7..11 the screen pass
constexpr int32_t PRESENTATION_HUD_SLOTS = 10;

// The component objects the registry points at, by kind; it starts as
// Presentation_DefaultHudComponentObjects (each built kind's static
// object), and a null kind is an empty entry: created, updated and drawn as
// nothing.
struct HUD_COMPONENT_OBJECTS {
  PlayerIconComponent* offscreen_arrow = nullptr;
  PlayerIconComponent* player_indicator = nullptr;
  PlayerIconComponent* shot_feedback = nullptr;
  PlayerIconComponent* player_name = nullptr;
  PlayerIconComponent* pass_target = nullptr;
  PlayerIconComponent* shot_meter = nullptr;
  PlayerIconComponent* offball_play_caller = nullptr;
  PlayerIconComponent* pass_icon = nullptr;
  PlayerIconComponent* swap_icon = nullptr;
  PlayerIconComponent* give_and_go_icon = nullptr;
  PlayCallComponent* play_call = nullptr;
  PlayerIconComponent* player_ability = nullptr;
};
HUD_COMPONENT_OBJECTS& Presentation_HudComponentObjects();

// What the gates and colours read from the other subsystems. The module's
// table starts as Presentation_DefaultHudServices (the functions that
// exist); the shell fills others, and an empty entry answers 0 (-1 for the control user index, grey for the drill
// colour, a null drill actor).
struct HUD_SERVICES {
  // The current game state: the state id of the game type's ring.
  int32_t (*GameType_GetCurrentStateId)() = nullptr;
  int32_t (*Player_IsPlayType4Variant1)() = nullptr;
  int32_t (*GameMode_IsLocalVariant2)() = nullptr;
  // The match-hold count of the match lifecycle (the freeze).
  int32_t (*Main_GetMatchHoldCount)() = nullptr;
  int32_t (*Arena_GetSharedWord)() = nullptr;
  int32_t (*Main_IsOffscreenDrawActive)() = nullptr;
  int32_t (*Arena_IsStateRestored)() = nullptr;
  int32_t (*Replay_IsInstantReplayActive)() = nullptr;
  int32_t (*Replay_IsReelInPhase6)() = nullptr;
  GAME_ACTOR* (*GameType_GetDrillActor)(const TEAM_GAME_RECORD*) = nullptr;
  int32_t (*GameType_IsDrillLockedPlayer)(GAME_ACTOR*) = nullptr;
  uint32_t (*GameType_GetDrillLockedColour)(GAME_ACTOR*) = nullptr;
  int32_t (*GameMode_GetPlayType)() = nullptr;
  int32_t (*GameMode_GetPlayTypeOption)() = nullptr;
  int32_t (*MultiAnim_GetModeWord)() = nullptr;
  int32_t (*MultiAnim_IsFocusPlayer)(GAME_ACTOR*) = nullptr;
  // The per-team coach flag of the match session (0 home, 1 away).
  int32_t (*Main_GetCoachFlag)(int32_t side) = nullptr;
  // Whether the player holds a ball.
  int32_t (*Rules_HoldsBall)(GAME_ACTOR*) = nullptr;
  int32_t (*Overlay_IsPresentationBlocked)() = nullptr;
  int32_t (*Overlay_IsSubstitutionPanelOff)() = nullptr;
  int32_t (*Overlay_SideHasFreeInputSlot)(int32_t home) = nullptr;
  // -1 for computer control or no controller record.
  int32_t (*Overlay_GetActorUserSlot)(GAME_ACTOR*) = nullptr;
  int32_t (*Player_GetControlUserIndex)(GAME_ACTOR*) = nullptr;
  int32_t (*Online_IsControllerSlotFree)(int32_t slot) = nullptr;
  uint32_t (*GameMode_GetTeamColorEntry)(int32_t slot) = nullptr;
  // The two animation states in which the anchor follows the player's
  // height.
  int32_t (*GameType_IsActorInStateA)(GAME_ACTOR*) = nullptr;
  int32_t (*GameType_IsActorInStateB)(GAME_ACTOR*) = nullptr;
};
// The table with its entries on the functions that exist.
HUD_SERVICES Presentation_DefaultHudServices();
void Presentation_SetHudServices(const HUD_SERVICES& services);
const HUD_SERVICES& Presentation_GetHudServices();

void Presentation_CreateHudComponents();
void Presentation_ReleaseHudComponents();
void Presentation_UpdateHudComponents(float dt);
void Presentation_DrawHudWorldPass();
void Presentation_DrawHudScreenPass();
// The world view saved as the screen pass began; null outside it.
GFX_VIEW* Presentation_GetHudWorldView();
// The plain 2-D view built at match start.
GFX_VIEW* Presentation_GetHudScreenView();
PlayerIconComponent* Presentation_GetHudComponent(int32_t index);
// IsVisible of entry 0..11; 0 for any other index or an empty entry.
int32_t Presentation_IsHudComponentVisible(int32_t index, GAME_ACTOR* actor);

// Court slot - 1, plus 5 on the away record: 0..4 home, 5..9 away; -1 for
// a null actor, another kind or court slot 0.
int32_t Presentation_GetHudSlot(GAME_ACTOR* actor);
// The floor point under the player (w 1); at the player's height in the
// two animation states that lift the markers with him.
void Presentation_GetHudAnchor(GAME_ACTOR* actor, KZVECTOR4* out);
// 1 when the point projects behind the eye or outside the current view's
// viewport; the current view when `view` is null.
int32_t Presentation_IsOffScreen(const KZVECTOR4* point, GFX_VIEW* view);

int32_t Presentation_IsHudAllowed(GAME_ACTOR* actor);
int32_t Presentation_IsPlayerHudShown(GAME_ACTOR* actor);

// The player-colour table by court slot 0..5: entries of the game mode's
// seven-colour palette.
constexpr int32_t PRESENTATION_SLOT_COLOURS = 6;
extern const int32_t PRESENTATION_SLOT_PALETTE_ENTRY[PRESENTATION_SLOT_COLOURS];
constexpr uint32_t PRESENTATION_HUD_GREY = 0xff808080u;

int32_t Presentation_GetHudUserIndex(GAME_ACTOR* actor);
uint32_t Presentation_GetSlotColour(GAME_ACTOR* actor, int32_t user_slot);
// Colours are 0xAARRGGBB; alpha 0..255 replaces the top byte.
uint32_t Presentation_GetHudColour(GAME_ACTOR* actor, int32_t user_slot, int32_t alpha);
uint32_t Presentation_GetPlayerHudColour(GAME_ACTOR* actor, uint32_t default_colour, int32_t alpha);
uint32_t Presentation_GetPlayerHudColourGrey(GAME_ACTOR* actor, int32_t alpha);
int32_t Presentation_IsOwnTeamOnline(GAME_ACTOR* actor);
int32_t Presentation_IsActorSlotFree(GAME_ACTOR* actor);
float Presentation_GetUnitScale();

// The reads the component families share, through the HUD table: the game
// state, whether the game is presentation-gated (and with rule bit 3), the
// actor's controller user slot (-1 computer control), whether a user slot
// is free, whether the actor holds a ball, and the actor's side's coach
// flag.
int32_t Presentation_GetHudGameState();
int32_t Presentation_IsHudGated();
int32_t Presentation_IsHudGatedBit3();
int32_t Presentation_GetHudControllerSlot(GAME_ACTOR* actor);
int32_t Presentation_IsHudSlotFree(int32_t user_slot);
int32_t Presentation_HudHoldsBall(GAME_ACTOR* actor);
int32_t Presentation_GetHudCoachFlag(GAME_ACTOR* actor);
int32_t Presentation_HudSideHasFreeInputSlot(int32_t home);
// 1 when the actor's team is the home record.
int32_t Presentation_IsHudHome(const GAME_ACTOR* actor);

// Projects the world point with `world` and places it in `target`'s own
// coordinates (its viewport mapped back through it: a 2-D view's drawing
// units), out = (x, y, projected depth, clip w); sets the target's depth
// bias to base - scale x that depth and, when that changed the target and
// it is the current view, makes it current again.
void Presentation_SetIconDepth(GFX_VIEW* world, GFX_VIEW* target, const KZVECTOR4* point, KZVECTOR4* out);
// The point through the camera's current view into the GUI view (z and w
// 1), with the GUI view's depth bias set for it; answers the projected
// depth (0 without a camera view).
float Presentation_ProjectToGuiView(const KZVECTOR4* point, KZVECTOR4* out);

// One textured quad centred on `at` (in the current view), half the
// texture's size times the uv rectangle's on each side; nothing for a null
// texture. 1 when it went into the frame.
int32_t Presentation_DrawIconQuad(const KZVECTOR4* at, GFX_TEXTURE* texture, float u0, float v0, float u1, float v1,
                                  uint32_t colour);
int32_t Presentation_DrawIconQuadWhite(const KZVECTOR4* at, GFX_TEXTURE* texture, float u0, float v0, float u1,
                                       float v1);
