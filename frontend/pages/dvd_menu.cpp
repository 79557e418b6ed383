/*
 * Starts the DVD menu's reel and works out which stats lead for the menu's player. The abort flag
 * is the only state kept: starting a reel clears it and the abort notice sets it. Leaders are not
 * cached; each query reads the five stats again and ranks them.
 */
#include "frontend/pages/dvd_menu.h"

#include "audio/crowd/crowd_reactions.h"
#include "presentation/arena/audio/event_responses.h"
#include "presentation/replay/highlight_queue.h"
#include "stats/value/stat_value.h"

// The row index is what the ranking returns, and the row order settles ties.
const FRONTEND_STAT_LEADER FRONTEND_STAT_LEADERS[FRONTEND_STAT_LEADER_ROWS] = {
    {108, 0xB11C649F}, {18, 0xDB4D10C7}, {15, 0x5C334789}, {55, 0x8125C629}, {16, 0x14FDCB43},
};

namespace dvd_menu_local {
constexpr int32_t kReelCategory = 14;
int32_t reel_aborted = 0;
}

void FrontEndPage_NotifyReelAbort() { dvd_menu_local::reel_aborted = 1; }
int32_t FrontEndPage_WasReelAborted() { return dvd_menu_local::reel_aborted; }

void FrontEndPage_StartDvdMenuReel(MENU_PROCESS* process) {
  dvd_menu_local::reel_aborted = 0;
  Replay_StartReel(nullptr, nullptr, nullptr, dvd_menu_local::kReelCategory, REPLAY_REEL_MAX_CLIPS, 1);
  HIGHLIGHT_REEL_DVD_MENU* reel = Replay_GetDvdMenuReel();
  reel->StartForMenu(process, 1, 0);
  // Checked only after the menu's reel has started, so with an empty queue that reel stays
  // started, but gets no callback and no playback.
  if (Replay_GetQueueCount() <= 0) return;
  Replay_SetReelCallback(reel, &FrontEndPage_OnDvdReelClip);
  Replay_PlayQueuedClips(1);
  Replay_GoReel();
}

void FrontEndPage_OnDvdReelClip(float value) {
  if (CEventResponseBase* announcer = Arena_GetPaEventResponse()) announcer->Update(value);
  Arena_UpdateCrowdEventResponse(value);
}

// An insertion into a short sorted list. With values 5, 9, 9, 2, 7 the places go 0; then 1, 0;
// then 1, 2, 0; the 2 finds no place, and the 7 pushes out row 0, leaving 1, 2, 4.
void FrontEndPage_RankStatLeaders(const float values[FRONTEND_STAT_LEADER_ROWS],
                                  int32_t places[FRONTEND_STAT_LEADER_PLACES]) {
  for (int32_t j = 0; j < FRONTEND_STAT_LEADER_PLACES; ++j) places[j] = -1;
  for (int32_t i = 0; i < FRONTEND_STAT_LEADER_ROWS; ++i) {
    for (int32_t j = 0; j < FRONTEND_STAT_LEADER_PLACES; ++j) {
      if (places[j] >= 0 && !(values[i] > values[places[j]])) continue;
      // Shifts from the back so that no place is overwritten before it has been copied; the last
      // one drops out.
      for (int32_t k = FRONTEND_STAT_LEADER_PLACES - 1; k > j; --k) places[k] = places[k - 1];
      places[j] = i;
      break;
    }
  }
}

int32_t FrontEndPage_GetStatLeader(int32_t place) {
  if (place < 0 || place >= FRONTEND_STAT_LEADER_PLACES) return 0;
  const PLAYERDATA* player = Replay_GetDvdMenuPlayer();
  if (!player) return 0;
  float values[FRONTEND_STAT_LEADER_ROWS];
  for (int32_t i = 0; i < FRONTEND_STAT_LEADER_ROWS; ++i)
    values[i] = Stats_GetPlayerValue(player, FRONTEND_STAT_LEADERS[i].stat_id, 0, 0);
  int32_t places[FRONTEND_STAT_LEADER_PLACES];
  FrontEndPage_RankStatLeaders(values, places);
  return places[place];
}
