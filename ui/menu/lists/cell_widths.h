// What one pass measuring a list's cells remembers: texts that render to
// the same units in one font, and numbers of one column format and value,
// measure alike, so a repeat is answered from the first measure instead of
// formatting, rendering and measuring again. A pass lives only while the
// cells are measured (a font or a localized format may change between
// passes). Main thread only.
#pragma once
#include <cstdint>
#include <memory>

struct MENU_LIST;
struct MENU_LIST_CELL;

class MENU_CELL_WIDTHS {
 public:
  MENU_CELL_WIDTHS();
  ~MENU_CELL_WIDTHS();
  MENU_CELL_WIDTHS(const MENU_CELL_WIDTHS&) = delete;
  MENU_CELL_WIDTHS& operator=(const MENU_CELL_WIDTHS&) = delete;

  // The cell's measured width, as its own width operation gives it.
  float Measure(MENU_LIST* list, MENU_LIST_CELL* cell);

  struct TEXT_ENTRY {
    uint32_t hash, font, offset, length;
    float width;
  };
  struct NUMBER_ENTRY {
    uint32_t format, bits, font, header;
    float width;
    uint32_t used;
  };
  static constexpr uint32_t kTextSlots = 4096, kNumberSlots = 1024, kUnits = 1u << 16;

 private:
  float Text(MENU_LIST_CELL* cell);
  float Number(MENU_LIST* list, MENU_LIST_CELL* cell);
  std::unique_ptr<TEXT_ENTRY[]> texts_;
  std::unique_ptr<NUMBER_ENTRY[]> numbers_;
  std::unique_ptr<char16_t[]> units_;
  uint32_t text_count_ = 0, number_count_ = 0, units_used_ = 0;
};
