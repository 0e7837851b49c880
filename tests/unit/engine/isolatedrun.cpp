/*
 * Replays a list of operations through a Driver in a forked child and turns the way that child
 * ends into an Outcome. Two channels lead back to the parent: a shared page with the index of the
 * operation in hand, and a pipe for the failing check and its detail. Exit code 0 means a pass and
 * 3 a record in the pipe; another code or a signal counts as a crash. The shortening loop calls
 * the same runner over and over with parts of the list removed.
 */
#include "isolatedrun.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "randomdriver.h"

namespace randomops {

namespace {

void writeall(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        // Code 4 is neither 0 nor 3, so the parent reports "exit status 4" as a crash.
        if (n <= 0) _exit(4);
        p += n;
        size -= std::size_t(n);
    }
}

// The child keeps the index of the operation it runs in `progress`, shared with the parent, and
// writes the check and its detail to `fd` when one fails.
[[noreturn]] void child(const std::vector<Op>& ops, volatile std::uint64_t* progress, int fd, bool quiet) {
    if (quiet) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
    }
    Driver d;
    Failure f;
    for (std::uint64_t i = 0; i < ops.size(); ++i) {
        *progress = i;
        if (!d.step(ops[i], f)) {
            // The parent splits at the first NUL, so the check's name must not contain one; the
            // detail may.
            const std::string record = f.check + '\0' + f.detail;
            writeall(fd, record.data(), record.size());
            _exit(3);
        }
    }
    // _exit skips the static destructors and stdio flushing that the child inherited from the
    // parent.
    _exit(0);
}

}  // namespace

Outcome runisolated(const std::vector<Op>& ops, bool quiet) {
    int fds[2];
    void* shared = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED || pipe(fds) != 0) return {true, 0, "crash", "no pipe or shared page"};
    auto* progress = static_cast<volatile std::uint64_t*>(shared);
    *progress = 0;
    const pid_t pid = fork();
    if (pid < 0) return {true, 0, "crash", "no fork"};
    if (pid == 0) {
        close(fds[0]);
        child(ops, progress, fds[1], quiet);
    }
    // While the parent holds a write end open, read never returns 0 and the loop below would hang.
    close(fds[1]);
    std::string got;
    char buf[65536];
    // Drains the pipe before waitpid: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
        if (n > 0)
            got.append(buf, std::size_t(n));
        else if (errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    Outcome o;
    o.index = std::size_t(*progress);
    munmap(shared, sizeof(std::uint64_t));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    o.failed = true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        const std::size_t nul = got.find('\0');
        o.check = got.substr(0, nul);
        o.detail = nul == std::string::npos ? "" : got.substr(nul + 1);
        return o;
    }
    o.check = "crash";
    o.detail = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                   : "exit status " + std::to_string(WEXITSTATUS(status));
    return o;
}

std::vector<Op> shrink(std::vector<Op> ops, const Outcome& failure, int runs) {
    ops.resize(std::min(ops.size(), failure.index + 1));
    for (bool progress = true; progress && runs > 0;) {
        progress = false;
        for (std::size_t chunk = std::max<std::size_t>(ops.size() / 2, 1); chunk >= 1 && runs > 0; chunk /= 2) {
            for (std::size_t i = 0; i < ops.size() && runs > 0; --runs) {
                std::vector<Op> candidate(ops.begin(), ops.begin() + std::ptrdiff_t(i));
                // The min keeps a last, partial chunk in range: with 10 operations, chunk 4 and i
                // = 8 it gives 10, not 12.
                candidate.insert(candidate.end(), ops.begin() + std::ptrdiff_t(std::min(i + chunk, ops.size())), ops.end());
                const Outcome o = runisolated(candidate, true);
                if (o.failed && o.check == failure.check) {
                    candidate.resize(std::min(candidate.size(), o.index + 1));
                    ops = std::move(candidate);
                    progress = true;
                } else {
                    // After a successful cut i stays put, because the following operations have
                    // moved down to it.
                    i += chunk;
                }
            }
        }
    }
    return ops;
}

}  // namespace randomops
