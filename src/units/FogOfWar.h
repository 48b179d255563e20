#pragma once

#include "core/BoolGrid.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vectors.h"

#include <cstddef>
#include <vector>

namespace engine { class Renderer; }
class Contender;
class Data;
class Map;

// The user's view of the map: one fog tile per cell, hidden while one of the user's buildings
// sees the cell or one of the user's units stands near it. Building views are counted and
// change only when a building comes or goes; unit views are rebuilt five times a second.
// Computer sides have no fog. Every per-cell array is [x, z], `width` x `height` of the map.
class FogOfWar : public engine::Component
{
public:
    // A rule applied to every cell of a reveal shape.
    class IType
    {
    public:
        virtual ~IType() = default;
        virtual void Reveal(int m, int n) = 0;
    };

    // Counts a building's view in (`result` 1) or out (-1) and shows or hides the tile at once.
    class TypeB : public IType
    {
    public:
        explicit TypeB(FogOfWar& owner) : f(&owner) {}
        void Set(int value) { result = value; }
        void Reveal(int m, int n) override;

        FogOfWar* f;
        int result = 1;
    };

    // Marks a unit's view in the pass being built.
    class TypeU : public IType
    {
    public:
        explicit TypeU(FogOfWar& owner) : f(&owner) {}
        void Reveal(int m, int n) override;

        FogOfWar* f;
    };

    static void Describe(engine::ClassBuilder<FogOfWar>& c) { c.Name("FogOfWar"); }

    FogOfWar() = default;
    // Tiles and views belong to one battle: a copy starts without them, Beginning makes them.
    FogOfWar(const FogOfWar& other) : Component(other) {}

    // Lays a copy of the first child (the tile template) over every cell, all fogged, and
    // starts the unit pass when the fog object is switched on.
    void Beginning(Map& map);
    // Adds (`result` 1) or withdraws (-1) a building's permanent view.
    void RevealStatic(Data& data, int result);
    // Applies `type` to the octagon of half-width `size` around cell (x, z); `addition` 1
    // centres it on the corner between four cells instead.
    void Reveal(IType& type, int size, int x, int z, int addition);
    bool Check(Vector3 position) const; // the position's cell is fogged

    std::vector<engine::Ref<engine::Renderer>> fog; // the tiles, [x, z] at x * height + z; enabled = fogged
    BoolGrid visibility;             // seen by at least one of the user's buildings
    std::vector<int> visibilityInfo; // how many of the user's buildings see the cell, laid out as `fog`
    BoolGrid visibilityTemp;         // the pass being built: `visibility` plus the units' view
    TypeB typeB{*this};
    TypeU typeU{*this};

private:
    static engine::Routine FogUpdate(FogOfWar* fogOfWar, engine::Ref<Contender> user);
    void UnitPass(const std::vector<engine::Ref<Data>>& unit);
    std::size_t Offset(int x, int z) const { return static_cast<std::size_t>(x) * static_cast<std::size_t>(visibility.Height()) + static_cast<std::size_t>(z); }
    void TileShow(int x, int z, bool shown); // touches the tile only when its state changes
};
