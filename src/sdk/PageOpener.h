#pragma once
// Opens a web page in the user's browser. Only http and https addresses
// without spaces or control characters are accepted, and the address goes to
// xdg-open as a program argument: no shell ever sees it.
#include <functional>
#include <string>

namespace sdk {

class PageOpener {
public:
    static bool IsSafeUrl(const std::string& url);
    // False when the address is refused or the browser cannot be started.
    static bool Open(const std::string& url);
    // Tests and headless runs: pages go to `handler` instead of the browser.
    static void SetHandler(std::function<bool(const std::string&)> handler);
};

}  // namespace sdk
