#pragma once
// How a callback tells whether what it calls back into still exists, for
// everything that is not a scene Object (those are held through Ref<T>, which
// reads as empty once the object is destroyed). The owner keeps a Liveness
// member; a callback captures Watch() and acts only while it is Alive().
//
//     operation->OnCompleted([watch = liveness_.Watch(), this] {
//         if (watch.Alive()) Finish();
//     });
//
// A copied or moved owner is a different owner: its Liveness starts afresh.
#include <memory>

namespace engine {

class Liveness {
public:
    class Watcher {
    public:
        Watcher() = default;
        bool Alive() const { return !token_.expired(); }

    private:
        friend class Liveness;
        explicit Watcher(std::weak_ptr<const char> token) : token_(std::move(token)) {}
        std::weak_ptr<const char> token_;
    };

    Liveness() = default;
    Liveness(const Liveness&) {}
    Liveness& operator=(const Liveness&) { return *this; }

    Watcher Watch() const {
        if (!token_) token_ = std::make_shared<const char>(0);
        return Watcher(token_);
    }

private:
    mutable std::shared_ptr<const char> token_;
};

}  // namespace engine
