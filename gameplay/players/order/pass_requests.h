// The two per-team pass-request records (one per team record, side 0 the
// first): the AI asks through them for a pass to a court slot, and the
// team's pass function turns a request into a pass. That function belongs
// to the pass logic, not written yet: PLAYER_PASS_REQUEST_SERVICES names
// it, a null entry passing nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct PassRequestRecord {
  GAME_ACTOR* passer;
  GAME_ACTOR* receiver;
  TEAM_GAME_RECORD* team;
  int32_t game_state_id;
  int32_t kind;
  int32_t slot;
};

struct PLAYER_PASS_REQUEST_SERVICES {
  void (*team_pass)(int32_t side, GAME_ACTOR* holder, TEAM_GAME_RECORD* team, int32_t slot,
                    PassRequestRecord* record);
};
void Player_SetPassRequestServices(const PLAYER_PASS_REQUEST_SERVICES* services);  // null: every entry null
const PLAYER_PASS_REQUEST_SERVICES& Player_GetPassRequestServices();

PassRequestRecord* Player_GetPassRequestRecord(int32_t side);  // null outside 0..1
// Game start: both records cleared.
void Player_ResetPassRequests();
// The team's pass function for the request.
void Player_RunTeamPass(int32_t side, GAME_ACTOR* holder, TEAM_GAME_RECORD* team, int32_t slot);
