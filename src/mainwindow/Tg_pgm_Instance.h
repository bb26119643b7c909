#pragma once
// Copies of the program at work on one program folder. Two copies that edit
// the same materials table or plan would lose each other's changes, so each
// copy is entered at start in a lock file of the system folder and taken out
// at close; a start that finds another copy there says which (machine,
// process, start time) before anything is read or written.
#include <string>

#include "platform/base/InstanceLock.h"
#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr const char* kInstanceLockName = "Talvem.lck";

struct TgInstanceState {
  // The lock file this copy is entered in; empty while it is in none.
  std::string LockPath;
  InstanceHolder Self;
  // Whether a process of this machine runs; empty: the system is asked.
  ProcessAliveFn ProcessAlive;
  // How long the lock of the lock file is waited for, at start and at close.
  std::int64_t LockWaitMs = kInstanceLockWaitMs;
};
TALVEM_UNIT_STATE(TgInstanceState, gInstance);

// Enters this copy in the lock file of the system folder. When other copies
// are there, a person is told which and asked whether to go on anyway; an
// unattended job has nobody to ask: the error log says which copy holds the
// folder and the job does not run. False when the start must end (this copy
// is then not entered). A lock file that cannot be written (a read-only
// folder, a file another user keeps to himself) is told the same way: a
// person chooses whether to go on without being entered, an unattended job
// does not run. So is a lock file that another process keeps locked (a copy
// stopped while it held the lock, a backup tool) for longer than LockWaitMs.
bool ClaimProgramFolder(bool unattended);
// Takes this copy out of the lock file, at close.
void ReleaseProgramFolder();

}  // namespace talvem
