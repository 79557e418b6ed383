// The multi-actor code's calls into the ball, the rules, the players'
// energy, the user set-ups, the online input and the director-event history
// whose work those modules have built. The rest of this group's entries
// stay empty: their modules keep no such state or test yet.
#include <cstdint>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/ball/core/driven_objects.h"
#include "gameplay/ball/core/hand_records.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/stoppage/energy.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/shooter_record.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "online/input/controller_slots.h"
#include "presentation/replay/director_events.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

void Main_InstallMultiAnimBWiring() {
  using main_wiring::Fill;
  MULTIANIM_SEAMS seams = *MultiAnim_GetSeams();
  // The ball path's keys: without a playback a key sits where the owner's
  // current clip holds the ball in his hands (every ball's hand record has
  // the same offsets, so the first one serves), a bone key where the clip
  // holds it at the bone.
  Fill(seams.Ball_GetHandTransform, [](const GAME_ACTOR* owner, int32_t hand, float out[4], float orientation[4]) {
    const ANIM_PLAYER* player = owner->anim_player;
    const float time = player && player->layer_a ? player->layer_a->time : 0.0f;
    return Ball_GetHandTransform(owner, 0, time, hand, out, orientation);
  });
  Fill(seams.Ball_AttachToBone, [](const ANIM_CLIP* clip, float time, float out[4], float orientation[4]) {
    const BALL_OBJECT_DRIVER object{clip, time, nullptr, 1.0f};
    Ball_AttachToBone(&object, out, orientation);
    return int32_t{1};
  });
  // A pass in flight names its passer as the ball's shooter (a deflection
  // names the deflector's nearest team-mate); the pass kind is not kept.
  Fill(seams.Ball_SetShooter, [](int32_t, GAME_BALL* ball, GAME_ACTOR* passer) { Ball_SetShooter(passer, ball); });
  // A caught pass ends a throw-in once its receivers work to get open.
  Fill(seams.Rules_OnPassCaught, &Rules_OnPassCaught);
  // The locomotion set choice's guard reads the handler's dribble kind.
  Fill(seams.Anim_IsDribbleRowOf, &TeamAI_IsDribbleKindIn);
  // The throw-in's locomotion reads the rules' inbound step (1: the
  // inbounder takes the ball out), the dead-ball facing the throw-in spot
  // at the head of the rules state.
  Fill(seams.Rules_GetPhaseWord, [] {
    const RULES_STATE* rules = Rules_GetState();
    return rules ? rules->inbound_phase : 0;
  });
  Fill(seams.Rules_GetReferencePoint, [](float out[4]) {
    const RULES_STATE* rules = Rules_GetState();
    if (!rules) return int32_t{0};
    std::memcpy(out, rules->inbound_spot, sizeof rules->inbound_spot);
    return int32_t{1};
  });
  // A box-out's pair each get a reaction id and its player pays action
  // energy (with fatigue on).
  Fill(seams.Player_StartReaction, [](GAME_ACTOR* actor, int32_t reaction) {
    TeamAI_SetReaction(actor, 0, reaction, nullptr, 0);
  });
  Fill(seams.Player_ChargeActionEnergy, &Player_SpendActionEnergy);
  // Word 6 of a user's set-up keeps his player from being the forced
  // inbounder.
  Fill(seams.GameMode_GetUserSlotValue6, &GameMode_GetUserRole);
  // A human's pass counts only for a controller slot no online peer holds.
  Fill(seams.Online_IsControllerSlotFree, &Online_IsLocalController);
  // The cross-team pass looks for an earlier pass in the director's history.
  Fill(seams.Presentation_HasDirectorEvent, [](int32_t id) { return Replay_FindEvent(id) ? int32_t{1} : int32_t{0}; });
  MultiAnim_SetSeams(&seams);
}
