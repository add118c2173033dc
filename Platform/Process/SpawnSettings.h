#pragma once
// The spawn attributes and file actions of a clean start: no blocked or
// ignored signal in the child, and no descriptor beyond the standard
// streams (one the child kept would hold our file locks beyond our use).
// The standard streams may be pointed at files. Owns them; one thread.

#include <fcntl.h>
#include <spawn.h>

namespace Platform {

class SpawnSettings {
public:
    SpawnSettings();
    ~SpawnSettings();
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    // The child's descriptor fd opens path with flags (and mode when it
    // creates the file).
    void OpenAs(int fd, const char* path, int flags, mode_t mode = 0);

    const posix_spawnattr_t* Attributes() const { return &_attributes; }
    const posix_spawn_file_actions_t* Actions() const { return &_actions; }

private:
    posix_spawnattr_t _attributes;
    posix_spawn_file_actions_t _actions;
};

}  // namespace Platform
