/*
 * Paints square RGBA icons in code, choosing symbol and tint by words found in a name. Paint lays
 * down a tile, then a symbol, then a badge if the level is above zero. Each layer is a Fill of an
 * inside test with a colour that depends on height: Coverage finds how much of a pixel the shape
 * takes, and Blend mixes that share over what is already there. Layers therefore have to be
 * painted from back to front.
 */
#include "platform/ProceduralIcon.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>

namespace platform
{
namespace
{
using Symbol = ProceduralIcon::Symbol;
using engine::Colour;

constexpr int samplesPerAxis = 4; // 16 samples a pixel smooth every edge
constexpr float pi = 3.14159265f;

const Colour outline(0.04f, 0.04f, 0.06f, 0.9f);
const Colour gilt(0.86f, 0.68f, 0.24f, 1.0f);
const Colour darkGilt(0.66f, 0.46f, 0.12f, 1.0f);
const Colour leather(0.42f, 0.26f, 0.14f, 1.0f);
const Colour shine(1.0f, 1.0f, 1.0f, 0.55f);

struct Word
{
    // Has to be in lower case, because LookOf searches a lowered copy of the name.
    const char* word;
    Symbol symbol;
    Colour tint;
};

// The first word found wins: "HolyShield" is a shield.
const std::array<Word, 13> words{{
    {"armor", Symbol::Shield, Colour(0.42f, 0.58f, 0.84f, 1.0f)},
    {"armour", Symbol::Shield, Colour(0.42f, 0.58f, 0.84f, 1.0f)},
    {"shield", Symbol::Shield, Colour(0.42f, 0.58f, 0.84f, 1.0f)},
    {"damage", Symbol::Sword, Colour(0.86f, 0.88f, 0.93f, 1.0f)},
    {"weapon", Symbol::Sword, Colour(0.86f, 0.88f, 0.93f, 1.0f)},
    {"gold", Symbol::Coin, Colour(1.0f, 0.8f, 0.25f, 1.0f)},
    {"knowl", Symbol::Star, Colour(0.55f, 0.78f, 1.0f, 1.0f)},
    {"upgrade", Symbol::Star, Colour(1.0f, 0.84f, 0.3f, 1.0f)},
    {"vampir", Symbol::Drop, Colour(0.78f, 0.06f, 0.1f, 1.0f)},
    {"blood", Symbol::Drop, Colour(0.78f, 0.06f, 0.1f, 1.0f)},
    {"life", Symbol::Drop, Colour(0.78f, 0.06f, 0.1f, 1.0f)},
    {"justice", Symbol::Burst, Colour(1.0f, 0.86f, 0.4f, 1.0f)},
    {"holy", Symbol::Burst, Colour(1.0f, 0.86f, 0.4f, 1.0f)},
}};

// Digits three cells wide and five high, rows from the top.
const std::array<std::array<const char*, 5>, 10> digits{{
    {"111", "101", "101", "101", "111"},
    {"110", "010", "010", "010", "111"},
    {"111", "001", "111", "100", "111"},
    {"111", "001", "111", "001", "111"},
    {"101", "101", "111", "001", "001"},
    {"111", "100", "111", "001", "111"},
    {"111", "100", "111", "101", "111"},
    {"111", "001", "001", "010", "010"},
    {"111", "101", "111", "101", "111"},
    {"111", "101", "111", "001", "111"},
}};

// The clamp matters for gradients, which can brighten a channel past 1: it stops at 255 instead of
// wrapping round.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// Straight-alpha "over" of one colour covering a share of the pixel.
void Blend(std::uint8_t* pixel, const Colour& colour, float coverage)
{
    const float alpha = colour.w * coverage;
    // Leaving here also keeps `result` above zero for the division below.
    if (alpha <= 0.0f)
        return;
    // What is left of the old pixel's alpha. Half covering an opaque pixel gives 0.5 + 0.5, an
    // even mix; on an empty pixel this is 0, so the new colour goes in undarkened and only the
    // alpha is halved.
    const float below = static_cast<float>(pixel[3]) / 255.0f * (1.0f - alpha);
    const float result = alpha + below;
    for (int c = 0; c < 3; ++c)
        pixel[c] = ToByte((colour[c] * alpha + static_cast<float>(pixel[c]) / 255.0f * below) / result);
    pixel[3] = ToByte(result);
}

// The share of a pixel that a shape covers. A pixel whose corners and centre agree is taken
// as wholly in or out (no symbol has parts thinner than a few pixels); only edges are sampled
// finely.
template <class Inside>
float Coverage(const Inside& inside, float left, float top, float pixel)
{
    const int corners = (inside(left, top) ? 1 : 0) + (inside(left + pixel, top) ? 1 : 0) + (inside(left, top - pixel) ? 1 : 0) +
                        (inside(left + pixel, top - pixel) ? 1 : 0) + (inside(left + pixel * 0.5f, top - pixel * 0.5f) ? 1 : 0);
    if (corners == 0 || corners == 5)
        return static_cast<float>(corners) / 5.0f;
    // Samples sit in the middle of their cells, at 1/8, 3/8, 5/8 and 7/8 of the pixel. A shape
    // taking the left half scores 8 hits of 16, a coverage of 0.5.
    const float sample = pixel / samplesPerAxis;
    int hits = 0;
    for (int sy = 0; sy < samplesPerAxis; ++sy)
        for (int sx = 0; sx < samplesPerAxis; ++sx)
            hits += inside(left + (static_cast<float>(sx) + 0.5f) * sample, top - (static_cast<float>(sy) + 0.5f) * sample) ? 1 : 0;
    return static_cast<float>(hits) / (samplesPerAxis * samplesPerAxis);
}

// Lays a shape over the picture: `inside(x, y)` with x and y over -1..1, y up; the colour
// `shade(y)` may change with the height.
template <class Inside, class Shade>
void Fill(int size, std::vector<std::uint8_t>& rgba, Inside inside, Shade shade)
{
    // The picture spans 2 units, so at size 64 a pixel is 1/32 wide. Rows run down from y = 1, as
    // they are stored. The buffer must already hold size x size x 4 bytes, which Tile sees to.
    const float pixel = 2.0f / static_cast<float>(size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float top = 1.0f - static_cast<float>(py) * pixel;
            const float covered = Coverage(inside, -1.0f + static_cast<float>(px) * pixel, top, pixel);
            if (covered > 0.0f)
                Blend(&rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)) * 4], shade(top - pixel * 0.5f), covered);
        }
}

auto Flat(const Colour& colour)
{
    // Captured by value, because callers also pass temporaries that are gone before the shade is
    // used elsewhere.
    return [colour](float) { return colour; };
}

// Lighter above, darker below: flat symbols read as raised.
auto Gradient(const Colour& colour)
{
    // The factor is 0.72 at the bottom, 0.94 in the middle and 1.16 at the top; alpha is left as
    // it is.
    return [colour](float y) { return Colour(glm::vec3(colour) * (0.72f + 0.22f * (y + 1.0f)), colour.w); };
}

Colour Lighter(const Colour& colour, float towardsWhite) { return Colour(glm::mix(glm::vec3(colour), glm::vec3(1.0f), towardsWhite), colour.w); }

template <class Inside>
auto Scaled(Inside inside, float scale)
{
    // Shrinking the point enlarges the shape about the origin: at scale 1.12, x = 0.6 is tested as
    // about 0.536 and falls within a half width of 0.58 that it would otherwise miss.
    return [inside, scale](float x, float y) { return inside(x / scale, y / scale); };
}

bool Disc(float x, float y, float cx, float cy, float radius) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; }

bool RoundedSquare(float x, float y, float half, float radius)
{
    // Measures the distance from an inner square of half size `half - radius`, 0.74 for 0.98 and
    // 0.24. Beside a straight side one of the two terms is 0, so only the corners come out round.
    const float qx = std::max(std::abs(x) - (half - radius), 0.0f);
    const float qy = std::max(std::abs(y) - (half - radius), 0.0f);
    return qx * qx + qy * qy <= radius * radius;
}

// A heater shield: straight sides above the shoulder, below it two arcs meeting in a point.
bool ShieldShape(float x, float y)
{
    constexpr float top = 0.62f, halfWidth = 0.58f, shoulder = 0.15f, tip = -0.8f;
    if (y > top || y < tip)
        return false;
    if (y >= shoulder)
        return std::abs(x) <= halfWidth;
    constexpr float drop = shoulder - tip;
    // Here (0.3364 + 0.9025) / 1.16 gives about 1.068, which puts the arc's centre at x = -0.488,
    // across the axis from the side it draws. Taking |x| below mirrors the one arc to both sides.
    constexpr float radius = (halfWidth * halfWidth + drop * drop) / (2.0f * halfWidth); // tangent at the shoulder, through the tip
    const float dx = std::abs(x) - (halfWidth - radius), dy = y - shoulder;
    return dx * dx + dy * dy <= radius * radius;
}

// A sword from the lower left to the upper right; u runs along the blade, v across it.
float Along(float x, float y) { return (x + y) * 0.7071f; }
// The factor in both is 1 / sqrt(2), so the turn by 45 degrees keeps lengths. This one is positive
// towards the upper left.
float Across(float x, float y) { return (y - x) * 0.7071f; }
bool Blade(float x, float y)
{
    const float u = Along(x, y), v = std::abs(Across(x, y));
    // The last test cuts the point: the middle line reaches u = 0.95, while the edges, at v =
    // 0.11, stop at 0.73.
    return u >= -0.3f && v <= 0.11f && u + 2.0f * v <= 0.95f;
}
// Covers u from -0.40 to -0.28, overlapping the blade's start at -0.3 and the grip's end at -0.38,
// so the sword has no gaps.
bool Guard(float x, float y) { return std::abs(Along(x, y) + 0.34f) <= 0.06f && std::abs(Across(x, y)) <= 0.3f; }
bool Grip(float x, float y) { return Along(x, y) >= -0.68f && Along(x, y) <= -0.38f && std::abs(Across(x, y)) <= 0.055f; }
bool Pommel(float x, float y) { return Disc(Along(x, y), Across(x, y), -0.74f, 0.0f, 0.1f); }
bool SwordShape(float x, float y) { return Blade(x, y) || Guard(x, y) || Grip(x, y) || Pommel(x, y); }

// Five points; the angle is folded into one half point and tested against its edge.
bool StarShape(float x, float y)
{
    constexpr float outer = 0.82f, inner = 0.36f, half = pi / 5.0f;
    y -= 0.04f;
    const float radius = std::sqrt(x * x + y * y);
    // With x given first, atan2 measures from straight up, so one point of the star is upright;
    // the absolute value mirrors left onto right. A point and its gap repeat every 72 degrees: 100
    // degrees becomes 28, and 50 is folded back to 22.
    float angle = std::fmod(std::abs(std::atan2(x, y)), 2.0f * half);
    if (angle > half)
        angle = 2.0f * half - angle;
    const glm::vec2 point(radius * std::sin(angle), radius * std::cos(angle));
    const glm::vec2 tip(0.0f, outer), notch(inner * std::sin(half), inner * std::cos(half));
    const glm::vec2 edge = notch - tip, toPoint = point - tip;
    // A cross product whose sign tells the side. The centre gives about 0.21 * -0.82, which is
    // negative, so it is inside.
    return edge.x * toPoint.y - edge.y * toPoint.x <= 0.0f; // the centre's side of the edge
}

bool DropShape(float x, float y)
{
    constexpr float centre = -0.25f, radius = 0.5f, tip = 0.82f;
    if (Disc(x, y, 0.0f, centre, radius))
        return true;
    // Straight sides narrow from the disc's full width at its centre to nothing at the tip:
    // halfway up, at y = 0.285, the half width is 0.25.
    return y >= centre && y <= tip && std::abs(x) <= radius * (tip - y) / (tip - centre);
}

// Eight spikes; `turn` 1 puts them between those of turn 0.
bool BurstShape(float x, float y, float core, float reach, float turn)
{
    // The cosine's size peaks every 45 degrees, and the sixth power thins the peaks: 11.25 degrees
    // off a spike's axis it is 0.125, an eighth of the way from core to reach. A turn of 1 shifts
    // the spikes by 22.5 degrees.
    const float spike = std::pow(std::abs(std::cos(4.0f * std::atan2(y, x) + turn * pi * 0.5f)), 6.0f);
    return std::sqrt(x * x + y * y) <= core + (reach - core) * spike;
}

void PaintShield(const Colour& tint, int size, std::vector<std::uint8_t>& rgba)
{
    // The outline is the same shape enlarged, of which only the rim stays visible. In the same way
    // the smaller body leaves a border of gilt around it.
    Fill(size, rgba, Scaled(ShieldShape, 1.12f), Flat(outline));
    Fill(size, rgba, ShieldShape, Gradient(gilt));
    const auto body = Scaled(ShieldShape, 0.85f);
    Fill(size, rgba, body, Gradient(tint));
    Fill(size, rgba, [body](float x, float y) { return body(x, y) && (std::abs(x) <= 0.07f || std::abs(y - 0.2f) <= 0.07f); }, Flat(gilt));
}

void PaintSword(const Colour& tint, int size, std::vector<std::uint8_t>& rgba)
{
    Fill(size, rgba, Scaled(SwordShape, 1.1f), Flat(outline));
    Fill(size, rgba, Blade, Gradient(tint));
    // A thin white film over the upper left side only, so that the blade seems to have two faces.
    Fill(size, rgba, [](float x, float y) { return Blade(x, y) && Across(x, y) > 0.02f; }, Flat(Colour(1.0f, 1.0f, 1.0f, 0.35f)));
    Fill(size, rgba, Grip, Flat(leather));
    // Painted after blade and grip to cover the place where they meet.
    Fill(size, rgba, Guard, Gradient(gilt));
    Fill(size, rgba, Pommel, Gradient(gilt));
}

void PaintCoin(const Colour& tint, int size, std::vector<std::uint8_t>& rgba)
{
    Fill(size, rgba, [](float x, float y) { return Disc(x, y, 0.0f, 0.0f, 0.8f); }, Flat(outline));
    Fill(size, rgba, [](float x, float y) { return Disc(x, y, 0.0f, 0.0f, 0.74f); }, Flat(darkGilt));
    Fill(size, rgba, [](float x, float y) { return Disc(x, y, 0.0f, 0.0f, 0.62f); }, Gradient(tint));
    // A ring rather than a disc: radii from 0.435 to 0.505 pass.
    Fill(size, rgba, [](float x, float y) { return std::abs(std::sqrt(x * x + y * y) - 0.47f) <= 0.035f; }, Flat(darkGilt));
    Fill(size, rgba, [](float x, float y) { return Disc(x, y, -0.24f, 0.26f, 0.1f); }, Flat(shine));
}

void PaintStar(const Colour& tint, int size, std::vector<std::uint8_t>& rgba)
{
    Fill(size, rgba, Scaled(StarShape, 1.14f), Flat(outline));
    Fill(size, rgba, StarShape, Gradient(tint));
    Fill(size, rgba, Scaled(StarShape, 0.45f), Flat(Lighter(tint, 0.5f)));
}

void PaintDrop(const Colour& tint, int size, std::vector<std::uint8_t>& rgba)
{
    Fill(size, rgba, Scaled(DropShape, 1.12f), Flat(outline));
    Fill(size, rgba, DropShape, Gradient(tint));
    Fill(size, rgba, [](float x, float y) { return Disc(x, y, -0.2f, -0.12f, 0.1f); }, Flat(shine));
}

void PaintBurst(const Colour& tint, int size, std::vector<std::uint8_t>& rgba)
{
    Fill(size, rgba, [](float x, float y) { return BurstShape(x, y, 0.36f, 0.92f, 0.0f); }, Flat(outline));
    Fill(size, rgba, [](float x, float y) { return BurstShape(x, y, 0.3f, 0.84f, 0.0f); }, Gradient(tint));
    Fill(size, rgba, [](float x, float y) { return BurstShape(x, y, 0.22f, 0.6f, 1.0f); }, Flat(Lighter(tint, 0.45f)));
    Fill(size, rgba, [](float x, float y) { return Disc(x, y, 0.0f, 0.0f, 0.18f); }, Flat(Lighter(tint, 0.85f)));
}

void PaintLevel(int level, int size, std::vector<std::uint8_t>& rgba)
{
    constexpr float cx = 0.56f, cy = -0.56f;
    Fill(size, rgba, [](float x, float y) { return Disc(x, y, cx, cy, 0.4f); }, Flat(outline));
    Fill(size, rgba, [](float x, float y) { return Disc(x, y, cx, cy, 0.35f); }, Gradient(Colour(0.98f, 0.88f, 0.5f, 1.0f)));
    const std::string number = std::to_string(level);
    const auto count = static_cast<float>(number.size());
    const float cell = number.size() == 1 ? 0.09f : 0.065f;
    // A digit takes four cells, three drawn and one of space, with no space after the last. "12"
    // is 7 cells, 0.455 wide at 0.065 each, so it starts at 0.3325 to be centred on the badge.
    const float left = cx - (4.0f * count - 1.0f) * cell * 0.5f, top = cy + 2.5f * cell;
    Fill(
        size, rgba,
        [&number, cell, left, top](float x, float y) {
            // Floor, not a bare cast: a cast would round -0.5 to 0 and count points just left of
            // the number as its first column.
            const auto column = static_cast<int>(std::floor((x - left) / cell));
            const auto row = static_cast<int>(std::floor((top - y) / cell));
            if (column < 0 || row < 0 || row >= 5 || column >= static_cast<int>(number.size()) * 4 || column % 4 == 3)
                return false;
            // Each character must be a digit, or the index leaves the table. Paint ensures it by
            // coming here only with levels above zero, which have no minus sign. In "12", column 5
            // is the second digit's middle column.
            const auto& glyph = digits[static_cast<std::size_t>(number[static_cast<std::size_t>(column / 4)] - '0')];
            return glyph[static_cast<std::size_t>(row)][column % 4] == '1';
        },
        Flat(Colour(0.12f, 0.08f, 0.04f, 1.0f)));
}
}

ProceduralIcon::Look ProceduralIcon::LookOf(const std::string& name)
{
    std::string lower(name);
    // Goes through unsigned char because tolower is undefined for negative values other than EOF,
    // which a plain char outside ASCII may be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Word& word : words)
        if (lower.find(word.word) != std::string::npos)
            return Look{word.symbol, word.tint};
    return Look{};
}

int ProceduralIcon::LevelOf(const std::string& name)
{
    std::size_t start = name.size();
    // Walks back over the digits at the end: "Sword12" stops at 5 and gives 12. No digits at the
    // end, or more than four, give 0; the limit also keeps stoi from overflowing.
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1])))
        --start;
    if (start == name.size() || name.size() - start > 4)
        return 0;
    return std::stoi(name.substr(start));
}

void ProceduralIcon::Tile(int size, std::vector<std::uint8_t>& rgba)
{
    // Sizes the buffer and clears it to transparent, which is what the corners outside the rounded
    // square remain.
    rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    Fill(size, rgba, [](float x, float y) { return RoundedSquare(x, y, 0.98f, 0.24f); }, Flat(Colour(0.38f, 0.42f, 0.5f, 1.0f)));
    Fill(size, rgba, [](float x, float y) { return RoundedSquare(x, y, 0.91f, 0.18f); },
         [](float y) { return Colour(glm::mix(glm::vec3(0.09f, 0.1f, 0.13f), glm::vec3(0.2f, 0.22f, 0.28f), (y + 1.0f) * 0.5f), 1.0f); });
}

void ProceduralIcon::Paint(const Look& look, int level, int size, std::vector<std::uint8_t>& rgba)
{
    // Has to come first, since it wipes whatever the buffer held and the painters write into it
    // without checking its size.
    Tile(size, rgba);
    switch (look.symbol) {
    case Symbol::Shield: PaintShield(look.tint, size, rgba); break;
    case Symbol::Sword: PaintSword(look.tint, size, rgba); break;
    case Symbol::Coin: PaintCoin(look.tint, size, rgba); break;
    case Symbol::Star: PaintStar(look.tint, size, rgba); break;
    case Symbol::Drop: PaintDrop(look.tint, size, rgba); break;
    case Symbol::Burst: PaintBurst(look.tint, size, rgba); break;
    case Symbol::None: break;
    }
    if (level > 0)
        PaintLevel(level, size, rgba);
}

void ProceduralIcon::Over(const std::vector<std::uint8_t>& picture, std::vector<std::uint8_t>& rgba)
{
    // Stops at the last whole pixel both buffers have. Pixels are paired by position alone, so the
    // pictures line up only if they are equally wide.
    for (std::size_t at = 0; at + 3 < picture.size() && at + 3 < rgba.size(); at += 4) {
        const Colour colour(picture[at] / 255.0f, picture[at + 1] / 255.0f, picture[at + 2] / 255.0f, picture[at + 3] / 255.0f);
        // Full coverage leaves the mixing to the picture's own alpha.
        Blend(&rgba[at], colour, 1.0f);
    }
}
}
