#include "gameplay/ball/shots/ball_shot_start.h"
#include "gameplay/ball/shot_choice/contact_reaction.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/shot_choice/drive_choice.h"
#include "gameplay/ball/shot_choice/shot_request.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/ball/shot_choice/signature_picks.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_records.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"

namespace ball_shot_start_local {
BALL_SHOT_START_SEAMS seams = {};
std::vector<BALL_SHOT_ROW> shot_rows[BALL_SHOT_ROW_TABLES];
std::vector<BALL_FINISH_ROW> finish_rows;

constexpr float kBasketZ = 1274.445f;
constexpr int32_t kBehind = 21845;        // 120 degrees
constexpr float kContactRadius = 33.528f;  // times the scale
constexpr float kFirstBest = 9.0f;
// Style kinds and the signature packages they take.
constexpr int32_t kStyleJumpShot = 26, kStyleRunner = 21, kStyleDrive = 13;
constexpr int32_t kJumpPackage = 22, kJumpVariantPackage = 29, kRunnerPackage = 28, kHeadingPackage = 16;
constexpr uint32_t kOwnHeading = 0x20u;
constexpr uint32_t kDriveKeepsStart = 0x4u;

int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
int32_t Direction(const GAME_ACTOR* a) { return a->team ? Actor_GetAttackDirection(a->team) : 1; }
int32_t Handedness(const GAME_ACTOR* a) {
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  return row ? RosterRecord_GetHandedness(row) : 0;
}
// Control mode 7, 8, 9 of a drive shot: 1, 4, 2.
int32_t ControlValue(const GAME_ACTOR* a) {
  switch (a->controller ? a->controller->mode : 0) {
    case 7: return 1;
    case 8: return 4;
    case 9: return 2;
    default: return 0;
  }
}
int32_t HasHeadingOfItsOwn(int32_t shot_kind) { return shot_kind == 0 || shot_kind == 1 || shot_kind >= 5; }
int32_t Qualifies(const BALL_FINISH_ROW& r, uint32_t type_mask, uint32_t flag_word, uint32_t required) {
  // The request carries no rating groups of its own: a row that names
  // groups never meets them.
  return (r.type_mask & type_mask) != 0 && (r.flags & 0xfu) == 0 && (r.flags & flag_word) == required;
}
}  // namespace ball_shot_start_local
namespace BSS = ball_shot_start_local;

void Ball_SetShotStartSeams(const BALL_SHOT_START_SEAMS* seams) {
  BSS::seams = seams ? *seams : BALL_SHOT_START_SEAMS{};
}
const BALL_SHOT_START_SEAMS* Ball_GetShotStartSeams() { return &BSS::seams; }

const BALL_SHOT_ROW* Ball_PickShotRow(GAME_ACTOR*, const BALL_SHOT_REQUEST* request, BALL_SHOT_CHOICE* result,
                                      const BALL_SHOT_ROW* rows, int32_t count) {
  if (!request || !rows || !BSS::seams.Anim_TestShotRow) return nullptr;
  const BALL_SHOT_ROW* last = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const BALL_SHOT_ROW* r = &rows[i];
    if ((Ball_ResolveRowClip(r->animation) && BSS::seams.Anim_TestShotRow(r, 0, request)) ||
        (Ball_ResolveRowClip(r->mirrored) && BSS::seams.Anim_TestShotRow(r, 1, request)))
      last = r;
  }
  if (last && result) result->row = last;
  return last;
}

void Ball_SetShotRows(int32_t table, const BALL_SHOT_ROW* rows, int32_t count) {
  if (table < 0 || table >= BALL_SHOT_ROW_TABLES) return;
  BSS::shot_rows[table] = rows && count > 0 ? std::vector<BALL_SHOT_ROW>(rows, rows + count)
                                            : std::vector<BALL_SHOT_ROW>{};
}

// The shot choice's default evaluation: the table's last fitting row; the
// actor's own rows only below their use probability.
const void* Ball_EvalContactRows(GAME_ACTOR* actor, const BALL_SHOT_REQUEST* request, int32_t table) {
  if (table < 0 || table >= BALL_SHOT_ROW_TABLES) return nullptr;
  const std::vector<BALL_SHOT_ROW>& rows = BSS::shot_rows[table];
  const BALL_SHOT_ROW* r =
      Ball_PickShotRow(actor, request, nullptr, rows.data(), static_cast<int32_t>(rows.size()));
  if (r && table == BALL_SHOT_ROWS_OWN && !Util_RandomChance(r->use_probability))
    return nullptr;
  return r;
}

void Ball_SetFinishRows(const BALL_FINISH_ROW* rows, int32_t count) {
  BSS::finish_rows = rows && count > 0 ? std::vector<BALL_FINISH_ROW>(rows, rows + count)
                                       : std::vector<BALL_FINISH_ROW>{};
}

const BALL_FINISH_ROW* Ball_ChooseFinishAnimation(GAME_ACTOR* actor, const BALL_SHOT_REQUEST* request,
                                                  BALL_FINISH_CHOICE* result) {
  if (result) *result = BALL_FINISH_CHOICE{};
  if (!actor || !actor->physics || !request || !BSS::seams.Ball_CanFinishFromDistance ||
      !BSS::seams.Ball_CanFinishFromDistance(actor, request->distance_ft))
    return nullptr;
  const float d = static_cast<float>(BSS::Direction(actor));
  const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
  const float target[2] = {actor->physics->position[0] * d / scale,
                           (actor->physics->position[2] * d - BSS::kBasketZ) / scale};
  const BALL_FINISH_ROW* chosen = nullptr;
  BALL_FINISH_CHOICE best{};
  auto take = [&](const BALL_FINISH_ROW& r, int32_t mirrored, const ANIM_CLIP* clip) {
    chosen = &r;
    const int32_t angle = Util_DegreesToAngle16(r.angle_deg);
    best = {&r, clip, (mirrored ? -angle : angle) + request->facing_offset, r.time, mirrored};
  };
  const uint32_t masks[2][3] = {{request->type_mask, request->flag_word, request->required_flags},
                                {request->mirrored_type_mask, request->mirrored_flag_word,
                                 request->mirrored_required_flags}};
  // Scripted rows first, evaluated against the target.
  float score = BSS::kFirstBest;
  for (const BALL_FINISH_ROW& r : BSS::finish_rows) {
    if (!r.scripted || !BSS::seams.Ball_EvalContactRowBack) continue;
    for (int32_t m = 0; m < 2; ++m) {
      const ANIM_CLIP* clip = Ball_ResolveRowClip(m ? r.mirrored : r.animation);
      if (clip && BSS::Qualifies(r, masks[m][0], masks[m][1], masks[m][2]) &&
          BSS::seams.Ball_EvalContactRowBack(actor, &r, m, target, &score))
        take(r, m, clip);
    }
  }
  if (!chosen) {
    // Else the unscripted row whose end point lies nearest the target.
    float nearest = FLT_MAX;
    for (const BALL_FINISH_ROW& r : BSS::finish_rows) {
      if (r.scripted) continue;
      for (int32_t m = 0; m < 2; ++m) {
        const ANIM_CLIP* clip = Ball_ResolveRowClip(m ? r.mirrored : r.animation);
        if (!clip || !BSS::Qualifies(r, masks[m][0], masks[m][1], masks[m][2])) continue;
        const ANIM_ROOT_SAMPLE end = Anim_SampleRoot(clip, clip->duration);
        const float ex = (m ? -end.x : end.x) - target[0], ez = end.z - target[1];
        const float e = ex * ex + ez * ez;
        if (e < nearest) {
          nearest = e;
          take(r, m, clip);
        }
      }
    }
  }
  if (chosen && result) *result = best;
  return chosen;
}

BALL_SHOT_START_WORDS* Ball_GetShotStartWords(GAME_ACTOR* actor) {
  static_assert(sizeof(BALL_SHOT_START_WORDS) <= ANIM_STATE_PARAMS_BYTES, "inside the parameter block");
  return actor ? Anim_StateParams<BALL_SHOT_START_WORDS>(actor->anim_state) : nullptr;
}

namespace ball_shot_start_local {
// The style kind's signature entry (step 6); 0 and nothing picked for a
// kind without a package.
int32_t PickPackage(GAME_ACTOR* a, int32_t style_kind, const BALL_DRIVE_CHOICE& drive, int32_t handed,
                    MULTIANIM_SIGNATURE_PICK* pick) {
  switch (style_kind) {
    case kStyleJumpShot:
      if (seams.Anim_TestJumpShot && seams.Anim_TestJumpShot(a, 2, 16, 5)) {
        // The variant package gives way to the plain one when its flags say
        // so for the shooter's handedness.
        MULTIANIM_SIGNATURE_PICK variant{};
        if (Ball_PickSignatureAnimation(a, kJumpVariantPackage, &variant) &&
            !(variant.flags & (handed ? 8u : 4u))) {
          *pick = variant;
          return 1;
        }
      }
      return Ball_PickSignatureAnimation(a, kJumpPackage, pick);
    case kStyleRunner: return Ball_PickSignatureAnimation(a, kRunnerPackage, pick);
    case kStyleDrive:
      if (!drive.move) return 0;
      *pick = drive.pick;
      return 1;
    default: return 0;
  }
}

// The named script the shot state would start (the start's own test).
bool HasNamedScript(int32_t index) {
  const NAMED_SCRIPT_ROW* row = Player_GetNamedScriptRow(index);
  return row && row->script_offset >= 0 && Player_GetScriptCommandAt(static_cast<uint32_t>(row->script_offset));
}

// Step 10: on into the shot state, in place (no exit or enter runs).
void MoveOnToShotState(GAME_ACTOR* a, BALL_SHOT_START_WORDS* w) {
  ANIM_STATE* s = a->anim_state;
  if (w->shot_kind == 6 && !(s->flag_word1 & ANIM_BALL_IN_HANDS)) Anim_RestoreHoldFlag(a);
  s->prev_desc = s->desc;
  s->prev_time_in_state = s->time_in_state;
  s->desc = &MULTIANIM_STATE_SHOT;
  s->time_in_state = 0.0f;
  w->shot.jump_kind = -1;
  // A human contest shooter's release is graded against his clip's.
  if (GameType_IsThreePointContest()) GameType_StartShotTiming(a);
  Player_StartNamedScript(a, w->style_kind);
  if (seams.Ball_SetUpShotSampling) seams.Ball_SetUpShotSampling(a, w->animation);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  if (s->flag_word1 & ANIM_BALL_IN_HANDS) Anim_ClearHoldFlags(a);
  if (seams.Rules_NoticeShotStart) seams.Rules_NoticeShotStart(a);
  if (seams.TeamAI_RestoreControlHooks) seams.TeamAI_RestoreControlHooks(a);
  if (seams.Behavior_RefreshShotAi) seams.Behavior_RefreshShotAi(a);
  if (w->shot_kind == 3 && seams.MultiAnim_SetUpShotContact) seams.MultiAnim_SetUpShotContact(a);
}
}  // namespace ball_shot_start_local

int32_t Ball_EnterShotStart(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics || !actor->controller) return 0;
  ANIM_STATE* s = actor->anim_state;
  // The shot's action words start clean: the block may still hold the fill
  // of an earlier state's switch (0x4e bytes), whose guard word would keep
  // the jump shot from ever leaving the hands.
  if (BALL_ACTION_WORDS* a = Ball_GetActionWords(actor)) *a = BALL_ACTION_WORDS{};
  BALL_SHOT_START_WORDS* w = Ball_GetShotStartWords(actor);
  *w = BALL_SHOT_START_WORDS{};
  w->style_kind = -1;
  // A basket far behind a shooter who is not in stride: a turn shot.
  const float* p = actor->physics->position;
  const int32_t to_basket = static_cast<int32_t>(
      Util_Atan2Angle16(-p[0], static_cast<float>(BSS::Direction(actor)) * BSS::kBasketZ - p[2]));
  if (std::abs(BSS::Signed16(to_basket - Anim_GetActorFacing(actor))) > BSS::kBehind && !Ball_IsShooterInStride(actor) &&
      BSS::seams.MultiAnim_TryTurnShot &&
      BSS::seams.MultiAnim_TryTurnShot(actor, BSS::seams.Ball_GetTurnSide ? BSS::seams.Ball_GetTurnSide(actor) : 0))
    return 1;
  int32_t handed = 0;
  if (actor->kind == ACTOR_KIND_PLAYER) {
    if (COLLISION_BODY* body = actor->body) {
      body->radius = body->capped_radius = actor->scale * BSS::kContactRadius;
      body->handler = BSS::seams.Ball_TestContactReaction ? BSS::seams.Ball_TestContactReaction : Ball_TestContactReaction;
    }
    handed = BSS::Handedness(actor);
  }
  BALL_DRIVE_CHOICE drive{};
  drive.situation_mask = ~0u;
  int32_t chosen = 0;
  if (BSS::seams.Ball_ChooseDriveMove) {
    chosen = BSS::seams.Ball_ChooseDriveMove(actor, &drive);
  } else if (Ball_ChooseDriveMove(actor, &drive.situation_mask, &drive.situation_value)) {
    // The built chooser: its flag words are the situation and the clip of
    // the choice it played is the move (no kind: the style rows' drive
    // kinds are not the choices' numbers).
    chosen = 1;
    drive.move = actor->anim_player && actor->anim_player->layer_a ? actor->anim_player->layer_a->clip : nullptr;
  }
  if (chosen && drive.move && !(drive.situation_value & BSS::kDriveKeepsStart) && BSS::seams.Anim_TestDriveState &&
      BSS::seams.Anim_TestDriveState(actor))
    return 2;
  if (!drive.move) drive = BALL_DRIVE_CHOICE{nullptr, 0, drive.situation_mask, drive.situation_value, {}};
  // The style, the shot kind, the package.
  w->style_row = Ball_PickShotStyle(drive.situation_mask, drive.situation_value, 0u);
  w->style_kind = Ball_GetShotStyleRows()[w->style_row].style_kind;
  w->shot_kind = Ball_GetShotKindForStyle(w->style_row, drive.kind);
  if (w->style_row == 6) w->control_value = BSS::ControlValue(actor);
  // A style whose package gives no clip plays through its named script, and
  // a drive style plays the chosen move already running; a style with none
  // of these would hold the shooter in the shot state with the clip he came
  // in on (a looping stand or run) for good: the plain jump shot's package
  // takes its place, and with no clip for that either the shot does not
  // start.
  const bool scripted =
      BSS::HasNamedScript(w->style_kind) || (w->style_kind == BSS::kStyleDrive && drive.move);
  MULTIANIM_SIGNATURE_PICK pick{};
  if (BSS::PickPackage(actor, w->style_kind, drive, handed, &pick) ||
      (!scripted && BSS::PickPackage(actor, BSS::kStyleJumpShot, drive, handed, &pick))) {
    w->angles[0] = MultiAnim_DegreesToAngle(pick.angles_deg[0]);
    w->angles[1] = MultiAnim_DegreesToAngle(pick.angles_deg[1]);
    w->angles[2] = MultiAnim_DegreesToAngle(pick.turn_deg);
    w->speed = pick.speed > 0.0f ? pick.speed : 1.0f;
    if (BSS::seams.Ball_GetShotOverride && BSS::seams.Ball_GetShotOverride(actor, &pick)) {
      pick.mirrored = 0;
      w->angles[0] = MultiAnim_DegreesToAngle(pick.angles_deg[0]);
      w->angles[1] = MultiAnim_DegreesToAngle(pick.angles_deg[1]);
    }
  }
  if (!pick.animation && !scripted) return BALL_SHOT_START_NONE;
  if (pick.animation) {
    // The heading signature: the entry's own, else the player's jump-shot
    // heading entry; its turn aims the play.
    if (BSS::HasHeadingOfItsOwn(w->shot_kind)) {
      MULTIANIM_SIGNATURE_PICK heading = pick;
      if ((pick.flags & BSS::kOwnHeading) || Ball_PickSignatureAnimation(actor, BSS::kHeadingPackage, &heading)) {
        w->angles[1] = MultiAnim_DegreesToAngle(heading.angles_deg[1]);
        const ANIM_CLIP* aim = heading.mirrored && heading.mirrored_animation ? heading.mirrored_animation
                                                                              : heading.animation;
        w->shot.turn = Ball_GetShotHeadingOffset(actor, aim, 0, 0.0f);
      }
    }
    // A mirrored shot takes the other hand's entry.
    if (BSS::seams.Ball_ChooseShotMirror && BSS::seams.Ball_ChooseShotMirror(actor, &pick) && pick.mirrored_animation)
      pick.mirrored = !pick.mirrored;
    pick.speed = w->speed;
    // The kept choice is played by the shot state's tail, the one start of
    // a shot state's animation.
    Ball_SetShotSignature(actor, &pick);
    Ball_FinishShotStateStart(actor);
    const BALL_SHOT_LAYER* layer = Ball_GetShotLayer(actor);
    w->animation = layer ? layer->animation : nullptr;
    if (w->animation && !(s->flag_word1 & ANIM_BALL_IN_HANDS)) {
      w->hold_set = 1;
      for (int32_t i = 0; i < 4; ++i) w->hold_position[i] = p[i];
    }
  }
  BSS::MoveOnToShotState(actor, w);
  return 0;
}

int32_t Ball_ChooseGeneralShot(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics || !actor->controller) return 0;
  const int32_t r = Ball_EnterShotStart(actor);
  return r == BALL_SHOT_START_NONE ? 0 : r + 1;
}

void Anim_RestoreHoldFlag(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  if (s->flag_word1 & 0x40u)
    s->flag_word1 &= ~ANIM_BALL_IN_HANDS;
  else
    s->flag_word1 |= ANIM_BALL_IN_HANDS;
  s->flag_word1 &= ~0x00c00000u;
}

void Anim_ClearHoldFlags(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  const uint32_t had5 = s->flag_word1 & (1u << 5);
  s->flag_word1 &= ~((1u << 5) | (1u << 7) | (1u << 8));
  if (had5) s->flag_word1 |= 1u << 6;
}
