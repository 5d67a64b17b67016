#pragma once
// Collects "who did what" lines so tests can compare the order of calls.
#include <string>
#include <vector>

namespace testing_support {

struct Recorder {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

}  // namespace testing_support
