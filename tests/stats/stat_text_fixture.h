// A localisation table bound for the stat text tests: every text the stat
// writers name shows which text it is and where its arguments went.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "stats/names/stat_names.h"
#include "stats/text/stat_text.h"
#include "tools/localize/localize_writer.h"

namespace stat_text_fixture {

inline std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

inline std::vector<LOCALIZE_WRITER_TEXT> Texts() {
  std::vector<LOCALIZE_WRITER_TEXT> texts = {
      {0xb6519d8du, u"C{0:G}"},       {0x8dcc3ba7u, u"P{0:G}"},       {0xaf4d4868u, u"R{0:G}"},
      {0x01360355u, u"D2({0:G})"},    {0x48dfae4au, u"D3({0:G})"},    {0x504f290eu, u"H{0:G}"},
      {0x2ebe3fe6u, u"F{0:G}"},       {0x64904f18u, u"G{0:G}"},       {0x5f79cd09u, u"{0:G}m{1:G}s"},
      {0x4ffa2e4eu, u"W{0:G}"},       {0xe98e39bcu, u"X{0:G}"},       {0xcd6c63c4u, u"N{0:G}"},
      {0x68cd0436u, u"{0:G}+{1:G}"},    {0xb6b041c8u, u"T{0:G}"},       {0x9efc3e20u, u"PF{0:G}"},
      {0x91c9e9f4u, u"PI{0:G}"},      {STATS_MADE_ATTEMPTED_TEXT, u"{0:G}/{1:G}"},
  };
  // Stat name forms "<id>.<form>", scope texts "S<scope>.<style>".
  for (const STAT_TEXT_ROW& row : Stats_StatTextTable)
    for (int32_t f = 0; f < STATS_TEXT_FORMS; ++f)
      if (row.text[f]) {
        texts.push_back({row.text[f], U(std::to_string(row.stat_id) + "." + std::to_string(f + 1))});
      }
  for (int32_t scope = 0; scope < 39; ++scope)
    if (const STAT_SCOPE_TEXT_ROW* row = Stats_FindScopeTextRow(scope)) {
      const std::string s = "S" + std::to_string(scope);
      texts.push_back({row->first, U(s + ".1")});
      if (row->second) texts.push_back({row->second, U(s + ".2")});
    }
  return texts;
}

// What the writer wrote into a fresh pipe.
template <typename WRITE>
std::u16string Out(WRITE write) {
  char16_t buffer[256];
  KZSTRINGBUFFER pipe(buffer, 256);
  write(&pipe);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

// The table, bound while the object lives (in the address window).
class BOUND_STAT_TEXTS {
 public:
  void Bind() {
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(Texts(), &table));
    ASSERT_LE(table.size(), KZWINDOW_GRANULE);
    block_ = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block_, nullptr);
    std::memcpy(block_, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block_, table.size()), 1);
  }
  void Unbind() {
    Stats_SetTextServices(nullptr);
    if (!block_) return;
    Util_GetLocalize().UnbindTable(block_);
    Window_FreePages(block_, KZWINDOW_GRANULE);
    block_ = nullptr;
  }

 private:
  uint8_t* block_ = nullptr;
};

class STAT_TEXT_TEST : public ::testing::Test {
 protected:
  void SetUp() override { texts_.Bind(); }
  void TearDown() override { texts_.Unbind(); }
  static void SetMatchRunning(int32_t running) {
    STATS_TEXT_SERVICES s = {};
    s.active_match = running ? +[] { return 1; } : +[] { return 0; };
    Stats_SetTextServices(&s);
  }
  BOUND_STAT_TEXTS texts_;
};

}  // namespace stat_text_fixture
