// The player spotlight: a user's starter is lit by the camera's spotlight
// and his card (name, ratings as bars, the user's colour) comes in beside
// him for a few seconds. Match hooks start, update, draw and end it; the
// rule system's native picks the player. Main thread only.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;
struct OVERLAY_ELEMENT;
struct PLAYERDATA;

constexpr uint32_t SPOTLIGHT_SCENE = 0xCD6BCA13u;
constexpr uint32_t SPOTLIGHT_SCENE_TYPE = 0x86A1AC9Eu;
constexpr uint32_t SPOTLIGHT_CARD = 0xF620A63Fu;
constexpr uint32_t SPOTLIGHT_CARD_MODEL = 0xE9FF68FDu;
constexpr uint32_t SPOTLIGHT_COLOUR_NODE = 0x1DC1F787u;
constexpr uint32_t SPOTLIGHT_NO_USER_COLOUR = 0xFF808080u;
constexpr float SPOTLIGHT_FADE = 0.8f;
constexpr float SPOTLIGHT_SCENE_WAIT = 3.0f;
constexpr uint32_t SPOTLIGHT_PLAYER_MARK = 0x10u;
extern const uint32_t SPOTLIGHT_RATING_NODES[6];

void Overlay_StartPlayerSpotlight();
// force: arm without the rules' word 5 bit 2.
void Overlay_ArmPlayerSpotlight(int32_t force);
// The native: 1 when a user's starter was picked.
int32_t Overlay_StartSpotlightOnUser();
void Overlay_UpdatePlayerSpotlight(float dt);
void Overlay_DrawPlayerSpotlight();
void Overlay_EndPlayerSpotlight();
int32_t Overlay_IsPlayerSpotlightActive();
int32_t Overlay_GetSpotlightPhase();
const PLAYERDATA* Overlay_GetSpotlightPlayer();
int32_t Overlay_GetSpotlightUserSlot();

// The card's callbacks.
void Overlay_SetSpotlightRatingBars(const PLAYERDATA* player);
void Overlay_SetSpotlightBar(uint32_t node, float scale);
void Overlay_OnSpotlightCardFirstUpdate(OVERLAY_ELEMENT* card);
uint32_t Overlay_SetSpotlightUserColour();
// The player's first and last names (a name's text when it has one).
void Overlay_PrintSpotlightName(KZSTRINGBUFFER* pipe);
void Overlay_PrintSpotlightName2(KZSTRINGBUFFER* pipe);
// The card's player parameter.
void Overlay_BindSpotlightPlayer(OVERLAY_ELEMENT* card);
