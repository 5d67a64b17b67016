#pragma once
// Whether the game's own rate-us prompt is due: on the `firstAt`-th request of
// the run, then every `every` requests (0: never again). `firstAt` 0 turns the
// prompt off.
namespace sdk {

class RatePromptPolicy {
public:
    void Configure(int firstAt, int every);
    // Counts one request and answers it.
    bool ShouldShow();

private:
    int firstAt_ = 2;
    int every_ = 0;
    int requests_ = 0;
};

}  // namespace sdk
