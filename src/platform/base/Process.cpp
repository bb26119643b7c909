/*
 * Runs an external program with posix_spawn, never through a shell, its three standard streams
 * opened on /dev/null and its working folder changed in the child alone. It then polls waitpid
 * every 10 ms until the child ends or the deadline passes. The result records how far it got:
 * Started once the spawn succeeds, Finished and ExitCode once the child is reaped, and neither
 * Finished nor ExitCode when the child is killed at the deadline.
 */
#include "platform/base/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <thread>

#include "platform/base/FileSystem.h"

extern char** environ;

namespace talvem {

ProcessResult RunProgramAndWait(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workDir, double timeoutSeconds) {
  ProcessResult result;
  const std::string exe = fs::OsPath(program);
  std::vector<std::string> argvText;
  argvText.push_back(exe);
  for (const std::string& a : args) argvText.push_back(a);
  std::vector<char*> argv;
  // These pointers point into argvText, which must stay unchanged until the spawn has read them.
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string dir = workDir.empty() ? std::string() : fs::OsPath(workDir);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return result;
  result.Started = true;

  // A negative timeout counts as zero, so the child gets one poll before it is killed; 2.5 seconds
  // gives a deadline 2500 ms away.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long long>(std::max(timeoutSeconds, 0.0) * 1000));
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      // A child that could not enter its folder or run its program exits 127.
      result.Finished = true;
      // A child ended by a signal leaves ExitCode at -1.
      if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
      return result;
    }
    if (done < 0 && errno != EINTR) return result;
    if (std::chrono::steady_clock::now() >= deadline) {
      // The child is killed and then reaped, so no zombie is left behind; Finished stays false.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace talvem
