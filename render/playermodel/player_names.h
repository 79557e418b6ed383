// The names of a shown player's packages and textures, built from his
// record with the engine's composite formatter into wide buffers of the
// caller's size. Every builder answers 1 with the name written, or 0 with
// an empty buffer when the inputs have no name or the name does not fit:
// a name is never cut short into another file's name.
//
// Main thread only (the shoe search asks the file system).
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t PLAYER_PACKAGE_PATH_CHARACTERS = 64;  // with the terminator

// The record fields the names read.
int32_t PlayerNames_IsCreated(const PLAYERDATA* player);    // bit 8 of word 156
int32_t PlayerNames_HairStyle(const PLAYERDATA* player);    // bits 16-21 of word 156
int32_t PlayerNames_HeadBand(const PLAYERDATA* player);     // bits 8-9 of word 160
int32_t PlayerNames_BodyType(const PLAYERDATA* player);     // bits 9-11 of word 156
int32_t PlayerNames_PlayerId(const PLAYERDATA* player);     // low 16 bits of word 28
int32_t PlayerNames_SideBits(const PLAYERDATA* player);     // bits 10-11 of word 116
int32_t PlayerNames_ShoeNumber(const PLAYERDATA* player);   // bits 0-11 of word 152
int32_t PlayerNames_ShoeKind(const PLAYERDATA* player);     // bits 12-14 of word 152
// Bits 9-11 of the uniform record's word at byte 4; 1 without a record.
int32_t PlayerNames_UniformNeckStyle(const void* uniform);

// "pchead_{hair}{_hb}.iff" for a created player (no name for a hair style
// above 40), else "png{0:D4}.iff" of the head id; without the extension when
// with_extension is 0.
int32_t PlayerNames_BuildHeadPackage(const PLAYERDATA* player, int32_t with_extension, char16_t* out,
                                     int32_t capacity);
// A team staff member's head: "png{0:D4}" of bits 19-31 of his record's word
// at byte 120.
int32_t PlayerNames_BuildStaffHeadPackage(uint32_t staff_word120, int32_t with_extension, char16_t* out,
                                          int32_t capacity);
// The stock shoe number base of a shoe kind 0..7: 0, 100, 300, 500, 400, 200,
// 900, 900.
int32_t PlayerNames_ShoeKindBase(int32_t kind);
// "shoe_{0:D3}_00.iff" of the number (base included).
int32_t PlayerNames_BuildStockShoePackage(int32_t number, char16_t* out, int32_t capacity);
// The shoe package the player wears now: the per-player package, the custom
// and kind-7 packages, the first of them that exists, else the stock shoe.
int32_t PlayerNames_BuildShoePackage(const PLAYERDATA* player, char16_t* out, int32_t capacity);
// The cloth table's name of a neck style 0..6 and body type 0..3; null
// outside the table.
const char* PlayerNames_ClothTableEntry(int32_t neck_style, int32_t body_type);
// The entry with ".iff" (detail level 0), "_static_hi.iff" (1) or
// "_static_lo.iff" (2).
int32_t PlayerNames_BuildClothPackage(int32_t neck_style, int32_t body_type, int32_t detail_level, char16_t* out,
                                      int32_t capacity);
// "{0}{1:X}": a loader's key word and the address of its package slot.
int32_t PlayerNames_BuildLoaderContext(const char16_t* key_word, const void* slot, char16_t* out, int32_t capacity);
// "team{0:X}" of the address of the team slot's path.
int32_t PlayerNames_BuildTeamContext(const void* path, char16_t* out, int32_t capacity);
// "CLOTH{0}" and "{0}LOGO" with the side word.
int32_t PlayerNames_BuildClothContext(const char16_t* side_word, char16_t* out, int32_t capacity);
int32_t PlayerNames_BuildLogoContext(const char16_t* side_word, char16_t* out, int32_t capacity);
// "UniformCache_Slot%d".
int32_t PlayerNames_BuildCacheSlotContext(int32_t slot, char16_t* out, int32_t capacity);
// The hash of a base name extended by "%02d" of the player slot.
uint32_t PlayerNames_ExtendBySlot(uint32_t base_hash, int32_t player_slot);
