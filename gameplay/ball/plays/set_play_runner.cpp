/*
 * Runs one set play per frame as a state machine over the play's step words. Ball_RunSetPlay first
 * settles an open option phase, then frees the slots whose part is done, then checks whether the
 * ball has ended or frozen the play, and only after that lets time pass and starts steps. An open
 * option phase holds the step loop back until a watcher or the entry pass closes it and picks the
 * word to go on from. Ball_StartSetPlayState must have filled the state before the first frame.
 */
#include "gameplay/ball/plays/set_play_runner.h"

#include <cfloat>
#include <cstring>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "engine/memory/window.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_steps.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/route_wait_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/tendencies/gameplay_utilities.h"
#include "gameplay/multianim/tendencies/play_data_helpers.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace set_play_runner_local {
constexpr int32_t kRestartWait = 18;  // the game waits for the restart callback
constexpr int32_t kDeadBall = 8;
constexpr uint32_t kAnimBusyBit = 0x20000u;
constexpr int32_t kCategoryCatch = 0x1d;
constexpr int32_t kActorPlayer = 1;
// Ball states.
constexpr int32_t kBallHeld = 1, kBallShot = 3, kBallPass = 5, kBallOutOfPlay = 8, kBallDead = 9;

SET_PLAY_RUNNER_SERVICES services = {};
constexpr SetPlayState MakeState() {
  SetPlayState s{};
  s.start_time = PLAY_NEVER;
  return s;
}
constinit SetPlayState state = MakeState();

uint32_t AnimFlags(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->state_flags : 0u; }
bool Waiting() { return GameType_GetCurrentStateId() == kRestartWait; }

// The play practice's record while that mode (play type 3, option 4) runs
// a practice; an active flag left from an earlier game in that mode counts
// for nothing in another.
PLAY_PRACTICE_STATE* Practice() {
  if (GameMode_GetPlayType() != 3 || GameMode_GetPlayTypeOption() != 4) return nullptr;
  PLAY_PRACTICE_STATE* p = Ball_GetPlayPractice();
  return p && p->active ? p : nullptr;
}

// The ball's holder when he is an on-court player; null otherwise.
GAME_ACTOR* CourtHolder() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h = ball ? ball->holder : nullptr;
  return h && h->kind == kActorPlayer ? h : nullptr;
}

bool IsHuman(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot >= 0; }

void Finish(SetPlayState* play) {
  // The block, the players and the word index stay as they were; the flag alone makes later calls
  // of Ball_RunSetPlay return at once.
  play->finished = 1;
  if (services.Overlay_ResetGoalPopup) services.Overlay_ResetGoalPopup();
}

// Every receiver goes back to walking to its target, its lead point dropped.
void ReleaseReceivers(PLAY_STATE* b) {
  for (PLAY_SLOT& s : b->slots)
    if (s.role_state == PLAY_ROLE_RECEIVER) {
      s.role_state = PLAY_ROLE_ACTING;
      s.lead_target_valid = 0;
    }
}

// The option phase ends and the play goes on at w when w is positive.
void Continue(SetPlayState* play, int32_t w) {
  PLAY_STATE* b = &play->block;
  // The caller has already picked w out of these words, so clearing them here cannot lose it. With
  // w at 0 the word index stays where the option step's own advance left it, and the play goes on
  // with the word after that step.
  for (int32_t& o : b->branch) o = 0;
  b->option_phase = PLAY_OPTION_NONE;
  if (w > 0) play->word_index = w;
}

bool TeamAIRunning() { return services.team_ai_running ? services.team_ai_running() != 0 : true; }

float FloorDistance2(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0];
  const float dz = a[2] - b[2];
  return dx * dx + dz * dz;
}
}  // namespace set_play_runner_local

namespace SPR = set_play_runner_local;

void Ball_SetSetPlayRunnerServices(const SET_PLAY_RUNNER_SERVICES* services) {
  SPR::services = services ? *services : SET_PLAY_RUNNER_SERVICES{};
}
const SET_PLAY_RUNNER_SERVICES& Ball_GetSetPlayRunnerServices() { return SPR::services; }

SetPlayState* Ball_GetSetPlayState() { return &SPR::state; }
void Ball_ResetSetPlayState() { SPR::state = SPR::MakeState(); }

int32_t Ball_StartSetPlayState(SetPlayState* play, uint32_t handle, const PLAY_RECORD* record,
                               GAME_ACTOR* const players[PLAY_SLOTS], float x_scale, float z_scale) {
  if (!play) return 0;
  // The play starter's own words (kind, clocks, art) are its to keep.
  play->play = handle;
  play->data = nullptr;
  play->block = PLAY_STATE{};
  play->step_time = 0.0f;
  play->wait_time = 0.0f;
  play->word_index = 0;
  play->finished = 0;
  play->live = 0;
  // The copy goes element by element and the array is not cleared beforehand, because players may
  // be this very array.
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) play->players[i] = players ? players[i] : nullptr;
  if (record) {
    play->data = record;
    Ball_InitPlayState(&play->block, record, x_scale, z_scale);
  }
  // The finished flag keeps Ball_RunSetPlay away from a record without words; its step loop reads
  // the words without testing the pointer.
  if (!record || !Ball_GetPlayWords(record)) {
    play->finished = 1;
    return 0;
  }
  return 1;
}

int32_t Ball_PlayYieldsToHuman(const PLAY_RECORD* record) {
  return record && (record->flags & PLAY_FLAGS_VARIANT) ? 1 : 0;
}

void Ball_EndPlayPractice(int32_t result, bool only_running) {
  PLAY_PRACTICE_STATE* p = SPR::Practice();
  if (!p || SPR::Waiting()) return;
  // With only_running a result that is already set survives. The normal end of a play passes true,
  // so a practice marked as failed earlier in the play is not turned into a completed one.
  if (only_running && p->result != PLAY_PRACTICE_RUNNING) return;
  p->result = result;
  if (SPR::services.end_play_practice) SPR::services.end_play_practice(5.0f);
}

int32_t Ball_FindPlaySlot(const SetPlayState* play, const GAME_ACTOR* player) {
  if (!play || !player) return -1;
  for (int32_t i = 0; i < PLAY_SLOTS; ++i)
    if (play->players[i] == player) return i;
  return -1;
}

void Ball_UpdateSlotPathCursor(SetPlayState* play) {
  if (!play) return;
  const int32_t slot = play->block.ball_slot;
  if (slot < 0 || slot >= PLAY_SLOTS) return;
  const GAME_ACTOR* a = play->players[slot];
  PLAY_PATH_REQUEST& r = play->block.slots[slot].path[0];
  if (!a || !a->physics || r.count <= 0 || !r.points) return;
  const MULTIANIM_PACKED_PATH path{static_cast<const uint32_t*>(Window_FromOffset(r.points)), r.count, r.origin_x,
                                   r.origin_z, r.x_scale, r.z_scale};
  const float* at = a->physics->position;
  int32_t i = r.point_index < 0 ? 0 : r.point_index;
  for (; i < r.count; ++i) {
    float p[4], tangent[4];
    MultiAnim_SamplePackedPath(p, tangent, &path, i, 1.0f);
    // The sign tells whether the point is still ahead. With the tangent along +x and the point at
    // x = 300, a player at 280 gives a positive product and stops the search, while one at 320
    // gives a negative one and the next point is tried. A zero tangent gives 0 and stops it too.
    if ((p[0] - at[0]) * tangent[0] + (p[2] - at[2]) * tangent[2] >= 0.0f) break;
  }
  if (i != r.point_index) r.sub_step = 0;
  r.point_index = i;
}

void Ball_EvaluatePlayPath(const PLAY_PATH_REQUEST* r, int32_t segment, float t, float point[4], float tangent[4]) {
  if (!point || !tangent) return;
  // A null request, a request without points and one with a count of 0 all become a null pointer
  // with count 0, so Ball_FindNearestPathPoint may pass on a record whose path is null.
  const uint32_t* words = r && r->points && r->count > 0 ? static_cast<const uint32_t*>(Window_FromOffset(r->points))
                                                          : nullptr;
  const MULTIANIM_PACKED_PATH path{words, words ? r->count : 0, r ? r->origin_x : 0, r ? r->origin_z : 0,
                                   r ? r->x_scale : 1.0f, r ? r->z_scale : 1.0f};
  MultiAnim_SamplePackedPath(point, tangent, &path, segment, t);
}

void Ball_FindNearestPathPoint(const PLAY_PATH_REQUEST* path, BALL_NEAREST_PATH_POINT* record) {
  if (!path || !record) return;
  constexpr int32_t kSamples = 10;
  float target[4], tangent[4];
  const int32_t last = record->path && record->path->count > 0 ? record->path->count - 1 : 0;
  Ball_EvaluatePlayPath(record->path, last, 1.0f, target, tangent);
  const int32_t segments = path->points && path->count > 0 ? path->count : 1;
  float best = FLT_MAX;
  for (int32_t segment = 0; segment < segments; ++segment)
    for (int32_t k = 0; k < kSamples; ++k) {
      float at[4];
      // Fraction 1 is left out because the next segment's fraction 0 is the same point. The path's
      // own end is therefore no candidate: three segments give 30 samples, the last at 0.9 of
      // segment 2.
      Ball_EvaluatePlayPath(path, segment, static_cast<float>(k) / kSamples, at, tangent);
      const float d = SPR::FloorDistance2(at, target);
      if (!(d < best)) continue;
      best = d;
      std::memcpy(record->point, at, sizeof record->point);
      record->segment = segment;
      record->sample = k;
    }
}

int32_t Actor_HasReachedPlayTarget(const SetPlayState* play, const GAME_ACTOR* player) {
  const int32_t slot = Ball_FindPlaySlot(play, player);
  if (slot < 0 || !play->block.targets_valid || !player->physics) return 0;
  const float r = PLAY_TARGET_REACH;
  // Both sides are squared, which saves the root; the limit is about 2090. A player 30 off on both
  // axes (1800) has arrived, one 35 off on both (2450) has not.
  return SPR::FloorDistance2(player->physics->position, play->block.slots[slot].target) <= r * r ? 1 : 0;
}

int32_t Ball_GetSlotStepState(const SetPlayState* play, const GAME_ACTOR* player, float start_delay) {
  const int32_t slot = Ball_FindPlaySlot(play, player);
  if (slot < 0 || play->block.slots[slot].role_state == PLAY_ROLE_IDLE) return 0;
  return play->wait_time - start_delay < PLAY_BUSY_LIMIT ? PLAY_STEP_NOT_YET : PLAY_STEP_ABORT;
}

int32_t Ball_GetHolderStepState(const GAME_ACTOR* player, const SetPlayState* play, float start_delay) {
  // Without the ball the answer is a plain wait, however long it has lasted. Ball_RunSetPlay puts
  // the limit on that case, as it adds up the frames answered with PLAY_STEP_NOT_YET.
  if (!player || !Anim_ActorHoldsBall(player)) return PLAY_STEP_NOT_YET;
  return Ball_GetSlotStepState(play, player, start_delay);
}

void Ball_ClearPlayStack(GAME_ACTOR* player) {
  if (!player) return;
  const bool computer = !SPR::IsHuman(player);
  if (computer && SPR::services.is_situation_holder && SPR::services.is_situation_holder(player)) return;
  if (GameType_GetCurrentStateId() == SPR::kDeadBall && SPR::services.Actor_GetDesignatedPlayer &&
      SPR::services.Actor_GetDesignatedPlayer() == player)
    return;
  Behavior_ClearStack(player);
}

int32_t Ball_IsSetPlayEntryDone(const SetPlayState* play, int32_t slot) {
  const PLAY_SLOT& s = play->block.slots[slot];
  const GAME_ACTOR* p = play->players[slot];
  switch (s.role_state) {
    case PLAY_ROLE_IDLE:
      return 1;
    case PLAY_ROLE_ACTING:
      return s.no_wait || Actor_HasReachedPlayTarget(play, p) ? 1 : 0;
    case PLAY_ROLE_PASSER:
      // A passer counts as done once a busy animation runs, even before the ball has left him. The
      // catch category is excluded, so that a player still catching the ball is not taken for one
      // who has passed it. Without a player neither test succeeds and the slot stays bound.
      if ((SPR::AnimFlags(p) & SPR::kAnimBusyBit) && Anim_GetStateCategory(p) != SPR::kCategoryCatch) return 1;
      return p && !Anim_ActorHoldsBall(p) ? 1 : 0;
    case PLAY_ROLE_RECEIVER:
      return p && Anim_ActorHoldsBall(p) ? 1 : 0;
    case PLAY_ROLE_SCREEN_PARTNER:
      // A partner the screen sends on at once (no-wait) is free for his
      // next step; any other partner or hand-off partner stays bound.
      return s.no_wait ? 1 : 0;
    default:
      return 0;
  }
}

void Ball_TakeReceiverOption(SetPlayState* play, int32_t slot) {
  PLAY_STATE* b = &play->block;
  const int32_t w = b->branch[slot];
  // This turns the catching slot to PLAY_ROLE_ACTING as well. EntryPass sets that slot idle right
  // after the call, so only the other receivers walk on to their targets.
  SPR::ReleaseReceivers(b);
  b->ball_slot = slot;
  SPR::Continue(play, w);
}

void Ball_TakeDribbleOption(SetPlayState* play, int32_t slot, int32_t branch) {
  PLAY_STATE* b = &play->block;
  PLAY_SLOT& s = b->slots[slot];
  if (branch == 1) {
    b->ball_slot = slot;
    s.role_state = PLAY_ROLE_ACTING;
    // From mode 2 on, the slot carries a second path and target for after the dribble. They move
    // into first place because the arrival test and the path cursor read only the first ones.
    if (s.path_mode >= 2) {
      s.path[0] = s.path[1];
      std::memcpy(s.target, s.second_target, sizeof s.target);
      s.path_mode = 1;
    }
    SPR::ReleaseReceivers(b);
    SPR::Continue(play, b->branch[1]);
    return;
  }
  s.path_mode = 1;
  // For this option the branch words are indexed by the branch taken, not by a slot. A branch out
  // of range gives 0, which leaves the word index alone.
  SPR::Continue(play, branch >= 0 && branch < PLAY_SLOTS ? b->branch[branch] : 0);
}

void Ball_WatchPassOrKeepOption(SetPlayState* play) {
  PLAY_STATE* b = &play->block;
  const float now = GameTimer_GetRootSeconds();
  // option_time has two meanings. While it lies ahead of now, receivers are still on their way;
  // once none is short of his target it is set to now and becomes the start of the keep delay. If
  // the last one arrives at 30.0 s, the keep option opens just after 30.5 s.
  if (b->option_time > now) {
    for (int32_t i = 0; i < PLAY_SLOTS; ++i)
      if (b->slots[i].role_state == PLAY_ROLE_RECEIVER && !Actor_HasReachedPlayTarget(play, play->players[i]))
        return;
    b->option_time = now;
    return;
  }
  if (GameMode_IsLocalVariant2()) return;
  GAME_ACTOR* h = SPR::CourtHolder();
  const int32_t hs = b->ball_slot;
  // A failed test here does not restart the delay, so the option is taken on the first frame after
  // it on which the handler holds the ball outside a busy animation.
  if (!h || hs < 0 || hs >= PLAY_SLOTS || play->players[hs] != h || (SPR::AnimFlags(h) & SPR::kAnimBusyBit)) return;
  if (now - b->option_time <= PLAY_KEEP_DELAY) return;
  MultiAnim_ResolveKeepOption(play);
  // The keep option has been chosen, so a pass still on top of the holder's stack must go.
  if (Behavior_IsPassOnTop(h)) Behavior_PopOne(h);
}

void Ball_ResolveScreenOption(SetPlayState* play, int32_t point) {
  PLAY_STATE* b = &play->block;
  const int32_t slot = b->option_owner;
  // Only the path's last point settles the option: with 4 points, 0 to 2 return here and 3 goes
  // on.
  if (slot < 0 || slot >= PLAY_SLOTS || point < b->slots[slot].path[0].count - 1) return;
  PLAY_SLOT& s = b->slots[slot];
  const bool dribble_on = s.path_mode >= 2;
  s.path_mode = 1;
  GAME_ACTOR* h = SPR::CourtHolder();
  for (int32_t i = 0; i < PLAY_SLOTS; ++i)
    if (h && h == play->players[i] && i != slot && b->slots[i].role_state == PLAY_ROLE_HANDOFF_PARTNER) {
      // Handed off: the screener goes on along his hand-off path.
      if (dribble_on) {
        s.path[0] = s.path[1];
        std::memcpy(s.target, s.second_target, sizeof s.target);
        s.role_state = PLAY_ROLE_ACTING;
      }
      b->ball_slot = i;
      SPR::Continue(play, b->branch[0]);
      return;
    }
  b->ball_slot = slot;
  SPR::Continue(play, b->branch[1]);
}

void Ball_WatchScreenOptions(SetPlayState* play) {
  const PLAY_STATE* b = &play->block;
  const int32_t slot = b->option_owner;
  const GAME_ACTOR* a = slot >= 0 && slot < PLAY_SLOTS ? play->players[slot] : nullptr;
  if (!a || !a->physics) return;
  const PLAY_PATH_REQUEST& r = b->slots[slot].path[0];
  const auto* words = r.points ? static_cast<const uint32_t*>(Window_FromOffset(r.points)) : nullptr;
  if (!words) return;
  const float* at = a->physics->position;
  float from[4] = {};
  for (int32_t i = 0; i < r.count; ++i) {
    float p[4];
    Ball_DecodePlayPoint(p, words[i], r.x_scale, r.z_scale);
    const float ahead = i > 0 ? (p[0] - at[0]) * (p[0] - from[0]) + (p[2] - at[2]) * (p[2] - from[2]) : 1.0f;
    // Passed: within the reach (walkers stop short of a point), or beyond a
    // later point along its segment. The first segment starts at his old
    // spot, where a player elsewhere on the court never stood: only the
    // reach counts there.
    if (SPR::FloorDistance2(p, at) <= PLAY_TARGET_REACH * PLAY_TARGET_REACH || (i > 0 && ahead <= 0.0f)) {
      Ball_ResolveScreenOption(play, i);
      return;
    }
    std::memcpy(from, p, sizeof from);
  }
}

int32_t Ball_EndSetPlayWhenOver(SetPlayState* play) {
  if (!play || play->finished || !play->data) return play ? play->finished : 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t st = ball ? ball->state : 0;
  // live is set once the ball is held or passed and is not cleared here. A play called while the
  // ball is out of play or dead is therefore not ended by that same state. A shot or an opposing
  // holder ends the play whether live is set or not.
  if (st == SPR::kBallHeld || st == SPR::kBallPass) play->live = 1;
  const GAME_ACTOR* h = SPR::CourtHolder();
  const TEAM_GAME_RECORD* team = nullptr;
  for (const GAME_ACTOR* p : play->players)
    if (p && !team) team = p->team;
  const bool shot = st == SPR::kBallShot;
  const bool dead = play->live && (st == SPR::kBallOutOfPlay || st == SPR::kBallDead);
  const bool turnover = h && team && h->team != team;
  if (!shot && !dead && !turnover) return 0;
  Ball_EndPlayPractice(PLAY_PRACTICE_FAILED, true);
  SPR::Finish(play);
  return 1;
}

namespace set_play_runner_local {

// Step 3 of the frame: the done slots go idle, taking the receiver and
// pass branches of the option phases on the way.
void EntryPass(SetPlayState* play) {
  PLAY_STATE* b = &play->block;
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) {
    if (!Ball_IsSetPlayEntryDone(play, i)) continue;
    PLAY_SLOT& s = b->slots[i];
    // The phase is read again for each slot because taking a branch clears it. When two receivers
    // are done in one frame, the lower slot takes its branch and the other is no longer a receiver
    // when its turn comes, so only one branch is followed.
    const int32_t phase = b->option_phase;
    if (s.role_state == PLAY_ROLE_RECEIVER && (phase == PLAY_OPTION_PASS || phase == PLAY_OPTION_KEEP)) {
      Ball_TakeReceiverOption(play, i);
    } else if (phase == PLAY_OPTION_DRIBBLE && i == b->option_owner) {
      s.path_mode = 1;
      Continue(play, b->branch[0]);
    }
    s.role_state = PLAY_ROLE_IDLE;
    s.path_active = 0;
    s.lead_target_valid = 0;
  }
}

// Step 5: 1 when a foreign holder broke (finished) or froze the play.
bool ForeignHolder(SetPlayState* play) {
  GAME_ACTOR* h = CourtHolder();
  const int32_t hs = play->block.ball_slot;
  const GAME_ACTOR* handler = hs >= 0 && hs < PLAY_SLOTS ? play->players[hs] : nullptr;
  // Someone other than the handler may hold the ball without breaking the play: while a pass is on
  // top of his stack, while a busy animation runs, and during the whole dribble phase.
  if (!h || h == handler || play->block.option_phase == PLAY_OPTION_DRIBBLE || Behavior_IsPassOnTop(h) ||
      (AnimFlags(h) & kAnimBusyBit))
    return false;
  if (Practice()) {
    Ball_EndPlayPractice(PLAY_PRACTICE_FAILED, false);
  } else if (IsHuman(h) && !Ball_PlayYieldsToHuman(play->data)) {
    return true;  // frozen: no time passes
  }
  Finish(play);
  return true;
}
}  // namespace set_play_runner_local

void Ball_RunSetPlay(SetPlayState* play, float dt) {
  if (!play || play->finished || !play->data) return;
  PLAY_STATE* b = &play->block;
  switch (b->option_phase) {
    case PLAY_OPTION_KEEP:
      Ball_WatchPassOrKeepOption(play);
      break;
    case PLAY_OPTION_DRIBBLE: {
      const int32_t slot = b->option_owner;
      const GAME_ACTOR* d = slot >= 0 && slot < PLAY_SLOTS ? play->players[slot] : nullptr;
      // Slot 0 only gives the reference something valid to bind to. With an owner out of range d
      // is null, and s is not read.
      const PLAY_SLOT& s = b->slots[slot >= 0 && slot < PLAY_SLOTS ? slot : 0];
      if (d && d->physics &&
          SPR::FloorDistance2(s.second_target, d->physics->position) < s.dribble_radius * s.dribble_radius)
        Ball_TakeDribbleOption(play, slot, 1);
      break;
    }
    case PLAY_OPTION_SCREEN:
      Ball_WatchScreenOptions(play);
      break;
    default:
      break;  // 0 and 1 have no work here
  }
  // This comes after the option watchers, so a dribble target reached in this frame wins over
  // branch 0. It comes before the step loop, so a slot freed now can take its next step in the
  // same frame.
  SPR::EntryPass(play);
  if (Ball_EndSetPlayWhenOver(play)) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t ball_state = ball ? ball->state : 0;
  // 1 and 5 are the held and passed states. In any other state the frame ends here with both
  // clocks stopped, but the play itself stays unfinished and can go on later.
  if (GameMode_IsLocalVariant2() || (ball_state != 1 && ball_state != 5)) {
    Ball_EndPlayPractice(PLAY_PRACTICE_FAILED, true);
    return;
  }
  if (SPR::ForeignHolder(play)) return;
  play->step_time += dt;
  if (b->option_phase != PLAY_OPTION_NONE) {
    // An option nobody takes (no catch, no hand-off) cannot go on.
    if (play->step_time >= PLAY_BUSY_LIMIT) {
      Ball_EndPlayPractice(PLAY_PRACTICE_FAILED, false);
      SPR::Finish(play);
    }
    return;
  }
  const uint32_t* words = Ball_GetPlayWords(play->data);
  // Several steps can start in one frame. Each start sets step_time to 0, so a following step with
  // start time 0 is tried at once, while one with 0.5 waits half a second from here.
  for (;;) {
    const uint32_t* at = words + play->word_index;
    PLAY_STEP* step = Ball_GetPlayStep(Ball_PlayWordKind(*at));
    if (!step) {
      SPR::Finish(play);
      return;
    }
    // Decode loads the words into the step that Execute and Apply then work from, so start_time
    // may be read only after it. A step that is not due yet is decoded again every frame.
    const int32_t used = step->Decode(at, b->x_scale, b->z_scale);
    if (step->start_time > play->step_time) return;
    switch (step->Execute(play)) {
      case PLAY_STEP_STARTED:
        step->Apply(b);
        play->word_index += used;
        play->step_time = 0.0f;
        play->wait_time = 0.0f;
        // While an option is open the next word is not settled, since a branch may move the word
        // index, so the loop must not read on.
        if (SPR::TeamAIRunning() && b->option_phase == PLAY_OPTION_NONE) continue;
        return;
      case PLAY_STEP_NOT_YET:
        play->wait_time += dt;
        // A ball that never reaches the step's player: the play cannot go on.
        if (play->wait_time - step->start_time < PLAY_BUSY_LIMIT) return;
        Ball_EndPlayPractice(PLAY_PRACTICE_FAILED, false);
        SPR::Finish(play);
        return;
      case PLAY_STEP_ABORT:
        Ball_EndPlayPractice(PLAY_PRACTICE_FAILED, false);
        SPR::Finish(play);
        return;
      default: {
        bool busy = false;
        for (const PLAY_SLOT& s : b->slots) busy |= s.role_state != PLAY_ROLE_IDLE;
        // Busy slots hold back the end of the play, but only until wait_time reaches 5 s; after
        // that it ends with them still busy. The last started step set wait_time to 0.
        if (play->wait_time < PLAY_END_WAIT && busy) {
          play->wait_time += dt;
          return;
        }
        Ball_EndPlayPractice(PLAY_PRACTICE_COMPLETED, true);
        SPR::Finish(play);
        return;
      }
    }
  }
}
