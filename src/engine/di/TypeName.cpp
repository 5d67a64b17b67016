/*
 * Turns compiler type names into short ones for messages. TypeName demangles, falling back to the
 * raw name on failure, and ShortenTypeName then applies text replacements whose order matters.
 */
#include "engine/di/TypeName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace engine::di {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // Resumes after the inserted text, so a replacement is never scanned again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Removes ", allocator<...>" default arguments, which only add noise to container names.
void DropAllocators(std::string& text) {
    // Has no "std::" because qualifiers are stripped before this runs.
    const std::string marker = ", allocator<";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        size_t end = at + marker.size();
        // The marker has already opened one bracket, so nested ones are counted until it closes:
        // "vector<Foo, allocator<Foo> >" becomes "vector<Foo>".
        int depth = 1;
        while (end < text.size() && depth > 0) {
            if (text[end] == '<') ++depth;
            else if (text[end] == '>') --depth;
            ++end;
        }
        while (end < text.size() && text[end] == ' ') ++end;
        text.erase(at, end - at);
    }
}

}  // namespace

std::string ShortenTypeName(const std::string& demangled) {
    std::string text = demangled;
    // Must run before "__cxx11::" is removed, as the pattern contains it.
    ReplaceAll(text, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "string");
    // Removed whole, since the loop below strips only identifier characters and would stop at the
    // parenthesis.
    ReplaceAll(text, "(anonymous namespace)::", "");
    ReplaceAll(text, "__cxx11::", "");

    // Drop every "qualifier::" prefix, keeping the last name of each path.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // For "game::LevelLoader", out holds "game" here and is emptied; inside "vector<game::"
        // the removal stops at "<".
        if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            while (!out.empty() && IsIdentifierChar(out.back())) out.pop_back();
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    DropAllocators(out);
    ReplaceAll(out, " >", ">");
    return out;
}

std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return ShortenTypeName(status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name()));
}

}  // namespace engine::di
