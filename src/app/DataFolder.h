#pragma once

#include <string>

// Where the game's data lives: beside an installed binary (<prefix>/share/rotsoil/data for
// <prefix>/bin/rotsoil), so an installed game runs from anywhere; else the source tree the
// binary was built from.
class DataFolder
{
public:
    static std::string Path();
};
