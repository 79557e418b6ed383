#include "shell/main/wiring/tracker_services.h"

#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_touches.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/reaction_posts.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/multianim/contacts/box_out_pairs.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/players/court/court_zones.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/tracker_ball.h"
#include "gameplay/reactions/tracker_screens.h"
#include "gameplay/reactions/tracker_services.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/stats/shot_ramps.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "gameplay/rules/stats/stat_hooks.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"

namespace tracker_services_local {

constexpr uint32_t kPostCategory = 0x24;

// The transition coordinator runs only for the side on offence: its run
// state is the break's state (idle, running, holding = ending) and its
// option the phase word, 7 after a reset.
int32_t FastBreakState() { return Actor_GetTransitionCoordinator()->run_state; }
int32_t FastBreakPhase() { return Actor_GetTransitionCoordinator()->option; }
int32_t FastBreakRole(const GAME_ACTOR* player) {
  const int32_t slot = Actor_GetCourtSlot(player);
  return slot >= 1 && slot <= 5 ? Actor_GetTransitionCoordinator()->slots[slot].lane_kind : 0;
}

// How many attackers the break has over the defenders back, for the side
// whose player holds the current ball; 0 for the other side.
int32_t BreakNumbers(const TEAM_GAME_RECORD* team) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!team || !ball || !ball->holder || ball->holder->team != team) return 0;
  int32_t attackers = 0, defenders = 0;
  Behavior_CountBreakNumbers(&attackers, &defenders);
  return attackers - defenders;
}

int32_t InPostState(const GAME_ACTOR* player) {
  const ANIM_STATE* s = player ? player->anim_state : nullptr;
  return s && s->desc && (s->desc->id >> 24) == kPostCategory;
}

float ContestValue(const GAME_ACTOR* shooter) { return shooter->anim_state ? shooter->anim_state->release_contest : 0.0f; }

// A zone defender's help zone is the court zone of his coverage record's
// current spot (72 and 73, doubling or none, have no zone); zones 41..71
// already are the x-mirrored ones, so the mirror asked for is the court
// end's: the reversed attack turns the zone half a turn, as the blend does.
int32_t AssignmentZoneType(const GAME_ACTOR* defender, int32_t* mirrored) {
  const DEFENCE_COVERAGE* block = defender ? Actor_GetDefenceCoverage(defender->team) : nullptr;
  const COURTEVAL_ZONE_SLOT* r = block && block->variant == 1 ? Actor_GetDefenderRecord(defender) : nullptr;
  if (!r) return -1;
  if (mirrored) *mirrored = r->area.reversed;
  return r->spot_id;
}
int32_t ZoneRect(int32_t type, float out[6]) {
  PLAYER_COURT_ZONE z;
  if (!Player_GetCourtZone(&z, type)) return 0;
  const float v[6] = {z.centre_x, z.centre_z, z.half_width, z.half_depth, z.outer_half_width, z.outer_half_depth};
  for (int32_t i = 0; i < 6; ++i) out[i] = v[i];
  return 1;
}

int32_t InScreenZone(const GAME_ACTOR* screener) {
  return screener && screener->physics &&
         Rules_IsInScreenZone(screener->physics->position[0], screener->physics->position[2]);
}

// The history names players by the window words of their in-match rows.
uint32_t Word(const void* part, int32_t offset) {
  uint32_t w = 0;
  if (part) std::memcpy(&w, static_cast<const uint8_t*>(part) + offset, 4);
  return w;
}
uint32_t PlayerWord(const GAME_ACTOR* actor) { return Presentation_WindowWord(Actor_GetPlayerRow(actor)); }
GAME_ACTOR* OnCourtPlayerOf(uint32_t word) {
  if (!word) return nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) >= 1 && PlayerWord(a) == word) return a;
  return nullptr;
}

// A foul event: part 0 the fouler, part 1 {other player, ..., the type at
// byte 20}.
constexpr int32_t kFoulTypeOffset = 20;
int32_t PossessionHasFoul(int32_t kind, const GAME_ACTOR* player) {
  const uint32_t named = player ? PlayerWord(player) : 0;
  for (const DIRECTOR_EVENT* e = Replay_FindEventInPossession(DIRECTOR_EVENT_FOUL); e;
       e = Replay_FindOlderEventInPossession(e, DIRECTOR_EVENT_FOUL)) {
    if (static_cast<int32_t>(Word(e->part[1], kFoulTypeOffset)) != kind) continue;
    if (!player || (named && (Word(e->part[0], 0) == named || Word(e->part[1], 0) == named))) return 1;
  }
  return 0;
}

// The turnover that gave this possession's play its ball: before the play
// start that precedes the possession's shot start, with no play start
// between. Its part 1 names the player who lost the ball.
GAME_ACTOR* FindConvertedTurnover(int32_t* found) {
  if (found) *found = 0;
  const DIRECTOR_EVENT* shot = Replay_FindEventInPossession(DIRECTOR_EVENT_SHOT_INITIATED);
  const DIRECTOR_EVENT* play = shot ? Replay_FindOlderEvent(shot, DIRECTOR_EVENT_PLAY_START) : nullptr;
  const DIRECTOR_EVENT* turnover =
      play ? Replay_FindOlderEventUntil(play, DIRECTOR_EVENT_TURNOVER, DIRECTOR_EVENT_PLAY_START) : nullptr;
  if (!turnover) return nullptr;
  if (found) *found = 1;
  return OnCourtPlayerOf(Word(turnover->part[1], 0));
}

}  // namespace tracker_services_local

namespace TSVL = tracker_services_local;

void Main_InstallTrackerServices() {
  TRACKER_SERVICES t{};
  t.CourtEval_GetFastBreakState = &TSVL::FastBreakState;
  t.CourtEval_GetFastBreakPhase = &TSVL::FastBreakPhase;
  t.CourtEval_GetFastBreakRole = &TSVL::FastBreakRole;
  t.TeamAI_GetBreakNumbers = &TSVL::BreakNumbers;
  t.Rules_GetShotRamp = &Rules_GetSituationRamp;
  t.Rules_IsInPostState = &TSVL::InPostState;
  t.Anim_GetContestValue = &TSVL::ContestValue;
  t.Rules_GetShotStartPlayer = &Rules_CurrentShooter;
  t.Rules_IsForcedShot = [](const GAME_ACTOR* shooter) { return Rules_IsForcedShot(const_cast<GAME_ACTOR*>(shooter)); };
  t.Rules_IsInScreenZone = &TSVL::InScreenZone;
  t.CourtEval_GetAssignmentZoneType = &TSVL::AssignmentZoneType;
  t.Actor_GetAiTargetPlayer = &Behavior_GetAiTarget;
  t.CourtEval_GetZoneRect = &TSVL::ZoneRect;
  t.Replay_PossessionHasFoul = &TSVL::PossessionHasFoul;
  t.Replay_FindConvertedTurnover = &TSVL::FindConvertedTurnover;
  GameType_SetTrackerServices(&t);

  // The reaction rows' AI target is the behaviours' (the AI record's).
  BALL_REACTION_SERVICES reactions{};
  reactions.Behavior_SetAiTarget = &Behavior_SetAiTarget;
  Ball_SetReactionServices(&reactions);

  // The block jump's award and tracker and the finished box-out's are the
  // rules' and the trackers'.
  TEAMAI_JUMP_BLOCK_SEAMS block{};
  block.GameType_TrackJumpBlock = [](GAME_ACTOR* defender, int32_t sides) {
    Rules_OnJumpBlockAttempt(defender);
    GameType_OnBlockJump(defender, static_cast<uint32_t>(sides));
  };
  // A block's touch is the rules' deflection notice (a block, or
  // goaltending on the ball's way down) and a velocity change of the ball.
  block.Rules_RecordBlocker = [](GAME_BALL* ball, GAME_ACTOR* blocker, int32_t) {
    Rules_OnBallDeflected(ball, blocker, 0);
  };
  block.CourtEval_ProcessBallRelease = &CourtEval_ProcessBallRelease;
  block.Ball_ApplyTouch = [](GAME_BALL* ball, const TEAMAI_TOUCH_RECORD* touch, float, int32_t) {
    Ball_ApplyTouch(ball, touch->velocity);
  };
  TeamAI_SetJumpBlockSeams(&block);
  ANIM_BOX_OUT_SERVICES box{};
  box.MultiAnim_ScorePairClip = &MultiAnim_ScorePairClip;
  box.MultiAnim_StartPlayback = &MultiAnim_StartPairPlayback;
  box.Tracker_OnBoxOut = [](GAME_ACTOR*, GAME_ACTOR* defender) { GameType_OnBoxOut(defender, 1.0f); };
  Anim_SetBoxOutServices(&box);
}
