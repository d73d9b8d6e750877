// The baseline of the directory runs: copies every file named in a list (one path a line) into
// an output folder under its own name, as `cat FILE > DIR/NAME` would, but in one process. A
// cat process per file costs several milliseconds of start-up on a busy machine, which would
// measure process creation rather than reading and writing.
//   vantrel_bench_copy LIST OUTPUT_DIR

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantrel_bench_copy LIST OUTPUT_DIR\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    const std::string folder = argv[2];
    std::vector<char> buffer(128 * 1024);  // cat's buffer size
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
