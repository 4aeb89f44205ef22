// The save folder's lock file: flock, holder's pid and name, refusal text for a second game.
#include "platform/prefs/SaveFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

namespace {

// Claims a save folder by keeping a descriptor open with an exclusive flock on it, for as long as
// the returned object lives. Acquire opens the lock file, tries the lock without waiting, and once
// it owns the lock replaces the text with its own pid and process name. A process that finds the
// lock taken goes through Holder instead, which turns that text into part of the refusal.
std::string ProcessName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name.empty() ? "reelstack" : name;
}

// Text "4321\nreelstack\n" becomes "process 4321 (reelstack)". The file can be empty while the
// holder is between locking and writing, which gives "another process".
std::string Holder(int fd) {
    char buffer[256] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::size_t end = text.find('\n');
    const std::string pid = text.substr(0, end);
    std::string name = end == std::string::npos ? "" : text.substr(end + 1);
    if (const std::size_t nl = name.find('\n'); nl != std::string::npos) name.erase(nl);
    if (pid.empty()) return "another process";
    return fmt::format("process {}{}", pid, name.empty() ? "" : " (" + name + ")");
}

} // namespace

std::unique_ptr<SaveFolderLock> SaveFolderLock::Acquire(const std::filesystem::path& dir, std::string& why) {
    const std::filesystem::path path = dir / "reelstack.lock";
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would hold
    // the lock after the game exits.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool canWrite = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // flock also works on a read-only descriptor, so an existing file still keeps a second
        // game out.
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(-1));
    }
    if (fd < 0) {
        why =
            errno == ELOOP
                ? fmt::format("{} is a symbolic link; the game does not follow links in its save "
                              "folder. Remove the link and start the game again",
                              path.string())
                : fmt::format("the lock file {} cannot be opened ({})", path.string(), std::strerror(errno));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        why =
            errno == EWOULDBLOCK
                ? fmt::format("the save folder {} is in use by another running game ({}); close it first",
                              dir.string(), Holder(fd))
                : fmt::format("the lock file {} cannot be locked ({})", path.string(), std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    if (canWrite) {
        const std::string text = fmt::format("{}\n{}\n", ::getpid(), ProcessName());
        // Truncating only after the lock is won keeps a loser from erasing the holder's name. A
        // failed write is tolerated because exclusion rests on the flock, not on the text.
        if (::ftruncate(fd, 0) == 0) {
            const ssize_t n = ::pwrite(fd, text.data(), text.size(), 0);
            (void)n;
        }
    }
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd));
}

SaveFolderLock::~SaveFolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}
