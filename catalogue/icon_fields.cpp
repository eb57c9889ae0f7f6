#include "catalogue/icon_fields.h"

#include "platform/file_names.h"
#include "platform/text_rules.h"

bool isOwnIconFile(std::string_view f) {
    return f.size() > 4 && (text::endsWithIgnoringCase(f, ".ico") || text::endsWithIgnoringCase(f, ".bmp")) &&
           file_names::isPlainFileName(f);
}
