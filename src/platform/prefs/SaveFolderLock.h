// One running game per save folder: an advisory lock on <dir>/reelstack.lock naming its holder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

// Two games on one folder would both write the store and leave it a mix of keys from each. The
// first takes an flock on the lock file and writes its pid and name into it; a second finds the
// lock taken, reads who holds it and changes nothing. The kernel drops the lock when the holder
// exits, however it exits, so a stale file never keeps a game out.
class SaveFolderLock {
public:
    // The lock on dir, or null with why saying who holds it (or what else stood in the way). In a
    // folder that cannot be written there is nothing to protect: a lock without a file is returned.
    static std::unique_ptr<SaveFolderLock> Acquire(const std::filesystem::path& dir, std::string& why);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

private:
    explicit SaveFolderLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};
