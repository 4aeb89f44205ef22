// JsonlSink: appends whole lines, skips ids it holds, and steps over a torn line left by a kill.
#include "platform/services/JsonlSink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace {

// Calls fn(line) for every line of text; the last one may lack its break.
template <typename Fn> void EachLine(std::string_view text, Fn&& fn) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        fn(text.substr(start, end - start));
        start = end + 1;
    }
}

bool ReadAll(int fd, std::string& text) {
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

JsonlSink::JsonlSink(std::filesystem::path path, std::string service, Note note)
    : m_path(std::move(path)), m_service(std::move(service)), m_note(std::move(note)) {}

JsonlSink::~JsonlSink() {
    if (m_fd >= 0) ::close(m_fd);
}

bool JsonlSink::Open() {
    std::error_code ec;
    std::filesystem::create_directories(m_path.parent_path(), ec);
    // Never through a link: one planted there would have the game append to any file it points at.
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        m_note(LogLevel::Warning, fmt::format("analytics: {} cannot be opened ({}); its events wait",
                                              m_path.string(), std::strerror(errno)));
        return false;
    }
    std::string text;
    if (!ReadAll(fd, text)) {
        m_note(LogLevel::Warning, fmt::format("analytics: {} cannot be read ({}); its events wait",
                                              m_path.string(), std::strerror(errno)));
        ::close(fd);
        return false;
    }
    std::size_t skipped = 0;
    AnalyticsEvent event;
    EachLine(text, [&](std::string_view line) {
        if (line.empty()) return;
        if (AnalyticsEvent::FromJsonLine(line, event))
            m_ids.insert(std::move(event.id));
        else
            ++skipped;
    });
    m_needsBreak = !text.empty() && text.back() != '\n';
    if (skipped > 0)
        m_note(LogLevel::Warning,
               fmt::format("analytics: {} holds {} line(s) that are not whole events (a torn line from "
                           "a kill); they are skipped",
                           m_path.filename().string(), skipped));
    m_fd = fd;
    return true;
}

JsonlSink::Result JsonlSink::Deliver(const std::vector<AnalyticsEvent>& batch) {
    Result result;
    if (m_fd < 0 && !Open()) return result;
    std::string text;
    if (m_needsBreak) text.push_back('\n');
    std::vector<const std::string*> written;
    std::unordered_set<std::string_view> inBatch;
    for (const AnalyticsEvent& event : batch) {
        if (m_ids.count(event.id) > 0 || !inBatch.insert(event.id).second) {
            ++result.duplicates;
            continue;
        }
        text += event.ToJsonLine(m_service);
        text.push_back('\n');
        written.push_back(&event.id);
    }
    if (text.empty()) {
        result.ok = true;
        return result;
    }
    if (!WriteAll(m_fd, text)) {
        // Part of the text may be in the file. Reading it again at the next try tells the lines that
        // made it whole from the one cut short, so none is written twice and the next starts afresh.
        m_note(LogLevel::Warning, fmt::format("analytics: writing {} failed ({}); its events wait",
                                              m_path.filename().string(), std::strerror(errno)));
        ::close(m_fd);
        m_fd = -1;
        m_ids.clear();
        result.duplicates = 0;
        return result;
    }
    m_needsBreak = false;
    for (const std::string* id : written)
        m_ids.insert(*id);
    result.ok = true;
    return result;
}

JsonlSink::Contents JsonlSink::Read(const std::filesystem::path& path) {
    Contents contents;
    std::ifstream in(path, std::ios::binary);
    if (!in) return contents;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EachLine(text, [&](std::string_view line) {
        if (line.empty()) return;
        AnalyticsEvent event;
        if (AnalyticsEvent::FromJsonLine(line, event))
            contents.events.push_back(std::move(event));
        else
            ++contents.skipped;
    });
    return contents;
}
