#include "gameplay/actors/defence/defence_default.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"

namespace defence_default_local {
constexpr uint32_t kInactive = 3u;
constexpr uint32_t kAssist6 = 1u << 6;
constexpr uint32_t kAssist9 = 1u << 9;
}  // namespace defence_default_local

namespace DDL = defence_default_local;

// The defence module fills its entry when it lands.
const ACTOR_DEFENCE_SEAMS ACTOR_DEFENCE_SEAM_TABLE = {nullptr};

void Actor_StartDefenceDefault(GAME_ACTOR* player, int32_t with_delay) {
  if (!player || (player->flags & DDL::kInactive) || Behavior_HasFlag10Entry(player)) return;
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(player);
  const bool marked = top && top->row && (top->row->flags & BEHAVIOR_ROW_DEFENCE);
  Behavior_PushMarkOpponentMove115(player);
  if (with_delay && !marked && ACTOR_DEFENCE_SEAM_TABLE.Actor_GiveReactionDelay)
    ACTOR_DEFENCE_SEAM_TABLE.Actor_GiveReactionDelay(player);
  ACTOR_CONTROLLER* c = player->controller;
  if (!c || GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) return;
  c->assist_flags |= DDL::kAssist6;
  if (GameMode_GetPlayType() == 6 && (GameType_TestRuleBit(2, 5) || GameType_TestRuleBit(2, 6)))
    c->assist_flags |= DDL::kAssist9;
  c->buttons &= ~BEHAVIOR_RELEASED_BUTTONS;
  c->stick_magnitude = 0.0f;
}
