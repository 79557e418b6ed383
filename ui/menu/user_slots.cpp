/*
 * Keeps the table of user slots that menus and the game share: names, settings, favourite teams
 * and an extension block with statistics. Two tables exist, a local and a synchronised one, and
 * slot operations work on whichever is selected. A slot is created by clearing its record,
 * applying defaults and naming it; settings are pushed to and pulled from the game's per-port
 * setup, and a slot can be saved to a flat image and restored. Outside facts such as the
 * controller-to-user mapping come through a replaceable table of services with fixed answers when
 * one is absent. The current user lives in the game mode code, so releases and swaps here must
 * keep it pointing at a live record.
 */
#include "ui/menu/user_slots.h"

#include <cstring>

#include "engine/localize/localize.h"
#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "engine/text/format.h"
#include "engine/text/string.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/text/text_entry.h"

const uint32_t USER_LABEL_TEXTS[USER_LABEL_COUNT] = {
    0x2EC695C5u, 0x84609731u, 0xE202969Du, 0x0A5D9498u, 0x6C3F9534u, 0xC69997C0u, 0xA0FB966Cu, 0xCD56958Bu,
    0xAB349427u, 0xA6E0C02Au, 0xC082C186u, 0x6A24C372u, 0x0C46C2DEu, 0xE419C0DBu, 0x827BC177u};
// The characters name entry accepts. Space is among them, so a typed name can be all spaces and
// has to pass the Blank test.
const char16_t USER_NAME_CHARACTERS[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";

namespace user_slots_local {

// Extension handles: 0 none, 1..10 the static block of index h - 1, 11..20
// the block the synchronisation gave synchronised slot h - 11.
constexpr uint32_t kStaticHandle = 1;
constexpr uint32_t kSyncHandle = 11;
constexpr uint32_t kFileHash = 0x2C81D0E5u;

// Records and active words run in parallel; a record counts only while its active word is set. The
// first USER_SLOT_PLAYING slots are for players, the rest are the extra ones handed out as spares.
struct TABLE {
  USER_SLOT records[USER_SLOT_COUNT];
  int32_t active[USER_SLOT_COUNT];
};

// The record pointer leads into the table that was current when the spares were initialised. The
// key names the owner, USER_SPARE_NO_OWNER meaning free.
struct SPARE {
  int32_t key;
  USER_SLOT* record;
};

struct STATE {
  TABLE local{};
  TABLE sync{};
  // Borrowed pointers: they are stored and forgotten here, never freed.
  USER_SLOT_EXTENSION* sync_extensions[USER_SLOT_COUNT]{};
  int32_t synchronised = 0;
  USER_SLOT* pending = nullptr;
  // Makes a second VelkoMenu_InitUserSlots a no-op, so it cannot deactivate slots already in use.
  int32_t ready = 0;
  SPARE spares[2]{{USER_SPARE_NO_OWNER, nullptr}, {USER_SPARE_NO_OWNER, nullptr}};
};

STATE state;
// One block per slot index, reached through handles 1..10. They lie outside both tables, so
// switching tables leaves them alone.
USER_SLOT_EXTENSION extensions[USER_SLOT_COUNT];
VELKOMENU_USER_SLOT_SERVICES services{};
char16_t no_user_text[1] = {0};

TABLE& Current() { return state.synchronised ? state.sync : state.local; }

// Calls an optional service, or gives the fallback answer when it is not installed.
int32_t Ask(int32_t (*f)(), int32_t otherwise) { return f ? f() : otherwise; }
int32_t OnlineGame() { return Ask(services.Online_IsGameInProgress, 0); }
// Without the service the answer is -1, which SlotIfActive turns into null and the label lookup
// into 0.
int32_t ControllerUser(int32_t controller) {
  return services.Online_GetControllerUser ? services.Online_GetControllerUser(controller) : -1;
}
int32_t LocalPort(int32_t index) {
  if (!services.Online_GetControllerPort) return -1;
  return services.Online_GetControllerPort(Ask(services.Online_GetLocalMachineIndex, 0), index);
}

bool InRange(int32_t i) { return i >= 0 && i < USER_SLOT_COUNT; }

// The range test comes first, so callers can pass an unmapped controller's -1 straight in.
USER_SLOT* SlotIfActive(int32_t i) { return InRange(i) && Current().active[i] ? &Current().records[i] : nullptr; }

uint32_t NewIdentifier() {
  // A shared generator not seeded yet gives zeros for ever: past a few
  // draws the identifier counts instead, still never 0.
  static uint32_t fallback = 0;
  for (int32_t draw = 0; draw < 64; ++draw)
    if (const uint32_t id = static_cast<uint32_t>(Util_GetRandomGenerator().Next())) return id;
  // When the counter wraps from its maximum to 0, the second increment makes it 1, so 0 is never
  // handed out.
  return ++fallback ? fallback : ++fallback;
}

// Cuts to units - 1 characters and zeroes the whole remainder: "ABCDE" into 4 units gives A, B, C,
// 0. The fill keeps characters of a longer earlier name out of saved images. A null text gives an
// empty name.
void CopyName(char16_t* out, int32_t units, const char16_t* text) {
  int32_t n = 0;
  for (; text && text[n] && n < units - 1; ++n) out[n] = text[n];
  for (; n < units; ++n) out[n] = 0;
}

// Never returns null, so the result can go straight into a %s.
const char16_t* LocalText(uint32_t id) {
  const char16_t* text = Util_GetLocalize().FindString(id);
  return text ? text : no_user_text;
}

// The default-name text and the number after it.
void DefaultName(char16_t* buffer, int32_t capacity, uint32_t number) {
  Util_Format(buffer, capacity, u"%s%u", LocalText(USER_TEXT_DEFAULT_NAME), number);
}

bool Blank(const char16_t* text) {
  if (!text) return true;
  for (; *text; ++text)
    if (*text != u' ') return false;
  return true;
}

// Looks no further than count units, so it can test raw image bytes before anything reads them as
// a string.
bool Terminated(const char16_t* units, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (units[i] == 0) return true;
  return false;
}

// Settings 1..4 map to game_settings[0..3] and 6..11 to game_settings_rest[0..5]. Number 5 is the
// float game_setting5 and must not be passed; callers leave it out.
int32_t& SettingWord(USER_SLOT* r, int32_t n) {
  return n <= 4 ? r->game_settings[n - 1] : r->game_settings_rest[n - 6];
}

// Step 8 of creation: the slot takes the name and a fresh identifier.
void Activate(int32_t index, const char16_t* name) {
  TABLE& t = Current();
  USER_SLOT* r = &t.records[index];
  // Clearing comes before the name, because it zeroes the whole record.
  UserSlot_Clear(r);
  t.active[index] = 1;
  UserSlot_ResetSettings(r);
  CopyName(r->name, USER_SLOT_NAME_UNITS, name);
  r->identifier = NewIdentifier();
  // The count already includes this slot, so 1 means it is the only player, who then becomes the
  // current user.
  if (VelkoMenu_CountUserSlots() == 1) GameMode_SetCurrentUser(r);
}

}  // namespace user_slots_local

namespace USL = user_slots_local;

void VelkoMenu_SetUserSlotServices(const VELKOMENU_USER_SLOT_SERVICES* services) {
  USL::services = services ? *services : VELKOMENU_USER_SLOT_SERVICES{};
}

const VELKOMENU_USER_SLOT_SERVICES& VelkoMenu_GetUserSlotServices() { return USL::services; }

// Zeroes only the first 8 bytes at each step: offsets 288, 504 and so on to 2016, then 2104, 2192
// and so on to 3072. Everything else in the block keeps its bytes.
void UserStats_Reset(USER_STATS_BLOCK* block) {
  if (!block) return;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(block);
  for (int32_t i = 0; i < 9; ++i) std::memset(bytes + 288 + i * 216, 0, 8);
  for (int32_t i = 0; i < 12; ++i) std::memset(bytes + 2104 + i * 88, 0, 8);
}

int32_t VelkoMenu_InitUserSlots() {
  if (USL::state.ready) return 1;
  USL::state.ready = 1;
  for (int32_t i = 0; i < USER_SLOT_COUNT; ++i) {
    USL::state.local.active[i] = 0;
    USL::state.sync.active[i] = 0;
    USL::state.local.records[i].extension = USL::kStaticHandle + static_cast<uint32_t>(i);
    USL::state.sync.records[i].extension = 0;
    UserStats_Reset(&USL::extensions[i].stats);
  }
  USL::state.synchronised = 0;
  return 1;
}

void VelkoMenu_ResetUserSlotTables() {
  // This also zeroes ready, without which the VelkoMenu_InitUserSlots call below would return at
  // once.
  USL::state = USL::STATE{};
  std::memset(USL::extensions, 0, sizeof USL::extensions);
  // The current user may point at a record just wiped, so it is dropped.
  GameMode_SetCurrentUser(nullptr);
  VelkoMenu_InitUserSlots();
  // Comes last, since it marks the extra slots active and VelkoMenu_InitUserSlots would deactivate
  // them again.
  VelkoMenu_InitSpareUserSlots();
}

// Selecting the synchronised table keeps what it holds. Leaving it wipes its records, active words
// and borrowed extension pointers, so the next session starts empty; the local table is not
// touched in either direction.
void VelkoMenu_SelectUserSlotTable(int32_t synchronised) {
  if (synchronised) {
    USL::state.synchronised = 1;
    return;
  }
  if (USL::state.synchronised) {
    std::memset(USL::state.sync.records, 0, sizeof USL::state.sync.records);
    std::memset(USL::state.sync.active, 0, sizeof USL::state.sync.active);
    for (USER_SLOT_EXTENSION*& e : USL::state.sync_extensions) e = nullptr;
  }
  USL::state.synchronised = 0;
}

int32_t VelkoMenu_IsSynchronisedTable() { return USL::state.synchronised; }

// Writes into the current table, so the synchronised one must be selected first for the record to
// land there. Returns the stored copy, or null for a null source or a bad index.
USER_SLOT* VelkoMenu_SetSynchronisedUserSlot(int32_t index, const USER_SLOT* source, USER_SLOT_EXTENSION* extension) {
  if (!source || !USL::InRange(index)) return nullptr;
  USL::TABLE& t = USL::Current();
  t.active[index] = 1;
  USER_SLOT* r = &t.records[index];
  // memmove, because the source may be the very record being filled.
  std::memmove(r, source, sizeof *r);
  uint32_t handle = 0;
  for (int32_t i = 0; i < USER_SLOT_COUNT && extension && !handle; ++i)
    if (extension == &USL::extensions[i]) handle = USL::kStaticHandle + static_cast<uint32_t>(i);
  // The handle in the copied record belongs to its source, so a new one is worked out. A static
  // block keeps its own handle; another block given for slot 3 is stored at 3 and gets handle 14;
  // no block gives 0.
  if (extension && !handle) {
    USL::state.sync_extensions[index] = extension;
    handle = USL::kSyncHandle + static_cast<uint32_t>(index);
  }
  r->extension = handle;
  return r;
}

USER_SLOT* VelkoMenu_GetUserSlot(int32_t index) { return USL::SlotIfActive(index); }

int32_t VelkoMenu_IsUserSlotActive(int32_t index) { return USL::InRange(index) ? USL::Current().active[index] : 0; }

// Gives USER_SLOT_NO_INDEX for null and for a record outside the current table. Callers take an
// index below USER_SLOT_COUNT as found, so that constant must not be below the count. A pointer
// into the middle of a record yields that record's index.
int32_t VelkoMenu_GetUserSlotIndex(const USER_SLOT* record) {
  const USER_SLOT* base = USL::Current().records;
  // Compared as addresses: a record of another table is outside.
  const uintptr_t at = reinterpret_cast<uintptr_t>(record), from = reinterpret_cast<uintptr_t>(base);
  if (!record || at < from || at >= from + sizeof(USL::TABLE::records)) return USER_SLOT_NO_INDEX;
  return static_cast<int32_t>((at - from) / sizeof(USER_SLOT));
}

// The extra slots are left out, so a spare never appears as a user.
USER_SLOT* VelkoMenu_GetFirstUserSlot() {
  for (int32_t i = 0; i < USER_SLOT_PLAYING; ++i)
    if (USER_SLOT* r = USL::SlotIfActive(i)) return r;
  return nullptr;
}

USER_SLOT* VelkoMenu_GetNextUserSlot(const USER_SLOT* record) {
  const int32_t at = VelkoMenu_GetUserSlotIndex(record);
  for (int32_t i = at + 1; i < USER_SLOT_PLAYING; ++i)
    if (USER_SLOT* r = USL::SlotIfActive(i)) return r;
  return nullptr;
}

int32_t VelkoMenu_CountUserSlots() {
  int32_t n = 0;
  for (int32_t i = 0; i < USER_SLOT_PLAYING; ++i) n += USL::Current().active[i] ? 1 : 0;
  return n;
}

// Counts active playing slots from 0. With slots 0, 3 and 5 active, n = 1 gives slot 3 and passed
// = 2, the found one included; n = 7 gives null and passed = 3, the total.
USER_SLOT* VelkoMenu_GetNthUserSlot(int32_t n, int32_t* passed) {
  int32_t seen = 0;
  USER_SLOT* found = nullptr;
  for (int32_t i = 0; i < USER_SLOT_PLAYING && !found; ++i) {
    if (USL::Current().active[i] != 1) continue;
    if (seen == n) found = &USL::Current().records[i];
    ++seen;
  }
  if (passed) *passed = seen;
  return found;
}

// With no current user the answer offline is 0, whether or not slot 0 is active, so callers must
// still check the slot.
int32_t VelkoMenu_GetCurrentUserSlotIndex() {
  const USER_SLOT* user = GameMode_GetCurrentUser();
  if (user) return VelkoMenu_GetUserSlotIndex(user);
  return USL::OnlineGame() ? USER_SLOT_ONLINE_NO_USER : 0;
}

USER_SLOT* VelkoMenu_GetPendingUserSlot() { return USL::state.pending; }
void VelkoMenu_SetPendingUserSlot(USER_SLOT* record) { USL::state.pending = record; }

// Marks the slot active without clearing its record. With eight playing slots, k = 0 is slot 8 and
// k = 1 is slot 9; other values give null.
USER_SLOT* VelkoMenu_ActivateExtraUserSlot(int32_t k) {
  if (k < 0 || USER_SLOT_PLAYING + k >= USER_SLOT_COUNT) return nullptr;
  USL::Current().active[USER_SLOT_PLAYING + k] = 1;
  return &USL::Current().records[USER_SLOT_PLAYING + k];
}

// Resolves the handle: 3 is static block 2, 13 is synchronised block 2, and 0 or anything above 20
// gives null. A synchronised entry may itself be null, so callers must test the result.
USER_SLOT_EXTENSION* UserSlot_GetExtension(const USER_SLOT* record) {
  if (!record) return nullptr;
  const uint32_t h = record->extension;
  if (h >= USL::kStaticHandle && h < USL::kStaticHandle + USER_SLOT_COUNT) return &USL::extensions[h - USL::kStaticHandle];
  if (h >= USL::kSyncHandle && h < USL::kSyncHandle + USER_SLOT_COUNT) return USL::state.sync_extensions[h - USL::kSyncHandle];
  return nullptr;
}

USER_SLOT_EXTENSION* VelkoMenu_GetUserSlotExtension(int32_t index) {
  return UserSlot_GetExtension(USL::SlotIfActive(index));
}

// --- Controllers and users ---

USER_SLOT* VelkoMenu_GetUserSlotForController(int32_t controller) {
  // In the synchronised table the controller number is the slot index; otherwise the service maps
  // the controller to a user.
  if (USL::state.synchronised) return USL::SlotIfActive(controller);
  return USL::SlotIfActive(USL::ControllerUser(controller));
}

USER_SLOT* VelkoMenu_GetLocalUserSlot(int32_t controller) {
  if (USL::state.synchronised) return USL::SlotIfActive(controller);
  // Locally the service must also report the controller's slot as free; without that service there
  // is no local user.
  if (!USL::services.Online_IsControllerSlotFree || !USL::services.Online_IsControllerSlotFree(controller)) return nullptr;
  return USL::SlotIfActive(USL::ControllerUser(controller));
}

// Counts from 1, so a controller without a user (-1) gives 0.
int32_t VelkoMenu_GetUserNumber(int32_t controller) {
  return (USL::state.synchronised ? controller : USL::ControllerUser(controller)) + 1;
}

int32_t VelkoMenu_GetControllerUser(int32_t controller) { return USL::ControllerUser(controller); }

// For a record this is its own name buffer, not a copy, so the text changes when the record is
// cleared or renamed.
const char16_t* VelkoMenu_GetDefaultText(const USER_SLOT* record) {
  return record ? record->name : USL::LocalText(USER_TEXT_NO_USER);
}

int32_t VelkoMenu_IsOnline() { return USL::OnlineGame(); }

uint32_t VelkoMenu_GetUserLabelId(int32_t index) {
  return index >= 0 && index < USER_LABEL_COUNT ? USER_LABEL_TEXTS[index] : 0;
}

// Gives a label only while the controller has no local user slot; a controller mapped to no user
// falls out as 0 in the label lookup.
uint32_t VelkoMenu_GetControllerLabelId(int32_t controller) {
  if (controller > 10 || VelkoMenu_GetLocalUserSlot(controller)) return 0;
  return VelkoMenu_GetUserLabelId(USL::ControllerUser(controller));
}

int32_t VelkoMenu_UseLocalUserSettings() {
  if (USL::OnlineGame() || USL::Ask(USL::services.Arena_IsStateRestored, 0)) return 0;
  // An installed service overrides the game mode's own answer; only play types 0 to 2, offline and
  // with no restored arena state, give 1.
  const int32_t type = USL::services.GameMode_GetPlayType ? USL::services.GameMode_GetPlayType() : GameMode_GetPlayType();
  return type >= 0 && type <= 2 ? 1 : 0;
}

// --- Record fields ---

int32_t UserSlot_GetTimeWord(const USER_SLOT* r) { return r->time_word; }
int32_t UserSlot_GetMatchWord(const USER_SLOT* r) { return r->match_word; }
void UserSlot_SetMatchWord(USER_SLOT* r, int32_t v) { r->match_word = v; }
// Flag 10 is bit 2 of byte 1. Numbers outside 0..63 read as 0, and the setter ignores them.
int32_t UserSlot_GetFlag(const USER_SLOT* r, int32_t n) {
  if (n < 0 || n >= 64) return 0;
  return (r->flags[n / 8] >> (n % 8)) & 1;
}
void UserSlot_SetFlag(USER_SLOT* r, int32_t n, int32_t on) {
  if (n < 0 || n >= 64) return;
  const uint8_t bit = static_cast<uint8_t>(1u << (n % 8));
  r->flags[n / 8] = static_cast<uint8_t>(on ? (r->flags[n / 8] | bit) : (r->flags[n / 8] & ~bit));
}
float UserSlot_GetValueA(const USER_SLOT* r) { return r->value_a; }
void UserSlot_SetValueA(USER_SLOT* r, float v) { r->value_a = v; }
float UserSlot_GetValueB(const USER_SLOT* r) { return r->value_b; }
void UserSlot_SetValueB(USER_SLOT* r, float v) { r->value_b = v; }
void UserSlot_SetReferenceA(USER_SLOT* r, int32_t v) { r->reference_a = v; }
void UserSlot_SetReferenceB(USER_SLOT* r, int32_t v) { r->reference_b = v; }
int32_t UserSlot_GetSetting3(const USER_SLOT* r) { return r->setting3; }
// Points at the first of two blocks; UserSlot_ResetSettings likewise treats option_a and option_b
// as one run.
USER_OPTION_BLOCK* UserSlot_GetOptionBlocks(USER_SLOT* r) { return &r->option_a; }
// An index out of range leaves out as it was, so the caller should fill it beforehand.
void UserSlot_GetCommentaryEntry(const USER_SLOT* r, int32_t i, uint8_t out[8]) {
  if (i >= 0 && i < USER_SLOT_COMMENTARY_ENTRIES) std::memcpy(out, r->commentary[i], 8);
}
void UserSlot_SetCommentaryEntry(USER_SLOT* r, int32_t i, const uint8_t entry[8]) {
  if (i >= 0 && i < USER_SLOT_COMMENTARY_ENTRIES) std::memcpy(r->commentary[i], entry, 8);
}
int32_t UserSlot_GetHomeIndex(const USER_SLOT* r) { return r->home_index; }
void UserSlot_SetHomeIndex(USER_SLOT* r, int32_t v) { r->home_index = v; }
uint32_t UserSlot_GetExtensionWord(const USER_SLOT* r) { return r->extension; }
void UserSlot_SetExtensionWord(USER_SLOT* r, uint32_t v) { r->extension = v; }
int32_t* UserSlot_GetPlayBlock(USER_SLOT* r) { return r->play_block; }
int32_t UserSlot_GetWordC(const USER_SLOT* r) { return r->word_c; }
void UserSlot_SetWordC(USER_SLOT* r, int32_t v) { r->word_c = v; }
int32_t UserSlot_GetWordD(const USER_SLOT* r) { return r->word_d; }
void UserSlot_SetWordD(USER_SLOT* r, int32_t v) { r->word_d = v; }
int32_t UserSlot_GetWordE(const USER_SLOT* r) { return r->word_e; }
void UserSlot_SetWordE(USER_SLOT* r, int32_t v) { r->word_e = v; }
void UserSlot_SetValueC(USER_SLOT* r, float v) { r->value_c = v; }
float UserSlot_GetValueD(const USER_SLOT* r) { return r->value_d; }
void UserSlot_SetValueD(USER_SLOT* r, float v) { r->value_d = v; }
int32_t UserSlot_GetWordF(const USER_SLOT* r) { return r->word_f; }
void UserSlot_SetWordF(USER_SLOT* r, int32_t v) { r->word_f = v; }
int32_t UserSlot_GetWordG(const USER_SLOT* r) { return r->word_g; }
void UserSlot_SetWordG(USER_SLOT* r, int32_t v) { r->word_g = v; }
int32_t UserSlot_GetWordH(const USER_SLOT* r) { return r->word_h; }
void UserSlot_SetWordH(USER_SLOT* r, int32_t v) { r->word_h = v; }
// Kept as two 32-bit halves with the low one first; the setter splits in the same order.
uint64_t UserSlot_GetWideWord(const USER_SLOT* r) {
  return static_cast<uint64_t>(r->wide_word[0]) | static_cast<uint64_t>(r->wide_word[1]) << 32;
}
void UserSlot_SetWideWord(USER_SLOT* r, uint64_t v) {
  r->wide_word[0] = static_cast<uint32_t>(v);
  r->wide_word[1] = static_cast<uint32_t>(v >> 32);
}
uint8_t* UserSlot_GetRecordBlock(USER_SLOT* r) { return r->record_block; }
// Reads the word 36 bytes into the record block; its partner below reads the next one, at 40. The
// block is plain bytes, hence memcpy instead of a cast pointer. A null record counts as 0, so the
// sum accepts null too.
int32_t UserSlot_GetTally1(const USER_SLOT* r) {
  int32_t v = 0;
  if (r) std::memcpy(&v, r->record_block + (1416 - 1380), 4);
  return v;
}
int32_t UserSlot_GetTally2(const USER_SLOT* r) {
  int32_t v = 0;
  if (r) std::memcpy(&v, r->record_block + (1420 - 1380), 4);
  return v;
}
int32_t UserSlot_GetTallySum(const USER_SLOT* r) { return UserSlot_GetTally1(r) + UserSlot_GetTally2(r); }
void UserSlot_SetGameSetting1(USER_SLOT* r, int32_t v) { USL::SettingWord(r, 1) = v; }
void UserSlot_SetGameSetting2(USER_SLOT* r, int32_t v) { USL::SettingWord(r, 2) = v; }
void UserSlot_SetGameSetting3(USER_SLOT* r, int32_t v) { USL::SettingWord(r, 3) = v; }
void UserSlot_SetGameSetting4(USER_SLOT* r, int32_t v) { USL::SettingWord(r, 4) = v; }
void UserSlot_SetGameSetting5(USER_SLOT* r, float v) { r->game_setting5 = v; }
void UserSlot_SetGameSetting6(USER_SLOT* r, int32_t v) { USL::SettingWord(r, 6) = v; }
void UserSlot_SetGameSetting7(USER_SLOT* r, int32_t v) { USL::SettingWord(r, 7) = v; }
void UserSlot_SetGameSetting8(USER_SLOT* r, int32_t v) { USL::SettingWord(r, 8) = v; }
void UserSlot_SetGameSetting9(USER_SLOT* r, int32_t v) { USL::SettingWord(r, 9) = v; }
void UserSlot_SetGameSetting10(USER_SLOT* r, int32_t v) { USL::SettingWord(r, 10) = v; }
void UserSlot_SetGameSetting11(USER_SLOT* r, int32_t v) { USL::SettingWord(r, 11) = v; }
// Setting 5 is refused because it is a float with its own getter. The const_cast only lets
// SettingWord be shared; nothing is written.
int32_t UserSlot_GetGameSetting(const USER_SLOT* r, int32_t n) {
  if (n < 1 || n > 11 || n == 5) return 0;
  return USL::SettingWord(const_cast<USER_SLOT*>(r), n);
}
float UserSlot_GetGameSetting5(const USER_SLOT* r) { return r->game_setting5; }

// --- Record operations ---

void UserSlot_SetName(USER_SLOT* r, const char16_t* text) {
  if (r) USL::CopyName(r->name, USER_SLOT_NAME_UNITS, text);
}

// A which of 0 means option_a and any other value option_b. Null data keeps the block's old bytes,
// while value and set still change.
void UserSlot_SetOptionBlock(USER_SLOT* r, int32_t value, const uint8_t data[24], int32_t which) {
  if (!r) return;
  USER_OPTION_BLOCK& b = which == 0 ? r->option_a : r->option_b;
  b.value = value;
  if (data) std::memcpy(b.data, data, sizeof b.data);
  b.set = 1;
}

// Counts the first USER_SLOT_FLAG_SET flags and returns 1 only when none is missing; out_sum gets
// the count either way.
int32_t UserSlot_AllFlagsSet(const USER_SLOT* r, int32_t* out_sum) {
  int32_t sum = 0;
  for (int32_t n = 0; n < USER_SLOT_FLAG_SET; ++n) sum += UserSlot_GetFlag(r, n);
  if (out_sum) *out_sum = sum;
  return sum == USER_SLOT_FLAG_SET ? 1 : 0;
}

int32_t UserSlot_HasFavouriteTeam(const USER_SLOT* r) { return r && r->favourite_team != -1 ? 1 : 0; }

// This getter can write: if the team is no longer in the roster, or is of group 4 with no players,
// the favourite is reset to -1. Later calls then return null without a search.
TEAMDATA* UserSlot_GetFavouriteTeam(USER_SLOT* r) {
  if (!r || r->favourite_team == -1) return nullptr;
  TEAMDATA* team = RosterData_FindTeamById(r->favourite_team, nullptr);
  if (team && RosterRecord_ReadField(team, TEAMDATA_GROUP) == 4 && team->player_count == 0) team = nullptr;
  if (!team) r->favourite_team = -1;
  return team;
}

void UserSlot_SetFavouriteTeam(USER_SLOT* r, const TEAMDATA* team) {
  // Widening through uint16_t keeps large ids positive: 0xFFFF is stored as 65535 and not as -1,
  // which means no favourite.
  if (r) r->favourite_team = team ? static_cast<int32_t>(static_cast<uint16_t>(team->team_id)) : -1;
}

TEAMDATA* UserSlot_GetTeamEntry(const USER_SLOT* r, int32_t i) {
  const int32_t index = VelkoMenu_GetUserSlotIndex(r);
  // The index test also catches a null or foreign record, and must come before active is indexed.
  if (index >= USER_SLOT_COUNT || !USL::Current().active[index] || i < 0 || i >= USER_SLOT_TEAM_ENTRIES) return nullptr;
  const USER_SLOT_EXTENSION* e = UserSlot_GetExtension(r);
  if (!e || e->stats.teams[i].team_id == -1) return nullptr;
  return RosterData_FindTeamById(e->stats.teams[i].team_id, nullptr);
}

// --- Life cycle ---

void UserSlot_AttachExtension(USER_SLOT* r) {
  if (!r) return;
  const int32_t index = VelkoMenu_GetUserSlotIndex(r);
  // Slot 2 gets handle 3. A record outside the current table gets 0 and so has no extension.
  r->extension = index < USER_SLOT_COUNT ? USL::kStaticHandle + static_cast<uint32_t>(index) : 0;
}

// Zeroes the record but not its active word, which is left to the caller. The wipe also removes
// the handle, so the extension is attached again before UserSlot_ResetSettings writes through it.
// Home index is the slot's own for playing slots and -1 for others.
void UserSlot_Clear(USER_SLOT* r) {
  if (!r) return;
  std::memset(r, 0, sizeof *r);
  UserSlot_AttachExtension(r);
  const int32_t index = VelkoMenu_GetUserSlotIndex(r);
  r->home_index = index < USER_SLOT_PLAYING ? index : -1;
  r->identifier = USL::NewIdentifier();
  UserSlot_ResetSettings(r);
}

void UserSlot_ResetSettings(USER_SLOT* r) {
  if (!r) return;
  const int32_t fav = GameMode_GetDefaultFavouriteTeam();
  // A default of 0xFFFF stands for no team, and an id the roster does not know is dropped as well.
  r->favourite_team = fav != 0xFFFF && RosterData_FindTeamById(fav, nullptr) ? fav : -1;
  r->setting1 = r->setting2 = r->setting3 = r->spare_word = 0;
  // Entry n - 1 belongs to setting n. The fifth entry is only a placeholder, since setting 5 is a
  // float and is set after the loop.
  static const int32_t kDefaults[11] = {0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 1};
  for (int32_t n = 1; n <= 11; ++n)
    if (n != 5) USL::SettingWord(r, n) = kDefaults[n - 1];
  r->game_setting5 = 0.0f;
  if (USER_SLOT_EXTENSION* e = UserSlot_GetExtension(r)) {
    USL::CopyName(e->name, USER_SLOT_NAME_CHARS, r->name);
    e->size = USER_SLOT_EXTENSION_BYTES;
    // A team id of -1 marks an empty entry, which UserSlot_GetTeamEntry reports as null.
    for (USER_TEAM_ENTRY& t : e->stats.teams) t.team_id = -1;
  }
  const int32_t index = VelkoMenu_GetUserSlotIndex(r);
  // Only a playing slot outside an online game sends its defaults on to the port's live setup and
  // clears its option blocks.
  if (index < USER_SLOT_PLAYING && !USL::OnlineGame()) {
    UserSlot_PushSettings(r, USL::LocalPort(index));
    // One memset covers both blocks, so option_b must stay directly behind option_a in the record.
    std::memset(&r->option_a, 0, sizeof r->option_a + sizeof r->option_b);
  }
}

// Copies the record's settings into the game's setup for the port. The pairing of fields and calls
// is mirrored in UserSlot_PullSettings, so a change to one needs the same change in the other.
void UserSlot_PushSettings(const USER_SLOT* r, int32_t port) {
  if (!r) return;
  GameMode_SetUserSlotValue3(port, r->setting1);
  GameMode_SetUserControlScheme(port, r->setting2);
  GameMode_SetUserRole(port, r->setting3);
  GameMode_SetUserSlotValue7(port, r->game_settings[0]);
  GameMode_SetUserSlotValue8(port, r->game_settings[1]);
  GameMode_SetUserSlotValue9(port, r->game_settings[2]);
  GameMode_SetUserSlotValue10(port, r->game_settings[3]);
  GameMode_SetUserAssist(port, r->game_setting5);
  GameMode_SetUserSlotValue12(port, r->game_settings_rest[0]);
  GameMode_SetUserSlotValue13(port, r->game_settings_rest[1]);
  GameMode_SetUserSlotValue14(port, r->game_settings_rest[2]);
  GameMode_SetUserSlotValue15(port, r->game_settings_rest[3]);
  GameMode_SetUserSlotValue16(port, r->game_settings_rest[4]);
  GameMode_SetUserVibration(port, r->game_settings_rest[5]);
}

void UserSlot_PullSettings(USER_SLOT* r, int32_t port) {
  // A port without a setup leaves the record as it is, so the stored settings survive.
  if (!r || !GameMode_GetUserSetup(port)) return;
  r->setting1 = GameMode_GetUserSlotValue3(port);
  r->setting2 = GameMode_GetUserControlScheme(port);
  r->setting3 = GameMode_GetUserRole(port);
  r->game_settings[0] = GameMode_GetUserSlotValue7(port);
  r->game_settings[1] = GameMode_GetUserSlotValue8(port);
  r->game_settings[2] = GameMode_GetUserSlotValue9(port);
  r->game_settings[3] = GameMode_GetUserSlotValue10(port);
  r->game_setting5 = GameMode_GetUserAssist(port);
  r->game_settings_rest[0] = GameMode_GetUserSlotValue12(port);
  r->game_settings_rest[1] = GameMode_GetUserSlotValue13(port);
  r->game_settings_rest[2] = GameMode_GetUserSlotValue14(port);
  r->game_settings_rest[3] = GameMode_GetUserSlotValue15(port);
  r->game_settings_rest[4] = GameMode_GetUserSlotValue16(port);
  r->game_settings_rest[5] = GameMode_GetUserVibration(port);
}

void VelkoMenu_RefreshUserSlotSettings(int32_t index) {
  if (USER_SLOT* r = USL::SlotIfActive(index)) UserSlot_PullSettings(r, USL::LocalPort(index));
}

// Returns 1 when the slot was made, 0 when the index is bad or the name is refused or cancelled.
// The slot's previous content is overwritten without a check, so the caller must pick a free
// index.
int32_t VelkoMenu_CreateUserSlot(int32_t index, MENU_PROCESS* owner, int32_t keep_default_name, int32_t may_cancel) {
  if (index < 0 || index >= USER_SLOT_PLAYING) return 0;
  // The first user gets the number of its slot, index + 1; later ones get the lowest default name
  // still free.
  char16_t buffer[USER_SLOT_NAME_UNITS] = {};
  if (VelkoMenu_CountUserSlots() == 0)
    USL::DefaultName(buffer, USER_SLOT_NAME_UNITS, static_cast<uint32_t>(index + 1));
  else
    VelkoMenu_MakeUniqueUserName(buffer, USER_SLOT_NAME_UNITS);
  int32_t result = 1;
  // Repeats until the name can be used. Blank text shows a message and asks again unless
  // cancelling is allowed or the default name is kept; a cancel that is not allowed also asks
  // again.
  for (;;) {
    if (!keep_default_name)
      result = GameText_BuildTemplateLayout(owner, 0, 0, buffer, USER_SLOT_NAME_UNITS, 0, 0, USER_TEXT_ENTRY_TITLE,
                                            USER_NAME_CHARACTERS, 0, 0, 0);
    if (USL::Blank(buffer)) {
      VelkoMenu_MessageBox(owner, USER_TEXT_BLANK_NAME, nullptr, -1, -1);
      // Kept for the default name, where asking again would ask the same.
      if (may_cancel || keep_default_name) return 0;
      continue;
    }
    if (result == GAMETEXT_ENTRY_CANCELLED && !keep_default_name && !may_cancel) continue;
    break;
  }
  // Unlike a blank name, a taken one is not asked for again: creation ends here with nothing
  // changed.
  if (VelkoMenu_IsUserNameTaken(buffer)) {
    VelkoMenu_MessageBox(owner, USER_TEXT_NAME_TAKEN, nullptr, -1, -1);
    return 0;
  }
  if (result == GAMETEXT_ENTRY_CANCELLED) return 0;
  USL::Activate(index, buffer);
  return 1;
}

int32_t VelkoMenu_CreateNamedUserSlot(int32_t index, const char16_t* name, int32_t check_name) {
  if (index < 0 || index >= USER_SLOT_PLAYING) return 0;
  // The check only refuses blank names; a duplicate of another user's name passes.
  if (check_name && !VelkoMenu_IsUserNameValid(name)) return 0;
  USL::Activate(index, name);
  return 1;
}

// The current user's slot is refused unless force is set.
void VelkoMenu_ReleaseUserSlot(int32_t index, int32_t force) {
  if (!USL::InRange(index)) return;
  if (GameMode_GetCurrentUser() && index == VelkoMenu_GetCurrentUserSlotIndex()) {
    if (!force) return;
    GameMode_SetCurrentUser(nullptr);
  }
  USL::TABLE& t = USL::Current();
  if (t.active[index]) {
    UserSlot_Clear(&t.records[index]);
    t.active[index] = 0;
  }
  // Runs after the slot is inactive, so the released slot cannot be chosen again. With no playing
  // slot left the current user becomes null.
  if (!GameMode_GetCurrentUser()) GameMode_SetCurrentUser(VelkoMenu_GetFirstUserSlot());
}

// The target must be inactive and the source active, otherwise nothing happens.
void VelkoMenu_MoveUserSlot(int32_t to, int32_t from) {
  if (!USL::InRange(to) || !USL::InRange(from) || to == from) return;
  USL::TABLE& t = USL::Current();
  if (t.active[to] || !t.active[from]) return;
  std::memcpy(&t.records[to], &t.records[from], sizeof(USER_SLOT));
  t.active[to] = 1;
  // Forced, so the current user's slot can be moved too; the release then makes the first active
  // playing slot the current user, which need not be the moved one.
  VelkoMenu_ReleaseUserSlot(from, 1);
}

// Exchanges two slots through a heap image: a is saved and released, b is moved into a, and the
// image is restored into b. The active words travel with the contents, so either slot may be
// inactive. Returns 0 before changing anything if an index is bad, both are equal or memory is
// short.
int32_t VelkoMenu_SwapUserSlots(int32_t a, int32_t b) {
  if (!USL::InRange(a) || !USL::InRange(b) || a == b) return 0;
  USER_SLOT* const current = GameMode_GetCurrentUser();
  // Noted now, because the releases below change the current user.
  const bool user_a = GameMode_GetCurrentUser() && a == VelkoMenu_GetCurrentUserSlotIndex();
  const bool user_b = GameMode_GetCurrentUser() && b == VelkoMenu_GetCurrentUserSlotIndex();
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  uint8_t* image = heap ? static_cast<uint8_t*>(heap->Alloc(USER_SLOT_IMAGE_BYTES, 4, KZHEAP_PLACEMENT_DEFAULT,
                                                             USL::kFileHash, __LINE__))
                        : nullptr;
  if (!image) return 0;
  USL::TABLE& t = USL::Current();
  const int32_t kept_a = t.active[a], kept_b = t.active[b];
  // Active just for the lookup, so that the name of an inactive slot can be read too. It is copied
  // out because the release below clears the record.
  t.active[a] = 1;
  char16_t name[USER_SLOT_NAME_UNITS];
  USL::CopyName(name, USER_SLOT_NAME_UNITS, VelkoMenu_GetDefaultText(VelkoMenu_GetUserSlot(a)));
  t.active[a] = kept_a;
  VelkoMenu_SaveUserSlotImage(image, a, 1);
  VelkoMenu_ReleaseUserSlot(a, 1);
  // MoveUserSlot demands an empty target and an active source, so both words are forced here and
  // the real ones put in afterwards.
  t.active[a] = 0;
  t.active[b] = 1;
  VelkoMenu_MoveUserSlot(a, b);
  // With a active and b inactive before, a ends as 0 and b as 1.
  t.active[a] = kept_b;
  t.active[b] = kept_a;
  // The restore marks b active; an inactive a stays inactive in b.
  VelkoMenu_RestoreUserSlot(image, b, name);
  t.active[b] = kept_a;
  // The current user keeps its record, now in the other slot; the releases
  // above saw the slots' passing active words, so any other current user
  // is put back.
  GameMode_SetCurrentUser(user_a ? &t.records[b] : user_b ? &t.records[a] : current);
  heap->Free(image, USL::kFileHash, __LINE__);
  return 1;
}

// Writes the record and then its extension, so the buffer must hold USER_SLOT_IMAGE_BYTES. Index
// -1 means the current user; the extra slots are refused unless allow_spare is set. The active
// word is not checked.
int32_t VelkoMenu_SaveUserSlotImage(void* buffer, int32_t index, int32_t allow_spare) {
  if (index == -1) index = VelkoMenu_GetCurrentUserSlotIndex();
  if (!buffer || index < 0 || index >= USER_SLOT_COUNT || (index >= USER_SLOT_PLAYING && !allow_spare)) return 0;
  // Pulls the live port settings first, so the image has the latest values; an inactive slot is
  // left as stored.
  VelkoMenu_RefreshUserSlotSettings(index);
  const USER_SLOT* r = &USL::Current().records[index];
  uint8_t* out = static_cast<uint8_t*>(buffer);
  std::memcpy(out, r, USER_SLOT_BYTES);
  if (const USER_SLOT_EXTENSION* e = UserSlot_GetExtension(r))
    std::memcpy(out + USER_SLOT_BYTES, e, USER_SLOT_EXTENSION_BYTES);
  else
    std::memset(out + USER_SLOT_BYTES, 0, USER_SLOT_EXTENSION_BYTES);
  return 1;
}

// Checks the fields later code relies on: terminated names, a favourite of -1 or a 16-bit id, and
// the extension's size. Values are copied out with memcpy, so the image needs no alignment.
int32_t VelkoMenu_IsUserSlotImageValid(const void* image) {
  if (!image) return 0;
  const uint8_t* bytes = static_cast<const uint8_t*>(image);
  char16_t name[USER_SLOT_NAME_UNITS];
  std::memcpy(name, bytes + offsetof(USER_SLOT, name), sizeof name);
  if (!USL::Terminated(name, USER_SLOT_NAME_UNITS)) return 0;
  int32_t favourite = 0;
  std::memcpy(&favourite, bytes + offsetof(USER_SLOT, favourite_team), 4);
  if (favourite < -1 || favourite > 0xFFFF) return 0;
  const uint8_t* ext = bytes + USER_SLOT_BYTES;
  uint32_t size = 0;
  std::memcpy(&size, ext, 4);
  // A size of 0 means no extension was saved, and then every byte of that part must be 0.
  if (size == 0) {
    for (uint32_t i = 0; i < USER_SLOT_EXTENSION_BYTES; ++i)
      if (ext[i]) return 0;
    return 1;
  }
  if (size != USER_SLOT_EXTENSION_BYTES) return 0;
  char16_t ext_name[USER_SLOT_NAME_CHARS];
  std::memcpy(ext_name, ext + offsetof(USER_SLOT_EXTENSION, name), sizeof ext_name);
  return USL::Terminated(ext_name, USER_SLOT_NAME_CHARS) ? 1 : 0;
}

// A null buffer deactivates the slot and returns 0; an invalid image returns 0 and leaves the slot
// unchanged.
int32_t VelkoMenu_RestoreUserSlot(const void* buffer, int32_t index, const char16_t* name) {
  if (!USL::InRange(index)) return 0;
  USL::TABLE& t = USL::Current();
  if (!buffer) {
    t.active[index] = 0;
    return 0;
  }
  if (!VelkoMenu_IsUserSlotImageValid(buffer)) return 0;
  t.active[index] = 1;
  USER_SLOT* r = &t.records[index];
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  std::memcpy(r, in, USER_SLOT_BYTES);
  // The saved handle names the block of the slot the image came from, so it is replaced with this
  // slot's own.
  r->extension = USL::kStaticHandle + static_cast<uint32_t>(index);
  std::memcpy(&USL::extensions[index], in + USER_SLOT_BYTES, USER_SLOT_EXTENSION_BYTES);
  if (index < USER_SLOT_PLAYING) UserSlot_PushSettings(r, USL::LocalPort(index));
  // Restoring one image into two playing slots would give both the same identifier, so the second
  // gets a new one.
  if (r->identifier == 0 || VelkoMenu_IsUserIdTaken(r->identifier, index)) r->identifier = USL::NewIdentifier();
  // The argument replaces the name in the image; null leaves the slot with an empty name.
  USL::CopyName(r->name, USER_SLOT_NAME_UNITS, name);
  return 1;
}

// Ignores case, so "Bob" and "BOB" clash; only active playing slots count.
int32_t VelkoMenu_IsUserNameTaken(const char16_t* text) {
  if (!text) return 0;
  for (int32_t i = 0; i < USER_SLOT_PLAYING; ++i)
    if (const USER_SLOT* r = USL::SlotIfActive(i); r && Util_WideStringsEqualNoCase(r->name, text)) return 1;
  return 0;
}

int32_t VelkoMenu_IsUserNameValid(const char16_t* text) { return USL::Blank(text) ? 0 : 1; }

// The slot named by except is skipped, so a record is not found to clash with itself.
int32_t VelkoMenu_IsUserIdTaken(uint32_t id, int32_t except) {
  for (int32_t i = 0; i < USER_SLOT_PLAYING; ++i)
    if (const USER_SLOT* r = USL::SlotIfActive(i); r && i != except && r->identifier == id) return 1;
  return 0;
}

void VelkoMenu_MakeUniqueUserName(char16_t* buffer, int32_t capacity) {
  if (!buffer || capacity <= 0) return;
  // Eight active slots hold at most eight names, so n = 9 is free.
  for (uint32_t n = 1;; ++n) {
    // If the names for 1 and 3 are in use, the result is the one for 2. The comparison is exact,
    // case included.
    USL::DefaultName(buffer, capacity, n);
    bool taken = false;
    for (int32_t i = 0; i < USER_SLOT_PLAYING && !taken; ++i)
      if (const USER_SLOT* r = USL::SlotIfActive(i)) taken = Util_WideStringsEqual(r->name, buffer) != 0;
    if (!taken) return;
  }
}

// Puts the controller's own favourite first, then the others in controller order up to capacity.
// The own user is not listed twice, but one team favoured by two users appears twice.
int32_t VelkoMenu_ListFavouriteTeams(TEAMDATA** out, int32_t capacity, int32_t controller) {
  if (!out || capacity <= 0) return 0;
  int32_t count = 0;
  USER_SLOT* own = USL::SlotIfActive(USL::ControllerUser(controller));
  if (own && UserSlot_HasFavouriteTeam(own)) out[count++] = UserSlot_GetFavouriteTeam(own);
  for (int32_t i = 0; i < USER_SLOT_COUNT && count < capacity; ++i) {
    USER_SLOT* r = USL::SlotIfActive(USL::ControllerUser(i));
    if (r && r != own && UserSlot_HasFavouriteTeam(r)) out[count++] = UserSlot_GetFavouriteTeam(r);
  }
  return count;
}

// --- Spares ---

void VelkoMenu_InitSpareUserSlots() {
  // Takes the extra slots of the current table and frees both keys, so earlier owners lose their
  // spare.
  for (int32_t i = 0; i < 2; ++i) USL::state.spares[i] = {USER_SPARE_NO_OWNER, VelkoMenu_ActivateExtraUserSlot(i)};
}

USER_SLOT* VelkoMenu_FindSpareUserSlot(int32_t key) {
  for (const USL::SPARE& s : USL::state.spares)
    if (s.key == key && key != USER_SPARE_NO_OWNER) return s.record;
  return nullptr;
}

// Asking again with the same key gives the same record. While two other keys hold the spares the
// answer is null. The record is not cleared for a new owner.
USER_SLOT* VelkoMenu_AcquireSpareUserSlot(int32_t key) {
  if (USER_SLOT* held = VelkoMenu_FindSpareUserSlot(key)) return held;
  if (key == USER_SPARE_NO_OWNER) return nullptr;
  for (USL::SPARE& s : USL::state.spares) {
    if (s.key != USER_SPARE_NO_OWNER) continue;
    s.key = key;
    return s.record;
  }
  return nullptr;
}

int32_t VelkoMenu_GetSpareUserSlotKey(const USER_SLOT* record) {
  for (const USL::SPARE& s : USL::state.spares)
    if (record && s.record == record) return s.key;
  return USER_SPARE_NO_OWNER;
}

// Returns USER_SPARE_NO_OWNER in all cases, so the caller can assign the result to its own key
// variable.
int32_t VelkoMenu_ReleaseSpareUserSlot(int32_t key) {
  for (USL::SPARE& s : USL::state.spares)
    if (s.key == key) s.key = USER_SPARE_NO_OWNER;
  return USER_SPARE_NO_OWNER;
}

// Frees only spares held under keys 0 and 1; one held under another key stays with its owner.
void VelkoMenu_ResetSpareUserSlots() {
  for (USL::SPARE& s : USL::state.spares)
    if (s.key == 0 || s.key == 1) s.key = USER_SPARE_NO_OWNER;
}
