/*
 * Prepares what posix_spawn applies in the child before the new program runs.
 */
#include "Platform/Process/SpawnSettings.h"

#include <signal.h>

namespace Platform {

SpawnSettings::SpawnSettings() {
    posix_spawnattr_init(&_attributes);
    posix_spawn_file_actions_init(&_actions);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&_attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&_attributes, &signals);
    // The two signal sets take effect only with these flags.
    posix_spawnattr_setflags(&_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Actions run in the order they were added, so a descriptor that OpenAs opens later is not
    // closed by this.
    posix_spawn_file_actions_addclosefrom_np(&_actions, 3);
}

SpawnSettings::~SpawnSettings() {
    posix_spawn_file_actions_destroy(&_actions);
    posix_spawnattr_destroy(&_attributes);
}

void SpawnSettings::OpenAs(int fd, const char* path, int flags, mode_t mode) {
    posix_spawn_file_actions_addopen(&_actions, fd, path, flags, mode);
}

}  // namespace Platform
