// The preference store's journal: every change since the last commit, appended to a mapped file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The kinds a preference can hold; the numbers are the `kind` column of the store's table.
enum class PrefKind : std::int32_t { Int = 0, Float = 1, Text = 2 };

// Why the journal exists: SQLite commits are batched (at most one a second), so a crash between
// two commits would lose the changes in between, and SQLite cannot be called from a signal
// handler. Instead each change is also appended here, into a MAP_SHARED mapping of
// <dir>/prefs.journal. The bytes live in the kernel's page cache the moment the setter returns,
// so a SIGSEGV, an abort or even a SIGKILL loses nothing: the kernel writes the pages back after
// the process is gone, and the next open replays them. A crash handler therefore needs neither
// SQLite nor malloc: it has nothing left to do. After each successful commit the journal starts a
// new generation and is empty again.
//
// Layout: a 64-byte header (magic, version, generation, bytes used, store id, store state) and
// then records, each 8-aligned: size, checksum, generation, op, kind, key length, value length,
// key, value. The `used` count is stored only after a record is complete, so a kill in the middle
// of an append leaves the record out; the checksum and generation catch pages that reached the
// disk out of order after a power cut, and replay stops at the first record that does not check
// out. The store id names the database the records belong to, so a journal is never replayed onto
// another store (a fresh one that replaced a damaged file, say).
class PrefJournal {
public:
    enum class Op : std::uint8_t { Set = 1, Delete = 2, DeleteAll = 3 };

    struct Record {
        Op op = Op::Set;
        PrefKind kind = PrefKind::Int;
        std::string_view key;
        std::string_view value; // 4 raw bytes for Int and Float, the text itself for Text
    };

    enum class OpenStatus { Ok, Damaged, Unavailable };
    // What the journal knows of its database: nothing (written before stores had ids), that the
    // database is still being made (a new save), or that it exists.
    enum class StoreState : std::uint32_t { Unknown = 0, Creating = 1, Exists = 2 };
    struct OpenResult {
        OpenStatus status = OpenStatus::Unavailable;
        std::string problem; // why it is damaged or unavailable
    };

    static constexpr std::size_t kHeaderSize = 64;
    static constexpr std::size_t kInitialFileSize = 1u << 20;

    PrefJournal() = default;
    ~PrefJournal();
    PrefJournal(const PrefJournal&) = delete;
    PrefJournal& operator=(const PrefJournal&) = delete;

    // Opens or creates the file (never through a symbolic link), locks it for this process and
    // maps it. A file whose header is not ours is Damaged, closed and left untouched for the caller
    // to move aside. A journal of ours whose length or size is off is Damaged too but stays open, so
    // the records that still check out can be replayed before the caller moves it aside. A file
    // another process holds, or a link, is Unavailable. readOnly maps it for Replay only.
    OpenResult Open(const std::filesystem::path& path, bool readOnly = false);
    bool IsOpen() const { return m_base != nullptr; }
    void Close();

    std::uint64_t StoreId() const { return m_storeId; }
    StoreState State() const { return m_storeState; }
    void SetStore(std::uint64_t id, StoreState state);

    // Calls apply for each intact record in order; returns how many. Sets damagedTail when replay
    // stopped at a record that did not check out (the rest is ignored).
    std::size_t Replay(const std::function<void(const Record&)>& apply, bool& damagedTail) const;
    // The same over the bytes of a journal's records (after the header) of this generation.
    static std::size_t ReplayRecords(const unsigned char* records, std::size_t used, std::uint32_t generation,
                                     const std::function<void(const Record&)>& apply, bool& damagedTail);

    // False when the record does not fit: commit (then Reset) or Grow, and try again.
    bool Append(Op op, PrefKind kind, std::string_view key, const void* value, std::size_t valueSize);
    // Makes room for a record of this much key and value; false when the file cannot grow.
    bool Grow(std::size_t keyAndValueSize);
    // Forgets every record: called once their changes are committed.
    void Reset();

    std::size_t Used() const;
    std::size_t Capacity() const { return m_fileSize - kHeaderSize; }
    static std::size_t RecordSize(std::size_t keyAndValueSize);

private:
    int m_fd = -1;
    bool m_readOnly = false;
    std::uint64_t m_storeId = 0;
    StoreState m_storeState = StoreState::Unknown;
    unsigned char* m_base = nullptr;
    std::size_t m_fileSize = 0;
    std::uint32_t m_generation = 0;
    std::size_t m_used = 0;
};
