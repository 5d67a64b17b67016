#pragma once
// Told when the level's state is stored at a checkpoint and when it is put back.
namespace game::story {

class IRestorable {
public:
    virtual ~IRestorable() = default;
    virtual void OnStore() = 0;
    virtual void OnRestore() = 0;
};

}  // namespace game::story
