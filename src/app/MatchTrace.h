#pragma once

#include <iosfwd>
#include <vector>

class Contender;

// A line per side every `period` game seconds while a headless match runs: stock, food, units
// (how many stand idle), the army last sent, buildings, heroes with their level, and what the
// planner works on. It shows where a computer side stalls when tuning the catalogue or the maps.
class MatchTrace
{
public:
    MatchTrace(std::ostream& out, double period);

    void Sample(const std::vector<const Contender*>& sides, double gameSeconds);

private:
    void WriteSide(const Contender& side, double gameSeconds);

    std::ostream& out;
    double period;
    double next = 0.0;
};
