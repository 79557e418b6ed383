// Play calling from the clipboard: a side's play mode, whether a play may
// be called, the offensive-plays menu's record with its inbound-set list in
// pages of five, the defensive-set pages, and the player-focused call that
// gameplay starts. Plays are 32-bit words from the team's play book; the
// rules run them. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr float PLAY_CALL_FAR_DEPTH = 1432.56f;  // half the court's length
constexpr uint32_t PLAY_CALL_FIXED_PLAY = 0x34u;

int32_t Overlay_GetPlayMode(int32_t* mode, int32_t side);
int32_t Overlay_GetPanelPlayMode(int32_t* mode, int32_t side);
int32_t Overlay_GetPlayCategoryCount(int32_t mode);
int32_t Overlay_MayCallPlay(int32_t side, int32_t controller, int32_t kind);
void Overlay_ResetPlayMenu(int32_t side);
void Overlay_FillPlayList(int32_t side);
void Overlay_SetPlayChoice(int32_t side, int32_t value);
int32_t Overlay_GetPlayChoice(int32_t side);
int32_t Overlay_GetPlayPage(int32_t side);
int32_t Overlay_GetPlayCount(int32_t side);
void Overlay_SetPlayCount(int32_t side, int32_t n);
int32_t Overlay_GetPlayPageCount(int32_t side);
int32_t Overlay_IsPlayListMode(int32_t side);
uint32_t Overlay_GetListedPlay(int32_t side, int32_t i);
int32_t Overlay_GetDefensivePage(int32_t side);
uint32_t Overlay_GetDefensiveSet(int32_t side, int32_t i);
uint32_t Overlay_GetPlayFor(int32_t side, int32_t mode, int32_t category, int32_t slot);
uint32_t Overlay_GetPlayerPlay(int32_t side, const void* on_court_player, int32_t i);
// The button label text of play slot 0..3 for the first user's controller
// (every controller labels its slots alike); 0 outside the slots.
uint32_t PlayBook_GetSlotLabel(int32_t slot);
// A play's name text (0 without one).
uint32_t GameType_GetPlayNameText(uint32_t play);
void Overlay_BeginFocusedPlay(int32_t home, int32_t calling_slot, int32_t focused_slot);
void Overlay_CallFocusedPlay(int32_t choice);
void Overlay_EndFocusedPlay(int32_t home);
int32_t Overlay_OnOffensivePlayEntry(int32_t controller, int32_t entry, int32_t side);
int32_t Overlay_OnDefensiveSetEntry(int32_t entry, int32_t side, int32_t controller);
void Overlay_CallPanelPlay(int32_t controller, int32_t category, int32_t play_slot);
int32_t Overlay_IsCareerOffline();
