// One launch item: what a tile shows and starts. The four texts are what its category file
// stores; the icon's bytes are read from the icon file when the category is shown.
#pragma once
#include <string>

namespace catalogue {

struct LaunchItem {
    std::string name;
    std::string target;     // stored form: "##APP##" stands for the run directory
    std::string arguments;
    std::string icon;       // the icon file's name in the data folder
    std::string iconBytes;  // that file's bytes; empty until the next load for an icon made meanwhile
};

}  // namespace catalogue
