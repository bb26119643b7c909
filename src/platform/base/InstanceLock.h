#pragma once
// Which running copies of the program work on one program folder. Each copy
// writes a line into a lock file of the folder when it starts and takes it
// out when it ends: the machine, the process, the boot of the machine and
// the time it started. A copy that starts reads who else is there.
//
// A line of this machine whose process no longer runs, or that was written
// before the machine last started, is left by a copy that ended without
// cleaning up (a crash, a power cut): it is dropped without a word. The
// process number alone does not tell: the system gives it to another process
// once the copy is gone, so the line also keeps when the process started, and
// a process of that number that started at another time is not the copy.
// Lines written without that time (by earlier versions) are checked by the
// number alone. A line of another machine cannot be checked from here and
// always counts.
//
// The file is read and rewritten under an exclusive lock of the file itself,
// so two copies starting at the same moment both see each other. A new file
// can be written by every user that can write the folder, as it must be for
// the copies of all of them to enter it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvem {

struct InstanceHolder {
  std::string Host;
  std::int64_t Pid = 0;
  // The boot of the machine the process belongs to; empty when unknown.
  std::string BootId;
  // When the copy started, as shown to the user.
  std::string Started;
  // When the process started, in clock ticks after the boot; none in the
  // lines of earlier versions.
  std::optional<std::int64_t> ProcessStart = std::nullopt;
  friend bool operator==(const InstanceHolder&, const InstanceHolder&) = default;
};

// Whether a process of this machine is running.
using ProcessAliveFn = std::function<bool(std::int64_t pid)>;
bool IsProcessAlive(std::int64_t pid);
// When a running process of this machine started, in clock ticks after the
// boot; nullopt when there is no such process or the system does not say.
using ProcessStartFn = std::function<std::optional<std::int64_t>(std::int64_t pid)>;
std::optional<std::int64_t> ProcessStartTicks(std::int64_t pid);

std::string ThisHostName();
// The holder line of this process, with the start time given.
InstanceHolder ThisInstance(const std::string& started);

// One line "host|pid|boot|started|ticks|" and back ("host|pid|boot|started|"
// when the start of the process is not known, as earlier versions wrote it);
// nullopt for a line that is not one (the line is then ignored).
std::string FormatInstanceLine(const InstanceHolder& holder);
std::optional<InstanceHolder> ParseInstanceLine(const std::string& line);

// The holder may still be at work: another machine's, or the very process
// that wrote the line, still running in this machine's boot. Empty functions
// ask the system.
bool HolderMayBeAlive(const InstanceHolder& holder, const InstanceHolder& self, const ProcessAliveFn& alive,
                      const ProcessStartFn& startOf = {});

// The most of a lock file that is read: far more than the lines of all the
// copies a folder can have; the rest of a damaged file is ignored.
inline constexpr std::size_t kInstanceLockMaxBytes = 64 * 1024;

// How long a copy waits for the lock of the lock file. Another copy holds it
// only while it reads and rewrites its lines, a moment; a lock held longer
// belongs to something else (a copy stopped while it held it, a backup tool)
// and may never be let go.
inline constexpr std::int64_t kInstanceLockWaitMs = 5000;

// Adds self to the lock file (made when missing), dropping the lines of the
// copies that are gone and any older line of self. Returns the other copies
// that are still there, or nullopt when the file cannot be written (the
// folder is read-only, the file belongs to a user who keeps it to himself,
// the name is taken by a folder...) or when another process kept it locked
// for the whole of waitMs; keptLocked, when given, tells the latter.
std::optional<std::vector<InstanceHolder>> JoinInstanceLock(const std::string& path, const InstanceHolder& self,
                                                            const ProcessAliveFn& alive,
                                                            const ProcessStartFn& startOf = {},
                                                            std::int64_t waitMs = kInstanceLockWaitMs,
                                                            bool* keptLocked = nullptr);
// Takes self out of the lock file, with the lines of the copies that are
// gone; the file is deleted when nobody is left in it. A file kept locked by
// another process for the whole of waitMs keeps the line: the next copy drops
// it, its process being gone.
void LeaveInstanceLock(const std::string& path, const InstanceHolder& self, const ProcessAliveFn& alive,
                       const ProcessStartFn& startOf = {}, std::int64_t waitMs = kInstanceLockWaitMs);

}  // namespace talvem
