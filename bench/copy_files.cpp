// The baselines the runs of ./scripts/bench are measured against, each in one process: copying
// is what a conversion cannot beat, reading every input and writing every output once.
//   vantrel_bench_copy LIST OUTPUT_DIR      copies every file named in a list (one path a line)
//                                           into OUTPUT_DIR under its own name, as
//                                           `cat FILE > DIR/NAME` would
//   vantrel_bench_copy --tree FROM TO      copies the whole tree FROM into TO (made, with its
//                                           folders), as `cp -r FROM TO` would
// A cat or cp process per file costs several milliseconds of start-up on a busy machine, which
// would measure process creation rather than reading and writing.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

bool Copy(const std::string& from, const std::string& to, std::vector<char>& buffer) {
    const int in = ::open(from.c_str(), O_RDONLY);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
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
                                                  : Copy(entry.path().string(), target, buffer);
        if (!ok) {
            if (!error) std::perror(entry.path().c_str());
            return false;
        }
    }
    if (error) std::fprintf(stderr, "%s: %s\n", from.c_str(), error.message().c_str());
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char> buffer(128 * 1024);  // cat's buffer size
    if (argc == 4 && std::string_view(argv[1]) == "--tree")
        return CopyTree(argv[2], argv[3], buffer) ? 0 : 1;
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: vantrel_bench_copy LIST OUTPUT_DIR\n"
                     "       vantrel_bench_copy --tree FROM TO\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    const std::string folder = argv[2];
    std::string path;
    while (std::getline(list, path)) {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (!Copy(path, folder + "/" + name, buffer)) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}
