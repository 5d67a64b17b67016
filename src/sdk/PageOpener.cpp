/*
 * Opens a web address by starting xdg-open as a child process, or hands it to a handler installed
 * for the current World. The address is checked before either path, so a handler receives only
 * accepted addresses. On the xdg-open path a true result means that the program was started, not
 * that a page appeared.
 */
#include "sdk/PageOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/WorldState.h"

extern char** environ;

namespace sdk {

namespace {
// Per World: a test's handler never reaches the next test.
std::function<bool(const std::string&)>* Handler() {
    return engine::CurrentWorldState<std::function<bool(const std::string&)>>();
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

bool PageOpener::IsSafeUrl(const std::string& url) {
    if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) return false;
    // Bytes are compared as unsigned, so those of 0x80 and above pass. As signed chars they would
    // be negative and be refused by the <= 0x20 test.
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
    if (auto* handler = Handler(); handler && *handler) return (*handler)(url);
    std::string program = "xdg-open";
    // argv needs mutable char pointers and a closing null. It points into program and url, which
    // both outlive the spawn call.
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

void PageOpener::SetHandler(std::function<bool(const std::string&)> handler) {
    auto* slot = Handler();
    if (!slot) throw engine::InvalidOperationException("PageOpener::SetHandler needs a World");
    *slot = std::move(handler);
}

}  // namespace sdk
