#pragma once
// Screens and adverts that only write down what they were asked, for tests of
// controllers that push, replace and pop screens or play adverts. Pops and
// interstitials call back at once; pushes and replaces keep their callback in
// `pending` for the test to run.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/ScreenReference.h"

namespace testing_support {

class FakeScreenManager : public game::IScreenManager {
public:
    std::vector<std::string> calls;  // "Push X", "Replace X", "Pop"
    std::vector<std::shared_ptr<game::Request>> requests;
    std::vector<std::function<void()>> pending;
    bool hasScreens = true;  // what HasScreen answers for every id
    bool stacked = false;    // what HasStacked answers for every id

    // How many pops were asked, of the top screen or of a named one.
    int Pops() const {
        return int(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Pop", 0) == 0; }));
    }

    game::IScreen* GetScreen(const std::string&) const override { return nullptr; }
    void RegisterScreen(game::IScreen&) override {}
    void UnregisterScreen(game::IScreen&) override {}
    bool HasScreen(const std::string&) const override { return hasScreens; }
    bool HasStacked(const std::string&) const override { return stacked; }
    void Push(const std::string& id, std::shared_ptr<game::Request> request, std::function<void()> callback) override {
        calls.push_back("Push " + id);
        requests.push_back(std::move(request));
        pending.push_back(std::move(callback));
    }
    void Pop(std::function<void()> callback) override {
        calls.push_back("Pop");
        if (callback) callback();
    }
    void Pop(const std::string& id, std::function<void()> callback) override {
        calls.push_back("Pop " + id);
        if (callback) callback();
    }
    void Replace(const std::string& id, std::shared_ptr<game::Request> request, std::function<void()> callback) override {
        calls.push_back("Replace " + id);
        requests.push_back(std::move(request));
        pending.push_back(std::move(callback));
    }
    std::string GetTopScreen() const override { return ""; }
};

// Every key names the screen of the same name, always loaded.
class FakeScreenReferences : public game::IScreenReferences {
public:
    explicit FakeScreenReferences(std::shared_ptr<game::IScreenManager> manager) : manager_(std::move(manager)) {}
    std::shared_ptr<game::ScreenReference> Get(const std::string& key) override {
        auto reference = std::make_shared<Loaded>(manager_);
        reference->m_screenID = key;
        return reference;
    }

private:
    class Loaded : public game::ScreenReference {
    public:
        using ScreenReference::ScreenReference;
        bool IsLoaded() const override { return true; }
        void Load(std::function<void()> callback) override {
            if (callback) callback();
        }
        void Unload() override {}
    };
    std::shared_ptr<game::IScreenManager> manager_;
};

class FakeAdsSupplier : public game::IAdsSupplier {
public:
    std::vector<std::string> interstitials;
    bool WasRewardSkipped() const override { return false; }
    bool IsRewardReady(const std::string&) override { return true; }
    engine::Routine PlayReward(std::string) override { co_return; }
    void PlayInterstitial(const std::string& place, std::function<void()> callback) override {
        interstitials.push_back(place);
        if (callback) callback();
    }
    engine::Routine PlayInterstitial(std::string place) override {
        interstitials.push_back(place);
        co_return;
    }
    bool IsInterstitialReady(const std::string&) override { return true; }
};

}  // namespace testing_support
