#pragma once
// Which running copies of the program work on one program folder. Each copy
// writes a line into a lock file of the folder when it starts and takes it
// out when it ends: the machine, the process, the boot of the machine and
// the time it started. A copy that starts reads who else is there.
//
// A line of this machine whose process no longer runs, or that was written
// before the machine last started, is left by a copy that ended without
// cleaning up (a crash, a power cut): it is dropped without a word. A line of
// another machine cannot be checked from here and always counts.
//
// The file is read and rewritten under an exclusive lock of the file itself,
// so two copies starting at the same moment both see each other.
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
  friend bool operator==(const InstanceHolder&, const InstanceHolder&) = default;
};

// Whether a process of this machine is running.
using ProcessAliveFn = std::function<bool(std::int64_t pid)>;
bool IsProcessAlive(std::int64_t pid);

std::string ThisHostName();
// The holder line of this process, with the start time given.
InstanceHolder ThisInstance(const std::string& started);

// One line "host|pid|boot|started|" and back; nullopt for a line that is
// not one (the line is then ignored).
std::string FormatInstanceLine(const InstanceHolder& holder);
std::optional<InstanceHolder> ParseInstanceLine(const std::string& line);

// The holder may still be at work: another machine's, or a running process
// of this machine's boot.
bool HolderMayBeAlive(const InstanceHolder& holder, const InstanceHolder& self, const ProcessAliveFn& alive);

// Adds self to the lock file (made when missing), dropping the lines of the
// copies that are gone and any older line of self. Returns the other copies
// that are still there, or nullopt when the file cannot be written (the
// folder is read-only, say).
std::optional<std::vector<InstanceHolder>> JoinInstanceLock(const std::string& path, const InstanceHolder& self,
                                                            const ProcessAliveFn& alive);
// Takes self out of the lock file, with the lines of the copies that are
// gone; the file is deleted when nobody is left in it.
void LeaveInstanceLock(const std::string& path, const InstanceHolder& self, const ProcessAliveFn& alive);

}  // namespace talvem
