/*
 * Remembers which saves were played last, keeps a short summary and a career portrait for them,
 * and loads the right one on request. One global state holds it all: Create allocates it, Load
 * fills it from the stored image or empties it, and until then queries give defaults and recording
 * does nothing. RecordSave puts a key at the front of the recency list and marks the state dirty
 * when something changed; Update then queues an autosave, and WriteImage clears the mark. Resuming
 * goes the other way, from the most recent key in a category to its save record, the load hook and
 * then the next game or hub. Work outside this module runs through optional hooks that are tested
 * for null before each call.
 */
#include "ui/scene/quick_resume.h"

#include <bit>
#include <cstring>
#include <new>

#include "audio/autosave/save_registry.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/static_context.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/career/career_state.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"

static_assert(std::endian::native == std::endian::little, "the image is stored little-endian");

// Indexed by key, giving the save type: key 3 is type 5 and key 5 is type 23. The first and last
// entries share type 26 and are left out of the reverse lookup.
const int32_t QUICK_RESUME_KEY_TYPES[QUICK_RESUME_KEYS] = {26, 2, 3, 5, 6, 23, 4, 26};

namespace quick_resume_local {

// Starts with no hooks set; a missing hook makes its step a no-op or a failed load.
QUICK_RESUME_SERVICES services{};
QUICK_RESUME_STATE* state = nullptr;
int32_t image_read = 0;  // an image was read since the load began

constexpr uint32_t kFileHash = "QUICK_RESUME"_kzhash;
constexpr uint32_t kPortraitHash = "QUICK_RESUME_PORTRAIT"_kzhash;

// Image offsets.
constexpr uint32_t kAtRecent = 0, kAtFranchiseSave = 32, kAtFranchise = 300, kAtCareerSave = 578, kAtCareer = 846,
                   kAtPortraitValid = 1120, kAtHash = 1121, kAtOnlineSaves = 1125, kAtOnline = 1929,
                   kAtOwners = 2763, kAtSeen = 2775;
// The image is packed without padding: the online summaries start at 1929 and must end at 2763,
// where the owners begin, and the 4-byte seen version at 2775 ends the fixed part at 2779. The
// portrait's pixels follow there. A changed record size shifts every later offset.
static_assert(kAtOnline + QUICK_RESUME_ONLINE * sizeof(QUICK_RESUME_FRANCHISE) == kAtOwners &&
                  kAtSeen + 4 == QUICK_RESUME_IMAGE_FIXED,
              "image layout");

// Null between Create and Load, although the state exists by then. Load and the image functions
// use the pointer directly, because the first ReadImage runs while loaded is still 0.
QUICK_RESUME_STATE* Loaded() { return state && state->loaded ? state : nullptr; }

QUICK_RESUME_FRANCHISE FranchiseTemplate() {
  QUICK_RESUME_FRANCHISE f{};
  f.status_kind = 4;
  f.home = 1;
  return f;
}

QUICK_RESUME_CAREER CareerTemplate() {
  QUICK_RESUME_CAREER c{};
  c.byte2 = 5;
  c.home = 1;
  return c;
}

// These three keys share one save record and one summary, so recording any of them replaces what
// another had stored.
bool IsFranchiseKey(int32_t key) { return key == 1 || key == 2 || key == 6; }
bool IsCareerKey(int32_t key) { return key == 3 || key == 4; }

// Category 1 is every franchise, online included, while 4 leaves the online key 5 out: with 5
// before 2 in the recency list, category 1 finds 5 and category 4 finds 2.
bool InCategory(int32_t key, int32_t category) {
  switch (category) {
    case 0: return true;
    case 1: return IsFranchiseKey(key) || key == 5;
    case 2: return IsCareerKey(key);
    case 3: return key == 5;
    case 4: return IsFranchiseKey(key);
    default: return false;
  }
}

void ResetOnline(QUICK_RESUME_STATE* s) {
  for (int32_t i = 0; i < QUICK_RESUME_ONLINE; ++i) {
    s->online_saves[i] = QUICK_RESUME_LAST_SAVE{};
    s->online[i] = QUICK_RESUME_FRANCHISE{};
    s->online_owners[i] = 0;
  }
}

// Removes the key's first place; the later keys move up.
void DropKey(QUICK_RESUME_STATE* s, int32_t key) {
  for (int32_t i = 0; i < QUICK_RESUME_KEYS; ++i) {
    if (s->recent[i] != key) continue;
    for (int32_t j = i; j + 1 < QUICK_RESUME_KEYS; ++j) s->recent[j] = s->recent[j + 1];
    // The shift leaves the last key twice, so its old place is emptied: dropping 1 from {5, 1, 3,
    // 0, ...} gives {5, 3, 0, ...}.
    s->recent[QUICK_RESUME_KEYS - 1] = 0;
    return;
  }
}

// The key moves to place 0 and those before it move one back. {1, 3, 5, 0, ...} with key 5 becomes
// {5, 1, 3, 0, ...}. The state turns dirty only when the order changes.
void MoveToFront(QUICK_RESUME_STATE* s, int32_t key) {
  if (s->recent[0] == key) return;
  s->dirty = 1;
  // A key that is not in the list counts as sitting in the last place, so inserting it pushes the
  // last entry out.
  int32_t p = QUICK_RESUME_KEYS - 1;
  for (int32_t i = 0; i < QUICK_RESUME_KEYS; ++i)
    if (s->recent[i] == key) {
      p = i;
      break;
    }
  for (int32_t i = p; i > 0; --i) s->recent[i] = s->recent[i - 1];
  s->recent[0] = key;
}

// Moves online entry i to place 0, the ones before it one place back.
void OnlineToFront(QUICK_RESUME_STATE* s, int32_t i) {
  // Copied first, because the shift below overwrites place i. Save, summary and owner are parallel
  // arrays and must move together: with i = 2, {A, B, C} becomes {C, A, B}.
  const QUICK_RESUME_LAST_SAVE save = s->online_saves[i];
  const QUICK_RESUME_FRANCHISE summary = s->online[i];
  const int32_t owner = s->online_owners[i];
  for (int32_t j = i; j > 0; --j) {
    s->online_saves[j] = s->online_saves[j - 1];
    s->online[j] = s->online[j - 1];
    s->online_owners[j] = s->online_owners[j - 1];
  }
  s->online_saves[0] = save;
  s->online[0] = summary;
  s->online_owners[0] = owner;
}

// A null name compares as the empty text. The given text is read no further than its first
// difference from the stored one, so it may be shorter than the full field.
bool SameName(const char16_t* stored, const char16_t* given) {
  for (int32_t i = 0; i < QUICK_RESUME_NAME_CHARS; ++i) {
    const char16_t a = stored[i], b = given ? given[i] : 0;
    if (a != b) return false;
    if (!a) return true;
  }
  return true;
}

// Cuts the text so that a terminator always fits, and zeroes the rest so that no remains of a
// longer earlier name go into the image. Null gives an empty name.
void CopyName(char16_t* out, const char16_t* in) {
  int32_t i = 0;
  for (; in && i < QUICK_RESUME_NAME_CHARS - 1 && in[i]; ++i) out[i] = in[i];
  for (; i < QUICK_RESUME_NAME_CHARS; ++i) out[i] = 0;
}

// Opaque, with the first byte highest: {0x12, 0x34, 0x56} gives 0xFF123456.
uint32_t Colour(const uint8_t rgb[3]) {
  return 0xFF000000u | static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
}

// The bytes of the whole mip chain; false when the graphics library cannot compute them.
bool PortraitSize(uint32_t* size) {
  uint32_t alignment = 0;
  return Gfx_ComputeTextureSize(QUICK_RESUME_PORTRAIT_FORMAT, QUICK_RESUME_PORTRAIT_SIZE, QUICK_RESUME_PORTRAIT_SIZE,
                                1, 1, QUICK_RESUME_PORTRAIT_LEVELS, size, &alignment, 0, nullptr) != 0;
}

// Depends on the format alone, not on whether the pixels could be allocated, so the image keeps
// its length even when the state has no portrait memory.
uint32_t PortraitBytes() {
  uint32_t size = 0;
  return PortraitSize(&size) ? size : 0;
}

// Read checks: a wide text terminated within its characters.
bool Terminated(const char16_t* text, int32_t chars) {
  for (int32_t i = 0; i < chars; ++i)
    if (!text[i]) return true;
  return false;
}

// The names are later handed on as terminated texts and LoadRecord computes 1 - valid, so a record
// from storage has to pass both conditions before it is used.
bool SoundSave(const QUICK_RESUME_LAST_SAVE& r) {
  return r.valid <= 1 && Terminated(r.file_name, QUICK_RESUME_NAME_CHARS) &&
         Terminated(r.display_name, QUICK_RESUME_NAME_CHARS);
}

bool SoundFranchise(const QUICK_RESUME_FRANCHISE& f) {
  return f.present <= 1 && Terminated(f.team_name, QUICK_RESUME_TEXT_CHARS) &&
         Terminated(f.team_name0, QUICK_RESUME_TEXT_CHARS) && Terminated(f.team_text, QUICK_RESUME_TEXT_CHARS) &&
         Terminated(f.opponent, QUICK_RESUME_TEXT_CHARS);
}

bool SoundCareer(const QUICK_RESUME_CAREER& c) {
  return c.present <= 1 && Terminated(c.name_a, QUICK_RESUME_TEXT_CHARS) &&
         Terminated(c.name_b, QUICK_RESUME_TEXT_CHARS) && Terminated(c.opponent, QUICK_RESUME_TEXT_CHARS) &&
         Terminated(c.team_text, QUICK_RESUME_TEXT_CHARS);
}

template <typename T>
void Put(uint8_t* out, uint32_t at, const T& v) {
  // A byte copy, since packed offsets such as 1121 are not aligned for the 4-byte value stored
  // there.
  std::memcpy(out + at, &v, sizeof v);
}
template <typename T>
void Take(const uint8_t* in, uint32_t at, T* v) {
  std::memcpy(v, in + at, sizeof *v);
}

// Sets the save type's descriptor from the record and loads it.
int32_t LoadRecord(QUICK_RESUME_STATE* s, const QUICK_RESUME_LAST_SAVE* record, int32_t type,
                   MENU_PROCESS* process) {
  // While this is set, QuickResume_Update queues no autosave, so the state is not saved in the
  // middle of a load.
  s->busy = 1;
  // RecordSave stores valid as the inverse of the autosave flag; 1 - valid turns it back.
  Main_SetSaveEntry(type, record->first_id, record->second_id, record->file_name, record->display_name,
                    1 - record->valid);
  // An empty file name means nothing was recorded; it counts as a failed load without the hook
  // being called.
  const int32_t loaded =
      record->file_name[0] && services.Main_LoadSaveOfType ? services.Main_LoadSaveOfType(process, type) : 0;
  s->busy = 0;
  return loaded;
}

// After a loaded save: the next game, or the mode's hub.
void GoOn(MENU_PROCESS* process, int32_t type) {
  if (GameMode_GetLocalOptionB()) {
    if (services.QuickResume_PlayNextGame) services.QuickResume_PlayNextGame(process, type);
  } else if (services.QuickResume_EnterHub) {
    services.QuickResume_EnterHub(process, type);
  }
}

// One running step of the byte-wise CRC-32. It neither sets the start value nor inverts the
// result, so several calls can be chained over one sum; the caller does both.
void AddCrc(uint32_t* crc, const void* bytes, size_t n) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < n; ++i) *crc = (*crc >> 8) ^ KZCRC32_TABLE.entry[(*crc ^ b[i]) & 0xFF];
}

// The first 16 characters of a text, zero past its terminator.
void AddText(uint32_t* crc, const char16_t* text) {
  // Always adds 32 bytes, low byte of each character first, and 32 zeros for a null text. The
  // fixed width keeps neighbouring texts apart: "AB" then "C" hashes differently from "A" then
  // "BC".
  uint8_t bytes[32] = {};
  for (int32_t i = 0; text && i < 16 && text[i]; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(text[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
  AddCrc(crc, bytes, sizeof bytes);
}

}  // namespace quick_resume_local

namespace QRL = quick_resume_local;

// Takes a copy of the table, so the caller's need not stay alive; null removes every hook.
void QuickResume_SetServices(const QUICK_RESUME_SERVICES* services) {
  QRL::services = services ? *services : QUICK_RESUME_SERVICES{};
}

const QUICK_RESUME_SERVICES& QuickResume_GetServices() { return QRL::services; }

QUICK_RESUME_STATE* QuickResume_Get() { return QRL::state; }

// Expects raw storage: the memset overwrites the pixel pointer without freeing it, so running this
// on a live state would lose that memory. If the portrait's size or memory is not available, the
// state still works with portrait_pixels null.
void QuickResume_Construct(QUICK_RESUME_STATE* s) {
  if (!s) return;
  std::memset(static_cast<void*>(s), 0, sizeof *s);
  s->franchise = QRL::FranchiseTemplate();
  s->career = QRL::CareerTemplate();
  uint32_t size = 0;
  if (!QRL::PortraitSize(&size)) return;
  s->portrait_pixels = Util_AllocMemory(size, 16, QRL::kFileHash, __LINE__);
  if (!s->portrait_pixels) return;
  std::memset(s->portrait_pixels, 0, size);
  Gfx_CreateTexture(&s->portrait, QUICK_RESUME_PORTRAIT_FORMAT, QUICK_RESUME_PORTRAIT_SIZE, QUICK_RESUME_PORTRAIT_SIZE,
                    1, 1, QUICK_RESUME_PORTRAIT_LEVELS, s->portrait_pixels, 0, 0, nullptr, QRL::kPortraitHash);
}

// A second call changes nothing. When the allocation fails the pointer stays null, which the
// public functions accept.
void QuickResume_Create() {
  if (QRL::state) return;
  void* block = Util_AllocMemory(sizeof(QUICK_RESUME_STATE), 16, QRL::kFileHash, __LINE__);
  if (!block) return;
  QRL::state = static_cast<QUICK_RESUME_STATE*>(block);
  QuickResume_Construct(QRL::state);
}

void QuickResume_Destroy() {
  QUICK_RESUME_STATE* s = QRL::state;
  if (!s) return;
  if (s->portrait_pixels) {
    // The texture was created on portrait_pixels, so it is released before that memory is freed.
    Gfx_ReleaseTexture(&s->portrait);
    ::operator delete(s->portrait_pixels);
    s->portrait_pixels = nullptr;
  }
  s->portrait_valid = 0;
  s->appearance_hash = 0;
  ::operator delete(s);
  QRL::state = nullptr;
}

// Searches keys 1 to 6: type 5 gives 3, type 23 gives 5. Type 26 stands only at the two skipped
// ends and so gives 0, like any unknown type.
int32_t QuickResume_KeyOfType(int32_t type) {
  for (int32_t key = 1; key < QUICK_RESUME_KEYS - 1; ++key)
    if (QUICK_RESUME_KEY_TYPES[key] == type) return key;
  return 0;
}

// In league mode 1 the online test comes first, so an online franchise is key 5 whatever option 0
// says. A mode without a key gives 0.
int32_t QuickResume_CurrentKey() {
  switch (GameMode_GetLeagueMode()) {
    case 1:
      if (GameMode_GetOnlineFranchise()) return 5;
      return GameMode_GetFranchiseOption0() ? 2 : 1;
    case 2: return 6;
    case 3: return GameMode_IsCareerFlagSet() ? 4 : 3;
    default: return 0;
  }
}

void QuickResume_RecordSave(int32_t key, const SAVE_ENTRY_INFO* d) {
  QUICK_RESUME_STATE* s = QRL::Loaded();
  if (!s || key < 0 || key >= QUICK_RESUME_KEYS) return;
  // Done before the checks below, so a key can reach the front even when no record is written.
  // Keys 0 and 7 do nothing more than this.
  QRL::MoveToFront(s, key);
  QUICK_RESUME_LAST_SAVE* record = nullptr;
  if (QRL::IsFranchiseKey(key)) {
    record = &s->franchise_save;
  } else if (QRL::IsCareerKey(key)) {
    record = &s->career_save;
  } else if (key == 5) {
    if (!GameMode_GetOnlineFranchise()) return;
    const int32_t f = QRL::services.Online_GetFranchiseId ? QRL::services.Online_GetFranchiseId() : 0;
    // Looks for the franchise's own entry. At place 0 it stays, further back it is brought to the
    // front, and when missing it takes over the last place.
    int32_t found = -1;
    for (int32_t i = 0; i < QUICK_RESUME_ONLINE && found < 0; ++i)
      if (s->online_owners[i] == f && s->online_saves[i].valid) found = i;
    if (found > 0) {
      QRL::OnlineToFront(s, found);
    } else if (found < 0) {
      QRL::OnlineToFront(s, QUICK_RESUME_ONLINE - 1);  // the oldest drops
      s->online_owners[0] = f;
      // A cleared valid makes record_changed true below, so a newly placed franchise always gets
      // the state saved once its record is filled in.
      s->online_saves[0].valid = 0;
      s->online[0] = QRL::FranchiseTemplate();
    }
    record = &s->online_saves[0];
  } else {
    return;
  }
  // Without a complete save description the record and summary stay as they are; only the order
  // may have changed.
  if (!d || !d->file_name || !d->display_name) return;
  // Runs after the online entry has reached place 0, the place from which the online getters read
  // their summary.
  const int32_t summary_changed =
      QRL::services.QuickResume_BuildSummary ? QRL::services.QuickResume_BuildSummary(s, key) : 0;
  // The portrait belongs to the appearance hashed when it was captured. If the player looks
  // different now, it is withdrawn until the next capture.
  if (GameMode_GetLeagueMode() == 3)
    if (const PLAYERDATA* player = GameMode_GetCareerPlayer();
        player && QuickResume_HashCareerAppearance(player) != s->appearance_hash) {
      s->portrait_valid = 0;
      s->portrait_changed = 1;
    }
  // Has to be worked out before the assignments below overwrite the old record. A record with
  // valid 0 counts as changed every time.
  const bool record_changed = !(record->valid && record->first_id == d->owner_id &&
                                record->second_id == d->second_id && QRL::SameName(record->file_name, d->file_name) &&
                                QRL::SameName(record->display_name, d->display_name));
  record->first_id = d->owner_id;
  record->second_id = d->second_id;
  QRL::CopyName(record->file_name, d->file_name);
  QRL::CopyName(record->display_name, d->display_name);
  record->valid = d->autosave_flag == 0 ? 1 : 0;
  // Recording the same unchanged save again leaves dirty alone, which spares an autosave.
  if (summary_changed || record_changed || s->portrait_changed) s->dirty = 1;
}

// Keys 0 and 7 are refused, as they have no record to clear.
void QuickResume_ForgetKey(int32_t key) {
  QUICK_RESUME_STATE* s = QRL::Loaded();
  if (!s || key <= 0 || key >= QUICK_RESUME_KEYS - 1) return;
  QRL::DropKey(s, key);
  if (QRL::IsFranchiseKey(key)) {
    s->franchise_save = QUICK_RESUME_LAST_SAVE{};
    s->franchise = QRL::FranchiseTemplate();
  } else if (QRL::IsCareerKey(key)) {
    s->career_save = QUICK_RESUME_LAST_SAVE{};
    s->career = QRL::CareerTemplate();
    s->portrait_valid = 0;
    s->appearance_hash = 0;
  } else {
    // Only key 5 gets here, since 1, 2, 3, 4 and 6 are taken above; all online franchises go
    // together.
    QRL::ResetOnline(s);
  }
}

void QuickResume_ForgetOnlineFranchise(MENU_PROCESS*, int32_t id) {
  QUICK_RESUME_STATE* s = QRL::Loaded();
  if (!s) return;
  for (int32_t i = 0; i < QUICK_RESUME_ONLINE; ++i) {
    if (s->online_owners[i] != id || !s->online_saves[i].valid) continue;
    // Closes the gap so that the entries stay in order of recency: removing A from {A, B, C}
    // leaves B, C and an empty last place.
    for (int32_t j = i; j + 1 < QUICK_RESUME_ONLINE; ++j) {
      s->online_saves[j] = s->online_saves[j + 1];
      s->online[j] = s->online[j + 1];
      s->online_owners[j] = s->online_owners[j + 1];
    }
    s->online_saves[QUICK_RESUME_ONLINE - 1] = QUICK_RESUME_LAST_SAVE{};
    s->online[QUICK_RESUME_ONLINE - 1] = QRL::FranchiseTemplate();
    s->online_owners[QUICK_RESUME_ONLINE - 1] = 0;
    break;
  }
  // Once no valid online entry is left, key 5 must leave the recency list too, or it would still
  // be offered as the most recent with nothing behind it.
  bool any = false;
  for (const QUICK_RESUME_LAST_SAVE& r : s->online_saves) any = any || r.valid;
  if (!any) {
    QRL::DropKey(s, 5);
    QRL::ResetOnline(s);
  }
  s->dirty = 1;
}

void QuickResume_SetSeenUpdateVersion(uint32_t version) {
  if (QUICK_RESUME_STATE* s = QRL::Loaded(); s && s->seen_update_version != version) s->seen_update_version = version;
}

// A CRC over the names and the chosen fields of the player; null gives 0. The result is stored in
// the image and compared later, so changing the fields, their order or their widths makes every
// stored portrait look outdated.
uint32_t QuickResume_HashCareerAppearance(const PLAYERDATA* p) {
  if (!p) return 0;
  uint32_t crc = 0xFFFFFFFFu;
  QRL::AddText(&crc, p->last_name.get());
  QRL::AddText(&crc, p->first_name.get());
  int32_t college = 0;
  // A player without a college record hashes as college 0.
  if (const auto* record = reinterpret_cast<const uint8_t*>(p->college.get())) {
    uint32_t w;
    std::memcpy(&w, record + 12, 4);
    // The left shift drops bits 18 and up, the arithmetic right shift drops bits 0-6: with bits
    // 7-17 all set the result is -1.
    college = static_cast<int32_t>(w << 14) >> 21;  // bits 7-17, sign-extended
  }
  uint32_t f12, f16;
  // The raw 4 bytes are hashed, not a converted number, so any change in the stored bits counts.
  std::memcpy(&f12, &p->height_cm, 4);
  std::memcpy(&f16, &p->weight_lb, 4);
  // Masked down to the wanted bits (16-27 and 28-31 of word28, 0-4 and 13-19 of word32), so that
  // changes elsewhere in these words do not discard the portrait.
  const uint32_t values[7] = {static_cast<uint32_t>(college), (p->word28 >> 16) & 0xFFFu, p->word28 >> 28,
                              p->word32 & 0x1Fu, (p->word32 >> 13) & 0x7Fu, f12, f16};
  QRL::AddCrc(&crc, values, sizeof values);
  const uint8_t last = static_cast<uint8_t>((p->appearance[0] >> 13) & 7u);
  QRL::AddCrc(&crc, &last, 1);
  return ~crc;
}

void QuickResume_CapturePortrait(MENU_PROCESS*, int32_t key, int32_t argument) {
  QUICK_RESUME_STATE* s = QRL::Loaded();
  if (!s || !QRL::IsCareerKey(key) || !s->portrait_pixels || !QRL::services.Overlay_CapturePortraitInto) return;
  // The capture draws into a target of its own, whose top level then
  // becomes the portrait's; the lower levels follow from it.
  uint32_t size = 0, alignment = 0;
  // Asks for one level, unlike PortraitSize, since the target has no lower levels.
  if (!Gfx_ComputeTextureSize(QUICK_RESUME_PORTRAIT_FORMAT, QUICK_RESUME_PORTRAIT_SIZE, QUICK_RESUME_PORTRAIT_SIZE, 1,
                              1, 1, &size, &alignment, 0, nullptr))
    return;
  void* memory = Util_AllocMemory(size, 16, QRL::kFileHash, __LINE__);
  if (!memory) return;
  std::memset(memory, 0, size);
  GFX_TEXTURE target;
  if (Gfx_CreateRenderTarget(&target, QUICK_RESUME_PORTRAIT_FORMAT, QUICK_RESUME_PORTRAIT_SIZE,
                             QUICK_RESUME_PORTRAIT_SIZE, 1, 1, 1, nullptr, memory, 0)) {
    // When the capture fails, the earlier portrait, its hash and its flags remain untouched.
    if (QRL::services.Overlay_CapturePortraitInto(&target, 5, argument)) {
      // Top level as captured, each lower level the mean of its four
      // parents.
      std::memcpy(s->portrait_pixels, memory, size);
      auto* level = static_cast<uint8_t*>(s->portrait_pixels);
      uint32_t side = QUICK_RESUME_PORTRAIT_SIZE;
      for (uint32_t l = 1; l < QUICK_RESUME_PORTRAIT_LEVELS; ++l) {
        // Levels lie directly behind one another at 4 bytes a pixel; a level with a side of 64
        // would take 16384 bytes before the next begins.
        uint8_t* next = level + static_cast<size_t>(side) * side * 4;
        const uint32_t half = side / 2;
        for (uint32_t y = 0; y < half; ++y)
          for (uint32_t x = 0; x < half; ++x)
            for (uint32_t c = 0; c < 4; ++c) {
              const auto at = [&](uint32_t px, uint32_t py) { return level[(static_cast<size_t>(py) * side + px) * 4 + c]; };
              // Each channel is averaged by itself and rounded to nearest: 1, 2, 2, 2 sum to 7,
              // and (7 + 2) / 4 gives 2 where plain division would give 1.
              const uint32_t sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
              next[(static_cast<size_t>(y) * half + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        level = next;
        side = half;
      }
      s->portrait_valid = 1;
      // Does not mark the state dirty by itself; the next RecordSave that writes a record sees
      // this flag and does so.
      s->portrait_changed = 1;
      // Ties the portrait to the player's present looks, for RecordSave to compare against.
      s->appearance_hash = QuickResume_HashCareerAppearance(GameMode_GetCareerPlayer());
      GameMode_SetPendingPortraitWord(1);
    }
    // Released before the memory it draws into is freed below.
    Gfx_ReleaseTexture(&target);
  }
  ::operator delete(memory);
}

namespace quick_resume_local {
// Outlives a single capture, so that a later one can tell whether the context is still linked or
// requested.
KZSTATICCONTEXT ball_context;
}  // namespace quick_resume_local

void QuickResume_CapturePortraitInScene(MENU_PROCESS* process, int32_t key, const PLAYERDATA* player,
                                        const TEAMDATA* team) {
  if (!QRL::Loaded() || !QRL::IsCareerKey(key)) return;
  const QUICK_RESUME_SERVICES& sv = QRL::services;
  LOADING_THREAD& loading = Loading_GetService();
  // A context still in the manager's hands from an earlier capture is not
  // queued again.
  const bool queued = !QRL::ball_context.IsLinked() && !loading.manager.FindRequestForContext(&QRL::ball_context);
  if (queued)
    loading.LoadStaticContext(&QRL::ball_context, QUICK_RESUME_BALL_CONTEXT, u"kavball.iff", nullptr, nullptr, nullptr,
                              nullptr, 0, 0, QRL::kFileHash, __LINE__);
  VelkoMenu_OpenStandardPopup(process);
  // The hooks before the capture set up the ball, the team and the player; those after it take
  // them down, and run whether or not a portrait was made.
  if (sv.Arena_RefreshPlayerModels) sv.Arena_RefreshPlayerModels();
  if (sv.Ball_SetUpFrontEndBall) sv.Ball_SetUpFrontEndBall();
  if (sv.MenuPlayer_Acquire) sv.MenuPlayer_Acquire(1, team);
  if (sv.MenuPlayer_SetSlot) sv.MenuPlayer_SetSlot(0, player);
  QuickResume_CapturePortrait(process, key, 0);
  if (sv.MultiAnim_ReleaseBallRecords) sv.MultiAnim_ReleaseBallRecords();
  if (sv.Arena_ClearSceneModelQueue) sv.Arena_ClearSceneModelQueue();
  if (sv.MenuPlayer_Release) sv.MenuPlayer_Release();
  // The context is the module's: unloading it (and waiting for that) is
  // its end.
  if (queued) {
    // Only the call that queued the context unloads it; a capture that found it in use leaves it
    // alone.
    loading.UnloadContextByHash(QUICK_RESUME_BALL_CONTEXT, nullptr, 0);
    loading.WaitForAll();
  }
}

int32_t QuickResume_GetMostRecentKey(int32_t category) {
  const QUICK_RESUME_STATE* s = QRL::Loaded();
  if (!s) return 0;
  // The list runs from newest to oldest, so the first match wins. Empty places and the last key
  // are skipped because neither has a save record.
  for (int32_t key : s->recent)
    if (key != 0 && key != QUICK_RESUME_KEYS - 1 && QRL::InCategory(key, category)) return key;
  return 0;
}

// Points into the state, which keeps ownership; the pointer ends with QuickResume_Destroy. Null
// when no valid portrait is held.
GFX_TEXTURE* QuickResume_GetPortrait() {
  QUICK_RESUME_STATE* s = QRL::Loaded();
  return s && s->portrait_valid && s->portrait_pixels ? &s->portrait : nullptr;
}

uint32_t QuickResume_GetSeenUpdateVersion() {
  const QUICK_RESUME_STATE* s = QRL::Loaded();
  return s ? s->seen_update_version : 0;
}

namespace quick_resume_local {
const QUICK_RESUME_FRANCHISE* Franchise() {
  const QUICK_RESUME_STATE* s = Loaded();
  return s && s->franchise.present ? &s->franchise : nullptr;
}
// Only place 0 is consulted, the online franchise recorded last.
const QUICK_RESUME_FRANCHISE* Online() {
  const QUICK_RESUME_STATE* s = Loaded();
  return s && s->online[0].present ? &s->online[0] : nullptr;
}
const QUICK_RESUME_CAREER* Career() {
  const QUICK_RESUME_STATE* s = Loaded();
  return s && s->career.present ? &s->career : nullptr;
}
}  // namespace quick_resume_local

uint32_t QuickResume_GetFranchiseColour1() {
  return QRL::Franchise() ? QRL::Colour(QRL::Franchise()->colours[0]) : QuickResume_GetDefaultColour1();
}
uint32_t QuickResume_GetFranchiseColour2() {
  return QRL::Franchise() ? QRL::Colour(QRL::Franchise()->colours[1]) : QuickResume_GetDefaultColour2();
}
uint32_t QuickResume_GetFranchiseColour3() {
  return QRL::Franchise() ? QRL::Colour(QRL::Franchise()->colours[2]) : QuickResume_GetDefaultColour3();
}
// Unlike the first three colours, the fourth has no default and is 0 without a summary.
uint32_t QuickResume_GetFranchiseColour4() {
  return QRL::Franchise() ? QRL::Colour(QRL::Franchise()->colours[3]) : 0;
}
// Points into the live summary, so the text may change with the next recorded save.
const char16_t* QuickResume_GetFranchiseText() { return QRL::Franchise() ? QRL::Franchise()->team_text : nullptr; }
uint32_t QuickResume_GetOnlineColour4() { return QRL::Online() ? QRL::Colour(QRL::Online()->colours[3]) : 0; }
const char16_t* QuickResume_GetOnlineText() { return QRL::Online() ? QRL::Online()->team_text : nullptr; }
uint32_t QuickResume_GetCareerColour1() {
  return QRL::Career() ? QRL::Colour(QRL::Career()->colours[0]) : QuickResume_GetDefaultColour1();
}
uint32_t QuickResume_GetCareerColour2() {
  return QRL::Career() ? QRL::Colour(QRL::Career()->colours[1]) : QuickResume_GetDefaultColour2();
}
uint32_t QuickResume_GetCareerColour3() {
  return QRL::Career() ? QRL::Colour(QRL::Career()->colours[2]) : QuickResume_GetDefaultColour3();
}
uint32_t QuickResume_GetCareerColour4() { return QRL::Career() ? QRL::Colour(QRL::Career()->colours[3]) : 0; }
const char16_t* QuickResume_GetCareerText() { return QRL::Career() ? QRL::Career()->team_text : nullptr; }

int32_t QuickResume_ResumeMostRecent(MENU_PROCESS* process, int32_t category) {
  QUICK_RESUME_STATE* s = QRL::Loaded();
  if (!s) return 0;
  const int32_t key = QuickResume_GetMostRecentKey(category);
  if (!key) return 0;
  if (key == 5) {
    // The save is loaded later, from the callback passed here, so the 1 returned below says
    // nothing about whether that succeeds.
    if (QRL::services.Online_ConnectAndRun)
      QRL::services.Online_ConnectAndRun(process, &QuickResume_ResumeLatestOnlineFranchise);
    return 1;
  }
  // Key 5 is already dealt with, so the remaining keys need just these two records. The type still
  // depends on the exact key: 1 loads type 2 and 2 loads type 3, both from franchise_save.
  const QUICK_RESUME_LAST_SAVE* record = QRL::IsCareerKey(key) ? &s->career_save : &s->franchise_save;
  return QuickResume_Resume(s, record, QUICK_RESUME_KEY_TYPES[key], process);
}

int32_t QuickResume_Resume(QUICK_RESUME_STATE* s, const QUICK_RESUME_LAST_SAVE* record, int32_t type,
                           MENU_PROCESS* process) {
  if (!s || !record) return 0;
  if (!QRL::LoadRecord(s, record, type, process)) return 0;
  // A type without a key has been loaded by now, but nothing is started for it and the caller gets
  // 0.
  if (QuickResume_KeyOfType(type) == 0) return 0;
  // Types 5 and 6 are the career keys 3 and 4.
  if ((type == 5 || type == 6) && QRL::services.FrontEndPage_SelectLoadingScreenSet)
    QRL::services.FrontEndPage_SelectLoadingScreenSet(1);
  QRL::GoOn(process, type);
  return 1;
}

void QuickResume_ResumeOnlineFranchise(MENU_PROCESS* process, int32_t id) {
  if (QUICK_RESUME_STATE* s = QRL::Loaded())
    for (int32_t i = 0; i < QUICK_RESUME_ONLINE; ++i) {
      if (s->online_owners[i] != id || !s->online_saves[i].valid) continue;
      // A copy, because recording a save reorders online_saves in place.
      const QUICK_RESUME_LAST_SAVE record = s->online_saves[i];
      if (QRL::LoadRecord(s, &record, 23, process)) {
        QRL::GoOn(process, 23);
        return;
      }
      // After a failed load, the franchise is opened by its id through the hook below, just as
      // when no entry was found.
      break;
    }
  if (QRL::services.Online_OpenFranchiseById) QRL::services.Online_OpenFranchiseById(process, id);
}

void QuickResume_ResumeLatestOnlineFranchise(MENU_PROCESS* process) {
  QUICK_RESUME_STATE* s = QRL::Loaded();
  if (!s) return;
  const QUICK_RESUME_LAST_SAVE record = s->online_saves[0];
  // An empty place 0 has no file name, so the load fails at once and the id is used instead.
  if (QRL::LoadRecord(s, &record, 23, process)) {
    QRL::GoOn(process, 23);
    return;
  }
  if (QRL::services.Online_OpenFranchiseById) QRL::services.Online_OpenFranchiseById(process, s->online_owners[0]);
}

void QuickResume_Update() {
  const QUICK_RESUME_STATE* s = QRL::Loaded();
  // Dirty stays set until WriteImage has run, so the request is repeated on later calls. Nothing
  // is queued while a save is loading.
  if (!s || !s->dirty || s->busy || !Main_IsSaveEntryValid(QUICK_RESUME_SAVE_TYPE)) return;
  Main_QueueAutosave(QUICK_RESUME_SAVE_TYPE);
}

void QuickResume_Load() {
  QUICK_RESUME_STATE* s = QRL::state;
  if (!s) return;
  // Cleared before the hook runs: ReadImage sets it again when it accepts an image, and that flag,
  // not the hook's result, decides below.
  QRL::image_read = 0;
  if (QRL::services.Main_LoadSaveOfType) QRL::services.Main_LoadSaveOfType(nullptr, QUICK_RESUME_SAVE_TYPE);
  if (!QRL::image_read) {
    // Nothing stored (or nothing sound): an empty state.
    void* pixels = s->portrait_pixels;
    // The texture and its memory are carried over the memset, which would otherwise lose them. The
    // old pixels remain but are not shown, as portrait_valid is now 0.
    const GFX_TEXTURE portrait = s->portrait;
    std::memset(static_cast<void*>(s), 0, sizeof *s);
    s->franchise = QRL::FranchiseTemplate();
    s->career = QRL::CareerTemplate();
    s->portrait_pixels = pixels;
    s->portrait = portrait;
  }
  s->loaded = 1;
}

uint32_t QuickResume_GetImageSize() { return QUICK_RESUME_IMAGE_FIXED + QRL::PortraitBytes(); }

int32_t QuickResume_WriteImage(uint8_t* out, uint32_t size) {
  QUICK_RESUME_STATE* s = QRL::state;
  const uint32_t pixels = QRL::PortraitBytes();
  if (!s || !out || size < QUICK_RESUME_IMAGE_FIXED + pixels) return 0;
  // Leaves zeros in the portrait's area when the state has no pixels.
  std::memset(out, 0, QUICK_RESUME_IMAGE_FIXED + pixels);
  QRL::Put(out, QRL::kAtRecent, s->recent);
  QRL::Put(out, QRL::kAtFranchiseSave, s->franchise_save);
  QRL::Put(out, QRL::kAtFranchise, s->franchise);
  QRL::Put(out, QRL::kAtCareerSave, s->career_save);
  QRL::Put(out, QRL::kAtCareer, s->career);
  QRL::Put(out, QRL::kAtPortraitValid, s->portrait_valid);
  QRL::Put(out, QRL::kAtHash, s->appearance_hash);
  QRL::Put(out, QRL::kAtOnlineSaves, s->online_saves);
  QRL::Put(out, QRL::kAtOnline, s->online);
  QRL::Put(out, QRL::kAtOwners, s->online_owners);
  QRL::Put(out, QRL::kAtSeen, s->seen_update_version);
  if (s->portrait_pixels) std::memcpy(out + QUICK_RESUME_IMAGE_FIXED, s->portrait_pixels, pixels);
  // The buffer now matches the state; a change made after this point sets dirty anew and leads to
  // another save.
  s->dirty = 0;
  s->portrait_changed = 0;
  return 1;
}

int32_t QuickResume_ReadImage(const uint8_t* image, uint32_t size) {
  QUICK_RESUME_STATE* s = QRL::state;
  const uint32_t pixels = QRL::PortraitBytes();
  // A save file pads its payload to 32 bytes with zeros.
  const uint32_t need = QUICK_RESUME_IMAGE_FIXED + pixels;
  // The test against need comes first, so the subtraction cannot wrap. With no portrait bytes need
  // is 2779, and a file padded to 2784 leaves 5, which is accepted.
  if (!s || !image || size < need || size - need >= 32) return 0;
  for (uint32_t i = need; i < size; ++i)
    if (image[i]) return 0;
  // Everything is read into a copy and checked there; the state takes it
  // only when all of it is sound.
  struct READ {
    int32_t recent[QUICK_RESUME_KEYS];
    QUICK_RESUME_LAST_SAVE franchise_save, career_save, online_saves[QUICK_RESUME_ONLINE];
    QUICK_RESUME_FRANCHISE franchise, online[QUICK_RESUME_ONLINE];
    QUICK_RESUME_CAREER career;
    uint8_t portrait_valid;
    uint32_t hash, seen;
    int32_t owners[QUICK_RESUME_ONLINE];
  } r;
  QRL::Take(image, QRL::kAtRecent, &r.recent);
  QRL::Take(image, QRL::kAtFranchiseSave, &r.franchise_save);
  QRL::Take(image, QRL::kAtFranchise, &r.franchise);
  QRL::Take(image, QRL::kAtCareerSave, &r.career_save);
  QRL::Take(image, QRL::kAtCareer, &r.career);
  QRL::Take(image, QRL::kAtPortraitValid, &r.portrait_valid);
  QRL::Take(image, QRL::kAtHash, &r.hash);
  QRL::Take(image, QRL::kAtOnlineSaves, &r.online_saves);
  QRL::Take(image, QRL::kAtOnline, &r.online);
  QRL::Take(image, QRL::kAtOwners, &r.owners);
  QRL::Take(image, QRL::kAtSeen, &r.seen);
  bool sound = r.portrait_valid <= 1 && QRL::SoundSave(r.franchise_save) && QRL::SoundSave(r.career_save) &&
               QRL::SoundFranchise(r.franchise) && QRL::SoundCareer(r.career);
  // A key is later used as an index into QUICK_RESUME_KEY_TYPES, so one outside 0 to 7 rejects the
  // whole image.
  for (int32_t key : r.recent) sound = sound && key >= 0 && key < QUICK_RESUME_KEYS;
  for (int32_t i = 0; i < QUICK_RESUME_ONLINE; ++i)
    sound = sound && QRL::SoundSave(r.online_saves[i]) && QRL::SoundFranchise(r.online[i]);
  if (!sound) return 0;
  std::memcpy(s->recent, r.recent, sizeof r.recent);
  s->franchise_save = r.franchise_save;
  s->franchise = r.franchise;
  s->career_save = r.career_save;
  s->career = r.career;
  // Without pixel memory there is nothing to show, whatever the image says.
  s->portrait_valid = s->portrait_pixels ? r.portrait_valid : 0;
  s->appearance_hash = r.hash;
  for (int32_t i = 0; i < QUICK_RESUME_ONLINE; ++i) {
    s->online_saves[i] = r.online_saves[i];
    s->online[i] = r.online[i];
    s->online_owners[i] = r.owners[i];
  }
  s->seen_update_version = r.seen;
  if (s->portrait_pixels) std::memcpy(s->portrait_pixels, image + QUICK_RESUME_IMAGE_FIXED, pixels);
  s->dirty = 0;
  s->portrait_changed = 0;
  // Set after everything has been taken over, so that Load keeps this state instead of emptying
  // it.
  QRL::image_read = 1;
  return 1;
}
