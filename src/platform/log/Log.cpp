// The engine log: stderr, an optional log file, and sinks for tests and the on-screen report.
#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Sends each log line to up to three places: stderr, an open file and the registered sinks. One
// shared state holds the descriptor, the per-level counts, the sinks and the quiet counter, and
// Write reads all of it on each call. Opening a file first closes the one before, and rotation
// renames the old files before it opens a fresh one. A LogCapture is a sink with a lifetime: it
// registers itself, collects entries and unregisters in its destructor.
struct LogState {
    int fd = -1;
    Log::Echo echo = Log::Echo::Stderr;
    std::array<std::uint64_t, 3> counts{};
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSink = 1;
    int quietHolders = 0;
};

// Built on the first call, so logging already works while other static objects are being
// constructed.
LogState& State() {
    static LogState state;
    return state;
}

// Indexed by the numeric value of LogLevel, as the counts are, so the order here must match the
// enum.
constexpr std::array<const char*, 3> kLevelNames{"I", "W", "E"};

// A single write may take only part of the line, hence the loop. On an error or a zero result the
// rest of the line is dropped.
void WriteAll(int fd, const std::string& line) {
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

} // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    const auto index = static_cast<std::size_t>(level);
    // Counted before any output is chosen, so a quiet echo or a missing file does not change the
    // totals.
    s.counts[index] += 1;
    if (s.echo == Echo::Stderr && s.quietHolders == 0) {
        std::string line = fmt::format("[{}] {}\n", kLevelNames[index], text);
        WriteAll(2, line);
    }
    if (s.fd >= 0) {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        gmtime_r(&now, &tm);
        std::array<char, 32> stamp{};
        std::strftime(stamp.data(), stamp.size(), "%Y-%m-%dT%H:%M:%SZ", &tm);
        WriteAll(s.fd, fmt::format("{} [{}] {}\n", stamp.data(), kLevelNames[index], text));
    }
    if (!s.sinks.empty()) {
        const LogEntry entry{level, std::string(text)};
        // A sink may remove itself while it runs, so walk a copy.
        auto sinks = s.sinks;
        for (auto& [id, sink] : sinks)
            sink(entry);
    }
}

bool OpenFile(const std::filesystem::path& path) {
    CloseFile();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Never through a link: one planted there would have the game append to any file it points at.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno == ELOOP) {
        Write(LogLevel::Warning,
              fmt::format("Log file {} is a symbolic link, which the game does not follow; "
                          "logging to stderr only",
                          path.string()));
        return false;
    }
    // The old file is already closed here, so the warning can reach stderr and the sinks but no
    // file.
    if (fd < 0) {
        Write(LogLevel::Warning,
              fmt::format("Log file {} cannot be opened; logging to stderr only", path.string()));
        return false;
    }
    State().fd = fd;
    return true;
}

bool OpenRotated(const std::filesystem::path& path, int keep) {
    CloseFile();
    auto numbered = [&](int n) {
        std::filesystem::path p = path;
        return p.replace_extension(fmt::format("{}{}", n, path.extension().string()));
    };
    std::error_code ec;
    if (keep > 1) {
        std::filesystem::remove(numbered(keep - 1), ec);
        // Runs from the oldest down so that no rename overwrites a file still to be moved. With
        // keep 3, name.2.log is removed, name.1.log becomes name.2.log and name.log becomes
        // name.1.log. Gaps in the series only set ec.
        for (int n = keep - 2; n >= 1; --n)
            std::filesystem::rename(numbered(n), numbered(n + 1), ec);
        std::filesystem::rename(path, numbered(1), ec);
    } else {
        std::filesystem::remove(path, ec);
    }
    return OpenFile(path);
}

void CloseFile() {
    LogState& s = State();
    if (s.fd >= 0) {
        ::close(s.fd);
        s.fd = -1;
    }
}

int FileDescriptor() {
    return State().fd;
}

void SetEcho(Echo echo) {
    State().echo = echo;
}

std::uint64_t Count(LogLevel level) {
    return State().counts[static_cast<std::size_t>(level)];
}

int AddSink(Sink sink) {
    LogState& s = State();
    const int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const auto& p) { return p.first == id; }),
                sinks.end());
}

} // namespace Log

LogCapture::LogCapture(Log::Echo echo) {
    // A counter rather than a flag, so that with nested captures stderr stays quiet until the last
    // quiet one ends.
    if (echo == Log::Echo::Quiet) State().quietHolders += 1;
    m_quiet = echo == Log::Echo::Quiet;
    m_sink = Log::AddSink([this](const LogEntry& e) { m_entries.push_back(e); });
}

LogCapture::~LogCapture() {
    // The sink holds a pointer to this object, so it has to go before m_entries is destroyed.
    Log::RemoveSink(m_sink);
    if (m_quiet) State().quietHolders -= 1;
}

bool LogCapture::Has(LogLevel level, std::string_view exact) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == exact; });
}

bool LogCapture::HasSubstring(LogLevel level, std::string_view part) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(part) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [&](const LogEntry& e) { return e.level == level; }));
}
