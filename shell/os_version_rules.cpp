/*
 * Maps the gathered facts to a name through a switch keyed on major*100+minor. Versions 6.0 to
 * 10.0 get a workstation and a server name. The 5.2 family is split by the R2 metric, then the
 * suite bits, then the architecture.
 */
#include "shell/os_version.h"

namespace shell::os_version {

std::string baseName(const Facts& f) {
    std::string name;
    // 6.1 gives 601, 10.0 gives 1000 and 4.10 gives 410.
    const unsigned v = f.major * 100 + f.minor;
    switch (v) {
    case 1000: name = f.workstation ? "Windows 10" : f.productName; break;
    case 600: name = f.workstation ? "Windows Vista" : "Windows Server 2008"; break;
    case 601: name = f.workstation ? "Windows 7" : "Windows Server 2008 R2"; break;
    case 602: name = f.workstation ? "Windows 8" : "Windows Server 2012"; break;
    case 603: name = f.workstation ? "Windows 8.1" : "Windows Server 2012 R2"; break;
    case 500: name = "Windows 2000"; break;
    case 501: name = "Windows XP"; break;
    case 502:
        if (f.serverR2) name = "Windows Server 2003 R2, ";
        else if (f.suiteMask & 0x2000) name = "Windows Storage Server 2003";
        else if (f.suiteMask & 0x8000) name = "Windows Home Server";
        else if (f.workstation && f.amd64) name = "Windows XP Professional x64 Edition";
        else name = "Windows Server 2003, ";
        break;
    case 410: name = "Windows 98"; break;
    default: break;
    }
    // Above version 5, an unknown edition overrides even a known version, so 6.1 with an unknown
    // type is not named Windows 7. 5.x and older never get this text.
    if (f.major > 5 && !f.productKnown)
        name = "获取失败，请检查版本:" + std::to_string(f.major) + "." + std::to_string(f.minor);
    return name;
}

}  // namespace shell::os_version
