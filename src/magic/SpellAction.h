#pragma once

class Data;
class SpellInfo;

// What a spell object does to an entity it touches: when the touch begins, at each of the
// object's ticks, when the touch ends, and a bonus for the object's owner. The base does nothing.
class SpellAction
{
public:
    virtual ~SpellAction() = default;

    virtual void Action(Data& data, const SpellInfo& info);
    virtual void ActionEnd(Data& data, const SpellInfo& info);
    virtual void ActionStart(Data& data, const SpellInfo& info);
    virtual void Bonus(Data& data, float value);

protected:
    // The spell's strength as magic damage to `data`, credited to the spell's owner if it is still there.
    static void MagicDamage(Data& data, const SpellInfo& info);
};
