#include "gameplay/players/order/user_game_summary.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/offence/shot_zone.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace user_game_summary_local {
USER_GAME_SUMMARY g_summary{};

bool SlotInUse(int32_t slot) {
  const PLAYER_MODE_SERVICES* s = Player_GetModeServices();
  return s->is_slot_in_use && s->is_slot_in_use(slot);
}
}  // namespace user_game_summary_local

namespace UGS = user_game_summary_local;

USER_GAME_SUMMARY* Player_GetUserGameSummary() { return &UGS::g_summary; }

void Player_InitUserGameSummary() {
  USER_GAME_SUMMARY& s = UGS::g_summary;
  s = USER_GAME_SUMMARY{};
  s.settings_word = GameMode_GetPlayType();
  s.layout = Player_GetUserLayout();
  for (int32_t slot = 0; slot < USER_GAME_RECORDS; ++slot) {
    if (!UGS::SlotInUse(slot) || !GameMode_GetUserRecord(slot)) continue;
    USER_GAME_RECORD& r = s.records[slot];
    r.in_use = 1;
    r.is_home = GameMode_GetUserSide(slot) == 1 ? 1 : 0;
    r.setup_byte = static_cast<uint8_t>(GameMode_GetUserControlScheme(slot));
  }
}

void Player_CountUserShot(const USER_SHOT_EVENT* event) {
  if (!event || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  const GAME_ACTOR* shooter = event->shooter;
  if (!shooter || !shooter->controller) return;
  const int32_t slot = shooter->controller->user_slot;
  if (slot < 0 || slot >= USER_GAME_RECORDS || !UGS::SlotInUse(slot)) return;
  USER_GAME_RECORD& r = UGS::g_summary.records[slot];
  const int32_t move = shooter->controller->requested_move;
  if (move != 18 && move != 19) ++r.move_count;
  if (move < 17 || move > 20) ++r.shot_count;
  if (!shooter->physics) return;
  const int32_t zone = CourtEval_GetPointShotZone(shooter->physics->position);
  if (zone >= 0 && zone < USER_GAME_ZONES) ++r.zone_counts[zone];
}
