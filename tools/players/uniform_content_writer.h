// The default teams' uniform packages and the players' uniform slot
// textures, made up. Every default team wears the uniforms "Home" and
// "Away" (the uniform records' names), so the match loads "Home.iff" and
// "Away.iff" ("Home_lo.iff" and "Away_lo.iff" at player detail level 2)
// as the two sides' uniform contexts. Each holds the jersey and shorts
// base textures (the low-detail base beside them), and the glyph sets of
// both bases with their ten digit glyphs: a small square face of the
// digit in the uniform's trim colour on a clear ground. The jersey's set
// also writes names: its name atlas holds the letters, apostrophe and
// hyphen in the same face, 8 pixels apart, with their metrics in the set.
//
// The uniform default texture and the players' own name-plate and number
// textures of player slots 0 to UNIFORM_CONTENT_SLOTS - 1 (both detail
// forms) are one item set of "gamedata.iff": the uniform binding finds
// them in any context.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/players/player_content_writer.h"

constexpr int32_t UNIFORM_CONTENT_SLOTS = 24;
constexpr uint32_t UNIFORM_CONTENT_PLATE_WIDTH = 128, UNIFORM_CONTENT_PLATE_HEIGHT = 16;
constexpr uint32_t UNIFORM_CONTENT_NUMBER_WIDTH = 32, UNIFORM_CONTENT_NUMBER_HEIGHT = 16;
constexpr uint32_t UNIFORM_CONTENT_GLYPH_WIDTH = 8, UNIFORM_CONTENT_GLYPH_HEIGHT = 16;
constexpr uint32_t UNIFORM_CONTENT_NAME_ATLAS = 0x6e6d6174u;  // the jersey set's name atlas
constexpr uint32_t UNIFORM_CONTENT_NAME_ATLAS_WIDTH = 256;

// The glyph texture name of digit d of a base's set.
uint32_t UniformContentWriter_DigitName(uint32_t base_hash, int32_t digit);
// The trim (ink) and body colours of side 0 (home) and 1 (away).
uint32_t UniformContentWriter_Ink(int32_t side);
uint32_t UniformContentWriter_Body(int32_t side);

// "Home.iff", "Away.iff", "Home_lo.iff", "Away_lo.iff"; empty when one
// cannot be built.
std::vector<PLAYER_CONTENT_FILE> UniformContentWriter_DefaultPackages();
// The slot textures, appended to items; 1 on success.
int UniformContentWriter_SlotTextures(std::vector<PLAYER_CONTENT_ITEM>* items);
