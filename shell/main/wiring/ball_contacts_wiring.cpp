// The ball code's contact, steal, catch and side-state tables read the
// settings, the rules, the court evaluation, the players' energy and the
// actors' collision shapes. Each table in use is copied, only its empty
// entries are filled, and it is set back, so entries installed by the
// other installers stay as they are.
//
// Entries left empty have no code behind them yet: the multi-actor
// contact links, pair reactions and protect rows, the animation states'
// contact words, the team AI's bump, finish, tip and gain notices, the
// online, replay, camera and sound entries, the user input channels and
// the recorder. Entries whose caller falls back to the ball code's own
// function (the contact partner and pair start, the contact chance, the
// bump reaction, the reach test and the finishing move) stay empty too:
// the caller already runs that function.
#include <cstdint>

#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/ball/reactions/ball_event_anims.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/contact/defender_contact.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/ball/handling/dribble_drive.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/courteval/possession/court_events.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/presentation/ball_sounds.h"
#include "gameplay/multianim/contacts/air_contact.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/rules/fouls/shooter_record.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "league/game_mode/settings/game_settings.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

void Main_InstallBallContactsWiring() {
  using main_wiring::Fill;
  // A contact's shooter record, its stamina cost and its controller
  // rumble are the rules', the players' energy and the actors' own.
  BALL_CONTACT_SEAMS contacts = Ball_GetContactSeams();
  Fill(contacts.Ball_SetShooter, [](GAME_BALL* ball, GAME_ACTOR* actor) {
    if (ball && actor) Ball_SetShooter(actor, ball);
  });
  Fill(contacts.Player_AddEnergyCost, [](GAME_ACTOR* actor, float cost) {
    Player_AddEnergy(Player_GetActorGameState(actor), cost);
  });
  Fill(contacts.Actor_PlayVibration,
       [](GAME_ACTOR* actor, int32_t effect) { Actor_StartRumble(actor, effect, -1.0f); });
  // A bumper in the multi-actor move a bump may not cut is refused.
  Fill(contacts.MultiAnim_RefusesBump, MultiAnim_RefusesBump);
  // The block's cue is the game type's contact sound, which the blocker's
  // animation names at its event 144.
  Fill(contacts.GameType_PlayBlockCue, &GameType_PlayContactSound);
  // A steal's high reach asks whether the stealer is off the floor: the
  // multi-actor airborne test.
  Fill(contacts.Anim_IsAirborne,
       [](const GAME_ACTOR* actor) { return MultiAnim_IsAirborne(const_cast<GAME_ACTOR*>(actor)); });
  Ball_SetContactSeams(&contacts);

  // Both players of a post-up pair take the contact-pair state.
  BALL_DEFENDER_CONTACT_SEAMS defender = Ball_GetDefenderContactSeams();
  if (!defender.post_up_pair_state) defender.post_up_pair_state = &BALL_CATEGORY35_STATES[0];
  Ball_SetDefenderContactSeams(&defender);

  // A user defender's contest goes at the player he guards; a tie-up of a
  // rebound is refused under the drill's option bit.
  BALL_STEAL_ENTER_SEAMS enters = *Ball_GetStealEnterSeams();
  Fill(enters.Behavior_GetGuardedActor, [](const GAME_ACTOR* actor) {
    return actor ? Rules_GetGuardedPlayer(const_cast<GAME_ACTOR*>(actor)) : nullptr;
  });
  Fill(enters.CourtEval_HasDrillOption, [](uint32_t bit) { return CourtEval_IsDrillFlagSet(bit); });
  Ball_SetStealEnterSeams(&enters);

  // The side queries and states read the play type and its variant; a
  // computer player who watches turns to the basket with the ball code's
  // own turn; the tutorial steps' word is the ball code's.
  BALL_SIDE_QUERY_SEAMS queries = Ball_GetSideQuerySeams();
  Fill(queries.GameMode_IsLocalVariant2, &GameMode_IsLocalVariant2);
  Fill(queries.GameMode_GetPlayType, &GameMode_GetPlayType);
  Ball_SetSideQuerySeams(&queries);
  BALL_SIDE_STATE_SEAMS states = Ball_GetSideStateSeams();
  Fill(states.Ball_StartTurnToBasket, &Ball_StartTurnToBasket);
  Fill(states.GameMode_IsLocalVariant2, &GameMode_IsLocalVariant2);
  Fill(states.GameMode_GetPlayType, &GameMode_GetPlayType);
  Fill(states.GameMode_GetPlayTypeOption, &GameMode_GetPlayTypeOption);
  Fill(states.GameType_GetTutorialStepMode, &Ball_GetTutorialStepMode);
  Ball_SetSideStateSeams(&states);

  // The catch choice reads the play variant; a reach touches the holder
  // when the two players' collision shapes overlap under the joint masks.
  BALL_CATCH_SEAMS catches = Ball_GetCatchSeams();
  Fill(catches.GameMode_IsLocalVariant2, &GameMode_IsLocalVariant2);
  Ball_SetCatchSeams(&catches);
  BALL_REACH_SEAMS reach = Ball_GetReachSeams();
  Fill(reach.Actor_BodySpheresTouch, [](const GAME_ACTOR* a, uint32_t mask_a, const GAME_ACTOR* b, uint32_t mask_b) {
    return Actor_CollisionShapesOverlap(const_cast<GAME_ACTOR*>(a), const_cast<GAME_ACTOR*>(b), mask_a, mask_b);
  });
  Ball_SetReachSeams(&reach);

  // The ball's kind word is the ball record's own.
  BALL_DRIBBLE_SERVICES dribbles = Ball_GetDribbleServices();
  Fill(dribbles.Ball_GetKindWord, [](const GAME_BALL* ball) { return ball->kind; });
  Ball_SetDribbleServices(&dribbles);

  // A pick-up ends a running ball-save attempt with its outcome. A catch or
  // pick-up sounds by the ball's speed.
  BALL_GIVE_SERVICES gives = Ball_GetGiveServices();
  Fill(gives.CourtEval_PostBallSaveOutcome, &CourtEval_OnBallSaveEvent);
  Fill(gives.CourtEval_PlayBallCatchSound, [](GAME_BALL* ball) { CourtEval_PlaySpeedSound(ball); });
  Ball_SetGiveServices(&gives);
}
