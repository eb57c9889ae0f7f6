/*
 * Tests an icon field: longer than four characters, so a bare ".ico" fails, with an icon ending
 * compared without case, and a plain name.
 */
#include "catalogue/icon_fields.h"

#include "platform/file_names.h"
#include "platform/text_rules.h"

namespace catalogue {

bool isOwnIconFile(std::string_view f) {
    return f.size() > 4 && (platform::text::endsWithIgnoringCase(f, ".ico") || platform::text::endsWithIgnoringCase(f, ".bmp")) &&
           platform::file_names::isPlainFileName(f);
}

}  // namespace catalogue
