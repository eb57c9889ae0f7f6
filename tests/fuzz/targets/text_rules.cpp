// The text rules, file names and temporary names over arbitrary bytes.
#include <string>

#include "platform/file_names.h"
#include "platform/temporary_names.h"
#include "platform/text_rules.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;

void check(std::string_view bytes) {
    fuzz::Input in(bytes);
    // The program's separators are ASCII: a piece then starts where a character starts.
    std::string sep = in.text(6);
    for (char& c : sep) c = static_cast<char>(c & 0x7F);
    const int number = in.integer();
    const std::string t(in.remaining());

    std::string joined;
    for (const std::string& unit : platform::text::splitCharacters(t)) {
        require(unit.size() == 1 || (unit.size() == 2 && (platform::text::isLeadByte(static_cast<unsigned char>(unit[0])) || unit == "\r\n")),
                "a character unit is one byte, a lead byte and its trail, or CR LF");
        joined += unit;
    }
    require(joined == t, "the character units make up the text");
    const auto units = platform::text::splitCharacters(t);
    require(platform::text::endsWithLoneLeadByte(t) ==
                (!units.empty() && units.back().size() == 1 && platform::text::isLeadByte(static_cast<unsigned char>(units.back()[0]))),
            "a lone lead byte is the last character");

    if (!sep.empty()) {
        const auto pieces = platform::text::splitAt(t, sep);
        std::string back;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            require(platform::text::findText(pieces[i], sep) == std::string::npos, "no piece holds the separator");
            back += pieces[i];
            if (i + 1 < pieces.size()) back += sep;
        }
        require(back == t || back + sep == t, "the pieces joined by the separator give the text");
        require(platform::text::replaceAll(t, sep, sep) == t, "replacing the separator by itself changes nothing");
        const std::size_t first = platform::text::findText(t, sep), last = platform::text::findLastText(t, sep);
        require((first == std::string::npos) == (last == std::string::npos) && (first == std::string::npos || first <= last),
                "the first and the last match agree");
        if (first != std::string::npos) require(t.compare(first, sep.size(), sep) == 0, "a match is the separator");
    }

    const std::string trimmed = platform::text::trimBlanks(t);
    require(t.find(trimmed) != std::string::npos && platform::text::trimBlanks(trimmed) == trimmed, "trimming is a part of the text and settles");
    require(platform::text::readInteger(std::to_string(number)) == number, "a decimal reads back as its number");
    require(platform::text::toLowerAscii(t).size() == t.size(), "lower case keeps the length");
    if (platform::text::findLastText(t, ".") != std::string::npos)
        require(platform::text::stemOf(t) + "." + platform::text::extensionOf(t) == t, "stem, dot and extension give the name");
    const std::string folder = platform::text::folderOf(t);
    require(t.compare(0, folder.size(), folder) == 0, "the folder is where the path starts");
    platform::text::lastComponent(t);
    platform::text::keyFileName(t);
    platform::text::textBetween(t, sep, sep);

    const std::string plain = platform::file_names::plainFileName(t);
    require(platform::file_names::isPlainFileName(plain) && platform::file_names::plainFileName(plain) == plain, "a plain file name settles");
    if (!t.empty()) {
        const std::string temp = t + "." + std::to_string(static_cast<unsigned>(number)) + ".0.tmp";
        require(platform::temporary_names::isOwnTemporaryName(temp), "an atomic write's temporary name is recognised");
    }
    if (platform::temporary_names::isOwnTemporaryName(t)) require(t.size() > 4 && t.compare(t.size() - 4, 4, ".tmp") == 0, "only .tmp names");
}

fuzz::Registration registration("text_rules", check);

}  // namespace
