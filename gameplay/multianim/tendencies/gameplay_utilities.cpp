#include "gameplay/multianim/tendencies/gameplay_utilities.h"

#include <algorithm>

#include "engine/font/text.h"
#include "engine/math/angle.h"
#include "engine/text/format.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/players/order/game_state.h"
#include "engine/input/actor_controller.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_lookup.h"

namespace gameplay_utilities_local {
const TEAM_GAME_RECORD* Offence() {
  const RULES_STATE* rules = Rules_GetState();
  return rules ? rules->offence : nullptr;
}
const TEAM_GAME_RECORD* OwnTeam(const GAME_ACTOR* actor) {
  return actor && actor->kind == ACTOR_KIND_PLAYER && actor->team ? actor->team : Player_GetTeamGameRecord(0);
}
float BasketZ(const TEAM_GAME_RECORD* team) { return static_cast<float>(Actor_GetAttackDirection(team)) * MULTIANIM_BASKET_Z; }
float SquaredDist(const float* p, const TEAM_GAME_RECORD* team) {
  const float dz = BasketZ(team) - p[2];
  return p[0] * p[0] + dz * dz;
}
const TEAM_GAME_RECORD* AttackedBy(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* o = Offence();
  return o ? o : OwnTeam(actor);
}
int32_t AngleTo(const float* p, float basket_z) {
  return static_cast<int32_t>(Util_Atan2Angle16(-p[0], basket_z - p[2]));
}
constexpr int32_t kFacingGameTypeKind = 2;
constexpr int32_t kThrowInState = 8;
constexpr uint32_t kThrowInFacingRule = 1u << 10;  // of rule word 2
constexpr int32_t kOverrideKinds[2] = {37, 38};
}  // namespace gameplay_utilities_local

namespace GUL = gameplay_utilities_local;

float MultiAnim_SquaredDistToBasketPoint(const float point[4]) {
  const TEAM_GAME_RECORD* o = GUL::Offence();
  return GUL::SquaredDist(point, o ? o : Player_GetTeamGameRecord(0));
}

float MultiAnim_SquaredDistToBasket(const GAME_ACTOR* actor) {
  return actor && actor->physics ? GUL::SquaredDist(actor->physics->position, GUL::AttackedBy(actor)) : 0.0f;
}

float MultiAnim_SquaredDistToOwnBasket(const GAME_ACTOR* actor) {
  return actor && actor->physics ? GUL::SquaredDist(actor->physics->position, GUL::OwnTeam(actor)) : 0.0f;
}

int32_t MultiAnim_AngleToBasket(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  const float* p = actor->physics->position;
  return GUL::AngleTo(p, GUL::BasketZ(GUL::AttackedBy(actor)));
}

int32_t MultiAnim_FacingTowardBasket(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  const float* p = actor->physics->position;
  const float basket_z = GUL::BasketZ(GUL::OwnTeam(actor));
  const int32_t a = GUL::AngleTo(p, basket_z);
  const bool own_facing = GameMode_IsLocalVariant2() || GameType_GetCurrentKind() == GUL::kFacingGameTypeKind ||
                          (GameType_GetCurrentStateId() == GUL::kThrowInState &&
                           (GameType_GetRuleWord(2) & GUL::kThrowInFacingRule));
  const int32_t r = own_facing ? Anim_GetActorFacing(actor) : a;
  if (!GameMode_IsOverrideEnabled()) return r;
  int32_t flags[2];
  const int32_t kind = MultiAnim_GetOverrideKind(flags);
  for (int32_t i = 0; i < 2; ++i)
    if (kind == GUL::kOverrideKinds[i] && !flags[i]) return GUL::AngleTo(p, -basket_z);
  return r;
}

void MultiAnim_StepSlide(GAME_ACTOR* actor, MULTIANIM_SLIDE_RECORD* slide) {
  if (!slide) return;
  slide->elapsed += GameTimer_GetLastStep();
  Anim_EaseOffset(actor, ANIM_EASE_SMOOTHSTEP, slide->elapsed, slide->window, slide->displacement[0],
                  slide->displacement[1], &slide->progress);
}

void MultiAnim_ClampToCourt(float point[4], float margin) {
  const float x = MULTIANIM_COURT_HALF_WIDTH + margin;
  const float z = MULTIANIM_COURT_HALF_LENGTH + margin;
  point[0] = std::clamp(point[0], -x, x);
  point[2] = std::clamp(point[2], -z, z);
}

void MultiAnim_SnapshotActorPhysics() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (ACTOR_PHYSICS* p = a->physics)
      for (int32_t c = 0; c < 4; ++c) p->previous_position[c] = p->position[c];
}

int32_t MultiAnim_GetPlayBookKey(int32_t team_key, int32_t slot) {
  // The slot comes from roster data: one outside the fifty keys reads none.
  if (slot < 0 || slot >= MULTIANIM_PLAY_BOOK_SLOTS) return 0;
  const auto* book = static_cast<const PLAYBOOKDATA*>(RosterData_FindPlaybookById(team_key, nullptr));
  return book ? book->values[slot] : 0;
}

void MultiAnim_ResolveKeepOption(SetPlayState* play) {
  PLAY_STATE* b = play ? &play->block : nullptr;
  if (!b || b->option_phase != PLAY_OPTION_KEEP) return;
  for (PLAY_SLOT& s : b->slots)
    if (s.role_state == PLAY_ROLE_PASSER || s.role_state == PLAY_ROLE_RECEIVER) {
      s.role_state = PLAY_ROLE_ACTING;
      s.lead_target_valid = 0;
    }
  if (b->option_owner >= 0 && b->option_owner < PLAY_SLOTS && b->branch[b->option_owner] > 0)
    play->word_index = b->branch[b->option_owner];
  b->option_phase = PLAY_OPTION_NONE;
  for (int32_t& w : b->branch) w = 0;
}

void MultiAnim_SetBit0(int32_t* word) {
  if (word) *word |= 1;
}

int32_t MultiAnim_HasHandMark(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && (actor->anim_state->flag_word1 & 0x20u) ? 1 : 0;
}

int32_t MultiAnim_PlayStepHasFlags600(const PLAY_RECORD* step) {
  return step && (step->flags & PLAY_FLAGS_VARIANT) ? 1 : 0;
}

namespace gameplay_utilities_local {
constexpr int32_t kAttributeFloor = 40;
int32_t IfSet(int32_t value) { return value >= kAttributeFloor ? value : 0; }
}  // namespace gameplay_utilities_local

float MultiAnim_SumAttributes01And02(const PLAYERDATA* player) {
  if (!player) return 0.0f;
  return static_cast<float>(RosterRecord_GetAttribute01(player) + RosterRecord_GetAttribute02(player));
}
int32_t MultiAnim_Attribute03IfSet(const PLAYERDATA* player) {
  return player ? GUL::IfSet(RosterRecord_GetAttribute03(player)) : 0;
}
int32_t MultiAnim_Attribute04IfSet(const PLAYERDATA* player) {
  return player ? GUL::IfSet(RosterRecord_GetAttribute04(player)) : 0;
}

namespace gameplay_utilities_local {
int32_t front_end[MULTIANIM_FRONT_END_WORDS] = {};
}  // namespace gameplay_utilities_local

int32_t MultiAnim_GetFrontEndWord(int32_t word) {
  return word >= 1 && word <= MULTIANIM_FRONT_END_WORDS ? GUL::front_end[word - 1] : 0;
}
void MultiAnim_SetFrontEndWord(int32_t word, int32_t value) {
  if (word >= 2 && word < MULTIANIM_FRONT_END_WORDS) GUL::front_end[word - 1] = value;
}

namespace gameplay_utilities_local {
void WritePlayBookName(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  const auto* book = static_cast<const PLAYBOOKDATA*>(
      RosterData_FindPlaybookById(*static_cast<const int32_t*>(value), nullptr));
  const char16_t* name = book ? book->name.get() : nullptr;
  if (!pipe || !name) return;
  int32_t n = 0;
  while (name[n]) ++n;
  pipe->WriteWide(name, n);
}
}  // namespace gameplay_utilities_local

void MultiAnim_PrintPlayBookText(KZTEXT* text, int32_t team_key) {
  if (!text) return;
  FORMAT_ARGUMENT argument{&team_key, GUL::WritePlayBookName};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  text->PrintText(MULTIANIM_PLAY_BOOK_TEXT, &list);
}

int32_t MultiAnim_IsStartSequenceDone() { return MultiAnim_GetMatchStartPhase() == 2 ? 1 : 0; }

int32_t MultiAnim_IsFreePlayType() {
  const int32_t type = GameMode_GetPlayType();
  if (type >= 3 && type <= 7) return 0;
  return MultiAnim_TestPresentationFreePlay() ? 1 : 0;
}

namespace gameplay_utilities_local {
constexpr uint32_t kAssistedAction = 1u << 0;
constexpr uint32_t kUserAction = 1u << 2;
constexpr float kSecondModifierLevel = 5.0f;
MULTIANIM_TRACKER_RESET tracker_resets[MULTIANIM_TRACKER_ROWS] = {};

void ResetTrackerRows() {
  for (MULTIANIM_TRACKER_RESET reset : tracker_resets)
    if (reset) reset(0);
}

// The play-tracker words zeroed; the active word is left to the caller.
void ZeroTrackerWords(SCOUTING_BLOCK* b) {
  b->tracked_actor = nullptr;
  b->tracker_state = b->tracker_reset = 0;
  for (SCOUTING_TRACKER_STEP& step : b->steps) step = {};
  b->step_index = b->step_count = 0;
  b->step_clock = 0.0f;
}

// Both teams' blocks: the home record's and the other.
template <typename F>
void ForBothBlocks(F f) {
  SCOUTING_BLOCK* home = MultiAnim_GetScoutingBlock(Player_GetTeamGameRecord(0));
  SCOUTING_BLOCK* away = MultiAnim_GetScoutingBlock(nullptr);
  f(home);
  if (away != home) f(away);
}
}  // namespace gameplay_utilities_local

int32_t MultiAnim_GetActionLevel(const GAME_ACTOR* actor) {
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c) return 0;
  const uint32_t button = Behavior_IsComputerOrAssisted(actor) ? GUL::kAssistedAction : GUL::kUserAction;
  if (!(c->buttons & button)) return 0;
  const PLAYER_GAME_STATE* g = Player_GetActorGameState(actor);
  return g && (g->action_modifiers[0] > 0.0f || g->action_modifiers[1] > GUL::kSecondModifierLevel) ? 2 : 1;
}

int32_t MultiAnim_IsFlowWordZero() { return MultiAnim_GetGameFlowWord() == 0 ? 1 : 0; }
int32_t MultiAnim_IsFlowWord2Or3() {
  const int32_t w = MultiAnim_GetGameFlowWord();
  return w == 2 || w == 3 ? 1 : 0;
}

void MultiAnim_SetTrackerReset(int32_t row, MULTIANIM_TRACKER_RESET reset) {
  if (row >= 0 && row < MULTIANIM_TRACKER_ROWS) GUL::tracker_resets[row] = reset;
}

void MultiAnim_ResetTracker(GAME_ACTOR* actor) {
  if (!actor || !actor->team) return;
  GUL::ResetTrackerRows();
  SCOUTING_BLOCK* b = MultiAnim_GetScoutingBlock(actor->team);
  GUL::ZeroTrackerWords(b);
  b->tracker_active = 1;
}

void MultiAnim_ResetTrackerAll() {
  GUL::ResetTrackerRows();
  GUL::ForBothBlocks([](SCOUTING_BLOCK* b) {
    GUL::ZeroTrackerWords(b);
    b->tracker_active = 0;
    b->ball_watch_actor = nullptr;
  });
}

void MultiAnim_ClearTracker() {
  GUL::ResetTrackerRows();
  GUL::ForBothBlocks(&GUL::ZeroTrackerWords);
}
