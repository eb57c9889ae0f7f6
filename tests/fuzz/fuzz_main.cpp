// The libFuzzer entry of one target: the fuzz build links one target file with this one.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const fuzz::Target& t : fuzz::targets()) t.check(bytes);
    return 0;
}
