/*
 * Turns script calls that name an overlay element by wide text into work on that element's record,
 * and puts the functions into the natives tables. A call hashes the name, looks the record up,
 * then writes its fields, queues a command on it or sets one of its parameters. Move and anchor
 * write at once and raise placement_pending, while play, event, wait and queued hide go through
 * the element's command queue. Overlay_ScriptNatives has to run before these functions stand in
 * the rows listed in kRows, and a row is bound only when its argument kinds match exactly.
 */
#include "presentation/overlay/overlay_script.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/presentation_subjects.h"
#include "script/natives/native_call.h"
#include "ui/layout/layout_items.h"

namespace overlay_script_local {

// The one element a staged game type of kind 3 keeps off its later stages.
constexpr uint32_t kStagedElement = 0x27E25715u;
constexpr int32_t kStagedKind = 3;
constexpr int32_t kSubjects = 1315;

// A null text hashes to 0, so optional names such as an animation or event can be passed on
// without a test at the call site.
uint32_t Hash(const char16_t* text) { return text ? Util_HashWideString(text, KZHASH_NO_LIMIT) : 0; }

// The name's shown record, else the hidden one still waiting for removal.
OVERLAY_ELEMENT* Find(const char16_t* name) {
  if (!name) return nullptr;
  OVERLAY_ELEMENT* shown = Overlay_FindShownElement(Overlay_GetManager(), Hash(name));
  return shown ? shown : Overlay_FindElement(Overlay_GetManager(), Hash(name), nullptr);
}

// Hands back the address of the list head, not the head itself, so a setter can also change which
// entry comes first. A null parameter name gives null, which the setters take as nothing to do.
// The element comes from Overlay_FindElementByName here, not from Find.
OVERLAY_PARAMETER** Parameters(const char16_t* name, const char16_t* parameter) {
  if (!parameter) return nullptr;
  OVERLAY_ELEMENT* e = Overlay_FindElementByName(name);
  return e ? &e->parameters : nullptr;
}

// Subjects are numbered from 1 to 1315. Any other number, 0 included, gives null without asking
// Overlay_GetSubjectObject; the setters do not stop at that null but pass it on as the object.
void* Subject(int32_t subject) { return subject >= 1 && subject <= kSubjects ? Overlay_GetSubjectObject(subject) : nullptr; }

}  // namespace overlay_script_local

namespace OSC = overlay_script_local;

OVERLAY_ELEMENT* Overlay_ScriptShow(const char16_t* name, int32_t auto_hide, float duration, int32_t hide_all,
                                    float x, float y, int32_t layer, int32_t anchor, int32_t visible) {
  if (!name) return nullptr;
  const uint32_t hash = OSC::Hash(name);
  const OVERLAY_REGISTRY_SERVICES& s = Overlay_GetRegistryServices();
  // Tested before Overlay_Show, so a refused element leaves no record behind. The stage getter is
  // a service that may be unset, and then the element is shown at any stage. With it set, stage
  // value 1 still shows the element and 2 does not.
  if (hash == OSC::kStagedElement && GameType_GetCurrentKind() == OSC::kStagedKind && s.GameType_GetStageValue &&
      s.GameType_GetStageValue() > 1)
    return nullptr;
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), hash, layer);
  if (!e) return nullptr;
  // Only a negative duration becomes OVERLAY_FOREVER; 0 is stored as 0.
  e->display_time_left = duration < 0.0f ? OVERLAY_FOREVER : duration;
  // Three-way switch: a negative value leaves the bit as Overlay_Show returned it, 0 clears it and
  // a positive value sets it. This is why the script passes these arguments as signed bytes.
  const auto flag = [e](int32_t value, uint32_t bit) {
    if (value < 0) return;
    if (value) e->flags |= bit;
    else e->flags &= ~bit;
  };
  flag(auto_hide, OVERLAY_FLAG_AUTO_HIDE);
  flag(hide_all, OVERLAY_FLAG_HIDE_ALL);
  flag(visible, OVERLAY_FLAG_VISIBLE);
  e->offset_x = x;
  e->offset_y = y;
  e->offset2_x = e->offset2_y = 0.0f;
  // The new offsets are only stored here; the mark leaves the placing itself to later code, so
  // each change of offset or anchor has to raise it.
  e->placement_pending = 1;
  // Anything outside 0 to 9, such as -1, keeps the anchor the record already has.
  if (anchor >= 0 && anchor <= 9) e->anchor = anchor;
  return e;
}

void Overlay_ScriptHide(const char16_t* name) { Overlay_HideElement(OSC::Find(name)); }

void Overlay_ScriptPlay(const char16_t* name, const char16_t* animation, float delay) {
  Overlay_QueueCommand(OSC::Find(name), OVERLAY_COMMAND_PLAY, delay, OSC::Hash(animation), 0, nullptr, nullptr);
}

void Overlay_ScriptEvent(const char16_t* name, const char16_t* event) {
  Overlay_QueueCommand(OSC::Find(name), OVERLAY_COMMAND_EVENT, 0.0f, OSC::Hash(event), 0, nullptr, nullptr);
}

// A zero or negative delay queues nothing, so the queue never gets an empty wait from here.
void Overlay_ScriptWait(const char16_t* name, float delay) {
  if (delay > 0.0f) Overlay_QueueCommand(OSC::Find(name), OVERLAY_COMMAND_WAIT, delay, 0, 0, nullptr, nullptr);
}

// Puts the hide in the command queue, whereas Overlay_ScriptHide acts on the element directly.
void Overlay_ScriptQueuedHide(const char16_t* name) {
  Overlay_QueueCommand(OSC::Find(name), OVERLAY_COMMAND_HIDE, 0.0f, 0, 0, nullptr, nullptr);
}

void Overlay_ScriptCancel(const char16_t* name) { Overlay_CancelCommands(OSC::Find(name)); }

// Replaces the position rather than adding to it: moving to (10, 0) twice leaves offset_x at 10.
// The second offset pair is zeroed as in Overlay_ScriptShow.
void Overlay_ScriptMove(const char16_t* name, float x, float y) {
  OVERLAY_ELEMENT* e = OSC::Find(name);
  if (!e) return;
  e->offset_x = x;
  e->offset_y = y;
  e->offset2_x = e->offset2_y = 0.0f;
  e->placement_pending = 1;
}

// Stores the low byte as given, so 0x103 becomes 3. The 0 to 9 test belongs to Overlay_ScriptShow
// alone.
void Overlay_ScriptAnchor(const char16_t* name, int32_t anchor) {
  OVERLAY_ELEMENT* e = OSC::Find(name);
  if (!e) return;
  e->anchor = anchor & 0xFF;
  e->placement_pending = 1;
}

// Any nonzero value sets the flag, negative ones too, unlike Overlay_ScriptShow where a negative
// value leaves it. Timer and placement are not touched.
void Overlay_ScriptVisible(const char16_t* name, int32_t visible) {
  OVERLAY_ELEMENT* e = OSC::Find(name);
  if (!e) return;
  if (visible) e->flags |= OVERLAY_FLAG_VISIBLE;
  else e->flags &= ~OVERLAY_FLAG_VISIBLE;
}

// Sends at once and bypasses the command queue that Overlay_ScriptEvent uses. The hash comes back
// even when no element was found or it has no scene, so the result does not tell whether anything
// was sent.
uint32_t Overlay_ScriptSend(const char16_t* name, const char16_t* event) {
  OVERLAY_ELEMENT* e = OSC::Find(name);
  const uint32_t hash = OSC::Hash(event);
  if (e && e->ui_scene) Overlay_SendElementEvent(e, hash);
  return hash;
}

void Overlay_ScriptTeamLook(const char16_t* name, int32_t team_index) {
  OVERLAY_ELEMENT* e = OSC::Find(name);
  if (e && e->ui_scene) e->team_index = team_index & 0xFF;
}

// Works only on an element that has a layout; the event and team look calls above need a scene
// instead.
void Overlay_ScriptItemSegment(const char16_t* name, const char16_t* item, const char16_t* segment) {
  OVERLAY_ELEMENT* e = OSC::Find(name);
  if (e && e->layout) VelkoMenu_PlayItemSegmentByHash(e->layout, OSC::Hash(item), OSC::Hash(segment));
}

void Overlay_ScriptApply(const char16_t* name) { Overlay_ApplyElementParameters(OSC::Find(name)); }

// The subject's object is cast without a type check, so the number must belong to a player. Both
// formats are cut to 16 bits: -1 arrives as 65535.
void Overlay_ScriptSetPlayer(const char16_t* name, const char16_t* parameter, int32_t subject, int32_t format,
                             int32_t format2) {
  if (OVERLAY_PARAMETER** list = OSC::Parameters(name, parameter))
    Overlay_SetPlayerParameter(list, OSC::Hash(parameter), static_cast<const PLAYERDATA*>(OSC::Subject(subject)),
                               format & 0xFFFF, format2 & 0xFFFF);
}

// Takes the player from the roster by id, so no presentation subject has to be set up first.
void Overlay_ScriptSetPlayerById(const char16_t* name, const char16_t* parameter, int32_t roster_id, int32_t format,
                                 int32_t format2) {
  if (OVERLAY_PARAMETER** list = OSC::Parameters(name, parameter))
    Overlay_SetPlayerParameter(list, OSC::Hash(parameter), RosterData_FindPlayerById(roster_id), format & 0xFFFF,
                               format2 & 0xFFFF);
}

void Overlay_ScriptSetTeam(const char16_t* name, const char16_t* parameter, int32_t subject, int32_t format) {
  if (OVERLAY_PARAMETER** list = OSC::Parameters(name, parameter))
    Overlay_SetTeamParameter(list, OSC::Hash(parameter), static_cast<const TEAMDATA*>(OSC::Subject(subject)), format);
}

void Overlay_ScriptSetText(const char16_t* name, const char16_t* parameter, int32_t subject, int32_t format) {
  if (OVERLAY_PARAMETER** list = OSC::Parameters(name, parameter))
    Overlay_SetTextParameter(list, OSC::Hash(parameter), OSC::Subject(subject), format);
}

void Overlay_ScriptSetTextId(const char16_t* name, const char16_t* parameter, int32_t index) {
  // Checked before the element lookup, so a refused index leaves the parameter's earlier value in
  // place.
  if (index < 0 || index >= OVERLAY_PRESENTATION_TEXTS) return;
  if (OVERLAY_PARAMETER** list = OSC::Parameters(name, parameter))
    Overlay_SetElementValue(list, OSC::Hash(parameter), Overlay_GetPresentationText(index));
}

void Overlay_ScriptSetStat(const char16_t* name, const char16_t* parameter, int32_t subject, int32_t stat,
                           int32_t scope, int32_t format) {
  OVERLAY_PARAMETER** list = OSC::Parameters(name, parameter);
  if (!list) return;
  const void* object = OSC::Subject(subject);
  // The same object fills both object arguments, and the subject number goes along with it.
  Overlay_SetStatParameter(list, OSC::Hash(parameter), object, object, static_cast<uint32_t>(subject),
                           static_cast<uint32_t>(stat), static_cast<uint32_t>(scope), 0, format);
}

void Overlay_ScriptSetWord(const char16_t* name, const char16_t* parameter, int32_t word, float value,
                           int32_t format) {
  if (OVERLAY_PARAMETER** list = OSC::Parameters(name, parameter))
    Overlay_SetParameterWord(list, OSC::Hash(parameter), word, value, format & 0xFFFF);
}

namespace overlay_script_local {

using TEXT = const char16_t*;

// The natives in their rows' argument kinds (B u8, b s8, H u16, f float,
// t text), each calling its function above.
using NATIVE_ROW = OVERLAY_NATIVE_ROW;
// Overlay_Native applies unary plus to get a plain function pointer, which works only for lambdas
// without captures. The cast then erases the argument types, so the kinds text beside each row is
// all that still describes them and must match the lambda letter by letter.
template <typename F>
SCRIPT_NATIVE_FN Native(F f) {
  return Overlay_Native(f);
}

const NATIVE_ROW kRows[] = {
    {1395, "ttHHH", Native([](TEXT n, TEXT p, uint16_t subject, uint16_t f, uint16_t f2) {
       Overlay_ScriptSetPlayer(n, p, subject, f, f2);
     })},
    {1396, "ttHHH", Native([](TEXT n, TEXT p, uint16_t id, uint16_t f, uint16_t f2) {
       Overlay_ScriptSetPlayerById(n, p, id, f, f2);
     })},
    {1397, "ttHH", Native([](TEXT n, TEXT p, uint16_t subject, uint16_t f) { Overlay_ScriptSetTeam(n, p, subject, f); })},
    {1398, "ttHH", Native([](TEXT n, TEXT p, uint16_t subject, uint16_t f) { Overlay_ScriptSetText(n, p, subject, f); })},
    {1401, "ttH", Native([](TEXT n, TEXT p, uint16_t index) { Overlay_ScriptSetTextId(n, p, index); })},
    {1406, "ttBfH", Native([](TEXT n, TEXT p, uint8_t word, float value, uint16_t f) {
       Overlay_ScriptSetWord(n, p, word, value, f);
     })},
    {1463, "tfbbffBbb", Native([](TEXT n, float duration, int8_t auto_hide, int8_t hide_all, float x, float y,
                                  uint8_t layer, int8_t anchor, int8_t visible) {
       // The script gives the duration before the auto-hide flag, the function takes them the
       // other way round, so the lambda reorders them.
       Overlay_ScriptShow(n, auto_hide, duration, hide_all, x, y, layer, anchor, visible);
     })},
    {1464, "ttt", Native([](TEXT n, TEXT item, TEXT segment) { Overlay_ScriptItemSegment(n, item, segment); })},
    {1465, "t", Native([](TEXT n) { Overlay_ScriptHide(n); })},
    {1467, "ttf", Native([](TEXT n, TEXT animation, float delay) { Overlay_ScriptPlay(n, animation, delay); })},
    {1468, "tt", Native([](TEXT n, TEXT event) { Overlay_ScriptEvent(n, event); })},
    {1469, "tf", Native([](TEXT n, float delay) { Overlay_ScriptWait(n, delay); })},
    {1470, "t", Native([](TEXT n) { Overlay_ScriptQueuedHide(n); })},
    {1471, "t", Native([](TEXT n) { Overlay_ScriptCancel(n); })},
    {1472, "tff", Native([](TEXT n, float x, float y) { Overlay_ScriptMove(n, x, y); })},
    {1473, "tB", Native([](TEXT n, uint8_t anchor) { Overlay_ScriptAnchor(n, anchor); })},
    {1474, "tB", Native([](TEXT n, uint8_t visible) { Overlay_ScriptVisible(n, visible); })},
    {1475, "t", Native([](TEXT n) { Overlay_ScriptApply(n); })},
    {1476, "tt", Native([](TEXT n, TEXT event) { Overlay_ScriptSend(n, event); })},
    {1477, "tB", Native([](TEXT n, uint8_t team) { Overlay_ScriptTeamLook(n, team); })},
};

}  // namespace overlay_script_local

namespace {
// True when the row's signature class has exactly the wanted kinds and no status. The comparison
// covers the whole text, so "ttH" does not pass for "ttHH". The first argument selects the table:
// 1 for V1, 0 for V2.
int32_t RowTakes(int32_t v1, uint32_t row, const char* want) {
  const uint32_t signature = Script_GetNativesTable(v1, nullptr)[row].signature_class;
  const char* kinds = Script_GetSignatureKinds(v1, signature);
  return kinds && std::strcmp(kinds, want) == 0 && !Script_SignatureHasStatus(v1, signature);
}
}  // namespace

// Tests each row in the V1 table and skips a mismatch, leaving that row's present native alone. A
// null list or a count of 0 does nothing.
void Overlay_BindNativeRows(const OVERLAY_NATIVE_ROW* rows, int32_t count) {
  for (int32_t k = 0; rows && k < count; ++k) {
    const OVERLAY_NATIVE_ROW& r = rows[k];
    if (!RowTakes(1, r.row, r.kinds)) continue;
    Script_SetNativeRow(1, r.row, r.native, nullptr);
    // A negative result means V2 has no counterpart, and only the V1 row is bound.
    if (const int32_t v2 = Script_GetV2NativeRow(r.row); v2 >= 0)
      Script_SetNativeRow(0, static_cast<uint32_t>(v2), r.native, nullptr);
  }
}

void Overlay_BindV2NativeRows(const OVERLAY_NATIVE_ROW* rows, int32_t count) {
  for (int32_t k = 0; rows && k < count; ++k)
    if (RowTakes(0, rows[k].row, rows[k].kinds)) Script_SetNativeRow(0, rows[k].row, rows[k].native, nullptr);
}

void Overlay_ScriptNatives() {
  // The count comes from the array, so a row added to kRows is bound without further changes.
  Overlay_BindNativeRows(OSC::kRows, static_cast<int32_t>(sizeof OSC::kRows / sizeof OSC::kRows[0]));
}
