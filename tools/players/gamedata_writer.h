// "gamedata.iff", the match's shared game data package: every item set
// that goes into it is written by one function of the list in
// gamedata_writer.cpp, and kzgamedata writes the file from the whole list.
// A later item set joins the file by adding its function to that list.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/players/player_content_writer.h"

// Appends its items; 1 on success.
using GAMEDATA_ITEM_WRITER = int (*)(std::vector<PLAYER_CONTENT_ITEM>* items);

struct GAMEDATA_ITEM_SET {
  const char* name;  // for messages
  GAMEDATA_ITEM_WRITER write;
};

// The registered item sets, in file order.
const std::vector<GAMEDATA_ITEM_SET>& GameDataWriter_ItemSets();

// The package from every item set. 1 on success; 0, naming the set that
// failed in *failed when given, when a set fails or two items share a
// name and type.
int GameDataWriter_Build(std::vector<uint8_t>* out, const char** failed = nullptr);
