#pragma once
// Declares a plain struct as a JSON record in one line, placed after the struct
// in the struct's namespace:
//
//     struct TimerData { int32_t m_id = 0; int64_t m_endTime = 0; };
//     ENGINE_JSON_RECORD(TimerData, m_id, m_endTime)
//
// Members are written in the order listed, named after the fields. Supported
// field types: bool, integers (64-bit exact), float, double, enums (as their
// integer value), std::string, std::vector of any supported type, and other
// records. A nested struct is declared with its qualified name at namespace
// scope: ENGINE_JSON_RECORD(Outer::Inner, m_x).
//
// Reading rules (JsonUtility::FromJson): a missing member keeps the value the
// field has in a default-constructed record; unknown members are ignored; a
// present member of the wrong type, or an integer outside its field's range,
// is an error naming the member. A non-finite float or double is written as
// null (JSON has no NaN or infinity) and does not read back.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine::json_detail {

// Written documents keep members in declaration order; parsed ones only need lookup.
using Out = nlohmann::ordered_json;
using In = nlohmann::json;

// Thrown while reading a record; the member path is filled in on the way out.
struct ShapeError {
    std::string path;
    std::string problem;
};

[[noreturn]] void ThrowShape(std::string_view expected, const In& found);
[[noreturn]] void ThrowOutOfRange(const In& found, int bits, bool isSigned);
void PrependMember(ShapeError& error, std::string_view name);
void PrependIndex(ShapeError& error, size_t index);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
concept Record = requires(Out& out, const T& value, const In& in, T& target) {
    EngineJsonWrite(out, value);
    EngineJsonRead(in, target);
};

template <typename T>
inline constexpr bool kUnsupported = false;

// A float is written with the shortest text that reads back as the same float
// ("0.1", not the double expansion "0.10000000149011612").
inline double ShortestAsDouble(float value) {
    char buffer[32];
    auto end = fmt::format_to_n(buffer, sizeof buffer, "{}", value).out;
    double result = value;
    std::from_chars(buffer, end, result);
    return result;
}

template <typename T>
void WriteValue(Out& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        out = std::isfinite(value) ? ShortestAsDouble(value) : static_cast<double>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (IsVector<T>::value) {
        out = Out::array();
        for (const auto& element : value) {
            Out item;
            WriteValue(item, static_cast<const typename T::value_type&>(element));
            out.push_back(std::move(item));
        }
    } else if constexpr (Record<T>) {
        EngineJsonWrite(out, value);
    } else {
        static_assert(kUnsupported<T>, "field type not supported in a JSON record");
    }
}

template <typename T>
T ReadInteger(const In& in) {
    constexpr int kBits = static_cast<int>(sizeof(T) * 8);
    constexpr bool kSigned = std::is_signed_v<T>;
    if (!in.is_number_integer()) ThrowShape("an integer", in);
    if (in.is_number_unsigned()) {
        auto value = in.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) ThrowOutOfRange(in, kBits, kSigned);
        return static_cast<T>(value);
    }
    auto value = in.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
        if (value < 0) ThrowOutOfRange(in, kBits, kSigned);
    } else {
        if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            value > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            ThrowOutOfRange(in, kBits, kSigned);
    }
    return static_cast<T>(value);
}

template <typename T>
void ReadValue(const In& in, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) ThrowShape("a boolean", in);
        value = in.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(in));
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadInteger<T>(in);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) ThrowShape("a number", in);
        value = static_cast<T>(in.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) ThrowShape("a string", in);
        value = in.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) ThrowShape("an array", in);
        T result;
        result.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            typename T::value_type element{};
            try {
                ReadValue(in[i], element);
            } catch (ShapeError& error) {
                PrependIndex(error, i);
                throw;
            }
            result.push_back(std::move(element));
        }
        value = std::move(result);
    } else if constexpr (Record<T>) {
        if (!in.is_object()) ThrowShape("an object", in);
        EngineJsonRead(in, value);
    } else {
        static_assert(kUnsupported<T>, "field type not supported in a JSON record");
    }
}

template <typename F>
void WriteMember(Out& out, const char* name, const F& field) {
    WriteValue(out[name], field);
}

template <typename F>
void ReadMember(const In& in, const char* name, F& field) {
    auto it = in.find(name);
    if (it == in.end()) return;  // missing members keep their default
    try {
        ReadValue(*it, field);
    } catch (ShapeError& error) {
        PrependMember(error, name);
        throw;
    }
}

}  // namespace engine::json_detail

// Applies macro(x) to each argument (C++20 __VA_OPT__ recursion, up to 256 members).
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND4(...) ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP

#define ENGINE_JSON_WRITE_MEMBER(member) ::engine::json_detail::WriteMember(engineJsonOut, #member, engineJsonValue.member);
#define ENGINE_JSON_READ_MEMBER(member) ::engine::json_detail::ReadMember(engineJsonIn, #member, engineJsonValue.member);

#define ENGINE_JSON_RECORD(Type, ...)                                                                         \
    inline void EngineJsonWrite(::engine::json_detail::Out& engineJsonOut, const Type& engineJsonValue) {    \
        engineJsonOut = ::engine::json_detail::Out::object();                                                \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__)                                          \
    }                                                                                                        \
    inline void EngineJsonRead(const ::engine::json_detail::In& engineJsonIn, Type& engineJsonValue) {       \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_READ_MEMBER, __VA_ARGS__)                                           \
    }
