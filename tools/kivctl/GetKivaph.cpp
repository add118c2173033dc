/*
 * Builds the registration from the handler's class identifier and its path beside the executable,
 * then has the library load it.
 */
#include "tools/kivctl/GetKivaph.h"

#include "Platform/Process/ModulePath.h"

namespace kivctl {

void LoadKivaph(ProtocolLibrary& library, Win::ErrorHolder& err) {
    ProtocolRegistration registration;
    registration.classId = kKivaphClassId;
    registration.libraryPath = Platform::ExecutableFolder() + u"/" + kKivaphLibraryName;
    library.Load(registration, err);
}

}  // namespace kivctl
