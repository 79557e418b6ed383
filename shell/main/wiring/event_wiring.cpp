// The court evaluation's event glue, the game type's ball operations and a
// few entries whose callers fell back to a routine of their own area: each
// reaches the routine that does the work. Every table in use is copied, only
// its empty entries are filled and it is set back, so entries installed
// elsewhere stay.
#include <cstdint>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/possession/ball_events.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/possession/possession_start.h"
#include "gameplay/courteval/presentation/presentation_glue.h"
#include "gameplay/courteval/presentation/shot_meter.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/multianim/tendencies/call_validity.h"
#include "gameplay/multianim/contacts/body_contact_start.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/players/events/event_handlers.h"
#include "gameplay/teamai/states/dribble_transitions.h"
#include "gameplay/teamai/gaze/expression_hooks.h"
#include "presentation/overlay/overlay_elements.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/overlay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "stats/value/stat_value.h"

namespace event_wiring_local {

const DRILL_HOOKS* Hooks() { return CourtEval_GetDrillHooks(); }

void InstallEventGlue() {
  using main_wiring::Fill;
  // A released shot sounds by its speed and a hit backboard by its own;
  // the game type hears of the board (HORSE marks the armed shot banked)
  // and of a release, which its answer takes over (HORSE takes every shot);
  // the running drill's hooks hear of releases, passes, picks and impacts;
  // a pick makes the pair react and may switch the defenders.
  COURTEVAL_EVENT_SERVICES glue = CourtEval_GetEventServices();
  Fill(glue.ball_sound, [](GAME_BALL* ball) { CourtEval_PlayBallSound(ball); });
  Fill(glue.backboard_sound, [](GAME_BALL* ball) { CourtEval_PlayBackboardSound(ball); });
  Fill(glue.game_type_backboard, [](GAME_BALL* ball) {
    if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->OnBallHitBackboard(ball);
  });
  Fill(glue.game_type_takes_shot, &GameType_TakeReleasedShot);
  Fill(glue.drill_release_hook, [](GAME_ACTOR* shooter, GAME_BALL* ball, float release, float arc) {
    if (const DRILL_HOOKS* h = Hooks(); h && h->release_values) h->release_values(shooter, ball, release, arc);
  });
  Fill(glue.drill_pass_hook, [](GAME_ACTOR* passer, GAME_ACTOR* receiver) {
    if (const DRILL_HOOKS* h = Hooks(); h && h->pass) h->pass(passer, receiver);
  });
  Fill(glue.drill_pick_hook, [](GAME_ACTOR* screener, GAME_ACTOR* screened, int32_t kind, int32_t flag) {
    if (const DRILL_HOOKS* h = Hooks(); h && h->pick_collision) h->pick_collision(screener, screened, kind, flag);
  });
  Fill(glue.drill_impact_hook, [](GAME_ACTOR* actor, int32_t kind, float strength) {
    if (const DRILL_HOOKS* h = Hooks(); h && h->impact) h->impact(actor, kind, strength);
  });
  Fill(glue.react_to_pick, &TeamAI_ReactToPickCollision);
  Fill(glue.switch_after_pick, &CourtEval_SwitchAfterPick);
  CourtEval_SetEventServices(&glue);

  // A loose ball: the game type's operation.
  COURTEVAL_BALL_EVENT_SERVICES ball_events = CourtEval_GetBallEventServices();
  Fill(ball_events.game_type_loose_ball, [](GAME_BALL* ball) {
    if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->OnLooseBall(ball);
  });
  CourtEval_SetBallEventServices(&ball_events);

  // Game event 220 hides the overlays.
  COURTEVAL_PRESENTATION_SERVICES presentation = CourtEval_GetPresentationServices();
  Fill(presentation.hide_overlays, [] { Overlay_HideAll(Overlay_GetManager(), 0); });
  CourtEval_SetPresentationServices(&presentation);

  // The coach's pending call counts only when it is a valid call.
  COURTEVAL_POSSESSION_SERVICES possession = *CourtEval_GetPossessionServices();
  Fill(possession.is_call_valid, &MultiAnim_IsCallValid);
  CourtEval_SetPossessionServices(&possession);

  // The contest meter's entrants score by their points in the live game.
  COURTEVAL_METER_SEAMS meter = *CourtEval_GetMeterSeams();
  Fill(meter.StatScope, [](const PLAYERDATA* player, int32_t stat, int32_t scope) {
    return static_cast<int32_t>(Stats_GetPlayerValue(player, stat, scope, 0));
  });
  CourtEval_SetMeterSeams(&meter);
}

void InstallGameTypeQueries() {
  using main_wiring::Fill;
  // The event handlers' game type: its kind once one has started.
  PLAYER_EVENT_SERVICES events = Player_GetEventServices();
  Fill(events.game_type_kind, [] { return GameType_IsStarted() && GameType_GetCurrent() ? GameType_GetCurrentKind() : -1; });
  Player_SetEventServices(&events);

  // HORSE: the shot module's attempts a shot needs.
  HORSE_GAME_SERVICES horse = GameType_GetHorseServices();
  Fill(horse.attempts_per_shot, &HorseShot_GetAttemptsPerShot);
  GameType_SetHorseServices(&horse);
}

void InstallFallbackRoutines() {
  using main_wiring::Fill;
  // The group landing's step, limb solver and contact kind are the ring's,
  // the limb-target slots' and the multi-actor contact's own; a body
  // contact is searched, started and stepped by the multi-actor code.
  GROUP_REACH_SERVICES reach = Anim_GetGroupReachServices();
  Fill(reach.step_group, &MultiAnim_StepGroup);
  Fill(reach.set_rig_channel, &Anim_SetRigChannel);
  Fill(reach.contact_kind, &MultiAnim_GetContactKind);
  Fill(reach.contact_step, &MultiAnim_UpdateParticipant);
  Fill(reach.search_contact, &MultiAnim_SearchBodyContact);
  Fill(reach.start_contact, &MultiAnim_StartBodyContact);
  Anim_SetGroupReachServices(&reach);

  // A handler's contact with his defender is the placement pair.
  DRIBBLE_TRANSITION_SEAMS dribble = TeamAI_GetDribbleTransitionSeams();
  Fill(dribble.try_handler_contact, [](GAME_ACTOR* handler, GAME_ACTOR* defender) {
    return Anim_TryPlacementPair(handler, defender, 0);
  });
  TeamAI_SetDribbleTransitionSeams(&dribble);
}

}  // namespace event_wiring_local

void Main_InstallEventWiring() {
  namespace EWL = event_wiring_local;
  EWL::InstallEventGlue();
  EWL::InstallGameTypeQueries();
  EWL::InstallFallbackRoutines();
  Main_InstallPhotoEvents();
}
