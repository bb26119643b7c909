#pragma once
// Work run in processes of their own, as copies of the program that run at
// once (or a save killed half-way, as by kill -9).
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace talvem::test {

// Runs work(i) for i from 0 to count - 1, each in a process of its own, all
// at once, and waits for them: the exit status of each (what its work gave,
// or a status it ended with itself), -1 for one that did not end by itself
// or could not start.
inline std::vector<int> RunInProcesses(int count, const std::function<int(int)>& work) {
  std::vector<pid_t> processes;
  for (int i = 0; i < count; ++i) {
    const pid_t process = ::fork();
    if (process == 0) ::_exit(work(i));
    processes.push_back(process);
  }
  std::vector<int> statuses;
  for (const pid_t process : processes) {
    int status = 0;
    const bool ended = process > 0 && ::waitpid(process, &status, 0) == process && WIFEXITED(status);
    statuses.push_back(ended ? WEXITSTATUS(status) : -1);
  }
  return statuses;
}

}  // namespace talvem::test
