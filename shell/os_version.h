// The running Windows version's name, as far as the drop target needs it: Windows XP has no
// window-message filter, every later version does.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace shell::os_version {

struct Facts {
    unsigned major = 0, minor = 0;  // the true version, whatever the manifest says
    bool workstation = true;
    bool serverR2 = false;          // GetSystemMetrics(SM_SERVERR2) != 0
    std::uint16_t suiteMask = 0;
    bool amd64 = false;             // processor architecture 9
    std::string productName;        // registry ProductName, used for 10.0 servers
    bool productKnown = true;       // the edition lookup found a product type it knows
};

// The base name from the version table ("Windows 7", "Windows Server 2008", …), empty for a
// version it does not know; for versions above 5 an unknown product type gives the
// "please check the version" text.
std::string baseName(const Facts& facts);

// Drops from less privileged processes are let through everywhere but Windows XP.
inline bool needsMessageFilter(std::string_view name) { return name.substr(0, 10) != "Windows XP"; }

// Gathers the facts from the system and names them.
std::string osVersionName();

}  // namespace shell::os_version
