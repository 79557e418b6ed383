#include "gameplay/ball/reactions/reaction_queue.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace reaction_queue_local {
uint32_t (*override_flags)() = nullptr;
constexpr uint32_t kOverrideNoHelp = 0x100u;
constexpr int32_t kNoHelpPlayKind = 4;
}  // namespace reaction_queue_local

namespace RQL = reaction_queue_local;

void Ball_SetHelpOverrideFlagsQuery(uint32_t (*query)()) { RQL::override_flags = query; }

void Ball_QueueDefenceHelp() {
  if (GameMode_IsOverrideEnabled() && RQL::override_flags && (RQL::override_flags() & RQL::kOverrideNoHelp)) return;
  const RULES_STATE* rs = Rules_GetState();
  if (!rs || !rs->offence || !rs->defence) return;
  const COURTEVAL_PLAY_RECORD* play = CourtEval_GetPlayRecord(rs->offence->side_index);
  if (play && play->set_play_kind == RQL::kNoHelpPlayKind) return;
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(rs->defence);
  GAME_ACTOR* helper = control ? control->primary_help : nullptr;
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (!helper || !handler) return;
  HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
  if (!r) return;
  BALL_HAPPENING* h = Ball_GetHappening(r);
  h->kind = BALL_HELP_KIND;
  h->subject = h->other = Behavior_ActorWord(handler);
  h->time = Rules_Now();
  const float* spot = Actor_GetPositionOrOrigin(handler);
  for (int32_t i = 0; i < 4; ++i) h->position[i] = spot[i];
  MultiAnim_PostToActor(helper, BALL_HELP_SLOT, r);
}
