// The names of the temporary files that atomic writes leave behind when killed mid-write.
#pragma once
#include <string_view>

// True for "<file name>.<process id>.<counter>.tmp" with both numbers decimal.
bool isOwnTemporaryName(std::string_view fileName);
