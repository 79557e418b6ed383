// How the posters fill a payload part: 32-bit fields at byte offsets, a
// player as the window word of his row (0 for none), and a position block
// of 16 bytes (x, y, z in centimetres, then the offence's attack direction
// as a float in place of the fourth component).
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct DIRECTOR_EVENT;
struct PLAYERDATA;

uint32_t Presentation_PlayerWord(const GAME_ACTOR* actor);
void Presentation_PutWord(uint8_t* part, int32_t offset, uint32_t w);
void Presentation_PutFloat(uint8_t* part, int32_t offset, float f);
// 0 when the part is null.
uint32_t Presentation_GetWord(const void* part, int32_t offset);
void Presentation_PutPointBlock(uint8_t* part, int32_t offset, const float point[4]);
void Presentation_PutActorBlock(uint8_t* part, int32_t offset, const GAME_ACTOR* actor);
// The current ball's point (the origin without a ball).
void Presentation_PutBallBlock(uint8_t* part, int32_t offset);
// Centimetres as whole feet (truncated).
uint32_t Presentation_Feet(float centimetres);
// The side of a player's row: its side bits when they read home or away,
// else the side of the team record his actor plays for; -1 when neither.
int32_t Presentation_GetPlayerSide(const PLAYERDATA* player);
// Stored in the history without a listener call.
void Presentation_AppendDirectorEvent(int32_t id, void* part0, void* part1);
