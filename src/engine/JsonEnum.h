#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

namespace engine
{
// Reads and writes enumerations in data files by name. An unknown name is a data error
// that lists the accepted names (thrown as a json type error, which the field loader reports).
template <class E, std::size_t N>
class JsonEnum
{
public:
    explicit constexpr JsonEnum(std::array<const char*, N> names) : names(names) {}

    E Read(const nlohmann::json& value) const
    {
        if (value.is_string())
            for (std::size_t i = 0; i < N; ++i)
                if (value.get<std::string>() == names[i])
                    return static_cast<E>(i);
        std::string accepted;
        for (const char* name : names)
            accepted += (accepted.empty() ? "" : ", ") + std::string(name);
        throw nlohmann::json::type_error::create(302, "expected one of " + accepted, &value);
    }

    const char* Name(E value) const { return names[static_cast<std::size_t>(value)]; }

private:
    std::array<const char*, N> names;
};
}
