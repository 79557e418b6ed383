// The drills-challenge HUD: its package ("drillschallenge.iff") with the
// challenge card, three medal textures and the introduction and feedback
// ring models; the score card, the feedback ring, the challenge card, the
// drill's input and tip, the introduction phases; and the knockout card
// with its ring of four eliminations. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct OVERLAY_ELEMENT;

constexpr uint32_t DRILLS_CONTEXT = 0xA5F34688u;  // "DRILLSCHALLENGE"
constexpr uint32_t DRILLS_CARD_TEXTURE = 0xFD8E8A36u;
constexpr uint32_t DRILLS_INTRO_MODEL = 0xCC75F7BFu;
constexpr uint32_t DRILLS_RING_MODEL = 0x901235F6u;
constexpr uint32_t DRILLS_SCORE_CARD = 0xC2A2049Bu;
constexpr uint32_t DRILLS_TIP_ELEMENT = 0x61D790E8u;
// The challenge card's titles: at the challenge's start (phase 0) and
// through its phases.
constexpr uint32_t DRILLS_CHALLENGE_TITLE = 0x273A63F3u;
constexpr uint32_t DRILLS_CHALLENGE_PHASE_TITLE = 0xCE588C66u;
// The score card's and the tip's texts: no drill record names a title or
// a tip of its own, so every drill shows these.
constexpr uint32_t DRILLS_SCORE_TITLE = Util_HashNameConst("DRILLS_SCORE_TITLE");
constexpr uint32_t DRILLS_TIP_TEXT = Util_HashNameConst("DRILLS_TIP_TEXT");
constexpr uint32_t KNOCKOUT_CARD = 0x2A077FA9u;
constexpr uint32_t KNOCKOUT_BLOCKER = 0xDEC8CB33u;
constexpr int32_t KNOCKOUT_QUEUE = 4;
constexpr int32_t KNOCKOUT_PARTICIPANTS = 5;
constexpr int32_t DRILLS_COLOUR_ROWS = 15;
constexpr int32_t DRILLS_INTRO_WAIT_FRAMES = 6;
constexpr float DRILLS_INTRO_SPEED = 25.0f;
constexpr float DRILLS_RING_RATE = 5.0f;

enum DRILLS_LOAD_STATUS : int32_t { DRILLS_LOAD_FAILED = -1, DRILLS_LOADING = 0, DRILLS_LOADED = 1 };

// The drill module, the loader and the scene as the HUD uses them; null
// entries answer no drill, nothing loaded, nothing found.
struct DRILLS_HUD_SERVICES {
  int32_t (*CourtEval_IsDrillRunning)() = nullptr;
  int32_t (*CourtEval_GetDrillPhase)() = nullptr;
  int32_t (*CourtEval_GetDrillScoringMode)() = nullptr;
  // The medal thresholds (levels 1..3) of the drill state (mode 3) or of
  // the drill kind (mode 0); 0 when the mode has none.
  float (*CourtEval_GetDrillThreshold)(int32_t mode, int32_t level) = nullptr;
  int32_t (*CourtEval_IsDrillTimed)() = nullptr;
  float (*CourtEval_GetDrillTime)() = nullptr;
  int32_t (*CourtEval_IsDrillScoreHidden)() = nullptr;
  float (*CourtEval_GetDrillScore)() = nullptr;
  int32_t (*CourtEval_IsChallengeActive)() = nullptr;
  int32_t (*CourtEval_IsDrillPaused)() = nullptr;
  void (*CourtEval_SetDrillPaused)(int32_t paused) = nullptr;
  void (*CourtEval_AdvanceDrill)() = nullptr;
  float (*CourtEval_GetDrillPlayerSpeed)() = nullptr;
  void (*CourtEval_SetDrillPlayerSpeed)(float speed) = nullptr;
  int32_t (*CourtEval_IsDrillPlayerOut)() = nullptr;
  uint32_t (*CourtEval_GetMedalTextureName)(int32_t level) = nullptr;
  // The loader: 1 when the request was taken (0: the file is missing), its
  // status, and one step of its work (0 once it has none left).
  int32_t (*Loader_RequestPackage)(const char16_t* name, uint32_t context) = nullptr;
  int32_t (*Loader_GetStatus)(uint32_t context) = nullptr;
  int32_t (*Loader_Step)() = nullptr;
  void (*Loader_UnloadPackage)(uint32_t context) = nullptr;
  void* (*Resource_Find)(uint32_t context, uint32_t name, uint32_t type) = nullptr;
  void (*GameText_SetDrillCardTexture)(void* texture) = nullptr;
  // A model's animation length and the restart of its animation.
  float (*Model_GetAnimationLength)(void* model) = nullptr;
  // The participants' portraits for the knockout card.
  uint32_t (*CourtEval_GetParticipantPortrait)(int32_t index) = nullptr;
  // Draws a model with the current view: each material's colour from the
  // lookup (0: its own), or one colour for all when the lookup is null.
  void (*Model_Draw)(void* model, uint32_t (*colour_of)(uint32_t material), uint32_t colour) = nullptr;
  int32_t (*CourtEval_CountParticipants)() = nullptr;
  // A participant's name for the knockout card's rows (null: none).
  const char16_t* (*CourtEval_GetParticipantName)(int32_t index) = nullptr;
  // The drill's input: its user mode (1 one user, 2 and 3 a drill player
  // named in the texts), that user's slot, a request to advance, whether
  // phase 6 lets the menu open; its tip; the player bound to text slot 0.
  int32_t (*CourtEval_GetDrillUserMode)() = nullptr;
  int32_t (*CourtEval_GetDrillUserSlot)() = nullptr;
  int32_t (*CourtEval_IsAdvanceRequested)() = nullptr;
  int32_t (*CourtEval_AllowsDrillMenu)() = nullptr;
  int32_t (*CourtEval_IsShowingTip)() = nullptr;
  void (*GameText_BindDrillPlayer)(int32_t text_slot) = nullptr;
  // Pushes the drills-challenge menu on the main process.
  void (*VelkoMenu_PushDrillsMenu)() = nullptr;
};
DRILLS_HUD_SERVICES& Overlay_GetDrillsHudServices();

void Overlay_StartDrillsChallengeHud();
void Overlay_EndDrillsChallengeHud();
void Overlay_UpdateDrillsChallengeHud(float dt);
void Overlay_UpdateDrillScoreCard();
void Overlay_UpdateDrillFeedbackRing(float dt);
void Overlay_UpdateDrillChallengeCard();
// A challenge advances on its user's confirm (or any user's) or the
// drill's request; in phase 6 button bit 1 opens the drills menu.
void Overlay_UpdateDrillInput();
// Outside career, the tip element while the drill shows its tip.
void Overlay_UpdateDrillTip();
int32_t Overlay_IsDrillTipShown();
// From the overlay draw pass: the introduction model in phase 4, the ring
// while it plays.
void Overlay_DrawDrillsChallengeHud();
uint32_t Overlay_GetDrillRingColour(int32_t kind);
int32_t Overlay_IsDrillsHudLoaded();
int32_t Overlay_HasDrillMedalTextures();
void Overlay_StartDrillFeedbackRing(int32_t kind);
int32_t Overlay_GetDrillRingState();
float Overlay_GetDrillRingTime();
int32_t Overlay_GetDrillChallengeCardKind();
float Overlay_GetDrillSavedSpeed();

int32_t Overlay_GetDrillMedalLevel(float value);
void* Overlay_GetDrillMedalTexture();

// The material colour table: sorted once, searched by bisection.
void Overlay_SortDrillColourTable();
// The colour of a material name; 0 when the table has none.
uint32_t Overlay_FindDrillMaterialColour(uint32_t material);

// Knockout card.
void Overlay_StartKnockoutCard();
void Overlay_EndKnockoutCard();
void Overlay_UpdateKnockoutCard(float dt);
int32_t Overlay_IsKnockoutCardStarted();
void Overlay_RefillKnockoutCard();
void Overlay_FillKnockoutCard(OVERLAY_ELEMENT* element);
// 0 when the queue is full.
int32_t Overlay_QueueKnockoutElimination(uint32_t name, uint32_t value);
int32_t Overlay_GetKnockoutCardState();
int32_t Overlay_CountKnockoutEliminations();
// A knockout row's own animation (the event its elimination plays), 0
// outside 0..4.
uint32_t Overlay_GetKnockoutRowEvent(int32_t row);
// The name a knockout row prints: row i the i-th current participant; null
// past their number.
const char16_t* Overlay_GetKnockoutRowName(int32_t row);
