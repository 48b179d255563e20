#pragma once

// Makes every component class of the engine and the game known by name, so that templates
// and scenes can be loaded from data files.
class GameClasses
{
public:
    static void Register();
};
