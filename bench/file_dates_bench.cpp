// What the file dates of a name template cost at many files: the EXIF date
// ({exif:}) and the last write time ({mtime:}) of COUNT small JPEG files in
// one folder, made by the benchmark (a camera's APP1 block, 300 bytes a
// file), read through CPosixFileDates as one pass asks for them:
//
//   first ask   each file opened and its first bytes (at most
//               kExifPrefixBytes, 131,076) read and handed to libexif, or
//               its statx; the preview's or the first row's ask
//   cached      the same files asked again in the same pass: the conflict
//               search's and the run's asks
//
// beside the baselines of the same run: the bare calls that any reader of
// the same dates must make (open, one read of the same bound, close; one
// statx), and libexif alone on the bytes in memory. "Cold" runs follow
// POSIX_FADV_DONTNEED on every file (after syncing them), so that their
// bytes come from the disk; the others find them in the page cache.
// A large file (4 MiB, its block at the start) shows what the bound saves:
// the prefix is read, never the file. Last, the heap the pass's dates of
// every file take (mallinfo2).
//
//   vexal_file_dates_bench [COUNT [ROUNDS]]   (default 100000 files, 3 rounds)
//
// Prints one line per measure, the median over the rounds: time per file
// and the ratio to its baseline. The folder goes under $TMPDIR (or /tmp) and
// is removed at the end.
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cli/text_conversion.h"
#include "core/exif_date.h"
#include "platform/posix/file_dates.h"
#include "tests/core/exif_fixtures.h"

namespace {

constexpr std::size_t kDefaultCount = 100000;
constexpr int kDefaultRounds = 3;
constexpr std::size_t kLargeFileBytes = 4u << 20;
constexpr std::size_t kLargeFileAsks = 2000;

using Clock = std::chrono::steady_clock;

std::string NameOf(std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%07zu.JPG", number);
    return name;
}

// A camera's JPEG whose date differs from file to file.
std::string PhotoOf(std::size_t number) {
    char taken[32];
    std::snprintf(taken, sizeof taken, "2024:%02zu:%02zu %02zu:%02zu:%02zu", number % 12 + 1,
                  number % 28 + 1, number % 24, number / 60 % 60, number % 60);
    return vexal_test::CameraJpeg("2025:01:01 00:00:00", taken);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written =
        write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return close(fd) == 0 && written;
}

// Drops the files' pages from the page cache, so that the next read goes to
// the disk.
void DropFromCache(const std::string& folder, const std::vector<std::string>& names) {
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        syncfs(directory);
        close(directory);
    }
    for (const std::string& name : names) {
        const int fd = open((folder + name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

double SecondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Measure {
    const char* name;
    const char* baseline;  // the name of the measure it is a ratio to; null for a baseline
    std::vector<double> seconds;
};

class CBench {
  public:
    CBench(std::string folder, std::size_t count) : folder_(std::move(folder)), count_(count) {
        Utf8ToUtf16(folder_, folder16_);
        for (std::size_t n = 0; n < count_; ++n) {
            names_.push_back(NameOf(n));
            vstring name16;
            Utf8ToUtf16(names_.back(), name16);
            names16_.push_back(name16);
        }
    }

    bool MakeFiles() {
        for (std::size_t n = 0; n < count_; ++n) {
            photos_.push_back(PhotoOf(n));
            if (!WriteFile(folder_ + names_[n], photos_.back())) return false;
        }
        std::string large = PhotoOf(0);
        large.resize(kLargeFileBytes, '\0');
        return WriteFile(folder_ + kLargeName, large);
    }

    void RemoveFiles() {
        for (const std::string& name : names_) unlink((folder_ + name).c_str());
        unlink((folder_ + kLargeName).c_str());
        rmdir(folder_.c_str());
    }

    // One round of every measure, in an order that leaves each its cache state.
    void Round() {
        DropFromCache(folder_, names_);
        Time("raw read, cold", nullptr, [this] { RawReads(); });
        DropFromCache(folder_, names_);
        Time("{exif:} first ask, cold", "raw read, cold",
             [this] { AskAll(FileDateKind::kExifTaken); });
        Time("raw read, cached pages", nullptr, [this] { RawReads(); });
        dates_.StartPass();
        Time("{exif:} first ask", "raw read, cached pages",
             [this] { AskAll(FileDateKind::kExifTaken); });
        Time("{exif:} cached", "raw read, cached pages",
             [this] { AskAll(FileDateKind::kExifTaken); });
        Time("libexif alone, bytes in memory", "raw read, cached pages",
             [this] { ParseInMemory(); });
        Time("raw statx", nullptr, [this] { RawStatx(); });
        dates_.StartPass();
        Time("{mtime:} first ask", "raw statx", [this] { AskAll(FileDateKind::kModified); });
        Time("{mtime:} cached", "raw statx", [this] { AskAll(FileDateKind::kModified); });
        Time("{exif:} first ask, 4 MiB file", "{exif:} first ask", [this] { AskLarge(); });
    }

    void Print() const {
        std::printf("%zu files, %zu-byte prefix bound, medians of %zu rounds\n", count_,
                    kExifPrefixBytes, measures_.front().seconds.size());
        std::printf("%-34s %12s %8s  %s\n", "measure", "per file", "ratio", "baseline");
        for (const Measure& measure : measures_) {
            const double perFile = Median(measure.seconds) / PerMeasureCount(measure);
            if (measure.baseline == nullptr) {
                std::printf("%-34s %9.2f us %8s  -\n", measure.name, perFile * 1e6, "1");
                continue;
            }
            const Measure& base = Find(measure.baseline);
            const double basePerFile = Median(base.seconds) / PerMeasureCount(base);
            std::printf("%-34s %9.2f us %8.2f  %s\n", measure.name, perFile * 1e6,
                        perFile / basePerFile, measure.baseline);
        }
        std::printf("files held by the pass's cache: %zu\n", dates_.FilesKnown());
    }

    // The heap a pass's dates take for every file, all three of its kinds asked.
    void PrintCacheMemory() {
        CPosixFileDates dates;
        const std::size_t before = mallinfo2().uordblks;
        for (const FileDateKind kind :
             {FileDateKind::kModified, FileDateKind::kCreated, FileDateKind::kExifTaken}) {
            for (const vstring& name : names16_) dates.Date(kind, folder16_.c_str(), name.c_str());
        }
        const std::size_t after = mallinfo2().uordblks;
        std::printf("heap of the pass's dates: %.0f bytes a file (%zu files, names of %zu units)\n",
                    static_cast<double>(after - before) / static_cast<double>(count_), count_,
                    folder16_.size() + names16_.front().size());
    }

  private:
    static constexpr const char* kLargeName = "LARGE.JPG";

    void Time(const char* name, const char* baseline, const std::function<void()>& work) {
        const double seconds = SecondsOf(work);
        for (Measure& measure : measures_) {
            if (std::string(measure.name) == name) {
                measure.seconds.push_back(seconds);
                return;
            }
        }
        measures_.push_back({name, baseline, {seconds}});
    }

    const Measure& Find(const char* name) const {
        for (const Measure& measure : measures_) {
            if (std::string(measure.name) == name) return measure;
        }
        return measures_.front();
    }

    double PerMeasureCount(const Measure& measure) const {
        return std::string(measure.name).find("4 MiB") != std::string::npos
                   ? kLargeFileAsks
                   : static_cast<double>(count_);
    }

    void RawReads() {
        buffer_.resize(kExifPrefixBytes);
        for (const std::string& name : names_) {
            const int fd = open((folder_ + name).c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            sink_ += static_cast<std::size_t>(read(fd, buffer_.data(), buffer_.size()));
            close(fd);
        }
    }

    void RawStatx() {
        for (const std::string& name : names_) {
            struct statx status {};
            if (statx(AT_FDCWD, (folder_ + name).c_str(), AT_STATX_SYNC_AS_STAT,
                      STATX_MTIME | STATX_BTIME, &status) == 0) {
                sink_ += static_cast<std::size_t>(status.stx_mtime.tv_sec);
            }
        }
    }

    void AskAll(FileDateKind kind) {
        for (const vstring& name : names16_) {
            if (dates_.Date(kind, folder16_.c_str(), name.c_str())) ++sink_;
        }
    }

    void ParseInMemory() {
        for (const std::string& photo : photos_) {
            CMemoryByteSource source(photo);
            if (ReadExifDate(source, buffer_)) ++sink_;
        }
    }

    void AskLarge() {
        vstring large16;
        Utf8ToUtf16(kLargeName, large16);
        for (std::size_t ask = 0; ask < kLargeFileAsks; ++ask) {
            largeDates_.StartPass();
            if (largeDates_.Date(FileDateKind::kExifTaken, folder16_.c_str(), large16.c_str()))
                ++sink_;
        }
    }

    std::string folder_;
    vstring folder16_;
    std::size_t count_;
    std::vector<std::string> names_;
    std::vector<vstring> names16_;
    std::vector<std::string> photos_;
    std::vector<char> buffer_;
    CPosixFileDates dates_;
    CPosixFileDates largeDates_;
    std::vector<Measure> measures_;

  public:
    std::size_t sink_ = 0;  // keeps the results alive
};

}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : kDefaultCount;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : kDefaultRounds;
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temporary != nullptr ? temporary : "/tmp") + "/vexal-dates-XXXXXX";
    if (count == 0 || rounds <= 0 || mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "usage: %s [COUNT [ROUNDS]]; the folder could not be made\n", argv[0]);
        return 2;
    }
    CBench bench(pattern + "/", count);
    if (!bench.MakeFiles()) {
        std::fprintf(stderr, "the files could not be written in %s\n", pattern.c_str());
        bench.RemoveFiles();
        return 1;
    }
    for (int round = 0; round < rounds; ++round) bench.Round();
    bench.Print();
    bench.PrintCacheMemory();
    bench.RemoveFiles();
    return bench.sink_ == 0 ? 1 : 0;
}
