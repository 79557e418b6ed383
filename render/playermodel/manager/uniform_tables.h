// The garment models a player may wear, resolved once by name into global
// tables: per jersey cut (0..6) and shorts style (0..2), each by body kind
// (0..3), the plain model, the high-detail static model, the low-detail
// static model (scenes) and the cloth definition. The tables are built
// when the first cloth user registers (player_cloth.h) and cleared by the
// release that brings the use count from 1 to 0. A model not loaded leaves
// a null entry.
//
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t UNIFORM_JERSEY_CUTS = 7;
constexpr int32_t UNIFORM_SHORTS_STYLES = 3;
constexpr int32_t UNIFORM_BODY_KINDS = 4;
// Table indices: 0 plain, 1 high-detail static, 2 low-detail static,
// 3 cloth definition.
constexpr int32_t UNIFORM_TABLES = 4;
constexpr int32_t UNIFORM_TABLE_CLOTH = 3;
constexpr uint32_t UNIFORM_SHORTS_CONTEXT = 0x656b60a2u;      // styles 0 and 2
constexpr uint32_t UNIFORM_SHORTS_ALT_CONTEXT = 0xdb5bbbc6u;  // style 1

struct UNIFORM_MODEL_TABLES {
  int32_t use_count;
  void* jerseys[UNIFORM_TABLES][UNIFORM_JERSEY_CUTS][UNIFORM_BODY_KINDS];
  void* shorts[UNIFORM_TABLES][UNIFORM_SHORTS_STYLES][UNIFORM_BODY_KINDS];
};

UNIFORM_MODEL_TABLES& PlayerModel_GetUniformModelTables();
// Fills every entry (the use count is the users'; it is not changed).
void PlayerModel_BuildUniformModelTables();
// With a positive use count: one fewer; the one that was last clears the
// count and every entry.
void PlayerModel_ReleaseUniformModelTables();

// The names the tables look up, in a caller's buffer (capacity in
// characters, 256 is always enough); the length written, 0 for a cut,
// style, kind or table out of range.
int32_t PlayerModel_FormatJerseyModelName(int32_t cut, int32_t kind, int32_t table, char16_t* out,
                                          int32_t capacity);
int32_t PlayerModel_FormatShortsModelName(int32_t style, int32_t kind, int32_t table, char16_t* out,
                                          int32_t capacity);
// The context a shorts style's models are looked up in.
uint32_t PlayerModel_ShortsContext(int32_t style);
