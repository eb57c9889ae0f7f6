// Fuzz targets: each checks properties of one pure parser or rule set on arbitrary bytes. The same
// checks run under libFuzzer (make fuzz) and, on every stored seed and reproducer, in the native
// tests. A broken property calls the failure handler: libFuzzer's build aborts, so the input is
// kept as a reproducer; the native tests report it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Check = void (*)(std::string_view bytes);

struct Target {
    const char* name;  // also the folder of its seeds and reproducers
    Check check;
};

// Every target linked into the program, in link order.
std::vector<Target>& targets();

// A target registers itself with a static object of this type.
struct Registration {
    Registration(const char* name, Check check) { targets().push_back({name, check}); }
};

using FailureHandler = void (*)(const std::string& what);
// The default prints the failed property and aborts.
void setFailureHandler(FailureHandler handler);
void require(bool holds, const std::string& what);

// The input bytes taken apart into the values a property needs; past the end every value is 0 or
// empty, so any input gives a complete case.
class Input {
public:
    explicit Input(std::string_view bytes) : rest_(bytes) {}
    std::uint8_t byte();
    int integer();  // four bytes, so every int is reachable
    // A text of up to `longest` bytes, its length taken from the input first.
    std::string text(std::size_t longest = 255);
    std::string_view remaining() const { return rest_; }

private:
    std::string_view rest_;
};

}  // namespace fuzz
