// A file that changes while it loads comes in as it stands once it has stopped changing, or not
// at all; never spliced from its old and new bytes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/fileerror.h"
#include "engine/textfile.h"
#include "filetesting.h"

using testing_support::readAll;
using testing_support::TempDir;
using testing_support::writeAll;

namespace {

// การ in TIS-620, whose first Thai byte breaks UTF-8, and in UTF-8.
const std::string karnTis = "\xA1\xD2\xC3";
const std::string karnUtf8 = "\xE0\xB8\x81\xE0\xB8\xB2\xE0\xB8\xA3";

// Some MB of numbered lines; UTF-8 past the size it is read in two parts from.
std::string numbered(const std::string& word, const char* end) {
    std::string text;
    for (int i = 0; i < 300000; ++i) text.append(word).append(std::to_string(i)).append(end);
    return text;
}

// The same bytes with every `from` byte made `to`: a file of the same size.
std::string swapped(std::string bytes, char from, char to) {
    std::replace(bytes.begin(), bytes.end(), from, to);
    return bytes;
}

}  // namespace

TEST(ChangingFile, AFileChangedWhileItLoadsIsReadAgainOrRefused) {
    const struct {
        const char* kind;
        std::string bytes, other;  // `other` the size of `bytes`, other bytes
    } files[] = {
        {"TIS-620", numbered(karnTis, "\r\n"), swapped(numbered(karnTis, "\r\n"), '\xA1', '\xA2')},
        {"UTF-8 in two parts", numbered(karnUtf8, "\n"), swapped(numbered(karnUtf8, "\n"), '\x81', '\x82')},
    };
    ASSERT_GE(files[1].bytes.size(), std::size_t(4) << 20);
    TempDir dir;
    const std::string path = dir.file("changing.txt");
    for (const auto& f : files) {
        // Rewrites the file with `bytes` and a later modification time than it had, so that even
        // a rewrite to the same size shows.
        const auto rewrite = [&](const std::string& bytes) {
            struct stat st {};
            ::stat(path.c_str(), &st);
            writeAll(path, bytes);
            const timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        };
        // Each change comes at the first report of the load's progress, when part is read.
        const struct {
            const char* what;
            std::function<void()> change;
            bool always;  // at the first report of the second reading too
        } changes[] = {
            {"cut", [&] { ASSERT_EQ(::truncate(path.c_str(), off_t(f.bytes.size() / 3)), 0); }, false},
            {"rewritten", [&] { writeAll(path, "a new text\n" + f.other); }, false},
            {"rewritten to its size", [&] { rewrite(f.other); }, false},
            {"rewritten at every reading", [&] { rewrite(readAll(path) == f.other ? f.bytes : f.other); }, true},
        };
        for (const auto& c : changes) {
            const std::string what = std::string(f.kind) + ", " + c.what;
            writeAll(path, f.bytes);
            bool changed = false;
            std::uint64_t last = 0;
            const engine::Progress progress = [&](std::uint64_t done, std::uint64_t) {
                if (!changed || (c.always && done < last)) c.change();  // less: a new reading
                changed = true;
                last = done;
                return true;
            };
            engine::LineList lines;
            if (c.always) {
                try {
                    engine::readtextfile(path, lines, progress);
                    ADD_FAILURE() << what << ": read without a word";
                } catch (const engine::FileError& e) {
                    EXPECT_EQ(std::string(e.what()), "Cannot read " + path + ": the file changed while it was read")
                        << what;
                }
                continue;
            }
            engine::readtextfile(path, lines, progress);
            ASSERT_TRUE(changed) << what;
            engine::LineList now;
            engine::readtextfile(path, now);
            EXPECT_TRUE(lines.text() == now.text()) << what << ": not the file as it stands";
            EXPECT_EQ(lines.count(), now.count()) << what;
        }
    }
}
