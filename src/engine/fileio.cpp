/*
 * Moves bytes between descriptors and memory with positioned calls, repeating those a signal
 * interrupts and returning an errno value rather than throwing. A short read or write is carried
 * on from where it ended. copywhole does its own reading but writes through writeat, whose
 * advancing offset is also its next read position.
 */
#include "engine/fileio.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

#include "engine/stringoverwrite.h"

namespace engine {

// A stop once noted stays noted; readon ends on it, while writeat goes on to its last piece.
void Tally::tell(std::uint64_t done) {
    done_ = std::max(done_, std::min(done, total_));
    if (progress_ && !progress_(done_, total_)) stopped_ = true;
}

int writeat(int fd, std::span<iovec> pieces, off_t& offset, Tally* tally) {
    auto next = pieces.begin();
    for (;;) {
        while (next != pieces.end() && next->iov_len == 0) ++next;
        if (next == pieces.end()) return 0;
        int count = 0;
        std::size_t bytes = 0;
        // The first piece is taken whatever its size; one above callBytes then goes alone, trimmed
        // by `part`. Two of 600 KB go in two calls.
        while (count < IOV_MAX && next + count != pieces.end() && (count == 0 || bytes + next[count].iov_len <= callBytes))
            bytes += next[count++].iov_len;
        iovec part{next->iov_base, std::min(next->iov_len, callBytes)};  // a longer piece goes a part a call
        const ssize_t put = ::pwritev(fd, count == 1 ? &part : &*next, count, offset);
        if (put < 0 && errno == EINTR) continue;
        // Bytes remain here, so a call that puts none is an error; repeating it might never end.
        if (put <= 0) return put < 0 ? errno : EIO;
        offset += put;
        if (tally) tally->tell(std::uint64_t(offset));
        // A call may end inside a piece: 15 bytes put from pieces of 10 and 20 leave the second 5
        // further on, with 15 to go.
        for (std::size_t left = std::size_t(put); left > 0;) {
            const std::size_t n = std::min(left, next->iov_len);
            next->iov_base = static_cast<char*>(next->iov_base) + n;
            next->iov_len -= n;
            left -= n;
            if (next->iov_len == 0) ++next;
        }
    }
}

int readon(int fd, std::string& bytes, std::size_t limit, Tally* tally) {
    for (;;) {
        const std::size_t have = bytes.size();
        if (have >= limit || (tally && tally->stopped())) return 0;
        // Into the room already there first: a file read in full finds its end without growing.
        const std::size_t room = have < bytes.capacity() ? bytes.capacity() : have + (1 << 16);
        ssize_t got = 0;
        // A failed read counts as 0 bytes, so `bytes` keeps its earlier length and content.
        resizeAndOverwrite(bytes, std::min({room, have + callBytes, limit}), [&](char* data, std::size_t size) {
            got = ::pread(fd, data + have, size - have, off_t(have));
            return have + std::size_t(std::max<ssize_t>(got, 0));
        });
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        if (tally) tally->tell(bytes.size());
    }
}

int copywhole(int from, int to) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(callBytes);
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(from, buffer.get(), callBytes, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        // Cuts off what a longer `to` held past the copied bytes.
        if (got == 0) return ::ftruncate(to, offset) == 0 ? 0 : errno;
        iovec piece{buffer.get(), std::size_t(got)};
        if (const int error = writeat(to, {&piece, 1}, offset)) return error;
    }
}

}  // namespace engine
