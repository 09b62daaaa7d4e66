/*
 * Checks an address against the opener's own list, then records it or starts a program with it.
 * Both Open methods ask allow_ first and log a refusal. Slot holds the one current opener, which
 * Get hands out and Set replaces.
 */
#include "platform/services/UrlOpener.hpp"

#include "platform/services/DebugManager.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace eng {

UrlAllowList::UrlAllowList(std::vector<std::string> urls) : urls_(std::move(urls)) {}

// The form is not checked here; Allows refuses a malformed entry even when it is listed.
void UrlAllowList::Add(std::string url) {
    if (std::find(urls_.begin(), urls_.end(), url) == urls_.end()) urls_.push_back(std::move(url));
}

bool UrlAllowList::IsSafeHttpsUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) return false;
    const char host = url[scheme.size()];
    if (host == '/' || host == '-' || host == '.') return false; // a host must follow the scheme
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // The cast matters where char is signed: bytes from 0x80 up would be negative and fall
        // below 0x20, but as unsigned they pass.
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>')
            return false;
    }
    return true;
}

bool UrlAllowList::Allows(std::string_view url) const {
    if (!IsSafeHttpsUrl(url)) return false;
    return std::find(urls_.begin(), urls_.end(), url) != urls_.end();
}

bool HeadlessUrlOpener::Open(const std::string& url) {
    if (!allow_.Allows(url)) {
        refused_.push_back(url);
        DebugManager::Current().LogWarning("Refused to open " + url);
        return false;
    }
    opened_.push_back(url);
    return true;
}

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!allow_.Allows(url)) {
        DebugManager::Current().LogWarning("Refused to open " + url);
        return false;
    }
    std::vector<char> prog(program_.begin(), program_.end());
    prog.push_back('\0');
    std::vector<char> arg(url.begin(), url.end());
    arg.push_back('\0');
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, not through errno.
    const int rc = posix_spawnp(&pid, prog.data(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        DebugManager::Current().LogError("Could not start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    // xdg-open hands the page to the browser and returns at once; collect it so no zombie stays.
    int status = 0;
    // Retried when a signal interrupts the wait, or status would be read before the program ended.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {
std::unique_ptr<IUrlOpener>& Slot() {
    static std::unique_ptr<IUrlOpener> opener = std::make_unique<HeadlessUrlOpener>();
    return opener;
}
} // namespace

IUrlOpener& UrlOpener::Get() {
    return *Slot();
}

void UrlOpener::Set(std::unique_ptr<IUrlOpener> opener) {
    // The old opener is destroyed here, so references taken from Get before this call must not be
    // used again.
    Slot() = opener ? std::move(opener) : std::make_unique<HeadlessUrlOpener>();
}

} // namespace eng
