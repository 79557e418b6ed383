// The play-call overlay ("play_call") and its two sub-scenes: the binding
// lists the overlay registry hands the layout when the element's scene is
// bound (text rows, node visibility rows, sub-scene item rows), each row
// with a constant argument record. Every record names the home side, so
// the overlay always shows the home side's callable plays. Stateless: the
// callbacks read the play-call panel, the play mode and the rules each
// time they are asked. Main thread only.
#pragma once
#include <cstdint>

struct MENU_ELEMENT_CONTEXT;
struct VELKO_LAYOUT_BINDINGS;

constexpr uint32_t PLAY_CALL_ELEMENT = 0xC78BD1EFu;
constexpr uint32_t PLAY_CALL_OFFENSE = 0x5378DDB0u;
constexpr uint32_t PLAY_CALL_DEFENSE = 0xD7EBFBE4u;
constexpr uint32_t PLAY_CALL_SELECTED_COLOUR = 0xFF101010u;

const VELKO_LAYOUT_BINDINGS* Overlay_GetPlayCallBindings();
// The made-up part and node names the rows bind to (the scene package
// uses the same), by row of each list.
const char* Overlay_GetPlayCallTextName(int32_t row);
const char* Overlay_GetPlayCallNodeName(int32_t row);

// The common terms for a side: its play-call panel's category (0 without
// the panel), the mode when it applies (-1 otherwise), and the hush (a
// focused call in mode 0).
int32_t Overlay_GetPlayCallCategory(int32_t side);
int32_t Overlay_GetAppliedPlayMode(int32_t side);
int32_t Overlay_IsPlayCallHushed(int32_t side);

void Overlay_PrintFocusHintA(const MENU_ELEMENT_CONTEXT* context);
void Overlay_PrintFocusHintB(const MENU_ELEMENT_CONTEXT* context);
void Overlay_PrintTimeoutHintA(const MENU_ELEMENT_CONTEXT* context);
void Overlay_PrintTimeoutHintB(const MENU_ELEMENT_CONTEXT* context);
void Overlay_PrintPlaySlot(const MENU_ELEMENT_CONTEXT* context);
void Overlay_PrintCategoryPlayer(const MENU_ELEMENT_CONTEXT* context);
void Overlay_PrintCareerHint(const MENU_ELEMENT_CONTEXT* context);
void Overlay_PrintOffenseTab(const MENU_ELEMENT_CONTEXT* context);
void Overlay_PrintDefenseTab(const MENU_ELEMENT_CONTEXT* context);
void Overlay_ShowUnlessHushed(const MENU_ELEMENT_CONTEXT* context);
void Overlay_ShowCategoryMarker(const MENU_ELEMENT_CONTEXT* context);
void Overlay_ShowOffenseSubScene(const MENU_ELEMENT_CONTEXT* context);
void Overlay_ShowDefenseSubScene(const MENU_ELEMENT_CONTEXT* context);
