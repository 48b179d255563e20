/*
 * Turns user commands into short text records and back into calls. The static makers chain a
 * Writer that puts the verb first and each argument after a single space. On the way back, Parse
 * looks the verb up in `forms`, lets that row's argument string drive a Reader and fills a
 * Command, which Run hands to the Player or the Steerage. IsKnown stops after the parse, Apply
 * goes on to Run. Nothing but convention ties the makers to `forms`, so a new argument order has
 * to be entered in both.
 */
#include "control/PlayerCommand.h"

#include "control/Player.h"
#include "control/Steerage.h"
#include "core/Data.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/RaycastHit.h"
#include "engine/Scene.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A new verb needs an entry here, a row in `forms` and a case in Run, whose switch has no default.
enum class Verb
{
    area,
    march,
    tap,
    aim,
    rally,
    entry,
    group,
    dequeue,
    units,
    buildings,
    apply,
    cancel,
    construction,
};

// The arguments of each verb in order: 'p' a point (three floats), 'n' a whole number.
struct VerbForm
{
    std::string_view name;
    Verb verb;
    std::string_view arguments;
};

// The size must equal the number of rows: a spare element would have an empty name and no
// arguments, so an empty text would match it and pass as `area`. An argument string may hold at
// most two 'p', the points a Command has room for.
constexpr std::array<VerbForm, 13> forms{{
    {"area", Verb::area, "ppn"},
    {"march", Verb::march, "pn"},
    {"tap", Verb::tap, "n"},
    {"aim", Verb::aim, "pn"},
    {"rally", Verb::rally, "pn"},
    {"entry", Verb::entry, "n"},
    {"group", Verb::group, "n"},
    {"dequeue", Verb::dequeue, "n"},
    {"units", Verb::units, ""},
    {"buildings", Verb::buildings, ""},
    {"apply", Verb::apply, ""},
    {"cancel", Verb::cancel, ""},
    {"construction", Verb::construction, ""},
}};

const VerbForm* FormOf(std::string_view name)
{
    for (const VerbForm& form : forms)
        if (form.name == name)
            return &form;
    return nullptr;
}

// A command read back: its points and its whole number, as its verb's form has them.
struct Command
{
    Verb verb = Verb::units;
    std::array<Vector3, 2> points{Vector3(0.0f), Vector3(0.0f)};
    long long number = 0;
};

class Writer
{
public:
    explicit Writer(std::string_view verb) : text(verb) {}

    Writer& Point(Vector3 point)
    {
        for (int axis = 0; axis < 3; ++axis)
            Number(point[axis]);
        return *this;
    }
    template <typename T>
    Writer& Number(T value)
    {
        // 32 characters hold any 64-bit integer (at most 20) and a float in its shortest form, so
        // the error code is not looked at. The result does not depend on the locale.
        std::array<char, 32> digits{};
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        text.push_back(' ');
        text.append(digits.data(), written.ptr);
        return *this;
    }
    // Moves the text out, so this is the last call on a Writer.
    std::string Text() { return std::move(text); }

private:
    std::string text;
};

class Reader
{
public:
    explicit Reader(std::string_view text) : text(text) {}

    std::string_view Word()
    {
        // For "tap 7" the first call returns "tap" and moves `at` to 4; the second finds no space,
        // returns "7" and leaves `at` at 5, the text's size. Two spaces in a row give an empty
        // word, which Number refuses.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end < text.size() ? end + 1 : end;
        return word;
    }
    template <typename T>
    bool Number(T& value)
    {
        const std::string_view word = Word();
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word has to be used up: "7x" reads as 7 but stops before the x, so it is
        // refused.
        return !word.empty() && error == std::errc() && end == word.data() + word.size();
    }
    bool Point(Vector3& point)
    {
        // from_chars also accepts "inf" and "nan", hence the separate test for finite coordinates.
        for (int axis = 0; axis < 3; ++axis)
            if (!Number(point[axis]) || !std::isfinite(point[axis]))
                return false;
        return true;
    }
    bool AtEnd() const { return at == text.size(); }

private:
    std::string_view text;
    std::size_t at = 0;
};

// Numbers that a command can hold: a layer mask, a flag, an entity number or a list index.
bool Plausible(Verb verb, long long number)
{
    // The number is read as a long long so that a full 32-bit mask fits; these limits keep the
    // casts in Run from changing a value that is used.
    switch (verb) {
    case Verb::area:
        return number >= 0 && number <= std::numeric_limits<std::uint32_t>::max();
    case Verb::march:
        return number == 0 || number == 1;
    default:
        return number >= 0 && number <= std::numeric_limits<int>::max();
    }
}

bool Parse(std::string_view text, Command& command)
{
    Reader reader(text);
    const VerbForm* form = FormOf(reader.Word());
    if (!form)
        return false;
    command.verb = form->verb;
    std::size_t point = 0;
    // For "march 12.5 0 30 1" the form "pn" reads three words into points[0] and then 1 into
    // number. A failure midway leaves `command` partly filled, so it may be used only after true.
    for (const char argument : form->arguments) {
        const bool read = argument == 'p' ? reader.Point(command.points[point++]) : reader.Number(command.number) && Plausible(form->verb, command.number);
        if (!read)
            return false;
    }
    return reader.AtEnd();
}

std::uint32_t EntityNumber(const engine::GameObject& object)
{
    const Data* data = object.GetComponent<Data>();
    return data ? data->entityId : 0;
}

// A hit on scenery without an entity counts as one on the ground: taps act on entities only.
std::string HitText(std::string_view verb, const engine::RaycastHit& hit)
{
    return Writer(verb).Point(hit.point).Number(hit.collider ? EntityNumber(hit.collider->gameObject()) : 0u).Text();
}

Data* FindEntity(const engine::Scene* scene, long long number)
{
    if (!scene || number == 0)
        return nullptr;
    std::vector<Data*> entities;
    for (const auto& root : scene->Roots())
        root->GetComponentsInChildren(entities);
    for (Data* data : entities)
        if (data->entityId == number)
            return data;
    return nullptr;
}

// The tap as it once hit: its point, and a volume of the entity it hit when there was one.
engine::RaycastHit HitAgain(const Command& command, const engine::Scene* scene)
{
    engine::RaycastHit hit;
    hit.point = command.points[0];
    // Any collider on the entity's object will do, since Player takes only the point and the
    // collider's game object from the hit.
    if (const Data* data = FindEntity(scene, command.number))
        hit.collider = data->gameObject().GetComponent<engine::Collider>();
    return hit;
}

void Run(const Command& command, Steerage& steerage, Player& player)
{
    const engine::Scene* scene = steerage.gameObject().scene();
    // An area mask above the int range does not survive this cast, but that verb reads
    // command.number itself.
    const int index = static_cast<int>(command.number);
    switch (command.verb) {
    case Verb::area:
        return player.ArmySelection(command.points[0], command.points[1], static_cast<std::uint32_t>(command.number));
    case Verb::march:
        return player.ArmyMarch(command.points[0], command.number == 1);
    case Verb::tap:
        if (Data* data = FindEntity(scene, command.number))
            player.ObjectChoosen(data->gameObject());
        return;
    case Verb::aim:
        return player.CapabilityAction(HitAgain(command, scene));
    case Verb::rally:
        return player.WaypointSet(HitAgain(command, scene));
    case Verb::entry:
        return steerage.CapabilityEntry(index);
    case Verb::group:
        return steerage.GroupChoose(index);
    case Verb::dequeue:
        return steerage.TrainingCancel(index);
    case Verb::units:
        return steerage.ArmySelectAll();
    case Verb::buildings:
        return steerage.BuildingSelecAll();
    case Verb::apply:
        return steerage.ButtonApply();
    case Verb::cancel:
        return steerage.ButtonCancel();
    case Verb::construction:
        return steerage.ConstructionMenu();
    }
}
}

void PlayerCommand::Record(std::string text)
{
    // Calling an empty std::function would throw.
    if (recorder)
        recorder(std::move(text));
}

std::string PlayerCommand::Area(Vector3 point1, Vector3 point2, std::uint32_t layer)
{
    return Writer("area").Point(point1).Point(point2).Number(layer).Text();
}

std::string PlayerCommand::March(Vector3 point, bool attack) { return Writer("march").Point(point).Number(attack ? 1 : 0).Text(); }

std::string PlayerCommand::Tap(const engine::GameObject& object) { return Writer("tap").Number(EntityNumber(object)).Text(); }

std::string PlayerCommand::Aim(const engine::RaycastHit& hit) { return HitText("aim", hit); }

std::string PlayerCommand::Rally(const engine::RaycastHit& hit) { return HitText("rally", hit); }

std::string PlayerCommand::Entry(int entry) { return Writer("entry").Number(entry).Text(); }

std::string PlayerCommand::Group(int id) { return Writer("group").Number(id).Text(); }

std::string PlayerCommand::Dequeue(int id) { return Writer("dequeue").Number(id).Text(); }

std::string PlayerCommand::Plain(std::string_view verb) { return std::string(verb); }

bool PlayerCommand::IsKnown(std::string_view text)
{
    Command command;
    return Parse(text, command);
}

bool PlayerCommand::Apply(std::string_view text, Steerage& steerage)
{
    Command command;
    if (!Parse(text, command))
        return false;
    // Without a player a well-formed command is dropped and still answers true.
    if (steerage.player)
        Run(command, steerage, *steerage.player);
    return true;
}
