#include "gameplay/drills/tutorial_objectives.h"

#include "engine/hash/name_hash.h"
#include "gameplay/anim/state/game_timer.h"

namespace tutorial_objectives_local {

const TUTORIAL_OBJECTIVE_SERVICES* services = nullptr;

#define H(text) Util_HashNameConst(text)
constexpr TutorialModifier kModifiers[TUTORIAL_MOD_COUNT] = {
    {H("TUTORIAL_MOD_OPEN_SHOT"), TUTORIAL_MODIFIER_MULTIPLY, 1.5f},
    {H("TUTORIAL_MOD_MADE_BASKET"), TUTORIAL_MODIFIER_MULTIPLY, 2.0f},
    {H("TUTORIAL_MOD_DEFENSIVE_STOP"), TUTORIAL_MODIFIER_ADD, 100.0f},
    {H("TUTORIAL_MOD_BLOCKED_SHOT"), TUTORIAL_MODIFIER_MULTIPLY, 1.5f},
    {H("TUTORIAL_MOD_STEAL"), TUTORIAL_MODIFIER_MULTIPLY, 1.5f},
    {H("TUTORIAL_MOD_DEFLECTION"), TUTORIAL_MODIFIER_ADD, 200.0f},
    {H("TUTORIAL_MOD_TEAM_ACTION"), TUTORIAL_MODIFIER_ADD, 100.0f},
    {H("TUTORIAL_MOD_SCREEN_1"), TUTORIAL_MODIFIER_ADD, 100.0f},
    {H("TUTORIAL_MOD_SCREEN_2"), TUTORIAL_MODIFIER_ADD, 100.0f},
    {H("TUTORIAL_MOD_REACTION"), TUTORIAL_MODIFIER_ADD, 200.0f},
    {H("TUTORIAL_MOD_COLLISION"), TUTORIAL_MODIFIER_ADD, 200.0f},
    {H("TUTORIAL_MOD_CONTACT"), TUTORIAL_MODIFIER_ADD, 200.0f},
};
#undef H

// Rows {text, key, points, most awards, lock group}; each row's text is
// the name hash of its table and key.
#define ROW(table, key, points, most, group) \
  {Util_HashNameConst(table) ^ static_cast<uint32_t>(key), key, points, most, group, 0}
TutorialAwardRow kControl[] = {
    ROW("TUTORIAL_CONTROL", 0, 100, 3, 3), ROW("TUTORIAL_CONTROL", 1, 300, 2, 3),
    ROW("TUTORIAL_CONTROL", 2, 200, 2, 3), ROW("TUTORIAL_CONTROL", 3, 300, 2, 3),
    ROW("TUTORIAL_CONTROL", 4, 300, 2, 3), ROW("TUTORIAL_CONTROL", 5, 100, 1, 3),
    ROW("TUTORIAL_CONTROL", 6, 200, 2, 3), ROW("TUTORIAL_CONTROL", 7, 200, 1, 3),
    ROW("TUTORIAL_CONTROL", 8, 50, 2, 3),  ROW("TUTORIAL_CONTROL", 9, 50, 2, 3),
    ROW("TUTORIAL_CONTROL", 10, 50, 3, 2), ROW("TUTORIAL_CONTROL", 11, 50, 2, 2),
    ROW("TUTORIAL_CONTROL", 12, 50, 2, 2), ROW("TUTORIAL_CONTROL", 13, 50, 1, -1),
    ROW("TUTORIAL_CONTROL", 14, 50, 1, -1), ROW("TUTORIAL_CONTROL", 15, 50, 1, -1),
    ROW("TUTORIAL_CONTROL", 16, 50, 1, -1)};
TutorialAwardRow kShotFlag[] = {
    ROW("TUTORIAL_SHOT", 0x1, 200, 1, 1),     ROW("TUTORIAL_SHOT", 0x2, 200, 1, 1),
    ROW("TUTORIAL_SHOT", 0x4, 400, 1, -1),    ROW("TUTORIAL_SHOT", 0x8, 200, 1, -1),
    ROW("TUTORIAL_SHOT", 0x10, 200, 1, -1),   ROW("TUTORIAL_SHOT", 0x20, 200, 1, -1),
    ROW("TUTORIAL_SHOT", 0x40, 200, 1, -1),   ROW("TUTORIAL_SHOT", 0x80, 300, 1, 1),
    ROW("TUTORIAL_SHOT", 0x100, 300, 1, 1),   ROW("TUTORIAL_SHOT", 0x200, 300, 1, 1),
    ROW("TUTORIAL_SHOT", 0x400, 200, 1, -1),  ROW("TUTORIAL_SHOT", 0x800, 300, 1, 1),
    ROW("TUTORIAL_SHOT", 0x1000, 200, 1, 1),  ROW("TUTORIAL_SHOT", 0x2000, 200, 1, -1),
    ROW("TUTORIAL_SHOT", 0x8000, 200, 1, 1),  ROW("TUTORIAL_SHOT", 0x4000, 200, 1, -1),
    ROW("TUTORIAL_SHOT", 0x10000, 300, 1, 1), ROW("TUTORIAL_SHOT", 0x20000, 200, 1, 1)};
TutorialAwardRow kSpecial[] = {
    ROW("TUTORIAL_SPECIAL", 0, 100, 1, 0),   ROW("TUTORIAL_SPECIAL", 1, 150, 1, 0),
    ROW("TUTORIAL_SPECIAL", 2, 100, 1, -1),  ROW("TUTORIAL_SPECIAL", 3, -100, 1, -1),
    ROW("TUTORIAL_SPECIAL", 4, 100, 1, 4),   ROW("TUTORIAL_SPECIAL", 5, 100, 1, 4),
    ROW("TUTORIAL_SPECIAL", 6, 200, 1, 0),   ROW("TUTORIAL_SPECIAL", 7, 150, 1, 0),
    ROW("TUTORIAL_SPECIAL", 8, 200, 1, 0),   ROW("TUTORIAL_SPECIAL", 9, 200, 1, 0),
    ROW("TUTORIAL_SPECIAL", 10, -100, 1, -1)};
TutorialAwardRow kMove[] = {
    ROW("TUTORIAL_MOVE", 1, 100, 1, 4),  ROW("TUTORIAL_MOVE", 2, 100, 1, 4),  ROW("TUTORIAL_MOVE", 3, 100, 1, 4),
    ROW("TUTORIAL_MOVE", 4, 100, 1, 4),  ROW("TUTORIAL_MOVE", 5, 100, 1, 4),  ROW("TUTORIAL_MOVE", 6, 100, 1, 4),
    ROW("TUTORIAL_MOVE", 7, 100, 1, 4),  ROW("TUTORIAL_MOVE", 8, 100, 1, 4),  ROW("TUTORIAL_MOVE", 9, 100, 1, 4),
    ROW("TUTORIAL_MOVE", 10, 50, 1, 4),  ROW("TUTORIAL_MOVE", 11, 50, 1, 4),  ROW("TUTORIAL_MOVE", 12, 50, 1, 4),
    ROW("TUTORIAL_MOVE", 13, 50, 1, 4),  ROW("TUTORIAL_MOVE", 14, 50, 1, 4),  ROW("TUTORIAL_MOVE", 15, 50, 1, 4)};
TutorialAwardRow kActionKey[] = {
    ROW("TUTORIAL_ACTION", 7, 50, 1, 6),   ROW("TUTORIAL_ACTION", 6, 50, 1, 6),   ROW("TUTORIAL_ACTION", 8, 50, 1, 6),
    ROW("TUTORIAL_ACTION", 10, 150, 1, 6), ROW("TUTORIAL_ACTION", 11, 150, 1, 6), ROW("TUTORIAL_ACTION", 12, 150, 1, 6),
    ROW("TUTORIAL_ACTION", 13, 150, 1, 6), ROW("TUTORIAL_ACTION", 14, 150, 1, 6), ROW("TUTORIAL_ACTION", 15, 200, 1, 6),
    ROW("TUTORIAL_ACTION", 16, 200, 1, 6), ROW("TUTORIAL_ACTION", 17, 200, 1, 6), ROW("TUTORIAL_ACTION", 18, 200, 1, 6),
    ROW("TUTORIAL_ACTION", 19, 200, 1, 6), ROW("TUTORIAL_ACTION", 3, 50, 1, 7),   ROW("TUTORIAL_ACTION", 1, 50, 1, 7)};
TutorialAwardRow kOffence[] = {
    ROW("TUTORIAL_OFFENCE", 4, 100, 1, -1), ROW("TUTORIAL_OFFENCE", 7, 100, 1, -1),
    ROW("TUTORIAL_OFFENCE", 12, 50, 1, 8),  ROW("TUTORIAL_OFFENCE", 10, 50, 1, 8),
    ROW("TUTORIAL_OFFENCE", 29, 50, 1, 8),  ROW("TUTORIAL_OFFENCE", 31, 50, 1, 8),
    ROW("TUTORIAL_OFFENCE", 35, 100, 1, 6), ROW("TUTORIAL_OFFENCE", 45, 100, 1, 6),
    ROW("TUTORIAL_OFFENCE", 38, 100, 1, -1), ROW("TUTORIAL_OFFENCE", 47, 100, 1, -1),
    ROW("TUTORIAL_OFFENCE", 48, 50, 1, 0),  ROW("TUTORIAL_OFFENCE", 76, 100, 1, 6)};
TutorialAwardRow kOther[] = {
    ROW("TUTORIAL_OTHER", 13, 100, 1, 7), ROW("TUTORIAL_OTHER", 80, 100, 1, 7), ROW("TUTORIAL_OTHER", 42, 50, 1, 7),
    ROW("TUTORIAL_OTHER", 41, 50, 1, -1), ROW("TUTORIAL_OTHER", 2, 100, 1, -1), ROW("TUTORIAL_OTHER", 3, 50, 1, -1),
    ROW("TUTORIAL_OTHER", 5, 100, 1, 7)};
TutorialAwardRow kMasked[] = {ROW("TUTORIAL_MASKED", 0x80, 100, 1, -1), ROW("TUTORIAL_MASKED", 0x24000, 50, 3, -1)};
TutorialAwardRow kPlayerAction[] = {ROW("TUTORIAL_PLAYER_ACTION", 23, 200, 1, 1)};
#undef ROW

template <int32_t N>
const TutorialAwardRow* Find(TutorialAwardRow (&rows)[N], uint32_t key, bool by_bit) {
  for (const TutorialAwardRow& r : rows)
    if (by_bit ? (r.key & key) != 0 : r.key == key) return &r;
  return nullptr;
}

float Now() { return GameTimer_GetRootSeconds(); }

}  // namespace tutorial_objectives_local

namespace TOL = tutorial_objectives_local;

void Tutorial_SetObjectiveServices(const TUTORIAL_OBJECTIVE_SERVICES* services) { TOL::services = services; }
const TUTORIAL_OBJECTIVE_SERVICES* Tutorial_GetObjectiveServices() { return TOL::services; }

const TutorialModifier* Tutorial_GetModifier(int32_t id) {
  return id >= 0 && id < TUTORIAL_MOD_COUNT ? &TOL::kModifiers[id] : nullptr;
}

const TutorialAwardRow* Tutorial_FindAwardRow(int32_t table, uint32_t key) {
  switch (table) {
    case TUTORIAL_AWARDS_CONTROL_MOVE: return TOL::Find(TOL::kControl, key, false);
    case TUTORIAL_AWARDS_SHOT_FLAG: return TOL::Find(TOL::kShotFlag, key, true);
    case TUTORIAL_AWARDS_SPECIAL_SHOT: return TOL::Find(TOL::kSpecial, key, false);
    case TUTORIAL_AWARDS_MOVE: return TOL::Find(TOL::kMove, key, false);
    case TUTORIAL_AWARDS_ACTION_KEY: return TOL::Find(TOL::kActionKey, key, false);
    case TUTORIAL_AWARDS_OFFENCE_CATEGORY: return TOL::Find(TOL::kOffence, key, false);
    case TUTORIAL_AWARDS_OTHER_CATEGORY: return TOL::Find(TOL::kOther, key, false);
    case TUTORIAL_AWARDS_MASKED_ACTION: return TOL::Find(TOL::kMasked, key, true);
    case TUTORIAL_AWARDS_PLAYER_ACTION: return TOL::Find(TOL::kPlayerAction, key, false);
    default: return nullptr;
  }
}

void Tutorial_ClearAwardCounters() {
  auto clear = [](auto& rows) {
    for (TutorialAwardRow& r : rows) r.counter = 0;
  };
  clear(TOL::kControl);
  clear(TOL::kShotFlag);
  clear(TOL::kSpecial);
  clear(TOL::kMove);
  clear(TOL::kActionKey);
  clear(TOL::kOffence);
  clear(TOL::kOther);
  clear(TOL::kMasked);
  clear(TOL::kPlayerAction);
}

void GameType_ClearDrillCues(TutorialObjectiveRecord* cues) {
  if (!cues) return;
  *cues = TutorialObjectiveRecord{};
  if (TOL::services && TOL::services->Overlay_ClearTrainingPopups) TOL::services->Overlay_ClearTrainingPopups();
}

int32_t TutorialObjectiveRecord::Award(const TutorialAwardRow* row) {
  if (!row) return 0;
  if (row->lock_group != -1 && TOL::services && TOL::services->Rules_IsTutorialGroupLocked &&
      TOL::services->Rules_IsTutorialGroupLocked(row->lock_group))
    return 1;
  for (int32_t i = 0; i < entry_count; ++i) {
    if (entries[i].row != row) continue;
    entries[i].count += 1;
    entries[i].time = TOL::Now();
    if (entries[i].count >= row->most_awards) return 1;
    return Pay(row);
  }
  if (entry_count >= TUTORIAL_OBJECTIVE_ENTRIES) return 0;
  entries[entry_count++] = Entry{row, 0, TOL::Now()};
  return Pay(row);
}

int32_t TutorialObjectiveRecord::Pay(const TutorialAwardRow* row) {
  if (TOL::services && TOL::services->Overlay_PostTrainingPopup)
    TOL::services->Overlay_PostTrainingPopup(row->text, 0, static_cast<float>(row->points));
  if (row->points > 0) bonus += row->points;
  else penalty += row->points;
  return 1;
}

int32_t GameType_AddDrillCue(TutorialObjectiveRecord* cues, const TutorialModifier* modifier) {
  if (!cues || !modifier || cues->modifier_count >= TUTORIAL_OBJECTIVE_MODIFIERS) return 0;
  cues->modifiers[cues->modifier_count++] = modifier;
  if (TOL::services && TOL::services->Overlay_PostTrainingPopup)
    TOL::services->Overlay_PostTrainingPopup(modifier->text, modifier->kind, modifier->value);
  return 1;
}

int32_t TutorialObjectiveRecord::Score() const {
  int32_t b = bonus;
  int32_t p = penalty;
  float factor = 1.0f;
  for (int32_t i = 0; i < modifier_count; ++i) {
    const TutorialModifier* m = modifiers[i];
    if (m->kind == TUTORIAL_MODIFIER_MULTIPLY) factor *= m->value;
    else if (m->value >= 0.0f) b = static_cast<int32_t>(static_cast<float>(b) + m->value);
    else p = static_cast<int32_t>(static_cast<float>(p) + m->value);
  }
  if (factor > 0.0f && b <= 0) b = 1;
  return static_cast<int32_t>(static_cast<float>(b) * factor) + p;
}

float TutorialObjectiveRecord::LastEntryTime() const {
  return entry_count > 0 ? entries[entry_count - 1].time : 0.0f;
}

void GameType_AgeDrillCues(const TutorialObjectiveRecord* cues) {
  if (!cues) return;
  for (int32_t i = 0; i < cues->entry_count; ++i) {
    const TutorialObjectiveRecord::Entry& e = cues->entries[i];
    if (!e.row) continue;
    const int32_t lowered = e.row->counter - (e.count + 1);
    e.row->counter = lowered > 0 ? lowered : 0;
  }
}
