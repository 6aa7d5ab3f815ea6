// How a kept file reaches the disk and comes back: one atomic writer, one careful reader.
#include "kept/kept_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "kept/descriptor.h"

namespace irodorin {
namespace {

std::string errorText(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// A new name in a folder is lasting only once the folder that records it is on the disk too.
std::string syncFolder(const std::string& folder) {
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0 || ::fsync(directory.get()) != 0) {
        return errorText("cannot flush " + folder, errno);
    }
    return "";
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkostemp's six letters and digits after the writer's ".<name>." prefix.
constexpr std::string_view TEMPORARY_SUFFIX = "XXXXXX";

KeptRead unreadable(int error) {
    KeptRead read{KeptRead::Status::Fault, errorText("cannot read", error)};
    read.unreadable = true;
    return read;
}

}  // namespace

std::string ensureFolder(const std::string& folder) {
    if (folder.empty() || folder == "." || folder == "/") return "";
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        return S_ISDIR(status.st_mode) ? "" : folder + " is not a folder";
    }
    if (errno != ENOENT) return errorText("cannot reach " + folder, errno);
    const std::string fault = ensureFolder(folderOf(folder));
    if (!fault.empty()) return fault;
    if (::mkdir(folder.c_str(), 0700) != 0) {
        if (errno == EEXIST) return "";
        return errorText("cannot create " + folder, errno);
    }
    // Else a power cut soon after the first save could take the new folder, and the file in it.
    return syncFolder(folderOf(folder));
}

namespace {

std::string writeAll(int fd, std::string_view contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errorText("cannot write", errno);
        }
        done += static_cast<std::size_t>(written);
    }
    return "";
}

}  // namespace

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string writeAtomically(const std::string& path, std::string_view contents, int mode) {
    const std::string folder = folderOf(path);
    std::string fault = ensureFolder(folder);
    if (!fault.empty()) return fault;

    // In the same folder, so that the rename never crosses file systems; the leading dot keeps
    // it out of sight should the program die before it is renamed or removed.
    std::string temporary = folder + "/." + baseName(path) + "." + std::string(TEMPORARY_SUFFIX);
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    Descriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0) return errorText("cannot write in " + folder, errno);
    temporary.assign(pattern.data());

    fault = writeAll(file.get(), contents);
    if (fault.empty() && ::fchmod(file.get(), static_cast<mode_t>(mode)) != 0) {
        fault = errorText("cannot set the mode", errno);
    }
    if (fault.empty() && ::fsync(file.get()) != 0) fault = errorText("cannot flush", errno);
    if (fault.empty() && file.release() != 0) fault = errorText("cannot write", errno);
    if (fault.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
        fault = errorText("cannot replace " + path, errno);
    }
    if (!fault.empty()) {
        ::unlink(temporary.c_str());
        return fault;
    }
    return syncFolder(folder);
}

void sweepTemporaries(const std::string& path, std::time_t age) {
    const std::string folder = folderOf(path);
    const std::string prefix = "." + baseName(path) + ".";
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), ::closedir);
    if (directory == nullptr) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view name(entry->d_name);
        if (name.size() != prefix.size() + TEMPORARY_SUFFIX.size() || !name.starts_with(prefix)) {
            continue;
        }
        const std::string_view suffix = name.substr(prefix.size());
        if (!std::all_of(suffix.begin(), suffix.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
            continue;
        }
        struct stat status {};
        if (::fstatat(::dirfd(directory.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || now - status.st_mtime < age) {
            continue;
        }
        ::unlinkat(::dirfd(directory.get()), entry->d_name, 0);
    }
}

KeptRead readKeptFile(const std::string& path, std::size_t limit) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return unreadable(errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return unreadable(errno);
    if (!S_ISREG(status.st_mode)) return {KeptRead::Status::Fault, "not a regular file"};
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        return {KeptRead::Status::Fault, "too big", true};
    }
    std::string text;
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return unreadable(errno);
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The file may have grown since it was measured.
        if (text.size() > limit) return {KeptRead::Status::Fault, "too big", true};
    }
    return {KeptRead::Status::Read, std::move(text)};
}

std::string setAside(const std::string& path, std::string_view fault) {
    std::fprintf(stderr, "irodorin: %s: %.*s\n", path.c_str(), static_cast<int>(fault.size()),
                 fault.data());
    for (int n = 0; n < 1000; ++n) {
        std::string aside = path + ".bad";
        if (n > 0) aside += '.' + std::to_string(n);
        // A link never replaces an existing name, so no earlier bad file is lost.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // Folders, and file systems without hard links: look first, then rename.
        struct stat status {};
        if (::lstat(aside.c_str(), &status) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        break;
    }
    std::fprintf(stderr, "irodorin: %s: cannot move it aside: %s\n", path.c_str(),
                 std::strerror(errno));
    return "";
}

}  // namespace irodorin
