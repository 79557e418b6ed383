#include "ui/menu/roster_texts.h"

#include "engine/text/format_braces.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/team_data.h"

namespace roster_texts_local {

char16_t full_name[64];
constexpr RECORD_FIELD PLAYER_NUMBER = {52, 17, 7, 0};

TEXT_VALUE NameText(int32_t text_id, const char16_t* text) {
  TEXT_VALUE value;
  if (text_id != 0) value.word = static_cast<uint32_t>(text_id) | 1u;
  else TEXT_VALUE::SetText(&value, text, -1);
  return value;
}

}  // namespace roster_texts_local

TEXT_VALUE RosterRecord_GetTeamNameText(const TEAMDATA* team) {
  return roster_texts_local::NameText(team->name_text_id, team->name.get());
}

TEXT_VALUE RosterRecord_GetTeamSecondNameText(const TEAMDATA* team) {
  return roster_texts_local::NameText(team->abbreviation_text_id, team->abbreviation.get());
}

void RosterRecord_MakeNumberText(TEXT_VALUE* value, const PLAYERDATA* player) {
  TEXT_VALUE::Release(value);
  TEXT_VALUE::SetText(value, u"{0}", -1);
  if (!TextValue_AddIntArgument(value, RosterRecord_ReadField(player, roster_texts_local::PLAYER_NUMBER)))
    TEXT_VALUE::Release(value);
}

TEXT_VALUE RosterRecord_FormatFullName(const void* record) {
  const auto* p = static_cast<const PLAYERDATA*>(record);  // first and last name lead every such record
  const char16_t* first = p->first_name.get();
  const char16_t* last = p->last_name.get();
  Util_FormatBraces(roster_texts_local::full_name, 64, u"{0} {1}", first ? first : u"",
                    last ? last : u"");
  TEXT_VALUE value;
  TEXT_VALUE::SetText(&value, roster_texts_local::full_name, -1);
  return value;
}
