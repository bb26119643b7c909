#pragma once
// Starting an external program: never through a shell, the arguments passed
// as a list, the working folder set for the child only, the caller waiting
// for the child to end (or killing it when it takes too long).
#include <string>
#include <vector>

namespace talvem {

struct ProcessResult {
  bool Started = false;   // the program could be started
  bool Finished = false;  // it ended within the time allowed
  int ExitCode = -1;      // its exit status when it ended normally
};

// Runs program (a path) with args in workDir (empty: the caller's folder)
// and waits at most timeoutSeconds for it to end; a child still running then
// is killed. Standard input, output and error of the child are /dev/null.
ProcessResult RunProgramAndWait(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workDir, double timeoutSeconds);

}  // namespace talvem
