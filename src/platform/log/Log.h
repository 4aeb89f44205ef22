// The engine log: three levels, written to stderr and to a log file beside the save; tests capture it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

namespace Log {

void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

template <typename... Args> void InfoF(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void WarningF(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void ErrorF(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Appends to the file (created if missing). Returns false, and logs why, when it cannot be opened.
bool OpenFile(const std::filesystem::path& path);
// Starts a fresh file at path after moving the earlier runs' files along (name.log -> name.1.log ...),
// so `keep` runs stay and older ones go. Opens through OpenFile.
bool OpenRotated(const std::filesystem::path& path, int keep);
void CloseFile();
// The descriptor of the open log file or -1; the crash handler writes to it without allocating.
int FileDescriptor();

enum class Echo { Stderr, Quiet };
void SetEcho(Echo echo);

// Lines written at each level since start (the headless summary reports errors).
std::uint64_t Count(LogLevel level);

using Sink = std::function<void(const LogEntry&)>;
int AddSink(Sink sink);
void RemoveSink(int id);

} // namespace Log

// Collects every line logged while it lives; by default it also keeps stderr quiet.
class LogCapture {
public:
    explicit LogCapture(Log::Echo echo = Log::Echo::Quiet);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    bool Has(LogLevel level, std::string_view exact) const;
    bool HasSubstring(LogLevel level, std::string_view part) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
    int m_sink = -1;
    bool m_quiet = false;
};
