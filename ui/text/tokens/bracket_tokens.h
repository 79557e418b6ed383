// The vocabularies of the playoff-tree, group-playoff and arena-music
// handlers: a series' teams, wins, seeds and score; a group entry's name
// and six values; the twenty players bound for arena music. Main thread
// only.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;
struct GAMETEXT_TREE_SERIES;

// A series with side 1 not yet known writes the unknown text for it.
void GameText_ExpandTreeToken(KZSTRINGBUFFER* pipe, const GAMETEXT_TREE_SERIES* series, const char16_t** cursor);
// Words: the handler's ten data words; word 2 is the entry's team (a
// window offset), words 3..8 its values.
void GameText_ExpandGroupPlayoffToken(KZSTRINGBUFFER* pipe, const uint32_t* words, const char16_t** cursor);
// Words: twenty players (window offsets, 0 none).
void GameText_ExpandArenaMusicToken(KZSTRINGBUFFER* pipe, const uint32_t* words, const char16_t** cursor);
