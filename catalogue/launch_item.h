// One launch item: what a tile shows and starts, and what its category file stores for it. The
// icon is named, not held: a tile reads its picture from the icon file when it shows.
#pragma once
#include <string>

namespace catalogue {

struct LaunchItem {
    std::string name;
    std::string target;     // stored form: "##APP##" stands for the run directory
    std::string arguments;
    std::string icon;       // the icon file's name in the data folder
    bool operator==(const LaunchItem& o) const {
        return name == o.name && target == o.target && arguments == o.arguments && icon == o.icon;
    }
};

// Where an item is: its category's and its own one-based positions; 0 is none.
struct ItemRef {
    int category = 0;
    int item = 0;
    bool operator==(const ItemRef& o) const { return category == o.category && item == o.item; }
};

}  // namespace catalogue
