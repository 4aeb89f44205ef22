// The preference store's journal: appends into a shared mapping, replays after a crash.
#include "platform/prefs/PrefJournal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps preference operations as checksummed records behind a fixed header in a shared file
// mapping, so that they outlive a killed process. Open locks, sizes and maps the file and loads
// the header; Replay then hands the stored records to a callback. Append writes after the last
// record, Grow enlarges the file when there is no room, and Reset empties the journal under a new
// generation. m_used counts the record bytes after the header and is mirrored at kOffUsed; storing
// it is what admits a new record.
constexpr std::array<char, 8> kMagic{'R', 'S', 'P', 'R', 'E', 'F', 'J', '1'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kRecordHeader = 24;

// Header offsets.
constexpr std::size_t kOffVersion = 8;
constexpr std::size_t kOffGeneration = 12;
constexpr std::size_t kOffUsed = 16;
constexpr std::size_t kOffStoreId = 24;
constexpr std::size_t kOffStoreState = 32;

// Record offsets.
constexpr std::size_t kRecSize = 0;
// The checksum starts at the generation field, offset 8, so it covers neither itself nor the size
// before it. Replay checks the size by range instead.
constexpr std::size_t kRecCheck = 4;
constexpr std::size_t kRecGeneration = 8;
constexpr std::size_t kRecOp = 12;
constexpr std::size_t kRecKind = 13;
constexpr std::size_t kRecKeyLen = 16;
constexpr std::size_t kRecValueLen = 20;

// Copying with memcpy avoids the alignment and aliasing trouble of a pointer cast. Values are
// stored in the machine's own byte order.
template <typename T> T Load(const unsigned char* p) {
    T v{};
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename T> void Store(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// FNV-1a over the record from its generation field on.
std::uint32_t Checksum(const unsigned char* p, std::size_t n) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

// Rounds up to whole pages: 1 and 4096 give 4096, 4097 gives 8192.
std::size_t PageRound(std::size_t n) {
    const std::size_t page = 4096;
    return (n + page - 1) / page * page;
}

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// posix_fallocate, again when a signal (Ctrl+C, a profiler's timer) cut it short: that is no full disk.
int Reserve(int fd, std::size_t size) {
    int rc = 0;
    do {
        rc = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    } while (rc == EINTR);
    // posix_fallocate returns its error and does not set errno, so callers must format this value
    // rather than call Errno.
    return rc;
}

} // namespace

PrefJournal::~PrefJournal() {
    Close();
}

// Also serves a journal that is closed already, and Open begins with it. The unmapping needs
// m_fileSize, so that is cleared afterwards; closing the descriptor gives up the lock.
void PrefJournal::Close() {
    if (m_base != nullptr) ::munmap(m_base, m_fileSize);
    m_base = nullptr;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_fileSize = 0;
    m_used = 0;
    m_storeId = 0;
    m_storeState = StoreState::Unknown;
}

// Adds the header and rounds up to a multiple of 8: 5 bytes of key and value make 29, stored as
// 32.
std::size_t PrefJournal::RecordSize(std::size_t keyAndValueSize) {
    return (kRecordHeader + keyAndValueSize + 7) / 8 * 8;
}

PrefJournal::OpenResult PrefJournal::Open(const std::filesystem::path& path, bool readOnly) {
    Close();
    // O_CLOEXEC keeps the descriptor out of programs started by this process; an inherited copy
    // would hold the lock after Close.
    const int flags = (readOnly ? O_RDONLY : O_RDWR | O_CREAT) | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        if (errno == ELOOP)
            return {OpenStatus::Unavailable, "it is a symbolic link, which the game does not follow"};
        return {OpenStatus::Unavailable, Errno("open")};
    }
    // Two games on one folder would interleave their records; the second goes without a journal.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The message is built before close, which may change errno.
        const std::string why = errno == EWOULDBLOCK ? "another running game is using it" : Errno("flock");
        ::close(fd);
        return {OpenStatus::Unavailable, why};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const std::string why = Errno("fstat");
        ::close(fd);
        return {OpenStatus::Unavailable, why};
    }
    std::size_t size = static_cast<std::size_t>(st.st_size);
    const bool fresh = size == 0;
    if (fresh && readOnly) {
        ::close(fd);
        return {OpenStatus::Unavailable, "it is empty"};
    }
    // The header is read straight from the mapping below, so a file too short to hold one is
    // refused here.
    if (!fresh && size < kHeaderSize) {
        ::close(fd);
        return {OpenStatus::Damaged, "its size " + std::to_string(size) + " is not a journal's"};
    }
    if (fresh) size = kInitialFileSize;
    // Writing into a hole of a shared mapping on a full disk raises SIGBUS; reserving the blocks
    // now turns that into a journal we go without. A journal of odd size is only read, then moved aside.
    if (!readOnly && size % 8 == 0) {
        if (const int rc = Reserve(fd, size); rc != 0) {
            ::close(fd);
            return {OpenStatus::Unavailable, std::string("reserving space: ") + std::strerror(rc)};
        }
    }
    void* map = ::mmap(nullptr, size, readOnly ? PROT_READ : PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        const std::string why = Errno("mmap");
        ::close(fd);
        return {OpenStatus::Unavailable, why};
    }
    // From here the members own the descriptor and the mapping, so failures below that give up the
    // journal go through Close.
    m_fd = fd;
    m_readOnly = readOnly;
    m_base = static_cast<unsigned char*>(map);
    m_fileSize = size;

    // A kill between creating the file and writing its header leaves zeros: that is an empty journal.
    const bool blank = std::all_of(m_base, m_base + kHeaderSize, [](unsigned char c) { return c == 0; });
    if (fresh || blank) {
        if (readOnly) {
            Close();
            return {OpenStatus::Unavailable, "it is empty"};
        }
        std::memcpy(m_base, kMagic.data(), kMagic.size());
        Store<std::uint32_t>(m_base + kOffVersion, kVersion);
        Store<std::uint32_t>(m_base + kOffGeneration, 1);
        Store<std::uint64_t>(m_base + kOffUsed, 0);
        m_generation = 1;
        m_used = 0;
        return {OpenStatus::Ok, {}};
    }
    if (std::memcmp(m_base, kMagic.data(), kMagic.size()) != 0) {
        Close();
        return {OpenStatus::Damaged, "it does not start like a journal"};
    }
    if (Load<std::uint32_t>(m_base + kOffVersion) != kVersion) {
        Close();
        return {OpenStatus::Damaged, "it has an unknown version"};
    }
    m_generation = Load<std::uint32_t>(m_base + kOffGeneration);
    m_storeId = Load<std::uint64_t>(m_base + kOffStoreId);
    const std::uint32_t state = Load<std::uint32_t>(m_base + kOffStoreState);
    // A stored number beyond the last enumerator becomes Unknown instead of being cast to a state
    // that does not exist.
    m_storeState = state <= static_cast<std::uint32_t>(StoreState::Exists) ? static_cast<StoreState>(state)
                                                                           : StoreState::Unknown;
    // What the file really holds: a truncated journal still has its first records.
    const std::size_t readable = (std::min(size, static_cast<std::size_t>(st.st_size)) - kHeaderSize) / 8 * 8;
    const std::uint64_t used = Load<std::uint64_t>(m_base + kOffUsed);
    // The smaller of the claimed and the present length, in whole units of 8: a claim of 1000 over
    // 496 readable bytes gives 496. This keeps Replay inside the file.
    m_used = static_cast<std::size_t>(std::min<std::uint64_t>(used, readable)) / 8 * 8;
    // This check and the next report damage but leave the journal open, so the caller can still
    // replay the records within m_used.
    if (size % 8 != 0 || size < kHeaderSize + kRecordHeader) {
        return {OpenStatus::Damaged, "its size " + std::to_string(size) + " is not a journal's"};
    }
    // Tests the length as stored, since the clamped m_used would hide a value out of range.
    if (used > Capacity() || used % 8 != 0) return {OpenStatus::Damaged, "its length field is out of range"};
    return {OpenStatus::Ok, {}};
}

void PrefJournal::SetStore(std::uint64_t id, StoreState state) {
    if (m_base == nullptr || m_readOnly) return;
    Store<std::uint64_t>(m_base + kOffStoreId, id);
    Store<std::uint32_t>(m_base + kOffStoreState, static_cast<std::uint32_t>(state));
    m_storeId = id;
    m_storeState = state;
}

std::size_t PrefJournal::Replay(const std::function<void(const Record&)>& apply, bool& damagedTail) const {
    damagedTail = false;
    if (m_base == nullptr) return 0;
    return ReplayRecords(m_base + kHeaderSize, m_used, m_generation, apply, damagedTail);
}

// Each record's size gives the start of the next, so nothing after a bad record can be located and
// the first failed check ends the walk. Records before it have already been applied by then. The
// result is their number, and damagedTail tells whether bytes were left over.
std::size_t PrefJournal::ReplayRecords(const unsigned char* p, std::size_t used, std::uint32_t generation,
                                       const std::function<void(const Record&)>& apply, bool& damagedTail) {
    std::size_t offset = 0;
    std::size_t count = 0;
    while (offset < used) {
        const unsigned char* rec = p + offset;
        const std::size_t left = used - offset;
        if (left < kRecordHeader) break;
        const std::uint32_t size = Load<std::uint32_t>(rec + kRecSize);
        const std::uint32_t keyLen = Load<std::uint32_t>(rec + kRecKeyLen);
        const std::uint32_t valueLen = Load<std::uint32_t>(rec + kRecValueLen);
        // A size of at least the header guarantees progress, as 0 would loop forever. The other
        // two tests keep the next record aligned and this one within the bytes left.
        if (size < kRecordHeader || size % 8 != 0 || size > left) break;
        // Added in 64 bits because two 32-bit lengths could wrap: 0xFFFFFFFF + 2 would become 1
        // and pass. The subtraction cannot wrap after the check above.
        if (static_cast<std::uint64_t>(keyLen) + valueLen > size - kRecordHeader) break;
        // Reset does not wipe old records; their earlier generation stops them from being taken
        // for current ones.
        if (Load<std::uint32_t>(rec + kRecGeneration) != generation) break;
        if (Checksum(rec + kRecGeneration, kRecordHeader - kRecGeneration + keyLen + valueLen) !=
            Load<std::uint32_t>(rec + kRecCheck)) {
            break;
        }
        Record r;
        const std::uint8_t op = rec[kRecOp];
        const std::uint8_t kind = rec[kRecKind];
        // Both bytes are checked against their enum's range before the casts below.
        if (op < static_cast<std::uint8_t>(Op::Set) || op > static_cast<std::uint8_t>(Op::DeleteAll)) break;
        if (kind > static_cast<std::uint8_t>(PrefKind::Text)) break;
        r.op = static_cast<Op>(op);
        r.kind = static_cast<PrefKind>(kind);
        // A Set of any kind but Text must carry exactly four bytes, so the callback can rely on
        // that width.
        if (r.op == Op::Set && r.kind != PrefKind::Text && valueLen != 4) break;
        const char* text = reinterpret_cast<const char*>(rec + kRecordHeader);
        // Views into the buffer, not copies. Under Replay that buffer is the mapping, which Close
        // removes and Grow may move, so a callback must copy what it wants to keep.
        r.key = std::string_view(text, keyLen);
        r.value = std::string_view(text + keyLen, valueLen);
        apply(r);
        ++count;
        offset += size;
    }
    damagedTail = offset < used;
    return count;
}

// Returns false when the journal is closed, read-only or out of room, and then writes nothing. In
// the last case the caller can call Grow with the same key and value size and try again.
bool PrefJournal::Append(Op op, PrefKind kind, std::string_view key, const void* value,
                         std::size_t valueSize) {
    if (m_base == nullptr || m_readOnly) return false;
    const std::size_t size = RecordSize(key.size() + valueSize);
    // Written as a subtraction so that adding a large size to m_used cannot wrap.
    if (size > Capacity() - m_used) return false;
    unsigned char* rec = m_base + kHeaderSize + m_used;
    Store<std::uint32_t>(rec + kRecSize, static_cast<std::uint32_t>(size));
    Store<std::uint32_t>(rec + kRecGeneration, m_generation);
    rec[kRecOp] = static_cast<unsigned char>(op);
    rec[kRecKind] = static_cast<unsigned char>(kind);
    // These two bytes hold no field but lie in the checksummed range, so they get a fixed value.
    rec[kRecKind + 1] = 0;
    rec[kRecKind + 2] = 0;
    Store<std::uint32_t>(rec + kRecKeyLen, static_cast<std::uint32_t>(key.size()));
    Store<std::uint32_t>(rec + kRecValueLen, static_cast<std::uint32_t>(valueSize));
    // An empty view may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!key.empty()) std::memcpy(rec + kRecordHeader, key.data(), key.size());
    if (valueSize > 0) std::memcpy(rec + kRecordHeader + key.size(), value, valueSize);
    // Comes after the other fields because it is computed from the bytes they have just written.
    Store<std::uint32_t>(rec + kRecCheck, Checksum(rec + kRecGeneration,
                                                   kRecordHeader - kRecGeneration + key.size() + valueSize));
    // The record must be whole before the length that admits it; a kill can land between any two stores.
    std::atomic_thread_fence(std::memory_order_release);
    m_used += size;
    Store<std::uint64_t>(m_base + kOffUsed, m_used);
    return true;
}

// Makes room for at least one more record of the given size. On failure the old mapping and size
// stay in use, and the file is cut back to its former length.
bool PrefJournal::Grow(std::size_t keyAndValueSize) {
    if (m_base == nullptr || m_readOnly) return false;
    const std::size_t needed = kHeaderSize + m_used + RecordSize(keyAndValueSize);
    // At least doubling keeps the number of grows small over many appends; a single large record
    // can ask for more.
    const std::size_t newSize = PageRound(std::max(needed, m_fileSize * 2));
    // The file is lengthened before the mapping, since touching mapped pages past the end of a
    // file raises SIGBUS.
    if (Reserve(m_fd, newSize) != 0) {
        ::ftruncate(m_fd, static_cast<off_t>(m_fileSize));
        return false;
    }
    // The mapping may move, so pointers into the old one must not be used after this call
    // succeeds.
    void* map = ::mremap(m_base, m_fileSize, newSize, MREMAP_MAYMOVE);
    if (map == MAP_FAILED) {
        ::ftruncate(m_fd, static_cast<off_t>(m_fileSize));
        return false;
    }
    m_base = static_cast<unsigned char*>(map);
    m_fileSize = newSize;
    return true;
}

void PrefJournal::Reset() {
    if (m_base == nullptr || m_readOnly) return;
    // Empty first, then the new generation: a kill between the two replays nothing.
    m_used = 0;
    Store<std::uint64_t>(m_base + kOffUsed, 0);
    std::atomic_thread_fence(std::memory_order_release);
    // The old record bytes stay in the file; the new number is what makes ReplayRecords refuse
    // them.
    m_generation += 1;
    Store<std::uint32_t>(m_base + kOffGeneration, m_generation);
}

// Counts record bytes including their padding, without the file header.
std::size_t PrefJournal::Used() const {
    return m_used;
}
