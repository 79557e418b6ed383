// The game promo's element: its layout shown on the top layer with the two
// teams' parameters and the large logos loaded, its commands, its nodes
// (the layout's items) shown and hidden, the player markers of its marker
// scene, its rectangles, and its nodes drawn apart between the two
// players. A handle is the element's record number plus one (0 none); a
// handle whose record was given back answers as none. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct GFX_VIEW_BOX;
struct VELKO_LAYOUT_BINDINGS;
struct OVERLAY_ELEMENT;

constexpr int32_t OVERLAY_PROMO_LAYER = 3;
constexpr int32_t OVERLAY_PROMO_LOGO_SLOTS = 2;  // one streamed slot per side
// Kind 0's logo items and their scenes (each scene's textured node has the
// scene's name), home then away: their sampler takes the side's logo.
constexpr uint32_t OVERLAY_PROMO_LOGO_ITEMS[2] = {Util_HashNameConst("promo_logo_home"),
                                                  Util_HashNameConst("promo_logo_away")};
constexpr const char16_t* OVERLAY_PROMO_LOGO_SCENES[2] = {u"promo_logo_home", u"promo_logo_away"};
// The layout's binding set: each logo item's node bound to its side's logo.
const VELKO_LAYOUT_BINDINGS* Promo_GetLogoBindings();
// The element's commands: its start, its loop (shown at least this long)
// and its end; kind 1 plays one segment.
constexpr uint32_t OVERLAY_PROMO_START = 0xcb0f3f24u;
constexpr uint32_t OVERLAY_PROMO_LOOP = 0xa15f1deeu;  // "loop"
constexpr uint32_t OVERLAY_PROMO_END = 0x82c24a06u;
constexpr uint32_t OVERLAY_PROMO_PLAY = 0x5e89debau;  // "play"
constexpr float OVERLAY_PROMO_LEAD_SECONDS = 1.0f;
constexpr float OVERLAY_PROMO_LOOP_SECONDS = 8.0f;
// The element's team parameters, home then away.
constexpr uint32_t OVERLAY_PROMO_TEAM_TEXTS[2] = {0x2534c940u, 0xf2bd6741u};
constexpr uint32_t OVERLAY_PROMO_TEAMS[2] = {0x9f0ee10fu, 0x48874f0eu};
constexpr uint32_t OVERLAY_PROMO_TEAM_STATS[2] = {0xd59dc66fu, 0x0214686eu};
constexpr uint32_t OVERLAY_PROMO_TEAM_STAT = 114;
constexpr int32_t OVERLAY_PROMO_TEAM_STAT_FORMAT = 22;

int32_t Promo_ShowElement(int32_t kind);
OVERLAY_ELEMENT* Promo_GetElement(int32_t element);
int32_t Promo_IsElementReady(int32_t element);
void Promo_QueueCommands(int32_t element, int32_t kind, void (*ended)());
// A node shown again starts its animation over.
void Promo_SetNodeVisible(int32_t element, uint32_t node, int32_t visible);
void Promo_SetElementVisible(int32_t element, int32_t visible);
void Promo_RemoveElement(int32_t element);
// The large logos' hold, taken once per show and given back once.
void Promo_ReleaseLogos();
int32_t Promo_AreLogosHeld();
// The marker's locator in the scene of the promo element's node of that
// name: its position and its 16-bit heading.
int32_t Promo_FindMarker(uint32_t scene, uint32_t marker, float position[3], int32_t* angle);
// The rectangle item of that name as a viewport (x, y from -1 to 1, y up).
int32_t Promo_GetNodeRectangle(int32_t element, uint32_t node, GFX_VIEW_BOX* rectangle);
// The element's box on the screen: its first item's box placed as the
// element is, as a viewport.
int32_t Promo_GetElementRectangle(int32_t element, GFX_VIEW_BOX* rectangle);
// The element drawn with only those nodes shown (0 ends the pair; none
// draws nothing); every node's own visibility is put back.
void Promo_DrawElementNodes(int32_t element, const uint32_t nodes[2]);
