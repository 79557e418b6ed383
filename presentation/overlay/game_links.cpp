/*
 * Answers small questions about games, dates and players by walking the schedule and actor lists
 * on each call, keeping no state. The user profile lookup chains the others: player to actor,
 * actor to user slot, slot to menu record, with null or -1 passed along when a step finds nothing.
 */
#include "presentation/overlay/game_links.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "league/records/player_data.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "ui/menu/user_slots.h"

namespace game_links_local {
struct MONTH_DAY {
  int32_t month;  // 0..11, as league dates keep it
  int32_t day;
};
// The league's showcase day: the holiday slate of 25 December.
constexpr MONTH_DAY kSpecialDates[] = {{11, 25}};

bool Matches(const GAME_ACTOR* actor, const PLAYERDATA* player) {
  const PLAYERDATA* row = Actor_GetPlayerRow(actor);
  // Compares ids as well as pointers, so a separate copy of the same player's row still matches.
  return row && (row == player || row->unique_id == player->unique_id);
}
}  // namespace game_links_local

SCHEDULE_GAME* Overlay_GetPresentationGame() { return nullptr; }

int32_t Overlay_GetSeriesGameNumber(const SCHEDULE_GAME* game) {
  if (!game) return 0;
  TEAMDATA* team0 = RosterData_GetGameTeam0(game);
  TEAMDATA* team1 = RosterData_GetGameTeam1(game);
  if (!team0 || !team1) return 0;
  int32_t number = 1;
  // Walks back through the meetings of both teams, passing over those not of kind 3; two earlier
  // playoff games give number 3. The test against game ends the walk if it comes round to its
  // start.
  for (const SCHEDULE_GAME* g = RosterData_GetPreviousMeeting(game, team0, team1); g && g != game;
       g = RosterData_GetPreviousMeeting(g, team0, team1))
    if (RosterData_GetGameKind(g) == 3) ++number;
  return number;
}

int32_t Overlay_IsSpecialDate(uint32_t date) {
  if (!RosterData_IsDateSet(date)) return 0;
  const int32_t month = RosterData_GetDateMonth(date);
  const int32_t day = RosterData_GetDateDay(date);
  for (const auto& d : game_links_local::kSpecialDates)
    if (d.month == month && d.day == day) return 1;
  return 0;
}

GAME_ACTOR* Overlay_GetPlayerActor(const PLAYERDATA* player) {
  if (!player) return nullptr;
  // The court list is searched first, so a match there wins over one on the bench.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (game_links_local::Matches(a, player)) return a;
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a))
    if (game_links_local::Matches(a, player)) return a;
  return nullptr;
}

GAME_ACTOR* Overlay_GetFirstCourtActor() {
  GAME_ACTOR* a = Actor_GetFirstActor();
  while (a && a->kind != ACTOR_KIND_PLAYER) a = a->next_actor;
  return a;
}

GAME_ACTOR* Overlay_GetNextCourtActor(const GAME_ACTOR* actor) {
  GAME_ACTOR* a = actor ? actor->next_actor : nullptr;
  while (a && a->kind != ACTOR_KIND_PLAYER) a = a->next_actor;
  return a;
}

int32_t Overlay_GetActorUserSlot(const GAME_ACTOR* actor) {
  if (!actor || !actor->controller) return -1;
  return actor->controller->user_slot;
}

USER_SLOT* Overlay_GetPlayerUserProfile(const PLAYERDATA* player) {
  const int32_t slot = Overlay_GetActorUserSlot(Overlay_GetPlayerActor(player));
  return slot < 0 ? nullptr : VelkoMenu_GetUserSlot(slot);
}
