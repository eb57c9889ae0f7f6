// Pinyin of GBK texts, for finding items by typing: the readings of a character from the
// generated table, and a text split into the characters that search compares, each with the
// ways it can be spelled.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::pinyin {

// The readings of one GBK double-byte character (its two bytes): syllables without tones, ü
// written "v". The first is the common reading, the one a reader takes when nothing else tells
// (行 xing, 长 zhang); the others follow in alphabetical order (行 xing, hang, heng). Only the
// modern readings count: 是 is never tí. Empty for a character without a reading and for
// anything that is not one double-byte character.
std::vector<std::string_view> readings(std::string_view character);

// One character of a text as search sees it.
struct Spelling {
    // A lower-case ASCII letter or digit (full-width ones folded to ASCII), or the two bytes of
    // any other letter-like double-byte character.
    std::string character;
    // The ways to spell it out in full: the readings, each ü reading also with "u" (lv and lu);
    // for an ASCII letter or digit the character itself; none for a double-byte character
    // without a reading. The spellings of the common reading come first, in alphabetical order,
    // then those of the other readings, in alphabetical order.
    std::vector<std::string> syllables;
    // How many of the syllables spell the common reading (0 only when there are none).
    std::size_t commonCount = 0;
    // The distinct first letters of the syllables.
    std::string initials;
    // True where a word starts: at the first character, after a blank, punctuation or a symbol,
    // at each double-byte character and after one, where letters turn to digits or back, and at
    // each capital that starts a CamelCase part ("PhotoShop", the "Http" of "XMLHttp").
    bool wordStart = false;
};

// The characters of a GBK text in order, blanks, punctuation and symbols left out (anything
// that is neither a letter nor a digit). Double-byte characters are found with the text rules,
// so a trail byte that looks like '\' or '@' stays part of its character.
std::vector<Spelling> spell(std::string_view text);

// The characters of spell() joined, without their syllables: the text that names are compared
// in, so that "Photo Shop" and "photoshop" are the same.
std::string foldText(std::string_view text);

}  // namespace platform::pinyin
