/*
 * Supplies the steps the match flow takes at its turning points and the judgements it asks for:
 * ending a game, setting up a jump ball, resuming play, tiring players, steering scripts, weighing
 * fouls and open shots, and taking play calls. Most functions stand alone and read the game state,
 * rules state and team records afresh. The play calls share file-level state: a request queue, a
 * copied set of clipboard callbacks, and a defensive play and chosen player per side. Callbacks
 * from the service tables are tested before use, so an unset one just drops its step.
 */
#include "gameplay/rules/flow/game_flow_hooks.h"

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/stats/player_channels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/core/basket_angles.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/fouls/rules_areas.h"
#include "gameplay/rules/court/rules_court.h"
#include "league/game_mode/settings/game_settings.h"

#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/stats/player_form.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/history/team_record_book.h"
#include "engine/input/actor_controller.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/rules/practice/practice_services.h"

namespace game_flow_hooks_local {
struct REQUEST {
  int32_t request;
  TEAM_GAME_RECORD* team;
};
REQUEST queue[RULES_REQUEST_QUEUE];
// Number of entries in use. Whatever lies at or beyond this index is stale.
int32_t queued = 0;
RULES_CLIPBOARD_SERVICES clipboard{};
constexpr uint32_t kPrincipalBits = 0x700000u;  // bits 20..22
constexpr float kBasketZ = 1274.445f;
constexpr int32_t kEndGameCaptureHold = 2;
}  // namespace game_flow_hooks_local

namespace GFH = game_flow_hooks_local;

// The record books are written last, after the tallies are reset and event 114 is raised. The
// argument is not used.
void Rules_EndGame(int32_t) {
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  if (s.GameType_OnEndGame) s.GameType_OnEndGame();
  Rules_ResetTalliesForPeriod();
  // The replay capture is held for the end of the game (mode 2).
  if (const auto hold = Rules_GetGameFlowHooks().hold_replay_capture) hold(GFH::kEndGameCaptureHold);
  if (s.Script_RaiseGameEvent) s.Script_RaiseGameEvent(114);
  // The finished match goes into the teams' record books.
  Rules_WriteRecordBooks();
}

void Rules_SetUpJumpBall() {
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  CourtEval_ClearControlState(Player_GetTeamGameRecord(0), 0);
  if (s.Presentation_PostJumpBallSetupEvent) s.Presentation_PostJumpBallSetupEvent();
  CourtEval_ClearControlState(Player_GetTeamGameRecord(1), 0);
  if (s.Anim_PrepareJumpBall) s.Anim_PrepareJumpBall();
  if (s.CourtEval_RestartLastBallEvent) s.CourtEval_RestartLastBallEvent();
  Rules_ResetChannelTrackers();
  if (s.Script_HandJumpBallGroup) s.Script_HandJumpBallGroup();
  // In states 3 and 4 the replay capture stays held; in other states the setup releases it.
  const int32_t state = GameType_GetCurrentStateId();
  if (state != 3 && state != 4 && s.Replay_ReleaseCapture) s.Replay_ReleaseCapture();
  if (s.TeamAI_ResetDecisions) s.TeamAI_ResetDecisions();
  Rules_GetState()->shot_attempt = 0;
}

// Moves resume_step from 1 or 2 to 3 and raises event 200 on that change only. Later calls find 3
// and answer 1 without repeating the work, so polling is harmless; another step answers 0.
// Rules_IsOpenShooter relies on step 3 to accept a player in state 8.
int32_t Rules_ResumeAfterStoppage(TEAM_GAME_RECORD*) {
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  if (f->resume_step == 3) return 1;
  if (f->resume_step != 1 && f->resume_step != 2) return 0;
  Actor_UpdateCourtEndPoints();
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  if (s.Script_RaiseGameEvent) s.Script_RaiseGameEvent(200);
  f->resume_step = 3;
  return 1;
}

void Rules_StepFatigue(float dt) {
  if (!Rules_IsFormActive()) return;
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  for (int32_t i = 0; states && i < PLAYER_GAME_STATES; ++i) {
    PLAYER_GAME_STATE& p = states[i];
    if (!p.player) continue;
    // Adds dt undivided, while the form change below takes dt / 60.
    p.minutes_played += dt;
    const float r = static_cast<float>(Player_GetRating(&p, RULES_CONSISTENCY_RATING));
    // Under load the less consistent tire the slower.
    const float d = p.fatigue_load > 0.0f ? std::clamp(99.0f - (r - 25.0f) * 74.0f / 74.0f, 25.0f, 99.0f) : r;
    // Maps d from 25..99 onto a rate of 0.25..0.3. Under positive load d runs against the rating:
    // a rating of 25 gives d = 99 and rate 0.3, a rating of 99 gives d = 25 and rate 0.25. With
    // load 1 and dt summing to 60, form drops by 0.3 and 0.25. A negative load raises form
    // instead, and there the higher rating gains faster because d is the rating itself.
    const float e = std::clamp((d - 25.0f) * 0.05f / 74.0f + 0.25f, 0.25f, 0.3f);
    if (p.fatigue_load != 0.0f) Rules_AdjustPlayerForm(&p, -e * p.fatigue_load * dt / 60.0f);
  }
}

void Rules_UpdatePlayerRatingState(PLAYER_GAME_STATE* state, int32_t event) {
  if (!Rules_IsFormActive()) return;
  Rules_ApplyFormEvent(state, event);
}

// Copies the two routine words out of the animation state as they stand before the script starts.
// Answers 0 and starts nothing without a script record or animation state.
int32_t Rules_StartScript37(GAME_ACTOR* actor) {
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  if (!r || !actor->anim_state) return 0;
  r->start_words[0] = actor->anim_state->routine_words[0];
  r->start_words[1] = actor->anim_state->routine_words[1];
  return Player_StartNamedScript(actor, RULES_SCRIPT_37);
}

// Starts a clip so that it ends on the throw-in spot. The clip's own root travel from the start
// time to its end is turned to the heading and scaled to the actor, and a constant velocity makes
// up what is left of the way. With 300 to go along z, 200 covered by the clip and 0.5 s remaining,
// the velocity is (300 - 200) / 0.5 = 200, times 0.0328084, about 6.56.
int32_t Rules_StartScriptToSpot(const RULES_SCRIPT_SPOT* record, GAME_ACTOR* actor, int32_t mirror) {
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  if (!record || !record->animation || !r) return 0;
  const float* at = Actor_GetPositionOrOrigin(actor);
  const float* spot = Rules_GetState()->inbound_spot;
  const float to_x = spot[0] - at[0], to_z = spot[2] - at[2];
  // Angles are 16 bits to the turn, so mirror adds half a turn and the mask wraps the sum: 0xC000
  // + 0x8000 becomes 0x4000. Unsigned arithmetic keeps the addition clear of signed overflow.
  const int32_t heading = static_cast<int32_t>(
      (static_cast<uint32_t>(Util_Atan2Angle16(to_x, to_z)) + static_cast<uint32_t>(record->heading) +
       (mirror ? 0x8000u : 0u)) &
      0xFFFFu);
  const float duration = record->animation->duration;
  const float start = std::fmin(std::fmax(record->start_time, 0.0f), duration);
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(record->animation, start, duration, &d);
  // 9.58738e-5 is two pi over 65536, turning the 16-bit heading into radians.
  const float a = static_cast<float>(heading) * 9.58738e-5f;
  const float c = std::cos(a), sn = std::sin(a);
  const float travel_x = (d.dx * c + d.dz * sn) * actor->scale;
  const float travel_z = (d.dz * c - d.dx * sn) * actor->scale;
  // At least one sixtieth of a second, so a start time at the clip's end does not divide by zero.
  const float remaining = std::fmax(duration - start, 1.0f / 60.0f);
  r->velocity[0] = (to_x - travel_x) / remaining * 0.0328084f;
  r->velocity[1] = 0.0f;
  r->velocity[2] = (to_z - travel_z) / remaining * 0.0328084f;
  r->own_clip = record->animation;
  r->facing_target = heading;
  r->rate = 1.0f;
  r->height = RULES_SCRIPT_SPOT_HEIGHT;
  return Player_StartNamedScript(actor, RULES_SCRIPT_TO_SPOT);
}

// Compares squared distances on the floor plane, ignoring height; on a tie the earlier player in
// the list stays. With include_holders 0 an opponent holding the ball is passed over. A returned
// actor has physics, which OpponentDistance counts on when it reads the position.
GAME_ACTOR* Rules_FindNearestOpponent(const GAME_ACTOR* actor, int32_t include_holders) {
  if (!actor || !actor->physics || !actor->team) return nullptr;
  const TEAM_GAME_RECORD* other = actor->team->opponent;
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* p = other ? other->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    if (!p->physics || (p->flags & ACTOR_FLAG_SKIP)) continue;
    if (!include_holders && Actor_IsHoldingBall(p)) continue;
    const float dx = p->physics->position[0] - actor->physics->position[0];
    const float dz = p->physics->position[2] - actor->physics->position[2];
    const float d = dx * dx + dz * dz;
    if (!best || d < best_d) {
      best = p;
      best_d = d;
    }
  }
  return best;
}

namespace game_flow_hooks_local {
// Measures to the basket the team attacks: at negative z when attack_direction is below zero,
// otherwise at positive z, also when the team or its court side is missing. The caller must have
// checked physics.
float BasketDistance(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* t = actor->team;
  const float d = t && t->court_side && t->court_side->attack_direction < 0 ? -1.0f : 1.0f;
  const float dx = actor->physics->position[0];
  const float dz = actor->physics->position[2] - d * kBasketZ;
  return std::sqrt(dx * dx + dz * dz);
}
float OpponentDistance(const GAME_ACTOR* actor) {
  const GAME_ACTOR* o = Rules_FindNearestOpponent(actor, 1);
  // With no opponent found the distance is huge, so the openness tests pass.
  if (!o) return 1e30f;
  const float dx = o->physics->position[0] - actor->physics->position[0];
  const float dz = o->physics->position[2] - actor->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace game_flow_hooks_local

// Open in one of two ways: close to the basket with some room, or beyond the arc with more room
// and a rating 3 of at least 80. At 200 from the basket an opponent 160 away leaves the player
// open, one 150 away does not. A player without a game state counts as rating 0 and can only pass
// the first way.
int32_t Rules_IsOpenShooter(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics || !actor->team) return 0;
  const int32_t state = GameType_GetCurrentStateId();
  if (state != 10 && !(state == 8 && Rules_GetGameFlow()->resume_step == 3)) return 0;
  if (!Player_IsInsideCourt(actor->physics->position, 0.0f)) return 0;
  const float basket = GFH::BasketDistance(actor);
  const float open = GFH::OpponentDistance(actor);
  if (basket < 213.36f && open > 152.4f) return 1;
  PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  const int32_t r3 = s ? Player_GetRating(s, 3) : 0;
  return Rules_IsPointBeyondArc(actor->physics->position, 0.0f) && r3 >= 80 && open > 243.84f && basket < 792.48f
             ? 1
             : 0;
}

namespace game_flow_hooks_local {
constexpr int32_t kBehindCone = 5460;       // about 30 degrees off the basket line
constexpr float kRunInSpeed = 121.92f;      // cm/s
constexpr int32_t kRunInTurn = 21845;       // a third of a turn
constexpr int32_t kReachFacing = 8192;      // 45 degrees
// One more than kBehindCone because it is tested with "less than": for whole-number angles both
// cones admit up to 5460.
constexpr int32_t kReachCone = 5461;
// Smallest turn between two 16-bit headings, 0 to 32768. The cast to int16_t wraps the difference:
// 100 and 65000 differ by -64900, which wraps to 636.
int32_t AngleGap(int32_t a, int32_t b) {
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xFFFF))));
}
int32_t HeadingTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
}  // namespace game_flow_hooks_local

// The exemptions come first, then the fouler must lie within the cone off the basket line. After
// that either of two things makes the call: running into the fouled player, or a reach (state
// category 22 or 23) while facing him.
int32_t Rules_IsFoulFromBehind(const GAME_ACTOR* fouler, const GAME_ACTOR* fouled) {
  if (!fouler || !fouled || !fouler->physics || !fouled->physics) return 0;
  if (GameType_TestRuleBit(0, 24) && Rules_IsActorInRestrictedArea(fouled)) return 0;
  if (Anim_GetStateCategory(fouled) == 0x0d) return 0;
  const float* p = fouler->physics->position;
  const float* q = fouled->physics->position;
  if (Ball_GetAngleOffBasketLine(p, q) > GFH::kBehindCone) return 0;
  // No player record keeps a charge mark or a contact test yet: neither
  // clears the call here.
  const float* v = fouler->physics->velocity;
  // Compared squared to spare a root. Below this speed the direction of movement is not
  // considered.
  if (v[0] * v[0] + v[2] * v[2] > GFH::kRunInSpeed * GFH::kRunInSpeed) {
    const int32_t way = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
    // HeadingTo(q, p) points from the fouled player back to the fouler, so a gap above a third of
    // a turn means the fouler is moving towards him, within about 60 degrees of the direct line.
    if (GFH::AngleGap(way, GFH::HeadingTo(q, p)) > GFH::kRunInTurn) return 1;
  }
  const int32_t c = Anim_GetStateCategory(fouler);
  if (c == 22 || c == 23)
    return GFH::AngleGap(fouler->physics->facing, GFH::HeadingTo(p, q)) <= GFH::kReachFacing &&
                   Rules_GetAngleOffBasketLine(fouler, fouled) < GFH::kReachCone
               ? 1
               : 0;
  return 0;
}

// Finds the defender on court whose assigned opponent is the ball holder. Null when nobody holds
// the ball, when the holder belongs to the defence, or when no defender is matched to him.
GAME_ACTOR* Rules_GetMarkedDefender() {
  GAME_ACTOR* holder = Rules_GetBallHolder();
  const RULES_STATE* rs = Rules_GetState();
  if (!holder || !rs || !rs->defence || holder->team == rs->defence) return nullptr;
  for (GAME_ACTOR* p = rs->defence->first_player; p; p = Actor_GetNextTeammate(p))
    if (Actor_GetCourtSlot(p) > 0 && Actor_GetOpponent(p) == holder) return p;
  return nullptr;
}

// A full queue refuses the request with 0 and keeps the entries it has. The team pointer is stored
// unchecked.
int32_t Rules_QueueRequest(int32_t request, TEAM_GAME_RECORD* team) {
  if (GFH::queued >= RULES_REQUEST_QUEUE) return 0;
  GFH::queue[GFH::queued++] = {request, team};
  return 1;
}
int32_t Rules_GetQueuedRequestCount() { return GFH::queued; }
void Rules_ClearRequestQueue() { GFH::queued = 0; }

void Rules_SetClipboardServices(const RULES_CLIPBOARD_SERVICES* services) {
  // The table is copied, so the caller's need not outlive the call. Null clears the callbacks,
  // after which clipboard commands answer 0.
  GFH::clipboard = services ? *services : RULES_CLIPBOARD_SERVICES{};
}
const RULES_CLIPBOARD_SERVICES& Rules_GetClipboardServices() { return GFH::clipboard; }

// Takes commands for the current offence only. The play index sits in bits 4 to 19. For example
// 0x123 is kind 3, index 18; with extra 2 the word handed on is 0x200123.
int32_t Rules_ApplyClipboardCommand(TEAM_GAME_RECORD* team, uint32_t command, int32_t extra) {
  if (!team || team != Rules_GetState()->offence) return 0;
  // The kind is the low four bits, sign-extended.
  const int32_t kind = static_cast<int32_t>(command << 28) >> 28;
  const int32_t index = static_cast<int32_t>((command >> 4) & 0xFFFFu);
  if ((kind != 1 && kind != 3 && kind != 4) || index >= RULES_CLIPBOARD_PLAYS) return 0;
  uint32_t word = command;
  // Only kind 3 has bits 20 to 22 replaced by the low three bits of extra; kinds 1 and 4 pass on
  // the bits they came with.
  if (kind == 3) word = (word & ~GFH::kPrincipalBits) | ((static_cast<uint32_t>(extra) & 7u) << 20);
  if (!GFH::clipboard.start_play) return 0;
  return GFH::clipboard.start_play(team, kind, index, word) ? 1 : 0;
}

namespace game_flow_hooks_local {
// Both arrays are indexed by SideOf, with 0 and null meaning nothing called or chosen. The
// situation word is single and shared by the two sides.
uint32_t defensive_play[2] = {};
GAME_ACTOR* chosen[2] = {};
int32_t situation = 0;
// 0 home, 1 away, -1 neither team record.
int32_t SideOf(const TEAM_GAME_RECORD* team) {
  return !team ? -1 : team == Player_GetTeamGameRecord(0) ? 0 : team == Player_GetTeamGameRecord(1) ? 1 : -1;
}
GAME_ACTOR* BestOnCourtByRating5(const TEAM_GAME_RECORD* team) {
  GAME_ACTOR* best = nullptr;
  int32_t best_rating = 0;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
    if (slot < 1 || slot > 5 || !g) continue;
    const int32_t r = Player_GetRating(g, 5);
    // Testing best first lets the first eligible player in whatever his rating; equal ratings keep
    // the earlier one.
    if (!best || r > best_rating) best = a, best_rating = r;
  }
  return best;
}
}  // namespace game_flow_hooks_local

void Rules_ResetCalledPlay(TEAM_GAME_RECORD* team) {
  // Without a control record nothing is reset, the side's defensive play included.
  if (!team || !team->control) return;
  team->control->called_play = 0;
  team->control->play_hold = 0;
  const int32_t side = GFH::SideOf(team);
  if (side >= 0) GFH::defensive_play[side] = 0;
  // The callback receives 1 for the home team and 0 for the away team, the reverse of the side
  // index.
  if (side >= 0 && GFH::clipboard.end_focused_play) GFH::clipboard.end_focused_play(side == 0 ? 1 : 0);
}

// Accepts a play only from the team now defending and only with the defensive kind in the low four
// bits. The whole word is stored, replacing any earlier call.
int32_t Rules_CallDefensivePlay(TEAM_GAME_RECORD* team, uint32_t play) {
  const int32_t side = GFH::SideOf(team);
  if (side < 0 || team != Rules_GetState()->defence || (play & 0xFu) != RULES_DEFENSIVE_PLAY_KIND) return 0;
  GFH::defensive_play[side] = play;
  return 1;
}
uint32_t Rules_GetCalledDefensivePlay(const TEAM_GAME_RECORD* team) {
  const int32_t side = GFH::SideOf(team);
  return side >= 0 ? GFH::defensive_play[side] : 0u;
}
void Rules_ClearCalledDefensivePlays() { GFH::defensive_play[0] = GFH::defensive_play[1] = 0; }

// A named player is final: he is stored and the situation word cleared. With null, the best
// on-court player by rating 5 is stored at once, so a choice stands while the side is still
// picking. If the side may not pick, that default remains and the situation word is left as it
// was.
void Rules_SetChosenPlayer(TEAM_GAME_RECORD* team, GAME_ACTOR* player) {
  const int32_t side = GFH::SideOf(team);
  if (side < 0) return;
  GFH::chosen[side] = player ? player : GFH::BestOnCourtByRating5(team);
  if (player) {
    GFH::situation = 0;
    return;
  }
  if (!GFH::clipboard.may_side_pick || !GFH::clipboard.may_side_pick(side)) return;
  GFH::situation = RULES_SITUATION_CHOOSING;
  if (GFH::clipboard.open_player_choice) GFH::clipboard.open_player_choice(side);
}
GAME_ACTOR* Rules_GetChosenPlayer(const TEAM_GAME_RECORD* team) {
  const int32_t side = GFH::SideOf(team);
  return side >= 0 ? GFH::chosen[side] : nullptr;
}
int32_t Rules_GetSituationWord() { return GFH::situation; }

// Clears calls and choices for both sides but leaves the request queue and the clipboard callbacks
// alone.
void Rules_ResetClipboardCalls() {
  Rules_ClearCalledDefensivePlays();
  GFH::chosen[0] = GFH::chosen[1] = nullptr;
  GFH::situation = 0;
}

void Rules_ResetPlayersForPreview() {
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  for (int32_t side = 0; side < 2; ++side) {
    const TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    for (GAME_ACTOR* a = t ? t->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
      if (a->flags & ACTOR_FLAG_SKIP) continue;
      Player_ClearScriptRecord(a);
      if (s.Behavior_ClearStack) s.Behavior_ClearStack(a);
      if (s.Behavior_RestoreControl) s.Behavior_RestoreControl(a);
      if (a->controller) a->controller->stick_magnitude = 0.0f;
      // Adding 0x8000 turns the actor half way round; the mask keeps the heading in 16 bits.
      if (a->physics) Anim_TurnActorTo(a, (a->physics->facing + 0x8000) & 0xFFFF);
    }
  }
  // A separate pass without the skip test, so the actors passed over above also lose all flags but
  // the kept one. It must follow the first pass, which still reads ACTOR_FLAG_SKIP.
  for (int32_t side = 0; side < 2; ++side) {
    const TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    for (GAME_ACTOR* a = t ? t->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
      a->flags &= RULES_PREVIEW_KEPT_FLAG;
  }
}

void Rules_AdvanceAllAnimations() {
  Player_AdvancePlayerAnimations();
  Behavior_AdvanceBenchAnimations();
  Player_AdvanceOtherActorAnimations();
}

void Rules_CheckBallLeftCourt(GAME_BALL* ball) {
  if (!ball || ball != Ball_GetCurrentBall() || GameMode_IsLocalVariant2()) return;
  const float* p = ball->position;
  // Court half-width and half-length from the centre. A ball exactly on the limit is still in.
  const bool off = std::fabs(p[0]) > 762.0f || std::fabs(p[2]) > 1432.56f;
  // A ball beyond the lines is not called out while it is high: at scale 1 it must be below
  // 23.622.
  if (off && p[1] < 2.0f * 11.811f * Ball_GetScale()) Rules_OnBallOutOfBounds(ball, 0, 0);
}
