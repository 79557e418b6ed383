// The localised texts of the title page, the main menu and the game set-up
// (the localisation writer ships their English forms). Ids are name hashes
// with bit 0 set, as every localised text id.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

constexpr uint32_t FrontEnd_TextId(const char* word) { return Util_HashNameConst(word) | 1u; }

constexpr uint32_t FRONTEND_TEXT_TITLE_PROMPT = FrontEnd_TextId("FE_TITLE_PRESS_START");
constexpr uint32_t FRONTEND_TEXT_PLAY = FrontEnd_TextId("FE_MAIN_PLAY");
constexpr uint32_t FRONTEND_TEXT_CREDITS = FrontEnd_TextId("FE_MAIN_CREDITS");
constexpr uint32_t FRONTEND_TEXT_SETUP_TITLE = FrontEnd_TextId("FE_SETUP_TITLE");
constexpr uint32_t FRONTEND_TEXT_SETUP_HOME = FrontEnd_TextId("FE_SETUP_HOME");
constexpr uint32_t FRONTEND_TEXT_SETUP_AWAY = FrontEnd_TextId("FE_SETUP_AWAY");
constexpr uint32_t FRONTEND_TEXT_SETUP_HINT = FrontEnd_TextId("FE_SETUP_HINT");
// A side's team name and season record, through the team of its text slot.
constexpr uint32_t FRONTEND_TEXT_SETUP_HOME_NAME = FrontEnd_TextId("FE_SETUP_HOME_NAME");
constexpr uint32_t FRONTEND_TEXT_SETUP_AWAY_NAME = FrontEnd_TextId("FE_SETUP_AWAY_NAME");
constexpr uint32_t FRONTEND_TEXT_SETUP_HOME_RECORD = FrontEnd_TextId("FE_SETUP_HOME_RECORD");
constexpr uint32_t FRONTEND_TEXT_SETUP_AWAY_RECORD = FrontEnd_TextId("FE_SETUP_AWAY_RECORD");
