// The online content browser's result records and the text tokens that
// name their fields. No online service answers in this build, so no list
// reply fills a record; the screens' dialogs still expand a record they hold.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;

// One result of a content list reply.
struct ONLINE_CONTENT_ITEM {
  uint64_t user_id;
  uint64_t file_id;
  uint64_t sports_id;
  uint64_t avatar_id;
  float average_rating;
  int32_t downloads;
  char16_t file_name[32];
  char16_t description[128];
  int32_t data_size;
  int16_t year, month, day;
  int16_t hour, minute, second;
  char16_t gamertag[64];
};

// Token names of an item's fields.
constexpr uint32_t ONLINE_CONTENT_TOKEN_GAMERTAG = 0x8CB84FE9u;     // "GAMERTAG"
constexpr uint32_t ONLINE_CONTENT_TOKEN_FILENAME = 0xFA387529u;     // "FILENAME"
constexpr uint32_t ONLINE_CONTENT_TOKEN_DESCRIPTION = 0xE0E7D2CEu;  // "DESCRIPTION"

// Reads the next name of the token and writes that field of the item the
// cell holds (its owner's gamertag, file name or description, each cut at
// its record's size); nothing for a null cell or item or another name.
void OnlineContent_ExpandItemToken(KZSTRINGBUFFER* pipe, const void* cell, const char16_t** cursor);
