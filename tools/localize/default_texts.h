// The localised texts the program ships: "loc.iff", a context set with one
// member per language key (only the default language, "english", whose
// member is "loc_english.iff"), and that member, a package of one
// localisation table and the shared menu text's font and glyph tables with
// their font and atlas (tools/ui/ui_writer.h). The table holds made-up English texts for the stat
// notes: every note row's builder texts, the stat-kind and scope texts, and
// the value, list, team-count, ordinal and player-name texts the notes'
// arguments use; and the texts the game's text tokens write (front end,
// dialogs, users, and the player, team, pick, prospect, play-log and
// venue tokens' words and lines); the exporter's, the pictures' and the
// replay menus' texts; the attract demo's caption; the name plates' texts.
// The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/localize/localize_writer.h"

constexpr const char16_t* LOCALIZE_DEFAULT_SET_FILE = u"loc.iff";
constexpr const char16_t* LOCALIZE_DEFAULT_MEMBER_FILE = u"loc_english.iff";

// Every shipped text, each id once.
std::vector<LOCALIZE_WRITER_TEXT> LocalizeWriter_DefaultTexts();
// The member package (the table of the texts) and the set naming it; 0
// when a table or package cannot be built.
int LocalizeWriter_BuildDefaultPackages(std::vector<uint8_t>* set, std::vector<uint8_t>* member);
// A set naming the member file under each key, its arenas sized for the
// member's bytes; 0 when they are not a package.
int LocalizeWriter_BuildSet(const std::vector<uint8_t>& member, const std::vector<uint32_t>& keys,
                            std::vector<uint8_t>* set);
