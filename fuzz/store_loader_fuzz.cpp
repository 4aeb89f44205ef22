// libFuzzer target: the preference store opening a save whose journal a kill or a bad disk left behind.
//
// Mode 0 plays a run of changes and saves through the store itself (so every record checks out),
// copies the folder as a kill would leave it, damages the journal as the input says, and opens the
// copy: the store must come back as it was after some run of changes between the last save and the
// end, never anything else. Mode 1 writes a journal straight from the input, with checksums made
// here, for the store's own database, so replay meets every field value a record can hold.
#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PrefJournal.h"
#include "platform/prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool Empty() const { return at >= size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::uint32_t Word() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return v;
    }
    std::string Text(std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n && !Empty(); ++i)
            s += static_cast<char>(Byte());
        return s;
    }
};

struct Value {
    PrefKind kind;
    std::int32_t i = 0;
    float f = 0;
    std::string t;
    bool operator==(const Value& o) const {
        if (kind != o.kind) return false;
        if (kind == PrefKind::Int) return i == o.i;
        if (kind == PrefKind::Float) return std::memcmp(&f, &o.f, sizeof f) == 0;
        return t == o.t;
    }
};
using Model = std::map<std::string, Value>;

const std::array<const char*, 6> kKeys = {"Gold", "Diamond", "World_1000Floor_1Level",
                                          "k",    "",        "World_1001_IsUnlock"};

fs::path Folder(const char* name) {
    static const fs::path base = [] {
        const fs::path shm = "/dev/shm";
        std::string pattern =
            ((fs::exists(shm) ? shm : fs::temp_directory_path()) / "store-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return fs::path(pattern);
    }();
    const fs::path dir = base / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A system call, again when the fuzzer's own timer signal cut it short.
template <typename Call> auto Retry(Call call) {
    for (;;) {
        const auto rc = call();
        if (rc >= 0 || errno != EINTR) return rc;
    }
}

// Copies the files of one folder into another, as a kill at this moment leaves them. A file that went
// between the listing and the copy (SQLite's short-lived ones) is no file of the save; skip names one
// the caller writes itself.
void CopyFolder(const fs::path& from, const fs::path& to, std::string_view skip = {}) {
    std::vector<char> buffer(1 << 16);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.path().filename() == skip) continue;
        const int in = Retry([&] { return ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC); });
        if (in < 0) {
            if (errno == ENOENT) continue;
            std::abort();
        }
        const int out = Retry([&] {
            return ::open((to / entry.path().filename()).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          0644);
        });
        if (out < 0) std::abort();
        for (;;) {
            const ssize_t got = Retry([&] { return ::read(in, buffer.data(), buffer.size()); });
            if (got < 0) std::abort();
            if (got == 0) break;
            for (ssize_t put = 0; put < got;) {
                const ssize_t n = Retry(
                    [&] { return ::write(out, buffer.data() + put, static_cast<std::size_t>(got - put)); });
                if (n <= 0) std::abort();
                put += n;
            }
        }
        ::close(in);
        ::close(out);
    }
}

bool Matches(const PrefStore& store, const Model& model) {
    for (const char* key : kKeys) {
        const auto it = model.find(key);
        PrefKind kind{};
        const bool has = store.KindOf(key, kind);
        if (has != (it != model.end())) return false;
        if (!has) continue;
        Value v{kind};
        if (kind == PrefKind::Int) v.i = store.GetInt(key);
        if (kind == PrefKind::Float) v.f = store.GetFloat(key);
        if (kind == PrefKind::Text) v.t = store.GetString(key);
        if (!(v == it->second)) return false;
    }
    return store.KeyCount() == model.size();
}

std::uint32_t Fnv(const unsigned char* p, std::size_t n) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

// A journal of one page: the zeros a kill leaves before the header is written, which the store takes
// as an empty journal and grows as it fills. The megabyte of a new save's own journal would make
// allocating, copying and deleting tmpfs pages most of each run.
void SmallJournal(const fs::path& dir) {
    const int fd =
        Retry([&] { return ::open((dir / "prefs.journal").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644); });
    if (fd < 0 || Retry([&] { return ::ftruncate(fd, 4096); }) != 0) std::abort();
    ::close(fd);
}

void PlayAndDamage(Input& in) {
    const fs::path dir = Folder("play");
    SmallJournal(dir);
    std::vector<Model> states(1);
    std::size_t lastSave = 0;
    {
        auto store = PrefStore::Create(dir);
        for (int n = 0; n < 48 && !in.Empty(); ++n) {
            const std::uint8_t op = in.Byte();
            const std::string key = kKeys[(op >> 3) % kKeys.size()];
            Model next = states.back();
            switch (op % 7) {
            case 0: {
                const auto v = static_cast<std::int32_t>(in.Word());
                store->SetInt(key, v);
                next[key] = Value{PrefKind::Int, v};
                break;
            }
            case 1: {
                const std::uint32_t bits = in.Word();
                float v = 0;
                std::memcpy(&v, &bits, sizeof v);
                store->SetFloat(key, v);
                if (!std::isnan(v)) next[key] = Value{PrefKind::Float, 0, v};
                break;
            }
            case 2:
            case 3: {
                const std::string v = in.Text(in.Byte() % 40);
                store->SetString(key, v);
                next[key] = Value{PrefKind::Text, 0, 0, v};
                break;
            }
            case 4:
                store->DeleteKey(key);
                next.erase(key);
                break;
            case 5:
                store->DeleteAll();
                next.clear();
                break;
            case 6:
                if (!store->Save()) std::abort();
                lastSave = states.size() - 1;
                continue;
            }
            states.push_back(std::move(next));
        }
        // The files as a kill at this moment leaves them. The copy is file by file, so no thread may be
        // writing meanwhile: a kill before the database exists is the unit tests' to show.
        store->WaitForDatabase();
        CopyFolder(dir, Folder("copy"));
    }
    const fs::path copy = dir.parent_path() / "copy";
    // Damage: cut the journal short and flip a few bytes, as the input says. In place, byte by byte: the
    // file is a megabyte, and reading it whole each run would be most of the run.
    const int fd = Retry([&] { return ::open((copy / "prefs.journal").c_str(), O_RDWR | O_CLOEXEC); });
    if (fd < 0) std::abort();
    struct stat st {};
    if (::fstat(fd, &st) != 0) std::abort();
    std::size_t size = static_cast<std::size_t>(st.st_size);
    const std::uint8_t how = in.Byte();
    if ((how & 1) != 0 && size > 0) {
        size = in.Word() % (size + 1);
        if (Retry([&] { return ::ftruncate(fd, static_cast<off_t>(size)); }) != 0) std::abort();
    }
    for (int flips = how >> 5; flips > 0 && size > 0; --flips) {
        const auto at =
            static_cast<off_t>(in.Word() % static_cast<std::uint32_t>(std::min<std::size_t>(size, 8192)));
        unsigned char b = 0;
        if (Retry([&] { return ::pread(fd, &b, 1, at); }) != 1) std::abort();
        b = static_cast<unsigned char>(b ^ (in.Byte() | 1));
        if (Retry([&] { return ::pwrite(fd, &b, 1, at); }) != 1) std::abort();
    }
    ::close(fd);
    auto reopened = PrefStore::Create(copy);
    bool found = false;
    for (std::size_t k = lastSave; k < states.size() && !found; ++k)
        found = Matches(*reopened, states[k]);
    if (!found) {
        std::fprintf(stderr, "reopened store is no state between the last save (%zu) and the end (%zu)\n",
                     lastSave, states.size() - 1);
        std::abort();
    }
    // What came back was committed: a second open sees the same.
    const std::size_t keys = reopened->KeyCount();
    reopened.reset();
    if (PrefStore::Create(copy)->KeyCount() != keys) std::abort();
}

void RawJournal(Input& in) {
    // The database the journal is written for is made once and copied for each run: making a new save
    // (with its syncs and its worker thread) would cost more than the replay under test.
    static const std::uint64_t id = [] {
        const fs::path made = Folder("raw-template");
        auto store = PrefStore::Create(made);
        store->SetInt("seed", 1);
        if (!store->Save()) std::abort();
        return store->StoreId();
    }();
    const fs::path dir = Folder("raw");
    CopyFolder(dir.parent_path() / "raw-template", dir, "prefs.journal");
    // Header: magic, version, generation, used, store id, store state; then records made from the input.
    std::vector<unsigned char> file(PrefJournal::kHeaderSize, 0);
    std::memcpy(file.data(), "RSPREFJ1", 8);
    const std::uint32_t version = 1, generation = in.Byte() % 3, state = 2;
    std::memcpy(file.data() + 8, &version, 4);
    std::memcpy(file.data() + 12, &generation, 4);
    std::memcpy(file.data() + 24, &id, 8);
    std::memcpy(file.data() + 32, &state, 4);
    while (!in.Empty() && file.size() < 16384) {
        const std::uint8_t op = in.Byte() % 5;   // 0 and 4 are no op of ours
        const std::uint8_t kind = in.Byte() % 4; // 3 is no kind of ours
        const std::string key = in.Text(in.Byte() % 24);
        const std::string value = in.Text(in.Byte() % 24);
        const bool honest = (in.Byte() & 7) != 0; // else the lengths are what the input says
        const std::uint32_t keyLen = honest ? static_cast<std::uint32_t>(key.size()) : in.Word();
        const std::uint32_t valueLen = honest ? static_cast<std::uint32_t>(value.size()) : in.Word();
        const std::size_t size = PrefJournal::RecordSize(key.size() + value.size());
        std::vector<unsigned char> rec(size, 0);
        const std::uint32_t size32 = static_cast<std::uint32_t>(size);
        std::memcpy(rec.data(), &size32, 4);
        std::memcpy(rec.data() + 8, &generation, 4);
        rec[12] = op;
        rec[13] = kind;
        std::memcpy(rec.data() + 16, &keyLen, 4);
        std::memcpy(rec.data() + 20, &valueLen, 4);
        std::memcpy(rec.data() + 24, key.data(), key.size());
        std::memcpy(rec.data() + 24 + key.size(), value.data(), value.size());
        const std::size_t covered =
            std::min<std::size_t>(size, 24 + static_cast<std::size_t>(keyLen) + valueLen);
        const std::uint32_t check = Fnv(rec.data() + 8, covered - 8);
        std::memcpy(rec.data() + 4, &check, 4);
        file.insert(file.end(), rec.begin(), rec.end());
    }
    const std::uint64_t used = file.size() - PrefJournal::kHeaderSize;
    std::memcpy(file.data() + 16, &used, 8);
    file.resize(std::max<std::size_t>(file.size(), 4096), 0);
    {
        std::ofstream f(dir / "prefs.journal", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    auto store = PrefStore::Create(dir);
    const std::size_t keys = store->KeyCount();
    store.reset();
    if (PrefStore::Create(dir)->KeyCount() != keys) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A capture of each run's own: one kept for the whole run would grow with every line, and memory
    // that grows run by run makes libFuzzer stop for a leak check of the whole heap after each input.
    LogCapture quiet;
    Input in{data, size};
    if ((in.Byte() & 1) == 0) {
        PlayAndDamage(in);
    } else {
        RawJournal(in);
    }
    return 0;
}
