#pragma once

// Gold, wood and food. As a side's resources gold and wood are stock and food is the food in
// use; as a cost all three are amounts to take.
class Price
{
public:
    Price() = default; // copies are the implicit member-wise ones
    Price(int gold, int wood);

    // Paying adds food: food counts what is in use.
    void Pay(const Price& price, int multipler);
    // The exact refund of Pay(price, 1).
    void RePay(const Price& price);

    int gold = 0;
    int wood = 0;
    int food = 0;
};
