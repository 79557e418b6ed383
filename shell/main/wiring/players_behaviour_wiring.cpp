// Joins the players' event handlers, the behaviours and the game types to the
// built routines of the animation, multi-actor and rules code they name. Each
// table in use is copied, only its empty entries are filled, and it is set
// back, so what other installers put there stays.
#include <cstdint>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/choice_routines.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/decisions/route_wait_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/behavior/stack/stack_targets.h"
#include "gameplay/courteval/defence/guard_spot_zone.h"
#include "gameplay/gametype/street/street_services.h"
#include "gameplay/multianim/passes/hand_off_events.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/players/events/category_handlers.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/states/synced_multi.h"
#include "presentation/overlay/scorebug/horse_twenty_one_scorebugs.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

namespace players_behaviour_wiring_local {

using main_wiring::Fill;

const ANIM_LAYER* LayerA(const GAME_ACTOR* a) { return a && a->anim_player ? a->anim_player->layer_a : nullptr; }

// The partner a post-up moves with: the next actor of the collision ring.
GAME_ACTOR* RingPartner(const GAME_ACTOR* a) { return a && a->body ? a->body->linked_actor : nullptr; }

void InstallCategoryServices() {
  PLAYER_CATEGORY_SERVICES s = *Player_GetCategoryServices();
  // The animation state routines finish the states the move-end and
  // guarding events close; they read the clip the actor plays now.
  Fill(s.Anim_StartTimedLayer, &Anim_StartTimedLayer);
  Fill(s.Anim_IsInState2E, &Anim_IsInState2E);
  Fill(s.Anim_AimClipTravel, +[](GAME_ACTOR* a) {
    if (const ANIM_LAYER* l = LayerA(a)) Anim_AimClipTravel(a, l->time, l->clip);
  });
  Fill(s.Anim_MarkCategory5Done, &Anim_MarkCategory5Done);
  Fill(s.Anim_TriggerStateFinishOnStick, +[](GAME_ACTOR* a) {
    const ANIM_LAYER* l = LayerA(a);
    Anim_TriggerStateFinishOnStick(a, l ? l->clip : nullptr);
  });
  Fill(s.Anim_MarkState48Done, &Anim_MarkState48Done);
  // A contact in a move-window category knocks the ball loose rather than
  // batting it away.
  Fill(s.MultiAnim_TestActorStateCategory, &MultiAnim_TestActorStateCategory);
  Fill(s.MultiAnim_TestHandOffPair, &MultiAnim_TestHandOffPair);
  Player_SetCategoryServices(&s);
}

void InstallPostServices() {
  PLAYER_POST_SERVICES s = Player_GetPostServices();
  // Starting a post-up lets go of a partner still held in a move state; the
  // collision ring keeps its link, which the body code owns.
  Fill(s.Anim_ReleaseFromCategory247, +[](GAME_ACTOR* a) {
    GAME_ACTOR* partner = RingPartner(a);
    Anim_ReleaseFromCategory247(&partner);
  });
  Fill(s.Anim_ReturnToMove0IfCategory5, +[](GAME_ACTOR* a) {
    GAME_ACTOR* partner = RingPartner(a);
    Anim_ReturnToMove0IfCategory5(&partner);
  });
  // A locked defender may still be posted up on while his state yields.
  Fill(s.MultiAnim_CanEngage, &MultiAnim_IsYieldingState);
  Player_SetPostServices(&s);
}

void InstallSetPlayCutServices() {
  BEHAVIOR_SET_PLAY_CUT_SERVICES s = *Behavior_GetSetPlayCutServices();
  // A cutter in the spot offence leaves his cut once the holder has passed
  // the spots the play names: the holder's floor spot from the team AI's
  // slot records (spot 0, none, meets no play's spots).
  Fill(s.TeamAI_GetHolderSpotMask, +[](GAME_ACTOR* holder) { return TeamAI_SpotBit(TeamAI_GetSpot(holder)); });
  Fill(s.TeamAI_GetMirrorSpotMask, &TeamAI_MirrorSpotMask);
  Behavior_SetSetPlayCutServices(&s);
}

// The ball's three-point flag, set at the release of a shot from beyond the
// arc (the flag the rules' shot value reads).
constexpr uint32_t kBallThreePoint = 0x400u;

void InstallStreetServices() {
  GAMETYPE_STREET_SERVICES& s = GameType_GetStreetServices();
  // 21 scores a field goal from beyond the arc 3, as the rules do.
  Fill(s.ball_is_three, +[](const GAME_BALL* ball) { return ball && (ball->flags & kBallThreePoint) ? 1 : 0; });
  // A user's button press shortens the intros and the check-ball wait.
  Fill(s.any_user_pressed, +[] { return Player_PollSkipButton(nullptr, 0, 0); });
  // 21's points cue the scorer's row of its scorebug.
  Fill(s.scorebug_row, +[](int32_t row) {
    if (SCOREBUG_TWENTY_ONE* bug = Overlay_GetTwentyOne()) bug->CuePlayer(row);
  });
}

// The tables that read the targets the behaviour stacks carry: the inbound
// pressure and the options wait skip a man on his scripted move, the
// synchronised pair re-aims at its move target and the back-down counts the
// post player's team-mates around him.
void InstallStackTargets() {
  COURTEVAL_INBOUND_PRESSURE_SEAMS inbound = CourtEval_GetInboundPressureSeams();
  Fill(inbound.Behavior_HasScriptedEntry, &Behavior_HasScriptedEntry);
  Fill(inbound.Behavior_GetMoveTargetPoint, &Behavior_GetMoveTargetPoint);
  CourtEval_SetInboundPressureSeams(&inbound);

  BEHAVIOR_ROUTE_WAIT_SERVICES wait = Behavior_GetRouteWaitServices();
  Fill(wait.has_scripted_entry, +[](GAME_ACTOR* player) { return Behavior_HasScriptedEntry(player); });
  Behavior_SetRouteWaitServices(&wait);

  TEAMAI_SYNC_SEAMS sync = TeamAI_GetSyncSeams();
  Fill(sync.Behavior_GetMoveTarget, &Behavior_GetMoveTarget);
  TeamAI_SetSyncSeams(&sync);

  MULTIANIM_BACKDOWN_SEAMS backdown = MultiAnim_GetBackDownSeams();
  Fill(backdown.Behavior_GatherNearbyPlayers, &Behavior_GatherNearbyPlayers);
  MultiAnim_SetBackDownSeams(&backdown);
}

// The referees' signals and the nearest referee look at the play's focus
// (the situation actor, the ball holder, the passer or the ball); every
// focus reason reads the same point.
void InstallPlayFocus() {
  RULES_SCORING_SERVICES s = *Rules_GetScoringServices();
  Fill(s.Behavior_GetPlayFocusPoint, +[](int32_t, float out[4]) { Actor_GetBallFocusPoint(out); });
  Rules_SetScoringServices(&s);
}

}  // namespace players_behaviour_wiring_local
namespace PBW = players_behaviour_wiring_local;

void Main_InstallPlayersBehaviourWiring() {
  PBW::InstallCategoryServices();
  PBW::InstallPostServices();
  PBW::InstallSetPlayCutServices();
  PBW::InstallStreetServices();
  PBW::InstallStackTargets();
  PBW::InstallPlayFocus();
}
