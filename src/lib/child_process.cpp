/*
 * Starts programs, found through PATH where the name has no slash, with the host's environment.
 * The two run functions build on spawn_process and wait for the child; a caller of spawn_process
 * itself has to wait for the pid.
 */
#include "child_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace nestwick {

Result<pid_t> spawn_process(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv_storage{program};
  argv_storage.insert(argv_storage.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers refer into argv_storage, which must not change from here until the spawn.
  for (auto& arg : argv_storage) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) return Failure{"could not start " + program + ": " + std::strerror(error)};
  return pid;
}

Result<int> run_process_for_status(const std::string& program, const std::vector<std::string>& arguments) {
  const auto pid = spawn_process(program, arguments);
  if (!pid) return Failure{pid.error()};
  int status = 0;
  while (waitpid(*pid, &status, 0) < 0) {
    // A signal handled by the host can interrupt the wait, which is then repeated.
    if (errno != EINTR) return Failure{program + " could not be awaited: " + std::strerror(errno)};
  }
  // Without WUNTRACED a child that merely stopped is not reported, so one that has not exited was
  // killed by a signal.
  if (!WIFEXITED(status)) return Failure{program + " was ended by signal " + std::to_string(WTERMSIG(status))};
  return WEXITSTATUS(status);
}

Result<void> run_process(const std::string& program, const std::vector<std::string>& arguments) {
  const auto status = run_process_for_status(program, arguments);
  if (!status || *status != 0) return Failure{program + " failed"};
  return {};
}

}  // namespace nestwick
