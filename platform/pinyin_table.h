// The pinyin table that tools/gen_pinyin.py writes into the build tree from the Unicode Han
// database: the syllables, one record per GBK character with a reading, and the GBK codes that
// are neither letters nor digits. Read it through platform/pinyin.h.
#pragma once
#include <cstdint>

namespace platform::pinyin_table {

struct Record {
    std::uint16_t code;      // lead byte << 8 | trail byte
    std::uint16_t readings;  // offset into kPool << kCountBits | (number of readings - 1)
};

struct CodeRange {
    std::uint16_t first, last;
};

extern const int kMostReadings;
extern const int kCountBits;
extern const int kSyllableCount;
extern const char kSyllableText[];           // zero-terminated syllables, sorted
extern const std::uint16_t kSyllableStart[];  // where each syllable starts in kSyllableText
extern const int kRecordCount;
extern const Record kRecords[];  // sorted by code
extern const int kPoolSize;
extern const std::uint16_t kPool[];  // syllable numbers
extern const int kIgnorableCount;
extern const CodeRange kIgnorable[];  // sorted, disjoint

}  // namespace platform::pinyin_table
