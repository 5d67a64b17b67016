#include "sdk/PageOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"

extern char** environ;

namespace sdk {

namespace {
std::function<bool(const std::string&)>& Handler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}
[[maybe_unused]] const bool registered = engine::StaticState::OnReset([] { Handler() = nullptr; });

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

bool PageOpener::IsSafeUrl(const std::string& url) {
    if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return url.size() < 2048;
}

bool PageOpener::Open(const std::string& url) {
    if (!IsSafeUrl(url)) {
        engine::Log::Warning("OrvekSdk", "refusing to open \"{}\": not a plain http(s) address", url);
        return false;
    }
    engine::Log::Info("OrvekSdk", "opening {}", url);
    if (Handler()) return Handler()(url);
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Warning("OrvekSdk", "cannot start xdg-open to open {}", url);
        return false;
    }
    // Reaped off the main thread: some browsers keep xdg-open waiting.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void PageOpener::SetHandler(std::function<bool(const std::string&)> handler) { Handler() = std::move(handler); }

}  // namespace sdk
