#pragma once
// The engine's small set of exception types. Game code throws these with the
// exact messages its callers and tests expect.
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A call made in a state that does not allow it.
class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};

// An argument outside the supported set; carries the parameter name and value.
class ArgumentOutOfRangeException : public Exception {
public:
    ArgumentOutOfRangeException(std::string paramName, std::string actualValue, const std::string& message = {})
        : Exception(Compose(paramName, actualValue, message)), param_(std::move(paramName)), value_(std::move(actualValue)) {}
    const std::string& ParamName() const { return param_; }
    const std::string& ActualValue() const { return value_; }

private:
    static std::string Compose(const std::string& p, const std::string& v, const std::string& m) {
        std::string text = m.empty() ? "Specified argument was out of the range of valid values." : m;
        return text + " (Parameter '" + p + "') Actual value was " + v + ".";
    }
    std::string param_;
    std::string value_;
};

class ArgumentException : public Exception {
public:
    using Exception::Exception;
};

class KeyNotFoundException : public Exception {
public:
    using Exception::Exception;
};

class IndexOutOfRangeException : public Exception {
public:
    IndexOutOfRangeException() : Exception("Index was outside the bounds of the array.") {}
    using Exception::Exception;
};

class NotImplementedException : public Exception {
public:
    NotImplementedException() : Exception("The method or operation is not implemented.") {}
    using Exception::Exception;
};

// Bad content: scene files, assets and configuration that cannot be used.
//
// The rule for every loader of the game's files (content, configuration and
// stored records): any bad input ends either in a ContentException whose
// message names the file and the member or element at fault, or in the
// loader's documented recovery (a default or an empty value) with a warning
// line. Never a crash, an abort, undefined behaviour, a number that silently
// wraps or truncates, or an allocation larger than the input's own declared
// and checked size. Numbers are read through engine/json/JsonRead.h, which
// checks range and integer-ness; documents through JsonRead::Parse, which
// bounds nesting.
class ContentException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace engine
