// The commands that change the open category's items: adding files and folders (by dialog or
// dropped), renaming, deleting and viewing an item. Item indexes are one-based (the tile's number).
#pragma once
#include <string>

class Catalogue;

// Appends the item made from a path to the open category; neither saves nor lays out.
void addItem(Catalogue& catalogue, const std::string& path);
// Adds a path the way every command adds one: asks to open a category first when none is open,
// else adds it, schedules the save and lays the window out.
void addPath(Catalogue& catalogue, const std::string& path);

void addFileCommand(Catalogue& catalogue);
void addFolderCommand(Catalogue& catalogue);
void receiveDroppedPath(Catalogue& catalogue, const std::string& path);

void renameItem(Catalogue& catalogue, int tile);
void deleteItem(Catalogue& catalogue, int tile);
void viewItem(const Catalogue& catalogue, int tile);
