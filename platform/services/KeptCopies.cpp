/*
 * Writes each copy to a new file whose name carries a time stamp and, if needed, a counter, and
 * later finds and orders copies by parsing those names alone. Keep builds the name, and List takes
 * it apart again to feed Prune, so a change to the name format has to be made in both. No state is
 * held between calls.
 */
#include "platform/services/KeptCopies.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <tuple>

namespace eng {
namespace fs = std::filesystem;
namespace {

// "yyyyMMdd-HHmmss": sorts by time and is safe in any file system.
std::string FileStamp(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // write may accept only part of the text, so the loop resumes at data() + done. A signal that
    // interrupts it before any byte is written (EINTR) is retried, not reported.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool KeptCopies::SyncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

KeptCopy KeptCopies::Keep(const fs::path& dir, const std::string& stem, const DateTime& time,
                          const std::string& text) {
    const std::string stamp = FileStamp(time);
    // The first try has no counter; later ones add -1 up to -999. Only a name already taken moves
    // on to the next number, and any other error ends the search at once.
    for (int n = 0; n < 1000; ++n) {
        const fs::path path =
            dir / (stem + "-" + stamp + (n ? "-" + std::to_string(n) : std::string()) + ".b64");
        // O_EXCL: fail instead of replacing a file kept earlier.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return KeptCopy::Fail("could not create " + path.string() + ": " + std::strerror(errno));
        }
        bool ok = WriteAll(fd, text);
        // The reason is saved here because the close and remove below can overwrite errno.
        int err = ok ? 0 : errno;
        if (ok && ::fsync(fd) != 0) ok = false, err = errno;
        // close runs even after a failure, so the descriptor is released, but its own error counts
        // only when nothing failed earlier.
        if (::close(fd) != 0 && ok) ok = false, err = errno;
        if (ok && !SyncFolder(dir)) ok = false, err = errno;
        if (ok) return KeptCopy::At(path);
        std::error_code ec;
        fs::remove(path, ec);
        return KeptCopy::Fail("could not write " + path.string() + ": " + std::strerror(err));
    }
    return KeptCopy::Fail("too many files named " + stem + "-" + stamp + "-*.b64 in " + dir.string());
}

std::vector<fs::path> KeptCopies::List(const fs::path& dir, const std::string& prefix) {
    // (time stamp, counter, path): "x-20260101-120000.b64" is older than "x-20260101-120000-1.b64".
    std::vector<std::tuple<std::string, long, fs::path>> found;
    std::error_code ec;
    // A folder that is missing or cannot be read gives an empty list, not an exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length check keeps prefix and extension from sharing characters, and keeps the
        // subtraction below from wrapping.
        if (name.size() < prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".b64") != 0)
            continue;
        const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        // The stamp is the last yyyyMMdd-HHmmss in the name, optionally followed by -N.
        std::string stamp = rest;
        long counter = 0;
        // Only one to five digits after the last dash count as a counter. In "20260101-120000" the
        // last group has six, so it stays part of the stamp; in "20260101-120000-12" the counter
        // is 12.
        if (const auto dash = rest.rfind('-');
            dash != std::string::npos && rest.size() - dash - 1 < 6 && dash + 1 < rest.size() &&
            std::all_of(rest.begin() + static_cast<long>(dash) + 1, rest.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            counter = std::stol(rest.substr(dash + 1));
            stamp = rest.substr(0, dash);
        }
        // A stamp is 8 + 1 + 6 = 15 characters, so this drops what is left of the stem and its
        // dash.
        if (stamp.size() > 15) stamp = stamp.substr(stamp.size() - 15);
        found.emplace_back(stamp, counter, it->path());
    }
    // Counters compare as numbers, so -2 comes before -10.
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    out.reserve(found.size());
    for (auto& f : found)
        out.push_back(std::move(std::get<2>(f)));
    return out;
}

int KeptCopies::Prune(const fs::path& dir, const std::string& prefix, int keep) {
    const std::vector<fs::path> all = List(dir, prefix);
    int removed = 0;
    // With five copies and keep 2, k runs over 0, 1 and 2, the oldest three. Adding keep to k,
    // instead of subtracting it from the size, avoids unsigned wrap when keep is larger. A
    // negative keep counts as 0.
    for (std::size_t k = 0; k + static_cast<std::size_t>(std::max(keep, 0)) < all.size(); ++k) {
        std::error_code ec;
        if (fs::remove(all[k], ec)) ++removed;
    }
    if (removed) SyncFolder(dir);
    return removed;
}

} // namespace eng
