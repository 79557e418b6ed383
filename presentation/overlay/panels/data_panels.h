// The broadcast data panels' call sites: each site runs its panels in one
// fixed order, kept here as ordered tables; the panels themselves are free
// functions over their own state. A row whose panel another part of the
// program provides calls through the calls table (an empty entry does
// nothing). Also the hint elements' arming and the three routers the
// overlay system's UI handler hooks call. Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct KZUIELEMENT;

constexpr int32_t DATA_PANEL_HINT_CATEGORIES = 9;
constexpr uint32_t DATA_PANEL_HINT_ELEMENTS[3] = {0x8F7AC3A4u, 0x61EF95E7u, 0x12FF3042u};

// The game rules' hint table as the panels clear it.
struct RULES_HINT_TABLE {
  int32_t present;
  int32_t counters[DATA_PANEL_HINT_CATEGORIES];
  int32_t first_user_counts[DATA_PANEL_HINT_CATEGORIES];
  uint32_t* records[DATA_PANEL_HINT_CATEGORIES];  // flag words, bit 0 shown
  int32_t record_counts[DATA_PANEL_HINT_CATEGORIES];
};

// Calls into panels the program provides elsewhere or later.
struct OVERLAY_DATA_PANEL_CALLS {
  // Presentation reset / update / shutdown.
  // Overlay system start / end / update / draw.
  void (*Overlay_StartSuperSim)() = nullptr;
  void (*Overlay_ResetPromo)() = nullptr;
  void (*Overlay_StopPromo)() = nullptr;
  void (*Overlay_EndSuperSim)() = nullptr;
  void (*Overlay_UpdateSuperSim)(float dt) = nullptr;
  void (*Overlay_UpdatePromo)(float dt) = nullptr;
  void (*Overlay_UpdateAllStarCapture)(float dt) = nullptr;
  void (*Overlay_DrawPromo)() = nullptr;
  // The routers' targets.
  void (*Overlay_DrawSuperSimCourt)() = nullptr;
  void (*Overlay_DrawSuperSimModels)() = nullptr;
  void (*Overlay_DrawShowcaseSecondPass)(KZUIELEMENT* element) = nullptr;
  // A UI event handed to the scorebug of a kind, with the selection the
  // kind-12 row computes (0 otherwise).
  void (*Overlay_PassScorebugUiEvent)(int32_t kind, uint32_t event, uint32_t value, int32_t selection) = nullptr;
  // A texture of the scorebug element of a kind (index 0..3); null none.
  GFX_TEXTURE* (*Overlay_GetScorebugTexture)(int32_t kind, int32_t index) = nullptr;
  // The game rules' hint table; null while it has none.
  RULES_HINT_TABLE* (*Rules_GetHintTable)() = nullptr;
};
OVERLAY_DATA_PANEL_CALLS& Overlay_GetDataPanelCalls();

// Each row run names itself to the trace, when one is set.
void Overlay_SetDataPanelTrace(void (*trace)(const char* site, const char* row));

// Presentation components (called from the hub's reset, update, shutdown).
void Overlay_ResetDataPanelComponents();
void Overlay_UpdateDataPanelComponents(float dt);
void Overlay_ShutdownDataPanelComponents();
// Overlay system start, end, update and draw.
void Overlay_StartDataPanels();
void Overlay_EndDataPanels();
void Overlay_UpdateDataPanels(float dt);
void Overlay_DrawDataPanels();
// Match lifecycle.
void Overlay_StartMatchDataPanels();
void Overlay_EndMatchDataPanels();
void Overlay_UpdateMatchDataPanels(float dt);
void Overlay_DrawMatchDataPanels();
void Overlay_DrawWorldDataPanels();

// The rules armed their hint table again: the next overlay start makes
// the hint elements once more.
void Overlay_ArmDataPanelHints();

// The UI handler hooks; 1 when handled.
int32_t Overlay_OnDataPanelElementEvent(uint32_t event, KZUIELEMENT* element);
int32_t Overlay_RouteDataPanelUiEvent(uint32_t event, uint32_t value, KZUIELEMENT* element);
// A material request of a node with its sampler: the team-present tests
// write the node's result word and answer 0; the key-7 scorebug texture
// binds and answers 1; others 0.
int32_t Overlay_ResolveDataPanelMaterial(GFX_SCENE_NODE* node, uint32_t request, uint32_t sampler);

