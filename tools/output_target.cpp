#include "output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "output_sink.h"

namespace veltrix::replay {

namespace {

int closeFile(int fd) {
#ifdef _WIN32
    return ::_close(fd);
#else
    return ::close(fd);
#endif
}

constexpr std::size_t FILE_BUFFER = 64 * 1024;

// A closed descriptor however the function is left.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) closeFile(fd);
    }
    // Closes now, so that a failure of the last write (NFS, quotas) is seen. 0 or errno.
    int close() {
        const int result = closeFile(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }
};

// Writes all of `content` to `fd` and closes it; 0 or errno.
int writeAllAndClose(Descriptor& file, std::string_view content) {
    int error = 0;
    {
        OutputSink sink(file.fd, {}, FILE_BUFFER, false, OutputSink::OnError::THROW);
        try {
            sink.write(content);
            sink.flush();
        } catch (const std::system_error& failure) {
            error = failure.code().value();
        }
        if (error == 0 && sink.closed()) error = EPIPE;
    }
    const int closeError = file.close();
    return error != 0 ? error : closeError;
}

// Where the temporary copy of `target` goes: beside it, so that the rename stays on one disk.
std::string temporaryPattern(const std::string& target) {
#ifdef _WIN32
    const std::size_t slash = target.find_last_of("/\\:");
#else
    const std::size_t slash = target.rfind('/');
#endif
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + base + ".XXXXXX";
}

#ifdef _WIN32

// The errno value closest to a Windows error, for the message.
int errnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        default:
            return EIO;
    }
}

// Files on a disk only: NUL, a console or a pipe has a number but is no file to clash with.
std::optional<FileIdentity> identityOf(HANDLE handle) {
    FILE_ID_INFO information{};
    if (handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandleEx(handle, FileIdInfo, &information, sizeof information)) {
        return std::nullopt;
    }
    FILE_BASIC_INFO basic{};
    const bool folder =
        ::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) &&
        (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    FileIdentity identity{information.VolumeSerialNumber, 0, 0,
                          folder ? FileKind::OTHER : FileKind::REGULAR};
    static_assert(sizeof information.FileId.Identifier == 2 * sizeof identity.file);
    std::memcpy(&identity.file, information.FileId.Identifier, sizeof identity.file);
    std::memcpy(&identity.fileHigh, information.FileId.Identifier + sizeof identity.file,
                sizeof identity.fileHigh);
    return identity;
}

// A handle that reads nothing, only what the file is; folders open too.
struct QueryHandle {
    HANDLE handle;
    explicit QueryHandle(const std::string& path)
        : handle(::CreateFileA(path.c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
    ~QueryHandle() {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
    QueryHandle(const QueryHandle&) = delete;
    QueryHandle& operator=(const QueryHandle&) = delete;
};

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

#else

// Permissions for a new file: what open() would give under the current umask.
unsigned newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

FileIdentity identityOf(const struct stat& status) {
    FileKind kind = FileKind::OTHER;
    if (S_ISREG(status.st_mode)) {
        kind = FileKind::REGULAR;
    } else if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        kind = FileKind::PIPE;
    } else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        kind = FileKind::DEVICE;
    }
    return FileIdentity{status.st_dev, status.st_ino, 0, kind};
}

// Opens a new file beside `path`, named in `temporary`. 0 or the errno value.
int makeTemporary(const std::string& path, Descriptor& file, std::string& temporary) {
    temporary = temporaryPattern(path);
    file.fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    return file.fd < 0 ? errno : 0;
}

// The kernel's own limit on a chain of symbolic links.
constexpr int MAX_LINKS = 40;

#endif

}  // namespace

#ifdef _WIN32

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
    // Wine cannot tell the volume of a standard stream opened by the shell (it says 0); the
    // file id then decides alone.
    const bool sameVolume = a.device == b.device || a.device == 0 || b.device == 0;
    return sameVolume && a.file == b.file && a.fileHigh == b.fileHigh;
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    const QueryHandle file(path);
    return identityOf(file.handle);
}

std::optional<FileIdentity> streamIdentity(int fd) {
    return identityOf(handleOf(fd));
}

std::optional<ExistingFile> existingFile(const std::string& path) {
    const QueryHandle file(path);
    if (file.handle == INVALID_HANDLE_VALUE) return std::nullopt;
    FILE_BASIC_INFO information{};
    const bool folder = ::GetFileInformationByHandleEx(file.handle, FileBasicInfo, &information,
                                                       sizeof information) &&
                        (information.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return ExistingFile{::GetFileType(file.handle) == FILE_TYPE_DISK && !folder, 0};
}

std::string linkTarget(const std::string& path) {
    // Symbolic links are rare on Windows (making one takes a privilege); the rename replaces
    // the link itself.
    return path;
}

int writeFileInPlace(const std::string& path, std::string_view content) {
    Descriptor file{::_open(path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY | _O_NOINHERIT)};
    if (file.fd < 0) return errno;
    return writeAllAndClose(file, content);
}

// Opens a new file beside `path`, named in `temporary`. 0 or the errno value.
int makeTemporary(const std::string& path, Descriptor& file, std::string& temporary) {
    const std::string pattern = temporaryPattern(path);
    // _mktemp_s() only names a file; another process may take the name first.
    for (int attempt = 0; attempt < 16 && file.fd < 0; ++attempt) {
        temporary = pattern;
        if (::_mktemp_s(temporary.data(), temporary.size() + 1) != 0) return EEXIST;
        file.fd =
            ::_open(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
        if (file.fd < 0 && errno != EEXIST) return errno;
    }
    return file.fd < 0 ? EEXIST : 0;
}

int checkFileWritable(const std::string& path) {
    {
        const QueryHandle existing(path);
        if (existing.handle == INVALID_HANDLE_VALUE) {
            // Missing is fine: the file is created. A missing folder on the way is found
            // below, where the temporary file cannot be made.
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
                return errnoOf(error);
            }
        } else if (::GetFileType(existing.handle) != FILE_TYPE_DISK) {
            // NUL, a console: opened as it will be written, then left as it was.
            Descriptor device{::_open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT)};
            return device.fd < 0 ? errno : 0;
        } else {
            FILE_BASIC_INFO information{};
            if (::GetFileInformationByHandleEx(existing.handle, FileBasicInfo, &information,
                                               sizeof information) &&
                (information.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                return EISDIR;
            }
        }
    }
    std::string temporary;
    Descriptor file;
    const int error = makeTemporary(path, file, temporary);
    if (error != 0) return error;
    file.close();
    std::remove(temporary.c_str());
    return 0;
}

int replaceFileWhole(const std::string& path, std::string_view content,
                     std::optional<unsigned> /*permissions: Windows keeps no mode bits*/) {
    std::string temporary;
    Descriptor file;
    if (const int error = makeTemporary(path, file, temporary); error != 0) return error;
    int error = writeAllAndClose(file, content);
    if (error == 0 && !::MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        error = errnoOf(::GetLastError());
    }
    if (error != 0) std::remove(temporary.c_str());
    return error;
}

#else

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.file == b.file;
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return identityOf(status);
}

std::optional<FileIdentity> streamIdentity(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    return identityOf(status);
}

std::optional<ExistingFile> existingFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return ExistingFile{S_ISREG(status.st_mode), status.st_mode & 07777U};
}

std::string linkTarget(const std::string& path) {
    // By hand, not with realpath(): a link that leads nowhere yet still names the file to
    // create. A chain that does not end is left as it is, for the write to report.
    std::string current = path;
    std::string target(PATH_MAX, '\0');
    for (int link = 0; link < MAX_LINKS; ++link) {
        const ssize_t size = ::readlink(current.c_str(), target.data(), target.size());
        if (size < 0) return current;  // not a link (or not there): the end of the chain
        if (static_cast<std::size_t>(size) == target.size()) return path;
        const std::string_view next(target.data(), static_cast<std::size_t>(size));
        if (next.starts_with('/')) {
            current = std::string(next);
        } else {
            // Relative to the folder the link is in.
            current = current.substr(0, current.rfind('/') + 1) + std::string(next);
        }
    }
    return path;
}

int checkFileWritable(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) {
        // Missing is fine: the file is created. A folder on the way that is missing or no
        // folder is found below, where the temporary file cannot be made.
        if (errno != ENOENT && errno != ENOTDIR) return errno;
    } else if (S_ISDIR(existing.st_mode)) {
        return EISDIR;
    } else if (S_ISFIFO(existing.st_mode)) {
        return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
    } else if (!S_ISREG(existing.st_mode)) {
        const Descriptor device{::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
        return device.fd < 0 ? errno : 0;
    }
    std::string temporary;
    Descriptor file;
    if (const int error = makeTemporary(path, file, temporary); error != 0) return error;
    file.close();
    ::unlink(temporary.c_str());
    return 0;
}

int writeFileInPlace(const std::string& path, std::string_view content) {
    Descriptor file{::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return errno;
    return writeAllAndClose(file, content);
}

int replaceFileWhole(const std::string& path, std::string_view content,
                     std::optional<unsigned> permissions) {
    std::string temporary;
    Descriptor file;
    if (const int error = makeTemporary(path, file, temporary); error != 0) return error;
    const auto mode = static_cast<mode_t>(permissions ? *permissions : newFileMode());
    int error = ::fchmod(file.fd, mode) == 0 ? 0 : errno;
    if (error == 0) {
        error = writeAllAndClose(file, content);
    } else {
        file.close();
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

#endif

}  // namespace veltrix::replay
