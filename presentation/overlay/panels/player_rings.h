// The floor rings under the offence's shown players, beside the rating
// indicator: the ring model of the game data is found at match start;
// each match update records, for each of the offence's players (at most
// five) that the HUD shows, his floor position and an offset a 0.004 of
// it; the world draw draws the ring at each in the player's colour.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct GAME_ACTOR;

constexpr uint32_t PLAYER_RING_MODEL = 0x5EE0E413u;
constexpr uint32_t PLAYER_RING_CONTEXT = Util_HashNameConst("GAMEDATA");
constexpr uint32_t PLAYER_RING_COLOUR_A = 0xD2E70233u;
constexpr uint32_t PLAYER_RING_COLOUR_B = 0x5258A69Du;
constexpr float PLAYER_RING_OFFSET_SCALE = 0.004f;
constexpr int32_t PLAYER_RINGS = 5;

// What the rings ask of the rest of the program; null entries answer no
// model, nobody shown, no draw.
struct PLAYER_RING_SERVICES {
  void* (*Resource_FindModel)(uint32_t context, uint32_t name, uint32_t type) = nullptr;
  // The HUD's player-icon test.
  int32_t (*Hud_IsPlayerShown)(const GAME_ACTOR* player) = nullptr;
  // The player's colour, 0xAARRGGBB.
  uint32_t (*Overlay_GetPlayerColour)(const GAME_ACTOR* player) = nullptr;
  // Draws the model at the position (x, y, z) moved by the offset, the
  // colour written to both colour parameters.
  void (*Model_Draw)(void* model, const float position[3], const float offset[3], uint32_t colour,
                     uint32_t parameter_a, uint32_t parameter_b) = nullptr;
};
PLAYER_RING_SERVICES& Overlay_GetPlayerRingServices();

struct PLAYER_RING {
  const GAME_ACTOR* player;
  float position[3];
  float offset[3];
  uint32_t colour;
};

void Overlay_FindPlayerRingModel();
void Overlay_ClearPlayerRings();
void Overlay_UpdatePlayerRings(float dt);
void Overlay_DrawPlayerRings();
int32_t Overlay_CountPlayerRings();
const PLAYER_RING* Overlay_GetPlayerRing(int32_t index);  // null out of range
