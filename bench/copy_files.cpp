// The baselines the runs of ./scripts/bench are measured against, each in one process: copying
// is what a conversion cannot beat, reading every input and writing every output once.
//   vantrel_bench_copy LIST OUTPUT_DIR      copies every file named in a list (one path a line)
//                                           into OUTPUT_DIR under its own name, as
//                                           `cat FILE > DIR/NAME` would
//   vantrel_bench_copy --tree FROM TO      copies the whole tree FROM into TO (made, with its
//                                           folders), as `cp -r FROM TO` would
// A cat or cp process per file costs several milliseconds of start-up on a busy machine, which
// would measure process creation rather than reading and writing.
//
// Two options of the list copy tell what the kernel makes a converter's file writing cost,
// apart from any conversion:
//   --unnamed     each copy is written whole or not at all, as vantrel writes its outputs: to a
//                 file without a name in OUTPUT_DIR (O_TMPFILE), linked into place when whole
//                 (where nothing may be yet: a file already there fails the copy)
//   --threads N   N threads copy every N-th file each (as vantrel -j N converts side by side)

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Where an output is made and how it takes its name.
enum class Writing { kInPlace, kUnnamed };

int OpenOutput(const std::string& folder, const std::string& to, Writing writing) {
    if (writing == Writing::kUnnamed) return ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0666);
    return ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
}

bool Copy(const std::string& from, const std::string& folder, const std::string& to,
          std::vector<char>& buffer, Writing writing = Writing::kInPlace) {
    const int in = ::open(from.c_str(), O_RDONLY);
    if (in < 0) return false;
    const int out = OpenOutput(folder, to, writing);
    bool ok = out >= 0;
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = ::write(out, buffer.data(), static_cast<size_t>(n)) == n;
    }
    ::close(in);
    if (ok && writing == Writing::kUnnamed)
        ok = ::linkat(out, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0;
    if (out >= 0 && ::close(out) != 0) ok = false;
    return ok;
}

// Copies the folder `from` and everything below it to `to`, folders first.
bool CopyTree(const std::string& from, const std::string& to, std::vector<char>& buffer) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directory(to, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", to.c_str(), error.message().c_str());
        return false;
    }
    // The entries' types come with the folder's listing: no file is looked at twice.
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const std::string name = entry.path().filename().string();
        const std::string target = to + "/" + name;
        const bool ok = entry.is_directory(error) ? CopyTree(entry.path().string(), target, buffer)
                                                  : Copy(entry.path().string(), to, target, buffer);
        if (!ok) {
            if (!error) std::perror(entry.path().c_str());
            return false;
        }
    }
    if (error) std::fprintf(stderr, "%s: %s\n", from.c_str(), error.message().c_str());
    return !error;
}

// Copies every file of the list into folder, `threads` files at once.
bool CopyList(const std::vector<std::string>& paths, const std::string& folder, Writing writing,
              unsigned threads) {
    std::atomic<bool> ok = true;
    auto copyShare = [&](unsigned first) {
        std::vector<char> buffer(128 * 1024);  // cat's buffer size
        for (size_t i = first; i < paths.size() && ok; i += threads) {
            const std::string& path = paths[i];
            const std::string target = folder + "/" + path.substr(path.rfind('/') + 1);
            if (!Copy(path, folder, target, buffer, writing)) {
                std::perror(path.c_str());
                ok = false;
            }
        }
    };
    std::vector<std::jthread> others;
    for (unsigned t = 1; t < threads; ++t) others.emplace_back(copyShare, t);
    copyShare(0);
    others.clear();
    return ok;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: vantrel_bench_copy [--unnamed] [--threads N] LIST OUTPUT_DIR\n"
                 "       vantrel_bench_copy --tree FROM TO\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--tree") {
        std::vector<char> buffer(128 * 1024);
        return CopyTree(argv[2], argv[3], buffer) ? 0 : 1;
    }
    Writing writing = Writing::kInPlace;
    unsigned threads = 1;
    int next = 1;
    for (; next < argc && std::string_view(argv[next]).starts_with("--"); ++next) {
        const std::string_view option = argv[next];
        if (option == "--unnamed") {
            writing = Writing::kUnnamed;
        } else if (option == "--threads" && next + 1 < argc) {
            threads = static_cast<unsigned>(std::atoi(argv[++next]));
        } else {
            return Usage();
        }
    }
    if (argc - next != 2 || threads == 0) return Usage();
    std::ifstream list(argv[next]);
    std::vector<std::string> paths;
    for (std::string path; std::getline(list, path);) paths.push_back(path);
    return CopyList(paths, argv[next + 1], writing, threads) ? 0 : 1;
}
