// The in-game DVD menu's highlight reel and the stat leaders of its player
// pages: five fixed stats ranked for the menu's current player, the top
// three shown by name and value.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

struct FRONTEND_STAT_LEADER {
  int32_t stat_id;
  uint32_t name_text;
};

constexpr int32_t FRONTEND_STAT_LEADER_ROWS = 5;
constexpr int32_t FRONTEND_STAT_LEADER_PLACES = 3;

extern const FRONTEND_STAT_LEADER FRONTEND_STAT_LEADERS[FRONTEND_STAT_LEADER_ROWS];

// Starts the director reel behind the menu and, when the menu's reel holds
// clips, plays them with FrontEndPage_OnDvdReelClip as its update callback.
void FrontEndPage_StartDvdMenuReel(MENU_PROCESS* process);
// Told before a menu reel aborts by a user's skip; the next start of the
// DVD menu's reel clears it.
void FrontEndPage_NotifyReelAbort();
int32_t FrontEndPage_WasReelAborted();
// The reel's update callback: the value goes to the public-address event
// response while one is active, and to the crowd's.
void FrontEndPage_OnDvdReelClip(float value);

// Places 0..2 get the rows of the three highest values; a value takes a
// place only by being strictly greater, so equal values keep table order.
void FrontEndPage_RankStatLeaders(const float values[FRONTEND_STAT_LEADER_ROWS],
                                  int32_t places[FRONTEND_STAT_LEADER_PLACES]);
// The row (0..4) in that place for the DVD menu's current player; 0 for a
// place outside 0..2 or without a player.
int32_t FrontEndPage_GetStatLeader(int32_t place);
