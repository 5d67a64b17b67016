#pragma once
// Raised when stored text cannot be read back as a record: either it is not
// JSON at all, or it is JSON of the wrong shape (the message names the member).
#include "engine/base/Exceptions.h"

namespace engine {

class JsonParseException : public Exception {
public:
    enum class Kind { NotJson, WrongShape };

    JsonParseException(Kind kind, const std::string& message) : Exception(message), kind_(kind) {}
    Kind GetKind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace engine
