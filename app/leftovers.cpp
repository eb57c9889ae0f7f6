/*
 * Deletes only .tmp files whose names isOwnTemporaryName accepts; the folder's trailing backslash
 * lets the pattern and the paths be joined by plain concatenation.
 */
#include "app/leftovers.h"

#include <string>

#include "platform/files.h"
#include "platform/temporary_names.h"

namespace app {

void removeLeftoverTemporaryFiles(std::string_view dataDirectory) {
    const std::string folder(dataDirectory);
    for (const std::string& name : platform::files::listFiles(folder + "*.tmp"))
        if (platform::temporary_names::isOwnTemporaryName(name)) platform::files::deleteFile(folder + name);
}

}  // namespace app
