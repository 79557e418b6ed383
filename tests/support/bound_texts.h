// A localize table of the given texts, built and bound in the address
// window while the object lives; later bound tables are searched first.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "tools/localize/localize_writer.h"

namespace bound_texts {

class BOUND_TEXTS {
 public:
  explicit BOUND_TEXTS(const std::vector<LOCALIZE_WRITER_TEXT>& texts) {
    std::vector<uint8_t> table;
    EXPECT_TRUE(LocalizeWriter_Build(texts, &table));
    size_ = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    block_ = static_cast<uint8_t*>(Window_AllocPages(size_, 1));
    if (!block_) {
      ADD_FAILURE() << "no window pages for the texts";
      return;
    }
    std::memcpy(block_, table.data(), table.size());
    EXPECT_EQ(Util_GetLocalize().BindTable(block_, static_cast<uint32_t>(table.size())), 1);
  }
  ~BOUND_TEXTS() {
    if (!block_) return;
    Util_GetLocalize().UnbindTable(block_);
    Window_FreePages(block_, size_);
  }
  BOUND_TEXTS(const BOUND_TEXTS&) = delete;
  BOUND_TEXTS& operator=(const BOUND_TEXTS&) = delete;

 private:
  uint8_t* block_ = nullptr;
  uint32_t size_ = 0;
};

}  // namespace bound_texts
