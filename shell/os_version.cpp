/*
 * Gathers the facts about the running Windows that baseName needs, then hands them to it.
 * GetVersionExW supplies the product type and suite mask. The major and minor numbers are replaced
 * by ntdll's RtlGetNtVersionNumbers when that export exists. The processor architecture, the
 * Server R2 metric, the registry product name for 10.0 servers and the edition lookup's verdict
 * fill in the rest.
 */
#include "shell/os_version.h"

#include <windows.h>

#include "platform/registry.h"

namespace shell::os_version {

namespace {

// Product types whose editions the lookup knows (client and server editions of Vista and later).
bool knownProduct(DWORD type) {
    // Only membership in this list matters. For a major version above 5, baseName turns a type
    // outside it into the check-the-version text.
    switch (type) {
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06: case 0x07: case 0x08: case 0x0A:
    case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F: case 0x10: case 0x11: case 0x12: case 0x13:
    case 0x14: case 0x15: case 0x16: case 0x17: case 0x18: case 0x19: case 0x1A: case 0x1B: case 0x1C:
    case 0x30: case 0x31: case 0x42: case 0x43: case 0x44: case 0x45: case 0x46: case 0x47: case 0x48:
    case 0x49: case 0x4A: case 0x62: case 0x63: case 0x64: case 0x65: case 0x79: case 0x7A: case 0x7D:
    case 0x7E: case 0x81: case 0x82: case 0xA1: case 0xA2: case 0xA4: case 0xA5: case 0xAB: case 0xAC:
    case 0xAF: case 0xBC: case 0xBF:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string osVersionName() {
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof info;
    // The size field must be set before the call. A failed call gives an empty name, which
    // needsMessageFilter treats as not Windows XP, since an empty prefix differs from "Windows
    // XP".
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return {};
    Facts f;
    f.major = info.dwMajorVersion;
    f.minor = info.dwMinorVersion;
    // GetVersionEx answers what the manifest admits; ntdll gives the true numbers.
    using NtVersion = void(WINAPI*)(DWORD*, DWORD*, DWORD*);
    // When the export is missing, the GetVersionEx numbers stay, limited by whatever the manifest
    // admits.
    if (auto get = reinterpret_cast<NtVersion>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetNtVersionNumbers")))) {
        DWORD major = 0, minor = 0, build = 0;
        get(&major, &minor, &build);
        f.major = major;
        f.minor = minor;
    }
    f.workstation = info.wProductType == VER_NT_WORKSTATION;
    f.serverR2 = GetSystemMetrics(SM_SERVERR2) != 0;
    f.suiteMask = info.wSuiteMask;
    SYSTEM_INFO si{};
    GetSystemInfo(&si);
    f.amd64 = si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
    // Only 10.0 servers read the registry, because for them baseName uses this text as the whole
    // name.
    if (f.major == 10 && f.minor == 0 && !f.workstation)
        f.productName = platform::registry::readText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProductName");
    // type stays 0 when RtlGetProductInfo is missing. 0 is not in the known list, so such a system
    // is named with the check-the-version text.
    if (f.major > 5) {
        using ProductInfo = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, DWORD*);
        DWORD type = 0;
        if (auto get = reinterpret_cast<ProductInfo>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetProductInfo"))))
            get(f.major, f.minor, 0, 0, &type);
        f.productKnown = knownProduct(type);
    }
    return baseName(f);
}

}  // namespace shell::os_version
