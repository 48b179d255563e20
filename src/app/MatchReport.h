#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class Contender;

// What a finished (or stopped) headless match tells: the winner, the times, and each side's
// stock, army and what it trained and built after the start.
class MatchReport
{
public:
    struct Side
    {
        int id = 0;
        std::string race;
        int gold = 0;
        int wood = 0;
        int food = 0;
        int foodLimit = 0;
        int units = 0;
        int buildings = 0;
        int unitsTrained = 0;
        int buildingsBuilt = 0;
        int attacksLaunched = 0;
        int peakFood = 0; // the most food in use at any frame
        double goldShortSeconds = 0.0; // game time spent with less gold than goldShort
    };

    static constexpr int goldShort = 100; // less than a basic unit or building costs

    // Remembers what the sides own at the start, so that only later additions count.
    void Baseline(const std::vector<const Contender*>& sides);
    void Sample(const std::vector<const Contender*>& sides, double gameSeconds); // once per frame: the peaks, the time short of gold
    void Finish(const std::vector<const Contender*>& sides, bool decided, double gameSeconds, double wallSeconds);

    void WriteJson(std::ostream& out) const;
    void WriteText(std::ostream& out) const;

    std::optional<int> winner;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    std::vector<Side> sides;

private:
    std::vector<int> startUnits;
    std::vector<int> startBuildings;
    std::vector<int> peakFood;
    std::vector<double> goldShortSeconds;
    double lastSample = 0.0;
};
