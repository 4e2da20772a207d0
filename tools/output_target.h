#pragma once
// The files veltrix-replay writes besides its standard streams (the chart of --plot): what a
// path names, whether it is one of the streams or inputs, and writing it whole or in place.
// Its source has a POSIX and a Windows branch, as output_sink.cpp has.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrix::replay {

// What a file is, for whether writing over it would destroy it.
enum class FileKind {
    REGULAR,  // replaced whole
    PIPE,     // a pipe or a socket (POSIX): written into, in order, by whoever else writes there
    DEVICE,   // a terminal, /dev/null and the like: written in place
    OTHER,    // a folder and the like: nothing to write over
};

// One file whatever the name it is reached by: two links to it have the same identity.
struct FileIdentity {
    std::uint64_t device = 0;  // 0 on Windows when the volume could not be told
    std::uint64_t file = 0;
    std::uint64_t fileHigh = 0;  // Windows file ids have 128 bits (ReFS)
    FileKind kind = FileKind::REGULAR;
};
// Whether two identities are one file.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

// The file at `path`, following symbolic links; nothing when there is none, it is out of reach,
// or (Windows) it is a device, which has no identity.
std::optional<FileIdentity> fileIdentity(const std::string& path);
// The file behind a descriptor (a standard stream); nothing when it cannot be told, or
// (Windows) for a console or a pipe.
std::optional<FileIdentity> streamIdentity(int fd);

// What writing over an existing file needs to know of it.
struct ExistingFile {
    bool regular = false;      // a plain file, not a device, a pipe or a folder
    unsigned permissions = 0;  // POSIX mode bits, kept when the file is replaced
};
// The file at `path`, following symbolic links; nothing when there is none.
std::optional<ExistingFile> existingFile(const std::string& path);
// The file a chain of symbolic links leads to, whether it exists or not, so that writing it
// keeps the links; else `path`. Windows: always `path`, links are not followed by hand there.
std::string linkTarget(const std::string& path);

// Whether what `path` names could be written by the functions below, without writing it: a
// new file or a regular one needs a temporary file beside it, a device must open for writing,
// a named pipe must allow it (opening one would wait for its reader). 0 or the errno value.
int checkFileWritable(const std::string& path);

// Writes `content` over what `path` names, in place: for a device or a pipe, which cannot be
// replaced. 0 or the errno value of the failure.
int writeFileInPlace(const std::string& path, std::string_view content);
// Writes `content` to a new file beside `path` and renames it over `path`, so that `path` is
// replaced whole or not at all. `permissions` are those of the file replaced, or nothing for
// what a new file gets. 0 or the errno value of the failure.
int replaceFileWhole(const std::string& path, std::string_view content,
                     std::optional<unsigned> permissions);

}  // namespace veltrix::replay
