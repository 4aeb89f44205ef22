// JsonlSink: an analytics service's events appended as JSON lines to a file beside the save.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/services/IAnalyticsSink.h"

// Each batch is written straight through to the system with no buffer of our own, so a kill of the
// game keeps every line delivered (a power cut may not; the file is not synced). The file's ids are
// read at the first delivery, and an id already held is not written again.
class JsonlSink : public IAnalyticsSink {
public:
    JsonlSink(std::filesystem::path path, std::string service, Note note);
    ~JsonlSink() override;
    JsonlSink(const JsonlSink&) = delete;
    JsonlSink& operator=(const JsonlSink&) = delete;

    Result Deliver(const std::vector<AnalyticsEvent>& batch) override;
    std::size_t MaxBatch() const override { return 256; }
    bool DeliversOnStop() const override { return true; }

    struct Contents {
        std::vector<AnalyticsEvent> events; // whole lines, in file order
        std::size_t skipped = 0;            // lines that are not a whole event (a torn last line)
    };
    // Reads a file this sink wrote; a missing file is empty.
    static Contents Read(const std::filesystem::path& path);

private:
    bool Open();

    std::filesystem::path m_path;
    std::string m_service;
    Note m_note;
    int m_fd = -1;
    // The file does not end in a line break (a torn line, or a write cut short): the next line
    // starts with one.
    bool m_needsBreak = false;
    std::unordered_set<std::string> m_ids;
};
