// What the receiver of a pass does next when a game type or drill scripts
// the offence: TeamAI_RunPassFollowUp turns one of six action codes into
// spot moves, a group gather or a two-man call. 0 cuts the receiver to a new
// spot among spots 3 to 11 (his nearest team-mate there makes room), 1
// gathers his group, 2 calls the third two-man play with the play hold set,
// 3 breaks the play for him and relocates him, 4 and 5 call two-man plays
// of kinds 4 and 1 after backing up the play state.
//
// The spots come from the spot allocator of the player ratings, which hands
// out a spot of a 32-bit mask and reserves it for the player's team; the
// allocator, the rules' broken-play switch, the move-to-spot and relocation
// behaviours, the play-state backup and the play-step globals are named
// entries (TEAMAI_PASS_FOLLOW_UP_SERVICES). Unset, no spot is handed out
// (the moves that need one are not made), no play breaks, nothing is pushed
// and no play state is kept. An action outside 0..5 does nothing. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr uint32_t TEAMAI_FULL_SPOT_MASK = 0xfffffff8u;  // every spot but 0..2
constexpr uint32_t TEAMAI_CUT_SPOT_MASK = 0xff8u;        // spots 3..11

struct TEAMAI_PASS_FOLLOW_UP_SERVICES {
  // A spot of the mask for the player, reserved for his team; -1 none.
  int32_t (*allocate_spot)(GAME_ACTOR* player, uint32_t mask);
  // The spot's court point for the player's team.
  void (*spot_point)(GAME_ACTOR* player, int32_t spot, float out[4]);
  void (*broken_play_switch)(GAME_ACTOR* player);
  void (*push_move_to_spot)(GAME_ACTOR* player, int32_t spot, const float point[4]);
  void (*push_relocation)(GAME_ACTOR* player);
  void (*back_up_play_state)(GAME_ACTOR* player);
  void (*clear_play_step_globals)();
};
// The table is copied; any entry may be null; null restores the empty world.
void TeamAI_SetPassFollowUpServices(const TEAMAI_PASS_FOLLOW_UP_SERVICES* services);
const TEAMAI_PASS_FOLLOW_UP_SERVICES& TeamAI_GetPassFollowUpServices();

void TeamAI_RunPassFollowUp(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t action);
