/*
 * Loads the key file and, where the caller allows it, makes it first. Load turns to
 * PlaceNewKeyFile only when the file does not exist, then opens the path again, so it reads
 * whichever key won the place. A new key gets its final name only after it is completely written.
 */
#include "Platform/Protect/ProtectKey.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Platform/Protect/Sodium.h"
#include "Platform/Registry/RegistryLocation.h"

namespace Platform {
namespace {

std::string KeyFilePath() {
    return RegistryFolder() + "/protect.key";
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A write may take fewer bytes than asked, hence the loop; 0 counts as a failure, or the
        // loop could run forever.
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        // The end of the file before size bytes is a failure too.
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Writes a fresh key into a private temporary file and links it into place
// unless a key is there already; true when a key file is there afterwards.
bool PlaceNewKeyFile(const std::string& path) {
    if (!EnsureRegistryFolder())
        return false;
    // The temporary file lies in the same folder because link cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    unsigned char key[ProtectKey::kSize];
    randombytes_buf(key, sizeof key);
    // fsync comes before the link, so that a crash does not leave the final name on a file without
    // its contents.
    bool written = fchmod(fd, 0600) == 0 && WriteAll(fd, key, sizeof key) && fsync(fd) == 0;
    sodium_memzero(key, sizeof key);
    // close stands first so that it runs even when writing failed.
    written = close(fd) == 0 && written;
    // Unlike rename, link does not replace an existing file: a process that comes second gets
    // EEXIST, which counts as success.
    bool placed = written && (link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
    unlink(temporary.c_str());
    return placed;
}

// Asks the open descriptor, not the path, so the file checked is the file read.
bool IsTrustedKeyFile(int fd) {
    struct stat info;
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 07777) == 0600 && info.st_size == static_cast<off_t>(ProtectKey::kSize);
}

}  // namespace

ProtectKey::~ProtectKey() {
    sodium_memzero(_bytes, sizeof _bytes);
}

bool ProtectKey::Load(KeyAbsence absence) {
    if (!SodiumReady())
        return false;
    std::string path = KeyFilePath();
    // O_NOFOLLOW refuses a symbolic link as the last component; O_NONBLOCK keeps the open from
    // hanging on a FIFO, which the regular-file check then refuses.
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT && absence == KeyAbsence::eCreate && PlaceNewKeyFile(path))
        fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool loaded = IsTrustedKeyFile(fd) && ReadAll(fd, _bytes, kSize);
    close(fd);
    // A read that broke off may have left part of a key.
    if (!loaded)
        sodium_memzero(_bytes, sizeof _bytes);
    return loaded;
}

}  // namespace Platform
