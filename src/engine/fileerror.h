#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A file that could not be read or written; the message names the file and the reason,
// e.g. "Cannot open /x/y.txt: Permission denied".
class FileError : public std::runtime_error {
public:
    FileError(const std::string& action, const std::string& path, int error);
    FileError(const std::string& action, const std::string& path, const std::string& reason);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace engine
