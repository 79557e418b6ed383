// The overlay functions the rule databases call by name: show, hide and
// the element's commands, placement and parameters. Names are wide texts
// hashed with the name hash; every function does nothing for a null name
// or an element that is not found. Main thread only.
#pragma once
#include <cstdint>

struct OVERLAY_ELEMENT;

// A negative duration means until hidden; a negative auto-hide, hide-all
// or visible argument leaves that flag; an anchor above 9 is not set.
OVERLAY_ELEMENT* Overlay_ScriptShow(const char16_t* name, int32_t auto_hide, float duration, int32_t hide_all,
                                    float x, float y, int32_t layer, int32_t anchor, int32_t visible);
void Overlay_ScriptHide(const char16_t* name);
void Overlay_ScriptPlay(const char16_t* name, const char16_t* animation, float delay);
void Overlay_ScriptEvent(const char16_t* name, const char16_t* event);
void Overlay_ScriptWait(const char16_t* name, float delay);
void Overlay_ScriptQueuedHide(const char16_t* name);
void Overlay_ScriptCancel(const char16_t* name);
void Overlay_ScriptMove(const char16_t* name, float x, float y);
void Overlay_ScriptAnchor(const char16_t* name, int32_t anchor);
void Overlay_ScriptVisible(const char16_t* name, int32_t visible);
// The event's hash (0 for a null event).
uint32_t Overlay_ScriptSend(const char16_t* name, const char16_t* event);
void Overlay_ScriptTeamLook(const char16_t* name, int32_t team_index);
void Overlay_ScriptItemSegment(const char16_t* name, const char16_t* item, const char16_t* segment);
void Overlay_ScriptApply(const char16_t* name);

// Parameter setters: the element by Overlay_FindElementByName, subjects
// through the presentation subjects.
void Overlay_ScriptSetPlayer(const char16_t* name, const char16_t* parameter, int32_t subject, int32_t format,
                             int32_t format2);
void Overlay_ScriptSetPlayerById(const char16_t* name, const char16_t* parameter, int32_t roster_id, int32_t format,
                                 int32_t format2);
void Overlay_ScriptSetTeam(const char16_t* name, const char16_t* parameter, int32_t subject, int32_t format);
void Overlay_ScriptSetText(const char16_t* name, const char16_t* parameter, int32_t subject, int32_t format);
// A presentation text index 0..1054 (others are refused).
void Overlay_ScriptSetTextId(const char16_t* name, const char16_t* parameter, int32_t index);
void Overlay_ScriptSetStat(const char16_t* name, const char16_t* parameter, int32_t subject, int32_t stat,
                           int32_t scope, int32_t format);
// The word as a float and the parameter's format word.
void Overlay_ScriptSetWord(const char16_t* name, const char16_t* parameter, int32_t word, float value,
                           int32_t format);

// These functions in the rows of both natives tables that call them by
// their argument kinds: show (1463), the item segment (1464), hide (1465),
// play (1467), event (1468), wait (1469), queued hide (1470), cancel (1471),
// move (1472), anchor (1473), visible (1474), apply (1475), send (1476),
// team look (1477); the parameter setters for a player (1395), a player by
// roster id (1396), a team (1397), a text (1398), a text id (1401) and a
// word (1406). A row whose argument kinds differ from the function's is
// left as it is.
void Overlay_ScriptNatives();

// An overlay native in its V1 row and the row V2 gives it, bound only where
// the row's class takes the native's argument kinds and reports no status.
struct OVERLAY_NATIVE_ROW {
  uint32_t row;
  const char* kinds;
  void (*native)();
};
template <typename F>
void (*Overlay_Native(F f))() {
  return reinterpret_cast<void (*)()>(+f);
}
void Overlay_BindNativeRows(const OVERLAY_NATIVE_ROW* rows, int32_t count);
// Rows that only the V2 table has, numbered as V2 numbers them.
void Overlay_BindV2NativeRows(const OVERLAY_NATIVE_ROW* rows, int32_t count);
