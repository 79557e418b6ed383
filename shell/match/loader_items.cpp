/*
 * Defines the items of a match load and builds them, in load order, into the loader's arena.
 * Package items work out a hash and a file name in StartLoad, hand them to the loading service,
 * and have their status settled by a callback or by a refused request. Other items wait until the
 * service is idle or until the game reports its own loader as done. Conditions and names come from
 * the game's services and, for items bound to a side, through the loader's snapshot. BuildItems
 * runs twice, to measure and to build.
 */
#include "shell/match/loader_items.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "shell/match/game_loader.h"
#include "shell/match/loader_services.h"

namespace loader_items_local {

constexpr uint32_t kContextTag = 0xab74d6f1;
constexpr uint32_t kCrowdTag = 0xa71c0cdf;
constexpr uint32_t kSharedTag = 0xfed068c1;

const GAMELOADER_SERVICES& W() { return GameLoader_Services(); }
LOADING_THREAD& Service() { return Loading_GetService(); }

// Cuts the text at LOADER_FILE_CHARS, so the target needs room for one character more, the closing
// zero. The cast through unsigned char keeps a byte above 127 from being sign-extended into a
// large character code.
void Widen(char16_t* out, const char* text) {
  int32_t i = 0;
  for (; text[i] && i < LOADER_FILE_CHARS; ++i) out[i] = static_cast<unsigned char>(text[i]);
  out[i] = 0;
}

// The base GetFileName answers null, so names pass through here before they reach the service or a
// visitor.
const char16_t* OrEmpty(const char16_t* text) { return text ? text : u""; }

// Reads the 32-bit word at byte offset 4 * index; word 13 is bytes 52 to 55. Copying makes no
// demand on the record's alignment. The length is not checked, so the caller must know that the
// record reaches that far.
uint32_t Word(const void* record, int32_t index) {
  uint32_t word = 0;
  std::memcpy(&word, static_cast<const uint8_t*>(record) + 4 * index, 4);
  return word;
}

// Waits of items that depend on something other code binds or holds: once
// the loading service has nothing left to do, what has not happened will
// not happen, so the item fails instead of holding the loader for ever.
int WaitOrFail() { return Service().IsIdle() ? LOADER_ITEM_FAILED : LOADER_ITEM_WORKING; }

int32_t PlayType() { return W().play_type(); }

// Uniform rows: style bits 9-11 of word 1, era bits 30-31 of word 13.
int32_t UniformStyle(const void* uniform) { return static_cast<int32_t>((Word(uniform, 1) >> 9) & 7); }
// Gives 0 to 3, one value more than the shading table has rows, so 3 must be ruled out before this
// is used as a row.
int32_t UniformEra(const void* uniform) { return static_cast<int32_t>(Word(uniform, 13) >> 30); }
// Bit 12 of word 1, just above the style bits. A uniform with it set gets no name from
// GAMELOADER_ITEM_WORDMARK.
constexpr uint32_t kUniformNoWordmark = 0x1000;

// Indexed by UniformStyle: a word 1 of 0x0a00 gives 5, classic_u.iff. The three style bits can
// also hold 7, which has no entry, so the index has to be tested first.
const char* const kClothFiles[] = {"cloth_u.iff",        "cloth_v.iff",   "cloth_vtri.iff", "cloth_tri.iff",
                                   "cloth_wishbone.iff", "classic_u.iff", "classic_v.iff"};
static_assert(sizeof kClothFiles / sizeof kClothFiles[0] == 7, "one cloth file per style 0-6");
// Entry era * 7 + style: three eras (rows) of seven styles.
// clang-format off
const char* const kShadingFiles[] = {
    "ao_u.iff",       "ao_v.iff",       "ao_vtri.iff",       "ao_tri.iff",       "ao_wishbone.iff",       "ao_u_classic.iff", "ao_v_classic.iff",
    "ao_u_retro.iff", "ao_v_retro.iff", "ao_vtri_retro.iff", "ao_tri_retro.iff", "ao_wishbone_retro.iff", "ao_u_classic.iff", "ao_v_classic.iff",
    "ao_u.iff",       "ao_v.iff",       "ao_vtri.iff",       "ao_tri.iff",       "ao_wishbone.iff",       "ao_u_classic.iff", "ao_v_classic.iff"};
// clang-format on
static_assert(sizeof kShadingFiles / sizeof kShadingFiles[0] == 21, "three eras of seven styles");
// The order is fixed by GAMELOADER_ITEM_GAMEDATAEXTRA::Choice, which returns an index into this
// table; moving an entry means changing Choice too.
const char* const kGameDataExtraFiles[] = {"gamedataextra.iff",          "streetgamedata.iff",
                                           "dunk_contest.iff",           "three_pt_shootout.iff",
                                           "drillchallengegamedata.iff", "legends_gamedataextra.iff"};
static_assert(sizeof kGameDataExtraFiles / sizeof kGameDataExtraFiles[0] == 6, "six game-data extras");
// Entries 3 to 5 repeat the balls of 0 to 2 in the same order as _lo files, so
// GAMELOADER_ITEM_BALL can add 3 to change the set and keep the ball.
const char* const kBallFiles[] = {"ababall.iff",    "kavball.iff",    "tovrball.iff",
                                  "ababall_lo.iff", "kavball_lo.iff", "tovrball_lo.iff"};
static_assert(sizeof kBallFiles / sizeof kBallFiles[0] == 6, "two sets of three balls");

// A shading package with a context hash of its own. Where GAMELOADER_ITEM_AO picks one file for
// each side, the entries of this table are all loaded together at play type 6, whatever the sides
// wear.
struct DUNKAO_ENTRY {
  uint32_t hash;
  const char* file;
};
const DUNKAO_ENTRY kDunkShading[] = {{0xdb006f50, "ao_u.iff"},         {0x5d941dfe, "ao_v.iff"},
                                     {0x1c06d707, "ao_vtri.iff"},      {0x7ee947ae, "ao_tri.iff"},
                                     {0xf0658b32, "ao_wishbone.iff"},  {0x78a88479, "ao_u_retro.iff"},
                                     {0x49409ee4, "ao_v_retro.iff"},   {0x8d604696, "ao_vtri_retro.iff"},
                                     {0x2208b24a, "ao_tri_retro.iff"}, {0x24f650fb, "ao_wishbone_retro.iff"}};
static_assert(sizeof kDunkShading / sizeof kDunkShading[0] == 10, "items 38 to 47");

// A package whose hash and name are both fixed. BuildItems turns each entry of such a table into
// one LOADER_ITEM_KZSTATICCONTEXT.
struct STATIC_ENTRY {
  uint32_t hash;
  const char* file;
};

}  // namespace loader_items_local

// ---- text ------------------------------------------------------------------

int LoaderItem_FormatName(char16_t* out, const char* prefix, const char16_t* name, const char* suffix) {
  // The result stays empty until the whole name has passed, so a caller that ignores the returned
  // 0 still holds a terminated, empty string.
  out[0] = 0;
  if (!name) return 0;
  int32_t length = 0;
  for (; name[length]; ++length) {
    char16_t c = name[length];
    // Separators and colons are refused, which keeps the name a plain file name without folder or
    // device. The length is tested only when a further character is present, so a name of exactly
    // LOADER_NAME_CHARS characters still passes.
    if (c == u':' || c == u'/' || c == u'\\' || length >= LOADER_NAME_CHARS) return 0;
  }
  // Nothing is tested from here on: out must have room for prefix, name, suffix and the closing
  // zero. A name of length 0 passes and yields just prefix and suffix.
  int32_t at = 0;
  for (const char* p = prefix; *p; ++p) out[at++] = static_cast<unsigned char>(*p);
  for (int32_t i = 0; i < length; ++i) out[at++] = name[i];
  for (const char* p = suffix; *p; ++p) out[at++] = static_cast<unsigned char>(*p);
  out[at] = 0;
  return 1;
}

// The pattern must hold exactly one int conversion. With %03d the width is a minimum: 4 becomes
// 004, while 1023 keeps its four digits. Text that is too long is cut by snprintf.
void LoaderItem_FormatNumber(char16_t* out, const char* pattern, int32_t value) {
  char text[LOADER_FILE_CHARS + 1];
  std::snprintf(text, sizeof text, pattern, static_cast<int>(value));
  loader_items_local::Widen(out, text);
}

// ---- context items ---------------------------------------------------------

int LoaderItem_OnLoaded(int success, uintptr_t user) {
  // The user value is the address of the derived item taken in StartLoad, read back here as the
  // base class. That works only while LOADER_CONTEXT_ITEM lies at the start of the item, so no
  // other base may be put before it. The item must also stay at its address until this has run.
  reinterpret_cast<LOADER_CONTEXT_ITEM*>(user)->status = success ? LOADER_ITEM_LOADED : LOADER_ITEM_FAILED;
  return 0;
}

// Called right after a load request. With a nonzero result the status is left to
// LoaderItem_OnLoaded. With 0 it is settled at once, as loaded if the context is linked and as
// failed if not, so that Update does not wait for a callback.
void LOADER_CONTEXT_ITEM::Posted(int posted, const KZRESOURCECONTEXT& context) {
  if (!posted) status = context.IsLinked() ? LOADER_ITEM_LOADED : LOADER_ITEM_FAILED;
}

// Unloads by the hash recorded in StartLoad instead of asking GetContextHash again, whose answer
// can change with the settings, as in GAMELOADER_ITEM_SFX. Hash 0 means that nothing was started.
void LOADER_CONTEXT_ITEM::Release() {
  if (!loaded_hash) return;
  loader_items_local::Service().UnloadContextByHash(loaded_hash, nullptr, 0);
}

// The name is worked out at the time of the call, so a report does not need StartLoad to have run.
void LOADER_CONTEXT_ITEM::ReportFiles(LOADER_FILE_VISITOR* visitor) {
  if (visitor) visitor->Visit(u"UNKNOWN", loader_items_local::OrEmpty(GetFileName()));
}

// Hash and name are asked for only now, through the virtual getters. A derived class changes what
// is loaded by overriding those two and can leave the request, the callback and Release as they
// are.
void LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC::StartLoad() {
  // Set before the request is made: if the callback came during the call, a later assignment would
  // overwrite its result with WORKING.
  status = LOADER_ITEM_WORKING;
  uint32_t hash = GetContextHash();
  const char16_t* file = loader_items_local::OrEmpty(GetFileName());
  int posted = loader_items_local::Service().LoadStaticContext(&context, hash, file, nullptr, nullptr, nullptr,
                                                               &LoaderItem_OnLoaded, reinterpret_cast<uintptr_t>(this),
                                                               0, loader_items_local::kContextTag, 113);
  // Recorded whether or not the request was accepted, so Release sends an unload in both cases.
  loaded_hash = hash;
  Posted(posted, context);
}

// The name is widened once into the item's own buffer, so the narrow text need not outlive the
// constructor.
LOADER_ITEM_KZSTATICCONTEXT::LOADER_ITEM_KZSTATICCONTEXT(uint32_t line, uint32_t hash, const char* name)
    : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC(line), hash(hash) {
  loader_items_local::Widen(file, name);
}

// The same steps as for a static context, with a context set in its place. The callback, Posted
// and the inherited Release work on the shared status and loaded_hash and do not depend on the
// kind.
void LOADER_ITEM_KZCONTEXTSET_DYNAMIC::StartLoad() {
  status = LOADER_ITEM_WORKING;
  uint32_t hash = GetContextHash();
  const char16_t* file = loader_items_local::OrEmpty(GetFileName());
  int posted = loader_items_local::Service().LoadContextSet(&context, hash, file, nullptr, nullptr, nullptr,
                                                            &LoaderItem_OnLoaded, reinterpret_cast<uintptr_t>(this), 0,
                                                            loader_items_local::kContextTag, 157);
  loaded_hash = hash;
  Posted(posted, context);
}

LOADER_ITEM_KZCONTEXTSET::LOADER_ITEM_KZCONTEXTSET(uint32_t line, uint32_t hash, const char* name)
    : LOADER_ITEM_KZCONTEXTSET_DYNAMIC(line), hash(hash) {
  loader_items_local::Widen(file, name);
}

LOADER_ITEM_KZASYNCCONTEXT::LOADER_ITEM_KZASYNCCONTEXT(uint32_t line, uint32_t hash, const char* name, int32_t slots)
    : LOADER_CONTEXT_ITEM(line), hash(hash), slots(slots) {
  loader_items_local::Widen(file, name);
}

// Differs from the static kind in the request alone, which also carries the item's slots count.
// Status is again set first and loaded_hash recorded after the call.
void LOADER_ITEM_KZASYNCCONTEXT::StartLoad() {
  status = LOADER_ITEM_WORKING;
  uint32_t h = GetContextHash();
  const char16_t* name = loader_items_local::OrEmpty(GetFileName());
  int posted = loader_items_local::Service().LoadAsyncContext(
      &context, h, name, slots, nullptr, nullptr, nullptr, nullptr, &LoaderItem_OnLoaded,
      reinterpret_cast<uintptr_t>(this), 0, loader_items_local::kContextTag, 86);
  loaded_hash = h;
  Posted(posted, context);
}

// ---- the game's item kinds ---------------------------------------------------

namespace loader_items_local {

// An item that reads the loader's side blocks.
struct SIDE_BOUND {
  GAME_LOADER* loader;
  int32_t side;
};

// Has no LoadStatus of its own, so the inherited LOADED lets Update pass on in the very call that
// starts it.
class GAMELOADER_ITEM_DIRECTOR final : public LOADER::ITEM {
 public:
  using ITEM::ITEM;
  void StartLoad() override { W().load_director_database(1); }
  void Release() override { W().unload_director_database(1); }
};

// Needed only with the override on and no career option. The package is requested without a
// callback, so the item has no result of its own to go by and counts as loaded once the service is
// idle.
class GAMELOADER_ITEM_DRILL final : public LOADER::ITEM {
 public:
  using ITEM::ITEM;
  static constexpr uint32_t kHash = 0xfc5c3c20;
  int MustLoad() override { return W().is_override_enabled() && !W().career_option(); }
  void StartLoad() override {
    Service().LoadStaticContext(&context, kHash, u"drilldata.iff", nullptr, nullptr, nullptr, nullptr, 0, 0,
                                kContextTag, 113);
    W().run_override_load();
  }
  int LoadStatus() override { return Service().IsIdle() ? LOADER_ITEM_LOADED : LOADER_ITEM_WORKING; }
  // Undoes StartLoad backwards: the override's part goes before the package that was requested
  // ahead of it.
  void Release() override {
    W().run_override_release();
    Service().UnloadContextByHash(kHash, nullptr, 0);
  }
  uint32_t GetContextHash() override { return kHash; }
  const char16_t* GetFileName() override { return u"drilldata.iff"; }
  void ReportFiles(LOADER_FILE_VISITOR* visitor) override {
    if (visitor) visitor->Visit(u"UNKNOWN", u"drilldata.iff");
  }
  KZSTATICCONTEXT context;
};

// The file number is the setting less one: setting 5 gives pg004.iff, the same numbering as in
// GameLoader_GetScenePackagePath.
class GAMELOADER_ITEM_PREGAME_ENVIRONMENT final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME {
 public:
  explicit GAMELOADER_ITEM_PREGAME_ENVIRONMENT(uint32_t line)
      : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME(line, 0xd1e1c1d2) {}
  // Settings outside 1..9 name no environment.
  int MustLoad() override {
    int32_t s = W().pregame_environment();
    return s >= 1 && s <= 9;
  }
  // The setting is read live on each call and may have changed since MustLoad, so the range is
  // tested here again.
  const char16_t* GetFileName() override {
    int32_t s = W().pregame_environment();
    if (s >= 1 && s <= 9)
      LoaderItem_FormatNumber(file, "pg%03d.iff", s - 1);
    else
      file[0] = 0;
    return file;
  }
};

// Hash and file name are chosen by the same tests in the same order. A change to one method needs
// the same change in the other, or a package ends up under the hash of another. The dunk contest
// goes before the venue, and without a venue the inside package is taken.
class GAMELOADER_ITEM_SFX final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC {
 public:
  using LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC::LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC;
  uint32_t GetContextHash() override {
    if (W().is_dunk_contest()) return 0x6f7dd34f;
    return Outdoor() ? 0x3f455356 : 0x7099eeaf;
  }
  const char16_t* GetFileName() override {
    if (W().is_dunk_contest()) return u"sfx_dunkcontest.iff";
    return Outdoor() ? u"sfx_outside.iff" : u"sfx_inside.iff";
  }

 private:
  static int Outdoor() {
    const void* venue = W().venue();
    return venue && W().is_outdoor_venue(venue);
  }
};

// Loads a bank, at most one loop and up to 24 sets as a single item. None of the requests has a
// callback, so the item is done when the whole service is idle.
class GAMELOADER_ITEM_CROWDAUDIO final : public LOADER::ITEM {
 public:
  using ITEM::ITEM;
  static constexpr int32_t kSets = 24;
  static constexpr uint32_t kBankHash = 0x39b5d7a3;
  static constexpr uint32_t kLoopHash = 0xe7f32ff2;
  int MustLoad() override { return W().crowd_kind() != 0; }
  void StartLoad() override {
    // Read once and kept, so that the bank, the loop and the sets of one load belong to the same
    // kind.
    kind = W().crowd_kind();
    Service().LoadStaticContext(&bank, kBankHash, OrEmpty(W().crowd_bank_file(kind)), nullptr, nullptr, nullptr,
                                nullptr, 0, 0, kCrowdTag, tag_line);
    if (const char16_t* loop_file = LoopFile())
      Service().LoadStaticContext(&loop, kLoopHash, loop_file, nullptr, nullptr, nullptr, nullptr, 0, 0, kCrowdTag,
                                  tag_line);
    for (int32_t i = 0; i < kSets; ++i) {
      // Cleared before the tests: a set without a name or file keeps 0 and is skipped by Release,
      // and a hash left from an earlier load is wiped.
      set_hashes[i] = 0;
      const char16_t* name = W().crowd_set_name(i);
      const char16_t* file = W().crowd_set_file(i, kind);
      if (!name || !file) continue;
      set_hashes[i] = Util_HashWideString(name, KZHASH_NO_LIMIT);
      Service().LoadAsyncContext(&sets[i], set_hashes[i], file, 2, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0,
                                 kCrowdTag, tag_line);
    }
  }
  int LoadStatus() override { return Service().IsIdle() ? LOADER_ITEM_LOADED : LOADER_ITEM_WORKING; }
  // Goes against the order of StartLoad: sets 23 down to 0, then the loop, then the bank.
  void Release() override {
    for (int32_t i = kSets - 1; i >= 0; --i)
      if (set_hashes[i]) Service().UnloadContextByHash(set_hashes[i], nullptr, 0);
    Service().UnloadContextByHash(kLoopHash, nullptr, 0);
    Service().UnloadContextByHash(kBankHash, nullptr, 0);
  }
  void ReportFiles(LOADER_FILE_VISITOR* visitor) override {
    if (!visitor) return;
    // The kind member is filled in by StartLoad, and a report may come before that, so the setting
    // is read directly.
    int32_t k = W().crowd_kind();
    visitor->Visit(u"CROWD_LOOPS", OrEmpty(W().crowd_bank_file(k)));
    for (int32_t i = 0; i < kSets; ++i)
      visitor->Visit(OrEmpty(W().crowd_set_name(i)), OrEmpty(W().crowd_set_file(i, k)));
  }

 private:
  // Kinds other than 1 and 2 have no loop, and StartLoad then makes no request for one.
  const char16_t* LoopFile() const {
    if (kind == 1) return u"cwdresloop_inside.iff";
    if (kind == 2) return u"cwdresloop_dunkcontest.iff";
    return nullptr;
  }
  int32_t kind = 0;
  KZSTATICCONTEXT bank;
  KZSTATICCONTEXT loop;
  KZASYNCCONTEXT sets[kSets];
  uint32_t set_hashes[kSets] = {};
};

// Six possible files share one context hash, so code that looks up the hash need not know which of
// them was loaded.
class GAMELOADER_ITEM_GAMEDATAEXTRA final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME {
 public:
  explicit GAMELOADER_ITEM_GAMEDATAEXTRA(uint32_t line)
      : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME(line, 0x089d0e3f) {}
  const char16_t* GetFileName() override {
    Widen(file, kGameDataExtraFiles[Choice()]);
    return file;
  }

 private:
  // Play type 6 is decided first. Types 4 and 5 go by the variant only without override and career
  // option: 0 gives streetgamedata.iff, 1 three_pt_shootout.iff, any other dunk_contest.iff. What
  // remains gets the drill file while a drill runs or flag 256 is set, and entry 0 if neither
  // holds.
  static int32_t Choice() {
    int32_t type = PlayType();
    if (type == 6) return 5;
    if ((type != 4 && type != 5) || W().is_override_enabled() || W().career_option())
      return W().is_drill_running() || W().is_drill_flag_set(256) ? 4 : 0;
    int32_t variant = W().play_variant();
    return variant == 0 ? 1 : variant == 1 ? 3 : 2;
  }
};

// Waits for the whole service and does not consult its own status, so work queued by others is
// waited for as well.
class GAMELOADER_ITEM_SIGNATUREANIMATIONS final : public LOADER_ITEM_KZSTATICCONTEXT {
 public:
  GAMELOADER_ITEM_SIGNATUREANIMATIONS(uint32_t line)
      : LOADER_ITEM_KZSTATICCONTEXT(line, 0x441c8ef1, "siganims_generic.iff") {}
  int LoadStatus() override { return Service().IsIdle() ? LOADER_ITEM_LOADED : LOADER_ITEM_WORKING; }
};

// The names are literals, so the inherited file buffer is not written. The hash is the same for
// both files.
class GAMELOADER_ITEM_DRIBBLER final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME {
 public:
  explicit GAMELOADER_ITEM_DRIBBLER(uint32_t line) : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME(line, 0x06055e36) {}
  const char16_t* GetFileName() override {
    return PlayType() == 6 ? u"animgraph_dribbler_dlc.iff" : u"animgraph_dribbler.iff";
  }
};

// A fixed static package with a condition of its own.
class CONDITIONAL_STATIC : public LOADER_ITEM_KZSTATICCONTEXT {
 public:
  // The condition is a plain function without arguments, called anew on each MustLoad, so it can
  // go by the game's settings only. A condition that needs data of the item has to be an override
  // in a class of its own.
  CONDITIONAL_STATIC(uint32_t line, uint32_t hash, const char* name, int (*when)())
      : LOADER_ITEM_KZSTATICCONTEXT(line, hash, name), when(when) {}
  int MustLoad() override { return when(); }
  int (*when)();
};
int PlayType6() { return PlayType() == 6; }
int DunkContest() { return W().is_dunk_contest() != 0; }
// The order of the tests matters: the kind is asked for only once a game type has started.
int HorseContest() { return PlayType() == 6 && W().is_game_type_started() && W().game_type_kind() == 2; }
int AbaBall() { return (PlayType() == 4 || PlayType() == 5) && !W().career_option(); }
int StreetCrowd() { return W().crowd_style() == 1; }
int DlcCrowd() { return W().crowd_style() == 2; }

class GAMELOADER_ITEM_DUNKAO final : public CONDITIONAL_STATIC {
 public:
  GAMELOADER_ITEM_DUNKAO(uint32_t line, uint32_t hash, const char* name)
      : CONDITIONAL_STATIC(line, hash, name, &PlayType6) {}
};
// Loads the same file as entry 0 of kBallFiles but under another hash, so it stands beside the
// ball chosen by GAMELOADER_ITEM_BALL and does not replace it.
class GAMELOADER_ITEM_ABABALL final : public CONDITIONAL_STATIC {
 public:
  explicit GAMELOADER_ITEM_ABABALL(uint32_t line) : CONDITIONAL_STATIC(line, 0x3bf001de, "ababall.iff", &AbaBall) {}
};
class GAMELOADER_ITEM_ANIMATIONS_DUNKCONTEST final : public CONDITIONAL_STATIC {
 public:
  explicit GAMELOADER_ITEM_ANIMATIONS_DUNKCONTEST(uint32_t line)
      : CONDITIONAL_STATIC(line, 0x6cb6bb7d, "animations_dunkcontest.iff", &DunkContest) {}
};
class GAMELOADER_ITEM_ANIMATIONS_HORSECONTEST final : public CONDITIONAL_STATIC {
 public:
  explicit GAMELOADER_ITEM_ANIMATIONS_HORSECONTEST(uint32_t line)
      : CONDITIONAL_STATIC(line, 0xac89d711, "animations_legends_horsecontest.iff", &HorseContest) {}
};
class GAMELOADER_ITEM_ANIMATIONS_STREETSTYLE final : public CONDITIONAL_STATIC {
 public:
  explicit GAMELOADER_ITEM_ANIMATIONS_STREETSTYLE(uint32_t line)
      : CONDITIONAL_STATIC(line, 0x7ba04275, "animations_legends_streetstyle.iff", &PlayType6) {}
};
class GAMELOADER_ITEM_STREETCROWD final : public CONDITIONAL_STATIC {
 public:
  explicit GAMELOADER_ITEM_STREETCROWD(uint32_t line)
      : CONDITIONAL_STATIC(line, 0x070bf8ea, "streetcrowd.iff", &StreetCrowd) {}
};
class GAMELOADER_ITEM_DLCCROWD final : public CONDITIONAL_STATIC {
 public:
  explicit GAMELOADER_ITEM_DLCCROWD(uint32_t line)
      : CONDITIONAL_STATIC(line, 0x434815e6, "legends_crowd.iff", &DlcCrowd) {}
};

// Animation packages held by the game mode's shared cache.
class SHARED_CACHE_ITEM : public LOADER_ITEM_KZASYNCCONTEXT {
 public:
  SHARED_CACHE_ITEM(uint32_t line, uint32_t hash, const char* name, int32_t slots, uint32_t cache_line)
      : LOADER_ITEM_KZASYNCCONTEXT(line, hash, name, slots), cache_line(cache_line) {}
  // The package goes to the cache and not into the item's own context. No callback is passed and
  // loaded_hash is not set, so status stays WORKING: a derived class has to answer LoadStatus by
  // Held, and Release must name the package by its hash.
  void StartLoad() override {
    status = LOADER_ITEM_WORKING;
    W().begin_shared_load();
    W().queue_shared_resource(hash, file, slots, kSharedTag, cache_line);
    W().flush_shared_load();
  }
  // A second release (after gameplay let it go early) is the cache's to
  // ignore.
  void Release() override { W().release_shared_resource(hash); }
  uint32_t cache_line;

 protected:
  int Held() const { return W().is_shared_resource_loaded(hash) != 0; }
};

// Shared by the jump ball item and both pregame items, so the three are needed under the same
// condition.
int JumpBallNeeded() { return !W().is_capture_list_running() && !W().local_option_b() && PlayType() != 6; }

class GAMELOADER_ITEM_ANIMATIONS_DLC_LONG final : public SHARED_CACHE_ITEM {
 public:
  explicit GAMELOADER_ITEM_ANIMATIONS_DLC_LONG(uint32_t line)
      : SHARED_CACHE_ITEM(line, 0x878d2caa, "animations_legends_long_anims.iff", 8, 33) {}
  int MustLoad() override { return PlayType() == 6; }
  int LoadStatus() override { return Held() ? LOADER_ITEM_LOADED : WaitOrFail(); }
};

class GAMELOADER_ITEM_JUMPBALL_ANIMS final : public SHARED_CACHE_ITEM {
 public:
  explicit GAMELOADER_ITEM_JUMPBALL_ANIMS(uint32_t line)
      : SHARED_CACHE_ITEM(line, 0xebeb988b, "animations_jumpball_multi.iff", 1, 31) {}
  int MustLoad() override { return JumpBallNeeded(); }
  int LoadStatus() override { return Held() ? LOADER_ITEM_LOADED : WaitOrFail(); }
};

// Two instances are built, one for each of the hashes below. The hash tells them apart and also
// picks the binding that LoadStatus waits for.
class GAMELOADER_ITEM_PREGAME_ANIMS final : public SHARED_CACHE_ITEM {
 public:
  static constexpr uint32_t kSingle = 0x6504874b;
  static constexpr uint32_t kMulti = 0x6c2a5d8c;
  GAMELOADER_ITEM_PREGAME_ANIMS(uint32_t line, uint32_t hash, const char* name, int32_t slots)
      : SHARED_CACHE_ITEM(line, hash, name, slots, 30) {}
  int MustLoad() override { return JumpBallNeeded(); }
  int LoadStatus() override {
    // Being held by the cache is not enough: other code must also have bound the animations,
    // unless the teaser is allowed. A package held but not bound counts as working while the
    // service is busy and as failed once it is idle.
    int bound = W().is_teaser_allowed() || (hash == kSingle && W().are_pregame_singles_bound()) ||
                (hash == kMulti && W().is_pregame_multi_bound());
    return Held() && bound ? LOADER_ITEM_LOADED : WaitOrFail();
  }
};

class GAMELOADER_ITEM_CHEERLEADER_ANIMS final : public LOADER_ITEM_KZASYNCCONTEXT {
 public:
  explicit GAMELOADER_ITEM_CHEERLEADER_ANIMS(uint32_t line)
      : LOADER_ITEM_KZASYNCCONTEXT(line, 0x9a13c8e7, "animations_cheerleaders.iff", 2) {}
  int MustLoad() override {
    int32_t type = PlayType();
    return type != 4 && type != 5 && type != 6;
  }
  // The callback can mark the package as loaded before other code has bound its animations, so
  // LOADED is held back until then. A failed or working status is passed on unchanged.
  int LoadStatus() override {
    if (status == LOADER_ITEM_LOADED && !W().is_teaser_allowed() && !W().are_cheerleader_anims_bound())
      return WaitOrFail();
    return status;
  }
};

class GAMELOADER_ITEM_MASCOTANIMS final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME {
 public:
  GAMELOADER_ITEM_MASCOTANIMS(uint32_t line, GAME_LOADER* loader)
      : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME(line, 0x1814a7e8), loader(loader) {}
  int MustLoad() override { return Size() != 0; }
  const char16_t* GetFileName() override {
    int32_t size = Size();
    return size == 2 || size == 3 ? u"animations_mascot_big.iff" : u"animations_mascot_small.iff";
  }

 private:
  // Only the low two bits of the byte count: 0 means no package, 1 the small one, 2 and 3 the big
  // one. A byte of 6 gives 2 and so the big file. The home team is asked through the loader, so
  // once Begin has set the flag it is the snapshot's.
  int32_t Size() const {
    const TEAMDATA* home = GameLoader_GetSideTeam(loader, 0);
    return home ? W().team_mascot_byte(home) & 3 : 0;
  }
  GAME_LOADER* loader;
};

class GAMELOADER_ITEM_BALL final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME {
 public:
  explicit GAMELOADER_ITEM_BALL(uint32_t line) : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME(line, 0x42a7a5ef) {}
  const char16_t* GetFileName() override {
    // The index is the start of a set plus the ball within it. Without shader model 3 and with a
    // scheduled game of kind 3 it is 3 + 2, tovrball_lo.iff. Kind 3 goes before the classic
    // option, and that option has no effect at play type 4 with variant 1.
    int32_t set = W().supports_shader_model3() ? 0 : 3;
    int32_t within = 1;
    if (W().is_scheduled_game_kind3())
      within = 2;
    else if (W().classic_ball_option() && !(PlayType() == 4 && W().play_variant() == 1))
      within = 0;
    Widen(file, kBallFiles[set + within]);
    return file;
  }
};

class GAMELOADER_ITEM_CLOTH final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC {
 public:
  GAMELOADER_ITEM_CLOTH(uint32_t line, SIDE_BOUND bound) : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC(line), bound(bound) {}
  // Both sides may wear the same style and so load the same file; a hash for each side keeps their
  // two contexts apart.
  uint32_t GetContextHash() override { return bound.side == 1 ? 0x8375304e : 0x54fc9e4f; }
  const char16_t* GetFileName() override {
    const void* uniform = GameLoader_GetSideUniform(bound.loader, bound.side);
    // Style 7 has no cloth of its own: as without a uniform.
    int32_t style = uniform ? UniformStyle(uniform) : 1;
    Widen(file, kClothFiles[style < 7 ? style : 1]);
    return file;
  }
  SIDE_BOUND bound;
  char16_t file[LOADER_FILE_CHARS + 1] = {};
};

class GAMELOADER_ITEM_AO final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC {
 public:
  GAMELOADER_ITEM_AO(uint32_t line, SIDE_BOUND bound) : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC(line), bound(bound) {}
  // At play type 6 the GAMELOADER_ITEM_DUNKAO items load shading files under hashes of their own,
  // and the two side items are left out.
  int MustLoad() override { return PlayType() != 6; }
  uint32_t GetContextHash() override { return bound.side == 1 ? 0x1eeb278b : 0xc962898a; }
  const char16_t* GetFileName() override {
    const void* uniform = GameLoader_GetSideUniform(bound.loader, bound.side);
    int32_t index = 1;  // "ao_v.iff": no uniform, or style 7 or era 3
    if (uniform) {
      int32_t style = UniformStyle(uniform), era = UniformEra(uniform);
      // Era 1 with style 3 gives entry 10, ao_tri_retro.iff. Both limits are needed because the
      // bit fields can also hold style 7 and era 3, and 3 * 7 already lies past the 21 entries.
      if (style < 7 && era < 3) index = era * 7 + style;
    }
    Widen(file, kShadingFiles[index]);
    return file;
  }
  SIDE_BOUND bound;
  char16_t file[LOADER_FILE_CHARS + 1] = {};
};

class GAMELOADER_ITEM_FLOOR final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME {
 public:
  explicit GAMELOADER_ITEM_FLOOR(uint32_t line) : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME(line, 0x4911149e) {}
  // Without a venue the name stays empty. The left shift by 21 brings bit 10 to the sign position
  // and the signed shift back spreads it: low bits of 0x321 give 801, and 0x7ff gives -1.
  const char16_t* GetFileName() override {
    const void* venue = W().venue();
    file[0] = 0;
    if (!venue) return file;
    // Bits 0-10 of word 12, a signed 11-bit value.
    int32_t id = static_cast<int32_t>(Word(venue, 12) << 21) >> 21;
    // The cap of 800 applies to detail level 1 only: id 801 gives f800.iff here and f801_lo.iff at
    // other levels.
    if (W().detail_level() == 1)
      LoaderItem_FormatNumber(file, "f%03d.iff", id > 800 ? 800 : id);
    else
      LoaderItem_FormatNumber(file, "f%03d_lo.iff", id);
    return file;
  }
};

class GAMELOADER_ITEM_STADIUM final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME {
 public:
  explicit GAMELOADER_ITEM_STADIUM(uint32_t line) : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME(line, 0xd941fa55) {}
  // Without a venue the name is null, which LoaderItem_FormatName turns into an empty result; a
  // name that it refuses ends the same way.
  const char16_t* GetFileName() override {
    const void* venue = W().venue();
    const char16_t* name = venue ? W().venue_stadium_name(venue) : nullptr;
    LoaderItem_FormatName(file, "", name, W().detail_level() == 1 ? ".iff" : "_lo.iff");
    return file;
  }
};

class GAMELOADER_ITEM_LED final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME {
 public:
  explicit GAMELOADER_ITEM_LED(uint32_t line) : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC_FILENAME(line, 0xe0a0fdfd) {}
  // Unlike the floor and the stadium, this package has one form for all detail levels.
  const char16_t* GetFileName() override {
    const void* venue = W().venue();
    LoaderItem_FormatName(file, "", venue ? W().venue_led_name(venue) : nullptr, ".iff");
    return file;
  }
};

class GAMELOADER_ITEM_ADBOARD final : public LOADER_ITEM_KZASYNCCONTEXT {
 public:
  // Built with an empty name because the real one depends on the venue; each GetFileName call
  // writes it anew into the inherited buffer.
  explicit GAMELOADER_ITEM_ADBOARD(uint32_t line) : LOADER_ITEM_KZASYNCCONTEXT(line, 0x82f9f723, "", 1) {}
  // Asks the file system whether the package is there, so a venue without one skips the item and
  // does not fail the load.
  int MustLoad() override {
    const char16_t* name = GetFileName();
    if (!name[0]) return 0;
    KZFILEINFO info;
    info.ClearHead();
    return File_GetFileSystem().GetFileInfo(&info, name) ? 1 : 0;
  }
  const char16_t* GetFileName() override {
    const void* venue = W().venue();
    LoaderItem_FormatName(file, "", venue ? W().venue_adboard_name(venue) : nullptr, ".iff");
    return file;
  }
  int LoadStatus() override {
    // A streamed context's failure is its caller's to tell; the item loads
    // only a file that is there, so the package is damaged (told once).
    if (status == LOADER_ITEM_FAILED) Loading_ReportFailedFile(file);
    // A loaded package still waits for the LED panels to be bound, and a service that runs idle
    // before that makes the item fail.
    if (status == LOADER_ITEM_LOADED && !W().are_led_panels_bound()) return WaitOrFail();
    return status;
  }
};

class GAMELOADER_ITEM_LOGO final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC {
 public:
  GAMELOADER_ITEM_LOGO(uint32_t line, SIDE_BOUND bound) : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC(line), bound(bound) {}
  int MustLoad() override { return !W().is_dunk_contest(); }
  uint32_t GetContextHash() override { return bound.side == 0 ? 0xfd936591 : 0x643f16eb; }
  // The name comes from the side's uniform and not from its team, so it follows the uniform that
  // the snapshot holds, including one taken from the override's team.
  const char16_t* GetFileName() override {
    const void* uniform = GameLoader_GetSideUniform(bound.loader, bound.side);
    LoaderItem_FormatName(file, "", uniform ? W().uniform_team_name(uniform) : nullptr, ".iff");
    return file;
  }
  SIDE_BOUND bound;
  char16_t file[LOADER_FILE_CHARS + 1] = {};
};

class GAMELOADER_ITEM_WORDMARK final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC {
 public:
  GAMELOADER_ITEM_WORDMARK(uint32_t line, SIDE_BOUND bound) : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC(line), bound(bound) {}
  int MustLoad() override { return !W().is_dunk_contest(); }
  uint32_t GetContextHash() override { return bound.side == 0 ? 0x877b48f3 : 0x5e2f0607; }
  const char16_t* GetFileName() override {
    const void* uniform = GameLoader_GetSideUniform(bound.loader, bound.side);
    file[0] = 0;
    // A uniform with the flag set keeps the empty name written just above.
    if (uniform && !(Word(uniform, 1) & kUniformNoWordmark))
      LoaderItem_FormatName(file, "", W().uniform_team_name(uniform), "_wm.iff");
    return file;
  }
  SIDE_BOUND bound;
  char16_t file[LOADER_FILE_CHARS + 1] = {};
};

class GAMELOADER_ITEM_UNIFORM final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC {
 public:
  GAMELOADER_ITEM_UNIFORM(uint32_t line, SIDE_BOUND bound) : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC(line), bound(bound) {}
  int MustLoad() override { return PlayType() != 6; }
  uint32_t GetContextHash() override { return bound.side == 0 ? 0x4743e164 : 0x90ca4f65; }
  const char16_t* GetFileName() override {
    const void* uniform = GameLoader_GetSideUniform(bound.loader, bound.side);
    // The _lo form depends on the menu setting here, as it does for the team package, while the
    // floor and the stadium go by the detail level.
    LoaderItem_FormatName(file, "", uniform ? W().uniform_name(uniform) : nullptr,
                          W().menu_setting() == 2 ? "_lo.iff" : ".iff");
    return file;
  }
  SIDE_BOUND bound;
  char16_t file[LOADER_FILE_CHARS + 1] = {};
};

class GAMELOADER_ITEM_TEAM final : public LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC {
 public:
  GAMELOADER_ITEM_TEAM(uint32_t line, GAME_LOADER* loader)
      : LOADER_ITEM_KZSTATICCONTEXT_DYNAMIC(line), loader(loader) {}
  uint32_t GetContextHash() override { return 0xf2754bab; }
  // Only side 0 is asked, so there is one team package for a match and one fixed hash is enough.
  const char16_t* GetFileName() override {
    const TEAMDATA* team = GameLoader_GetSideTeam(loader, 0);
    file[0] = 0;
    if (!team) return file;
    int32_t kind = W().team_kind(team);
    // Teams of kinds 8, 9 and 25 share one package whatever their id: team_800.iff, or
    // team_800_lo.iff at menu setting 2.
    int32_t id = kind == 8 || kind == 9 || kind == 25 ? 800 : W().team_id(team);
    LoaderItem_FormatNumber(file, W().menu_setting() == 2 ? "team_%03d_lo.iff" : "team_%03d.iff", id);
    return file;
  }
  GAME_LOADER* loader;
  char16_t file[LOADER_FILE_CHARS + 1] = {};
};

// Loads the packages of one person, a staff record or a player of a side. The list obtained in
// StartLoad is kept in the item, because Release has to unload just those packages even if the
// place has been given to someone else by then.
class GAMELOADER_ITEM_PLAYER final : public LOADER::ITEM {
 public:
  // staff >= 0: that coaching-staff record; else the side's position.
  GAMELOADER_ITEM_PLAYER(uint32_t line, GAME_LOADER* loader, int32_t staff, int32_t side, int32_t position)
      : ITEM(line), loader(loader), staff(staff), side(side), position(position) {}
  void StartLoad() override {
    package_count = 0;
    const void* appearance = Appearance();
    // With nobody in this place the count stays 0, nothing is requested and the item passes as
    // soon as the service is idle.
    if (!appearance) return;
    package_count = W().player_packages(appearance, packages, GAMELOADER_MAX_PLAYER_PACKAGES);
    // Held to the range 0 to GAMELOADER_MAX_PLAYER_PACKAGES, the size of the array, because the
    // loops here and in Release run up to this count.
    if (package_count < 0) package_count = 0;
    if (package_count > GAMELOADER_MAX_PLAYER_PACKAGES) package_count = GAMELOADER_MAX_PLAYER_PACKAGES;
    uint32_t level = PlayType() == 6 ? 1 : 0;
    for (int32_t i = 0; i < package_count; ++i) {
      const GAMELOADER_PACKAGE& p = packages[i];
      const char16_t* path = OrEmpty(p.path);
      // Each package brings its own context, callback and user value. None of the callbacks is
      // this item's own, which is why LoadStatus goes by the service being idle.
      Service().LoadStaticContext(p.context, p.name_hash, path, nullptr, nullptr, nullptr, p.callback, p.user, level,
                                  Util_HashWideString(path, KZHASH_NO_LIMIT), 0);
    }
  }
  int LoadStatus() override { return Service().IsIdle() ? LOADER_ITEM_LOADED : LOADER_ITEM_WORKING; }
  void Release() override {
    // Unloads the last package first. The count is then cleared, so a second Release unloads
    // nothing.
    for (int32_t i = package_count - 1; i >= 0; --i) Service().UnloadContextByHash(packages[i].name_hash, nullptr, 0);
    package_count = 0;
  }
  void ReportFiles(LOADER_FILE_VISITOR* visitor) override {
    // The person is looked up anew, so the report does not depend on the list that StartLoad
    // fills.
    const void* appearance = Appearance();
    if (!visitor || !appearance) return;
    visitor->Visit(u"UNKNOWN", OrEmpty(W().body_package_name(appearance)));
    visitor->Visit(u"UNKNOWN", OrEmpty(W().head_package_name(appearance)));
  }

 private:
  // A negative staff selects the player, who is asked for through the loader and so comes from the
  // snapshot once it is taken. Null means an empty place, for example a position past the team's
  // active count.
  const void* Appearance() const {
    if (staff >= 0) {
      const void* record = W().staff_record(staff);
      return record ? W().staff_appearance(record) : nullptr;
    }
    const PLAYERDATA* player = GameLoader_GetSidePlayer(loader, side, position);
    return player ? W().player_appearance(player) : nullptr;
  }
  GAME_LOADER* loader;
  int32_t staff, side, position;
  int32_t package_count = 0;
  GAMELOADER_PACKAGE packages[GAMELOADER_MAX_PLAYER_PACKAGES] = {};
};

class GAMELOADER_ITEM_PLAYERTEXTURES final : public LOADER::ITEM {
 public:
  using ITEM::ITEM;
  void StartLoad() override {
    W().start_shoe_art_loaders();
    W().reset_player_loaders(0);
  }
  // Answers LOADED or WORKING but not FAILED, so the loader stays on this item for as long as the
  // player set is not ready.
  int LoadStatus() override { return W().is_player_set_ready() ? LOADER_ITEM_LOADED : LOADER_ITEM_WORKING; }
  // The texture set's files are the player models' to name: none here.
  void ReportFiles(LOADER_FILE_VISITOR*) override {}
};

class GAMELOADER_ITEM_PLAYERUNIFORMCACHE final : public LOADER::ITEM {
 public:
  using ITEM::ITEM;
  void StartLoad() override {
    if (PlayType() == 6 && W().is_uniform_cache_active()) W().load_uniform_cache(u"uniform_cache.iff");
  }
  int LoadStatus() override {
    // At other play types nothing was started, so the item has to pass here without asking the
    // cache.
    if (PlayType() != 6) return LOADER_ITEM_LOADED;
    return W().is_uniform_cache_ready() ? LOADER_ITEM_LOADED : LOADER_ITEM_WORKING;
  }
};

class GAMELOADER_ITEM_UNIFONT final : public LOADER::ITEM {
 public:
  GAMELOADER_ITEM_UNIFONT(uint32_t line, int32_t number) : ITEM(line), number(number) {}
  // With 3 home models, 5 away models and 5 historic players, 3 + 5 - 5 = 3 items are needed,
  // numbers 0 to 2. Record gives them away records 2 to 4, and LoadStatus puts them into slots 3
  // to 5.
  int MustLoad() override {
    return PlayType() == 6 && number < W().home_model_count() + W().away_model_count() - W().historic_player_count();
  }
  void StartLoad() override {
    if (const void* record = Record()) W().start_model_load(record);
  }
  int LoadStatus() override {
    if (!Service().IsIdle()) return LOADER_ITEM_WORKING;
    // The model gets its slot and is then bound, once the service has nothing left to do. Update
    // moves on after LOADED, so this runs once in a load. A missing record counts as loaded.
    if (const void* record = Record()) {
      W().assign_model_slot(record, number + W().home_model_count());
      W().bind_model(record);
    }
    return LOADER_ITEM_LOADED;
  }

 private:
  // The offset makes the last needed number, home + away - historic - 1, land on record away - 1.
  const void* Record() const {
    return W().away_match_record(number + W().historic_player_count() - W().home_model_count());
  }
  int32_t number;
};

// Has no Release of its own, so an Unload leaves the teaser as it is.
class GAMELOADER_ITEM_TEASER final : public LOADER::ITEM {
 public:
  using ITEM::ITEM;
  void StartLoad() override { W().load_teaser(); }
  int LoadStatus() override { return W().is_teaser_loaded() ? LOADER_ITEM_LOADED : LOADER_ITEM_WORKING; }
};

// Places the items one after another; without an arena it only measures.
class ITEM_BUILDER {
 public:
  ITEM_BUILDER(uint8_t* arena, LOADER::ITEM** items) : arena_(arena), items_(items) {}
  // Passes the item's index in the list as its line, followed by the given arguments. Items of 48
  // and 56 bytes, for example, would start at offsets 0 and 48 and bring used to 104.
  template <class T, class... ARGS>
  void Add(ARGS... args) {
    // Sizes divisible by 8 keep the next item aligned without padding, so the plain sum of the
    // sizes is the size of the arena.
    static_assert(alignof(T) <= 8 && sizeof(T) % 8 == 0, "items pack into an 8-aligned arena");
    uint32_t line = static_cast<uint32_t>(count_);
    // The only step that differs between the two passes. Size and count go on in both, so what was
    // measured fits what is built.
    if (arena_) items_[count_] = new (arena_ + used_) T(line, args...);
    used_ += static_cast<uint32_t>(sizeof(T));
    ++count_;
  }
  int32_t count() const { return count_; }
  uint32_t used() const { return used_; }

 private:
  uint8_t* arena_;
  LOADER::ITEM** items_;
  uint32_t used_ = 0;
  int32_t count_ = 0;
};

// The fixed packages are spread over several tables because other items stand between them in the
// load order. The order within a table is load order as well.
const STATIC_ENTRY kFirstStatics[] = {
    {0x683977e0, "pregame.iff"}, {0x7c541cd2, "ambient.iff"}, {0xb0ac54fa, "crowd.iff"}};
const STATIC_ENTRY kMiddleStatics[] = {
    {0x173d8599, "colorfx.iff"}, {0xf1922144, "retease.iff"}, {0x3df16510, "gamedata.iff"}};
const STATIC_ENTRY kAnimationStatics[] = {{0x5502a769, "animgraph_bodyup.iff"}, {0x2e14a433, "passdata.iff"}};
const STATIC_ENTRY kShortsStatics[] = {{0x656b60a2, "cloth_shorts.iff"}, {0xdb5bbbc6, "cloth_retro_shorts.iff"}};

// The order of these calls is the order of loading. No call depends on a setting, since MustLoad
// decides that later, so both passes of Create give the same size and count. Adding or removing an
// item means changing GAME_LOADER_ITEM_COUNT as well, or Create returns 0.
int32_t BuildItems(GAME_LOADER* loader, uint8_t* arena_base, LOADER::ITEM** items, uint32_t* out_size) {
  ITEM_BUILDER b(arena_base, items);
  b.Add<GAMELOADER_ITEM_DIRECTOR>();
  b.Add<LOADER_ITEM_KZCONTEXTSET>(0x58a9f915u, "animaudio.iff");
  for (const STATIC_ENTRY& e : kFirstStatics) b.Add<LOADER_ITEM_KZSTATICCONTEXT>(e.hash, e.file);
  b.Add<GAMELOADER_ITEM_DRILL>();
  b.Add<GAMELOADER_ITEM_PREGAME_ENVIRONMENT>();
  b.Add<GAMELOADER_ITEM_SFX>();
  b.Add<LOADER_ITEM_KZSTATICCONTEXT>(0x4251451eu, "snapshotindex.iff");
  b.Add<LOADER_ITEM_KZCONTEXTSET>(0x53b6ec38u, "pa_audio_set.iff");
  b.Add<GAMELOADER_ITEM_CROWDAUDIO>();
  for (const STATIC_ENTRY& e : kMiddleStatics) b.Add<LOADER_ITEM_KZSTATICCONTEXT>(e.hash, e.file);
  b.Add<GAMELOADER_ITEM_GAMEDATAEXTRA>();
  b.Add<GAMELOADER_ITEM_SIGNATUREANIMATIONS>();
  b.Add<GAMELOADER_ITEM_DRIBBLER>();
  for (const STATIC_ENTRY& e : kAnimationStatics) b.Add<LOADER_ITEM_KZSTATICCONTEXT>(e.hash, e.file);
  b.Add<GAMELOADER_ITEM_ANIMATIONS_DLC_LONG>();
  b.Add<GAMELOADER_ITEM_ANIMATIONS_DUNKCONTEST>();
  b.Add<GAMELOADER_ITEM_ANIMATIONS_HORSECONTEST>();
  b.Add<GAMELOADER_ITEM_ANIMATIONS_STREETSTYLE>();
  b.Add<GAMELOADER_ITEM_JUMPBALL_ANIMS>();
  b.Add<GAMELOADER_ITEM_PREGAME_ANIMS>(GAMELOADER_ITEM_PREGAME_ANIMS::kSingle, "animations_pregame_single.iff", 10);
  b.Add<GAMELOADER_ITEM_PREGAME_ANIMS>(GAMELOADER_ITEM_PREGAME_ANIMS::kMulti, "animations_pregame_multi.iff", 4);
  b.Add<GAMELOADER_ITEM_CHEERLEADER_ANIMS>();
  b.Add<GAMELOADER_ITEM_MASCOTANIMS>(loader);
  b.Add<GAMELOADER_ITEM_BALL>();
  b.Add<GAMELOADER_ITEM_ABABALL>();
  b.Add<GAMELOADER_ITEM_STREETCROWD>();
  b.Add<GAMELOADER_ITEM_DLCCROWD>();
  for (const STATIC_ENTRY& e : kShortsStatics) b.Add<LOADER_ITEM_KZSTATICCONTEXT>(e.hash, e.file);
  b.Add<GAMELOADER_ITEM_CLOTH>(SIDE_BOUND{loader, 1});
  b.Add<GAMELOADER_ITEM_AO>(SIDE_BOUND{loader, 1});
  b.Add<GAMELOADER_ITEM_CLOTH>(SIDE_BOUND{loader, 0});
  b.Add<GAMELOADER_ITEM_AO>(SIDE_BOUND{loader, 0});
  // There are 38 items ahead of this loop. Adding one above shifts the indexes of these and of all
  // later items, and their tag_line values with them.
  for (const DUNKAO_ENTRY& e : kDunkShading) b.Add<GAMELOADER_ITEM_DUNKAO>(e.hash, e.file);
  b.Add<GAMELOADER_ITEM_FLOOR>();
  b.Add<GAMELOADER_ITEM_STADIUM>();
  b.Add<GAMELOADER_ITEM_ADBOARD>();
  b.Add<GAMELOADER_ITEM_LED>();
  b.Add<GAMELOADER_ITEM_LOGO>(SIDE_BOUND{loader, 0});
  b.Add<GAMELOADER_ITEM_WORDMARK>(SIDE_BOUND{loader, 0});
  b.Add<GAMELOADER_ITEM_UNIFORM>(SIDE_BOUND{loader, 0});
  b.Add<GAMELOADER_ITEM_TEAM>(loader);
  // Staff records 1 and 3 follow the packages of side 0, records 0 and 2 those of side 1. The last
  // two arguments are not used when staff is 0 or more.
  b.Add<GAMELOADER_ITEM_PLAYER>(loader, 1, 0, 0);
  b.Add<GAMELOADER_ITEM_PLAYER>(loader, 3, 0, 0);
  b.Add<GAMELOADER_ITEM_LOGO>(SIDE_BOUND{loader, 1});
  b.Add<GAMELOADER_ITEM_WORDMARK>(SIDE_BOUND{loader, 1});
  b.Add<GAMELOADER_ITEM_UNIFORM>(SIDE_BOUND{loader, 1});
  b.Add<GAMELOADER_ITEM_PLAYER>(loader, 0, 0, 0);
  b.Add<GAMELOADER_ITEM_PLAYER>(loader, 2, 0, 0);
  // Makes 24 items, at indexes 63 to 86, side 0 first. Places past a team's active count keep
  // their item, which then loads nothing.
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t p = 0; p < GAME_LOADER_SIDE_PLAYERS; ++p) b.Add<GAMELOADER_ITEM_PLAYER>(loader, -1, side, p);
  b.Add<GAMELOADER_ITEM_PLAYERTEXTURES>();
  b.Add<GAMELOADER_ITEM_PLAYERUNIFORMCACHE>();
  // The length of the list is fixed, so all seven are built and MustLoad leaves out the numbers
  // that the match does not need.
  for (int32_t n = 0; n < 7; ++n) b.Add<GAMELOADER_ITEM_UNIFONT>(n);
  b.Add<GAMELOADER_ITEM_TEASER>();
  *out_size = b.used();
  return b.count();
}

}  // namespace loader_items_local

// The items member is still null in the measuring pass, which does not touch it. For the building
// pass it must have room for GAME_LOADER_ITEM_COUNT pointers.
int32_t GAME_LOADER::CreateItems(uint8_t* arena_base, uint32_t* out_size) {
  return loader_items_local::BuildItems(this, arena_base, items, out_size);
}

const char* GameLoader_GetUniformStylePackage(int32_t style) {
  // Style 7, which a uniform's bits can hold, gives null here, while GAMELOADER_ITEM_CLOTH falls
  // back to entry 1.
  return style >= 0 && style < 7 ? loader_items_local::kClothFiles[style] : nullptr;
}
const char* GameLoader_GetUniformVariantPackage(int32_t variant, int32_t style) {
  if (variant < 0 || variant >= 3 || style < 0 || style >= 7) return nullptr;
  // Variant 1 with style 0 gives entry 7, ao_u_retro.iff. Values outside the table have been
  // answered with null, not with the entry 1 that GAMELOADER_ITEM_AO falls back to.
  return loader_items_local::kShadingFiles[variant * 7 + style];
}
