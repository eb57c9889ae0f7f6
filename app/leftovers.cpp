#include "app/leftovers.h"

#include <string>

#include "platform/files.h"
#include "platform/temporary_names.h"

void removeLeftoverTemporaryFiles(std::string_view dataDirectory) {
    const std::string folder(dataDirectory);
    for (const std::string& name : files::listDirectory(folder + "*.tmp"))
        if (temporary_names::isOwnTemporaryName(name) && files::isFile(folder + name)) files::deleteFile(folder + name);
}
