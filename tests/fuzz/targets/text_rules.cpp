// The text rules, file names and temporary names over arbitrary bytes.
#include <string>

#include "platform/file_names.h"
#include "platform/temporary_names.h"
#include "platform/text_rules.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;

// A whole GBK character: a lead byte 81..FE and a trail byte 40..7E or 80..FE.
bool isGbkPair(std::string_view unit) {
    // Called only on two-byte units, so reading unit[1] stays inside the unit.
    const auto lead = static_cast<unsigned char>(unit[0]), trail = static_cast<unsigned char>(unit[1]);
    return lead >= 0x81 && lead <= 0xFE && ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE));
}

// Splits the input into a separator of up to 6 characters, an integer, and the rest as the text t.
void check(std::string_view bytes) {
    fuzz::Input in(bytes);
    // The program's separators are ASCII: a piece then starts where a character starts.
    std::string sep = in.text(6);
    // Clearing the high bit turns a byte such as 0xC1 into 0x41, 'A'.
    for (char& c : sep) c = static_cast<char>(c & 0x7F);
    const int number = in.integer();
    const std::string t(in.remaining());

    std::string joined;
    // Every unit must be one byte, a GBK pair or CR LF, and together they must rebuild t with
    // nothing lost or added.
    for (const std::string& unit : platform::text::splitCharacters(t)) {
        require(unit.size() == 1 || (unit.size() == 2 && (isGbkPair(unit) || unit == "\r\n")),
                "a character unit is one byte, a lead byte and a trail byte, or CR LF");
        joined += unit;
    }
    require(joined == t, "the character units make up the text");
    const auto units = platform::text::splitCharacters(t);
    // endsWithLoneLeadByte must agree with the split: it is true only when the last unit is a
    // single byte that isLeadByte accepts.
    require(platform::text::endsWithLoneLeadByte(t) ==
                (!units.empty() && units.back().size() == 1 && platform::text::isLeadByte(static_cast<unsigned char>(units.back()[0]))),
            "a lone lead byte is the last character");

    if (!sep.empty()) {
        // Every piece must be free of the separator, and joining the pieces with it must give back
        // t.
        const auto pieces = platform::text::splitAt(t, sep);
        std::string back;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            require(platform::text::findText(pieces[i], sep) == std::string::npos, "no piece holds the separator");
            back += pieces[i];
            if (i + 1 < pieces.size()) back += sep;
        }
        // Both joins are allowed, so splitAt may drop a final empty piece: for t "a,b," and sep
        // ",", pieces a and b join to "a,b", and adding sep gives t.
        require(back == t || back + sep == t, "the pieces joined by the separator give the text");
        require(platform::text::replaceAll(t, sep, sep) == t, "replacing the separator by itself changes nothing");
        // Both searches must find a match or both must fail, and the first match cannot lie after
        // the last.
        const std::size_t first = platform::text::findText(t, sep), last = platform::text::findLastText(t, sep);
        require((first == std::string::npos) == (last == std::string::npos) && (first == std::string::npos || first <= last),
                "the first and the last match agree");
        if (first != std::string::npos) require(t.compare(first, sep.size(), sep) == 0, "a match is the separator");
    }

    // The trimmed text must be a substring of t, and trimming it again must change nothing.
    const std::string trimmed = platform::text::trimBlanks(t);
    require(t.find(trimmed) != std::string::npos && platform::text::trimBlanks(trimmed) == trimmed, "trimming is a part of the text and settles");
    // Every int, negatives included, printed by std::to_string must read back unchanged.
    require(platform::text::readInteger(std::to_string(number)) == number, "a decimal reads back as its number");
    require(platform::text::toLowerAscii(t).size() == t.size(), "lower case keeps the length");
    // Only for text with a dot: stem and extension must split at one dot and drop nothing.
    if (platform::text::findLastText(t, ".") != std::string::npos)
        require(platform::text::stemOf(t) + "." + platform::text::extensionOf(t) == t, "stem, dot and extension give the name");
    // folderOf must be a prefix of t; an empty folder always is.
    const std::string folder = platform::text::folderOf(t);
    require(t.compare(0, folder.size(), folder) == 0, "the folder is where the path starts");
    // These results are dropped; the calls run only for the sanitizers.
    platform::text::lastComponent(t);
    platform::text::keyFileName(t);
    platform::text::textBetween(t, sep, sep);

    // plainFileName must give a plain name and leave a plain name as it is.
    const std::string plain = platform::file_names::plainFileName(t);
    require(platform::file_names::isPlainFileName(plain) && platform::file_names::plainFileName(plain) == plain, "a plain file name settles");
    // File names go by the walkers' rule: each character keeps its place, a double-byte one kept
    // whole, a stray high byte made '_' (a device name gains one '_' in front).
    if (!t.empty()) {
        // The sizes are unsigned, so a shorter plain name would wrap to a huge shift and fail the
        // next check too.
        const std::size_t shift = plain.size() - t.size();
        require(shift <= 1, "a plain file name is as long as the name, or one longer");
        // Stepping by characterLength keeps i on the first byte of each character, so a trail byte
        // is never judged as a stray byte.
        for (std::size_t i = 0; i < t.size(); i += platform::text::characterLength(t, i)) {
            const std::size_t n = platform::text::characterLength(t, i);
            if (n == 2) require(plain.compare(i + shift, 2, t, i, 2) == 0, "a file name keeps every character the walkers see");
            else if (static_cast<unsigned char>(t[i]) >= 0x80) require(plain[i + shift] == '_', "a file name drops every stray high byte");
        }
    }
    if (!t.empty()) {
        // A negative number is cast to unsigned first, so it prints as a large positive value with
        // no minus sign.
        const std::string temp = t + "." + std::to_string(static_cast<unsigned>(number)) + ".0.tmp";
        require(platform::temporary_names::isOwnTemporaryName(temp), "an atomic write's temporary name is recognised");
    }
    // The converse: a name taken as a temporary one must end in ".tmp" and be longer than that.
    if (platform::temporary_names::isOwnTemporaryName(t)) require(t.size() > 4 && t.compare(t.size() - 4, 4, ".tmp") == 0, "only .tmp names");
}

fuzz::Registration registration("text_rules", check);

}  // namespace
